#pragma once
// A script of input steps that stands in for a person: the tests install one to drive the
// game's screen loops (core/frontend.h). Each pump carries out the next step; a hold keeps
// the state for a number of pumps. A budget of pumps bounds every loop: when it runs out
// the script reports the failure and throws InputScriptExhausted, so a screen that never
// returns fails its test instead of hanging it.

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>

struct InputScriptExhausted : std::runtime_error {
	using std::runtime_error::runtime_error;
};

enum InputStepKind {
	STEP_MOVE,      ///< pointer to (a, b)
	STEP_PRESS,     ///< mouse button a down
	STEP_RELEASE,   ///< mouse button a up
	STEP_KEY_DOWN,  ///< key a down
	STEP_KEY_UP,    ///< key a up
	STEP_HOLD,      ///< keep everything as it is for a pumps
	STEP_EVENT,     ///< queue an SDL event for PollEvent
	STEP_WAIT,      ///< keep everything as it is until condition a says so
};

struct InputStep {
	InputStepKind kind;
	int a = 0;
	int b = 0;
	SDL_Event event{};
};

class InputScript {
public:
	explicit InputScript(int pump_budget = 10000);

	// Building the script; each returns the script for chaining.
	InputScript& Move(int x, int y);
	InputScript& Press(int button = SDL_BUTTON_LEFT);
	InputScript& Release(int button = SDL_BUTTON_LEFT);
	/// Press and release at (x, y), with a pump between them.
	InputScript& Click(int x, int y, int button = SDL_BUTTON_LEFT);
	InputScript& KeyDown(SDLKey key);
	InputScript& KeyUp(SDLKey key);
	/// Key down, one pump, key up.
	InputScript& Tap(SDLKey key);
	InputScript& Hold(int pumps);
	InputScript& Event(const SDL_Event& event);
	/// Keeps everything as it is, pump by pump, until ready() is true (asked once a pump,
	/// first in the pump that reaches the step): waits for a screen the program opens in its
	/// own time. A ready() that does some work and returns true runs it at that point.
	InputScript& WaitUntil(std::function<bool()> ready);

	/// Called with the pump number after every pump (to look at the screen, change state...).
	std::function<void(int pump)> on_pump;
	/// Called with a message when the budget runs out, before the throw (tests fail there).
	std::function<void(const std::string& message)> on_exhausted;

	// Used by the frontend.
	void Pump();
	bool PopEvent(SDL_Event* event);
	/// Takes a queued quit event out of the queue; false when none is queued.
	bool TakeQuit();
	Uint8* KeyState() { return keys; }
	SDLMod ModState() const;
	Uint8 Buttons() const { return buttons; }
	int MouseX() const { return mouse_x; }
	int MouseY() const { return mouse_y; }
	void Warp(int x, int y);
	Uint32 Ticks() const { return ticks.load(); }
	void Advance(Uint32 ms) { ticks += ms; }

	int Pumps() const { return pumps; }
	/// True when every step has been carried out.
	bool Finished() const { return next_step >= steps.size() && hold_left == 0; }

private:
	InputScript& Add(InputStep step);
	void Apply(const InputStep& step);

	std::vector<InputStep> steps;
	std::vector<std::function<bool()>> conditions;  ///< of the wait steps, by their a
	size_t next_step = 0;
	int hold_left = 0;
	std::vector<SDL_Event> queued;
	Uint8 keys[SDLK_LAST] = {};
	Uint8 buttons = 0;
	int mouse_x = 0;
	int mouse_y = 0;
	std::atomic<Uint32> ticks{0};  ///< the loading thread waits on this clock too
	int pumps = 0;
	const int budget;
};
