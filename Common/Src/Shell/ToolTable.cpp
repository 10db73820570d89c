// The tool table: runs the tool of a tool-bar item.
#include "Shell/ToolTable.h"

#include "UserIo/PointInput.h"

// Minimal until the tool table is built: it will run the item's tool with its sub-tool; here every
// item waits for the next command as the Select tool does while nothing is picked.
void RunToolPaletteItem(int16_t /*item*/, int16_t /*previous*/) {
    WaitForCommand();
}
