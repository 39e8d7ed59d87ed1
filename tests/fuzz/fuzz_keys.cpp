// Fuzzes the key bindings reader with arbitrary "keys.xml" contents and the key name
// lookups with arbitrary names and codes. It writes "keys.xml" and the log into the
// working folder, so it is run from a scratch folder (tools/test.sh does).

#include <cstdio>
#include <cstring>
#include <string>

#include "core/key_bindings.h"
#include "core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	FILE* file = std::fopen("keys.xml", "wb");
	if (!file) return 0;
	std::fwrite(data, 1, size, file);
	std::fclose(file);
	LogRestart();
	LoadKeys();
	KeyNameToCode(std::string(reinterpret_cast<const char*>(data), size));
	unsigned int code = 0;
	std::memcpy(&code, data, size < sizeof(code) ? size : sizeof(code));
	KeyCodeToName(code);
	return 0;
}
