#pragma once
// The senders of the game messages: each joins its arguments as decimal fields with "#" in
// the message's field order and sends the text on the given link. Callers call them only
// while the engine has a link; the result of the send is not used.

#include <initializer_list>
#include <string>

#include "net/sync_records.h"

class TcpLink;

/// The fields written in decimal and joined by "#" ("" for no field).
std::string JoinFields(std::initializer_list<int> fields);

void SendMoveVehicle(TcpLink* link, int from_x, int from_y, int to_x, int to_y, bool plane);
void SendAddSpeed(TcpLink* link, int offset, int speed, bool plane);
void SendAddAttackJob(TcpLink* link, int source, int target, bool plane, bool air_target, bool from_building);
/// MSG_DESTROY_OBJECT: the field and its layer. A building's self-destruction sets
/// spare_vehicles, which adds a third field "1": the receiver then takes only the field's
/// building and leaves a vehicle standing there. Without it the text is the plain
/// "offset#air" every peer reads.
void SendDestroyObject(TcpLink* link, int offset, bool air, bool spare_vehicles = false);
/// MSG_START_BUILD or MSG_START_BUILD_BIG: rounds come before costs.
void SendStartBuild(TcpLink* link, int offset, int building_type, int rounds, int costs, int band_x, int band_y,
	int type);
void SendAddBuilding(TcpLink* link, int x, int y, int building_type, int player_number);
void SendShiftBuilder(TcpLink* link, int offset, int dx, int dy);
void SendAddVehicle(TcpLink* link, int player_number, int vehicle_type, int x, int y);
void SendStoreUnit(TcpLink* link, bool plane, bool into_building, int offset, int carrier_offset, bool carrier_plane);
void SendActivateUnit(TcpLink* link, bool from_building, bool carrier_plane, int index, int target_offset,
	int carrier_offset, int hit_points, int ammo);
void SendResearchLevel(TcpLink* link, int player_number, int area);
void SendCommandoSuccess(TcpLink* link, bool steal, int commando_offset, int target_offset);
/// MSG_REPAIR or MSG_RELOAD.
void SendRepairOrReload(TcpLink* link, bool is_building, bool plane, int offset, int value, int type);
void SendSetSentry(TcpLink* link, bool plane, int offset, bool sentry);
/// MSG_CLEAR_MINE: the field whose mine its layer took up again.
void SendClearMine(TcpLink* link, int offset);
/// MSG_COMMANDO_DETECTED: the field of the infiltrator a failed attempt revealed.
void SendCommandoDetected(TcpLink* link, int commando_offset);
/// MSG_RENAME_VEHICLE (flag: plane) or MSG_RENAME_BUILDING (flag: base layer).
void SendRenameUnit(TcpLink* link, int x, int y, const std::string& name, bool flag, int type);
void SendRenamePlayer(TcpLink* link, int player_number, const std::string& name);
/// MSG_REQUEST_MOVE_JOB, MSG_ADD_MOVE_JOB or MSG_MOVE_JOB_WAITING.
void SendMoveJobRoute(TcpLink* link, int source, int destination, bool plane, int type);
/// MSG_MOVE_JOB_FINISHED, MSG_STOP_MOVE_JOB or MSG_RESUME_MOVE_JOB.
void SendMoveJobControl(TcpLink* link, int offset, bool plane, int type);
/// A research level as it travels: at most six significant digits, "0" for zero.
std::string FormatLevel(double level);
/// The texts of the three end-of-round records, in their field order.
std::string SyncPlayerText(const SyncPlayerRecord& record);
std::string SyncVehicleText(const SyncVehicleRecord& record);
std::string SyncBuildingText(const SyncBuildingRecord& record);
void SendSyncPlayer(TcpLink* link, const SyncPlayerRecord& record);
void SendSyncVehicle(TcpLink* link, const SyncVehicleRecord& record);
void SendSyncBuilding(TcpLink* link, const SyncBuildingRecord& record);
