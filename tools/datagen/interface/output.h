#pragma once
// Where the interface part writes: every picture goes to the tree as PCX (or BMP) and is
// remembered for the contact sheets, grouped by folder.

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"
#include "interface/contact_sheet.h"

class DataTree;

class Output {
public:
	explicit Output(DataTree& tree);

	/// Writes rel_path as an 8-bit PCX; false (and a message) when it cannot.
	bool Pcx(const std::string& rel_path, const Image& img, const std::vector<Rgb>& exact = {});
	/// Writes "gfx/" + name + ".pcx" after checking it holds every cell the game cuts from
	/// the sheet `cells` (the picture's own name when empty). A failed check writes an empty
	/// file, so the tree's own check fails and the build stops.
	bool Gfx(const std::string& name, const Image& img, const std::vector<Rgb>& exact = {}, const std::string& cells = "");
	bool Bmp(const std::string& rel_path, const Image& img);
	bool Text(const std::string& rel_path, const std::string& text);
	bool Bytes(const std::string& rel_path, const std::vector<uint8_t>& bytes);
	bool Folder(const std::string& rel_path);

	/// Writes "contact_sheet.png" with every picture written through this object.
	bool ContactSheet(const BitmapFont& caption_font);

private:
	/// Leaves an empty file at rel_path: a broken promise the tree's check reports.
	bool Broken(const std::string& rel_path);

	DataTree& tree;
	std::vector<SheetItem> shown;
	bool ok = true;
};
