#pragma once
// The key bindings: one SDL key code per action, read from "keys.xml".

/// Reads "keys.xml" into the key globals; 1 when the step is done.
int LoadKeys();
