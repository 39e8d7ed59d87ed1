// Fuzzes the configuration reader and writer and the text readers behind them with
// arbitrary "orv.xml" contents; whatever the file holds, the values read must pass the
// checks the program relies on. It writes "orv.xml" and the logs into the working folder,
// so it is run from a scratch folder (tools/test.sh does).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/log.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "core/xml_helpers.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string text(reinterpret_cast<const char*>(data), size);
	if (!WriteFuzzInput("orv.xml", data, size)) return 0;

	LogRestart();
	gSettings = Settings();
	if (ReadSettings() == 0) {
		if (!SettingsUsable(gSettings)) std::abort();
		gSettings.MusicVol = int(size);
		SaveSetting(int(size % 18));
	}
	StringToBool(text);
	CheckTimestamp(text);
	ParseInt(text.c_str());
	return 0;
}
