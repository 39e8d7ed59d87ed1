// The research and gold upgrades dialogs on the generated data tree, opened from the
// building's command menu and played by a script as a player would: centres spread over
// the areas by the arrows, kept by Done and by Cancel, and the areas advancing at the end of
// the round; a value upgrade bought for the tank type that new tanks then carry, taken back
// by Cancel; and both dialogs ending without touching their building when the running game
// destroys it. Screenshots land in screens/res17/. It runs in a child process (the tree
// fills the program's tables).

#include <atomic>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "tests/game/tree_scene.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "units/buildings/upgrades.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

extern std::atomic<int32_t> gTimerCounter;

namespace {

/// What the child found wrong; each line is printed and counted.
struct Findings {
	int count = 0;
	void Check(bool ok, const std::string& what) {
		if (ok) return;
		std::cerr << "research and upgrades scene: " << what << std::endl;
		count++;
	}
};

/// The first building type whose values pass the test, -1 when none does.
template <typename Test>
int FirstBuildingType(Test test) {
	for (int i = 0; i < gBuildingTypeCount; i++) {
		if (test(gBuildingTypes[size_t(i)].data)) return i;
	}
	return -1;
}

/// The game screen as the main loop draws it, with the selected building's open menu.
void DrawFrame(Game& game) {
	game.DrawMap(false);
	if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	game.DrawUnitPanel();
	if (game.selected_building && game.selected_building->menu_active) game.selected_building->ShowMenu();
}

/// Selects the building with its command menu open, as a click on it does.
void OpenMenu(Game& game, Building* building) {
	if (game.selected_building && game.selected_building != building) game.selected_building->Deselect();
	game.selected_building = building;
	building->Select();
	building->menu_active = true;
}

/// A click on entry i of the building's open command menu.
void ClickMenuEntry(InputScript& script, const Building& building, int index) {
	const SDL_Rect rect = building.GetMenuRect();
	script.Move(rect.x + 20, rect.y + 22 * index + 10).Hold(1).Press().Hold(1).Release();
}

/// The main loop's passes as far as the menu goes, until the script is done and one more
/// pass has seen its last state; a dialog the menu opens runs inside them.
void RunMenu(Game& game, InputScript& script) {
	for (int pass = 0; pass < 400; pass++) {
		const bool last = script.Finished();
		game.HandleInput();
		if (game.selected_building && game.selected_building->menu_active) DrawFrame(game);
		if (last) break;
	}
}

/// Saves the back buffer at this point of the script.
void Shot(InputScript& script, const std::string& name) {
	script.Hold(2).WaitUntil([name] { return SaveScreenshot(gBuffer, "res17/" + name) || true; });
}

/// Does the back buffer show the piece of the HUD sheet at (x, y).
bool ShowsHudPiece(int sx, int sy, int w, int h, int x, int y) {
	SDL_Surface* const piece = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
	SDL_Rect from = {Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
	SDL_BlitSurface(gGraphics.hud_stuff, &from, piece, nullptr);
	bool same = true;
	for (int j = 0; j < h && same; j++) {
		const Uint32* const a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(piece->pixels) + j * piece->pitch);
		const Uint32* const b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(gBuffer->pixels) + (y + j) * gBuffer->pitch) + x;
		for (int i = 0; i < w && same; i++) same = (a[i] & 0xFFFFFF) == (b[i] & 0xFFFFFF);
	}
	SDL_FreeSurface(piece);
	return same;
}

/// The research picture's corner on the 640 x 480 screen.
void ResearchOrigin(int& x0, int& y0) {
	x0 = 320 - gGraphics.research->w / 2;
	y0 = 240 - gGraphics.research->h / 2;
}

/// A click on the left or right arrow of area line k of the research dialog.
void ClickResearchArrow(InputScript& script, int k, bool right) {
	int x0, y0;
	ResearchOrigin(x0, y0);
	script.Click(x0 + (right ? 150 : 78), y0 + 70 + 28 * k + 8).Hold(1);
}

void ClickResearchButton(InputScript& script, bool done) {
	int x0, y0;
	ResearchOrigin(x0, y0);
	script.Click(x0 + (done ? 193 : 91) + 38, y0 + 294 + 11).Hold(1);
}

/// The research dialog from the lab's menu: spread, Done, Cancel, the round's advance, and
/// the lab destroyed under the dialog.
void PlayResearch(Findings& findings, SceneGame& scene, InputScript& script) {
	Game& game = *scene.game;
	Player& red = *scene.red;
	const int lab_type = FirstBuildingType([](const UnitData& d) { return d.can_research != 0; });
	findings.Check(lab_type >= 0, "the tree has no research centre");
	if (lab_type < 0) return;
	game.hud->CentreOnField(12, 12);
	Building* const lab = game.engine->AddBuilding(10, 10, &gBuildingTypes[size_t(lab_type)], scene.red, true);
	Building* const second = game.engine->AddBuilding(10, 13, &gBuildingTypes[size_t(lab_type)], scene.red, true);
	// Both centres work: their energy and teams are not this scene's subject.
	for (Building* b : {lab, second}) {
		b->StartWork(true);
		red.AddResearchCentre();
	}
	red.DoScan();
	findings.Check(red.research_centres == 2 && red.research_centres_unused == 2, "two unassigned centres to spread");

	// Line 0 (attack) and line 3 (armour) get a centre each; the second click on line 0's
	// right arrow finds no centre left; Done.
	OpenMenu(game, lab);
	ClickMenuEntry(script, *lab, 1);
	script.Hold(3);
	ClickResearchArrow(script, 0, true);
	ClickResearchArrow(script, 3, true);
	ClickResearchArrow(script, 0, true);
	Shot(script, "research_dialog");
	ClickResearchButton(script, true);
	RunMenu(game, script);
	findings.Check(script.Finished(), "the research dialog ended before its script");
	findings.Check(red.research[0].centres == 1 && red.research[3].centres == 1 && red.research_centres_unused == 0,
		"Done: the centres are " + std::to_string(red.research[0].centres) + " and " + std::to_string(red.research[3].centres));

	// Cancel keeps what the arrows did: armour's centre moves to speed (line 5).
	OpenMenu(game, lab);
	ClickMenuEntry(script, *lab, 1);
	script.Hold(3);
	ClickResearchArrow(script, 3, false);
	ClickResearchArrow(script, 5, true);
	Shot(script, "research_dialog_moved");
	ClickResearchButton(script, false);
	RunMenu(game, script);
	findings.Check(script.Finished(), "the research dialog ended before its second script");
	findings.Check(red.research[3].centres == 0 && red.research[5].centres == 1, "Cancel did not keep the new spread");

	// The end of the round advances the areas with centres by one point each.
	const int attack_left = red.research[0].points_left;
	const int speed_left = red.research[5].points_left;
	const int armour_left = red.research[3].points_left;
	game.engine->EndRound();
	findings.Check(red.research[0].points_left == attack_left - 1, "attack did not advance at the end of the round");
	findings.Check(red.research[5].points_left == speed_left - 1, "speed did not advance at the end of the round");
	findings.Check(red.research[3].points_left == armour_left, "armour advanced without a centre");

	// The second lab stops while the dialog is open: its centre leaves the first area that
	// has one (attack), and the dialog shows that line's left arrow disabled at once.
	bool redrawn = false;
	OpenMenu(game, lab);
	ClickMenuEntry(script, *lab, 1);
	script.Hold(3).WaitUntil([&] {
		second->StopWork(false, false);
		return true;
	});
	script.Hold(3).WaitUntil([&] {
		int x0, y0;
		ResearchOrigin(x0, y0);
		redrawn = ShowsHudPiece(237, 177, 19, 18, x0 + 71, y0 + 70);
		return true;
	});
	ClickResearchButton(script, true);
	RunMenu(game, script);
	findings.Check(red.research[0].centres == 0 && red.research_centres == 1, "the stopped lab's centre did not leave attack");
	findings.Check(redrawn, "the dialog did not show attack's left arrow disabled");

	// The lab is destroyed while its dialog is open: the dialog ends and touches nothing.
	OpenMenu(game, lab);
	ClickMenuEntry(script, *lab, 1);
	script.Hold(3).WaitUntil([&] {
		game.engine->DestroyObject(10 * scene.map->size + 10, false);
		return true;
	});
	script.Hold(5);
	RunMenu(game, script);
	findings.Check(game.selected_building == nullptr, "the destroyed lab is still selected");
	findings.Check(red.research_centres == 0 && red.research[5].centres == 0,
		"the destroyed lab left " + std::to_string(red.research_centres) + " centres");
}

/// The row of an upgradable value of the type in the dialog's page, -1 when it has none.
int UpgradeRow(Player& player, int type, int UnitData::*field) {
	UpgradeListItem* const item = NewUpgradeListItem(true, type, &player);
	int row = -1;
	for (int k = 0; k < kUpgradeRows && item; ++k) {
		if (item->entries[k].active && item->entries[k].value == &(player.vehicle_data[type].*field)) row = k;
	}
	delete item;
	return row;
}

/// The gold upgrades dialog from the mint's menu: armour bought for the first armed ground
/// vehicle type and kept by Done, a step bought and taken back by Cancel, and the mint
/// destroyed under the dialog.
void PlayUpgrades(Findings& findings, SceneGame& scene, InputScript& script) {
	Game& game = *scene.game;
	Player& red = *scene.red;
	const int mint_type = FirstBuildingType([](const UnitData& d) { return d.gold_need != 0; });
	int tank_type = -1;
	for (int i = 0; i < gVehicleTypeCount && tank_type < 0; i++) {
		const UnitData& d = gVehicleTypes[size_t(i)].data;
		if (d.attack_kind != 0 && (d.movement_kind == MOVEMENT_GROUND || d.movement_kind == MOVEMENT_AMPHIBIOUS)) tank_type = i;
	}
	findings.Check(mint_type >= 0 && tank_type >= 0, "the tree has no gold building or no armed ground vehicle");
	if (mint_type < 0 || tank_type < 0) return;
	// The list shows the armed ground types, the tank first and selected.
	game.filter_ground = true;
	game.filter_air = game.filter_sea = game.filter_buildings = false;
	game.filter_attack_only = true;
	game.hud->CentreOnField(30, 30);
	Building* const mint = game.engine->AddBuilding(30, 30, &gBuildingTypes[size_t(mint_type)], scene.red, true);
	Vehicle* const old_tank = game.engine->AddVehicle(32, 32, &gVehicleTypes[size_t(tank_type)], scene.red, true, false);
	red.DoScan();
	red.credits = 150;
	UnitData& values = red.vehicle_data[tank_type];
	const int armour = values.armor;
	const int version = values.version;
	const int row = UpgradeRow(red, tank_type, &UnitData::armor);
	findings.Check(row >= 0, "the tank type offers no armour upgrade");
	if (row < 0) return;
	UpgradeEntry probe;
	int armour_copy = armour;
	SetUpgradeEntry(probe, &armour_copy, gVehicleTypes[size_t(tank_type)].data.armor, UPGRADE_KIND_PLAIN, false, "");
	const int price = probe.price;
	const int step = CalcUpgradeStep(gVehicleTypes[size_t(tank_type)].data.armor, UPGRADE_KIND_PLAIN);
	findings.Check(price > 0 && price <= 150 && step > 0, "the tank's armour step costs " + std::to_string(price));

	// Buy one armour step, Done.
	OpenMenu(game, mint);
	ClickMenuEntry(script, *mint, 1);
	script.Hold(3).Click(310, 293 + 19 * row + 8).Hold(2);
	Shot(script, "upgrades_dialog");
	script.Click(447 + 38, 452 + 11).Hold(1);
	RunMenu(game, script);
	findings.Check(script.Finished(), "the upgrades dialog ended before its script");
	findings.Check(red.credits == 150 - price, "Done left " + std::to_string(red.credits) + " credits");
	findings.Check(values.armor == armour + step && values.version == version + 1, "Done did not keep the armour as a new version");
	Vehicle* const new_tank = game.engine->AddVehicle(33, 33, &gVehicleTypes[size_t(tank_type)], scene.red, true, false);
	findings.Check(new_tank && new_tank->data.armor == armour + step, "a new tank lacks the bought armour");
	findings.Check(old_tank->data.armor == armour, "the tank already out changed without an upgrade");

	// Buy, take back, buy again, Cancel: values and credits as before.
	const int credits = red.credits;
	OpenMenu(game, mint);
	ClickMenuEntry(script, *mint, 1);
	script.Hold(3).Click(310, 293 + 19 * row + 8).Hold(1).Click(290, 293 + 19 * row + 8).Hold(1);
	script.Click(310, 293 + 19 * row + 8).Hold(2);
	// The buildings filter goes on: the list shows the armed buildings after the tanks, and
	// the selected tank keeps its page.
	script.Click(566 + 16, 411 + 15).Hold(2);
	Shot(script, "upgrades_dialog_before_cancel");
	script.Click(360 + 38, 452 + 11).Hold(1);
	RunMenu(game, script);
	findings.Check(script.Finished(), "the upgrades dialog ended before its Cancel script");
	findings.Check(game.filter_buildings && game.filter_ground && game.filter_attack_only, "the buildings filter did not go on");
	findings.Check(red.credits == credits && values.armor == armour + step && values.version == version + 1,
		"Cancel left " + std::to_string(red.credits) + " credits and armour " + std::to_string(values.armor));

	// The mint is destroyed while its dialog is open with a step bought: the dialog ends
	// without touching it, and the purchase counts as done.
	OpenMenu(game, mint);
	ClickMenuEntry(script, *mint, 1);
	script.Hold(3).Click(310, 293 + 19 * row + 8).Hold(2).WaitUntil([&] {
		game.engine->DestroyObject(30 * scene.map->size + 30, false);
		return true;
	});
	script.Hold(5);
	RunMenu(game, script);
	findings.Check(game.selected_building == nullptr, "the destroyed mint is still selected");
	findings.Check(values.version == version + 2, "the purchase under the lost dialog made no new version");
}

int PlayScene() {
	Findings findings;
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(40000);
	script.on_pump = [](int) { gTimerCounter.fetch_add(1); };
	script.on_exhausted = [](const std::string& message) { std::cerr << "research and upgrades scene: " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(50, 50, 6, 6));
	if (gMouse) gMouse->Show();
	PlayResearch(findings, scene, script);
	PlayUpgrades(findings, scene, script);
	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return findings.count;
}

using ResearchUpgradesSceneTest = FolderTest;

TEST_F(ResearchUpgradesSceneTest, BothDialogsFromTheMenuOnTheTree) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(PlayScene));
}

}  // namespace
