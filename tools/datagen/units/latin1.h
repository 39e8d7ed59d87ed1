#pragma once
// The German texts are kept as UTF-8 in the source, where they are readable, and turned
// into the ISO-8859-1 bytes the language files and the game's fonts use.

#include <string>

/// UTF-8 text as ISO-8859-1; code points above 255 become '?'.
std::string Latin1(const std::string& utf8);
