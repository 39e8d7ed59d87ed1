// The turret's damage preview under the map cursor: the status line writes it into the
// attack cursor picture while a building of the player aims.
#include "game/unit_drawing.h"
#include "units/buildings/building.h"

void Building::DrawAttackCursor(const MapField* field, int attack_kind) const {
	DrawAttackPreview(field, attack_kind, data.damage);
}
