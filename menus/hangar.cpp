/*
 * Sells landing units, cargo and upgrade steps for a player's credits and shows the result on
 * screen. The free functions change a Hangar and the credits without drawing, while separate
 * drawing functions paint that state into the back buffer. HangarScreen joins the two: each pass
 * of Run reads the mouse, HandleControls hands it to one handler after another, and a handler that
 * changed something redraws the parts concerned and presents them. OpenHangar must come first,
 * since it fills the lists the others index. CloseHangar comes last, because it frees records that
 * the filtered list and the landing units' icons still point to.
 */
#include "menus/hangar.h"

#include <string>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/mouse.h"
#include "game/unit_drawing.h"
#include "menus/button_drawers.h"
#include "menus/dialog_controls.h"
#include "menus/menu_input.h"
#include "menus/setup_screen.h"
#include "units/buildings/building.h"
#include "units/buildings/upgrade_list_gui.h"
#include "units/vehicles/vehicle.h"
#include "world/player.h"

namespace {

const char kHangarPicture[] = "gfx\\hangar.pcx";
// Equals the height of kCreditsBar and kCargoBar; the click on the cargo bar and its drawing both
// scale by it, so the three have to change together.
const int kBarHeight = 115;
// The rate holds in both directions: a credit buys this much cargo and this much cargo gives a
// credit back. Clicks on the cargo bar are rounded down to multiples of it.
const int kCargoPerCredit = 5;
const Uint32 kMarkColour = 0xE0E0E0;
const int kGreyColour = 3;

/// A rectangle of the screen; a point hits it from the left and top edge inclusive to the
/// right and bottom edge exclusive.
struct Area {
	int x, y, w, h;
	bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Screen rectangles, used for hit tests and mostly for drawing too. HeldControl compares the
// addresses of kTypeUp and kTypeDown, so these two must stay named objects and not become
// temporaries.
const Area kDone = {447, 452, 77, 23};
const Area kBuy = {561, 388, 77, 23};
const Area kDelete = {388, 240, 77, 23};
const Area kDescriptionBox = {292, 265, 16, 15};
const Area kDetails = {11, 290, 346, 176};
const Area kInfo = {0, 0, 316, 256};
const Area kLandingList = {330, 11, 128, 222};
const Area kLandingClick = {330, 22, 128, 210};
const Area kLandingUp = {327, 240, 18, 17};
const Area kLandingDown = {347, 240, 18, 17};
const Area kCreditsBar = {371, 301, 22, 115};
const Area kCargoBar = {422, 301, 20, 115};
const Area kCargoAdd = {413, 424, 18, 17};
const Area kCargoRemove = {433, 424, 18, 17};
const Area kBarLabels = {312, 265, 150, 30};
const Area kTypeList = {479, 52, 150, 330};
const Area kTypeClick = {490, 60, 70, 315};
const Area kTypeUp = {470, 386, 18, 17};
const Area kTypeDown = {491, 386, 18, 17};
const Area kBuyMode = {542, 445, 16, 14};
const int kUpgradeModeTop = 459;

/// Minus and plus of upgrade row i.
Area MinusArea(int i) { return {283, 293 + 19 * i, 18, 19}; }
Area PlusArea(int i) { return {301, 293 + 19 * i, 18, 19}; }
Area FilterArea(int k) { return {467 + 33 * k, 411, 32, 31}; }

/// The player's copy of a type's values and the type's loaded ones.
UnitData* PlayerData(Player* player, bool vehicle, int index) { return PlayerTypeData(player, vehicle, index); }
const UnitData* LoadedData(bool vehicle, int index) { return LoadedTypeData(vehicle, index); }

// Decides which landing units get cargo at all: the cargo bar, its two buttons and the fill text
// in the landing list all depend on this range.
bool CarriesRawMaterial(const UnitData& data) {
	return data.store_kind >= 1 && data.store_kind <= 3;
}

/// The landing unit's values in the player's copy, or null.
const UnitData* LandingData(const Hangar& hangar, const LandingUnit* unit) {
	return unit ? PlayerData(hangar.player, true, unit->type_index) : nullptr;
}

/// The selected landing unit when it carries raw material, or null.
LandingUnit* SelectedTransporter(const Hangar& hangar) {
	// Every cargo function starts here. A result that is not null also means that LandingData
	// gives values for that unit, which is why callers read max_cargo from it without another
	// check.
	LandingUnit* const unit = SelectedLandingUnit(hangar);
	const UnitData* const data = LandingData(hangar, unit);
	return data && CarriesRawMaterial(*data) ? unit : nullptr;
}

/// Is a vehicle type one the player may buy for the landing.
bool MayLand(const UnitData& data) {
	return !data.regenerates && !data.is_walker;
}

// Drawing helpers.

void Restore(SDL_Surface* picture, const Area& area) {
	// Source and target use the same coordinates, so the picture must be laid out like the screen
	// itself.
	BlitPart(picture, area.x, area.y, area.w, area.h, area.x, area.y);
}

void DrawText(int x, int y, const std::string& text, int font) {
	if (gFontSet) gFontSet->ShowText(x, y, text, font, gBuffer);
}

void DrawCentred(int x, int y, const std::string& text, int font) {
	if (gFontSet) gFontSet->ShowTextCentered(x, y, text, font, gBuffer);
}

}  // namespace

void FilterHangarTypes(PointerList<UnitUpgrades>* filtered, const PointerList<UnitUpgrades>& all, int* selected,
                       int* offset, const HangarFilters& f) {
	while (filtered->count > 0) filtered->RemoveAt(filtered->count - 1);
	// In buy mode only ground vehicles that may land are sold; the other flags keep their
	// values for the upgrade mode.
	TypeFilters shown;
	// Ground is the one kind whose flag counts in both modes; the armed filter also applies in
	// both.
	shown.ground = f.show_ground;
	shown.air = f.show_air && !f.buy_mode;
	shown.sea = f.show_sea && !f.buy_mode;
	shown.buildings = f.show_buildings && !f.buy_mode;
	shown.attack_only = f.armed_only;
	for (int i = 0; i < all.count; ++i) {
		UnitUpgrades* const record = all[i];
		// The choice rests on the loaded values, not on the player's copy. A type without loaded
		// values is left out of the list.
		const UnitData* const data = LoadedData(record->is_vehicle, record->type_index);
		if (!data) continue;
		if (record->is_vehicle && f.buy_mode && !MayLand(*data)) continue;
		if (PassesTypeFilters(*data, record->is_vehicle, shown)) filtered->Add(record);
	}
	// The new list may be shorter than the old one, so the selection and the scroll position are
	// corrected only after it is complete.
	ClampListWindow(filtered->count, kHangarTypeRows, selected, offset);
}

// Expects a fresh Hangar: records are appended to all without clearing it first, so a second call
// on the same object would list each type twice.
void OpenHangar(Hangar& hangar, Player* player, PointerList<LandingUnit>* landing_list, bool icons) {
	hangar.player = player;
	hangar.landing_list = landing_list;
	// Kept for DrawHangarBars, which measures the current credits against this starting amount.
	hangar.start_credits = player ? player->credits : 0;
	hangar.show_description = gSettings.EnableDescribtions;
	SDL_Surface* const grey = gColourSurfaces[kGreyColour];
	for (int i = 0; i < int(gVehicleTypes.size()); ++i) hangar.all.Add(MakeUpgradeListItem(true, i, player, grey, icons));
	for (int i = 0; i < int(gBuildingTypes.size()); ++i) hangar.all.Add(MakeUpgradeListItem(false, i, player, grey, icons));
	FilterHangarTypes(&hangar.filtered, hangar.all, &hangar.selected, &hangar.offset, hangar.filters);
}

// Empties the filtered list first, as it only borrows the records that are freed from all below.
// Both lists are emptied from the end, so no remaining entry has to move.
void CloseHangar(Hangar& hangar) {
	while (hangar.filtered.count > 0) hangar.filtered.RemoveAt(hangar.filtered.count - 1);
	while (hangar.all.count > 0) {
		UnitUpgrades* const record = hangar.all[hangar.all.count - 1];
		// Has to be read before FreeUpgradeListItem, because the record is gone afterwards. The
		// version goes up by one per type, however many steps were bought.
		const bool bought = HasPurchases(*record);
		UnitData* const data = PlayerData(hangar.player, record->is_vehicle, record->type_index);
		if (bought && data) ++data->version;
		FreeUpgradeListItem(record);
		hangar.all.RemoveAt(hangar.all.count - 1);
	}
	// The landing units outlive the icons they borrowed.
	if (hangar.landing_list)
		for (int i = 0; i < hangar.landing_list->count; ++i) (*hangar.landing_list)[i]->icon = nullptr;
}

// The range check also covers an empty list, where selected may be 0 while there is nothing to
// return.
UnitUpgrades* SelectedType(const Hangar& hangar) {
	return hangar.selected >= 0 && hangar.selected < hangar.filtered.count ? hangar.filtered[hangar.selected] : nullptr;
}

LandingUnit* SelectedLandingUnit(const Hangar& hangar) {
	const PointerList<LandingUnit>* const list = hangar.landing_list;
	return list && hangar.landing_selected >= 0 && hangar.landing_selected < list->count ? (*list)[hangar.landing_selected]
	                                                                                     : nullptr;
}

// Does not test whether the type may land. Callers see to that: HandleBuy works only in buy mode,
// where the filter has removed such types, and HandleTypeList asks CanBuyBySecondClick first.
bool BuyLandingUnit(Hangar& hangar) {
	UnitUpgrades* const record = SelectedType(hangar);
	if (!record || !record->is_vehicle || !hangar.player || !hangar.landing_list) return false;
	// A price equal to the credits is accepted and leaves 0. A negative price is refused, since
	// subtracting it would raise the credits.
	if (record->costs > hangar.player->credits || record->costs < 0) return false;
	LandingUnit* const unit = new LandingUnit;
	// The icon stays the record's property, so the landing unit must not free it.
	unit->icon = record->icon;
	unit->type_index = record->type_index;
	// Stored in the unit so that DeleteLandingUnit can give back the price that was paid.
	unit->costs = record->costs;
	unit->cargo = 0;
	hangar.landing_list->Add(unit);
	// The new unit becomes the selected one, so cargo can be added to it at once. The list then
	// scrolls until it is visible: a sixth unit has index 5, and with 5 rows the offset goes from
	// 0 to 1.
	hangar.landing_selected = hangar.landing_list->count - 1;
	while (hangar.landing_selected >= hangar.landing_offset + kHangarLandingRows) ++hangar.landing_offset;
	hangar.player->credits -= record->costs;
	return true;
}

// Does not look at buy_mode, so it has to test for itself what the filter would otherwise have
// ensured: a vehicle that may land and moves neither by sea nor by air.
bool CanBuyBySecondClick(const Hangar& hangar) {
	const UnitUpgrades* const record = SelectedType(hangar);
	if (!record || !record->is_vehicle || !hangar.player || record->costs > hangar.player->credits) return false;
	const UnitData* const data = LoadedData(true, record->type_index);
	return data && MayLand(*data) && data->movement_kind != MOVEMENT_SEA && data->movement_kind != MOVEMENT_AIR;
}

bool DeleteLandingUnit(Hangar& hangar) {
	LandingUnit* const unit = SelectedLandingUnit(hangar);
	if (!unit || !hangar.player) return false;
	// Cargo is refunded in whole credits: a unit that cost 20 and carries 27 gives back 20 + 27 /
	// 5 = 25.
	hangar.player->credits += unit->costs + unit->cargo / kCargoPerCredit;
	hangar.landing_list->RemoveAt(hangar.landing_selected);
	delete unit;
	const int count = hangar.landing_list->count;
	// Keeps the selection and the window inside the shorter list. With 6 units, offset 1 and index
	// 5 selected, deletion leaves 5 units, so the selection becomes 4 and the offset 0.
	if (hangar.landing_selected >= count) --hangar.landing_selected;
	if (count - hangar.landing_offset < kHangarLandingRows && hangar.landing_offset > 0) --hangar.landing_offset;
	// Deleting the last unit takes the selection to -1. It goes back to 0, for which
	// SelectedLandingUnit returns null while the list is empty.
	if (hangar.landing_selected < 0) hangar.landing_selected = 0;
	return true;
}

bool AddLandingCargo(Hangar& hangar) {
	LandingUnit* const unit = SelectedTransporter(hangar);
	if (!unit || hangar.player->credits <= 0) return false;
	const int max_cargo = LandingData(hangar, unit)->max_cargo;
	if (unit->cargo >= max_cargo) return false;
	unit->cargo += kCargoPerCredit;
	// The last credit may buy less than a full step: with a capacity of 52, cargo goes from 50 to
	// 52, not 55.
	if (unit->cargo > max_cargo) unit->cargo = max_cargo;
	--hangar.player->credits;
	return true;
}

bool RemoveLandingCargo(Hangar& hangar) {
	LandingUnit* const unit = SelectedTransporter(hangar);
	if (!unit || unit->cargo <= 0) return false;
	unit->cargo -= kCargoPerCredit;
	// The counterpart of the capped last step: a remainder of 2 goes to 0 and still returns one
	// credit.
	if (unit->cargo < 0) unit->cargo = 0;
	++hangar.player->credits;
	return true;
}

bool SetLandingCargoFromBar(Hangar& hangar, int y) {
	LandingUnit* const unit = SelectedTransporter(hangar);
	if (!unit) return false;
	const int max_cargo = LandingData(hangar, unit)->max_cargo;
	// The bar fills from the bottom, so the click is turned into a height above its lower edge: y
	// = 358 gives 115 - 57 = 58.
	const int v = kBarHeight - (y - kCargoBar.y);
	// Scales the height to the capacity and rounds down to whole steps. With a capacity of 50, a
	// height of 58 gives 25.2, cut to 25; a height of 60 gives 26.08, which also becomes 25.
	int target = int(v * max_cargo / double(kBarHeight)) / kCargoPerCredit * kCargoPerCredit;
	// The top of the bar, y from 301 to 306, means a full load. Rounding down alone would turn a
	// height of 114 with a capacity of 50 into 45.
	if (v >= 110) target = max_cargo;
	if (target < 0) target = 0;
	int& credits = hangar.player->credits;
	if (target < unit->cargo) {
		// Lowering the cargo from 40 to 25 returns 15 / 5 = 3 credits.
		credits += (unit->cargo - target) / kCargoPerCredit;
		unit->cargo = target;
	} else if (target > unit->cargo && credits > 0) {
		// Buys one step per credit and stops at the target, at the capacity or when the credits
		// run out. From 0 towards 25 with 3 credits it ends at 15. The last step can overshoot a
		// capacity that is no multiple of 5, hence the cap after the loop.
		for (int d = target - unit->cargo; d > 0 && credits > 0 && unit->cargo < max_cargo; d -= kCargoPerCredit) {
			unit->cargo += kCargoPerCredit;
			--credits;
		}
		if (unit->cargo > max_cargo) unit->cargo = max_cargo;
	}
	return true;
}

bool BuyHangarUpgrade(Hangar& hangar, int row) {
	UnitUpgrades* const record = SelectedType(hangar);
	// The row is checked here because it indexes the record's entries directly.
	if (!record || !hangar.player || row < 0 || row >= kUpgradeRows) return false;
	return BuyUpgradeStep(record->entries[row], &hangar.player->credits);
}

bool UndoHangarUpgrade(Hangar& hangar, int row) {
	UnitUpgrades* const record = SelectedType(hangar);
	if (!record || !hangar.player || row < 0 || row >= kUpgradeRows) return false;
	return UndoUpgradeStep(record->entries[row], &hangar.player->credits);
}

int CargoBarHeight(int cargo, int max_cargo) {
	if (max_cargo <= 0 || cargo <= 0) return 0;
	// Cuts to whole pixels: 25 of 50 gives 57.5, drawn as 57. Cargo above the capacity still gives
	// no more than a full bar.
	const int h = int(double(cargo) / max_cargo * kBarHeight);
	return h > kBarHeight ? kBarHeight : h;
}

int GetColourIndex(SDL_Surface* colour) {
	return ColourSurfaceIndex(colour);
}

void DrawHangarTypeList(const Hangar& hangar) {
	UpgradeListLook look;
	look.picture = gGraphics.upgrade;
	look.values = hangar.player;
	look.credits = hangar.player ? hangar.player->credits : 0;
	look.descriptions = hangar.show_description;
	look.name_width = kListNameBesideCosts;
	look.costs = true;
	DrawUpgradeTypeList(hangar.filtered, hangar.selected, hangar.offset, look);
}

void DrawHangarFilters(const HangarFilters& filters, SDL_Surface* background) {
	// The order must match FilterArea and the flags array in HandleFilters; otherwise a click
	// would switch one filter and light another.
	const bool lit[5] = {filters.show_ground, filters.show_air, filters.show_sea, filters.show_buildings, filters.armed_only};
	for (int k = 0; k < 5; ++k) {
		const Area area = FilterArea(k);
		if (lit[k]) {
			BlitPart(gGraphics.hud_stuff, 152 + 33 * k, 479, 32, 31, area.x, area.y);
		} else {
			// An unlit filter is restored from the upgrade picture, but the mode marks below are
			// restored from the hangar background.
			Restore(gGraphics.upgrade, area);
		}
	}
	const Area buy = {542, 446, 16, 16};
	const Area upgrade = {542, 462, 16, 16};
	const Area& lit_mode = filters.buy_mode ? buy : upgrade;
	const Area& dark_mode = filters.buy_mode ? upgrade : buy;
	BlitPart(gGraphics.hud_stuff, 54, 352, 16, 16, lit_mode.x, lit_mode.y);
	Restore(background, dark_mode);
}

void DrawLandingList(const Hangar& hangar, SDL_Surface* background) {
	Restore(background, kLandingList);
	const PointerList<LandingUnit>* const list = hangar.landing_list;
	if (!list) return;
	// Draws only the visible window, so a list with fewer than 5 units simply ends early. k is the
	// row on screen and i the index in the list.
	for (int i = hangar.landing_offset; i < hangar.landing_offset + kHangarLandingRows && i < list->count; ++i) {
		const int k = i - hangar.landing_offset;
		const LandingUnit& unit = *(*list)[i];
		BlitPart(unit.icon, 0, 0, 32, 32, 340, 20 + 42 * k);
		if (i == hangar.landing_selected) DrawCornerMarks(340 - 4, 20 + 42 * k - 4, 39, 8, kMarkColour);
		const UnitData* const loaded = LoadedData(true, unit.type_index);
		if (loaded) DrawListName(375, 32 + 42 * k, loaded->name);
		const UnitData* const data = LandingData(hangar, &unit);
		if (!data || !CarriesRawMaterial(*data)) continue;
		if (unit.cargo == 0) {
			DrawText(375, 42 + 42 * k, "(empty)", FONT_SMALL_WHITE);
			continue;
		}
		// Integer quarters and halves set the colour: with a capacity of 50, up to 12 is red, up
		// to 25 yellow and above that green.
		const int font = unit.cargo <= data->max_cargo / 4 ? FONT_SMALL_RED
		                 : unit.cargo <= data->max_cargo / 2 ? FONT_SMALL_YELLOW
		                                                     : FONT_SMALL_GREEN;
		DrawText(375, 42 + 42 * k, " (" + IntToString(unit.cargo) + "/" + IntToString(data->max_cargo) + ")", font);
	}
}

void DrawHangarBars(const Hangar& hangar, SDL_Surface* background) {
	Restore(background, kCreditsBar);
	// This area holds the captions of both bars. Clearing it each time also removes the cargo
	// caption when the selected unit carries none.
	Restore(background, kBarLabels);
	const int credits = hangar.player ? hangar.player->credits : 0;
	DrawCentred(381, 275, gLanguagePack.Translate("Text~Title~Gold"), FONT_NORMAL);
	DrawCentred(381, 285, IntToString(credits), FONT_NORMAL);
	const int h = CreditsBarHeight(credits, hangar.start_credits);
	// Both bars stand on y = 416 and grow upwards, so the top edge is 416 less the height.
	BlitPart(gGraphics.hud_stuff, 118, 336, 16, h, 375, 416 - h);
	// Cleared before the return below, so that selecting a unit without cargo leaves no old bar
	// behind.
	Restore(background, kCargoBar);
	const LandingUnit* const unit = SelectedTransporter(hangar);
	if (!unit) return;
	DrawCentred(430, 275, gLanguagePack.Translate("Text~Title~Cargo"), FONT_NORMAL);
	DrawCentred(430, 285, IntToString(unit->cargo), FONT_NORMAL);
	const int c = CargoBarHeight(unit->cargo, LandingData(hangar, unit)->max_cargo);
	BlitPart(gGraphics.hud_stuff, 133, 336, 20, c, 422, 416 - c);
}

namespace {

/// The hangar screen while it runs: the state, its background and the pressed looks.
class HangarScreen {
public:
	HangarScreen(Player* player, PointerList<LandingUnit>* landing_list) {
		background = SDL_CreateRGBSurface(SDL_SWSURFACE, kSetupWidth, kSetupHeight, 32, 0, 0, 0, 0);
		if (background) LoadPcxInto(kHangarPicture, background);
		OpenHangar(hangar, player, landing_list, true);
	}
	~HangarScreen() {
		// Closing in the destructor raises the type versions and clears the borrowed icons before
		// RunHangar returns to the owner of the landing list.
		CloseHangar(hangar);
		if (background) SDL_FreeSurface(background);
	}
	// A copy would free the background surface and the type records a second time.
	HangarScreen(const HangarScreen&) = delete;
	HangarScreen& operator=(const HangarScreen&) = delete;

	void Run();

private:
	void DrawAll();
	void DrawDescriptionBox();
	void Show() { PresentWithCursor(); }
	/// One pass of the controls; false when Done was let go.
	bool HandleControls();
	bool HandleDone();
	void HandleArrows();
	void HandleTypeList();
	void HandleUpgrades();
	void HandleFilters();
	void HandleBuy();
	void HandleLanding();
	void HandleCargo();
	/// A held-button control: acts on the first pass of a press inside, shows the pressed
	/// look until the mouse button goes up. True in the pass it acts.
	bool HeldControl(const Area& area, bool& pressed, bool enabled, int look_x, int look_y);
	void Refilter();

	bool Click(const Area& area) const { return input.Pressed() && area.Contains(input.x, input.y); }

	Hangar hangar;
	SDL_Surface* background = nullptr;
	MenuInput input;
	// One flag per control, kept from pass to pass, so that holding the mouse button down acts
	// once and the release restores the normal look.
	bool done_pressed = false, buy_pressed = false, delete_pressed = false;
	bool type_up_pressed = false, type_down_pressed = false;
	bool landing_up_pressed = false, landing_down_pressed = false;
	bool cargo_add_pressed = false, cargo_remove_pressed = false;
};

void HangarScreen::DrawDescriptionBox() {
	if (hangar.show_description) {
		BlitPart(gGraphics.upgrade, 291, 264, 17, 17, 291, 264);
	} else {
		BlitPart(gGraphics.hud_stuff, 393, 46, 18, 17, 291, 264);
	}
}

void HangarScreen::DrawAll() {
	// The background goes first because everything else is painted over it. Nothing is visible
	// until the caller presents it.
	DrawSetupBackground(background);
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), false, kDone.x, kDone.y, gBuffer);
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Buy"), false, kBuy.x, kBuy.y, gBuffer);
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Delete"), false, kDelete.x, kDelete.y, gBuffer);
	DrawCentred(216, 266, gLanguagePack.Translate("Text~Comp~Description"), FONT_NORMAL);
	DrawDescriptionBox();
	DrawHangarTypeList(hangar);
	DrawHangarFilters(hangar.filters, background);
	DrawLandingList(hangar, background);
	DrawHangarBars(hangar, background);
}

bool HangarScreen::HeldControl(const Area& area, bool& pressed, bool enabled, int look_x, int look_y) {
	// Only the press depends on enabled. The release below must work regardless, since the action
	// itself may disable the control, as when the last credit is spent on cargo.
	if (input.buttons && area.Contains(input.x, input.y) && !pressed && enabled) {
		pressed = true;
		if (look_x >= 0) BlitPart(gGraphics.hud_stuff, look_x, look_y, area.w, area.h, area.x, area.y);
		return true;
	}
	if (!input.buttons && pressed) {
		pressed = false;
		if (look_x >= 0) {
			// The type list's arrows lie on the upgrade picture and the others on the background.
			// Comparing addresses works because the area arrives by reference; a copy of kTypeUp
			// would get the wrong picture back.
			Restore(&area == &kTypeUp || &area == &kTypeDown ? gGraphics.upgrade : background, area);
			Show();
		}
	}
	return false;
}

void HangarScreen::Refilter() {
	FilterHangarTypes(&hangar.filtered, hangar.all, &hangar.selected, &hangar.offset, hangar.filters);
	DrawHangarTypeList(hangar);
	DrawHangarFilters(hangar.filters, background);
	Show();
}

bool HangarScreen::HandleDone() {
	const bool inside = kDone.Contains(input.x, input.y);
	if (inside && input.Pressed()) {
		done_pressed = true;
		PlaySound(gSounds.MenuButton);
		DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), true, kDone.x, kDone.y, gBuffer);
		// Done takes effect on release. Leaving the button while it is held cancels the press, and
		// coming back does not renew it.
		Show();
	} else if (inside && done_pressed && !input.buttons) {
		return false;
	} else if (!inside && done_pressed) {
		done_pressed = false;
		DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), false, kDone.x, kDone.y, gBuffer);
		Show();
	}
	return true;
}

void HangarScreen::HandleArrows() {
	const int count = hangar.filtered.count;
	if (HeldControl(kTypeDown, type_down_pressed, true, 249, 151)) {
		PlaySound(gSounds.ObjectMenu);
		if (hangar.offset < count - kHangarTypeRows) {
			++hangar.offset;
			// Scrolling takes the selection along, so the selected row stays in the window: an
			// offset going from 0 to 1 moves a selection of 0 to 1. The other three arrows keep
			// the same rule.
			if (hangar.selected < hangar.offset) hangar.selected = hangar.offset;
		}
		DrawHangarTypeList(hangar);
		Show();
	}
	if (HeldControl(kTypeUp, type_up_pressed, true, 230, 151)) {
		PlaySound(gSounds.ObjectMenu);
		if (hangar.offset > 0) {
			--hangar.offset;
			if (hangar.selected >= hangar.offset + kHangarTypeRows) hangar.selected = hangar.offset + kHangarTypeRows - 1;
		}
		DrawHangarTypeList(hangar);
		Show();
	}
	const int landed = hangar.landing_list ? hangar.landing_list->count : 0;
	if (HeldControl(kLandingUp, landing_up_pressed, true, 230, 151)) {
		PlaySound(gSounds.ObjectMenu);
		if (hangar.landing_offset > 0) {
			--hangar.landing_offset;
			if (hangar.landing_selected >= hangar.landing_offset + kHangarLandingRows) {
				hangar.landing_selected = hangar.landing_offset + kHangarLandingRows - 1;
			}
		}
		DrawLandingList(hangar, background);
		Show();
	}
	if (HeldControl(kLandingDown, landing_down_pressed, true, 249, 151)) {
		PlaySound(gSounds.ObjectMenu);
		if (hangar.landing_offset < landed - kHangarLandingRows) {
			++hangar.landing_offset;
			if (hangar.landing_selected < hangar.landing_offset) hangar.landing_selected = hangar.landing_offset;
		}
		DrawLandingList(hangar, background);
		Show();
	}
}

void HangarScreen::HandleTypeList() {
	if (Click(kDescriptionBox)) {
		PlaySound(gSounds.ObjectMenu);
		hangar.show_description = !hangar.show_description;
		// Written to the settings as well, where OpenHangar reads the initial state the next time.
		gSettings.EnableDescribtions = hangar.show_description;
		DrawDescriptionBox();
		DrawHangarTypeList(hangar);
		Show();
	}
	if (!Click(kTypeClick)) return;
	// Rows are 34 pixels high: y = 130 gives 70 / 34 = 2. The area is 315 pixels high, so its last
	// pixels give row 9, and the check below has to reject rows beyond the list.
	const int row = (input.y - kTypeClick.y) / 34;
	const int index = hangar.offset + row;
	if (row >= kHangarTypeRows || index >= hangar.filtered.count) return;
	PlaySound(gSounds.ObjectMenu);
	// Compared before the selection changes; afterwards every click would look like a second one.
	const bool again = index == hangar.selected;
	hangar.selected = index;
	if (again && CanBuyBySecondClick(hangar)) {
		BuyLandingUnit(hangar);
		DrawLandingList(hangar, background);
		DrawHangarBars(hangar, background);
	}
	DrawHangarTypeList(hangar);
	Show();
}

void HangarScreen::HandleUpgrades() {
	if (!input.Pressed() || !SelectedType(hangar)) return;
	for (int i = 0; i < kUpgradeRows; ++i) {
		bool changed = false;
		// The two columns touch at x = 301 but do not overlap, so a click reaches at most one of
		// them, in one row.
		if (MinusArea(i).Contains(input.x, input.y)) changed = UndoHangarUpgrade(hangar, i);
		if (PlusArea(i).Contains(input.x, input.y)) changed = BuyHangarUpgrade(hangar, i);
		if (!changed) continue;
		PlaySound(gSounds.ObjectMenu);
		DrawHangarTypeList(hangar);
		DrawHangarBars(hangar, background);
		Show();
	}
}

void HangarScreen::HandleFilters() {
	bool* const flags[5] = {&hangar.filters.show_ground, &hangar.filters.show_air, &hangar.filters.show_sea,
	                        &hangar.filters.show_buildings, &hangar.filters.armed_only};
	for (int k = 0; k < 5; ++k) {
		if (!Click(FilterArea(k))) continue;
		PlaySound(gSounds.HudSwitch);
		*flags[k] = !*flags[k];
		Refilter();
	}
	// Reaches from the lower edge of kBuyMode to the bottom of the screen. The areas do not
	// overlap, so testing kBuyMode alone is enough to tell which mode was chosen.
	const Area upgrade_mode = {kBuyMode.x, kUpgradeModeTop, kBuyMode.w, kSetupHeight - kUpgradeModeTop};
	if (Click(kBuyMode) || Click(upgrade_mode)) {
		PlaySound(gSounds.HudSwitch);
		hangar.filters.buy_mode = kBuyMode.Contains(input.x, input.y);
		Refilter();
	}
}

void HangarScreen::HandleBuy() {
	const UnitUpgrades* const record = SelectedType(hangar);
	// Buy mode is required here because BuyLandingUnit does not test whether the type may land.
	const bool can_buy = hangar.filters.buy_mode && record && record->costs <= hangar.player->credits;
	const std::string label = gLanguagePack.Translate("Text~Button~Buy");
	if (input.buttons && kBuy.Contains(input.x, input.y) && !buy_pressed && can_buy) {
		buy_pressed = true;
		PlaySound(gSounds.MenuButton);
		BuyLandingUnit(hangar);
		DrawLandingList(hangar, background);
		DrawHangarBars(hangar, background);
		DrawHangarTypeList(hangar);
		DrawSmallButton(label, true, kBuy.x, kBuy.y, gBuffer);
		Show();
	} else if (!input.buttons && buy_pressed) {
		buy_pressed = false;
		DrawSmallButton(label, false, kBuy.x, kBuy.y, gBuffer);
		Show();
	}
}

void HangarScreen::HandleLanding() {
	const std::string label = gLanguagePack.Translate("Text~Button~Delete");
	if (input.buttons && kDelete.Contains(input.x, input.y) && !delete_pressed) {
		delete_pressed = true;
		PlaySound(gSounds.MenuButton);
		DrawSmallButton(label, true, kDelete.x, kDelete.y, gBuffer);
		Show();
	} else if (!input.buttons && input.last_buttons && delete_pressed) {
		delete_pressed = false;
		DeleteLandingUnit(hangar);
		DrawHangarBars(hangar, background);
		DrawHangarTypeList(hangar);
		DrawLandingList(hangar, background);
		DrawSmallButton(label, false, kDelete.x, kDelete.y, gBuffer);
		Show();
	}
	if (!Click(kLandingClick) || !hangar.landing_list) return;
	// Rows are 42 pixels high: y = 120 gives 98 / 42 = 2, the third visible unit.
	const int row = (input.y - kLandingClick.y) / 42;
	const int index = hangar.landing_offset + row;
	if (row >= kHangarLandingRows || index >= hangar.landing_list->count) return;
	PlaySound(gSounds.ObjectMenu);
	const bool again = index == hangar.landing_selected;
	hangar.landing_selected = index;
	// A click on the row that was already selected deletes the unit. The type list is redrawn in
	// this case because the refund changes the credits.
	if (again) {
		DeleteLandingUnit(hangar);
		DrawHangarTypeList(hangar);
	}
	DrawLandingList(hangar, background);
	DrawHangarBars(hangar, background);
	Show();
}

void HangarScreen::HandleCargo() {
	// Looked up anew in each pass, since HandleLanding may just have deleted or changed the
	// selected unit.
	const LandingUnit* const unit = SelectedTransporter(hangar);
	const UnitData* const data = LandingData(hangar, unit);
	// The same conditions as in AddLandingCargo, so a button that shows its pressed look has also
	// changed the cargo and gets presented below.
	const bool can_add = unit && unit->cargo < data->max_cargo && hangar.player->credits > 0;
	const bool can_remove = unit && unit->cargo > 0;
	bool changed = false;
	if (HeldControl(kCargoAdd, cargo_add_pressed, can_add, 249, 151)) changed = AddLandingCargo(hangar);
	if (HeldControl(kCargoRemove, cargo_remove_pressed, can_remove, 230, 151)) changed = RemoveLandingCargo(hangar);
	if (unit && Click(kCargoBar)) changed = SetLandingCargoFromBar(hangar, input.y);
	if (!changed) return;
	PlaySound(gSounds.ObjectMenu);
	DrawHangarBars(hangar, background);
	DrawLandingList(hangar, background);
	Show();
}

bool HangarScreen::HandleControls() {
	// Done is asked first, and its release ends the pass before any other handler acts on the same
	// input.
	if (!HandleDone()) return false;
	HandleArrows();
	HandleTypeList();
	HandleUpgrades();
	HandleFilters();
	HandleBuy();
	HandleLanding();
	HandleCargo();
	return true;
}

void HangarScreen::Run() {
	// A button still held from the screen before (the turn notice ends on the press) is no
	// press here.
	input.last_buttons = gMouse ? gMouse->GetButtons() : 0;
	DrawAll();
	Show();
	for (;;) {
		PumpEvents();
		input.Read();
		if (!HandleControls()) break;
		// Must follow the handlers, because HandleLanding compares the current buttons with those
		// of the pass before.
		input.Remember();
	}
}

}  // namespace

void RunHangar(Player* player, PointerList<LandingUnit>* landing_list) {
	// Lives only for this call; its destructor closes the hangar once Run has ended.
	HangarScreen screen(player, landing_list);
	screen.Run();
}
