// The measure and inquire commands.
#pragma once

// Sets the enabled and checked states of the measure menu's items from the selection.
void UpdateMeasureMenu();
// Runs the measure or inquire command of the Measure menu's item.
void RunMeasureCommand(int item);
