#include "core/settings.h"

#include <cctype>
#include <climits>

#include <tinyxml.h>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/utilities.h"
#include "core/xml_helpers.h"

Settings gSettings;

static const char kSettingsFile[] = "orv.xml";

enum SettingKind { KIND_NUM, KIND_YN, KIND_TEXT };

/// One element of the configuration file and the field it fills.
struct SettingNode {
	const char* path[3];     ///< element names below the root "Options", unused ones null
	SettingKind kind;
	const char* find_name;   ///< name in "Can't find ...-Node in orv.xml"
	const char* load_name;   ///< name in "Can't load ... from orv.xml: using default value"
	int Settings::*number;
	bool Settings::*yes;
	std::string Settings::*text;
	int default_number;
	bool default_yes;
	const char* default_text;
	int min_number;          ///< the smallest number the program can work with
	int max_number;          ///< the largest
};

#define NUM(a, b, c, find, load, field, def, low, high) {{a, b, c}, KIND_NUM, find, load, &Settings::field, nullptr, nullptr, def, false, nullptr, low, high}
#define YN(a, b, c, find, load, field, def) {{a, b, c}, KIND_YN, find, load, nullptr, &Settings::field, nullptr, 0, def, nullptr, 0, 0}
#define TEXT(a, b, c, find, load, field, def) {{a, b, c}, KIND_TEXT, find, load, nullptr, nullptr, &Settings::field, 0, false, def, 0, 0}

// What the numbers can take. Every pixel routine reads and writes 32-bit words, so another
// depth would run them past the ends of their surfaces. The mixer's rate must stay within
// what SDL's sample conversion of the game's sounds handles, and its chunk within what the
// audio driver can buffer. The other numbers are taken as they are read.
static const int kMinFrequency = 8000;
static const int kMaxFrequency = 96000;
static const int kMinChunkSize = 256;
static const int kMaxChunkSize = 8192;
// Every screen and dialog is laid out on at least 640 x 480; the largest size keeps the
// back buffer, the HUD and the dimming overlay within SDL's 16-bit rectangles and memory.
static const int kMinScreenWidth = 640;
static const int kMinScreenHeight = 480;
static const int kMaxScreenWidth = 3840;
static const int kMaxScreenHeight = 2160;
static const int kDefaultScreenWidth = 640;
static const int kDefaultScreenHeight = 480;

/// Every setting in the order it is read. Resolution is read apart (two numbers in one).
static const SettingNode kSettingNodes[] = {
	NUM("Start", "ColourDepth", nullptr, "ColourDepth", "ColourDepth", ColourDepth, 32, 32, 32),
	YN("Start", "Intro", nullptr, "Intro", "Intro", Intro, false),
	YN("Start", "Windowmode", nullptr, "Windowmode", "Windowmode", Windowmode, true),
	YN("Start", "Fastmode", nullptr, "Fastmode", "Fastmode", Fastmode, false),
	TEXT("Start", "Language", nullptr, "Language", "Language-Path", Language, "ENG"),
	YN("Game", "EnableAutosave", nullptr, "EnableAutosave", "EnableAutosave", EnableAutosave, true),
	YN("Game", "EnableDebug", nullptr, "EnableDebug", "EnableDebug", EnableDebug, false),
	YN("Game", "EnableAnimations", nullptr, "EnableAnimations", "EnableAnimations", EnableAnimations, true),
	YN("Game", "EnableShadows", nullptr, "EnableShadows", "EnableShadows", EnableShadows, true),
	YN("Game", "EnableAlphaEffects", nullptr, "EnableAlphaEffects", "EnableAlphaEffects", EnableAlphaEffects, true),
	YN("Game", "EnableDescribtions", nullptr, "EnableDescribtions", "EnableDescribtions", EnableDescribtions, true),
	YN("Game", "EnableDamageEffects", nullptr, "EnableDamageEffects", "EnableDamageEffects", EnableDamageEffects, true),
	YN("Game", "EnableDamageEffectsVehicles", nullptr, "EnableDamageEffectsVehicles", "EnableDamageEffectsVehicles", EnableDamageEffectsVehicles, true),
	YN("Game", "EnableMakeTracks", nullptr, "EnableMakeTracks", "EnableMakeTracks", EnableMakeTracks, true),
	NUM("Game", "ScrollSpeed", nullptr, "ScrollSpeed", "ScrollSpeed", ScrollSpeed, 32, INT_MIN, INT_MAX),
	TEXT("Game", "Net", "IP", "Net-IP", "IP", IP, "127.0.0.1"),
	NUM("Game", "Net", "Port", "Net-Port", "Port", Port, 58600, INT_MIN, INT_MAX),
	TEXT("Game", "Net", "PlayerName", "Net-PlayerName", "PlayerName", PlayerName, "Mechkommandant"),
	YN("Game", "Sound", "Enabled", "Sound-Enabled", "Enabled", Enabled, true),
	YN("Game", "Sound", "MusicMute", "Sound-MusicMute", "MusicMute", MusicMute, false),
	YN("Game", "Sound", "SoundMute", "Sound-SoundMute", "SoundMute", SoundMute, false),
	YN("Game", "Sound", "VoiceMute", "Sound-VoiceMute", "VoiceMute", VoiceMute, false),
	NUM("Game", "Sound", "MusicVol", "Sound-MusicVol", "MusicVol", MusicVol, 128, INT_MIN, INT_MAX),
	NUM("Game", "Sound", "SoundVol", "Sound-SoundVol", "SoundVol", SoundVol, 128, INT_MIN, INT_MAX),
	NUM("Game", "Sound", "VoiceVol", "Sound-VoiceVol", "VoiceVol", VoiceVol, 128, INT_MIN, INT_MAX),
	NUM("Game", "Sound", "ChunkSize", "Sound-ChunkSize", "ChunkSize", ChunkSize, 2048, kMinChunkSize, kMaxChunkSize),
	NUM("Game", "Sound", "Frequency", "Sound-Frequency", "Frequency", Frequency, 44100, kMinFrequency, kMaxFrequency),
	TEXT("Game", "Paths", "Fonts", "Path-Fonts", "FontsPath", fonts_path, "fonts"),
	TEXT("Game", "Paths", "FX", "Path-FX", "FX-Path", fx_path, "fx"),
	TEXT("Game", "Paths", "GFX", "Path-GFX", "GFX-Path", gfx_path, "gfx"),
	TEXT("Game", "Paths", "Maps", "Path-Maps", "Maps-Path", maps_path, "maps"),
	TEXT("Game", "Paths", "Saves", "Path-Saves", "Saves-Path", saves_path, "saves"),
	TEXT("Game", "Paths", "Sounds", "Path-Sounds", "Sounds-Path", sounds_path, "sounds"),
	TEXT("Game", "Paths", "Voices", "Path-Voices", "Voices-Path", voices_path, "voices"),
	TEXT("Game", "Paths", "Music", "Path-Music", "Music-Path", music_path, "music"),
	TEXT("Game", "Paths", "Terrain", "Path-Terrain", "Terrain-Path", terrain_path, "terrain"),
	TEXT("Game", "Paths", "Vehicles", "Path-Vehicles", "Vehicles-Path", vehicles_path, "vehicles"),
	TEXT("Game", "Paths", "Buildings", "Path-Buildings", "Buildings-Path", buildings_path, "buildings"),
};

/// The element of a save id and its kind, by id.
struct SavedSetting {
	const char* path[3];
	SettingKind kind;
	int Settings::*number;
	bool Settings::*yes;
	std::string Settings::*text;
};

#define SAVED_NUM(a, b, c, field) {{a, b, c}, KIND_NUM, &Settings::field, nullptr, nullptr}
#define SAVED_YN(a, b, c, field) {{a, b, c}, KIND_YN, nullptr, &Settings::field, nullptr}
#define SAVED_TEXT(a, b, c, field) {{a, b, c}, KIND_TEXT, nullptr, nullptr, &Settings::field}

static const SavedSetting kSavedSettings[] = {
	SAVED_YN("Game", "EnableAnimations", nullptr, EnableAnimations),
	SAVED_YN("Game", "EnableShadows", nullptr, EnableShadows),
	SAVED_YN("Game", "EnableAlphaEffects", nullptr, EnableAlphaEffects),
	SAVED_YN("Game", "EnableDamageEffects", nullptr, EnableDamageEffects),
	SAVED_YN("Game", "EnableDamageEffectsVehicles", nullptr, EnableDamageEffectsVehicles),
	SAVED_YN("Game", "EnableMakeTracks", nullptr, EnableMakeTracks),
	SAVED_YN("Game", "EnableAutosave", nullptr, EnableAutosave),
	SAVED_TEXT("Game", "Net", "PlayerName", PlayerName),
	SAVED_TEXT("Game", "Net", "IP", IP),
	SAVED_NUM("Game", "Net", "Port", Port),
	SAVED_YN("Game", "Sound", "MusicMute", MusicMute),
	SAVED_YN("Game", "Sound", "VoiceMute", VoiceMute),
	SAVED_YN("Game", "Sound", "SoundMute", SoundMute),
	SAVED_NUM("Game", "Sound", "MusicVol", MusicVol),
	SAVED_NUM("Game", "Sound", "VoiceVol", VoiceVol),
	SAVED_NUM("Game", "Sound", "SoundVol", SoundVol),
	SAVED_NUM("Game", "ScrollSpeed", nullptr, ScrollSpeed),
};

bool SettingsUsable(const Settings& settings) {
	if (!ScreenSizeUsable(settings.screen_width, settings.screen_height)) return false;
	for (const SettingNode& entry : kSettingNodes) {
		if (entry.kind != KIND_NUM) continue;
		const int number = settings.*entry.number;
		if (number < entry.min_number || number > entry.max_number) return false;
	}
	return true;
}

static const char* KindName(SettingKind kind) {
	return kind == KIND_NUM ? "Num" : kind == KIND_YN ? "YN" : "Text";
}

/// The element at path below the root "Options", or null.
static TiXmlNode* FindSettingNode(TiXmlDocument& doc, const char* const path[3]) {
	return XmlFindNode(&doc, "Options", path[0], path[1], path[2], nullptr);
}

/// Reads one element's attribute into text; logs the find and load warnings it deserves.
static bool ReadSettingValue(TiXmlDocument& doc, const char* const path[3], SettingKind kind,
                             const char* find_name, const char* load_name, std::string& text) {
	TiXmlNode* node = FindSettingNode(doc, path);
	if (!node) LogWrite(std::string("Can't find ") + find_name + "-Node in orv.xml", LOG_WARNING);
	if (!XmlGetAttribute(node, text, 7, KindName(kind))) {
		LogWrite(std::string("Can't load ") + load_name + " from orv.xml: using default value", LOG_WARNING);
		return false;
	}
	return true;
}

/// Logs a number the program cannot work with and the value used instead.
static void LogUnusableValue(const char* name, const std::string& text, const std::string& used) {
	LogWrite(std::string("Can't use ") + name + " \"" + text + "\" from orv.xml: using " + used, LOG_WARNING);
}

bool ScreenSizeUsable(int width, int height) {
	return width >= kMinScreenWidth && width <= kMaxScreenWidth && height >= kMinScreenHeight &&
	       height <= kMaxScreenHeight;
}

/// Resolution holds "width.height"; without a point both take the one number. A size no
/// screen can be laid out on gives the default size.
static void ReadResolution(TiXmlDocument& doc) {
	static const char* const path[3] = {"Start", "Resolution", nullptr};
	std::string text;
	gSettings.screen_width = kDefaultScreenWidth;
	gSettings.screen_height = kDefaultScreenHeight;
	if (!ReadSettingValue(doc, path, KIND_NUM, "Resolution", "resolution", text)) return;
	int width = 0;
	int height = 0;
	const size_t point = text.find('.');
	if (point == std::string::npos) {
		width = height = ParseInt(text.c_str());
	} else {
		width = ParseInt(text.substr(0, point).c_str());
		height = ParseInt(text.substr(point + 1).c_str());
	}
	if (!ScreenSizeUsable(width, height)) {
		LogUnusableValue("Resolution", text, IntToString(kDefaultScreenWidth) + "." + IntToString(kDefaultScreenHeight));
		return;
	}
	gSettings.screen_width = width;
	gSettings.screen_height = height;
}

/// A number read from the file, or the node's default when the program cannot work with it.
static int CheckedNumber(const SettingNode& entry, const std::string& text) {
	const int number = ParseInt(text.c_str());
	if (number >= entry.min_number && number <= entry.max_number) return number;
	LogUnusableValue(entry.find_name, text, IntToString(entry.default_number));
	return entry.default_number;
}

/// Reads one table node into its field, or stores its default.
static void ReadSettingNode(TiXmlDocument& doc, const SettingNode& entry) {
	std::string text;
	const bool found = ReadSettingValue(doc, entry.path, entry.kind, entry.find_name, entry.load_name, text);
	switch (entry.kind) {
	case KIND_NUM: gSettings.*entry.number = found ? CheckedNumber(entry, text) : entry.default_number; break;
	case KIND_YN: gSettings.*entry.yes = found ? StringToBool(text) : entry.default_yes; break;
	case KIND_TEXT: gSettings.*entry.text = found ? text : entry.default_text; break;
	}
	if (entry.text == &Settings::Language) {
		for (char& c : gSettings.Language) c = char(std::toupper(static_cast<unsigned char>(c)));
	}
	if (found && entry.yes == &Settings::EnableDebug) {
		if (gSettings.EnableDebug) LogWriteText("Debugmode enabled", LOG_INFO);
		else LogWriteText("Debugmode disabled - for verbose output please enable Debug in orv.xml", LOG_WARNING);
	}
}

static std::string Switch(bool on) {
	return on ? "Enabled" : "Disabled";
}

/// The settings as read, framed by two marks; only written in debug mode.
static void LogSettingsSummary() {
	const Settings& s = gSettings;
	LogMark();
	const std::string lines[] = {
		"I read the following settings:",
		"Screensize    == " + IntToString(s.screen_width) + "x" + IntToString(s.screen_height) + "x" + IntToString(s.ColourDepth) + "bpp",
		"Intro         == " + Switch(s.Intro),
		"Windowmode    == " + Switch(s.Windowmode),
		"Fastmode      == " + Switch(s.Fastmode),
		"Autosave      == " + Switch(s.EnableAutosave),
		"Animation     == " + Switch(s.EnableAnimations),
		"Shadows       == " + Switch(s.EnableShadows),
		"Alphaeffect   == " + Switch(s.EnableAlphaEffects),
		"Damageeffect  == " + Switch(s.EnableDamageEffects),
		"Vehicledamage == " + Switch(s.EnableDamageEffectsVehicles),
		"Vehicletracks == " + Switch(s.EnableMakeTracks),
		"Description   == " + Switch(s.EnableDescribtions),
		"Language      == " + s.Language,
		"Scrollspeed   == " + IntToString(s.ScrollSpeed),
		"IP            == " + s.IP,
		"Port          == " + IntToString(s.Port),
		"Playername    == " + s.PlayerName,
		"Sound         == " + Switch(s.Enabled),
		"Chunksize     == " + IntToString(s.ChunkSize),
		"Frequency     == " + IntToString(s.Frequency),
		"Musicvolume   == " + IntToString(s.MusicVol) + " Mute: " + Switch(s.MusicMute),
		"Soundvolume   == " + IntToString(s.SoundVol) + " Mute: " + Switch(s.SoundMute),
		"Voicevolume   == " + IntToString(s.VoiceVol) + " Mute: " + Switch(s.VoiceMute),
	};
	for (const std::string& line : lines) LogWrite(line, LOG_DEBUG);
	LogMark();
}

int ReadSettings() {
	LogWriteText("Reading orv.xml", LOG_INFO);
	if (!FileExists(kSettingsFile)) {
		LogWriteText("Generating new config file orv.xml", LOG_WARNING);
		return CreateSettingsFile();
	}
	TiXmlDocument doc;
	if (!LoadXmlFile(doc, kSettingsFile)) {
		LogWriteText("Can't read orv.xml\n", LOG_WARNING);
		return CreateSettingsFile();
	}
	ReadResolution(doc);
	for (const SettingNode& entry : kSettingNodes) ReadSettingNode(doc, entry);
	if (gSettings.EnableDebug) LogSettingsSummary();
	return 0;
}

void WriteSettingAttribute(TiXmlNode* node, const char* kind, bool yes, int number, const std::string& text) {
	TiXmlElement* element = node ? node->ToElement() : nullptr;
	if (!element) {
		LogWriteText("Can't find necessary node in orv.xml", LOG_WARNING);
		return;
	}
	const std::string k = kind;
	if (k == "YN") element->SetAttribute("YN", yes ? "Yes" : "No");
	else if (k == "Num") element->SetAttribute("Num", IntToString(number));
	else if (k == "Text") element->SetAttribute("Text", text);
}

/// Saves the document beside the configuration and renames it over the old file, so a
/// failed or interrupted write never leaves a broken "orv.xml" behind.
static bool ReplaceSettingsFile(const TiXmlDocument& doc) {
	const std::string temporary = std::string(kSettingsFile) + ".tmp";
	if (!SaveXmlFile(doc, temporary) || !ReplaceFileDurably(temporary, kSettingsFile)) {
		RemoveFile(temporary);
		return false;
	}
	return true;
}

int SaveSetting(int id) {
	LogWriteText("Saving option", LOG_INFO);
	if (!FileExists(kSettingsFile)) {
		LogWriteText("Generating new config file orv.xml (not working yet)", LOG_WARNING);
		return CreateSettingsFile();
	}
	TiXmlDocument doc;
	if (!LoadXmlFile(doc, kSettingsFile)) {
		LogWriteText("Can't read orv.xml\n", LOG_WARNING);
		return CreateSettingsFile();
	}
	if (id >= 0 && id < int(sizeof(kSavedSettings) / sizeof(kSavedSettings[0]))) {
		const SavedSetting& entry = kSavedSettings[id];
		WriteSettingAttribute(FindSettingNode(doc, entry.path), KindName(entry.kind),
		                      entry.yes ? gSettings.*entry.yes : false,
		                      entry.number ? gSettings.*entry.number : 0,
		                      entry.text ? gSettings.*entry.text : std::string());
	}
	if (!ReplaceSettingsFile(doc)) {
		LogWriteText("Can't save orv.xml: the setting is kept for this run only", LOG_ERROR);
		return -1;
	}
	return 1;
}

int CreateSettingsFile() {
	return -1;
}
