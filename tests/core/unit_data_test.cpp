// The unit data record: its 504-byte stored form, the data.xml reader, the defaults and
// the derived game values with the flags bound to unit IDs.

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/settings.h"
#include "core/unit_data.h"
#include "core/unit_data_reader.h"
#include "core/unit_defaults.h"
#include "core/unit_types.h"
#include "tests/support/temp_folder.h"

namespace {

// ---- The stored form ------------------------------------------------------------------

/// One field of the stored form: its offset, its width and how to give it a marker value.
struct StoredField {
	// The field expression as spelled in the table, such as "ID.first" or "name[26]". The listing
	// test cuts it at '[' to get the name of the whole value.
	const char* name;
	// Counted in bytes from the start of the stored record, not from the start of the struct in
	// memory.
	int offset;
	int size;  ///< 4 int32 or float, 1 byte
	// Takes the raw 32 bits of a marker; the macros below decide how they become the field's type.
	std::function<void(UnitData&, uint32_t)> set;
};

// The lambda names the member in its body, so a member of a pair or an array element works as well
// as a plain field. The cast keeps the bit pattern: 0x81828384 becomes a negative int with the
// same four bytes.
#define INT_FIELD(field, offset) {#field, offset, 4, [](UnitData& d, uint32_t v) { d.field = int(v); }}
// Only the low byte of the marker is kept, so callers pass a value that fits into one byte.
#define BYTE_FIELD(field, offset) {#field, offset, 1, [](UnitData& d, uint32_t v) { d.field = uint8_t(v); }}
// Copies the bits instead of converting the number. A conversion of 0x81828384 would store the
// float nearest 2172814212, whose bytes differ from the marker, and the byte comparison would
// fail.
#define FLOAT_FIELD(field, offset) \
	{#field, offset, 4, [](UnitData& d, uint32_t v) { float f; std::memcpy(&f, &v, 4); d.field = f; }}

// Offsets are written out by hand and not taken from the struct, so a member that moves in memory
// does not change what is expected on disk. Arrays appear by their first and last tested element:
// reserved_276[7] lies at 276 + 7 * 4 = 304. Byte 347, the last of name, is left out because
// reading forces it to zero.
const std::vector<StoredField>& StoredFields() {
	// Built on the first call and kept, so the returned reference stays valid for all the loops
	// over it.
	static const std::vector<StoredField> fields = {
		INT_FIELD(ID.first, 0), INT_FIELD(ID.second, 4), INT_FIELD(base_version, 16),
		BYTE_FIELD(Is_Controllable, 20), BYTE_FIELD(Can_Be_Captured, 21), BYTE_FIELD(Can_Be_Disabled, 22),
		INT_FIELD(Size_Length, 24), INT_FIELD(Size_Width, 28),
		BYTE_FIELD(Is_Target_Land, 32), BYTE_FIELD(Is_Target_Sea, 33), BYTE_FIELD(Is_Target_Air, 34),
		BYTE_FIELD(Is_Target_Underwater, 35), BYTE_FIELD(Is_Target_Mine, 36), BYTE_FIELD(Is_Target_Building, 37),
		BYTE_FIELD(Is_Target_Satellite, 38), BYTE_FIELD(Is_Target_WMD, 39),
		INT_FIELD(Armor, 40), INT_FIELD(base_hit_points, 44), INT_FIELD(Hitpoints, 48), INT_FIELD(Built_Costs, 52),
		INT_FIELD(Built_Costs_Max, 56), INT_FIELD(weapon_count, 64), BYTE_FIELD(reserved_72, 72),
		BYTE_FIELD(Can_Clear_Area, 73), BYTE_FIELD(Gets_Experience, 74), BYTE_FIELD(Can_Disable, 75),
		BYTE_FIELD(Can_Capture, 76), BYTE_FIELD(Can_Dive, 77), INT_FIELD(Landing_Type, 80),
		BYTE_FIELD(Can_Upgrade, 84), BYTE_FIELD(Can_Repair, 85), BYTE_FIELD(Can_Rearm, 86), BYTE_FIELD(Can_Research, 87),
		BYTE_FIELD(Is_Kamikaze, 88), BYTE_FIELD(Is_Infrastructure, 89), BYTE_FIELD(Can_Place_Mines, 90),
		INT_FIELD(Makes_Tracks, 92), INT_FIELD(Self_Repair_Type, 96), INT_FIELD(Converts_Gold, 100),
		INT_FIELD(Needs_Energy, 104), INT_FIELD(Needs_Oil, 108), INT_FIELD(Needs_Metal, 112),
		INT_FIELD(Needs_Humans, 116), INT_FIELD(Mines_Resources, 120), BYTE_FIELD(Can_Launch_SRBM, 124),
		INT_FIELD(Energy_Shield_Strength, 128), INT_FIELD(base_shield, 132), INT_FIELD(Energy_Shield_Size, 136),
		BYTE_FIELD(Has_Connector, 140), BYTE_FIELD(Can_Be_Passed, 141), INT_FIELD(reserved_144, 144),
		INT_FIELD(Range_Sight, 148), INT_FIELD(Range_Air, 152), INT_FIELD(Range_Ground, 156), INT_FIELD(Range_Sea, 160),
		INT_FIELD(Range_Submarine, 164), INT_FIELD(Range_Mine, 168), INT_FIELD(Range_Infantry, 172),
		INT_FIELD(Range_Resources, 176), INT_FIELD(Range_Jammer, 180), INT_FIELD(base_speed, 184),
		INT_FIELD(Movement_Sum, 188),
		FLOAT_FIELD(Costs_Air, 192), FLOAT_FIELD(Costs_Sea, 196), FLOAT_FIELD(Costs_Submarine, 200),
		FLOAT_FIELD(Costs_Ground, 204), FLOAT_FIELD(Factor_Coast, 208), FLOAT_FIELD(Factor_Wood, 212),
		FLOAT_FIELD(Factor_Road, 216), FLOAT_FIELD(Factor_Bridge, 220), FLOAT_FIELD(Factor_Platform, 224),
		FLOAT_FIELD(Factor_Monorail, 228), FLOAT_FIELD(Factor_Wreck, 232), FLOAT_FIELD(Factor_Mountains, 236),
		BYTE_FIELD(Is_Garage, 240), INT_FIELD(Capacity_Metal, 244), INT_FIELD(Capacity_Oil, 248),
		INT_FIELD(Capacity_Gold, 252), INT_FIELD(Capacity_Energy, 256), INT_FIELD(Capacity_Units_Air, 260),
		INT_FIELD(Capacity_Units_Sea, 264), INT_FIELD(Capacity_Units_Ground, 268),
		INT_FIELD(Capacity_Units_Infantry, 272), INT_FIELD(reserved_276[0], 276), INT_FIELD(reserved_276[7], 304),
		BYTE_FIELD(Has_Overlay, 312), BYTE_FIELD(Animations_Build_Up, 313), BYTE_FIELD(Animations_Movement, 314),
		BYTE_FIELD(Animations_Power_On, 315),
		INT_FIELD(version, 316), BYTE_FIELD(name[0], 320), BYTE_FIELD(name[26], 346), INT_FIELD(max_speed, 348),
		INT_FIELD(speed, 352), INT_FIELD(max_hit_points, 356), INT_FIELD(hit_points, 360), INT_FIELD(armor, 364),
		INT_FIELD(scan, 368), INT_FIELD(range, 372), INT_FIELD(max_shots, 376), INT_FIELD(shots, 380),
		INT_FIELD(damage, 384), INT_FIELD(max_cargo, 388), INT_FIELD(cargo, 392), INT_FIELD(max_ammo, 396),
		INT_FIELD(ammo, 400), INT_FIELD(reserve_value, 404), INT_FIELD(energy_prod, 408), INT_FIELD(oil_need, 412),
		INT_FIELD(energy_need, 416), INT_FIELD(metal_need, 420), INT_FIELD(human_prod, 424),
		INT_FIELD(human_need, 428), INT_FIELD(gold_need, 432), INT_FIELD(shield, 436), INT_FIELD(max_shield, 440),
		INT_FIELD(can_build, 444), INT_FIELD(movement_kind, 448), INT_FIELD(building_store_kind, 452),
		INT_FIELD(store_kind, 456), INT_FIELD(attack_kind, 460), INT_FIELD(muzzle_type, 464),
		BYTE_FIELD(can_reload, 468), BYTE_FIELD(can_repair, 469), BYTE_FIELD(drive_after_fire, 470),
		BYTE_FIELD(stealth_a, 471), BYTE_FIELD(stealth_b, 472), BYTE_FIELD(is_walker, 473),
		BYTE_FIELD(can_survey, 474), BYTE_FIELD(can_clear, 475), BYTE_FIELD(has_overlay, 476),
		BYTE_FIELD(factory2_unit, 477), BYTE_FIELD(can_lay_mines, 478), BYTE_FIELD(detects_mines, 479),
		BYTE_FIELD(detects_stealth_b, 480), BYTE_FIELD(detects_stealth_a, 481), BYTE_FIELD(makes_tracks, 482),
		BYTE_FIELD(is_commando, 483), BYTE_FIELD(regenerates, 484), BYTE_FIELD(is_base_layer, 485),
		BYTE_FIELD(is_big, 486), BYTE_FIELD(is_road, 487), BYTE_FIELD(is_walkable, 488),
		BYTE_FIELD(power_on_animation, 489), BYTE_FIELD(uses_energy, 490), BYTE_FIELD(is_mine, 491),
		INT_FIELD(frame_count, 492), BYTE_FIELD(cycles_frames, 496), BYTE_FIELD(is_bridge, 497),
		BYTE_FIELD(is_platform, 498), BYTE_FIELD(needs_water, 499), BYTE_FIELD(is_landing_pad, 500),
		BYTE_FIELD(is_explosive_mine, 501), BYTE_FIELD(can_research, 502), BYTE_FIELD(builds_regenerating, 503),
	};
	return fields;
}

/// Bytes of the stored form that carry no value: the pointer slots and the padding.
const std::set<int>& BytesWithoutValue() {
	// Together with the fields of StoredFields, the untested inner elements of the two arrays and
	// byte 347, these offsets account for the whole record. A new field placed in one of these
	// gaps must be taken out here.
	static const std::set<int> bytes = [] {
		std::set<int> b;
		// Each pointer slot is four bytes wide in the stored form, whatever a pointer takes in
		// memory: slot 8 covers bytes 8 to 11.
		for (int slot : {8, 12, 60, 68, 308}) {
			for (int i = 0; i < 4; ++i) b.insert(slot + i);
		}
		// Single bytes that follow byte fields and bring the next int or float to a multiple of
		// four. Byte 23, for example, lies between Can_Be_Disabled at 22 and Size_Length at 24.
		for (int pad : {23, 78, 79, 91, 125, 126, 127, 142, 143, 241, 242, 243}) b.insert(pad);
		return b;
	}();
	return bytes;
}

// Sets one field at a time in an otherwise zero record, so a marker byte in any other place shows
// a wrong offset, a wrong width or two fields that overlap.
TEST(StoredUnitDataTest, EveryFieldLandsLittleEndianAtItsOffset) {
	for (const StoredField& field : StoredFields()) {
		UnitData data;
		// The four bytes differ, so a swapped order shows, and each has its top bit set, so a sign
		// extended by mistake shows too.
		const uint32_t marker = field.size == 4 ? 0x81828384u : 0x9Au;
		field.set(data, marker);
		// Left uninitialised on purpose of the check: the loop compares the full size, so the
		// writer has to fill the whole buffer itself.
		uint8_t bytes[kUnitDataSize];
		WriteStoredUnitData(data, bytes);
		for (int i = 0; i < kUnitDataSize; ++i) {
			const int in_field = i - field.offset;
			// For an int at offset 24, byte 25 gives in_field 1 and expects 0x81828384 >> 8, cut
			// to 0x83. The range test comes first, so the shift is never done with a negative or
			// too large count.
			const uint8_t expected = in_field >= 0 && in_field < field.size ? uint8_t(marker >> (8 * in_field)) : 0;
			ASSERT_EQ(expected, bytes[i]) << field.name << " byte " << i;
		}
		UnitData back;
		// The round trip compares stored bytes, not structs, since a struct also holds pointers
		// and padding. For name[26] it also proves that bytes behind the name's terminator are
		// carried through.
		ReadStoredUnitData(bytes, back);
		uint8_t again[kUnitDataSize];
		WriteStoredUnitData(back, again);
		EXPECT_EQ(0, std::memcmp(bytes, again, kUnitDataSize)) << field.name;
	}
}

TEST(StoredUnitDataTest, PointerSlotsAndPaddingAreWrittenAsZeros) {
	UnitData data;
	// The defaults give the record texts and other pointers that are set, so zeros in the slots
	// show that the writer does not store addresses.
	SetUnitDataDefaults(data);
	uint8_t bytes[kUnitDataSize];
	// Fills the buffer with a nonzero value first; a byte the writer skips would keep 0xEE and
	// fail.
	std::memset(bytes, 0xEE, sizeof(bytes));
	WriteStoredUnitData(data, bytes);
	for (int i : BytesWithoutValue()) EXPECT_EQ(0, bytes[i]) << "byte " << i;
	EXPECT_EQ(0xFF, bytes[0]);  // ID -1
	EXPECT_EQ(12, bytes[92]);   // Makes_Tracks
	EXPECT_EQ(0x3F, bytes[207]);  // Costs_Ground 1.0f = 0x3F800000
	// Little-endian puts the low bytes first, so 0x3F800000 lies as 00 00 80 3F at 204 to 207.
	EXPECT_EQ(0x80, bytes[206]);
}

TEST(StoredUnitDataTest, ReadingCoversEveryValueByteAndKeepsTheRecordsOwnPointers) {
	uint8_t file[kUnitDataSize];
	// Gives values from 0x40 to 0x7C. None is zero, so the name arrives without a terminator, and
	// none can form the exponent of a NaN in a float. The period of 61 keeps neighbouring fields
	// different, so a value read from the wrong place shows.
	for (int i = 0; i < kUnitDataSize; ++i) file[i] = uint8_t(0x40 + i % 61);
	UnitData data;
	SetUnitDataDefaults(data);
	// A plain copy keeps the addresses the pointers had before the read.
	const UnitData before = data;
	ReadStoredUnitData(file, data);
	// These compare addresses, not the texts or records behind them: the slots in the file must
	// not overwrite the pointers.
	EXPECT_EQ(before.name_text, data.name_text);
	EXPECT_EQ(before.description, data.description);
	EXPECT_EQ(before.weapons, data.weapons);
	EXPECT_EQ(before.Is_Produced_by, data.Is_Produced_by);
	EXPECT_EQ(before.Can_Use_Unit_As_Garage, data.Can_Use_Unit_As_Garage);
	EXPECT_EQ(0, data.name[27]);  // a name without its end is cut inside its field
	uint8_t out[kUnitDataSize];
	WriteStoredUnitData(data, out);
	for (int i = 0; i < kUnitDataSize; ++i) {
		// Pointer slots and padding come out as zero although the file held other bytes there.
		// Byte 347 is skipped because it is name[27], which the read sets to zero, so it cannot
		// match the file. The remaining bytes must come back unchanged.
		if (BytesWithoutValue().count(i)) {
			EXPECT_EQ(0, out[i]) << "byte " << i;
		} else if (i != 347) {
			EXPECT_EQ(file[i], out[i]) << "byte " << i;
		}
	}
}

// Changes one field at a time and compares the listing with that of a zero record. Exactly one
// text may differ, and it must stand under that field's name, so a value that is left out, listed
// twice or given a wrong label is found.
TEST(StoredUnitDataTest, TheListingNamesEveryValueOnceByItsField) {
	const UnitData zero;
	const std::vector<UnitDataValue> plain = ListUnitDataValues(zero);
	std::set<std::string> names;
	// insert reports false in second when the name is already in the set, which makes a repeated
	// name fail.
	for (const UnitDataValue& value : plain) EXPECT_TRUE(names.insert(value.name).second) << value.name;
	for (const StoredField& field : StoredFields()) {
		UnitData data;
		// Unlike the markers of the byte test, these are printable: 0x5A is 'Z', so name[0] turns
		// into a readable one-letter name. As a float, 0x41424344 is about 12.14, an ordinary
		// number with a clear text.
		field.set(data, field.size == 4 ? 0x41424344u : 0x5Au);
		const std::vector<UnitDataValue> marked = ListUnitDataValues(data);
		// Both lists are walked with one index below, so a different length has to stop the test
		// here.
		ASSERT_EQ(plain.size(), marked.size());
		std::vector<std::string> changed;
		for (size_t i = 0; i < marked.size(); ++i) {
			EXPECT_EQ(plain[i].name, marked[i].name);
			if (marked[i].text != plain[i].text) changed.push_back(marked[i].name);
		}
		// "reserved_276[7]" and "name[0]" are parts of the values "reserved_276" and "name";
		// "name[26]" lies behind the name's terminator, where nothing is read.
		const std::string name = std::string(field.name).substr(0, std::string(field.name).find('['));
		// "name[26]" expects no change at all: name[0] is still zero, so the listed name stays
		// empty. "reserved_276[7]" is cut to "reserved_276", while "ID.first" has no bracket and
		// stays whole.
		const std::vector<std::string> expected =
			std::string(field.name) == "name[26]" ? std::vector<std::string>{} : std::vector<std::string>{name};
		EXPECT_EQ(expected, changed) << field.name;
	}
	// Floats read back exactly; the name stops at its terminator.
	UnitData data;
	// 0.1 has no exact binary form, so a text with too few digits would read back as a
	// neighbouring float.
	data.Costs_Air = 0.1f;
	std::strcpy(data.name, "Tank");
	// Lies behind the terminator of "Tank" at index 4, so it must not appear in the listed name.
	data.name[10] = 'x';
	// The array is listed as one text of eight numbers; the third one shows that order and sign
	// are kept.
	data.reserved_276[2] = -3;
	for (const UnitDataValue& value : ListUnitDataValues(data)) {
		if (value.name == "Costs_Air") {
			EXPECT_EQ(0.1f, std::strtof(value.text.c_str(), nullptr)) << value.text;
		} else if (value.name == "name") {
			EXPECT_EQ("Tank", value.text);
		} else if (value.name == "reserved_276") {
			EXPECT_EQ("0 0 -3 0 0 0 0 0", value.text);
		}
	}
}

// ---- Numbers and texts ----------------------------------------------------------------

TEST(UnitDataTextTest, FloatAttributeReadsLikeTheCLibrary) {
	// Leading blanks are skipped and reading stops at the first character that cannot belong to
	// the number. So "  -2.25xyz" gives -2.25, "0,5" ends at the comma and gives 0, and a text
	// with no number at all gives 0 and not an error.
	const struct {
		const char* text;
		double value;
	} cases[] = {{"1.5", 1.5}, {"  -2.25xyz", -2.25}, {"3e2", 300.0}, {"abc", 0.0}, {"", 0.0}, {"0,5", 0.0}, {"+.5", 0.5}};
	for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.value, ReadFloatAttribute(c.text)) << c.text;
}

TEST(UnitDataTextTest, IdTextsAndLineBreaks) {
	// A number that is missing or unreadable counts as 0, extra blanks between the two do not
	// matter, and a second number too large for an int is held at INT_MAX.
	const struct {
		const char* text;
		int first;
		int second;
	} ids[] = {{"0 5", 0, 5}, {"1 13", 1, 13}, {"0", 0, 0}, {"", 0, 0}, {"1  7", 1, 7}, {"x y", 0, 0}, {"0 99999999999", 0, INT_MAX}};
	for (const auto& c : ids) {
		// -9 appears in none of the expected results, so an output that is left unwritten, for
		// example on the empty text, fails the check.
		int first = -9;
		int second = -9;
		ReadIdText(c.text, first, second);
		EXPECT_EQ(c.first, first) << c.text;
		EXPECT_EQ(c.second, second) << c.text;
	}
	// In the source "\\n" is a backslash followed by the letter n, two characters, which become
	// one line break.
	EXPECT_EQ("a\nb\nc", ReplaceLineBreaks("a\\nb\\nc"));
	EXPECT_EQ("\n\n", ReplaceLineBreaks("\\n\\n"));
	// The text is two backslashes and an n. Only the backslash right before the n belongs to the
	// break; the first one stays.
	EXPECT_EQ("\\\n", ReplaceLineBreaks("\\\\n"));
	EXPECT_EQ("plain", ReplaceLineBreaks("plain"));
}

// ---- The data.xml reader --------------------------------------------------------------

/// A data.xml with the given root attributes and body.
std::string UnitXml(const std::string& attributes, const std::string& body) {
	// Both parts go in as they are, so the caller supplies well-formed XML, apart from tests that
	// pass their own raw text to WriteFile. The attributes use single quotes to stay readable
	// inside C++ strings.
	return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Unit " + attributes + ">" + body + "</Unit>\n";
}

/// Every node of data.xml once, so a complete file logs no warning.
std::string CompleteBody(const std::string& extra = "") {
	// Seven target groups with the same damage and range, since the complete body only has to
	// contain the nodes, not tell them apart.
	std::string targets;
	for (const char* t : {"Land", "Sea", "Air", "Mine", "Submarine", "Infantry", "WMD"}) {
		targets += std::string("<Target_") + t + "><Damage Num='2'/><Range Fd='3'/></Target_" + t + ">";
	}
	// Other tests lean on details here. IdentityChecks takes Armor 6, which differs from the
	// default 1, as proof that the body was read. The mismatch test searches for the exact text of
	// the Armor element and cuts off everything from "<Graphic>" on, so that group has to stay the
	// last one.
	return "<General_Info><Is_Controllable YN='Yes'/><Can_Be_Captured YN='Yes'/><Can_Be_Disabled YN='Yes'/>"
	       "<Size_Length Num='1'/><Size_Width Num='1'/></General_Info>"
	       "<Defence><Is_Target_Land YN='Yes'/><Is_Target_Sea YN='No'/><Is_Target_Air YN='No'/>"
	       "<Is_Target_Underwater YN='No'/><Is_Target_Mine YN='Yes'/><Is_Target_Building YN='No'/>"
	       "<Is_Target_Satellite YN='No'/><Is_Target_WMD YN='No'/><Armor Num='6'/><Hitpoints Num='16'/></Defence>"
	       "<Production><Built_Costs Num='16'/><Built_Costs_Max Num='32'/>"
	       "<Is_Produced_by><X ID='1 13'/></Is_Produced_by></Production>"
	       "<Weapons><Weapon><Turret_Gfx Text='None'/><Shot_Trajectory Const='straight'/>"
	       "<Ammo_Type Const='Standard'/><Ammo_Quantity Num='0'/><Allowed_Targets>" + targets +
	       "</Allowed_Targets><Shots Num='0'/><Destination_Area Fd='1'/><Destination_Type Const='Point'/>"
	       "<Movement_Allowed Num='0'/></Weapon></Weapons>"
	       "<Abilities><Can_Clear_Area YN='No'/><Gets_Experience YN='Yes'/><Can_Disable YN='No'/>"
	       "<Can_Capture YN='No'/><Can_Dive YN='No'/><Landing_Type Const='Everywhere'/><Can_Upgrade YN='No'/>"
	       "<Can_Repair YN='No'/><Can_Research YN='No'/><Can_Rearm YN='No'/><Is_Kamikaze YN='No'/>"
	       "<Is_Infrastructure YN='No'/><Can_Place_Mines YN='No'/><Makes_Tracks Fd='12'/>"
	       "<Self_Repair_Type Const='None'/><Converts_Gold Num='0'/><Needs_Energy Num='0'/><Needs_Oil Num='0'/>"
	       "<Needs_Metal Num='0'/><Needs_Humans Num='0'/><Mines_Resources Num='0'/><Can_Launch_SRBM YN='No'/>"
	       "<Energy_Shield_Strength Num='0'/><Energy_Shield_Size Num='0'/></Abilities>"
	       "<Scan_Abilities><Range_Sight Fd='4'/><Range_Air Fd='0'/><Range_Ground Fd='0'/><Range_Sea Fd='0'/>"
	       "<Range_Submarine Fd='0'/><Range_Mine Fd='0'/><Range_Infantry Fd='0'/><Range_Resources Fd='0'/>"
	       "<Range_Jammer Fd='0'/></Scan_Abilities>"
	       "<Movement><Movement_Sum Num='9'/><Costs_Air Num='0'/><Costs_Sea Num='0'/><Costs_Submarine Num='0'/>"
	       "<Costs_Ground Num='1'/><Factor_Coast Num='1.5'/><Factor_Wood Num='1.5'/><Factor_Road Num='0.5'/>"
	       "<Factor_Bridge Num='1'/><Factor_Platform Num='1'/><Factor_Monorail Num='0'/><Factor_Wreck Num='1'/>"
	       "<Factor_Mountains Num='0'/></Movement>"
	       "<Storage><Is_Garage YN='No'/><Capacity_Metal Num='24'/><Capacity_Oil Num='0'/><Capacity_Gold Num='0'/>"
	       "<Capacity_Energy Num='0'/><Capacity_Units_Air Num='0'/><Capacity_Units_Sea Num='0'/>"
	       "<Capacity_Units_Ground Num='0'/><Capacity_Units_Infantry Num='0'/>"
	       "<Can_Use_Unit_As_Garage><X ID='1 14'/></Can_Use_Unit_As_Garage></Storage>"
	       "<Graphic><Has_Overlay YN='No'/><Animations><Build_Up YN='Yes'/><Movement YN='No'/>"
	       "<Power_On YN='No'/></Animations></Graphic>" + extra;
}

/// Lines of the log that start with the prefix.
std::vector<std::string> LinesStartingWith(const std::string& prefix) {
	// Reads the log file anew on each call and keeps the order of the lines. Lines of an earlier
	// case would still count, which is why the table tests restart the log for each case.
	std::vector<std::string> lines;
	for (const std::string& line : ReadLogLines("orvs.log")) {
		if (line.rfind(prefix, 0) == 0) lines.push_back(line);
	}
	return lines;
}

// The type tables are global, so they are emptied before and after each test; otherwise vehicles
// of one test would count as already loaded in the next.
class UnitDataReaderTest : public FolderTest {
protected:
	void SetUp() override {
		// The base class goes first here and last in TearDown, so the tables are cleared while the
		// test's folder is in place.
		FolderTest::SetUp();
		ClearUnitTypes();
	}
	void TearDown() override {
		ClearUnitTypes();
		FolderTest::TearDown();
	}
	/// Vehicle types loaded before, with these ID numbers, and a fresh entry with defaults.
	void PrepareVehicles(const std::vector<int>& loaded) {
		// Expects an emptied table, with as many entries as gVehicleTypeCount says. Each round
		// adds one entry at that index and then raises the count, so the two stay in step.
		for (int number : loaded) {
			gVehicleTypes.emplace_back();
			// The entry has to exist before this call, because an index outside the table is
			// ignored.
			SetDefaultUnitData(gVehicleTypeCount, true);
			// Set after the defaults, which would put the ID back to -1.
			gVehicleTypes.back().data.ID = UnitIdPair{0, number};
			++gVehicleTypeCount;
		}
		// This last entry is not counted yet, so gVehicleTypeCount is its index. With loaded {3,
		// 5} the known types are at 0 and 1 and the fresh one is at 2.
		gVehicleTypes.emplace_back();
		SetDefaultUnitData(gVehicleTypeCount, true);
	}
	/// Writes "u/data.xml" and reads it into a fresh vehicle entry expecting that number.
	UnitData& Read(const std::string& xml, int expected = 5, const std::vector<int>& loaded = {}) {
		WriteFile("u/data.xml", xml);
		PrepareVehicles(loaded);
		// The folder is passed with a backslash although the file was written with a slash: the
		// reader has to find "u/data.xml" from "u\\", while several of its log lines keep the
		// backslash.
		ReadUnitData(gVehicleTypeCount, "u\\", true, expected);
		// Refers into the global table, so the result must not be used after ClearUnitTypes or
		// after entries are added.
		return gVehicleTypes[size_t(gVehicleTypeCount)].data;
	}
};

// The ID is checked before the body is read, and a failed check leaves the rest of the record at
// its defaults. A file without an ID passes silently, with -1 for both numbers.
TEST_F(UnitDataReaderTest, IdentityChecks) {
	const struct {
		const char* attributes;
		int expected;
		// The numbers of vehicles already in the table. In the third case 5 is among them, so the
		// second number goes back to -1 while the first one stays 0.
		std::vector<int> loaded;
		const char* line;  ///< the identity line, or empty for none
		int first;
		int second;
		// True when the name and the body are taken over; otherwise "unknown" and the default
		// Armor of 1 must still be there.
		bool read_on;
	} cases[] = {
		{"ID='0 5' name='Tank'", 5, {}, "(DD): ID 00 05 verified", 0, 5, true},
		{"ID='0 5' name='Tank'", 6, {}, "(WW): ID 00 05 isn't equal with ID for unit \"u\\\" ", 0, 5, false},
		{"ID='0 5' name='Tank'", 5, {3, 5}, "(WW): unit with id 00 05 already exists", 0, -1, false},
		{"name='Tank'", 5, {}, "", -1, -1, true},
		{"ID='0' name='Tank'", 5, {}, "(WW): ID 00 00 isn't equal with ID for unit \"u\\\" ", 0, 0, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.attributes + std::string(" expecting ") + std::to_string(c.expected));
		// Each case needs an empty table and a fresh log, since Read adds entries and the checks
		// below look at the whole log.
		ClearUnitTypes();
		LogRestart();
		// The line for a verified ID is a debug message, so the first case depends on this switch.
		gSettings.EnableDebug = true;
		const UnitData& data = Read(UnitXml(c.attributes, CompleteBody()), c.expected, c.loaded);
		EXPECT_EQ(c.first, data.ID.first);
		EXPECT_EQ(c.second, data.ID.second);
		EXPECT_STREQ(c.read_on ? "Tank" : "unknown", data.name_text);
		// CompleteBody gives 6, the defaults give 1.
		EXPECT_EQ(c.read_on ? 6 : 1, data.Armor);
		std::vector<std::string> identity = LinesStartingWith("(DD): ID ");
		for (const std::string& line : LinesStartingWith("(WW): ")) identity.push_back(line);
		// The vector constructor takes a count and a value: one copy of the line, or none when it
		// is empty. Because the warnings are collected as well, an extra warning fails the case
		// even if the identity line is right.
		EXPECT_EQ(std::vector<std::string>(c.line[0] ? 1 : 0, c.line), identity);
	}
}

// Each case reads a file that holds only one fragment and looks at one value, so the defaults of
// the other fields do not matter, nor do the warnings for the nodes left out.
TEST_F(UnitDataReaderTest, ValueKinds) {
	// The attribute has to be of the kind the field wants. Armor wants Num: YN='5' or Fd='5'
	// leaves the default 1, while Num='abc' is the right kind with no number in it and gives 0.
	// When an element has two attributes, YN hides Num, so YN='1' Num='9' leaves Armor at 1, but
	// Num is still found beside Const.
	const struct {
		// Goes straight into the Unit element, so it has to bring its own group, such as Defence
		// or Movement.
		const char* xml;
		// Packs the result into one int, so that flags, floats, texts and pairs fit the same
		// table. A cost of 1.5 becomes 150, and damage 9 with range 4 becomes 94.
		std::function<int(const UnitData&)> value;
		// Movement_Sum is stored doubled: 4 gives 8, and 99999999999 is first held to 9999 and
		// then gives 19998. Fractions of a range are dropped, so 3.7 gives 3. Const words are
		// matched with their exact case, so 'Ballistic' keeps the default 0.
		int expected;
	} cases[] = {
		{"<Movement><Movement_Sum Num='4'/></Movement>", [](const UnitData& d) { return d.Movement_Sum; }, 8},
		{"<Movement><Costs_Ground Num='1.5'/></Movement>", [](const UnitData& d) { return int(d.Costs_Ground * 100); }, 150},
		{"<Movement><Costs_Air Num='1e300'/></Movement>", [](const UnitData& d) { return d.Costs_Air == 100.0f; }, 1},
		{"<Movement><Costs_Sea Num=' 0.25'/></Movement>", [](const UnitData& d) { return int(d.Costs_Sea * 100); }, 25},
		{"<Scan_Abilities><Range_Sight Fd='3.7'/></Scan_Abilities>", [](const UnitData& d) { return d.Range_Sight; }, 3},
		{"<Defence><Armor Num='abc'/></Defence>", [](const UnitData& d) { return d.Armor; }, 0},
		{"<Defence><Armor Num='-7'/></Defence>", [](const UnitData& d) { return d.Armor; }, 0},
		{"<Defence><Armor YN='5'/></Defence>", [](const UnitData& d) { return d.Armor; }, 1},
		{"<Defence><Armor Fd='5'/></Defence>", [](const UnitData& d) { return d.Armor; }, 1},
		{"<Defence><Armor YN='1' Num='9'/></Defence>", [](const UnitData& d) { return d.Armor; }, 1},
		{"<Defence><Armor Const='9' Num='9'/></Defence>", [](const UnitData& d) { return d.Armor; }, 9},
		{"<Defence><Is_Target_Air Num='1' YN='No'/></Defence>", [](const UnitData& d) { return d.Is_Target_Air; }, 0},
		{"<Defence><Is_Target_Air YN='No'/></Defence>", [](const UnitData& d) { return d.Is_Target_Air; }, 0},
		{"<Defence><Is_Target_Air YN='Yes'/></Defence>", [](const UnitData& d) { return d.Is_Target_Air; }, 1},
		{"<Defence><Is_Target_Air YN='1'/></Defence>", [](const UnitData& d) { return d.Is_Target_Air; }, 1},
		{"<Defence><Is_Target_Land YN='no'/></Defence>", [](const UnitData& d) { return d.Is_Target_Land; }, 0},
		{"<Weapons><Weapon><Shot_Trajectory Const='ballistic'/></Weapon></Weapons>",
		 [](const UnitData& d) { return d.weapons->Shot_Trajectory; }, 1},
		{"<Weapons><Weapon><Shot_Trajectory Const='Ballistic'/></Weapon></Weapons>",
		 [](const UnitData& d) { return d.weapons->Shot_Trajectory; }, 0},
		{"<Abilities><Landing_Type Const='OnlyGarage'/></Abilities>", [](const UnitData& d) { return d.Landing_Type; }, 0},
		{"<Abilities><Landing_Type Const='Nowhere'/></Abilities>", [](const UnitData& d) { return d.Landing_Type; }, 1},
		{"<Abilities><Self_Repair_Type Const='Normal'/></Abilities>", [](const UnitData& d) { return d.Self_Repair_Type; }, 2},
		{"<Weapons><Weapon><Turret_Gfx Num='7'/></Weapon></Weapons>",
		 [](const UnitData& d) { return d.weapons->turret_gfx_number; }, 7},
		{"<Weapons><Weapon><Turret_Gfx Text='Cannon'/></Weapon></Weapons>",
		 [](const UnitData& d) { return std::string(d.weapons->Turret_Gfx) == "Cannon"; }, 1},
		{"<Weapons><Weapon><Allowed_Targets><Target_Sea><Damage Num='9'/><Range Fd='4'/></Target_Sea>"
		 "</Allowed_Targets></Weapon></Weapons>",
		 [](const UnitData& d) { return d.weapons->sea_damage * 10 + d.weapons->sea_range; }, 94},
		{"<Weapons><Weapon><Ammo_Quantity Num='3'/></Weapon><Weapon><Ammo_Quantity Num='8'/></Weapon></Weapons>",
		 [](const UnitData& d) { return d.weapons->Ammo_Quantity; }, 3},
		{"<Production><Is_Produced_by><A ID='0 1'/><B ID='0 2'/></Is_Produced_by></Production>",
		 [](const UnitData& d) { return d.Is_Produced_by->first * 10 + d.Is_Produced_by->second; }, 2},
		{"<Production><Is_Produced_by/></Production>", [](const UnitData& d) { return d.Is_Produced_by->second; }, -1},
		{"<Production><Is_Produced_by><!-- none --><A ID='1 3'/></Is_Produced_by></Production>",
		 [](const UnitData& d) { return d.Is_Produced_by->second; }, -1},
		{"<Storage><Can_Use_Unit_As_Garage><A ID='1 14'/><B/><C ID='1 9'/></Can_Use_Unit_As_Garage></Storage>",
		 [](const UnitData& d) { return d.Can_Use_Unit_As_Garage->second; }, 14},
		{"<Movement><Movement_Sum Num='99999999999'/></Movement>", [](const UnitData& d) { return d.Movement_Sum; }, 19998},
	};
	// In ID lists the children are read in order, a later one replaces an earlier one, and the
	// first child without an ID ends the list. So '0 1' and '0 2' leave 2, '1 14' followed by an
	// empty B leaves 14, and an XML comment in front leaves -1. Of several Weapon elements the
	// first one counts.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.xml);
		ClearUnitTypes();
		EXPECT_EQ(c.expected, c.value(Read(UnitXml("ID='0 5'", c.xml))));
	}
}

// Covers both ends of the ranges. A value outside is replaced by the nearest limit and reported; a
// value exactly on the limit is taken without a word.
TEST_F(UnitDataReaderTest, EveryNumberIsHeldToItsRangeWithAWarningNamingFileAndValue) {
	const struct {
		// Holds exactly one attribute value, because the expected warning is built from this text
		// further down.
		const char* node;   ///< the element with its value, inside its group below
		const char* group;
		// A double holds the int fields and the float fields alike without loss.
		std::function<double(const UnitData&)> value;
		// What the record holds afterwards, which is not always the number in the file:
		// Movement_Sum '9999' is within its range and is stored as 19998.
		double expected;
		// Energy and workers may go down to -9999, because a negative need means that the unit
		// produces them. Metal has no such meaning and stops at 0. Hitpoints, costs and sizes
		// start at 1, and a 'nan' is treated as 0.
		const char* used;   ///< the value the warning names, or null for no warning
	} cases[] = {
		{"<Armor Num='-2147483648'/>", "Defence", [](const UnitData& d) { return d.Armor; }, 0, "0"},
		{"<Armor Num='10000'/>", "Defence", [](const UnitData& d) { return d.Armor; }, 9999, "9999"},
		{"<Hitpoints Num='0'/>", "Defence", [](const UnitData& d) { return d.Hitpoints; }, 1, "1"},
		{"<Hitpoints Num='9999'/>", "Defence", [](const UnitData& d) { return d.Hitpoints; }, 9999, nullptr},
		{"<Built_Costs Num='-2147483648'/>", "Production", [](const UnitData& d) { return d.Built_Costs; }, 1, "1"},
		{"<Built_Costs_Max Num='2147483647'/>", "Production", [](const UnitData& d) { return d.Built_Costs_Max; }, 9999, "9999"},
		{"<Movement_Sum Num='-2147483648'/>", "Movement", [](const UnitData& d) { return d.Movement_Sum; }, 0, "0"},
		{"<Movement_Sum Num='9999'/>", "Movement", [](const UnitData& d) { return d.Movement_Sum; }, 19998, nullptr},
		{"<Range_Sight Fd='-1'/>", "Scan_Abilities", [](const UnitData& d) { return d.Range_Sight; }, 0, "0"},
		{"<Range_Jammer Fd='257'/>", "Scan_Abilities", [](const UnitData& d) { return d.Range_Jammer; }, 256, "256"},
		{"<Range_Air Fd='256'/>", "Scan_Abilities", [](const UnitData& d) { return d.Range_Air; }, 256, nullptr},
		{"<Needs_Energy Num='-9999'/>", "Abilities", [](const UnitData& d) { return d.Needs_Energy; }, -9999, nullptr},
		{"<Needs_Humans Num='-10000'/>", "Abilities", [](const UnitData& d) { return d.Needs_Humans; }, -9999, "-9999"},
		{"<Needs_Metal Num='-1'/>", "Abilities", [](const UnitData& d) { return d.Needs_Metal; }, 0, "0"},
		{"<Size_Length Num='3'/>", "General_Info", [](const UnitData& d) { return d.Size_Length; }, 2, "2"},
		{"<Size_Width Num='0'/>", "General_Info", [](const UnitData& d) { return d.Size_Width; }, 1, "1"},
		{"<Capacity_Units_Ground Num='100'/>", "Storage", [](const UnitData& d) { return d.Capacity_Units_Ground; }, 99, "99"},
		{"<Capacity_Metal Num='-5'/>", "Storage", [](const UnitData& d) { return d.Capacity_Metal; }, 0, "0"},
		{"<Weapon><Ammo_Quantity Num='-1'/></Weapon>", "Weapons", [](const UnitData& d) { return d.weapons->Ammo_Quantity; }, 0, "0"},
		{"<Weapon><Shots Num='-3'/></Weapon>", "Weapons", [](const UnitData& d) { return d.weapons->Shots; }, 0, "0"},
		{"<Weapon><Allowed_Targets><Target_Land><Range Fd='-2147483648'/></Target_Land></Allowed_Targets></Weapon>",
		 "Weapons", [](const UnitData& d) { return d.weapons->land_range; }, 0, "0"},
		{"<Weapon><Allowed_Targets><Target_Air><Damage Num='99999'/></Target_Air></Allowed_Targets></Weapon>",
		 "Weapons", [](const UnitData& d) { return d.weapons->air_damage; }, 9999, "9999"},
		{"<Costs_Ground Num='-1'/>", "Movement", [](const UnitData& d) { return d.Costs_Ground; }, 0, "0"},
		{"<Factor_Road Num='nan'/>", "Movement", [](const UnitData& d) { return d.Factor_Road; }, 0, "0"},
		{"<Factor_Wood Num='100.5'/>", "Movement", [](const UnitData& d) { return d.Factor_Wood; }, 100, "100"},
		{"<Factor_Coast Num='100'/>", "Movement", [](const UnitData& d) { return d.Factor_Coast; }, 100, nullptr},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.node);
		ClearUnitTypes();
		// Without a fresh log the warnings of earlier cases would be compared too.
		LogRestart();
		const std::string xml = std::string("<") + c.group + ">" + c.node + "</" + c.group + ">";
		EXPECT_EQ(c.expected, c.value(Read(UnitXml("ID='0 5'", xml))));
		std::vector<std::string> warnings = LinesStartingWith("(WW): Can't use ");
		if (!c.used) {
			EXPECT_TRUE(warnings.empty());
			// A value used as it is has no warning to build, so the parsing below is skipped.
			continue;
		}
		// The element's name and its text as the file gives it.
		const std::string node = c.node;
		// Points behind the opening quote of the first attribute. In "<Weapon><Shots
		// Num='-3'/></Weapon>" that is index 20.
		const size_t value = node.find("='") + 2;
		// Going back from the value finds the innermost element and not the Weapon around it. In
		// the same example the '<' is at 8, so open is 9 and the name is the five characters
		// "Shots".
		const size_t open = node.rfind('<', value) + 1;
		const std::string name = node.substr(open, node.find(' ', open) - open);
		const std::string text = node.substr(value, node.find('\'', value) - value);
		// Compares the whole list, so a second warning for the same value fails as well. The text
		// is quoted as the file has it, not as the number it was turned into.
		EXPECT_EQ(warnings, (std::vector<std::string>{"(WW): Can't use " + name + " \"" + text +
		                                             "\" from u\\data.xml: using " + c.used}));
	}
}

TEST_F(UnitDataReaderTest, KindMismatchesAreSilentAndMissingNodesAreNamed) {
	// This first read shows that CompleteBody causes no warning by itself, so the warnings in the
	// second half come from the changes made there.
	Read(UnitXml("ID='0 5'", CompleteBody()));
	EXPECT_TRUE(LinesStartingWith("(WW): ").empty());

	ClearUnitTypes();
	LogRestart();
	std::string body = CompleteBody();
	// Graphic is the last group, so erasing from its start to the end of the text leaves valid
	// XML.
	body.erase(body.find("<Graphic>"));
	// 16 is the length of "<Armor Num='6'/>". The element stays but has the wrong kind of
	// attribute, and the expected list below has no line for it.
	body.replace(body.find("<Armor Num='6'/>"), 16, "<Armor YN='5'/>");
	Read(UnitXml("ID='0 5'", body));
	EXPECT_EQ((std::vector<std::string>{"(WW): Can't read Has_Overlay-Node in u\\data.xml",
	                                    "(WW): Can't read Build_Up-Node in u\\data.xml",
	                                    "(WW): Can't read Movement-Node in u\\data.xml",
	                                    "(WW): Can't read Power_On-Node in u\\data.xml"}),
	          LinesStartingWith("(WW): "));
}

// The full texts stay in name_text and description; conversion then fills the fixed-size name and
// the entry's own text.
TEST_F(UnitDataReaderTest, DescriptionAndName) {
	const UnitData& data = Read(UnitXml("ID='0 5' name='A very long name of a heavy unit type'",
	                                    "<Description>First line\\nsecond line</Description>" + CompleteBody()));
	EXPECT_STREQ("First line\nsecond line", data.description);
	EXPECT_STREQ("A very long name of a heavy unit type", data.name_text);
	// The count has not been raised for this entry, so it serves as the entry's index.
	ConvertUnitData(gVehicleTypeCount, true);
	// The expected text has 27 characters, which together with the terminator fill the 28 bytes of
	// name.
	EXPECT_EQ(std::string("A very long name of a heavy"), gVehicleTypes.back().data.name);
	EXPECT_EQ("First line\nsecond line", gVehicleTypes.back().text);

	ClearUnitTypes();
	const UnitData& empty = Read(UnitXml("ID='0 5'", "<Description/>"));
	// An empty Description element does not replace the default text.
	EXPECT_STREQ("Default", empty.description);
}

// A file that cannot be opened or parsed gives a single warning and changes nothing, even when its
// beginning already holds a readable ID and name.
TEST_F(UnitDataReaderTest, UnreadableFilesKeepTheDefaults) {
	const struct {
		const char* content;  ///< null: no file at all
		bool folder;          ///< a folder of that name instead
		const char* warning;
	} cases[] = {
		{nullptr, false, "(WW): Couldn't open u/data.xml"},
		{nullptr, true, "(WW): Couldn't open u\\data.xml: it is a folder"},
		{"<Unit ID='0 5'><Defence>", false, "(WW): Can't load data.xml in u\\"},
		{"", false, "(WW): Can't load data.xml in u\\"},
		{"\xEF\xBB\xBF<Unit ID='0 5' name='x'", false, "(WW): Can't load data.xml in u\\"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.warning);
		ClearUnitTypes();
		LogRestart();
		// Removes whatever the case before left under this name, file or folder. Otherwise the
		// case without a file would find one, and a file could not be written where a folder
		// stands.
		std::filesystem::remove_all("u/data.xml");
		PrepareVehicles({});
		if (c.content) WriteFile("u/data.xml", c.content);
		if (c.folder) std::filesystem::create_directories("u/data.xml");
		// After PrepareVehicles with an empty list the fresh entry has index 0.
		ReadUnitData(0, "u\\", true, 5);
		const UnitData& data = gVehicleTypes[0].data;
		EXPECT_EQ(-1, data.ID.first);
		EXPECT_STREQ("unknown", data.name_text);
		const std::vector<std::string> warnings = LinesStartingWith("(WW): ");
		// Has to hold before warnings[0] is used, and also rules out a second message for the same
		// file.
		ASSERT_EQ(1u, warnings.size());
		EXPECT_EQ(c.warning, warnings[0]);
	}
	// Outside the table nothing happens, whatever the file holds.
	for (const char* content : {"\xEF\xBB\xBF<Unit ID='0 5' name='x'", "<Unit ID='0 5' name='x'/>"}) {
		WriteFile("u/data.xml", content);
		std::filesystem::remove("orvs.log");
		LogRestart();
		// The table still has the single entry of the last case, so index 7 lies outside it.
		ReadUnitData(7, "u\\", true, 5);
		EXPECT_EQ(1u, gVehicleTypes.size());
		// Every tagged log line begins with a bracket, so this prefix catches messages of any
		// level. Neither the broken nor the valid file may cause one.
		EXPECT_EQ(std::vector<std::string>(), LinesStartingWith("("));
	}
}

// ---- Defaults and derived values ------------------------------------------------------

/// A converted record: the defaults, then the changes, then the derivation.
UnitData Converted(const std::function<void(UnitData&)>& change) {
	UnitData data;
	// The order matters: the defaults overwrite the whole record, so they come before the change,
	// and the conversion has to see the changed values.
	SetUnitDataDefaults(data);
	change(data);
	ConvertUnitDataValues(data);
	return data;
}

// Shows what a type gets when its file gives nothing. Limits such as max_hit_points and max_ammo
// come from the defaults, while the current amounts hit_points, ammo and shots stay 0.
TEST(UnitDefaultsTest, DefaultsOnlyConvertAsTheRulesSay) {
	const UnitData d = Converted([](UnitData&) {});
	// Each row holds the actual value first and the expected one second.
	const int expected[][2] = {
		{d.max_speed, 0}, {d.speed, 1}, {d.max_hit_points, 1}, {d.hit_points, 0}, {d.armor, 1}, {d.scan, 1},
		{d.range, 1}, {d.damage, 1}, {d.max_shots, 1}, {d.shots, 0}, {d.max_cargo, 0}, {d.max_ammo, 1},
		{d.ammo, 0}, {d.movement_kind, 0}, {d.store_kind, 0}, {d.attack_kind, 4}, {d.makes_tracks, 1},
		{d.is_big, 0}, {d.drive_after_fire, 1}, {d.version, 1}, {d.muzzle_type, 2}, {d.frame_count, 0},
		{d.can_build, 0}, {d.uses_energy, 0}, {d.reserve_value, 0}, {d.Landing_Type, 1}, {d.base_version, 1},
		{d.ID.first, -1}, {d.ID.second, -1}, {d.Is_Produced_by->first, -1}, {d.Can_Use_Unit_As_Garage->second, -1},
		{d.weapon_count, 0}, {d.weapons->Destination_Area, 1}, {d.weapons->wmd_range, 1},
	};
	// The row number counts from 0 and is the only label a failing entry has.
	for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i) {
		EXPECT_EQ(expected[i][1], expected[i][0]) << "row " << i;
	}
	EXPECT_STREQ("unknown", d.name);
	EXPECT_STREQ("Default", d.description);
	EXPECT_STREQ("None", d.weapons->Turret_Gfx);
	EXPECT_FLOAT_EQ(1.5f, d.Factor_Wood);
	EXPECT_FLOAT_EQ(0.5f, d.Factor_Road);
	EXPECT_FLOAT_EQ(0.0f, d.Factor_Mountains);
}

// Each case changes a default record and checks one derived result. Because the defaults already
// have damage and range on several targets, many cases first reset the weapon or set single
// targets to 0.
TEST(UnitDefaultsTest, DerivedValues) {
	// The range and the damage are not the largest values but the first above 0 in a fixed order.
	// With air 0, infantry 5 and land 7 the range is 5. Negative damages are passed over, so air
	// -3 and submarine 6 give 6.
	const struct {
		const char* name;
		// Runs between the defaults and the conversion. It may also put a stale value into a
		// derived field: movement_kind 9 without any positive cost has to come out as 0.
		std::function<void(UnitData&)> change;
		// Combines several fields as decimal digits. Needs_Energy -2 gives 2 produced, 0 needed
		// and the uses flag, 200 + 0 + 1 = 201; a need of 3 gives 0 + 30 + 1 = 31. For INT_MIN the
		// negated value would not fit into an int, so INT_MAX is expected.
		std::function<int(const UnitData&)> value;
		// In movement_kind 0 is ground, 1 sea, 2 both, and any air cost gives 3. In attack_kind 1
		// is land, 2 submarines, 3 air, and 4 land with air; submarines win over land, but air
		// wins over submarines.
		int expected;
	} cases[] = {
		// range and damage: the first above 0 of air, infantry, land, mine, sea, submarine
		{"only sea range", [](UnitData& d) { WeaponData& w = *d.weapons; w = WeaponData(); w.sea_range = 3; },
		 [](const UnitData& d) { return d.range; }, 3},
		{"infantry range before land", [](UnitData& d) { d.weapons->air_range = 0; d.weapons->infantry_range = 5; d.weapons->land_range = 7; },
		 [](const UnitData& d) { return d.range; }, 5},
		{"no range", [](UnitData& d) { *d.weapons = WeaponData(); }, [](const UnitData& d) { return d.range; }, 0},
		{"infantry damage", [](UnitData& d) { d.weapons->air_damage = 0; d.weapons->infantry_damage = 4; },
		 [](const UnitData& d) { return d.damage; }, 4},
		{"negative damages count as none", [](UnitData& d) { WeaponData& w = *d.weapons; w = WeaponData(); w.air_damage = -3; w.submarine_damage = 6; },
		 [](const UnitData& d) { return d.damage; }, 6},
		// energy and workers
		{"energy produced", [](UnitData& d) { d.Needs_Energy = -2; }, [](const UnitData& d) { return d.energy_prod * 100 + d.energy_need * 10 + d.uses_energy; }, 201},
		{"energy needed", [](UnitData& d) { d.Needs_Energy = 3; }, [](const UnitData& d) { return d.energy_prod * 100 + d.energy_need * 10 + d.uses_energy; }, 31},
		{"no energy", [](UnitData& d) { d.Needs_Energy = 0; }, [](const UnitData& d) { return d.uses_energy; }, 0},
		{"lowest energy", [](UnitData& d) { d.Needs_Energy = INT_MIN; }, [](const UnitData& d) { return d.energy_prod; }, INT_MAX},
		{"workers produced", [](UnitData& d) { d.Needs_Humans = -5; }, [](const UnitData& d) { return d.human_prod * 10 + d.human_need; }, 50},
		{"workers needed", [](UnitData& d) { d.Needs_Humans = 4; }, [](const UnitData& d) { return d.human_prod * 10 + d.human_need; }, 4},
		// movement kind
		{"ground and sea", [](UnitData& d) { d.Costs_Sea = 1.0f; }, [](const UnitData& d) { return d.movement_kind; }, 2},
		{"ground, sea and air", [](UnitData& d) { d.Costs_Sea = 1.0f; d.Costs_Air = 1.0f; }, [](const UnitData& d) { return d.movement_kind; }, 3},
		{"only sea", [](UnitData& d) { d.Costs_Ground = 0.0f; d.Costs_Sea = 1.0f; }, [](const UnitData& d) { return d.movement_kind; }, 1},
		{"only air", [](UnitData& d) { d.Costs_Ground = 0.0f; d.Costs_Air = 0.5f; }, [](const UnitData& d) { return d.movement_kind; }, 3},
		{"no costs at all", [](UnitData& d) { d.Costs_Ground = -1.0f; d.movement_kind = 9; }, [](const UnitData& d) { return d.movement_kind; }, 0},
		// store kind and cargo
		{"metal and ground units", [](UnitData& d) { d.Capacity_Metal = 10; d.Capacity_Units_Ground = 5; }, [](const UnitData& d) { return d.store_kind * 100 + d.max_cargo; }, 115},
		{"only energy", [](UnitData& d) { d.Capacity_Energy = 20; }, [](const UnitData& d) { return d.store_kind * 100 + d.max_cargo; }, 0},
		{"oil", [](UnitData& d) { d.Capacity_Oil = 3; }, [](const UnitData& d) { return d.store_kind; }, 2},
		{"gold", [](UnitData& d) { d.Capacity_Gold = 3; }, [](const UnitData& d) { return d.store_kind; }, 3},
		{"sea units", [](UnitData& d) { d.Capacity_Units_Sea = 3; }, [](const UnitData& d) { return d.store_kind; }, 4},
		{"infantry", [](UnitData& d) { d.Capacity_Units_Infantry = 3; }, [](const UnitData& d) { return d.store_kind; }, 5},
		{"planes", [](UnitData& d) { d.Capacity_Units_Air = 3; }, [](const UnitData& d) { return d.store_kind * 10 + d.building_store_kind; }, 66},
		{"negative cargo", [](UnitData& d) { d.Capacity_Oil = -3; }, [](const UnitData& d) { return d.max_cargo; }, 0},
		{"huge cargo", [](UnitData& d) { d.Capacity_Oil = INT_MAX; d.Capacity_Gold = INT_MAX; }, [](const UnitData& d) { return d.max_cargo; }, INT_MAX},
		// attack kind
		{"submarines only", [](UnitData& d) { WeaponData& w = *d.weapons; w.land_damage = 0; w.air_damage = 0; w.submarine_damage = 8; }, [](const UnitData& d) { return d.attack_kind; }, 2},
		{"land and air", [](UnitData& d) { d.weapons->land_damage = 5; d.weapons->air_damage = 5; }, [](const UnitData& d) { return d.attack_kind; }, 4},
		{"air before submarines", [](UnitData& d) { WeaponData& w = *d.weapons; w.land_damage = 0; w.air_damage = 3; w.submarine_damage = 8; }, [](const UnitData& d) { return d.attack_kind; }, 3},
		{"land and submarines", [](UnitData& d) { WeaponData& w = *d.weapons; w.air_damage = 0; w.submarine_damage = 8; }, [](const UnitData& d) { return d.attack_kind; }, 2},
		{"land only", [](UnitData& d) { WeaponData& w = *d.weapons; w.air_damage = 0; w.submarine_damage = 0; }, [](const UnitData& d) { return d.attack_kind; }, 1},
		{"no weapon", [](UnitData& d) { *d.weapons = WeaponData(); }, [](const UnitData& d) { return d.attack_kind; }, 0},
		{"no weapon record", [](UnitData& d) { d.weapons = nullptr; }, [](const UnitData& d) { return d.attack_kind * 10 + d.range; }, 0},
		// copied and tested flags
		{"drive after fire", [](UnitData& d) { d.Movement_Sum = 12; d.weapons->Movement_Allowed = 6; }, [](const UnitData& d) { return d.drive_after_fire; }, 1},
		{"no drive after fire", [](UnitData& d) { d.Movement_Sum = 12; d.weapons->Movement_Allowed = 5; }, [](const UnitData& d) { return d.drive_after_fire; }, 0},
		{"huge weapon movement", [](UnitData& d) { d.Movement_Sum = -2; d.weapons->Movement_Allowed = INT_MAX; }, [](const UnitData& d) { return d.drive_after_fire; }, 0},
		{"big", [](UnitData& d) { d.Size_Length = 2; }, [](const UnitData& d) { return d.is_big; }, 1},
		{"surveys and detects", [](UnitData& d) { d.Range_Resources = 1; d.Range_Mine = 1; d.Range_Submarine = 1; d.Range_Ground = 1; },
		 [](const UnitData& d) { return d.can_survey * 1000 + d.detects_mines * 100 + d.detects_stealth_b * 10 + d.detects_stealth_a; }, 1111},
		{"no tracks", [](UnitData& d) { d.Makes_Tracks = 0; }, [](const UnitData& d) { return d.makes_tracks; }, 0},
		{"copied abilities", [](UnitData& d) { d.Can_Repair = d.Can_Rearm = d.Can_Research = d.Can_Place_Mines = d.Can_Clear_Area = 1; },
		 [](const UnitData& d) { return d.can_repair + d.can_reload + d.can_research + d.can_lay_mines + d.can_clear; }, 5},
		{"copied pictures", [](UnitData& d) { d.Has_Overlay = d.Animations_Movement = d.Animations_Power_On = 1; },
		 [](const UnitData& d) { return d.has_overlay * 100 + d.is_walker * 10 + d.power_on_animation; }, 111},
	};
	// Cargo adds the capacities: metal 10 and ground units 5 give 15 with store kind 1, so 115.
	// Energy is not counted, and a sum too large for an int stays at INT_MAX. Driving after firing
	// needs a weapon movement of half the Movement_Sum: 6 of 12 sets it, 5 does not. INT_MAX with
	// a sum of -2 must not set it either, although doubling INT_MAX in 32 bits would wrap to
	// exactly -2.
	for (const auto& c : cases) EXPECT_EQ(c.expected, c.value(Converted(c.change))) << c.name;
}

/// The flags bound to IDs, by name, and the factory kind, as the game binds them.
struct IdRule {
	// First number of the ID: 0 for vehicles, 1 for buildings. The same second number means
	// different types, as 4 does in both.
	int kind;
	int number;
	// Must use the spellings of IdFlagsOf, since the two sets are compared as texts.
	std::set<std::string> flags;
	// 0 when the type is no factory; checked apart from the flags because it is a kind and not a
	// yes or no.
	int can_build;
};

// Lists only the IDs that have something bound to them. The test expects no flags and can_build 0
// for an ID that is not here, so a new binding in the game needs a row in this table.
const std::vector<IdRule>& IdRules() {
	static const std::vector<IdRule> rules = {
		{0, 2, {"factory2_unit", "regenerates"}, 0}, {0, 3, {"factory2_unit", "regenerates"}, 0},
		{0, 4, {"factory2_unit", "regenerates"}, 0}, {0, 5, {"factory2_unit", "regenerates"}, 0},
		{0, 6, {"stealth_b"}, 0}, {0, 7, {"factory2_unit"}, 0}, {0, 12, {"factory2_unit"}, 0},
		{0, 13, {"is_commando", "stealth_a"}, 0}, {0, 19, {"factory2_unit"}, 2}, {0, 21, {"factory2_unit"}, 0},
		{0, 24, {}, 1}, {0, 26, {"factory2_unit"}, 0}, {0, 30, {"stealth_b"}, 0}, {0, 32, {"factory2_unit"}, 0},
		{1, 3, {"is_base_layer", "is_bridge", "needs_water"}, 0}, {1, 4, {"is_walkable"}, 0},
		{1, 6, {"needs_water"}, 0}, {1, 9, {}, 4}, {1, 10, {"regenerates", "builds_regenerating"}, 2},
		{1, 11, {}, 2}, {1, 12, {"needs_water"}, 3}, {1, 13, {}, 1},
		{1, 21, {"is_base_layer", "is_explosive_mine"}, 0}, {1, 22, {"is_mine"}, 0},
		{1, 23, {"regenerates", "is_mine"}, 0}, {1, 24, {"is_landing_pad"}, 0},
		{1, 25, {"is_base_layer", "is_platform", "needs_water"}, 0}, {1, 26, {"cycles_frames"}, 0},
		{1, 28, {"is_base_layer", "is_road"}, 0}, {1, 29, {"is_base_layer", "needs_water", "is_explosive_mine"}, 0},
		{1, 30, {"regenerates"}, 0}, {1, 34, {}, 5},
	};
	return rules;
}

/// The names of the ID-bound flags a record has.
std::set<std::string> IdFlagsOf(const UnitData& d) {
	// A flag that is missing from this list is not compared at all, so a new ID-bound flag has to
	// be added here as well as to the rules.
	const std::pair<const char*, uint8_t> flags[] = {
		{"is_commando", d.is_commando}, {"stealth_a", d.stealth_a}, {"stealth_b", d.stealth_b},
		{"factory2_unit", d.factory2_unit}, {"regenerates", d.regenerates}, {"is_base_layer", d.is_base_layer},
		{"is_road", d.is_road}, {"is_walkable", d.is_walkable}, {"is_mine", d.is_mine},
		{"cycles_frames", d.cycles_frames}, {"is_bridge", d.is_bridge}, {"is_platform", d.is_platform},
		{"needs_water", d.needs_water}, {"is_landing_pad", d.is_landing_pad},
		{"is_explosive_mine", d.is_explosive_mine}, {"builds_regenerating", d.builds_regenerating},
	};
	std::set<std::string> set;
	for (const auto& flag : flags) {
		// Any nonzero byte counts as set. The set sorts the names, so the order of the list above
		// does not affect the comparison.
		if (flag.second) set.insert(flag.first);
	}
	return set;
}

TEST(UnitDefaultsTest, FlagsBoundToUnitIdsCompareBothNumbers) {
	// Runs past both ends of the known IDs, with kinds -1 and 2 and numbers up to 40, which makes
	// 4 * 42 = 168 records. A binding that looked at one number only would show up under another
	// kind.
	for (int kind = -1; kind <= 2; ++kind) {
		for (int number = -1; number <= 40; ++number) {
			// Starts from a type with nothing bound; the loop replaces it when the table has a
			// rule for this pair.
			IdRule expected{kind, number, {}, 0};
			for (const IdRule& rule : IdRules()) {
				if (rule.kind == kind && rule.number == number) expected = rule;
			}
			const UnitData d = Converted([&](UnitData& data) {
				data.ID = UnitIdPair{kind, number};
				// Both flags are bound to IDs, so for a pair such as 1 4 the conversion has to
				// clear them and leave only is_walkable.
				data.is_mine = data.regenerates = 1;  // a reused record: nothing of before survives
			});
			EXPECT_EQ(expected.flags, IdFlagsOf(d)) << kind << " " << number;
			EXPECT_EQ(expected.can_build, d.can_build) << kind << " " << number;
		}
	}
}

// Goes through the calls that take an index and a flag choosing the vehicle or the building table,
// where the tests above mostly pass a record directly.
TEST(UnitDefaultsTest, TableAddressingAndTheTypesOwnDescription) {
	ClearUnitTypes();
	// Grows the table without touching any count, so the calls have to go by the size of the
	// table.
	gBuildingTypes.resize(2);
	// Values the defaults do not have, so the checks below prove that the entry was really reset.
	gBuildingTypes[1].data.Armor = 77;
	gBuildingTypes[1].data.cargo = 5;
	SetDefaultUnitData(1, false);
	EXPECT_EQ(1, gBuildingTypes[1].data.Armor);
	EXPECT_EQ(0, gBuildingTypes[1].data.cargo);  // the game block is zeroed with the rest
	// Set after the defaults, which reset the ID; the conversion needs it to find the rule for
	// building 4.
	gBuildingTypes[1].data.ID = UnitIdPair{1, 4};
	gBuildingTypes[1].data.description = "Joins\nbuildings";
	ConvertUnitData(1, false);
	// Conversion copies the description into the entry's own text, line break included.
	EXPECT_EQ("Joins\nbuildings", gBuildingTypes[1].text);
	EXPECT_EQ(1, gBuildingTypes[1].data.is_walkable);
	// With two entries, 2 is the first index past the end; -1 below covers the other side, on the
	// empty vehicle table.
	SetDefaultUnitData(2, false);  // outside the table: nothing happens
	ConvertUnitData(-1, true);
	EXPECT_EQ(2u, gBuildingTypes.size());
	// This test has no fixture that clears the global tables, so it leaves them empty itself.
	ClearUnitTypes();
}

}  // namespace
