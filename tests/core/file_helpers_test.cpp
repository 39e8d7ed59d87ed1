// Testing and listing data files, the path form the game writes them in, and the XML
// reader every data file goes through.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <tinyxml.h>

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
	mkdir("gfx/sub", 0755);
	EXPECT_FALSE(FileExists("gfx\\sub"));
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	ASSERT_EQ(4u, log.size());
	for (const std::string& line : log) EXPECT_EQ(0u, line.find("(WW): ")) << line;
	// A missing file is named as the system was asked, a folder as the game wrote it.
	EXPECT_EQ("(WW): Couldn't open gfx/hand.pcx", log[0]);
	EXPECT_EQ("(WW): Couldn't open gfx\\sub: it is a folder", log[3]);
}

/// The document as the XML library prints it.
std::string Printed(const TiXmlDocument& doc) {
	TiXmlPrinter printer;
	doc.Accept(&printer);
	return printer.Str();
}

TEST_F(FileHelpersTest, XmlFileReadsAsTheLibrarysOwnFileReader) {
	const char* const documents[] = {
		"<a>\r\n<b t=\"x\"/>one\rtwo\r\nthree</a>\r\n",
		"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<!-- note -->\n<Options><Start Num=\"640.480\"/></Options>",
		"\xEF\xBB\xBF<a t=\"&amp;&#65;\xC3\xA9\">  spaced\r\r text  </a>",
		"<a>\r</a>\r",
	};
	for (const char* text : documents) {
		WriteFile("a.xml", text);
		TiXmlDocument ours;
		ASSERT_TRUE(LoadXmlFile(ours, "a.xml")) << text;
		TiXmlDocument library;
		FILE* file = std::fopen("a.xml", "rb");
		ASSERT_NE(file, nullptr);
		ASSERT_TRUE(library.LoadFile(file)) << text;
		std::fclose(file);
		EXPECT_EQ(Printed(library), Printed(ours)) << text;
	}
	// A second load replaces what the first left.
	WriteFile("a.xml", "<c/>");
	TiXmlDocument doc;
	ASSERT_TRUE(LoadXmlFile(doc, "a.xml"));
	WriteFile("a.xml", "<d/>");
	ASSERT_TRUE(LoadXmlFile(doc, "a.xml"));
	EXPECT_STREQ("d", doc.RootElement()->Value());
	EXPECT_EQ(doc.RootElement(), doc.LastChild());
}

TEST_F(FileHelpersTest, XmlFileReadsWholeFromAPipe) {
	// No size to go by: the reader grows its buffer until the writer closes, past the first
	// room it takes.
	std::string text = "<list>";
	for (int i = 0; i < 20000; ++i) text += "<i n=\"" + std::to_string(i) + "\"/>";
	text += "<last n=\"end\"/></list>";
	ASSERT_EQ(0, mkfifo("pipe.xml", 0644));
	std::thread writer([&text] {
		FILE* file = std::fopen("pipe.xml", "wb");
		if (!file) return;
		std::fwrite(text.data(), 1, text.size(), file);
		std::fclose(file);
	});
	TiXmlDocument doc;
	const bool loaded = LoadXmlFile(doc, "pipe.xml");
	writer.join();
	ASSERT_TRUE(loaded);
	ASSERT_NE(nullptr, doc.RootElement());
	const TiXmlElement* last = doc.RootElement()->LastChild()->ToElement();
	ASSERT_NE(nullptr, last);
	EXPECT_STREQ("end", last->Attribute("n"));
}

TEST_F(FileHelpersTest, XmlFilesEndingInPartOfACharacterAreRefused) {
	// The lead byte of a character of two, three or four bytes as the file's last byte, in a
	// name, an attribute and a text: the reader steps over the whole character, and must
	// stay inside the text doing so.
	const char* const documents[] = {"<a \xDB", "<a b=\"\xE2", "<a>text\xF0", "<a\xDB\xDB", "<?xml version=\"1.0\"?><k t=\"Q\xDB",
	                                 "", "<a></b>", "<a"};
	for (const char* text : documents) {
		WriteFile("broken.xml", text);
		TiXmlDocument doc;
		EXPECT_FALSE(LoadXmlFile(doc, "broken.xml")) << text;
	}
	TiXmlDocument doc;
	EXPECT_FALSE(LoadXmlFile(doc, "missing.xml"));
	mkdir("folder.xml", 0755);
	EXPECT_FALSE(LoadXmlFile(doc, "folder.xml"));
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
