// languages/: the English file that defines every key, and the German overlay that
// translates each of them at the same element path.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data_tree.h"
#include "generators.h"
#include "languages/lang_texts.h"
#include "languages/xml_escape.h"
#include "units/latin1.h"

namespace {

/// The build time the game compares the header with; equal means "up to date".
constexpr const char* kGameVersionTime = "2007-02-06 21:20:00";

/// One language file being written: English only, or English plus the German wording.
struct LanguageWriter {
	bool german;
	std::string xml;
	bool lossy = false;

	/// Attributes of one entry: ENG always, localized in the overlay (German in Latin-1).
	std::string EntryAttributes(const char* eng, const char* ger) {
		std::string a = "ENG=\"" + EscapeXml(eng) + "\"";
		if (german) {
			const std::string latin = Latin1(ger);
			// Latin1 marks what it cannot carry with '?': more of them than the source has means loss.
			lossy = lossy || std::count(latin.begin(), latin.end(), '?') != std::count(ger, ger + std::strlen(ger), '?');
			a += " localized=\"" + EscapeXml(latin) + "\"";
		}
		return a;
	}

	/// Root and header: the code, the writing direction and the version the file was made for.
	void Begin() {
		xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
		xml += std::string("<ORV_Language_File lang=\"") + (german ? "ger" : "eng") + "\" direction=\"left-to-right\">\n";
		xml += "\t<Header>\n";
		xml += std::string("\t\t<Author>") + (german ? "Das O.R.V.-Team" : "The O.R.V. team") + "</Author>\n";
		xml += std::string("\t\t<Game_Version time=\"") + kGameVersionTime + "\"/>\n";
		xml += "\t</Header>\n";
	}

	/// The Text section, one sub-section element per group of keys.
	void Texts() {
		xml += "\t<Text>\n";
		std::string open;
		for (const LangText& t : LangTexts()) {
			if (open != t.sub) {
				if (!open.empty()) xml += "\t\t</" + open + ">\n";
				open = t.sub;
				xml += "\t\t<" + open + ">\n";
			}
			xml += std::string("\t\t\t<") + t.name + " " + EntryAttributes(t.eng, t.ger) + "/>\n";
		}
		if (!open.empty()) xml += "\t\t</" + open + ">\n";
		xml += "\t</Text>\n";
	}

	/// Graphic and Speech must be present with at least one entry although the game looks
	/// nothing up there; they name the character set of the fonts and the voices' language.
	void GraphicAndSpeech() {
		xml += "\t<Graphic>\n\t\t<Font_Charset " + EntryAttributes("iso-8859-1", "iso-8859-1") + "/>\n\t</Graphic>\n";
		xml += "\t<Speech>\n\t\t<Voice_Language " + EntryAttributes("eng", "eng") + "/>\n\t</Speech>\n";
	}

	/// Names and descriptions of every unit type; the unit texts are already Latin-1.
	void Units(const std::vector<UnitText>& units) {
		xml += "\t<Units>\n";
		for (const UnitText& u : units) {
			const char* tag = u.kind == 0 ? "Vehicle" : "Building";
			const std::string& local = german ? u.name_ger : u.name_eng;
			const std::string& desc = german ? u.desc_ger : u.desc_eng;
			xml += std::string("\t\t<") + tag + " ID=\"" + std::to_string(u.kind) + " " + std::to_string(u.num) +
			       "\" ENG=\"" + EscapeXml(u.name_eng) + "\" localized=\"" + EscapeXml(local) + "\">" + EscapeXml(desc) +
			       "</" + tag + ">\n";
		}
		xml += "\t</Units>\n";
	}

	/// The whole file.
	std::string Make(const std::vector<UnitText>& units) {
		Begin();
		Texts();
		GraphicAndSpeech();
		Units(units);
		xml += "</ORV_Language_File>\n";
		return xml;
	}
};

/// Every key once, every text in both languages: a slip in the table shows here, not as a
/// "missing translation" in the game.
void CheckTexts() {
	std::set<std::string> keys;
	for (const LangText& t : LangTexts()) {
		const std::string key = std::string("Text~") + t.sub + "~" + t.name;
		if (!keys.insert(key).second || !*t.eng || !*t.ger) {
			std::fprintf(stderr, "datagen: language text %s is doubled or empty\n", key.c_str());
		}
	}
}

}  // namespace

void GenerateLanguages(DataTree& tree) {
	CheckTexts();  // reports on stderr; the files are still written, the game copes with a slip
	const std::vector<UnitText> units = UnitTexts();
	LanguageWriter eng{false, {}};
	tree.WriteText("languages/lang_eng.xml", eng.Make(units));
	LanguageWriter ger{true, {}};
	tree.WriteText("languages/lang_ger.xml", ger.Make(units));
	if (ger.lossy) std::fprintf(stderr, "datagen: a German text holds characters outside ISO-8859-1\n");
}
