#include "interface/root_files.h"

#include <string>

#include "interface/bitmap_font.h"
#include "interface/fonts.h"
#include "interface/output.h"
#include "interface/space_art.h"
#include "interface/title_text.h"
#include "interface/ui_kit.h"

namespace {

/// The player's "orv.xml": every node the game reads, at its default.
std::string Settings() {
	return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
		"<Options>\n"
		"\t<Start>\n"
		"\t\t<Resolution Num=\"640.480\" />\n"
		"\t\t<ColourDepth Num=\"32\" />\n"
		"\t\t<Intro YN=\"No\" />\n"
		"\t\t<Windowmode YN=\"Yes\" />\n"
		"\t\t<Fastmode YN=\"No\" />\n"
		"\t\t<Language Text=\"ENG\" />\n"
		"\t</Start>\n"
		"\t<Game>\n"
		"\t\t<EnableAutosave YN=\"Yes\" />\n"
		"\t\t<EnableDebug YN=\"No\" />\n"
		"\t\t<EnableAnimations YN=\"Yes\" />\n"
		"\t\t<EnableShadows YN=\"Yes\" />\n"
		"\t\t<EnableAlphaEffects YN=\"Yes\" />\n"
		"\t\t<EnableDescribtions YN=\"Yes\" />\n"
		"\t\t<EnableDamageEffects YN=\"Yes\" />\n"
		"\t\t<EnableDamageEffectsVehicles YN=\"Yes\" />\n"
		"\t\t<EnableMakeTracks YN=\"Yes\" />\n"
		"\t\t<ScrollSpeed Num=\"32\" />\n"
		"\t\t<Net>\n"
		"\t\t\t<IP Text=\"127.0.0.1\" />\n"
		"\t\t\t<Port Num=\"58600\" />\n"
		"\t\t\t<PlayerName Text=\"Mechkommandant\" />\n"
		"\t\t</Net>\n"
		"\t\t<Sound>\n"
		"\t\t\t<Enabled YN=\"Yes\" />\n"
		"\t\t\t<MusicMute YN=\"No\" />\n"
		"\t\t\t<SoundMute YN=\"No\" />\n"
		"\t\t\t<VoiceMute YN=\"No\" />\n"
		"\t\t\t<MusicVol Num=\"128\" />\n"
		"\t\t\t<SoundVol Num=\"128\" />\n"
		"\t\t\t<VoiceVol Num=\"128\" />\n"
		"\t\t\t<ChunkSize Num=\"2048\" />\n"
		"\t\t\t<Frequency Num=\"44100\" />\n"
		"\t\t</Sound>\n"
		"\t\t<Paths>\n"
		"\t\t\t<Fonts Text=\"fonts\" />\n"
		"\t\t\t<FX Text=\"fx\" />\n"
		"\t\t\t<GFX Text=\"gfx\" />\n"
		"\t\t\t<Maps Text=\"maps\" />\n"
		"\t\t\t<Saves Text=\"saves\" />\n"
		"\t\t\t<Sounds Text=\"sounds\" />\n"
		"\t\t\t<Voices Text=\"voices\" />\n"
		"\t\t\t<Music Text=\"music\" />\n"
		"\t\t\t<Terrain Text=\"terrain\" />\n"
		"\t\t\t<Vehicles Text=\"vehicles\" />\n"
		"\t\t\t<Buildings Text=\"buildings\" />\n"
		"\t\t</Paths>\n"
		"\t</Game>\n"
		"</Options>\n";
}

/// Every action with its default key, in the order the game reads them.
std::string Keys() {
	static const char* const kKeys[30][2] = {
		{"KeyExit", "ESCAPE"}, {"KeyJumpToAction", "F1"}, {"KeyEndTurn", "RETURN"}, {"KeyChat", "TAB"},
		{"KeyScroll8a", "UP"}, {"KeyScroll8b", "KP8"}, {"KeyScroll2a", "DOWN"}, {"KeyScroll2b", "KP2"},
		{"KeyScroll6a", "RIGHT"}, {"KeyScroll6b", "KP6"}, {"KeyScroll4a", "LEFT"}, {"KeyScroll4b", "KP4"},
		{"KeyScroll7", "KP7"}, {"KeyScroll9", "KP9"}, {"KeyScroll1", "KP1"}, {"KeyScroll3", "KP3"},
		{"KeyZoomIna", "RIGHTBRACKET"}, {"KeyZoomInb", "KP_PLUS"}, {"KeyZoomOuta", "SLASH"}, {"KeyZoomOutb", "KP_MINUS"},
		{"KeyFog", "N"}, {"KeyGrid", "G"}, {"KeyScan", "S"}, {"KeyRange", "R"}, {"KeyAmmo", "M"},
		{"KeyHitpoints", "T"}, {"KeyColors", "F"}, {"KeyStatus", "P"}, {"KeySurvey", "H"}, {"KeyCalcPath", "LSHIFT"},
	};
	std::string s = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Controles>\n\t<Keys>\n";
	for (const auto& k : kKeys) s += std::string("\t\t<") + k[0] + " Text=\"" + k[1] + "\" />\n";
	// The style a file without one gets: a right click drops the selection (and with it a
	// chosen attack) or cycles through the units of its field; "OLD_SCHOOL" would make it
	// open the help page instead.
	s += "\t\t<MOUSE_STYLE Text=\"MODERN\" />\n\t</Keys>\n</Controles>\n";
	return s;
}

/// The credits, in our own words.
std::string Authors() {
	// The about box shows the file unwrapped in its small font above its OK button: at
	// most 28 characters a line and 13 lines fit.
	return "O.R.V. - a turn-based\n"
		"strategy game of planetary\n"
		"conquest.\n"
		"\n"
		"Made by the O.R.V. team.\n"
		"\n"
		"Pictures, sounds, maps and\n"
		"texts were made by the\n"
		"team's own generator. The\n"
		"letters come from the DejaVu\n"
		"fonts, the voices from the\n"
		"eSpeak NG synthesiser.\n"
		"Thanks for playing!\n";
}

/// The splash window: a planet rising at the top, the title, and a dark, calm area where
/// the loading lines are written (x 22..480, y 152..360).
Image Splash(const Fonts& fonts) {
	Image img(500, 420);
	DrawStarfield(img, 31);
	DrawPlanet(img, 400, 80, 150, 32, {30, 84, 150}, {120, 130, 70});
	for (int y = 0; y < 420; ++y)
		for (int x = 0; x < 500; ++x)
			if (x >= 14 && x < 488 && y >= 146 && y < 370) img.Set(x, y, Mix(img.Get(x, y), {6, 8, 14}, 0.86));
	ui::Bevel(img, 14, 146, 474, 224, false, 1);
	DrawTitle(img, 150, 92, "O.R.V.", 64, {255, 240, 170}, {210, 130, 30});
	fonts.big.DrawCentred(img, 150, 108, "planetary command");
	fonts.small.Draw(img, 22, 384, "made by the o.r.v. team");
	ui::Bevel(img, 0, 0, 500, 420, true, 2);
	return img;
}

/// The 32 x 32 window icon: the planet.
Image Icon() {
	Image img(32, 32);
	DrawStarfield(img, 41);
	DrawPlanet(img, 16, 16, 12, 42, {40, 100, 180}, {120, 150, 70});
	return img;
}

}  // namespace

bool WriteRootFiles(Output& out, const Fonts& fonts) {
	bool ok = out.Text("orv.xml", Settings());
	ok = out.Text("keys.xml", Keys()) && ok;
	ok = out.Text("AUTHORS.txt", Authors()) && ok;
	ok = out.Pcx("init.pcx", Splash(fonts)) && ok;
	ok = out.Bmp("OrvIcon.bmp", Icon()) && ok;
	ok = out.Folder("saves") && ok;
	return ok;
}
