// The point tools and the point fields.
#include "Curves/PointTools.h"

#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/PointEntity.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/HotspotEntity.h"
#include "Model/SelectionSet.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

int16_t gPointsPerCurve = 5;
double gGridCountU = 5;
double gGridCountV = 5;
std::vector<DrawingEntity*> gPointCurves;

namespace {

constexpr int32_t kPointHelp = 133;
constexpr int kPromptPoint = 331;
constexpr int kUndoPointMoved = 329;
constexpr int kUndoTypedPoint = 330;
constexpr int kUndoNewPoint = 332;
constexpr int kPromptLayerButton = 333;
constexpr int kUndoLayerButton = 334;
constexpr int kUndoPointsAlong = 336;
constexpr int kCountLabel = 337;
constexpr int kUndoPointsRebuilt = 338;
constexpr int kPromptPointsAlong = 339;
constexpr int kGridLabelU = 340;
constexpr int kGridLabelV = 341;
constexpr int kPromptFaceGrid = 342;
constexpr int kUndoFaceGrid = 343;
constexpr int kMaxSetCount = 255;

// The undo group the along-curve tool made last, and the number of groups then: a typed count takes
// that group back only while it is still the newest one.
const void* gPointsGroup = nullptr;
int32_t gPointsGroupCount = -1;

void DefinePointFields(const Vec3& at) {
    String labels[2 * kPromptFields];
    for (int i = 0; i < 3; ++i)
        labels[i] = StringRef(134 + i).GetString();
    const double values[3] = {at.x, at.y, at.z};
    const uint8_t types[3] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2};
    DefinePromptField(3, labels, values, types, -1);
}

void PlacePoint(PointEntity* point, const Vec3& at) {
    point->SetPoints(&at, 1);
    point->Regenerate();
    point->Display(kDrawNormal);
}

void DefineCountField() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(kCountLabel).GetString();
    const double value[1] = {static_cast<double>(gPointsPerCurve)};
    const uint8_t types[1] = {kFieldWhole};
    DefinePromptField(1, labels, value, types, -1);
}

void DefineGridFields() {
    String labels[2 * kPromptFields];
    labels[0] = StringRef(kGridLabelU).GetString();
    labels[1] = StringRef(kGridLabelV).GetString();
    const double values[2] = {gGridCountU, gGridCountV};
    const uint8_t types[2] = {kFieldWhole, kFieldWhole};
    DefinePromptField(2, labels, values, types, -1);
}

// One pick with a copy of the selection's filter cut down by the caller.
template <typename Filter>
bool PickOnce(Filter filter) {
    if (!gSelection)
        return false;
    SelectRequest request = gSelection->defaultRequest;
    filter(request);
    request.picksWanted = 1;
    request.maxPicks = 1;
    return gSelection->SelectCandidates(request, 0) && gSelection->recordCount > 0;
}

bool IsToolsLastGroup() {
    return gUndoList && gPointsGroup && gUndoList->CountGroups() == gPointsGroupCount &&
           gUndoList->GroupFromEnd(1) == gPointsGroup;
}

// The remembered curves that are still in the drawing and not deleted: a curve deleted since may be
// gone from memory, so it is only compared with what the drawing holds, never read.
void DropDeletedCurves() {
    std::vector<DrawingEntity*> kept;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next)
        if (node->entity && !node->entity->IsErased() &&
            std::find(gPointCurves.begin(), gPointCurves.end(), node->entity) != gPointCurves.end())
            kept.push_back(node->entity);
    gPointCurves.swap(kept);
}

} // namespace

void PointAlongCurveMethod() {
    gPointsPerCurve = std::clamp<int16_t>(gPointsPerCurve, 1, kMaxSetCount);
    DefineCountField();
    SetPromptCallback(PointCountTyped);
    gPointCurves.clear();
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(kPromptPointsAlong).GetString());
        const bool picked = PickOnce([](SelectRequest& request) {
            KindMask::Change(request.kindMask, 1, 3);
            KindMask::Change(request.kindMask, kPointKind, 2);
        });
        if (!gSelection) {
            WaitForCommand();
            break;
        }
        if (!picked)
            continue;
        gPointCurves.clear();
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            if (DrawingEntity* entity = gSelection->Record(i).entity)
                gPointCurves.push_back(entity);
        gSelection->DeselectAll(false);
        MakePointsAlongCurves(gPointCurves, gPointsPerCurve, StringRef(kUndoPointsAlong).GetText());
    }
    if (gSelection)
        gSelection->DeselectAll(false);
    gPointCurves.clear();
    SetPromptCallback(nullptr);
    SetCtrlHook(nullptr);
}

void PointCountTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double typed = texts[0].ToDouble();
    int n = std::isfinite(typed) ? static_cast<int>(std::clamp(typed, -32768.0, 32767.0)) : 1;
    if (n > kMaxSetCount) {
        SYS_Beep();
        n = kMaxSetCount;
    } else if (n <= 0) {
        SYS_Beep();
        n = 1;
    }
    gPointsPerCurve = static_cast<int16_t>(n);
    DefineCountField();
    if (flag != 0)
        return;
    DropDeletedCurves();
    if (!GetPromptEntity(0) || gPointCurves.empty() || !IsToolsLastGroup()) {
        gPointCurves.clear();
        return;
    }
    gUndoList->Undo(1, 0);
    MakePointsAlongCurves(gPointCurves, gPointsPerCurve, StringRef(kUndoPointsRebuilt).GetText());
}

int16_t MakePointsAlongCurves(const std::vector<DrawingEntity*>& curves, int16_t n, const char16_t* text) {
    if (curves.empty() || n < 1 || !gDrawing)
        return 0;
    BatchSelectionUpdate(1);
    BeginUndo(text);
    int16_t result = 1;
    bool first = true;
    for (DrawingEntity* entity : curves) {
        auto* curve = dynamic_cast<CurveEntity*>(entity);
        if (!curve)
            continue;
        auto* master = new (std::nothrow) PointEntity();
        if (!master) {
            result = 0;
            break;
        }
        master->attributes.subtype = kPointCurveDivision;
        master->SetSetCount(static_cast<uint8_t>(n));
        master->attributes.ownerState = 1;
        gDrawing->AddEntity(master);
        master->RecordUndo(4, 0);
        CreateLink(curve, master, kLinkPointSet, 0, 1);
        double step = 0;
        if (n >= 2) {
            const double length = curve->GetLength(0, 1);
            step = curve->IsClosed() ? length / n : length / (n - 1);
        }
        for (int k = 0; k < n; ++k) {
            Vec3 at{0, 0, 0};
            curve->PointAtLength(k * step, &at, nullptr, nullptr);
            auto* point = new (std::nothrow) PointEntity(&at);
            if (!point)
                continue;
            gDrawing->AddEntity(point);
            CreateLink(master, point, kLinkPointSet, 0, 1);
            point->RecordUndo(4, 0);
            point->Display(kDrawNormal);
            if (first)
                SetPromptEntity(point);
            else if (gSelection)
                gSelection->SelectEntity(point, false, 1, true);
            first = false;
        }
    }
    EndUndo();
    BatchSelectionUpdate(2);
    gPointsGroupCount = gUndoList ? gUndoList->CountGroups() : -1;
    gPointsGroup = gUndoList ? gUndoList->GroupFromEnd(1) : nullptr;
    return result;
}

void PointOnSurfaceMethod() {
    DefineGridFields();
    SetPromptCallback(GridCountTyped);
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(kPromptFaceGrid).GetString());
        const bool picked = PickOnce([](SelectRequest& request) {
            KindMask::Change(request.kindMask, 2, 3);
            KindMask::Change(request.kindMask, 15, 1);
            KindMask::Change(request.kindMask, 4, 1);
            // The grid goes on the face that was picked.
            request.partFlags = 4;
        });
        if (!gSelection) {
            WaitForCommand();
            break;
        }
        if (picked) {
            BeginUndo(StringRef(kUndoFaceGrid).GetText());
            for (int32_t i = 0; i < gSelection->recordCount; ++i) {
                const PickRecord& record = gSelection->Record(i);
                if (record.entity && (record.entity->Kind() == 15 || record.entity->Kind() == 4))
                    MakePointsOnSurface(record.entity, static_cast<int>(gGridCountU),
                                        static_cast<int>(gGridCountV), record.FirstItem());
            }
            EndUndo();
        }
        gSelection->DeselectAll(false);
        DefineGridFields();
    }
    SetCtrlHook(nullptr);
    SetPromptCallback(nullptr);
}

void GridCountTyped(const String* texts, const uint8_t*, uint8_t, int16_t) {
    const double u = texts[0].ToDouble(), v = texts[1].ToDouble();
    if (!(u >= 2) || !(v >= 2)) {
        SYS_Beep();
        DefineGridFields();
        return;
    }
    gGridCountV = v;
    gGridCountU = u;
}

void MakePointsOnSurface(DrawingEntity* body, int u, int v, int32_t faceId) {
    if (!body || !gDrawing || u >= kMaxSetCount || v >= kMaxSetCount || u < 0 || v < 0)
        return;
    auto* master = new (std::nothrow) PointEntity();
    if (!master)
        return;
    master->SetSetCount(static_cast<uint8_t>(u));
    master->edgeId = faceId;
    // The grid master keeps its v count in the layer field.
    master->attributes.layer = static_cast<uint16_t>(v);
    master->attributes.subtype = kPointFaceGrid;
    master->attributes.ownerState = 1;
    gDrawing->AddEntity(master);
    master->RecordUndo(4, 0);
    CreateLink(body, master, kLinkPointSet, 0, 1);
    master->Regenerate();
    DrawingEntity* dependent = nullptr;
    for (int k = 1; FindLinkedTo(master->links, kLinkPointSet, k, &dependent) && dependent; ++k)
        dependent->RecordUndo(4, 0);
}

namespace {

// Places a point at each click until the command ends, one undo group each: the point tool and the
// layer-button tool differ only in their prompt, the point's subtype, the fields' handler and the undo
// text.
void PlacePointsByClick(int prompt, uint8_t subtype, PromptFieldCallback typed, int undoText) {
    Vec3 origin{0, 0, 0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetOrigin(origin);
    DefinePointFields(origin);
    SetPromptCallback(typed);
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(prompt).GetString());
        int32_t count = 1;
        int16_t button = 0;
        Vec3 points[2] = {gLastPoint, gLastPoint};
        GetPointWithPreview(&count, points, 0, &button, 0, nullptr);
        if (gCommandState)
            break;
        if (count < 1 || !gDrawing)
            continue;
        auto* point = new (std::nothrow) PointEntity();
        if (!point)
            continue;
        point->attributes.subtype = subtype;
        gDrawing->AddEntity(point);
        PlacePoint(point, points[0]);
        DefinePointFields(points[0]);
        SetPromptEntity(point);
        BeginUndo(StringRef(undoText).GetText());
        point->RecordUndo(4, 0);
        EndUndo();
        // One click is one point: the messages of its press (moves while it is held, its release) are
        // taken up to the release, as the queue read them. Otherwise each of them read while the button
        // shows held, and under load a release read after the next press, gave a point of its own.
        while (SYS_MouseButtonAsRead() != 0 && !gCommandState && SYS_FrameExists()) {
            int32_t x = 0, y = 0;
            SYS_GetEvent(&x, &y, nullptr, nullptr, nullptr, 0);
        }
    }
    SetPromptCallback(nullptr);
}

} // namespace

void LayerButtonMethod() {
    PlacePointsByClick(kPromptLayerButton, kPointPreviousLayer, OnPointPromptInput, kUndoLayerButton);
}

void PointMethod() {
    HelpContextScope help(kPointHelp);
    PlacePointsByClick(kPromptPoint, kPointPlain, PointFieldsTyped, kUndoNewPoint);
}

void PointFieldsTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (flag != 0)
        return;
    const Vec3 at{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    DrawingEntity* attached = GetPromptEntity(1);
    PointEntity* point = nullptr;
    if (attached && attached->Kind() == kPointKind) {
        point = static_cast<PointEntity*>(attached);
        point->Display(kDrawErase);
        BeginUndo(StringRef(kUndoPointMoved).GetText());
        point->RecordUndo(7, 0);
        EndUndo();
    } else {
        point = new (std::nothrow) PointEntity();
        if (!point || !gDrawing) {
            delete point;
            return;
        }
        point->SetPoints(&at, 1);
        gDrawing->AddEntity(point);
        BeginUndo(StringRef(kUndoTypedPoint).GetText());
        point->RecordUndo(4, 0);
        EndUndo();
        SetPromptEntity(point);
    }
    PlacePoint(point, at);
    DefinePointFields(at);
}

void AttachPointToPromptBar(PointEntity* point) {
    if (!point || !point->points || point->pointCount < 1)
        return;
    DefinePointFields(point->points[0]);
    SetPromptCallback(PointFieldsTyped);
    SetActivePromptField(0);
    SetPromptEntity(point);
}
