#pragma once
// What the storage dialogs of transporters and of depots, hangars and docks share: the
// 640 x 480 dialog in the middle of the screen, a stored unit's slot, the paging arrows and
// Done. The game goes on under them.

struct SDL_Surface;
class Vehicle;

/// The dialog's corner on the screen.
int StorageOriginX();
int StorageOriginY();
/// Is the point inside the box of that corner and size, both ends included.
bool InStorageBox(int x, int y, int bx, int by, int w, int h);
/// Done at its place in the right column, raised or pressed.
void DrawStorageDone(bool pressed);
/// Does the point lie on Done.
bool OnStorageDone(int x, int y);

/// How wide a stored unit's name may run in a slot of the width before it takes a second
/// line.
int StoredNameWidth(int slot_width);
/// A stored unit's slot with its picture corner at the dialog's (sx, sy), width pixels wide
/// and 128 high: the background restored from the picture, the unit's storage portrait,
/// its name (in two lines when too wide), "(outdated)" in the line below it when dated,
/// and its hit-point and (for an armed unit) ammunition rows below. Without a unit only the
/// background and the empty picture.
void DrawStoredUnitSlot(const Vehicle* unit, SDL_Surface* background, SDL_Surface* empty, int sx, int sy, int width,
	bool dated);

/// What a press on the storage dialog's own controls did.
enum StoragePress { STORAGE_PRESS_NONE, STORAGE_PRESS_PAGE, STORAGE_PRESS_DONE };

/// The paging arrows and Done of a storage dialog, and the page they show.
struct StorageControls {
	StorageControls(int per_page_, int count);
	/// Draws the arrows as they stand and Done raised.
	void Draw() const;
	/// A press on a lit arrow turns the page, plays its sound and shows the arrow pressed
	/// (the caller redraws its slots); a press on Done shows it pressed.
	StoragePress Press(int x, int y, int count);
	/// Follows the mouse after a press: a release gives a lit arrow its raised face back and
	/// on Done sets leave; Done springs back when the pointer leaves it. True when something
	/// was drawn.
	bool Follow(int x, int y, bool released, bool& leave);

	int per_page;
	int first = 0;
	bool next_lit = false;
	bool previous_lit = false;
	bool next_held = false;
	bool previous_held = false;
	bool done_held = false;
};
