#pragma once
// Reading a unit type's "data.xml": its identity checks against the list file and the
// other types, then the walk over the fixed list of value nodes. Every value sits in one
// attribute named after its kind (YN, Num, Text, Fd or Const); a value under another kind
// than the node's own is passed over silently, a node without any is reported.

#include <string>

#include "core/platform.h"

/// Reads the type's "data.xml" from directory (which ends with a backslash) into the
/// record at index of gVehicleTypes (vehicle set) or gBuildingTypes; expected is the list
/// file's num of the entry. The record holds its defaults already. An ID text without a
/// blank has no second number, which then reads as 0.
void ReadUnitData(int index, const std::string& directory, bool vehicle, int expected);
/// ReadUnitData of a data.xml that was read (and parsed) already: read is how reading it
/// ended and doc what it holds.
void ReadUnitDataFrom(TiXmlDocument& doc, XmlFileResult read, int index, const std::string& directory, bool vehicle,
                      int expected);
/// The C library's decimal reading of the text in the "C" locale; no number gives 0.0.
double ReadFloatAttribute(const std::string& text);
/// The text with every backslash-n pair turned into a line break.
std::string ReplaceLineBreaks(const std::string& text);
/// The two numbers of an ID text "a b": a from the start, b from the first blank on.
void ReadIdText(const std::string& text, int& first, int& second);
