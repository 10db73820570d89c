// The named cursor registry: every cursor of the program by name and id, made on first use.
#pragma once

#include <cstdint>

struct SysCursor;

class CursorRegistry {
public:
    // The native cursor of the id (made on first use), or null for an id that is not registered.
    SysCursor* GetHandle(int32_t id);
};

extern CursorRegistry* gCursors;
