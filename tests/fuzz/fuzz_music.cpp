// Fuzzes the music list reader with arbitrary "music.xml" contents beside two track files
// the documents may name. The files and the log are written into the working folder, so it
// is run from a scratch folder.

#include <cstdint>
#include <cstdio>

#include <sys/stat.h>

#include "core/log.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/string_list.h"
#include "tests/fuzz/fuzz_input.h"

/// The folder and the two tracks, made once.
static bool Prepare() {
	mkdir("music", 0755);
	return WriteFuzzInput("music/bkg1.ogg", "x", 1) && WriteFuzzInput("music/bkg2.ogg", "x", 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	static const bool prepared = Prepare();
	if (!prepared || !WriteFuzzInput("music/music.xml", data, size)) return 0;
	LogRestart();
	gSettings.Enabled = true;
	gLoadStatus = LOAD_RUNNING;
	if (LoadMusic("music") == 1) {
		if (!gMusicList || gMusicList->count > 999) __builtin_trap();
		// No mixer is open: choosing a track must stay harmless.
		StartRandomMusic();
	}
	return 0;
}
