// Precise hidden lines: the kernel's exact visible and hidden pieces of the bodies' edges and outlines,
// classified by kind, drawn at once or made into curve entities with the pens the caller's styles give.
#include "AcisGEI/AcisPreciseHiddenLine.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHiddenLine.h"
#include "AcisGEI/AcisHiddenLineBodies.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSave.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Views/ViewCamera.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"
#include "Kernel/PreciseHiddenLine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The preference index that HiddenLineResolution asks the edge group for.
constexpr int kCurveResolutionKind = 9;
// Slightly below two pi (6.283185...), so that the range of a complete circle passes a "greater
// than" test in spite of rounding. A half circle, about 3.14159, stays well under it.
constexpr double kFullTurn = 6.28318;

// A missing body or a body without a transform counts as placed by the identity, so callers need
// no test of their own.
SPAtransf BodyPlacement(BODY* body) {
    return body && body->transform() ? body->transform()->transform() : SPAtransf();
}

bool IsSplineFace(FACE* face) {
    return face && face->geometry() && face->geometry()->identity(2) == SPLINE_TYPE;
}

bool IsEllipse(const CURVE* c) {
    return c && c->equation().type() == ellipse_type;
}

// The result's points, widened, at most as many as the scratch point buffer holds.
std::vector<Vec3> ResultPoints(PHLV5_EDGE* edge) {
    // The kernel's points are floats. The count is capped, so a longer result loses its last
    // points, and an edge without points gives an empty list that the callers must test for.
    std::vector<Vec3> points;
    const int n = std::min(edge->GetNPoints(), int(kScratchCapacity));
    for (int i = 0; i < n; ++i) {
        const float* p = edge->GetTabPoint(i);
        points.push_back(Vec3{p[0], p[1], p[2]});
    }
    return points;
}

// Only style 1 asks for the colour with flag 1; hidden, outline and the other styles get the
// colour for flag 0. AcisDrawPhlEdge calls this for its effect on the drawing colour and drops the
// value.
RgbColor BodyColour(BODY* body, int style) {
    RgbColor colour;
    AcisGetFaceColour(colour, body, style == 1 ? 1 : 0);
    return colour;
}

// A new kernel edge on the piece t0 ... t1 of the curve, placed by the body's placement; null when the
// kernel cannot make it.
EDGE* EdgeFromCurvePart(BODY* body, const CURVE* geometry, double t0, double t1) {
    // Written as a negated comparison so that an empty range, a backward one and one holding NaN
    // are all turned away before the kernel sees them.
    if (!geometry || !(t1 > t0))
        return nullptr;
    // Limiting changes the curve it is called on, so it is done on a copy that this function owns;
    // the result's own curve must stay whole for its other segments.
    std::unique_ptr<curve> copy(geometry->equation().trans_curve());
    if (!copy)
        return nullptr;
    copy->limit(t0, t1);
    EDGE* edge = nullptr;
    if (!api_make_edge_from_curve(copy.get(), edge).ok() || !edge)
        return nullptr;
    // The curve lies in the body's own space, so the new edge is moved into model space here. An
    // identity placement skips the kernel call, and an edge that cannot be moved is deleted rather
    // than returned in the wrong place.
    const SPAtransf place = BodyPlacement(body);
    if (!place.identity() && !api_apply_transf(edge, place).ok()) {
        api_del_entity(edge);
        return nullptr;
    }
    return edge;
}

// Turns the kernel's visibility into a first style code. Codes 0 and 4 are the visible pair, 1 and
// 5 the hidden pair, and anything else is not produced. AcisPhlSegmentToCurve may still change the
// answer to 3 or 5, or drop the piece.
int StyleOfVisibility(const phlv5_segment& segment, PHLV5_EDGE* edge, const HiddenLineStyles* styles,
                      bool outList, int mode) {
    switch (segment.visibility) {
    case 0:
    case 4:
        // A visible pen of 0 suppresses visible lines only when entities are made; drawing at once
        // ignores it. Code 4 survives if there is a tangent pen: with visible 0 and tangent 3 it
        // goes on as style 1, so that the smooth test can later make it 5.
        if (styles && styles->visible == 0 && outList)
            return segment.visibility == 4 && styles->tangent != 0 ? 1 : 0;
        return 1;
    case 1:
    case 5:
        // The hidden pen wins over the hole pen. With hidden 0 and hiddenHole 2, only edges that
        // AcisIsHoleEdge accepts are kept, as style 6, and every other hidden piece is dropped.
        if (styles && styles->hidden != 0)
            return 2;
        if (styles && styles->hiddenHole != 0)
            return AcisIsHoleEdge(edge, edge->GetFace()) ? 6 : 0;
        // No pen asked for the hidden piece, so the mode decides, and only when drawing at once.
        return !outList && (mode == 8 || mode == 20) ? 2 : 0;
    default:
        return 0;
    }
}

} // namespace

// Gives 3 without preferences and raises lower settings to 3: a setting of 2 becomes 3, while 5
// stays 5.
int HiddenLineResolution() {
    int resolution = 3;
    if (gPrefsManager && gPrefsManager->edgeGroup)
        resolution = gPrefsManager->edgeGroup->GetResolution(kCurveResolutionKind);
    return resolution <= 2 ? 3 : resolution;
}

int16_t AcisComputeHiddenLines(ViewRecord* view, int mode, double hiddenWidth, int16_t perspective,
                               DynArray* entities, DynArray* outList, const HiddenLineStyles* styles,
                               int simplify) {
    // The result stays -1 as well when the view is there but no bodies are collected.
    if (!view)
        return -1;
    const int resolution = HiddenLineResolution();
    // Perspective leaves before any body is collected or recoloured here, so nothing needs undoing
    // on this path.
    if (perspective)
        return AcisInteractiveHiddenLine(view, mode, hiddenWidth, perspective, entities, outList, styles,
                                         simplify);
    // The run colours the bodies for its own use; the keeper puts their colours back when it ends.
    RenderColourKeeper colours;
    ENTITY_LIST bodies, temporary;
    DynArray programEntities;
    AcisCollectHiddenLineBodies(view, entities, bodies, temporary, &programEntities);
    // Preparing the bodies is needed only for drawing at once. Without a caller's list it works
    // from the entities the collection step put into programEntities, so it must follow that step.
    if (!outList)
        AcisPrepareBodiesForDisplay(entities ? entities : &programEntities, bodies);
    int16_t result = -1;
    if (bodies.count() > 0) {
        Vec3 eye, reference;
        double nearDistance = 0, farDistance = 0;
        GetViewCamera(view, eye, reference, nearDistance, farDistance, false);
        phlv5_options options;
        options.use_outlines = 1;
        options.use_smooth_edges = 1;
        // The cosine of about 18 degrees.
        options.smooth_angle_cos = 0.95;
        ENTITY_LIST results;
        const outcome computed =
            api_phlv5_compute(bodies, nullptr, SPAposition(eye.x, eye.y, eye.z),
                              SPAposition(reference.x, reference.y, reference.z), 0, results, &options);
        // A kernel failure is reported and answered with 0, but control still runs on to the
        // clean-up below.
        if (!computed.ok()) {
            AcisReportError(computed, nullptr);
            result = 0;
        } else {
            AcisPhlEdgesToCurves(view, outList, results, mode, hiddenWidth, styles, resolution);
            result = 1;
        }
        // The result edges belong to this run. They can go only after AcisPhlEdgesToCurves has
        // read their segments, curves and points, and they go after a failure too.
        for (int i = 0; i < results.count(); ++i)
            api_del_entity(results[i]);
    }
    // The triangles of meshes and the wires of iso-curves were made for this run only.
    for (int i = 0; i < temporary.count(); ++i)
        api_del_entity(temporary[i]);
    return result;
}

int16_t AcisPhlEdgesToCurves(ViewRecord* view, DynArray* outList, const ENTITY_LIST& results, int mode,
                             double hiddenWidth, const HiddenLineStyles* styles, int resolution) {
    for (int i = 0; i < results.count(); ++i) {
        // The type is checked before the cast because the list holds plain entities; null entries
        // and other kinds are passed over.
        if (!results[i] || results[i]->identity(1) != PHLV5_EDGE_TYPE)
            continue;
        auto* edge = static_cast<PHLV5_EDGE*>(results[i]);
        BODY* body = edge->GetBody();
        if (!body)
            continue;
        // One result edge can carry several segments of different visibility, so each gets its own
        // style and, when entities are made, its own curve.
        for (const phlv5_segment& segment : edge->GetSegmentList()) {
            int style = 0;
            ENTITY* modelEdge = nullptr;
            CurveEntity* curve = AcisPhlSegmentToCurve(body, edge, segment, resolution, styles, &style,
                                                       &modelEdge, outList, mode);
            if (!curve)
                continue;
            // Only style 2 is flattened; hidden hole edges, style 6, stay in space. A polyline is
            // changed in place and comes back as the same pointer, so the old curve is deleted
            // only when a different one replaces it.
            if (style == 2) {
                CurveEntity* flat = nullptr;
                if (FlattenCurveToViewPlane(curve, view, &flat) && flat && flat != curve) {
                    curve->DeleteThis(1);
                    curve = flat;
                }
            }
            // The id is set after flattening so that it lands on the entity that is kept, not on
            // one just deleted.
            AcisSetCurveEdgeId(modelEdge, curve);
            if (outList) {
                outList->Append(curve);
                ApplyHiddenLineStyle(curve, body, styles, style, hiddenWidth);
            } else {
                curve->DeleteThis(1);
            }
        }
    }
    return 1;
}

CurveEntity* AcisPhlSegmentToCurve(BODY* body, PHLV5_EDGE* edge, const phlv5_segment& segment, int resolution,
                                   const HiddenLineStyles* styles, int* styleOut, ENTITY** modelEdge,
                                   DynArray* outList, int mode) {
    int unusedStyle = 0;
    ENTITY* unusedEdge = nullptr;
    // Both outputs are optional. Binding references to locals when they are null lets the rest of
    // the function write to them without testing.
    int& style = styleOut ? *styleOut : unusedStyle;
    ENTITY*& model = modelEdge ? *modelEdge : unusedEdge;
    // Stays null until the last step. Polylines and splines made from the result's points return
    // before that, so AcisSetCurveEdgeId leaves their id at -1.
    model = nullptr;
    style = edge ? StyleOfVisibility(segment, edge, styles, outList != nullptr, mode) : 0;
    // An outline has no source edge; with an outline pen and no visible pen it is still drawn.
    if (styles && styles->visible == 0 && styles->outline != 0 && segment.visibility == 0 &&
        !segment.reference)
        style = 1;
    if (style == 0)
        return nullptr;
    // Drawing at once ends here, so the outline pen, the smooth test and the kernel edge below
    // concern only curves made into entities.
    if (!outList) {
        AcisDrawPhlEdge(body, edge, style, mode);
        return nullptr;
    }
    // Mode 20 takes the result's points as a polyline whatever the geometry. In other modes, an
    // outline on a spline face is fitted through those points instead of being cut from a kernel
    // curve.
    if (mode == 20 || (!segment.reference && IsSplineFace(edge->GetFace())))
        return mode == 20 ? AcisPhlPolylineEntity(body, edge, style, mode)
                          : AcisPhlSpline(body, edge, style, mode);
    const CURVE* geometry = edge->GetCurve();
    // Gives an outline its own pen. With visible 0 and outline 4, the first style is 0, the step
    // above raises it to 1, this makes it 3, and ApplyHiddenLineStyle then takes pen 4. Hidden
    // pieces keep their hidden style.
    if (styles && styles->outline != 0 && style != 2 && style != 6 && !segment.reference)
        style = 3;
    if (!geometry)
        return nullptr;
    // The piece's range on the curve: a reversed edge runs against its curve. The smooth test and the
    // new edge both use this one range.
    double t0 = segment.start, t1 = segment.end;
    // Negating alone would turn the range around, so the ends are swapped too: a segment from 2 to
    // 5 becomes -5 to -2, which still ascends as EdgeFromCurvePart requires.
    if (edge->GetSense() == REVERSED) {
        t0 = -segment.end;
        t1 = -segment.start;
    }
    // The faces are queried only when the tangent pen differs from the visible one. With visible 2
    // and tangent 0 a smooth edge is left out; with tangent 3 it becomes style 5. An outline has
    // no source edge to test.
    if (styles && styles->tangent != styles->visible && style != 3 && segment.reference &&
        AcisIsSmoothEdgeAt(segment.reference, geometry->equation(), t0, t1))
        style = styles->tangent != 0 ? 5 : 0;
    if (style == 0)
        return nullptr;
    EDGE* piece = EdgeFromCurvePart(body, geometry, t0, t1);
    if (!piece)
        return nullptr;
    CurveEntity* curve = nullptr;
    // The identity is passed because the piece already carries the body's placement; passing the
    // placement again would move the curve twice.
    AcisEdgeToCurveEntity(piece, SPAtransf(), 4, resolution, &curve);
    // Deleted before the curve is tested, so the temporary edge goes even when no curve came of
    // it.
    api_del_entity(piece);
    if (!curve)
        return nullptr;
    // A curve of an outline has no source edge.
    curve->edgeId = -1;
    model = segment.reference;
    return curve;
}

void ApplyHiddenLineStyle(CurveEntity* curve, BODY* body, const HiddenLineStyles* styles, int style,
                          double hiddenWidth) {
    if (!curve)
        return;
    LineAttributes& line = curve->attributes.lineAttributes;
    // Without styles there are no pens: the curve takes the body's colour, and just the hidden and
    // outline codes alter its line attributes.
    if (!styles) {
        if (style == 2) {
            line.lineType = static_cast<uint8_t>(gHiddenLineType);
            line.SetWidth(hiddenWidth);
        } else if (style == 3) {
            line.SetLineTypeScale(2.0);
        }
        AcisGetEntityColour(body, curve);
        return;
    }
    // A view's regeneration gives its curves the view's id; otherwise the curves join the edited view.
    if (const DrawingEntity* view = gAppState ? (gAppState->generatingAuxView ? gAppState->generatingAuxView
                                                                              : gAppState->activeAuxView)
                                              : nullptr)
        curve->attributes.auxViewId = view->attributes.entityId;
    uint8_t pen = 0;
    switch (style) {
    case 1:
        pen = styles->visible;
        break;
    case 2:
        pen = styles->hidden;
        break;
    case 3:
        pen = styles->outline;
        break;
    case 5:
        pen = styles->tangent;
        break;
    case 6:
        pen = styles->hiddenHole;
        break;
    // A code without a pen leaves colour, line type and width as they are.
    default:
        return;
    }
    // Pen 255 stands for the body's own colour rather than a numbered pen. A hidden style then
    // needs its line type and width set by hand, since no pen supplies them.
    if (pen != 255) {
        line.ApplyPen(curve, pen);
        return;
    }
    AcisGetEntityColour(body, curve);
    if (style == 2 || style == 6) {
        line.lineType = static_cast<uint8_t>(gHiddenLineType);
        line.SetWidth(hiddenWidth);
    }
}

int16_t FlattenCurveToViewPlane(CurveEntity* curve, ViewRecord* view, CurveEntity** out) {
    // Set first, so that the caller has a usable curve on each later return, also when the view is
    // missing, the view is oblique or the projection fails.
    if (out)
        *out = curve;
    if (!curve || !view || !out)
        return 0;
    const Vec3 n = view->viewNormal;
    // Accepts a unit normal within about 0.8 degrees of an axis, in either direction.
    if (!(std::fabs(n.x) > 0.9999 || std::fabs(n.y) > 0.9999 || std::fabs(n.z) > 0.9999))
        return 1; // an oblique view keeps its hidden lines in space
    const Vec3 origin{0, 0, 0};
    // With the normal along z, a point (3, 4, 7) becomes (3, 4, 0). The entity itself is changed,
    // so *out keeps pointing to it.
    if (auto* line = dynamic_cast<LineEntity*>(curve)) {
        // Every point of the polyline goes into the plane, not only its first segment.
        std::vector<Vec3> points(line->points, line->points + line->pointCount);
        for (Vec3& p : points) {
            Vec3 projected;
            ProjectPointToPlane(projected, p, n, origin);
            p = projected;
        }
        line->SetPoints(points.data(), int32_t(points.size()));
        return 1;
    }
    CurveEntity* projected = curve->ProjectOntoPlane(&origin, &n, 0);
    if (projected)
        *out = projected;
    return 1;
}

// Compares the surface normals at the start of the piece only. The curve and the surfaces are both
// taken in the body's own space, so no placement is applied.
int16_t AcisIsSmoothEdgeAt(ENTITY* modelEdge, const curve& c, double t0, double) {
    if (!modelEdge)
        return 0;
    ENTITY_LIST faces;
    // An edge with a single face is a free border and cannot be smooth. If there are more than two
    // faces, the first two decide.
    if (!api_get_faces(modelEdge, faces).ok() || faces.count() < 2)
        return 0;
    const SPAposition at = c.eval_position(t0);
    SPAunit_vector normals[2];
    for (int i = 0; i < 2; ++i) {
        auto* face = static_cast<FACE*>(faces[i]);
        if (!face->geometry())
            return 0;
        const surface& s = face->geometry()->equation();
        normals[i] = s.eval_normal(s.param(at));
    }
    // The operator % is the dot product. Its absolute value makes the test independent of which
    // way each surface's normal points; 0.99 allows about 8 degrees between them.
    return std::fabs(normals[0] % normals[1]) > 0.99 ? 1 : 0;
}

// The face is asked first: one full circle among its edges makes every edge seen with that face
// count, straight ones included. Otherwise the result's own curve must be a full ellipse or
// circle.
int16_t AcisIsHoleEdge(PHLV5_EDGE* edge, FACE* face) {
    if (face && face->geometry() && face->geometry()->identity(2) == CONE_TYPE) {
        ENTITY_LIST edges;
        api_get_edges(face, edges);
        for (int i = 0; i < edges.count(); ++i) {
            auto* e = static_cast<EDGE*>(edges[i]);
            if (IsEllipse(e->geometry()) && std::fabs(e->end_param() - e->start_param()) > kFullTurn)
                return 1;
        }
    }
    if (edge && IsEllipse(edge->GetCurve())) {
        double start = 0, end = 0;
        edge->GetParam(start, end);
        if (std::fabs(end - start) > kFullTurn)
            return 1;
    }
    return 0;
}

CurveEntity* AcisPhlPolylineEntity(BODY* body, PHLV5_EDGE* edge, int style, int) {
    std::vector<Vec3> points = ResultPoints(edge);
    // Fewer than two points make no line; the caller then gets null and skips the segment.
    if (points.size() < 2)
        return nullptr;
    auto* line = new LineEntity(points.data(), int32_t(points.size()));
    line->SetColor(BodyColour(body, style));
    line->edgeId = -1;
    line->attributes.linkCount = 0;
    return line;
}

CurveEntity* AcisPhlSpline(BODY* body, PHLV5_EDGE* edge, int style, int mode) {
    std::vector<Vec3> points = ResultPoints(edge);
    BSplineEntity* spline = nullptr;
    if (points.size() >= 2) {
        // A failed fit has a fallback, so it should not reach the user as an error. The earlier
        // setting is put back rather than simply switched on, since a caller may have turned
        // reports off already.
        const int16_t reports = gAcisReportErrors;
        AcisEnableErrorReports(0);
        MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline);
        AcisEnableErrorReports(reports);
    }
    // The fallback polyline needs two points as well, so a result with fewer still ends as null.
    if (!spline)
        return AcisPhlPolylineEntity(body, edge, style, mode);
    CurveEntity* curve = spline;
    curve->SetColor(BodyColour(body, style));
    curve->edgeId = -1;
    curve->attributes.linkCount = 0;
    return curve;
}

void AcisDrawPhlEdge(BODY* body, PHLV5_EDGE* edge, int style, int) {
    std::vector<Vec3> points = ResultPoints(edge);
    if (points.size() < 2)
        return;
    BodyColour(body, style); // also the drawing colour
    DrawPolyline(int(points.size()), points.data(), nullptr, 2);
}

void AcisSetCurveEdgeId(ENTITY* modelEdge, CurveEntity* curve) {
    if (!modelEdge || !curve)
        return;
    const int32_t id = AcisGetId(modelEdge);
    // A model edge without an id leaves the curve's own id untouched.
    if (id != -1)
        curve->edgeId = id;
}
