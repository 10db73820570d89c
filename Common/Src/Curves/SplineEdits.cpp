// Add point, remove point, degree elevation and fairing of the spline palette.
#include "Curves/SplineEdits.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveMethods.h"
#include "Curves/CurveServices.h"
#include "Curves/HelpContext.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Curves/SplineEntity.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/DegreeWrappers.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <initializer_list>
#include <new>

double gFairTolerance = 0;

namespace {

constexpr int kEditPolylineKind = 9, kEditSplineKind = 12, kEditNurbKind = 16, kEditBSplineKind = 17;
constexpr int kUndoAddPoint = 385, kUndoRemovePoint = 382, kUndoElevate = 2188, kUndoFair = 2510;
constexpr int kPromptAddPick = 383, kPromptAddPoint = 384, kPromptRemovePick = 381, kPromptElevate = 2185,
              kPromptFair = 4448;
constexpr int kWarnTooFew = 3254, kWarnTooFewCaption = 3255, kAskConvert = 4579, kAskConvertCaption = 4580;
constexpr int32_t kHelpAddPoint = 391;
// The picks' cursors: each tool's own picture under the arrow.
constexpr uint16_t kCursorAddPoint = 168, kCursorRemovePoint = 169, kCursorElevate = 171, kCursorFair = 172;

SelectRequest KindsRequest(std::initializer_list<int> kinds) {
    SelectRequest request = CurveOnlyRequest(1);
    KindMask::Change(request.kindMask, 0, 0);
    for (int kind : kinds)
        KindMask::Change(request.kindMask, kind, 1);
    return request;
}

// One picked entity, or null when a command was chosen or nothing was picked.
DrawingEntity* PickOneCurve(SelectRequest& filter, int prompt, PickRecord* record) {
    DynArray picked;
    if (!gSelection || !SelectForTrimTool(filter, prompt, 1, &picked) || picked.GetCount() == 0)
        return nullptr;
    if (record && gSelection->recordCount > 0)
        CopyPickRecord(*record, gSelection->Record(0));
    return static_cast<DrawingEntity*>(picked.At(0));
}

// The new curve takes the old one's place: the old one hidden and the new one made in the open undo
// group, the pair tied together and the links moved over.
void ReplaceCurve(DrawingEntity* old, CurveEntity* made) {
    old->Display(kDrawErase);
    old->RecordUndo(6, 1);
    made->RecordUndo(4, 2);
    if (gUndoList)
        gUndoList->RecordPair(old, made);
    ReplaceLinkTarget(old, made);
    CopyEntityProperties(old, made);
    made->Regenerate();
    made->Display(kDrawNormal);
    if (gDrawing)
        gDrawing->AddEntity(made);
}

void EndEditCycle() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

} // namespace

void InsertCurvePoint(DrawingEntity* curve, const Vec3& point) {
    if (!curve)
        return;
    switch (curve->Kind()) {
    case kEditSplineKind:
        static_cast<SplineEntity*>(curve)->InsertPoint(point);
        break;
    case kEditNurbKind:
        static_cast<ACurveEntity*>(curve)->InsertPoint(point);
        break;
    case kEditBSplineKind:
        static_cast<BSplineEntity*>(curve)->InsertPoint(point);
        break;
    default:
        break;
    }
}

int32_t MinimumVertexCount(DrawingEntity* curve) {
    if (!curve)
        return 10000;
    int32_t minimum = 10000;
    switch (curve->Kind()) {
    case kEditPolylineKind:
    case kEditNurbKind:
        minimum = 2;
        break;
    case kEditSplineKind:
        minimum = 4;
        break;
    case kEditBSplineKind: {
        auto* spline = static_cast<BSplineEntity*>(curve);
        const uint8_t subtype = spline->attributes.subtype;
        if (subtype == 1)
            minimum = 5;
        else if (subtype == 3)
            minimum = spline->points && spline->pointCount > 2 &&
                              PointsWithin(spline->points[1], spline->points[2], 1e-6)
                          ? 5
                          : 4;
        else if (subtype == 4)
            minimum = 6;
        break;
    }
    default:
        break;
    }
    if (minimum < 10000 && curve->GetFamily() == 1 && TrimCurveIsClosed(static_cast<CurveEntity*>(curve)))
        ++minimum;
    return minimum;
}

bool RemoveCurvePointChecked(DrawingEntity* curve, const Vec3& point) {
    if (!curve || curve->pointCount < MinimumVertexCount(curve))
        return false;
    RemoveCurvePoint(curve, point);
    return true;
}

void RemoveCurvePoint(DrawingEntity* curve, const Vec3& point) {
    if (!curve)
        return;
    switch (curve->Kind()) {
    case kEditPolylineKind:
        static_cast<LineEntity*>(curve)->RemoveVertex(point);
        break;
    case kEditNurbKind:
        static_cast<ACurveEntity*>(curve)->RemovePoint(point.x, point.y, point.z);
        break;
    case kEditSplineKind:
        static_cast<SplineEntity*>(curve)->RemovePoint(point);
        break;
    case kEditBSplineKind:
        static_cast<BSplineEntity*>(curve)->DeletePoint(point);
        break;
    default:
        break;
    }
}

int16_t ElevateCurve(DrawingEntity* curve) {
    CurveEntity* raised = nullptr;
    if (!curve || !ElevateCurveDegree(curve, &raised) || !raised)
        return 0;
    ReplaceCurve(curve, raised);
    return 1;
}

void ShowFairToleranceField() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(740).GetString();
    const double values[1] = {gFairTolerance};
    const uint8_t types[1] = {kFieldLength};
    DefinePromptField(1, labels, values, types, -1);
}

void FairToleranceCallback(const String* texts, const uint8_t*, uint8_t, int16_t) {
    const double typed = texts[0].ToDouble();
    if (typed > 0)
        gFairTolerance = typed;
}

CurveEntity* ConvertToFairableCurve(DrawingEntity* curve) {
    if (!curve || curve->GetFamily() != 1)
        return nullptr;
    const uint8_t subtype = curve->attributes.subtype;
    if ((curve->Kind() == kEditBSplineKind && subtype == 3) ||
        (curve->Kind() == kEditNurbKind && subtype == 20))
        return static_cast<CurveEntity*>(curve);
    if (ShowMessageBox(2, StringRef(kAskConvert).GetString(), StringRef(kAskConvertCaption).GetString()) != 1)
        return nullptr;
    NurbDataClass data;
    if (!AcisEdgeToNurbData(curve, &data, 1))
        return nullptr;
    auto* made = new (std::nothrow) ACurveEntity(data);
    if (!made)
        return nullptr;
    made->EnsureNurbData();
    if (!made->Regenerate() || (made->displayMethod & 1)) {
        delete made;
        return nullptr;
    }
    return made;
}

int16_t FairCurve(DrawingEntity* curve, double tolerance) {
    CurveEntity* fair = ConvertToFairableCurve(curve);
    if (!fair)
        return 0;
    BeginUndo(StringRef(kUndoFair).GetText());
    curve->Display(kDrawErase);
    curve->RecordUndo(7, 0);
    UntangleControlPolygon(fair, tolerance);
    if (fair != curve) {
        ReplaceCurve(curve, fair);
        if (gSnapManager)
            gSnapManager->BuildEntitySnapPoints(fair);
    } else {
        fair->Display(kDrawNormal);
    }
    EndUndo();
    return 1;
}

void SplineAddPointMethod() {
    SelectRequest filter = KindsRequest({kEditSplineKind, kEditNurbKind, kEditBSplineKind});
    filter.cursorId = kCursorAddPoint;
    while (!gCommandState && SYS_FrameExists()) {
        DrawingEntity* curve = PickOneCurve(filter, kPromptAddPick, nullptr);
        if (gCommandState)
            break;
        if (!curve)
            continue;
        ShowPrompt(1, 0, StringRef(kPromptAddPoint).GetString());
        SetHelpContext(kHelpAddPoint);
        InputContext input(1, 1);
        input.Run(1);
        if (!gCommandState && input.count >= 1) {
            curve->Display(kDrawErase);
            BeginUndo(StringRef(kUndoAddPoint).GetText());
            curve->RecordUndo(2, 0);
            InsertCurvePoint(curve, input.points[0]);
            EndUndo();
            curve->Display(kDrawNormal);
        }
        EndEditCycle();
    }
    SetHelpContext(1);
}

void SplineRemovePointMethod() {
    SelectRequest filter =
        KindsRequest({kEditPolylineKind, kEditSplineKind, kEditNurbKind, kEditBSplineKind});
    // The pick tests the curve's points first: without it a curve drawn through its points is hit only on
    // its outline, and the pick carries no point to remove.
    filter.vertexPass = 1;
    filter.cursorId = kCursorRemovePoint;
    while (!gCommandState && SYS_FrameExists()) {
        PickRecord record;
        DrawingEntity* curve = PickOneCurve(filter, kPromptRemovePick, &record);
        if (gCommandState)
            break;
        if (!curve)
            continue;
        BeginUndo(StringRef(kUndoRemovePoint).GetText());
        curve->RecordUndo(2, 0);
        curve->Display(kDrawErase);
        // A vertex pick carries the picked vertices' points; a pick on a segment carries none.
        for (int32_t i = 0; record.pickKind == 1 && i < record.hitCount && i < kPickHitPoints; ++i) {
            if (!RemoveCurvePointChecked(curve, record.hitPoints[i])) {
                ShowMessageBox(1, StringRef(kWarnTooFew).GetString(),
                               StringRef(kWarnTooFewCaption).GetString());
                break;
            }
        }
        EndUndo();
        curve->Display(kDrawNormal);
        EndEditCycle();
    }
}

void ElevateCurveMethod() {
    SelectRequest filter = CurveOnlyRequest(1);
    filter.cursorId = kCursorElevate;
    while (!gCommandState && SYS_FrameExists()) {
        DrawingEntity* curve = PickOneCurve(filter, kPromptElevate, nullptr);
        if (gCommandState)
            break;
        if (curve) {
            BeginUndo(StringRef(kUndoElevate).GetText());
            ElevateCurve(curve);
            EndUndo();
        }
        EndEditCycle();
    }
}

void SplineFairMethod() {
    if (gFairTolerance == 0) {
        const int16_t unit = GetDrawingUnit();
        gFairTolerance = unit == kUnitMillimetre   ? UnitToInches(1, kUnitMillimetre)
                         : unit == kUnitCentimetre ? UnitToInches(0.1, kUnitCentimetre)
                                                   : 0.1;
    }
    ShowFairToleranceField();
    SetPromptCallback(FairToleranceCallback);
    SelectRequest filter = CurveOnlyRequest(1);
    filter.cursorId = kCursorFair;
    while (!gCommandState && SYS_FrameExists()) {
        EndEditCycle();
        DrawingEntity* curve = PickOneCurve(filter, kPromptFair, nullptr);
        if (gCommandState)
            break;
        if (curve)
            FairCurve(curve, gFairTolerance);
    }
    EndEditCycle();
    SetPromptCallback(nullptr);
}
