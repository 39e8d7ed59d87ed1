/*
 * Runs the game options screen on a private copy of the record and returns that copy. One table,
 * kGroups, holds each label's text, value, position and hit box, so drawing and clicking work from
 * the same data. A click goes through ClickOptionLabel into the record, and then just the group it
 * hit is drawn again from the record. GetOptionValue and SetOptionValue translate between group
 * numbers and fields, turning the yes/no fields into 1 and 0 to match the table.
 */
#include "menus/game_options.h"

#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/language_pack.h"
#include "core/sound.h"
#include "core/startup.h"
#include "game/mouse.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "menus/setup_screen.h"

namespace {

/// One selectable label: its text, the value it stands for, where it is drawn and the
/// rectangle a click hits (left and top inside, right and bottom outside).
struct OptionLabel {
	const char* key;
	int value;
	int x, y;
	bool centred;
	int left, right, top, bottom;
};

// Groups differ in size, so label_count says how many of the seven slots are filled; loops must
// stop there, as the remaining slots are zeroed and have a null key.
struct OptionGroupLayout {
	int label_count;
	OptionLabel labels[7];
};

/// Metal, oil and gold: four labels in a row at y, hit 14 pixels high from y - 4.
#define RESOURCE_ROW(y)                                                                     \
	{                                                                                       \
		4, {                                                                                \
			{"Text~Option~Low", 0, 38, y, true, 18, 58, y - 4, y + 10},                     \
			{"Text~Option~Normal", 1, 83, y, true, 63, 103, y - 4, y + 10},                 \
			{"Text~Option~Much", 2, 128, y, true, 108, 148, y - 4, y + 10},                 \
			{"Text~Option~Most", 3, 173, y, true, 153, 193, y - 4, y + 10},                 \
		}                                                                                   \
	}

// Indexed by OptionGroup, so the entries must stay in the order of that enum. Stacked hit boxes
// may share an edge because the bottom is outside: in the credits column y 101 still hits the
// first label and y 102 the second.
const OptionGroupLayout kGroups[OPTION_GROUP_COUNT] = {
	RESOURCE_ROW(102),
	RESOURCE_ROW(140),
	RESOURCE_ROW(178),
	{7,
	 {
		 {"Text~Option~Lowest", 25, 240, 86, false, 240, 340, 82, 102},
		 {"Text~Option~Lower", 50, 240, 106, false, 240, 340, 102, 122},
		 {"Text~Option~Low", 100, 240, 126, false, 240, 340, 122, 142},
		 {"Text~Option~Normal", 150, 240, 146, false, 240, 340, 142, 162},
		 {"Text~Option~Much", 200, 240, 166, false, 240, 340, 162, 182},
		 {"Text~Option~More", 250, 240, 186, false, 240, 340, 182, 202},
		 {"Text~Option~Most", 300, 240, 206, false, 240, 340, 202, 222},
	 }},
	{2,
	 {
		 {"Text~Option~Mobile", 0, 452, 86, false, 452, 552, 82, 96},
		 {"Text~Option~Definite", 1, 452, 106, false, 452, 552, 102, 116},
	 }},
	// "On" comes first although it stands for 1.
	{2,
	 {
		 {"Text~Option~On", 1, 38, 281, true, 30, 138, 277, 291},
		 {"Text~Option~Off", 0, 38, 301, true, 30, 138, 297, 311},
	 }},
	{4,
	 {
		 {"Text~Option~Thin", 0, 240, 281, false, 240, 340, 277, 297},
		 {"Text~Option~Normal", 1, 240, 301, false, 240, 340, 297, 317},
		 {"Text~Option~Thick", 2, 240, 321, false, 240, 340, 317, 337},
		 {"Text~Option~Most", 3, 240, 341, false, 240, 340, 337, 357},
	 }},
	{2,
	 {
		 {"Text~Option~Type_Simu", 0, 452, 281, false, 452, 552, 277, 297},
		 {"Text~Option~Type_Turns", 1, 452, 301, false, 452, 552, 297, 317},
	 }},
};

#undef RESOURCE_ROW

/// The fixed titles of the screen.
struct OptionTitle {
	const char* key;
	int x, y;
	bool centred;
};

const OptionTitle kTitles[] = {
	{"Text~Button~Game_Options", 320, 11, true},
	{"Text~Title~Resource", 110, 56, true},
	{"Text~Title~Metal", 17, 86, false},
	{"Text~Title~Oil", 17, 124, false},
	{"Text~Title~Gold", 17, 162, false},
	{"Text~Title~Credits", 321, 56, true},
	{"Text~Title~BridgeHead", 532, 56, true},
	{"Text~Title~Alien_Tech", 110, 251, true},
	{"Text~Title~Resource_Density", 321, 251, true},
	{"Text~Title~Game_Type", 532, 251, true},
};

const char kOptionsPicture[] = "gfx\\options.pcx";

/// Every label of a group, the one holding the field's value framed.
void DrawOptionGroup(const GameOptions& options, int group, SDL_Surface* background) {
	const OptionGroupLayout& layout = kGroups[group];
	// The whole group is drawn, not just the new choice, because the label chosen before must lose
	// its frame. A value that no label stands for, such as 120 credits, leaves the group without a
	// frame.
	const int value = GetOptionValue(options, group);
	for (int i = 0; i < layout.label_count; ++i) {
		const OptionLabel& label = layout.labels[i];
		DrawOptionLabel(gLanguagePack.Translate(label.key), label.x, label.y, label.value == value, background, label.centred);
	}
}

/// The whole screen: picture, titles, every group, the two buttons.
void DrawGameOptions(const GameOptions& options, SDL_Surface* background, const ScreenButton& ok,
                     const ScreenButton& back) {
	// The background goes first, as it would cover the titles and labels. Titles are drawn just
	// this once, since later clicks repaint labels only.
	DrawSetupBackground(background);
	if (gFontSet) {
		for (const OptionTitle& title : kTitles) {
			const std::string text = gLanguagePack.Translate(title.key);
			if (title.centred) {
				gFontSet->ShowTextCentered(title.x, title.y, text, FONT_NORMAL, gBuffer);
			} else {
				gFontSet->ShowText(title.x, title.y, text, FONT_NORMAL, gBuffer);
			}
		}
	}
	for (int group = 0; group < OPTION_GROUP_COUNT; ++group) DrawOptionGroup(options, group, background);
	ok.Draw(false);
	back.Draw(false);
}

}  // namespace

// The result is compared with the labels' values, so a yes/no field has to come back as exactly 1
// or 0. An unknown group gives -1, which no label in the table uses.
int GetOptionValue(const GameOptions& options, int group) {
	switch (group) {
	case OPTION_METAL: return options.metal;
	case OPTION_OIL: return options.oil;
	case OPTION_GOLD: return options.gold;
	case OPTION_CREDITS: return options.credits;
	case OPTION_BRIDGEHEAD: return options.fixed_bridgehead ? 1 : 0;
	case OPTION_ALIEN_TECH: return options.alien_tech ? 1 : 0;
	case OPTION_DENSITY: return options.density;
	case OPTION_GAME_TYPE: return options.turn_based ? 1 : 0;
	default: return -1;
	}
}

// Values are stored as given, without a range check; the table is what limits them on this screen.
// For the yes/no fields anything but 0 means true, and an unknown group changes nothing.
void SetOptionValue(GameOptions& options, int group, int value) {
	switch (group) {
	case OPTION_METAL: options.metal = value; break;
	case OPTION_OIL: options.oil = value; break;
	case OPTION_GOLD: options.gold = value; break;
	case OPTION_CREDITS: options.credits = value; break;
	case OPTION_BRIDGEHEAD: options.fixed_bridgehead = value != 0; break;
	case OPTION_ALIEN_TECH: options.alien_tech = value != 0; break;
	case OPTION_DENSITY: options.density = value; break;
	case OPTION_GAME_TYPE: options.turn_based = value != 0; break;
	default: break;
	}
}

int ClickOptionLabel(GameOptions& options, int x, int y) {
	for (int group = 0; group < OPTION_GROUP_COUNT; ++group) {
		const OptionGroupLayout& layout = kGroups[group];
		for (int i = 0; i < layout.label_count; ++i) {
			const OptionLabel& label = layout.labels[i];
			// With the point at (90, 100), the first metal label ends before x 58, while the
			// second spans x 63 to 102 and y 98 to 111, so metal becomes 1 and OPTION_METAL is
			// returned. Clicking the label already chosen also returns its group, so it is redrawn
			// and sounds again.
			if (x >= label.left && x < label.right && y >= label.top && y < label.bottom) {
				SetOptionValue(options, group, label.value);
				return group;
			}
		}
	}
	return -1;
}

GameOptions RunGameOptions(const GameOptions* start) {
	// Working on a copy leaves the caller's start record untouched, even after OK.
	GameOptions options = start ? *start : GameOptions();
	SDL_Surface* const background = LoadSetupPicture(kOptionsPicture);
	ScreenButton ok("Text~Button~OK", 390, 440);
	ScreenButton back("Text~Button~Back", 50, 440);
	DrawGameOptions(options, background, ok, back);
	PresentWithCursor();
	MenuInput input;
	for (;;) {
		PumpEvents();
		input.Read();
		if (input.Pressed()) {
			const int group = ClickOptionLabel(options, input.x, input.y);
			if (group >= 0) {
				// The record already holds the new value here, which is what moves the frame. The
				// drawing stays in the back buffer until the present below.
				DrawOptionGroup(options, group, background);
				PlaySound(gSounds.ObjectMenu);
				PresentWithCursor();
			}
		}
		if (back.Update(input)) {
			// Metal -1 is the only sign of Back in the result; the other fields keep their edits,
			// so a caller has to test metal before using the record.
			options.metal = -1;
			break;
		}
		if (ok.Update(input)) break;
		// Must come last in the pass: the buttons above still compare this read with the previous
		// one.
		input.Remember();
	}
	// Both ways out leave the loop by break and so pass here. The picture has to live until then,
	// because each click restores label frames from it.
	if (background) SDL_FreeSurface(background);
	return options;
}
