#include "core/sound.h"

#include <SDL_mixer.h>

#include "core/log.h"
#include "core/settings.h"

static bool gMixerOpen = false;

int SoundInit(int frequency, int chunk_size) {
	if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, chunk_size) != 0) {
		LogWrite(std::string("Could not open audio mixer: ") + Mix_GetError(), LOG_WARNING);
		return 0;
	}
	gMixerOpen = true;
	return 1;
}

void SoundClose() {
	if (!gSettings.Enabled || !gMixerOpen) return;
	Mix_CloseAudio();
	gMixerOpen = false;
}

// Stand-ins until music, sounds and voices are read: each step reports its failure.

int LoadMusic(const std::string&) {
	LogWriteText("Music is not read by this build", LOG_ERROR);
	return 0;
}

int LoadSounds(const std::string&) {
	LogWriteText("Sounds are not read by this build", LOG_ERROR);
	return 0;
}

int LoadVoices(const std::string&) {
	LogWriteText("Voices are not read by this build", LOG_ERROR);
	return 0;
}
