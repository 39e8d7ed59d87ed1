#pragma once
// The labelled push buttons every screen draws, the framed option labels of the option
// screens, the menus' common background with its random unit picture, and the reset of the
// dimming surface before a game starts. They draw and never present: that is the caller's.

#include <string>

#include <SDL.h>

/// Index of the unit type whose picture the menu showed last (vehicle or building alike).
extern int gLastMenuPicture;

/// The 77 x 23 button of the HUD sheet.
void DrawSmallButton(const std::string& label, bool pressed, int x, int y, SDL_Surface* surface);
/// The 106 x 40 button of the HUD sheet.
void DrawBigButton(const std::string& label, bool pressed, int x, int y, SDL_Surface* surface);
/// The 200 x 29 button of the menus.
void DrawMenuButton(const std::string& label, bool pressed, int x, int y, SDL_Surface* surface);
/// The 150 x 29 button of the dialogs, always into the back buffer (position before the flag).
void DrawDialogButton(const std::string& label, int x, int y, bool pressed);
/// A 109 x 40 button of face pair number index of the menu button sheet, into the back buffer.
void DrawSheetButton(const std::string& label, int x, int y, int index, bool pressed);
/// The 48 x 40 button of the menu button sheet, into the back buffer.
void DrawShortButton(const std::string& label, int x, int y, bool pressed);

/// One option text of the option screens in the back buffer, framed when selected; an
/// unselected label gets its frame pixels back from background (laid out like the screen).
/// centred: x is the text's middle, otherwise its left edge.
void DrawOptionLabel(const std::string& text, int x, int y, bool selected, SDL_Surface* background, bool centred);

/// The whole menu background in the back buffer; with main_buttons the main menu's title
/// and its four buttons too. Ends with a unit picture and the hand cursor shown.
void DrawMenuBackground(bool main_buttons);
/// Which unit type's picture the menu shows next: index -1 when there is no type at all.
struct MenuPicture {
	bool building;
	int index;
};
/// One picture in three is a building's; the type differs from last whenever either kind
/// has another type to offer, and the choice never loops.
MenuPicture ChooseMenuPicture(int vehicle_count, int building_count, int last);
/// A random unit type's information picture in the back buffer, never the one shown last
/// while another type exists.
void ShowRandomUnitPicture();
/// The dimming surface black again at alpha 50.
void ResetShadowSurface();

/// The frame colour of a selected option label, as the raw pixel value.
const Uint32 kOptionFrameColour = 0xE3DACF;
