#pragma once
// The set-up screens' tests: the headless window of ScreenTest, with the tree's fonts and
// English texts where a test looks at labels, and screenshots of what a player would see.

#include <string>
#include <vector>

#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "tests/menus/screen_fixture.h"
#include "tests/menus/screenshot.h"

/// The tree's interface pictures, loaded once for the whole test program (and kept, like
/// the game keeps them); null when they cannot be loaded.
inline const GraphicsSet* TreeGraphics() {
	static GraphicsSet* tree = nullptr;
	static bool tried = false;
	if (!tried) {
		tried = true;
		const GraphicsSet kept = gGraphics;
		gGraphics = GraphicsSet();
		if (LoadGraphics(std::string(ORV_TREE_DIR) + "/gfx") == 1) tree = new GraphicsSet(gGraphics);
		gGraphics = kept;
		// Tests put colours of their own in place; the loaded ones stay held here.
		static std::vector<SDL_Surface*> colours;
		for (int i = 0; i < kPlayerColourCount; ++i) {
			colours.push_back(gColourSurfaces[i]);
			colours.push_back(gColourRasterSurfaces[i]);
		}
	}
	return tree;
}

class SetupTest : public ScreenTest {
protected:
	void SetUp() override {
		ScreenTest::SetUp();
		saved_language = gLanguagePack;
	}
	void TearDown() override {
		gLanguagePack = saved_language;
		ScreenTest::TearDown();
	}

	/// The tree's fonts and its English texts; false without a tree.
	bool UseTreeText() {
		if (!UseTreeFonts()) return false;
		LinkTree("languages");
		return gLanguagePack.SetLanguage("ENG") == 0 && gLanguagePack.ReadLanguagePack() == 0;
	}

	/// UseTreeText, and the tree's pictures in place of the stand-ins, so that a screenshot
	/// shows what a player sees; false without a tree.
	bool UseTreeLook() {
		if (!UseTreeText()) return false;
		LinkTree("gfx");
		const GraphicsSet* tree = TreeGraphics();
		if (!tree) return false;
		SDL_Surface* const dialog = gGraphics.dialog;
		gGraphics = *tree;
		// The fixture frees a dialog picture that is not its own.
		gGraphics.dialog = dialog;
		return true;
	}

private:
	LanguagePack saved_language;
};
