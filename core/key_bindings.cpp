#include "core/key_bindings.h"

#include "core/log.h"

// Stand-in until the key bindings are read.
int LoadKeys() {
	LogWriteText("Key bindings are not read by this build", LOG_ERROR);
	return 0;
}
