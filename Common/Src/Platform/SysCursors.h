// Mouse cursors for the named cursor registry: made from images, loaded by code, shown and destroyed.
#pragma once

#include "Platform/SysHandles.h"

// A 32 x 32 cursor: the base image with its bottom-right corner on the cursor's bottom-right corner,
// the overlay blended over the top-left corner by its alpha; parts outside 32 x 32 are cut off.
// Null when both images are null. The name is not used.
SysCursor* SYS_MakeCursor(const char* name, const SysBitmap* overlay, const SysBitmap* base, int hotX,
                          int hotY);

// The cursor of a cursor code of the program's resources or the system's (an arrow with a question mark
// for a code without a cursor). The caller owns it.
SysCursor* SYS_LoadCursorByCode(int code);

// Shows the cursor (null: the standard arrow); returns the cursor shown before.
SysCursor* SYS_SetCursor(SysCursor* cursor);
// The cursor last shown with SYS_SetCursor (null: the standard arrow).
SysCursor* SYS_GetCursor();

// Destroys a non-null cursor and nulls the reference.
void SYS_DestroyCursor(SysCursor*& cursor);
