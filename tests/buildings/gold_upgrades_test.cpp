// The gold upgrades dialog's rules: buying and taking back steps with the payer's credits,
// Cancel and Done, the filtered list and its scrolling, the announcement of new values and
// the checks on a received one, and what the menu's upgrade-all charges afterwards.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"
#include "net/msg_types.h"
#include "units/buildings/gold_upgrades.h"
#include "world/base.h"

namespace {

/// The fixture's world with a tank whose damage, armour and hit points have prices, and a
/// gun building with three shots (a value without price); the red player has 200 credits.
class GoldUpgradesTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		UnitData& tank = gVehicleTypes[V_TANK].data;
		tank.damage = 10;
		tank.armor = 10;
		tank.max_hit_points = 10;
		tank.max_shots = 3;
		UnitData& gun = gBuildingTypes[B_SMALL].data;
		gun.attack_kind = 1;
		gun.damage = 10;
		gun.max_shots = 3;
		gun.range = 5;
		gun.max_ammo = 10;
		gun.armor = 10;
		UnitData& store = gBuildingTypes[B_CONNECTOR].data;
		store.store_kind = 1;
		store.max_cargo = 50;
		StartGame(16);
		payer = players[0];
		payer->credits = 200;
	}
	void TearDown() override {
		CloseGoldUpgrades(dialog);
		EngineWorld::TearDown();
	}
	void Open(const TypeFilters& filters = TypeFilters()) { OpenGoldUpgrades(dialog, payer, filters); }
	/// Selects the shown item of the type.
	void Select(bool is_vehicle, int type) {
		for (int i = 0; i < dialog.shown.count; ++i) {
			if (dialog.shown[i]->is_vehicle == is_vehicle && dialog.shown[i]->type_index == type) dialog.selected = i;
		}
		ASSERT_EQ(type, SelectedUpgradeItem(dialog)->type_index);
	}
	/// The row of the selected type's entry that changes the field.
	int RowOf(int UnitData::*field) {
		const UpgradeListItem* const item = SelectedUpgradeItem(dialog);
		const UnitData* const data = PlayerTypeData(payer, item->is_vehicle, item->type_index);
		for (int k = 0; k < kUpgradeRows; ++k) {
			if (item->entries[k].active && item->entries[k].value == &(const_cast<UnitData*>(data)->*field)) return k;
		}
		return -1;
	}
	UnitData& TankValues() { return payer->vehicle_data[V_TANK]; }

	Player* payer = nullptr;
	GoldUpgrades dialog;
};

TEST_F(GoldUpgradesTest, BuyBuyUndoThenCancelRestoresValuesAndRefundsWhatWasPaid) {
	Open();
	Select(true, V_TANK);
	const int armour = RowOf(&UnitData::armor);
	const int damage = RowOf(&UnitData::damage);
	ASSERT_GE(armour, 0);
	ASSERT_GE(damage, 0);
	// Armour key 10: 5 then 16 credits; damage key 10 is priced double: 10.
	ASSERT_TRUE(BuyGoldUpgrade(dialog, armour));
	ASSERT_TRUE(BuyGoldUpgrade(dialog, armour));
	EXPECT_EQ(179, payer->credits);
	EXPECT_EQ(14, TankValues().armor);
	ASSERT_TRUE(UndoGoldUpgrade(dialog, armour));
	EXPECT_EQ(195, payer->credits) << "taking a step back leaves the credits as after the first";
	EXPECT_EQ(12, TankValues().armor);
	ASSERT_TRUE(BuyGoldUpgrade(dialog, damage));
	EXPECT_EQ(185, payer->credits);
	EXPECT_EQ(12, TankValues().damage);
	// A new tank made while the dialog is open already has the raised values.
	Vehicle* const fresh = Drive(V_TANK, 3, 3);
	EXPECT_EQ(12, fresh->data.armor);
	EXPECT_EQ(12, fresh->data.damage);
	// Gold turned into credits while the dialog was open stays: Cancel refunds what the
	// steps cost, it does not go back to the credits at the opening.
	payer->credits += 40;
	CancelGoldUpgrades(dialog);
	EXPECT_EQ(240, payer->credits);
	EXPECT_EQ(10, TankValues().armor);
	EXPECT_EQ(10, TankValues().damage);
	EXPECT_EQ(1, TankValues().version) << "Cancel makes no new version";
	EXPECT_EQ(0, FinishGoldUpgrades(dialog, nullptr)) << "nothing is left bought after Cancel";
}

TEST_F(GoldUpgradesTest, DoneRaisesTheVersionOfChangedTypesOnlyAndAnnouncesThem) {
	TestLink link(true);
	Open();
	Select(true, V_TANK);
	ASSERT_TRUE(BuyGoldUpgrade(dialog, RowOf(&UnitData::armor)));
	// A step bought and taken back leaves the type unchanged.
	Select(false, B_SMALL);
	const int gun_armour = RowOf(&UnitData::armor);
	ASSERT_TRUE(BuyGoldUpgrade(dialog, gun_armour));
	ASSERT_TRUE(UndoGoldUpgrade(dialog, gun_armour));
	EXPECT_EQ(1, FinishGoldUpgrades(dialog, &link.link));
	EXPECT_EQ(2, TankValues().version);
	EXPECT_EQ(1, payer->building_data[B_SMALL].version);
	const UnitData& t = TankValues();
	const std::string expected = std::to_string(MSG_UPGRADE_UNIT_DATA) + ":0#1#" + std::to_string(V_TANK) + "#10#" +
		std::to_string(t.range) + "#3#" + std::to_string(t.max_ammo) + "#10#12#" + std::to_string(t.scan) + "#0#" +
		std::to_string(t.max_speed);
	EXPECT_EQ(std::vector<std::string>{expected}, link.Sent());
	// Every type made from now on has the new values, and the tanks already out are outdated.
	EXPECT_EQ(12, Drive(V_TANK, 4, 4)->data.armor);
}

TEST_F(GoldUpgradesTest, DoneWithoutPurchasesChangesAndSendsNothing) {
	TestLink link(true);
	Open();
	EXPECT_EQ(0, FinishGoldUpgrades(dialog, &link.link));
	EXPECT_TRUE(link.Sent().empty());
	EXPECT_EQ(1, TankValues().version);
}

// Shots beyond the fixed rows cost nothing in the tables: such a step is never sold, with
// or without credits, and costs nothing to look at.
TEST_F(GoldUpgradesTest, ShotUpgradesThatCostNothingAreNotSold) {
	Open();
	Select(false, B_SMALL);
	const int shots = RowOf(&UnitData::max_shots);
	ASSERT_GE(shots, 0);
	const UpgradeEntry& entry = SelectedUpgradeItem(dialog)->entries[shots];
	EXPECT_TRUE(entry.active);
	EXPECT_EQ(0, entry.price);
	EXPECT_FALSE(UpgradeOffered(entry));
	EXPECT_FALSE(BuyGoldUpgrade(dialog, shots));
	EXPECT_EQ(3, payer->building_data[B_SMALL].max_shots);
	EXPECT_EQ(200, payer->credits);
	payer->credits = 0;
	EXPECT_FALSE(BuyGoldUpgrade(dialog, shots));
	EXPECT_EQ(3, payer->building_data[B_SMALL].max_shots);
}

TEST_F(GoldUpgradesTest, OpeningWithNoCreditsBuysNothingAndTheGaugeStaysEmpty) {
	payer->credits = 0;
	Open();
	Select(true, V_TANK);
	for (int k = 0; k < kUpgradeRows; ++k) {
		EXPECT_FALSE(CanBuyUpgrade(SelectedUpgradeItem(dialog)->entries[k], payer->credits)) << k;
		EXPECT_FALSE(BuyGoldUpgrade(dialog, k)) << k;
		EXPECT_FALSE(UndoGoldUpgrade(dialog, k)) << k;
	}
	EXPECT_EQ(0, dialog.credits_at_open);
	EXPECT_EQ(0, CreditsBarHeight(payer->credits, dialog.credits_at_open));
	payer->credits = 50;  // income while open: the gauge has nothing to measure against
	EXPECT_EQ(0, CreditsBarHeight(payer->credits, dialog.credits_at_open));
	EXPECT_EQ(115, CreditsBarHeight(300, 200)) << "more than at the opening fills the gauge, no more";
	EXPECT_EQ(57, CreditsBarHeight(100, 200));
}

TEST_F(GoldUpgradesTest, RowsOutsideTheListAndWithoutSelectionDoNothing) {
	Open();
	Select(true, V_TANK);
	for (int row : {-1, kUpgradeRows, 1000}) {
		EXPECT_FALSE(BuyGoldUpgrade(dialog, row)) << row;
		EXPECT_FALSE(UndoGoldUpgrade(dialog, row)) << row;
	}
	EXPECT_EQ(200, payer->credits);
}

TEST_F(GoldUpgradesTest, AllFiltersOffEmptiesTheListAndZeroesTheSelection) {
	Open();
	dialog.selected = 5;
	dialog.offset = 3;
	TypeFilters none;
	none.ground = none.air = none.sea = none.buildings = false;
	FilterUpgradeList(&dialog.shown, dialog.all, &dialog.selected, &dialog.offset, none);
	EXPECT_EQ(0, dialog.shown.count);
	EXPECT_EQ(0, dialog.selected);
	EXPECT_EQ(0, dialog.offset);
	EXPECT_EQ(nullptr, SelectedUpgradeItem(dialog));
	EXPECT_FALSE(BuyGoldUpgrade(dialog, 0));
	EXPECT_FALSE(UndoGoldUpgrade(dialog, 0));
	EXPECT_FALSE(SelectUpgradeRow(dialog, 0));
	EXPECT_FALSE(ScrollUpgradeListDown(dialog));
	EXPECT_FALSE(ScrollUpgradeListUp(dialog));
	// Attack only keeps the armed types: the tank and the gun.
	TypeFilters armed;
	armed.attack_only = true;
	FilterUpgradeList(&dialog.shown, dialog.all, &dialog.selected, &dialog.offset, armed);
	ASSERT_EQ(2, dialog.shown.count);
	EXPECT_EQ(V_TANK, dialog.shown[0]->type_index);
	EXPECT_EQ(B_SMALL, dialog.shown[1]->type_index);
}

TEST_F(GoldUpgradesTest, ScrollingKeepsTheSelectionOnThePage) {
	Open();
	ASSERT_EQ(V_COUNT + B_COUNT, dialog.shown.count);
	const int last_offset = dialog.shown.count - kUpgradeListRows;
	// Down moves a selection above the page onto its first row.
	EXPECT_TRUE(ScrollUpgradeListDown(dialog));
	EXPECT_EQ(1, dialog.offset);
	EXPECT_EQ(1, dialog.selected);
	while (ScrollUpgradeListDown(dialog)) {
	}
	EXPECT_EQ(last_offset, dialog.offset);
	// Up moves a selection on the last row onto the new last row.
	dialog.selected = dialog.offset + kUpgradeListRows - 1;
	EXPECT_TRUE(ScrollUpgradeListUp(dialog));
	EXPECT_EQ(last_offset - 1, dialog.offset);
	EXPECT_EQ(last_offset - 1 + kUpgradeListRows - 1, dialog.selected);
	// A row of the page holds an item; a row below the ninth selects nothing.
	EXPECT_TRUE(SelectUpgradeRow(dialog, 2));
	EXPECT_EQ(dialog.offset + 2, dialog.selected);
	EXPECT_FALSE(SelectUpgradeRow(dialog, kUpgradeListRows));
	EXPECT_FALSE(SelectUpgradeRow(dialog, -1));
	EXPECT_EQ(dialog.offset + 2, dialog.selected);
}

// Upgrade all after the dialog: Done makes the gun's type a new version, so the menu's
// upgrade-all charges 2 metal for every outdated gun of the owner's base from the sub-base
// of the one clicked; after Cancel no gun is outdated and nothing is charged.
TEST_F(GoldUpgradesTest, UpgradeAllChargesTheGunsOutdatedByDoneAndNothingAfterCancel) {
	Building* const gun = Build(B_SMALL, 5, 5);
	Build(B_SMALL, 6, 5);
	Build(B_CONNECTOR, 5, 6);
	ASSERT_NE(nullptr, gun->sub_base);
	Base::AddMetal(gun->sub_base, 10 - gun->sub_base->metal);
	// Cancel first.
	Open();
	Select(false, B_SMALL);
	ASSERT_TRUE(BuyGoldUpgrade(dialog, RowOf(&UnitData::armor)));
	CancelGoldUpgrades(dialog);
	FinishGoldUpgrades(dialog, nullptr);
	int total = 0;
	EXPECT_EQ(0, gun->UpgradeAll(&total));
	EXPECT_EQ(2, total);
	EXPECT_EQ(10, gun->sub_base->metal);
	CloseGoldUpgrades(dialog);
	// Then Done.
	Open();
	Select(false, B_SMALL);
	ASSERT_TRUE(BuyGoldUpgrade(dialog, RowOf(&UnitData::armor)));
	EXPECT_EQ(1, FinishGoldUpgrades(dialog, nullptr));
	EXPECT_EQ(2, gun->UpgradeAll(&total));
	EXPECT_EQ(6, gun->sub_base->metal);
	EXPECT_EQ(12, gun->data.armor);
	EXPECT_EQ(195, payer->credits) << "the gold paid once, the metal per building";
}

// A received announcement changes only another player's copy, of a type that exists, with
// the field count of its kind and no negative value.
TEST_F(GoldUpgradesTest, ReceivedValuesAreCheckedBeforeTheyApply) {
	const std::string tank = "#1#" + std::to_string(V_TANK) + "#20#3#2#10#30#5#4#0#10";
	const std::string gun = "#0#" + std::to_string(B_SMALL) + "#20#6#3#10#30#5#4#0";
	const struct {
		std::string text;
		bool applied;
		const char* why;
	} cases[] = {
		{"1" + tank, true, "another player's vehicle type"},
		{"1" + gun, true, "another player's building type"},
		{"0" + tank, false, "this computer's own player"},
		{"7" + tank, false, "no such player"},
		{"1#1#" + std::to_string(V_COUNT) + "#20#3#2#10#30#5#4#0#10", false, "vehicle type past the table"},
		{"1#0#-1#20#6#3#10#30#5#4#0", false, "negative type"},
		{"1" + gun + "#10", false, "building message with a speed"},
		{"1" + tank.substr(0, tank.rfind('#')), false, "vehicle message without speed"},
		{"1#2#0#20#3#2#10#30#5#4#0#10", false, "no such unit kind"},
		{"1#1#0#20#3#2#10#-30#5#4#0#10", false, "negative hit points"},
		{"1#1#0#20#3#2#10#x#5#4#0#10", false, "not a number"},
		{"1#1#0#20#3#2#10##5#4#0#10", false, "an empty field"},
		{"1#1#0#20#3#2#10#99999999999#5#4#0#10", false, "beyond int"},
		{"", false, "nothing"},
	};
	for (const auto& c : cases) {
		const UnitData vehicle_before = players[1]->vehicle_data[V_TANK];
		const UnitData building_before = players[1]->building_data[B_SMALL];
		const UnitData own_before = players[0]->vehicle_data[V_TANK];
		EXPECT_EQ(c.applied, ApplyUpgradeUnitData(gGame->players, players[0], c.text)) << c.why;
		EXPECT_EQ(own_before.max_hit_points, players[0]->vehicle_data[V_TANK].max_hit_points) << c.why;
		if (c.applied) continue;
		EXPECT_EQ(vehicle_before.max_hit_points, players[1]->vehicle_data[V_TANK].max_hit_points) << c.why;
		EXPECT_EQ(vehicle_before.version, players[1]->vehicle_data[V_TANK].version) << c.why;
		EXPECT_EQ(building_before.version, players[1]->building_data[B_SMALL].version) << c.why;
	}
	const UnitData& t = players[1]->vehicle_data[V_TANK];
	EXPECT_EQ(20, t.damage);
	EXPECT_EQ(3, t.range);
	EXPECT_EQ(2, t.max_shots);
	EXPECT_EQ(10, t.max_ammo);
	EXPECT_EQ(30, t.max_hit_points);
	EXPECT_EQ(5, t.armor);
	EXPECT_EQ(4, t.scan);
	EXPECT_EQ(10, t.max_speed);
	EXPECT_EQ(2, t.version);
	EXPECT_EQ(6, players[1]->building_data[B_SMALL].range);
	EXPECT_EQ(2, players[1]->building_data[B_SMALL].version);
}

}  // namespace

namespace {

// The engine applies a received announcement through the same checks.
TEST_F(GoldUpgradesTest, TheEngineAppliesAReceivedAnnouncementOfAnotherPlayerOnly) {
	TestLink link(false);
	engine->network = &link.link;
	auto receive = [&](const std::string& text) {
		GameMessage* const message = new GameMessage;
		message->iTyp = MSG_UPGRADE_UNIT_DATA;
		std::strncpy(message->text, text.c_str(), sizeof message->text - 1);
		message->length = int(text.size()) + 1;
		link.link.AppendReceived(message);
	};
	receive("0#1#" + std::to_string(V_TANK) + "#20#3#2#10#99#5#4#0#10");
	receive("1#1#" + std::to_string(V_TANK) + "#20#3#2#10#77#5#4#0#10");
	engine->HandleMessages();
	engine->network = nullptr;
	EXPECT_EQ(10, players[0]->vehicle_data[V_TANK].max_hit_points) << "the local player's values are his own";
	EXPECT_EQ(77, players[1]->vehicle_data[V_TANK].max_hit_points);
	EXPECT_EQ(0, link.link.ReceivedCount());
}

}  // namespace
