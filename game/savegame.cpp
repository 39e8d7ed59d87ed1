#include "game/savegame.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/hud.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/auto_survey.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

const char* const kSavegameVersion = "0.1.5";
const char* const kAutosaveName = "Autosave";
const char* const kDefeatSaveName = "HostDefeat.sav";

namespace {

/// A save game larger than this is no save of ours: nine players on the largest map with
/// every unit value come to a few megabytes.
const size_t kMaxSaveFileSize = 64u << 20;
/// A game has the host and at most eight clients.
const int kMaxSavePlayers = 9;
/// Player numbers are small: slots of a set-up screen or a lobby.
const int kMaxPlayerNumber = 1000;
/// How deep stores may hold stores (a transporter in a transporter ...).
const int kMaxStoreDepth = 8;
/// Amounts, costs, rounds and points stay below this, so that a sub-base of every field of
/// the largest map can add them up.
const int kMaxAmount = 30000;
/// Credits grow with the gold of a long game.
const int kMaxCredits = 100000000;
/// A building's needs and production; the sub-base counts metal needs twelvefold.
const int kMaxNeed = 1000;
/// Research levels rise by a tenth per step.
const double kMaxResearchLevel = 1000.0;
/// The mode tags of the header.
const char* const kModeHotSeat = "HOT";
const char* const kModeNetwork = "MUL";
const char* const kModeSingle = "IND";

// ---- The two directions of the field visitors -------------------------------------------

/// Appends each field little-endian; the ranges are the reader's. The bytes are written
/// through a pointer into room made ahead, as a save has many thousands of small fields.
class SaveWriter {
public:
	static constexpr bool kReading = false;

	void Int(const int& value, const char*, int = INT32_MIN, int = INT32_MAX) { PutWord(uint32_t(value)); }
	void Byte(const unsigned char& value, const char*, int = 0, int = 255) { *Room(1) = value; }
	void Flag(const unsigned char& value, const char*) { *Room(1) = value ? 1 : 0; }
	void Flag(const bool& value, const char*) { *Room(1) = value ? 1 : 0; }
	void Text(const std::string& text, const char*) {
		const size_t length = std::min(std::min(text.find('\0'), text.size()), size_t(kMaxSaveText - 1));
		PutWord(uint32_t(length + 1));
		uint8_t* const at = Room(length + 1);
		std::memcpy(at, text.data(), length);
		at[length] = 0;
	}
	void Bytes(const unsigned char* data, size_t count, const char*) {
		uint8_t* const at = Room(count);
		if (data) {
			std::memcpy(at, data, count);
		} else {
			std::memset(at, 0, count);
		}
	}
	/// Bytes without meaning: zeros.
	void Pad(size_t count) { std::memset(Room(count), 0, count); }
	void Units(const UnitData& data, const char*) { WriteStoredUnitData(data, Room(kUnitDataSize)); }
	void Research(const ResearchState& state, const char*) { WriteResearchState(state, Room(kResearchStateSize)); }

	/// Keeps memory for about that many bytes, so that the room never moves while it grows.
	void Reserve(size_t count) { bytes.reserve(count); }
	/// The bytes written; the writer is empty afterwards.
	std::vector<uint8_t> Finish() {
		bytes.resize(used);
		used = 0;
		return std::move(bytes);
	}

	int next_identifier = 1;  ///< the next stored vehicle's identifier

private:
	/// The next count bytes to write. The room grows by a step at a time: zeroed just
	/// before it is written, it is still in the cache when the fields arrive.
	uint8_t* Room(size_t count) {
		if (bytes.size() - used < count) bytes.resize(used + std::max(count, kRoomStep));
		uint8_t* const at = bytes.data() + used;
		used += count;
		return at;
	}
	void PutWord(uint32_t word) {
		uint8_t* const at = Room(4);
		for (int i = 0; i < 4; ++i) at[i] = uint8_t(word >> (8 * i));
	}

	static constexpr size_t kRoomStep = 16384;
	std::vector<uint8_t> bytes;  ///< the room; the first used bytes are written
	size_t used = 0;
};

/// Takes each field from the file and checks it; the first failure stops every later read
/// and names the field and its byte offset.
class SaveReader {
public:
	static constexpr bool kReading = true;

	SaveReader(const uint8_t* data_, size_t size_) : data(data_), size(size_) {}

	void Int(int& value, const char* what, int low = INT32_MIN, int high = INT32_MAX) {
		const size_t at = pos;
		if (!Take(4, what)) return;
		// Spelled out, the four bytes are one load for the compiler; a loop over them is not.
		const uint8_t* const le = data + at;
		const uint32_t word = uint32_t(le[0]) | uint32_t(le[1]) << 8 | uint32_t(le[2]) << 16 | uint32_t(le[3]) << 24;
		value = int(int32_t(word));
		if (value < low || value > high) OutOfRange(what, at, value);
	}
	void Byte(unsigned char& value, const char* what, int low = 0, int high = 255) {
		const size_t at = pos;
		if (!Take(1, what)) return;
		value = data[at];
		if (value < low || value > high) OutOfRange(what, at, value);
	}
	void Flag(unsigned char& value, const char* what) { Byte(value, what, 0, 1); }
	void Flag(bool& value, const char* what) {
		unsigned char byte = 0;
		Byte(byte, what, 0, 1);
		value = byte != 0;
	}
	void Text(std::string& text, const char* what) {
		const size_t at = pos;
		int length = 0;
		Int(length, what, 1, kMaxSaveText);
		if (failed) return;
		const size_t start = pos;
		if (!Take(size_t(length), what)) return;
		const char* const chars = reinterpret_cast<const char*>(data + start);
		if (chars[length - 1] != '\0' || std::memchr(chars, '\0', size_t(length - 1))) {
			Fail(what, at, "is not a text ending in its only zero byte");
			return;
		}
		text.assign(chars, size_t(length - 1));
	}
	void Bytes(unsigned char* out, size_t count, const char* what) {
		const size_t at = pos;
		if (!Take(count, what)) return;
		if (out) std::memcpy(out, data + at, count);
	}
	void Pad(size_t count) { Take(count, "padding"); }
	void Units(UnitData& unit, const char* what) {
		const size_t at = pos;
		if (!Take(kUnitDataSize, what)) return;
		ReadStoredUnitData(data + at, unit);
		const char* const fault = UnitDataFault(unit);
		if (fault) Fail(what, at, std::string("hold a bad ") + fault);
	}
	void Research(ResearchState& state, const char* what) {
		const size_t at = pos;
		if (!Take(kResearchStateSize, what)) return;
		ReadResearchState(data + at, state);
		const bool counts = state.centres >= 0 && state.centres <= kMaxAmount && state.points_left >= 0 &&
		                    state.points_left <= kMaxAmount && state.step_points >= 0 && state.step_points <= kMaxAmount;
		if (!counts || !std::isfinite(state.level) || state.level < 0 || state.level > kMaxResearchLevel) {
			Fail(what, at, "is out of range");
		}
	}
	/// Refuses the file from here on with the reason.
	void Fail(const char* what, size_t at, const std::string& why) {
		if (failed) return;
		failed = true;
		error = std::string(what) + " " + why + " (byte " + IntToString(int(at)) + ")";
	}
	/// Refuses the file for a number outside its field's range. Kept out of the small
	/// readers, so that the compiler puts them in place at their many callers.
	__attribute__((noinline)) void OutOfRange(const char* what, size_t at, int value) {
		Fail(what, at, "is out of range: " + IntToString(value));
	}
	/// Refuses the file for a fault found after the field was read.
	void Refuse(const std::string& why) {
		if (failed) return;
		failed = true;
		error = why + " (byte " + IntToString(int(pos)) + ")";
	}
	bool AtEnd() const { return pos >= size; }
	size_t Position() const { return pos; }

	bool failed = false;
	std::string error;

private:
	/// Claims count bytes; false (and failed) when the file ends before them.
	bool Take(size_t count, const char* what) {
		if (failed) return false;
		if (count > size - pos) {
			Fail(what, pos, "is cut short by the end of the file");
			return false;
		}
		pos += count;
		return true;
	}
	/// The first unit value the game could not work with, null when there is none.
	static const char* UnitDataFault(const UnitData& d) {
		if (!StoredUnitDataWithin(d, kMaxAmount)) return "number";
		// What a sub-base adds up over all its members, and multiplies.
		const int needs[] = {d.energy_prod, d.oil_need, d.energy_need, d.metal_need, d.human_prod, d.human_need, d.gold_need};
		for (const int need : needs) {
			if (need < 0 || need > kMaxNeed) return "need or production";
		}
		if (d.movement_kind < MOVEMENT_GROUND || d.movement_kind > MOVEMENT_AIR) return "movement kind";
		if (d.store_kind < 0 || d.store_kind > 6 || d.building_store_kind < 0 || d.building_store_kind > 6) return "store kind";
		if (d.attack_kind < 0 || d.attack_kind > 4) return "attack kind";
		if (d.muzzle_type < 0 || d.muzzle_type > 7) return "muzzle type";
		if (d.can_build < 0 || d.can_build > 5) return "builder kind";
		if (d.frame_count < 0 || d.frame_count > 256) return "frame count";
		if (d.scan < 0 || d.scan > kMaxMapSize || d.range < 0 || d.range > kMaxMapSize) return "scan or range";
		if (d.version < 0 || d.version > kMaxAmount) return "version";
		const int amounts[] = {d.max_speed, d.speed, d.max_hit_points, d.hit_points, d.max_shots, d.shots,
			d.max_cargo, d.cargo, d.max_ammo, d.ammo, d.shield, d.max_shield};
		for (const int amount : amounts) {
			if (amount < 0 || amount > kMaxAmount) return "amount";
		}
		return nullptr;
	}

	const uint8_t* data;
	size_t size;
	size_t pos = 0;
};

// ---- Records that are read before the objects they make exist ---------------------------

/// The leading fields of the game after the header.
struct GameFields {
	std::string map;
	int round = 1;
	bool alien_tech = false;
	int hot_seat_player = 0;
	bool turn_based = false;
	int turn_player = 0;
	int end_turn_count = 0;
	int player_count = 0;
};

/// What a player is made with.
struct PlayerHead {
	int number = 0;
	int colour = 0;
	int credits = 0;
	std::string name;
};

/// What a unit is made with: the vehicle's flies flag or the building's layer, the field,
/// the owner's number and the type (-1 and -1 for rubble).
struct UnitHead {
	unsigned char layer = 0;
	int field = 0;
	int owner = 0;
	int type = 0;
};

/// A vehicle's move job as the file keeps it.
struct MoveJobFields {
	unsigned char present = 0;
	int dest_x = 0;
	int dest_y = 0;
	unsigned char received = 0;
	unsigned char plane = 0;
	unsigned char suspended = 0;
};

/// A vehicle's automatic surveyor job as the file keeps it.
struct SurveyFields {
	unsigned char present = 0;
	int start_x = 0;
	int start_y = 0;
	unsigned char user_moved = 0;
};

// ---- The field visitors, one per record, for both directions -----------------------------

template <class A, class H>
void VisitHeader(A& a, H& h) {
	a.Text(h.version, "version");
	a.Text(h.date, "date");
	a.Text(h.name, "name");
	// Four mode bytes: three letters and a zero.
	unsigned char mode[4] = {};
	for (size_t i = 0; i < 3 && i < h.mode.size(); ++i) mode[i] = static_cast<unsigned char>(h.mode[i]);
	a.Bytes(mode, 4, "mode");
	if constexpr (A::kReading) {
		if (!a.failed && mode[3] != 0) a.Refuse("the mode tag has no zero byte");
		h.mode.assign(reinterpret_cast<const char*>(mode), strnlen(reinterpret_cast<const char*>(mode), 3));
	}
}

template <class A, class F>
void VisitGameFields(A& a, F& f) {
	a.Text(f.map, "map name");
	a.Int(f.round, "round", 1, kMaxAmount);
	a.Flag(f.alien_tech, "alien technology");
	a.Int(f.hot_seat_player, "hot-seat player");
	a.Flag(f.turn_based, "turn by turn");
	a.Int(f.turn_player, "turn player", -1, kMaxPlayerNumber);
	a.Int(f.end_turn_count, "end-turn count", 0, kMaxAmount);
	a.Int(f.player_count, "player count", 1, kMaxSavePlayers);
}

template <class A, class P>
void VisitPlayerHead(A& a, P& p) {
	a.Int(p.number, "player number", 0, kMaxPlayerNumber);
	a.Int(p.colour, "player colour", 0, kPlayerColourCount - 1);
	a.Int(p.credits, "credits", -kMaxCredits, kMaxCredits);
	a.Text(p.name, "player name");
}

/// The shown HUD state, 48 bytes: the flags, the zoom and the scroll position.
template <class A, class H>
void VisitHud(A& a, H& h, int edge) {
	a.Flag(h.minimap_filter, "HUD flag");
	a.Flag(h.minimap_fog, "HUD flag");
	a.Flag(h.fog, "HUD flag");
	a.Flag(h.grid, "HUD flag");
	a.Flag(h.scan, "HUD flag");
	a.Flag(h.range, "HUD flag");
	a.Flag(h.ammo, "HUD flag");
	a.Flag(h.hitpoints, "HUD flag");
	a.Flag(h.colour, "HUD flag");
	a.Flag(h.status, "HUD flag");
	a.Flag(h.survey, "HUD flag");
	a.Flag(h.lock, "HUD flag");
	a.Flag(h.settings_pressed, "HUD flag");
	a.Flag(h.video_playing, "HUD flag");
	a.Flag(h.video_stop_pressed, "HUD flag");
	a.Flag(h.video_play_pressed, "HUD flag");
	a.Flag(h.help_pressed, "HUD flag");
	a.Flag(h.chat_pressed, "HUD flag");
	a.Flag(h.end_pressed, "HUD flag");
	a.Flag(h.proceed_pressed, "HUD flag");
	a.Flag(h.next_pressed, "HUD flag");
	a.Flag(h.prev_pressed, "HUD flag");
	a.Flag(h.center_pressed, "HUD flag");
	a.Flag(h.files_pressed, "HUD flag");
	a.Flag(h.log_pressed, "HUD flag");
	a.Pad(3);
	a.Int(h.zoom, "zoom", 5, 64);
	a.Int(h.scaled_zoom, "scaled zoom", -1, 64);
	a.Int(h.offset_x, "scroll offset", 0, edge * kFieldPixels);
	a.Int(h.offset_y, "scroll offset", 0, edge * kFieldPixels);
	a.Flag(h.turn_ended, "HUD flag");
	a.Flag(h.end_hover, "HUD flag");
	a.Pad(2);
}

/// A player's block after his head: what he surveyed, his research, his unit values and
/// his HUD state.
template <class A, class P>
void VisitPlayerBody(A& a, P& p, int edge) {
	a.Bytes(p.resource_map, size_t(edge) * size_t(edge), "surveyed fields");
	for (int area = 0; area < kResearchAreaCount; ++area) a.Research(p.research[area], "research");
	a.Int(p.research_centres, "research centres", 0, kMaxAmount);
	a.Int(p.research_centres_unused, "unassigned research centres", 0, kMaxAmount);
	for (int i = 0; i < p.vehicle_data_count; ++i) a.Units(p.vehicle_data[i], "vehicle values");
	for (int i = 0; i < p.building_data_count; ++i) a.Units(p.building_data[i], "building values");
	VisitHud(a, p.hud, edge);
}

template <class A, class U>
void VisitUnitHead(A& a, U& u, int fields) {
	a.Byte(u.layer, "flag or layer", 0, 1);
	a.Int(u.field, "field index", 0, fields - 1);
	a.Int(u.owner, "owner", -1, kMaxPlayerNumber);
	a.Int(u.type, "type", -1, kMaxAmount);
}

template <class A, class J>
void VisitMoveJob(A& a, J& j, int edge) {
	a.Flag(j.present, "move job flag");
	if (!j.present) return;
	a.Int(j.dest_x, "move job destination", 0, edge - 1);
	a.Int(j.dest_y, "move job destination", 0, edge - 1);
	a.Flag(j.received, "move job flag");
	a.Flag(j.plane, "move job flag");
	a.Flag(j.suspended, "move job flag");
}

template <class A, class J>
void VisitSurvey(A& a, J& j, int edge) {
	a.Flag(j.present, "surveyor job flag");
	if (!j.present) return;
	a.Int(j.start_x, "surveyor start", 0, edge - 1);
	a.Int(j.start_y, "surveyor start", 0, edge - 1);
	a.Flag(j.user_moved, "surveyor job flag");
}

/// A vehicle's own values and state after its values block and its jobs, up to its
/// identifier.
template <class A, class V>
void VisitVehicleState(A& a, V& v, int edge) {
	a.Int(v.dir, "direction", 0, 7);
	a.Flag(v.is_building, "building flag");
	a.Int(v.path_step_costs, "build costs at start", 0, kMaxAmount);
	a.Int(v.building_typ, "building type", 0, gBuildingTypeCount > 0 ? gBuildingTypeCount - 1 : 0);
	a.Int(v.build_costs, "build costs", 0, kMaxAmount);
	a.Int(v.build_rounds, "build rounds", 0, kMaxAmount);
	a.Int(v.build_round_start, "build rounds at start", 0, kMaxAmount);
	a.Int(v.bandx, "build path end", 0, edge - 1);
	a.Int(v.bandy, "build path end", 0, edge - 1);
	a.Flag(v.build_path, "build path flag");
	if (v.build_path) {
		a.Int(v.bandx, "build path end", 0, edge - 1);
		a.Int(v.bandy, "build path end", 0, edge - 1);
	}
	a.Flag(v.is_clearing, "clearing flag");
	a.Int(v.clearing_rounds, "clearing rounds", 0, kMaxAmount);
	a.Flag(v.clear_big, "big clearing flag");
	a.Flag(v.big_beton_shown, "big concrete flag");
	a.Flag(v.wachpost, "sentry flag");
	a.Int(v.flight_height, "flight height", 0, 64);
	a.Flag(v.lay_mines, "mine laying flag");
	a.Flag(v.clear_mines, "mine clearing flag");
	a.Flag(v.detected, "detected flag");
	a.Flag(v.loaded, "stored flag");
	a.Int(v.commando_rank, "commando rank", 0, kMaxAmount);
	a.Int(v.disabled, "disabled rounds", 0, kMaxAmount);
	a.Flag(v.detection_override, "detection flag");
	a.Int(v.big_beton_alpha, "big concrete alpha", 0, 255);
}

/// A building's values and state after its head, up to its stored vehicles.
template <class A, class B>
void VisitBuildingState(A& a, B& b) {
	a.Units(b.data, "building's values");
	a.Int(b.dirt_typ, "rubble picture", 0, b.big_dirt ? 1 : 2);
	a.Int(b.dirt_value, "rubble value", 0, kMaxAmount);
	a.Flag(b.big_dirt, "big rubble flag");
	a.Flag(b.is_working, "working flag");
	a.Int(b.metal_prod, "metal production", 0, kMaxAmount);
	a.Int(b.metal_per_round, "metal per round", 0, kMaxAmount);
	a.Int(b.oil_prod, "oil production", 0, kMaxAmount);
	a.Int(b.gold_prod, "gold production", 0, kMaxAmount);
	a.Int(b.max_metal_p, "mine metal limit", 0, kMaxAmount);
	a.Int(b.max_oil_p, "mine oil limit", 0, kMaxAmount);
	a.Int(b.max_gold_p, "mine gold limit", 0, kMaxAmount);
	a.Int(b.dir, "direction", 0, 7);
	a.Int(b.build_speed, "build speed", 0, 2);
	a.Flag(b.repeat_build, "repeat flag");
	a.Flag(b.detected, "detected flag");
	a.Int(b.disabled, "disabled rounds", 0, kMaxAmount);
	a.Flag(b.wachpost, "sentry flag");
}

// ---- Writing -------------------------------------------------------------------------------

void WriteVehicleRecord(const Vehicle& vehicle, SaveWriter& out, int identifier, int edge);

/// A store's stored vehicles: their count, their identifiers, then their records.
void WriteStored(const PointerList<Vehicle>* list, SaveWriter& out, int edge) {
	const int count = list ? std::min(list->count, 255) : 0;
	const unsigned char byte = static_cast<unsigned char>(count);
	out.Byte(byte, "stored count");
	const int first = out.next_identifier;
	out.next_identifier += count;
	for (int i = 0; i < count; ++i) out.Int(first + i, "stored identifier");
	for (int i = 0; i < count; ++i) WriteVehicleRecord(*list->Get(i), out, first + i, edge);
}

/// One vehicle record with its type byte; identifier 0 for a vehicle on the map.
void WriteVehicleRecord(const Vehicle& vehicle, SaveWriter& out, int identifier, int edge) {
	out.Byte(static_cast<unsigned char>(SAVE_RECORD_VEHICLE), "record type");
	UnitHead head;
	head.layer = vehicle.data.movement_kind == MOVEMENT_AIR ? 1 : 0;
	head.field = vehicle.posY * edge + vehicle.posX;
	head.owner = vehicle.owner ? vehicle.owner->number : -1;
	head.type = vehicle.typ ? vehicle.typ->nr : 0;
	VisitUnitHead(out, head, edge * edge);
	out.Units(vehicle.data, "vehicle's values");
	MoveJobFields job;
	if (const MoveJob* const mjob = vehicle.mjob) {
		job.present = 1;
		job.dest_x = mjob->dest_x;
		job.dest_y = mjob->dest_y;
		job.received = mjob->received;
		job.plane = mjob->plane;
		job.suspended = mjob->suspended;
	}
	VisitMoveJob(out, job, edge);
	SurveyFields survey;
	if (const AutoSurveyJob* const auto_job = vehicle.auto_job) {
		survey.present = 1;
		survey.start_x = auto_job->start_x;
		survey.start_y = auto_job->start_y;
		survey.user_moved = auto_job->user_moved;
	}
	VisitSurvey(out, survey, edge);
	VisitVehicleState(out, vehicle, edge);
	out.Int(identifier, "identifier");
	WriteStored(vehicle.stored_vehicles, out, edge);
}

/// One building record with its type byte; layer 0 the top building, 1 either base-layer
/// building.
void WriteBuildingRecord(const Building& building, SaveWriter& out, int field, int layer, int edge) {
	out.Byte(static_cast<unsigned char>(SAVE_RECORD_BUILDING), "record type");
	UnitHead head;
	head.layer = layer == 0 ? 0 : 1;
	head.field = field;
	head.owner = building.owner ? building.owner->number : -1;
	head.type = building.owner && building.typ ? building.typ->nr : -1;
	VisitUnitHead(out, head, edge * edge);
	VisitBuildingState(out, building);
	PointerList<BuildListItem>* const list = building.build_list;
	const int count = list ? std::min(list->count, 255) : 0;
	out.Byte(static_cast<unsigned char>(count), "build-list count");
	for (int i = 0; i < count; ++i) {
		const BuildListItem* const item = list->Get(i);
		out.Int(item->typ ? item->typ->nr : 0, "build-list type");
		out.Int(item->metal_remaining, "build-list metal");
	}
	WriteStored(building.stored_vehicles, out, edge);
}

/// Does the slot's file exist; asked quietly, as the slots are looked through one by one.
bool SlotTaken(int slot) {
	FILE* const file = OpenFile(SaveFilePath(SaveSlotFileName(slot)), "rb");
	if (!file) return false;
	std::fclose(file);
	return true;
}

/// Is the unit written at this field: only at its own (top-left) one.
bool AtOwnField(int posX, int posY, int field, int edge) {
	return posY * edge + posX == field;
}

}  // namespace

// ---- Names of the save folder ---------------------------------------------------------------

std::string SaveSlotFileName(int slot) {
	char name[32];
	std::snprintf(name, sizeof name, "savegame%03d.sav", slot);
	return name;
}

int SaveSlotOfFileName(const std::string& file_name) {
	if (file_name.size() < 7) return 0;
	const std::string digits = file_name.substr(file_name.size() - 7, 3);
	for (const char c : digits) {
		if (c < '0' || c > '9') return 0;
	}
	return std::atoi(digits.c_str());
}

std::string SaveFilePath(const std::string& file_name) {
	// Without a configured folder the saves go to the default one, never to the root.
	const std::string folder = gSettings.saves_path.empty() ? "saves" : gSettings.saves_path;
	return folder + "\\" + file_name;
}

// ---- The header -----------------------------------------------------------------------------

bool ParseSavegameHeader(const uint8_t* bytes, size_t size, SavegameHeader& header) {
	SaveReader reader(bytes, size);
	VisitHeader(reader, header);
	return !reader.failed;
}

bool ReadSavegameHeader(const std::string& file_name, std::string* date, std::string* name, std::string* mode) {
	// The header is four short fields: reading its most is enough.
	const size_t longest = 3 * (4 + kMaxSaveText) + 4;
	std::vector<uint8_t> bytes;
	SavegameHeader header;
	FILE* const file = OpenFile(SaveFilePath(file_name), "rb");
	if (file) {
		bytes.resize(longest);
		bytes.resize(std::fread(bytes.data(), 1, longest, file));
		std::fclose(file);
	}
	if (!file || IsFolder(SaveFilePath(file_name)) || !ParseSavegameHeader(bytes.data(), bytes.size(), header)) {
		LogWrite("Can't open Savegame: " + file_name, LOG_ERROR);
		return false;
	}
	if (date) *date = header.date;
	if (name) *name = header.name;
	if (mode) *mode = header.mode;
	return true;
}

// ---- Writing a game -------------------------------------------------------------------------

std::string SaveDateNow() {
	const std::time_t now = std::time(nullptr);
	std::tm local = {};
	localtime_r(&now, &local);
	char text[32];
	std::strftime(text, sizeof text, "%d.%m.%y %H:%M:%S", &local);
	return text;
}

std::vector<uint8_t> SavegameBytes(const Game& game, const std::string& name, const std::string& date) {
	SaveWriter out;
	const GameMap& map = *game.map;
	const int edge = map.fields ? map.size : 0;
	// Room up front for the header, every player's byte maps and the unit records of a
	// grown game (8 bytes a field and player), so its bytes are not moved again and again.
	out.Reserve((size_t(1) << 16) + size_t(game.players.count) * size_t(edge) * size_t(edge) * 8);
	SavegameHeader header;
	header.version = kSavegameVersion;
	header.date = date;
	header.name = name;
	header.mode = game.hot_seat ? kModeHotSeat : game.engine && game.engine->network ? kModeNetwork : kModeSingle;
	VisitHeader(out, header);

	GameFields fields;
	fields.map = map.file_name;
	fields.round = game.round;
	fields.alien_tech = game.alien_tech;
	fields.hot_seat_player = game.hot_seat_player;
	fields.turn_based = game.turn_based;
	fields.turn_player = game.turn_player;
	fields.end_turn_count = game.engine ? game.engine->end_turn_count : 0;
	fields.player_count = game.players.count;
	VisitGameFields(out, fields);
	for (int i = 0; i < game.players.count; ++i) {
		const Player& player = *game.players[i];
		PlayerHead head;
		head.number = player.number;
		head.colour = ColourSurfaceIndex(player.color);
		head.credits = player.credits;
		head.name = player.name;
		VisitPlayerHead(out, head);
		VisitPlayerBody(out, player, edge);
	}

	for (int field = 0; field < edge * edge; ++field) {
		const MapResource& resource = map.resources[field];
		if (resource.type != RESOURCE_NONE) {
			out.Byte(static_cast<unsigned char>(SAVE_RECORD_RESOURCE), "record type");
			out.Int(field, "field index");
			out.Byte(resource.type, "resource type");
			out.Byte(resource.value, "resource amount");
		}
		const MapField& on = map.fields[field];
		// Most fields hold nothing: one test of all five slots passes them by.
		if (!(uintptr_t(on.vehicle) | uintptr_t(on.plane) | uintptr_t(on.top_building) |
				uintptr_t(on.base_building_under) | uintptr_t(on.base_building))) {
			continue;
		}
		// A 2x2 builder stands on four fields, a 2x2 building or rubble lies on four: each
		// is written at its own field only.
		if (on.vehicle && AtOwnField(on.vehicle->posX, on.vehicle->posY, field, edge)) {
			WriteVehicleRecord(*on.vehicle, out, 0, edge);
		}
		if (on.plane) WriteVehicleRecord(*on.plane, out, 0, edge);
		const Building* const layers[3] = {on.top_building, on.base_building_under, on.base_building};
		for (int layer = 0; layer < 3; ++layer) {
			const Building* const building = layers[layer];
			if (building && AtOwnField(building->posX, building->posY, field, edge)) {
				WriteBuildingRecord(*building, out, field, layer == 0 ? 0 : layer == 1 ? 2 : 1, edge);
			}
		}
	}
	// Moved out: the writer ends here, its bytes need not be copied.
	return out.Finish();
}

bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes) {
	const std::string temporary = path + ".tmp";
	FILE* const file = OpenFile(temporary, "wb");
	if (!file) return false;
	const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	const bool flushed = FlushToDisk(file);
	const bool closed = std::fclose(file) == 0;
	if (!written || !flushed || !closed || !ReplaceFileDurably(temporary, path)) {
		RemoveFile(temporary);
		return false;
	}
	return true;
}

bool ReadWholeFile(const std::string& path, size_t max_size, std::vector<uint8_t>& bytes) {
	bytes.clear();
	if (IsFolder(path)) return false;
	FILE* const file = OpenFile(path, "rb");
	if (!file) return false;
	// Room for the whole file at once, so that the reads append without moving it.
	struct stat about;
	if (fstat(fileno(file), &about) == 0 && about.st_size > 0 && uint64_t(about.st_size) <= max_size) {
		bytes.reserve(size_t(about.st_size));
	}
	uint8_t buffer[65536];
	bool fits = true;
	for (size_t got; fits && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
		bytes.insert(bytes.end(), buffer, buffer + got);
		fits = bytes.size() <= max_size;
	}
	const bool read = !std::ferror(file);
	std::fclose(file);
	return read && fits;
}

bool Game::Save(const std::string& name, int slot) {
	const std::string file_name = "savegame" + IntToString(slot) + ".sav";
	if (slot < 1 || slot > kSaveSlotCount || !map || !map->fields) {
		LogWrite("Can't open Savefile \"" + file_name + "\" for writing", LOG_ERROR);
		return false;
	}
	if (active_player) active_player->hud = *hud;
	const std::vector<uint8_t> bytes = SavegameBytes(*this, name, SaveDateNow());
	if (!WriteFileSafely(SaveFilePath(SaveSlotFileName(slot)), bytes)) {
		LogWrite("Can't open Savefile \"" + file_name + "\" for writing", LOG_ERROR);
		return false;
	}
	return true;
}

bool Game::SaveReserved(const std::string& name, int slot) {
	const std::string path = SaveFilePath(SaveSlotFileName(slot));
	if (SlotTaken(slot)) {
		std::string found;
		// A save of the player's own (or one whose header cannot be read: it may be his)
		// moves aside; the game's own older save is simply replaced.
		if (!ReadSavegameHeader(SaveSlotFileName(slot), nullptr, &found, nullptr) || found != name) {
			int free_slot = 0;
			for (int s = 1; s <= kSaveSlotCount && !free_slot; ++s) {
				if (s != slot && !SlotTaken(s)) free_slot = s;
			}
			if (!free_slot || RenameFile(path, SaveFilePath(SaveSlotFileName(free_slot))) != 0) {
				LogWrite("No free save slot for the save in slot " + IntToString(slot) + ": " + name + " is not written",
					LOG_WARNING);
				AddMessage(gLanguagePack.Translate("Text~Comp~Save_No_Slot"));
				return false;
			}
		}
	}
	return Save(name, slot);
}

bool Game::Autosave() {
	return SaveReserved(kAutosaveName, kAutosaveSlot);
}

// ---- Reading a game -------------------------------------------------------------------------

namespace {

/// A stored vehicle that is read but not yet back in its store, and the identifier its
/// store names it by.
struct PendingVehicle {
	Vehicle* vehicle;
	int identifier;
};

/// Is the version "0.1.5" in each of its three numbers.
bool IsOwnVersion(const std::string& version) {
	int numbers[3] = {};
	size_t start = 0;
	for (int part = 0; part < 3; ++part) {
		const size_t dot = version.find('.', start);
		const bool last = part == 2;
		if (last != (dot == std::string::npos)) return false;
		const std::string digits = version.substr(start, last ? std::string::npos : dot - start);
		if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
		numbers[part] = std::atoi(digits.c_str());
		start = dot + 1;
	}
	return numbers[0] == 0 && numbers[1] == 1 && numbers[2] == 5;
}

/// Reads the records of one save into the game and undoes everything when the file fails.
class SaveLoader {
public:
	SaveLoader(Game& game_, SaveReader& in_) : game(game_), in(in_), map(*game_.map) {}

	/// Reads the game fields, the players and the records; false (the game emptied again)
	/// on the first fault.
	bool Read(int player_index) {
		GameFields fields;
		VisitGameFields(in, fields);
		if (in.failed) return false;
		// The map loader opens plain file names of the maps folder only.
		if (!map.LoadMap(fields.map) || !map.fields) {
			in.Refuse("the map " + fields.map + " cannot be loaded");
			return false;
		}
		edge = map.size;
		for (int i = 0; i < edge * edge; ++i) map.resources[i] = MapResource();
		game.round = fields.round;
		game.alien_tech = fields.alien_tech;
		game.turn_based = fields.turn_based;
		game.turn_player = fields.turn_player;
		game.engine->end_turn_count = fields.turn_based ? fields.end_turn_count : 0;
		game.hot_seat_player = fields.hot_seat_player >= 0 && fields.hot_seat_player < fields.player_count
		                           ? fields.hot_seat_player
		                           : 0;
		ReadPlayers(fields.player_count);
		while (!in.failed && !in.AtEnd()) ReadRecord();
		if (in.failed) {
			Abandon();
			return false;
		}
		for (int i = 0; i < game.players.count; ++i) {
			game.players[i]->ReleaseThreatMaps();
			game.players[i]->base->RebuildSubBases();
			game.players[i]->RefreshShieldMap();
		}
		FillStores();
		DropUnclaimed();
		const int index = player_index >= 0 && player_index < game.players.count ? player_index : 0;
		game.SetPlayers(&game.players, game.hot_seat ? game.hot_seat_player : index);
		*game.hud = game.active_player->hud;
		return true;
	}

private:
	void ReadPlayers(int count) {
		for (int i = 0; i < count && !in.failed; ++i) {
			PlayerHead head;
			VisitPlayerHead(in, head);
			if (in.failed) return;
			if (FindOwner(head.number)) {
				in.Refuse("two players have the number " + IntToString(head.number));
				return;
			}
			Player* const player = new Player(head.name, gColourSurfaces[head.colour], head.number);
			player->credits = head.credits;
			game.players.Add(player);
			player->InitMaps(edge);
			// The sentries read come and go with their loaded values: the threat maps are
			// drawn once after the last record.
			player->HoldThreatMaps();
			VisitPlayerBody(in, *player, edge);
		}
	}

	void ReadRecord() {
		unsigned char type = 0;
		in.Byte(type, "record type", SAVE_RECORD_RESOURCE, SAVE_RECORD_BUILDING);
		if (in.failed) return;
		if (type == SAVE_RECORD_RESOURCE) {
			ReadResource();
		} else if (type == SAVE_RECORD_VEHICLE) {
			ReadVehicle(0);
		} else {
			ReadBuilding();
		}
	}

	void ReadResource() {
		int field = 0;
		unsigned char type = 0;
		unsigned char amount = 0;
		in.Int(field, "field index", 0, edge * edge - 1);
		in.Byte(type, "resource type", RESOURCE_NONE, RESOURCE_GOLD);
		in.Byte(amount, "resource amount", 0, 16);
		if (in.failed) return;
		map.resources[field].type = type;
		map.resources[field].value = amount;
	}

	Player* FindOwner(int number) const {
		for (int i = 0; i < game.players.count; ++i) {
			if (game.players[i]->number == number) return game.players[i];
		}
		return nullptr;
	}

	/// One vehicle record after its type byte; depth 0 for a vehicle on the map, else the
	/// nesting of its store. Null on a fault.
	Vehicle* ReadVehicle(int depth) {
		UnitHead head;
		VisitUnitHead(in, head, edge * edge);
		if (in.failed) return nullptr;
		Player* const owner = FindOwner(head.owner);
		if (!owner || head.type < 0 || head.type >= gVehicleTypeCount) {
			in.Refuse("a vehicle names an unknown owner or type");
			return nullptr;
		}
		VehicleType* const type = &gVehicleTypes[size_t(head.type)];
		const bool flies = head.layer == 1;
		const bool stored = depth > 0;
		const int x = head.field % edge;
		const int y = head.field / edge;
		MapField& field = map.fields[head.field];
		Vehicle* vehicle = nullptr;
		if (stored) {
			// A stored vehicle stands on no field: its saved field may hold another unit.
			vehicle = owner->AddVehicle(x, y, type);
		} else {
			const bool air = owner->vehicle_data[head.type].movement_kind == MOVEMENT_AIR;
			if (air != flies || (air ? field.plane : field.vehicle)) {
				in.Refuse("a vehicle's field is taken or its layer is wrong");
				return nullptr;
			}
			vehicle = game.engine->AddVehicle(x, y, type, owner, true, false);
		}
		if (!vehicle) {
			in.Refuse("a vehicle cannot be placed");
			return nullptr;
		}
		in.Units(vehicle->data, "vehicle's values");
		MoveJobFields job;
		VisitMoveJob(in, job, edge);
		SurveyFields survey;
		VisitSurvey(in, survey, edge);
		if (in.failed) return nullptr;
		if ((vehicle->data.movement_kind == MOVEMENT_AIR) != flies || (survey.present && !vehicle->data.can_survey)) {
			in.Refuse("a vehicle's values disagree with its record");
			return nullptr;
		}
		// A stored vehicle goes nowhere by itself: its jobs stay behind.
		if (job.present && !stored) {
			game.engine->AddMoveJob(head.field, job.dest_y * edge + job.dest_x, job.received, job.plane, job.suspended);
		}
		if (survey.present && !stored) {
			AutoSurveyJob* const auto_job = new AutoSurveyJob(vehicle);
			auto_job->start_x = survey.start_x;
			auto_job->start_y = survey.start_y;
			auto_job->user_moved = survey.user_moved;
		}
		VisitVehicleState(in, *vehicle, edge);
		int identifier = 0;
		in.Int(identifier, "identifier");
		if (in.failed) return nullptr;
		if (stored != (identifier != 0) || stored != (vehicle->loaded != 0)) {
			in.Refuse("a vehicle's identifier or stored flag disagrees with where it is written");
			return nullptr;
		}
		if (!stored && !PlaceBigBuilder(vehicle, head.field)) return nullptr;
		if (!stored && vehicle->wachpost) owner->AddSentryVehicle(vehicle);
		if (stored) pending.push_back(PendingVehicle{vehicle, identifier});
		ReadStored(vehicle, vehicle->stored_vehicles, depth);
		return in.failed ? nullptr : vehicle;
	}

	/// A constructor at work on a 2x2 building stands on all four fields of its site.
	bool PlaceBigBuilder(Vehicle* vehicle, int offset) {
		if (!vehicle->is_building || vehicle->data.can_build != 2) return true;
		if (vehicle->data.movement_kind == MOVEMENT_AIR || !map.Contains(vehicle->posX + 1, vehicle->posY + 1)) {
			in.Refuse("a 2x2 builder's site leaves the map");
			return false;
		}
		const int others[3] = {offset + 1, offset + edge, offset + edge + 1};
		for (const int other : others) {
			if (map.fields[other].vehicle) {
				in.Refuse("a 2x2 builder's site is taken");
				return false;
			}
		}
		for (const int other : others) map.fields[other].vehicle = vehicle;
		return true;
	}

	/// A store's count, identifiers and nested records; the identifiers wait for FillStores.
	void ReadStored(const void* store, PointerList<Vehicle>* list, int depth) {
		unsigned char count = 0;
		in.Byte(count, "stored count");
		if (in.failed || count == 0) return;
		if (!list) {
			in.Refuse("a unit that cannot store holds vehicles");
			return;
		}
		if (depth + 1 > kMaxStoreDepth) {
			in.Refuse("stores are nested too deep");
			return;
		}
		std::vector<int> identifiers(count);
		for (int& identifier : identifiers) in.Int(identifier, "stored identifier", 1, INT32_MAX);
		for (int i = 0; i < count && !in.failed; ++i) {
			unsigned char type = 0;
			in.Byte(type, "stored record type", SAVE_RECORD_VEHICLE, SAVE_RECORD_VEHICLE);
			if (!in.failed) ReadVehicle(depth + 1);
		}
		if (!in.failed) placeholders[store] = identifiers;
	}

	/// One building or rubble record after its type byte.
	void ReadBuilding() {
		UnitHead head;
		VisitUnitHead(in, head, edge * edge);
		if (in.failed) return;
		if (head.owner == -1 || head.type == -1) {
			ReadRubble(head);
			return;
		}
		Player* const owner = FindOwner(head.owner);
		if (!owner || head.type < 0 || head.type >= gBuildingTypeCount) {
			in.Refuse("a building names an unknown owner or type");
			return;
		}
		BuildingType* const type = &gBuildingTypes[size_t(head.type)];
		const int x = head.field % edge;
		const int y = head.field / edge;
		if (!BuildingFits(type->data, x, y, head.layer == 1)) return;
		Building* const building = game.engine->AddBuilding(x, y, type, owner, true);
		if (!building) {
			in.Refuse("a building cannot be placed");
			return;
		}
		const int given_kind = building->data.attack_kind;
		VisitBuildingState(in, *building);
		if (in.failed) return;
		if (building->data.is_big != type->data.is_big || building->data.is_base_layer != type->data.is_base_layer) {
			in.Refuse("a building's values disagree with its type's size or layer");
			return;
		}
		// The sentry entry the building was given follows its loaded values (the threat maps
		// follow once all records are read). Its entries are the lists' last ones: under the
		// same attack kind taking them out and in again would leave the lists as they are.
		if (building->data.attack_kind != given_kind) {
			owner->RemoveSentryBuilding(building);
			if (building->data.attack_kind != 0) owner->AddSentryBuilding(building);
		}
		ReadBuildList(building);
		ReadStored(building, building->stored_vehicles, 0);
	}

	/// Does a building of the type fit on its field as the file says, without replacing
	/// another unit: placing it must delete nothing.
	bool BuildingFits(const UnitData& type, int x, int y, bool base_layer) {
		if (base_layer != (type.is_base_layer != 0)) {
			in.Refuse("a building's layer disagrees with its type");
			return false;
		}
		const bool big = !base_layer && type.is_big;
		if (big && !map.Contains(x + 1, y + 1)) {
			in.Refuse("a 2x2 building leaves the map");
			return false;
		}
		const int offset = y * edge + x;
		if (base_layer) {
			if (map.fields[offset].base_building_under) in.Refuse("a third base-layer building on one field");
			return !in.failed;
		}
		const int offsets[4] = {offset, offset + 1, offset + edge, offset + edge + 1};
		for (int i = 0; i < (big ? 4 : 1); ++i) {
			const MapField& field = map.fields[offsets[i]];
			const Building* const base = field.base_building;
			const bool keeps_base = !big && type.is_walkable;
			if (field.top_building || (base && !keeps_base && (base->data.is_road || base->data.is_explosive_mine))) {
				in.Refuse("a building's field is taken");
				return false;
			}
		}
		return true;
	}

	void ReadBuildList(Building* building) {
		unsigned char count = 0;
		in.Byte(count, "build-list count");
		if (in.failed || count == 0) return;
		if (!building->build_list) {
			in.Refuse("a building that cannot build has a build list");
			return;
		}
		for (int i = 0; i < count && !in.failed; ++i) {
			int type = 0;
			int metal = 0;
			in.Int(type, "build-list type", 0, gVehicleTypeCount - 1);
			in.Int(metal, "build-list metal", -kMaxAmount, kMaxAmount);
			if (in.failed) return;
			BuildListItem* const item = new BuildListItem();
			item->typ = &gVehicleTypes[size_t(type)];
			item->metal_remaining = metal;
			building->build_list->Add(item);
		}
	}

	/// Rubble: an ownerless building on the base layer of its field, of all four when big,
	/// at the head of the game's rubble list.
	void ReadRubble(const UnitHead& head) {
		if (head.owner != -1 || head.type != -1 || head.layer != 1) {
			in.Refuse("a rubble record has an owner, a type or the top layer");
			return;
		}
		Building* const rubble = new Building(nullptr, nullptr, nullptr);
		rubble->posX = head.field % edge;
		rubble->posY = head.field / edge;
		rubble->next = game.dirt;
		if (game.dirt) game.dirt->prev = rubble;
		game.dirt = rubble;
		VisitBuildingState(in, *rubble);
		unsigned char build_list = 0;
		unsigned char stored = 0;
		in.Byte(build_list, "rubble's build-list count", 0, 0);
		in.Byte(stored, "rubble's stored count", 0, 0);
		if (in.failed) return;
		if (rubble->big_dirt && rubble->dirt_typ > 1) in.Refuse("big rubble has no such picture");
		const bool big = rubble->big_dirt;
		if (big && !map.Contains(rubble->posX + 1, rubble->posY + 1)) in.Refuse("big rubble leaves the map");
		if (in.failed) return;
		const int offsets[4] = {head.field, head.field + 1, head.field + edge, head.field + edge + 1};
		for (int i = 0; i < (big ? 4 : 1); ++i) {
			if (map.fields[offsets[i]].base_building) {
				in.Refuse("rubble's field is taken");
				return;
			}
		}
		for (int i = 0; i < (big ? 4 : 1); ++i) map.fields[offsets[i]].base_building = rubble;
	}

	/// Puts the stored vehicles back into their stores, field by field as they were written.
	void FillStores() {
		for (int i = 0; i < edge * edge && !pending.empty(); ++i) {
			const MapField& field = map.fields[i];
			if (field.vehicle) RelinkStoredVehicles(field.vehicle, field.vehicle->stored_vehicles);
			if (field.plane) RelinkStoredVehicles(field.plane, field.plane->stored_vehicles);
			if (field.top_building) RelinkStoredVehicles(field.top_building, field.top_building->stored_vehicles);
		}
	}

	/// Fills one store's list from the pending vehicles by its identifiers, each vehicle's
	/// own store after it; an identifier no pending vehicle has leaves no gap. False when
	/// the store had nothing to fill.
	bool RelinkStoredVehicles(const void* store, PointerList<Vehicle>* list) {
		const auto found = placeholders.find(store);
		if (found == placeholders.end() || !list) return false;
		const std::vector<int> identifiers = found->second;
		placeholders.erase(found);
		for (const int identifier : identifiers) {
			size_t i = 0;
			while (i < pending.size() && pending[i].identifier != identifier) ++i;
			if (i == pending.size()) {
				LogWrite("A save game's store names a vehicle it does not hold: " + IntToString(identifier), LOG_WARNING);
				continue;
			}
			Vehicle* const vehicle = pending[i].vehicle;
			pending.erase(pending.begin() + long(i));
			list->Add(vehicle);
			RelinkStoredVehicles(vehicle, vehicle->stored_vehicles);
		}
		return true;
	}

	/// Deletes the stored vehicles that no store took back.
	void DropUnclaimed() {
		for (const PendingVehicle& left : pending) {
			LogWrite("A save game's stored vehicle belongs to no store: " + IntToString(left.identifier), LOG_WARNING);
			left.vehicle->owner->UnlinkVehicle(left.vehicle);
			delete left.vehicle;
		}
		pending.clear();
	}

	/// Takes everything the file brought into the game out again.
	void Abandon() {
		pending.clear();
		placeholders.clear();
		game.selected_vehicle = nullptr;
		game.selected_building = nullptr;
		DeleteLoadedPlayers(game);
		while (game.dirt) game.RemoveDirt(game.dirt);
		if (map.resources) {
			for (int i = 0; i < edge * edge; ++i) map.resources[i] = MapResource();
		}
	}

	Game& game;
	SaveReader& in;
	GameMap& map;
	int edge = 0;
	std::vector<PendingVehicle> pending;
	std::map<const void*, std::vector<int>> placeholders;
};

}  // namespace

bool ReadSavegameBytes(Game& game, const uint8_t* bytes, size_t size, int player_index, const std::string& file_name) {
	if (gGame != &game || !game.map || !game.engine || game.players.count > 0) {
		LogWrite("A save game is read only into a new running game: " + file_name, LOG_ERROR);
		return false;
	}
	SaveReader in(bytes, size);
	SavegameHeader header;
	VisitHeader(in, header);
	if (in.failed) {
		LogWrite("Can't open Savegame: " + file_name + ": " + in.error, LOG_ERROR);
		return false;
	}
	if (!IsOwnVersion(header.version)) {
		LogWrite("Savegame" + file_name + "has a wrong version", LOG_ERROR);
		return false;
	}
	if (header.mode != kModeHotSeat && header.mode != kModeNetwork && header.mode != kModeSingle) {
		LogWrite("Can't open Savegame: " + file_name + ": unknown mode " + header.mode, LOG_ERROR);
		return false;
	}
	SaveLoader loader(game, in);
	if (!loader.Read(player_index)) {
		LogWrite("Can't open Savegame: " + file_name + ": " + in.error, LOG_ERROR);
		return false;
	}
	return true;
}

void DeleteLoadedPlayers(Game& game) {
	while (game.players.count > 0) {
		Player* const player = game.players[game.players.count - 1];
		game.players.RemoveAt(game.players.count - 1);
		if (game.map && game.map->fields) player->ClearUnitsFromMap(game.map->fields, game.map->size * game.map->size);
		delete player;
	}
	game.active_player = nullptr;
}

bool Game::ReadSave(const std::string& file_name, int player_index) {
	if (file_name.empty()) return false;
	std::vector<uint8_t> bytes;
	if (!ReadWholeFile(SaveFilePath(file_name), kMaxSaveFileSize, bytes)) {
		LogWrite("Can't open Savegame: " + file_name, LOG_ERROR);
		return false;
	}
	return ReadSavegameBytes(*this, bytes.data(), bytes.size(), player_index, file_name);
}
