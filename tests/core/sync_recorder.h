#pragma once
// Watches which files and folders the program asks the system to write to the disk: the
// test program's own fsync stands in front of the C library's, notes the path of each
// descriptor while a record runs, and hands the call on.

#include <string>
#include <vector>

/// Starts a fresh record of the paths given to fsync.
void StartSyncRecord();
/// Ends the record; the paths in call order.
std::vector<std::string> StopSyncRecord();
