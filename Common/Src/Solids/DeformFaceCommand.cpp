// The deform-face command: the user picks a face of a solid or surface and the command makes a deform
// feature linked to it, which its regeneration deforms by a pressure, towards a handle point (which the
// user can then drag, the drawing's regeneration following it) or by picked curves. The value field
// changes the last feature in an undo group of its own.
#include "Solids/DeformFaceCommand.h"

#include "AcisGEI/AcisPick.h"
#include "Curves/HelpContext.h"
#include "Curves/PointEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/BlendCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdlib>
#include <new>

double gDeformValue = 500.0;

namespace {

constexpr int kDeformLink = 94;
constexpr int16_t kDeformSolidSubtype = 244;
constexpr int16_t kDeformSurfaceSubtype = 58;
constexpr int kMostDeformCurves = 100;
constexpr double kLeastHandleMove = 0.0001;

void DeformPrompt(uint32_t text) {
    ShowPrompt(1, 0, StringRef(text).GetString());
}

void DefineDeformField() {
    const String label = StringRef(3071).GetString();
    const double value = gDeformValue;
    const uint8_t type = 1;
    DefinePromptField(1, &label, &value, &type, -1);
    SetPromptCallback(DeformValueFieldCallback);
}

// The face pick of every mode: solids and surfaces, faces, one entity, the mode's cursor.
SelectRequest DeformFaceRequest(uint16_t cursor) {
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    KindMask::Change(request.kindMask, kSurfaceKind, 1);
    request.partFlags = 4;
    request.selectMode = 1;
    request.picksWanted = 1;
    request.maxPicks = 1;
    request.cursorId = cursor;
    return request;
}

// The picked solid or surface and its face; false when nothing was picked or the command was left.
bool PickDeformFace(uint16_t cursor, uint32_t prompt, DrawingEntity** source, int32_t* face) {
    if (!gSelection)
        return false;
    SelectRequest request = DeformFaceRequest(cursor);
    DeformPrompt(prompt);
    gSelection->recordCount = 0;
    if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount < 1 || gCommandState)
        return false;
    const PickRecord& first = gSelection->Record(0);
    if (!first.entity)
        return false;
    *source = first.entity;
    *face = first.FirstItem();
    return true;
}

bool IsDeformFeature(const DrawingEntity* entity) {
    if (!entity)
        return false;
    const int kind = entity->attributes.kind;
    const int subtype = entity->attributes.subtype;
    return (kind == kSolidKind && subtype == kDeformSolidSubtype) ||
           (kind == kSurfaceKind && subtype == kDeformSurfaceSubtype);
}

void SetDeformValue(DrawingEntity* feature, double value) {
    if (feature->Kind() == kSolidKind)
        static_cast<SolidEntity*>(feature)->paramValues[0] = value;
    else
        static_cast<SurfaceEntity*>(feature)->paramValues[0] = value;
}

// The mode's common end: the field's callback and the selection mode.
void EndDeformMode() {
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
}

struct DeformPointRequest {
    DrawingEntity* source = nullptr;
    int32_t face = -1;
};

DeformPointRequest gDeformPointRequest;

// The window pixel of a model point in the current view.
bool DeformScreenPoint(const Vec3& p, int32_t* x, int32_t* y) {
    if (!gCurrentView)
        return false;
    gCurrentView->PointToScreen(p, x, y);
    return true;
}

int32_t DeformAperture() {
    return gSnapManager ? gSnapManager->hitRadius : 12;
}

} // namespace

SolidEntity* MakeDeformSolid(DrawingEntity* source, int32_t faceId, double u, double v, double value,
                             int16_t mode) {
    auto* feature = new (std::nothrow) SolidEntity;
    if (!feature)
        return nullptr;
    feature->attributes.subtype = kDeformSolidSubtype;
    CreateLink(source, feature, kDeformLink, 0, 4);
    feature->refId1 = faceId;
    feature->optionWords[0] = mode;
    feature->optionWords[1] = 0;
    feature->optionWords[2] = 70;
    feature->paramValues[0] = value;
    feature->paramValues[1] = 2.0;
    feature->paramValues[2] = 2.0;
    feature->paramValues[3] = u;
    feature->paramValues[4] = v;
    CopyBaseAttributes(source, feature);
    return feature;
}

SurfaceEntity* MakeDeformSurface(DrawingEntity* source, int32_t faceId, double u, double v, double value,
                                 int16_t mode) {
    auto* feature = new (std::nothrow) SurfaceEntity;
    if (!feature)
        return nullptr;
    feature->attributes.subtype = kDeformSurfaceSubtype;
    CreateLink(source, feature, kDeformLink, 0, 4);
    feature->bodyIndex = faceId;
    feature->optionA = mode;
    feature->optionB = 0;
    feature->paramValues[0] = value;
    feature->paramValues[1] = 2.0;
    feature->paramValues[2] = 2.0;
    feature->paramValues[3] = u;
    feature->paramValues[4] = v;
    feature->paramValues[5] = 70.0;
    CopyEntityProperties(source, feature);
    return feature;
}

DrawingEntity* MakeDeformFeature(int16_t mode, DrawingEntity* source,
                                 const std::vector<DrawingEntity*>& curves, int32_t faceId,
                                 const Vec3* points) {
    if (!source)
        return nullptr;
    double u = 0.5, v = 0.5;
    if (mode == 1 && points) {
        Vec3 onFace;
        int32_t picked = faceId;
        double pu = 0, pv = 0;
        if (AcisPickEntity(source, points[0], onFace, &pu, &pv, &picked)) {
            u = pu;
            v = pv;
        }
    }
    DrawingEntity* feature = nullptr;
    if (source->Kind() == kSolidKind)
        feature = MakeDeformSolid(source, faceId, u, v, gDeformValue, mode);
    else if (source->Kind() == kSurfaceKind)
        feature = MakeDeformSurface(source, faceId, u, v, gDeformValue, mode);
    if (!feature)
        return nullptr;
    if (gDrawing)
        gDrawing->AddEntity(feature);
    PointEntity* handle = nullptr;
    if (mode == 1 && points) {
        handle = new (std::nothrow) PointEntity;
        if (handle) {
            handle->SetPoints(&points[1], 1);
            if (gDrawing)
                gDrawing->AddEntity(handle);
            source->Display(0);
            CreateLink(handle, feature, kDeformLink, 0, 1);
        }
    } else if (mode == 2) {
        for (DrawingEntity* curve : curves)
            if (curve)
                CreateLink(curve, feature, kDeformLink, 0, 1);
    }
    if (feature->Regenerate() <= 0) {
        DetachAllLinks(feature, false, false);
        feature->attributes.erased = kErasedUndoable;
        if (handle)
            handle->attributes.erased = kErasedUndoable;
        source->Display(1);
        return nullptr;
    }
    if (gUndoList)
        gUndoList->InitList(StringRef(3070).GetString().Text());
    if (feature->Kind() == kSolidKind)
        CopyEntityAttributes(source, feature);
    source->RecordUndo(6, 2);
    feature->RecordUndo(4, 0);
    if (handle)
        handle->RecordUndo(4, 0);
    if (gUndoList)
        gUndoList->CloseList();
    SetPromptEntity(feature);
    feature->Display(1);
    if (source->GetFamily() == kSolidKind)
        static_cast<SolidEntity*>(source)->FreeFacets();
    return feature;
}

PointEntity* DeformHandleOf(DrawingEntity* feature) {
    DrawingEntity* handle = nullptr;
    if (!feature || !FindLinkedFrom(feature->links, kDeformLink, 2, &handle) || !handle ||
        handle->Kind() != kPointKind)
        return nullptr;
    return static_cast<PointEntity*>(handle);
}

bool MoveDeformPoint(PointEntity* point, const Vec3& previous, const Vec3& next) {
    const Vec3 d = next - previous;
    if (std::fabs(d.x) <= kLeastHandleMove && std::fabs(d.y) <= kLeastHandleMove &&
        std::fabs(d.z) <= kLeastHandleMove)
        return false;
    point->Display(-2);
    Transform move;
    move.Translate(move, d.x, d.y, d.z);
    move.SetKind(kTransformTranslation);
    point->Transform(1, move, nullptr);
    point->Regenerate();
    point->attributes.selected = 1;
    point->Display(2);
    return true;
}

void DragDeformPoint(PointEntity* point) {
    if (!point || point->pointCount < 1 || !point->points)
        return;
    int32_t sx = 0, sy = 0;
    const bool onScreen = DeformScreenPoint(point->points[0], &sx, &sy);
    if (gUndoList)
        gUndoList->InitList(StringRef(3074).GetString().Text());
    point->RecordUndo(2, 0);
    if (gUndoList)
        gUndoList->CloseList();
    Vec3 previous = point->points[0];
    while (!gCommandState) {
        Vec3 next = previous;
        int16_t button = 0, key = kNoKey;
        GetWorldPoint(&next, &button, &key, 0);
        if (gCommandState || button == 0)
            break;
        MoveDeformPoint(point, previous, next);
        previous = next;
    }
    if (onScreen) {
        const int32_t pad = DeformAperture() + 2;
        SYS_InvalidateWindowRect(CurrentWindow(), sx - pad, sy - pad, sx + pad, sy + pad);
    }
    point->Display(1);
    RegenerateDrawing(1);
}

void AdjustDeformPoint(DrawingEntity* feature) {
    const int16_t window = CurrentWindow();
    PointEntity* handle = DeformHandleOf(feature);
    if (!handle)
        return;
    if (gSelection)
        gSelection->DeselectAll(true);
    SetPromptEntity(handle);
    DeformPrompt(3075);
    const int32_t aperture = DeformAperture();
    int32_t lastX = -1, lastY = -1;
    while (!gCommandState) {
        int32_t x = 0, y = 0;
        int16_t key = kNoKey, button = 0, from = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &from);
        if (gCommandState)
            break;
        if (from != window || (x == lastX && y == lastY && button == 0))
            continue;
        lastX = x;
        lastY = y;
        int32_t hx = 0, hy = 0;
        if (handle->pointCount < 1 || !DeformScreenPoint(handle->points[0], &hx, &hy))
            break;
        if (std::abs(hx - x) < aperture && std::abs(hy - y) < aperture) {
            SetCursorMode(1, 20, window);
            if (button == 1)
                DragDeformPoint(handle);
        } else {
            SetCursorMode(1, 0, window);
            if (button != 0)
                break;
        }
    }
    SetCursorMode(1, 0, window);
}

int16_t SnapDeformPointToFace(InputContext* request, Vec3, int16_t event) {
    if (!request)
        return 0;
    if (event == kPreviewPress) {
        DeformPrompt(3076);
    } else if (event == kPreviewMove && request->count >= 1 && request->points && gCurrentView) {
        Vec3 d = gCurrentView->ref - gCurrentView->eye;
        const double length = d.Length();
        ScaleToLength(d, length > 0 ? d : Vec3{0, 0, 1}, length > 0 ? length : 1.0);
        const Vec3 start = request->points[0] - d;
        Vec3 hits[2];
        Vec3 normal;
        double u = 0, v = 0;
        int32_t id = gDeformPointRequest.face;
        if (AcisRayPickFace(gDeformPointRequest.source, 3, d, start, 0.001, hits, normal, &u, &v, &id)) {
            request->points[0] = hits[0];
            if (gSnapManager)
                gSnapManager->SetRecentPoints(&hits[0], 1);
        }
    }
    return 1;
}

void DeformValueFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (!texts)
        return;
    const double value = texts[0].ToDouble();
    gDeformValue = value;
    if (flag)
        return;
    DrawingEntity* entity = GetPromptEntity(1);
    if (!IsDeformFeature(entity))
        return;
    if (gUndoList)
        gUndoList->InitList(StringRef(3069).GetString().Text());
    entity->RecordUndo(7, 0);
    if (gUndoList)
        gUndoList->CloseList();
    SetDeformValue(entity, value);
    entity->Display(4);
    if (entity->Regenerate() > 0) {
        SetPromptEntity(entity);
        if (entity->Kind() == kSolidKind)
            static_cast<SolidEntity*>(entity)->ForEachLinkedItem();
        entity->Display(1);
    } else if (gUndoList) {
        gUndoList->Undo(1, 2);
    }
}

void DeformPressureMode() {
    DefineDeformField();
    while (gSelection && !gCommandState) {
        DrawingEntity* source = nullptr;
        int32_t face = -1;
        if (PickDeformFace(310, 3079, &source, &face))
            MakeDeformFeature(0, source, {}, face, nullptr);
    }
    EndDeformMode();
}

void DeformByCurvesMode() {
    DefineDeformField();
    while (gSelection && !gCommandState) {
        DrawingEntity* source = nullptr;
        int32_t face = -1;
        if (!PickDeformFace(313, 3072, &source, &face))
            continue;
        SelectRequest request = DeformFaceRequest(313);
        KindMask::Change(request.kindMask, 1, 3);
        request.maxPicks = kMostDeformCurves;
        DeformPrompt(3073);
        gSelection->recordCount = 0;
        std::vector<DrawingEntity*> curves;
        if (gSelection->SelectCandidates(request, 1))
            for (int32_t i = 0; i < gSelection->recordCount; ++i)
                if (DrawingEntity* curve = gSelection->Record(i).entity)
                    curves.push_back(curve);
        gSelection->DeselectAll(true);
        if (!curves.empty() && !gCommandState)
            MakeDeformFeature(2, source, curves, face, nullptr);
    }
    EndDeformMode();
}

void DeformAtPointMode() {
    DefineDeformField();
    while (gSelection && !gCommandState) {
        DrawingEntity* source = nullptr;
        int32_t face = -1;
        if (!PickDeformFace(311, 3077, &source, &face))
            continue;
        DeformPrompt(3078);
        gDeformPointRequest.source = source;
        gDeformPointRequest.face = face;
        InputContext input(2, 2);
        SetHelpContext(312);
        input.callback = SnapDeformPointToFace;
        input.Run(1);
        gDeformPointRequest = DeformPointRequest();
        if (gCommandState)
            break;
        if (input.count < 2 || !input.points)
            continue;
        const Vec3 points[2] = {input.points[0], input.points[1]};
        if (DrawingEntity* feature = MakeDeformFeature(1, source, {}, face, points))
            AdjustDeformPoint(feature);
    }
    EndDeformMode();
}

void DeformFaceCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"soliduio_deformface");
        bar->AddSubTool(u"DEFORM_PRESSURE.bmp", StringRef(3081).GetString().Text(), 1);
        bar->AddSubTool(u"DEFORM_PT.bmp", StringRef(3082).GetString().Text(), 0);
        bar->AddSubTool(u"DEFORM_CURVE.bmp", StringRef(3083).GetString().Text(), 0);
        bar->ActivateSubTools(nullptr);
        bar->MirrorSubToolImage(29, 7, 100, 24);
    }
    while (bar ? bar->CheckInterrupt() == 0 : gCommandState == 0) {
        switch (bar ? bar->GetCurrentSubTool() : -1) {
        case 0:
            DeformPressureMode();
            break;
        case 1:
            DeformAtPointMode();
            break;
        case 2:
            DeformByCurvesMode();
            break;
        default:
            WaitForCommand();
            break;
        }
    }
    if (bar)
        bar->EndCommand();
}
