// Kernel bodies made straight from triangles, quadrilaterals and the polygons of meshes.
#include "AcisGEI/AcisPolygonBodies.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisHeal.h"
#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Polygon.h"

namespace {

// Turns triangles, quadrilaterals and mesh polygons into kernel sheet bodies and binds them to
// drawing entities. A mesh is walked polygon by polygon, each usable triangle becomes a small body
// that is combined into an accumulator, and the gathered body is then healed if the mode asks for
// it, cleaned and attached. Until it is attached a body belongs to the function holding it, so
// failures on the way release it.
constexpr int kFacetRecordInts = 10;

SPAposition WidenedPosition(const Vec3f& p) {
    return SPAposition(p.x, p.y, p.z);
}

// The count may be at most 4, the size of the local array; the callers pass 3 or 4.
BODY* PolygonBody(int count, const Vec3f* corners[]) {
    SPAposition points[4];
    for (int i = 0; i < count; ++i)
        points[i] = WidenedPosition(*corners[i]);
    BODY* body = nullptr;
    // The kernel makes the whole face or nothing, so a failure leaves no loose kernel entities behind.
    if (!api_make_polygon_body(count, points, body).ok())
        return nullptr;
    return body;
}

bool Collinear(const Vec3f& a, const Vec3f& m, const Vec3f& b) {
    return ArePointsCollinear(Widened(a), Widened(m), Widened(b)) != 0;
}

void Release(BODY* body) {
    if (body)
        api_del_entity(body);
}

} // namespace

BODY* AcisBodyFromTriangle(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
    const Vec3f* corners[] = {&p0, &p1, &p2};
    return PolygonBody(3, corners);
}

BODY* AcisBodyFromQuad(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, const Vec3f& p3) {
    const Vec3f* corners[] = {&p0, &p1, &p2, &p3};
    return PolygonBody(4, corners);
}

// The first triangle's body becomes the accumulator's body and later ones are merged into it.
// After a successful merge the triangle must not be released separately, so that happens only on
// failure, where the accumulator keeps its body.
int16_t AcisAddTriangleToBody(TriangleAccumulator* accumulator, const Vec3f& p0, const Vec3f& p1,
                              const Vec3f& p2) {
    if (!accumulator)
        return 0;
    BODY* triangle = AcisBodyFromTriangle(p0, p1, p2);
    if (!triangle)
        return 0;
    if (!accumulator->body) {
        accumulator->body = triangle;
        return 1;
    }
    if (!api_combine_body(triangle, accumulator->body).ok()) {
        Release(triangle);
        return 0;
    }
    return 1;
}

bool ForEachMeshTriangle(DrawingEntity* mesh,
                         const std::function<bool(const Vec3f&, const Vec3f&, const Vec3f&)>& add,
                         int32_t* polygons) {
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0;
    Vec3f* points = nullptr;
    GetEntityFacets(mesh, &facets, &pointCount, &facetCount, nullptr, &points, nullptr, 0);
    // Missing arrays count as a mesh without polygons: nothing is handed on and the answer is
    // still true.
    if (!facets || !points)
        facetCount = 0;
    if (polygons)
        *polygons = facetCount;
    const auto valid = [&](int32_t i) { return i >= 0 && i < pointCount; };
    for (int32_t f = 0; f < facetCount; ++f) {
        // Records are 10 integers apart, so polygon 3 starts at integer 30. The index is widened
        // before multiplying so that a large mesh does not overflow 32 bits.
        const int32_t* record = facets + size_t(f) * kFacetRecordInts;
        // The first four integers are corner indices, with -1 in the fourth for a triangle.
        const int32_t i0 = record[0], i1 = record[1], i2 = record[2], i3 = record[3];
        // A record that points outside the mesh's points is damage, not a polygon.
        if (!valid(i0) || !valid(i1) || !valid(i2) || (i3 != -1 && !valid(i3)))
            continue;
        // A collinear triple is skipped without ending the walk; only a refusal from the callback
        // does that.
        if (!Collinear(points[i0], points[i1], points[i2]) && !add(points[i0], points[i1], points[i2]))
            return false;
        // Corners 0, 1, 2, 3 give the triangles (0, 1, 2) and (2, 3, 0). They run along the shared
        // diagonal in opposite directions, so their normals agree.
        if (i3 != -1 && !Collinear(points[i2], points[i3], points[i0]) &&
            !add(points[i2], points[i3], points[i0]))
            return false;
    }
    return true;
}

BODY* AcisBodyFromMeshEntity(DrawingEntity* mesh, int mode) {
    TriangleAccumulator triangles;
    int32_t facetCount = 0;
    const bool made = ForEachMeshTriangle(
        mesh,
        [&](const Vec3f& a, const Vec3f& b, const Vec3f& c) {
            return AcisAddTriangleToBody(&triangles, a, b, c) != 0;
        },
        &facetCount);
    // A triangle that fails partway gives up the whole mesh, including what was gathered so far.
    if (!made) {
        Release(triangles.body);
        return nullptr;
    }
    BODY* body = triangles.body;
    if (!body)
        return nullptr;
    // The count is of polygons, not triangles, so a single quadrilateral is not healed although it
    // is made of two triangles.
    if (facetCount > 1 && mode >= 0 && mode <= 2) {
        HealOptions options;
        options.simplify = mode == 1 ? 1 : 0;
        options.stitchTolerance = 0.001;
        options.geometryTolerance = 0;
        options.makeTolerant = 1;
        options.splitFailedBodies = 0;
        options.checkResult = 1;
        ENTITY_LIST input, healed;
        input.add(body);
        const int16_t result = AcisHealToSingleBody(input, healed, &options);
        BODY* first = healed.count() > 0 && is_BODY(healed[0]) ? static_cast<BODY*>(healed[0]) : nullptr;
        // A result of -1 is accepted in mode 2 only; in modes 0 and 1 it ends in failure.
        const bool taken = first && (result == 1 || (mode == 2 && result == -1));
        // Leftover healed bodies are deleted here, except the input body, which the next step
        // deals with. Without that exception it would be deleted twice when healing hands back the
        // same body.
        for (int i = 0; i < healed.count(); ++i)
            if (healed[i] != body && (!taken || healed[i] != first))
                api_del_entity(healed[i]);
        // If healing made a new body, the input is released and the new one kept; if it returned
        // the input itself, nothing is released.
        if (!taken || first != body)
            Release(body);
        if (!taken)
            return nullptr;
        body = first;
    }
    if (!api_clean_body(body).ok()) {
        Release(body);
        return nullptr;
    }
    return body;
}

int16_t AcisMeshToBody(DrawingEntity* mesh, DrawingEntity* target, int mode) {
    if (!target)
        return 0;
    BODY* body = AcisBodyFromMeshEntity(mesh, mode);
    if (!body)
        return 0;
    if (!api_clean_body(body).ok()) {
        Release(body);
        return 0;
    }
    // Once the body is bound to the target, no later path here releases it.
    AcisAttachBody(target, body, 0);
    double volume = 0;
    AcisGetBodyVolume(body, &volume);
    return volume > 0 ? 2 : 1;
}

int16_t AcisMakeTriangleSurface(DrawingEntity* entity, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
    if (!entity || ArePointsCollinearFloat(p0, p1, p2))
        return 0;
    BODY* body = AcisBodyFromTriangle(p0, p1, p2);
    if (!body)
        return 0;
    AcisAttachBody(entity, body, 0);
    // Only solid entities have this display style; for other entities the cast gives null and the
    // step is skipped.
    if (auto* solid = dynamic_cast<SolidEntity*>(entity))
        solid->SetDisplayStyle(0);
    return 1;
}

int16_t AcisMakeQuadSurface(DrawingEntity* entity, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2,
                            const Vec3f& p3) {
    // Both halves of the quadrilateral are tested, split along the same diagonal as mesh polygons,
    // so a fourth corner in line with p2 and p0 is refused too.
    if (!entity || ArePointsCollinearFloat(p0, p1, p2) || ArePointsCollinearFloat(p2, p3, p0))
        return 0;
    BODY* body = AcisBodyFromQuad(p0, p1, p2, p3);
    if (!body)
        return 0;
    AcisAttachBody(entity, body, 0);
    return 1;
}
