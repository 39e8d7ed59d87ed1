#pragma once
// Testing and listing the game's data files.

#include <string>

class StringList;

/// True when the file can be read (tested without opening it); a folder is not a file. A failed test
/// leaves SDL's error text in the log as a warning.
bool FileExists(const std::string& path);
/// The names (without folder) of the plain files in a folder whose names do not begin with
/// '.', in the order the folder lists them; an unreadable folder gives an empty list.
/// The caller owns the list.
StringList* ListFiles(const std::string& directory);
