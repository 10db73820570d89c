// Curves, planes and bodies imprinted on the faces of a body, the faces split by them given back as sheets,
// and curves projected onto solids and surfaces as new curve entities.
#include "AcisGEI/AcisImprint.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisCurveJoin.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Solids/InfinitePlaneEntity.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"
#include "Kernel/FaceOps.h"
#include "Kernel/Imprint.h"
#include "Kernel/LocalOps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kIntersectionLink = 36;
constexpr int kSectionLink = 37;
constexpr int kProjectionLink = 40;
// The least size of the disks and squares that stand for an infinite plane.
constexpr double kLeastPlaneSize = 1000.0;
// A curve that lies this near its target's faces everywhere lies on them.
constexpr double kOnFaceDeviation = 0.001;
constexpr double kWireImprintResolution = 0.01;
// How far a curve that cannot be laid on a face is moved back before it is projected, and how far it
// may then reach.
constexpr double kStepBack = 10.0;
constexpr double kFallbackReach = 1000.0;

// The body's box as placed in the model.
SPAbox PlacedBox(BODY* body) {
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    return get_body_box(body, &placement);
}

// The distance from the point to the farthest corner of the body's placed box (0 for an empty box).
double ReachPastBox(BODY* body, const SPAposition& from) {
    const SPAbox box = PlacedBox(body);
    if (box.empty())
        return 0;
    double reach = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const SPAposition p((corner & 1 ? box.high() : box.low()).x(),
                            (corner & 2 ? box.high() : box.low()).y(),
                            (corner & 4 ? box.high() : box.low()).z());
        reach = std::max(reach, (p - from).len());
    }
    return reach;
}

// The size of a disk or square of the plane through the point that reaches past the body on every side:
// the fixed size would leave a larger body cut only in part.
double PlaneSizeFor(BODY* body, const Vec3& point) {
    return std::max(kLeastPlaneSize, 2 * ReachPastBox(body, SPAposition(point.x, point.y, point.z)) + 1);
}

DrawingEntity* Linked(DrawingEntity* entity, int kind, int n) {
    DrawingEntity* out = nullptr;
    if (!entity || !FindLinkedFrom(entity->links, kind, n, &out))
        return nullptr;
    return out;
}

// The body gets the tool's body imprinted through a copy, which is deleted again. 1 when done.
int16_t ImprintCopyOf(DrawingEntity* tool, BODY* body, outcome* result) {
    BODY* copy = nullptr;
    if (!AcisCopyBody(tool, &copy))
        return 0;
    const outcome imprinted = api_imprint(copy, body);
    api_del_entity(copy);
    if (result)
        *result = imprinted;
    return imprinted.ok() ? 1 : 0;
}

outcome ImprintWireAtResolution(BODY* wire, BODY* body) {
    AcisResolutionScope scope(kWireImprintResolution);
    return api_imprint(wire, body);
}

int16_t Evaluate(DrawingEntity* curve, double t, Vec3& point) {
    return static_cast<CurveEntity*>(curve)->Evaluate(1, t, &point, nullptr);
}

// The faces of the target nearest to `count` points spread evenly along the curve, in order.
std::vector<Vec3> NearestFacePoints(DrawingEntity* curve, DrawingEntity* target, int count,
                                    std::vector<Vec3>* along = nullptr) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        Vec3 p{0, 0, 0}, nearest{0, 0, 0};
        if (!Evaluate(curve, i * (1.0 / (count - 1)), p))
            continue;
        double u = 0, v = 0;
        int32_t faceId = -1;
        if (!AcisPickEntity(target, p, nearest, &u, &v, &faceId))
            continue;
        points.push_back(nearest);
        if (along)
            along->push_back(p);
    }
    return points;
}

// New curve entities of the body's edges that carry no id (the ones a projection made), appended.
void AppendEdgesWithoutIds(BODY* body, int level, DynArray* curves) {
    ENTITY_LIST edges;
    api_get_edges(body, edges);
    SPAtransf placement;
    AcisGetBodyTransform(body, placement);
    for (int i = 0; i < edges.count(); ++i) {
        if (AcisGetId(edges[i]) != kNoId)
            continue;
        CurveEntity* made = nullptr;
        if (AcisEdgeToCurveEntity(static_cast<EDGE*>(edges[i]), placement, 6, level, &made) && made)
            curves->Append(made);
    }
}

} // namespace

int16_t AcisExtractFaces(DrawingEntity* target, DynArray* tools, DynArray* bodies, int16_t) {
    BODY* copy = nullptr;
    if (!tools || !bodies || tools->GetCount() == 0 || !AcisCopyBody(target, &copy))
        return 0;
    outcome result;
    for (int i = 0; i < tools->GetCount(); ++i) {
        result = AcisImprintEntity(static_cast<DrawingEntity*>(tools->At(i)), copy, target);
        if (AcisInterruptMarked()) {
            api_del_entity(copy);
            return 0;
        }
    }
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        api_del_entity(copy);
        return 0;
    }
    ENTITY_LIST faces;
    api_get_faces(copy, faces);
    for (int i = 0; i < faces.count(); ++i) {
        FACE* face = static_cast<FACE*>(faces[i]);
        BODY* sheet = nullptr;
        result = api_sheet_from_ff(1, &face, sheet);
        if (result.ok()) {
            if (face->sides() != DOUBLE_SIDED || face->cont() != BOTH_OUTSIDE)
                result = api_body_to_2d(sheet);
            AcisNumberBody(sheet, 0);
            bodies->Append(sheet);
        }
        if (AcisInterruptMarked()) {
            api_del_entity(copy);
            return 0;
        }
    }
    api_del_entity(copy);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    return 1;
}

outcome AcisImprintEntity(DrawingEntity* tool, BODY* body, DrawingEntity* target) {
    if (!tool || !body)
        return outcome(0);
    switch (tool->GetFamily()) {
    case kCurveFamily:
        if (AcisReprojectCurve(tool, body))
            return outcome(0);
        if (AcisInterruptMarked())
            return outcome(0);
        if (AcisImprintIntersectionCurve(tool, target, body))
            return outcome(0);
        if (AcisInterruptMarked())
            return outcome(0);
        if (AcisImprintSectionCurve(tool, body))
            return outcome(0);
        if (AcisInterruptMarked())
            return outcome(0);
        return AcisImprintWire(tool, body, target);
    case kInfinitePlaneKind:
        return AcisImprintPlane(tool, body, target);
    case kSolidKind:
    case kSurfaceKind: {
        outcome result(0);
        ImprintCopyOf(tool, body, &result);
        return result;
    }
    default:
        return outcome(0);
    }
}

outcome AcisImprintPlane(DrawingEntity* plane, BODY* body, DrawingEntity*) {
    if (!plane || !plane->points || plane->pointCount < 1)
        return outcome(0);
    BODY* disk = AcisMakePlanarDisk(plane, PlaneSizeFor(body, plane->points[0]));
    if (!disk)
        return outcome(0);
    const outcome result = api_imprint(disk, body);
    api_del_entity(disk);
    return result;
}

int16_t AcisReprojectCurve(DrawingEntity* curve, BODY* body) {
    DrawingEntity* record = Linked(curve, kProjectionLink, 1);
    DrawingEntity* source = Linked(record, kProjectionLink, 1);
    DrawingEntity* surface = Linked(record, kProjectionLink, 2);
    if (!source || !surface || !record->points || record->pointCount < 2)
        return 0;
    const Vec3 direction = record->points[1] - record->points[0];
    if (direction.Length() < 1e-12)
        return 0;
    BODY* wire = nullptr;
    if (!AcisMakeWire(source, &wire) || !wire)
        return 0;
    const outcome result = api_project_wire(wire, body, AcisUnitVectorFromPoint(direction), kProjectionReach);
    api_del_entity(wire);
    return result.ok() ? 1 : 0;
}

int16_t AcisImprintIntersectionCurve(DrawingEntity* curve, DrawingEntity* target, BODY* body) {
    DrawingEntity* record = Linked(curve, kIntersectionLink, 1);
    DrawingEntity* first = Linked(record, kIntersectionLink, 1);
    DrawingEntity* second = Linked(record, kIntersectionLink, 2);
    if (!first || !second)
        return 0;
    // The curve lies where the two met: imprinting the other one's body puts it on the target again. A
    // target that is neither of the two has nothing to imprint.
    if (target == first)
        return ImprintCopyOf(second, body, nullptr);
    if (target == second)
        return ImprintCopyOf(first, body, nullptr);
    return 0;
}

int16_t AcisImprintSectionCurve(DrawingEntity* curve, BODY* body) {
    DrawingEntity* record = Linked(curve, kSectionLink, 1);
    DrawingEntity* plane = Linked(record, kSectionLink, 1);
    DrawingEntity* sectioned = Linked(record, kSectionLink, 2);
    if (!plane || !sectioned || plane->Kind() != kInfinitePlaneKind || !plane->points ||
        plane->pointCount < 1)
        return 0;
    BODY* test = nullptr;
    if (!AcisCopyBody(sectioned, &test))
        return 0;
    api_del_entity(test);
    const Vec3& root = plane->points[0];
    const Vec3& normal = static_cast<InfinitePlaneEntity*>(plane)->normal;
    const double side = PlaneSizeFor(body, root);
    FACE* face = nullptr;
    const SPAvector n(normal.x, normal.y, normal.z);
    if (!api_face_plane(SPAposition(root.x, root.y, root.z), side, side, &n, face).ok() || !face)
        return 0;
    BODY* square = nullptr;
    outcome result = api_mk_by_faces(nullptr, 1, &face, square);
    if (!result.ok()) {
        api_del_entity(face);
        return 0;
    }
    // The square is made with a corner at the plane's point; its middle is put there instead.
    const SPAposition middle = get_body_box(square).mid();
    api_apply_transf(square, translate_transf(SPAposition(root.x, root.y, root.z) - middle));
    result = api_imprint(square, body);
    api_del_entity(square);
    return result.ok() ? 1 : 0;
}

outcome AcisImprintWire(DrawingEntity* curve, BODY* body, DrawingEntity* target) {
    if (!target || !curve || curve->GetFamily() != kCurveFamily)
        return outcome(0);
    // The largest distance of 20 points of the curve from the target's faces, and the way to the face there.
    double deviation = 0;
    Vec3 towards{0, 0, 0};
    std::vector<Vec3> along;
    const std::vector<Vec3> nearest = NearestFacePoints(curve, target, 20, &along);
    for (size_t i = 0; i < nearest.size(); ++i) {
        const double d = PointDistance(along[i], nearest[i]);
        if (d > deviation) {
            deviation = d;
            towards = nearest[i] - along[i];
        }
    }
    BODY* wire = nullptr;
    if (!AcisMakeWire(curve, &wire) || !wire)
        return outcome(0);
    outcome result(0);
    if (deviation < kOnFaceDeviation) {
        result = ImprintWireAtResolution(wire, body);
        api_del_entity(wire);
        return result;
    }
    CurveEntity* onFace = nullptr;
    if (AcisProjectCurveToFace(curve, target, -1, &onFace) && onFace) {
        BODY* laid = nullptr;
        if (AcisMakeWire(onFace, &laid) && laid) {
            result = ImprintWireAtResolution(laid, body);
            api_del_entity(laid);
        }
        onFace->DeleteThis(1);
        if (result.ok() && laid) {
            api_del_entity(wire);
            return result;
        }
    }
    if (towards.Length() > 0) {
        const Vec3 unit = (1.0 / towards.Length()) * towards;
        result = api_apply_transf(
            wire, translate_transf(SPAvector(-kStepBack * unit.x, -kStepBack * unit.y, -kStepBack * unit.z)));
        if (result.ok())
            result = api_project_wire(wire, body, AcisUnitVectorFromPoint(unit), kFallbackReach);
    }
    api_del_entity(wire);
    return result;
}

int16_t AcisProjectCurveToFace(DrawingEntity* curve, DrawingEntity* target, int32_t faceId,
                               CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    EDGE* edge = AcisGetEntityEdge(curve);
    BODY* copy = nullptr;
    if (!edge || !edge->geometry() || !AcisCopyBody(target, &copy))
        return 0;
    api_change_body_trans(copy, nullptr, 0);
    FACE* face = nullptr;
    if (faceId == -1) {
        ENTITY_LIST faces;
        api_get_faces(copy, faces);
        face = static_cast<FACE*>(faces[0]);
    } else {
        face = static_cast<FACE*>(AcisFindFaceById(copy, faceId, 0));
    }
    if (face && face->geometry()) {
        double start = 0, end = 0;
        edge->geometry()->equation().param_range(start, end);
        ::curve* along = edge->geometry()->equation().trans_curve(SPAtransf());
        ::curve* projected = nullptr;
        if (along && api_project_curve_to_surface(*along, SPAinterval(start, end),
                                                  face->geometry()->equation(), projected)
                         .ok()) {
            EDGE* made = nullptr;
            if (api_make_edge_from_curve(projected, made).ok() && made) {
                AcisEdgeToCurveEntity(made, SPAtransf(), 6, curve->attributes.resolutionLevel, out);
                api_del_entity(made);
            }
        }
        delete projected;
        delete along;
    }
    api_del_entity(copy);
    return *out ? 1 : 0;
}

int16_t AcisProjectWire(DrawingEntity* curve, DrawingEntity* target, const double direction[3], double,
                        DynArray* curves) {
    BODY* copy = nullptr;
    if (!curve || !direction || !curves || !AcisCopyBody(target, &copy))
        return 0;
    // The copy is brought into model space, so that the curves made from its edges need no placing.
    api_change_body_trans(copy, nullptr, 0);
    BODY* wire = nullptr;
    if (!AcisMakeWire(curve, &wire) || !wire) {
        api_del_entity(copy);
        return 0;
    }
    const Vec3 along{direction[0], direction[1], direction[2]};
    const double length = along.Length();
    bool projected = true;
    if (length >= 1e-7) {
        projected =
            api_project_wire(wire, copy, AcisUnitVectorFromPoint(along), std::max(length, kProjectionReach))
                .ok();
    } else {
        CurveEntity* nearest = nullptr;
        if (AcisProjectByClosestPoints(curve, target, &nearest) && nearest) {
            curves->Append(nearest);
            api_del_entity(wire);
            api_del_entity(copy);
            return 1;
        }
    }
    if (projected)
        AppendEdgesWithoutIds(copy, curve->attributes.resolutionLevel, curves);
    api_del_entity(wire);
    api_del_entity(copy);
    return projected ? 1 : 0;
}

int16_t AcisProjectByClosestPoints(DrawingEntity* curve, DrawingEntity* target, CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    if (!curve || curve->GetFamily() != kCurveFamily)
        return 0;
    const std::vector<Vec3> points = NearestFacePoints(curve, target, 50);
    if (points.size() < 2)
        return 0;
    BSplineEntity* spline = nullptr;
    if (!MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline) || !spline)
        return 0;
    *out = spline;
    return 1;
}
