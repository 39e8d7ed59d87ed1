#include "core/unit_data_reader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <locale.h>

#include <tinyxml.h>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "core/xml_helpers.h"

namespace {

/// How a node's value is read and where it goes.
enum NodeKind {
	NODE_YN,       ///< YN into a byte
	NODE_NUM,      ///< Num into an integer
	NODE_DOUBLED,  ///< Num into an integer, stored twice the value (movement points)
	NODE_DECIMAL,  ///< Num into a float
	NODE_FD,       ///< Fd into an integer
	NODE_CONST,    ///< Const, one of the node's words, into an integer
	NODE_TURRET,   ///< Num into the weapon's graphic number, or Text into its graphic name
	NODE_ID_LIST,  ///< child elements with an ID attribute into an ID pair
};

struct ConstWord {
	const char* word;
	int value;
};

/// The largest amount a unit value may hold (costs, hit points, armour, damage, ammunition,
/// stores, needs, movement): far below where the game's sums and upgrades would overflow,
/// and short enough for every label it is written beside.
const int kMaxAmount = 9999;
/// The farthest a unit may see, shoot or reach, in fields: the edge of the largest map.
const int kMaxReach = 256;
/// The most units of one kind a unit may hold inside.
const int kMaxStored = 99;
/// The range of every movement cost and factor.
const double kMinDecimal = 0.0;
const double kMaxDecimal = 100.0;

/// One node of data.xml: its path below the root "Unit", its target and, for a number,
/// the range the game holds it to. An integer target is either a record field or a field of
/// the weapon record.
struct UnitNode {
	const char* path;
	NodeKind kind;
	uint8_t UnitData::*flag;
	int UnitData::*number;
	float UnitData::*decimal;
	int WeaponData::*weapon;
	UnitIdPair* UnitData::*list;
	const ConstWord* words;
	int low;
	int high;
};

/// A node without a target; the helpers below give it one.
constexpr UnitNode MakeNode(const char* path, NodeKind kind) {
	return UnitNode{path, kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0};
}

/// A truth value into a byte of the record.
constexpr UnitNode Yn(const char* path, uint8_t UnitData::*field) {
	UnitNode node = MakeNode(path, NODE_YN);
	node.flag = field;
	return node;
}

/// An integer into the record: a number (Num or Fd) held to low..high, or one of the
/// node's words (Const), whose values lie in low..high.
constexpr UnitNode Int(const char* path, NodeKind kind, int UnitData::*field, int low, int high,
	const ConstWord* words = nullptr) {
	UnitNode node = MakeNode(path, kind);
	node.number = field;
	node.low = low;
	node.high = high;
	node.words = words;
	return node;
}

/// An integer into the weapon record, as Int.
constexpr UnitNode Weapon(const char* path, NodeKind kind, int WeaponData::*field, int low, int high,
	const ConstWord* words = nullptr) {
	UnitNode node = MakeNode(path, kind);
	node.weapon = field;
	node.low = low;
	node.high = high;
	node.words = words;
	return node;
}

/// A decimal Num into a float of the record.
constexpr UnitNode Decimal(const char* path, float UnitData::*field) {
	UnitNode node = MakeNode(path, NODE_DECIMAL);
	node.decimal = field;
	return node;
}

/// An ID list into one of the record's ID pairs.
constexpr UnitNode IdList(const char* path, UnitIdPair* UnitData::*field) {
	UnitNode node = MakeNode(path, NODE_ID_LIST);
	node.list = field;
	return node;
}

const ConstWord kLandingWords[] = {{"OnlyGarage", 0}, {"GarageAndPlatform", 1}, {"Everywhere", 2}, {nullptr, 0}};
const ConstWord kRepairWords[] = {{"None", 0}, {"Automatic", 1}, {"Normal", 2}, {nullptr, 0}};
const ConstWord kTrajectoryWords[] = {{"straight", 0}, {"ballistic", 1}, {"controlled", 2}, {nullptr, 0}};
const ConstWord kAmmoWords[] = {{"Standard", 0}, {"Energy", 1}, {nullptr, 0}};
const ConstWord kDestinationWords[] = {{"Point", 0}, {"MIRV", 1}, {"Scatter", 2}, {nullptr, 0}};

#define TARGET "Weapons/Weapon/Allowed_Targets/"

/// The 100 nodes in the order they are visited (and their warnings logged).
const UnitNode kUnitNodes[] = {
	Yn("General_Info/Is_Controllable", &UnitData::Is_Controllable),
	Yn("General_Info/Can_Be_Captured", &UnitData::Can_Be_Captured),
	Yn("General_Info/Can_Be_Disabled", &UnitData::Can_Be_Disabled),
	Int("General_Info/Size_Length", NODE_NUM, &UnitData::Size_Length, 1, 2),
	Int("General_Info/Size_Width", NODE_NUM, &UnitData::Size_Width, 1, 2),
	Yn("Defence/Is_Target_Land", &UnitData::Is_Target_Land),
	Yn("Defence/Is_Target_Sea", &UnitData::Is_Target_Sea),
	Yn("Defence/Is_Target_Air", &UnitData::Is_Target_Air),
	Yn("Defence/Is_Target_Underwater", &UnitData::Is_Target_Underwater),
	Yn("Defence/Is_Target_Mine", &UnitData::Is_Target_Mine),
	Yn("Defence/Is_Target_Building", &UnitData::Is_Target_Building),
	Yn("Defence/Is_Target_Satellite", &UnitData::Is_Target_Satellite),
	Yn("Defence/Is_Target_WMD", &UnitData::Is_Target_WMD),
	Int("Defence/Armor", NODE_NUM, &UnitData::Armor, 0, kMaxAmount),
	Int("Defence/Hitpoints", NODE_NUM, &UnitData::Hitpoints, 1, kMaxAmount),
	Int("Production/Built_Costs", NODE_NUM, &UnitData::Built_Costs, 1, kMaxAmount),
	Int("Production/Built_Costs_Max", NODE_NUM, &UnitData::Built_Costs_Max, 1, kMaxAmount),
	IdList("Production/Is_Produced_by", &UnitData::Is_Produced_by),
	MakeNode("Weapons/Weapon/Turret_Gfx", NODE_TURRET),
	Weapon("Weapons/Weapon/Shot_Trajectory", NODE_CONST, &WeaponData::Shot_Trajectory, 0, 2, kTrajectoryWords),
	Weapon("Weapons/Weapon/Ammo_Type", NODE_CONST, &WeaponData::Ammo_Type, 0, 1, kAmmoWords),
	Weapon("Weapons/Weapon/Ammo_Quantity", NODE_NUM, &WeaponData::Ammo_Quantity, 0, kMaxAmount),
	Weapon(TARGET "Target_Land/Damage", NODE_NUM, &WeaponData::land_damage, 0, kMaxAmount),
	Weapon(TARGET "Target_Land/Range", NODE_FD, &WeaponData::land_range, 0, kMaxReach),
	Weapon(TARGET "Target_Sea/Damage", NODE_NUM, &WeaponData::sea_damage, 0, kMaxAmount),
	Weapon(TARGET "Target_Sea/Range", NODE_FD, &WeaponData::sea_range, 0, kMaxReach),
	Weapon(TARGET "Target_Air/Damage", NODE_NUM, &WeaponData::air_damage, 0, kMaxAmount),
	Weapon(TARGET "Target_Air/Range", NODE_FD, &WeaponData::air_range, 0, kMaxReach),
	Weapon(TARGET "Target_Mine/Damage", NODE_NUM, &WeaponData::mine_damage, 0, kMaxAmount),
	Weapon(TARGET "Target_Mine/Range", NODE_FD, &WeaponData::mine_range, 0, kMaxReach),
	Weapon(TARGET "Target_Submarine/Damage", NODE_NUM, &WeaponData::submarine_damage, 0, kMaxAmount),
	Weapon(TARGET "Target_Submarine/Range", NODE_FD, &WeaponData::submarine_range, 0, kMaxReach),
	Weapon(TARGET "Target_Infantry/Damage", NODE_NUM, &WeaponData::infantry_damage, 0, kMaxAmount),
	Weapon(TARGET "Target_Infantry/Range", NODE_FD, &WeaponData::infantry_range, 0, kMaxReach),
	Weapon(TARGET "Target_WMD/Damage", NODE_NUM, &WeaponData::wmd_damage, 0, kMaxAmount),
	Weapon(TARGET "Target_WMD/Range", NODE_FD, &WeaponData::wmd_range, 0, kMaxReach),
	Weapon("Weapons/Weapon/Shots", NODE_NUM, &WeaponData::Shots, 0, kMaxAmount),
	Weapon("Weapons/Weapon/Destination_Area", NODE_FD, &WeaponData::Destination_Area, 0, kMaxReach),
	Weapon("Weapons/Weapon/Destination_Type", NODE_CONST, &WeaponData::Destination_Type, 0, 2, kDestinationWords),
	Weapon("Weapons/Weapon/Movement_Allowed", NODE_NUM, &WeaponData::Movement_Allowed, 0, kMaxAmount),
	Yn("Abilities/Can_Clear_Area", &UnitData::Can_Clear_Area),
	Yn("Abilities/Gets_Experience", &UnitData::Gets_Experience),
	Yn("Abilities/Can_Disable", &UnitData::Can_Disable),
	Yn("Abilities/Can_Capture", &UnitData::Can_Capture),
	Yn("Abilities/Can_Dive", &UnitData::Can_Dive),
	Int("Abilities/Landing_Type", NODE_CONST, &UnitData::Landing_Type, 0, 2, kLandingWords),
	Yn("Abilities/Can_Upgrade", &UnitData::Can_Upgrade),
	Yn("Abilities/Can_Repair", &UnitData::Can_Repair),
	Yn("Abilities/Can_Research", &UnitData::Can_Research),
	Yn("Abilities/Can_Rearm", &UnitData::Can_Rearm),
	Yn("Abilities/Is_Kamikaze", &UnitData::Is_Kamikaze),
	Yn("Abilities/Is_Infrastructure", &UnitData::Is_Infrastructure),
	Yn("Abilities/Can_Place_Mines", &UnitData::Can_Place_Mines),
	Int("Abilities/Makes_Tracks", NODE_FD, &UnitData::Makes_Tracks, 0, kMaxAmount),
	Int("Abilities/Self_Repair_Type", NODE_CONST, &UnitData::Self_Repair_Type, 0, 2, kRepairWords),
	Int("Abilities/Converts_Gold", NODE_NUM, &UnitData::Converts_Gold, 0, kMaxAmount),
	Int("Abilities/Needs_Energy", NODE_NUM, &UnitData::Needs_Energy, -kMaxAmount, kMaxAmount),
	Int("Abilities/Needs_Oil", NODE_NUM, &UnitData::Needs_Oil, 0, kMaxAmount),
	Int("Abilities/Needs_Metal", NODE_NUM, &UnitData::Needs_Metal, 0, kMaxAmount),
	Int("Abilities/Needs_Humans", NODE_NUM, &UnitData::Needs_Humans, -kMaxAmount, kMaxAmount),
	Int("Abilities/Mines_Resources", NODE_NUM, &UnitData::Mines_Resources, 0, kMaxAmount),
	Yn("Abilities/Can_Launch_SRBM", &UnitData::Can_Launch_SRBM),
	Int("Abilities/Energy_Shield_Strength", NODE_NUM, &UnitData::Energy_Shield_Strength, 0, kMaxAmount),
	Int("Abilities/Energy_Shield_Size", NODE_NUM, &UnitData::Energy_Shield_Size, 0, kMaxReach),
	Int("Scan_Abilities/Range_Sight", NODE_FD, &UnitData::Range_Sight, 0, kMaxReach),
	Int("Scan_Abilities/Range_Air", NODE_FD, &UnitData::Range_Air, 0, kMaxReach),
	Int("Scan_Abilities/Range_Ground", NODE_FD, &UnitData::Range_Ground, 0, kMaxReach),
	Int("Scan_Abilities/Range_Sea", NODE_FD, &UnitData::Range_Sea, 0, kMaxReach),
	Int("Scan_Abilities/Range_Submarine", NODE_FD, &UnitData::Range_Submarine, 0, kMaxReach),
	Int("Scan_Abilities/Range_Mine", NODE_FD, &UnitData::Range_Mine, 0, kMaxReach),
	Int("Scan_Abilities/Range_Infantry", NODE_FD, &UnitData::Range_Infantry, 0, kMaxReach),
	Int("Scan_Abilities/Range_Resources", NODE_FD, &UnitData::Range_Resources, 0, kMaxReach),
	Int("Scan_Abilities/Range_Jammer", NODE_FD, &UnitData::Range_Jammer, 0, kMaxReach),
	Int("Movement/Movement_Sum", NODE_DOUBLED, &UnitData::Movement_Sum, 0, kMaxAmount),
	Decimal("Movement/Costs_Air", &UnitData::Costs_Air),
	Decimal("Movement/Costs_Sea", &UnitData::Costs_Sea),
	Decimal("Movement/Costs_Submarine", &UnitData::Costs_Submarine),
	Decimal("Movement/Costs_Ground", &UnitData::Costs_Ground),
	Decimal("Movement/Factor_Coast", &UnitData::Factor_Coast),
	Decimal("Movement/Factor_Wood", &UnitData::Factor_Wood),
	Decimal("Movement/Factor_Road", &UnitData::Factor_Road),
	Decimal("Movement/Factor_Bridge", &UnitData::Factor_Bridge),
	Decimal("Movement/Factor_Platform", &UnitData::Factor_Platform),
	Decimal("Movement/Factor_Monorail", &UnitData::Factor_Monorail),
	Decimal("Movement/Factor_Wreck", &UnitData::Factor_Wreck),
	Decimal("Movement/Factor_Mountains", &UnitData::Factor_Mountains),
	Yn("Storage/Is_Garage", &UnitData::Is_Garage),
	Int("Storage/Capacity_Metal", NODE_NUM, &UnitData::Capacity_Metal, 0, kMaxAmount),
	Int("Storage/Capacity_Oil", NODE_NUM, &UnitData::Capacity_Oil, 0, kMaxAmount),
	Int("Storage/Capacity_Gold", NODE_NUM, &UnitData::Capacity_Gold, 0, kMaxAmount),
	Int("Storage/Capacity_Energy", NODE_NUM, &UnitData::Capacity_Energy, 0, kMaxAmount),
	Int("Storage/Capacity_Units_Air", NODE_NUM, &UnitData::Capacity_Units_Air, 0, kMaxStored),
	Int("Storage/Capacity_Units_Sea", NODE_NUM, &UnitData::Capacity_Units_Sea, 0, kMaxStored),
	Int("Storage/Capacity_Units_Ground", NODE_NUM, &UnitData::Capacity_Units_Ground, 0, kMaxStored),
	Int("Storage/Capacity_Units_Infantry", NODE_NUM, &UnitData::Capacity_Units_Infantry, 0, kMaxStored),
	IdList("Storage/Can_Use_Unit_As_Garage", &UnitData::Can_Use_Unit_As_Garage),
	Yn("Graphic/Has_Overlay", &UnitData::Has_Overlay),
	Yn("Graphic/Animations/Build_Up", &UnitData::Animations_Build_Up),
	Yn("Graphic/Animations/Movement", &UnitData::Animations_Movement),
	Yn("Graphic/Animations/Power_On", &UnitData::Animations_Power_On),
};

#undef TARGET

static_assert(sizeof(kUnitNodes) / sizeof(kUnitNodes[0]) == 100, "data.xml has 100 value nodes");

/// The value kinds in the order a node's attributes are tried.
const char* const kValueKinds[] = {"YN", "Num", "Text", "Fd", "Const"};

/// printf into a string; the arguments carry every outside text, never the format.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
	va_list args;
	va_start(args, format);
	va_list again;
	va_copy(again, args);
	const int length = std::vsnprintf(nullptr, 0, format, args);
	va_end(args);
	std::string text(length > 0 ? size_t(length) : 0, '\0');
	if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
	va_end(again);
	return text;
}

/// The node at the slash-separated path below the root "Unit", or null.
TiXmlElement* FindUnitNode(TiXmlDocument& doc, const char* path) {
	std::string names[5];
	int count = 0;
	for (const char* p = path; *p && count < 5; ++count) {
		const char* slash = std::strchr(p, '/');
		const size_t length = slash ? size_t(slash - p) : std::strlen(p);
		names[count].assign(p, length);
		p += length + (slash ? 1 : 0);
	}
	const char* name[6] = {};
	for (int i = 0; i < count; ++i) name[i] = names[i].c_str();
	TiXmlNode* node = XmlFindNode(&doc, "Unit", name[0], name[1], name[2], name[3], name[4], name[5], nullptr);
	return node ? node->ToElement() : nullptr;
}

/// The last element name of a path, as the warnings name the node.
const char* NodeName(const char* path) {
	const char* slash = std::strrchr(path, '/');
	return slash ? slash + 1 : path;
}

/// The integer the node writes to, or null (a weapon field without a weapon record).
int* IntTarget(const UnitNode& node, UnitData& data) {
	if (node.number) return &(data.*node.number);
	if (node.weapon && data.weapons) return &(data.weapons->*node.weapon);
	return nullptr;
}

/// Logs a value of the file the game cannot work with and the value used instead.
void LogUnusableValue(const UnitNode& node, const std::string& text, const std::string& used, const std::string& path) {
	LogWrite(std::string("Can't use ") + NodeName(node.path) + " \"" + text + "\" from " + path + ": using " + used,
		LOG_WARNING);
}

/// The node's number read from the text, held to the node's range.
int CheckedNumber(const UnitNode& node, const std::string& text, const std::string& path) {
	const int number = ParseInt(text.c_str());
	if (number >= node.low && number <= node.high) return number;
	const int used = number < node.low ? node.low : node.high;
	LogUnusableValue(node, text, IntToString(used), path);
	return used;
}

/// A movement cost or factor read from the text, held to its range (a text that is not a
/// number at all reads as its lowest).
float CheckedDecimal(const UnitNode& node, const std::string& text, const std::string& path) {
	const double value = ReadFloatAttribute(text);
	if (value >= kMinDecimal && value <= kMaxDecimal) return float(value);
	const double used = value > kMaxDecimal ? kMaxDecimal : kMinDecimal;
	LogUnusableValue(node, text, DoubleToString(used), path);
	return float(used);
}

/// Stores one value given under kind into the node's field when kind is the node's own; the
/// path names the file in the warning of a value out of range.
void StoreValue(const UnitNode& node, const std::string& kind, const std::string& value, const std::string& path,
	UnitData& data) {
	int* target = IntTarget(node, data);
	switch (node.kind) {
	case NODE_YN:
		if (kind == "YN") data.*node.flag = StringToBool(value) ? 1 : 0;
		break;
	case NODE_NUM:
		if (kind == "Num" && target) *target = CheckedNumber(node, value, path);
		break;
	case NODE_DOUBLED:
		if (kind == "Num" && target) *target = 2 * CheckedNumber(node, value, path);
		break;
	case NODE_DECIMAL:
		if (kind == "Num") data.*node.decimal = CheckedDecimal(node, value, path);
		break;
	case NODE_FD:
		if (kind == "Fd" && target) *target = CheckedNumber(node, value, path);
		break;
	case NODE_CONST:
		if (kind != "Const" || !target) break;
		for (const ConstWord* w = node.words; w->word; ++w) {
			if (value == w->word) *target = w->value;
		}
		break;
	case NODE_TURRET:
		if (!data.weapons) break;
		if (kind == "Num") data.weapons->turret_gfx_number = ParseInt(value.c_str());
		if (kind == "Text") {
			if (const char* text = KeepUnitText(value)) data.weapons->Turret_Gfx = text;
			LogWrite(value, LOG_DEBUG);
		}
		break;
	case NODE_ID_LIST:
		break;
	}
}

/// Reads an ID list: every leading child with an ID attribute writes the one pair.
void ReadIdList(TiXmlElement* node, UnitIdPair* pair) {
	if (!node || !pair) return;
	for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
		const TiXmlElement* element = child->ToElement();
		const char* id = element ? element->Attribute("ID") : nullptr;
		if (!id) break;
		ReadIdText(id, pair->first, pair->second);
	}
}

/// One node of the walk: its value, its ID list or its warning.
void ReadNode(TiXmlDocument& doc, const UnitNode& node, const std::string& directory, UnitData& data) {
	TiXmlElement* element = FindUnitNode(doc, node.path);
	if (element) {
		for (const char* kind : kValueKinds) {
			if (const char* value = element->Attribute(kind)) {
				StoreValue(node, kind, value, directory + "data.xml", data);
				return;
			}
		}
	}
	if (node.kind == NODE_ID_LIST) {
		ReadIdList(element, data.*node.list);
		return;
	}
	LogWrite(std::string("Can't read ") + NodeName(node.path) + "-Node in " + directory + "data.xml", LOG_WARNING);
}

/// The record of a type loaded before the one being read whose number is that, or null.
const UnitData* FindLoadedNumber(bool vehicles, int number) {
	const int count = vehicles ? gVehicleTypeCount : gBuildingTypeCount;
	for (int i = 0; i < count; ++i) {
		const UnitData* other = FindTypeData(i, vehicles);
		if (other && other->ID.second == number) return other;
	}
	return nullptr;
}

/// The identity checks; false when the reading ends here with the defaults.
bool CheckIdentity(TiXmlDocument& doc, const std::string& directory, int expected, UnitData& data) {
	const TiXmlElement* root = doc.RootElement();
	const char* id = root && std::strcmp(root->Value(), "Unit") == 0 ? root->Attribute("ID") : nullptr;
	if (!id) return true;
	int first = 0;
	int second = 0;
	ReadIdText(id, first, second);
	data.ID.first = first;
	if (const UnitData* other = FindLoadedNumber(first == 0, second)) {
		LogWrite(Format("unit with id %.2d %.2d already exists", other->ID.first, other->ID.second), LOG_WARNING);
		return false;
	}
	data.ID.second = second;
	if (second != expected) {
		LogWrite(Format("ID %.2d %.2d isn't equal with ID for unit \"%s\" ", first, second, directory.c_str()), LOG_WARNING);
		return false;
	}
	LogWrite(Format("ID %.2d %.2d verified", first, second), LOG_DEBUG);
	return true;
}

/// The root's name and the description, as the record's own copies.
void ReadTexts(TiXmlDocument& doc, UnitData& data) {
	const TiXmlElement* root = doc.RootElement();
	if (!root || std::strcmp(root->Value(), "Unit") != 0) return;
	if (const char* name = root->Attribute("name")) {
		if (const char* text = KeepUnitText(name)) data.name_text = text;
	}
	const TiXmlElement* description = FindUnitNode(doc, "Description");
	const char* text = description ? description->GetText() : nullptr;
	if (!text) return;
	if (const char* kept = KeepUnitText(ReplaceLineBreaks(text))) data.description = kept;
}

}  // namespace

void ReadIdText(const std::string& text, int& first, int& second) {
	first = ParseInt(text.c_str());
	const size_t blank = text.find(' ');
	second = blank == std::string::npos ? 0 : ParseInt(text.c_str() + blank);
}

std::string ReplaceLineBreaks(const std::string& text) {
	std::string result = text;
	for (size_t at = result.find("\\n"); at != std::string::npos; at = result.find("\\n", at + 1)) {
		result.replace(at, 2, "\n");
	}
	return result;
}

double ReadFloatAttribute(const std::string& text) {
	// The player's locale could make the decimal point a comma; data files use the point.
	static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
	if (!c_locale) return 0.0;
	return strtod_l(text.c_str(), nullptr, c_locale);
}

void ReadUnitData(int index, const std::string& directory, bool vehicle, int expected) {
	// The open tells whether the file is there; it is not tested apart first.
	TiXmlDocument doc;
	const XmlFileResult read = ReadXmlFile(doc, directory + "data.xml");
	ReadUnitDataFrom(doc, read, index, directory, vehicle, expected);
}

void ReadUnitDataFrom(TiXmlDocument& doc, XmlFileResult read, int index, const std::string& directory, bool vehicle,
                      int expected) {
	UnitData* data = FindTypeData(index, vehicle);
	if (!data) return;
	if (read == XML_FILE_MISSING || read == XML_FILE_FOLDER) {
		LogUnopenedFile(directory + "data.xml", read == XML_FILE_FOLDER);
		return;
	}
	if (read != XML_FILE_READ) {
		LogWrite("Can't load data.xml in " + directory, LOG_WARNING);
		return;
	}
	if (!CheckIdentity(doc, directory, expected, *data)) return;
	ReadTexts(doc, *data);
	for (const UnitNode& node : kUnitNodes) ReadNode(doc, node, directory, *data);
	LogWriteText("Unitdata read", LOG_DEBUG);
	LogMark();
}
