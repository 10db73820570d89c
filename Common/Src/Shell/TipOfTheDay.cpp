// The tip of the day.
#include "Shell/TipOfTheDay.h"

// Minimal until the tip of the day is built: it will show the next tip from the tips file.
void ShowTipOfTheDay(int) {}
