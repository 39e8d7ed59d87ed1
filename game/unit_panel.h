#pragma once
// The game screen's unit panel, minimap and status line.

/// Redraws the status line for the field under the mouse; without force only when that
/// field changed. Nothing is shown outside a game.
void UpdateStatusLine(bool force);

/// Blanks the name and values field of the unit panel on the HUD surface (nothing is
/// selected any more).
void ClearUnitName();
