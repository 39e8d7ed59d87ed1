// Rubble: where it may lie, what it is worth, and the rubble list through removals from
// its head, its middle and its end.
#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"

namespace {

class RubbleTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		StartGame(16);
		for (int x = 0; x < 16; x++) SetTerrain(x, 10, T_WATER);
		for (int x = 0; x < 16; x++) SetTerrain(x, 12, T_COAST);
	}
	/// The rubble list from its head.
	std::vector<Building*> List() const {
		std::vector<Building*> list;
		for (Building* rubble = gGame->dirt; rubble; rubble = rubble->next) list.push_back(rubble);
		return list;
	}
};

TEST_F(RubbleTest, LiesOnlyOnLandAndWithinTheMap) {
	const struct { int x, y; bool big; bool laid; } cases[] = {
		{3, 3, false, true},
		{3, 10, false, false},   // water
		{3, 12, false, false},   // coast
		{5, 9, true, false},     // the square reaches the water below
		{5, 11, true, true},     // only its own field must not be coast
		{5, 4, true, true},
		{15, 4, true, false},    // the square leaves the map
		{4, 15, true, false},
		{15, 15, false, true},
		{-1, 2, false, false},
		{2, 16, false, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.big ? " big" : ""));
		const int before = int(List().size());
		gGame->AddDirt(c.x, c.y, 7, c.big);
		EXPECT_EQ(int(List().size()), before + (c.laid ? 1 : 0));
		if (!c.laid) continue;
		Building* const rubble = gGame->dirt;
		EXPECT_EQ(Field(c.x, c.y).base_building, rubble);
		EXPECT_EQ(rubble->big_dirt, c.big);
		EXPECT_LT(rubble->dirt_typ, c.big ? 2 : 3);
		if (c.big) {
			EXPECT_EQ(Field(c.x + 1, c.y + 1).base_building, rubble);
		}
	}
}

TEST_F(RubbleTest, IsWorthAtLeastOneMetal) {
	for (const int value : {-5, 0, 1, 30}) {
		gGame->AddDirt(value < 0 ? 1 : value % 16, 2, value, false);
		EXPECT_EQ(gGame->dirt->dirt_value, value > 0 ? value : 1) << value;
	}
}

TEST_F(RubbleTest, RemovalKeepsTheRestOfTheList) {
	for (int x = 0; x < 5; x++) gGame->AddDirt(x * 3, 0, 1, x == 2);
	std::vector<Building*> list = List();
	ASSERT_EQ(list.size(), 5u);
	// The middle, then the head, then the end.
	for (const size_t index : {size_t(2), size_t(0), size_t(2)}) {
		Building* const rubble = list[index];
		const int x = rubble->posX;
		gGame->RemoveDirt(rubble);
		list.erase(list.begin() + long(index));
		EXPECT_EQ(List(), list);
		EXPECT_EQ(Field(x, 0).base_building, nullptr);
		EXPECT_EQ(Field(x + 1, 1).base_building, nullptr);
		for (size_t i = 0; i < list.size(); i++) {
			EXPECT_EQ(list[i]->prev, i == 0 ? nullptr : list[i - 1]);
		}
	}
}

TEST_F(RubbleTest, ABuildingOnRubbleAndTheEndOfTheGameFreeIt) {
	gGame->AddDirt(4, 4, 3, false);
	gGame->AddDirt(6, 6, 3, true);
	// Rubble deleted as a map's building also leaves the list.
	DeleteBuilding(Field(4, 4).base_building, map);
	ASSERT_EQ(List().size(), 1u);
	EXPECT_EQ(Field(4, 4).base_building, nullptr);
	// The rest goes with the game (LeakSanitizer watches), the map keeps no name of it.
	delete gGame;
	gGame = nullptr;
	for (const int offset : {Offset(6, 6), Offset(7, 7)}) EXPECT_EQ(map->fields[offset].base_building, nullptr);
	gGame = new Game(nullptr, map);
}

}  // namespace
