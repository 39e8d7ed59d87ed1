#pragma once
// The transfer dialog that vehicles and store buildings share: the sender and its receiver
// side by side, the amount with its arrow, the receiver's gauge, and Cancel and Done. The
// game goes on under it.

#include <functional>
#include <string>

struct BuildingType;
struct VehicleType;
struct SDL_Surface;

/// What the dialog shows of one side: the type's unscaled picture, shrunk by the divisor,
/// over the owner's colour when coloured, and the type's name.
struct TransferSide {
	SDL_Surface* picture = nullptr;
	int divisor = 2;
	bool coloured = true;
	std::string name;
};

/// A vehicle type's side: its first picture shrunk to half over the owner's colour.
TransferSide VehicleTransferSide(const VehicleType& type);
/// A building type's side: its picture shrunk to a quarter for a 2x2 type, else to half,
/// without the owner's colour under a walkable one.
TransferSide BuildingTransferSide(const BuildingType& type);

/// The dialog's two sides and their stores of the material (store kind 1 metal, 2 oil,
/// 3 gold); the amount moves from the sender to the receiver.
struct TransferView {
	int store_kind = 1;
	TransferSide sender;
	TransferSide receiver;
	int sender_stored = 0;
	int sender_capacity = 0;
	int receiver_stored = 0;
	int receiver_capacity = 0;
};

/// Draws the gauge of the material with the length in pixels (clamped to the gauge).
void DrawTransferBar(int store_kind, int length);
/// Clamps the amount to both stores and draws the numbers, the arrow and the gauge.
void DrawTransferValues(const TransferView& view, int& amount);
/// Runs the dialog until Cancel or Done is let go, or still_open (asked before and after
/// every step of the game under it) says no. True for Done, with the amount chosen.
bool RunTransferDialog(const TransferView& view, const std::function<bool()>& still_open, int& amount);
