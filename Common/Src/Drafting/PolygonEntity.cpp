// The polygon entity: its defaults, file record, undo, regeneration, transforms, copies, freezing and the
// queries other parts of the program make of its plane and outline.
#include "Drafting/PolygonEntity.h"

#include "Drafting/PolygonVectors.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <cstring>
#include <new>

namespace pvec = polygon_vectors;

namespace {

// Keeps a polygon's definition and its derived outline in step through reading, undo, editing,
// transforming and copying. The definition is the defining points plus the PolygonData block; the
// outline is held as float points and the fill mesh is a cache made from it. Regenerate is the
// central path: it refreshes points from linked curves, then width, height and axes, then the
// outline, extents and snap points. SetData replaces the block and drops the mesh but does not
// rebuild the outline, so callers regenerate or clear the float points. A float point count of
// zero is the sign for later users to build the outline.
constexpr int16_t kPolygonRecordVersion = 1;

// Undo keeps one block per record; this is the one process-wide capture buffer.
PolygonData gCapturedPolygon;

// The result points into the shared buffer and holds until the next capture, so it has to be used
// or copied before another polygon is captured.
const void* CapturePolygonData(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kPolygonEntityKind)
        return nullptr;
    gCapturedPolygon = static_cast<PolygonEntity*>(entity)->Data();
    return &gCapturedPolygon;
}

// A block of any other length is refused, since it could not be a PolygonData. The bytes go
// through an aligned local, and SetData then drops the mesh made for the replaced values.
void RestorePolygonData(DrawingEntity* entity, const void* block, int32_t length) {
    if (!entity || entity->Kind() != kPolygonEntityKind || !block || length != int32_t(sizeof(PolygonData)))
        return;
    PolygonData saved;
    std::memcpy(static_cast<void*>(&saved), block, sizeof saved);
    static_cast<PolygonEntity*>(entity)->SetData(saved);
}

// The signed extent of a rectangle along the axis from its reference point to the foot of its corner: the
// length, negated unless the foot lies along the axis.
double PolygonSignedExtent(const Vec3& reference, const Vec3& foot, const Vec3& axis, double factor) {
    const double length = factor * PointDistance(foot, reference);
    // The foot lies on the axis line, so the dot product is near 1 or -1 and 0.99 separates the
    // two. With reference (0, 0, 0), foot (-3, 0, 0), axis (1, 0, 0) and factor 2, the length is 6
    // and the result -6.
    return Dot(UnitVector(foot - reference), axis) < 0.99 ? -length : length;
}

bool OutlineEndsDiffer(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 || std::fabs(a.z - b.z) >= 1e-6;
}

} // namespace

PolygonEntity::PolygonEntity() {
    attributes.kind = kPolygonEntityKind;
    attributes.subtype = 0;
    // The current pattern counts only while filling is on; otherwise a new polygon starts with
    // pattern 0, which Draw treats as no fill.
    fillPattern = gFillOn ? gCurrentFillPattern : 0;
    if (gAppState) {
        attributes.lineAttributes = gAppState->lineAttributes;
        fillColor = gAppState->fillColor;
    }
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(xAxis);
        gCurrentCoordSystem->GetYAxis(yAxis);
    }
}

PolygonEntity::~PolygonEntity() {
    FreeFillMesh();
}

DrawingEntity* CreatePolygonEntity() {
    return new (std::nothrow) PolygonEntity;
}

// The mesh may be freed here and again in the destructor; FreeFillMesh clears the pointer, so the
// second call does nothing.
DrawingEntity* PolygonEntity::DeleteThis(int flags) {
    FreeFillMesh();
    return DrawingEntity::DeleteThis(flags);
}

void PolygonEntity::FreeFillMesh() {
    if (!fillMesh)
        return;
    FreeBlock(fillMesh->vertices);
    FreeBlock(fillMesh->triangles);
    delete fillMesh;
    fillMesh = nullptr;
}

// The assignment copies just the PolygonData part, leaving points, attributes and the mesh pointer
// alone. The mesh belonged to the old values, so it goes, and clearing the failure flag lets Draw
// try a new one.
void PolygonEntity::SetData(const PolygonData& data) {
    static_cast<PolygonData&>(*this) = data;
    FreeFillMesh();
    fillMeshFailed = false;
}

Vec3& PolygonEntity::GetNormal(Vec3& out) const {
    out = Cross(xAxis, yAxis);
    if (reversed)
        out = -1.0 * out;
    return out;
}

int16_t PolygonEntity::SetPlaneAxes(const Vec3* axes) {
    if (!axes)
        return 0;
    xAxis = axes[0];
    yAxis = axes[1];
    return 1;
}

// --- File record ---

int16_t PolygonEntity::WriteData(FILE* file, int16_t encoding, int) {
    // The fields follow in exactly the order ReadData takes them. Adding or moving one needs a new
    // record version, because ReadData accepts no other than the current one.
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kPolygonRecordVersion);
    WriteByteValue(file, encoding, showEdges);
    WriteByteValue(file, encoding, fillPattern);
    WriteByteValue(file, encoding, reversed);
    WriteDoubleValue(file, encoding, radius);
    WriteDoubleValue(file, encoding, shape);
    xAxis.Write(file, encoding);
    yAxis.Write(file, encoding);
    fillColor.Write(file, encoding);
    extraColor1.Write(file, encoding);
    extraColor2.Write(file, encoding);
    WriteDoubleValue(file, encoding, width);
    WriteDoubleValue(file, encoding, height);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t PolygonEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // Failures are counted globally, so the count taken here is compared later: a change means
    // that a value of this record could not be read.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version != kPolygonRecordVersion)
        return kRecordNotThis;
    // Everything is read into a local block and handed to SetData only after the last check, so a
    // record that breaks off halfway cannot leave a mixed polygon.
    PolygonData read;
    read.showEdges = ReadByteValue(file, encoding);
    read.fillPattern = ReadByteValue(file, encoding);
    read.reversed = ReadByteValue(file, encoding);
    read.radius = ReadDoubleValue(file, encoding);
    read.shape = ReadDoubleValue(file, encoding);
    const bool axes = read.xAxis.Read(file, encoding) && read.yAxis.Read(file, encoding);
    read.fillColor.Read(file, encoding);
    read.extraColor1.Read(file, encoding);
    read.extraColor2.Read(file, encoding);
    read.width = ReadDoubleValue(file, encoding);
    read.height = ReadDoubleValue(file, encoding);
    if (!axes || ValueReadFailureCount() != failures)
        return kRecordFailed; // the polygon keeps what it had
    SetData(read);
    // The old outline no longer fits the new fields. With no float points left, Draw and the
    // outline queries that test the count rebuild it on first use.
    SetFloatPoints(nullptr, 1, 0);
    return kRecordDone;
}

// --- Undo ---

void PolygonEntity::RecordUndo(int itemKind, intptr_t mode) {
    // Items common to all entities are handled by the undo list itself; only kind 7 needs the
    // polygon's own block.
    if (!gUndoList || gUndoList->RecordCommonItem(this, itemKind, mode))
        return;
    if (itemKind == 7) {
        gUndoList->RecordData(this, CapturePolygonData(this), int32_t(sizeof(PolygonData)),
                              RestorePolygonData, CapturePolygonData);
        // The defining points are not part of PolygonData, so they need a record of their own
        // beside the block.
        gUndoList->RecordPoints(this);
    }
}

// --- Regeneration ---

void PolygonEntity::KeepDerivedValuesInStep() {
    const uint8_t subtype = attributes.subtype;
    if (subtype < kPolygonCentreCorner || subtype > kPolygonRotatedCorners || !points)
        return;
    const Vec3& p0 = points[0];
    if (subtype == kPolygonCentreCorner || subtype == kPolygonTwoCorners) {
        if (pointCount < 2)
            return;
        // From a centre, P1 spans half the rectangle, hence the factor 2. With P0 (0, 0, 0), P1
        // (3, -2, 0) and the default axes, a centre-corner polygon gets width 6 and height -4, a
        // two-corner one 3 and -2.
        const double factor = subtype == kPolygonCentreCorner ? 2.0 : 1.0;
        width = PolygonSignedExtent(p0, pvec::Foot(points[1], p0, xAxis), xAxis, factor);
        height = PolygonSignedExtent(p0, pvec::Foot(points[1], p0, yAxis), yAxis, factor);
        return;
    }
    if (pointCount < 3)
        return;
    const Vec3& p1 = points[1];
    const double factor = subtype == kPolygonRotatedCentre ? 2.0 : 1.0;
    const Vec3 along = UnitVector(p1 - p0);
    // Coincident first points give no direction: the axes stay as they were rather than collapse.
    if (along.Length() > 0.5) {
        // The plane normal must be taken before xAxis changes. Crossing it with the new xAxis
        // keeps the polygon in its plane: normal (0, 0, 1) and xAxis (0, 1, 0) give yAxis (-1, 0,
        // 0).
        const Vec3 normal = Cross(xAxis, yAxis);
        xAxis = along;
        yAxis = Cross(normal, xAxis);
    }
    width = factor * PointDistance(p1, p0);
    // The height runs from P1, not P0, along the yAxis just set. The width above needs no sign,
    // since xAxis now points from P0 to P1.
    height = PolygonSignedExtent(p1, pvec::Foot(points[2], p1, yAxis), yAxis, factor);
}

// The mesh is dropped along with the outline it was made from, and a cover that failed on the old
// outline may be tried again on the new one.
void PolygonEntity::RegenGeometry(int, int, int) {
    FreeFillMesh();
    fillMeshFailed = false;
    const std::vector<Vec3> outline = BuildOutline();
    SetFloatPoints(outline.data(), 1, int32_t(outline.size()));
    KeepDisplayWithinFloatRange();
}

// The order matters: the chain supplies the points, the points supply width, height and axes, and
// the outline is built from all of these. Without linked curves it stops at once, with the dirty
// mark and the old outline untouched.
int16_t PolygonEntity::Regenerate() {
    if (attributes.subtype == kPolygonFromCurves && !UpdateFromCurves())
        return 0;
    KeepDerivedValuesInStep();
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    RegenGeometry(0, 0, 0);
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    return 1;
}

int16_t PolygonEntity::SetWidth(double value) {
    width = value;
    const uint8_t subtype = attributes.subtype;
    if (subtype < kPolygonCentreCorner || subtype > kPolygonRotatedCorners || !points)
        return 1;
    // This is the inverse of KeepDerivedValuesInStep, which would otherwise overwrite the new
    // extent from the old points. For width 6, height 4, P0 at the origin and default axes,
    // subtype 9 gets P1 (3, 2, 0); subtype 11 gets P1 (3, 0, 0) and P2 (3, 2, 0).
    const bool halves = subtype == kPolygonCentreCorner || subtype == kPolygonRotatedCentre;
    const Vec3 w = pvec::Scaled(xAxis, halves ? width / 2 : width);
    const Vec3 h = pvec::Scaled(yAxis, halves ? height / 2 : height);
    if ((subtype == kPolygonCentreCorner || subtype == kPolygonTwoCorners) && pointCount >= 2) {
        points[1] = points[0] + w + h;
    } else if (pointCount >= 3) {
        points[1] = points[0] + w;
        points[2] = points[1] + h;
    }
    return 1;
}

int16_t PolygonEntity::SetHeight(double value) {
    height = value;
    // The moved points depend on both extents, so setting the unchanged width again places them
    // for the new height too.
    return SetWidth(width);
}

// --- Transforms, copies and freezing ---

void PolygonEntity::Transform(int mode, const ::Transform& transform, void*) {
    const uint8_t subtype = attributes.subtype;
    // Moving vertices needs marks and points; without them the whole polygon is transformed
    // instead.
    if (vertexMarkCount == 0 || pointCount == 0 || !points)
        mode = 2;
    // A shape defined by construction points can follow one dragged point. With several marked it
    // is moved whole, while subtypes 5 and 6 move every marked vertex separately.
    if (mode == 1 && subtype != kPolygonArbitrary && subtype != kPolygonFromCurves && vertexMarkCount > 1)
        mode = 2;
    if (mode == 1) {
        // Vertex moves use just the translation row of the matrix; any rotation or scale in it has
        // no effect in mode 1.
        const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            const int32_t v = vertexMarks[i].vertex;
            if (v >= 0 && v < pointCount)
                points[v] = points[v] + offset;
        }
    } else if (mode == 2 || mode == 3) {
        if (points)
            TransformPoints(pointCount, points, transform);
        Vec3 axes[2] = {xAxis, yAxis};
        // The axes are directions, so they turn with the polygon but must not pick up the
        // translation that the points get.
        RotateDirections(2, axes, transform);
        xAxis = axes[0];
        yAxis = axes[1];
    }
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

DrawingEntity* PolygonEntity::Duplicate(const ::Transform* transform) {
    if (!points || pointCount <= 0)
        return nullptr;
    auto* copy = new (std::nothrow) PolygonEntity;
    if (!copy)
        return nullptr;
    copy->SetPoints(points, pointCount);
    // A copy without its points would be useless, so it is deleted and the caller gets null.
    if (!copy->points) {
        copy->DeleteThis(1);
        return nullptr;
    }
    copy->SetData(Data());
    copy->attributes.CopyWithNewId(&attributes);
    // The attributes are copied as a whole, after which the kind is set again and the subtype may
    // be changed below.
    copy->attributes.kind = kPolygonEntityKind;
    // A copy of a polygon from curves follows no curves: it keeps the chain as its own vertices.
    if (attributes.subtype == kPolygonFromCurves) {
        copy->attributes.subtype = kPolygonArbitrary;
        copy->Regenerate();
    }
    const ::Transform identity;
    // This runs even when no transform was passed, because it is also what regenerates the copy's
    // outline, extents and snap points.
    copy->Transform(2, transform ? *transform : identity, nullptr);
    return copy;
}

int16_t PolygonEntity::DetachLinks(bool withUndo, bool resetMade) {
    DrawingEntity::DetachLinks(withUndo, resetMade);
    if (floatPointCount == 0)
        RegenGeometry(0, 0, 0);
    std::vector<Vec3> outline;
    try {
        outline.resize(size_t(floatPointCount));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // The outline is copied out first, since SetPoints below needs double points while the outline
    // is kept as floats.
    for (int32_t i = 0; i < floatPointCount; ++i)
        outline[size_t(i)].FromFloats(floatPoints[i]);
    if (withUndo) {
        RecordUndo(6, 10);
        // The vertices change with the subtype: undo must give both back, or the old subtype would be
        // rebuilt from the outline's corners.
        RecordUndo(2, 0);
    }
    attributes.subtype = kPolygonArbitrary;
    // An empty outline leaves the defining points as they were, so the polygon does not lose its
    // vertices.
    if (!outline.empty())
        SetPoints(outline.data(), int32_t(outline.size()));
    return 1;
}

// --- Queries of the outline ---

int16_t PolygonEntity::GetPlanarOutline(const Vec3* normal, int32_t* count, Vec3** out) {
    if (count)
        *count = 0;
    if (out)
        *out = nullptr;
    if (!count || !out)
        return 0;
    if (floatPointCount == 0)
        RegenGeometry(0, 0, 0);
    std::vector<Vec3> source;
    if (floatPointCount > 0 && floatPoints) {
        source.resize(size_t(floatPointCount));
        for (int32_t i = 0; i < floatPointCount; ++i)
            source[size_t(i)].FromFloats(floatPoints[i]);
    } else if (points && pointCount > 0) {
        source.assign(points, points + pointCount);
    } else {
        return 0;
    }
    // The result is closed even if the source is not: four separate corners become five points.
    // Ends equal within 1e-6 on every axis count as closed already.
    if (OutlineEndsDiffer(source.back(), source.front()))
        source.push_back(source.front());
    auto* block = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * source.size()));
    if (!block)
        return 0;
    Vec3 n{0, 0, 1};
    if (normal)
        n = *normal;
    else
        GetEntityNormal(this, &n);
    n = UnitVector(n);
    const Vec3 origin = source.front();
    // A normal without direction defines no plane, so the points are then copied unchanged.
    // Otherwise they are flattened: with normal (0, 0, 1) and a first point at z = 2, (5, 1, 2.3)
    // becomes (5, 1, 2).
    for (size_t i = 0; i < source.size(); ++i) {
        if (n.Length() > 0.5)
            ProjectPointToPlane(block[i], source[i], n, origin);
        else
            block[i] = source[i];
    }
    *count = int32_t(source.size());
    *out = block;
    return 1;
}

// Segments compete by the distance to the foot of the query on them, and a foot beyond either end
// is passed over. For a square from (0, 0) to (4, 4) and the query (2, -1), the bottom side wins
// with point (2, 0), parameter 0.5 and distance 1. On a tie the earlier segment stays. The outline
// is not built here, so without float points the defaults come back.
int16_t PolygonEntity::NearestPointOnOutline(const Vec3& query, Vec3* point, Vec3* direction, double* param) {
    Vec3 bestPoint{0, 0, 0}, bestDirection{1, 0, 0};
    double bestParam = 0, best = 1e12;
    for (int32_t i = 0; floatPoints && i + 1 < floatPointCount; ++i) {
        Vec3 a, b, foot;
        a.FromFloats(floatPoints[i]);
        b.FromFloats(floatPoints[i + 1]);
        const double t = ProjectPointToLine(query, a, b, foot);
        if (t < 0 || t > 1)
            continue;
        const double d = PointDistance(query, foot);
        if (d < best) {
            best = d;
            bestPoint = foot;
            bestDirection = UnitVector(b - a);
            bestParam = t;
        }
    }
    if (point)
        *point = bestPoint;
    if (direction)
        *direction = bestDirection;
    if (param)
        *param = bestParam;
    return 1;
}
