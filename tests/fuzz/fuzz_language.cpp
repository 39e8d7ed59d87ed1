// Fuzzes the language pack with arbitrary language files: once as the English file read
// alone, and once as the chosen language's file laid over a fixed English one. It writes
// "languages" and the log into the working folder, so it is run from a scratch folder
// (tools/test.sh does).

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "core/language_pack.h"
#include "core/log.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const char kEnglish[] =
	"<ORV_Language_File lang=\"eng\" direction=\"left-to-right\"><Header><Author>A</Author>"
	"<Game_Version time=\"2007-02-06 21:20:00\"/></Header><Text><Button ENG=\"Buttons\"><Done ENG=\"Done\"/>"
	"<Back ENG=\"Back\"/><OK ENG=\"OK\"/></Button><Init><Keys ENG=\"Keys\"/></Init><Error_Messages>"
	"<ERROR_Missing_Translation ENG=\"missing translation: %s\"/><INFO_Language_initialised ENG=\"ready\"/>"
	"</Error_Messages></Text><Graphic><Logo ENG=\"logo\"/></Graphic><Speech><Ok ENG=\"ok\"/></Speech>"
	"</ORV_Language_File>";

/// Reads the pack for a code and looks a few keys up, among them the input itself.
void ReadAndLookUp(const char* code, const std::string& text) {
	LanguagePack pack;
	pack.SetLanguage(code);
	pack.ReadLanguagePack();
	pack.Translate("Text~Button~Done");
	pack.Translate(text.substr(0, 64));
	pack.TranslateWith("Text~Error_Messages~ERROR_Missing_Translation", text.substr(0, 64));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string text(reinterpret_cast<const char*>(data), size);
	mkdir("languages", 0755);
	LogRestart();
	if (WriteFuzzInput("languages/lang_eng.xml", data, size)) ReadAndLookUp("eng", text);
	if (WriteFuzzInput("languages/lang_eng.xml", kEnglish, sizeof(kEnglish) - 1) && WriteFuzzInput("languages/lang_ger.xml", data, size)) {
		ReadAndLookUp("GER", text);
	}
	return 0;
}
