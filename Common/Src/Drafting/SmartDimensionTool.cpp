// The smart dimension command: one dimension from one or two picks, its kind chosen from what was picked
// (an angle, a radius or diameter, or a linear dimension), then placed with the cursor.
#include "Drafting/SmartDimensionTool.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/HelpContext.h"
#include "Drafting/AngularDimension.h"
#include "Drafting/DimensionCommandTools.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionTools.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"

#include <cmath>
#include <functional>

namespace {

// The prompt and undo texts are numbers in the string table, resolved when they are shown.
constexpr int32_t kSmartHelp = 199;
constexpr uint32_t kSmartFirstPrompt = StringNo(3269);
constexpr uint32_t kSmartSecondPrompt = StringNo(4664);
constexpr uint32_t kSmartRadialPlacePrompt = StringNo(5102);
constexpr uint32_t kSmartLinearPlacePrompt = StringNo(4994);
constexpr uint32_t kUndoNewSmartDimension = StringNo(463);
// The pick snaps onto curves, and to these points of them as the user's own modes allow.
constexpr int kSmartOnCurveMode = 3;
// DimSmartTool passes each of these to the snap manager negated, after curve snapping has been
// selected on its own.
constexpr int kSmartPointModes[] = {2, 8, 13, 1};
constexpr uint8_t kSmartEdgePolyline = 2;
constexpr int16_t kSmartCircularEdge = 10;
// A sweep above this is a full circle, dimensioned by its diameter.
constexpr double kSmartFullSweep = 359;
// The cosine limit corresponds to about 0.08 degrees, so lines closer to parallel than that get a
// linear dimension instead of an angular one.
constexpr double kSmartParallelCosine = 0.999999;
// How far above, below or beside the two points the cursor may stand for a horizontal or vertical one.
constexpr double kSmartBand = 50;
// Ends nearer than this make a curve closed for SmartLinear.
constexpr double kSmartClosedGap = 0.001;
// Compared per coordinate, to tell a resting cursor from a moved one.
constexpr double kSmartSamePoint = 1e-6;

// A pick on one of these means the point itself rather than the curve under it. DimSmartTool then
// asks for a second pick, and ChooseSmartKind rules out an angle.
bool IsPointSnapKind(SnapKind kind) {
    return kind == SnapEndPoint || kind == SnapCentre || kind == SnapDefinitionPoint;
}

// The auxiliary view's scale when one is being edited; 1 otherwise.
double SmartViewScale() {
    return gAppState && gAppState->activeAuxView ? GetAuxViewScale(0) : 1.0;
}

// Zero and negative scales count as no scale, so callers neither shrink offsets to nothing nor
// scale line attributes back from zero. 0.5 answers true; 1 and 0 answer false.
bool ScaleDiffers(double s) {
    return s > 1e-12 && std::fabs(s - 1) > 1e-12;
}

// The sweep of a circular polyline edge of a view, in degrees; false when the line is none.
bool CircularEdgeSweep(DrawingEntity* entity, double* sweep) {
    // The kind and subtype are tested first, so that only edge polylines are measured. The caller
    // may use the sweep only when the answer is true.
    if (!entity || entity->Kind() != kLineKind || entity->attributes.subtype != kSmartEdgePolyline)
        return false;
    Vec3 centre{0, 0, 0}, normal{0, 0, 1};
    double radius = 0;
    return MeasureSourceEdge(entity, nullptr, &centre, &radius, sweep, &normal) == kSmartCircularEdge;
}

void DrainPendingMouse() {
    // Mouse messages left from the picks would otherwise reach the placement loop. The frame test
    // ends the loop when the window goes away.
    while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
    }
}

// Takes a dimension that is being placed out of the drawing again and frees it.
void DiscardPlacedDimension(DimensionEntity* dimension) {
    // The selection and the prompt bar may still refer to the dimension, so both let go of it
    // before it is deleted. The caller's pointer is dead afterwards.
    if (gSelection)
        gSelection->DeselectAll(false);
    if (gQuickBar && gQuickBar->promptEntity == dimension)
        gQuickBar->promptEntity = nullptr;
    dimension->Display(0);
    if (gDrawing)
        gDrawing->RemoveEntity(dimension);
    dimension->DetachLinks(false, false);
    delete dimension;
}

// The cursor follows the dimension until a click: every new cursor point, projected along the view into
// the dimension's plane, goes to move, which answers the point the next move starts from. False, with the
// dimension discarded, when the command state ends the placement.
bool PlaceWithCursor(DimensionEntity* dimension, uint32_t prompt,
                     const std::function<Vec3(const Vec3& previous, const Vec3& cursor)>& move) {
    ShowNumberedPrompt(prompt);
    // Movement is measured from where the cursor already stands, so the dimension does not jump on
    // the first pass.
    Vec3 previous = gSnapManager ? gSnapManager->GetSnapPoint() : dimension->points[0];
    uint8_t savedFilter = 0;
    if (gSnapManager) {
        // Saved here and put back after the loop, on the cancelled path as well.
        savedFilter = gSnapManager->filterMode;
        // The dimension itself is selected: the cursor does not snap onto it.
        gSnapManager->filterMode = 1;
    }
    while (!gCommandState && SYS_FrameExists()) {
        int32_t x = 0, y = 0;
        int16_t key = kNoKey, button = 0, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
        // Input from another window neither moves nor places the dimension. An ended command state
        // also comes here, and the loop condition then stops the loop.
        if (gCommandState || window != CurrentWindow())
            continue;
        const Vec3 c = gSnapManager ? gSnapManager->GetSnapPoint() : previous;
        // A resting cursor just redraws the dimension, without projecting or regenerating
        // anything.
        if (std::fabs(c.x - previous.x) <= kSmartSamePoint &&
            std::fabs(c.y - previous.y) <= kSmartSamePoint &&
            std::fabs(c.z - previous.z) <= kSmartSamePoint) {
            dimension->Display(1);
        } else {
            // The old picture is erased before move changes the geometry; afterwards it could no
            // longer be erased in its old place.
            dimension->Display(0);
            Vec3 onPlane;
            IntersectLinePlane(onPlane, c, DimensionViewDirection(), dimension->style.textNormal,
                               dimension->points[0]);
            // What move answers becomes the start of the next step, so a placement point that did
            // not follow the cursor exactly does not build up an error.
            previous = move(previous, onPlane);
            dimension->Display(1);
        }
        // Tested after the move, so the position of the click itself still counts.
        if (button == 1)
            break;
    }
    if (gSnapManager)
        gSnapManager->filterMode = savedFilter;
    DrainPendingMouse();
    // The dimension is freed here, so callers must return at once without touching it.
    if (gCommandState) {
        DiscardPlacedDimension(dimension);
        return false;
    }
    return true;
}

// Moves the placement point (point 2) by the step from previous to the cursor, the value shown while it
// moves; answers the placement point.
Vec3 MovePlacementPoint(DimensionEntity* dimension, const Vec3& previous, const Vec3& cursor) {
    // The style's own setting is put back after the move, so the forced value does not stay in the
    // dimension.
    const uint8_t shown = dimension->style.showMeasuredValue;
    dimension->style.showMeasuredValue = 1;
    // The step is relative: from previous (2,1) to cursor (5,3) the placement point shifts by
    // (3,2). With fewer than three points there is no placement point to hand over.
    MoveDimensionBy(dimension, cursor - previous,
                    dimension->pointCount > 2 ? &dimension->points[2] : nullptr);
    dimension->style.showMeasuredValue = shown;
    return dimension->pointCount > 2 ? dimension->points[2] : cursor;
}

// A picked curve, point or infinite plane is itself what its pick measures.
void TakePickedAsMeasured(DrawingEntity* picked, DrawingEntity** measured) {
    // Replaces whatever ResolveDimensionPick found for these kinds; for other entities its result
    // stands.
    if (!picked)
        return;
    const int16_t family = picked->GetFamily();
    if (family == 1 || family == 8 || picked->Kind() == kInfinitePlaneKind)
        *measured = picked;
}

} // namespace

// Compares the first segments alone. The absolute value makes opposite directions parallel too,
// and null or a line with fewer than two points answers false.
bool LinesAtAngle(DrawingEntity* a, DrawingEntity* b) {
    if (!a || !b || a->Kind() != kLineKind || b->Kind() != kLineKind || a->pointCount < 2 ||
        b->pointCount < 2 || !a->points || !b->points)
        return false;
    Vec3 u, v;
    (a->points[1] - a->points[0]).Normalize(u);
    (b->points[1] - b->points[0]).Normalize(v);
    return std::fabs(Dot(u, v)) < kSmartParallelCosine;
}

uint8_t ChooseLinearSubtype(const Vec3 points[2], const Vec3& c) {
    // The tests run in order, since the rectangle lies inside both bands. For points (0,0) and
    // (10,4), a cursor at (5,2) gives parallel, (5,20) horizontal, (30,2) vertical, and (30,20),
    // outside all three, parallel again.
    const Vec3 x = CurrentWorkPlaneAxis(0), y = CurrentWorkPlaneAxis(1), z = CurrentWorkPlaneAxis(2);
    const Vec3& p1 = points[0];
    const Vec3& p2 = points[1];
    auto inside = [&](const Vec3& a, const Vec3& b, const Vec3& d, const Vec3& e) {
        // The first corner is repeated to close the polygon.
        const Vec3 polygon[5] = {a, b, d, e, a};
        return IsPointInPolygon(c, &z, polygon, 5) != 0;
    };
    Vec3 q1, q3;
    // q1 and q3 are the other two corners of the rectangle: (10,0) and (0,4) for the points (0,0)
    // and (10,4).
    ProjectPointToLine(p2, p1, p1 + x, q1);
    ProjectPointToLine(p1, p2, p2 + x, q3);
    if (inside(p1, q1, p2, q3))
        return kDimParallel;
    const Vec3 up = kSmartBand * y, aside = kSmartBand * x;
    // The band is a parallelogram that follows the slope between the points, not an upright box.
    if (inside(p1 + up, p2 + up, p2 - up, p1 - up))
        return kDimHorizontal;
    if (inside(p1 - aside, p2 - aside, p2 + aside, p1 + aside))
        return kDimVertical;
    return kDimParallel;
}

int ChooseSmartKind(DrawingEntity* measured1, DrawingEntity* measured2, bool pointSnap1, bool pointSnap2) {
    if (!measured1)
        return 0;
    // Must come before the family test, which would otherwise take two lines for a linear
    // dimension.
    if (!pointSnap1 && !pointSnap2 && LinesAtAngle(measured1, measured2))
        return 1;
    const int kind = measured1->Kind();
    // With a second entity a circle is not radial and falls through to the linear test.
    if ((kind == kCircleKind || kind == kEllipseKind) && !measured2)
        return 2;
    const int16_t family = measured1->GetFamily();
    if (family == 1 || family == 8 || kind == kInfinitePlaneKind)
        return 3;
    return 0;
}

DimensionEntity* SmartRadial(DrawingEntity* entity, const Vec3& pt1) {
    DrainPendingMouse();
    // Stays 0 for an entity that is neither ellipse nor circle, which leads to a radius.
    double sweep = 0;
    if (entity->Kind() == kEllipseKind) {
        auto* ellipse = static_cast<EllipseEntity*>(entity);
        sweep = std::fabs(ellipse->GetEndAngle() - ellipse->GetStartAngle());
    } else if (auto* circle = dynamic_cast<CircleEntity*>(entity)) {
        sweep = circle->GetSweepAngle();
    }
    DimensionEntity* dimension = nullptr;
    if (sweep > kSmartFullSweep) {
        dimension = CreateDiameterDimension(entity, pt1, false);
        if (dimension) {
            dimension->Display(0);
            // The subtype changes after creation, so the dimension is erased, regenerated and
            // shown again around the change.
            dimension->attributes.subtype = kDimRadialLast;
            dimension->Regenerate();
            dimension->Display(1);
        }
    } else {
        dimension = CreateRadiusDimension(entity, pt1, false);
    }
    if (!dimension)
        return nullptr;
    const double s = SmartViewScale();
    // In a scaled view the offsets and line attributes are scaled for placement: at scale 0.5 a
    // first offset of 0.4 becomes 0.2. The line attributes are scaled back once placed, while the
    // offsets keep their new values.
    if (ScaleDiffers(s)) {
        dimension->SetFirstOffset(dimension->GetFirstOffset(true) * s, true);
        dimension->SetNextOffset(dimension->GetNextOffset(true) * s, true);
        dimension->ScaleLineAttributes(s, 1);
        dimension->Regenerate();
    }
    if (!PlaceWithCursor(dimension, kSmartRadialPlacePrompt, [&](const Vec3& previous, const Vec3& cursor) {
            return MovePlacementPoint(dimension, previous, cursor);
        }))
        return nullptr;
    if (ScaleDiffers(s))
        dimension->ScaleLineAttributes(1, s);
    return dimension;
}

DimensionEntity* SmartLinear(DrawingEntity* e1, DrawingEntity* e2, bool pointSnap1, bool pointSnap2,
                             const Vec3& pt1, const Vec3& pt2) {
    DrainPendingMouse();
    // An infinite plane alone offers no two points to measure between.
    if (!e1 || (e1->Kind() == kInfinitePlaneKind && !e2))
        return nullptr;
    // With two entities and at least one of them picked off a point, the subtype is fixed;
    // otherwise it follows the cursor.
    const bool smart76 = e2 && !(pointSnap1 && pointSnap2);
    double sweep = 0;
    // A circular edge of a view becomes a diameter or radius at pt2, returned here before the
    // cursor placement.
    if (CircularEdgeSweep(e1, &sweep))
        return sweep > kSmartFullSweep ? CreateDiameterDimension(e1, pt2, false)
                                       : CreateRadiusDimension(e1, pt2, false);
    Vec3 ends[2] = {pt1, pt2};
    // A single curve is measured from end to end, so its ends at parameters 0 and 1 replace the
    // pick points.
    if (!e2 && e1->GetFamily() == 1) {
        auto* curve = static_cast<CurveEntity*>(e1);
        curve->Evaluate(0, 0.0, &ends[0], nullptr);
        curve->Evaluate(0, 1.0, &ends[1], nullptr);
        // A closed curve has no two ends to measure between.
        if (PointDistance(ends[0], ends[1]) < kSmartClosedGap)
            return nullptr;
    }
    auto subtypeAt = [&](const Vec3& cursor) {
        return smart76 ? kDimLinearSmart : ChooseLinearSubtype(ends, cursor);
    };
    DimensionEntity* dimension = CreateLinearDimension(subtypeAt(pt2), false, ends, 2, 0);
    if (!dimension)
        return nullptr;
    const double s = SmartViewScale();
    if (ScaleDiffers(s)) {
        dimension->SetFirstOffset(dimension->GetFirstOffset(true) * s, true);
        dimension->ScaleLineAttributes(s, 1);
        dimension->Display(1);
    }
    if (!PlaceWithCursor(dimension, kSmartLinearPlacePrompt, [&](const Vec3& previous, const Vec3& cursor) {
            // Set before the move, so that the step is applied to the subtype belonging to this
            // cursor position.
            dimension->attributes.subtype = subtypeAt(cursor);
            return MovePlacementPoint(dimension, previous, cursor);
        }))
        return nullptr;
    if (ScaleDiffers(s))
        dimension->ScaleLineAttributes(1, s);
    return dimension;
}

DimensionEntity* SmartAngular(DrawingEntity* line1, DrawingEntity* line2, const Vec3& pt1, const Vec3& pt2) {
    DrainPendingMouse();
    Vec3 middle;
    // The midpoint of the picks selects which of the lines' angles is shown first; picks at (0,0)
    // and (4,2) give (2,1).
    LerpPoint(0.5, pt1, pt2, middle);
    DimensionEntity* dimension = NewAngularDimension(line1, line2, middle);
    if (!dimension)
        return nullptr;
    const double s = SmartViewScale();
    if (ScaleDiffers(s))
        dimension->ScaleLineAttributes(s, 1);
    // The links to the picks are made before the dimension is added to the drawing.
    LinkDimensionToPicks(dimension, kLinkAngularRadial);
    if (!AddNewDimension(dimension, 0))
        return nullptr;
    const bool placed =
        PlaceWithCursor(dimension, kSmartLinearPlacePrompt, [&](const Vec3&, const Vec3& cursor) {
            Vec3 points[6];
            // When no angle can be found for the cursor, the dimension keeps its last shape, yet
            // the next step still starts from this cursor.
            if (AngularDimension::FromTwoLines(*dimension, line1, line2, cursor, points, true)) {
                points[4] = points[5] = cursor;
                dimension->SetPoints(points, 6);
                dimension->Regenerate();
            }
            return cursor;
        });
    if (!placed)
        return nullptr;
    if (ScaleDiffers(s))
        dimension->ScaleLineAttributes(1, s);
    // Done after placement, when the points have their final values.
    AngularDimension::StoreInsidePoint(*dimension);
    return dimension;
}

void DimSmartTool() {
    gLastDimension = nullptr;
    KindMask savedMask{};
    if (gSelection) {
        // The mask is widened for the whole command and restored after the loop, so leaving early
        // must not skip the last lines.
        savedMask = gSelection->defaultRequest.kindMask;
        KindMask& mask = gSelection->defaultRequest.kindMask;
        KindMask::Change(mask, 1, 3);
        KindMask::Change(mask, kSolidKind, 1);
        KindMask::Change(mask, kInfinitePlaneKind, 1);
        KindMask::Change(mask, kDimensionKind, 1);
    }
    // Each pass makes at most one dimension; the command repeats until the command state ends it.
    while (!gCommandState && SYS_FrameExists()) {
        // The picks are globals, so those of the previous pass must be cleared or they would count
        // as picked again.
        gPickedEntity1 = gPickedEntity2 = gMeasuredEntity1 = gMeasuredEntity2 = nullptr;
        SetHelpContext(kSmartHelp);
        ShowNumberedPrompt(kSmartFirstPrompt);
        if (gSnapManager) {
            gSnapManager->SelectOnlyMode(-kSmartOnCurveMode, false);
            for (const int mode : kSmartPointModes)
                gSnapManager->SetModeFlag(-mode, true, false);
        }
        if (gSelection)
            gSelection->defaultRequest.carried8 = 0;
        InputContext first(1, 1);
        first.Run(1);
        bool cancelled = gCommandState || first.count < 1;
        ResolveDimensionPick(&gPickedEntity1, &gMeasuredEntity1, &gPickPoint1);
        const Vec3 pt1 = gPickPoint1;
        // Read before the second pick, which changes the snap kind.
        const bool pointSnap1 = gSnapManager && IsPointSnapKind(gSnapManager->GetSnapKind());
        // Without a second pick the first pick's point stands for it: the subtype chooser and a circular
        // edge's dimension need a point there.
        Vec3 pt2 = pt1;
        bool pointSnap2 = false;
        const bool shift = gAppState && gAppState->shiftTime != 0;
        // A curve picked without shift is dimensioned alone. A point, or shift held, asks for a
        // partner.
        if (!cancelled && (shift || pointSnap1)) {
            ShowNumberedPrompt(kSmartSecondPrompt);
            InputContext second(1, 1);
            second.Run(1);
            cancelled = gCommandState || second.count < 1;
            ResolveDimensionPick(&gPickedEntity2, &gMeasuredEntity2, &gPickPoint2);
            pt2 = gPickPoint2;
            pointSnap2 = gSnapManager && IsPointSnapKind(gSnapManager->GetSnapKind());
        }
        if (gSelection)
            gSelection->defaultRequest.carried8 = 1;
        if (!cancelled) {
            // Paired with the call with 2 below; creation and placement run between them.
            BatchSelectionUpdate(1);
            TakePickedAsMeasured(gPickedEntity1, &gMeasuredEntity1);
            TakePickedAsMeasured(gPickedEntity2, &gMeasuredEntity2);
            DrawingEntity* measured1 = gMeasuredEntity1;
            DrawingEntity* measured2 = gMeasuredEntity2;
            if (measured1) {
                // Shaded faces would hide the dimension while it is placed.
                const uint8_t savedStatic = gRenderOptions ? gRenderOptions->StaticMode : 0;
                if (gRenderOptions)
                    gRenderOptions->DrawingMode = gRenderOptions->StaticMode = kModeWireframe;
                DimensionEntity* made = nullptr;
                switch (ChooseSmartKind(measured1, measured2, pointSnap1, pointSnap2)) {
                case 1:
                    made = SmartAngular(measured1, measured2, pt1, pt2);
                    break;
                case 2:
                    made = SmartRadial(measured1, pt1);
                    break;
                case 3:
                    made = SmartLinear(measured1, measured2, pointSnap1, pointSnap2, pt1, pt2);
                    break;
                default:
                    break;
                }
                // Runs whether or not a dimension was made.
                if (gRenderOptions)
                    gRenderOptions->DrawingMode = gRenderOptions->StaticMode = savedStatic;
                gLastDimension = made;
                if (made) {
                    // The Smart functions record no undo, so the group is opened here, and just
                    // for a dimension that survived placement.
                    BeginUndo(NumberedText(kUndoNewSmartDimension).Text());
                    made->RecordUndo(4, 0);
                    EndUndo();
                }
                EditDimensionOnPromptBar(made);
            }
            BatchSelectionUpdate(2);
        }
        // Reached on cancelled passes too, since each pass has changed the snap modes.
        if (gSnapManager)
            gSnapManager->SyncModeFlags();
    }
    SetHelpContext(1);
    SetPromptCallback(nullptr);
    if (gSelection)
        gSelection->defaultRequest.kindMask = savedMask;
}
