// The preferences dialog: a 400 x 422 picture in the middle of the screen with three
// volume sliders and their mute boxes, the player's name, six display switches, the
// scroll speed slider, the autosave box, Cancel and Done. Every pass steps the running
// game, so the world goes on while the player chooses.
#include "menus/preferences_dialog.h"

#include "core/file_helpers.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/text_input.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "net/senders.h"
#include "world/engine.h"
#include "world/player.h"

const char* const kPreferencesPicture = "gfx\\dialog5.pcx";

namespace {

/// A rectangle relative to the dialog's corner.
struct Box {
	int x, y, w, h;
	bool Holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The places of the dialog, relative to its corner.
const Box kNameField = {116, 154, 184, 17};
const int kNameX = 122, kNameY = 158;
/// The typed name with its cursor never grows wider than this.
const int kNameWidth = 178;
const Box kCancelButton = {118, 383, 77, 24};
const Box kDoneButton = {208, 383, 77, 24};
/// The clean strip copied over the name row when the picture is loaded.
const SDL_Rect kCleanStrip = {108, 12, 186, 18};
const int kCleanStripTargetY = 154;

// The check box faces and the slider parts on the HUD sheet.
const int kBoxWidth = 18, kBoxHeight = 17;
const SDL_Rect kBoxSet = {393, 64, 18, 17};
const SDL_Rect kBoxClear = {393, 46, 18, 17};
const SDL_Rect kTrack = {334, 82, 58, 3};
const SDL_Rect kKnob = {412, 46, 14, 17};
/// The knob's travel in pixels, and the width of its repainted area.
const int kSliderTravel = 57;
const int kSliderAreaWidth = 71;
const int kSliderAreaHeight = 17;

/// A slider: its reference point and the setting it moves.
struct Slider {
	int x, y;
	int Settings::*value;
	bool volume;  ///< a volume (0..128, shown x 2), else the scroll speed (shown x 5)
};
const Slider kSliders[] = {
	{140, 81, &Settings::MusicVol, true},
	{140, 101, &Settings::SoundVol, true},
	{140, 121, &Settings::VoiceVol, true},
	{140, 261, &Settings::ScrollSpeed, false},
};
const int kMusicSlider = 0;

/// A check box: its place and the switch it toggles.
struct CheckBox {
	int x, y;
	bool Settings::*value;
};
/// In the order a press tests them (the name field comes between alpha and damage).
const CheckBox kBoxesBeforeName[] = {
	{210, 73, &Settings::MusicMute}, {210, 93, &Settings::SoundMute}, {210, 113, &Settings::VoiceMute},
	{25, 290, &Settings::EnableAutosave}, {25, 193, &Settings::EnableAnimations}, {25, 213, &Settings::EnableShadows},
	{25, 233, &Settings::EnableAlphaEffects},
};
const CheckBox kBoxesAfterName[] = {
	{210, 193, &Settings::EnableDamageEffects}, {210, 213, &Settings::EnableDamageEffectsVehicles},
	{210, 233, &Settings::EnableMakeTracks},
};

/// A fixed label: its language key (with a colon appended when asked) and place.
struct Label {
	const char* key;
	int x, y;
	bool colon;
};
const Label kLabels[] = {
	{"Text~Settings~Volume", 25, 56, true}, {"Text~Settings~Music", 25, 76, false},
	{"Text~Settings~Disable", 235, 76, false}, {"Text~Settings~Effects", 25, 96, false},
	{"Text~Settings~Disable", 235, 96, false}, {"Text~Settings~Voices", 25, 116, false},
	{"Text~Settings~Disable", 235, 116, false}, {"Text~Title~Player_Name", 25, 158, false},
	{"Text~Settings~Animation", 50, 197, false}, {"Text~Settings~Shadows", 50, 217, false},
	{"Text~Settings~Alphaeffects", 50, 237, false}, {"Text~Settings~ShowDamage", 235, 197, false},
	{"Text~Settings~ShowDamageVehicle", 235, 217, false}, {"Text~Settings~Tracks", 235, 237, false},
	{"Text~Settings~Scrollspeed", 25, 257, false}, {"Text~Settings~Autosave", 50, 294, false},
};

/// The dialog's corner on a screen.
int CornerX() { return gSettings.screen_width / 2 - kPreferencesWidth / 2; }
int CornerY() { return gSettings.screen_height / 2 - kPreferencesHeight / 2; }

/// The value a slider shows on its 0..255 scale.
int ShownValue(const Slider& slider) {
	const int value = gSettings.*slider.value;
	return slider.volume ? value * 2 : value * 5;
}

/// Copies a rectangle of the picture to the same place of the dialog on the back buffer.
void Repaint(SDL_Surface* picture, const Box& box) {
	SDL_Rect from = {Sint16(box.x), Sint16(box.y), Uint16(box.w), Uint16(box.h)};
	SDL_Rect to = {Sint16(CornerX() + box.x), Sint16(CornerY() + box.y), 0, 0};
	SDL_BlitSurface(picture, &from, gBuffer, &to);
}

/// One open dialog: the old values, the typed name and the buttons' states.
class PreferencesDialog {
public:
	PreferencesDialog() : old(TakePreferences()), old_name(gGame->active_player ? gGame->active_player->name : "") {}
	~PreferencesDialog() {
		if (picture) SDL_FreeSurface(picture);
	}
	PreferencesDialog(const PreferencesDialog&) = delete;
	PreferencesDialog& operator=(const PreferencesDialog&) = delete;

	void Run();

private:
	void Open();
	void DrawAll();
	void DrawName(bool cursor);
	/// One pass of the name's typing.
	void Type(Uint8* keys);
	/// The slider under a held button follows the pointer.
	void DragSliders();
	/// A press on a box or the name field.
	void Press();
	/// The held look and the release of one of the two buttons; true when it was let go.
	bool FollowButton(const Box& box, const char* key, bool& held);
	void FinishDone();
	void FinishCancel();
	/// The name the active player now has, as typed (without "#", which would split the
	/// game messages it travels in).
	void TakeName(const std::string& typed);
	int X(int x) const { return CornerX() + x; }
	int Y(int y) const { return CornerY() + y; }

	const PreferenceValues old;
	const std::string old_name;
	SDL_Surface* picture = nullptr;
	bool typing = false;
	bool cursor_shown = true;
	bool done_held = false;
	bool cancel_held = false;
	int x = 0, y = 0, buttons = 0;
	int last_x = 0, last_y = 0, last_buttons = 0;
};

void PreferencesDialog::Open() {
	picture = SDL_CreateRGBSurface(SDL_SWSURFACE, kPreferencesWidth, kPreferencesHeight, 32, 0, 0, 0, 0);
	if (picture) SDL_FillRect(picture, nullptr, 0);
	if (gSettings.EnableAlphaEffects && gGraphics.dim_overlay) SDL_BlitSurface(gGraphics.dim_overlay, nullptr, gBuffer, nullptr);
	if (picture && FileExists(kPreferencesPicture) && LoadPcxInto(kPreferencesPicture, picture) >= 0) {
		SDL_Rect from = kCleanStrip;
		SDL_Rect to = {kCleanStrip.x, Sint16(kCleanStripTargetY), 0, 0};
		SDL_BlitSurface(picture, &from, picture, &to);
	}
	if (picture) {
		SDL_Rect to = {Sint16(CornerX()), Sint16(CornerY()), 0, 0};
		SDL_BlitSurface(picture, nullptr, gBuffer, &to);
	}
	DrawAll();
	PresentWithCursor();
	gMouse->SaveBackground(gBuffer);
}

void PreferencesDialog::DrawAll() {
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Cancel"), false, X(kCancelButton.x), Y(kCancelButton.y), gBuffer);
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), false, X(kDoneButton.x), Y(kDoneButton.y), gBuffer);
	if (gFontSet) {
		gFontSet->ShowTextCentered(X(200), Y(15), gLanguagePack.Translate("Text~Settings~Preferences"), FONT_NORMAL, gBuffer);
		for (const Label& label : kLabels) {
			const std::string text = gLanguagePack.Translate(label.key) + (label.colon ? ":" : "");
			gFontSet->ShowText(X(label.x), Y(label.y), text, FONT_NORMAL, gBuffer);
		}
	}
	for (const Slider& slider : kSliders) DrawSlider(picture, X(slider.x), Y(slider.y), ShownValue(slider), gBuffer);
	for (const CheckBox& box : kBoxesBeforeName) DrawCheckbox(X(box.x), Y(box.y), gSettings.*box.value, gBuffer);
	for (const CheckBox& box : kBoxesAfterName) DrawCheckbox(X(box.x), Y(box.y), gSettings.*box.value, gBuffer);
	DrawName(false);
}

void PreferencesDialog::DrawName(bool cursor) {
	if (picture) Repaint(picture, kNameField);
	const std::string name = typing ? gInputText : (gGame->active_player ? gGame->active_player->name : "");
	if (gFontSet) gFontSet->ShowText(X(kNameX), Y(kNameY), cursor ? name + "_" : name, FONT_NORMAL, gBuffer);
}

void PreferencesDialog::TakeName(const std::string& typed) {
	if (gGame->active_player) gGame->active_player->name = StripMessageSeparators(typed);
}

void PreferencesDialog::Type(Uint8* keys) {
	if (!typing) return;
	const bool changed = ReadTextInput(keys);
	if (!changed && !gTimer200ms) return;
	if (gInputDone) {
		typing = false;
		TakeName(gInputText);
		DrawName(false);
	} else {
		if (gFontSet && !gInputText.empty() && gFontSet->GetTextLen(gInputText + "_", FONT_NORMAL) > kNameWidth) {
			gInputText.pop_back();
		}
		if (gTimer200ms) cursor_shown = !cursor_shown;
		DrawName(cursor_shown);
	}
	PresentScreen();
	gMouse->Draw(false, gScreen);
}

void PreferencesDialog::DragSliders() {
	if (buttons == 0 || (x == last_x && y == last_y && last_buttons != 0)) return;
	for (int i = 0; i < int(sizeof kSliders / sizeof kSliders[0]); ++i) {
		const Slider& slider = kSliders[i];
		const int left = X(slider.x);
		const int top = Y(slider.y);
		if (x < left || x >= left + kSliderTravel || y < top - 7 || y > top + 10) continue;
		gSettings.*slider.value = slider.volume ? SliderVolume(x - left) : SliderScrollSpeed(x - left);
		DrawSlider(picture, left, top, ShownValue(slider), gBuffer);
		PresentWithCursor();
		if (i == kMusicSlider) SetMusicVolume(gSettings.MusicVol);
		return;
	}
}

void PreferencesDialog::Press() {
	if (buttons == 0 || last_buttons != 0) return;
	auto press_box = [this](const CheckBox& box) {
		if (x < X(box.x) || x >= X(box.x) + kBoxWidth || y < Y(box.y) || y >= Y(box.y) + kBoxHeight) return false;
		bool& value = gSettings.*box.value;
		value = !value;
		DrawCheckbox(X(box.x), Y(box.y), value, gBuffer);
		PresentWithCursor();
		if (box.value == &Settings::MusicMute) {
			if (value) StopMusic();
			else StartRandomMusic();
		}
		return true;
	};
	for (const CheckBox& box : kBoxesBeforeName) {
		if (press_box(box)) return;
	}
	if (kNameField.Holds(x - CornerX(), y - CornerY())) {
		if (typing) return;
		typing = true;
		gInputText = gGame->active_player ? gGame->active_player->name : "";
		DrawName(true);
		PresentWithCursor();
		return;
	}
	for (const CheckBox& box : kBoxesAfterName) {
		if (press_box(box)) return;
	}
}

bool PreferencesDialog::FollowButton(const Box& box, const char* key, bool& held) {
	const bool inside = box.Holds(x - CornerX(), y - CornerY());
	if (inside && buttons != 0 && !held) {
		PlaySound(gSounds.MenuButton);
		DrawSmallButton(gLanguagePack.Translate(key), true, X(box.x), Y(box.y), gBuffer);
		PresentWithCursor();
		held = true;
	} else if (inside && buttons == 0 && last_buttons != 0) {
		return true;
	} else if (!inside && held) {
		DrawSmallButton(gLanguagePack.Translate(key), false, X(box.x), Y(box.y), gBuffer);
		PresentWithCursor();
		held = false;
	}
	return false;
}

void PreferencesDialog::FinishDone() {
	if (typing) TakeName(gInputText);
	Player* const player = gGame->active_player;
	const std::string name = player ? player->name : old_name;
	const bool renamed = name != old_name;
	if (renamed && gGame->engine->network) SendRenamePlayer(gGame->engine->network, player->number, name);
	SaveChangedPreferences(old);
	// A hot-seat player's name is his alone: the configured name stays.
	if (renamed && !gGame->hot_seat) {
		gSettings.PlayerName = name;
		SaveSetting(SETTING_PLAYER_NAME);
	}
}

void PreferencesDialog::FinishCancel() {
	RestorePreferences(old);
	if (gGame->active_player) gGame->active_player->name = old_name;
	SetMusicVolume(gSettings.MusicVol);
}

void PreferencesDialog::Run() {
	Open();
	for (;;) {
		gGame->engine->Run();
		Game::UpdateTimers();
		PumpEvents();
		Type(GetKeyState());
		gMouse->UpdatePos();
		buttons = gMouse->GetButtons();
		x = gMouse->x;
		y = gMouse->y;
		if (x != last_x || y != last_y) gMouse->Draw(true, gScreen);
		DragSliders();
		Press();
		if (FollowButton(kDoneButton, "Text~Button~Done", done_held)) {
			FinishDone();
			return;
		}
		if (FollowButton(kCancelButton, "Text~Button~Cancel", cancel_held)) {
			FinishCancel();
			return;
		}
		last_x = x;
		last_y = y;
		last_buttons = buttons;
		Delay(1);
	}
}

}  // namespace

int SliderVolume(int offset) {
	return 2 * offset;
}

int SliderScrollSpeed(int offset) {
	return offset * 255 / kSliderTravel / 5;
}

void DrawSlider(SDL_Surface* picture, int x, int y, int value, SDL_Surface* destination) {
	if (!destination) return;
	if (picture) {
		// The knob's whole travel comes back from the picture where it lies.
		const int px = gSettings.screen_width / 2 - picture->w / 2;
		const int py = gSettings.screen_height / 2 - picture->h / 2;
		SDL_Rect from = {Sint16(x - px - 6), Sint16(y - py - 7), Uint16(kSliderAreaWidth), Uint16(kSliderAreaHeight)};
		SDL_Rect to = {Sint16(x - 6), Sint16(y - 7), 0, 0};
		SDL_BlitSurface(picture, &from, destination, &to);
	}
	if (!gGraphics.hud_stuff) return;
	SDL_Rect track = kTrack;
	SDL_Rect track_to = {Sint16(x - 6), Sint16(y), 0, 0};
	SDL_BlitSurface(gGraphics.hud_stuff, &track, destination, &track_to);
	SDL_Rect knob = kKnob;
	SDL_Rect knob_to = {Sint16(x - 6 + value * kSliderTravel / 255), Sint16(y - 7), 0, 0};
	SDL_BlitSurface(gGraphics.hud_stuff, &knob, destination, &knob_to);
}

void DrawCheckbox(int x, int y, bool set, SDL_Surface* destination) {
	if (!destination || !gGraphics.hud_stuff) return;
	SDL_Rect from = set ? kBoxSet : kBoxClear;
	SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
	SDL_BlitSurface(gGraphics.hud_stuff, &from, destination, &to);
}

PreferenceValues TakePreferences() {
	const Settings& s = gSettings;
	return {s.MusicMute, s.SoundMute, s.VoiceMute, s.EnableAutosave, s.EnableAnimations, s.EnableShadows,
		s.EnableAlphaEffects, s.ScrollSpeed, s.MusicVol, s.SoundVol, s.VoiceVol, s.EnableDamageEffects,
		s.EnableDamageEffectsVehicles, s.EnableMakeTracks};
}

void RestorePreferences(const PreferenceValues& v) {
	Settings& s = gSettings;
	s.MusicMute = v.music_mute;
	s.SoundMute = v.sound_mute;
	s.VoiceMute = v.voice_mute;
	s.EnableAutosave = v.autosave;
	s.EnableAnimations = v.animations;
	s.EnableShadows = v.shadows;
	s.EnableAlphaEffects = v.alpha_effects;
	s.ScrollSpeed = v.scroll_speed;
	s.MusicVol = v.music_vol;
	s.SoundVol = v.sound_vol;
	s.VoiceVol = v.voice_vol;
	s.EnableDamageEffects = v.damage_effects;
	s.EnableDamageEffectsVehicles = v.damage_effects_vehicles;
	s.EnableMakeTracks = v.make_tracks;
}

int SaveChangedPreferences(const PreferenceValues& old) {
	const PreferenceValues now = TakePreferences();
	const struct {
		bool changed;
		int id;
	} order[] = {
		{now.music_mute != old.music_mute, SETTING_MUSIC_MUTE},
		{now.sound_mute != old.sound_mute, SETTING_SOUND_MUTE},
		{now.voice_mute != old.voice_mute, SETTING_VOICE_MUTE},
		{now.autosave != old.autosave, SETTING_AUTOSAVE},
		{now.animations != old.animations, SETTING_ANIMATIONS},
		{now.shadows != old.shadows, SETTING_SHADOWS},
		{now.alpha_effects != old.alpha_effects, SETTING_ALPHA_EFFECTS},
		{now.scroll_speed != old.scroll_speed, SETTING_SCROLL_SPEED},
		{now.music_vol != old.music_vol, SETTING_MUSIC_VOL},
		{now.sound_vol != old.sound_vol, SETTING_SOUND_VOL},
		{now.voice_vol != old.voice_vol, SETTING_VOICE_VOL},
		{now.damage_effects != old.damage_effects, SETTING_DAMAGE_EFFECTS},
		{now.damage_effects_vehicles != old.damage_effects_vehicles, SETTING_DAMAGE_EFFECTS_VEHICLES},
		{now.make_tracks != old.make_tracks, SETTING_MAKE_TRACKS},
	};
	int written = 0;
	for (const auto& entry : order) {
		if (!entry.changed) continue;
		SaveSetting(entry.id);
		written++;
	}
	return written;
}

void ShowPreferencesDialog() {
	if (!gGame || !gGame->engine || !gMouse) return;
	{
		PreferencesDialog dialog;
		dialog.Run();
	}
	gGame->hud_dirty = true;
	gGame->map_dirty = true;
	gGame->screen_dirty = true;
}
