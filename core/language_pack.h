#pragma once
// The translation table: every text the game shows is looked up by a key such as
// "Text~Button~Done" in the one LanguagePack, gLanguagePack.
//
// The English file "languages\lang_eng.xml" defines every key: below its sections Text,
// Graphic and Speech, an element with the attribute "ENG" gives the key of its path from
// the section down and its English text. The file of another language gives translations
// in the attribute "localized" of the elements at the same paths; they are laid over the
// English texts key by key, and a text it lacks stays English. A key the table does not
// hold looks up as a visible "missing translation" text, never as a failure.

#include <map>
#include <string>

#include <tinyxml.h>

class LanguagePack {
public:
	LanguagePack();

	/// Takes a three-letter code (stored in lower case) and the path of its file; 0 when
	/// accepted, -1 (nothing changed) when not.
	int SetLanguage(const std::string& code);
	std::string GetLanguageCode() const { return language_code; }
	/// Fills the table from the English file and, for another language, lays its
	/// translations over it; 0 or -1 (logged).
	int ReadLanguagePack();
	/// The text of a key in the chosen language, or the missing-translation text.
	std::string Translate(const std::string& key);
	/// Translate's text with its first "%s" replaced by insert (or insert appended when
	/// the text has none).
	std::string TranslateWith(const std::string& key, const std::string& insert);
	/// The writing direction the chosen file declares; nothing else in the game reads it.
	bool IsLeftToRight() const { return left_to_right; }
	/// The chosen language's file as ReadLanguagePack read it last (the English one for
	/// English), so the game's copy of it need not read and parse the file again.
	const TiXmlDocument& Document() const { return document; }

private:
	/// Loads a language file into document (the English one for an empty code) and checks
	/// its root and header; 0 or -1 (logged).
	int CheckLanguageFile(const std::string& code);
	/// Reads the English entries of node, its descendants and its following siblings into
	/// the table under prefix; -1 only for a null node.
	int ReadSection(TiXmlNode* node, std::string prefix);
	/// Reads the translation of one element path (the root name, then element names ended
	/// by a null name) into the table and into out; 0 when translated, -1 otherwise.
	int ReadTranslation(std::string& out, const char* root, ...);
	/// The translation of one key from the chosen file; empty when there is none.
	std::string ReadLocalized(const std::string& key);

	TiXmlDocument document;
	std::string language_code;
	std::string language_path;
	std::string english_path;
	bool left_to_right = true;
	bool missing_text_known = false;
	std::map<std::string, std::string> translations;
};

extern LanguagePack gLanguagePack;
