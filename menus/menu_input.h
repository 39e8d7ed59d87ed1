#pragma once
// The mouse handling shared by the menus and dialogs. A menu button shows its pressed look
// while held and acts when the mouse button is let go over it; dragging off cancels it. A
// press on the menus' unit picture shows another one.

#include <functional>

#include <SDL.h>

/// How many passes the menus and dialogs have read the mouse: the game's input pass tells
/// from it that a dialog ran since its last pass.
extern unsigned gMenuInputReads;

/// The pointer and the mouse buttons of this pass and of the previous one.
struct MenuInput {
	int x = 0, y = 0;
	Uint8 buttons = 0;
	int last_x = -1, last_y = -1;  ///< -1: the cursor is drawn on the first pass
	Uint8 last_buttons = 0;
	unsigned reads_seen = 0;       ///< gMenuInputReads after this input's last read; 0 before the first

	/// Reads the mouse and moves the cursor on the screen when the pointer moved. When
	/// another loop read the mouse since this one's last pass (a dialog ran over this
	/// screen), the buttons held now are no press here: the click that ended it was its own.
	void Read();
	/// A mouse button down now and none in the previous pass.
	bool Pressed() const { return buttons != 0 && last_buttons == 0; }
	/// Ends the pass: remembers this pass and waits a moment.
	void Remember();
};

/// The press-hold-release rule of every labelled button: pressed look and sound on a
/// press inside, the action (true) on a release inside while held, the look back when the
/// pointer leaves a held button; draw(pressed) redraws it.
bool FollowHeldButton(bool inside, bool& held, const MenuInput& input, const std::function<void(bool)>& draw);

/// One 200 x 29 menu button at x = W/2 + 70 and y = H/2 + dy.
struct MenuButton {
	const char* key;   ///< language key of the label
	int dy;
	bool held = false;

	MenuButton(const char* key_, int dy_) : key(key_), dy(dy_) {}
	/// Draws it with the translated label into the back buffer.
	void Draw(bool pressed) const;
	/// True while the pointer lies on it (right and bottom edge outside).
	bool Contains(int x, int y) const;
	/// Follows the pointer over the button; true when it was let go over it, its action.
	bool Update(const MenuInput& input);
};

/// A 200 x 29 menu button at a fixed place of the back buffer, as the set-up screens lay
/// them out; it follows the pointer like MenuButton.
struct ScreenButton {
	const char* key;   ///< language key of the label
	int x, y;
	bool held = false;

	ScreenButton(const char* key_, int x_, int y_) : key(key_), x(x_), y(y_) {}
	/// Draws it with the translated label into the back buffer.
	void Draw(bool pressed) const;
	/// True while the pointer lies on it (right and bottom edge outside).
	bool Contains(int px, int py) const;
	/// Follows the pointer; true when it was let go over it. A disabled button counts the
	/// pointer as outside: it cannot be pressed, and one held springs back.
	bool Update(const MenuInput& input, bool enabled = true);
};

/// The not-implemented notice for a menu button held now: the button springs back first.
void ShowNotImplemented(MenuButton& button);

/// Presents the back buffer and draws the cursor over it.
void PresentWithCursor();
/// A press on the unit picture area shows another unit picture; true when it did.
bool UpdateMenuPicture(const MenuInput& input);
