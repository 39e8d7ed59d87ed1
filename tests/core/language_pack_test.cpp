// The language pack on language files written here: the code check, the English pass and
// its refusals, the header checks, the overlay of a chosen language, the missing-translation
// texts, and the generated tree's files.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "core/language_pack.h"
#include "core/log.h"
#include "core/settings.h"
#include "tests/support/temp_folder.h"

namespace {

// The time matches the one the pack compares with, so this header causes no warning. One second
// earlier already counts as outdated.
const char kHeader[] = "<Header><Author>Tester</Author><Game_Version time=\"2007-02-06 21:20:00\"/></Header>";
// The smallest content that satisfies the English pass, which fails when the Speech section is
// missing or the Graphic section is empty.
const char kOtherSections[] = "<Graphic><Logo ENG=\"logo\"/></Graphic><Speech><Ok ENG=\"ok\"/></Speech>";
// Keys are the element names from the section downwards, joined by a tilde. This one holds the
// text used for reporting other missing keys.
const char kMissingKey[] = "Text~Error_Messages~ERROR_Missing_Translation";

/// A language file: the root's attributes and everything inside it.
std::string LanguageXml(const std::string& attributes, const std::string& inner) {
	// The declared encoding is ISO-8859-1, so accented letters in the tests are single bytes such
	// as \xC4 and not UTF-8 sequences.
	return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ORV_Language_File " + attributes + ">" + inner +
	       "</ORV_Language_File>\n";
}

/// A complete file for a code with the given Text section content.
std::string FullFile(const std::string& code, const std::string& text) {
	// The inner parentheses are needed: they build a std::string first, as two character arrays
	// cannot be added.
	return LanguageXml("lang=\"" + code + "\" direction=\"left-to-right\"", kHeader + ("<Text>" + text + "</Text>") + kOtherSections);
}

const char kEnglishText[] =
	"<Button ENG=\"Buttons\"><Done ENG=\"Done\"/><!-- a comment --><Back ENG=\"Back\"/><Empty ENG=\"Empty\"/>"
	"<Bare ENG=\"Bare\"/></Button><Error_Messages><ERROR_Missing_Translation ENG=\"missing translation: %s\"/>"
	"<INFO_Language_initialised ENG=\"Language initialised\"/></Error_Messages>";

/// The log of this test so far, started afresh by ClearLog.
std::vector<std::string> Log() {
	return ReadLogLines("orvs.log");
}
void ClearLog() {
	// Removing a file that does not exist is no error, so this also works before anything has been
	// logged.
	std::filesystem::remove("orvs.log");
	LogRestart();
}

using LanguagePackTest = FolderTest;

// Upper and lower case are accepted and stored in lower case. The refused codes include a wrong
// length, a digit, a Latin-1 letter, an embedded zero byte and "[", the character right after "Z"
// in ASCII.
TEST_F(LanguagePackTest, CodesMustBeThreeAsciiLetters) {
	const struct {
		std::string code;
		int result;
		std::string stored;
	} cases[] = {
		{"DEU", 0, "deu"}, {"deu", 0, "deu"}, {"AbC", 0, "abc"}, {"ENG", 0, "eng"}, {"zZz", 0, "zzz"},
		{"de", -1, "eng"}, {"deut", -1, "eng"}, {"d3u", -1, "eng"}, {"d u", -1, "eng"}, {"", -1, "eng"},
		{"d\xE9u", -1, "eng"}, {"d-u", -1, "eng"}, {std::string("de\0", 3), -1, "eng"}, {"d[u", -1, "eng"},
	};
	for (const auto& c : cases) {
		LanguagePack pack;
		// A valid code is set first, so a refused one can be seen to leave it in place: after "de"
		// the stored code is still "eng".
		ASSERT_EQ(0, pack.SetLanguage("Eng"));
		EXPECT_EQ(c.result, pack.SetLanguage(c.code)) << c.code;
		EXPECT_EQ(c.stored, pack.GetLanguageCode()) << c.code;
	}
	LanguagePack fresh;
	EXPECT_EQ("", fresh.GetLanguageCode());
}

// English is read before the chosen language. When the second file is missing the call returns -1,
// but the English entries remain usable.
TEST_F(LanguagePackTest, ChosenFileIsLookedForUnderItsLowerCaseName) {
	WriteFile("languages/lang_eng.xml", FullFile("eng", kEnglishText));
	LanguagePack pack;
	ASSERT_EQ(0, pack.SetLanguage("DEU"));
	EXPECT_EQ(-1, pack.ReadLanguagePack());
	// The message shows the path with a backslash, although the test writes its files with a
	// forward slash.
	EXPECT_EQ(std::vector<std::string>{"(EE): Can't open language file :languages\\lang_deu.xml"}, Log());
	EXPECT_EQ("Done", pack.Translate("Text~Button~Done"));  // the English pass stands
	EXPECT_EQ("missing translation: Text~Foo", pack.Translate("Text~Foo"));
}

// An element may have a text and children at once, as Button does. Hud and Deep carry no ENG
// attribute and so form only part of a path. When an English element occurs twice, the later text
// wins.
TEST_F(LanguagePackTest, EnglishEntriesAreKeyedByTheirPaths) {
	// Debug output makes the pack log each entry it stores, which the checks at the end look for.
	gSettings.EnableDebug = true;
	WriteFile("languages/lang_eng.xml",
	          FullFile("eng", std::string(kEnglishText) + "<Hud><Deep><Deeper ENG=\"deep\"/></Deep><Twice ENG=\"first\"/>"
	                                                      "text<Twice ENG=\"second\"/></Hud><Title ENG=\"\xC4rger\"/>"));
	LanguagePack pack;
	ASSERT_EQ(0, pack.SetLanguage("ENG"));
	ASSERT_EQ(0, pack.ReadLanguagePack());
	const char* const entries[][2] = {
		{"Text~Button", "Buttons"}, {"Text~Button~Done", "Done"}, {"Text~Button~Back", "Back"},
		{"Text~Hud~Deep~Deeper", "deep"}, {"Text~Hud~Twice", "second"}, {"Text~Title", "\xC4rger"},
		{"Graphic~Logo", "logo"}, {"Speech~Ok", "ok"}, {kMissingKey, "missing translation: %s"},
		{"Text~Hud~Deep", "missing translation: Text~Hud~Deep"}, {"text~button~done", "missing translation: text~button~done"},
	};
	for (const auto& entry : entries) EXPECT_EQ(entry[1], pack.Translate(entry[0])) << entry[0];
	const std::vector<std::string> log = Log();
	EXPECT_EQ(1, std::count(log.begin(), log.end(), "(DD): Text~Button~Done : Done"));
	// With English as the chosen language there is no closing line, not even in the debug log.
	EXPECT_EQ(0, std::count(log.begin(), log.end(), "(II): Language initialised"));
	for (const std::string& line : log) EXPECT_EQ(0u, line.rfind("(DD): ", 0)) << line;
}

// Each file has one flaw. The result tells whether it stops the reading, and the log prefix does
// not: a missing author is logged as an error but still returns 0.
TEST_F(LanguagePackTest, EnglishFileChecks) {
	const std::string sections = std::string("<Text>") + kEnglishText + "</Text>" + kOtherSections;
	const std::string good_root = "lang=\"eng\" direction=\"left-to-right\"";
	const std::string prefix = "Language file (eng): ";
	const struct {
		// An empty string means that no file is written, not that an empty one is.
		std::string file;
		int result;
		// The complete expected log, so an additional warning fails the case as well.
		std::vector<std::string> log;
	} cases[] = {
		{"", -1, {"(EE): Can't open language file :languages\\lang_eng.xml"}},
		{"<ORV_Language_File lang=\"eng\">", -1, {"(EE): Can't open language file :languages\\lang_eng.xml"}},
		{"<Language lang=\"eng\"/>", -1, {"(EE): " + prefix + "missing main node!"}},
		{LanguageXml(good_root, "<Header><Game_Version time=\"2007-02-06 21:20:00\"/></Header>" + sections), 0,
		 {"(EE): " + prefix + "missing author node!"}},
		{LanguageXml("direction=\"left-to-right\"", kHeader + sections), -1,
		 {"(EE): " + prefix + "language attribut missing! Language can not be identified"}},
		{LanguageXml("lang=\"ENG\"", kHeader + sections), -1, {"(EE): " + prefix + "language attribut mismatch file name!"}},
		{LanguageXml("lang=\"eng\"", kHeader + sections), 0,
		 {"(WW): " + prefix + "language attribut 'direction' is missing! Writing direction will be set to 'Left-To-Right'"}},
		{LanguageXml("lang=\"eng\" direction=\"top-down\"", kHeader + sections), 0,
		 {"(WW): " + prefix + "language attribut 'direction' can not interpreted! Writing direction will be set to 'Left-To-Right'"}},
		{LanguageXml(good_root, "<Header><Author/></Header>" + sections), 0, {"(WW): " + prefix + "missing game version node!"}},
		{LanguageXml(good_root, "<Header><Author/><Game_Version/></Header>" + sections), 0,
		 {"(WW): " + prefix + "game version attribute 'time' is missing!"}},
		{LanguageXml(good_root, "<Header><Author/><Game_Version time=\"yesterday\"/></Header>" + sections), 0,
		 {"(WW): " + prefix + "game version attribute has wrong format!"}},
		{LanguageXml(good_root, "<Header><Author/><Game_Version time=\"2007-02-06 21:19:59\"/></Header>" + sections), 0,
		 {"(WW): " + prefix + "may be outdated!"}},
		{LanguageXml(good_root, "<Header><Author/><Game_Version time=\"2008-01-01 00:00:00\"/></Header>" + sections), 0,
		 {"(WW): " + prefix + "is newer than the game!"}},
		{LanguageXml(good_root, kHeader + std::string(kOtherSections)), -1, {"(EE): " + prefix + "No <Text> section found!"}},
		{LanguageXml(good_root, kHeader + std::string("<Text/>") + kOtherSections), -1,
		 {"(EE): " + prefix + "<Text> section is empty!"}},
		{LanguageXml(good_root, kHeader + std::string("<Text>") + kEnglishText + "</Text><Graphic></Graphic><Speech><Ok ENG=\"ok\"/></Speech>"),
		 -1, {"(EE): " + prefix + "<Graphic> section is empty!"}},
		{LanguageXml(good_root, kHeader + std::string("<Text>") + kEnglishText + "</Text><Graphic><X ENG=\"x\"/></Graphic>"), -1,
		 {"(EE): " + prefix + "No <Speech> section found!"}},
		// A section that holds only a comment is not empty: it just defines nothing.
		{LanguageXml(good_root, kHeader + std::string("<Text>") + kEnglishText + "</Text><Graphic><!--none--></Graphic><Speech>x</Speech>"),
		 0, {}},
	};
	for (const auto& c : cases) {
		ClearLog();
		// Files stay in the folder from one case to the next, so the case without a file works
		// only as long as it comes first.
		if (!c.file.empty()) WriteFile("languages/lang_eng.xml", c.file);
		LanguagePack pack;
		ASSERT_EQ(0, pack.SetLanguage("eng"));
		EXPECT_EQ(c.result, pack.ReadLanguagePack()) << c.file;
		EXPECT_EQ(c.log, Log()) << c.file;
		// Left-to-right is also the direction of a pack whose file failed, and the fallback for an
		// unknown value such as "top-down".
		EXPECT_TRUE(pack.IsLeftToRight()) << c.file;
		// The Text section stays read after a later section fails.
		const bool text_read = c.result == 0 || c.log[0].find("Graphic") != std::string::npos || c.log[0].find("Speech") != std::string::npos;
		// A failure in Graphic or Speech comes after Text was stored, so "Done" is found. Earlier
		// failures leave the pack without it. The result is tested before log[0] is read, because
		// a case may expect an empty log.
		EXPECT_EQ(text_read ? "Done" : "missing translation: Text~Button~Done", pack.Translate("Text~Button~Done")) << c.file;
	}
}

// Only keys known from English can be replaced: Extra is dropped without a log line. Of two Done
// elements the first wins, unlike in the English file. An empty text keeps the English one
// silently, and a missing attribute keeps it with a warning.
TEST_F(LanguagePackTest, ChosenLanguageIsLaidOverEnglish) {
	WriteFile("languages/lang_eng.xml", FullFile("eng", kEnglishText));
	WriteFile("languages/lang_deu.xml",
	          LanguageXml("lang=\"deu\" direction=\"right-to-left\"",
	                      kHeader + std::string("<Text><Button localized=\"Kn\xF6pfe\"><Done localized=\"Fertig\"/><Done localized=\"Zweite\"/>"
	                                            "<Empty localized=\"\"/><Bare/><Extra localized=\"Extra\"/></Button><Error_Messages>"
	                                            "<ERROR_Missing_Translation localized=\"Fehlt: %s\"/>"
	                                            "<INFO_Language_initialised localized=\"Sprache geladen\"/></Error_Messages></Text>"
	                                            "<Graphic><Logo localized=\"Bild\"/></Graphic><Speech><Ok localized=\"gut\"/></Speech>")));
	LanguagePack pack;
	ASSERT_EQ(0, pack.SetLanguage("deu"));
	ASSERT_EQ(0, pack.ReadLanguagePack());
	const char* const entries[][2] = {
		{"Text~Button", "Kn\xF6pfe"}, {"Text~Button~Done", "Fertig"}, {"Text~Button~Back", "Back"},
		{"Text~Button~Empty", "Empty"}, {"Text~Button~Bare", "Bare"}, {"Text~Button~Extra", "Fehlt: Text~Button~Extra"},
		{"Graphic~Logo", "Bild"}, {"Speech~Ok", "gut"}, {kMissingKey, "Fehlt: %s"},
	};
	for (const auto& entry : entries) EXPECT_EQ(entry[1], pack.Translate(entry[0])) << entry[0];
	// The direction comes from the chosen file; an English file with left-to-right does not
	// override it.
	EXPECT_FALSE(pack.IsLeftToRight());
	// The warning about Back already uses the German wording, although that text stands further
	// down in the file, so it has to be fetched before the other entries are laid over. The extra
	// parentheses keep the macro from splitting the list at its commas.
	EXPECT_EQ((std::vector<std::string>{"(WW): Language file (deu): Fehlt: Back",
	                                    "(WW): Language file: translation for >Text~Button~Bare< is missing",
	                                    "(II): Sprache geladen"}),
	          Log());
}

// The attribute is compared with the stored lower-case code, so lang="DEU" is a mismatch even
// though the language was set as "DEU".
TEST_F(LanguagePackTest, ChosenFileChecksUseItsCode) {
	WriteFile("languages/lang_eng.xml", FullFile("eng", kEnglishText));
	// There is no Graphic or Speech section here, and yet the result is 0 in the later cases: the
	// chosen file may be incomplete, because English already supplied those entries.
	const std::string rest = kHeader + std::string("<Text><Button><Done localized=\"Fertig\"/></Button></Text>");
	const struct {
		std::string attributes;
		int result;
		// The warning or error about the root's attributes, or empty when none is expected. Lines
		// about missing translations may follow it.
		std::string first_line;
		bool left_to_right;
	} cases[] = {
		{"lang=\"DEU\" direction=\"left-to-right\"", -1, "(EE): Language file (deu): language attribut mismatch file name!", true},
		{"lang=\"deu\"", 0, "(WW): Language file (deu): language attribut 'direction' is missing! Writing direction will be set to 'Left-To-Right'", true},
		{"lang=\"deu\" direction=\"top-down\"", 0,
		 "(WW): Language file (deu): language attribut 'direction' can not interpreted! Writing direction will be set to 'Left-To-Right'", true},
		{"lang=\"deu\" direction=\"right-to-left\"", 0, "", false},
	};
	for (const auto& c : cases) {
		ClearLog();
		WriteFile("languages/lang_deu.xml", LanguageXml(c.attributes, rest));
		LanguagePack pack;
		ASSERT_EQ(0, pack.SetLanguage("DEU"));
		EXPECT_EQ(c.result, pack.ReadLanguagePack()) << c.attributes;
		const std::vector<std::string> log = Log();
		// The next check reads log[0], so an empty log has to end the test here.
		ASSERT_FALSE(log.empty()) << c.attributes;
		// With no expected line this compares log[0] with itself, and the count below decides the
		// case.
		EXPECT_EQ(c.first_line.empty() ? log[0] : c.first_line, log[0]) << c.attributes;
		// Counts only lines about the direction or the mismatch, so that the warnings for
		// untranslated entries do not matter.
		EXPECT_EQ(c.first_line.empty() ? 0 : 1, std::count_if(log.begin(), log.end(), [](const std::string& line) {
			          return line.find("direction") != std::string::npos || line.find("mismatch") != std::string::npos;
		          })) << c.attributes;
		EXPECT_EQ(c.left_to_right, pack.IsLeftToRight()) << c.attributes;
		// After a mismatch nothing from the chosen file is laid over, and the lookup gives the
		// English "Done".
		EXPECT_EQ(c.result == 0 ? "Fertig" : "Done", pack.Translate("Text~Button~Done")) << c.attributes;
	}
}

// The text stored under the missing key and the wording used for other lookups can differ. An ENG
// attribute in the chosen file is stored as "Gone %s", but lookups still use the plain wording.
TEST_F(LanguagePackTest, MissingTranslationTextOfTheChosenFile) {
	WriteFile("languages/lang_eng.xml", FullFile("eng", kEnglishText));
	const struct {
		std::string element;  // the chosen file's ERROR_Missing_Translation
		// What Translate returns for kMissingKey itself.
		std::string missing_text;
		std::string lookup;  // of Text~Foo~Bar
	} cases[] = {
		{"<ERROR_Missing_Translation localized=\"Fehlt: %s\"/>", "Fehlt: %s", "Fehlt: Text~Foo~Bar"},
		// Without the element the English text is replaced and the plain wording is used.
		{"", "missing translation: Text~Error_Messages~ERROR_Missing_Translation", "missing translation: Text~Foo~Bar"},
		{"<ERROR_Missing_Translation ENG=\"Gone %s\"/>", "Gone %s", "missing translation: Text~Foo~Bar"},
		{"<ERROR_Missing_Translation/>", "missing translation: Text~Error_Messages~ERROR_Missing_Translation",
		 "missing translation: Text~Foo~Bar"},
		{"<ERROR_Missing_Translation localized=\"\"/>", "", "Text~Foo~Bar"},
	};
	for (const auto& c : cases) {
		WriteFile("languages/lang_deu.xml", FullFile("deu", "<Error_Messages>" + c.element + "</Error_Messages>"));
		LanguagePack pack;
		ASSERT_EQ(0, pack.SetLanguage("deu"));
		ASSERT_EQ(0, pack.ReadLanguagePack()) << c.element;
		// Where the element has no text, the key reports itself as missing. That sentence has no
		// slot, so as a template it would run into the looked-up key.
		EXPECT_EQ(c.missing_text, pack.Translate(kMissingKey)) << c.element;
		// An empty localized text counts as a real template here, so the lookup returns the bare
		// key.
		EXPECT_EQ(c.lookup, pack.Translate("Text~Foo~Bar")) << c.element;
	}
}

// The first %s is replaced by the key and a second one stays as it is. Without a slot the key is
// appended directly, as in "MissingText~Foo~Bar".
TEST_F(LanguagePackTest, MissingTranslationWordings) {
	const struct {
		std::string english;  // the English ERROR_Missing_Translation element
		std::string lookup;
	} cases[] = {
		{"<ERROR_Missing_Translation ENG=\"missing translation: %s\"/>", "missing translation: Text~Foo~Bar"},
		{"<ERROR_Missing_Translation ENG=\"Missing: %s!\"/>", "Missing: Text~Foo~Bar!"},
		{"<ERROR_Missing_Translation ENG=\"Missing\"/>", "MissingText~Foo~Bar"},
		{"<ERROR_Missing_Translation ENG=\"%s %s\"/>", "Text~Foo~Bar %s"},
		{"", "missing translation: Text~Foo~Bar"},
	};
	for (const auto& c : cases) {
		// The X element keeps Error_Messages from being empty in the case that leaves out the
		// missing-translation text.
		WriteFile("languages/lang_eng.xml", FullFile("eng", "<Error_Messages><X ENG=\"x\"/>" + c.english + "</Error_Messages>"));
		LanguagePack pack;
		// Before anything is read the pack already has a built-in wording, so an early lookup
		// returns a readable text.
		EXPECT_EQ("missing translation: Text~Foo~Bar", pack.Translate("Text~Foo~Bar"));
		ASSERT_EQ(0, pack.SetLanguage("ENG"));
		ASSERT_EQ(0, pack.ReadLanguagePack()) << c.english;
		EXPECT_EQ(c.lookup, pack.Translate("Text~Foo~Bar")) << c.english;
	}
}

// An inserted "%s" is not expanded again. A lone percent sign is no slot, so "100%" with "s" gives
// "100%s". An unknown key first becomes its missing text, whose slot is then used up, and the
// value is appended.
TEST_F(LanguagePackTest, TranslateWithReplacesTheFirstSlotOnly) {
	WriteFile("languages/lang_eng.xml",
	          FullFile("eng", "<T><Two ENG=\"%s and %s\"/><None ENG=\"no slot\"/><Odd ENG=\"100%\"/><Empty ENG=\"\"/></T>"));
	LanguagePack pack;
	ASSERT_EQ(0, pack.SetLanguage("eng"));
	ASSERT_EQ(0, pack.ReadLanguagePack());
	const char* const cases[][3] = {
		{"Text~T~Two", "A", "A and %s"}, {"Text~T~Two", "%s", "%s and %s"}, {"Text~T~None", "A", "no slotA"},
		{"Text~T~Odd", "s", "100%s"}, {"Text~T~Empty", "A", "A"}, {"Text~Nope", "X", "missing translation: Text~NopeX"},
	};
	for (const auto& c : cases) EXPECT_EQ(c[2], pack.TranslateWith(c[0], c[1])) << c[0];
}

TEST_F(LanguagePackTest, WideFilesAreReadWithoutDeepRecursion) {
	std::string text;
	// All elements are siblings. A reader that called itself for each next sibling would nest
	// 20000 calls and could exhaust the stack.
	for (int i = 0; i < 20000; ++i) text += "<E" + std::to_string(i) + " ENG=\"" + std::to_string(i) + "\"/>";
	WriteFile("languages/lang_eng.xml", FullFile("eng", text));
	LanguagePack pack;
	ASSERT_EQ(0, pack.SetLanguage("eng"));
	ASSERT_EQ(0, pack.ReadLanguagePack());
	// The last element is looked up, which shows that the walk reached the end and kept name and
	// text together.
	EXPECT_EQ("19999", pack.Translate("Text~E19999"));
}

TEST(LanguagePackTree, GeneratedFilesReadCleanly) {
	const std::string tree = ORV_TREE_DIR;
	// A build without the generated tree skips the test, so a pass and a missing tree can be told
	// apart in the results.
	if (!std::filesystem::exists(tree + "/languages/lang_eng.xml")) GTEST_SKIP() << "no generated tree in " << tree;
	for (const char* code : {"eng", "ger"}) {
		// Each language gets its own folder, so the copied files and the log of the first do not
		// mix with those of the second.
		TempFolder folder;
		// Clears what earlier tests set, such as EnableDebug, whose lines would fail the prefix
		// check below.
		gSettings = Settings();
		LogRestart();
		// Without a recursive option this copies only the files directly inside the folder.
		std::filesystem::copy(tree + "/languages", "languages");
		LanguagePack pack;
		ASSERT_EQ(0, pack.SetLanguage(code));
		EXPECT_EQ(0, pack.ReadLanguagePack()) << code;
		// Only information lines are accepted, so a single untranslated entry or outdated header
		// in the real files fails the test.
		for (const std::string& line : ReadLogLines("orvs.log")) EXPECT_EQ(0u, line.rfind("(II): ", 0)) << code << ": " << line;
		for (const char* key : {"Text~Button~Done", "Text~Init~Keys", "Text~Error_Messages~INFO_Not_Implemented", "Text~Main~Credits_Skarnold"}) {
			EXPECT_EQ(std::string::npos, pack.Translate(key).find("missing translation")) << code << " " << key;
		}
	}
}

}  // namespace

namespace {

/// The document written out whole, for comparing two documents.
std::string Printed(const TiXmlDocument& document) {
	// The printer visits the parsed tree and writes it in its own layout, so line breaks and
	// indentation between elements do not count as differences.
	TiXmlPrinter printer;
	document.Accept(&printer);
	return printer.Str();
}

// The English file is read in both runs, but Document must return the chosen one, unchanged by the
// laying over of entries.
TEST_F(LanguagePackTest, DocumentIsTheChosenFileAsRead) {
	const std::string english = FullFile("eng", kEnglishText);
	const std::string german = FullFile("deu", "<Button localized=\"Kn\xF6pfe\"/>");
	WriteFile("languages/lang_eng.xml", english);
	WriteFile("languages/lang_deu.xml", german);
	for (const char* code : {"eng", "DEU"}) {
		SCOPED_TRACE(code);
		LanguagePack pack;
		ASSERT_EQ(0, pack.SetLanguage(code));
		ASSERT_EQ(0, pack.ReadLanguagePack());
		TiXmlDocument fresh;
		// Parses the same text independently of the pack. Any code other than "eng" is compared
		// with the German text, so a third language would need its own branch.
		ASSERT_TRUE(fresh.Parse(std::string(code) == "eng" ? english.c_str() : german.c_str()));
		EXPECT_EQ(Printed(fresh), Printed(pack.Document()));
	}
}

}  // namespace
