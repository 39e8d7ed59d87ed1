#include "core/unit_data.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <new>
#include <type_traits>

#include "core/log.h"

// ---- The stored form ------------------------------------------------------------------

static_assert(std::is_trivially_copyable<UnitData>::value, "copies of a record are plain assignments");

/// Lists every field of the stored form with its offset, for the writer and the reader
/// alike, so the two cannot disagree. Data is UnitData or const UnitData.
template <class Data, class Visitor>
static void VisitStoredFields(Data& d, Visitor& v) {
	v.Int(0, d.ID.first);
	v.Int(4, d.ID.second);
	v.Pointer(8);  // name_text
	v.Pointer(12);  // description
	v.Int(16, d.base_version);
	v.Byte(20, d.Is_Controllable);
	v.Byte(21, d.Can_Be_Captured);
	v.Byte(22, d.Can_Be_Disabled);
	v.Int(24, d.Size_Length);
	v.Int(28, d.Size_Width);
	v.Byte(32, d.Is_Target_Land);
	v.Byte(33, d.Is_Target_Sea);
	v.Byte(34, d.Is_Target_Air);
	v.Byte(35, d.Is_Target_Underwater);
	v.Byte(36, d.Is_Target_Mine);
	v.Byte(37, d.Is_Target_Building);
	v.Byte(38, d.Is_Target_Satellite);
	v.Byte(39, d.Is_Target_WMD);
	v.Int(40, d.Armor);
	v.Int(44, d.base_hit_points);
	v.Int(48, d.Hitpoints);
	v.Int(52, d.Built_Costs);
	v.Int(56, d.Built_Costs_Max);
	v.Pointer(60);  // Is_Produced_by
	v.Int(64, d.weapon_count);
	v.Pointer(68);  // weapons
	v.Byte(72, d.reserved_72);
	v.Byte(73, d.Can_Clear_Area);
	v.Byte(74, d.Gets_Experience);
	v.Byte(75, d.Can_Disable);
	v.Byte(76, d.Can_Capture);
	v.Byte(77, d.Can_Dive);
	v.Int(80, d.Landing_Type);
	v.Byte(84, d.Can_Upgrade);
	v.Byte(85, d.Can_Repair);
	v.Byte(86, d.Can_Rearm);
	v.Byte(87, d.Can_Research);
	v.Byte(88, d.Is_Kamikaze);
	v.Byte(89, d.Is_Infrastructure);
	v.Byte(90, d.Can_Place_Mines);
	v.Int(92, d.Makes_Tracks);
	v.Int(96, d.Self_Repair_Type);
	v.Int(100, d.Converts_Gold);
	v.Int(104, d.Needs_Energy);
	v.Int(108, d.Needs_Oil);
	v.Int(112, d.Needs_Metal);
	v.Int(116, d.Needs_Humans);
	v.Int(120, d.Mines_Resources);
	v.Byte(124, d.Can_Launch_SRBM);
	v.Int(128, d.Energy_Shield_Strength);
	v.Int(132, d.base_shield);
	v.Int(136, d.Energy_Shield_Size);
	v.Byte(140, d.Has_Connector);
	v.Byte(141, d.Can_Be_Passed);
	v.Int(144, d.reserved_144);
	v.Int(148, d.Range_Sight);
	v.Int(152, d.Range_Air);
	v.Int(156, d.Range_Ground);
	v.Int(160, d.Range_Sea);
	v.Int(164, d.Range_Submarine);
	v.Int(168, d.Range_Mine);
	v.Int(172, d.Range_Infantry);
	v.Int(176, d.Range_Resources);
	v.Int(180, d.Range_Jammer);
	v.Int(184, d.base_speed);
	v.Int(188, d.Movement_Sum);
	v.Float(192, d.Costs_Air);
	v.Float(196, d.Costs_Sea);
	v.Float(200, d.Costs_Submarine);
	v.Float(204, d.Costs_Ground);
	v.Float(208, d.Factor_Coast);
	v.Float(212, d.Factor_Wood);
	v.Float(216, d.Factor_Road);
	v.Float(220, d.Factor_Bridge);
	v.Float(224, d.Factor_Platform);
	v.Float(228, d.Factor_Monorail);
	v.Float(232, d.Factor_Wreck);
	v.Float(236, d.Factor_Mountains);
	v.Byte(240, d.Is_Garage);
	v.Int(244, d.Capacity_Metal);
	v.Int(248, d.Capacity_Oil);
	v.Int(252, d.Capacity_Gold);
	v.Int(256, d.Capacity_Energy);
	v.Int(260, d.Capacity_Units_Air);
	v.Int(264, d.Capacity_Units_Sea);
	v.Int(268, d.Capacity_Units_Ground);
	v.Int(272, d.Capacity_Units_Infantry);
	for (int i = 0; i < 8; ++i) v.Int(276 + 4 * i, d.reserved_276[i]);
	v.Pointer(308);  // Can_Use_Unit_As_Garage
	v.Byte(312, d.Has_Overlay);
	v.Byte(313, d.Animations_Build_Up);
	v.Byte(314, d.Animations_Movement);
	v.Byte(315, d.Animations_Power_On);

	v.Int(316, d.version);
	for (int i = 0; i < 28; ++i) v.Char(320 + i, d.name[i]);
	v.Int(348, d.max_speed);
	v.Int(352, d.speed);
	v.Int(356, d.max_hit_points);
	v.Int(360, d.hit_points);
	v.Int(364, d.armor);
	v.Int(368, d.scan);
	v.Int(372, d.range);
	v.Int(376, d.max_shots);
	v.Int(380, d.shots);
	v.Int(384, d.damage);
	v.Int(388, d.max_cargo);
	v.Int(392, d.cargo);
	v.Int(396, d.max_ammo);
	v.Int(400, d.ammo);
	v.Int(404, d.reserve_value);
	v.Int(408, d.energy_prod);
	v.Int(412, d.oil_need);
	v.Int(416, d.energy_need);
	v.Int(420, d.metal_need);
	v.Int(424, d.human_prod);
	v.Int(428, d.human_need);
	v.Int(432, d.gold_need);
	v.Int(436, d.shield);
	v.Int(440, d.max_shield);
	v.Int(444, d.can_build);
	v.Int(448, d.movement_kind);
	v.Int(452, d.building_store_kind);
	v.Int(456, d.store_kind);
	v.Int(460, d.attack_kind);
	v.Int(464, d.muzzle_type);
	v.Byte(468, d.can_reload);
	v.Byte(469, d.can_repair);
	v.Byte(470, d.drive_after_fire);
	v.Byte(471, d.stealth_a);
	v.Byte(472, d.stealth_b);
	v.Byte(473, d.is_walker);
	v.Byte(474, d.can_survey);
	v.Byte(475, d.can_clear);
	v.Byte(476, d.has_overlay);
	v.Byte(477, d.factory2_unit);
	v.Byte(478, d.can_lay_mines);
	v.Byte(479, d.detects_mines);
	v.Byte(480, d.detects_stealth_b);
	v.Byte(481, d.detects_stealth_a);
	v.Byte(482, d.makes_tracks);
	v.Byte(483, d.is_commando);
	v.Byte(484, d.regenerates);
	v.Byte(485, d.is_base_layer);
	v.Byte(486, d.is_big);
	v.Byte(487, d.is_road);
	v.Byte(488, d.is_walkable);
	v.Byte(489, d.power_on_animation);
	v.Byte(490, d.uses_energy);
	v.Byte(491, d.is_mine);
	v.Int(492, d.frame_count);
	v.Byte(496, d.cycles_frames);
	v.Byte(497, d.is_bridge);
	v.Byte(498, d.is_platform);
	v.Byte(499, d.needs_water);
	v.Byte(500, d.is_landing_pad);
	v.Byte(501, d.is_explosive_mine);
	v.Byte(502, d.can_research);
	v.Byte(503, d.builds_regenerating);
}

/// Puts each field little-endian at its offset of a zeroed buffer.
class StoredWriter {
public:
	explicit StoredWriter(uint8_t* out) : bytes(out) { std::memset(bytes, 0, kUnitDataSize); }
	void Int(int offset, int value) { PutWord(offset, uint32_t(value)); }
	void Float(int offset, float value) {
		uint32_t word;
		std::memcpy(&word, &value, 4);
		PutWord(offset, word);
	}
	void Byte(int offset, uint8_t value) { bytes[offset] = value; }
	void Char(int offset, char value) { bytes[offset] = uint8_t(value); }
	/// A pointer means nothing outside this process: its slot stays zero.
	void Pointer(int) {}

private:
	void PutWord(int offset, uint32_t word) {
		for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(word >> (8 * i));
	}
	uint8_t* bytes;
};

/// Takes each field from its offset; pointer slots are passed over.
class StoredReader {
public:
	explicit StoredReader(const uint8_t* in) : bytes(in) {}
	void Int(int offset, int& value) { value = int(GetWord(offset)); }
	void Float(int offset, float& value) {
		const uint32_t word = GetWord(offset);
		std::memcpy(&value, &word, 4);
	}
	void Byte(int offset, uint8_t& value) { value = bytes[offset]; }
	void Char(int offset, char& value) { value = char(bytes[offset]); }
	void Pointer(int) {}

private:
	uint32_t GetWord(int offset) const {
		uint32_t word = 0;
		for (int i = 0; i < 4; ++i) word |= uint32_t(bytes[offset + i]) << (8 * i);
		return word;
	}
	const uint8_t* bytes;
};

/// Checks each number of the stored form against a limit.
class StoredRangeCheck {
public:
	explicit StoredRangeCheck(int limit_) : limit(limit_) {}
	void Int(int, int value) { within = within && value >= -limit && value <= limit; }
	void Float(int, float value) { within = within && std::isfinite(value) && std::fabs(value) <= float(limit); }
	void Byte(int, uint8_t) {}
	void Char(int, char) {}
	void Pointer(int) {}

	bool within = true;

private:
	int limit;
};

bool StoredUnitDataWithin(const UnitData& data, int limit) {
	StoredRangeCheck check(limit);
	VisitStoredFields(data, check);
	return check.within;
}

void WriteStoredUnitData(const UnitData& data, uint8_t* bytes) {
	StoredWriter writer(bytes);
	VisitStoredFields(data, writer);
}

void ReadStoredUnitData(const uint8_t* bytes, UnitData& data) {
	StoredReader reader(bytes);
	VisitStoredFields(data, reader);
	// The name is shown as a C text; a file without its terminator must not run past it.
	data.name[sizeof(data.name) - 1] = '\0';
}

// ---- Texts, weapon records and ID pairs of the type records --------------------------

// Deques keep their elements in place as they grow, so the records may point into them.
static std::deque<std::string> gUnitTexts;
static std::deque<WeaponData> gUnitWeapons;
static std::deque<UnitIdPair> gUnitIdPairs;

/// Appends one element to a store; null with the memory line when that fails.
template <class T>
static T* AddToStore(std::deque<T>& store, const T& value) {
	try {
		store.push_back(value);
		return &store.back();
	} catch (const std::bad_alloc&) {
		LogWriteText("Out of memory", LOG_MEMORY);
		return nullptr;
	}
}

const char* KeepUnitText(const std::string& text) {
	const std::string* kept = AddToStore(gUnitTexts, text);
	return kept ? kept->c_str() : nullptr;
}

WeaponData* NewWeaponData() {
	return AddToStore(gUnitWeapons, WeaponData());
}

UnitIdPair* NewUnitIdPair() {
	UnitIdPair none;
	none.first = -1;
	none.second = -1;
	return AddToStore(gUnitIdPairs, none);
}

void ReleaseUnitDataStore() {
	gUnitTexts.clear();
	gUnitWeapons.clear();
	gUnitIdPairs.clear();
}
