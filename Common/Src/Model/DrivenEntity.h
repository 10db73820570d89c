// The test that keeps a curve driven by another entity from being moved or edited by hand.
#pragma once

#include <cstdint>

class DrawingEntity;

// 1 when another live entity drives the curve or polygon through a link (an aux view's own members and
// a bill of materials do not drive). Without report, polygons and kernel NURB curves of subtype 10 are
// never driven; with report a warning box is shown and the answer is 1.
int16_t IsDrivenEntity(DrawingEntity* entity, int report);
// The same test under the name the edit dialogs use.
inline bool IsLockedByLink(DrawingEntity* entity, bool warn) {
    return IsDrivenEntity(entity, warn ? 1 : 0) != 0;
}
