/*
 * Places airfoil sections as B-spline curves on a chord given by two points. The command loop
 * collects the chord and passes it to PlaceAirfoil, which gets the section's points through the
 * wizard, from a file or the NACA generator; PlaceAirfoilFromFile reads them straight from a file
 * and leaves adding the curves to its caller. Both go through BuildAirfoilCurves, which fits a
 * spline to each side present, turns and scales it from chord units onto the chord, and only then
 * matches the two at the leading edge. A section without a lower list gives a single curve.
 */
#include "Aircraft/AirfoilPlacement.h"

#include "Aircraft/AirfoilData.h"
#include "Aircraft/AirfoilWizard.h"
#include "Aircraft/NacaAirfoil.h"
#include "Aircraft/SailvanePoints.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysDraw.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <algorithm>
#include <vector>

// Takes the point count of the last section PlaceAirfoil generated; sections read from a file
// leave it unchanged.
int16_t gExportPointCount = 20;

namespace {

constexpr uint32_t kAirfoilCaption = 42;
constexpr uint32_t kAirfoilUndo = 43;
constexpr uint32_t kAirfoilPickChord = 44;
constexpr uint32_t kAirfoilEmptyLibrary = 45;
constexpr uint32_t kAirfoilChooseSection = 46;
constexpr uint32_t kAirfoilPlaneLabel = 48;
constexpr uint32_t kAirfoilPrompt = 51;
// The NACA series whose sections keep their own leading edge.
constexpr int16_t kNacaSixSeries = 6;
// Start points farther apart than this are two separate sides, not one leading edge.
constexpr double kLeadingEdgeGap = 0.001;

// Turns the spline from the section frame (x along the chord, y the thickness, z the section normal)
// onto the chord from placement[0] to placement[1], its thickness toward the orientation point.
void OrientAirfoilSide(BSplineEntity* spline, const Vec3* placement, const Vec3& orientation) {
    const Vec3 u = orientation - placement[0];
    const Vec3 c = placement[1] - placement[0];
    // d is the part of u at right angles to the chord, times the chord length squared. For c = (2,
    // 0, 0) and u = (1, 0, 1) it is (0, 0, 4). An orientation point on the chord's own line makes
    // d zero and gives no direction, so callers must pass one beside it.
    const Vec3 d = Cross(Cross(c, u), c);
    const double chord = c.Length();
    Transform t;
    // The section's z axis is turned onto d, which fixes the plane of the section; the scale then
    // makes one chord unit as long as the chord.
    t.SetRotationBetween(Vec3{0, 0, 1}, d);
    t.Scale(t, chord, chord, chord);
    spline->Transform(2, t, nullptr);
    // t holds no translation, so transforming the point (1, 0, 0) shows where the section's chord
    // direction went. That direction and c are both at right angles to d, so the second turn stays
    // within the section's plane.
    Vec3 x;
    t.ApplyToPoint(x, Vec3{1, 0, 0});
    x.Normalize(x);
    Transform t2;
    t2.SetRotationBetween(x, c);
    // The shift comes after the turn, so the section's origin lands exactly on placement[0] and
    // its x = 1 on placement[1].
    t2.Translate(t2, placement[0].x, placement[0].y, placement[0].z);
    spline->Transform(2, t2, nullptr);
}

// Sets the start slope of one side so that it leaves `start` along `direction` at the given length.
void SetAirfoilStartSlope(BSplineEntity* spline, const Vec3& start, const Vec3& direction, double length) {
    if (spline->slopeStart <= 0 || !spline->points || spline->slopeStart >= spline->pointCount)
        return;
    Vec3 along;
    ScaleToLength(along, direction, length);
    // The slope is stored as a point, the start plus the slope vector, not as a bare vector. The
    // status array must exist before its first entry is set, and Regenerate comes last, once both
    // are in place.
    spline->points[spline->slopeStart] = start + along;
    if (!spline->hasSlopeStatus)
        spline->InitSlopeStatus();
    spline->slopeStatus[0] = 1;
    spline->Regenerate();
}

// Both sides leave their common start along one tangent line, in opposite directions.
void CloseAirfoilLeadingEdge(BSplineEntity* upper, BSplineEntity* lower) {
    Vec3 su, tu, sl, tl;
    if (!upper->Evaluate(2, 0, &su, &tu) || !lower->Evaluate(2, 0, &sl, &tl))
        return;
    if (PointDistance(su, sl) >= kLeadingEdgeGap)
        return;
    const double lu = tu.Length(), ll = tl.Length();
    if (lu <= 0 || ll <= 0)
        return;
    // Unit tangents give both sides equal weight. With (0.6, 0.8) and (0.6, -0.8), d is (0, 1.6):
    // the upper side then starts along +y and the lower along -y, each keeping its former tangent
    // length.
    const Vec3 d = (1 / lu) * tu - (1 / ll) * tl;
    // Sides that already leave in one direction give no line to share.
    if (d.Length() < 1e-12)
        return;
    SetAirfoilStartSlope(upper, su, d, lu);
    SetAirfoilStartSlope(lower, sl, -1.0 * d, ll);
}

BSplineEntity* AirfoilSideSpline(const Vec3* points, int16_t count) {
    BSplineEntity* spline = nullptr;
    // A failed fit may still have made an entity. It is deleted here, so callers get either a
    // finished spline or null.
    if (!MakeBSplineThroughPoints(points, count, 1, &spline) || !spline) {
        if (spline)
            spline->DeleteThis(1);
        return nullptr;
    }
    return spline;
}

} // namespace

Vec3 AirfoilPlaneNormal(int16_t choice) {
    switch (choice) {
    case 2:
        return Vec3{0, -1, 0};
    case 3:
        return Vec3{1, 0, 0};
    case 4: {
        Vec3 z{0, 0, 1};
        // Without a current coordinate system, z keeps the world z axis set above.
        if (gCurrentCoordSystem)
            gCurrentCoordSystem->GetZAxis(z);
        return z.x > 0.99999 ? -1.0 * z : z;
    }
    default:
        return Vec3{0, 0, 1};
    }
}

bool BuildAirfoilCurves(int16_t choice, const Vec3* placement, const Vec3* upper, const Vec3* lower,
                        int16_t upperCount, int16_t lowerCount, bool closeLeadingEdge, DynArray* curves,
                        const Vec3& orientationPoint) {
    if (upperCount <= 0 || !curves)
        return false;
    BSplineEntity* top = AirfoilSideSpline(upper, upperCount);
    if (!top)
        return false;
    // Appended before the lower side is tried, so a false return from there leaves the upper curve
    // in the list. Both callers go by the list's contents, not by the return value.
    curves->Append(top);
    // A plane choice is turned into a point beside the chord's start, so OrientAirfoilSide works
    // alike for a plane and for a given orientation point.
    const Vec3 p = choice == -1 ? orientationPoint : placement[0] + AirfoilPlaneNormal(choice);
    OrientAirfoilSide(top, placement, p);
    BSplineEntity* bottom = nullptr;
    if (lowerCount > 0) {
        bottom = AirfoilSideSpline(lower, lowerCount);
        if (!bottom)
            return false;
        OrientAirfoilSide(bottom, placement, p);
        curves->Append(bottom);
    }
    // This must follow the orientation of both sides, because it compares their start points and
    // tangents in place and computes new slope points from them.
    if (closeLeadingEdge && bottom)
        CloseAirfoilLeadingEdge(top, bottom);
    return true;
}

void PlaceAirfoil(int16_t choice, const Vec3* points) {
    std::vector<Vec3> upper(kAirfoilSidePoints), lower(kAirfoilSidePoints);
    int16_t upperCount = 0, lowerCount = 0;
    ShowPrompt(1, 0, StringRef(kAirfoilPickChord).GetString());
    if (!AirfoilLibrary::Ensure())
        return;
    // An empty library only brings a warning, since the wizard's equation page needs no file.
    if (AirfoilLibrary::Count() == 0)
        ShowMessageBox(1, StringRef(kAirfoilEmptyLibrary).GetString(),
                       StringRef(kAirfoilCaption).GetString());
    ShowPrompt(1, 0, StringRef(kAirfoilChooseSection).GetString());
    bool close = true;
    {
        AirfoilWizardDialog wizard;
        if (!wizard.RunModal())
            return;
        const int32_t page = wizard.GetPageCode();
        if (page == kAirfoilFilePage) {
            String path;
            GetFolderFilePath(kAirfoilFolderKind, wizard.GetFileName().Text(), &path);
            if (!ReadAirfoilFile(path.Text(), upper.data(), lower.data(), &upperCount, &lowerCount))
                return;
        } else if (page == kAirfoilEquationPage) {
            const int16_t series = wizard.GetSeriesType();
            const int16_t count = std::clamp(wizard.GetPointCount(), kNacaMinPoints, kNacaMaxPoints);
            if (!GenerateNacaAirfoil(series, wizard.GetSpacing(), count, wizard.GetDesignation(0).Text(),
                                     upper.data(), lower.data()))
                return;
            upperCount = lowerCount = count;
            gExportPointCount = count;
            close = series != kNacaSixSeries;
        } else {
            return;
        }
    }
    DynArray curves;
    BuildAirfoilCurves(choice, points, upper.data(), lower.data(), upperCount, lowerCount, close, &curves,
                       Vec3{0, 0, 0});
    // The curves share one undo group, so both sides of a section are undone in one step.
    BeginUndo(StringRef(kAirfoilUndo).GetText());
    SYS_RefreshWindow(CurrentWindow());
    for (int i = 0; i < curves.GetCount(); ++i) {
        auto* curve = static_cast<DrawingEntity*>(curves.At(i));
        if (gDrawing)
            gDrawing->AddEntity(curve);
        curve->Display(1);
        curve->RecordUndo(4, 0);
    }
    EndUndo();
}

bool PlaceAirfoilFromFile(const char16_t* path, const Vec3* placement, DrawingEntity** upperCurve,
                          DrawingEntity** lowerCurve) {
    std::vector<Vec3> upper(kAirfoilSidePoints), lower(kAirfoilSidePoints);
    int16_t upperCount = 0, lowerCount = 0;
    if (!ReadAirfoilFile(path, upper.data(), lower.data(), &upperCount, &lowerCount))
        return false;
    DynArray curves;
    // Choice -1 makes the third placement point the orientation point, so the caller must pass
    // three points here, not just the chord's two.
    BuildAirfoilCurves(-1, placement, upper.data(), lower.data(), upperCount, lowerCount, true, &curves,
                       placement[2]);
    // An output is written only when its curve exists. A contour file gives one curve, which
    // leaves *lowerCurve as it was and still returns true.
    if (curves.GetCount() > 0 && upperCurve)
        *upperCurve = static_cast<DrawingEntity*>(curves.At(0));
    if (curves.GetCount() > 1 && lowerCurve)
        *lowerCurve = static_cast<DrawingEntity*>(curves.At(1));
    return curves.GetCount() > 0;
}

void AirfoilCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"SailvaneAirfoil");
        bar->AddOptionMenu(1, 4, 16, StringRef(kAirfoilPlaneLabel).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    // PlaceAirfoil also comes back here when the wizard is cancelled or a file cannot be read, so
    // the next chord is asked for until the command is interrupted.
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        ShowPrompt(1, 0, StringRef(kAirfoilPrompt).GetString());
        Vec3 points[2] = {};
        const int32_t taken = GetSailvanePoints(2, points);
        // The state can change while the points are being picked, so it is tested again before the
        // wizard could open for a command that has ended.
        if (gCommandState)
            break;
        if (taken < 2)
            continue;
        PlaceAirfoil(GetPromptFieldChoice(0), points);
    }
    ShowPrompt(1, 0, String());
    EndQuickBarCommand();
}
