#!/usr/bin/env bash
# Runs the game in a real X window on a private Xvfb display, drives it with xdotool and
# checks that it ends cleanly. Screenshots go to OUT_DIR for a person to look at.
#
#   window_run.sh RUN_DIR OUT_DIR [SETTING...] STEP...
# Settings, before the steps: "set NODE VALUE" gives the Num value of that node of the
# copied "orv.xml" before the program starts.
# Steps: "wait NAME" (until a window of that title shows), "shot NAME" (screenshot; a
#        picture that cannot be taken fails the run),
#        "same NAME1 NAME2 WxH+X+Y MAX" (the two screenshots differ in at most MAX pixels of
#        that part of the screen),
#        "click X Y" (left click at window coordinates), "key KEY" (pressed and let go),
#        "sleep SECONDS" (only where nothing on the screen tells that the game is ready),
#        "until X Y RRGGBB" (wait until the window's pixel at X, Y has that colour: a screen
#        has opened, a mark or a letter has been drawn),
#        "gone X Y RRGGBB" (wait until that pixel has another colour: a mark, a unit or a
#        dialog has gone from there),
#        "clickuntil X Y PX PY RRGGBB N" (click at X, Y up to N times, with half a second
#        of looks between the clicks, until the pixel at PX, PY has the colour),
#        "moved NAME1 NAME2 MIN MAX" (between the two screenshots the map view scrolled right
#        by MIN to MAX fields of 64 pixels: a piece of the map window of NAME2 is found in
#        NAME1 that far to the right),
#        "move X Y" (the pointer to window coordinates, no click),
#        "clickhold X Y SECONDS" (a left click whose button is held that long),
#        "is X Y RRGGBB" (the window's pixel at X, Y has that colour now: nothing changed it),
#        "hold KEY SECONDS" (the key held down that long, then let go),
#        "wiggle N" (N small moves of the pointer over the map window: N events for the game),
#        "term" (SIGTERM to the game: it must end within a second, its log in EOF),
#        "exit" (wait for the program to end; its log must end in EOF).
# The screens are waited for, never slept for: a loaded machine may take seconds to draw
# one. Every wait gives up after WINDOW_WAIT seconds (60 unless set) and fails the run
# with the step that waited; a failed run leaves "failed.png" (the screen as it was), the
# game's log and Xvfb's in OUT_DIR.
set -euo pipefail
run_dir="$1"; out_dir="$2"; shift 2
mkdir -p "$out_dir"
# What is left in OUT_DIR is this run's only.
rm -f "$out_dir"/*.png "$out_dir/orvs.log" "$out_dir/xvfb.log"
work="$(mktemp -d)"
limit="${WINDOW_WAIT:-60}"
cleanup() {
	local status=$?
	[ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
	[ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
	[ -f "$work/orvs.log" ] && cp "$work/orvs.log" "$out_dir/orvs.log"
	[ "$status" -eq 0 ] || cp "$work/.xvfb.log" "$out_dir/xvfb.log" 2>/dev/null || true
	rm -rf "$work"
}
trap cleanup EXIT
cp -r "$run_dir"/. "$work"/
while [ $# -gt 0 ] && [ "${1%% *}" = "set" ]; do
	set -- $1 "${@:2}"
	sed -i "s|<$2 Num=\"[^\"]*\"|<$2 Num=\"$3\"|" "$work/orv.xml"
	grep -q "<$2 Num=\"$3\"" "$work/orv.xml" || { echo "no setting $2 in orv.xml"; exit 2; }
	shift 3
done

# A display of our own: Xvfb tells which number it took.
exec 3> "$work/.display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/.xvfb.log" 2>&1 &
xvfb=$!
# It writes the number once it takes connections, which a loaded machine can delay for long.
end=$((SECONDS + limit))
until [ -s "$work/.display" ] || [ "$SECONDS" -ge "$end" ] || ! kill -0 "$xvfb" 2>/dev/null; do sleep 0.1; done
[ -s "$work/.display" ] || { echo "Xvfb gave no display in $limit seconds:"; cat "$work/.xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/.display")"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

(cd "$work" && exec ./orv) &
game=$!
window=""

# The colour of the window's pixel at x, y as RRGGBB.
pixel() {
	local X=0 Y=0
	eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
	import -window root -crop "1x1+$((X + $1))+$((Y + $2))" +repage -depth 8 txt:- 2>/dev/null |
		sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n1 | tr a-f A-F
}
# Waits until the pixel has the colour ("is") or has another one ("not"), for at most the
# given seconds of the clock: counting tries would stretch the limit on a loaded machine.
wait_pixel() {
	local want end
	want="$(echo "$4" | tr a-f A-F)"
	end=$((SECONDS + $5))
	while :; do
		if [ "$(pixel "$2" "$3")" = "$want" ]; then [ "$1" = is ] && return 0
		else [ "$1" = not ] && return 0
		fi
		[ "$SECONDS" -lt "$end" ] || return 1
		# A game that has gone draws nothing more: say so now, not at the end of the limit.
		kill -0 "$game" 2>/dev/null || fail "the game ended while the run waited for pixel $2, $3"
		sleep 0.1
	done
}
# Ends the run with what went wrong at the current step, and a screenshot of how it looked.
fail() {
	echo "step $step_number ($step): $1"
	import -window root "$out_dir/failed.png" 2>/dev/null || true
	exit 1
}
# Left button down at x, y, held for a few passes (the screens read the button state, not
# the click events), and up again.
press() {
	xdotool mousemove --window "$window" "$1" "$2"
	sleep 0.2
	xdotool mousedown 1
	sleep 0.2
	xdotool mouseup 1
}

step_number=0
for step in "$@"; do
	step_number=$((step_number + 1))
	set -- $step
	case "$1" in
	wait)
		window="$(timeout "$limit" xdotool search --sync --onlyvisible --name "$2" | head -n1)" || true
		[ -n "$window" ] || fail "no window named $2 in $limit seconds"
		;;
	shot)
		rm -f "$out_dir/$2.png"
		import -window root "$out_dir/$2.png" || true
		[ -s "$out_dir/$2.png" ] || fail "no screenshot $2 could be taken"
		;;
	same)
		differ="$(compare -metric AE -fuzz 5% -extract "$4" "$out_dir/$2.png" "$out_dir/$3.png" null: 2>&1 || true)"
		[ "${differ%%[!0-9]*}" -le "$5" ] 2>/dev/null || fail "$2 and $3 differ in $differ pixels of $4"
		;;
	click)
		press "$2" "$3"
		sleep 0.3
		;;
	key)
		# Held a little, like the mouse button: the screens read the keyboard state, and a
		# key let go at once can fall between two of their passes. Well short of the text
		# fields' repeat delay.
		xdotool keydown --window "$window" "$2"
		sleep 0.1
		xdotool keyup --window "$window" "$2"
		;;
	until)
		wait_pixel is "$2" "$3" "$4" "$limit" ||
			fail "pixel $2, $3 is $(pixel "$2" "$3") after $limit seconds, never $4"
		;;
	gone)
		wait_pixel not "$2" "$3" "$4" "$limit" ||
			fail "pixel $2, $3 is still $4 after $limit seconds"
		;;
	moved)
		# A 64 x 64 piece of the later map window, searched along its rows in the earlier one.
		moved_x=""
		geometry="$(xdotool getwindowgeometry --shell "$window")"
		X="$(echo "$geometry" | sed -n 's/^X=//p')"; Y="$(echo "$geometry" | sed -n 's/^Y=//p')"
		convert "$out_dir/$3.png" -crop "64x64+$((X + 200))+$((Y + 200))" +repage "$work/piece.png"
		convert "$out_dir/$2.png" -crop "428x64+$((X + 200))+$((Y + 200))" +repage "$work/band.png"
		found="$(compare -metric RMSE -subimage-search "$work/band.png" "$work/piece.png" null: 2>&1 || true)"
		moved_x="$(echo "$found" | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1/p')"
		moved_y="$(echo "$found" | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\2/p')"
		# The normalised error of the best place: a piece that is not there matches nowhere well.
		error="$(echo "$found" | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')"
		[ -n "$moved_x" ] && [ "$moved_y" = 0 ] && awk "BEGIN { exit !($error < 0.05) }" ||
			fail "the map of $3 is nowhere in $2 ($found)"
		echo "the view moved $moved_x pixels between $2 and $3"
		[ "$moved_x" -ge $(($4 * 64)) ] && [ "$moved_x" -le $(($5 * 64)) ] ||
			fail "the view moved $moved_x pixels between $2 and $3, not $4 to $5 fields"
		;;
	clickhold)
		xdotool mousemove --window "$window" "$2" "$3"
		sleep 0.2
		xdotool mousedown 1
		sleep "$4"
		xdotool mouseup 1
		sleep 0.3
		;;
	is)
		[ "$(pixel "$2" "$3")" = "$(echo "$4" | tr a-f A-F)" ] || fail "pixel $2, $3 is $(pixel "$2" "$3"), not $4"
		;;
	move)
		xdotool mousemove --window "$window" "$2" "$3"
		sleep 0.3
		;;
	wiggle)
		moves=()
		for i in $(seq "$2"); do moves+=(mousemove --window "$window" $((300 + i % 40)) $((200 + i % 7))); done
		xdotool "${moves[@]}"
		sleep 0.3
		;;
	hold)
		xdotool keydown --window "$window" "$2"
		sleep "$3"
		xdotool keyup --window "$window" "$2"
		;;
	term)
		kill -TERM "$game"
		for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
		kill -0 "$game" 2>/dev/null && fail "the game did not end within a second of SIGTERM"
		wait "$game" || { game=""; fail "the game ended with an error after SIGTERM"; }
		game=""
		last="$(tail -n1 "$work/orvs.log" | tr -d '\r')"
		[ "$last" = "(II): EOF" ] || fail "the log ends with: $last"
		;;
	clickuntil)
		done_clicking=""
		for _ in $(seq "$7"); do
			for _ in 1 2 3 4 5; do
				[ "$(pixel "$4" "$5")" = "$(echo "$6" | tr a-f A-F)" ] && { done_clicking=1; break; }
				sleep 0.1
			done
			[ -n "$done_clicking" ] && break
			press "$2" "$3"
		done
		[ -n "$done_clicking" ] || wait_pixel is "$4" "$5" "$6" "$limit" ||
			fail "pixel $4, $5 is $(pixel "$4" "$5") after $7 clicks and $limit seconds, not $6"
		;;
	sleep)
		sleep "$2"
		;;
	exit)
		end=$((SECONDS + limit))
		while kill -0 "$game" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
		kill -0 "$game" 2>/dev/null && fail "the game did not end in $limit seconds"
		wait "$game" || { game=""; fail "the game ended with an error"; }
		game=""
		last="$(tail -n1 "$work/orvs.log" | tr -d '\r')"
		[ "$last" = "(II): EOF" ] || fail "the log ends with: $last"
		;;
	*)
		echo "unknown step: $step"; exit 2
		;;
	esac
done
echo "window run passed"
