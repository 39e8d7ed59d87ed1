// Every type name of the generated tree, in both languages, in every list that shows one:
// the constructor's build menu, the factory's build list and queue, the hangar's type and
// landing lists and the gold upgrades list. What is drawn stays inside the name's column,
// in at most two lines, clear of the costs beside it, and a carrier of raw material keeps
// its name to one line above its cargo line. A stored unit's name keeps to its slot in the
// storage dialogs, with "(outdated)" under it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/unit_types.h"
#include "core/utilities.h"
#include "menus/dialog_controls.h"
#include "units/vehicles/storage_dialog.h"
#include "units/vehicles/vehicle.h"
#include "tests/menus/screen_fixture.h"
#include "tests/support/tree_types.h"

namespace {

/// The name column of one list: where the name starts, how wide it may be, whose names it
/// shows, and the centre of the costs drawn beside a vehicle's or a building's name (-1:
/// none).
struct ListColumn {
	const char* list;
	int x;
	int width;
	bool vehicles, buildings;
	int vehicle_costs_centre, building_costs_centre;
	bool cargo_line;  ///< a raw-material carrier's cargo stands in the line below its name
};

const ListColumn kColumns[] = {
	{"constructor's build menu", 530, kListNameBesideCosts, false, true, -1, 616, false},
	{"factory's build list", 530, kListNameBesideCosts, true, false, 616, -1, false},
	{"factory's queue", 375, kListNameWidth, true, false, -1, -1, false},
	{"hangar's type list", 530, kListNameBesideCosts, true, true, 616, -1, false},
	{"hangar's landing list", 375, kListNameWidth, true, false, -1, -1, true},
	{"gold upgrades list", 530, kListNameWidth, true, true, -1, -1, false},
};

/// The row's name line in every list.
const int kNameY = 200;

/// The columns of a surface's pixels that are not black in rows y0..y1, and those rows.
struct Ink {
	int left = 100000, right = -1, top = 100000, bottom = -1;
};
Ink InkOf(SDL_Surface* surface, int y0, int y1) {
	Ink ink;
	for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < surface->h; ++y) {
		for (int x = 0; x < surface->w; ++x) {
			if (Pixel(surface, x, y) == 0) continue;
			ink.left = std::min(ink.left, x);
			ink.right = std::max(ink.right, x);
			ink.top = std::min(ink.top, y);
			ink.bottom = std::max(ink.bottom, y);
		}
	}
	return ink;
}

class ListNamesTest : public ScreenTest {
protected:
	/// Draws the name (and the costs when the list shows them) on black and checks the ink.
	void CheckName(const ListColumn& column, const UnitData& data, int costs_centre) {
		const std::string name = data.name;
		const int height = gFontSet->GetFontHeight(FONT_SMALL_WHITE);
		SDL_FillRect(gBuffer, nullptr, 0);
		DrawListName(column.x, kNameY, name, column.width);
		const Ink ink = InkOf(gBuffer, 0, gBuffer->h - 1);
		const std::string what = std::string(column.list) + ": \"" + name + "\"";
		ASSERT_GE(ink.right, 0) << what << " drew nothing";
		EXPECT_GE(ink.left, column.x) << what;
		EXPECT_LT(ink.right, column.x + column.width) << what;
		// One line stands on the row's line, two start half a line higher.
		const bool one_line = ListNameLines(name, column.width).size() == 1;
		EXPECT_GE(ink.top, one_line ? kNameY : kNameY - height / 2) << what;
		EXPECT_LT(ink.bottom, kNameY - height / 2 + 2 * height) << what << ": more than two lines";
		if (costs_centre >= 0) {
			const std::string costs = IntToString(data.Built_Costs);
			const int costs_left = costs_centre - gFontSet->GetTextLen(costs, FONT_SMALL_WHITE) / 2;
			EXPECT_LT(ink.right + 2, costs_left) << what << " runs into its costs " << costs;
		}
		const bool carries_material = data.store_kind >= 1 && data.store_kind <= 3;
		if (column.cargo_line && carries_material) {
			// The cargo line starts 10 pixels below the name's.
			EXPECT_LT(ink.bottom, kNameY + 10) << what << " runs into its cargo line";
		}
	}
};

TEST_F(ListNamesTest, EveryNameOfTheTreeKeepsToItsColumnInEveryList) {
	ASSERT_TRUE(UseTreeFonts()) << "no generated tree at " << ORV_TREE_DIR;
	for (const char* language : {"ENG", "GER"}) {
		ASSERT_TRUE(LoadTreeTypes(language)) << language;
		ASSERT_GT(gVehicleTypeCount, 0);
		ASSERT_GT(gBuildingTypeCount, 0);
		for (const ListColumn& column : kColumns) {
			if (column.vehicles) {
				for (const VehicleType& type : gVehicleTypes) CheckName(column, type.data, column.vehicle_costs_centre);
			}
			if (column.buildings) {
				for (const BuildingType& type : gBuildingTypes) CheckName(column, type.data, column.building_costs_centre);
			}
		}
		ClearUnitTypes();
	}
	gSettings.Language = "ENG";
}

TEST_F(ListNamesTest, EveryStoredUnitsNameKeepsToItsSlotAboveItsOutdatedNote) {
	ASSERT_TRUE(UseTreeFonts()) << "no generated tree at " << ORV_TREE_DIR;
	// The slot's corner (the dialogs lie at the top left of a 640 x 480 window).
	const int x = 17, y = 9;
	for (const char* language : {"ENG", "GER"}) {
		ASSERT_TRUE(LoadTreeTypes(language)) << language;
		for (VehicleType& type : gVehicleTypes) {
			// Only the text is looked at: no portrait under it.
			SDL_Surface* const portrait = type.storage;
			type.storage = nullptr;
			Vehicle unit(&type, nullptr);
			unit.GenerateName();
			// Ground slots and the hangar's plane slots.
			for (const int width : {128, 200}) {
				const std::string what = std::string(language) + " \"" + unit.name + "\" in " + std::to_string(width);
				SDL_FillRect(gBuffer, nullptr, 0);
				DrawStoredUnitSlot(&unit, nullptr, nullptr, x, y, width, false);
				const Ink name = InkOf(gBuffer, 0, y + 40);
				SDL_FillRect(gBuffer, nullptr, 0);
				DrawStoredUnitSlot(&unit, nullptr, nullptr, x, y, width, true);
				const Ink note = InkOf(gBuffer, name.bottom + 1, y + 40);
				ASSERT_GE(name.right, 0) << what;
				EXPECT_GE(name.left, x + 5) << what;
				EXPECT_GE(name.top, y + 5) << what;
				EXPECT_GE(note.left, x + 5) << what;
				EXPECT_LT(name.right, x + width - 1) << what;
				EXPECT_LE(name.bottom, y + 5 + 20) << what << ": more than two lines";
				EXPECT_GT(note.top, name.bottom + 1) << what << ": the note touches the name";
				EXPECT_GE(note.right, 0) << what << ": no note";
			}
			type.storage = portrait;
		}
		ClearUnitTypes();
	}
	gSettings.Language = "ENG";
}

TEST_F(ListNamesTest, ANameBreaksAtItsLastFittingBlankOrAfterAHyphen) {
	ASSERT_TRUE(UseTreeFonts()) << "no generated tree at " << ORV_TREE_DIR;
	const int width = gFontSet->GetTextLen("ABCDEFGH", FONT_SMALL_WHITE);
	const struct {
		const char* name;
		std::vector<std::string> lines;
	} cases[] = {
		{"ABCD", {"ABCD"}},
		{"ABCDEFGH", {"ABCDEFGH"}},
		{"ABC DEF GHI", {"ABC DEF", "GHI"}},
		{"ABCDEF-GHIJ", {"ABCDEF-", "GHIJ"}},
		{"AB-CD EFGHIJ", {"AB-CD", "EFGHIJ"}},
		{"ABCDEFGHIJKL", {"ABCDEFGHIJKL"}},
		{"ABCDEFGHIJ KL", {"ABCDEFGHIJ KL"}},
		{"-ABCDEFGHIJK", {"-ABCDEFGHIJK"}},  // no empty first line
	};
	for (const auto& c : cases) EXPECT_EQ(c.lines, ListNameLines(c.name, width)) << c.name;
}

}  // namespace
