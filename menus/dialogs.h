#pragma once
// The small modal dialogs any screen can open: a yes/no question, a message with OK, a
// number entry and the about box. Each returns only when it is closed; each polls the mouse
// (and the OK dialog Return) in its own loop and draws into the back buffer.

#include <string>

#include <SDL.h>

/// Asks a question; true for Yes. A running game goes on underneath.
bool ShowYesNoDialog(const std::string& text);
/// Shows a message until OK is clicked or Return is released. With restore set (as every
/// caller passes it) the screen under the dialog is put back afterwards.
void ShowOkDialog(const std::string& text, bool restore);
/// Asks for a number from 0 (1 with the arrows) to limit; -1 for a negative limit or start.
int ShowNumberDialog(const std::string& text, int limit, int start);
/// The about box: four pages of product, rights and licence texts and "AUTHORS.txt".
void ShowAboutDialog();

/// The inactive look of the about box's page arrows: type 0 up, 1 down.
void DrawScrollArrow(SDL_Surface* surface, const SDL_Rect& rect, int type);

/// Size of every dialog picture.
const int kDialogWidth = 300;
const int kDialogHeight = 231;
