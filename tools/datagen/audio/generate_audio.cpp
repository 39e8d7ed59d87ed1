// music/, sounds/ and voices/ of the data tree, made side by side.

#include <functional>
#include <thread>

#include "audio/audio_parts.h"
#include "data_tree.h"
#include "generators.h"

void GenerateAudio(DataTree& tree) {
	std::thread voices(GenerateVoices, std::ref(tree));
	std::thread sounds(GenerateSounds, std::ref(tree));
	GenerateMusic(tree);
	voices.join();
	sounds.join();
}
