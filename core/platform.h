#pragma once
// The game's paths are written with a backslash between folder and file ("gfx\hand.pcx"),
// as its settings and data files give them, and log lines quote them that way. Every file the game opens,
// lists, renames or removes goes through these functions, which turn the backslashes into
// the slashes Linux expects. No file is ever created with a backslash in its name.

#include <cstdio>
#include <string>

#include <SDL.h>

class TiXmlDocument;

/// The path as the file system wants it: every '\' becomes '/'.
std::string NativePath(const std::string& path);

/// fopen of a game path.
FILE* OpenFile(const std::string& path, const char* mode);
/// SDL_RWFromFile of a game path.
SDL_RWops* OpenRWops(const std::string& path, const char* mode);
/// open of a game path for reading, for the loaders that read a file whole with one read:
/// the descriptor, or -1 with SDL's error set as SDL_RWFromFile sets it ("Couldn't open "
/// and the path as the system was given it).
int OpenForReading(const std::string& path);
/// SDL's error text of the calling thread. SDL keeps each of its threads' errors apart but
/// words them all into one buffer, so the wording and the copy happen under one lock:
/// threads that load files at the same time each get their own text.
std::string SdlErrorText();
/// True when the path names a folder.
bool IsFolder(const std::string& path);
/// rename and remove of game paths; 0 on success as the C library reports it.
int RenameFile(const std::string& from, const std::string& to);
int RemoveFile(const std::string& path);

/// Flushes the file's buffer and has the system write its bytes to the disk, so that a
/// power cut after this cannot leave the file short; false when either failed.
bool FlushToDisk(FILE* file);
/// Renames the finished temporary file over the path and has the system write the folder,
/// so that the new name survives a power cut; false when the rename failed (the path then
/// holds what it held).
bool ReplaceFileDurably(const std::string& temporary, const std::string& path);

/// How reading an XML file ended.
enum XmlFileResult {
	XML_FILE_READ,     ///< the document holds the file
	XML_FILE_MISSING,  ///< no file could be opened there
	XML_FILE_FOLDER,   ///< the path names a folder
	XML_FILE_BROKEN,   ///< the file could not be read or parsed
};

/// TinyXML load and save of a game path (the library's own file name handling is bypassed).
bool LoadXmlFile(TiXmlDocument& doc, const std::string& path);
/// LoadXmlFile that tells why it failed, for a reader that words a missing file itself from
/// the failed open. Nothing is logged.
XmlFileResult ReadXmlFile(TiXmlDocument& doc, const std::string& path);
bool SaveXmlFile(const TiXmlDocument& doc, const std::string& path);

/// Sets an environment variable for SDL from its name and value.
void SetEnvironment(const char* name, const char* value);

/// Folder of the running program, for the files that lie beside it.
std::string ProgramFolder();
