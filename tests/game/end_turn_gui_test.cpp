// The End button's four answers: wait while vehicles move, let waiting move jobs run first
// (alone or as host, on a client, in hot seat), or end the turn (hot seat and alone).

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/world/engine_fixture.h"

namespace {

class EndTurnTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		saved_graphics = gGraphics;
		gSettings.Enabled = false;
		gBuffer = Surface(640, 480);
		gGraphics.hud = Surface(640, 480);
		gGraphics.hud_stuff = Surface(640, 480);
	}
	void TearDown() override {
		EndGame();
		gGraphics = saved_graphics;
		gBuffer = nullptr;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
		EngineWorld::TearDown();
	}
	SDL_Surface* Surface(int w, int h) {
		SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
		owned.push_back(surface);
		return surface;
	}
	std::string LastMessage() const {
		const int count = gGame->messages.count;
		return count > 0 ? gGame->messages[count - 1]->text : "";
	}
	GraphicsSet saved_graphics;
	std::vector<SDL_Surface*> owned;
};

/// What stands on the map when End is pressed.
enum JobState { NO_JOBS, MOVING, WAITING };

TEST_F(EndTurnTest, EndWaitsResumesOrEndsTheTurn) {
	const struct {
		const char* name;
		JobState jobs;
		bool hot_seat;
		bool client;
		const char* message;  ///< the language key of the new message, null for none
		bool wait_for_end;
		int turn_ended;
		int end_turns;
	} cases[] = {
		{"vehicles moving", MOVING, false, false, "Text~Comp~Turn_Wait", false, 0, 0},
		{"waiting jobs, alone", WAITING, false, false, "Text~Comp~Turn_Automove", true, 1, 0},
		{"waiting jobs, hot seat", WAITING, true, false, "Text~Comp~Turn_Automove", true, 0, 0},
		{"waiting jobs, client", WAITING, false, true, "Text~Comp~Turn_Automove", false, 0, 0},
		{"hot seat", NO_JOBS, true, false, nullptr, false, 1, 1},
		{"alone", NO_JOBS, false, false, nullptr, false, 1, 1},
	};
	for (const auto& c : cases) {
		StartGame(32);
		Vehicle* const tank = Drive(V_TANK, 2, 2);
		if (c.jobs != NO_JOBS) {
			engine->AddMoveJob(Offset(2, 2), Offset(6, 2), false, false, c.jobs == WAITING);
			ASSERT_NE(nullptr, tank->mjob) << c.name;
			ASSERT_EQ(c.jobs == MOVING, engine->HasActiveMoveJobs()) << c.name;
		}
		std::unique_ptr<TestLink> link;
		if (c.client) {
			link.reset(new TestLink(false));
			engine->network = &link->link;
		}
		gGame->hot_seat = c.hot_seat;
		Hud& hud = *gGame->hud;
		hud.DrawEndButton(true);
		const int messages = gGame->messages.count;
		hud.EndTurn();
		if (c.message) {
			EXPECT_EQ(messages + 1, gGame->messages.count) << c.name;
			EXPECT_EQ(T(c.message), LastMessage()) << c.name;
		} else {
			EXPECT_EQ(messages, gGame->messages.count) << c.name;
		}
		EXPECT_EQ(c.wait_for_end, gGame->wait_for_turn_end) << c.name;
		EXPECT_EQ(c.turn_ended, hud.turn_ended) << c.name;
		EXPECT_EQ(c.end_turns, engine->end_turn_count) << c.name;
		// The button stays down only while the turn is ended or the vehicles are sent on.
		const bool down = c.turn_ended == 1 || (c.jobs == WAITING && !c.client);
		EXPECT_EQ(down ? 1 : 0, hud.end_pressed) << c.name;
		engine->network = nullptr;
		EndGame();
	}
}

}  // namespace
