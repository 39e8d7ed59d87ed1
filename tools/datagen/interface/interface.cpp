// The interface part of the data tree: root files, fonts, interface graphics, effects,
// terrain, maps and the contact sheet.

#include "generators.h"

#include <cstdio>

#include "data_tree.h"
#include "interface/effects.h"
#include "interface/fonts.h"
#include "interface/gfx_misc.h"
#include "interface/hud.h"
#include "interface/maps.h"
#include "interface/root_files.h"
#include "interface/screens.h"
#include "interface/output.h"

// Fonts are made first because several later steps draw with them, and the contact sheet comes
// last because it shows the pictures that the steps before it recorded in out. A failing step
// prints a message and the next one still runs.
void GenerateInterface(DataTree& tree) {
	Output out(tree);
	const Fonts fonts = MakeFonts(out);
	if (!fonts.ok) std::fprintf(stderr, "datagen: the fonts are incomplete\n");
	if (!WriteRootFiles(out, fonts)) std::fprintf(stderr, "datagen: the root files are incomplete\n");
	// The || stops at the first failure: if the cursors fail, the map marks and menu pieces are
	// not written.
	if (!WriteCursors(out) || !WriteMapMarks(out) || !WriteMenuPieces(out, fonts)) std::fprintf(stderr, "datagen: gfx is incomplete\n");
	if (!WriteScreens(out, fonts)) std::fprintf(stderr, "datagen: the screens are incomplete\n");
	if (!WriteEffects(out)) std::fprintf(stderr, "datagen: the effects are incomplete\n");
	if (!WriteTerrainAndMaps(out)) std::fprintf(stderr, "datagen: the terrain or the maps are incomplete\n");
	if (!WriteHud(out, fonts)) std::fprintf(stderr, "datagen: the HUD pictures are incomplete\n");
	out.ContactSheet(fonts.small);
}
