// Face queries and face evaluation: kinds and defining data of faces, neighbours, trimming, positions,
// nearest points, curvatures and iso-curves of the surfaces under faces.
#include "AcisGEI/AcisFace.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"

#include <cmath>

namespace {

// The curvature mark of a pair not evaluated yet.
constexpr double kNotEvaluated = 0.1234;
// Curvatures beyond this are the kernel's way of saying "unbounded".
constexpr double kUnbounded = 1000000000000.0;

// The face's u and v ranges over its parameter box.
void FaceRanges(FACE* face, SPAinterval& u, SPAinterval& v) {
    // No transform is passed, so the box stays in the body's own coordinates, the space in which
    // the surface equation is written. The ranges cover the surface inside that box and can reach
    // past the face's real outline.
    const SPAbox box = get_face_box(face, nullptr);
    const surface& s = face->geometry()->equation();
    u = s.param_range_u(box);
    v = s.param_range_v(box);
}

// The placement of the body that owns the kernel entity, or null when it has none.
const TRANSFORM* Placement(ENTITY* kernelEntity) {
    // Null stands for no entity, an owner that is not a body, and a body without a transform;
    // callers take all three as "already in place" and skip the multiplication.
    ENTITY* owner = kernelEntity ? get_owner(kernelEntity) : nullptr;
    return is_BODY(owner) ? static_cast<BODY*>(owner)->transform() : nullptr;
}

} // namespace

// ---- Face queries ----

int16_t AcisGetFaceGeometry(DrawingEntity* entity, int32_t faceId, Vec3* point, Vec3* direction,
                            double* reserved1, double* reserved2, int32_t* faceCount) {
    // A null in either reserved output refuses the call before anything is written, `faceCount`
    // included.
    if (!point || !direction || !reserved1 || !reserved2)
        return kFaceNoAnswer;
    AcisMakePoint(*point, 0, 0, 0);
    AcisMakePoint(*direction, 0, 0, 0);
    *reserved1 = *reserved2 = 0;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return kFaceNoAnswer;
    SPAtransf transform;
    AcisGetBodyTransform(kernelEntity, transform);
    ENTITY* face = nullptr;
    // The face list is built only when its size or its first entry is wanted; with an id and no
    // `faceCount` the search by id is enough.
    if (faceCount || faceId == -1) {
        ENTITY_LIST faces;
        api_get_faces(kernelEntity, faces);
        if (faceCount)
            *faceCount = faces.count();
        if (faceId == -1)
            face = faces[0];
    }
    if (faceId != -1)
        face = AcisFindFaceById(kernelEntity, faceId, 0);
    // This covers an empty body, an id that is not found and an id that belongs to something other
    // than a face, so the casts to FACE below hold.
    if (!is_FACE(face))
        return kFaceNoAnswer;
    int16_t code = kFaceNoAnswer;
    outcome own;
    AcisApiBlock(own, [&] {
        SURFACE* geometry = static_cast<FACE*>(face)->geometry();
        if (!geometry)
            return;
        const surface& s = geometry->equation();
        SPAposition root;
        SPAunit_vector axis;
        // Level 2 of the identity is the class directly below SURFACE, which is what tells a plane
        // from a cone, sphere or torus.
        switch (geometry->identity(2)) {
        case CONE_TYPE:
            // The frame is in body coordinates, hence the transform on both values. If no frame
            // can be had, the kind is still returned, with point and direction left at (0, 0, 0).
            if (analytic_surface_frame(s, root, axis)) {
                AcisPointFromPosition(*point, root * transform);
                *direction = AcisToVec3(axis * transform);
            }
            code = kFaceCone;
            break;
        case SPHERE_TYPE:
        case TORUS_TYPE:
            // The axis is fetched because the call delivers it, but it is not handed on:
            // `direction` stays (0, 0, 0) for spheres and tori.
            if (analytic_surface_frame(s, root, axis))
                AcisPointFromPosition(*point, root * transform);
            code = geometry->identity(2) == SPHERE_TYPE ? kFaceSphere : kFaceTorus;
            break;
        case PLANE_TYPE: {
            SPAinterval u, v;
            FaceRanges(static_cast<FACE*>(face), u, v);
            // The corner is the low end of both ranges: u from -2 to 3 and v from 0 to 5 give the
            // point at (-2, 0). Unlike the cases above, neither value goes through the transform.
            AcisPointFromPosition(*point, s.eval_position(SPApar_pos(u.start_pt(), v.start_pt())));
            *direction = AcisToVec3(planar_face_normal(static_cast<FACE*>(face)));
            code = kFacePlane;
            break;
        }
        default:
            code = kFaceOther;
        }
    });
    return code;
}

// Takes the first edge of the face and asks that edge for its faces. Both outputs are cleared
// first, so an early return leaves 0 in whatever was not reached.
int16_t AcisGetFaceNeighbour(DrawingEntity* entity, int32_t faceId, int32_t* edgeId, int32_t* neighbourId) {
    *edgeId = 0;
    *neighbourId = 0;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    ENTITY* face = kernelEntity ? AcisFindFaceById(kernelEntity, faceId, 0) : nullptr;
    if (!face)
        return 0;
    ENTITY_LIST edges;
    if (!api_get_edges(face, edges).ok() || edges.count() == 0)
        return 0;
    *edgeId = AcisGetId(edges[0]);
    ENTITY_LIST faces;
    if (!api_get_faces(edges[0], faces).ok() || faces.count() < 2)
        return 0;
    // The order of the edge's faces does not tell which one was asked about, so both are compared.
    // For faces A and B with A asked, the first test fails and the second stores B. If neither is
    // the asked face, the second one stands.
    if (faces[0] != face)
        *neighbourId = AcisGetId(faces[0]);
    if (faces[1] != face)
        *neighbourId = AcisGetId(faces[1]);
    return 1;
}

int16_t AcisCountFaces(DrawingEntity* entity, int32_t* count) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    // A failed query still returns 1, with a count of 0; only an entity without a kernel body
    // returns 0.
    ENTITY_LIST faces;
    *count = api_get_faces(kernelEntity, faces).ok() ? faces.count() : 0;
    return 1;
}

// Evaluates the surface at (u, v), drops a perpendicular from that point to the curve of each edge
// in turn, and stops at the first edge whose foot is near enough and within the curve's range.
// AcisIsFaceTrimmed uses it for the corners of the parameter rectangle.
int16_t AcisCornerOnFaceEdge(FACE* face, double u, double v) {
    if (!face || !face->geometry())
        return 0;
    const SPAposition p = face->geometry()->equation().eval_position(SPApar_pos(u, v));
    ENTITY_LIST edges;
    api_get_edges(face, edges);
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        CURVE* geometry = edge->geometry();
        if (!geometry)
            continue;
        // The foot's parameter is the curve's own, so the edge's range is taken the same way, whichever way
        // the edge runs on its curve.
        const curve& c = geometry->equation();
        double low = 0, high = 0;
        c.param_range(low, high);
        SPAposition foot;
        SPAparameter t;
        if (!c.point_perp(p, foot, t))
            continue;
        // Nearness alone is not enough, since a foot may lie on the curve's extension. With a
        // range of 0 to 10, a foot at t = 4 and distance 0.004 passes, while one at t = 10.2 is
        // refused even at distance 0. A distance of exactly 0.005 is refused too.
        if ((p - foot).len() < 0.005 && low <= t && t <= high)
            return 1;
    }
    return 0;
}

int16_t AcisConeHasOpenArc(FACE* face) {
    if (!face || !face->geometry() || face->geometry()->identity(2) != CONE_TYPE)
        return 0;
    ENTITY_LIST edges;
    api_get_edges(face, edges);
    for (int i = 0; i < edges.count(); ++i) {
        // An edge may have no curve, as at the apex of a cone; such edges and those on other
        // curves say nothing about the arc and are passed over.
        CURVE* geometry = static_cast<EDGE*>(edges[i])->geometry();
        if (!geometry || geometry->equation().type() != ellipse_type)
            continue;
        const curve& c = geometry->equation();
        double start = 0, end = 0;
        c.param_range(start, end);
        // A closed ellipse starts and ends at the same point. Half a circle of radius 5 has its
        // ends 10 apart and counts as open; ends within 0.001 of each other count as closed.
        if ((c.eval_position(start) - c.eval_position(end)).len() > 0.001)
            return 1;
    }
    return 0;
}

int16_t AcisIsFaceTrimmed(DrawingEntity* entity, int32_t* loopCount) {
    if (!entity)
        return 0;
    int16_t result = 0;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (kernelEntity) {
        // Loops are counted over the whole kernel body, while the tests further down look at its
        // first face alone. Two faces with one loop each therefore already answer 1.
        ENTITY_LIST loops;
        if (api_get_loops(kernelEntity, loops).ok()) {
            if (loopCount)
                *loopCount = loops.count();
            if (loops.count() > 1)
                return 1;
        }
    }
    FACE* face = FirstFace(kernelEntity);
    if (!face)
        return 0;
    if (AcisConeHasOpenArc(face))
        return 1;
    SPAinterval u, v;
    bool ranged = false;
    outcome own;
    AcisApiBlock(own, [&] {
        SURFACE* geometry = face->geometry();
        if (!geometry)
            return;
        const surface& s = geometry->equation();
        if (s.type() == plane_type)
            result = 1;
        if (s.type() == spline_type) {
            bs3_surface b = spline_sur(s);
            // One low degree is enough: a surface of degree 3 by 1 sets the result, one of 3 by 3
            // leaves the decision to the corner tests.
            if (b && (bs3_surface_degree_u(b) < 2 || bs3_surface_degree_v(b) < 2))
                result = 1;
            bs3_surface_delete(b);
        }
        FaceRanges(face, u, v);
        // An empty range gives no rectangle whose corners could be tested; `ranged` then stays
        // false and the result so far is returned.
        ranged = !u.empty() && !v.empty();
    });
    if (result || !ranged)
        return result;
    // Each corner of the rectangle must lie on an edge, and one miss settles the answer. A patch
    // over 0 to 1 in both directions with its corner (1, 1) cut away fails only the last of the
    // four tests and still returns 1.
    if (!AcisCornerOnFaceEdge(face, u.start_pt(), v.start_pt()) ||
        !AcisCornerOnFaceEdge(face, u.end_pt(), v.start_pt()))
        return 1;
    if (!AcisCornerOnFaceEdge(face, u.start_pt(), v.end_pt()) ||
        !AcisCornerOnFaceEdge(face, u.end_pt(), v.end_pt()))
        return 1;
    return result;
}

// ---- Face evaluation ----

int16_t AcisEvalFaceAtParam(DrawingEntity* entity, double u, double v, Vec3* point, Vec3* normal,
                            int normalised) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    FACE* face = FirstFace(kernelEntity);
    if (!face)
        return 0;
    SPAposition position;
    SPAunit_vector direction(0, 0, 1);
    outcome own;
    AcisApiBlock(own, [&] {
        SURFACE* geometry = face->geometry();
        if (!geometry)
            return;
        // Here `u` and `v` come in as fractions and are overwritten with real parameters: 0.25
        // over a range of 2 to 10 becomes 2 + 8 * 0.25 = 4. The lambda captures them by reference,
        // so the evaluation below sees the new values.
        if (normalised) {
            outcome inner;
            AcisApiBlock(inner, [&] {
                SPAinterval ur, vr;
                FaceRanges(face, ur, vr);
                u = ur.start_pt() + (ur.end_pt() - ur.start_pt()) * u;
                v = vr.start_pt() + (vr.end_pt() - vr.start_pt()) * v;
            });
        }
        position = geometry->equation().eval_position(SPApar_pos(u, v));
        direction = geometry->equation().eval_normal(SPApar_pos(u, v));
    });
    // The surface was evaluated in body coordinates; point and normal must both be moved, or they
    // would disagree for a placed body.
    if (const TRANSFORM* placement = Placement(kernelEntity)) {
        position = position * placement->transform();
        direction = direction * placement->transform();
    }
    Vec3 n = AcisToVec3(direction);
    // The surface's normal is not yet the face's: a face with reversed sense points the other way,
    // so the vector is turned.
    if (face->sense() == REVERSED)
        n.Negate(n);
    if (normal)
        *normal = n;
    if (point)
        AcisPointFromPosition(*point, position);
    return 1;
}

void AcisClosestPointOnFace(DrawingEntity* entity, const double point[3], int32_t faceId, Vec3* closest,
                            Vec3* uDerivative, Vec3* vDerivative) {
    AcisMakePoint(*closest, 0, 0, 0);
    AcisMakePoint(*uDerivative, 0, 0, 0);
    AcisMakePoint(*vDerivative, 0, 0, 0);
    // This is also a limit on reach: a foot at this distance or farther is never taken, and the
    // outputs keep their zeros.
    double best = 100000000.0;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    ENTITY_LIST candidates;
    // Zero and negative ids all mean "every face". An id above 0 that is not found leaves the list
    // empty, so the loop does not run.
    if (faceId > 0) {
        if (ENTITY* face = kernelEntity ? AcisFindFaceById(kernelEntity, faceId, 0) : nullptr)
            candidates.add(face);
    } else if (!kernelEntity || !api_get_faces(kernelEntity, candidates).ok()) {
        return;
    }
    const SPAposition from(point[0], point[1], point[2]);
    const TRANSFORM* placement = Placement(kernelEntity);
    for (int i = 0; i < candidates.count(); ++i) {
        auto* face = static_cast<FACE*>(candidates[i]);
        if (!face->geometry())
            continue;
        SPAposition foot;
        if (!api_find_cls_ptto_face(from, face, foot).ok())
            continue;
        const double distance = (foot - from).len();
        // Equality is refused too, which lets the earlier face win a tie: distances 3, 2 and 2
        // choose the second face.
        if (distance >= best)
            continue;
        best = distance;
        AcisPointFromPosition(*closest, foot);
        // The foot is in placed coordinates but the surface equation is in the body's own, so the
        // placement is undone before the parameters are looked up. The derivatives are not moved
        // back afterwards.
        const SPAposition local = placement ? foot * placement->transform().inverse() : foot;
        const surface& s = face->geometry()->equation();
        SPAposition on;
        SPAvector derivatives[2];
        s.eval(s.param(local), on, derivatives);
        *uDerivative = AcisToVec3(derivatives[0]);
        *vDerivative = AcisToVec3(derivatives[1]);
    }
}

void AcisFaceCurvatures(DrawingEntity* entity, int32_t count, double* pairs, const Vec3* points,
                        const Vec3f* floatPoints, Vec3* directions) {
    if ((!points && !floatPoints) || !pairs || count <= 0)
        return;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    ENTITY_LIST faces;
    if (!kernelEntity || !api_get_faces(kernelEntity, faces).ok())
        return;
    // The mark doubles as the "still open" flag of the loop below, so it has to be in every slot
    // before the first face is evaluated.
    for (int32_t j = 0; j < 2 * count; ++j)
        pairs[j] = kNotEvaluated;
    const TRANSFORM* placement = Placement(kernelEntity);
    const SPAtransf toBody = placement ? placement->transform().inverse() : SPAtransf();
    // The limit holds for both signs: -2e12 becomes 0, while -0.5 passes unchanged.
    auto bounded = [](double k) { return std::fabs(k) > kUnbounded ? 0.0 : k; };
    outcome own;
    AcisApiBlock(own, [&] {
        for (int i = 0; i < faces.count(); ++i) {
            SURFACE* geometry = static_cast<FACE*>(faces[i])->geometry();
            if (!geometry)
                continue;
            for (int32_t j = 0; j < count; ++j) {
                // Point j owns slots 2j and 2j + 1, so point 3 fills 6 and 7. The first slot alone
                // tells whether the pair was filled by an earlier face.
                if (pairs[2 * j] != kNotEvaluated)
                    continue;
                SPAposition p = points ? SPAposition(points[j].x, points[j].y, points[j].z)
                                       : SPAposition(floatPoints[j].x, floatPoints[j].y, floatPoints[j].z);
                if (placement)
                    p = p * toBody;
                SPAposition foot;
                surf_princurv curvatures;
                // The point need not lie on the surface: the curvatures are those at the foot of
                // its perpendicular.
                geometry->equation().point_perp(p, foot, &curvatures);
                pairs[2 * j] = bounded(curvatures.cur1);
                pairs[2 * j + 1] = bounded(curvatures.cur2);
                // Between two unit vectors `*` is the cross product, so the result is
                // perpendicular to both principal directions.
                if (directions)
                    directions[j] = AcisToVec3(curvatures.dir1 * curvatures.dir2);
            }
        }
    });
}

int16_t AcisFaceParameterFractions(DrawingEntity* entity, int32_t faceId, double u, double v,
                                   double* uFraction, double* vFraction) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    FACE* face = faceId == -1 ? FirstFace(kernelEntity)
                              : static_cast<FACE*>(AcisFindFaceById(kernelEntity, faceId, 0));
    if (!is_FACE(face) || !face->geometry())
        return 0;
    SPAinterval ur, vr;
    FaceRanges(face, ur, vr);
    // The reverse of the scaling in AcisEvalFaceAtParam: over a range of 2 to 10, the value 4
    // gives 0.25. Nothing is clamped, so 12 gives 1.25. A range of practically no length gives 0
    // instead of a division by it.
    auto fraction = [](const SPAinterval& range, double value) {
        const double length = range.end_pt() - range.start_pt();
        return std::fabs(length) < 1e-12 ? 0.0 : (value - range.start_pt()) / length;
    };
    if (uFraction)
        *uFraction = fraction(ur, u);
    if (vFraction)
        *vFraction = fraction(vr, v);
    return 1;
}

int16_t AcisFaceIsoCurves(DrawingEntity* entity, int32_t faceId, int16_t direction, double parameter,
                          DynArray* curves) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    FACE* face = nullptr;
    if (faceId == -1)
        face = FirstFace(kernelEntity);
    else
        face = static_cast<FACE*>(AcisFindFaceById(kernelEntity, faceId, 0));
    if (!is_FACE(face))
        return 0;
    SPAtransf transform;
    AcisGetBodyTransform(kernelEntity, transform);
    // The sign of `direction` has no effect: 1 and -1 ask for the same curves, as do 2 and -2. Any
    // other value returns 0.
    const int code = std::abs(direction);
    if (code != 1 && code != 2)
        return 0;
    ENTITY_LIST edges;
    // Begins as error 1 rather than success, since the block can end before either iso call has
    // assigned an outcome.
    outcome own(1);
    AcisApiBlock(own, [&] {
        if (!face->geometry())
            return;
        SPAinterval u, v;
        FaceRanges(face, u, v);
        // `parameter` is a fraction of the range across the curve. For code 1 the curve runs along
        // u at a fixed v, so 0.5 over v from 0 to 8 places it at v = 4; code 2 exchanges the two.
        if (code == 1)
            own = api_face_u_iso(v.start_pt() + (v.end_pt() - v.start_pt()) * parameter, face, transform,
                                 edges);
        else
            own = api_face_v_iso(u.start_pt() + (u.end_pt() - u.start_pt()) * parameter, face, transform,
                                 edges);
    });
    if (!own.ok())
        return 0;
    // From here the answer is 1 even if no edge can be converted, so a caller that needs curves
    // has to look at the array.
    for (int i = 0; i < edges.count(); ++i) {
        CurveEntity* made = nullptr;
        // The iso calls were already given the body's transform; the conversion therefore gets an
        // identity, as a second placement would move the curves twice.
        if (AcisEdgeToCurveEntity(static_cast<EDGE*>(edges[i]), SPAtransf(), 6, 2, &made) && made && curves)
            curves->Append(made);
        // The edges serve only as a source for the curve entities and are deleted whether or not
        // the conversion worked.
        api_del_entity(edges[i]);
    }
    return 1;
}
