/*
 * Turns a UnitDesign into its XML document and a roster into the list of its folders. UnitDataXml
 * passes one XmlOut through the section functions, which append their nodes in a fixed order; the
 * nesting depth is the state they share, so every Open needs its Close. Values that a type does
 * not use are still written, as zeros or No, which gives every unit the same sections. UnitListXml
 * needs no nesting state and joins its few lines directly.
 */
#include "units/unit_xml.h"

#include <cstdio>

namespace {

/// Builds the document line by line with the nesting as indentation.
class XmlOut {
public:
	// The tag may carry attributes, as the Unit node does; Close then takes the bare name.
	void Open(const std::string& tag) {
		Line("<" + tag + ">");
		++depth;
	}
	void Close(const std::string& tag) {
		// The depth drops before the line is written, so the closing tag lines up with its opening
		// one. A Close without an Open would make the depth negative, and Line converts it to an
		// unsigned count.
		--depth;
		Line("</" + tag + ">");
	}
	// The value goes out as it stands, so strings passed here must not contain characters that XML
	// reserves.
	void Leaf(const std::string& tag, const std::string& kind, const std::string& value) {
		Line("<" + tag + " " + kind + "=\"" + value + "\"/>");
	}
	void YN(const std::string& tag, bool v) { Leaf(tag, "YN", v ? "Yes" : "No"); }
	void Num(const std::string& tag, int v) { Leaf(tag, "Num", std::to_string(v)); }
	void Fd(const std::string& tag, int v) { Leaf(tag, "Fd", std::to_string(v)); }
	void Const(const std::string& tag, const std::string& v) { Leaf(tag, "Const", v); }
	/// Decimal values of the movement nodes, as short as they can be written.
	void Dec(const std::string& tag, double v) {
		char buf[32];
		// %g drops trailing zeros, so 1.5 stays 1.5 and 1.0 becomes 1, where std::to_string would
		// print six decimals. It keeps six significant digits, and buf has ample room for that.
		std::snprintf(buf, sizeof buf, "%g", v);
		Leaf(tag, "Num", buf);
	}
	/// An ID list: the node carries no value, only children with an ID each.
	void Ids(const std::string& tag, const std::vector<std::string>& ids) {
		// An empty list still leaves its node in the document, as a single self-closing tag.
		if (ids.empty()) {
			Line("<" + tag + "/>");
			return;
		}
		Open(tag);
		for (const std::string& id : ids) Line("<X ID=\"" + id + "\"/>");
		Close(tag);
	}
	void Line(const std::string& s) { text += std::string(size_t(depth), '\t') + s + "\n"; }

	std::string text;

private:
	int depth = 0;
};

/// Escapes the characters XML reserves.
std::string Escape(const std::string& s) {
	// Works through the input once and appends to a separate string, so the ampersand of a
	// replacement is not escaped again. The five characters of "A & B" become nine. Double quotes
	// are included because the unit name stands inside a quoted attribute; other bytes pass
	// unconverted.
	std::string out;
	for (const char c : s) {
		if (c == '&') out += "&amp;";
		else if (c == '<') out += "&lt;";
		else if (c == '>') out += "&gt;";
		else if (c == '"') out += "&quot;";
		else out += c;
	}
	return out;
}

/// General_Info.
void General(XmlOut& x, const UnitDesign& u) {
	x.Open("General_Info");
	x.YN("Is_Controllable", u.controllable);
	x.YN("Can_Be_Captured", u.capturable);
	x.YN("Can_Be_Disabled", u.disableable);
	// Length and width come from the same value, so a type is always square.
	x.Num("Size_Length", u.size);
	x.Num("Size_Width", u.size);
	x.Close("General_Info");
}

/// Defence: what can hit the type, its armour and hit points.
void Defence(XmlOut& x, const UnitDesign& u) {
	x.Open("Defence");
	x.YN("Is_Target_Land", u.target_land);
	x.YN("Is_Target_Sea", u.target_sea);
	x.YN("Is_Target_Air", u.target_air);
	x.YN("Is_Target_Underwater", u.target_underwater);
	x.YN("Is_Target_Mine", u.target_mine);
	x.YN("Is_Target_Building", u.target_building);
	x.YN("Is_Target_Satellite", false);
	x.YN("Is_Target_WMD", false);
	x.Num("Armor", u.armor);
	x.Num("Hitpoints", u.hitpoints);
	x.Close("Defence");
}

/// Production: costs and the producers.
void Production(XmlOut& x, const UnitDesign& u) {
	x.Open("Production");
	x.Num("Built_Costs", u.cost);
	x.Num("Built_Costs_Max", u.cost_max);
	x.Ids("Is_Produced_by", u.produced_by);
	x.Close("Production");
}

/// One target kind: the weapon's damage and range when it can hit that kind, else zeros.
void Target(XmlOut& x, const char* tag, const WeaponDesign& w, bool hits) {
	x.Open(tag);
	x.Num("Damage", hits ? w.damage : 0);
	x.Fd("Range", hits ? w.range : 0);
	x.Close(tag);
}

/// Weapons: the one weapon, with every target kind listed.
void Weapons(XmlOut& x, const UnitDesign& u) {
	const WeaponDesign& w = u.weapon;
	x.Open("Weapons");
	x.Open("Weapon");
	// The attribute name changes along with the value: armed types write a Num, unarmed ones a
	// Text. Damage above 0 is what decides, not the target flags.
	if (w.Armed()) x.Num("Turret_Gfx", 1);
	else x.Leaf("Turret_Gfx", "Text", "None");
	x.Const("Shot_Trajectory", w.trajectory);
	x.Const("Ammo_Type", w.ammo_type);
	x.Num("Ammo_Quantity", w.ammo);
	x.Open("Allowed_Targets");
	Target(x, "Target_Land", w, w.land);
	Target(x, "Target_Sea", w, w.sea);
	Target(x, "Target_Air", w, w.air);
	Target(x, "Target_Mine", w, w.mine);
	Target(x, "Target_Submarine", w, w.submarine);
	Target(x, "Target_Infantry", w, w.infantry);
	// No field of the design stands behind this kind, so it is written with zeros for every type.
	Target(x, "Target_WMD", w, false);
	x.Close("Allowed_Targets");
	x.Num("Shots", w.shots);
	x.Fd("Destination_Area", w.area);
	x.Const("Destination_Type", "Point");
	x.Num("Movement_Allowed", w.movement_allowed);
	x.Close("Weapon");
	x.Close("Weapons");
}

/// Abilities.
void Abilities(XmlOut& x, const UnitDesign& u) {
	x.Open("Abilities");
	x.YN("Can_Clear_Area", u.can_clear);
	x.YN("Gets_Experience", u.experience);
	x.YN("Can_Disable", u.can_disable);
	x.YN("Can_Capture", u.can_capture);
	x.YN("Can_Dive", u.can_dive);
	x.Const("Landing_Type", u.landing);
	x.YN("Can_Upgrade", u.can_upgrade);
	x.YN("Can_Repair", u.can_repair);
	x.YN("Can_Research", u.can_research);
	x.YN("Can_Rearm", u.can_rearm);
	x.YN("Is_Kamikaze", u.kamikaze);
	x.YN("Is_Infrastructure", u.infrastructure);
	x.YN("Can_Place_Mines", u.place_mines);
	x.Fd("Makes_Tracks", u.tracks);
	x.Const("Self_Repair_Type", u.self_repair);
	x.Num("Converts_Gold", u.converts_gold);
	x.Num("Needs_Energy", u.energy);
	x.Num("Needs_Oil", u.oil);
	x.Num("Needs_Metal", u.metal);
	x.Num("Needs_Humans", u.humans);
	x.Num("Mines_Resources", u.mines_resources);
	x.YN("Can_Launch_SRBM", false);
	x.Num("Energy_Shield_Strength", u.shield);
	x.Num("Energy_Shield_Size", u.shield_size);
	x.Close("Abilities");
}

/// Scan_Abilities.
void Scan(XmlOut& x, const UnitDesign& u) {
	x.Open("Scan_Abilities");
	x.Fd("Range_Sight", u.sight);
	x.Fd("Range_Air", u.scan_air);
	x.Fd("Range_Ground", u.scan_ground);
	x.Fd("Range_Sea", u.scan_sea);
	x.Fd("Range_Submarine", u.scan_submarine);
	x.Fd("Range_Mine", u.scan_mine);
	x.Fd("Range_Infantry", u.scan_infantry);
	x.Fd("Range_Resources", u.scan_resources);
	x.Fd("Range_Jammer", u.jammer);
	x.Close("Scan_Abilities");
}

/// Movement: the points and the costs per terrain.
void Movement(XmlOut& x, const UnitDesign& u) {
	x.Open("Movement");
	// Written as stored; the doubling is left to the game, and doing it here as well would count
	// it twice.
	x.Num("Movement_Sum", u.speed);
	x.Dec("Costs_Air", u.costs_air);
	x.Dec("Costs_Sea", u.costs_sea);
	x.Dec("Costs_Submarine", u.costs_submarine);
	x.Dec("Costs_Ground", u.costs_ground);
	x.Dec("Factor_Coast", u.f_coast);
	x.Dec("Factor_Wood", u.f_wood);
	x.Dec("Factor_Road", u.f_road);
	x.Dec("Factor_Bridge", u.f_bridge);
	x.Dec("Factor_Platform", u.f_platform);
	x.Dec("Factor_Monorail", u.f_monorail);
	x.Dec("Factor_Wreck", u.f_wreck);
	x.Dec("Factor_Mountains", u.f_mountains);
	x.Close("Movement");
}

/// Storage: capacities and the garages.
void Storage(XmlOut& x, const UnitDesign& u) {
	x.Open("Storage");
	x.YN("Is_Garage", u.garage);
	x.Num("Capacity_Metal", u.cap_metal);
	x.Num("Capacity_Oil", u.cap_oil);
	x.Num("Capacity_Gold", u.cap_gold);
	x.Num("Capacity_Energy", u.cap_energy);
	x.Num("Capacity_Units_Air", u.cap_air);
	x.Num("Capacity_Units_Sea", u.cap_sea);
	x.Num("Capacity_Units_Ground", u.cap_ground);
	x.Num("Capacity_Units_Infantry", u.cap_infantry);
	x.Ids("Can_Use_Unit_As_Garage", u.garages);
	x.Close("Storage");
}

/// Graphic: the picture switches.
void Graphic(XmlOut& x, const UnitDesign& u) {
	x.Open("Graphic");
	x.YN("Has_Overlay", false);
	x.Open("Animations");
	x.YN("Build_Up", u.build_up);
	// This Movement is a switch inside Animations, fed by the walker flag, and is separate from
	// the Movement section with the terrain costs.
	x.YN("Movement", u.walker);
	x.YN("Power_On", u.power_on);
	x.Close("Animations");
	x.Close("Graphic");
}

}  // namespace

std::string UnitDataXml(const UnitDesign& u) {
	XmlOut x;
	// An XML declaration has to be the very first thing in the document, so it is written before
	// any node is opened.
	x.Line("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
	x.Open("Unit ID=\"" + u.Id() + "\" name=\"" + Escape(u.name_eng) + "\"");
	// The description is element content rather than an attribute, so it goes through Line, and it
	// needs escaping just as the name does.
	x.Line("<Description>" + Escape(u.desc_eng) + "</Description>");
	General(x, u);
	Defence(x, u);
	Production(x, u);
	Weapons(x, u);
	Abilities(x, u);
	Scan(x, u);
	Movement(x, u);
	Storage(x, u);
	Graphic(x, u);
	x.Close("Unit");
	return x.text;
}

std::string UnitListXml(const std::vector<UnitDesign>& units, int kind) {
	const char* root = kind == 0 ? "VehicleData" : "BuildingsData";
	const char* list = kind == 0 ? "Vehicles" : "Buildings";
	std::string out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
	out += std::string("<") + root + ">\n\t<" + list + ">\n";
	for (const UnitDesign& u : units) {
		// Entries of the other kind are skipped, so a mixed roster can be passed; the order of the
		// remaining ones is kept.
		if (u.kind != kind) continue;
		// The directory name doubles as the element name, so it has to be a valid XML name: no
		// spaces and no digit at the start. A unit with dir "tank" and num 3 gives an element
		// called tank with directory "tank" and num "3".
		out += "\t\t<" + u.dir + " directory=\"" + u.dir + "\" num=\"" + std::to_string(u.num) + "\"/>\n";
	}
	out += std::string("\t</") + list + ">\n</" + root + ">\n";
	return out;
}
