#include "net/message_parser.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/log.h"
#include "core/utilities.h"
#include "net/msg_types.h"

// The kind of each field of a message, one letter per field:
//   o field offset        x column        y row          X, Y band corner of a 2x2 building
//   f flag 0/1            p player        v vehicle type b building type
//   a research area       c count 0..max  s step -1..1   k ping counter 0..99
//   L building layer 0..2 z zoom 5..64    r sync number  l research level (fraction)
//   n name (it may hold "#": the fields after it are counted from the end)
// Type 1 (the whole text is the chat line) and type 32 (its length depends on its second
// field) are read apart; type 13 may carry one more flag (see DestroyKinds).
static const char* const kFieldKinds[kLastGameMessage + 1] = {
	nullptr,
	nullptr,        // 1 chat
	"oof",          // 2 request move job
	"xyxyf",        // 3 move vehicle
	"oof",          // 4 add move job
	"",             // 5 no path
	"of",           // 6 move job finished
	"xynf",         // 7 rename vehicle
	"oof",          // 8 move job waiting
	"pn",           // 9 rename player
	"p",            // 10 player turn end
	"of",           // 11 stop move job
	"oofff",        // 12 add attack job
	"of",           // 13 destroy object (optionally "off")
	"of",           // 14 resume move job
	"ocf",          // 15 add speed
	"xynf",         // 16 rename building
	"obccxy",       // 17 start build
	"o",            // 18 stop build
	"xybp",         // 19 add building
	"obccXY",       // 20 start build big
	"oss",          // 21 shift builder
	"o",            // 22 start clearing
	"ffoof",        // 23 store unit
	"ffcoocc",      // 24 activate unit
	"o",            // 25 start work
	"o",            // 26 stop work
	"pvxy",         // 27 add vehicle
	"ffoc",         // 28 repair
	"ffoc",         // 29 reload
	"fof",          // 30 set sentry
	"o",            // 31 clear mine
	nullptr,        // 32 upgrade unit data
	"pa",           // 33 research level
	"o",            // 34 upgrade building
	"o",            // 35 commando detected
	"foo",          // 36 commando success
	"r",            // 37 sync request
	"pfccc" "fffffffffff" "f" "z" "cc" "f" "cccl" "cccl" "cccl" "cccl" "cccl" "cccl" "cccl" "cccl",  // 38
	"pffofbcccxyfcff" "c" "fff" "cccc",                                               // 39 sync vehicle
	"pfLoff" "ccccccc" "f" "ccc",                                                      // 40 sync building
	"pco",          // 41 stored unit check
	"",             // 42 round done
	"k",            // 43 ping
	"p",            // 44 pong
	"p",            // 45 player defeated
	"",             // 46 host defeated
	"p",            // 47 player turn
};

std::vector<std::string> SplitFields(const std::string& text) {
	std::vector<std::string> fields;
	size_t start = 0;
	for (;;) {
		const size_t hash = text.find('#', start);
		fields.push_back(text.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
		if (hash == std::string::npos) return fields;
		start = hash + 1;
	}
}

bool ParseIntField(const std::string& field, int* value) {
	const size_t digits_from = (!field.empty() && field[0] == '-') ? 1 : 0;
	const size_t digits = field.size() - digits_from;
	if (digits == 0 || digits > 10) return false;
	for (size_t i = digits_from; i < field.size(); i++)
		if (field[i] < '0' || field[i] > '9') return false;
	const long long read = std::strtoll(field.c_str(), nullptr, 10);
	if (read < -2147483647LL - 1 || read > 2147483647LL) return false;
	*value = int(read);
	return true;
}

// A research level: a plain decimal fraction, finite and not negative.
static bool ParseLevel(const std::string& field, double* level) {
	if (field.empty() || field.size() > 32) return false;
	for (const char c : field)
		if (!std::strchr("0123456789.eE+-", c)) return false;
	char* end = nullptr;
	errno = 0;
	const double read = std::strtod(field.c_str(), &end);
	if (errno || *end || !std::isfinite(read) || read < 0 || read > kMaxFieldValue) return false;
	*level = read;
	return true;
}

// Checks one integer against its kind; the reason it fails, or null.
static const char* CheckField(char kind, int value, const MessageLimits& limits) {
	const int size = limits.map_size;
	const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
	switch (kind) {
	case 'o': return size > 0 && within(value, 0, size * size - 1) ? nullptr : "offset outside the map";
	case 'x':
	case 'y': return within(value, 0, size - 1) ? nullptr : "position outside the map";
	case 'X':
	case 'Y': return within(value, 0, size - 2) ? nullptr : "band outside the map";
	case 'f': return within(value, 0, 1) ? nullptr : "flag not 0 or 1";
	case 'p': {
		const bool known = std::find(limits.player_numbers.begin(), limits.player_numbers.end(), value) !=
			limits.player_numbers.end();
		return known ? nullptr : "unknown player";
	}
	case 'v': return within(value, 0, limits.vehicle_types - 1) ? nullptr : "vehicle type outside the table";
	case 'b': return within(value, 0, limits.building_types - 1) ? nullptr : "building type outside the table";
	case 'a': return within(value, 0, 7) ? nullptr : "research area outside 0..7";
	case 'c': return within(value, 0, kMaxFieldValue) ? nullptr : "amount out of range";
	case 's': return within(value, -1, 1) ? nullptr : "step out of range";
	case 'k': return within(value, 0, 99) ? nullptr : "ping counter out of range";
	case 'L': return within(value, 0, 2) ? nullptr : "layer out of range";
	case 'z': return within(value, 5, 64) ? nullptr : "zoom out of range";
	case 'r': return within(value, -1, kMaxFieldValue) ? nullptr : "sync number out of range";
	default: return "unknown field";
	}
}

// The field kinds of an upgrade message: player, is-vehicle, the type index of that table,
// then eight values and for a vehicle type also its speed.
static std::string UpgradeKinds(const std::vector<std::string>& fields) {
	const bool vehicle = fields.size() > 1 && fields[1] == "1";
	return std::string("pf") + (vehicle ? "v" : "b") + std::string(vehicle ? 9 : 8, 'c');
}

// The field kinds of a destruction: field offset and air, and for a building's
// self-destruction a third flag that spares the vehicles on the field. Older peers send
// and read the two fields alone, so both lengths are whole messages.
static std::string DestroyKinds(const std::vector<std::string>& fields) {
	return fields.size() == 3 ? "off" : "of";
}

// Reads the fields by their kinds into the parsed message; the reason it fails, or null.
static const char* ReadFields(const std::string& kinds, const std::vector<std::string>& fields,
	const MessageLimits& limits, ParsedMessage* parsed) {
	const size_t name_at = kinds.find('n');
	if (name_at == std::string::npos ? fields.size() != kinds.size() : fields.size() < kinds.size())
		return "wrong number of fields";
	// Fields after a name are counted from the end, so a "#" inside it shifts nothing.
	const size_t name_parts = fields.size() - kinds.size() + 1;
	size_t at = 0;
	for (const char kind : kinds) {
		if (kind == 'n') {
			std::string name = fields[at];
			for (size_t k = 1; k < name_parts; k++) name += "#" + fields[at + k];
			if (name.size() > size_t(kMaxNameLength)) return "name too long";
			parsed->name = name;
			parsed->fields.push_back(0);
			at += name_parts;
			continue;
		}
		if (kind == 'l') {
			double level = 0;
			if (!ParseLevel(fields[at], &level)) return "research level not a number";
			parsed->levels.push_back(level);
			parsed->fields.push_back(0);
			at++;
			continue;
		}
		int value = 0;
		if (!ParseIntField(fields[at], &value)) return "field not a number";
		if (const char* reason = CheckField(kind, value, limits)) return reason;
		parsed->fields.push_back(value);
		at++;
	}
	return nullptr;
}

// Parses into `parsed`; the reason it fails, or null.
static const char* Parse(const GameMessage& message, const MessageLimits& limits, ParsedMessage* parsed) {
	const int type = message.iTyp;
	if (type < kFirstGameMessage || type > kLastGameMessage) return "unknown type";
	const std::string& body = message.body.empty() ? std::string(message.text) : message.body;
	if (type == MSG_CHAT) {
		if (body.size() > size_t(kMaxChatLength)) return "chat line too long";
		parsed->name = body;
		return nullptr;
	}
	const std::vector<std::string> fields = SplitFields(body);
	const std::string kinds = type == MSG_UPGRADE_UNIT_DATA ? UpgradeKinds(fields)
	                          : type == MSG_DESTROY_OBJECT  ? DestroyKinds(fields)
	                                                        : kFieldKinds[type];
	if (kinds.empty()) return body.empty() ? nullptr : "text where none belongs";
	return ReadFields(kinds, fields, limits, parsed);
}

bool ParseGameMessage(const GameMessage& message, const MessageLimits& limits, ParsedMessage* parsed) {
	ParsedMessage result;
	result.type = message.iTyp;
	result.sender = message.sender;
	const char* const reason = Parse(message, limits, &result);
	if (reason) {
		const std::string from = message.sender == kSenderHost ? "the host" : "client " + IntToString(message.sender);
		LogWrite("Dropped game message from " + from + ": " + reason + " -iTyp: " + IntToString(message.iTyp) +
				" -Message: \"" + EscapeForLog(message.body.empty() ? message.text : message.body.c_str()) + "\"",
			LOG_NET);
		return false;
	}
	if (parsed) *parsed = result;
	return true;
}
