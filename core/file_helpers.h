#pragma once
// Testing and listing the game's data files.

#include <string>

class StringList;

/// True when the file can be read (tested without opening it); a folder is not a file. A failed test
/// leaves SDL's error text in the log as a warning.
bool FileExists(const std::string& path);
/// Logs as a warning, in FileExists's words, that the file cannot be read: it is a folder, or
/// it is not there or not readable. SDL's error is left holding the same text.
void LogUnopenedFile(const std::string& path, bool folder);
/// The names (without folder) of the plain files in a folder whose names do not begin with
/// '.', in the order the folder lists them; an unreadable folder gives an empty list.
/// The caller owns the list.
StringList* ListFiles(const std::string& directory);
