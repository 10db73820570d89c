// The dialog manager's state.
#include "UserIo/DialogBase.h"

uint8_t gCommandState = 0;
