// The whole start-up on the generated data tree: every loading step succeeds, the main menu
// is reached and left, and the log holds no error and no missing file.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/startup.h"
#include "menus/program_main.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"

namespace {


using StartupTreeTest = FolderTest;

TEST_F(StartupTreeTest, LoadsEveryStepAndReachesTheMainMenu) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(200000);
	script.Hold(50).KeyDown(SDLK_ESCAPE);  // leave the main menu once it shows
	const int code = RunInChild([&] {
		InstallInputScript(&script);
		return Main() & 0xFF;
	});
	EXPECT_EQ(0, code);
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

}  // namespace
