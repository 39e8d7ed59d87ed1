#pragma once
// A player's base: the sub-bases, each one network of touching buildings of one owner that
// pools stores, energy, raw materials and workers. The stored amounts live in the member
// buildings' cargo; a sub-base keeps the totals, which always equal the sum of what its
// members contribute. Joining, splitting and the end-of-turn settlement live here.

#include "core/pointer_list.h"
#include "core/unit_data.h"

class Building;
class GameMap;
class Player;

/// One network of connected buildings of one owner and the totals of its members.
struct SubBase {
	/// Appends the building and adds its contributions to the totals.
	void AddBuilding(Building* building);
	/// Adds (amount > 0) or takes (amount < 0) stored metal, clamped to the capacity and to
	/// what is stored, and spreads the change over the metal stores in member order.
	void AddMetal(int amount);
	/// The same for oil.
	void AddOil(int amount);
	/// The same for gold.
	void AddGold(int amount);

	PointerList<Building> buildings;  ///< members, not owned
	int max_metal = 0;
	int metal = 0;
	int max_oil = 0;
	int oil = 0;
	int max_gold = 0;
	int gold = 0;
	int max_energy_prod = 0;  ///< what all generators could make
	int energy_prod = 0;      ///< what the working generators make now
	int max_energy_need = 0;
	int energy_need = 0;      ///< what the working consumers need now
	int metal_need = 0;
	int oil_need = 0;
	int gold_need = 0;
	int max_metal_need = 0;
	int max_oil_need = 0;
	int max_gold_need = 0;
	int metal_prod = 0;       ///< of the working mines
	int oil_prod = 0;
	int gold_prod = 0;
	int human_prod = 0;       ///< workers made, whether working or not
	int human_need = 0;       ///< workers the working members need now
	int max_human_need = 0;
};

/// The sub-bases of one player; it owns them, not their buildings.
class Base {
public:
	/// An empty base of the owner.
	explicit Base(Player* owner_) : owner(owner_) {}
	/// Deletes every sub-base (never a building).
	~Base();
	Base(const Base&) = delete;
	Base& operator=(const Base&) = delete;

	/// Joins a building to the sub-base of its neighbours, merging several into one, or
	/// starts a new sub-base; base-layer buildings join none.
	void AddBuilding(Building* building);
	/// Takes a building out before it is deleted; its sub-base is rebuilt from the others
	/// and may fall apart.
	void RemoveBuilding(Building* building);
	/// Rebuilds every sub-base from its members (after a game was loaded).
	void RebuildSubBases();
	/// The end-of-turn settlement of every sub-base.
	void EndTurn();
	/// Re-arranges the power plants of the sub-base to cover its need with the fewest;
	/// true when the set of working plants changed.
	bool OptimizeEnergy(SubBase* sub_base);
	/// The store changes of one sub-base as callers that hold the base ask for them; null
	/// does nothing.
	static void AddMetal(SubBase* sub_base, int amount);
	static void AddOil(SubBase* sub_base, int amount);
	static void AddGold(SubBase* sub_base, int amount);

	Player* owner;
	PointerList<SubBase> subbases;  ///< owned
	GameMap* map = nullptr;         ///< set when the owner's maps are made

private:
	/// Moves every member of old into joined and deletes old.
	void MergeInto(SubBase* joined, SubBase* old);
	/// The settlement of one sub-base, in its fixed order.
	void SettleSubBase(SubBase* sub_base);
};

/// The marker a joining building carries in sub_base while its neighbours' connectors are
/// refreshed; it is only compared, never read or written through.
extern SubBase* const gJoiningSubBase;

/// What a working factory books per turn for its first item: its rate, or what the item still
/// owes when that is less; never below 0.
int MetalBooking(int rate, int owed);

/// Recomputes the building's connector flags from the top buildings of the same owner that
/// belong to a sub-base on the fields around it.
void CheckNeighbours(Building* building, const GameMap* map);

/// A small power plant makes one unit of energy; the starts and the settlement switch the
/// small ones on first and count them apart from the big ones, whatever their size on the map.
inline bool IsSmallPowerPlant(const UnitData& data) {
	return data.energy_prod == 1;
}
