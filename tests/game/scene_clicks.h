#pragma once
// What the scene tests that play the game by clicks share: the script steps a player makes
// on the running game screen (a click on a field, on an entry of the selected vehicle's
// command menu, on the End button and the wait for the next round), the screen point of a
// field, the first unit type of a kind in the generated tree, and the list of findings a
// scene in a child process counts.

#include <functional>
#include <string>

#include "units/vehicles/vehicle.h"

class Hud;
class InputScript;
struct UnitData;

/// What a scene found wrong; each line is printed with the scene's name and counted.
struct SceneFindings {
	explicit SceneFindings(std::string scene_name) : scene(std::move(scene_name)) {}
	void Check(bool ok, const std::string& what);
	std::string scene;
	int count = 0;
	bool quiet = false;  ///< counts without printing
};

/// Gives every selection voice a picture of its own (the scenes run without sound, where
/// they are all null), so that a test can tell which one a unit would say.
void MarkSelectionVoices();

/// The first vehicle (building) type of the tree whose values pass the test, -1 when none does.
int FirstVehicleTypeWhere(const std::function<bool(const UnitData&)>& test);
int FirstBuildingTypeWhere(const std::function<bool(const UnitData&)>& test);

/// The screen point of a field's centre at the HUD's zoom and offsets.
void FieldToScreen(const Hud& hud, int field_x, int field_y, int& x, int& y);

// Script steps. The points are found when the step is reached (the view or a menu may have
// moved since the script was written); every press and release is held for a few passes so
// that the game's passes see them and choose the cursor first.

/// Points at the field and waits for the passes to choose the cursor there.
void PointAtFieldStep(InputScript& script, int field_x, int field_y);
/// Points at the field, waits for the passes to choose the cursor there, and clicks.
void ClickFieldStep(InputScript& script, int field_x, int field_y);
/// Points at a screen point and clicks.
void ClickPointStep(InputScript& script, int x, int y);
/// Points at the vehicle's field, where it stands when the step is reached, and clicks.
void ClickVehicleStep(InputScript& script, const Vehicle* vehicle);
/// Clicks the entry of the vehicle's open command menu; a menu that is not open or lacks
/// the entry is a finding, and the click then goes nowhere.
void ClickMenuEntryStep(InputScript& script, const Vehicle* vehicle, UnitCommand command, SceneFindings& findings);
/// An order from the menu: a click on the vehicle selects it (when select is set), the
/// next opens its menu, then the entry is clicked.
void OrderByMenuStep(InputScript& script, const Vehicle* vehicle, UnitCommand command, SceneFindings& findings, bool select);
/// Clicks End and waits until the next round has begun.
void EndTurnStep(InputScript& script);
/// Runs the check at this point of the script.
void CheckStep(InputScript& script, std::function<void()> check);
/// Ends the game screen's loop at this point of the script.
void LeaveStep(InputScript& script);
