// The toolkit's list of open dialogs.
#pragma once

#include <cstdint>

// Mode 0 resets the open dialogs: each has its saved placement section deleted and is closed.
void RefreshAllDialogs(int16_t mode);
