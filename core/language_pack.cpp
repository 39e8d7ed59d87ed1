/*
 * Builds a table from text keys to texts out of one or two XML files and answers lookups from it.
 * ReadLanguagePack walks the English file to create the keys, then loads the chosen language's
 * file into the same document member and replaces texts key by key. SetLanguage therefore has to
 * run before ReadLanguagePack when another language is wanted. A key is the path of element names
 * below the root joined by '~', so it also serves to find the same element in the second file.
 */
#include "core/language_pack.h"

#include <cstdarg>
#include <cstring>

#include "core/log.h"
#include "core/platform.h"
#include "core/xml_helpers.h"

LanguagePack gLanguagePack;

namespace {

const char kRootName[] = "ORV_Language_File";
const char kMissingKey[] = "Text~Error_Messages~ERROR_Missing_Translation";
const char kMissingPrefix[] = "missing translation: ";
const char kInitialisedKey[] = "Text~Error_Messages~INFO_Language_initialised";
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

/// The file of a language code, written with the game's backslash.
std::string LanguageFilePath(const std::string& code) {
	return std::string("languages") + "\\" + "lang_" + code + ".xml";
}

/// The first child element of node with that name, in document order; null for none.
TiXmlElement* ChildNamed(TiXmlNode* node, const std::string& name) {
	// A null node gives null again, so a walk down a path can go on from a failed step and test
	// the result afterwards.
	return node ? node->FirstChildElement(name.c_str()) : nullptr;
}

/// Reads the "direction" attribute into left_to_right; anything but the two known values
/// means left to right, with a warning.
void CheckDirection(TiXmlNode* root, const std::string& prefix, bool& left_to_right) {
	std::string direction;
	// Set before the attribute is read, so a right-to-left value left by an earlier file does not
	// survive into this one. The last file checked decides.
	left_to_right = true;
	if (!XmlGetAttribute(root, direction, XML_ATTRIBUTE, "direction")) {
		LogWrite(prefix + "): language attribut 'direction' is missing! Writing direction will be set to 'Left-To-Right'",
			LOG_WARNING);
	} else if (direction == "right-to-left") {
		left_to_right = false;
	} else if (direction != "left-to-right") {
		LogWrite(prefix + "): language attribut 'direction' can not interpreted! Writing direction will be set to 'Left-To-Right'",
			LOG_WARNING);
	}
}

/// Compares the header's game version time with the build time; warnings only.
void CheckGameVersion(TiXmlDocument* document, const std::string& prefix) {
	TiXmlNode* version = XmlFindNode(document, kRootName, "Header", "Game_Version", nullptr);
	std::string time;
	if (!version) {
		LogWrite(prefix + "): missing game version node!", LOG_WARNING);
	} else if (!XmlGetAttribute(version, time, XML_ATTRIBUTE, "time")) {
		LogWrite(prefix + "): game version attribute 'time' is missing!", LOG_WARNING);
	} else {
		// Results other than -1, 0 and 1 log nothing, and none of them stops the file from being
		// loaded.
		switch (CheckTimestamp(time)) {
		case -1: LogWrite(prefix + "): game version attribute has wrong format!", LOG_WARNING); break;
		case 0: LogWrite(prefix + "): may be outdated!", LOG_WARNING); break;
		case 1: LogWrite(prefix + "): is newer than the game!", LOG_WARNING); break;
		default: break;
		}
	}
}

}  // namespace

LanguagePack::LanguagePack() : english_path(LanguageFilePath("eng")) {}

int LanguagePack::SetLanguage(const std::string& code) {
	// Tested before anything is stored, so a refused code leaves the former language and path in
	// place. The code becomes part of a file name, and letters alone cannot add a folder or an
	// extension to it.
	if (code.size() != 3 || code.find_first_not_of(kLetters) != std::string::npos) return -1;
	language_code = code;
	for (char& c : language_code) {
		// Only ASCII letters get this far, and the capitals lie 32 below the small ones: 'D' is 68
		// and becomes 100, 'd'.
		if (c < 'a') c = char(c + 32);
	}
	language_path = LanguageFilePath(language_code);
	return 0;
}

int LanguagePack::CheckLanguageFile(const std::string& code) {
	// A code that is not empty only selects language_path and does not build it, so SetLanguage
	// must have set the path for that same code.
	const std::string& path = code.empty() ? english_path : language_path;
	const std::string shown = code.empty() ? std::string("eng") : code;
	if (!LoadXmlFile(document, path)) {
		document.Clear();  // what TinyXML parsed before its error does not count
		LogWrite("Can't open language file :" + path, LOG_ERROR);
		return -1;
	}
	const std::string prefix = "Language file (" + shown;
	TiXmlNode* root = XmlFindNode(&document, kRootName, nullptr);
	if (!root) {
		LogWrite(prefix + "): missing main node!", LOG_ERROR);
		return -1;
	}
	// A missing author is logged as an error but does not refuse the file, unlike a missing root
	// or language attribute.
	if (!XmlFindNode(&document, kRootName, "Header", "Author", nullptr)) {
		LogWrite(prefix + "): missing author node!", LOG_ERROR);
	}
	std::string lang;
	if (!XmlGetAttribute(root, lang, XML_ATTRIBUTE, "lang")) {
		LogWrite(prefix + "): language attribut missing! Language can not be identified", LOG_ERROR);
		return -1;
	}
	// The comparison is case-sensitive and SetLanguage stores small letters, so a file with
	// lang="DEU" is refused for the code "deu".
	if (lang != shown) {
		LogWrite(prefix + "): language attribut mismatch file name!", LOG_ERROR);
		return -1;
	}
	CheckDirection(root, prefix, left_to_right);
	CheckGameVersion(&document, prefix);
	return 0;
}

int LanguagePack::ReadLanguagePack() {
	if (CheckLanguageFile("") != 0) return -1;
	for (const char* section : {"Text", "Graphic", "Speech"}) {
		TiXmlNode* first = nullptr;
		try {
			TiXmlNode* node = XmlFindNode(&document, kRootName, section, nullptr);
			// Adding to a std::string makes the thrown value a std::string, the type the handler
			// below catches.
			if (!node) throw "No <" + std::string(section) + "> section found!";
			first = XmlFirstChild(node);
			if (!first) throw "<" + std::string(section) + "> section is empty!";
		} catch (const std::string& error) {
			LogWrite("Language file (eng): " + error, LOG_ERROR);
			return -1;
		}
		// Entries are stored section by section, so when a later section is missing or empty,
		// those of the earlier ones stay in the table although the result is -1.
		ReadSection(first, section);
	}
	// Without a chosen code the game shows English, as it does for "eng".
	if (language_code.empty() || language_code == "eng") {
		// When the English file has no missing-translation text, one with a "%s" slot is put in,
		// so that TranslateWith has a place for the key.
		if (!translations.count(kMissingKey)) translations[kMissingKey] = std::string(kMissingPrefix) + "%s";
		missing_text_known = true;
		return 0;
	}
	// This replaces the English tree in document. The English texts remain, because the table
	// holds its own strings.
	if (CheckLanguageFile(language_code) != 0) return -1;
	std::string missing_text;
	// Read ahead of the other keys, because ReadLocalized words its warnings with this text while
	// the loop below runs.
	if (ReadTranslation(missing_text, kRootName, "Text", "Error_Messages", "ERROR_Missing_Translation", nullptr) == 0) {
		missing_text_known = true;
	}
	for (auto& entry : translations) {
		// ReadLocalized only looks keys up and adds none, so the walk over the table is not
		// disturbed. An empty result keeps the English text.
		const std::string localized = ReadLocalized(entry.first);
		if (!localized.empty()) entry.second = localized;
	}
	LogWrite(Translate(kInitialisedKey), LOG_INFO);
	return 0;
}

int LanguagePack::ReadSection(TiXmlNode* node, std::string prefix) {
	if (!node) return -1;
	// The separator is added once per level: "Text" becomes "Text~", and the recursion passes
	// "Text~Button", which gives keys such as "Text~Button~Done".
	if (prefix.empty() || prefix.back() != '~') prefix += '~';
	// Siblings in a loop, children by recursion: the depth of the walk is the nesting
	// depth of the file, not its number of entries.
	for (; node; node = XmlNextSibling(node)) {
		std::string text;
		if (node->Type() == TiXmlNode::TINYXML_ELEMENT && XmlGetAttribute(node, text, XML_ATTRIBUTE, "ENG")) {
			const std::string key = prefix + node->Value();
			// When two elements have the same path, the later one in the file wins.
			translations[key] = text;
			LogWrite(key + " : " + text, LOG_DEBUG);
		}
		if (TiXmlNode* child = XmlFirstChild(node)) ReadSection(child, prefix + node->Value());
	}
	return 0;
}

int LanguagePack::ReadTranslation(std::string& out, const char* root, ...) {
	TiXmlNode* node = document.RootElement();
	// A wrong root is treated like a missing element, so the call ends in the fallback texts
	// below.
	if (node && (!root || std::strcmp(node->Value(), root) != 0)) node = nullptr;
	std::string key;
	va_list names;
	va_start(names, root);
	// The argument list has no count; without the closing null the loop would read past the last
	// name.
	for (const char* name = va_arg(names, const char*); name; name = va_arg(names, const char*)) {
		if (!key.empty()) key += '~';
		key += name;
		node = ChildNamed(node, name);
		if (!node) break;
	}
	va_end(names);
	if (node && XmlGetAttribute(node, out, XML_ATTRIBUTE, "localized")) {
		// A translation is accepted only for a key already in the table, so the English entries
		// have to be read first.
		if (translations.count(key)) {
			translations[key] = out;
			return 0;
		}
		LogWrite("Language file: translation for >" + key + "< is read more than once!", LOG_WARNING);
		return -1;
	}
	std::string warning = "Language file: translation for >";
	// The file's own English text is stored and handed out here, yet the result is still -1, as it
	// is not a translation.
	if (node && XmlGetAttribute(node, out, XML_ATTRIBUTE, "ENG")) {
		translations[key] = out;
		warning += out;
	} else if (node) {
		translations[key] = missing_text_known ? Translate(kMissingKey) + key : kMissingPrefix + key;
		warning += key;
	} else {
		translations[key] = missing_text_known ? TranslateWith(kMissingKey, key) : kMissingPrefix + key;
		warning += key;
	}
	LogWrite(warning + "< is missing", LOG_WARNING);
	return -1;
}

std::string LanguagePack::ReadLocalized(const std::string& key) {
	if (key.empty()) return std::string();
	const std::string prefix = "Language file (" + language_code + "): ";
	TiXmlNode* node = document.RootElement();
	try {
		if (!node) throw std::string("Can't excess root node");
		if (std::strcmp(node->Value(), kRootName) != 0) throw std::string("Root node mismatch");
	} catch (const std::string& error) {
		LogWrite(prefix + error, LOG_WARNING);
		return std::string();
	}
	const auto entry = translations.find(key);
	// While the language is being laid over, this is the English text. It is returned when an
	// element of the path is missing, so the caller writes back the same text.
	const std::string current = entry != translations.end() ? entry->second : std::string();
	try {
		for (size_t start = 0; start < key.size();) {
			// The search starts one past start to skip the separator found last. For
			// "Text~Button~Done" the parts are "Text", "~Button" and "~Done", with start at 0, 4
			// and 11; the leading '~' is cut off before the lookup.
			const size_t end = key.find('~', start + 1);
			std::string part = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
			if (!part.empty() && part[0] == '~') part.erase(0, 1);
			node = ChildNamed(node, part);
			if (!node) throw TranslateWith(kMissingKey, current);
			start = end == std::string::npos ? key.size() : end;
		}
	} catch (const std::string& error) {
		LogWrite(prefix + error, LOG_WARNING);
		return current;
	}
	std::string localized;
	if (XmlGetAttribute(node, localized, XML_ATTRIBUTE, "localized")) return localized;
	LogWrite("Language file: translation for >" + key + "< is missing", LOG_WARNING);
	return std::string();
}

std::string LanguagePack::Translate(const std::string& key) {
	// Searching with find, not operator[], keeps a failed lookup from adding an empty entry that
	// would later pass for a text.
	const auto found = translations.find(key);
	if (found != translations.end()) return found->second;
	// The missing-translation text is looked up through this very function: it is only
	// used while the table holds it, so the lookup cannot chase itself.
	if (missing_text_known && key != kMissingKey) return TranslateWith(kMissingKey, key);
	return kMissingPrefix + key;
}

std::string LanguagePack::TranslateWith(const std::string& key, const std::string& insert) {
	std::string text = Translate(key);
	const size_t slot = text.find("%s");
	if (slot == std::string::npos) return text + insert;
	// The 2 is the length of "%s". The insert is not searched again, so a "%s" inside it stays as
	// it is, and other percent signs have no meaning here.
	return text.replace(slot, 2, insert);
}
