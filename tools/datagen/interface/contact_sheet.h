#pragma once
// Contact sheets: every picture at a glance in one PNG, grouped by folder and captioned,
// so a person can judge the art without starting the game.

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

class BitmapFont;
class DataTree;

struct SheetItem {
	std::string path;  ///< relative path in the tree; the folder is its first part
	Image thumb;       ///< from Thumbnail
};

/// A small copy for the sheet: box-filtered, see-through magenta shown as a checker board.
Image Thumbnail(const Image& img);
/// The sheets as PNG pages, each at most about 8000 pixels high so common viewers open them.
std::vector<std::vector<uint8_t>> ComposeContactSheets(const std::vector<SheetItem>& items, const BitmapFont& font);
/// Writes pages as base + ".png", then base + "_2.png", ...; false when a write fails.
bool WriteContactSheets(DataTree& tree, const std::string& base, const std::vector<SheetItem>& items, const BitmapFont& font);
/// Reads every PCX the tree has promised so far back and writes them all, as
/// "contact_sheet_all.png" (and further pages); meant to run once every part is written.
bool WriteTreeContactSheet(DataTree& tree);
