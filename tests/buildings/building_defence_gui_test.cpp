// The turret's damage preview in the attack cursor picture, by pixel: green for what the
// target keeps, red for what the shot takes, black for the rest; the target chosen by the
// turret's attack kind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics_loader.h"
#include "tests/vehicles/dialog_world.h"

namespace {

constexpr Uint32 kCursorColour = 0x123456;

class AttackPreviewTest : public DialogWorld {
protected:
	void SetUp() override {
		DialogWorld::SetUp();
		gGraphics.attack = Surface(36, 32, kCursorColour);
		StartGame(16);
		UnitData& turret = players[0]->building_data[B_SMALL];
		turret.attack_kind = 1;
		turret.max_shots = 1;
		turret.max_ammo = 4;
		turret.range = 3;
		turret.damage = 8;
	}
	/// The bar's pixels from x 1 as runs: green, red, black; -1 when another colour, or a
	/// column not of one colour over the bar's 3 rows, is in it.
	static std::vector<int> Runs() {
		const SDL_Surface* const cursor = gGraphics.attack;
		auto pixel = [cursor](int x, int y) {
			return static_cast<const Uint32*>(cursor->pixels)[y * cursor->pitch / 4 + x] & 0xFFFFFF;
		};
		int green = 0, red = 0, black = 0;
		for (int x = 1; x <= 35; x++) {
			const Uint32 colour = pixel(x, 29);
			if (pixel(x, 30) != colour || pixel(x, 31) != colour) return {-1};
			if (colour == 0x00FF00 && red == 0 && black == 0) green++;
			else if (colour == 0xFF0000 && black == 0) red++;
			else if (colour == 0x000000) black++;
			else return {-1};
		}
		return {green, red, black};
	}
};

TEST_F(AttackPreviewTest, TheBarShowsWhatTheShotTakesOfTheTargetTheKindReaches) {
	struct Case {
		const char* name;
		int kind, damage;
		const char* unit;
		std::vector<int> runs;
	};
	const std::vector<Case> cases = {
		{"tank at full health", 1, 8, "tank", {24, 11, 0}},   // 20 - (8 - 2) = 14 of 20
		{"a shot that kills", 1, 30, "tank", {0, 35, 0}},
		{"damaged tank", 1, 8, "damaged tank", {7, 10, 18}},   // 10 -> 4 of 20
		{"more hit points than the maximum", 1, 8, "strong tank", {35, 0, 0}},
		{"armour stops the shot", 1, 2, "tank", {35, 0, 0}},
		{"lone plane for kind 4", 4, 8, "plane", {24, 11, 0}},
		{"lone plane for kind 1", 1, 8, "plane", {0, 0, 35}},
		{"plane for kind 3", 3, 8, "plane", {24, 11, 0}},
		{"tank for kind 3", 3, 8, "tank", {0, 0, 35}},
		{"submarine for kind 2", 2, 8, "submarine", {24, 11, 0}},
		{"submarine for kind 1", 1, 8, "submarine", {0, 0, 35}},
		{"submarine for kind 4", 4, 8, "submarine", {0, 0, 35}},  // as the shot drops it
		{"enemy building", 1, 5, "building", {17, 18, 0}},    // no armour: 10 -> 5 of 10
		{"the selected building itself", 1, 8, "self", {0, 0, 35}},
		{"empty field", 1, 8, "", {0, 0, 35}},
	};
	for (const Case& c : cases) {
		players[0]->building_data[B_SMALL].attack_kind = c.kind;
		players[0]->building_data[B_SMALL].damage = c.damage;
		Building* const turret = Build(B_SMALL, 4, 4);
		gGame->selected_building = turret;
		const std::string unit = c.unit;
		int x = 5;
		if (unit == "tank" || unit == "damaged tank" || unit == "strong tank") {
			Drive(V_TANK, 5, 4, 1)->data.hit_points = unit == "tank" ? 20 : unit == "strong tank" ? 30 : 10;
		}
		if (unit == "plane") Drive(V_PLANE, 5, 4, 1);
		if (unit == "submarine") {
			SetTerrain(5, 4, T_WATER);
			Drive(V_BOAT, 5, 4, 1)->data.stealth_b = 1;
		}
		if (unit == "building") Build(B_SMALL, 5, 4, 1);
		if (unit == "self") x = 4;
		SDL_FillRect(gGraphics.attack, nullptr, kCursorColour);
		turret->DrawAttackCursor(&Field(x, 4), turret->data.attack_kind);
		EXPECT_EQ(c.runs, Runs()) << c.name;
		gGame->selected_building = nullptr;
		EndGame();
		StartGame(16);
	}
	// No field at all: black.
	gGame->selected_building = nullptr;
	Building* const turret = Build(B_SMALL, 4, 4);
	turret->DrawAttackCursor(nullptr, 1);
	EXPECT_EQ((std::vector<int>{0, 0, 35}), Runs());
}

}  // namespace
