#pragma once
// A player's base: the sub-bases, each one network of touching buildings that pools stores,
// energy, raw materials and workers. Only the record stands here yet, with the totals that
// building work books; joining, splitting and the end-of-turn settlement come with the base
// itself, and until then a sub-base is put together by whoever needs one.

#include "core/pointer_list.h"

class Building;
class GameMap;
class Player;

/// One network of connected buildings of one owner and the totals of its members.
struct SubBase {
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
	~Base() {
		for (int i = subbases.count - 1; i >= 0; i--) delete subbases[i];
	}
	Base(const Base&) = delete;
	Base& operator=(const Base&) = delete;

	Player* owner;
	PointerList<SubBase> subbases;  ///< owned
	GameMap* map = nullptr;         ///< set when the owner's maps are made
};
