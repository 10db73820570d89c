// The toolkit's list of open dialogs.
#include "UserIo/DialogManager.h"

// Minimal until the dialog manager is built: no toolkit dialog exists yet.
void RefreshAllDialogs(int16_t) {}
