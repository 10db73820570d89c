// The dispatch of menu commands to the handler of their command group.
#include "Shell/MenuCommand.h"

// Minimal until the immediate menu commands are built: it will call the handler of the command's group.
int32_t MenuCommand(int16_t, int16_t) {
    return 0;
}
