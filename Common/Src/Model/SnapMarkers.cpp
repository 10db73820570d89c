// The tangent and perpendicular markers that the line tools draw at constrained line ends, with the same
// inverting pen as the snap marker, so that drawing one again takes it away.
#include "Model/SnapManager.h"

#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"

void SnapManager::DrawSnapMarker(int, int32_t x, int32_t y, int code) const {
    if (!gAppState || gAppState->currentWindow < 0 || x < 0 || y < 0)
        return;
    DrawingContextScope scope(SYS_GetWindowContext(gAppState->currentWindow));
    if (!gCurrentDC)
        return;
    // Erasing is drawing again: the pen inverts either way.
    SYS_SetColorIndex(0);
    SYS_SetPen(2, 1, 1);
    if (code == SnapTangent) {
        // A small circle resting on a line.
        SYS_FillEllipse(5, x - 4, y - 8, x + 5, y + 1, 0);
        SYS_DrawLine(x - 8, y + 1, x + 9, y + 1);
    } else if (code == SnapPerpendicular) {
        // A right angle on a base line.
        SYS_DrawLine(x - 7, y + 1, x + 8, y + 1);
        SYS_DrawLine(x, y + 1, x, y - 7);
        SYS_DrawLine(x, y - 3, x + 4, y - 3);
        SYS_DrawLine(x + 4, y - 3, x + 4, y + 1);
    }
    SYS_SetPen(1, 1, 1);
}
