// Covers of curves and of planar regions, planar disks and the corner options of skinning.
#include "AcisGEI/AcisSrf.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisPatch.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Solids/InfinitePlaneEntity.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"
#include "Kernel/FaceOps.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Covers below this area are degenerate outlines, not faces.
constexpr double kLeastCoverArea = 1e-12;
constexpr double kLeastRegionArea = 1e-7;
// The disk that regions are cut from reaches at least this far from the pick.
constexpr double kRegionDiskRadius = 100.0;
// Samples of each edge in the test of whether the curves lie in the region's plane.
constexpr int kPlaneSamples = 8;

bool CoveredArea(BODY* body, double& area) {
    double accuracy = 0;
    return api_ent_area(body, 0.001, area, accuracy).ok();
}

void DeleteListed(ENTITY_LIST& list) {
    for (int i = 0; i < list.count(); ++i)
        api_del_entity(list[i]);
}

// The wires of the curves that make one, in list order.
void CurveWires(DynArray* curves, ENTITY_LIST& wires) {
    for (int i = 0; curves && i < curves->GetCount(); ++i) {
        BODY* wire = nullptr;
        if (AcisMakeWire(static_cast<DrawingEntity*>(curves->At(i)), &wire) && wire)
            wires.add(wire);
    }
}

// The first hit of the planar-region pick: the faces of `regions` that the point lies on.
bool PointOnFace(const SPAposition& point, ENTITY* face) {
    auto* probe = new APOINT(point);
    point_entity_rel relation = point_unknown_entity;
    const bool on = api_ptent_rel(probe, face, relation).ok() && relation == point_on_entity;
    api_del_entity(probe);
    return on;
}

// The edges of a kernel entity as new curves appended to `out`.
void AppendEdgeCurves(ENTITY* entity, DynArray* out) {
    const Vec3 from{1, 1, 1};
    const Vec3 to{0, 0, 0};
    DynArray scratch;
    AcisSilhouetteEdges(entity, 1, 5, 0, &from, &to, out, &scratch);
}

// Whether every edge of the wires lies in the plane through the centre: samples of each within a
// millionth of the disk's size.
bool WiresInPlane(ENTITY_LIST& wires, const SPAposition& centre, const SPAunit_vector& n, double radius) {
    const double tolerance = 1e-6 * std::max(1.0, radius);
    for (int i = 0; i < wires.count(); ++i) {
        ENTITY_LIST edges;
        api_get_edges(wires[i], edges);
        for (int e = 0; e < edges.count(); ++e)
            for (int k = 0; k <= kPlaneSamples; ++k) {
                Vec3 p, d;
                if (!AcisEvalEdgeAt(static_cast<EDGE*>(edges[e]), double(k) / kPlaneSamples, &p, &d))
                    return false;
                if (std::fabs((AcisPosition(p) - centre) % n) > tolerance)
                    return false;
            }
    }
    return true;
}

// The regions of curves that lie in the plane already: their edges and a disk's rim covered at once.
bool InPlaneRegions(ENTITY_LIST& wires, const SPAposition& centre, const SPAunit_vector& n, double radius,
                    BODY*& regions, ENTITY_LIST& faces) {
    ENTITY_LIST edges;
    for (int i = 0; i < wires.count(); ++i)
        api_get_edges(wires[i], edges);
    SPAvector across = n * SPAvector(1, 0, 0);
    if (across.len() < 0.5)
        across = n * SPAvector(0, 1, 0);
    EDGE* rim = nullptr;
    if (!api_mk_ed_ellipse(centre, n, (radius / across.len()) * across, 1, 0, 2 * M_PI, rim).ok() || !rim)
        return false;
    edges.add(rim);
    const bool made = api_cover_planar_edges(edges, regions, faces, 1).ok() && regions;
    api_del_entity(rim);
    return made;
}

// The regions of curves seen along the normal: their shadows on a disk, with its rim.
bool ProjectedRegions(ENTITY_LIST& wires, const SPAposition& centre, const SPAunit_vector& n, double radius,
                      BODY*& regions, ENTITY_LIST& faces) {
    FACE* diskFace = nullptr;
    BODY* disk = nullptr;
    if (!api_make_planar_disk(centre, n, radius, diskFace, 0).ok() ||
        !api_mk_by_faces(nullptr, 1, &diskFace, disk).ok()) {
        if (diskFace && !disk)
            api_del_entity(diskFace);
        return false;
    }
    for (int i = 0; i < wires.count(); ++i)
        api_project_wire(static_cast<BODY*>(wires[i]), disk, n, 10.0);
    ENTITY_LIST edges;
    api_get_edges(disk, edges);
    const bool made = api_cover_planar_edges(edges, regions, faces, 1).ok() && regions;
    api_del_entity(disk);
    return made;
}

// Whether the box holds the point, give or take the kernel's resolution.
bool BoxHolds(const SPAbox& box, const SPAposition& p) {
    const double r = 10 * SPAresabs;
    return !box.empty() && p.x() >= box.low().x() - r && p.x() <= box.high().x() + r &&
           p.y() >= box.low().y() - r && p.y() <= box.high().y() + r && p.z() >= box.low().z() - r &&
           p.z() <= box.high().z() + r;
}

} // namespace

BODY* AcisMakePlanarDisk(DrawingEntity* plane, double radius) {
    if (!plane || plane->Kind() != kInfinitePlaneKind || plane->attributes.subtype != kInfinitePlaneSymbol ||
        plane->pointCount < 1 || !plane->points)
        return nullptr;
    const auto* infinite = static_cast<InfinitePlaneEntity*>(plane);
    FACE* face = nullptr;
    if (!api_make_planar_disk(AcisPosition(plane->points[0]), AcisUnitVectorFromPoint(infinite->normal),
                              radius, face, 0)
             .ok())
        return nullptr;
    BODY* body = nullptr;
    if (!api_mk_by_faces(nullptr, 1, &face, body).ok()) {
        api_del_entity(face);
        return nullptr;
    }
    return body;
}

BODY* AcisUniteCurveWires(DynArray* curves) {
    ENTITY_LIST wires;
    CurveWires(curves, wires);
    if (wires.count() == 0)
        return nullptr;
    auto* result = static_cast<BODY*>(wires[0]);
    for (int i = 1; i < wires.count(); ++i) {
        if (!api_unite_wires(static_cast<BODY*>(wires[i]), result).ok()) {
            // The wires not yet used up go with the result.
            for (int j = i; j < wires.count(); ++j)
                api_del_entity(wires[j]);
            api_del_entity(result);
            return nullptr;
        }
    }
    return result;
}

BODY* AcisCoverRegions(DynArray* curves) {
    ENTITY_LIST wires;
    CurveWires(curves, wires);
    BODY* body = nullptr;
    const bool healed = wires.count() > 0 && api_heal_edges_to_regions(wires, 0.001, 0.0001, body, 1).ok();
    DeleteListed(wires);
    if (!healed || !body)
        return nullptr;
    ENTITY_LIST faces;
    double area = 0;
    if (api_cover_wires(body, nullptr, faces).ok() && CoveredArea(body, area) && area > kLeastRegionArea)
        return body;
    api_del_entity(body);
    return nullptr;
}

BODY* AcisHealCoverBody(BODY* body) {
    if (!body)
        return nullptr;
    HealOptions options;
    options.simplify = 0;
    options.unused = 0;
    options.stitchTolerance = 0.01;
    options.geometryTolerance = 0.01;
    options.makeTolerant = 1;
    options.splitFailedBodies = 0;
    options.checkResult = 1;
    ENTITY_LIST bodies;
    bodies.add(body);
    ENTITY_LIST result;
    const int16_t healed = AcisHealToSingleBody(bodies, result, &options);
    if (result.count() == 0)
        return nullptr;
    if (healed == -1)
        return static_cast<BODY*>(result[0]);
    // A closed or failed result is no cover; what the healing made is not handed on.
    for (int i = 0; i < result.count(); ++i)
        if (result[i] != body)
            api_del_entity(result[i]);
    return nullptr;
}

int16_t AcisCoverCurves(DynArray* curves, BODY** body) {
    BODY* covered = nullptr;
    if (BODY* wire = AcisUniteCurveWires(curves)) {
        ENTITY_LIST faces;
        double area = 0;
        if (!api_cover_wires(wire, nullptr, faces).ok()) {
            api_del_entity(wire);
        } else if (CoveredArea(wire, area) && area >= kLeastCoverArea) {
            covered = wire;
        } else if ((covered = AcisCoverRegions(curves)) != nullptr) {
            api_del_entity(wire);
        } else {
            BODY* healed = AcisHealCoverBody(wire);
            if (healed != wire)
                api_del_entity(wire);
            if (healed) {
                ENTITY_LIST healedFaces;
                double healedArea = 0;
                // A healed sheet already has its faces; only a healed wire still needs covering.
                ENTITY_LIST existing;
                api_get_faces(healed, existing);
                const bool coverOk =
                    existing.count() > 0 || api_cover_wires(healed, nullptr, healedFaces).ok();
                if (coverOk && CoveredArea(healed, healedArea) && healedArea > kLeastCoverArea)
                    covered = healed;
                else
                    api_del_entity(healed);
            }
        }
    }
    if (covered) {
        if (api_body_to_2d(covered).ok()) {
            *body = covered;
            return 1;
        }
        api_del_entity(covered);
    }
    BODY* patch = nullptr;
    if (AcisPatchCurves(curves, nullptr, nullptr, &patch, 0) && patch) {
        *body = patch;
        return 1;
    }
    return 0;
}

int16_t AcisCoverOrPatch(DynArray* curves, DynArray* guides, DrawingEntity* entity) {
    if (guides && guides->GetCount() > 0)
        return AcisNSidedPatch(curves, guides, entity);
    BODY* body = nullptr;
    if (!AcisCoverCurves(curves, &body) || !body)
        return 0;
    AcisAttachBody(entity, body, 0);
    return 1;
}

int16_t AcisHasCircleEdge(ENTITY* entity, double radius) {
    ENTITY_LIST edges;
    api_get_edges(entity, edges);
    for (int i = 0; i < edges.count(); ++i) {
        CURVE* geometry = static_cast<EDGE*>(edges[i])->geometry();
        if (!geometry || geometry->identity(2) != ELLIPSE_TYPE)
            continue;
        std::unique_ptr<curve> copy(geometry->equation().trans_curve(SPAtransf()));
        const auto* conic = dynamic_cast<const ellipse*>(copy.get());
        // The rim is made with this very radius; only rounding of the geometry engine separates them.
        if (conic && std::fabs(conic->major_axis.len() - radius) <= 1e-9 * std::max(1.0, radius))
            return 1;
    }
    return 0;
}

int16_t AcisPlanarRegion(DynArray* curves, const Vec3& pick, void*, const Vec3& normal, DynArray* out) {
    ENTITY_LIST wires;
    CurveWires(curves, wires);
    // The disk reaches past every curve, so that no outline is cut by its rim.
    const SPAposition centre = AcisPosition(pick);
    double radius = kRegionDiskRadius;
    for (int i = 0; i < wires.count(); ++i) {
        const SPAbox box = get_body_box(static_cast<BODY*>(wires[i]));
        if (box.empty())
            continue;
        for (int corner = 0; corner < 8; ++corner) {
            const SPAposition p((corner & 1 ? box.high() : box.low()).x(),
                                (corner & 2 ? box.high() : box.low()).y(),
                                (corner & 4 ? box.high() : box.low()).z());
            radius = std::max(radius, 2 * (p - centre).len() + 1);
        }
    }
    const SPAunit_vector n = AcisUnitVectorFromPoint(normal);
    BODY* regions = nullptr;
    ENTITY_LIST faces;
    // Curves in the plane already are covered as they are; others are first laid onto it.
    const bool made = WiresInPlane(wires, centre, n, radius)
                          ? InPlaneRegions(wires, centre, n, radius, regions, faces)
                          : ProjectedRegions(wires, centre, n, radius, regions, faces);
    if (!made) {
        DeleteListed(wires);
        return 0;
    }
    DeleteListed(wires);
    if (faces.count() <= 1) {
        api_del_entity(regions);
        return 0;
    }
    for (int i = 0; i < faces.count(); ++i) {
        ENTITY* face = faces[i];
        // Most faces lie nowhere near the pick: their boxes tell at once.
        if (!BoxHolds(get_face_box(static_cast<FACE*>(face)), centre) || !PointOnFace(centre, face))
            continue;
        if (AcisHasCircleEdge(face, radius)) {
            ENTITY_LIST loops;
            api_get_loops(face, loops);
            if (loops.count() > 1)
                for (int j = 0; j < loops.count(); ++j)
                    if (!AcisHasCircleEdge(loops[j], radius))
                        AppendEdgeCurves(loops[j], out);
        } else {
            AppendEdgeCurves(face, out);
        }
    }
    api_del_entity(regions);
    return 1;
}

void AcisSetCornerOptions(int16_t on) {
    api_set_int_option("align_corners", on ? 1 : 0);
    api_set_int_option("match_corners", on ? 1 : 0);
}
