// Edge queries: the edge an entity stands for, evaluation at fractions of an edge, lengths, the edge of a
// body that matches recorded geometry, and the B-spline data of an edge.
#include "AcisGEI/AcisEdgeQueries.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisTransform.h"
#include "Curves/NurbDataClass.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"

#include <cmath>
#include <memory>

namespace {

// The busy feedback and the interrupt check are off while an edge's data is taken out.
class QuietScope {
public:
    // The flags are saved before they are cleared, so scopes may nest: an inner one saves 0 and
    // puts 0 back, and the outermost restores the real values.
    QuietScope() {
        if (gAppState) {
            busy_ = gAppState->busyFeedback;
            escape_ = gAppState->escapeAllowed;
            gAppState->busyFeedback = 0;
            gAppState->escapeAllowed = 0;
        }
    }
    ~QuietScope() {
        if (gAppState) {
            gAppState->busyFeedback = busy_;
            gAppState->escapeAllowed = escape_;
        }
    }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    uint8_t busy_ = 1, escape_ = 1;
};

// The spline and range of the entity's edge, placed by its body: the curve copy holds the spline. A
// straight or conic edge goes through a spline edge of its own, deleted with the holder.
struct EdgeSpline {
    std::unique_ptr<curve> copy;
    EDGE* converted = nullptr;
    EDGE* edge = nullptr;
    // The converted edge belongs to no body, so nothing else would delete it. The placed curve is
    // a separate copy and is released by its own pointer.
    ~EdgeSpline() {
        if (converted)
            api_del_entity(converted);
    }
    // The spline still belongs to the curve copy. Callers must copy it before they cut or delete
    // it, and must not keep it past the holder.
    bs3_curve Spline() const { return copy ? static_cast<intcurve*>(copy.get())->cur() : nullptr; }
};

bool SplineOfEntity(DrawingEntity* entity, EdgeSpline& out) {
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || !edge->geometry())
        return false;
    SPAtransf placement;
    // Read from the entity's own edge before a converted edge may take its place below, because
    // the converted one is not in the body and could not tell the placement.
    AcisGetBodyTransform(edge, placement);
    if (edge->geometry()->equation().type() != intcurve_type) {
        if (!api_edge_to_spline(edge, out.converted).ok() || !out.converted)
            return false;
        edge = out.converted;
    }
    // The edge kept is the one the spline came from, so that a range read from it later is in that
    // spline's parameters even after a conversion.
    out.edge = edge;
    out.copy.reset(edge->geometry()->equation().trans_curve(placement));
    return out.copy && out.copy->type() == intcurve_type && out.Spline();
}

// The arrays of bs3_curve_to_array, released with the holder; the curve is deleted once read.
struct SplineArrays {
    int dim = 0, degree = 0, count = 0, knotCount = 0;
    logical rational = 0;
    SPAposition* points = nullptr;
    double* weights = nullptr;
    double* knots = nullptr;
    // Takes the curve over: it is deleted here, and the caller must not use or delete it again.
    // What is needed later is read from the arrays.
    explicit SplineArrays(bs3_curve& spline) {
        bs3_curve_to_array(spline, dim, degree, rational, count, points, weights, knotCount, knots);
        bs3_curve_delete(spline);
    }
    ~SplineArrays() {
        delete[] points;
        delete[] weights;
        delete[] knots;
    }
    SplineArrays(const SplineArrays&) = delete;
    SplineArrays& operator=(const SplineArrays&) = delete;
};

// The evaluations that AcisGetEdgeInfo and AcisFindMatchingEdge compare.
struct EdgeFacts {
    int32_t type = 0;
    Vec3 start{0, 0, 0}, end{0, 0, 0}, startDerivative{0, 0, 0}, endDerivative{0, 0, 0};
    double length = 0;
};

// Fills the facts only for an edge with geometry whose two ends both evaluate. On false they may
// be partly filled and are not to be used. The points and derivatives have the body's placement
// applied.
bool Facts(EDGE* edge, EdgeFacts& facts) {
    if (!edge || !edge->geometry())
        return false;
    if (!AcisEvalEdgeAt(edge, 0, &facts.start, &facts.startDerivative) ||
        !AcisEvalEdgeAt(edge, 1, &facts.end, &facts.endDerivative))
        return false;
    facts.type = edge->geometry()->equation().type();
    facts.length = AcisEdgeLength(edge);
    return true;
}

// Compares the length of the difference, not each coordinate, and the limit itself does not count
// as near.
bool Near(const Vec3& a, const Vec3& b, double tolerance) {
    const Vec3 d = a - b;
    return std::sqrt(Dot(d, d)) < tolerance;
}

} // namespace

void AcisEdgeCurveRange(const EDGE* edge, double& t0, double& t1) {
    t0 = edge->start_param();
    t1 = edge->end_param();
    if (edge->sense() == REVERSED) {
        // A reversed edge runs against its curve, so the curve parameter is the negated edge
        // parameter and the ends change places to keep the range ascending: an edge over -5 to -2
        // covers 2 to 5 of its curve. The old start is kept aside because t0 is overwritten first.
        double start = t0;
        t0 = -t1;
        t1 = -start;
    }
}

EDGE* AcisFirstEdge(ENTITY* entity) {
    ENTITY_LIST edges;
    if (!entity || !api_get_edges(entity, edges).ok() || edges.count() == 0)
        return nullptr;
    return static_cast<EDGE*>(edges[0]);
}

// Gives the entity's own edge, or the first edge when the entity holds a body; null for anything
// else. The kernel entity is made when it is not there yet. The edge still belongs to the entity,
// so code that changes it works on a copy, as the refinements of curves do.
EDGE* AcisGetEntityEdge(DrawingEntity* entity) {
    AcisInterruptGuard guard;
    guard.Suspend(0);
    ENTITY* own = AcisGetOrMakeEntity(entity);
    if (is_EDGE(own))
        return static_cast<EDGE*>(own);
    return is_BODY(own) ? AcisFirstEdge(own) : nullptr;
}

// Evaluates in the direction of the curve, not of the edge: for a reversed edge over -5 to -2,
// fraction 0 is curve parameter 2, which is the edge's end. The fraction is not clamped, and
// either output may be null. Without geometry the outputs are zeroed and the answer is 0.
int16_t AcisEvalEdgeAt(EDGE* edge, double fraction, Vec3* position, Vec3* derivative) {
    CURVE* geometry = edge ? edge->geometry() : nullptr;
    if (!geometry) {
        const Vec3 zero{0, 0, 0};
        if (position)
            *position = zero;
        if (derivative)
            *derivative = zero;
        return 0;
    }
    // The curve of an edge is bounded by the edge: its range is the edge's range in the curve's own
    // parameters, (-end, -start) for a reversed edge, read here without asking the edge twice.
    const curve& c = geometry->equation();
    double t0, t1;
    c.param_range(t0, t1);
    SPAposition p;
    SPAvector d;
    // The derivative is taken by the curve's own parameter, not by the fraction, so its length is
    // not scaled by the range.
    c.eval(t0 + (t1 - t0) * fraction, p, d);
    // The body's placement is read at every call, not kept: it is one pointer away, and a kept copy
    // would go stale when the body moves or the edge's memory is used again for another edge.
    // A bare edge is its own owner and has no placement.
    ENTITY* owner = get_owner(edge);
    const TRANSFORM* placement =
        owner != edge && is_BODY(owner) ? static_cast<BODY*>(owner)->transform() : nullptr;
    if (placement) {
        p = p * placement->transform();
        // A vector takes the rotation and scale of the placement but not its translation, so the
        // derivative needs no correction of its own.
        d = d * placement->transform();
    }
    if (position)
        *position = AcisToVec3(p);
    if (derivative)
        *derivative = AcisToVec3(d);
    return 1;
}

// Unlike AcisEvalCurveEntityAt, this applies no body placement, so the point and the curvature are
// in the curve's own space, and the second output is the curvature, not the derivative.
int16_t AcisEvalCurveEntity(DrawingEntity* entity, double t, Vec3* point, Vec3* curvature) {
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || !edge->geometry())
        return 0;
    double t0, t1;
    AcisEdgeCurveRange(edge, t0, t1);
    const curve& c = edge->geometry()->equation();
    const double at = t0 + (t1 - t0) * t;
    if (point)
        *point = AcisToVec3(c.eval_position(at));
    if (curvature)
        *curvature = AcisToVec3(c.eval_curvature(at));
    return 1;
}

int16_t AcisEvalCurveEntityAt(DrawingEntity* entity, double t, Vec3* point, Vec3* derivative) {
    AcisInterruptGuard guard;
    guard.Suspend(0);
    return AcisEvalEdgeAt(AcisGetEntityEdge(entity), t, point, derivative);
}

double AcisEdgeLength(EDGE* edge) {
    if (!edge || !edge->geometry())
        return 0;
    // The length is measured over the curve's range, so a reversed edge needs its parameters
    // turned first.
    double t0, t1;
    AcisEdgeCurveRange(edge, t0, t1);
    return edge->geometry()->equation().length(t0, t1, 1);
}

double AcisEdgeLengthById(DrawingEntity* entity, int32_t edgeId) {
    ENTITY* body = AcisGetEntity(entity);
    ENTITY* edge = body ? AcisFindEdgeById(body, edgeId, 0) : nullptr;
    // Zero stands both for an id that names no edge and for an edge without geometry.
    return is_EDGE(edge) ? std::fabs(AcisEdgeLength(static_cast<EDGE*>(edge))) : 0;
}

int16_t AcisFirstEdgeStart(ENTITY* kernelEntity, EDGE* fallback, Vec3* position, Vec3* derivative) {
    ENTITY_LIST edges;
    if (kernelEntity)
        api_get_edges(kernelEntity, edges);
    // The first edge of the kernel entity wins; the fallback is used only when that gives none.
    EDGE* edge = edges.count() > 0 ? static_cast<EDGE*>(edges[0]) : fallback;
    if (!edge || !edge->geometry())
        return 0;
    // The lower end of the curve range, as AcisEdgeCurveRange would give it: for a reversed edge
    // over -5 to -2 this is 2.
    const double t = edge->sense() == REVERSED ? -static_cast<double>(edge->end_param())
                                               : static_cast<double>(edge->start_param());
    SPAposition p;
    SPAvector d;
    edge->geometry()->equation().eval(t, p, d);
    SPAtransf placement;
    // The placement comes from the fallback edge even when another edge was evaluated; without a
    // fallback the result stays in the curve's own space.
    if (fallback)
        AcisGetBodyTransform(fallback, placement);
    if (position)
        *position = AcisToVec3(p * placement);
    if (derivative)
        *derivative = AcisToVec3(d * placement);
    return 1;
}

bool AcisGetEdgeInfo(DrawingEntity* entity, int32_t edgeId, int32_t* curveType, Vec3* start, Vec3* end,
                     Vec3* startTangent, Vec3* endTangent, double* length, int32_t* edgeCount) {
    ENTITY* own = AcisGetEntity(entity);
    ENTITY_LIST edges;
    if (!own || !api_get_edges(own, edges).ok())
        return false;
    // The count is written before the edge is looked up, so a caller may have it even when the
    // answer is false. The other outputs are written only on success.
    if (edgeCount)
        *edgeCount = edges.count();
    // Id -1 asks for the first edge of the entity. Any other id must match exactly, with no
    // derived ids taken.
    ENTITY* edge = edgeId == -1 ? edges[0] : AcisFindEdgeById(own, edgeId, 0);
    EdgeFacts facts;
    if (!is_EDGE(edge) || !Facts(static_cast<EDGE*>(edge), facts))
        return false;
    if (curveType)
        *curveType = facts.type;
    if (start)
        *start = facts.start;
    if (end)
        *end = facts.end;
    if (startTangent)
        *startTangent = facts.startDerivative;
    if (endTangent)
        *endTangent = facts.endDerivative;
    if (length)
        *length = facts.length;
    return true;
}

// The answer is 1 only for an edge between two faces or more. With a single face the first id is
// written and the answer is still 0, so the result alone does not tell whether that id was set.
// Faces after the second are ignored.
int16_t AcisEdgeFaceIds(EDGE* edge, int32_t* firstFaceId, int32_t* secondFaceId) {
    ENTITY_LIST faces;
    if (!edge || !api_get_faces(edge, faces).ok() || faces.count() == 0)
        return 0;
    // A boundary edge of a sheet still tells its one face.
    if (firstFaceId)
        *firstFaceId = AcisGetId(faces[0]);
    if (faces.count() < 2)
        return 0;
    if (secondFaceId)
        *secondFaceId = AcisGetId(faces[1]);
    return 1;
}

int16_t AcisFaceIdsOfEdge(DrawingEntity* entity, int32_t edgeId, int32_t* firstFaceId,
                          int32_t* secondFaceId) {
    ENTITY* own = entity ? AcisGetEntity(entity) : nullptr;
    if (!own)
        return 0;
    // The exact id first, so that a derived id of a split edge never stands in for the edge itself.
    ENTITY* edge = AcisFindEdgeById(own, edgeId, 0);
    if (!edge)
        edge = AcisFindEdgeById(own, edgeId, 1);
    return is_EDGE(edge) && AcisEdgeFaceIds(static_cast<EDGE*>(edge), firstFaceId, secondFaceId) == 1 ? 1 : 0;
}

int16_t AcisSmoothEdges(DrawingEntity* entity, int16_t draw, int32_t edgeId, DynArray* ids) {
    ENTITY* own = entity ? AcisGetEntity(entity) : nullptr;
    ENTITY* edge = own ? AcisFindEdgeById(own, edgeId, 0) : nullptr;
    if (!is_EDGE(edge))
        return 0;
    ENTITY_LIST sequence;
    if (!api_smooth_edge_seq(static_cast<EDGE*>(edge), sequence).ok())
        return 0;
    for (int i = 0; i < sequence.count(); ++i) {
        // Edges without an id are left out, and an id already in the list is not added again, so
        // one list can gather the edges of several calls. Drawing does not depend on either test.
        const int32_t id = AcisGetId(sequence[i]);
        int found = 0;
        if (ids && id != kNoId && !ids->Find(&id, &found))
            ids->Append(&id);
        if (draw)
            AcisDrawEntity(sequence[i], entity);
    }
    return 1;
}

// Finds an edge again by its shape when its id cannot be relied on. The values to compare are
// those AcisGetEdgeInfo gives, since both come from the same evaluation. The first edge that fits
// is taken, and 0 means none did.
int32_t AcisFindMatchingEdge(DrawingEntity* entity, int32_t curveType, const Vec3& start, const Vec3& end,
                             const Vec3& startTangent, const Vec3& endTangent, double length) {
    ENTITY* own = AcisGetEntity(entity);
    ENTITY_LIST edges;
    if (!own || !api_get_edges(own, edges).ok())
        return 0;
    // One limit serves for the length, the points and the derivatives: a recorded length of 10
    // matches 10.004 but not 10.006. The derivatives are compared whole, not as unit vectors, so
    // an edge with the same tangent direction but another parameter speed does not match.
    const double tolerance = 0.005;
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        // The type is tested first, as it is cheap beside the two evaluations and the length that
        // follow.
        if (!edge->geometry() || edge->geometry()->equation().type() != curveType)
            continue;
        EdgeFacts facts;
        if (!Facts(edge, facts))
            continue;
        if (std::fabs(facts.length - length) < tolerance && Near(facts.start, start, tolerance) &&
            Near(facts.end, end, tolerance) && Near(facts.startDerivative, startTangent, tolerance) &&
            Near(facts.endDerivative, endTangent, tolerance))
            return AcisGetId(edge);
    }
    return 0;
}

// Neighbouring faces of a body share the edge object itself, so the lookup compares entities, not
// geometry. When the faces meet along several edges, the first in the order of face A is told. 0
// when a face is not found or nothing is shared.
int32_t AcisSharedEdgeId(DrawingEntity* entity, int32_t faceIdA, int32_t faceIdB) {
    ENTITY* own = AcisGetEntity(entity);
    ENTITY* a = own ? AcisFindFaceById(own, faceIdA, 0) : nullptr;
    ENTITY* b = own ? AcisFindFaceById(own, faceIdB, 0) : nullptr;
    ENTITY_LIST edgesA, edgesB;
    if (!a || !b || !api_get_edges(a, edgesA).ok() || !api_get_edges(b, edgesB).ok())
        return 0;
    for (int i = 0; i < edgesA.count(); ++i)
        if (edgesB.lookup(edgesA[i]) >= 0)
            return AcisGetId(edgesA[i]);
    return 0;
}

int32_t AcisFindEdgeNearPoint(DrawingEntity* entity, int32_t curveType, const Vec3& point, double tolerance) {
    ENTITY* own = AcisGetEntity(entity);
    ENTITY_LIST edges;
    if (!own || !api_get_edges(own, edges).ok())
        return 0;
    // Curves are in the body's own space: the point goes there.
    SPAtransf placement;
    AcisGetBodyTransform(own, placement);
    // The inverse placement takes the point to the curves, which saves transforming each curve.
    // The tolerance is therefore measured in the body's own space.
    const SPAposition local = SPAposition(point.x, point.y, point.z) * placement.inverse();
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        if (!edge->geometry())
            continue;
        const curve& c = edge->geometry()->equation();
        SPAposition foot;
        // The first edge within the tolerance is taken, which need not be the nearest one. Type -1
        // accepts every curve type, and a distance equal to the tolerance still counts.
        if ((curveType == -1 || c.type() == curveType) && c.point_perp(local, foot) &&
            (foot - local).len() <= tolerance)
            return AcisGetId(edge);
    }
    return 0;
}

int16_t AcisCurveFromBodyEdge(DrawingEntity* entity, int32_t edgeId, CurveEntity** out) {
    *out = nullptr;
    ENTITY* own = AcisGetEntity(entity);
    ENTITY* edge = own ? AcisFindEdgeById(own, edgeId, 0) : nullptr;
    EDGE* copy = nullptr;
    if (!is_EDGE(edge) || !api_edge(static_cast<EDGE*>(edge), copy).ok())
        return 0;
    // The copy leaves its body behind: it is moved to where the body places the edge.
    SPAtransf placement;
    AcisGetBodyTransform(own, placement);
    if (!placement.identity() && !api_apply_transf(copy, placement).ok()) {
        api_del_entity(copy);
        return 0;
    }
    // The copy already stands where the body placed it, so an identity transform is passed; the
    // placement would otherwise be applied twice.
    int16_t made = AcisEdgeToCurveEntity(copy, SPAtransf(), 6, entity->attributes.resolutionLevel, out);
    api_del_entity(copy);
    return made;
}

// Reads the degree only of edges that are splines already. A line or a conic is not converted as
// in the NURB functions below, and gives 0 with degree 0.
int16_t AcisGetSplineDegree(DrawingEntity* entity, int16_t* degree) {
    *degree = 0;
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || !edge->geometry() || edge->geometry()->equation().type() != intcurve_type)
        return 0;
    // The copy owns the spline that is read, so it has to live until the degree has been taken.
    std::unique_ptr<curve> copy(edge->geometry()->equation().trans_curve());
    auto* free = dynamic_cast<intcurve*>(copy.get());
    if (!free || !free->cur())
        return 0;
    *degree = static_cast<int16_t>(bs3_curve_degree(free->cur()));
    return 1;
}

// Gives a new curve that the caller must delete; the spline passed in is not changed. The whole
// copy is returned when there is nothing to cut, and null when the copy or the last split gives
// none.
bs3_curve AcisCutSplineToRange(EDGE* edge, bs3_curve spline, double a, double b) {
    bs3_curve copy = bs3_curve_copy(spline);
    if (!copy)
        return nullptr;
    double r0, r1;
    bs3_curve_range(copy, r0, r1);
    if (r0 == a && r1 == b)
        return copy;
    if (edge && edge->geometry()) {
        const curve& c = edge->geometry()->equation();
        // When the two ends meet, as on a closed edge, the spline is kept whole instead of being
        // cut at its seam.
        if ((c.eval_position(a) - c.eval_position(b)).len() < 0.00001)
            return copy;
    }
    // Catches a range that is the spline's own with the signs and ends turned: a spline over 0 to
    // 1 asked for -1 to 0 has |0| = |0| and |1| = |-1|, so it is already the piece wanted.
    if (std::fabs(std::fabs(r0) - std::fabs(b)) < 1e-6 && std::fabs(std::fabs(r1) - std::fabs(a)) < 1e-6)
        return copy;
    // Each split returns the part before the parameter and leaves the rest in the copy. For a
    // spline over 0 to 10 cut to 2 to 5, the first split takes off 0 to 2, the second returns 2 to
    // 5, and the copy, now 5 to 10, is deleted. The order matters: cutting at b first would leave
    // the wrong part in the copy.
    bs3_curve before = bs3_curve_split(copy, a);
    bs3_curve_delete(before);
    bs3_curve middle = bs3_curve_split(copy, b);
    bs3_curve_delete(copy);
    return middle;
}

// The arrays are created only once the spline has been cut, so on 0 the caller's pointers are as
// they were. On 1 the caller owns them, and the weights are null for a curve that is not rational.
// Only the degree may be left out.
int16_t AcisEdgeNurbArrays(DrawingEntity* entity, int16_t* degree, int16_t* rational,
                           DynArray** controlPoints, DynArray** weights, DynArray** knots) {
    if (!rational || !controlPoints || !weights || !knots)
        return 0;
    EdgeSpline source;
    if (!SplineOfEntity(entity, source))
        return 0;
    double t0, t1;
    AcisEdgeCurveRange(source.edge, t0, t1);
    bs3_curve cut = AcisCutSplineToRange(source.edge, source.Spline(), t0, t1);
    if (!cut)
        return 0;
    SplineArrays a(cut);
    const int count = a.count, knotCount = a.knotCount;
    const bool isRational = a.rational != 0;
    const int deg = a.degree;
    if (degree)
        *degree = static_cast<int16_t>(deg);
    *rational = static_cast<int16_t>(isRational ? 1 : 0);
    *controlPoints = new DynArray(sizeof(Vec3), count > 0 ? count : 1);
    *knots = new DynArray(sizeof(double), knotCount > 0 ? knotCount : 1);
    *weights = isRational ? new DynArray(sizeof(double), count > 0 ? count : 1) : nullptr;
    for (int i = 0; i < knotCount; ++i)
        (*knots)->Append(&a.knots[i]);
    for (int i = 0; i < count; ++i) {
        Vec3 p;
        AcisPointFromPosition(p, a.points[i]);
        (*controlPoints)->Append(&p);
        if (isRational)
            (*weights)->Append(&a.weights[i]);
    }
    return 1;
}

// Fills the record with plain blocks. It must come with block pointers that are valid to free,
// because the old ones are released here. That happens only after the spline has been obtained, so
// a failure keeps the old arrays, though the parameter range may already be the new one.
int16_t AcisEdgeToNurbData(DrawingEntity* entity, NurbDataClass* record, int16_t trim) {
    if (!record)
        return 0;
    QuietScope quiet;
    EdgeSpline source;
    if (!SplineOfEntity(entity, source))
        return 0;
    double t0, t1;
    AcisEdgeCurveRange(source.edge, t0, t1);
    record->startParameter = t0;
    record->endParameter = t1;
    bs3_curve spline =
        trim ? AcisCutSplineToRange(source.edge, source.Spline(), t0, t1) : bs3_curve_copy(source.Spline());
    if (!spline)
        return 0;
    // Takes over the curve and releases the kernel's arrays at the end of the function, which is
    // why points, weights and knots are copied into the record's own blocks below.
    SplineArrays a(spline);
    const int deg = a.degree, count = a.count, knotCount = a.knotCount;
    const bool isRational = a.rational != 0;
    const SPAposition* points = a.points;
    const double* w = a.weights;
    const double* k = a.knots;
    FreeBlock(record->controlPoints);
    FreeBlock(record->weights);
    FreeBlock(record->knots);
    record->degree = static_cast<int16_t>(deg);
    record->rational = static_cast<int16_t>(isRational ? 1 : 0);
    // The counts are narrowed to 16 bits here, while the blocks and loops below use the full
    // values.
    record->controlPointCount = static_cast<int16_t>(count);
    record->knotCount = static_cast<int16_t>(knotCount);
    record->controlPoints = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * (count > 0 ? count : 1)));
    record->weights = static_cast<double*>(AllocBlock(sizeof(double) * (count > 0 ? count : 1)));
    record->knots = static_cast<double*>(AllocBlock(sizeof(double) * (knotCount > 0 ? knotCount : 1)));
    for (int i = 0; i < count; ++i) {
        AcisPointFromPosition(record->controlPoints[i], points[i]);
        // Unlike AcisEdgeNurbArrays, the record has a weight for each point: 1.0 throughout when
        // the curve is not rational, so readers need no separate case.
        record->weights[i] = isRational && w ? w[i] : 1.0;
    }
    for (int i = 0; i < knotCount; ++i)
        record->knots[i] = k[i];
    if (trim && knotCount > 0) {
        // The range of a trimmed record is that of its knots, whatever their size.
        record->startParameter = k[0];
        record->endParameter = k[0];
        // Starts from the first knot and widens over the rest: knots 2, 2, 2, 5, 5, 5 give the
        // range 2 to 5. This replaces the edge's range set above, which can differ when the cut
        // returned the whole spline.
        for (int i = 0; i < knotCount; ++i) {
            record->startParameter = std::min(record->startParameter, k[i]);
            record->endParameter = std::max(record->endParameter, k[i]);
        }
    }
    return 1;
}
