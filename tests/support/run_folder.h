#pragma once
// The generated run folder for whole runs of the program in a test's working folder.

/// Links every entry of the generated tree into the working folder; the configuration is
/// copied and the saves folder is the run's own, so nothing the run writes reaches the tree.
/// False without a tree.
bool LinkRunFolder();
