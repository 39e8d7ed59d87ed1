#pragma once
// The pace of a held input on the game screen (the scroll keys, the screen's edges, the
// zoom keys): a fixed number of steps a second by the clock, however fast the game loop
// runs its passes.

#include <SDL.h>

/// Milliseconds between two steps of a held input: 20 steps a second, so at zoom 64 and the
/// default scroll speed the view moves 10 fields a second.
const Uint32 kHeldStepMs = 50;

/// One held input's clock: the first step comes at the press, so that a short tap moves at
/// least once, then one each kHeldStepMs while it is held.
struct HeldPace {
	bool held = false;  ///< held in the pass before
	Uint32 next = 0;    ///< the tick of the next step while held

	/// The steps due in a pass at tick now, with the input held or not. A long pass (a
	/// dialog, a slow frame) is made up for only a few steps, never with a jump across the map.
	int StepsDue(bool is_held, Uint32 now);
};
