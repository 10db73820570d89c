// Construction lines through a point.
#include "Curves/ConstructionLines.h"

#include "Curves/LineEntity.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

constexpr int kUndoTextConstructionLine = 316;
constexpr int kUndoTextDraggedLine = 302;

// The width of the current view's box: the lines reach this far on each side of their point.
double ViewWidth() {
    return gCurrentView ? gCurrentView->viewMax.x - gCurrentView->viewMin.x : 100.0;
}

} // namespace

namespace {

// The line's two ends through the point, along the mode's direction; false for another mode.
bool ConstructionLineEnds(int mode, const Vec3& point, Vec3 ends[2]) {
    if (mode != 1 && mode != 2 && mode != 10)
        return false;
    Vec3 x{1, 0, 0}, y{0, 1, 0};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(x);
        gCurrentCoordSystem->GetYAxis(y);
    }
    const double w = ViewWidth();
    if (mode == 10) {
        // At 45 degrees in the work plane, grown by twice the view width at both ends.
        const double h = std::sqrt(0.5);
        const Vec3 u = h * x + h * y;
        const Vec3 d = (2.0 * w) * u;
        ends[0] = point - d;
        ends[1] = point + u + d;
    } else {
        const Vec3 q = w * (mode == 1 ? x : y);
        ends[0] = point - q;
        ends[1] = point + q;
    }
    return true;
}

} // namespace

LineEntity* MakeConstructionLineThroughPoint(int mode, const Vec3& point) {
    Vec3 ends[2];
    if (!ConstructionLineEnds(mode, point, ends))
        return nullptr;
    auto* line = new LineEntity();
    line->MakeConstructionLine();
    line->SetPoints(ends, 2);
    line->Regenerate();
    return line;
}

LineEntity* MakeConstructionLine(const Vec3& p, const Vec3& q) {
    const Vec3 d = q - p;
    const double length = d.Length();
    if (!(length > 1e-12))
        return nullptr;
    const Vec3 reach = ((2.0 * ViewWidth()) / length) * d;
    const Vec3 ends[2] = {p - reach, q + reach};
    auto* line = new LineEntity();
    line->MakeConstructionLine();
    line->SetPoints(ends, 2);
    line->Regenerate();
    return line;
}

int ConstructionLineThroughPoint(int mode, const Vec3& start, const Vec3&) {
    if (!gDrawing)
        return 0;
    LineEntity* line = MakeConstructionLineThroughPoint(mode, start);
    if (!line)
        return 0;
    EntityListNode* front = gDrawing->head;
    gDrawing->InsertEntityBefore(front, line);
    line->Display(1);
    BeginUndo(StringRef(kUndoTextConstructionLine).GetText());
    line->RecordUndo(4, 0);
    EndUndo();
    return 1;
}

namespace {

bool gConstructionLineToolRuns = false;

bool MovedFrom(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 || std::fabs(a.z - b.z) >= 1e-6;
}

} // namespace

void ConstructionLineTool(int code) {
    if (gConstructionLineToolRuns || (code != 2 && code != 3))
        return;
    gConstructionLineToolRuns = true;
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, true);
    // The tool's codes 2 and 3 are the lines through a point along X (1) and Y (2).
    const int mode = code == 2 ? 1 : 2;
    LineEntity* line = nullptr;
    Vec3 at;
    while (!gCommandState && SYS_FrameExists()) {
        int32_t count = 1;
        int16_t button = 0;
        Vec3 points[2] = {gLastPoint, gLastPoint};
        GetPointWithPreview(&count, points, 0, &button, 0, nullptr);
        if (gCommandState)
            break;
        if (!line || MovedFrom(points[0], at)) {
            Vec3 ends[2];
            ConstructionLineEnds(mode, points[0], ends);
            // Drawn inverted, so that drawing it again at its old place takes it away.
            if (line) {
                line->Display(kDrawInvert);
            } else {
                line = new LineEntity();
                line->MakeConstructionLine();
            }
            line->SetPoints(ends, 2);
            line->Regenerate();
            at = points[0];
            line->Display(kDrawInvert);
        }
        if (button)
            break;
    }
    // The click is used up here, not by the command that waits underneath.
    while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
    }
    if (line) {
        line->Display(kDrawInvert);
        if (gCommandState || !gDrawing) {
            delete line;
        } else {
            EntityListNode* front = gDrawing->head;
            gDrawing->InsertEntityBefore(front, line);
            line->Display(kDrawNormal);
            BeginUndo(StringRef(kUndoTextDraggedLine).GetText());
            line->RecordUndo(4, 0);
            EndUndo();
        }
    }
    gConstructionLineToolRuns = false;
}
