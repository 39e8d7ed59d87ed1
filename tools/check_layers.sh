#!/usr/bin/env bash
# Holds the line between the layers of the program (see README, "Layout"):
#   core/   the ground: includes only core/; it holds the door to SDL's window (the back
#           buffer, events, presenting) that every screen goes through
#   net/    includes only core/ and net/, and never draws, pumps or presents
#   model   world/, units/, game/game.{h,cpp} and game/savegame.{h,cpp}: includes no screen
#           header and never draws
#           into the back buffer, pumps events or presents
#   screens the rest of game/, menus/, and every file of world/ or units/ whose name ends in
#           _gui, _menu or _dialog: may include anything below
# Besides game.h, the model may include game/hud.h (the shown HUD state every player keeps)
# and game/effects.h (the effect types of the game's lists). core/program_entry.cpp is the
# executable's own entry and stands above every layer.
#
# Usage: check_layers.sh [ROOT]; prints every violation as "file:line: what" and exits 1
# when there is one.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

screen_name='_(gui|menu|dialog)\.(h|cpp)$'
model_game_headers='^game/(game|savegame|hud|effects)\.h$'
# What draws into the back buffer, pumps or presents.
screen_words='\b(gBuffer|gScreen|gMouse|PumpEvents|PollEvent|PresentScreen|UpdateScreenRect|SDL_Flip|SDL_UpdateRect|SDL_UpdateRects|SDL_PumpEvents|SDL_PollEvent)\b'
failed=0

# The layer of a file: core, net, model, screens, or entry.
layer_of() {
	case "$1" in
		core/program_entry.cpp) echo entry ;;
		core/*) echo core ;;
		net/*) echo net ;;
		game/game.h | game/game.cpp | game/savegame.h | game/savegame.cpp | game/hud.h | game/effects.h) echo model ;;
		game/* | menus/*) echo screens ;;
		world/* | units/*)
			if [[ "$1" =~ $screen_name ]]; then echo screens; else echo model; fi ;;
		*) echo other ;;
	esac
}

# May a file of the layer include the header?
may_include() {
	local layer="$1" header="$2"
	local target
	target="$(layer_of "$header")"
	case "$layer" in
		core) [[ "$target" == core ]] ;;
		net) [[ "$target" == core || "$target" == net ]] ;;
		model) [[ "$target" != screens && "$target" != entry ]] ;;
		*) true ;;
	esac
}

report() {
	echo "$1"
	failed=1
}

while IFS= read -r file; do
	layer="$(layer_of "$file")"
	case "$layer" in core | net | model) ;; *) continue ;; esac
	# Includes of the tree's own headers, with their line numbers.
	while IFS=: read -r line header; do
		may_include "$layer" "$header" || report "$file:$line: the $layer layer includes $header, which lies above it"
	done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$file" |
		sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
	# The screen's own globals and calls, outside comments; the core holds them for the
	# screens.
	[ "$layer" = core ] && continue
	while IFS=: read -r line text; do
		word="$(grep -oE "$screen_words" <<<"$text" | head -n 1)"
		report "$file:$line: the $layer layer uses $word, which belongs to the screens"
	done < <(sed -E 's@//.*$@@' "$file" | grep -nE "$screen_words")
done < <(find core net world units game menus -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [ "$failed" -ne 0 ]; then
	echo "check_layers: the layers are crossed (see the lines above)"
	exit 1
fi
echo "check_layers: every layer stays below the screens"
