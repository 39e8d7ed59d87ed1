#pragma once
// Every rectangle the game cuts from a sheet picture, with what it shows. The sheets are
// drawn from this table and checked against it, so a sheet is never smaller than a cut.

#include <string>
#include <utility>
#include <vector>

#include "image.h"

enum CellKind {
	CELL_AREA,        ///< only checked; the sheet's own drawing covers it
	CELL_BUTTON,      ///< released button face (label drawn by the game unless given)
	CELL_BUTTON_DOWN, ///< pressed button face
	CELL_TOGGLE_OFF,  ///< HUD toggle, off: dark lamp
	CELL_TOGGLE_ON,   ///< HUD toggle, on: lit lamp
	CELL_RECESS,      ///< dark display box
	CELL_SYMBOL,      ///< small value symbol, lit
	CELL_SYMBOL_EMPTY,///< small value symbol, used up
	CELL_BIG_SYMBOL,  ///< large value symbol
	CELL_BAR,         ///< horizontal fill bar; param names the material
	CELL_GAUGE,       ///< vertical fill gauge; param names the material
	CELL_ICON,        ///< a picture named by param (arrow, lock, check box, ...)
};

struct SheetCell {
	const char* sheet;  ///< file name in gfx/
	int x, y, w, h;
	CellKind kind;
	const char* param;  ///< icon, label or material
};

/// The whole table, in drawing order.
const std::vector<SheetCell>& SheetCells();
/// Smallest size that holds every cell of a sheet.
std::pair<int, int> SheetMinimum(const std::string& sheet);
/// True when every cell of the sheet lies inside img; each miss is reported on stderr.
bool CheckSheet(const std::string& sheet, const Image& img);
