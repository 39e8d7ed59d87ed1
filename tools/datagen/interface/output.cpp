/*
 * Encodes pictures and text and passes the bytes to the data tree, where Bytes is the common way
 * out for every successful encoding. Pictures also leave a thumbnail in shown, from which
 * ContactSheet draws at the end. The ok flag is shared by all writes and never returns to true
 * after a failure.
 */
#include "interface/output.h"

#include <cstdio>

#include "bmp_writer.h"
#include "data_tree.h"
#include "interface/bitmap_font.h"
#include "interface/contact_sheet.h"
#include "interface/sheet_cells.h"
#include "pcx_writer.h"

Output::Output(DataTree& tree_) : tree(tree_) {}

bool Output::Pcx(const std::string& rel_path, const Image& img, const std::vector<Rgb>& exact) {
	const std::vector<uint8_t> bytes = EncodePcx(img, exact);
	if (bytes.empty()) {
		std::fprintf(stderr, "datagen: cannot encode %s\n", rel_path.c_str());
		return Broken(rel_path);
	}
	shown.push_back({rel_path, Thumbnail(img)});
	return Bytes(rel_path, bytes);
}

bool Output::Gfx(const std::string& name, const Image& img, const std::vector<Rgb>& exact, const std::string& cells) {
	const std::string path = "gfx/" + name + ".pcx";
	// Without a sheet name of its own in cells, the picture is checked under its own name; a
	// failed check skips the encoding and the thumbnail.
	if (!CheckSheet(cells.empty() ? name : cells, img)) return Broken(path);
	return Pcx(path, img, exact);
}

bool Output::Broken(const std::string& rel_path) {
	tree.WriteBytes(rel_path, {});
	ok = false;
	return false;
}

bool Output::Bmp(const std::string& rel_path, const Image& img) {
	shown.push_back({rel_path, Thumbnail(img)});
	return Bytes(rel_path, EncodeBmp(img));
}

bool Output::Text(const std::string& rel_path, const std::string& text) {
	return Bytes(rel_path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool Output::Bytes(const std::string& rel_path, const std::vector<uint8_t>& bytes) {
	const bool done = tree.WriteBytes(rel_path, bytes);
	ok = ok && done;
	return done;
}

bool Output::Folder(const std::string& rel_path) {
	const bool done = tree.MakeFolder(rel_path);
	ok = ok && done;
	return done;
}

bool Output::ContactSheet(const BitmapFont& font) {
	const bool done = WriteContactSheets(tree, "contact_sheet", shown, font);
	ok = ok && done;
	// Returns the state of all writes so far, not just this one.
	return ok;
}
