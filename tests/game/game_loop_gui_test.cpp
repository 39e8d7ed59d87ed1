// The game screen's loop and HUD controls headless: leaving by the flag, the panels that
// open once, the wind, the toggles' sound and redraw, the command buttons' mouse rules and
// the sizes the pictures are rescaled to.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "net/msg_types.h"
#include "tests/world/engine_fixture.h"

// Runs the game screen's loop and HUD on surfaces in memory, with an InputScript supplying both
// the mouse and the clock. StartScripted installs the script before the game starts; a test then
// calls Run, watches the passes from the script's on_pump hook and sets gGame->leave to get out.
// ClickButton goes round the loop and feeds a press and a release straight to the HUD's
// CheckButtons. The counters declared here are globals that outlive a game, so tests set them back
// before each case that depends on them.
extern int gWindCountdown;
extern int gWindStepCountdown;
extern int gWindDegrees;
extern int gWindStep;
extern int gHudLastButtons;

namespace {

/// A game with the screen's cursor and a back buffer, at 640 x 480, run by a script.
class GameLoopTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		// Saved whole, because the tests replace several of its surfaces with their own.
		saved_graphics = gGraphics;
		gBuffer = Surface(640, 480);
		gGraphics.hud = Surface(640, 480);
		gGraphics.hud_stuff = Surface(640, 480);
		gGraphics.hand = Surface(16, 16);
		gMouse = new Mouse();
		gSettings.Windowmode = true;
		// With this flag on, a toggle moves on the sound channel; tests that need that turn it on
		// themselves.
		gSettings.Enabled = false;
	}
	void TearDown() override {
		// The installed script is a member or a local of the test, so the global hook has to let
		// go of it.
		InstallInputScript(nullptr);
		delete gMouse;
		gMouse = nullptr;
		// The globals drop the test's surfaces first; only then are the surfaces freed.
		gGraphics = saved_graphics;
		gBuffer = nullptr;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
		// A test may have pointed this set at its own local images, which are gone by now.
		gEffects = EffectSet();
		EngineWorld::TearDown();
	}
	SDL_Surface* Surface(int w, int h) {
		// Zero masks let SDL choose its default layout. The 32 bits matter to the test that reads
		// a pixel as a Uint32. The surface belongs to owned, so callers must not free it.
		SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
		owned.push_back(surface);
		return surface;
	}
	/// Starts the game with the script installed first, so that its timer runs on the
	/// script's clock.
	void StartScripted(int edge, InputScript* run = nullptr) {
		InputScript& used = run ? *run : script;
		// A script that runs out fails the test instead of ending it unnoticed.
		used.on_exhausted = [](const std::string& message) { ADD_FAILURE() << message; };
		InstallInputScript(&used);
		StartGame(edge);
		gGame->SetPlayers(&gGame->players, 0);
	}
	/// A left click on the command bar at x, y through the button test: pressed, then released.
	void ClickButton(InputScript& run, int x, int y) {
		// Otherwise the button state left by an earlier click could hide this press from the
		// button test.
		gHudLastButtons = 0;
		run.Move(x, y).Press().Release();
		InstallInputScript(&run);
		// Each pump delivers one step of the script: these two bring the move and the press, and
		// the one after CheckButtons brings the release.
		PumpEvents();
		PumpEvents();
		gMouse->UpdatePos();
		gGame->hud->CheckButtons();
		PumpEvents();
		gMouse->UpdatePos();
		gGame->hud->CheckButtons();
	}
	InputScript script{20000};
	GraphicsSet saved_graphics;
	std::vector<SDL_Surface*> owned;
};

TEST_F(GameLoopTest, TheLeaveFlagClosesThePanelsAndEndsTheLoop) {
	StartScripted(32);
	int passes = 0;
	script.Move(300, 200);
	script.on_pump = [&](int) {
		if (++passes == 30) gGame->leave = true;
	};
	gGame->Run();
	EXPECT_EQ(30, script.Pumps());  // the pass that saw the flag leaves
	EXPECT_FALSE(gMouse->update_status_line);
	// Opening (24 steps of 10 ms) and closing (24 steps and a last 100 ms) were each shown
	// once, beside 1 ms for each idle pass.
	EXPECT_GE(GetTicks(), 24u * 10 + 24 * 10 + 100);
	// The two bounds are 580 and 1160 ms: panels that opened and closed twice would already reach
	// the upper one.
	EXPECT_LT(GetTicks(), 2u * (24 * 10 + 24 * 10 + 100));
}

TEST_F(GameLoopTest, TheClickOnTheLandingPlaceIsNoClickInTheGame) {
	StartScripted(32);
	SeeAll(players[0]);
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	// The landing screen ended on the press, over the place where the tank has landed.
	script.Move(180 + 3 * 64 + 20, 18 + 3 * 64 + 20).Press();
	// Takes the move and the press before Run, so the loop starts with the button already down and
	// sees just its release.
	PumpEvents();
	PumpEvents();
	script.Hold(5).Release().Hold(5);
	Vehicle* selected_after_landing = nullptr;
	script.on_pump = [&](int pump) {
		// By now the release has been delivered: 2 pumps before the loop, 5 of holding and 1 for
		// the release.
		if (pump == 10) selected_after_landing = gGame->selected_vehicle;
		if (pump == 30) gGame->leave = true;
	};
	gGame->Run();
	EXPECT_EQ(nullptr, selected_after_landing) << "the landing's click selected the tank";
	// A click of the game's own selects it.
	script.Press().Hold(2).Release().Hold(3);
	script.on_pump = [&](int pump) {
		// The pump count carries on from the first run, which left at 30, so this run gets 15
		// passes.
		if (pump == 45) gGame->leave = true;
	};
	// Run leaves the flag set; without clearing it the second run would end at once.
	gGame->leave = false;
	gGame->Run();
	EXPECT_EQ(tank, gGame->selected_vehicle);
}

TEST_F(GameLoopTest, AnIdlePassPresentsNothingAndWaitsOneMillisecond) {
	StartScripted(32);
	script.Move(300, 200);
	int frames_before = -1;
	int frames_after = -1;
	Uint32 ticks_before = 0;
	Uint32 ticks_after = 0;
	script.on_pump = [&](int pump) {
		// Between two 100 ms ticks nothing is dirty: those passes each wait 1 ms.
		if (pump == 5) {
			// Without timer ticks nothing becomes dirty any more.
			RemoveTimer(gGame->timer_id);
			// Cleared with the timer, so the game keeps no id of a timer that is gone.
			gGame->timer_id = nullptr;
			frames_before = gGame->frame_count;
			ticks_before = GetTicks();
		}
		if (pump == 25) {
			frames_after = gGame->frame_count;
			ticks_after = GetTicks();
			gGame->leave = true;
		}
	};
	gSettings.EnableDamageEffects = false;
	gGame->Run();
	EXPECT_EQ(frames_before, frames_after);
	// From pump 5 to pump 25 there are 20 passes, each of them 1 ms on the script's clock.
	EXPECT_EQ(20u, ticks_after - ticks_before);
}

TEST_F(GameLoopTest, ExitMarkersOfASiteInTheMapsCornerStayOnTheMap) {
	StartScripted(16);
	SeeAll(players[0]);
	// The builder covers 2 x 2 fields, so on a map of 16 the origin 14 is the last that fits.
	// Markers around the site would reach field -1 at one corner and field 16 at the other.
	for (int corner : {0, 14}) {
		Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, corner, corner);
		builder->is_building = 1;
		// Building with no rounds left is the state in which a selected builder shows where it can
		// leave the site.
		builder->build_rounds = 0;
		gGame->selected_vehicle = builder;
		gGame->leave = false;
		int passes = 0;
		// Counts its own passes, since the script's pump count runs on from the first corner to
		// the second.
		script.on_pump = [&](int) {
			if (++passes == 3) gGame->leave = true;
		};
		gGame->Run();
		EXPECT_EQ(3, passes);
		gGame->selected_vehicle = nullptr;
	}
}

TEST_F(GameLoopTest, TheWindHoldsWithoutDamageEffectsAndFirstTurnsAtThe26thTick) {
	for (bool effects : {false, true}) {
		// The countdown passes 25 ticks before the wind may turn, which makes the 26th the first
		// that changes it. Set for each case, as the first game would leave other values behind.
		gWindCountdown = 25;
		gWindStepCountdown = 25;
		gWindDegrees = 90;
		gWindStep = 3;
		gSettings.EnableDamageEffects = effects;
		InputScript run(20000);
		StartScripted(32, &run);
		run.Move(300, 200);
		gGame->SetWind(90);
		gTimer200ms = false;
		int flags = 0;
		int changed_at = -1;
		float last = gGame->wind_direction;
		run.on_pump = [&](int) {
			// Advances the script's clock, not real time. At 50 ms a pass the 200 ms flag comes up
			// about every fourth pass, so 40 flags take about 160 passes.
			Delay(50);  // one timer tick a pass
			if (gTimer200ms) flags++;
			// Keeps the first change only, as the number of 200 ms flags seen so far; -1 stays if
			// the wind never turned.
			if (changed_at < 0 && gGame->wind_direction != last) changed_at = flags;
			last = gGame->wind_direction;
			if (flags == 40) gGame->leave = true;
		};
		gGame->Run();
		if (effects) EXPECT_EQ(26, changed_at);
		else EXPECT_EQ(-1, changed_at);
		// The script is a local of this loop's body and must be uninstalled before it goes out of
		// scope.
		InstallInputScript(nullptr);
		EndGame();
	}
}

TEST_F(GameLoopTest, ATogglePlaysAndRedrawsEvenWhenUnchangedAndDrawAllIsSilent) {
	StartGame(32);
	Hud& hud = *gGame->hud;
	gSettings.Enabled = true;
	// Cleared first, so that the flags found set below come from SetGrid.
	gGame->hud_dirty = gGame->map_dirty = false;
	const int channel = gNextSoundChannel;
	hud.SetGrid(false);
	EXPECT_TRUE(gGame->hud_dirty);
	EXPECT_TRUE(gGame->map_dirty);
	// The channel counter stands in for hearing the sound: it moves on when a sound is played.
	EXPECT_NE(channel, gNextSoundChannel);
	const int after_toggle = gNextSoundChannel;
	// Written directly, without the toggle's sound, so that DrawAll has a switched-on toggle to
	// draw and must leave it on.
	hud.fog = 1;
	hud.DrawAll();
	EXPECT_EQ(after_toggle, gNextSoundChannel);
	EXPECT_TRUE(gSettings.Enabled);
	EXPECT_EQ(1, hud.fog);
	// Tried with the setting off as well: a DrawAll that simply switched it on when done would
	// pass the first check and fail here.
	gSettings.Enabled = false;
	hud.DrawAll();
	EXPECT_FALSE(gSettings.Enabled);
}

TEST_F(GameLoopTest, TheRightButtonAloneNeitherPressesNorReleasesTheMiddleOneDoes) {
	StartGame(32);
	Hud& hud = *gGame->hud;
	const struct {
		int button;
		bool acts;
	} cases[] = {{SDL_BUTTON_RIGHT, false}, {SDL_BUTTON_MIDDLE, true}, {SDL_BUTTON_LEFT, true}};
	for (const auto& c : cases) {
		// A button that acts leaves help mode on, so the next case has to start from off.
		gGame->help_mode = false;
		gHudLastButtons = 0;
		InputScript run(100);
		run.Move(30, 260).Press(c.button).Release(c.button);
		InstallInputScript(&run);
		PumpEvents();
		PumpEvents();
		gMouse->UpdatePos();
		hud.CheckButtons();
		// The press just lowers the button; help mode itself comes with the release below.
		EXPECT_EQ(c.acts, hud.help_pressed != 0) << c.button;
		PumpEvents();
		gMouse->UpdatePos();
		hud.CheckButtons();
		EXPECT_EQ(c.acts, gGame->help_mode) << c.button;
	}
}

/// The view's offsets once centred on the field, the view left where it was.
std::pair<int, int> CentredOn(Hud& hud, int x, int y) {
	// The view is moved by the HUD's own centring and then put back, so the expected offsets
	// include whatever it does at the map's edges, and the comparison does not disturb the view
	// being tested.
	const int saved_x = hud.offset_x;
	const int saved_y = hud.offset_y;
	hud.CentreOnField(x, y);
	const std::pair<int, int> centred = {hud.offset_x, hud.offset_y};
	hud.offset_x = saved_x;
	hud.offset_y = saved_y;
	return centred;
}

TEST_F(GameLoopTest, ProceedStartsOnlyASuspendedJobOfAVehicleWithPointsLeft) {
	const struct {
		const char* what;
		bool selected, suspended;
		int speed;
		bool starts;
	} cases[] = {
		{"a suspended job", true, true, 8, true},
		{"a suspended job without points", true, true, 0, false},
		{"a job that waits for the next turn", true, false, 8, false},
		{"a suspended job of no selected vehicle", false, true, 8, false},
	};
	for (const auto& c : cases) {
		// Ends the game left by the previous case; the last one is left to the fixture.
		if (gGame) EndGame();
		InputScript run(100);
		StartScripted(32, &run);
		Vehicle* const tank = Drive(V_TANK, 4, 4);
		MoveJob* const job = engine->AddMoveJob(Offset(4, 4), Offset(9, 4), false, false, true);
		ASSERT_NE(nullptr, job) << c.what;
		ASSERT_TRUE(job->suspended) << c.what;
		if (!c.suspended) {
			// A job can also be idle because it is done for this turn. It is then not suspended,
			// and the button must leave it alone.
			job->suspended = 0;
			job->end_for_turn = 1;
		}
		// Set after the job was made, so that missing points affect the button and not the making
		// of the job.
		tank->data.speed = c.speed;
		if (c.selected) gGame->selected_vehicle = tank;
		ClickButton(run, 110, 238);
		EXPECT_EQ(c.starts ? 1 : 0, engine->active_move_jobs->count) << c.what;
		EXPECT_EQ(job, tank->mjob) << c.what;
		// Starting clears the mark, otherwise it stays as it was: 1 for the suspended jobs that do
		// not start, 0 for the one waiting for the next turn.
		EXPECT_EQ(c.starts ? 0 : c.suspended ? 1 : 0, int(job->suspended)) << c.what;
	}
}

TEST_F(GameLoopTest, ProceedOnAClientAsksTheHostOnlyForASuspendedJob) {
	for (const bool suspended : {true, false}) {
		if (gGame) EndGame();
		TestLink link(false);
		InputScript run(100);
		// Done by hand because StartScripted has no way to pass a network link to the game.
		InstallInputScript(&run);
		StartGame(32, &link.link);
		gGame->SetPlayers(&gGame->players, 0);
		Vehicle* const tank = Drive(V_TANK, 4, 4);
		// The host's confirmed job, as the client holds it.
		MoveJob* const job = engine->AddMoveJob(Offset(4, 4), Offset(9, 4), true, false, true);
		ASSERT_NE(nullptr, job);
		if (!suspended) job->suspended = 0;
		// Drops what was sent while setting up, so the list below holds the click's messages
		// alone.
		link.Forget();
		gGame->selected_vehicle = tank;
		ClickButton(run, 110, 238);
		if (suspended) {
			// The client does not start the job itself: it lets go of its own copy, marks it
			// finished and sends one message with the tank's field.
			EXPECT_EQ(nullptr, tank->mjob);
			EXPECT_TRUE(job->finished);
			EXPECT_EQ(link.Sent(), std::vector<std::string>({std::to_string(MSG_RESUME_MOVE_JOB) + ":" +
												  std::to_string(Offset(4, 4)) + "#0"}));
		} else {
			EXPECT_EQ(job, tank->mjob);
			EXPECT_TRUE(link.Sent().empty());
		}
		EndGame();
	}
}

TEST_F(GameLoopTest, NextAndPreviousSelectTheActivePlayersNeighbourVehicleAndCentreOnIt) {
	InputScript run(100);
	StartScripted(64, &run);
	Hud& hud = *gGame->hud;
	Vehicle* const first = Drive(V_TANK, 5, 5);
	Drive(V_TANK, 40, 10);
	Drive(V_TANK, 20, 50);
	// A vehicle of the other player, which neither button may choose.
	Drive(V_TANK, 30, 30, 1);
	Building* const building = Build(B_SMALL, 10, 40);
	// The neighbours are asked of the player's list before the click, so the test does not depend
	// on how the list is ordered.
	Vehicle* const next = players[0]->GetNextVehicleAfter(first);
	Vehicle* const prev = players[0]->GetPrevVehicleBefore(first);
	// With three vehicles the two neighbours differ; with two they would be the same one, and
	// swapped buttons would go unnoticed.
	ASSERT_NE(next, prev);
	ASSERT_NE(first, next);
	ASSERT_NE(first, prev);
	const struct {
		const char* what;
		int x;
		Vehicle* chosen;
	} cases[] = {{"next", 140, next}, {"previous", 78, prev}};
	for (const auto& c : cases) {
		if (gGame->selected_vehicle) gGame->selected_vehicle->Deselect();
		// Selection is kept in two places, the vehicle's own flag and the game's pointer, and both
		// must agree before the click.
		first->Select();
		gGame->selected_vehicle = first;
		// Selected as well, to show that stepping through vehicles leaves the building's selection
		// alone.
		gGame->selected_building = building;
		hud.offset_x = hud.offset_y = 0;
		ClickButton(run, c.x, 238);
		EXPECT_EQ(c.chosen, gGame->selected_vehicle) << c.what;
		EXPECT_TRUE(c.chosen->selected) << c.what;
		EXPECT_FALSE(first->selected) << c.what;
		EXPECT_EQ(building, gGame->selected_building) << c.what;
		EXPECT_EQ(CentredOn(hud, c.chosen->posX, c.chosen->posY), std::make_pair(hud.offset_x, hud.offset_y)) << c.what;
	}
	gGame->selected_vehicle->Deselect();
	gGame->selected_vehicle = nullptr;
	gGame->selected_building = nullptr;
}

TEST_F(GameLoopTest, CenterCentresOnTheSelectedVehicleElseTheSelectedBuilding) {
	InputScript run(100);
	StartScripted(64, &run);
	Hud& hud = *gGame->hud;
	Vehicle* const tank = Drive(V_TANK, 40, 10);
	Building* const building = Build(B_SMALL, 10, 40);
	// A view that differs from the centred ones, so a click that should do nothing can be told
	// from one that moves the view.
	const std::pair<int, int> nowhere = {100, 200};
	const struct {
		const char* what;
		Vehicle* vehicle;
		Building* building;
		std::pair<int, int> view;
	} cases[] = {
		{"vehicle and building", tank, building, CentredOn(hud, 40, 10)},
		{"building alone", nullptr, building, CentredOn(hud, 10, 40)},
		{"nothing selected", nullptr, nullptr, nowhere},
	};
	for (const auto& c : cases) {
		gGame->selected_vehicle = c.vehicle;
		gGame->selected_building = c.building;
		hud.offset_x = nowhere.first;
		hud.offset_y = nowhere.second;
		ClickButton(run, 14, 237);
		EXPECT_EQ(c.view, std::make_pair(hud.offset_x, hud.offset_y)) << c.what;
	}
	gGame->selected_vehicle = nullptr;
	gGame->selected_building = nullptr;
}

TEST_F(GameLoopTest, EndWhileTheTurnIsEndedStaysDownAndDoesNothing) {
	StartGame(32);
	Hud& hud = *gGame->hud;
	hud.turn_ended = 1;
	hud.DrawEndButton(true);
	// Five steps for the five passes below: move, press, hold, release and moving off. The button
	// is checked after each of them.
	script.Move(420, 10).Press().Hold(1).Release().Move(300, 10);
	InstallInputScript(&script);
	for (int pass = 0; pass < 5; pass++) {
		PumpEvents();
		gMouse->UpdatePos();
		hud.CheckButtons();
		EXPECT_EQ(1, hud.end_pressed) << pass;
	}
	EXPECT_EQ(1, hud.turn_ended);
}

TEST_F(GameLoopTest, TheEndButtonShowsItsFaceFromTheGamesStart) {
	// The sheet's faces are one colour, the HUD picture another: the button's box takes the
	// sheet's colour once the loop has run, in a game alone as in one whose turn has ended.
	const Uint32 face = SDL_MapRGB(gGraphics.hud_stuff->format, 0x40, 0x80, 0xC0);
	SDL_FillRect(gGraphics.hud_stuff, nullptr, face);
	for (const bool ended : {false, true}) {
		// Blanked for each case, so the face drawn in the first cannot pass for that of the
		// second.
		SDL_FillRect(gGraphics.hud, nullptr, 0);
		InputScript run(200);
		StartScripted(32, &run);
		gGame->hud->turn_ended = ended ? 1 : 0;
		// The condition serves as an action: after three passes it sets the leave flag and reports
		// itself met.
		run.Move(300, 200).Hold(3).WaitUntil([] {
			gGame->leave = true;
			return true;
		});
		gGame->Run();
		// The pixel at x 400, y 8, inside the button. The pitch is in bytes, so it is divided by 4
		// to step in 32-bit pixels.
		const Uint32 shown = static_cast<const Uint32*>(gGraphics.hud->pixels)[8 * gGraphics.hud->pitch / 4 + 400];
		EXPECT_EQ(face, shown) << "turn ended " << ended;
		EndGame();
	}
}

TEST_F(GameLoopTest, ThePicturesAreRescaledToTheirSizesForTheZoom) {
	StartGame(64);
	VehicleType& tank = gVehicleTypes[V_TANK];
	tank.img_org[0] = Surface(64, 64);
	tank.img[0] = Surface(64, 64);
	tank.build_org = Surface(512, 128);
	tank.build = Surface(512, 128);
	BuildingType& big = gBuildingTypes[B_BIG];
	big.img_org = Surface(128, 128);
	big.img = Surface(128, 128);
	EffectImage explosion{Surface(15 * 128, 128), Surface(15 * 128, 128)};
	EffectImage smoke{Surface(64, 64), Surface(64, 64)};
	EffectImage rocket{Surface(8 * 28, 28), Surface(8 * 28, 28)};
	// These point at locals of this test; TearDown resets the set before anything else can use it.
	gEffects.explo_big0 = &explosion;
	gEffects.smoke = &smoke;
	gEffects.rocket = &rocket;
	gGraphics.band_big_original = Surface(128, 128);
	gGraphics.band_big = Surface(128, 128);
	// Sizes are the originals times zoom / 64, rounded down. At 37 the 64 pixel tank gives 37, the
	// 128 pixel building 74, the smoke 37 / 4 = 9 and the rocket 28 * 37 / 64 = 16. The order goes
	// down to 5 and back to 64, so the pictures must also grow again.
	const struct {
		int zoom;
		int tank, build_h, building, explosion_h, smoke_h, rocket_h, band;
	} cases[] = {
		{37, 37, 74, 74, 74, 9, 16, 74},
		{5, 5, 10, 10, 10, 1, 2, 10},
		{64, 64, 128, 128, 128, 16, 28, 128},
	};
	Hud& hud = *gGame->hud;
	for (const auto& c : cases) {
		hud.zoom = c.zoom;
		hud.ScaleGraphics();
		EXPECT_EQ(c.zoom, hud.scaled_zoom);
		EXPECT_EQ(c.tank, tank.img[0]->w) << c.zoom;
		EXPECT_EQ(c.tank, tank.img[0]->h) << c.zoom;
		EXPECT_EQ(c.build_h, tank.build->h) << c.zoom;
		EXPECT_EQ(4 * c.build_h, tank.build->w) << c.zoom;
		EXPECT_EQ(c.building, big.img->w) << c.zoom;
		EXPECT_EQ(c.explosion_h, explosion.zoomed->h) << c.zoom;
		// Strips keep their frame count: 15 explosion frames at zoom 37 are 15 * 74 = 1110 pixels
		// wide, so frames still start at multiples of the height.
		EXPECT_EQ(15 * c.explosion_h, explosion.zoomed->w) << c.zoom;
		EXPECT_EQ(c.smoke_h, smoke.zoomed->h) << c.zoom;
		EXPECT_EQ(c.rocket_h, rocket.zoomed->h) << c.zoom;
		EXPECT_EQ(8 * c.rocket_h, rocket.zoomed->w) << c.zoom;
		EXPECT_EQ(c.band, gGraphics.band_big->w) << c.zoom;
		// Blits clip to the new size.
		EXPECT_EQ(c.tank, tank.img[0]->clip_rect.w) << c.zoom;
	}
	// The type tables are global and outlive the test, while TearDown frees these surfaces, so the
	// pointers must not stay behind.
	for (int d = 0; d < 8; d++) tank.img[d] = tank.img_org[d] = nullptr;
	tank.build = tank.build_org = nullptr;
	big.img = big.img_org = nullptr;
}

}  // namespace
