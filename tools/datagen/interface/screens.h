#pragma once
// Menu backgrounds, dialog pictures and the menu button sheets.

class Output;
struct Fonts;

bool WriteScreens(Output& out, const Fonts& fonts);
