// Test entry: every test runs headless on SDL's dummy drivers.

#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
