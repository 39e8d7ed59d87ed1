// The selected vehicle in the unit panel of the game screen: its video, its voice and its
// values.
#include "units/vehicles/vehicle.h"

#include "game/unit_panel.h"

// Opens the type's video in the HUD's video window and starts the selection voice; the HUD
// comes with the game screen, so nothing is shown yet.
static void ShowUnitVideo(const Vehicle* vehicle) {
	(void)vehicle;
}

void Vehicle::Select() {
	selected = 1;
	ShowUnitVideo(this);
	ShowDetails();
}

void Vehicle::Deselect() {
	DropSelection();
	ClearUnitName();
}

void Vehicle::ShowDetails() {}
