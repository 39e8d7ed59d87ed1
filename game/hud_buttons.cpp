// The HUD's command buttons: their faces, the click test of the command-button bar (a
// button looks pressed while held and acts on release over it) and of the toggle boxes.
#include "game/hud.h"

#include "core/language_pack.h"
#include "core/sound.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/text_input.h"
#include "menus/load_save_menu.h"
#include "menus/preferences_dialog.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

/// The mouse button mask of the last CheckButtons pass that got past its area test.
int gHudLastButtons = 0;

namespace {

/// How a command button's label is drawn.
enum LabelStyle { LABEL_PLAIN, LABEL_SHADOWED };

/// One command button's face: where it stands, its two sheet faces and its label.
struct ButtonFace {
	SDL_Rect to;
	Sint16 up_x, up_y;
	Sint16 down_x, down_y;
	const char* label;  ///< a language key when it starts with "Text~", else drawn as it is
	LabelStyle style;
};

const ButtonFace kSettingsFace = {{86, 4, 67, 20}, 0, 169, 195, 0, "Text~Hud~Settings", LABEL_SHADOWED};
const ButtonFace kVideoStopFace = {{146, 143, 19, 19}, 19, 132, 176, 0, "", LABEL_PLAIN};
const ButtonFace kVideoPlayFace = {{146, 123, 19, 18}, 0, 132, 157, 0, "", LABEL_PLAIN};
const ButtonFace kHelpFace = {{20, 250, 26, 24}, 268, 151, 366, 0, "", LABEL_PLAIN};
const ButtonFace kChatFace = {{51, 252, 49, 20}, 245, 130, 210, 21, "Text~Hud~Chat", LABEL_SHADOWED};
const ButtonFace kLogFace = {{101, 252, 49, 20}, 196, 129, 160, 21, "Text~Hud~Log", LABEL_SHADOWED};
const ButtonFace kEndFace = {{391, 4, 70, 17}, 0, 151, 22, 21, "Text~Hud~End", LABEL_PLAIN};
const ButtonFace kProceedFace = {{99, 227, 25, 24}, 132, 172, 262, 0, "Text~Hud~Proceed", LABEL_PLAIN};
const ButtonFace kNextFace = {{124, 227, 39, 23}, 158, 172, 288, 0, ">>  ", LABEL_PLAIN};
const ButtonFace kPrevFace = {{60, 227, 38, 23}, 198, 172, 327, 0, "  <<", LABEL_PLAIN};
const ButtonFace kCenterFace = {{4, 227, 21, 22}, 139, 149, 0, 21, "", LABEL_PLAIN};
const ButtonFace kFilesFace = {{17, 3, 67, 20}, 71, 151, 93, 21, "Text~Hud~Files", LABEL_SHADOWED};

/// Stores the pressed state and draws the face.
void DrawFace(const ButtonFace& face, unsigned char& byte, bool pressed) {
	byte = pressed ? 1 : 0;
	SDL_Rect from = {pressed ? face.down_x : face.up_x, pressed ? face.down_y : face.up_y, face.to.w, face.to.h};
	const std::string key = face.label;
	const std::string label = key.compare(0, 5, "Text~") == 0 ? gLanguagePack.Translate(key) : key;
	Hud::DrawLabelledButton(from, face.to, label, pressed, face.style == LABEL_SHADOWED);
}

/// A hit rectangle of the bar, both bounds inclusive.
struct HitBox {
	int x1, x2, y1, y2;
	bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

/// The selected vehicle's suspended move job goes on: a client asks the host for the path,
/// elsewhere the job starts at once.
void ProceedSelected() {
	Vehicle* const vehicle = gGame->selected_vehicle;
	if (!vehicle || !vehicle->mjob || !vehicle->mjob->suspended || vehicle->data.speed == 0) return;
	TcpLink* const link = gGame->engine->network;
	if (link && !link->is_host) {
		vehicle->mjob->MarkFinished();
		vehicle->mjob = nullptr;
		vehicle->mj_active = 0;
		const bool plane = vehicle->data.movement_kind == MOVEMENT_AIR;
		SendMoveJobControl(link, vehicle->posY * gGame->map->size + vehicle->posX, plane, MSG_RESUME_MOVE_JOB);
		return;
	}
	vehicle->mjob->CalcNextDir();
	gGame->engine->ActivateMoveJob(vehicle->mjob);
}

/// Selects the active player's next (or previous) vehicle and centres the view on it; a
/// selected building stays selected.
void SelectNeighbourVehicle(bool next) {
	Player* const player = gGame->active_player;
	if (!player) return;
	Vehicle* const vehicle = next ? player->GetNextVehicle() : player->GetPrevVehicle();
	if (!vehicle) return;
	if (gGame->selected_vehicle) {
		gGame->selected_vehicle->Deselect();
		StopLoopEffect(gGame->unit_sound_channel);
	}
	vehicle->Select();
	vehicle->Center();
	gGame->unit_sound_channel = vehicle->PlayStatusSound();
	gGame->selected_vehicle = vehicle;
}

/// Centres the view on the selected unit, if any.
void CenterSelected() {
	if (gGame->selected_vehicle) gGame->selected_vehicle->Center();
	else if (gGame->selected_building) gGame->selected_building->Center();
}

}  // namespace

void Hud::DrawSettingsButton(bool pressed) { DrawFace(kSettingsFace, settings_pressed, pressed); }
void Hud::DrawVideoStopButton(bool pressed) { DrawFace(kVideoStopFace, video_stop_pressed, pressed); }
void Hud::DrawVideoPlayButton(bool pressed) { DrawFace(kVideoPlayFace, video_play_pressed, pressed); }
void Hud::DrawHelpButton(bool pressed) { DrawFace(kHelpFace, help_pressed, pressed); }
void Hud::DrawChatButton(bool pressed) { DrawFace(kChatFace, chat_pressed, pressed); }
void Hud::DrawLogButton(bool pressed) { DrawFace(kLogFace, log_pressed, pressed); }
void Hud::DrawEndButton(bool pressed) { DrawFace(kEndFace, end_pressed, pressed); }
void Hud::DrawProceedButton(bool pressed) { DrawFace(kProceedFace, proceed_pressed, pressed); }
void Hud::DrawNextButton(bool pressed) { DrawFace(kNextFace, next_pressed, pressed); }
void Hud::DrawPrevButton(bool pressed) { DrawFace(kPrevFace, prev_pressed, pressed); }
void Hud::DrawCenterButton(bool pressed) { DrawFace(kCenterFace, center_pressed, pressed); }
void Hud::DrawFilesButton(bool pressed) { DrawFace(kFilesFace, files_pressed, pressed); }

void Hud::CheckButtons() {
	if (!gMouse || !gGame) return;
	const int x = gMouse->x;
	const int y = gMouse->y;
	const int buttons = gMouse->GetButtons();
	// The right button alone presses nothing.
	const bool held = buttons != 0 && buttons != 4;
	if (y > 274 || (x > 179 && y > 22)) return;
	// The right button alone releases nothing either.
	const bool released = !held && gHudLastButtons != 0 && gHudLastButtons != 4;

	/// One button of the bar in the order it is tested.
	struct Entry {
		HitBox hit;
		void (Hud::*draw)(bool);
		unsigned char Hud::*pressed;
		int action;
	};
	enum {
		ACT_SETTINGS, ACT_VIDEO_STOP, ACT_VIDEO_PLAY, ACT_HELP, ACT_CHAT, ACT_LOG, ACT_END, ACT_PROCEED, ACT_NEXT,
		ACT_PREV, ACT_CENTER, ACT_FILES,
	};
	static const Entry kEntries[] = {
		{{86, 153, 4, 22}, &Hud::DrawSettingsButton, &Hud::settings_pressed, ACT_SETTINGS},
		{{146, 163, 143, 160}, &Hud::DrawVideoStopButton, &Hud::video_stop_pressed, ACT_VIDEO_STOP},
		{{146, 163, 123, 139}, &Hud::DrawVideoPlayButton, &Hud::video_play_pressed, ACT_VIDEO_PLAY},
		{{20, 45, 250, 273}, &Hud::DrawHelpButton, &Hud::help_pressed, ACT_HELP},
		{{51, 99, 252, 271}, &Hud::DrawChatButton, &Hud::chat_pressed, ACT_CHAT},
		{{102, 149, 252, 271}, &Hud::DrawLogButton, &Hud::log_pressed, ACT_LOG},
		{{392, 459, 5, 19}, &Hud::DrawEndButton, &Hud::end_pressed, ACT_END},
		{{99, 123, 227, 250}, &Hud::DrawProceedButton, &Hud::proceed_pressed, ACT_PROCEED},
		{{124, 162, 227, 249}, &Hud::DrawNextButton, &Hud::next_pressed, ACT_NEXT},
		{{60, 97, 227, 249}, &Hud::DrawPrevButton, &Hud::prev_pressed, ACT_PREV},
		{{4, 25, 227, 248}, &Hud::DrawCenterButton, &Hud::center_pressed, ACT_CENTER},
		{{17, 83, 3, 22}, &Hud::DrawFilesButton, &Hud::files_pressed, ACT_FILES},
	};
	for (const Entry& entry : kEntries) {
		const bool inside = entry.hit.Holds(x, y);
		const bool is_end = entry.action == ACT_END;
		if (inside && held) {
			(this->*entry.draw)(true);
		} else if (inside && released) {
			if (is_end) {
				// EndTurn plays its own sound and keeps the button down.
				if (!turn_ended) EndTurn();
				continue;
			}
			PlaySound(gSounds.HudButton);
			switch (entry.action) {
			case ACT_SETTINGS:
				gGame->rename_active = false;
				gGame->chat_active = false;
				ShowPreferencesDialog();
				break;
			case ACT_VIDEO_STOP: video_playing = 0; break;
			case ACT_VIDEO_PLAY: video_playing = 1; break;
			case ACT_HELP: gGame->help_mode = true; break;
			case ACT_CHAT:
				gGame->chat_active = true;
				gInputText.clear();
				break;
			case ACT_LOG: gGame->AddMessage(gLanguagePack.Translate("Text~Error_Messages~INFO_Not_Implemented")); break;
			case ACT_PROCEED: ProceedSelected(); break;
			case ACT_NEXT: SelectNeighbourVehicle(true); break;
			case ACT_PREV: SelectNeighbourVehicle(false); break;
			case ACT_CENTER: CenterSelected(); break;
			case ACT_FILES:
				// The save name is typed there: no name or chat line of the game takes the keys.
				gGame->rename_active = false;
				gGame->chat_active = false;
				RunLoadSaveMenu(true);
				break;
			}
			// The action may have ended the game under the button (a loaded game).
			if (!gGame) return;
			(this->*entry.draw)(false);
		} else if (!inside && this->*entry.pressed) {
			if (!is_end || !turn_ended) (this->*entry.draw)(false);
		}
	}
	gHudLastButtons = buttons;
}

void Hud::CheckToggleClick() {
	if (!gMouse) return;
	const int x = gMouse->x;
	const int y = gMouse->y;
	if (x >= 170) return;
	/// The click boxes in the order they win, with the setter and the byte they toggle.
	struct Toggle {
		HitBox hit;
		void (Hud::*set)(bool);
		unsigned char Hud::*byte;
	};
	static const Toggle kToggleClicks[] = {
		{{136, 163, 413, 441}, &Hud::SetMinimapFilter, &Hud::minimap_filter},
		{{136, 163, 387, 415}, &Hud::SetMinimapFog, &Hud::minimap_fog},
		{{112, 167, 332, 349}, &Hud::SetFog, &Hud::fog},
		{{112, 167, 314, 331}, &Hud::SetGrid, &Hud::grid},
		{{112, 167, 296, 313}, &Hud::SetScan, &Hud::scan},
		{{57, 112, 332, 349}, &Hud::SetRange, &Hud::range},
		{{57, 112, 314, 331}, &Hud::SetAmmo, &Hud::ammo},
		{{57, 112, 296, 313}, &Hud::SetHitpoints, &Hud::hitpoints},
		{{0, 55, 332, 349}, &Hud::SetColour, &Hud::colour},
		{{0, 55, 314, 331}, &Hud::SetStatus, &Hud::status},
		{{0, 55, 296, 313}, &Hud::SetSurvey, &Hud::survey},
		{{32, 52, 227, 248}, &Hud::SetLock, &Hud::lock},
	};
	for (const Toggle& toggle : kToggleClicks) {
		if (!toggle.hit.Holds(x, y)) continue;
		(this->*toggle.set)(!(this->*toggle.byte));
		return;
	}
}
