// The entity context menu.
#include "Shell/EntityContextMenu.h"

// Minimal until the entity context menu is built: it will hit-test the pixel and show the entity's or
// the drawing area's menu; here no menu opens.
void ShowEntityContextMenu(int32_t, int32_t) {}
