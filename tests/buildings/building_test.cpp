/*
 * Checks what a single building works out for itself: its name, its starting values, hit and range
 * arithmetic, status texts, screen position, and what deleting or deselecting it undoes. Tests
 * that need real values register a type, create a player and then construct the building from
 * both, because an owned building takes its values from the owner's table. Tests that need only
 * arithmetic construct one from three nulls and write the few data fields they use. Expected
 * results sit in small case tables, with the failing input printed behind the check.
 */
#include "units/buildings/building.h"

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "game/hud.h"
#include "tests/buildings/unit_world_fixture.h"
#include "units/vehicles/vehicle.h"

// Version 0 has no numeral and gives an empty text. The cases lean on the subtractive forms, which
// are taken digit by digit: 49 is XL + IX, not IL, and 249 is CC + XL + IX.
TEST(RomanNumeral, Versions) {
	const struct {
		int version;
		const char* numeral;
	} cases[] = {{0, ""}, {1, "I"}, {3, "III"}, {4, "IV"}, {5, "V"}, {9, "IX"}, {14, "XIV"}, {40, "XL"},
		{49, "XLIX"}, {50, "L"}, {90, "XC"}, {99, "XCIX"}, {100, "C"}, {101, "CI"}, {104, "CIV"}, {249, "CCXLIX"}};
	for (const auto& c : cases) EXPECT_EQ(c.numeral, RomanNumeral(c.version)) << c.version;
}

// The old prefix is replaced only when a blank follows from the fifth character on; everything
// from that blank is kept. In "MK III my tail" the blank behind III is found, so " my tail" stays.
// Without such a blank the whole name is kept behind a new prefix, and an empty name falls back to
// the type's name.
TEST(MakeUnitName, Rewrites) {
	const struct {
		const char* current;
		int version;
		const char* expected;
	} cases[] = {
		{"", 1, "MK I Radar"},                 // a new building
		{"MK III my tail", 4, "MK IV my tail"}, // the tail behind the numeral stays
		{"MK I Radar", 2, "MK II Radar"},
		{"Home", 2, "MK II Home"},              // a typed name gets the prefix
		{"MK", 3, "MK III MK"},                 // no blank from the fifth character on
		{"MKIIII", 3, "MK III MKIIII"},
		{"ab", 1, "MK I ab"},
		{"MK  Radar", 1, "MK I MK  Radar"},     // what a version 0 name becomes
	};
	for (const auto& c : cases) EXPECT_EQ(c.expected, MakeUnitName(c.current, c.version, "Radar")) << c.current;
}

class BuildingTest : public UnitWorldTest {};

TEST_F(BuildingTest, OwnedConstructionStartsFull) {
	UnitData gun = NamedData("Gun");
	gun.max_hit_points = 20;
	// Differs from the maximum of 20, so the later check proves that construction fills the hit
	// points up instead of copying them.
	gun.hit_points = 3;
	gun.max_ammo = 5;
	gun.max_shots = 2;
	gun.attack_kind = 1;
	gun.range = 2;
	UnitData mine = NamedData("Mine");
	mine.is_explosive_mine = 1;
	UnitData factory = NamedData("Factory");
	factory.can_build = 1;
	factory.is_big = 1;
	UnitData depot = NamedData("Depot");
	depot.store_kind = 4;
	const int gun_type = AddBuildingType(gun);
	const int mine_type = AddBuildingType(mine);
	const int factory_type = AddBuildingType(factory);
	const int depot_type = AddBuildingType(depot);
	Player* const owner = NewPlayer(1);
	owner->building_data[gun_type].armor = 7;  // an upgraded value of the owner
	// Seeds rand so that the run repeats; the smoke checks below test ranges and do not depend on
	// the seed.
	srand(5);
	Building built(&gBuildingTypes[gun_type], owner, owner->base);
	EXPECT_EQ(7, built.data.armor);
	EXPECT_EQ(20, built.data.hit_points);
	EXPECT_EQ(5, built.data.ammo);
	EXPECT_EQ(2, built.data.shots);
	// An armed building with an owner stands sentry from the start. The mine below has no attack
	// kind and does not, and it alone starts undetected.
	EXPECT_TRUE(built.wachpost);
	EXPECT_TRUE(built.detected);
	EXPECT_EQ(nullptr, built.build_list);
	EXPECT_EQ(nullptr, built.stored_vehicles);
	EXPECT_EQ(owner->base, built.base);
	EXPECT_TRUE(built.smoke_x >= 0 && built.smoke_x < 40 && built.smoke_y >= 0 && built.smoke_y < 40);
	Building laid(&gBuildingTypes[mine_type], owner, owner->base);
	EXPECT_FALSE(laid.detected);
	EXPECT_FALSE(laid.wachpost);
	Building works(&gBuildingTypes[factory_type], owner, owner->base);
	ASSERT_NE(nullptr, works.build_list);
	EXPECT_EQ(0, works.build_list->count);
	// The big factory's second smoke offset is drawn from 32 to 95, wider than the 0 to 39 checked
	// for the small gun.
	EXPECT_TRUE(works.smoke_x2 >= 32 && works.smoke_x2 < 96);
	Building store(&gBuildingTypes[depot_type], owner, owner->base);
	EXPECT_NE(nullptr, store.stored_vehicles);
}

// Without an owner nothing is filled up or allocated: hit points stay at the type's 3 although the
// maximum is 20, and neither can_build nor store_kind creates a list. Code that handles ownerless
// buildings must therefore expect both pointers to be null.
TEST_F(BuildingTest, OwnerlessConstructionKeepsTheTypeValues) {
	UnitData gun = NamedData("Gun");
	gun.max_hit_points = 20;
	gun.hit_points = 3;
	gun.attack_kind = 1;
	gun.can_build = 1;
	gun.store_kind = 5;
	const int gun_type = AddBuildingType(gun);
	Building shown(&gBuildingTypes[gun_type], nullptr, nullptr);
	EXPECT_EQ(3, shown.data.hit_points);
	EXPECT_EQ(nullptr, shown.build_list);
	EXPECT_EQ(nullptr, shown.stored_vehicles);
	EXPECT_TRUE(shown.detected);
	EXPECT_FALSE(shown.wachpost);
	// A building may even lack a type; its data is then zeroed and its name empty, which the
	// arithmetic tests below rely on.
	Building rubble(nullptr, nullptr, nullptr);
	EXPECT_EQ(0, rubble.data.max_hit_points);
	EXPECT_STREQ("", rubble.data.name);
}

// Shots become the smaller of ammo and max_shots: 1 ammo with 2 shots per round leaves 1, while 5
// ammo still gives only 2.
TEST_F(BuildingTest, RefreshDataCutsShotsToAmmo) {
	const struct {
		int ammo, max_shots, shots;
	} cases[] = {{0, 2, 0}, {1, 2, 1}, {5, 2, 2}, {2, 2, 2}};
	for (const auto& c : cases) {
		Building building(nullptr, nullptr, nullptr);
		building.data.ammo = c.ammo;
		building.data.max_shots = c.max_shots;
		building.RefreshData();
		EXPECT_EQ(c.shots, building.data.shots) << c.ammo << " " << c.max_shots;
	}
}

// Armor is taken off the damage first, and neither step may go below zero. Damage 5 against armor
// 3 costs 2, so 10 becomes 8; damage 1 against armor 3 costs nothing and must not add hit points.
// The largest int checks that the sum does not wrap.
TEST_F(BuildingTest, HitpointsAfterHit) {
	const struct {
		int hit_points, armor, damage, left;
	} cases[] = {{10, 3, 1, 10}, {10, 3, 3, 10}, {10, 3, 5, 8}, {10, 0, 20, 0}, {10, 2, 2147483647, 0}};
	for (const auto& c : cases) {
		Building building(nullptr, nullptr, nullptr);
		building.data.hit_points = c.hit_points;
		building.data.armor = c.armor;
		EXPECT_EQ(c.left, building.CalcHitpointsAfterHit(c.damage)) << c.damage;
		// The calculation is a forecast, so the building itself must stay unhurt.
		EXPECT_EQ(c.hit_points, building.data.hit_points);
	}
}

TEST_F(BuildingTest, StatusTexts) {
	UnitData factory = NamedData("Factory");
	factory.can_build = 1;
	factory.metal_need = 4;
	UnitData lab = NamedData("Lab");
	lab.can_research = 1;
	UnitData bank = NamedData("Bank");
	bank.gold_need = 2;
	UnitData tank = NamedData("Tank");
	const int factory_type = AddBuildingType(factory);
	const int lab_type = AddBuildingType(lab);
	const int bank_type = AddBuildingType(bank);
	const int tank_type = AddVehicleType(tank);
	Player* const owner = NewPlayer(1);
	Player* const other = NewPlayer(2);
	owner->credits = 77;
	owner->research[2].centres = 2;
	owner->research[2].points_left = 5;
	Building works(&gBuildingTypes[factory_type], owner, owner->base);
	works.is_working = true;
	works.metal_per_round = 4;
	BuildListItem* const item = new BuildListItem();
	item->typ = &gVehicleTypes[tank_type];
	// 10 metal at 4 per round takes 3 rounds, since a started round counts as a whole one; hence
	// "Tank (3)".
	item->metal_remaining = 10;
	works.build_list->Add(item);
	const std::string producing = works.GetStatusTextFor(owner);
	EXPECT_NE(std::string::npos, producing.find("Text~Comp~Producing")) << producing;
	EXPECT_NE(std::string::npos, producing.find("Tank (3)")) << producing;
	// Another player looking at the same factory must not learn what it produces.
	EXPECT_EQ(std::string::npos, works.GetStatusTextFor(other).find("Producing"));
	works.metal_per_round = 0;  // no rate divides by one, not by zero
	EXPECT_NE(std::string::npos, works.GetStatusTextFor(owner).find("(10)"));
	item->metal_remaining = 0;
	EXPECT_NE(std::string::npos, works.GetStatusTextFor(owner).find("Producing_Fin"));
	Building research(&gBuildingTypes[lab_type], owner, owner->base);
	research.is_working = true;
	const std::string lines = research.GetStatusTextFor(owner);
	// 5 points left shared by 2 centres round up to 3 turns. Only this area was given centres, so
	// no Damage line appears.
	EXPECT_NE(std::string::npos, lines.find("Text~Hud~Range: 3\n")) << lines;
	EXPECT_EQ(std::string::npos, lines.find("Damage"));
	Building gold(&gBuildingTypes[bank_type], owner, owner->base);
	gold.is_working = true;
	EXPECT_NE(std::string::npos, gold.GetStatusTextFor(owner).find(": 77"));
	gold.is_working = false;
	gold.disabled = 3;
	EXPECT_NE(std::string::npos, gold.GetStatusTextFor(owner).find("Text~Comp~Disabled (3)"));
	gold.disabled = 0;
	gold.wachpost = true;
	EXPECT_NE(std::string::npos, gold.GetStatusTextFor(owner).find("Text~Comp~Sentry"));
	gold.wachpost = false;
	EXPECT_NE(std::string::npos, gold.GetStatusTextFor(owner).find("Text~Comp~Waits"));
}

TEST_F(BuildingTest, ProducingLineBreaksWhenWide) {
	const std::string fonts_path = gSettings.fonts_path;
	const std::string language = gSettings.Language;
	gSettings.fonts_path = std::string(ORV_TREE_DIR) + "/fonts";
	gSettings.ColourDepth = 32;
	gSettings.Language = "ENG";
	FontSet fonts;
	// The global borrows a local object, so it is set back to null before the test ends.
	gFontSet = &fonts;
	UnitData factory = NamedData("Factory");
	factory.can_build = 1;
	AddBuildingType(factory);
	AddVehicleType(NamedData("Tank"));
	AddVehicleType(NamedData("A very long vehicle name"));
	Player* const owner = NewPlayer(1);
	// Fixed indexes work here because the types are added to empty tables: building 0 is the
	// factory, vehicle 1 the long name.
	Building works(&gBuildingTypes[0], owner, owner->base);
	works.is_working = true;
	works.metal_per_round = 2;
	BuildListItem* const item = new BuildListItem();
	item->metal_remaining = 4;
	works.build_list->Add(item);
	// Without a language file the keys stand in the line, which makes it wider than the
	// panel: the break comes after the colon, and the tail stays whole.
	item->typ = &gVehicleTypes[1];
	const std::string line = works.GetStatusTextFor(owner);
	// Guards the premise: the break is expected only because the part before the name is already
	// too wide by itself.
	ASSERT_GT(fonts.GetTextLen(gLanguagePack.Translate("Text~Comp~Producing") + ": ", FONT_SMALL_WHITE), 126);
	EXPECT_EQ(gLanguagePack.Translate("Text~Comp~Producing") + ":\nA very long vehicle name (2)", line);
	gFontSet = nullptr;
	gSettings.fonts_path = fonts_path;
	gSettings.Language = language;
}

// The map's left edge is at 180 and its top at 18; the scroll offset counts in pixels of zoom 64
// and is scaled and cut to a whole number before it is subtracted. For zoom 33, x is 180 + 3 * 33
// - 100 * 33 / 64 = 180 + 99 - 51 = 228.
TEST_F(BuildingTest, ScreenPosition) {
	const struct {
		int zoom, screen_x, screen_y;
	} cases[] = {{64, 272, 268}, {33, 228, 147}, {5, 188, 38}};
	Building building(nullptr, nullptr, nullptr);
	building.posX = 3;
	building.posY = 5;
	for (const auto& c : cases) {
		gGame->hud->zoom = c.zoom;
		gGame->hud->offset_x = 100;
		gGame->hud->offset_y = 70;
		EXPECT_EQ(c.screen_x, building.GetScreenPosX()) << c.zoom;
		EXPECT_EQ(c.screen_y, building.GetScreenPosY()) << c.zoom;
	}
}

// Distance is measured in a straight line between fields: (6,6) is about 1.4 away and in range 2,
// (7,6) is about 2.2 away and out, although neither axis differs by more than 2.
TEST_F(BuildingTest, InRangeIsEuclidean) {
	UnitData gun = NamedData("Gun");
	gun.range = 2;
	const int gun_type = AddBuildingType(gun);
	Player* const owner = NewPlayer(1);
	Building building(&gBuildingTypes[gun_type], owner, owner->base);
	building.posX = 5;
	building.posY = 5;
	const struct {
		int x, y;
		bool in;
	} cases[] = {{5, 5, true}, {7, 5, true}, {5, 3, true}, {6, 6, true}, {7, 6, false}, {8, 5, false}};
	for (const auto& c : cases) EXPECT_EQ(c.in, building.IsInRange(c.y * 16 + c.x)) << c.x << "," << c.y;
	// Field numbers run from 0 to 255 on this 16 x 16 map; the numbers just outside both ends are
	// refused.
	EXPECT_FALSE(building.IsInRange(-1));
	EXPECT_FALSE(building.IsInRange(16 * 16));
}

TEST_F(BuildingTest, DeletingTakesStoredVehiclesSentryAndLocksAlong) {
	UnitData depot = NamedData("Depot");
	depot.store_kind = 4;
	depot.attack_kind = 1;
	depot.range = 3;
	const int depot_type = AddBuildingType(depot);
	UnitData tank = NamedData("Tank");
	tank.scan = 2;
	const int tank_type = AddVehicleType(tank);
	Player* const owner = NewPlayer(1);
	Player* const enemy = NewPlayer(2);
	// This vehicle is not in the depot and must survive, which shows that deletion removes the
	// stored one alone.
	Vehicle* const kept = owner->AddVehicle(1, 1, &gVehicleTypes[tank_type]);
	Vehicle* const stored = owner->AddVehicle(2, 2, &gVehicleTypes[tank_type]);
	Building* const building = owner->AddBuilding(4, 4, &gBuildingTypes[depot_type]);
	stored->loaded = 1;
	building->stored_vehicles->Add(stored);
	ASSERT_EQ(1, owner->sentries_ground->count);
	enemy->LockBuilding(building);
	// The building leaves the owner's list before it is deleted, or the list would keep a pointer
	// to freed memory.
	owner->UnlinkBuilding(building);
	delete building;
	EXPECT_EQ(kept, owner->vehicles);
	EXPECT_EQ(nullptr, kept->next);
	EXPECT_EQ(0, owner->sentries_ground->count);
	EXPECT_EQ(0, Marked(owner->threat_map_ground));
	EXPECT_EQ(0, enemy->locked_units->count);
}

TEST_F(BuildingTest, DroppingTheSelectionClearsModesAndSound) {
	Building building(nullptr, nullptr, nullptr);
	building.selected = building.menu_active = building.attacking_mode = true;
	building.transfer = building.load_active = building.activating_vehicle = true;
	gGame->unit_sound_channel = 6;
	// Cleared first, so that the true found below can only come from DropSelection.
	gGame->details_dirty = false;
	building.DropSelection();
	EXPECT_FALSE(building.selected || building.menu_active || building.attacking_mode || building.transfer ||
		building.load_active || building.activating_vehicle);
	EXPECT_EQ(-1, gGame->unit_sound_channel);
	EXPECT_TRUE(gGame->details_dirty);  // the unit panel is blanked on the next pass
	EXPECT_EQ(0, building.PlayRunningSound());
}
