/*
 * Turns game events and end-of-round records into "#"-separated text and passes each one to the
 * link under its message type. Every sender goes through the local Send, which is the single point
 * where TcpLink::SendData is called. SendData then carries the text from a client to the host, or
 * from the host to every open connection. Nothing is kept between calls, so the order of the
 * fields in each text is the whole contract with the receiver.
 */
#include "net/senders.h"

#include <sstream>

#include "core/utilities.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"

// Flags passed in the braces widen to int and come out as 0 or 1: {5, 7, true} gives "5#7#1".
std::string JoinFields(std::initializer_list<int> fields) {
	std::string text;
	bool first = true;
	for (const int field : fields) {
		// The separator goes before every field but the first, so the text never ends in "#" and
		// whoever appends to it must add one.
		if (!first) text += "#";
		text += IntToString(field);
		first = false;
	}
	return text;
}

// Sends the text on the link; the senders have nothing to do with the result.
static void Send(TcpLink* link, int type, const std::string& text) {
	// With no link the message is dropped silently, and on a closed link SendData returns false
	// without queuing it for later.
	if (link) link->SendData(type, text.c_str());
}

void SendMoveVehicle(TcpLink* link, int from_x, int from_y, int to_x, int to_y, bool plane) {
	Send(link, MSG_MOVE_VEHICLE, JoinFields({from_x, from_y, to_x, to_y, plane}));
}

void SendAddSpeed(TcpLink* link, int offset, int speed, bool plane) {
	Send(link, MSG_ADD_SPEED, JoinFields({offset, speed, plane}));
}

void SendAddAttackJob(TcpLink* link, int source, int target, bool plane, bool air_target, bool from_building) {
	Send(link, MSG_ADD_ATTACK_JOB, JoinFields({source, target, plane, air_target, from_building}));
}

void SendDestroyObject(TcpLink* link, int offset, bool air, bool spare_vehicles) {
	Send(link, MSG_DESTROY_OBJECT, spare_vehicles ? JoinFields({offset, air, 1}) : JoinFields({offset, air}));
}

void SendStartBuild(TcpLink* link, int offset, int building_type, int rounds, int costs, int band_x, int band_y,
	int type) {
	// The type travels in the packet's iTyp, not as a field of the text.
	Send(link, type, JoinFields({offset, building_type, rounds, costs, band_x, band_y}));
}

void SendAddBuilding(TcpLink* link, int x, int y, int building_type, int player_number) {
	Send(link, MSG_ADD_BUILDING, JoinFields({x, y, building_type, player_number}));
}

void SendShiftBuilder(TcpLink* link, int offset, int dx, int dy) {
	Send(link, MSG_SHIFT_BUILDER, JoinFields({offset, dx, dy}));
}

void SendAddVehicle(TcpLink* link, int player_number, int vehicle_type, int x, int y) {
	Send(link, MSG_ADD_VEHICLE, JoinFields({player_number, vehicle_type, x, y}));
}

void SendStoreUnit(TcpLink* link, bool plane, bool into_building, int offset, int carrier_offset, bool carrier_plane) {
	Send(link, MSG_STORE_UNIT, JoinFields({plane, into_building, offset, carrier_offset, carrier_plane}));
}

void SendActivateUnit(TcpLink* link, bool from_building, bool carrier_plane, int index, int target_offset,
	int carrier_offset, int hit_points, int ammo) {
	Send(link, MSG_ACTIVATE_UNIT,
		JoinFields({from_building, carrier_plane, index, target_offset, carrier_offset, hit_points, ammo}));
}

void SendResearchLevel(TcpLink* link, int player_number, int area) {
	Send(link, MSG_RESEARCH_LEVEL, JoinFields({player_number, area}));
}

void SendCommandoSuccess(TcpLink* link, bool steal, int commando_offset, int target_offset) {
	Send(link, MSG_COMMANDO_SUCCESS, JoinFields({steal, commando_offset, target_offset}));
}

void SendRepairOrReload(TcpLink* link, bool is_building, bool plane, int offset, int value, int type) {
	Send(link, type, JoinFields({is_building, plane, offset, value}));
}

void SendSetSentry(TcpLink* link, bool plane, int offset, bool sentry) {
	// Here the plane flag precedes the offset, while SendAddSpeed and SendMoveJobControl put it
	// after.
	Send(link, MSG_SET_SENTRY, JoinFields({plane, offset, sentry}));
}

void SendClearMine(TcpLink* link, int offset) {
	Send(link, MSG_CLEAR_MINE, JoinFields({offset}));
}

void SendCommandoDetected(TcpLink* link, int commando_offset) {
	Send(link, MSG_COMMANDO_DETECTED, JoinFields({commando_offset}));
}

void SendRenameUnit(TcpLink* link, int x, int y, const std::string& name, bool flag, int type) {
	// JoinFields takes integers only, so the name is spliced in by hand: 4, 9, "Tank" and true
	// give "4#9#Tank#1".
	Send(link, type, JoinFields({x, y}) + "#" + name + "#" + IntToString(flag));
}

void SendRenamePlayer(TcpLink* link, int player_number, const std::string& name) {
	Send(link, MSG_RENAME_PLAYER, IntToString(player_number) + "#" + name);
}

void SendMoveJobRoute(TcpLink* link, int source, int destination, bool plane, int type) {
	Send(link, type, JoinFields({source, destination, plane}));
}

void SendMoveJobControl(TcpLink* link, int offset, bool plane, int type) {
	Send(link, type, JoinFields({offset, plane}));
}

std::string FormatLevel(double level) {
	// Default stream formatting drops trailing zeros, so 0.5 gives "0.5" and 1.0 gives "1"; a
	// million gives "1e+06".
	std::ostringstream out;
	out << level;
	return out.str();
}

// The 53 fields are 5 leading ones, 11 switches, 5 view fields and 8 areas of 4; one inserted
// early shifts all that follow.
std::string SyncPlayerText(const SyncPlayerRecord& record) {
	std::string text = JoinFields({record.player, record.last, record.credits, record.research_centres,
		record.research_centres_unused});
	for (const uint8_t flag : record.hud_flags) text += "#" + IntToString(flag);
	text += "#" + JoinFields({record.video_playing, record.zoom, record.offset_x, record.offset_y, record.lock});
	// An area with nothing in it still writes "0#0#0#0", which keeps the later areas at fixed
	// positions.
	for (const SyncResearch& area : record.research) {
		text += "#" + JoinFields({area.working_centres, area.points_needed, area.step_points});
		text += "#" + FormatLevel(area.level);
	}
	return text;
}

std::string SyncVehicleText(const SyncVehicleRecord& r) {
	// Costs come before rounds here, the reverse of SendStartBuild.
	return JoinFields({r.player, r.last, r.plane, r.offset, r.is_building, r.building_typ, r.build_costs, r.build_rounds,
		r.build_round_start, r.bandx, r.bandy, r.is_clearing, r.clearing_rounds, r.clear_big, r.big_beton_fading,
		r.flight_height, r.lay_mines, r.clear_mines, r.loaded, r.commando_rank, r.disabled, r.ammo, r.cargo});
}

std::string SyncBuildingText(const SyncBuildingRecord& r) {
	return JoinFields({r.player, r.last, r.layer, r.offset, r.no_sub_base, r.is_working, r.metal_prod, r.oil_prod,
		r.gold_prod, r.max_metal_p, r.max_oil_p, r.max_gold_p, r.build_speed, r.repeat_build, r.disabled, r.ammo,
		r.cargo});
}

void SendSyncPlayer(TcpLink* link, const SyncPlayerRecord& record) {
	// This text can outgrow the 255 bytes one packet holds: 300 bytes leave as parts of 255 and
	// 45, and the receiver rejoins them in the message's body.
	Send(link, MSG_SYNC_PLAYER, SyncPlayerText(record));
}

void SendSyncVehicle(TcpLink* link, const SyncVehicleRecord& record) {
	Send(link, MSG_SYNC_VEHICLE, SyncVehicleText(record));
}

void SendSyncBuilding(TcpLink* link, const SyncBuildingRecord& record) {
	Send(link, MSG_SYNC_BUILDING, SyncBuildingText(record));
}
