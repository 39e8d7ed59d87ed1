#pragma once
// The translation table: every text the game shows is looked up by a key such as
// "Text~Button~Done" in the one LanguagePack, gLanguagePack.

#include <string>

class LanguagePack {
public:
	/// 0 when the language code was accepted, -1 when not.
	int SetLanguage(const std::string& code);
	std::string GetLanguageCode() const { return language_code; }
	/// Fills the table from the English file and the chosen language's file; 0 or -1.
	int ReadLanguagePack();
	/// The text of a key in the chosen language; never fails.
	std::string Translate(const std::string& key);

private:
	std::string language_code;
};

extern LanguagePack gLanguagePack;
