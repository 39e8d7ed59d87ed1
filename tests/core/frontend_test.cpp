// Driving a screen loop through the input script, and the script's own rules.

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"

namespace {

/// Installs a script for one test and takes it out again.
class ScriptTest : public testing::Test {
protected:
	void TearDown() override { InstallInputScript(nullptr); }
	void Use(InputScript& script) {
		script.on_exhausted = [](const std::string& message) { failures.push_back(message); };
		InstallInputScript(&script);
	}
	static std::vector<std::string> failures;
};
std::vector<std::string> ScriptTest::failures;

TEST_F(ScriptTest, StepsReachKeysMouseAndClock) {
	InputScript script(100);
	script.Move(10, 20).Press().Hold(3).Release().Tap(SDLK_a).Move(700, 5);
	Use(script);
	int x = -1, y = -1;
	PumpEvents();
	EXPECT_EQ(0, GetMouseState(&x, &y));
	EXPECT_EQ(10, x);
	EXPECT_EQ(20, y);
	PumpEvents();
	EXPECT_EQ(SDL_BUTTON(1), GetMouseState(nullptr, nullptr));
	for (int i = 0; i < 3; ++i) {
		PumpEvents();
		EXPECT_EQ(SDL_BUTTON(1), GetMouseState(nullptr, nullptr)) << "held for pump " << i;
	}
	PumpEvents();
	EXPECT_EQ(0, GetMouseState(nullptr, nullptr));
	PumpEvents();
	EXPECT_EQ(1, GetKeyState()[SDLK_a]);
	PumpEvents();
	EXPECT_EQ(0, GetKeyState()[SDLK_a]);
	EXPECT_FALSE(script.Finished());
	PumpEvents();
	EXPECT_TRUE(script.Finished());
	WarpMouse(3, 4);
	GetMouseState(&x, &y);
	EXPECT_EQ(3, x);
	const Uint32 start = GetTicks();
	Delay(5000);
	EXPECT_EQ(start + 5000, GetTicks());
}

/// Counts the calls of the quit handler.
int gQuitCalls = 0;
void CountQuit() { gQuitCalls++; }

TEST_F(ScriptTest, AQuitEventCallsTheQuitHandlerAtThePumpOrThePollThatSeesIt) {
	SDL_Event quit{}, key{};
	quit.type = SDL_QUIT;
	key.type = SDL_KEYDOWN;
	gQuitCalls = 0;
	SetQuitHandler(CountQuit);
	// The script's queue: a key event, then the quit event behind it.
	InputScript script(20);
	script.Event(key).Event(quit).Hold(2);
	Use(script);
	PumpEvents();
	EXPECT_EQ(0, gQuitCalls) << "a key event is no quit";
	PumpEvents();
	EXPECT_EQ(1, gQuitCalls);
	SDL_Event event{};
	ASSERT_EQ(1, PollEvent(&event)) << "the key event behind is kept";
	EXPECT_EQ(SDL_KEYDOWN, event.type);
	EXPECT_EQ(1, gQuitCalls);
	InstallInputScript(nullptr);
	// SDL's own queue.
	ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
	PumpEvents();
	EXPECT_EQ(1, gQuitCalls) << "no quit event waits";
	SDL_PushEvent(&quit);
	PumpEvents();
	EXPECT_EQ(2, gQuitCalls);
	SDL_PushEvent(&key);
	SDL_PushEvent(&quit);
	ASSERT_EQ(1, PollEvent(&event));
	EXPECT_EQ(SDL_KEYDOWN, event.type);
	EXPECT_EQ(2, gQuitCalls);
	ASSERT_EQ(1, PollEvent(&event));
	EXPECT_EQ(SDL_QUIT, event.type);
	EXPECT_EQ(3, gQuitCalls);
	// The screens read no events: a pump takes them, so that SDL's queue never fills up and
	// drops the quit event (it keeps 128).
	for (int i = 0; i < 300; i++) {
		SDL_PushEvent(&key);
		if (i % 50 == 0) PumpEvents();
	}
	PumpEvents();
	EXPECT_EQ(3, gQuitCalls);
	for (int i = 0; i < 200; i++) {
		SDL_PushEvent(&key);
		PumpEvents();
	}
	SDL_PushEvent(&quit);
	PumpEvents();
	EXPECT_EQ(4, gQuitCalls) << "the quit event after many others";
	// Without a handler a pump leaves the event to the loop that polls (the splash drops it).
	SetQuitHandler(nullptr);
	SDL_PushEvent(&quit);
	PumpEvents();
	ASSERT_EQ(1, PollEvent(&event));
	EXPECT_EQ(SDL_QUIT, event.type);
	EXPECT_EQ(4, gQuitCalls);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ScriptTest, ShiftAndAltShowInTheModifiers) {
	InputScript script(10);
	script.KeyDown(SDLK_LSHIFT).KeyDown(SDLK_RALT);
	Use(script);
	PumpEvents();
	PumpEvents();
	EXPECT_EQ(KMOD_LSHIFT | KMOD_RALT, GetModState());
}

TEST_F(ScriptTest, ALoopThatNeverEndsRunsOutOfItsBudget) {
	failures.clear();
	InputScript script(50);
	script.Tap(SDLK_SPACE);
	Use(script);
	// A screen loop that waits for a key the script never gives.
	const auto loop = [] {
		for (;;) {
			PumpEvents();
			if (GetKeyState()[SDLK_RETURN]) return;
			Delay(1);
		}
	};
	EXPECT_THROW(loop(), InputScriptExhausted);
	EXPECT_EQ(50, script.Pumps());
	ASSERT_EQ(1u, failures.size());
	EXPECT_NE(std::string::npos, failures[0].find("budget of 50 pumps ran out"));
}

TEST_F(ScriptTest, HookSeesEveryPump) {
	InputScript script(10);
	std::vector<int> seen;
	script.on_pump = [&](int pump) { seen.push_back(pump); };
	Use(script);
	for (int i = 0; i < 3; ++i) PumpEvents();
	SDL_Event event;
	EXPECT_EQ(0, PollEvent(&event));  // an empty poll is a pump too
	EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), seen);
}

}  // namespace

namespace {

TEST_F(ScriptTest, AWaitHoldsTheStepsUntilItsConditionHolds) {
	InputScript script(100);
	int asked = 0;
	bool ready = false;
	script.Move(1, 1).WaitUntil([&] { ++asked; return ready; }).Move(2, 2);
	Use(script);
	int x = 0;
	PumpEvents();
	for (int i = 0; i < 5; ++i) {
		PumpEvents();
		GetMouseState(&x, nullptr);
		EXPECT_EQ(1, x) << "still waiting at pump " << i;
	}
	ready = true;
	PumpEvents();  // the wait ends
	PumpEvents();
	GetMouseState(&x, nullptr);
	EXPECT_EQ(2, x);
	EXPECT_EQ(6, asked);
	EXPECT_TRUE(script.Finished());
}

}  // namespace
