// The clock of the held inputs of the game screen.
#include "game/held_pace.h"

namespace {

/// At most this many steps in one pass: a pass of up to 200 ms keeps the pace, a longer
/// pause does not become a jump.
const int kMostStepsAPass = 4;

/// True when tick a lies at or after tick b, across the clock's wrap.
bool AtOrAfter(Uint32 a, Uint32 b) {
	return a - b < 0x80000000u;
}

}  // namespace

int HeldPace::StepsDue(bool is_held, Uint32 now) {
	if (!is_held) {
		held = false;
		return 0;
	}
	if (!held) {
		held = true;
		next = now + kHeldStepMs;
		return 1;
	}
	int steps = 0;
	while (steps < kMostStepsAPass && AtOrAfter(now, next)) {
		steps++;
		next += kHeldStepMs;
	}
	if (AtOrAfter(now, next)) next = now + kHeldStepMs;
	return steps;
}
