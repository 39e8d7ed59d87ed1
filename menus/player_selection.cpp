#include "menus/player_selection.h"

#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/utilities.h"
#include "game/mouse.h"
#include "menus/dialogs.h"
#include "menus/menu_input.h"
#include "menus/setup_screen.h"

namespace {

// The single-player grid, in back-buffer pixels.
const int kRowTop = 67;
const int kRowStep = 92;
const int kCellWidth = 55;
const int kCellHeight = 71;
/// Hit cells start one pixel right of where their pictures are drawn.
const int kCellHitX[3] = {175, 285, 395};
const int kCellDrawX[3] = {175, 284, 394};

// The hot-seat grid, relative to the screen centre.
const int kHotRowTop = -174;
const int kHotRowStep = 45;
const int kHotCell = 35;
const int kHotCellX[3] = {-126, -16, 94};

const char kHotSeatPicture[] = "gfx\\hotseatplayers.pcx";
const char kNoComputerNotice[] = "AI is currently not supported\n\nChanged AI slot(s) to human players!";

/// Grid columns in the order they are tested: human, computer, nobody.
const int kColumnKinds[3] = {SLOT_HUMAN, SLOT_COMPUTER, SLOT_NOBODY};

int ColumnOfKind(int kind) {
	for (int c = 0; c < 3; ++c)
		if (kColumnKinds[c] == kind) return c;
	return 2;
}

/// A title, translated and centred, in the normal font.
void DrawTitle(const char* key, int x, int y) {
	if (gFontSet) gFontSet->ShowTextCentered(x, y, gLanguagePack.Translate(key), FONT_NORMAL, gBuffer);
}

/// Copies a rectangle of a picture to (x, y) of the back buffer.
void CopyPicture(SDL_Surface* picture, int sx, int sy, int w, int h, int x, int y) {
	if (!picture) return;
	SDL_Rect source = {Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
	SDL_Rect target = {Sint16(x), Sint16(y), 0, 0};
	SDL_BlitSurface(picture, &source, gBuffer, &target);
}

/// The cell of a grid that holds the point: rows at top + step * r, cells w x h at the
/// given x positions.
bool GridCellAt(int x, int y, int rows, int top, int step, const int* cell_x, int w, int h, int* row, int* kind) {
	for (int r = 0; r < rows; ++r) {
		const int cy = top + step * r;
		for (int c = 0; c < 3; ++c) {
			if (x >= cell_x[c] && x < cell_x[c] + w && y >= cy && y < cy + h) {
				*row = r;
				*kind = kColumnKinds[c];
				return true;
			}
		}
	}
	return false;
}

/// Sets every slot to nobody: what Back and Escape return.
void ClearSlots(int* types, int count) {
	for (int i = 0; i < count; ++i) types[i] = SLOT_NOBODY;
}

/// The single-player screen without its rows.
void DrawPlayerScreen(const ScreenButton& ok, const ScreenButton& back) {
	DrawSetupBackground(gGraphics.customgame_menu);
	DrawTitle("Text~Title~Player_Select", 320, 11);
	DrawTitle("Text~Title~Team", 100, 35);
	DrawTitle("Text~Title~Human", 200, 35);
	DrawTitle("Text~Title~Computer", 310, 35);
	DrawTitle("Text~Title~Nobody", 420, 35);
	DrawTitle("Text~Title~Clan", 535, 35);
	ok.Draw(false);
	back.Draw(false);
}

/// The hot-seat screen without its rows, round the screen centre.
void DrawHotSeatScreen(SDL_Surface* background, const ScreenButton& ok, const ScreenButton& back) {
	const int cx = gSettings.screen_width / 2, cy = gSettings.screen_height / 2;
	SDL_FillRect(gBuffer, nullptr, 0);
	CopyPicture(background, 0, 0, kSetupWidth, kSetupHeight, cx - kSetupWidth / 2, cy - kSetupHeight / 2);
	DrawTitle("Text~Title~Player_Select", cx, cy - 229);
	DrawTitle("Text~Title~Player_Name", cx - 220, cy - 205);
	DrawTitle("Text~Title~Human", cx - 110, cy - 205);
	DrawTitle("Text~Title~Computer", cx, cy - 205);
	DrawTitle("Text~Title~Nobody", cx + 110, cy - 205);
	DrawTitle("Text~Title~Clan", cx + 215, cy - 205);
	ok.Draw(false);
	back.Draw(false);
}

/// A press on a cell sets its row's slot, plays the sound and shows the rows again.
template <typename Setup, typename CellAt, typename DrawRows>
void HandleCellPress(const MenuInput& input, Setup& setup, CellAt cell_at, DrawRows draw_rows) {
	int row = 0, kind = 0;
	if (!input.Pressed() || !cell_at(input.x, input.y, &row, &kind)) return;
	setup.types[row] = kind;
	PlaySound(gSounds.ObjectMenu);
	draw_rows(setup);
	PresentWithCursor();
}

/// The cursor shown as the hand and the screen presented.
void ShowScreen() {
	gMouse->Show();
	gMouse->SetCursor(CURSOR_HAND);
	PresentWithCursor();
}

/// The loop both screens share, after their first drawing: Escape and Back set every slot
/// to nobody and leave; a press on a cell sets its slot; OK, while can_confirm allows it,
/// leaves when confirm (which may show a notice and change the choice) says so.
template <typename Setup, typename CellAt, typename DrawRows, typename CanConfirm, typename Confirm>
void RunSelection(Setup& setup, int slots, ScreenButton& ok, ScreenButton& back, CellAt cell_at, DrawRows draw_rows,
                  CanConfirm can_confirm, Confirm confirm) {
	ShowScreen();
	MenuInput input;
	for (;;) {
		PumpEvents();
		if (GetKeyState()[SDLK_ESCAPE]) {
			ClearSlots(setup.types, slots);
			return;
		}
		input.Read();
		HandleCellPress(input, setup, cell_at, draw_rows);
		if (ok.Update(input, can_confirm(setup)) && confirm(setup, input)) return;
		if (back.Update(input)) {
			ClearSlots(setup.types, slots);
			return;
		}
		input.Remember();
	}
}

}  // namespace

HotSeatSetup HotSeatStartValues() {
	HotSeatSetup setup;
	const std::string player = gLanguagePack.Translate("Text~Multiplayer~Player");
	for (int i = 0; i < kHotSeatSlots; ++i) setup.names[i] = player + " " + IntToString(i + 1);
	setup.types[0] = SLOT_HUMAN;
	setup.names[0] = gSettings.PlayerName;
	setup.types[1] = SLOT_HUMAN;
	return setup;
}

int CountSlots(const int* types, int count, int kind) {
	int n = 0;
	for (int i = 0; i < count; ++i) n += types[i] == kind;
	return n;
}

bool PlayerSelectionCanConfirm(const PlayerSetup& setup) {
	return CountSlots(setup.types, kPlayerSlots, SLOT_HUMAN) > 0;
}

bool PlayerCellAt(int x, int y, int* row, int* kind) {
	return GridCellAt(x, y, kPlayerSlots, kRowTop, kRowStep, kCellHitX, kCellWidth, kCellHeight, row, kind);
}

bool HotSeatCellAt(int x, int y, int* row, int* kind) {
	const int cx = gSettings.screen_width / 2, cy = gSettings.screen_height / 2;
	const int cell_x[3] = {cx + kHotCellX[0], cx + kHotCellX[1], cx + kHotCellX[2]};
	return GridCellAt(x, y, kHotSeatSlots, cy + kHotRowTop, kHotRowStep, cell_x, kHotCell, kHotCell, row, kind);
}

void DrawPlayerRows(PlayerSetup setup) {
	SDL_Surface* const pictures[3] = {gGraphics.player_human, gGraphics.player_pc, gGraphics.player_none};
	for (int r = 0; r < kPlayerSlots; ++r) {
		const int y = kRowTop + kRowStep * r;
		const int chosen = ColumnOfKind(setup.types[r]);
		for (int c = 0; c < 3; ++c) {
			if (c == chosen) {
				CopyPicture(pictures[c], 0, 0, kCellWidth, kCellHeight, kCellDrawX[c], y);
			} else {
				RestoreFromPicture(gGraphics.customgame_menu, kCellDrawX[c], y, kCellWidth, kCellHeight);
			}
		}
	}
}

void DrawHotSeatRows(HotSeatSetup setup) {
	const int cx = gSettings.screen_width / 2, cy = gSettings.screen_height / 2;
	for (int r = 0; r < kHotSeatSlots; ++r) {
		const int y = cy + kHotRowTop + kHotRowStep * r;
		// The name line moves down one pixel per row.
		if (gFontSet) gFontSet->ShowText(cx - 275, y + 10 + r, setup.names[r], FONT_NORMAL, gBuffer);
		const int chosen = ColumnOfKind(setup.types[r]);
		for (int c = 0; c < 3; ++c) {
			const int x = cx + kHotCellX[c];
			if (c == chosen) {
				CopyPicture(gColourSurfaces[setup.colours[r] & 7], 0, 0, kHotCell, kHotCell, x, y);
			} else {
				SDL_Rect cell = {Sint16(x), Sint16(y), Uint16(kHotCell), Uint16(kHotCell)};
				SDL_FillRect(gBuffer, &cell, 0);
			}
		}
	}
}

PlayerSetup RunPlayerSelection() {
	PlayerSetup setup;
	ScreenButton ok("Text~Button~OK", 390, 440);
	ScreenButton back("Text~Button~Back", 50, 440);
	DrawPlayerScreen(ok, back);
	DrawPlayerRows(setup);
	RunSelection(setup, kPlayerSlots, ok, back, PlayerCellAt, DrawPlayerRows, PlayerSelectionCanConfirm,
	             [](PlayerSetup&, MenuInput&) { return true; });
	return setup;
}

HotSeatSetup RunHotSeatSelection() {
	HotSeatSetup setup = HotSeatStartValues();
	const int cx = gSettings.screen_width / 2, cy = gSettings.screen_height / 2;
	SDL_Surface* const background = LoadSetupPicture(kHotSeatPicture);
	ScreenButton ok("Text~Button~OK", cx + 70, cy + 200);
	ScreenButton back("Text~Button~Back", cx - 270, cy + 200);
	DrawHotSeatScreen(background, ok, back);
	DrawHotSeatRows(setup);
	auto confirm = [&ok](HotSeatSetup& chosen, MenuInput& input) {
		if (CountSlots(chosen.types, kHotSeatSlots, SLOT_HUMAN) < 2) {
			ShowOkDialog(gLanguagePack.Translate("Text~Multiplayer~Player_Amount"), true);
			// The press that closed the notice is no press on the grid.
			input.buttons = gMouse->GetButtons();
			ok.held = false;
			ok.Draw(false);
			PresentWithCursor();
			return false;
		}
		if (CountSlots(chosen.types, kHotSeatSlots, SLOT_COMPUTER) > 0) {
			ShowOkDialog(kNoComputerNotice, true);
			for (int& type : chosen.types)
				if (type == SLOT_COMPUTER) type = SLOT_HUMAN;
		}
		return true;
	};
	RunSelection(setup, kHotSeatSlots, ok, back, HotSeatCellAt, DrawHotSeatRows,
	             [](const HotSeatSetup&) { return true; }, confirm);
	if (background) SDL_FreeSurface(background);
	return setup;
}
