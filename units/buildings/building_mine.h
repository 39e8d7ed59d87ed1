#pragma once
// A mine's production: what the ground under its four fields yields, the capacity its three
// productions share, and the redistribution over the working mines of one sub-base that the
// mine manager makes. The sub-base's productions always equal the sum of its working mines'.

#include <vector>

#include "core/pointer_list.h"

class Building;
class Player;
struct SubBase;
struct UnitData;

/// The materials in the mine manager's order; the map's raw-material kinds are these + 1.
enum MineMaterial { MINE_METAL = 0, MINE_OIL = 1, MINE_GOLD = 2 };
constexpr int kMineMaterialCount = 3;
/// A mine's capacity a turn, and that of the types that raise it.
constexpr int kMineCapacity = 16;
constexpr int kRaisedMineCapacity = 24;

/// What a mine of these values produces a turn at most, all materials together.
int MineCapacity(const UnitData& data);
/// The mine's production of the material (0..2).
int& MineProduction(Building& mine, int material);
int MineProduction(const Building& mine, int material);
/// The most the ground under the mine gives of the material.
int MineYield(const Building& mine, int material);
/// The sub-base's production of the material.
int& SubBaseProduction(SubBase& sub_base, int material);
/// The sum of the mine's three productions.
int MineTotal(const Building& mine);

/// The filled width of a bar width pixels long for value of maximum, within 0..width;
/// 0 for a maximum of 0 or less.
int MineBarFill(int value, int maximum, int width);
/// The blocked part's width, drawn from the bar's right end: blocked of maximum, never over
/// the filled part; the whole bar for a maximum of 0 or less, nothing for a full bar.
int MineBarBlocked(int blocked, int maximum, int fill, int width);

/// The working mines of one sub-base as the mine manager shows and changes them.
struct MineDistribution {
	/// One listed mine's productions as the dialog opened.
	struct Saved {
		Building* mine;
		int production[kMineMaterialCount];
	};

	/// Lists the working mines of the sub-base in member order, sums their yields and
	/// computes the free amounts; an empty list for null.
	void Collect(SubBase* sub_base_);
	/// True while the list names exactly the working mines of that sub-base, in order: the
	/// game running under the dialog can destroy, stop or cut off a mine. Reads only the
	/// live sub-base; the listed pointers are compared, never followed.
	bool Matches(const SubBase* current) const;
	/// The free amount of each material: for every mine below its capacity, what is left of
	/// its capacity, at most what its ground still has of that material.
	void ComputeFree();
	/// One unit more of the material from the first mine with room and ground for it, and
	/// the sub-base's production with it; false (nothing changed) when no mine has both.
	bool Raise(int material);
	/// One unit less from the first mine that produces the material; false when none does.
	bool Lower(int material);
	/// The sub-base's production of the material brought toward the target, lowering while
	/// it is above, raising while below and some is free (the bar's click).
	void MoveTo(int material, int target);
	/// The target of a click at pixel column x of a bar width pixels long.
	int BarTarget(int material, int x, int width) const;
	/// Remembers every listed mine's productions, for Restore.
	void Remember();
	/// Puts the remembered productions back into the mines the owner still has, and the
	/// sub-base of each working one follows. Only the owner's live list is followed; the
	/// distribution is left empty, to be collected again.
	void Restore(const Player* owner);

	SubBase* sub_base = nullptr;
	PointerList<Building> mines;  ///< not owned
	int yield[kMineMaterialCount] = {};
	int free[kMineMaterialCount] = {};
	std::vector<Saved> saved;
};
