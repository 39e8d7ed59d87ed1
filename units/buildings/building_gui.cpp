// The selected building in the game screen: the view centred on it, its picture and its
// values in the unit panel.
#include "units/buildings/building.h"

#include "core/flic.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/unit_panel.h"

void Building::Center() const {
	Hud* const hud = gGame ? gGame->hud : nullptr;
	if (!hud) return;
	const int zoom = hud->zoom > 0 ? hud->zoom : 64;
	const int half_view = static_cast<int>(224.0 / zoom * 64);
	hud->offset_x = posX * 64 - half_view + 32;
	hud->offset_y = posY * 64 - half_view + 32;
	gGame->map_dirty = true;
	hud->DoScroll(0);
}

void Building::Select() {
	selected = true;
	if (gGame) {
		// A building has no video: the unit panel shows the type's still picture instead.
		if (gGame->unit_video) {
			FlicClose(gGame->unit_video);
			gGame->unit_video = nullptr;
			gGame->unit_video_file.clear();
		}
		if (typ && gGame->unit_picture != typ->video) gGame->unit_picture = typ->video;
	}
	if (!is_working) PlaySound(gSounds.HudButton);
	ShowDetails();
}

void Building::Deselect() {
	DropSelection();
	ClearUnitName();
}

// The values panel belongs to the unit panel of the HUD, which does not draw buildings yet.
void Building::ShowDetails() {}
