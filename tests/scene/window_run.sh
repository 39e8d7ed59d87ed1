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
#        "click X Y" (left click at window coordinates), "key KEY", "sleep SECONDS",
#        "until X Y RRGGBB" (wait, at most 30 seconds, until the window's pixel at X, Y has
#        that colour: a screen has opened), "clickuntil X Y PX PY RRGGBB N" (click at X, Y
#        up to N times, half a second apart, until the pixel at PX, PY has the colour),
#        "exit" (wait for the program to end; its log must end in EOF).
set -euo pipefail
run_dir="$1"; out_dir="$2"; shift 2
mkdir -p "$out_dir"
work="$(mktemp -d)"
cleanup() {
	[ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
	[ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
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
for _ in $(seq 100); do [ -s "$work/.display" ] && break; sleep 0.1; done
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
# Waits until the pixel has the colour, for at most the given tenths of a second.
wait_pixel() {
	local want
	want="$(echo "$3" | tr a-f A-F)"
	for _ in $(seq "$4"); do
		[ "$(pixel "$1" "$2")" = "$want" ] && return 0
		sleep 0.1
	done
	return 1
}

for step in "$@"; do
	set -- $step
	case "$1" in
	wait)
		window="$(timeout 60 xdotool search --sync --onlyvisible --name "$2" | head -n1)"
		[ -n "$window" ] || { echo "no window named $2"; exit 1; }
		;;
	shot)
		rm -f "$out_dir/$2.png"
		import -window root "$out_dir/$2.png" || true
		[ -s "$out_dir/$2.png" ] || { echo "no screenshot $2 could be taken"; exit 1; }
		;;
	same)
		differ="$(compare -metric AE -fuzz 5% -extract "$4" "$out_dir/$2.png" "$out_dir/$3.png" null: 2>&1 || true)"
		[ "${differ%%[!0-9]*}" -le "$5" ] 2>/dev/null || { echo "$2 and $3 differ in $differ pixels of $4"; exit 1; }
		;;
	click)
		# Held for a few passes: the screens read the button state, not the click events.
		xdotool mousemove --window "$window" "$2" "$3"
		sleep 0.2
		xdotool mousedown 1
		sleep 0.2
		xdotool mouseup 1
		sleep 0.3
		;;
	key)
		xdotool key --window "$window" "$2"
		;;
	until)
		wait_pixel "$2" "$3" "$4" 300 || { echo "pixel $2, $3 is $(pixel "$2" "$3"), never $4"; exit 1; }
		;;
	clickuntil)
		done_clicking=""
		for _ in $(seq "$7"); do
			if wait_pixel "$4" "$5" "$6" 5; then done_clicking=1; break; fi
			xdotool mousemove --window "$window" "$2" "$3"
			sleep 0.2
			xdotool mousedown 1
			sleep 0.2
			xdotool mouseup 1
		done
		[ -n "$done_clicking" ] || wait_pixel "$4" "$5" "$6" 10 ||
			{ echo "pixel $4, $5 is $(pixel "$4" "$5") after $7 clicks, not $6"; exit 1; }
		;;
	sleep)
		sleep "$2"
		;;
	exit)
		for _ in $(seq 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
		if kill -0 "$game" 2>/dev/null; then echo "the game did not end"; exit 1; fi
		wait "$game" || { echo "the game ended with an error"; exit 1; }
		game=""
		last="$(tail -n1 "$work/orvs.log" | tr -d '\r')"
		cp "$work/orvs.log" "$out_dir/orvs.log"
		[ "$last" = "(II): EOF" ] || { echo "the log ends with: $last"; exit 1; }
		;;
	*)
		echo "unknown step: $step"; exit 2
		;;
	esac
done
echo "window run passed"
