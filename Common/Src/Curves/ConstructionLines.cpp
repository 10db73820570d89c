// Construction lines through a point.
#include "Curves/ConstructionLines.h"

#include "Curves/LineEntity.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

constexpr int kUndoTextConstructionLine = 316;

// The width of the current view's box: the lines reach this far on each side of their point.
double ViewWidth() {
    return gCurrentView ? gCurrentView->viewMax.x - gCurrentView->viewMin.x : 100.0;
}

} // namespace

LineEntity* MakeConstructionLineThroughPoint(int mode, const Vec3& point) {
    if (mode != 1 && mode != 2 && mode != 10)
        return nullptr;
    Vec3 x{1, 0, 0}, y{0, 1, 0};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(x);
        gCurrentCoordSystem->GetYAxis(y);
    }
    const double w = ViewWidth();
    Vec3 ends[2];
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
