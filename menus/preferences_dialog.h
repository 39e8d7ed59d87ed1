#pragma once
// The preferences dialog of a running game (the HUD's Settings button).

/// Shows the dialog until it is closed. Not built yet: it returns at once, so the button
/// only springs back.
void ShowPreferencesDialog();
