#pragma once
// Whole runs on the generated data tree: its entries linked into the test's working folder.

/// Links every entry of the generated tree into the working folder; the configuration is
/// copied, so nothing the run writes reaches the tree. False without a tree.
bool LinkWholeTree();
