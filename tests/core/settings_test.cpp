// Reading "orv.xml" with its defaults and warnings, and writing single settings back.

#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/settings.h"
#include "tests/core/sync_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

/// A configuration file with every node, as a player's file would hold it.
std::string FullSettings(const std::string& resolution = "800.600", const std::string& debug = "No") {
	// Many values differ from the defaults, such as 800.600, scroll speed 50 and volume 100, so a
	// value that was really read can be told from one filled in. Some tests search for these exact
	// elements to replace them, so their spelling matters.
	return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
	       "<!-- the player's own comment -->\n"
	       "<Options>\n"
	       " <Start><Resolution Num=\"" + resolution + "\"/><ColourDepth Num=\"32\"/><Intro YN=\"No\"/>"
	       "<Windowmode YN=\"Yes\"/><Fastmode YN=\"No\"/><Language Text=\"ger\"/></Start>\n"
	       " <Game><EnableAutosave YN=\"Yes\"/><EnableDebug YN=\"" + debug + "\"/><EnableAnimations YN=\"No\"/>"
	       "<EnableShadows YN=\"Yes\"/><EnableAlphaEffects YN=\"Yes\"/><EnableDescribtions YN=\"No\"/>"
	       "<EnableDamageEffects YN=\"Yes\"/><EnableDamageEffectsVehicles YN=\"Yes\"/><EnableMakeTracks YN=\"Yes\"/>"
	       "<ScrollSpeed Num=\"50\"/>\n"
	       "  <Net><IP Text=\"10.0.0.2\"/><Port Num=\"abc\"/><PlayerName Text=\"Ada\"/></Net>\n"
	       "  <Sound><Enabled YN=\"No\"/><MusicMute YN=\"No\"/><SoundMute YN=\"Yes\"/><VoiceMute YN=\"No\"/>"
	       "<MusicVol Num=\"100\"/><SoundVol Num=\"90\"/><VoiceVol Num=\"80\"/><ChunkSize Num=\"1024\"/>"
	       "<Frequency Num=\"22050\"/></Sound>\n"
	       "  <Paths><Fonts Text=\"f\"/><FX Text=\"x\"/><GFX Text=\"g\"/><Maps Text=\"m\"/><Saves Text=\"s\"/>"
	       "<Sounds Text=\"so\"/><Voices Text=\"v\"/><Music Text=\"mu\"/><Terrain Text=\"t\"/>"
	       "<Vehicles Text=\"ve\"/><Buildings Text=\"b\"/></Paths>\n"
	       " </Game>\n"
	       "</Options>\n";
}

size_t CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
	return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The whole line must match, unlike CountPrefix, which looks at the beginning only.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
	return std::find(lines.begin(), lines.end(), line) != lines.end();
}

using SettingsTest = FolderTest;

TEST_F(SettingsTest, FullFileIsReadWithoutWarnings) {
	WriteFile("orv.xml", FullSettings());
	ASSERT_EQ(0, ReadSettings());
	const Settings& s = gSettings;
	EXPECT_EQ(800, s.screen_width);
	EXPECT_EQ(600, s.screen_height);
	EXPECT_EQ(32, s.ColourDepth);
	// The file says "ger"; the language is held in capitals.
	EXPECT_EQ("GER", s.Language);
	EXPECT_TRUE(s.Windowmode);
	EXPECT_FALSE(s.EnableAnimations);
	EXPECT_FALSE(s.EnableDescribtions);
	EXPECT_EQ(50, s.ScrollSpeed);
	EXPECT_EQ("10.0.0.2", s.IP);
	EXPECT_EQ(0, s.Port);  // not a number: read as 0, no warning
	EXPECT_EQ("Ada", s.PlayerName);
	EXPECT_FALSE(s.Enabled);
	EXPECT_TRUE(s.SoundMute);
	EXPECT_EQ(100, s.MusicVol);
	EXPECT_EQ(90, s.SoundVol);
	EXPECT_EQ(80, s.VoiceVol);
	EXPECT_EQ(1024, s.ChunkSize);
	EXPECT_EQ(22050, s.Frequency);
	EXPECT_EQ("f", s.fonts_path);
	EXPECT_EQ("so", s.sounds_path);
	EXPECT_EQ("b", s.buildings_path);
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	// The complete log is compared, so any further line fails the test. The debug hint is logged
	// as a warning too, but it reports a switch that is off and not a fault in the file.
	EXPECT_EQ((std::vector<std::string>{"(II): Reading orv.xml",
	                                    "(WW): Debugmode disabled - for verbose output please enable Debug in orv.xml"}),
	          log);
}

TEST_F(SettingsTest, EmptyOptionsGiveEveryDefaultAndEveryWarning) {
	// Well-formed XML with the right root but none of the nodes, so reading succeeds and each
	// value has to come from its default.
	WriteFile("orv.xml", "<Options/>");
	ASSERT_EQ(0, ReadSettings());
	const Settings& s = gSettings;
	EXPECT_EQ(640, s.screen_width);
	EXPECT_EQ(480, s.screen_height);
	EXPECT_EQ(32, s.ColourDepth);
	EXPECT_FALSE(s.Intro);
	EXPECT_TRUE(s.Windowmode);
	EXPECT_FALSE(s.Fastmode);
	EXPECT_EQ("ENG", s.Language);
	EXPECT_TRUE(s.EnableAutosave);
	EXPECT_FALSE(s.EnableDebug);
	EXPECT_TRUE(s.EnableAnimations && s.EnableShadows && s.EnableAlphaEffects && s.EnableDescribtions &&
	            s.EnableDamageEffects && s.EnableDamageEffectsVehicles && s.EnableMakeTracks);
	EXPECT_EQ(32, s.ScrollSpeed);
	EXPECT_EQ("127.0.0.1", s.IP);
	EXPECT_EQ(58600, s.Port);
	EXPECT_EQ("Mechkommandant", s.PlayerName);
	EXPECT_TRUE(s.Enabled);
	EXPECT_FALSE(s.MusicMute || s.SoundMute || s.VoiceMute);
	EXPECT_EQ(128, s.MusicVol);
	EXPECT_EQ(128, s.SoundVol);
	EXPECT_EQ(128, s.VoiceVol);
	EXPECT_EQ(2048, s.ChunkSize);
	EXPECT_EQ(44100, s.Frequency);
	// Both arrays list the folders in the same order, as they are compared position by position.
	const std::string paths[] = {s.fonts_path, s.fx_path, s.gfx_path, s.maps_path, s.saves_path, s.sounds_path,
	                             s.voices_path, s.music_path, s.terrain_path, s.vehicles_path, s.buildings_path};
	const std::string expected[] = {"fonts", "fx", "gfx", "maps", "saves", "sounds", "voices", "music", "terrain", "vehicles", "buildings"};
	for (size_t i = 0; i < std::size(paths); ++i) EXPECT_EQ(expected[i], paths[i]);

	const std::vector<std::string> log = ReadLogLines("orvs.log");
	// One line for each setting: 6 under Start, 10 directly under Game, 3 for Net, 9 for Sound and
	// 11 for Paths make 39. Adding a setting changes this count and the next.
	EXPECT_EQ(39u, CountPrefix(log, "(WW): Can't find "));
	EXPECT_EQ(39u, CountPrefix(log, "(WW): Can't load "));
	EXPECT_TRUE(Contains(log, "(WW): Can't find Resolution-Node in orv.xml"));
	EXPECT_TRUE(Contains(log, "(WW): Can't load resolution from orv.xml: using default value"));
	EXPECT_TRUE(Contains(log, "(WW): Can't load Language-Path from orv.xml: using default value"));
	EXPECT_TRUE(Contains(log, "(WW): Can't find Net-Port-Node in orv.xml"));
	EXPECT_TRUE(Contains(log, "(WW): Can't load Port from orv.xml: using default value"));
	EXPECT_TRUE(Contains(log, "(WW): Can't find Path-Buildings-Node in orv.xml"));
	EXPECT_TRUE(Contains(log, "(WW): Can't load Buildings-Path from orv.xml: using default value"));
	// The debug switch was not read, so neither of its own lines appears.
	EXPECT_EQ(0u, CountPrefix(log, "(WW): Debugmode"));
}

TEST_F(SettingsTest, SingleMissingNodeAndMissingAttribute) {
	std::string text = FullSettings();
	// The number is the length of the element searched for. If the text in FullSettings changes,
	// find fails and replace throws, so the test cannot quietly run on an unaltered file.
	text.replace(text.find("<ScrollSpeed Num=\"50\"/>"), 23, "");
	// Here the node stays but carries Num where YN is read, which tests a missing attribute apart
	// from a missing node.
	text.replace(text.find("<Enabled YN=\"No\"/>"), 18, "<Enabled Num=\"0\"/>");
	WriteFile("orv.xml", text);
	ASSERT_EQ(0, ReadSettings());
	EXPECT_EQ(32, gSettings.ScrollSpeed);
	EXPECT_TRUE(gSettings.Enabled);
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	EXPECT_TRUE(Contains(log, "(WW): Can't find ScrollSpeed-Node in orv.xml"));
	EXPECT_TRUE(Contains(log, "(WW): Can't load ScrollSpeed from orv.xml: using default value"));
	EXPECT_TRUE(Contains(log, "(WW): Can't load Enabled from orv.xml: using default value"));
	EXPECT_FALSE(Contains(log, "(WW): Can't find Sound-Enabled-Node in orv.xml"));
	// The missing node gives two lines, not found and not loaded; the missing attribute gives just
	// the second kind.
	EXPECT_EQ(3u, CountPrefix(log, "(WW): Can't"));
}

TEST_F(SettingsTest, ResolutionForms) {
	// A number without a dot is used for both sides. Otherwise both halves must be numbers in
	// range, from 640 by 480 up to 3840 by 2160, and one bad half discards the pair: 3841.2160
	// gives 640 by 480, not 640 by 2160.
	const struct { const char* text; int width; int height; } cases[] = {
		{"1024", 1024, 1024}, {"800.", 640, 480}, {"640.480", 640, 480}, {"99999999999.5", 640, 480}, {"x.y", 640, 480},
		{"3840.2160", 3840, 2160}, {"3841.2160", 640, 480}, {"639.480", 640, 480}, {"640.479", 640, 480},
	};
	for (const auto& c : cases) {
		WriteFile("orv.xml", FullSettings(c.text));
		// The settings are not reset between cases, so a fallback must really assign the default:
		// after 1024 by 1024, the case "800." has to bring back 640 by 480.
		ASSERT_EQ(0, ReadSettings());
		EXPECT_EQ(c.width, gSettings.screen_width) << c.text;
		EXPECT_EQ(c.height, gSettings.screen_height) << c.text;
	}
}

TEST_F(SettingsTest, DebugModeLogsTheSummaryBetweenTwoMarks) {
	WriteFile("orv.xml", FullSettings("800.600", "Yes"));
	ASSERT_EQ(0, ReadSettings());
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	const std::string mark = "==============================(MARK)==============================";
	ASSERT_EQ(28u, log.size());
	EXPECT_EQ("(II): Debugmode enabled", log[1]);
	EXPECT_EQ(mark, log[2]);
	EXPECT_EQ("(DD): I read the following settings:", log[3]);
	EXPECT_EQ("(DD): Screensize    == 800x600x32bpp", log[4]);
	EXPECT_EQ("(DD): Intro         == Disabled", log[5]);
	EXPECT_EQ("(DD): Language      == GER", log[16]);
	// The port in the file is "abc", which is read as 0.
	EXPECT_EQ("(DD): Port          == 0", log[19]);
	EXPECT_EQ("(DD): Musicvolume   == 100 Mute: Disabled", log[24]);
	EXPECT_EQ("(DD): Soundvolume   == 90 Mute: Enabled", log[25]);
	EXPECT_EQ(mark, log[27]);
}

TEST_F(SettingsTest, OtherColourDepthsAreDrawnAt32Bits) {
	std::string text = FullSettings();
	text.replace(text.find("<ColourDepth Num=\"32\"/>"), 23, "<ColourDepth Num=\"16\"/>");
	WriteFile("orv.xml", text);
	ASSERT_EQ(0, ReadSettings());
	// A depth other than 32 does not stop the start; it is replaced and the warning quotes the
	// refused value.
	EXPECT_EQ(32, gSettings.ColourDepth);
	EXPECT_TRUE(Contains(ReadLogLines("orvs.log"), "(WW): Can't use ColourDepth \"16\" from orv.xml: using 32"));
}

TEST_F(SettingsTest, MissingOrBrokenFileEndsStartUp) {
	// No file has been written yet, so this is the case of a missing configuration.
	EXPECT_EQ(-1, ReadSettings());
	EXPECT_TRUE(Contains(ReadLogLines("orvs.log"), "(WW): Generating new config file orv.xml"));
	struct stat st;
	EXPECT_NE(0, stat("orv.xml", &st)) << "no configuration file may be made";

	LogRestart();
	// The Start element is never closed, so the parser rejects the text.
	WriteFile("orv.xml", "<Options><Start></Options>");
	EXPECT_EQ(-1, ReadSettings());
	// The expected entry ends in a newline of its own, which has to be there because Contains
	// compares whole strings.
	EXPECT_TRUE(Contains(ReadLogLines("orvs.log"), "(WW): Can't read orv.xml\n"));

	LogRestart();
	std::remove("orv.xml");
	// The file had to be removed first, as mkdir fails on an existing name. A folder called
	// orv.xml is reported just like a missing file.
	mkdir("orv.xml", 0755);
	EXPECT_EQ(-1, ReadSettings());
	EXPECT_TRUE(Contains(ReadLogLines("orvs.log"), "(WW): Generating new config file orv.xml"));
}

TEST_F(SettingsTest, SaveSettingChangesOneValueAndKeepsTheRest) {
	WriteFile("orv.xml", FullSettings());
	ASSERT_EQ(0, ReadSettings());
	// SaveSetting receives only an id and takes the value from gSettings, so the value must be set
	// before the call. The three saves cover a number, a text and a yes or no.
	gSettings.MusicVol = 64;
	EXPECT_EQ(1, SaveSetting(SETTING_MUSIC_VOL));
	gSettings.PlayerName = "Grace";
	EXPECT_EQ(1, SaveSetting(SETTING_PLAYER_NAME));
	gSettings.EnableAutosave = false;
	EXPECT_EQ(1, SaveSetting(SETTING_AUTOSAVE));
	const std::string saved = ReadFile("orv.xml");
	// The search text stops before the end of the tag, so it does not matter how the writer closes
	// the element.
	EXPECT_NE(std::string::npos, saved.find("<MusicVol Num=\"64\""));
	EXPECT_NE(std::string::npos, saved.find("<PlayerName Text=\"Grace\""));
	EXPECT_NE(std::string::npos, saved.find("<EnableAutosave YN=\"No\""));
	EXPECT_NE(std::string::npos, saved.find("<!-- the player's own comment -->"));
	EXPECT_NE(std::string::npos, saved.find("<Port Num=\"abc\""));  // untouched values stay as written

	// Read back, every other value is as before.
	gSettings = Settings();
	ASSERT_EQ(0, ReadSettings());
	EXPECT_EQ(64, gSettings.MusicVol);
	EXPECT_EQ("Grace", gSettings.PlayerName);
	EXPECT_FALSE(gSettings.EnableAutosave);
	EXPECT_EQ(90, gSettings.SoundVol);
	EXPECT_EQ("10.0.0.2", gSettings.IP);
	EXPECT_EQ(800, gSettings.screen_width);
}

TEST_F(SettingsTest, ASavedSettingIsOnTheDiskBeforeTheRenameAndItsNameAfter) {
	WriteFile("orv.xml", FullSettings());
	ASSERT_EQ(0, ReadSettings());
	char folder[PATH_MAX];
	// The recorded names are absolute, so the expected ones are built from the current folder.
	ASSERT_TRUE(getcwd(folder, sizeof folder));
	gSettings.VoiceVol = 33;
	StartSyncRecord();
	EXPECT_EQ(1, SaveSetting(SETTING_VOICE_VOL));
	// Comparing the whole list fixes both the order and the number of syncs: first the temporary
	// file with the new content, then the folder that holds the name. Syncing the content first
	// means the final name does not come to stand for data that is not yet on the disk.
	EXPECT_EQ(StopSyncRecord(), (std::vector<std::string>{std::string(folder) + "/orv.xml.tmp", folder}));
	EXPECT_NE(std::string::npos, ReadFile("orv.xml").find("<VoiceVol Num=\"33\""));
}

TEST_F(SettingsTest, SaveSettingOfEveryIdWritesItsNode) {
	// Each expected value differs from the one in FullSettings, such as volume 100 becoming 1 and
	// "abc" becoming 1234, so a node that was not written cannot match by chance.
	const struct { int id; const char* element; } cases[] = {
		{SETTING_ANIMATIONS, "<EnableAnimations YN=\"Yes\""}, {SETTING_SHADOWS, "<EnableShadows YN=\"No\""},
		{SETTING_ALPHA_EFFECTS, "<EnableAlphaEffects YN=\"No\""}, {SETTING_DAMAGE_EFFECTS, "<EnableDamageEffects YN=\"No\""},
		{SETTING_DAMAGE_EFFECTS_VEHICLES, "<EnableDamageEffectsVehicles YN=\"No\""}, {SETTING_MAKE_TRACKS, "<EnableMakeTracks YN=\"No\""},
		{SETTING_AUTOSAVE, "<EnableAutosave YN=\"No\""}, {SETTING_PLAYER_NAME, "<PlayerName Text=\"Lin\""},
		{SETTING_IP, "<IP Text=\"1.2.3.4\""}, {SETTING_PORT, "<Port Num=\"1234\""},
		{SETTING_MUSIC_MUTE, "<MusicMute YN=\"Yes\""}, {SETTING_VOICE_MUTE, "<VoiceMute YN=\"Yes\""},
		{SETTING_SOUND_MUTE, "<SoundMute YN=\"No\""}, {SETTING_MUSIC_VOL, "<MusicVol Num=\"1\""},
		{SETTING_VOICE_VOL, "<VoiceVol Num=\"2\""}, {SETTING_SOUND_VOL, "<SoundVol Num=\"3\""},
		{SETTING_SCROLL_SPEED, "<ScrollSpeed Num=\"4\""},
	};
	WriteFile("orv.xml", FullSettings());
	ASSERT_EQ(0, ReadSettings());
	Settings& s = gSettings;
	s.EnableAnimations = true;
	s.EnableShadows = s.EnableAlphaEffects = s.EnableDamageEffects = s.EnableDamageEffectsVehicles = false;
	s.EnableMakeTracks = s.EnableAutosave = false;
	s.PlayerName = "Lin";
	s.IP = "1.2.3.4";
	s.Port = 1234;
	s.MusicMute = s.VoiceMute = true;
	s.SoundMute = false;
	s.MusicVol = 1;
	s.VoiceVol = 2;
	s.SoundVol = 3;
	s.ScrollSpeed = 4;
	// The saves build on one another in the same file, so each one also has to cope with the
	// output of those before it.
	for (const auto& c : cases) {
		EXPECT_EQ(1, SaveSetting(c.id));
		EXPECT_NE(std::string::npos, ReadFile("orv.xml").find(c.element)) << c.element;
	}
}

TEST_F(SettingsTest, SaveSettingEdgeCases) {
	WriteFile("orv.xml", FullSettings());
	ASSERT_EQ(0, ReadSettings());
	const std::string before = ReadFile("orv.xml");
	// An unknown id still counts as a successful save.
	EXPECT_EQ(1, SaveSetting(20));  // no such id: rewritten unchanged
	EXPECT_EQ(1, SaveSetting(-1));
	gSettings = Settings();
	ASSERT_EQ(0, ReadSettings());
	EXPECT_EQ(50, gSettings.ScrollSpeed);

	// A node that is missing is not made.
	std::string text = FullSettings();
	text.replace(text.find("<ScrollSpeed Num=\"50\"/>"), 23, "");
	WriteFile("orv.xml", text);
	LogRestart();
	// Nothing is stored, yet the result is 1; the warning checked below is the one sign that the
	// node was missing.
	EXPECT_EQ(1, SaveSetting(SETTING_SCROLL_SPEED));
	EXPECT_EQ(std::string::npos, ReadFile("orv.xml").find("ScrollSpeed"));
	EXPECT_TRUE(Contains(ReadLogLines("orvs.log"), "(WW): Can't find necessary node in orv.xml"));
}

TEST_F(SettingsTest, SaveSettingWithoutFileMakesNone) {
	gSettings.MusicVol = 5;
	// A setting can be changed only in a file that exists, so this fails and, as checked next,
	// leaves no file behind.
	EXPECT_EQ(-1, SaveSetting(SETTING_MUSIC_VOL));
	struct stat st;
	EXPECT_NE(0, stat("orv.xml", &st));
	EXPECT_TRUE(Contains(ReadLogLines("orvs.log"), "(WW): Generating new config file orv.xml (not working yet)"));
	// The failed save does not undo the value in memory.
	EXPECT_EQ(5, gSettings.MusicVol);

	WriteFile("orv.xml", "<Options>");
	LogRestart();
	EXPECT_EQ(-1, SaveSetting(SETTING_MUSIC_VOL));
	EXPECT_TRUE(Contains(ReadLogLines("orvs.log"), "(WW): Can't read orv.xml\n"));
	// A file that cannot be parsed is left exactly as it was, so a player can still repair it by
	// hand.
	EXPECT_EQ("<Options>", ReadFile("orv.xml"));
}

TEST_F(SettingsTest, FailedSaveReportsFailureAndKeepsTheOldFile) {
	WriteFile("orv.xml", FullSettings());
	ASSERT_EQ(0, ReadSettings());
	// This must be the very name that SaveSetting uses for its temporary file; with another name
	// the save would succeed.
	mkdir("orv.xml.tmp", 0755);  // the new file cannot be written, even by root
	gSettings.MusicVol = 7;
	EXPECT_EQ(-1, SaveSetting(SETTING_MUSIC_VOL));
	// The old file must survive byte for byte, which holds because the new content goes to the
	// temporary name first.
	EXPECT_EQ(FullSettings(), ReadFile("orv.xml"));
	EXPECT_EQ(1u, CountPrefix(ReadLogLines("orvs.log"), "(EE): Can't save orv.xml"));
}

TEST_F(SettingsTest, ASaveThatDoesNotFitOnTheDeviceKeepsTheOldFile) {
	WriteFile("orv.xml", FullSettings());
	ASSERT_EQ(0, ReadSettings());
	// The log is a file as well and falls under the limit set below, so it starts again small.
	LogRestart();
	// Room for the log's few lines, not for the new file.
	rlimit saved = {};
	getrlimit(RLIMIT_FSIZE, &saved);
	rlimit small = saved;
	// Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
	// again without special rights.
	small.rlim_cur = 1024;
	// If the settings text were ever shorter than the limit, the save would fit and the test would
	// prove nothing.
	ASSERT_LT(small.rlim_cur, FullSettings().size());
	// Going over the limit raises this signal, which ends the process by default. Ignored, it lets
	// the write fail with an error that SaveSetting can report, so it must be set before the
	// limit.
	signal(SIGXFSZ, SIG_IGN);
	setrlimit(RLIMIT_FSIZE, &small);
	gSettings.MusicVol = 7;
	const int result = SaveSetting(SETTING_MUSIC_VOL);
	// The result is kept in a variable and the limit lifted before any check, so that neither a
	// failing check nor its output runs under the limit.
	setrlimit(RLIMIT_FSIZE, &saved);
	signal(SIGXFSZ, SIG_DFL);
	EXPECT_EQ(-1, result);
	EXPECT_EQ(FullSettings(), ReadFile("orv.xml"));
	EXPECT_EQ(1u, CountPrefix(ReadLogLines("orvs.log"), "(EE): Can't save orv.xml"));
}

}  // namespace
