// The spoken unit reports: a calm military computer voice over a field radio, rendered by
// the speech synthesiser and filtered into a narrow, slightly gritty radio band.

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "audio/levels.h"
#include "audio/audio_parts.h"
#include "audio/sound_kit.h"
#include "data_tree.h"

namespace {

/// One report: its file in voices/ and what the computer says.
struct VoiceLine {
	const char* name;
	const char* text;
};

/// Every report the game plays, in the order the game loads them.
constexpr VoiceLine kVoiceLines[] = {
	{"no_path1", "No path found."},
	{"no_path2", "Destination unreachable."},
	{"build_done1", "Construction complete."},
	{"build_done2", "Work finished. Awaiting orders."},
	{"no_speed", "No movement left."},
	{"status_red", "Critical damage!"},
	{"status_yellow", "Unit damaged."},
	{"clearing", "Clearing the area."},
	{"low_ammo1", "Ammunition low."},
	{"low_ammo2", "Out of ammunition."},
	{"ok1", "Ready."},
	{"ok2", "Awaiting orders."},
	{"ok3", "Standing by."},
	{"wachposten", "On sentry duty."},
	{"transfer_done", "Transfer complete."},
	{"loaded", "Unit loaded."},
	{"repaired", "Repairs complete."},
	{"laying_mines", "Laying mines."},
	{"clearing_mines", "Clearing mines."},
	{"research_complete", "Research complete."},
	{"unit_stolen", "Enemy unit captured."},
	{"unit_disabled", "Enemy unit disabled."},
	{"commando_detected", "Our infiltrator has been spotted."},
	{"disabled", "Unit disabled."},
	{"saved", "Game saved."},
	{"start_none", "New turn."},
	{"start_one", "New turn. One unit finished."},
	{"start_more", "New turn. Several units finished."},
	{"detected1", "Enemy unit detected."},
	{"detected2", "Hidden enemy revealed."},
	{"attacking_us", "We are under attack!"},
	{"destroyed_us", "Unit destroyed."},
};

/// The speech library is one global engine: every use goes through this lock.
std::mutex gSpeechLock;
/// Where the synthesis callback puts the samples of the phrase being spoken.
std::vector<short>* gSpeechSink = nullptr;

/// Synthesis callback: collects the samples; returning 0 asks for more.
int CollectSpeech(short* wav, int count, espeak_EVENT*) {
	if (wav && count > 0 && gSpeechSink) gSpeechSink->insert(gSpeechSink->end(), wav, wav + count);
	return 0;
}

/// Cuts the near-silent lead-in and tail the synthesiser leaves around a phrase.
Wave TrimSilence(const std::vector<short>& pcm) {
	size_t a = 0, b = pcm.size();
	while (a < b && std::abs(pcm[a]) < 200) ++a;
	while (b > a && std::abs(pcm[b - 1]) < 200) --b;
	Wave w;
	for (size_t i = a; i < b; ++i) w.push_back(float(pcm[i] / 32768.0));
	return w;
}

/// Band-limits the voice like a field radio and frames it with the set's squelch clicks.
Wave RadioFilter(const Wave& dry, Rng& rng) {
	Wave voice = dry;
	HighPass(voice, 320.0);
	HighPass(voice, 320.0);
	LowPass(voice, 3400.0);
	LowPass(voice, 3400.0);
	Saturate(voice, 1.8);
	const double len = TimeOf(voice.size()) + 0.16;
	Wave w = Noise(len, rng);  // the carrier's hiss under the words
	BandPass(w, 1800.0, 0.7);
	Scale(w, 0.02);
	MixInto(w, voice, 1.0, 0.08);
	MixInto(w, Click(2400.0, 0.004, rng), 0.35, 0.0);
	MixInto(w, Click(2000.0, 0.004, rng), 0.3, len - 0.05);
	Fade(w, 0.005, 0.02);
	return w;
}

/// Starts the synthesiser with the fixed voice the reports use; false when it is missing.
bool StartSpeech() {
	if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT) != kSoundRate) {
		std::fprintf(stderr, "datagen: speech synthesiser unavailable or not at %d Hz\n", kSoundRate);
		return false;
	}
	espeak_SetSynthCallback(CollectSpeech);
	if (espeak_SetVoiceByName("en-us+m3") != EE_OK && espeak_SetVoiceByName("en") != EE_OK) {
		std::fprintf(stderr, "datagen: no English voice for the speech synthesiser\n");
		espeak_Terminate();
		return false;
	}
	// Fixed delivery: a steady, slightly low and flat computer voice.
	espeak_SetParameter(espeakRATE, 150, 0);
	espeak_SetParameter(espeakPITCH, 38, 0);
	espeak_SetParameter(espeakRANGE, 25, 0);
	espeak_SetParameter(espeakVOLUME, 100, 0);
	espeak_SetParameter(espeakWORDGAP, 0, 0);
	return true;
}

/// Speaks one phrase into 16-bit samples at kSoundRate; empty when the synthesiser fails.
std::vector<short> Speak(const char* text) {
	std::vector<short> pcm;
	gSpeechSink = &pcm;
	const espeak_ERROR e = espeak_Synth(text, std::strlen(text) + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr);
	espeak_Synchronize();
	gSpeechSink = nullptr;
	if (e != EE_OK) pcm.clear();
	return pcm;
}

}  // namespace

void GenerateVoices(DataTree& tree) {
	std::lock_guard<std::mutex> guard(gSpeechLock);
	if (!StartSpeech()) return;
	for (const VoiceLine& line : kVoiceLines) {
		const Wave dry = TrimSilence(Speak(line.text));
		if (dry.empty()) {
			std::fprintf(stderr, "datagen: speech synthesis failed for %s\n", line.name);
			continue;
		}
		Rng rng(SeedOf(line.name));
		tree.WriteBytes(std::string("voices/") + line.name + ".wav", ToLevelledWav(RadioFilter(dry, rng), SC_VOICE, std::string("voices/") + line.name));
	}
	espeak_Terminate();
}
