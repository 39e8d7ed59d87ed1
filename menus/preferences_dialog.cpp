#include "menus/preferences_dialog.h"

// The dialog's screen comes with the other in-game dialogs; until then Settings does nothing.
void ShowPreferencesDialog() {}
