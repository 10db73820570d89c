// The command state.
#include "Shell/CommandState.h"

int16_t gCommandState = 0;
