#include "menus/authors_text.h"

#include <cstdio>
#include <sstream>

#include "core/file_helpers.h"
#include "core/platform.h"

namespace {

const char kAuthorsFile[] = "AUTHORS.txt";
const char kNoAuthors[] = "Couldn't read AUTHORS";

}  // namespace

std::string ReadAuthorsText() {
	FILE* const file = FileExists(kAuthorsFile) ? OpenFile(kAuthorsFile, "r") : nullptr;
	if (!file) return kNoAuthors;
	// Read in line pieces of at most 71 characters; a NUL byte ends what a piece gives.
	std::ostringstream text;
	char piece[72];
	while (std::fgets(piece, sizeof piece, file)) text << piece;
	std::fclose(file);
	return text.str();
}
