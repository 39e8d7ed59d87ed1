// Testing and listing data files, and the path form the game writes them in.

#include <sys/stat.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "core/file_helpers.h"
#include "core/platform.h"
#include "core/string_list.h"
#include "tests/support/temp_folder.h"

namespace {

using FileHelpersTest = FolderTest;

TEST_F(FileHelpersTest, FileExistsOpensThroughTheGamesPathForm) {
	WriteFile("gfx/hand.pcx", "x");
	EXPECT_TRUE(FileExists("gfx\\hand.pcx"));
	EXPECT_TRUE(FileExists("gfx/hand.pcx"));
	EXPECT_EQ("", ReadFile("orvs.log"));  // a found file logs nothing
}

TEST_F(FileHelpersTest, FileExistsIsFalseForMissingFilesAndFolders) {
	mkdir("gfx", 0755);
	EXPECT_FALSE(FileExists("gfx\\hand.pcx"));
	EXPECT_FALSE(FileExists("gfx"));
	EXPECT_FALSE(FileExists("Gfx\\hand.pcx"));
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	ASSERT_EQ(3u, log.size());
	for (const std::string& line : log) EXPECT_EQ(0u, line.find("(WW): ")) << line;
}

TEST_F(FileHelpersTest, ListFilesGivesPlainVisibleFilesOnly) {
	WriteFile("saves/a.sav", "a");
	WriteFile("saves/.hidden", "h");
	WriteFile("saves/old/b.sav", "b");
	StringList* names = ListFiles("saves");
	ASSERT_EQ(1, names->count);
	EXPECT_EQ("a.sav", names->items[0]);
	delete names;
	StringList* none = ListFiles("nowhere");
	EXPECT_EQ(0, none->count);
	delete none;
}

TEST_F(FileHelpersTest, RenameAndRemoveUseSlashes) {
	mkdir("saves", 0755);
	WriteFile("saves/savegame010.sav", "x");
	EXPECT_EQ(0, RenameFile("saves\\savegame010.sav", "saves\\savegame011.sav"));
	EXPECT_TRUE(FileExists("saves/savegame011.sav"));
	EXPECT_EQ(0, RemoveFile("saves\\savegame011.sav"));
	StringList* left = ListFiles("saves");
	EXPECT_EQ(0, left->count);
	delete left;
	EXPECT_EQ("saves/x/y.z", NativePath("saves\\x\\y.z"));
}

}  // namespace
