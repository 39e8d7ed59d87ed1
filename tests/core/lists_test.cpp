// The game's own lists: growth and shrink in fixed steps, order kept on removal, elements
// never owned.

#include <gtest/gtest.h>

#include "core/pointer_list.h"
#include "core/string_list.h"

namespace {

// Rises with each Counted made and falls with each one destroyed, so a list that deleted an
// element would show here as a lower number.
int gAlive = 0;
struct Counted {
	Counted() { ++gAlive; }
	~Counted() { --gAlive; }
};

TEST(PointerListTest, GrowsByTwentySlotsAtATime) {
	PointerList<int> list;
	int value = 0;
	EXPECT_EQ(0, list.count);
	EXPECT_EQ(20, list.capacity);
	// The rows add to one list, so its count runs 20, 21, 40, 41. Capacity moves only when an
	// element meets a full list: the 21st takes it to 40, the 41st to 60.
	const struct { int adds; int capacity; } steps[] = {{20, 20}, {1, 40}, {19, 40}, {1, 60}};
	for (const auto& step : steps) {
		for (int i = 0; i < step.adds; ++i) list.Add(&value);
		EXPECT_EQ(step.capacity, list.capacity) << "after " << list.count << " elements";
	}
	EXPECT_EQ(41, list.count);
}

TEST(PointerListTest, ShrinksOneStepWhenMoreThanAStepIsFree) {
	PointerList<int> list;
	int value = 0;
	for (int i = 0; i < 21; ++i) list.Add(&value);
	ASSERT_EQ(40, list.capacity);
	// Leaves 20 held in 40 slots: exactly one step free, which is not yet enough to shrink. The
	// next removal frees a 21st slot and capacity drops to 20.
	list.RemoveAt(0);
	EXPECT_EQ(20, list.count);
	EXPECT_EQ(40, list.capacity);
	list.RemoveAt(0);
	EXPECT_EQ(19, list.count);
	EXPECT_EQ(20, list.capacity);
	while (list.count > 0) list.RemoveAt(list.count - 1);
	// Even an empty list keeps its first 20 slots.
	EXPECT_EQ(20, list.capacity);
}

TEST(PointerListTest, RemovalKeepsOrderAndIgnoresBadIndexes) {
	PointerList<int> list;
	int a = 1, b = 2, c = 3;
	list.RemoveAt(0);  // empty list
	EXPECT_EQ(0, list.count);
	list.Add(&a);
	list.Add(nullptr);
	list.Add(&b);
	list.Add(&c);
	// Takes out the null pointer, which was stored and counted like any other element.
	list.RemoveAt(1);
	list.RemoveAt(list.count);
	list.RemoveAt(-1);
	ASSERT_EQ(3, list.count);
	list.RemoveAt(0);
	ASSERT_EQ(2, list.count);
	EXPECT_EQ(&b, list[0]);
	EXPECT_EQ(&c, list.Get(1));
}

TEST(PointerListTest, NeverOwnsItsElements) {
	Counted* one = new Counted();
	Counted* two = new Counted();
	{
		PointerList<Counted> list;
		list.Add(one);
		list.Add(two);
		// Only drops the pointer; the block's end then destroys the list with two still in it.
		// Both objects must survive, or the deletes below would free them twice.
		list.RemoveAt(0);
	}
	EXPECT_EQ(2, gAlive);
	delete one;
	delete two;
	EXPECT_EQ(0, gAlive);
}

TEST(StringListTest, GrowsByItsStepAndKeepsEveryString) {
	StringList list(20);
	EXPECT_EQ(20, list.capacity);
	for (int i = 0; i < 20; ++i) list.Add("s" + std::to_string(i));
	EXPECT_EQ(20, list.capacity);
	list.Add("last");
	EXPECT_EQ(40, list.capacity);
	ASSERT_EQ(21, list.count);
	for (int i = 0; i < 20; ++i) EXPECT_EQ("s" + std::to_string(i), list.items[i]);
	EXPECT_EQ("last", list.items[20]);
}

TEST(StringListTest, ShrinksWhenMoreThanAStepIsFree) {
	const struct { int step; int fill; int removals; int capacity; } cases[] = {
		{20, 21, 1, 40},    // 20 held at 40: exactly one step free, kept
		{20, 21, 2, 20},    // 19 held: more than a step free
		{300, 301, 1, 600}, // the terrain names' list keeps 300 free slots
		{300, 301, 2, 300},
	};
	for (const auto& c : cases) {
		StringList list(c.step);
		for (int i = 0; i < c.fill; ++i) list.Add(std::to_string(i));
		// Removing from the front moves the rest down. With 301 filled and 2 removed, "2" stands
		// at index 0 and "300" at index 298.
		for (int i = 0; i < c.removals; ++i) list.RemoveAt(0);
		EXPECT_EQ(c.capacity, list.capacity) << "step " << c.step << ", " << list.count << " held";
		EXPECT_EQ(std::to_string(c.removals), list.items[0]);
		EXPECT_EQ(std::to_string(c.fill - 1), list.items[list.count - 1]);
	}
}

TEST(StringListTest, RemovalIgnoresBadIndexes) {
	StringList list(20);
	list.RemoveAt(0);
	list.Add("a");
	list.Add("b");
	// With two strings held, 2 is the first index past the end.
	list.RemoveAt(2);
	list.RemoveAt(-1);
	ASSERT_EQ(2, list.count);
	list.RemoveAt(0);
	ASSERT_EQ(1, list.count);
	EXPECT_EQ("b", list.items[0]);
}

}  // namespace
