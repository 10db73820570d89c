// The dimension menus: their commands, which change the defaults or the selected dimensions, and their
// check marks, which follow the selection.
#pragma once

#include <cstdint>

class DimensionEntity;

// The commands of the dimension menus (groups 136, 174, 176, 177, 181, 184, 195 and 196).
void OnDimensionMenu(int group, int item);
// Rebuilds the style sub-menu from the style table and sets every check mark of the dimension menus.
void RefreshDimensionMenus();
// The first selected dimension that is not angular, else the first selected angular one, else null; the
// first selected angular one also goes to *angular when asked.
DimensionEntity* FindSelectedDimension(DimensionEntity** angular);
