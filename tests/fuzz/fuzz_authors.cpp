// Fuzzes the about box's reader of "AUTHORS.txt" with arbitrary file contents: long lines,
// no line ends, NUL bytes and the like. It writes "AUTHORS.txt" into the working folder,
// so it is run from a scratch folder (tools/test.sh does).

#include <cstdio>
#include <string>

#include "core/log.h"
#include "menus/authors_text.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	if (!WriteFuzzInput("AUTHORS.txt", data, size)) return 0;
	LogRestart();
	const std::string text = ReadAuthorsText();
	// Nothing is invented: the text is never longer than the file.
	if (text.size() > size) __builtin_trap();
	return 0;
}
