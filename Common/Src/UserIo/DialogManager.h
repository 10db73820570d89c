// The toolkit's list of open dialogs and what is done to all of them at once.
#pragma once

#include <cstdint>

class vekEvent;

// Over the open palettes and modeless dialogs, last to first: mode -1 forgets each one's saved
// placement, lays it out anew and closes it; mode 0 hides and mode 1 shows them.
void RefreshAllDialogs(int16_t mode);
// Moves every dialog back onto the screen (after the display changed).
void KeepAllDialogsOnScreen();
// Dispatches the event to every dialog with the dialog's own id.
void BroadcastDialogEvent(vekEvent& event);
