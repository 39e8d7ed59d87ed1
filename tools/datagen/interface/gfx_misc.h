#pragma once
// The small pictures of gfx/: cursors, player colours, resource marks, build bands,
// foundations, exit markers, player kinds, the self-destruct dialog and the command menu.

class Output;
struct Fonts;

bool WriteCursors(Output& out);
bool WriteMapMarks(Output& out);
bool WriteMenuPieces(Output& out, const Fonts& fonts);
