#pragma once
// The confirmation before a building blows itself up: arm first, wait for the glass cover to
// slide off the destroy button, then press it. The game goes on underneath.

/// The modal dialog: true when the destroy button was released, false for Cancel or when
/// the game's selected building is gone.
bool ShowSelfDestructDialog();
