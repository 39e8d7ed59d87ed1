/*
 * Plays back a list of input steps against simulated mouse, keyboard and event-queue state. The
 * builder methods only append steps, and nothing takes effect until Pump runs. A pump either uses
 * up hold time, asks a wait condition or applies one step, and the query methods then read the
 * resulting state.
 */
#include "core/input_script.h"

#include <utility>

InputScript::InputScript(int pump_budget) : budget(pump_budget) {}

InputScript& InputScript::Add(InputStep step) {
	steps.push_back(step);
	return *this;
}

InputScript& InputScript::Move(int x, int y) {
	return Add({STEP_MOVE, x, y, {}});
}

InputScript& InputScript::Press(int button) {
	return Add({STEP_PRESS, button, 0, {}});
}

InputScript& InputScript::Release(int button) {
	return Add({STEP_RELEASE, button, 0, {}});
}

InputScript& InputScript::Click(int x, int y, int button) {
	return Move(x, y).Press(button).Release(button);
}

InputScript& InputScript::KeyDown(SDLKey key) {
	return Add({STEP_KEY_DOWN, int(key), 0, {}});
}

InputScript& InputScript::KeyUp(SDLKey key) {
	return Add({STEP_KEY_UP, int(key), 0, {}});
}

InputScript& InputScript::Tap(SDLKey key) {
	return KeyDown(key).KeyUp(key);
}

InputScript& InputScript::Hold(int pumps_) {
	return Add({STEP_HOLD, pumps_, 0, {}});
}

InputScript& InputScript::Event(const SDL_Event& event) {
	InputStep step{STEP_EVENT, 0, 0, {}};
	step.event = event;
	return Add(step);
}

InputScript& InputScript::WaitUntil(std::function<bool()> ready) {
	conditions.push_back(std::move(ready));
	// The step stores its condition's index in a. Conditions are only ever appended, so that index
	// stays valid.
	return Add({STEP_WAIT, int(conditions.size()) - 1, 0, {}});
}

/// Carries out one step on the simulated devices.
void InputScript::Apply(const InputStep& step) {
	switch (step.kind) {
	case STEP_MOVE: Warp(step.a, step.b); break;
	// SDL_BUTTON turns a button number into its mask bit, so button 3 sets 4 and several buttons
	// can be down together.
	case STEP_PRESS: buttons |= Uint8(SDL_BUTTON(step.a)); break;
	case STEP_RELEASE: buttons &= Uint8(~SDL_BUTTON(step.a)); break;
	case STEP_KEY_DOWN:
		if (step.a > 0 && step.a < SDLK_LAST) keys[step.a] = 1;
		break;
	case STEP_KEY_UP:
		if (step.a > 0 && step.a < SDLK_LAST) keys[step.a] = 0;
		break;
	// The pump that reaches the hold counts as its first, so a hold of 3 leaves 2 further pumps.
	case STEP_HOLD: hold_left = step.a > 1 ? step.a - 1 : 0; break;
	case STEP_EVENT: queued.push_back(step.event); break;
	case STEP_WAIT: break;
	}
}

void InputScript::Pump() {
	// Tested before counting: a budget of 10 allows ten pumps, and the eleventh throws without
	// applying a step or calling on_pump.
	if (pumps >= budget) {
		const std::string message = "input script: the budget of " + std::to_string(budget) +
		                            " pumps ran out after " + std::to_string(next_step) + " of " +
		                            std::to_string(steps.size()) + " steps (a screen loop that never returned?)";
		if (on_exhausted) on_exhausted(message);
		throw InputScriptExhausted(message);
	}
	++pumps;
	if (hold_left > 0) {
		--hold_left;
	} else if (next_step < steps.size()) {
		const InputStep& step = steps[next_step];
		const bool waiting = step.kind == STEP_WAIT && !conditions[size_t(step.a)]();
		// A condition that comes true uses up this pump, so the step after the wait runs on the
		// next one.
		if (!waiting) Apply(steps[next_step++]);
	}
	if (on_pump) on_pump(pumps);
}

bool InputScript::PopEvent(SDL_Event* event) {
	if (queued.empty()) return false;
	if (event) *event = queued.front();
	queued.erase(queued.begin());
	return true;
}

bool InputScript::TakeQuit() {
	for (size_t i = 0; i < queued.size(); i++) {
		if (queued[i].type != SDL_QUIT) continue;
		// Removes just the first quit event; the others keep their order for PopEvent.
		queued.erase(queued.begin() + long(i));
		return true;
	}
	return false;
}

SDLMod InputScript::ModState() const {
	// Derived from the held keys, so a KeyDown of a shift, control or alt key shows up here
	// without a step of its own.
	int mod = KMOD_NONE;
	if (keys[SDLK_LSHIFT]) mod |= KMOD_LSHIFT;
	if (keys[SDLK_RSHIFT]) mod |= KMOD_RSHIFT;
	if (keys[SDLK_LCTRL]) mod |= KMOD_LCTRL;
	if (keys[SDLK_RCTRL]) mod |= KMOD_RCTRL;
	if (keys[SDLK_LALT]) mod |= KMOD_LALT;
	if (keys[SDLK_RALT]) mod |= KMOD_RALT;
	return SDLMod(mod);
}

void InputScript::Warp(int x, int y) {
	mouse_x = x;
	mouse_y = y;
}
