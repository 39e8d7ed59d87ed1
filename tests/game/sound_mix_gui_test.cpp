// The game's sound as a player hears it: a scripted game on the generated tree with the music
// on, mixed in real time by SDL's disk audio driver at the default volumes and recorded.
// Interface clicks over the music, two units selected, moved and changed between, and the
// loudest moments a game has (the music, a voice and two blasts at once, a unit's loop
// under them); the recording never reaches full scale, every click rises above the music,
// and no start, change or stop of the selected unit's loop makes a step in the wave. It runs
// in a child process (the tree fills the program's tables and SDL takes its audio driver
// from the environment).

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/game/scene_clicks.h"
#include "tests/game/tree_scene.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"

extern std::atomic<int32_t> gTimerCounter;

namespace {

/// The recording the disk driver writes, in the child's folder.
const char kMixFile[] = "mix.raw";
/// The mixer's rate and the frames of one mixing pass (the tree's "orv.xml").
const int kRate = 44100;
/// A jump between two samples at a loop's start or stop may pass the largest jump of the
/// wave around it by this much (about -44 dB of full scale): the wave's own movement.
const int kStepBound = 200;
/// A click's loudest 100 ms rise at least this far above the music's RMS.
const double kClickMarginDb = 3.0;

/// What the mixer did, watched after each of its passes on the audio thread: the mix it
/// handed to the driver (from the moment the watch began), the frames where the loop's
/// channel changed what it plays, where a click began on a sound channel, and which passes
/// had the music alone.
struct MixWatch {
	std::vector<int16_t> mix;
	size_t frames = 0;
	const Mix_Chunk* loop = nullptr;
	std::vector<size_t> loop_changes;
	const Mix_Chunk* sound[3] = {nullptr, nullptr, nullptr};
	std::vector<size_t> click_starts;
	std::vector<std::pair<size_t, size_t>> music_alone;
};
MixWatch gWatch;

bool IsClick(const Mix_Chunk* chunk) {
	return chunk && (chunk == gSounds.HudSwitch || chunk == gSounds.HudButton || chunk == gSounds.MenuButton ||
	                 chunk == gSounds.ObjectMenu || chunk == gSounds.Chat);
}

/// The post-mix hook: a pass sees what the main thread changed since the one before, so a
/// change begins at this pass's first frame. It leaves the sound as it is.
void WatchMix(void*, Uint8* stream, int length) {
	const size_t frames = size_t(length) / 4;
	const int16_t* const samples = reinterpret_cast<const int16_t*>(stream);
	gWatch.mix.insert(gWatch.mix.end(), samples, samples + 2 * frames);
	const Mix_Chunk* const loop = Mix_Playing(kEffectChannel) ? Mix_GetChunk(kEffectChannel) : nullptr;
	if (loop != gWatch.loop) gWatch.loop_changes.push_back(gWatch.frames);
	gWatch.loop = loop;
	for (int c = kFirstSoundChannel; c <= kLastSoundChannel; ++c) {
		const Mix_Chunk* const chunk = Mix_Playing(c) ? Mix_GetChunk(c) : nullptr;
		if (chunk != gWatch.sound[c] && IsClick(chunk)) gWatch.click_starts.push_back(gWatch.frames);
		gWatch.sound[c] = chunk;
	}
	if (Mix_Playing(-1) == 0 && Mix_PlayingMusic()) gWatch.music_alone.push_back({gWatch.frames, gWatch.frames + frames});
	gWatch.frames += frames;
}

/// The disk driver's recording: 16-bit stereo frames, left and right in turn.
std::vector<int16_t> ReadMixFile() {
	std::ifstream in(kMixFile, std::ios::binary);
	const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	std::vector<int16_t> pcm(bytes.size() / 2);
	for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
	return pcm;
}

/// Frames where either side stands at full scale: the mixer clipped the sum there.
int ClippedFrames(const std::vector<int16_t>& pcm) {
	int clipped = 0;
	for (size_t i = 0; i + 1 < pcm.size(); i += 2) clipped += std::max(std::abs(int(pcm[i])), std::abs(int(pcm[i + 1]))) >= 32767;
	return clipped;
}

/// The largest jump from frame f - 1 to frame f on either side.
int JumpAt(const std::vector<int16_t>& pcm, size_t f) {
	return std::max(std::abs(pcm[2 * f] - pcm[2 * f - 2]), std::abs(pcm[2 * f + 1] - pcm[2 * f - 1]));
}

/// How far the jump into frame f passes the largest jump of the 40 frames on either side.
int StepAt(const std::vector<int16_t>& pcm, size_t f) {
	int around = 0;
	for (size_t k = f - 40; k <= f + 40; ++k) {
		if (k != f) around = std::max(around, JumpAt(pcm, k));
	}
	return JumpAt(pcm, f) - around;
}

/// The power of frames [from, to) of both sides, as a fraction of full scale squared.
double PowerOf(const std::vector<int16_t>& pcm, size_t from, size_t to) {
	double sum = 0.0;
	for (size_t i = 2 * from; i < 2 * to && i < pcm.size(); ++i) sum += double(pcm[i]) * pcm[i];
	return to > from ? sum / (2.0 * double(to - from) * 32767.0 * 32767.0) : 0.0;
}

double ToDb(double power) {
	return power > 1e-12 ? 10.0 * std::log10(power) : -120.0;
}

/// Plays sounds through the game's own calls at this point of the script.
void PlayStep(InputScript& script, std::function<void()> play) {
	CheckStep(script, std::move(play));
}

/// Waits until the vehicle has arrived and stands.
void ArrivedStep(InputScript& script, const Vehicle* vehicle) {
	script.WaitUntil([vehicle] { return !vehicle->mjob && !vehicle->moving; });
}

/// The scene in the child.
int PlayMixScene() {
	SceneFindings findings("sound mix");
	setenv("SDL_AUDIODRIVER", "disk", 1);
	setenv("SDL_DISKAUDIOFILE", kMixFile, 1);
	// One pass of 2048 frames is 46.4 ms: the disk driver then mixes about in real time.
	setenv("SDL_DISKAUDIODELAY", "46", 1);
	if (const int failed = OpenTreeWindow(true)) return failed;
	findings.Check(SoundIsOpen() && gSounds.MenuButton && gVoices.ok1 && gSounds.exp_big1, "the mixer or the tree's sounds did not open");
	findings.Check(gSettings.MusicVol == 128 && gSettings.SoundVol == 128 && gSettings.VoiceVol == 128, "the volumes are not the defaults");
	if (findings.count) return findings.count;
	gWatch.mix.reserve(size_t(kRate) * 2 * 120);  // no allocation on the audio thread
	Mix_SetPostMix(WatchMix, nullptr);
	// The loudest background track plays on for the whole scene.
	PlayMusic(gSettings.music_path + "\\bkg2.ogg");

	InputScript script(60000);
	script.on_pump = [](int) {
		gTimerCounter.fetch_add(1);
		SDL_Delay(10);  // the game's pace in real time, for the mixer that runs in real time
	};
	script.on_exhausted = [&findings](const std::string& message) { findings.Check(false, message); };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	Engine& engine = *scene.game->engine;
	const int tank_type = FirstVehicleTypeWhere(
		[](const UnitData& d) { return d.attack_kind == 1 && d.movement_kind == MOVEMENT_GROUND && !d.is_walker; });
	const int soldier_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.is_commando != 0; });
	findings.Check(tank_type >= 0 && soldier_type >= 0, "the tree lacks a tank or an infiltrator");
	Vehicle* const tank = tank_type >= 0 ? engine.AddVehicle(20, 20, &gVehicleTypes[size_t(tank_type)], scene.red, true, false) : nullptr;
	Vehicle* const soldier = soldier_type >= 0 ? engine.AddVehicle(23, 20, &gVehicleTypes[size_t(soldier_type)], scene.red, true, false) : nullptr;
	findings.Check(tank && soldier, "the units could not be placed");
	if (findings.count) {
		EndSceneGame(scene);
		return findings.count;
	}
	scene.game->hud->CentreOnField(21, 21);

	// The music alone (the pointer resting in the map, where it scrolls nothing), then every
	// interface click over it, one by one.
	script.Move(400, 240).Hold(60);
	for (Mix_Chunk* click : {gSounds.MenuButton, gSounds.HudButton, gSounds.HudSwitch, gSounds.ObjectMenu, gSounds.Chat}) {
		PlayStep(script, [click] { PlaySound(click); });
		script.Hold(25);
	}
	// The tank selected (its voice and idle loop), driven two fields, stopped; the infiltrator
	// selected (the loop changes), walked, stopped; the tank again.
	ClickFieldStep(script, 20, 20);
	script.Hold(80);
	ClickFieldStep(script, 20, 22);
	ArrivedStep(script, tank);
	script.Hold(60);
	ClickFieldStep(script, 23, 20);
	script.Hold(80);
	ClickFieldStep(script, 23, 22);
	ArrivedStep(script, soldier);
	script.Hold(60);
	ClickFieldStep(script, 20, 22);
	script.Hold(40);
	// The loudest moments: a voice and two blasts at once over the music and the loop.
	for (Mix_Chunk* voice : {gVoices.build_done2, gVoices.clearing_mines, gVoices.destroyed_us, gVoices.ok2}) {
		PlayStep(script, [voice] {
			PlayVoice(voice);
			PlaySound(gSounds.exp_big1);
			PlaySound(gSounds.exp_small0);
		});
		script.Hold(120);
	}
	// Two ends of turn with their reports, and the game is left (the loop stops).
	EndTurnStep(script);
	script.Hold(60);
	EndTurnStep(script);
	script.Hold(60);
	LeaveStep(script);
	try {
		scene.game->Run();
	} catch (const InputScriptExhausted&) {
		findings.Check(false, "the script ran out before the game screen was left");
	}
	EndSceneGame(scene);
	InstallInputScript(nullptr);
	Delay(300);  // the loop's fade and the last voices are mixed
	StopMusic();
	// The watch stays on until the device is closed: a pass mixed after it went would be
	// in the recording but not in the watch's copy.
	SoundClose();
	Mix_SetPostMix(nullptr, nullptr);

	// The watch saw what the disk driver wrote since the watch began: the file ends with it.
	const std::vector<int16_t>& pcm = gWatch.mix;
	const std::vector<int16_t> file = ReadMixFile();
	findings.Check(file.size() >= pcm.size() && std::equal(pcm.begin(), pcm.end(), file.end() - long(pcm.size())),
		"the disk driver's recording does not end with the mix the watch saw");
	const size_t frames = pcm.size() / 2;
	findings.Check(frames > size_t(kRate) * 10, "the recording holds only " + std::to_string(frames) + " frames");
	const int clipped = ClippedFrames(pcm);
	findings.Check(clipped == 0, std::to_string(clipped) + " frames at full scale");
	// Steps where the loop started, changed or stopped.
	int worst_step = -100000;
	for (const size_t f : gWatch.loop_changes) {
		if (f < 41 || f + 41 >= frames) continue;
		const int step = StepAt(pcm, f);
		worst_step = std::max(worst_step, step);
		findings.Check(step <= kStepBound, "a step of " + std::to_string(step) + " where the loop changed at frame " + std::to_string(f));
	}
	findings.Check(gWatch.loop_changes.size() >= 6, "the loop changed only " + std::to_string(gWatch.loop_changes.size()) + " times");
	// The music's RMS where it played alone, and each click's loudest 100 ms over it.
	double music_power = 0.0;
	size_t music_frames = 0;
	for (const auto& stretch : gWatch.music_alone) {
		music_power += PowerOf(pcm, stretch.first, stretch.second) * double(stretch.second - stretch.first);
		music_frames += stretch.second - stretch.first;
	}
	const double music_db = ToDb(music_frames ? music_power / double(music_frames) : 0.0);
	findings.Check(music_frames > size_t(kRate), "the music played alone for only " + std::to_string(music_frames) + " frames");
	double weakest_click = 100.0;
	for (const size_t f : gWatch.click_starts) {
		const size_t window = kRate / 10;
		double loudest = 0.0;
		for (size_t at = f; at < f + window; at += window / 10) loudest = std::max(loudest, PowerOf(pcm, at, at + window));
		weakest_click = std::min(weakest_click, ToDb(loudest) - music_db);
		findings.Check(ToDb(loudest) >= music_db + kClickMarginDb,
			"a click at frame " + std::to_string(f) + " reaches " + std::to_string(ToDb(loudest)) + " dB over music at " + std::to_string(music_db));
	}
	findings.Check(gWatch.click_starts.size() >= 5, "only " + std::to_string(gWatch.click_starts.size()) + " clicks were heard");
	std::cerr << "sound mix: " << frames << " frames, " << clipped << " clipped, worst loop step " << worst_step << " over "
	          << gWatch.loop_changes.size() << " loop changes, music RMS " << music_db << " dB, weakest click "
	          << weakest_click << " dB above it" << std::endl;
	return findings.count;
}

using SoundMixTest = FolderTest;

TEST_F(SoundMixTest, MusicVoicesClicksAndLoopsMixWithoutClippingOrSteps) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin(PlayMixScene, 240));
}

}  // namespace
