#pragma once
// The files in the root of the tree: the player's settings, the key bindings, the
// credits text, the splash picture and the window icon.

class Output;
struct Fonts;

bool WriteRootFiles(Output& out, const Fonts& fonts);
