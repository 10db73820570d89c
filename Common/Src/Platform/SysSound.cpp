// The system's sounds.
#include "Platform/SysSound.h"

// Minimal until the platform's sounds are built: it will ring the desktop's default beep.
void SYS_Beep() {}
