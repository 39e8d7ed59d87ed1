/*
 * Turns test actions such as clicking a field, ordering through a unit's menu or ending a turn
 * into steps appended to an InputScript. Targets that depend on the view or on a unit are worked
 * out inside WaitUntil callbacks, from gGame and its HUD when the step runs, not when the script
 * is built. The callbacks hold the script and the findings by reference and vehicles by pointer,
 * so these must outlive the run.
 */
#include "tests/game/scene_clicks.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "core/input_script.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"

namespace {

/// Passes a press or a release is held, so that a pass that draws in between still sees it.
const int kHeld = 2;
/// Passes the pointer rests on a point before it clicks, for the cursor to be chosen.
const int kRest = 3;
/// The End button's centre.
const int kEndX = 426;
const int kEndY = 12;

/// The press and release at the pointer's place.
void Click(InputScript& script) {
	script.Hold(kRest).Press().Hold(kHeld).Release().Hold(kRest);
}

}  // namespace

// Quiet silences only the message; a failed check is counted either way.
void SceneFindings::Check(bool ok, const std::string& what) {
	if (ok) return;
	if (!quiet) std::cerr << scene << ": " << what << std::endl;
	count++;
}

void MarkSelectionVoices() {
	// Static because the voice pointers keep these addresses after the return. Each voice gets its
	// own mark, so voices can be told apart by pointer.
	static Mix_Chunk marks[15];
	Mix_Chunk** const voices[] = {&gVoices.disabled, &gVoices.status_yellow, &gVoices.status_red, &gVoices.no_speed,
		&gVoices.build_done1, &gVoices.build_done2, &gVoices.clearing, &gVoices.ok1, &gVoices.ok2, &gVoices.ok3,
		&gVoices.low_ammo1, &gVoices.low_ammo2, &gVoices.wachposten, &gVoices.clearing_mines, &gVoices.laying_mines};
	for (size_t i = 0; i < sizeof voices / sizeof voices[0]; i++) {
		// A voice that is already set stays, so a second call changes nothing.
		if (!*voices[i]) *voices[i] = &marks[i];
	}
}

int FirstVehicleTypeWhere(const std::function<bool(const UnitData&)>& test) {
	for (int i = 0; i < gVehicleTypeCount; i++) {
		if (test(gVehicleTypes[size_t(i)].data)) return i;
	}
	return -1;
}

int FirstBuildingTypeWhere(const std::function<bool(const UnitData&)>& test) {
	for (int i = 0; i < gBuildingTypeCount; i++) {
		if (test(gBuildingTypes[size_t(i)].data)) return i;
	}
	return -1;
}

void FieldToScreen(const Hud& hud, int field_x, int field_y, int& x, int& y) {
	// Offsets count pixels at zoom 64 and are scaled down to the current zoom. At zoom 32 with
	// offset_x 64, field 3 starts at 96 - 32 = 64 and its centre lies 80 pixels right of the
	// window's edge.
	const double scale = 64.0 / hud.zoom;
	x = kMapWindowLeft + int(field_x * hud.zoom - hud.offset_x / scale) + hud.zoom / 2;
	y = kMapWindowTop + int(field_y * hud.zoom - hud.offset_y / scale) + hud.zoom / 2;
}

void PointAtFieldStep(InputScript& script, int field_x, int field_y) {
	script.WaitUntil([&script, field_x, field_y] {
		int x = 0, y = 0;
		FieldToScreen(*gGame->hud, field_x, field_y, x, y);
		script.Warp(x, y);
		return true;
	});
	script.Hold(kRest);
}

void ClickFieldStep(InputScript& script, int field_x, int field_y) {
	PointAtFieldStep(script, field_x, field_y);
	Click(script);
}

void ClickPointStep(InputScript& script, int x, int y) {
	script.Move(x, y);
	Click(script);
}

void ClickVehicleStep(InputScript& script, const Vehicle* vehicle) {
	script.WaitUntil([&script, vehicle] {
		int x = 0, y = 0;
		FieldToScreen(*gGame->hud, vehicle->posX, vehicle->posY, x, y);
		script.Warp(x, y);
		return true;
	});
	Click(script);
}

void ClickMenuEntryStep(InputScript& script, const Vehicle* vehicle, UnitCommand command, SceneFindings& findings) {
	script.WaitUntil([&script, vehicle, command, &findings] {
		if (!vehicle->menu_active) {
			findings.Check(false, "the command menu is not open for entry " + std::to_string(int(command)));
			// The click queued after this step still happens, so the pointer is parked in the
			// corner, away from the map.
			script.Warp(1, 1);
			return true;
		}
		const std::vector<UnitCommand> entries = vehicle->GetMenuEntries();
		const auto found = std::find(entries.begin(), entries.end(), command);
		std::string listed;
		for (UnitCommand entry : entries) listed += " " + std::to_string(int(entry));
		findings.Check(found != entries.end(), "the command menu has no entry " + std::to_string(int(command)) + ", only" + listed);
		const SDL_Rect rect = vehicle->GetMenuRect();
		const int k = int(found - entries.begin());
		// Entries are 22 pixels apart: the third one (k = 2) is clicked at rect.y + 54.
		script.Warp(found != entries.end() ? rect.x + 21 : 1, rect.y + 22 * k + 10);
		return true;
	});
	Click(script);
}

// The first click selects the vehicle and the second opens its menu; pass select as false when it
// is already selected.
void OrderByMenuStep(InputScript& script, const Vehicle* vehicle, UnitCommand command, SceneFindings& findings, bool select) {
	if (select) ClickVehicleStep(script, vehicle);
	ClickVehicleStep(script, vehicle);
	ClickMenuEntryStep(script, vehicle, command, findings);
}

void EndTurnStep(InputScript& script) {
	// Shared, since both callbacks run after this function has returned.
	auto before = std::make_shared<int>(0);
	script.WaitUntil([before] {
		*before = gGame->round;
		return true;
	});
	ClickPointStep(script, kEndX, kEndY);
	script.WaitUntil([before] { return gGame->round > *before; });
}

void CheckStep(InputScript& script, std::function<void()> check) {
	script.WaitUntil([check] {
		check();
		return true;
	});
}

void LeaveStep(InputScript& script) {
	script.WaitUntil([] {
		gGame->leave = true;
		return true;
	});
}
