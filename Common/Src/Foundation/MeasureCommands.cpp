// The measure and inquire commands.
#include "Foundation/MeasureCommands.h"

// Minimal until the measure commands are built: it will set the measure menu's states from the selection.
void UpdateMeasureMenu() {}

// Minimal until the measure commands are built: it will measure or inquire by the item.
void RunMeasureCommand(int) {}
