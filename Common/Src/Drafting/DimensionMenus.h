// The dimension menus' commands.
#pragma once

// The commands of the dimension menus (groups 136, 174, 176, 177, 181, 184, 186, 195 and 196).
void DimensionMenuCommand(int group, int item);
