#include "core/language_pack.h"

#include "core/log.h"

// Stand-in until the language files are read: any code is taken, reading the pack fails
// (so start-up ends with its language error), and keys translate to themselves.

LanguagePack gLanguagePack;

int LanguagePack::SetLanguage(const std::string& code) {
	language_code = code;
	return 0;
}

int LanguagePack::ReadLanguagePack() {
	LogWriteText("Language files are not read by this build", LOG_ERROR);
	return -1;
}

std::string LanguagePack::Translate(const std::string& key) {
	return key;
}
