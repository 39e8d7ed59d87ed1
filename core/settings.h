#pragma once
// The configuration: "orv.xml" in the working folder, read once at start-up into gSettings;
// single values the player changes are written back one at a time by SaveSetting.

#include <string>

struct Settings {
	int screen_width = 0;
	int screen_height = 0;
	int ColourDepth = 0;
	bool Intro = false;
	bool Windowmode = false;
	bool Fastmode = false;
	std::string Language;
	bool EnableDebug = false;
	bool EnableAutosave = false;
	bool EnableAnimations = false;
	bool EnableShadows = false;
	bool EnableAlphaEffects = false;
	bool EnableDescribtions = false;
	bool EnableDamageEffects = false;
	bool EnableDamageEffectsVehicles = false;
	bool EnableMakeTracks = false;
	int ScrollSpeed = 0;
	std::string IP;
	int Port = 0;
	std::string PlayerName;
	bool Enabled = false;
	int MusicVol = 0;
	int SoundVol = 0;
	int VoiceVol = 0;
	int ChunkSize = 0;
	int Frequency = 0;
	bool MusicMute = false;
	bool SoundMute = false;
	bool VoiceMute = false;
	std::string fonts_path;
	std::string fx_path;
	std::string gfx_path;
	std::string maps_path;
	std::string saves_path;
	std::string sounds_path;
	std::string voices_path;
	std::string music_path;
	std::string terrain_path;
	std::string vehicles_path;
	std::string buildings_path;
};

extern Settings gSettings;

/// The values SaveSetting can write back.
enum SettingId {
	SETTING_ANIMATIONS = 0,
	SETTING_SHADOWS = 1,
	SETTING_ALPHA_EFFECTS = 2,
	SETTING_DAMAGE_EFFECTS = 3,
	SETTING_DAMAGE_EFFECTS_VEHICLES = 4,
	SETTING_MAKE_TRACKS = 5,
	SETTING_AUTOSAVE = 6,
	SETTING_PLAYER_NAME = 7,
	SETTING_IP = 8,
	SETTING_PORT = 9,
	SETTING_MUSIC_MUTE = 10,
	SETTING_VOICE_MUTE = 11,
	SETTING_SOUND_MUTE = 12,
	SETTING_MUSIC_VOL = 13,
	SETTING_VOICE_VOL = 14,
	SETTING_SOUND_VOL = 15,
	SETTING_SCROLL_SPEED = 16,
};

class TiXmlNode;

/// Reads "orv.xml" into gSettings; 0 read (missing or unusable values take defaults, with a
/// warning naming the node), -1 missing or broken.
int ReadSettings();
/// Writes the current value of one setting back into "orv.xml"; 1 written, -1 not.
int SaveSetting(int id);
/// Sets the node's attribute of that kind ("YN", "Num" or "Text") from the matching value.
void WriteSettingAttribute(TiXmlNode* node, const char* kind, bool yes, int number, const std::string& text);
/// True when every number of the record lies where the program can work with it: what
/// ReadSettings leaves behind, whatever the file held.
bool SettingsUsable(const Settings& settings);
/// True for a screen size every screen can be laid out on and SDL can make.
bool ScreenSizeUsable(int width, int height);
/// Making a new configuration file is not available: always -1.
int CreateSettingsFile();
