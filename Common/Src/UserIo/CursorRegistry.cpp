// The named cursor registry.
#include "UserIo/CursorRegistry.h"

CursorRegistry* gCursors = nullptr;

// Minimal until the cursor registry is built: it will make the id's cursor from its resource or images;
// no id is registered yet.
SysCursor* CursorRegistry::GetHandle(int32_t) {
    return nullptr;
}
