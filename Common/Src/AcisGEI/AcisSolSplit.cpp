// Splitting and separating bodies: lumps, half-space cuts by a large cube, and cuts by a one-sided sheet.
#include "AcisGEI/AcisSolSplit.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"
#include "Kernel/Separate.h"

#include <cmath>
#include <vector>

namespace {

// Separates the body and appends every piece (the body itself when it is one piece): true; false after
// a report naming the entity.
bool AppendSeparated(BODY* body, DynArray* pieces, DrawingEntity* entity) {
    int count = 0;
    BODY** parts = nullptr;
    const outcome result = api_separate_body(body, count, parts);
    if (!result.ok()) {
        AcisReportError(result, entity);
        return false;
    }
    for (int i = 0; i < count; ++i)
        pieces->Append(parts[i]);
    // Frees only the array that held the pointers; the bodies themselves now belong to the list.
    delete[] parts;
    return true;
}

// Two copies of the entity's body, ids removed when asked: the pieces on either side are cut from them.
// False when the entity has no body or the second copy fails (reported naming the entity).
bool TwoCopies(DrawingEntity* entity, bool withoutIds, BODY** first, BODY** second) {
    *first = *second = nullptr;
    if (!AcisCopyBody(entity, first) || !*first)
        return false;
    // The ids are removed before the second copy is taken, so one removal serves both.
    if (withoutIds)
        AcisRemoveIds(*first);
    const outcome copied = api_copy_body(*first, *second);
    if (copied.ok())
        return true;
    AcisReportError(copied, entity);
    // The caller's pointer still holds the deleted body's address, so after false neither copy may
    // be used.
    api_del_entity(*first);
    return false;
}

} // namespace

// Adds the separate lumps of the entity to the list. An entity of a single lump adds nothing and
// still answers 1, so callers must look at the list to learn whether anything was separated.
int16_t AcisSeparateLumps(DrawingEntity* entity, DynArray* pieces) {
    BODY* copy = nullptr;
    if (!AcisCopyBody(entity, &copy) || !copy)
        return 0;
    int count = 0;
    BODY** lumps = nullptr;
    if (!api_separate_body(copy, count, lumps).ok()) {
        api_del_entity(copy);
        return 0;
    }
    if (count <= 1) {
        api_del_entity(copy);
    } else {
        for (int i = 0; i < count; ++i) {
            double volume = 0;
            // A lump without volume, or one that cannot be measured, is deleted: volumes of 8, 0
            // and 2 give two pieces.
            if (AcisGetBodyVolume(lumps[i], &volume) && volume != 0)
                pieces->Append(lumps[i]);
            else
                api_del_entity(lumps[i]);
        }
    }
    delete[] lumps;
    return 1;
}

// Cuts two copies of the body by the same plane: the first keeps what lies behind it, the second
// what lies in front, and the pieces of both go to the list. With requireCut, a plane that cuts
// nothing gives 0 and no pieces.
int16_t AcisSplitBody(DrawingEntity* entity, const SplitPlaneRequest& request) {
    BODY *first = nullptr, *second = nullptr;
    if (!TwoCopies(entity, true, &first, &second))
        return 0;
    // Has to be asked while the second copy is still whole.
    const int16_t hit = AcisPlaneHitsBody(second, request.point, request.normal);
    if (request.requireCut && !hit) {
        api_del_entity(first);
        api_del_entity(second);
        return 0;
    }
    if (!AcisCutBodyByPlane(first, request.point, request.normal, 1)) {
        api_del_entity(first);
        if (request.requireCut) {
            api_del_entity(second);
            return 0;
        }
        // Nothing was cut: the whole body is the piece. The first copy has lost the half-space in front
        // of the plane (all of it when the body lies there), so the uncut second copy is handed back.
        request.pieces->Append(second);
        return 1;
    }
    // With keepBehindOnly, what is left of each copy is tested by its centre before it is
    // separated, so it is kept or dropped as a whole.
    if (request.keepBehindOnly && !AcisPieceBehindPlane(first, request.point, request.normal))
        api_del_entity(first);
    else if (!AppendSeparated(first, request.pieces, entity)) {
        api_del_entity(second);
        return 0;
    }
    if (AcisCutBodyByPlane(second, request.point, request.normal, 2)) {
        if (request.keepBehindOnly && !AcisPieceBehindPlane(second, request.point, request.normal))
            api_del_entity(second);
        else if (!AppendSeparated(second, request.pieces, entity))
            return 0;
    } else {
        api_del_entity(second);
    }
    return 1;
}

// Removes one side of the body by subtracting a cube with one face in the plane: side 1 takes away
// what lies in front, any other side what lies behind. Answers 1 only if the body changed and
// something is left of it. The normal has to be of unit length for the axis test below to work.
int16_t AcisCutBodyByPlane(BODY* body, const Vec3& point, const Vec3& normal, int side) {
    const double before = AcisBodyFingerprint(body);
    const SPAbox box = get_body_box(body, body->transform() ? &body->transform()->transform() : nullptr, 0);
    // Ten times the box diagonal makes the cube reach well past the body: a box of 3 by 4 by 12
    // has a diagonal of 13 and gets a cube of side 130.
    const double size = 10 * (box.high() - box.low()).len();
    const SPAposition mid = box.mid();
    const Vec3 centre{mid.x(), mid.y(), mid.z()};
    const Vec3 along{centre.x + normal.x, centre.y + normal.y, centre.z + normal.z};
    // The plane point's foot on the line through the box centre along the normal: where the plane
    // crosses that line.
    Vec3 foot;
    ProjectPointToLine(point, centre, along, foot);

    BODY* cube = nullptr;
    outcome made = api_make_cuboid(size, size, size, cube);
    if (!made.ok()) {
        AcisReportError(made, nullptr);
        return 0;
    }
    // A cube centred on the origin already has faces square to each main axis, so it is turned
    // only for a slanted normal.
    if (std::fabs(normal.x) != 1 && std::fabs(normal.y) != 1 && std::fabs(normal.z) != 1) {
        Vec3 x, y;
        MakePerpendicularAxes(normal, x, y);
        api_apply_transf(cube, coordinate_transf(SPAposition(0, 0, 0), SPAunit_vector(x.x, x.y, x.z),
                                                 SPAunit_vector(y.x, y.y, y.z)));
    }
    AcisTranslateKernelEntity(cube, foot);
    Vec3 shift;
    // The cube is centred on the foot, so half its side brings one face into the plane. A cube of
    // side 130 moves by 65 and then fills the space from 0 to 130 on the side to be removed.
    ScaleToLength(shift, normal, side == 1 ? size / 2 : -size / 2);
    AcisTranslateKernelEntity(cube, shift);
    outcome cut = api_subtract(cube, body);
    if (!cut.ok()) {
        cut = AcisRetryAtResolution(kRetryResolution, [&] { return api_subtract(cube, body); });
        if (!cut.ok()) {
            api_del_entity(cube);
            AcisReportError(cut, nullptr);
            return 0;
        }
    }
    const double after = AcisBodyFingerprint(body);
    // A subtraction that misses the body also succeeds, so the two fingerprints decide. Equal
    // values mean that nothing was cut, and zero after the cut means that nothing is left.
    return after != before && after != 0 ? 1 : 0;
}

// Adds edge lengths, the centre's coordinates and the surface area into one number that serves
// only for comparing a body with itself before and after a cut. A cube of side 2 centred on the
// origin gives 24 for its edges, 0 for its centre and 24 for its area: 48.
double AcisBodyFingerprint(BODY* body) {
    double sum = 0;
    ENTITY_LIST edges;
    api_get_edges(body, edges);
    outcome own(0);
    AcisApiBlock(own, [&] {
        for (int i = 0; i < edges.count(); ++i) {
            auto* edge = static_cast<EDGE*>(edges[i]);
            if (edge->geometry())
                sum +=
                    std::fabs(edge->geometry()->equation().length(edge->start_param(), edge->end_param(), 1));
        }
    });
    Vec3 centre;
    AcisBodyMassByFaces(centre, body);
    sum += centre.x + centre.y + centre.z;
    double area = 0, accuracy = 0;
    if (api_ent_area(body, 0.01, area, accuracy).ok())
        sum += area;
    return sum;
}

// Gives the centroid from the mass properties. When those cannot be had, it takes the plain mean
// of the face points, in which a small face weighs as much as a large one. A body without faces
// then gives the origin.
Vec3& AcisBodyMassByFaces(Vec3& out, BODY* body) {
    double volume = 0, accuracy = 0, moments[3];
    SPAposition centroid;
    tensor inertia;
    SPAunit_vector axes[3];
    if (api_body_mass_pr(body, SPAposition(), SPAunit_vector(0, 0, 1), 1, 0.01, volume, centroid, inertia,
                         moments, axes, accuracy)
            .ok())
        return AcisPointFromPosition(out, centroid);
    // The mean of the faces' middle points, in a buffer of the body's own face count.
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    out = Vec3{0, 0, 0};
    if (faces.count() == 0)
        return out;
    std::vector<Vec3> points(static_cast<size_t>(faces.count()));
    for (int i = 0; i < faces.count(); ++i)
        AcisFaceMidPoint(points[static_cast<size_t>(i)], body, static_cast<FACE*>(faces[i]));
    for (const Vec3& p : points) {
        out.x += p.x / faces.count();
        out.y += p.y / faces.count();
        out.z += p.z / faces.count();
    }
    return out;
}

// Evaluates the surface at the middle of its parameter ranges within the face's box: ranges of 0
// to 4 and 0 to 2 give the point at (2,1). The point lies on the surface but may fall outside the
// face's edges, for example in a hole. A face without geometry gives the origin.
Vec3& AcisFaceMidPoint(Vec3& out, BODY* body, FACE* face) {
    out = Vec3{0, 0, 0};
    outcome own(0);
    AcisApiBlock(own, [&] {
        if (!face->geometry())
            return;
        const SPAbox box = get_face_box(face);
        const surface& s = face->geometry()->equation();
        const SPAinterval u = s.param_range_u(box), v = s.param_range_v(box);
        SPAposition p =
            s.eval_position(SPApar_pos((u.start_pt() + u.end_pt()) / 2, (v.start_pt() + v.end_pt()) / 2));
        // The surface is described in the body's own space, so the body's transform is needed to
        // place the point.
        if (body->transform())
            p = p * body->transform()->transform();
        AcisPointFromPosition(out, p);
    });
    return out;
}

int16_t AcisPieceBehindPlane(BODY* body, const Vec3& point, const Vec3& normal) {
    Vec3 centre;
    AcisBodyMassByFaces(centre, body);
    // A centre exactly on the plane counts as behind it.
    return SignedPlaneDistance(centre, normal, point) <= 0 ? 1 : 0;
}

// Slices the body and looks for edges in the section. Only a slice that succeeds and has no edges
// counts as a miss; a failed slice answers 1, so AcisSplitBody goes on to try the cut itself.
int16_t AcisPlaneHitsBody(BODY* body, const Vec3& point, const Vec3& normal) {
    Vec3 unit = normal;
    unit.Normalize(unit);
    BODY* graph = nullptr;
    const outcome sliced =
        api_planar_slice(body, AcisPosition(point), SPAunit_vector(unit.x, unit.y, unit.z), graph);
    const int32_t edges = sliced.ok() ? AcisCountEdges(graph) : 1;
    if (graph)
        api_del_entity(graph);
    return sliced.ok() && edges == 0 ? 0 : 1;
}

// Cuts two copies of the body with the sheet, once from each side, and adds the pieces of both to
// the list. Here the copies keep their ids.
int16_t AcisSeparateBody(DrawingEntity* entity, DrawingEntity* sheet, DynArray* pieces) {
    BODY *first = nullptr, *second = nullptr;
    if (!TwoCopies(entity, false, &first, &second))
        return 0;
    // Both cuts have to succeed before anything is added, so a failed cut leaves the list as it
    // was.
    if (!AcisCutBySheet(first, sheet, 1) || !AcisCutBySheet(second, sheet, 2)) {
        api_del_entity(first);
        api_del_entity(second);
        return 0;
    }
    if (!AppendSeparated(first, pieces, entity)) {
        api_del_entity(second);
        return 0;
    }
    return AppendSeparated(second, pieces, entity) ? 1 : 0;
}

// Uses a fresh copy of the sheet for each cut, so the drawing's own sheet stays whole and can
// serve for the other side too.
int16_t AcisCutBySheet(BODY* body, DrawingEntity* sheet, int side) {
    BODY* tool = nullptr;
    if (!sheet || !AcisCopyBody(sheet, &tool) || !tool)
        return 0;
    // Turning the sheet round before it is made single-sided changes which side of it is taken
    // away.
    if (side == 2)
        AcisReverseBody(tool);
    AcisMakeSheetSingleSided(tool);
    const outcome cut = api_subtract(tool, body);
    if (!cut.ok()) {
        api_del_entity(tool);
        AcisReportError(cut, nullptr);
        return 0;
    }
    return 1;
}
