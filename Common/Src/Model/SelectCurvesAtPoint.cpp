// The curves near one clicked place as the selection's records, for the one-click pick of two curves at
// their corner.
#include "Model/SelectionSet.h"

#include "Model/AppState.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

constexpr int32_t kCurvesAtPointAperture = 12;

// The distance of two world points in the current view, in pixels (model units without a view).
double PixelsBetweenPoints(const Vec3& a, const Vec3& b) {
    if (!gCurrentView)
        return PointDistance(a, b);
    double ax = 0, ay = 0, bx = 0, by = 0;
    gCurrentView->WorldToScreenF(a.x, a.y, a.z, &ax, &ay);
    gCurrentView->WorldToScreenF(b.x, b.y, b.z, &bx, &by);
    return std::hypot(ax - bx, ay - by);
}

} // namespace

int32_t SelectionSet::CollectCurvesAtPoint(const SelectRequest& request, const Vec3& click) {
    FillCurvesByDistance(request, click);
    const double aperture = gSnapManager ? gSnapManager->hitRadius : kCurvesAtPointAperture;
    const int32_t wanted = request.picksWanted > 0 ? request.picksWanted : recordCount;
    int32_t kept = 0;
    // The records come nearest first: the first one too far ends the list.
    while (kept < recordCount && kept < wanted &&
           PixelsBetweenPoints(records[static_cast<size_t>(kept)].hitPoints[0], click) <= aperture)
        ++kept;
    for (int32_t i = kept; i < recordCount; ++i)
        ResetPickRecord(records[static_cast<size_t>(i)]);
    recordCount = kept;
    return recordCount;
}

bool SelectionSet::PickCurvesAtPoint(SelectRequest& request) {
    recordCount = 0;
    while (!gCommandState && SYS_FrameExists()) {
        Vec3 point{0, 0, 0};
        int16_t button = 0, key = 126;
        GetWorldPoint(&point, &button, &key, 1);
        if (gCommandState || !button)
            continue;
        CollectCurvesAtPoint(request, point);
        break;
    }
    // The click is used up here, not by the loop that waits underneath.
    while (!gCommandState && DrainMouseMessages() != 0 && SYS_FrameExists()) {
    }
    return recordCount > 0 && !gCommandState;
}
