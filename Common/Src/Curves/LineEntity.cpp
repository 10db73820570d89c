// The line entity: exact evaluation by arc length, offsets with mitred corners, trimming, breaking,
// splitting and projection of polylines, construction lines, and the line's own drawing and picking.
#include "Curves/LineEntity.h"

#include "AcisGEI/AcisBody.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The segment of the polyline whose foot of x lies within it and nearest to x (the first of equal
// ones); -1 when none does.
int32_t NearestInnerSegment(const Vec3* p, int32_t n, const Vec3& x, double start, Vec3* foot,
                            double* distance) {
    int32_t best = -1;
    double h = start;
    for (int32_t k = 0; k + 1 < n; ++k) {
        Vec3 q;
        double t = ProjectPointToLine(x, p[k], p[k + 1], q);
        if (t < 0 || t > 1)
            continue;
        double d = PointDistance(q, x);
        if (d < h) {
            h = d;
            best = k;
            if (foot)
                *foot = q;
        }
    }
    if (distance)
        *distance = h;
    return best;
}

// A new line from the current settings through the vertices, regenerated; not in the drawing.
LineEntity* NewPiece(const Vec3* vertices, int32_t count) {
    auto* line = new LineEntity;
    line->SetPoints(vertices, count);
    if (!line->points) {
        line->DeleteThis(1);
        return nullptr;
    }
    line->Regenerate();
    return line;
}

// The two-vertex piece a-b, when it is longer than 0.0001.
void AddSplitPiece(const Vec3& a, const Vec3& b, DynArray* out) {
    if (PointDistance(a, b) <= 0.0001)
        return;
    const Vec3 ends[2] = {a, b};
    if (LineEntity* piece = NewPiece(ends, 2))
        out->Append(piece);
}

// Two pieces of the polyline split at x on its nearest segment; none when x lies beside every segment.
void SplitPolylineAtPoint(const Vec3& x, const Vec3* p, int32_t n, DynArray* out) {
    int32_t k = NearestInnerSegment(p, n, x, 1000000, nullptr, nullptr);
    if (k < 0)
        return;
    std::vector<Vec3> first(p, p + k + 2);
    first.back() = x;
    std::vector<Vec3> second(p + k, p + n);
    second.front() = x;
    if (LineEntity* a = NewPiece(first.data(), static_cast<int32_t>(first.size())))
        out->Append(a);
    if (LineEntity* b = NewPiece(second.data(), static_cast<int32_t>(second.size())))
        out->Append(b);
}

void RemoveFromDrawing(CurveEntity* piece) {
    if (!piece)
        return;
    if (gDrawing)
        gDrawing->RemoveEntity(piece);
    piece->DeleteThis(1);
}

} // namespace

LineEntity::LineEntity() {
    attributes.kind = 9;
    attributes.subtype = kLinePolyline;
}

LineEntity::LineEntity(const Vec3& first, const Vec3& second) : LineEntity() {
    const Vec3 ends[2] = {first, second};
    SetPoints(ends, 2);
    Regenerate();
}

LineEntity::LineEntity(const Vec3* vertices, int32_t count) : LineEntity() {
    SetPoints(vertices, count);
    Regenerate();
}

LineEntity* MakeLineEntity(const Vec3* vertices, int32_t count) {
    LineEntity* line = NewPiece(vertices, count);
    if (line && gDrawing)
        gDrawing->AddEntity(line);
    return line;
}

void LineEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    int32_t n = points ? pointCount : 0;
    if (attributes.subtype == kLineConstruction)
        n = std::min<int32_t>(n, 2);
    for (int32_t i = 0; i < n; ++i) {
        Vec3 p = points[i];
        if (mode != 2 && gCurrentView)
            gCurrentView->ProjectPoints(1, &p);
        minimum = Vec3{std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z)};
        maximum = Vec3{std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z)};
    }
}

DrawingEntity* LineEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new LineEntity;
    copy->SetPoints(points, pointCount);
    if (pointCount > 0 && !copy->points) {
        copy->DeleteThis(1);
        return nullptr;
    }
    if (transform)
        TransformPoints(copy->pointCount, copy->points, *transform);
    copy->attributes.CopyWithNewId(&attributes);
    copy->Regenerate();
    return copy;
}

int16_t LineEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || request->vertexPass || floatPointCount == 0) {
        if (PickVertices(this, request, box, record))
            return 1;
    }
    if (request && request->segmentHits)
        return PickSegments(this, request, box, record);
    return 0;
}

int16_t LineEntity::Regenerate() {
    if (!RegenerateInputs(this))
        return 0;
    if (kernelEdge)
        AcisDeleteBody(this);
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

void LineEntity::Draw(int mode) {
    if (attributes.subtype != kLineConstruction) {
        DrawingEntity::Draw(mode);
    } else if (points && pointCount >= 2) {
        if (gAppState && gAppState->directDraw && !gAppState->printing) {
            SYS_GLSetLineStipple(1);
            SetEntityDrawPen(this, mode, nullptr);
            SYS_GLDrawPolyline(points, 2);
            SYS_GLSetLineStipple(0);
        } else if (gCurrentView) {
            if (mode == 4)
                mode = kDrawErase;
            if (attributes.selected && mode == kDrawNormal)
                mode = kDrawHighlight;
            SetEntityDrawPen(this, mode, nullptr);
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            gCurrentView->WorldToScreenF(points[0].x, points[0].y, points[0].z, &x0, &y0);
            gCurrentView->WorldToScreenF(points[1].x, points[1].y, points[1].z, &x1, &y1);
            if (std::hypot(x1 - x0, y1 - y0) >= 1e-6) {
                SYS_SetPen(static_cast<int16_t>(mode == kDrawHighlight ? kDrawNormal : mode), 1, 1000);
                SYS_DrawLine(static_cast<int32_t>(std::lround(x0)), static_cast<int32_t>(std::lround(y0)),
                             static_cast<int32_t>(std::lround(x1)), static_cast<int32_t>(std::lround(y1)));
            }
        }
        if (gAppState)
            gAppState->somethingDrawn = 1;
    }
    if (attributes.displayFlags & 2)
        DrawCurvatureComb(mode);
    if (attributes.displayFlags & 4)
        DrawParameterMarks(mode);
}

int16_t LineEntity::Evaluate(int16_t mode, double t, Vec3* point, Vec3* tangent) {
    const int32_t n = points ? pointCount : 0;
    if (n < 2) {
        if (n == 1 && point)
            *point = points[0];
        return 1;
    }
    if (t < 0.0001) {
        if (point)
            *point = points[0];
        if (tangent)
            *tangent = UnitVector(points[1] - points[0]);
        return 1;
    }
    if (t > 0.999) {
        if (point)
            *point = points[n - 1];
        if (tangent)
            *tangent = UnitVector(points[n - 1] - points[n - 2]);
        return 1;
    }
    const double target = GetLength(0, 1) * t;
    double accumulated = 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        double length = PointDistance(points[i], points[i + 1]);
        if (accumulated + length > target) {
            if (point)
                LerpPoint((target - accumulated) / length, points[i], points[i + 1], *point);
            if (mode == 2 && tangent)
                *tangent = UnitVector(points[i + 1] - points[i]);
            return 1;
        }
        accumulated += length;
    }
    return 1;
}

double LineEntity::GetLength(double t0, double t1) {
    if (!points)
        return 0;
    if (pointCount == 2) {
        Vec3 a, b;
        LerpPoint(t0, points[0], points[1], a);
        LerpPoint(t1, points[0], points[1], b);
        return PointDistance(a, b);
    }
    // A polyline's parameter runs along its length, so the stretch between two parameters is that share
    // of the whole; the pairs of a segment-pair line have no length between them to share.
    if (attributes.subtype == kLinePolyline) {
        const auto clamp = [](double t) { return t < 0 ? 0.0 : t > 1 ? 1.0 : t; };
        return std::fabs(clamp(t1) - clamp(t0)) * GetTotalLength();
    }
    return GetTotalLength();
}

double LineEntity::GetTotalLength() {
    const int32_t n = points ? pointCount : 0;
    if (n < 2)
        return 0;
    double total = 0;
    if (attributes.subtype == kLinePolyline) {
        for (int32_t i = 0; i + 1 < n; ++i)
            total += PointDistance(points[i], points[i + 1]);
    } else if (attributes.subtype == kLineSegmentPairs) {
        for (int32_t i = 0; i + 1 < n; i += 2)
            total += PointDistance(points[i], points[i + 1]);
    } else {
        total = PointDistance(points[0], points[1]);
    }
    return total;
}

void OffsetPolylineVertices(const Vec3* p, int32_t n, double distance, const Vec3& normal, Vec3* out) {
    if (n < 2)
        return;
    std::vector<Vec3> offsets(static_cast<size_t>(n - 1));
    for (int32_t k = 0; k + 1 < n; ++k)
        offsets[static_cast<size_t>(k)] = distance * UnitVector(Cross(normal, p[k + 1] - p[k]));
    out[0] = p[0] + offsets[0];
    out[n - 1] = p[n - 1] + offsets[static_cast<size_t>(n - 2)];
    for (int32_t j = 1; j + 1 < n; ++j) {
        const Vec3& before = offsets[static_cast<size_t>(j - 1)];
        const Vec3& after = offsets[static_cast<size_t>(j)];
        const Vec3 lines[4] = {p[j - 1] + before, p[j] + before, p[j] + after, p[j + 1] + after};
        Vec3 corner;
        // Collinear neighbours do not meet: their offset segments share the offset vertex.
        if (IntersectSegments(lines, corner, nullptr, 0, 1))
            out[j] = corner;
        else
            out[j] = p[j] + after;
    }
}

CurveEntity* LineEntity::Offset(int16_t mode, double, double distance, const Vec3* normal,
                                const Vec3* pickPoint) {
    if (!normal || !points || pointCount < 2)
        return nullptr;
    if ((mode == 1 || mode == 3 || mode == 4) && pickPoint) {
        Vec3 c, t;
        ClosestPoint(mode == 4 ? 1 : 0, *pickPoint, &c, &t, nullptr);
        if (mode != 3)
            distance = PointDistance(*pickPoint, c);
        else
            distance = std::fabs(distance);
        if (Dot(Cross(*normal, t), *pickPoint - c) < 0)
            distance = -distance;
    }
    auto* line = new LineEntity;
    line->attributes.subtype = attributes.subtype;
    line->SetPoints(points, pointCount);
    if (!line->points) {
        line->DeleteThis(1);
        return nullptr;
    }
    OffsetPolylineVertices(points, pointCount, distance, *normal, line->points);
    line->Regenerate();
    return line;
}

int16_t LineEntity::TrimToPoint(const Vec3* point, int16_t end) {
    if (!point || !points || pointCount < 2)
        return 0;
    const Vec3& x = *point;
    const int32_t n = pointCount;
    if (n == 2) {
        Vec3 foot;
        ProjectPointToLine(x, points[0], points[1], foot);
        points[end == 2 ? 1 : 0] = foot;
        Regenerate();
        return 1;
    }
    const double dStart = PointDistance(points[0], x);
    const double dEnd = PointDistance(points[n - 1], x);
    Vec3 foot;
    double h = 0;
    const int32_t k = NearestInnerSegment(points, n, x, 1e12, &foot, &h);
    // A point beside every segment gives no place to cut: the line stays as it is.
    if (k < 0)
        return 0;
    if (k == 0 && std::fabs(h - dStart) < 0.0001) {
        ProjectPointToLine(x, points[0], points[1], points[0]);
    } else if (k == n - 2 && std::fabs(h - dEnd) < 0.0001) {
        ProjectPointToLine(x, points[n - 2], points[n - 1], points[n - 1]);
    } else if (end == 2) {
        points[k + 1] = foot;
        pointCount = k + 2;
    } else {
        std::vector<Vec3> kept;
        kept.push_back(foot);
        kept.insert(kept.end(), points + k + 1, points + n);
        SetPoints(kept.data(), static_cast<int32_t>(kept.size()));
    }
    Regenerate();
    return 1;
}

void LineEntity::RemoveDuplicateVertices() {
    if (!points || pointCount < 1)
        return;
    std::vector<Vec3> kept{points[0]};
    for (int32_t i = 1; i < pointCount; ++i) {
        const Vec3& a = points[i - 1];
        const Vec3& b = points[i];
        if (std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6)
            continue;
        kept.push_back(b);
    }
    SetPoints(kept.data(), static_cast<int32_t>(kept.size()));
    Regenerate();
}

void LineEntity::RemoveVertex(const Vec3& point) {
    if (!points || pointCount < 3)
        return;
    for (int32_t i = 0; i < pointCount; ++i) {
        if (!PointsWithin(points[i], point, 1e-6))
            continue;
        std::vector<Vec3> kept(points, points + pointCount);
        kept.erase(kept.begin() + i);
        SetPoints(kept.data(), static_cast<int32_t>(kept.size()));
        Regenerate();
        return;
    }
}

void LineEntity::BreakAtPoint(int16_t, double t, const Vec3* point) {
    gBreakFirstCurve = nullptr;
    gBreakSecondCurve = nullptr;
    if (t < 0.0001 || t > 0.9999 || !point || !points || pointCount < 2)
        return;
    const Vec3& x = *point;
    const int32_t n = pointCount;
    LineEntity* first = nullptr;
    LineEntity* second = nullptr;
    if (n == 2) {
        Vec3 q;
        ProjectPointToLine(x, points[0], points[1], q);
        const Vec3 a[2] = {points[0], q};
        const Vec3 b[2] = {q, points[1]};
        first = MakeLineEntity(a, 2);
        second = MakeLineEntity(b, 2);
    } else {
        Vec3 q;
        const int32_t k = NearestInnerSegment(points, n, x, 1e12, &q, nullptr);
        if (k < 0)
            return;
        std::vector<Vec3> a(points, points + k + 1);
        a.push_back(q);
        std::vector<Vec3> b{q};
        b.insert(b.end(), points + k + 1, points + n);
        first = MakeLineEntity(a.data(), static_cast<int32_t>(a.size()));
        second = MakeLineEntity(b.data(), static_cast<int32_t>(b.size()));
        if (first)
            first->RemoveDuplicateVertices();
        if (second)
            second->RemoveDuplicateVertices();
    }
    if (!first || !second) {
        RemoveFromDrawing(first);
        RemoveFromDrawing(second);
        return;
    }
    for (LineEntity* piece : {first, second}) {
        piece->attributes.lineAttributes = attributes.lineAttributes;
        piece->Regenerate();
    }
    gBreakFirstCurve = first;
    gBreakSecondCurve = second;
}

void LineEntity::SplitAtPoints(const Vec3* x, int16_t mode, DynArray* out) {
    if (!x || !out || !points || pointCount < 2)
        return;
    const int32_t n = pointCount;
    if (mode == 1) {
        if (n == 2) {
            AddSplitPiece(points[0], x[0], out);
            AddSplitPiece(x[0], points[1], out);
        } else {
            SplitPolylineAtPoint(x[0], points, n, out);
        }
    } else if (mode == 2) {
        if (n == 2) {
            AddSplitPiece(points[0], x[0], out);
            AddSplitPiece(x[0], x[1], out);
            AddSplitPiece(x[1], points[1], out);
            return;
        }
        DynArray scratch;
        SplitPolylineAtPoint(x[0], points, n, &scratch);
        if (scratch.GetCount() == 2) {
            for (int i = 0; i < 2; ++i) {
                auto* piece = static_cast<LineEntity*>(scratch.At(i));
                DynArray sub;
                SplitPolylineAtPoint(x[1], piece->points, piece->pointCount, &sub);
                if (sub.GetCount() == 2) {
                    out->Append(sub.At(0));
                    out->Append(sub.At(1));
                    piece->DeleteThis(1);
                } else {
                    for (int j = 0; j < sub.GetCount(); ++j)
                        static_cast<DrawingEntity*>(sub.At(j))->DeleteThis(1);
                    out->Append(piece);
                }
            }
        } else {
            for (int j = 0; j < scratch.GetCount(); ++j)
                static_cast<DrawingEntity*>(scratch.At(j))->DeleteThis(1);
        }
    }
}

CurveEntity* LineEntity::ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t) {
    if (!origin || !normal || !points || pointCount < 1)
        return nullptr;
    const int32_t n = pointCount;
    if (n == 2 && std::fabs(Dot(UnitVector(points[1] - points[0]), *normal)) > 0.999999999) {
        Vec3 at;
        ProjectPointToPlane(at, points[0], *normal, *origin);
        return new PointEntity(&at);
    }
    std::vector<Vec3> projected(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        ProjectPointToPlane(projected[static_cast<size_t>(i)], points[i], *normal, *origin);
    if (n == 2 && PointDistance(projected[0], projected[1]) < 0.0001)
        return new PointEntity(&projected[0]);
    auto* line = new LineEntity;
    line->attributes.subtype = attributes.subtype;
    CopyEntityProperties(this, line);
    line->SetPoints(projected.data(), n);
    if (!line->points) {
        line->DeleteThis(1);
        return nullptr;
    }
    line->Regenerate();
    return line;
}

double LineEntity::GetAngle() {
    if (!points || pointCount < 2)
        return 0;
    Vec3 z{0, 0, 1}, x{1, 0, 0};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetZAxis(z);
        gCurrentCoordSystem->GetXAxis(x);
    }
    const Vec3 d = points[1] - points[0];
    if (Cross(z, d).Length() <= 0.0001)
        return 0;
    Vec3 f;
    ProjectPointToPlane(f, points[1], z, points[0]);
    return AngleAtVertex(points[0] + x, points[0], f, z);
}

void LineEntity::SetAngle(double degrees) {
    if (!points || pointCount < 2)
        return;
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    if (Cross(z, points[1] - points[0]).Length() > 0.0001) {
        ::Transform rotation;
        if (IsCentreAnchored()) {
            const Vec3 middle = 0.5 * (points[0] + points[1]);
            MakeRotationAboutLine(middle, z, degrees - GetAngle(), rotation);
            TransformPoint(points[0], points[0], rotation);
            TransformPoint(points[1], points[1], rotation);
        } else {
            MakeRotationAboutLine(points[0], z, degrees - GetAngle(), rotation);
            TransformPoint(points[1], points[1], rotation);
        }
    }
    MarkDependentsDirty(0, this, 1);
}

void LineEntity::SetLength(double length) {
    if (!points || pointCount < 2)
        return;
    const Vec3 d = points[1] - points[0];
    if (IsCentreAnchored()) {
        const Vec3 middle = 0.5 * (points[0] + points[1]);
        Vec3 half;
        ScaleToLength(half, d, length / 2);
        points[0] = middle - half;
        points[1] = middle + half;
    } else {
        Vec3 scaled;
        ScaleToLength(scaled, d, length);
        points[1] = points[0] + scaled;
    }
    MarkDependentsDirty(0, this, 1);
}

void LineEntity::MakeConstructionLine() {
    attributes.subtype = kLineConstruction;
    SetColorRgb(255, 0, 255);
    SetName(StringRef(StringNo(2158)).GetString());
    if (!gLayers)
        return;
    const uint16_t layer = gLayers->FindLayerByNameAny(StringRef(StringNo(4789)).GetString(), true, 0);
    if (layer != 0xFFFF && gLayers->IsLayerVisible(layer))
        SetLayer(layer);
}

void HideConstructionLines() {
    BeginUndo(StringRef(StringNo(317)).GetString().Text());
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* e = node->entity;
            if (e->attributes.kind == 9 && e->attributes.subtype == kLineConstruction &&
                e->IsPickable(false)) {
                e->Display(kDrawErase);
                e->RecordUndo(6, 1);
            }
        }
    }
    EndUndo();
}
