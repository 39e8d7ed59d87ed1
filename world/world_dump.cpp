#include "world/world_dump.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/unit_data.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/savegame.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// A dump of the largest map with every unit comes to some ten megabytes; a file far
/// beyond that is no dump of ours.
const size_t kMaxDumpFileSize = 256u << 20;

/// A value as one line can hold it: line breaks, other control bytes and the backslash
/// written as escapes, so that a name with a line break cannot split its line.
std::string Escaped(const std::string& value) {
	std::string out;
	out.reserve(value.size());
	for (const char c : value) {
		const unsigned char byte = static_cast<unsigned char>(c);
		if (c == '\\') {
			out += "\\\\";
		} else if (byte < 0x20 || byte == 0x7F) {
			char code[8];
			std::snprintf(code, sizeof code, "\\x%02X", byte);
			out += code;
		} else {
			out += c;
		}
	}
	return out;
}

/// A research level as the end-of-round exchange carries it (six significant digits): a
/// level the host took from a client's report and the client's own then read alike.
std::string LevelText(double level) {
	char text[32];
	std::snprintf(text, sizeof text, "%g", level);
	return text;
}

/// The word a field's raw material is dumped as.
const char* ResourceName(int type) {
	switch (type) {
	case RESOURCE_NONE: return "none";
	case RESOURCE_METAL: return "metal";
	case RESOURCE_OIL: return "oil";
	case RESOURCE_GOLD: return "gold";
	default: return nullptr;
	}
}

/// Walks the world in its fixed order and writes the lines.
class WorldDumper {
public:
	explicit WorldDumper(const Game& game_) : game(game_), map(game_.map) {
		if (map && map->fields && map->size > 0) edge = map->size;
	}

	/// The whole world: the game's values, the fields, the players, the units.
	std::vector<std::string> Dump() {
		NameUnitsOnMap();
		DumpGame();
		DumpFields();
		for (int i = 0; i < game.players.count; ++i) DumpPlayer(*game.players[i]);
		DumpUnitsOnMap();
		DumpUnplaced();
		return std::move(lines);
	}

private:
	/// One line: the record's key, the value's name, its escaped value.
	void Put(const std::string& record, const char* name, const std::string& value) {
		lines.push_back(record + " " + name + "=" + Escaped(value));
	}
	void Put(const std::string& record, const char* name, int value) { Put(record, name, std::to_string(value)); }

	/// A key no other record of this dump has: the second of two units that would share
	/// one (two base-layer buildings of one type on a field) gets "#2".
	std::string Unique(const std::string& key) {
		std::string unique = key;
		for (int n = 2; !used_keys.insert(unique).second; ++n) unique = key + " #" + std::to_string(n);
		return unique;
	}

	static std::string Place(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
	static std::string OwnerPart(const Player* owner) {
		return owner ? "P" + std::to_string(owner->number) : std::string("P-");
	}
	/// A vehicle named as the game messages name it: owner, type and field.
	std::string VehicleKey(const Vehicle& v) const {
		return "vehicle " + OwnerPart(v.owner) + " T" + (v.typ ? std::to_string(v.typ->nr) : "-") + " " +
		       Place(v.posX, v.posY);
	}
	/// A building named by owner, type and its top-left field.
	std::string BuildingKey(const Building& b) const {
		if (!b.owner) return "rubble " + Place(b.posX, b.posY);
		return "building " + OwnerPart(b.owner) + " T" + (b.typ ? std::to_string(b.typ->nr) : "-") + " " +
		       Place(b.posX, b.posY);
	}

	/// Gives every unit the map names its key, in the order the fields are walked, so that
	/// the fields can name their units before the units are written.
	void NameUnitsOnMap() {
		for (int i = 0; i < edge * edge; ++i) {
			const MapField& f = map->fields[i];
			const Vehicle* const vehicles[2] = {f.vehicle, f.plane};
			for (const Vehicle* v : vehicles) {
				if (v && !vehicle_keys.count(v)) {
					vehicle_keys[v] = Unique(VehicleKey(*v));
					map_order.push_back({v, nullptr, nullptr});
				}
			}
			const Building* const buildings[3] = {f.top_building, f.base_building_under, f.base_building};
			const char* const layers[3] = {"top", "under", "base"};
			for (int layer = 0; layer < 3; ++layer) {
				const Building* const b = buildings[layer];
				if (b && !building_keys.count(b)) {
					building_keys[b] = Unique(BuildingKey(*b));
					map_order.push_back({nullptr, b, layers[layer]});
				}
			}
		}
	}

	/// The values of the game itself: round, play kind, players in play order, map.
	void DumpGame() {
		const std::string g = "game";
		Put(g, "round", game.round);
		Put(g, "alien_tech", game.alien_tech);
		Put(g, "turn_based", game.turn_based);
		Put(g, "turn_player", game.turn_player);
		Put(g, "players", game.players.count);
		for (int i = 0; i < game.players.count; ++i) {
			Put(g, ("player_" + std::to_string(i)).c_str(), game.players[i]->number);
		}
		Put(g, "map_name", map ? map->file_name : std::string());
		Put(g, "map_size", edge);
	}

	/// Every field: terrain, raw material and the keys of the units it names.
	void DumpFields() {
		for (int i = 0; i < edge * edge; ++i) {
			const std::string record = "field " + std::to_string(i);
			Put(record, "terrain", map->terrain ? map->terrain[i] : -1);
			if (map->resources) {
				const MapResource& raw = map->resources[i];
				const char* const name = ResourceName(raw.type);
				Put(record, "raw_type", name ? std::string(name) : std::to_string(raw.type));
				Put(record, "raw_amount", raw.value);
			}
			const MapField& f = map->fields[i];
			if (f.vehicle) Put(record, "ground", vehicle_keys[f.vehicle]);
			if (f.plane) Put(record, "plane", vehicle_keys[f.plane]);
			if (f.top_building) Put(record, "top", building_keys[f.top_building]);
			if (f.base_building) Put(record, "base", building_keys[f.base_building]);
			if (f.base_building_under) Put(record, "under", building_keys[f.base_building_under]);
		}
	}

	/// A player's own values, research, surveyed fields, unit values and sub-bases.
	void DumpPlayer(const Player& p) {
		const std::string record = "player " + std::to_string(p.number);
		Put(record, "name", p.name);
		Put(record, "colour", ColourSurfaceIndex(p.color));
		Put(record, "credits", p.credits);
		Put(record, "research_centres", p.research_centres);
		Put(record, "research_centres_unused", p.research_centres_unused);
		Put(record, "defeated", p.IsDefeated());
		for (int area = 0; area < kResearchAreaCount; ++area) {
			const std::string r = record + " research " + std::to_string(area);
			const ResearchState& state = p.research[area];
			Put(r, "centres", state.centres);
			Put(r, "points_left", state.points_left);
			Put(r, "step_points", state.step_points);
			Put(r, "level", LevelText(state.level));
		}
		DumpSurveyed(p, record + " surveyed");
		Put(record, "vehicle_types", p.vehicle_data_count);
		for (int t = 0; t < p.vehicle_data_count; ++t) {
			PutValues(record + " vehicle_type " + std::to_string(t), p.vehicle_data[t]);
		}
		Put(record, "building_types", p.building_data_count);
		for (int t = 0; t < p.building_data_count; ++t) {
			PutValues(record + " building_type " + std::to_string(t), p.building_data[t]);
		}
		DumpSubBases(p, record);
	}

	/// One line per map row, a character per field: "1" surveyed, "0" not.
	void DumpSurveyed(const Player& p, const std::string& record) {
		if (!p.resource_map || p.map_size != edge * edge) return;
		for (int y = 0; y < edge; ++y) {
			std::string row(size_t(edge), '0');
			for (int x = 0; x < edge; ++x) {
				if (p.resource_map[y * edge + x]) row[size_t(x)] = '1';
			}
			Put(record, ("row_" + std::to_string(y)).c_str(), row);
		}
	}

	/// Every value of a unit-data record under its field name.
	void PutValues(const std::string& record, const UnitData& data) {
		for (const UnitDataValue& value : ListUnitDataValues(data)) Put(record, value.name.c_str(), value.text);
	}

	/// A sub-base is keyed by the field of its member that comes first on the map: the
	/// order of the base's list follows the order things were joined on each computer.
	std::string SubBaseKey(const SubBase& sub_base) const {
		int first = INT_MAX;
		for (int i = 0; i < sub_base.buildings.count; ++i) {
			const Building* const b = sub_base.buildings.Get(i);
			first = std::min(first, b->posY * std::max(edge, 1) + b->posX);
		}
		if (first == INT_MAX) return "empty";
		return edge > 0 ? Place(first % edge, first / edge) : std::to_string(first);
	}

	/// Each sub-base's totals, in the order of their keys rather than of the list.
	void DumpSubBases(const Player& p, const std::string& player_record) {
		if (!p.base) return;
		std::map<std::string, const SubBase*> sorted;
		for (int i = 0; i < p.base->subbases.count; ++i) {
			const SubBase* const s = p.base->subbases.Get(i);
			std::string key = SubBaseKey(*s);
			for (int n = 2; sorted.count(key); ++n) key = SubBaseKey(*s) + "#" + std::to_string(n);
			sorted[key] = s;
		}
		Put(player_record, "subbases", int(sorted.size()));
		for (const auto& entry : sorted) {
			const SubBase& s = *entry.second;
			const std::string r = player_record + " subbase " + entry.first;
			Put(r, "members", s.buildings.count);
			Put(r, "metal", s.metal);
			Put(r, "max_metal", s.max_metal);
			Put(r, "oil", s.oil);
			Put(r, "max_oil", s.max_oil);
			Put(r, "gold", s.gold);
			Put(r, "max_gold", s.max_gold);
			Put(r, "energy_prod", s.energy_prod);
			Put(r, "max_energy_prod", s.max_energy_prod);
			Put(r, "energy_need", s.energy_need);
			Put(r, "max_energy_need", s.max_energy_need);
			Put(r, "metal_need", s.metal_need);
			Put(r, "max_metal_need", s.max_metal_need);
			Put(r, "oil_need", s.oil_need);
			Put(r, "max_oil_need", s.max_oil_need);
			Put(r, "gold_need", s.gold_need);
			Put(r, "max_gold_need", s.max_gold_need);
			Put(r, "metal_prod", s.metal_prod);
			Put(r, "oil_prod", s.oil_prod);
			Put(r, "gold_prod", s.gold_prod);
			Put(r, "human_prod", s.human_prod);
			Put(r, "human_need", s.human_need);
			Put(r, "max_human_need", s.max_human_need);
			sub_base_keys[&s] = OwnerPart(&p) + " " + entry.first;
		}
	}

	/// The units in the order the map walk named them.
	void DumpUnitsOnMap() {
		for (const MapUnit& unit : map_order) {
			if (unit.vehicle) {
				DumpVehicle(*unit.vehicle, vehicle_keys[unit.vehicle]);
			} else if (unit.building->owner) {
				DumpBuilding(*unit.building, building_keys[unit.building], unit.layer);
			} else {
				DumpRubble(*unit.building, building_keys[unit.building]);
			}
		}
	}

	/// The units that no field names: the players' lists, then the rubble list.
	void DumpUnplaced() {
		for (int i = 0; i < game.players.count; ++i) {
			const Player& p = *game.players[i];
			for (const Vehicle* v = p.vehicles; v; v = v->next) {
				if (!seen_vehicles.count(v)) DumpVehicle(*v, Unique(VehicleKey(*v) + " unplaced"));
			}
			for (const Building* b = p.buildings; b; b = b->next) {
				if (!building_keys.count(b)) DumpBuilding(*b, Unique(BuildingKey(*b) + " unplaced"), "none");
			}
		}
		for (const Building* b = game.dirt; b; b = b->next) {
			if (!building_keys.count(b)) DumpRubble(*b, Unique(BuildingKey(*b) + " unplaced"));
		}
	}

	/// A vehicle's shared state and values under the record r.
	void DumpVehicle(const Vehicle& v, const std::string& r) {
		seen_vehicles.insert(&v);
		Put(r, "owner", v.owner ? v.owner->number : -1);
		Put(r, "type", v.typ ? v.typ->nr : -1);
		Put(r, "x", v.posX);
		Put(r, "y", v.posY);
		Put(r, "unit_name", v.name);
		Put(r, "dir", v.dir);
		Put(r, "is_building", v.is_building);
		Put(r, "building_typ", v.building_typ);
		Put(r, "build_costs", v.build_costs);
		Put(r, "build_rounds", v.build_rounds);
		Put(r, "build_round_start", v.build_round_start);
		Put(r, "bandx", v.bandx);
		Put(r, "bandy", v.bandy);
		Put(r, "build_big_saved_pos", v.build_big_saved_pos);
		Put(r, "is_clearing", v.is_clearing);
		Put(r, "clearing_rounds", v.clearing_rounds);
		Put(r, "clear_big", v.clear_big);
		Put(r, "big_beton_shown", v.big_beton_shown);
		Put(r, "wachpost", v.wachpost);
		Put(r, "flight_height", v.flight_height);
		Put(r, "lay_mines", v.lay_mines);
		Put(r, "clear_mines", v.clear_mines);
		Put(r, "loaded", v.loaded);
		Put(r, "commando_rank", v.commando_rank);
		Put(r, "disabled", v.disabled);
		PutValues(r, v.data);
		DumpStored(v.stored_vehicles, r);
	}

	/// A building's shared state, values and store under the record r.
	void DumpBuilding(const Building& b, const std::string& r, const char* layer) {
		Put(r, "owner", b.owner ? b.owner->number : -1);
		Put(r, "type", b.typ ? b.typ->nr : -1);
		Put(r, "x", b.posX);
		Put(r, "y", b.posY);
		Put(r, "layer", layer);
		Put(r, "unit_name", b.name);
		Put(r, "dir", b.dir);
		Put(r, "is_working", b.is_working);
		Put(r, "wachpost", b.wachpost);
		Put(r, "metal_prod", b.metal_prod);
		Put(r, "oil_prod", b.oil_prod);
		Put(r, "gold_prod", b.gold_prod);
		Put(r, "max_metal_p", b.max_metal_p);
		Put(r, "max_oil_p", b.max_oil_p);
		Put(r, "max_gold_p", b.max_gold_p);
		Put(r, "build_speed", b.build_speed);
		Put(r, "repeat_build", b.repeat_build);
		Put(r, "disabled", b.disabled);
		std::string connectors;
		for (const bool c : b.connectors) connectors += c ? '1' : '0';
		Put(r, "connectors", connectors);
		const auto sub_base = sub_base_keys.find(b.sub_base);
		Put(r, "sub_base", sub_base != sub_base_keys.end() ? sub_base->second : std::string("none"));
		PutValues(r, b.data);
		DumpStored(b.stored_vehicles, r);
	}

	/// A rubble's place, picture, the metal it holds and whether it is big.
	void DumpRubble(const Building& b, const std::string& r) {
		Put(r, "x", b.posX);
		Put(r, "y", b.posY);
		Put(r, "dirt_typ", b.dirt_typ);
		Put(r, "dirt_value", b.dirt_value);
		Put(r, "big_dirt", b.big_dirt);
	}

	/// A store's count, then each stored vehicle under the store's key and its place.
	void DumpStored(const PointerList<Vehicle>* stored, const std::string& store) {
		const int count = stored ? stored->count : 0;
		Put(store, "stored", count);
		for (int i = 0; i < count; ++i) {
			const Vehicle* const v = stored->Get(i);
			if (v && !seen_vehicles.count(v)) DumpVehicle(*v, Unique(store + " stored " + std::to_string(i)));
		}
	}

	/// A unit in the order the map walk found it, with a building's layer.
	struct MapUnit {
		const Vehicle* vehicle;
		const Building* building;
		const char* layer;
	};

	const Game& game;
	const GameMap* map;
	int edge = 0;
	std::vector<std::string> lines;
	std::set<std::string> used_keys;
	std::unordered_map<const Vehicle*, std::string> vehicle_keys;
	std::unordered_map<const Building*, std::string> building_keys;
	std::unordered_map<const SubBase*, std::string> sub_base_keys;
	std::unordered_set<const Vehicle*> seen_vehicles;
	std::vector<MapUnit> map_order;
};

/// One line split at its first "=": the key and the value; a line without one is all key.
struct DumpEntry {
	std::string key;
	std::string value;
	size_t occurrence = 0;  ///< how many lines of its side had the key before it
};

DumpEntry SplitLine(const std::string& line) {
	DumpEntry entry;
	const size_t at = line.find('=');
	entry.key = line.substr(0, at);
	if (at != std::string::npos) entry.value = line.substr(at + 1);
	return entry;
}

/// The record of a key: everything before its last word.
std::string RecordOf(const std::string& key) {
	const size_t space = key.rfind(' ');
	return space == std::string::npos ? key : key.substr(0, space);
}

/// One side of a comparison: its entries in order, the values of each key, its records.
/// A key that a file holds twice (no dump of ours does) is matched occurrence by
/// occurrence, so that a file compared with itself still shows no difference.
struct DumpSide {
	explicit DumpSide(const std::vector<std::string>& lines) {
		entries.reserve(lines.size());
		for (const std::string& line : lines) {
			entries.push_back(SplitLine(line));
			std::vector<std::string>& found = values[entries.back().key];
			entries.back().occurrence = found.size();
			found.push_back(entries.back().value);
			records.insert(RecordOf(entries.back().key));
		}
	}
	std::vector<DumpEntry> entries;
	std::unordered_map<std::string, std::vector<std::string>> values;
	std::unordered_set<std::string> records;
};

/// Walks one side's entries and reports what the other side lacks: a whole record once
/// (and nothing of the records nested under it, such as its stored vehicles), else each
/// key. Differing values are reported only from the left side.
void ReportMissing(const DumpSide& from, const DumpSide& other, const char* where, bool compare_values,
	std::vector<std::string>& out) {
	std::unordered_set<std::string> missing_records;
	for (const DumpEntry& entry : from.entries) {
		const std::string record = RecordOf(entry.key);
		if (!other.records.count(record)) {
			if (!missing_records.insert(record).second) continue;
			bool nested = false;
			for (size_t space = record.find(' '); space != std::string::npos && !nested; space = record.find(' ', space + 1)) {
				nested = missing_records.count(record.substr(0, space)) > 0;
			}
			if (!nested) out.push_back(record + ": missing on the " + where);
			continue;
		}
		const auto found = other.values.find(entry.key);
		if (found == other.values.end() || found->second.size() <= entry.occurrence) {
			out.push_back(entry.key + ": missing on the " + where);
		} else if (compare_values && found->second[entry.occurrence] != entry.value) {
			out.push_back(entry.key + ": " + entry.value + " | " + found->second[entry.occurrence]);
		}
	}
}

}  // namespace

std::vector<std::string> DumpWorld(const Game& game) {
	return WorldDumper(game).Dump();
}

bool WriteWorldDump(const Game& game, const std::string& path) {
	std::vector<uint8_t> bytes;
	for (const std::string& line : DumpWorld(game)) {
		bytes.insert(bytes.end(), line.begin(), line.end());
		bytes.push_back('\n');
	}
	if (!WriteFileSafely(path, bytes)) {
		LogWrite("Can't write the world dump " + path, LOG_ERROR);
		return false;
	}
	return true;
}

bool ReadWorldDump(const std::string& path, std::vector<std::string>& lines) {
	lines.clear();
	std::vector<uint8_t> bytes;
	if (!ReadWholeFile(path, kMaxDumpFileSize, bytes)) {
		LogWrite("Can't read the world dump " + path, LOG_ERROR);
		return false;
	}
	std::string line;
	for (const uint8_t byte : bytes) {
		if (byte == '\n') {
			if (!line.empty() && line.back() == '\r') line.pop_back();
			lines.push_back(line);
			line.clear();
		} else {
			line += char(byte);
		}
	}
	if (!line.empty()) lines.push_back(line);
	return true;
}

std::vector<std::string> CompareWorldDumps(const std::vector<std::string>& left,
                                           const std::vector<std::string>& right) {
	const DumpSide left_side(left);
	const DumpSide right_side(right);
	std::vector<std::string> differences;
	ReportMissing(left_side, right_side, "right", true, differences);
	ReportMissing(right_side, left_side, "left", false, differences);
	return differences;
}
