// "trim_Offset": offset copies by value or through a point, chains offset as one wire, surface offsets.
#include "Curves/OffsetCurves.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/ConnectJoin.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Curves/CurveMethods.h"
#include "Curves/CurveTools.h"
#include "Curves/HelpContext.h"
#include "Curves/TrimCommon.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cmath>

// Makes offset copies of the selected curves, either at the stored distance or through the picked
// point. RunOffsetSubTool loops over a selection and a side point and hands both to
// OffsetInOneGroup, which wraps OffsetCurves in an undo group. Several curves first go through
// OffsetChain as one wire; when that fails, or with one curve, OffsetCurves offsets them one by
// one. Sources, side point and distance stay in globals after a pass, so that OffsetDistanceTyped
// can undo the newest group and run the same offset again. Selected surfaces take a separate path,
// OffsetSurfaceFaces, which needs no side point.
double gOffsetDistance = 1.0;
DynArray gOffsetCurves;
Vec3 gOffsetSidePoint{0, 0, 0};
int16_t gOffsetGapMode = 2;

namespace {

constexpr int kLabelDistance = 222;
constexpr int kUndoOffset = 223;
constexpr int kPromptByValueSelect = 220;
constexpr int kPromptToPointSelect = 221;
constexpr int kPromptByValueSide = 224;
constexpr int kPromptToPointSide = 225;
constexpr int kPromptByValueCtrl = 2040;
constexpr int kPromptToPointCtrl = 2041;
constexpr int kTextOffsetSurfaces = 2516;
constexpr int32_t kHelpOffset = 185;
constexpr int32_t kHelpByValueSelect = 394;
constexpr int32_t kHelpByValueSide = 393;
constexpr int32_t kHelpToPointSelect = 185;
constexpr int32_t kHelpToPointSide = 395;
constexpr double kChainTolerance = 0.0001;
constexpr double kFarAway = 1e9;

// The last Ctrl press the offset hooks saw.
int32_t gOffsetCtrlSeen = -1;
// The undo group of the last offset and its number, so that a typed distance undoes that group only.
const UndoGroup* gOffsetGroup = nullptr;
// Kept next to the pointer because a later group may come to lie at the same address; both must
// match.
uint16_t gOffsetGroupNumber = 0;
// The entity the to-point sub-tool measures the cursor from.
CurveEntity* gOffsetReference = nullptr;

bool IsLiveCurve(const DrawingEntity* e) {
    return e && !e->IsErased() && gDrawing && gDrawing->FindNode(e);
}

// The last offset's group while nothing has been recorded after it.
bool OffsetGroupIsNewest() {
    if (!gUndoList || !gOffsetGroup)
        return false;
    const UndoGroup* newest = gUndoList->GroupFromEnd(1);
    // newest is read only after it has been found equal to gOffsetGroup, which is not null here,
    // so a null newest is not dereferenced. A group still open also counts as not the newest.
    return newest == gOffsetGroup && newest->number == gOffsetGroupNumber && !gUndoList->IsGroupOpen();
}

void BeginOffsetUndo() {
    BeginUndo(StringRef(kUndoOffset).GetText());
}

void EndOffsetUndo() {
    const int16_t closed = EndUndo();
    // Cleared before the result is looked at: when no group is closed with result 1, a typed
    // distance finds nothing to undo and leaves older work alone.
    gOffsetGroup = nullptr;
    if (closed == 1 && gUndoList) {
        gOffsetGroup = gUndoList->GroupFromEnd(1);
        gOffsetGroupNumber = gOffsetGroup ? gOffsetGroup->number : 0;
    }
}

// A copy made by the offset joins the drawing: drawn, recorded, selected; the first one is the prompt
// bar's entity.
void AddOffsetCopy(CurveEntity* copy, bool first) {
    if (gDrawing)
        gDrawing->AddEntity(copy);
    copy->Display(kDrawNormal);
    copy->RecordUndo(4, 0);
    if (first)
        SetPromptEntity(copy);
    if (gSelection)
        gSelection->SelectEntity(copy, false, 1, true);
}

Vec3 OffsetViewDirection() {
    // Without a view, or with a normal of zero length, +Z serves, so that IntersectLinePlane gets
    // a direction it can follow.
    if (gCurrentView && gCurrentView->viewNormal.Length() > 0)
        return gCurrentView->viewNormal;
    return Vec3{0, 0, 1};
}

// The selected curves in selection order; a group gives its member curves.
void CollectOffsetSources(DynArray* out) {
    // Emptied first, so the list holds the sources of one pass only. Selected entities that are
    // neither a group nor of the curve family are left out.
    out->RemoveAll();
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    for (int i = 0; i < selected.GetCount(); ++i) {
        auto* e = static_cast<DrawingEntity*>(selected.At(i));
        if (e->Kind() == kTrimGroupKind) {
            DynArray members;
            CollectGroupMembers(e, &members, true, nullptr);
            for (int k = 0; k < members.GetCount(); ++k) {
                auto* m = static_cast<DrawingEntity*>(members.At(k));
                if (m && m->GetFamily() == kTrimCurveFamily && !m->IsErased())
                    out->Append(m);
            }
        } else if (e->GetFamily() == kTrimCurveFamily) {
            out->Append(e);
        }
    }
}

int16_t OffsetToPointPreview(InputContext*, Vec3 cursor, int16_t) {
    // Showing the field also stores the measured distance in gOffsetDistance; valuesOnly is 1, so
    // the field is not defined again at each cursor move.
    if (gOffsetReference)
        ShowOffsetField(gOffsetReference, cursor, 1);
    return 1;
}

// Ctrl down asks for the other closing of the corners for as long as it is held.
int OffsetHook(int arg, int prompt) {
    const int32_t state = TrimToolCtrlState();
    if (arg == 0 && (state == -1 || state == 0)) {
        ShowPrompt(5, 0, String());
        gOffsetGapMode = 1;
    } else if (state != gOffsetCtrlSeen) {
        // A new state value is acted on once. While the same value keeps coming, neither the
        // prompt nor the gap mode is touched.
        gOffsetCtrlSeen = state;
        gOffsetGapMode = 2;
        ShowPrompt(4, 0, StringRef(uint32_t(prompt)).GetString());
    }
    return 0;
}

// One sub-tool: selections, a side point each, one offset each.
void RunOffsetSubTool(bool byValue) {
    // Reset once per sub-tool and not per offset: a gap mode set by the Ctrl hook holds for the
    // later passes of the loop.
    gOffsetGapMode = 2;
    gOffsetCtrlSeen = -1;
    const Vec3 origin{0, 0, 0};
    ShowOffsetField(nullptr, origin, 0);
    SetPromptCallback(OffsetDistanceTyped);
    SelectRequest filter = CurveOnlyRequest(1);
    KindMask::Change(filter.kindMask, 4, 1);
    // Surfaces can be picked only by value, since only that sub-tool calls OffsetSurfaceFaces;
    // groups are let in for both.
    if (byValue)
        KindMask::Change(filter.kindMask, kTrimSurfaceKind, 1);
    KindMask::Change(filter.kindMask, kTrimGroupKind, 1);
    if (gAppState)
        gAppState->SetCtrlHook(byValue ? OffsetCtrlHook : OffsetToPointCtrlHook);
    // With no sources left from an earlier run, a distance typed before the first offset only
    // changes the distance.
    gOffsetCurves.RemoveAll();
    while (!gCommandState && gSelection) {
        ShowPrompt(1, 0, StringRef(byValue ? kPromptByValueSelect : kPromptToPointSelect).GetString());
        SetHelpContext(byValue ? kHelpByValueSelect : kHelpToPointSelect);
        gSelection->SelectCandidates(filter, 1);
        if (gCommandState)
            break;
        if (gSelection->recordCount == 0)
            continue;
        // Asked before the side point, which a surface offset does not use. On 0 the same
        // selection goes on as an ordinary curve offset.
        if (byValue && OffsetSurfaceFaces() == 1)
            break;
        ShowPrompt(1, 0, StringRef(byValue ? kPromptByValueSide : kPromptToPointSide).GetString());
        CollectOffsetSources(&gOffsetCurves);
        gOffsetReference = dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(gOffsetCurves.At(0)));
        SetHelpContext(byValue ? kHelpByValueSide : kHelpToPointSide);
        InputContext input(1, 1);
        if (!byValue && gOffsetCurves.GetCount() > 1)
            input.callback = OffsetToPointPreview;
        input.Run(1);
        // The reference serves the preview callback only while the input runs; it is dropped here
        // so that no pointer to a source outlives the pass.
        gOffsetReference = nullptr;
        if (gCommandState || input.count < 1 || gOffsetCurves.GetCount() == 0) {
            // Without a point, the selection is given up and the loop asks again; gOffsetSidePoint
            // keeps the value of the last real offset.
            gSelection->DeselectAll(true);
            continue;
        }
        gOffsetSidePoint = input.points[0];
        // The sources must be deselected before the offset, because AddOffsetCopy selects the new
        // copies; the other way round the copies would lose their selection.
        gSelection->DeselectAll(true);
        OffsetInOneGroup(&gOffsetCurves, gOffsetSidePoint, byValue);
    }
    // Both hooks come off on the way out, so that a later tool's typing or Ctrl key does not end
    // up in the offset code.
    SetPromptCallback(nullptr);
    if (gAppState)
        gAppState->SetCtrlHook(nullptr);
}

// The kernel may give a straight offset in several pieces, in any order: pieces that go straight on from
// each other become one line.
void MergeStraightPieces(DynArray* pieces) {
    for (int i = 0; i < pieces->GetCount(); ++i) {
        for (int j = i + 1; j < pieces->GetCount();) {
            auto* a = static_cast<CurveEntity*>(pieces->At(i));
            auto* b = static_cast<CurveEntity*>(pieces->At(j));
            CurveEntity* joined = nullptr;
            if (!JoinCollinearLines(a, b, &joined) || !joined) {
                ++j;
                continue;
            }
            // The joined line takes its properties from a, so this has to come before a is
            // deleted. Since j is greater than i, removing j afterwards leaves slot i in place.
            CopyEntityProperties(a, joined);
            a->DeleteThis(1);
            b->DeleteThis(1);
            pieces->SetAt(i, joined);
            pieces->RemoveAt(j);
            // The longer line may now meet a piece that was passed over before, so the search
            // starts again. With pieces 0-1, 2-3 and 1-2 along one line, the first joins the third
            // to give 0-2, and only the restart joins 2-3 to give 0-3.
            j = i + 1;
        }
    }
}

} // namespace

void ShowOffsetField(CurveEntity* curve, const Vec3& point, int16_t valuesOnly) {
    if (curve) {
        Vec3 foot = point;
        curve->ClosestPoint(0, point, &foot, nullptr, nullptr);
        // The measured value replaces the stored distance, so the by-value sub-tool starts from it
        // next time.
        gOffsetDistance = PointDistance(point, foot);
    }
    const double values[1] = {gOffsetDistance};
    // This way needs the field to be defined already; RunOffsetSubTool does so before it takes any
    // input.
    if (valuesOnly) {
        SetPromptFieldValues(values, nullptr);
        return;
    }
    String labels[2 * kPromptFields];
    labels[0] = StringRef(kLabelDistance).GetString();
    const uint8_t types[1] = {kFieldLength};
    DefinePromptField(1, labels, values, types, -1);
}

void OffsetDistanceTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (!texts)
        return;
    const double value = texts[0].ToDouble();
    if (value == 0) {
        SYS_Beep();
        return;
    }
    gOffsetDistance = value;
    // With a flag set, the distance is stored but the drawing and the field stay as they are.
    if (flag)
        return;
    // Without an entity in the prompt bar there is nothing to replace: the sources are dropped and
    // only the distance changes.
    if (!GetPromptEntity(1))
        gOffsetCurves.RemoveAll();
    // Curves deleted since the offset are no source any more.
    for (int i = gOffsetCurves.GetCount() - 1; i >= 0; --i)
        if (!IsLiveCurve(static_cast<DrawingEntity*>(gOffsetCurves.At(i))))
            gOffsetCurves.RemoveAt(i);
    // The copies are replaced only while their undo group is the newest: an older group is not this
    // offset's to take back.
    if (gOffsetCurves.GetCount() > 0 && OffsetGroupIsNewest()) {
        gUndoList->Undo(1, 2);
        gOffsetGroup = nullptr;
        // The redo goes by value even when the last offset went through a point; the old side
        // point then only chooses the side. The redo becomes the newest group in its turn, so
        // typing 2 and then 3 leaves the copies at 3 only.
        OffsetInOneGroup(&gOffsetCurves, gOffsetSidePoint, true);
    }
    ShowOffsetField(nullptr, Vec3{0, 0, 0}, 0);
}

void OffsetInOneGroup(const DynArray* curves, const Vec3& side, bool byValue) {
    BeginOffsetUndo();
    OffsetCurves(curves, side, byValue);
    EndOffsetUndo();
}

double NearestCurvePoint(const DynArray* curves, const Vec3& point, Vec3* nearest) {
    double best = kFarAway;
    NearestCurveOf(curves, point, kFarAway, nearest, &best);
    return best;
}

int16_t OffsetChain(const DynArray* curves, double distance, const Vec3& side) {
    if (!curves || curves->GetCount() < 1)
        return 0;
    // The chain is made of copies: ordering and turning round must not touch the drawing's curves.
    ::Transform identity;
    identity.SetIdentity();
    DynArray copies;
    for (int i = 0; i < curves->GetCount(); ++i)
        if (auto* e = static_cast<DrawingEntity*>(curves->At(i)))
            if (DrawingEntity* copy = e->Duplicate(&identity))
                copies.Append(copy);
    DynArray chain;
    ChainCurves(&copies, &chain, 0, kChainTolerance, 0);
    OrientCurveChain(&chain, kChainTolerance);
    DynArray result;
    // The sign of the distance need not be known here: the first result is only a trial, and the
    // test below finds out on which side it fell.
    int16_t done = AcisOffsetPlanarWire(&chain, distance, gOffsetGapMode, nullptr, &result);
    if (done && result.GetCount() > 0) {
        Vec3 d1{0, 0, 0}, d2{0, 0, 0};
        // d1 is the chain's point nearest to the side point, and d2 the trial's point nearest to
        // d1. For a line along x, side point (3, 5, 0) and a trial at y = -2, d1 is (3, 0, 0) and
        // d2 is (3, -2, 0). The unit directions (0, -1, 0) and (0, 1, 0) give -1, so the offset is
        // made again with the opposite sign and lands at y = 2.
        NearestCurvePoint(&chain, side, &d1);
        NearestCurvePoint(&result, d1, &d2);
        Vec3 toCopy, toSide;
        ScaleToLength(toCopy, d2 - d1, 1.0);
        ScaleToLength(toSide, side - d1, 1.0);
        if (Dot(toCopy, toSide) < 0) {
            // The trial's pieces are deleted before the list is used again, so that it holds one
            // side only.
            DeletePieceList(&result);
            done = AcisOffsetPlanarWire(&chain, -distance, gOffsetGapMode, nullptr, &result);
        }
    }
    // The copies may go only now, because the second offset call above still reads the chain.
    DeletePieceList(&copies);
    // Nothing has joined the drawing at this point, so on 0 OffsetCurves can offset the curves
    // singly without leaving doubles.
    if (!done || result.GetCount() == 0) {
        DeletePieceList(&result);
        return 0;
    }
    MergeStraightPieces(&result);
    // From here the pieces belong to the drawing, which is why the result list is not freed on
    // success.
    for (int i = 0; i < result.GetCount(); ++i)
        AddOffsetCopy(static_cast<CurveEntity*>(result.At(i)), i == 0);
    return 1;
}

void OffsetCurves(const DynArray* curves, const Vec3& side, bool byValue) {
    if (!curves || curves->GetCount() == 0)
        return;
    double d = gOffsetDistance;
    if (curves->GetCount() > 1) {
        // Through a point, the wire's distance is that of the nearest of all the curves, so the
        // copy passes through the point where the chain comes closest to it.
        if (!byValue)
            d = NearestCurvePoint(curves, side, nullptr);
        if (OffsetChain(curves, d, side))
            return;
    }
    bool first = true;
    for (int i = 0; i < curves->GetCount(); ++i) {
        auto* curve = dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(curves->At(i)));
        if (!curve)
            continue;
        Vec3 planeNormal{0, 0, 1}, planeOrigin = side, onPlane = side;
        GetCurvePlane(curve, &planeNormal, &planeOrigin);
        // The picked point may lie off the curve's plane, so it is moved along the view direction
        // onto it. For a curve in z = 0, a pick at (4, 2, 10) and a view along z, onPlane is (4,
        // 2, 0).
        IntersectLinePlane(onPlane, side, OffsetViewDirection(), planeNormal, planeOrigin);
        Vec3 normal{0, 0, 1};
        GetEntityNormal(curve, &normal);
        // Mode 3 goes with a distance, and onPlane gives the side; mode 1 goes with distance 0,
        // and the copy passes through onPlane.
        CurveEntity* copy = curve->Offset(byValue ? 3 : 1, 0.01, byValue ? d : 0, &normal, &onPlane);
        if (copy) {
            // OffsetSurfaceFaces finds a surface's picked edges by edgeId; a free copy must not
            // carry the number of the edge it came from.
            copy->edgeId = 0;
            AddOffsetCopy(copy, first);
            // Cleared only after a copy was made, so a first curve that cannot be offset does not
            // leave the prompt bar without its entity.
            first = false;
        }
        // Each curve has its own distance to the point; after the loop, the field and
        // gOffsetDistance hold the last curve's.
        if (!byValue)
            ShowOffsetField(curve, side, 0);
    }
}

int16_t OffsetSurfaceFaces() {
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    bool anySurface = false;
    for (int i = 0; i < selected.GetCount(); ++i)
        anySurface = anySurface || static_cast<DrawingEntity*>(selected.At(i))->Kind() == kTrimSurfaceKind;
    // The question appears only when a surface is selected. A refusal gives 0, and the caller goes
    // on with the curves.
    if (!anySurface || !AskTrimQuestion(kTextOffsetSurfaces, kLabelDistance))
        return 0;
    DynArray curves;
    CollectOffsetSources(&curves);
    DynArray made;
    for (int32_t r = 0; gSelection && r < gSelection->recordCount; ++r) {
        const PickRecord& record = gSelection->Record(r);
        auto* surface = dynamic_cast<SurfaceEntity*>(record.entity);
        if (!surface || surface->IsErased())
            continue;
        // What is carried across the face: the selected curves, else the surface's own picked edges.
        DynArray across = curves;
        // Edges count only when no curve is selected. The list is made anew for each record, so
        // one surface's edges are not carried across the next.
        if (across.GetCount() == 0 && record.pickKind == kPickEdge) {
            // hitItems is read only below HitCapacity(), even if hitCount is larger.
            for (int32_t h = 0; h < record.hitCount && h < record.HitCapacity(); ++h)
                for (int k = 0; k < surface->edgeCurves.GetCount(); ++k) {
                    auto* edge =
                        dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(surface->edgeCurves.At(k)));
                    if (edge && edge->edgeId == record.hitItems[size_t(h)])
                        across.Append(edge);
                }
        }
        for (int k = 0; k < across.GetCount(); ++k) {
            CurveEntity* offset = nullptr;
            if (OffsetCurveOnFace(surface, static_cast<CurveEntity*>(across.At(k)), gOffsetDistance,
                                  &offset) &&
                offset) {
                if (gDrawing)
                    gDrawing->AddEntity(offset);
                offset->Display(kDrawNormal);
                made.Append(offset);
            }
        }
    }
    // The group is opened only when something was made, which avoids an empty undo step. It is not
    // remembered in gOffsetGroup, so a typed distance does not redo a surface offset.
    if (made.GetCount() > 0) {
        BeginUndo(StringRef(kUndoOffset).GetText());
        for (int i = 0; i < made.GetCount(); ++i)
            static_cast<DrawingEntity*>(made.At(i))->RecordUndo(4, 0);
        EndUndo();
    }
    if (gSelection)
        gSelection->DeselectAll(true);
    // Also returned when no curve could be carried across a face: the question was answered, and
    // the sub-tool ends.
    return 1;
}

int OffsetCtrlHook(int arg) {
    return OffsetHook(arg, kPromptByValueCtrl);
}

int OffsetToPointCtrlHook(int arg) {
    return OffsetHook(arg, kPromptToPointCtrl);
}

void OffsetByValue() {
    RunOffsetSubTool(true);
}

void OffsetToPoint() {
    RunOffsetSubTool(false);
}

void TrimOffsetCommand() {
    gCurveToolRunning = 1;
    QuickBar* bar = gQuickBar;
    if (!bar) {
        WaitForCommand();
        gCurveToolRunning = 0;
        return;
    }
    bar->SetCommandName(u"trim_Offset");
    bar->AddSubTool(u"OFFSET_BY_VALUE.bmp", StringRef(3242).GetString().Text(), 1);
    bar->AddSubTool(u"OFFSET_TO_POINT.bmp", StringRef(3243).GetString().Text(), 0);
    bar->ActivateSubTools(nullptr);
    SetHelpContext(kHelpOffset);
    for (;;) {
        // The index follows the order of the AddSubTool calls above; changing that order means
        // changing this test.
        if (bar->GetCurrentSubTool() == 1)
            OffsetToPoint();
        else
            OffsetByValue();
        // Without a selection set the sub-tools return at once; waiting here keeps this loop from
        // spinning.
        if (!gCommandState && !gSelection)
            WaitForCommand();
        if (bar->CheckInterrupt())
            break;
    }
    gCurveToolRunning = 0;
    SetHelpContext(kTrimGeneralHelp);
    bar->EndCommand();
}
