#include "core/graphics_loader.h"

#include "core/log.h"

// Stand-ins until the pictures are read: each step reports its failure.

int LoadGraphics(const std::string&) {
	LogWriteText("Interface pictures are not read by this build", LOG_ERROR);
	return 0;
}

int LoadEffects(const std::string&) {
	LogWriteText("Effect pictures are not read by this build", LOG_ERROR);
	return 0;
}

int LoadTerrain(const std::string&) {
	LogWriteText("Terrain is not read by this build", LOG_ERROR);
	return 0;
}
