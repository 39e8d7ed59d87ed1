#pragma once
// The text of the about box's last page: the file "AUTHORS.txt" beside the game.

#include <string>

/// The whole of "AUTHORS.txt" in the working folder, or "Couldn't read AUTHORS".
std::string ReadAuthorsText();
