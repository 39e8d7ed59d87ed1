// Fuzzes the key bindings reader with arbitrary "keys.xml" contents and the key name
// lookups with arbitrary names and codes. It writes "keys.xml" and the log into the
// working folder, so it is run from a scratch folder (tools/test.sh does).

#include <cstdio>
#include <cstring>
#include <string>

#include "core/key_bindings.h"
#include "core/log.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	if (!WriteFuzzInput("keys.xml", data, size)) return 0;
	LogRestart();
	LoadKeys();
	KeyNameToCode(std::string(reinterpret_cast<const char*>(data), size));
	unsigned int code = 0;
	std::memcpy(&code, data, size < sizeof(code) ? size : sizeof(code));
	KeyCodeToName(code);
	return 0;
}
