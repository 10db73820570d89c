// Printing and the screen resolution.
#include "Platform/SysPrint.h"

int16_t SYS_GetScreenDpi() {
    return 85;
}
