// The key bindings: the defaults and warnings without a usable "keys.xml", single bindings
// read from a file, the mouse style, and key names both ways over the whole name table.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/key_bindings.h"
#include "core/log.h"
#include "tests/support/temp_folder.h"

namespace {

/// Every action in the order LoadKeys reads them, with its global and its default code.
const struct {
	// Element name under Keys in keys.xml. The same text appears in the default warning, so a
	// renamed element changes the expected log as well.
	const char* node;
	// Address of the global rather than its value, so the fixture can overwrite each binding
	// before a test and read it back afterwards.
	int* global;
	// SDL 1.2 key number expected when the file gives no binding, for example 27 for ESCAPE or 282
	// for F1.
	int code;
} kActions[] = {
	{"KeyExit", &gKeyExit, 27}, {"KeyJumpToAction", &gKeyJumpToAction, 282}, {"KeyEndTurn", &gKeyEndTurn, 13},
	{"KeyChat", &gKeyChat, 9}, {"KeyScroll8a", &gKeyScroll8a, 273}, {"KeyScroll8b", &gKeyScroll8b, 264},
	{"KeyScroll2a", &gKeyScroll2a, 274}, {"KeyScroll2b", &gKeyScroll2b, 258}, {"KeyScroll6a", &gKeyScroll6a, 275},
	{"KeyScroll6b", &gKeyScroll6b, 262}, {"KeyScroll4a", &gKeyScroll4a, 276}, {"KeyScroll4b", &gKeyScroll4b, 260},
	{"KeyScroll7", &gKeyScroll7, 263}, {"KeyScroll9", &gKeyScroll9, 265}, {"KeyScroll1", &gKeyScroll1, 257},
	{"KeyScroll3", &gKeyScroll3, 259}, {"KeyZoomIna", &gKeyZoomIna, 93}, {"KeyZoomInb", &gKeyZoomInb, 270},
	{"KeyZoomOuta", &gKeyZoomOuta, 47}, {"KeyZoomOutb", &gKeyZoomOutb, 269}, {"KeyFog", &gKeyFog, 110},
	{"KeyGrid", &gKeyGrid, 103}, {"KeyScan", &gKeyScan, 115}, {"KeyRange", &gKeyRange, 114},
	{"KeyAmmo", &gKeyAmmo, 109}, {"KeyHitpoints", &gKeyHitpoints, 116}, {"KeyColors", &gKeyColors, 102},
	{"KeyStatus", &gKeyStatus, 112}, {"KeySurvey", &gKeySurvey, 104}, {"KeyCalcPath", &gKeyCalcPath, 304},
};

// Wraps binding elements in the root and section that LoadKeys looks for. The spelling "Controles"
// matters: a file with the root "Controls" parses, yet yields nothing but defaults.
std::string KeysFile(const std::string& keys) {
	return "<?xml version=\"1.0\" ?>\n<Controles><Keys>" + keys + "</Keys></Controles>\n";
}

/// The thirty default warnings in table order.
std::vector<std::string> DefaultWarnings() {
	// One line per action in the order of kActions. The tests compare whole vectors, so a change
	// in the reading order fails them just as a changed wording does.
	std::vector<std::string> lines;
	for (const auto& action : kActions) lines.push_back(std::string("(WW): Can't load ") + action.node + " from keys.xml: using default value");
	return lines;
}

// Fixture that spoils the bindings before each test, so a value left behind by an earlier test
// cannot pass for one that LoadKeys has just set.
class KeyBindingsTest : public FolderTest {
protected:
	void SetUp() override {
		// The override replaces the base version, so the base set-up has to be called by hand.
		FolderTest::SetUp();
		// No key code in these tables is -1, so a global that LoadKeys fails to touch shows up as
		// a mismatch.
		for (const auto& action : kActions) *action.global = -1;
		gMouseStyle = -1;
	}
	// Uses EXPECT and not ASSERT, so one run reports every wrong binding, each with its element
	// name. The default mouse style is 1; 0 stands for OLD_SCHOOL.
	static void ExpectDefaults() {
		for (const auto& action : kActions) EXPECT_EQ(action.code, *action.global) << action.node;
		EXPECT_EQ(1, gMouseStyle);
	}
};

// A missing file is no failure for the caller: LoadKeys still returns 1 and fills in all the
// globals.
TEST_F(KeyBindingsTest, NoFileGivesEveryDefault) {
	EXPECT_EQ(1, LoadKeys());
	ExpectDefaults();
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	// 34 is the loading line, three warnings about the file and thirty default warnings. It is an
	// ASSERT because the checks below index into the vector.
	ASSERT_EQ(34u, log.size());
	EXPECT_EQ("(II): Loading Keys", log[0]);
	// rfind with start position 0 can match only at the beginning, so this tests the prefix and
	// leaves the rest of the wording open.
	EXPECT_EQ(0u, log[1].rfind("(WW): ", 0)) << log[1];  // the failed test for the file
	EXPECT_EQ("(WW): generating new file", log[2]);
	// This message contains a line break but is expected as a single log entry.
	EXPECT_EQ("(WW): cannot load keys.xml\ngenerating new file", log[3]);
	EXPECT_EQ(DefaultWarnings(), std::vector<std::string>(log.begin() + 4, log.end()));
}

// Two kinds of bad input end in the same defaults: text that does not parse, and well-formed XML
// with a wrong root, section, element or attribute name. Names are matched with their case, so
// neither "text" nor "keyexit" binds anything.
TEST_F(KeyBindingsTest, UnusableFilesGiveEveryDefault) {
	const struct {
		std::string file;
		// Whether the text parses as XML. When false, one more warning comes before the default
		// warnings.
		bool loads;
	} cases[] = {
		{"<Controles><Keys><KeyExit Text=\"SPACE\"/>", false},
		{"", false},
		{"<Controls><Keys><KeyExit Text=\"SPACE\"/></Keys></Controls>", true},
		{"<Controles><Other><KeyExit Text=\"SPACE\"/></Other></Controles>", true},
		{KeysFile("<KeyExit text=\"SPACE\"/><keyexit Text=\"SPACE\"/><MOUSE_STYLE/>"), true},
	};
	for (const auto& c : cases) {
		// Each case compares the complete log, so lines from the case before must not be in it.
		LogRestart();
		WriteFile("keys.xml", c.file);
		// Only KeyExit is reset, because it is the one action these files try to bind. A wrongly
		// accepted SPACE would leave 32 here in place of 27.
		gKeyExit = -1;
		EXPECT_EQ(1, LoadKeys());
		ExpectDefaults();
		std::vector<std::string> expected = {"(II): Loading Keys"};
		if (!c.loads) expected.push_back("(WW): cannot load keys.xml\ngenerating new file");
		for (const std::string& line : DefaultWarnings()) expected.push_back(line);
		EXPECT_EQ(expected, ReadLogLines("orvs.log")) << c.file;
	}
}

// Key names must match exactly: a different case, a leading space or an empty text gives code 0.
// That is a binding to no known key and not a return to the default, so KeyEndTurn becomes 0 and
// not 13.
TEST_F(KeyBindingsTest, SingleBindingsFromTheFile) {
	const struct {
		const char* element;
		const char* text;
		int* global;
		int code;
	} cases[] = {
		{"KeyEndTurn", "SPACE", &gKeyEndTurn, 32},
		{"KeyEndTurn", "space", &gKeyEndTurn, 0},
		{"KeyEndTurn", "Return", &gKeyEndTurn, 0},
		{"KeyEndTurn", " RETURN", &gKeyEndTurn, 0},
		{"KeyEndTurn", "", &gKeyEndTurn, 0},
		{"KeyZoomInb", "KP_PLUS", &gKeyZoomInb, 270},
		{"KeyScroll7", "KP7", &gKeyScroll7, 263},
		{"KeyFog", "N", &gKeyFog, 110},
		{"KeyExit", "F15", &gKeyExit, 296},
		{"KeyChat", "UNDO", &gKeyChat, 322},
		{"KeyChat", "7", &gKeyChat, 55},
		{"KeyCalcPath", "ESCAPE", &gKeyCalcPath, 27},
	};
	for (const auto& c : cases) {
		LogRestart();
		// The file holds just this one element, so the other 29 actions fall back to their
		// defaults.
		WriteFile("keys.xml", KeysFile(std::string("<") + c.element + " Text=\"" + c.text + "\"/>"));
		EXPECT_EQ(1, LoadKeys());
		EXPECT_EQ(c.code, *c.global) << c.element << " " << c.text;
		// Every other action keeps its default and warns about it.
		const std::vector<std::string> log = ReadLogLines("orvs.log");
		// 30 is the loading line plus 29 warnings, one fewer than the full thirty because the
		// tested action was found.
		EXPECT_EQ(30u, log.size()) << c.element;
		// Some cases bind an action to its own default, such as KeyFog to N with 110. For those
		// the absent warning is what shows that the file was used. It must be absent for unknown
		// names as well.
		EXPECT_EQ(0, std::count(log.begin(), log.end(), std::string("(WW): Can't load ") + c.element + " from keys.xml: using default value"));
	}
}

// A key that is already taken is not refused. KeyFog is the telling half, as its default is 110,
// while 103 is the default of KeyGrid anyway.
TEST_F(KeyBindingsTest, TwoActionsMayShareAKey) {
	WriteFile("keys.xml", KeysFile("<KeyFog Text=\"G\"/><KeyGrid Text=\"G\"/>"));
	LoadKeys();
	EXPECT_EQ(103, gKeyFog);
	EXPECT_EQ(103, gKeyGrid);
}

// Only the exact text OLD_SCHOOL selects style 0. A missing element, a missing attribute, another
// case or a trailing space all give 1.
TEST_F(KeyBindingsTest, MouseStyle) {
	const struct {
		std::string element;
		int style;
	} cases[] = {
		{"<MOUSE_STYLE Text=\"OLD_SCHOOL\"/>", 0}, {"<MOUSE_STYLE Text=\"old_school\"/>", 1}, {"<MOUSE_STYLE Text=\"\"/>", 1},
		{"<MOUSE_STYLE/>", 1}, {"", 1}, {"<MOUSE_STYLE Text=\"OLD_SCHOOL \"/>", 1}, {"<MOUSE_STYLE Text=\"MODERN\"/>", 1},
	};
	for (const auto& c : cases) {
		WriteFile("keys.xml", KeysFile(c.element));
		// Without the reset a case expecting 1 could pass on the value of the case before.
		gMouseStyle = -1;
		LoadKeys();
		EXPECT_EQ(c.style, gMouseStyle) << c.element;
	}
}

TEST_F(KeyBindingsTest, TheGeneratedFileChoosesTheStyleOfAFileWithoutOne) {
	// A right click in the old-school style opens the help page and leaves a chosen attack
	// armed: a new player would fire at his own unit with his next click.
	std::ifstream in(std::string(ORV_TREE_DIR) + "/keys.xml", std::ios::binary);
	ASSERT_TRUE(in) << "no generated tree at " << ORV_TREE_DIR;
	// The parentheses around the first iterator are needed: without them the line would declare a
	// function instead of a string.
	const std::string tree((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// This load has to come before keys.xml is written, since it records the style used when there
	// is no file.
	LoadKeys();
	const int without_file = gMouseStyle;
	WriteFile("keys.xml", tree);
	gMouseStyle = -1;
	LoadKeys();
	EXPECT_EQ(without_file, gMouseStyle);
	EXPECT_EQ(1, gMouseStyle);
	// Searches the whole text, so the name must not occur even inside an XML comment.
	EXPECT_EQ(std::string::npos, tree.find("OLD_SCHOOL"));
	// The style comparison would also hold for a file that says nothing about the mouse, so the
	// element itself is required too.
	EXPECT_NE(std::string::npos, tree.find("<MOUSE_STYLE Text=")) << "the file names its style";
}

// Letter keys carry the lower-case ASCII code but an upper-case name: 97 is "A", while 65 has no
// name. Gaps and codes beyond the table, up to the largest unsigned value, must give "?".
TEST(KeyNames, CodesToNames) {
	const struct {
		unsigned int code;
		const char* name;
	} cases[] = {
		{0, "UNKNOWN"}, {8, "BACKSPACE"}, {27, "ESCAPE"}, {32, "SPACE"}, {48, "0"}, {57, "9"}, {97, "A"}, {122, "Z"},
		{127, "DELETE"}, {256, "KP0"}, {270, "KP_PLUS"}, {282, "F1"}, {296, "F15"}, {304, "LSHIFT"}, {322, "UNDO"},
		{1, "?"}, {7, "?"}, {10, "?"}, {37, "?"}, {65, "?"}, {90, "?"}, {123, "?"}, {128, "?"}, {160, "?"},
		{200, "?"}, {255, "?"}, {297, "?"}, {299, "?"}, {323, "?"}, {1000, "?"}, {0xFFFFFFFFu, "?"},
	};
	for (const auto& c : cases) EXPECT_STREQ(c.name, KeyCodeToName(c.code)) << c.code;
}

// 0 is both the code of UNKNOWN and the answer for a name that is not in the table, so a caller
// cannot tell the two apart by the result.
TEST(KeyNames, NamesToCodes) {
	const struct {
		const char* name;
		int code;
	} cases[] = {
		{"UNKNOWN", 0}, {"RETURN", 13}, {"A", 97}, {"a", 0}, {"KP_ENTER", 271}, {"EURO", 321}, {"", 0}, {"?", 0},
		{"F16", 0}, {"RETURN ", 0}, {"WORLD_0", 0},
	};
	for (const auto& c : cases) EXPECT_EQ(c.code, KeyNameToCode(c.name)) << c.name;
}

TEST(KeyNames, EveryNameRoundTrips) {
	int named = 0;
	// Runs well past 322, the highest named code in the tables above, so a name added beyond the
	// end would be counted too.
	for (unsigned int code = 0; code <= 400; ++code) {
		const std::string name = KeyCodeToName(code);
		if (name == "?") continue;
		++named;
		// If two codes shared a name, at least one of them would fail here, because a name can
		// lead back to only one code.
		EXPECT_EQ(int(code), KeyNameToCode(name)) << name;
	}
	// The exact count catches names that vanish, which the loop would otherwise skip as "?".
	// Adding or removing a key name means changing this number.
	EXPECT_EQ(136, named);
}

}  // namespace
