// The system's sounds.
#pragma once

// Sounds the system's default beep.
void SYS_Beep();
