// The typed commands of the chat line: the debug overlays, the ping and the engine log,
// the colour, and the cheats of a game without other computers. A line must match a
// command exactly; "color " and "kill " are followed by their numbers.
#include "game/game.h"

#include <climits>
#include <cstdlib>

#include "core/frontend.h"
#include "core/language_pack.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/cheats.h"
#include "world/engine.h"
#include "world/player.h"

namespace {

/// A command that switches one overlay flag.
struct FlagCommand {
	const char* text;
	bool Game::*flag;
	bool on;
};

const FlagCommand kFlagCommands[] = {
	{"fps off", &Game::debug_fps, false}, {"base on", &Game::debug_base, true},
	{"base off", &Game::debug_base, false}, {"wache on", &Game::debug_sentry, true},
	{"wache off", &Game::debug_sentry, false}, {"fx on", &Game::debug_fx, true},
	{"fx off", &Game::debug_fx, false}, {"trace on", &Game::debug_trace, true},
	{"trace off", &Game::debug_trace, false}, {"show log", &Game::debug_show_log, true},
	{"hide log", &Game::debug_show_log, false},
};

/// Reads a decimal number at text[pos] as the C library's "%d" does (leading blanks, a
/// sign); false when none is there. Numbers beyond int are cut to its ends.
bool ReadNumber(const std::string& text, size_t& pos, int& value) {
	const char* const start = text.c_str() + pos;
	char* end = nullptr;
	const long number = std::strtol(start, &end, 10);
	if (end == start) return false;
	value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : int(number);
	pos += size_t(end - start);
	return true;
}

/// The field of "kill x,y": false when the text after the prefix is not two numbers
/// joined by a comma.
bool ReadKillField(const std::string& text, int& x, int& y) {
	size_t pos = 5;
	if (!ReadNumber(text, pos, x)) return false;
	if (pos >= text.size() || text[pos] != ',') return false;
	pos++;
	return ReadNumber(text, pos, y);
}

/// The debug commands (every game); true when the text was one.
bool DoDebugCommand(Game& game, const std::string& text) {
	if (text == "fps on") {
		game.debug_fps = true;
		game.fps_start_ticks = GetTicks();
		game.frame_count = 0;
		game.cycle_count = 0;
		return true;
	}
	for (const FlagCommand& command : kFlagCommands) {
		if (text != command.text) continue;
		game.*command.flag = command.on;
		return true;
	}
	if (text == "ping") {
		game.engine->StartPing();
		return true;
	}
	if (text == "log on" || text == "log off") {
		game.debug_log = text == "log on";
		if (game.debug_log) game.engine->StartLog();
		else game.engine->StopLog();
		return true;
	}
	if (text.compare(0, 6, "color ") == 0) {
		size_t pos = 6;
		int number = 0;
		if (!ReadNumber(text, pos, number)) number = 0;
		if (game.active_player) CheatSetColour(*game.active_player, number);
		game.map_dirty = true;
		return true;
	}
	return false;
}

/// The cheats; the name they are announced under, or null when the text is none.
const char* DoCheat(Game& game, Player& player, const std::string& text) {
	if (text == "fog off") {
		CheatRevealMap(player);
		return "Fog Off";
	}
	if (text == "survey") {
		CheatSurveyMap(player);
		return "Survey";
	}
	if (text == "credits") {
		player.credits += 1000;
		return "Credits";
	}
	if (text.compare(0, 5, "kill ") == 0) {
		int x = 0, y = 0;
		if (ReadKillField(text, x, y)) CheatKill(*game.engine, x, y);
		return "Kill";
	}
	if (text == "god off") {
		CheatGodOff(*game.engine, player);
		return "God Off";
	}
	if (text == "load") {
		CheatRefill(game.selected_vehicle, game.selected_vehicle ? nullptr : game.selected_building);
		game.details_dirty = true;
		return "Load";
	}
	return nullptr;
}

}  // namespace

bool Game::DoCommand(const std::string& text) {
	if (DoDebugCommand(*this, text)) return true;
	// Cheats change only this computer's world: with other computers they are no commands
	// and go out as chat.
	if (engine->network || !active_player) return false;
	Player& player = *active_player;
	const char* const cheat = DoCheat(*this, player, text);
	if (!cheat) return false;
	cheat_text = player.name + " " + gLanguagePack.Translate("Text~Comp~Cheat") + " \"" + cheat + "\"";
	cheat_player = player.name;
	map_dirty = true;
	minimap_dirty = true;
	return true;
}
