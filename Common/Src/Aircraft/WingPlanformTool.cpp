/*
 * Draws a wing or tail outline at a picked point, turn after turn, until the command is
 * interrupted. WingCommand sets up the quick bar and loops; a turn picks the origin, fills a fresh
 * planform record through the settings file and the dialog, has the five outline points computed
 * and hands them on to be drawn as lines. The plane choice is read between turns and reaches the
 * geometry as a normal vector. The undo group is opened after the dialog is accepted, so a turn
 * given up earlier records none.
 */
#include "Aircraft/WingPlanformTool.h"

#include "Aircraft/SailvanePoints.h"
#include "Aircraft/SailvaneTools.h"
#include "Aircraft/WingPlanform.h"
#include "Curves/LineEntity.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <new>

namespace {

constexpr uint32_t kWingPlaneLabel = 48;
constexpr uint32_t kWingPrompt = 53;
constexpr uint32_t kWingUndo = 54;
// The labels of the root chord, trailing edge, tip chord and leading edge.
constexpr uint32_t kWingFirstLabel = 5765;
constexpr double kWingDegree = 0.017453292519943295;

} // namespace

Vec3 WingPlaneNormal(int16_t choice) {
    switch (choice) {
    case 2:
        return Vec3{0, 1, 0};
    case 3:
        return Vec3{1, 0, 0};
    case 4: {
        Vec3 z{0, 0, 1};
        if (gCurrentCoordSystem)
            gCurrentCoordSystem->GetZAxis(z);
        // A Z axis within about a quarter of a degree of -y is turned over, so that such a work
        // plane gives practically the normal of choice 2. Without a current coordinate system z is
        // still (0, 0, 1).
        return z.y < -0.99999 ? -1.0 * z : z;
    }
    default:
        return Vec3{0, 0, 1};
    }
}

void WingPlanformOutline(const WingPlanform& planform, const Vec3& origin, const Vec3& normal, Vec3* points) {
    // A vertical tail is drawn over its whole height, a wing over one half.
    const double s = planform.IsVertTail ? planform.Span : planform.Span * 0.5;
    // How far the tip's leading edge lies behind the root's. For a 480 inch wing with root 120,
    // tip 24 and sweep 20.2 degrees, s is 240 and this is about 88, so the tip runs from x = 88 to
    // x = 112.
    const double sweep = std::tan(planform.SweepLE * kWingDegree) * s;
    points[0] = Vec3{0, 0, 0};
    points[1] = Vec3{planform.RootChord, 0, 0};
    points[2] = Vec3{sweep + planform.TipChord, -s, 0};
    points[3] = Vec3{sweep, -s, 0};
    points[4] = points[0];
    Transform t;
    // The turn comes before the move: the root leading edge is at zero and stays there while
    // turning, so it lands exactly on the picked origin.
    t.SetRotationBetween(Vec3{0, 0, 1}, normal);
    t.Translate(t, origin.x, origin.y, origin.z);
    TransformPoints(5, points, t);
}

void PlaceWingPlanform(int16_t choice) {
    ShowPrompt(1, 0, StringRef(kWingPrompt).GetString());
    Vec3 origin{0, 0, 0};
    if (GetSailvanePoints(1, &origin) < 1 || gCommandState)
        return;
    WingPlanform planform;
    if (!WingPlanform::LoadOrSave(planform, 1))
        return;
    Vec3 points[5];
    WingPlanformOutline(planform, origin, WingPlaneNormal(choice), points);
    AddWingOutlineLines(points);
}

void AddWingOutlineLines(const Vec3* points) {
    BeginUndo(StringRef(kWingUndo).GetText());
    // Line i joins points i and i + 1, so the array must hold five points. A failed allocation
    // skips one line and still reaches EndUndo.
    for (int i = 0; i < 4; ++i) {
        auto* line = new (std::nothrow) LineEntity;
        if (!line)
            continue;
        line->SetPoints(points + i, 2);
        line->SetLabel(StringRef(kWingFirstLabel + uint32_t(i)).GetString());
        // The tip chord runs from its leading edge to its trailing edge, as the root chord does.
        if (i == 2)
            line->Reverse(0);
        if (gDrawing)
            gDrawing->AddEntity(line);
        if (gUndoList)
            gUndoList->RecordCreation(line, 0);
        line->Regenerate();
        line->Display(1);
    }
    EndUndo();
}

void WingCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"SailvaneWing");
        bar->AddOptionMenu(1, 4, 16, StringRef(kWingPlaneLabel).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    int16_t choice = GetPromptFieldChoice(0);
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        PlaceWingPlanform(choice);
        // Read again after each turn, so a newly chosen plane holds from the next wing on.
        choice = GetPromptFieldChoice(0);
    }
    EndQuickBarCommand();
}
