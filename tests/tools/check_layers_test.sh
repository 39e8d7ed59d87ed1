#!/usr/bin/env bash
# The layer check on small trees: a clean one passes, and each planted crossing of the line
# is reported with its file and line and fails the check.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check_layers.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
fail=0

plant() {  # plant FILE TEXT...: writes the lines into the fixture tree
	local file="$tree/$1"
	shift
	mkdir -p "$(dirname "$file")"
	printf '%s\n' "$@" >"$file"
}

expect() {  # expect CODE PATTERN...: runs the check; its code and every line must match
	local code="$1"
	shift
	local out
	out="$(bash "$check" "$tree")"
	local got=$?
	if [ "$got" -ne "$code" ]; then
		echo "FAIL: exit code $got, expected $code; output:"
		echo "$out"
		fail=1
	fi
	for pattern in "$@"; do
		if ! grep -qF -- "$pattern" <<<"$out"; then
			echo "FAIL: no line '$pattern' in:"
			echo "$out"
			fail=1
		fi
	done
}

# A clean tree: each layer includes only what lies below it; comments may name anything.
plant core/log.h '#pragma once'
plant core/frontend.h '#pragma once' 'extern int gBuffer;'
plant net/link.cpp '#include "core/log.h"'
plant world/engine.cpp '#include "core/frontend.h"' '#include "net/link.h"' '#include "game/game.h"' \
	'#include "game/hud.h"' '// the screen draws this into gBuffer later'
plant units/vehicles/vehicle_gui.cpp '#include "game/map_view.h"' 'void Draw() { Blit(gBuffer); }'
plant game/map_view.cpp '#include "menus/dialogs.h"' 'void F() { PresentScreen(); }'
plant core/program_entry.cpp '#include "menus/program_main.h"'
expect 0 "every layer stays below the screens"

# Planted crossings, one of each kind.
plant core/settings.cpp '#include "core/log.h"' '#include "world/player.h"'
plant net/senders.cpp '#include "units/vehicles/vehicle.h"'
plant world/rounds.cpp '#include "core/log.h"' '' '#include "game/mouse.h"'
plant units/buildings/building.cpp 'void B() {' '	SDL_BlitSurface(a, 0, gBuffer, 0);' '}'
plant world/move_job.cpp 'void M() { PumpEvents(); }'
plant game/game.cpp '#include "units/vehicles/vehicle_gui.h"'
expect 1 \
	"core/settings.cpp:2: the core layer includes world/player.h" \
	"net/senders.cpp:1: the net layer includes units/vehicles/vehicle.h" \
	"world/rounds.cpp:3: the model layer includes game/mouse.h" \
	"units/buildings/building.cpp:2: the model layer uses gBuffer" \
	"world/move_job.cpp:1: the model layer uses PumpEvents" \
	"game/game.cpp:1: the model layer includes units/vehicles/vehicle_gui.h"

[ "$fail" -eq 0 ] && echo "check_layers_test: passed"
exit "$fail"
