// Whole start-up runs: each runs the program's Main in a child process inside a fresh
// working folder and reads the logs it leaves behind.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "core/input_script.h"
#include "core/frontend.h"
#include "core/startup.h"
#include "menus/program_main.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

// Compared as a whole log line. It stands at two fixed places in the run without a configuration,
// and right before the language error in the run that gets that far.
const char kMark[] = "==============================(MARK)==============================";


/// Main with an input script, so the start-up's pauses pass on the script's clock.
int ScriptedMain(InputScript* script) {
	// Comes before Main because Main does not return until the run is over; a script installed
	// later would drive nothing.
	InstallInputScript(script);
	// A process hands only the low eight bits of its exit status to its parent. The mask makes
	// that plain: 0 stays 0 and -1 becomes 0xFF.
	return Main() & 0xFF;
}

// The text of sound goes unescaped into the YN attribute of Enabled, so it must be a plain word.
// With "No" the run logs that sound is disabled by the configuration.
std::string Settings(const char* sound) {
	return std::string("<Options><Start><Resolution Num=\"640.480\"/><ColourDepth Num=\"32\"/><Intro YN=\"No\"/>"
	                   "<Windowmode YN=\"Yes\"/><Fastmode YN=\"No\"/><Language Text=\"ENG\"/></Start><Game>"
	                   "<EnableAutosave YN=\"Yes\"/><EnableDebug YN=\"No\"/><EnableAnimations YN=\"Yes\"/>"
	                   "<EnableShadows YN=\"Yes\"/><EnableAlphaEffects YN=\"Yes\"/><EnableDescribtions YN=\"Yes\"/>"
	                   "<EnableDamageEffects YN=\"Yes\"/><EnableDamageEffectsVehicles YN=\"Yes\"/>"
	                   "<EnableMakeTracks YN=\"Yes\"/><ScrollSpeed Num=\"32\"/><Net><IP Text=\"127.0.0.1\"/>"
	                   "<Port Num=\"58600\"/><PlayerName Text=\"Tester\"/></Net><Sound><Enabled YN=\"") + sound +
	       "\"/><MusicMute YN=\"No\"/><SoundMute YN=\"No\"/><VoiceMute YN=\"No\"/><MusicVol Num=\"128\"/>"
	       "<SoundVol Num=\"128\"/><VoiceVol Num=\"128\"/><ChunkSize Num=\"2048\"/><Frequency Num=\"44100\"/></Sound>"
	       "<Paths><Fonts Text=\"fonts\"/><FX Text=\"fx\"/><GFX Text=\"gfx\"/><Maps Text=\"maps\"/><Saves Text=\"saves\"/>"
	       "<Sounds Text=\"sounds\"/><Voices Text=\"voices\"/><Music Text=\"music\"/><Terrain Text=\"terrain\"/>"
	       "<Vehicles Text=\"vehicles\"/><Buildings Text=\"buildings\"/></Paths></Game></Options>";
}

// The content "x" only makes the files exist. With false, latin_small.pcx is the one font left
// out, so a test can tell which file stopped the load.
void WriteFonts(bool with_small) {
	for (const char* name : {"latin_normal.pcx", "latin_big.pcx", "latin_big_gold.pcx"}) WriteFile(std::string("fonts/") + name, "x");
	if (with_small) WriteFile("fonts/latin_small.pcx", "x");
}

// Searching backwards from position 0 can match only at the very start, so the rest of a long line
// is not scanned. An empty start matches any text.
bool StartsWith(const std::string& text, const std::string& start) {
	return text.rfind(start, 0) == 0;
}

using StartupTest = FolderTest;

TEST_F(StartupTest, MissingConfigurationEndsBeforeAnyWindow) {
	EXPECT_EQ(0, RunInChild([] { return Main() & 0xFF; }));
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	// Stops the test on another length, because the checks below index up to log[8].
	ASSERT_EQ(9u, log.size());
	EXPECT_EQ("(II): O.R.V. Skarnold 0.1.5 BUILD 200802071915", log[0]);
	EXPECT_EQ("(II): Build : 2007-02-06 21:20:00", log[1]);
	EXPECT_EQ(kMark, log[2]);
	EXPECT_EQ("(II): Initalized SDL basics - looks good!", log[3]);
	EXPECT_EQ(kMark, log[4]);
	EXPECT_EQ("(II): Reading orv.xml", log[5]);
	EXPECT_TRUE(StartsWith(log[6], "(WW): ") && log[6].find("orv.xml") != std::string::npos) << log[6];
	EXPECT_EQ("(WW): Generating new config file orv.xml", log[7]);
	EXPECT_EQ("(II): EOF", log[8]);
	EXPECT_EQ((std::vector<std::string>{"(II): O.R.V. Skarnold 0.1.5 BUILD 200802071915", "(II): Build : 2007-02-06 21:20:00"}),
	          ReadLogLines("net.log"));
	struct stat st;
	// stat gives nonzero for a path that is not there: the run leaves no orv.xml in the folder.
	EXPECT_NE(0, stat("orv.xml", &st));
}

TEST_F(StartupTest, SdlThatCannotStartReturnsAtOnce) {
	const int code = RunInChild([] {
		// Set inside the child, so the environment of the test process and of later tests stays as
		// it was.
		setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
		return Main() & 0xFF;
	});
	EXPECT_EQ(0xFF, code);  // Main's -1
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	// The fifth and last line is an error, so this early return writes no closing "(II): EOF".
	ASSERT_EQ(5u, log.size());
	EXPECT_EQ("(EE): Could not init SDL", log[3]);
	EXPECT_TRUE(StartsWith(log[4], "(EE): "));
}

TEST_F(StartupTest, MissingFontEndsTheLoadBeforeAnySplashLine) {
	WriteFile("orv.xml", Settings("No"));
	WriteFonts(false);
	InputScript script(100000);
	EXPECT_EQ(0, RunInChild([&] { return ScriptedMain(&script); }));
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	// n is unsigned, so with fewer than five lines n - 5 would wrap to a huge index.
	ASSERT_GE(log.size(), 5u);
	const size_t n = log.size();
	// Counted from the end, so the number of lines logged before the font step does not matter.
	EXPECT_EQ("(II): Loading font for Splash Messages", log[n - 5]);
	EXPECT_TRUE(StartsWith(log[n - 4], "(WW): ") && log[n - 4].find("latin_small.pcx") != std::string::npos) << log[n - 4];
	EXPECT_EQ("(EE): File for game needed! ", log[n - 3]);
	EXPECT_EQ("(EE): Error while loading data!", log[n - 2]);
	EXPECT_EQ("(II): EOF", log[n - 1]);
	// Exactly one line may name a font file: the fonts that are present go unmentioned and the
	// missing one is reported once.
	EXPECT_EQ(1, std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("latin_") != std::string::npos; }));
}

TEST_F(StartupTest, FailedLanguageStepEndsTheRunCleanly) {
	WriteFile("orv.xml", Settings("No"));
	WriteFonts(true);  // present, though not real pictures: the run must still end cleanly
	SDL_Event quit{}, active{};
	quit.type = SDL_QUIT;  // dropped: loading goes on
	active.type = SDL_ACTIVEEVENT;
	InputScript script(100000);
	script.Event(quit).Event(active);
	EXPECT_EQ(0, RunInChild([&] { return ScriptedMain(&script); }));
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	// No language files: the language step fails, whatever the readers log on the way.
	const std::vector<std::string> expected = {
		"(II): Reading orv.xml",
		"(WW): Debugmode disabled - for verbose output please enable Debug in orv.xml",
		"(II): Sound disabled due configuration",
		"(II): Net started",
		"(II): Loading font for Splash Messages",
		kMark,
		"(EE): Could not load the language!",
		"(EE): Error while loading data!",
		"(II): EOF",
	};
	// Matches expected as a subsequence: next moves on only when its line turns up, and other
	// lines are skipped. A missing or misplaced line leaves next short of the end, and the message
	// then names the first line not matched.
	size_t next = 0;
	for (const std::string& line : log) {
		if (next < expected.size() && line == expected[next]) ++next;
	}
	EXPECT_EQ(expected.size(), next) << "missing or out of order: " << (next < expected.size() ? expected[next] : "");
	ASSERT_FALSE(log.empty());
	EXPECT_EQ("(II): EOF", log.back());
	// A full configuration file gives no "Can't" warning.
	EXPECT_EQ(0, std::count_if(log.begin(), log.end(), [](const std::string& l) { return StartsWith(l, "(WW): Can't"); }));
}

TEST(StartupStatusTest, ALoadersFailureIsNotTurnedIntoDone) {
	// gLoadStatus is shared by the whole test process, so each half sets its own start value.
	// FinishLoading may turn only a running load into a done one; a failure must survive it and be
	// reported as false.
	gLoadStatus = LOAD_FAILED;
	EXPECT_FALSE(FinishLoading());
	EXPECT_EQ(LOAD_FAILED, gLoadStatus.load());
	gLoadStatus = LOAD_RUNNING;
	EXPECT_TRUE(FinishLoading());
	EXPECT_EQ(LOAD_DONE, gLoadStatus.load());
	// Puts the shared status back to running, so a later test in this process does not inherit
	// LOAD_DONE.
	gLoadStatus = LOAD_RUNNING;
}

}  // namespace
