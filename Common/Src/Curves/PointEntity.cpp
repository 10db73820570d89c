// The point entity: construction, copies, the regeneration of associative point sets by subtype, and the
// screen-sized markers and layer buttons it draws.
#include "Curves/PointEntity.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CurveGeometry.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Model/TransformedCopy.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Views/ViewRecord.h"

#include <vector>

int gCurrentPointStyle = 10;

namespace {

constexpr int kLinkCrossings = 24;
constexpr int kMaxCrossings = 500;

// The entity at the other end of the n-th link of that kind that another entity made to this one.
DrawingEntity* LinkedFrom(DrawingEntity* entity, int kind, int n) {
    DrawingEntity* other = nullptr;
    FindLinkedFrom(entity->links, kind, n, &other);
    return other;
}

void ErasePoint(DrawingEntity* point) {
    if (point->IsPickable(false))
        point->Display(kDrawErase);
}

} // namespace

void PointEntity::Init() {
    attributes.kind = 8;
    attributes.subtype = kPointPlain;
    attributes.lineAttributes.SetStartArrow(gCurrentPointStyle);
}

PointEntity::PointEntity() {
    Init();
}

PointEntity::PointEntity(const Vec3* point) {
    Init();
    if (point) {
        SetPoints(point, 1);
        Regenerate();
    }
}

PointEntity::PointEntity(double x, double y, double z) {
    Init();
    const Vec3 point{x, y, z};
    SetPoints(&point, 1);
    Regenerate();
}

DrawingEntity* PointEntity::Duplicate(const ::Transform* transform) {
    Vec3 position{0, 0, 0};
    if (points && pointCount > 0)
        position = points[0];
    if (transform)
        TransformPoints(1, &position, *transform);
    auto* copy = new PointEntity;
    copy->SetPoints(&position, 1);
    if (!copy->points) {
        copy->DeleteThis(1);
        return nullptr;
    }
    copy->attributes.CopyWithNewId(&attributes);
    copy->Regenerate();
    return copy;
}

int16_t PointEntity::Regenerate() {
    if (!RegenerateInputs(this))
        return 0;
    MarkDependentsDirty(0, this, 1);
    int16_t result = 1;
    switch (attributes.subtype) {
    case kPointPlaneCrossings:
        result = RegeneratePlaneCrossings();
        break;
    case kPointCurveDivision:
        result = RegenerateCurveDivision();
        break;
    case kPointFaceGrid:
        result = RegenerateFaceGrid();
        break;
    case kPointOnFrame:
        result = RegenerateOnFrame();
        break;
    default:
        break;
    }
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    attributes.dirty = 0;
    return result;
}

int16_t PointEntity::RegenerateCurveDivision() {
    DrawingEntity* linked = LinkedFrom(this, kLinkPointSet, 1);
    auto* curve = dynamic_cast<CurveEntity*>(linked);
    if (!curve)
        return 0;
    const int n = GetSetCount();
    double step = 0;
    if (n > 1) {
        const double length = curve->GetLength(0, 1);
        step = curve->IsClosed() ? length / n : length / (n - 1);
    }
    std::vector<Vec3> positions(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        curve->PointAtLength(i * step, &positions[static_cast<size_t>(i)], nullptr, nullptr);
    SyncDependentPoints(this, positions.data(), n, kLinkPointSet, true);
    return 1;
}

int16_t PointEntity::RegenerateOnFrame() {
    // The source's position goes through the frame: mapping the point's own position again on every
    // regeneration would carry it further each time.
    ::Transform frame;
    DrawingEntity* source = nullptr;
    if (GetCopyTransformKind(this, &frame, &source) == 0 || !source || !source->points ||
        source->pointCount < 1)
        return 1;
    Vec3 position;
    TransformPoint(position, source->points[0], frame);
    SetPoints(&position, 1);
    return 1;
}

int16_t PointEntity::RegeneratePlaneCrossings() {
    DrawingEntity* curve = LinkedFrom(this, kLinkCrossings, 1);
    DrawingEntity* plane = LinkedFrom(this, kLinkCrossings, 2);
    if (!curve || !plane || curve->GetFamily() != 1 || plane->attributes.subtype != 10 || !plane->points ||
        plane->pointCount < 1)
        return 1;
    // The plane's normal follows its vertices in its own block; its first vertex lies in the plane.
    Vec3 normal{0, 0, 1};
    if (plane->kindBlock)
        normal = *static_cast<const Vec3*>(plane->kindBlock);
    std::vector<Vec3> crossings(kMaxCrossings);
    int16_t count = -kMaxCrossings;
    if (!SliceBodyWithPlane(curve, plane->points[0], normal, crossings.data(), &count))
        count = 0;
    SyncDependentPoints(this, crossings.data(), count, kLinkCrossings, true);
    return 1;
}

int16_t PointEntity::RegenerateFaceGrid() {
    DrawingEntity* body = LinkedFrom(this, kLinkPointSet, 1);
    if (!body)
        return 0;
    const int u = GetSetCount();
    const int v = attributes.layer;
    std::vector<Vec3> positions;
    for (int i = 0; i < u && u > 1 && v > 1; ++i) {
        DynArray isoCurves;
        AcisFaceIsoCurves(body, edgeId, 1, static_cast<double>(i) / (u - 1), &isoCurves);
        if (auto* iso = static_cast<CurveEntity*>(isoCurves.At(0))) {
            for (int j = 0; j < v; ++j) {
                Vec3 p;
                if (iso->Evaluate(1, static_cast<double>(j) / (v - 1), &p, nullptr))
                    positions.push_back(p);
            }
        }
        for (int k = 0; k < isoCurves.GetCount(); ++k)
            static_cast<DrawingEntity*>(isoCurves.At(k))->DeleteThis(1);
    }
    SyncDependentPoints(this, positions.data(), static_cast<int>(positions.size()), kLinkPointSet, false);
    if (body->attributes.kind == 15) {
        DrawingEntity* dependent = nullptr;
        for (int n = 1; FindLinkedTo(links, kLinkPointSet, n, &dependent) && dependent; ++n) {
            if (dependent->IsErased() || !dependent->points)
                continue;
            dependent->attributes.ownerState = AcisPointOnBody(dependent->points[0], body) ? 0 : 1;
        }
    }
    return 1;
}

void SyncDependentPoints(DrawingEntity* master, const Vec3* positions, int n, int linkKind, bool draw) {
    if (!master)
        return;
    std::vector<DrawingEntity*> existing;
    DrawingEntity* dependent = nullptr;
    for (int k = 1; FindLinkedTo(master->links, linkKind, k, &dependent) && dependent; ++k)
        existing.push_back(dependent);
    const int m = static_cast<int>(existing.size());
    if (n <= 0) {
        for (DrawingEntity* point : existing) {
            ErasePoint(point);
            point->attributes.erased = kErasedUndoable;
            DetachAllLinks(point, false, false);
        }
        return;
    }
    for (int i = 0; i < std::min(m, n); ++i) {
        DrawingEntity* point = existing[static_cast<size_t>(i)];
        ErasePoint(point);
        point->attributes.erased = kErasedNone;
        point->SetPoints(&positions[i], 1);
        point->Regenerate();
        if (point->IsPickable(false))
            point->Display(kDrawNormal);
    }
    for (int i = m; i < n; ++i) {
        auto* point = new PointEntity(&positions[i]);
        if (!point->points) {
            point->DeleteThis(1);
            continue;
        }
        if (gDrawing)
            gDrawing->AddEntity(point);
        if (draw && point->IsPickable(false))
            point->Display(kDrawNormal);
        CreateLink(master, point, linkKind, 0, 1);
    }
    for (int i = n; i < m; ++i) {
        DrawingEntity* point = existing[static_cast<size_t>(i)];
        ErasePoint(point);
        point->attributes.erased = kErasedUndoable;
    }
}

void PointEntity::Draw(int mode) {
    if (!points || pointCount < 1)
        return;
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    DrawMarker(mode);
    if (!HighlightByColor() && (mode == kDrawHighlight || mode == -kDrawHighlight || attributes.selected))
        DrawEntityGrips(this, mode);
}

void PointEntity::DrawMarker(int mode) {
    const int style = attributes.lineAttributes.GetStartArrow();
    const bool printing = gAppState && gAppState->printing;
    const bool layerButton =
        attributes.subtype == kPointNextLayer || attributes.subtype == kPointPreviousLayer;
    if (gAppState && gAppState->directDraw && !printing) {
        if (attributes.subtype == kPointPlain) {
            SetEntityDrawPen(this, mode, nullptr);
            SYS_GLDrawMarker(static_cast<int16_t>(style), points[0]);
        }
        if (style == 14) {
            SYS_GLDrawMarker(13, points[0]);
            // The name is left to the screen path below.
        }
        return;
    }
    if (!gCurrentView)
        return;
    double h = (style == 10 || style == 11) ? 2 : 3;
    if (printing && gAppState)
        h *= gAppState->printScale;
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x, &y);
    const int32_t hi = static_cast<int32_t>(h);
    // A marker that reaches the edge of the view's screen rectangle is not drawn at all.
    if (x - hi <= gCurrentView->SMinX || x + hi >= gCurrentView->SMaxX || y - hi <= gCurrentView->SMinY ||
        y + hi >= gCurrentView->SMaxY)
        return;
    if (gAppState)
        gAppState->somethingDrawn = 1;
    SetEntityDrawPen(this, mode, nullptr);
    if (layerButton) {
        if (!printing)
            DrawLayerButton(mode, x, y);
        return;
    }
    switch (style) {
    case 10:
        SYS_DrawLine(x - hi, y, x + hi, y);
        SYS_DrawLine(x, y - hi, x, y + hi);
        break;
    case 11:
        SYS_DrawLine(x - hi, y - hi, x + hi, y + hi);
        SYS_DrawLine(x - hi, y + hi, x + hi, y - hi);
        break;
    case 12:
        SYS_FillEllipse(5, x - hi, y - hi, x + hi, y + hi, 0);
        break;
    case 13:
        SYS_DrawRectOutline(x - hi, y - hi, x + hi, y + hi);
        break;
    case 14:
        SYS_DrawRectOutline(x - hi, y - hi, x + hi, y + hi);
        SYS_DrawText(x + 16, y + 5, GetNameText(), 0);
        break;
    default:
        SYS_FillEllipse(5, x - hi, y - hi, x + hi, y + hi, 0);
        SYS_DrawLine(x - hi, y - hi, x + hi, y + hi);
        SYS_DrawLine(x - hi, y + hi, x + hi, y - hi);
        break;
    }
}

void PointEntity::DrawLayerButton(int mode, int32_t x, int32_t y) {
    const int32_t left = x - 30, top = y - 10, right = x + 30, bottom = y + 10;
    SYS_SelectFont(0, 10, 0, 0.0);
    if (mode == kDrawErase) {
        SYS_SetColorRGB(BackgroundColor());
        SYS_FillRect(0, left, top, right, bottom, 0);
        return;
    }
    if (mode == kDrawInvert || mode == -kDrawInvert) {
        SYS_DrawRectOutline(left, top, right, bottom);
        return;
    }
    SYS_DrawRectOutline(left, top, right, bottom);
    if (attributes.subtype == kPointNextLayer)
        SYS_DrawText(left + 16, y + 5, StringRef(StringNo(327)).GetString(), 0);
    else
        SYS_DrawText(left + 5, y + 5, StringRef(StringNo(328)).GetString(), 0);
}
