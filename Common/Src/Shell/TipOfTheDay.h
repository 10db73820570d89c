// The tip of the day.
#pragma once

// Shows the next tip (mode 0 at start-up, unless the user switched it off).
void ShowTipOfTheDay(int mode);
