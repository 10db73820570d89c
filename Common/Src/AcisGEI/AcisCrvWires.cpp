// Kernel wire bodies of drawing entities, and the way back: drawing curves from kernel edges, the edge of
// a NURB record, copies and rebuilds of a curve's edge.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleConstructions.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Platform/SysSound.h"

#include "Kernel/Api.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kPolygonMemberLink = 27;

// A one-edge wire of a copy of the edge; the edge stays its owner's.
int16_t WireOfEdgeCopy(EDGE* edge, BODY** out) {
    if (!edge)
        return 0;
    outcome result = api_make_ewire(1, &edge, *out);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        *out = nullptr;
        return 0;
    }
    return 1;
}

// Runs an edge builder in wire mode and keeps only its wire.
using Builder = int16_t (*)(DrawingEntity*, int16_t, EDGE**, BODY**);
int16_t WireOf(Builder build, DrawingEntity* entity, BODY** out) {
    EDGE* edge = nullptr;
    BODY* body = nullptr;
    // The builder's result is judged by the body alone. The edge is not deleted: in wire mode, as
    // AcisMakeEdgeFromNurbData shows, it belongs to the wire.
    build(entity, 1, &edge, &body);
    *out = body;
    return body ? 1 : 0;
}

int16_t StraightToLine(EDGE* edge, const SPAtransf& transform, double t0, double t1, CurveEntity** out) {
    const curve& c = edge->geometry()->equation();
    // The points are evaluated in the edge's own coordinates and transformed afterwards, so t0 and
    // t1 need no change.
    const Vec3 ends[2] = {AcisToVec3(c.eval_position(t0) * transform),
                          AcisToVec3(c.eval_position(t1) * transform)};
    auto* line = new LineEntity;
    line->SetPoints(ends, 2);
    line->Regenerate();
    *out = line;
    return 1;
}

} // namespace

// ---- Wires ----

int AcisMakeCurveEdges(const DynArray* curves, int most, EDGE** edges) {
    // The array needs room for as many edges as the limit allows. Curves that give no edge are
    // skipped without leaving a hole, so an edge's index need not match its curve's. The edges
    // belong to the caller.
    int count = 0;
    for (int i = 0; i < curves->GetCount() && count < most; ++i) {
        EDGE* edge = nullptr;
        if (AcisMakeEdge(static_cast<DrawingEntity*>(curves->At(i)), &edge) && edge)
            edges[count++] = edge;
    }
    return count;
}

int16_t AcisTakeCurveWire(DrawingEntity* entity, BODY** out) {
    if (!out)
        return 0;
    *out = nullptr;
    const int kind = entity ? entity->Kind() : 0;
    // A dirty curve's edge may be older than its data.
    const bool current = (kind == 10 || kind == 11 || kind == 13) && !entity->attributes.dirty;
    ENTITY* own = current ? AcisGetEntity(entity) : nullptr;
    if (is_EDGE(own)) {
        EDGE* edge = static_cast<EDGE*>(own);
        // This call takes the edge itself into the wire instead of a copy, so the entity has to
        // let go of it next; otherwise edge and wire would have two owners.
        if (api_make_ewire_of_bare_edges(1, &edge, *out).ok()) {
            AcisSetEntity(entity, nullptr);
            return 1;
        }
        *out = nullptr;
    }
    // Reached for other kinds, dirty curves and edges the kernel would not take: a new wire is
    // built and the entity keeps what it holds.
    return AcisMakeWire(entity, out);
}

int16_t AcisMakeWire(DrawingEntity* entity, BODY** out) {
    if (!out)
        return 0;
    *out = nullptr;
    if (!entity)
        return 0;
    switch (entity->Kind()) {
    // Success here comes with a null wire, so a caller has to test the wire as well as the result,
    // as AcisMakeWireFromPolygon does.
    case kSolidKind:
        // A solid of subtype 237 takes part in wire operations without a wire of its own.
        return entity->attributes.subtype == 237 ? 1 : 0;
    case 7: {
        // The linked members are tried first, since they keep arcs and splines as such; the
        // outline points are the fallback when no wire comes of them.
        if (AcisMakeWireFromPolygon(entity, kPolygonMemberLink, out))
            return 1;
        auto* polygon = dynamic_cast<PolygonEntity*>(entity);
        int32_t count = 0;
        Vec3* outline = nullptr;
        if (!polygon || !polygon->GetOutlinePoints(nullptr, &count, &outline))
            return 0;
        int16_t made = AcisMakeWireFromPoints(outline, count, 1, out);
        // The outline block was allocated for this call and is freed whether or not the wire was
        // made.
        FreeBlock(outline);
        return made;
    }
    case 8: {
        if (!entity->points || entity->pointCount < 1)
            return 0;
        EDGE* edge = nullptr;
        return AcisMakeEdgePoint(entity->points[0], &edge, out) && *out ? 1 : 0;
    }
    case 9:
        return WireOf(AcisMakeEdgeLine, entity, out);
    case 10:
        return WireOf(AcisMakeEdgeArc, entity, out);
    case 11:
        return WireOf(AcisMakeEdgeConic, entity, out);
    case 12:
        return WireOf(AcisMakeEdgeSpline, entity, out);
    case 13:
        return WireOf(AcisMakeEdgeEllipse, entity, out);
    case 16:
        return WireOf(AcisMakeEdgeNurb, entity, out);
    case 15:
        return AcisCopyBody(entity, out) && *out ? 1 : 0;
    case 17:
        switch (entity->attributes.subtype) {
        case 2:
            return WireOf(AcisMakeEdgeBezier, entity, out);
        case 3:
            return WireOf(AcisMakeEdgeControlPoints, entity, out);
        case 4: {
            EDGE* edge = nullptr;
            if (!AcisMakeEdge(entity, &edge))
                return 0;
            // The edge from AcisMakeEdge belongs to this case and the wire takes a copy, so the
            // edge is deleted after both success and failure.
            int16_t made = WireOfEdgeCopy(edge, out);
            api_del_entity(edge);
            return made;
        }
        case 6: {
            // The wire holds a copy: the entity's own edge stays the entity's.
            ENTITY* own = AcisGetEntity(entity);
            return is_EDGE(own) ? WireOfEdgeCopy(static_cast<EDGE*>(own), out) : 0;
        }
        default:
            return WireOf(AcisMakeEdgeInterpolated, entity, out);
        }
    case 22:
        return WireOf(AcisMakeEdgeGroup, entity, out);
    default: {
        // Curve kinds without a builder of their own get a wire from a copy of their points;
        // entities outside the curve family get none.
        if (entity->GetFamily() != kCurveFamily)
            return 0;
        int32_t count = 0;
        Vec3* points = nullptr;
        if (!CopyCurvePoints(entity, &count, &points))
            return 0;
        int16_t made = AcisMakeWireFromPoints(points, count, 0, out);
        FreeBlock(points);
        return made;
    }
    }
}

int32_t CollectPolygonMembers(DrawingEntity* polygon, int linkKind, DynArray* members) {
    if (!polygon || !members)
        return 0;
    const int subtype = polygon->attributes.subtype;
    // These subtypes produce their outline curves themselves; the others keep their members as
    // links.
    if (subtype >= 2 && subtype <= 4) {
        auto* p = dynamic_cast<PolygonEntity*>(polygon);
        return p ? p->GetOutlineCurves(members) : 0;
    }
    // Every linked member takes part, however many the profile has.
    for (int ordinal = 1;; ++ordinal) {
        DrawingEntity* member = nullptr;
        if (!FindLinkedFrom(polygon->links, linkKind, ordinal, &member) || !member)
            break;
        members->Append(member);
    }
    // The count covers the whole array, including entries that were there before the call.
    return members->GetCount();
}

int16_t AcisMakeWireFromPolygon(DrawingEntity* polygon, int linkKind, BODY** out) {
    *out = nullptr;
    if (!polygon)
        return 0;
    // For this subtype the members are put in order first and wrapped as one wire. If that fails,
    // control falls through to the member-by-member union below.
    if (polygon->attributes.subtype == 6) {
        DynArray kept, chain;
        for (int ordinal = 1;; ++ordinal) {
            DrawingEntity* member = nullptr;
            if (!FindLinkedFrom(polygon->links, linkKind, ordinal, &member) || !member)
                break;
            // An erased member or one that is no curve is passed over without ending the search,
            // so later ordinals still count.
            if (!member->IsErased() && member->GetFamily() == kCurveFamily)
                kept.Append(member);
        }
        ChainCurves(&kept, &chain, 0, 0.0001, 1);
        std::vector<EDGE*> edges;
        for (int i = 0; i < chain.GetCount(); ++i) {
            EDGE* edge = nullptr;
            if (AcisMakeEdge(static_cast<DrawingEntity*>(chain.At(i)), &edge))
                edges.push_back(edge);
        }
        BODY* wire = nullptr;
        bool made =
            !edges.empty() && api_make_ewire(static_cast<int>(edges.size()), edges.data(), wire).ok() && wire;
        // The wire has its own copies, so these edges are deleted on both paths, before the result
        // is looked at.
        for (EDGE* e : edges)
            api_del_entity(e);
        if (made) {
            *out = wire;
            return 1;
        }
    }
    DynArray members;
    CollectPolygonMembers(polygon, linkKind, &members);
    BODY* first = nullptr;
    for (int i = 0; i < members.GetCount(); ++i) {
        BODY* wire = nullptr;
        // A member that gives no wire is skipped; the rest still form the result.
        if (!AcisMakeWire(static_cast<DrawingEntity*>(members.At(i)), &wire) || !wire)
            continue;
        if (!first) {
            // The first wire becomes the one the others are merged into, and it is what the caller
            // receives.
            first = wire;
            continue;
        }
        // On success the kernel has merged wire into first, so wire must not be deleted. Only a
        // refused union leaves it separate, and then it is freed here.
        outcome result = api_unite_wires(wire, first);
        if (!result.ok()) {
            AcisReportError(result, nullptr);
            api_del_entity(wire);
        }
    }
    *out = first;
    return first ? 1 : 0;
}

// ---- Edges of kernel-held curves ----

int16_t AcisMakeEdgeFromNurbData(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    *edgeOut = nullptr;
    *bodyOut = nullptr;
    auto* nurb = dynamic_cast<ACurveEntity*>(entity);
    const NurbDataClass* data = nurb ? nurb->nurbData : nullptr;
    // Weights are not required here, but points and knots are, and nothing reaches the kernel
    // without them.
    if (!data || !data->controlPoints || !data->knots || data->controlPointCount <= 0)
        return 0;
    std::vector<SPAposition> points;
    for (int i = 0; i < data->controlPointCount; ++i)
        points.push_back(AcisPosition(data->controlPoints[i]));
    EDGE* edge = nullptr;
    outcome result =
        api_mk_ed_int_ctrlpts(data->degree, data->rational, 0, 0, data->controlPointCount, points.data(),
                              data->weights, SPAresabs, data->knotCount, data->knots, SPAresabs, edge);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    // Outside wire mode the bare edge is the result and the caller owns it.
    if (!wire) {
        *edgeOut = edge;
        return 1;
    }
    // In wire mode the body is the owner, and the edge handed back only points to the first edge
    // inside it. The caller must delete the body, not that edge.
    BODY* body = nullptr;
    result = api_make_ewire(1, &edge, body);
    api_del_entity(edge);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    *bodyOut = body;
    *edgeOut = AcisFirstEdge(body);
    return 1;
}

int16_t AcisCopyCurveEdge(DrawingEntity* entity, EDGE** out) {
    *out = nullptr;
    if (!entity)
        return 0;
    EDGE* source = nullptr;
    SPAtransf placement;
    // An entity with kernel data of its own supplies the edge directly. One without may be a curve
    // of a body, in which case the link leads to the body and edgeId picks the edge in it.
    if (ENTITY* own = AcisGetEntity(entity)) {
        source = is_BODY(own) ? AcisFirstEdge(own) : is_EDGE(own) ? static_cast<EDGE*>(own) : nullptr;
    } else {
        DrawingEntity* holder = nullptr;
        auto* curve = dynamic_cast<CurveEntity*>(entity);
        if (curve && FindLinkedFrom(entity->links, kLinkBodyCurve, 1, &holder) && holder) {
            ENTITY* edge =
                AcisGetEntity(holder) ? AcisFindEdgeById(AcisGetEntity(holder), curve->edgeId, 0) : nullptr;
            source = is_EDGE(edge) ? static_cast<EDGE*>(edge) : nullptr;
            // The copy leaves the body behind: it goes where the body places the edge.
            AcisGetBodyTransform(AcisGetEntity(holder), placement);
        }
    }
    EDGE* copy = nullptr;
    // The work goes on with a copy, so the transform below cannot move the edge still in use by
    // the entity or the body.
    if (!source || !api_edge(source, copy).ok())
        return 0;
    // An identity placement needs no kernel call. If the transform fails, the copy is deleted and
    // the output stays null, so no edge comes out in the wrong place.
    if (!placement.identity() && !api_apply_transf(copy, placement).ok()) {
        api_del_entity(copy);
        return 0;
    }
    ENTITY_LIST faces;
    // The copy is meant to stand free of any face. Finding one only sounds a signal; the edge is
    // still handed out.
    if (api_get_faces(copy, faces).ok() && faces.count() > 0)
        SYS_Beep();
    *out = copy;
    return 1;
}

int16_t AcisRebuildCurveEdge(DrawingEntity* entity) {
    if (!entity)
        return 0;
    // This kind and subtype counts as done without a new edge being made.
    if (entity->Kind() == 16 && entity->attributes.subtype == 0)
        return 1;
    // Interruption by escape is switched off during the rebuild and the earlier setting put back
    // afterwards, also when no edge was made. A return added in between would leave it off.
    uint8_t escape = gAppState ? gAppState->escapeAllowed : 1;
    if (gAppState)
        gAppState->escapeAllowed = 0;
    EDGE* edge = nullptr;
    int16_t made = AcisMakeEdge(entity, &edge);
    // AcisAttachBody passes the new edge to the entity, so it is not deleted here.
    if (made)
        AcisAttachBody(entity, edge, 0);
    if (gAppState)
        gAppState->escapeAllowed = escape;
    return made;
}

// ---- Curve entities from edges ----

int16_t AcisStraightToLine(EDGE* edge, const SPAtransf& transform, CurveEntity** out) {
    *out = nullptr;
    if (!edge || !edge->geometry())
        return 0;
    double t0, t1;
    AcisEdgeCurveRange(edge, t0, t1);
    // Only the two end points are evaluated, so the edge must be straight; a curved one would come
    // out as its chord.
    return StraightToLine(edge, transform, t0, t1, out);
}

int16_t AcisEdgeEvaluator(double x, CurveEvaluatorSource* source, Vec3* position, Vec3* derivative) {
    if (!source || !source->edge)
        return 0;
    auto* edge = static_cast<EDGE*>(source->edge);
    if (!edge->geometry())
        return 0;
    SPAposition p;
    SPAvector d;
    // x runs from 0 to 1 over the range: with start 2 and end 5, x = 0.5 evaluates at 3.5. The
    // span is taken as a positive length, so start has to be the lower end.
    edge->geometry()->equation().eval(source->start + x * std::fabs(source->end - source->start), p, d);
    SPAtransf placement;
    AcisGetBodyTransform(edge, placement);
    if (position)
        *position = AcisToVec3(p * placement);
    // The derivative is a vector, so the placement turns and scales it but does not shift it.
    // Either output may be null when the caller does not need it.
    if (derivative)
        *derivative = AcisToVec3(d * placement);
    return 1;
}

int16_t AcisFitCurveToEdge(EDGE* edge, double t0, double t1, CurveEntity** out) {
    *out = nullptr;
    // The source lives on the stack and serves only during the fit. No transform is passed:
    // AcisEdgeEvaluator places the points by the edge's own body.
    CurveEvaluatorSource source;
    source.edge = edge;
    source.start = t0;
    source.end = t1;
    BSplineEntity* fitted = nullptr;
    if (!FitCurveFromEvaluator(source, AcisEdgeEvaluator, &fitted) || !fitted)
        return 0;
    *out = fitted;
    return 1;
}

int16_t AcisEllipseToCurveEntity(EDGE* edge, const SPAtransf& transform, int level, CurveEntity** out) {
    *out = nullptr;
    double t0, t1;
    AcisEdgeCurveRange(edge, t0, t1);
    // The transform goes into the copied curve, so centre, axes and end points read from it are
    // already in place and must not be transformed again.
    std::unique_ptr<curve> copy(edge->geometry()->equation().trans_curve(transform));
    auto* e = dynamic_cast<ellipse*>(copy.get());
    if (!e)
        return 0;
    const Vec3 centre = AcisToVec3(e->centre), major = AcisToVec3(e->major_axis),
               normal = AcisToVec3(e->normal);
    const double ratio = e->radius_ratio;
    const Vec3 start = AcisToVec3(copy->eval_position(t0)), end = AcisToVec3(copy->eval_position(t1));
    // The copy owns the ellipse that e points to, so every value is read out before this.
    copy.reset();
    const double d = PointDistance(start, end);
    const int levelOut = level == -1 ? 2 : level;
    CurveEntity* made = nullptr;
    if (ratio > 0.99999999) {
        // Coinciding ends mean a full circle. The angle between them would come out near 0, so the
        // sweep is set to 360 instead.
        const Vec3 points[2] = {centre, d < 1e-6 ? end : start};
        double sweep = d < 1e-6 ? 360 : AngleAtVertex(start, centre, end, normal);
        made = MakeCircleEntity(points, &normal, &major, sweep, static_cast<uint8_t>(levelOut));
    } else if (d < 1e-5) {
        made = new EllipseEntity(centre, major, normal, ratio, 0, 360, levelOut);
    } else {
        const Vec3 onMajor = centre + major;
        // Both angles are measured at the centre from the major axis. They differ from the
        // ellipse's parameters: with half axes 2 and 1, parameter 45 degrees lies at about 26.6
        // degrees.
        double a0 = AngleAtVertex(onMajor, centre, start, normal);
        double a1 = AngleAtVertex(onMajor, centre, end, normal);
        // Keeps the end after the start when the arc crosses the major axis: 300 to 40 becomes 300
        // to 400, a span of 100 degrees.
        if (a1 <= a0)
            a1 += 360;
        auto* arc = new EllipseEntity(centre, major, normal, ratio, a0, a1, levelOut);
        // The angles about the centre are not the ellipse's own parameters: an arc whose length disagrees
        // with the kernel's is fitted instead, and the ellipse goes.
        const double kernelLength = std::fabs(edge->geometry()->equation().length(t0, t1, 1));
        if (d == 1e-5 || std::fabs(kernelLength - arc->GetLength(0, 1)) > 0.001) {
            // made is still null at this point, so the rejected arc is disposed of here and the
            // fit supplies the result.
            arc->DeleteThis(1);
            if (!AcisFitCurveToEdge(edge, t0, t1, &made))
                return 0;
        } else {
            made = arc;
        }
    }
    if (!made)
        return 0;
    // Set here for all branches, because the fitted curve was made without being given a level.
    made->attributes.resolutionLevel = static_cast<uint8_t>(levelOut);
    *out = made;
    return 1;
}

int16_t AcisEdgeToControlPointSpline(EDGE* edge, int level, CurveEntity** out) {
    *out = nullptr;
    // A temporary holder of the edge, only to read the edge's B-spline data; it lets go of the edge after.
    BSplineEntity holder;
    holder.kernelEntity = edge;
    int16_t degree = 0, rational = 0;
    DynArray* control = nullptr;
    DynArray* weights = nullptr;
    DynArray* knots = nullptr;
    int16_t got = AcisEdgeNurbArrays(&holder, &degree, &rational, &control, &weights, &knots);
    // Cleared before the first return, so the holder never goes out of scope still pointing to the
    // caller's edge.
    holder.kernelEntity = nullptr;
    auto freeArrays = [&] {
        delete control;
        delete weights;
        delete knots;
    };
    // Rational curves are turned down because the spline built below gets all weights equal to 1,
    // which would change their shape.
    if (!got || rational || !control || control->GetCount() == 0) {
        freeArrays();
        return 0;
    }
    auto* spline = new BSplineEntity;
    spline->attributes.subtype = 3;
    spline->attributes.resolutionLevel = static_cast<uint8_t>(level == -1 ? 2 : level);
    spline->s4 = 10;
    spline->degree = degree;
    std::vector<Vec3> points;
    for (int i = 0; i < control->GetCount(); ++i)
        points.push_back(*static_cast<Vec3*>(control->At(i)));
    spline->SetPoints(points.data(), static_cast<int32_t>(points.size()));
    for (int i = 0; i < knots->GetCount(); ++i)
        spline->knots.push_back(*static_cast<double*>(knots->At(i)));
    // One weight for each control point, all equal, as befits the non-rational curve.
    spline->weights.assign(points.size(), 1.0);
    freeArrays();
    spline->Regenerate();
    // The spline has to match the kernel edge's length within 0.001. When it does not, it is
    // discarded and AcisEdgeToNurbCurveEntity goes on to use a copy of the edge.
    if (std::fabs(AcisEdgeLength(edge) - spline->GetLength(0, 1)) > 0.001) {
        spline->DeleteThis(1);
        return 0;
    }
    *out = spline;
    return 1;
}

int16_t AcisEdgeToNurbCurveEntity(EDGE* edge, int16_t mode, int level, CurveEntity** out) {
    *out = nullptr;
    // A failed spline attempt is no error: mode 6 then continues as the other modes do, with an
    // entity that holds a kernel edge.
    if (mode == 6 && AcisEdgeToControlPointSpline(edge, level, out))
        return 1;
    // The entity gets a copy, so the edge passed in stays with its owner and may be deleted
    // afterwards, as AppendSilhouettes does.
    EDGE* copy = nullptr;
    if (!api_edge(edge, copy).ok())
        return 0;
    auto* nurb = new ACurveEntity;
    AcisSetEntity(nurb, copy);
    nurb->attributes.resolutionLevel = static_cast<uint8_t>(level == -1 ? 2 : level);
    if (!nurb->Regenerate()) {
        // The copy was handed to the entity above, so only the entity is disposed of here.
        nurb->DeleteThis(1);
        return 0;
    }
    *out = nurb;
    return 1;
}

int16_t AcisEdgeToCurveEntity(EDGE* edge, const SPAtransf& transform, int16_t mode, int level,
                              CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    if (!edge || !edge->geometry())
        return 0;
    double t0, t1;
    AcisEdgeCurveRange(edge, t0, t1);
    switch (edge->geometry()->equation().type()) {
    case straight_type:
        return StraightToLine(edge, transform, t0, t1, out);
    case ellipse_type:
        return AcisEllipseToCurveEntity(edge, transform, level, out);
    case intcurve_type:
        // These modes keep the spline's own data, as control points or as a kernel edge. Any other
        // mode gets a B-spline fitted through evaluated points.
        if (mode == 6 || mode == 4 || mode == 3)
            return AcisEdgeToNurbCurveEntity(edge, mode, level, out);
        return AcisFitCurveToEdge(edge, t0, t1, out);
    default:
        return 0;
    }
}
