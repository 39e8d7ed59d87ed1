#pragma once
// The vehicle and building types loaded at start-up, each with its data.xml values.

/// Loads every vehicle type; 1 loaded, 0 list file unusable, -1 a picture missing.
int LoadVehicles();
/// Loads every building type; the same results.
int LoadBuildings();
