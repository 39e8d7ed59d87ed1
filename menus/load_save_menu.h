#pragma once
// The load/save menu: the screen on which the player picks a save slot. Opened from the
// menus it is a load screen; opened from the Files button of a running game it is a save
// screen, where the player names the save, writes it, or leaves the game.

#include <string>

#include <SDL.h>

class StringList;

/// After a load screen: the file name of the selected slot's save, empty for an empty slot.
/// After a save-screen drawing: the name typed for the selected slot.
extern std::string gSaveSelection;
/// The selected slot 1..100, as the last save-screen drawing found it.
extern int gSaveSlot;

/// Slots shown on one page, and the number of pages.
const int kSlotsPerPage = 10;
const int kSavePages = 10;
/// The longest save name shown and typed.
const size_t kMaxSaveNameShown = 15;

/// Runs the screen, as a save screen in a game and a load screen otherwise; 1 when Load was
/// pressed with a slot selected, -1 for Back, Escape, Exit and every other way out.
int RunLoadSaveMenu(bool in_game);

/// The names of the save folder that end in "sav", in the folder's order; the caller owns
/// the list.
StringList* ListSaveFiles();
/// The first file of the list that belongs to the slot, or "" when none does.
std::string SaveFileOfSlot(const StringList& files, int slot);
/// The slot position 0..9 of the page under the point of the dialog (origin at its top
/// left), -1 outside every slot.
int SaveSlotAt(int x, int y);

/// Draws one page of slots into the back buffer (dialog: the screen's 640 x 480 area) and
/// sets the selection: in save style gSaveSelection is the typed name and gSaveSlot the
/// slot, in load style gSaveSelection is the selected slot's file name (empty without a
/// save). cursor adds "_" to the typed name; take_over puts the selected save's name into
/// gInputText first.
void DrawSaveSlots(const StringList& files, int offset, int selected, bool save_style, bool cursor, bool take_over,
	const SDL_Rect& dialog);
