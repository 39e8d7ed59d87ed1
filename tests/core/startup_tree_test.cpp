// The whole start-up on the generated data tree: every loading step succeeds, the main menu
// is reached and left, and the log holds no error and no missing file; and on damaged
// settings the program still reaches the menu, or stops by itself, in bounded time.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/startup.h"
#include "game/mouse.h"
#include "menus/program_main.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"

namespace {

using StartupTreeTest = FolderTest;

/// Runs the program in a child until its main menu shows and leaves it with Escape; prepare
/// runs first in the child. The exit code.
int RunToTheMainMenuAndOut(const std::function<void()>& prepare) {
	InputScript script(200000);
	script.Hold(50).KeyDown(SDLK_ESCAPE);  // leave the main menu once it shows
	return RunInChild([&] {
		prepare();
		InstallInputScript(&script);
		return Main() & 0xFF;
	});
}

TEST_F(StartupTreeTest, LoadsEveryStepAndReachesTheMainMenu) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunToTheMainMenuAndOut([] {}));
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	ASSERT_FALSE(log.empty());
	EXPECT_EQ("(II): EOF", log.back());
	for (const std::string& line : log) {
		EXPECT_NE(0u, line.rfind("(EE)", 0)) << line;
		EXPECT_EQ(std::string::npos, line.find("Couldn't open")) << line;
	}
	const std::string mark = "==============================(MARK)==============================";
	EXPECT_LE(14, std::count(log.begin(), log.end(), mark)) << "a loading step did not start";
}

TEST_F(StartupTreeTest, WithoutASoundDeviceTheGameRunsSilentWithOneLogLine) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunToTheMainMenuAndOut([] { setenv("SDL_AUDIODRIVER", "no_such_device", 1); }));
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	ASSERT_FALSE(log.empty());
	EXPECT_EQ("(II): EOF", log.back());
	std::vector<std::string> complaints;
	for (const std::string& line : log) {
		if (line.rfind("(EE)", 0) == 0 || line.rfind("(WW)", 0) == 0) complaints.push_back(line);
	}
	const std::vector<std::string> expected = {
		"(WW): Debugmode disabled - for verbose output please enable Debug in orv.xml",
		"(EE): Could not initialize SDL_mixer"};
	EXPECT_EQ(expected, complaints);
}

TEST_F(StartupTreeTest, TheQuitEventEndsTheProgramFromAnyScreenAtItsNextPass) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	// The window's close button or SIGTERM: in the main menu, and two screens deeper (the
	// single-player menu's new game opens the game options).
	const struct {
		const char* screen;
		std::function<void(InputScript&)> reach;
	} cases[] = {
		{"the main menu", [](InputScript&) {}},
		{"the game options", [](InputScript& script) {
			 script.Click(490, 204).Hold(20).Click(490, 239).Hold(20);
		 }},
	};
	for (const auto& c : cases) {
		std::remove("orvs.log");
		std::remove("went_on");
		SDL_Event quit{};
		quit.type = SDL_QUIT;
		InputScript script(200000);
		script.WaitUntil([] { return gMouse != nullptr; }).Hold(20);
		c.reach(script);
		script.Event(quit);
		// Counts the pumps after the event was queued: the program ends in the first.
		int quit_pump = -1;
		script.on_pump = [&](int pump) {
			if (quit_pump < 0 && script.Finished()) quit_pump = pump;
			if (quit_pump >= 0 && pump > quit_pump + 2) {
				WriteFile("went_on", "yes");
				throw InputScriptExhausted("the quit event did not end the program");
			}
		};
		const int code = RunInChildWithin([&] {
			InstallInputScript(&script);
			return Main() & 0xFF;
		}, 120);
		EXPECT_EQ(0, code) << c.screen;
		EXPECT_NE("yes", ReadFile("went_on")) << c.screen;
		const std::vector<std::string> log = ReadLogLines("orvs.log");
		ASSERT_FALSE(log.empty()) << c.screen;
		EXPECT_EQ("(II): EOF", log.back()) << c.screen;
		for (const std::string& line : log) EXPECT_NE(0u, line.rfind("(EE)", 0)) << line;
	}
}

/// One damaged value of "orv.xml" and the warning the start-up must give for it.
struct DamagedSetting {
	const char* name;     ///< test name
	const char* node;     ///< element name in the file
	const char* value;    ///< the damaged Num attribute
	const char* warning;  ///< the log line naming the node and the value used instead; null
	                      ///< for a value at the edge of what the program takes, used as it is
};

/// The configuration with one Num value replaced.
std::string DamageSettings(const std::string& node, const std::string& value) {
	std::ifstream in("orv.xml");
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	const std::string start = "<" + node + " Num=\"";
	const size_t at = text.find(start);
	if (at == std::string::npos) return std::string();
	const size_t end = text.find('"', at + start.size());
	return text.substr(0, at + start.size()) + value + text.substr(end);
}

/// How a case shows in the test's name and messages.
void PrintTo(const DamagedSetting& c, std::ostream* out) {
	*out << c.node << " \"" << c.value << "\"";
}

class DamagedSettingsTest : public FolderTest, public testing::WithParamInterface<DamagedSetting> {};

TEST_P(DamagedSettingsTest, ReachesTheMainMenuInBoundedTime) {
	const DamagedSetting& c = GetParam();
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	const std::string damaged = DamageSettings(c.node, c.value);
	ASSERT_FALSE(damaged.empty()) << "no node " << c.node;
	WriteFile("orv.xml", damaged);
	InputScript script(200000);
	script.Hold(50).KeyDown(SDLK_ESCAPE);
	// The menu's loop is the only one that runs with the mouse made: note it was reached.
	bool noted = false;
	script.on_pump = [&noted](int) {
		if (!gMouse || noted) return;
		WriteFile("menu_reached", "yes");
		noted = true;
	};
	const int code = RunInChildWithin([&] {
		InstallInputScript(&script);
		return Main() & 0xFF;
	}, 120);
	ASSERT_NE(-1, code) << "the program did not stop within the time";
	EXPECT_EQ(0, code);
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	ASSERT_FALSE(log.empty());
	EXPECT_EQ("(II): EOF", log.back());
	if (c.warning) {
		EXPECT_NE(log.end(), std::find(log.begin(), log.end(), std::string("(WW): ") + c.warning));
	} else {
		for (const std::string& line : log) EXPECT_EQ(std::string::npos, line.find("Can't use")) << line;
	}
	for (const std::string& line : log) EXPECT_NE(0u, line.rfind("(EE)", 0)) << line;
	EXPECT_EQ("yes", ReadFile("menu_reached")) << "the main menu was not reached";
}

const DamagedSetting kDamagedSettings[] = {
	{"ResolutionTooSmall", "Resolution", "320.200", "Can't use Resolution \"320.200\" from orv.xml: using 640.480"},
	{"ResolutionZero", "Resolution", "0.0", "Can't use Resolution \"0.0\" from orv.xml: using 640.480"},
	{"ResolutionNegative", "Resolution", "-640.480", "Can't use Resolution \"-640.480\" from orv.xml: using 640.480"},
	{"ResolutionHuge", "Resolution", "99999.99999", "Can't use Resolution \"99999.99999\" from orv.xml: using 640.480"},
	{"ResolutionMalformed", "Resolution", "wide.high", "Can't use Resolution \"wide.high\" from orv.xml: using 640.480"},
	{"FrequencyTooSmall", "Frequency", "100", "Can't use Sound-Frequency \"100\" from orv.xml: using 44100"},
	{"FrequencyZero", "Frequency", "0", "Can't use Sound-Frequency \"0\" from orv.xml: using 44100"},
	{"FrequencyNegative", "Frequency", "-5", "Can't use Sound-Frequency \"-5\" from orv.xml: using 44100"},
	{"FrequencyHuge", "Frequency", "999999999", "Can't use Sound-Frequency \"999999999\" from orv.xml: using 44100"},
	{"FrequencyMalformed", "Frequency", "fast", "Can't use Sound-Frequency \"fast\" from orv.xml: using 44100"},
	{"ChunkSizeTooSmall", "ChunkSize", "16", "Can't use Sound-ChunkSize \"16\" from orv.xml: using 2048"},
	{"ChunkSizeZero", "ChunkSize", "0", "Can't use Sound-ChunkSize \"0\" from orv.xml: using 2048"},
	{"ChunkSizeNegative", "ChunkSize", "-2048", "Can't use Sound-ChunkSize \"-2048\" from orv.xml: using 2048"},
	{"ChunkSizeHuge", "ChunkSize", "1000000000", "Can't use Sound-ChunkSize \"1000000000\" from orv.xml: using 2048"},
	{"ChunkSizeMalformed", "ChunkSize", "big", "Can't use Sound-ChunkSize \"big\" from orv.xml: using 2048"},
	{"ColourDepthTooSmall", "ColourDepth", "8", "Can't use ColourDepth \"8\" from orv.xml: using 32"},
	{"ColourDepthZero", "ColourDepth", "0", "Can't use ColourDepth \"0\" from orv.xml: using 32"},
	{"ColourDepthNegative", "ColourDepth", "-32", "Can't use ColourDepth \"-32\" from orv.xml: using 32"},
	{"ColourDepthHuge", "ColourDepth", "4096", "Can't use ColourDepth \"4096\" from orv.xml: using 32"},
	{"ColourDepthMalformed", "ColourDepth", "deep", "Can't use ColourDepth \"deep\" from orv.xml: using 32"},
	// The edges of what is taken: the program runs on them as they are.
	{"ResolutionLargest", "Resolution", "3840.2160", nullptr},
	{"FrequencyLowest", "Frequency", "8000", nullptr},
	{"FrequencyHighest", "Frequency", "96000", nullptr},
	{"ChunkSizeSmallest", "ChunkSize", "256", nullptr},
	{"ChunkSizeLargest", "ChunkSize", "8192", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, DamagedSettingsTest, testing::ValuesIn(kDamagedSettings),
                         [](const testing::TestParamInfo<DamagedSetting>& info) { return std::string(info.param.name); });

}  // namespace
