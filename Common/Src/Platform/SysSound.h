// The system's sounds.
#pragma once

// Sounds the system's default beep.
void SYS_Beep();
// How many beeps sounded since the start; tests read it where a beep is the only answer a user gets.
int SYS_BeepCount();
