#include "menus/hot_seat.h"

// The hot-seat set-up screens are not built yet: the set-up is abandoned at once.
void RunHotSeatGame() {}
