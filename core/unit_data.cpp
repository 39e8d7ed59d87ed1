/*
 * Turns a unit record into its stored bytes and back, checks its numbers, lists its values, and
 * owns the texts, weapon records and ID pairs that records point to. The conversions, the check
 * and the listing share one walk: a public function builds a small visitor, and VisitStoredFields
 * calls it once per field with offset, value and name. Pointers get only an offset in that walk,
 * so they stay with the record in memory. The stores at the end grow with each request and are
 * emptied together, which ends the life of every pointer handed out before.
 */
#include "core/unit_data.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <new>
#include <type_traits>

#include "core/log.h"

// ---- The stored form ------------------------------------------------------------------

static_assert(std::is_trivially_copyable<UnitData>::value, "copies of a record are plain assignments");

/// Lists every field of the stored form with its offset and its name, for the writer and
/// the reader alike, so the two cannot disagree. Data is UnitData or const UnitData.
template <class Data, class Visitor>
static void VisitStoredFields(Data& d, Visitor& v) {
	// The offsets are spelled out because the record's layout in memory may differ, for example
	// with 8-byte pointers. Changing one changes the file format for writer and reader at once. A
	// const record gives the visitor const fields, so StoredReader does not compile against one.
	v.Int(0, d.ID.first, "ID.first");
	v.Int(4, d.ID.second, "ID.second");
	// Only the offset is passed, so no visitor can read or replace the pointer itself.
	v.Pointer(8);  // name_text
	v.Pointer(12);  // description
	v.Int(16, d.base_version, "base_version");
	v.Byte(20, d.Is_Controllable, "Is_Controllable");
	v.Byte(21, d.Can_Be_Captured, "Can_Be_Captured");
	v.Byte(22, d.Can_Be_Disabled, "Can_Be_Disabled");
	// Integers lie at multiples of four, so after the flags at 20 to 22 byte 23 is padding. No
	// visit covers such gaps; the writer leaves them zero and the reader ignores them.
	v.Int(24, d.Size_Length, "Size_Length");
	v.Int(28, d.Size_Width, "Size_Width");
	v.Byte(32, d.Is_Target_Land, "Is_Target_Land");
	v.Byte(33, d.Is_Target_Sea, "Is_Target_Sea");
	v.Byte(34, d.Is_Target_Air, "Is_Target_Air");
	v.Byte(35, d.Is_Target_Underwater, "Is_Target_Underwater");
	v.Byte(36, d.Is_Target_Mine, "Is_Target_Mine");
	v.Byte(37, d.Is_Target_Building, "Is_Target_Building");
	v.Byte(38, d.Is_Target_Satellite, "Is_Target_Satellite");
	v.Byte(39, d.Is_Target_WMD, "Is_Target_WMD");
	v.Int(40, d.Armor, "Armor");
	v.Int(44, d.base_hit_points, "base_hit_points");
	v.Int(48, d.Hitpoints, "Hitpoints");
	v.Int(52, d.Built_Costs, "Built_Costs");
	v.Int(56, d.Built_Costs_Max, "Built_Costs_Max");
	v.Pointer(60);  // Is_Produced_by
	v.Int(64, d.weapon_count, "weapon_count");
	v.Pointer(68);  // weapons
	v.Byte(72, d.reserved_72, "reserved_72");
	v.Byte(73, d.Can_Clear_Area, "Can_Clear_Area");
	v.Byte(74, d.Gets_Experience, "Gets_Experience");
	v.Byte(75, d.Can_Disable, "Can_Disable");
	v.Byte(76, d.Can_Capture, "Can_Capture");
	v.Byte(77, d.Can_Dive, "Can_Dive");
	v.Int(80, d.Landing_Type, "Landing_Type");
	v.Byte(84, d.Can_Upgrade, "Can_Upgrade");
	v.Byte(85, d.Can_Repair, "Can_Repair");
	v.Byte(86, d.Can_Rearm, "Can_Rearm");
	v.Byte(87, d.Can_Research, "Can_Research");
	v.Byte(88, d.Is_Kamikaze, "Is_Kamikaze");
	v.Byte(89, d.Is_Infrastructure, "Is_Infrastructure");
	v.Byte(90, d.Can_Place_Mines, "Can_Place_Mines");
	v.Int(92, d.Makes_Tracks, "Makes_Tracks");
	v.Int(96, d.Self_Repair_Type, "Self_Repair_Type");
	v.Int(100, d.Converts_Gold, "Converts_Gold");
	v.Int(104, d.Needs_Energy, "Needs_Energy");
	v.Int(108, d.Needs_Oil, "Needs_Oil");
	v.Int(112, d.Needs_Metal, "Needs_Metal");
	v.Int(116, d.Needs_Humans, "Needs_Humans");
	v.Int(120, d.Mines_Resources, "Mines_Resources");
	v.Byte(124, d.Can_Launch_SRBM, "Can_Launch_SRBM");
	v.Int(128, d.Energy_Shield_Strength, "Energy_Shield_Strength");
	v.Int(132, d.base_shield, "base_shield");
	v.Int(136, d.Energy_Shield_Size, "Energy_Shield_Size");
	v.Byte(140, d.Has_Connector, "Has_Connector");
	v.Byte(141, d.Can_Be_Passed, "Can_Be_Passed");
	v.Int(144, d.reserved_144, "reserved_144");
	v.Int(148, d.Range_Sight, "Range_Sight");
	v.Int(152, d.Range_Air, "Range_Air");
	v.Int(156, d.Range_Ground, "Range_Ground");
	v.Int(160, d.Range_Sea, "Range_Sea");
	v.Int(164, d.Range_Submarine, "Range_Submarine");
	v.Int(168, d.Range_Mine, "Range_Mine");
	v.Int(172, d.Range_Infantry, "Range_Infantry");
	v.Int(176, d.Range_Resources, "Range_Resources");
	v.Int(180, d.Range_Jammer, "Range_Jammer");
	v.Int(184, d.base_speed, "base_speed");
	v.Int(188, d.Movement_Sum, "Movement_Sum");
	v.Float(192, d.Costs_Air, "Costs_Air");
	v.Float(196, d.Costs_Sea, "Costs_Sea");
	v.Float(200, d.Costs_Submarine, "Costs_Submarine");
	v.Float(204, d.Costs_Ground, "Costs_Ground");
	v.Float(208, d.Factor_Coast, "Factor_Coast");
	v.Float(212, d.Factor_Wood, "Factor_Wood");
	v.Float(216, d.Factor_Road, "Factor_Road");
	v.Float(220, d.Factor_Bridge, "Factor_Bridge");
	v.Float(224, d.Factor_Platform, "Factor_Platform");
	v.Float(228, d.Factor_Monorail, "Factor_Monorail");
	v.Float(232, d.Factor_Wreck, "Factor_Wreck");
	v.Float(236, d.Factor_Mountains, "Factor_Mountains");
	v.Byte(240, d.Is_Garage, "Is_Garage");
	v.Int(244, d.Capacity_Metal, "Capacity_Metal");
	v.Int(248, d.Capacity_Oil, "Capacity_Oil");
	v.Int(252, d.Capacity_Gold, "Capacity_Gold");
	v.Int(256, d.Capacity_Energy, "Capacity_Energy");
	v.Int(260, d.Capacity_Units_Air, "Capacity_Units_Air");
	v.Int(264, d.Capacity_Units_Sea, "Capacity_Units_Sea");
	v.Int(268, d.Capacity_Units_Ground, "Capacity_Units_Ground");
	v.Int(272, d.Capacity_Units_Infantry, "Capacity_Units_Infantry");
	// Eight integers of four bytes fill 276 to 307, right up to the pointer slot at 308.
	v.Ints(276, d.reserved_276, 8, "reserved_276");
	v.Pointer(308);  // Can_Use_Unit_As_Garage
	v.Byte(312, d.Has_Overlay, "Has_Overlay");
	v.Byte(313, d.Animations_Build_Up, "Animations_Build_Up");
	v.Byte(314, d.Animations_Movement, "Animations_Movement");
	v.Byte(315, d.Animations_Power_On, "Animations_Power_On");

	v.Int(316, d.version, "version");
	// The 28 characters end at 347, so a longer name would move every later field.
	v.Chars(320, d.name, 28, "name");
	v.Int(348, d.max_speed, "max_speed");
	v.Int(352, d.speed, "speed");
	v.Int(356, d.max_hit_points, "max_hit_points");
	v.Int(360, d.hit_points, "hit_points");
	v.Int(364, d.armor, "armor");
	v.Int(368, d.scan, "scan");
	v.Int(372, d.range, "range");
	v.Int(376, d.max_shots, "max_shots");
	v.Int(380, d.shots, "shots");
	v.Int(384, d.damage, "damage");
	v.Int(388, d.max_cargo, "max_cargo");
	v.Int(392, d.cargo, "cargo");
	v.Int(396, d.max_ammo, "max_ammo");
	v.Int(400, d.ammo, "ammo");
	v.Int(404, d.reserve_value, "reserve_value");
	v.Int(408, d.energy_prod, "energy_prod");
	v.Int(412, d.oil_need, "oil_need");
	v.Int(416, d.energy_need, "energy_need");
	v.Int(420, d.metal_need, "metal_need");
	v.Int(424, d.human_prod, "human_prod");
	v.Int(428, d.human_need, "human_need");
	v.Int(432, d.gold_need, "gold_need");
	v.Int(436, d.shield, "shield");
	v.Int(440, d.max_shield, "max_shield");
	v.Int(444, d.can_build, "can_build");
	v.Int(448, d.movement_kind, "movement_kind");
	v.Int(452, d.building_store_kind, "building_store_kind");
	v.Int(456, d.store_kind, "store_kind");
	v.Int(460, d.attack_kind, "attack_kind");
	v.Int(464, d.muzzle_type, "muzzle_type");
	v.Byte(468, d.can_reload, "can_reload");
	v.Byte(469, d.can_repair, "can_repair");
	v.Byte(470, d.drive_after_fire, "drive_after_fire");
	v.Byte(471, d.stealth_a, "stealth_a");
	v.Byte(472, d.stealth_b, "stealth_b");
	v.Byte(473, d.is_walker, "is_walker");
	v.Byte(474, d.can_survey, "can_survey");
	v.Byte(475, d.can_clear, "can_clear");
	v.Byte(476, d.has_overlay, "has_overlay");
	v.Byte(477, d.factory2_unit, "factory2_unit");
	v.Byte(478, d.can_lay_mines, "can_lay_mines");
	v.Byte(479, d.detects_mines, "detects_mines");
	v.Byte(480, d.detects_stealth_b, "detects_stealth_b");
	v.Byte(481, d.detects_stealth_a, "detects_stealth_a");
	v.Byte(482, d.makes_tracks, "makes_tracks");
	v.Byte(483, d.is_commando, "is_commando");
	v.Byte(484, d.regenerates, "regenerates");
	v.Byte(485, d.is_base_layer, "is_base_layer");
	v.Byte(486, d.is_big, "is_big");
	v.Byte(487, d.is_road, "is_road");
	v.Byte(488, d.is_walkable, "is_walkable");
	v.Byte(489, d.power_on_animation, "power_on_animation");
	v.Byte(490, d.uses_energy, "uses_energy");
	v.Byte(491, d.is_mine, "is_mine");
	v.Int(492, d.frame_count, "frame_count");
	v.Byte(496, d.cycles_frames, "cycles_frames");
	v.Byte(497, d.is_bridge, "is_bridge");
	v.Byte(498, d.is_platform, "is_platform");
	v.Byte(499, d.needs_water, "needs_water");
	v.Byte(500, d.is_landing_pad, "is_landing_pad");
	v.Byte(501, d.is_explosive_mine, "is_explosive_mine");
	v.Byte(502, d.can_research, "can_research");
	// This last byte ends the form at exactly kUnitDataSize, 504. A field placed after it needs a
	// larger size, since the writer clears just that many bytes.
	v.Byte(503, d.builds_regenerating, "builds_regenerating");
}

/// Puts each field little-endian at its offset of a zeroed buffer.
class StoredWriter {
public:
	// The buffer must have room for kUnitDataSize bytes. Clearing it first is what makes padding
	// and pointer slots zero, so equal values give equal bytes.
	explicit StoredWriter(uint8_t* out) : bytes(out) { std::memset(bytes, 0, kUnitDataSize); }
	// The unsigned form keeps the bit pattern of negative values: -1 becomes 0xFFFFFFFF, four
	// bytes of 255.
	void Int(int offset, int value, const char*) { PutWord(offset, uint32_t(value)); }
	void Ints(int offset, const int* values, int count, const char* name) {
		// Element 7 of the array at 276 lands at 276 + 28 = 304.
		for (int i = 0; i < count; ++i) Int(offset + 4 * i, values[i], name);
	}
	void Float(int offset, float value, const char*) {
		uint32_t word;
		// Copies the bits rather than converting the value: 1.0 is the word 0x3F800000, while a
		// cast would store the integer 1 and lose every fraction.
		std::memcpy(&word, &value, 4);
		PutWord(offset, word);
	}
	void Byte(int offset, uint8_t value, const char*) { bytes[offset] = value; }
	void Chars(int offset, const char* chars, int count, const char*) {
		// Copies all count characters, including whatever follows the terminator.
		for (int i = 0; i < count; ++i) bytes[offset + i] = uint8_t(chars[i]);
	}
	/// A pointer means nothing outside this process: its slot stays zero.
	void Pointer(int) {}

private:
	void PutWord(int offset, uint32_t word) {
		// Shifting puts the lowest byte first whatever the machine's own byte order: 504 is 0x01F8
		// and is stored as F8 01 00 00.
		for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(word >> (8 * i));
	}
	uint8_t* bytes;
};

/// Takes each field from its offset; pointer slots are passed over.
class StoredReader {
public:
	// The source must hold kUnitDataSize bytes; no read below tests for its end.
	explicit StoredReader(const uint8_t* in) : bytes(in) {}
	void Int(int offset, int& value, const char*) { value = int(GetWord(offset)); }
	void Ints(int offset, int* values, int count, const char* name) {
		for (int i = 0; i < count; ++i) Int(offset + 4 * i, values[i], name);
	}
	void Float(int offset, float& value, const char*) {
		const uint32_t word = GetWord(offset);
		// Any bit pattern is accepted here, so a NaN or an infinity reaches the record unchanged;
		// StoredRangeCheck is what detects them.
		std::memcpy(&value, &word, 4);
	}
	// The byte is taken as it stands, so a flag may hold values other than 0 and 1 after reading.
	void Byte(int offset, uint8_t& value, const char*) { value = bytes[offset]; }
	void Chars(int offset, char* chars, int count, const char*) {
		for (int i = 0; i < count; ++i) chars[i] = char(bytes[offset + i]);
	}
	void Pointer(int) {}

private:
	uint32_t GetWord(int offset) const {
		// Spelled out, the four bytes are one load for the compiler; a loop over them is not.
		const uint8_t* const le = bytes + offset;
		// Each byte is widened to uint32_t before its shift. Left as a promoted int, a top byte of
		// 0x80 or more would be shifted into the sign bit.
		return uint32_t(le[0]) | uint32_t(le[1]) << 8 | uint32_t(le[2]) << 16 | uint32_t(le[3]) << 24;
	}
	const uint8_t* bytes;
};

/// Checks each number of the stored form against a limit.
class StoredRangeCheck {
public:
	explicit StoredRangeCheck(int limit_) : limit(limit_) {}
	// Both ends count as inside: with limit 100, -100 and 100 pass and 101 fails. Because the old
	// result is part of the condition, one failure stays to the end of the walk. The limit must
	// not be negative, or nothing passes.
	void Int(int, int value, const char*) { within = within && value >= -limit && value <= limit; }
	void Ints(int offset, const int* values, int count, const char* name) {
		for (int i = 0; i < count; ++i) Int(offset + 4 * i, values[i], name);
	}
	void Float(int, float value, const char*) {
		// NaN and both infinities fail whatever the limit is.
		within = within && std::isfinite(value) && std::fabs(value) <= float(limit);
	}
	// Bytes and characters are not judged, as they cannot exceed their one byte.
	void Byte(int, uint8_t, const char*) {}
	void Chars(int, const char*, int, const char*) {}
	void Pointer(int) {}

	bool within = true;

private:
	int limit;
};

// Tests size only, not meaning: Landing_Type 50 passes a limit of 100 although its words end at 2.
// The result does not tell which field failed.
bool StoredUnitDataWithin(const UnitData& data, int limit) {
	StoredRangeCheck check(limit);
	VisitStoredFields(data, check);
	return check.within;
}

void WriteStoredUnitData(const UnitData& data, uint8_t* bytes) {
	StoredWriter writer(bytes);
	VisitStoredFields(data, writer);
}

// Overwrites every stored field of the record, so values set earlier are lost except for the
// pointers. Numbers are taken unchecked; StoredUnitDataWithin is a separate call on the filled
// record.
void ReadStoredUnitData(const uint8_t* bytes, UnitData& data) {
	StoredReader reader(bytes);
	VisitStoredFields(data, reader);
	// The name is shown as a C text; a file without its terminator must not run past it.
	data.name[sizeof(data.name) - 1] = '\0';
}

/// Writes each field as its name and its value in text.
class StoredLister {
public:
	explicit StoredLister(std::vector<UnitDataValue>& out) : values(out) {}
	void Int(int, int value, const char* name) { values.push_back({name, std::to_string(value)}); }
	void Ints(int, const int* numbers, int count, const char* name) {
		std::string text;
		// The blank goes before every number but the first, so the whole array becomes one entry
		// such as "0 0 0 0 0 0 0 0".
		for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::to_string(numbers[i]);
		values.push_back({name, text});
	}
	void Float(int, float value, const char* name) {
		// Nine significant digits give back every float exactly.
		char text[32];
		// The longest results, such as -1.17549435e-38, have about 15 characters and fit the
		// buffer.
		std::snprintf(text, sizeof text, "%.9g", double(value));
		values.push_back({name, text});
	}
	void Byte(int, uint8_t value, const char* name) { values.push_back({name, std::to_string(int(value))}); }
	/// A text field up to its terminator: what follows it is never shown or used.
	void Chars(int, const char* chars, int count, const char* name) {
		// The search for the terminator stops at count, so a name with no zero byte yields all 28
		// characters instead of reading into the next field.
		values.push_back({name, std::string(chars, strnlen(chars, size_t(count)))});
	}
	void Pointer(int) {}

private:
	std::vector<UnitDataValue>& values;
};

// Entries follow the order of the walk, so the same index in two lists names the same field and
// the lists can be compared side by side.
std::vector<UnitDataValue> ListUnitDataValues(const UnitData& data) {
	std::vector<UnitDataValue> values;
	StoredLister lister(values);
	VisitStoredFields(data, lister);
	return values;
}

// ---- Texts, weapon records and ID pairs of the type records --------------------------

// Deques keep their elements in place as they grow, so the records may point into them.
static std::deque<std::string> gUnitTexts;
// A weapon record's Turret_Gfx may point to a text in gUnitTexts, so the texts must live as long
// as the weapons.
static std::deque<WeaponData> gUnitWeapons;
static std::deque<UnitIdPair> gUnitIdPairs;

/// Appends one element to a store; null with the memory line when that fails.
template <class T>
static T* AddToStore(std::deque<T>& store, const T& value) {
	try {
		// When this throws, the deque is left as it was, so elements handed out earlier stay valid
		// and a later call may try again.
		store.push_back(value);
		return &store.back();
	} catch (const std::bad_alloc&) {
		LogWriteText("Out of memory", LOG_MEMORY);
		return nullptr;
	}
}

// Equal texts are not shared; each call keeps another copy. The pointer holds because the kept
// string is neither moved nor changed later; short strings commonly store their characters inside
// the object, so even a move could break it. An empty text gives an empty C string, not null.
const char* KeepUnitText(const std::string& text) {
	const std::string* kept = AddToStore(gUnitTexts, text);
	return kept ? kept->c_str() : nullptr;
}

// Each call makes a separate record, and the caller must be ready for null before storing values
// through it.
WeaponData* NewWeaponData() {
	return AddToStore(gUnitWeapons, WeaponData());
}

// The pair starts at -1, -1 because the type's own default of 0, 0 would read as vehicle number 0.
// An ID list without entries leaves the pair untouched, so -1 then means that no unit is named.
UnitIdPair* NewUnitIdPair() {
	UnitIdPair none;
	none.first = -1;
	none.second = -1;
	return AddToStore(gUnitIdPairs, none);
}

// Afterwards name_text, description, weapons and both ID pair pointers of any record filled from
// here dangle, as do copies of that record. The order of the three calls does not matter, since
// destroying a weapon record does not touch its text.
void ReleaseUnitDataStore() {
	gUnitTexts.clear();
	gUnitWeapons.clear();
	gUnitIdPairs.clear();
}
