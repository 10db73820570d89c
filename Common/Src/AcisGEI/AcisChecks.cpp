// Checks and properties of kernel bodies.
#include "AcisGEI/AcisChecks.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisGEI/AcisTransform.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/FileTypes.h"
#include "Files/SystemFolders.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Platform/SysDraw.h"
#include "Shell/ErrorLog.h"

#include "Kernel/Api.h"

#include <cctype>
#include <cstring>
#include <unordered_map>

namespace {

constexpr int16_t kTemporaryFolder = -6;
// The writer in AcisCheckEntity and the reader in AcisScanCheckLog meet only through this name and
// folder, so both must keep using the same constants.
constexpr char16_t kCheckLogName[] = u"checkEntity.log";
constexpr int kPlainTextWrite = 17;
constexpr int kPlainTextRead = 10;
constexpr int kModeRead = 20;
constexpr int kModeWrite = 21;

} // namespace

// The first edge that lacks a second coedge ends the walk. Tolerant edges are drawn during the
// same walk, so those listed after an open edge are not shown.
int16_t AcisIsBodyClosed(ENTITY* body, int16_t draw) {
    ENTITY_LIST faces, edges, tolerant;
    api_get_faces(body, faces);
    if (faces.count() == 0)
        return 0;
    api_get_edges(body, edges);
    if (edges.count() == 0) {
        // With no edges there is nothing to count, so only a lone face without a surface makes the
        // body open.
        if (faces.count() == 1 && !static_cast<FACE*>(faces[0])->geometry())
            return 0;
        return 1;
    }
    api_get_tedges(body, tolerant);
    // A body's coedges counted against their edges in one walk: asking each edge for its coedges walks
    // all of them once an edge.
    std::unordered_map<const EDGE*, int> uses;
    // The count in one walk is used for whole bodies only; for other entities each edge is asked
    // for its coedges further down.
    const bool counted = is_BODY(body);
    if (counted) {
        ENTITY_LIST coedges;
        api_get_coedges(body, coedges);
        for (int i = 0; i < coedges.count(); ++i)
            ++uses[static_cast<COEDGE*>(coedges[i])->edge()];
    }
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        // An edge without a curve, such as the point at a cone's tip, has no length along which
        // the body could be open.
        if (!edge->geometry())
            continue;
        // A tolerant edge may join its faces through a gap; it does not decide, but is shown.
        if (tolerant.lookup(edge) >= 0) {
            if (draw) {
                if (const ColorPrefs* prefs = gPrefsManager ? gPrefsManager->colorGroup : nullptr)
                    SYS_SetColorRGB(prefs->foreground);
                AcisDrawEntity(edge, nullptr);
            }
            continue;
        }
        if (counted) {
            const auto found = uses.find(edge);
            // A box has 12 edges and 24 coedges, two for each edge. Without its top face the four
            // upper edges are left with one each, and the first of them makes the body open. An
            // edge missing from the map has no coedge at all.
            if (found == uses.end() || found->second < 2)
                return 0;
            continue;
        }
        ENTITY_LIST coedges;
        api_get_coedges(edge, coedges);
        if (coedges.count() < 2)
            return 0;
    }
    return 1;
}

int16_t AcisCheckClosedBody(DrawingEntity* entity, double* volume) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    const int16_t closed = AcisIsBodyClosed(kernelEntity, 0);
    // The volume is measured for open bodies too. A kernel entity that is not a body goes in as
    // null and gives -1.0, while without a kernel entity `volume` is left untouched.
    if (volume)
        AcisGetBodyVolume(is_BODY(kernelEntity) ? static_cast<BODY*>(kernelEntity) : nullptr, volume);
    return closed;
}

int16_t AcisCheckEntity(ENTITY* entity, int16_t* warning, std::FILE* file) {
    if (warning)
        *warning = 0;
    // The kernel's check only reads the entity, so it runs on the entity itself: a copy of a large body
    // costs about a tenth of the check and tells nothing more.
    if (!entity)
        return 0;
    int16_t sound = 1;
    if (file) {
        // With the caller's file the result comes from the list of problems and no text is
        // scanned, so `warning` stays 0.
        ENTITY_LIST problems;
        api_check_entity(entity, &problems, file);
        sound = problems.count() == 0 ? 1 : 0;
    } else {
        String path;
        std::FILE* log = GetFolderFilePath(kTemporaryFolder, kCheckLogName, &path)
                             ? OpenDrawingFile(kPlainTextWrite, kModeWrite, path.Text(), nullptr)
                             : nullptr;
        if (log) {
            api_check_entity(entity, nullptr, log);
            // The log must be closed before the scan, which opens it again by its path and needs
            // the whole text on disk.
            CloseDrawingFile(log, kPlainTextWrite);
            int16_t warned = 0;
            sound = AcisScanCheckLog(&warned) ? 0 : 1;
            if (warning)
                *warning = warned;
        } else {
            // Without a log nothing says the entity is sound, so it must not pass.
            LogError(ConcatWideString(u"The kernel check log could not be created: ", path), u"kernel check",
                     __LINE__);
            sound = 0;
        }
    }
    return sound;
}

int16_t AcisCheckBody(ENTITY* entity) {
    int16_t warning = 0;
    return AcisCheckEntity(entity, &warning, nullptr);
}

// `warning` is only ever set here, never cleared, so the caller must start it at 0.
int16_t AcisScanCheckLog(int16_t* warning) {
    String path;
    if (!GetFolderFilePath(kTemporaryFolder, kCheckLogName, &path))
        return 0;
    std::FILE* log = OpenDrawingFile(kPlainTextRead, kModeRead, path.Text(), nullptr);
    if (!log)
        return 0;
    int16_t error = 0;
    char line[512];
    while (!error && std::fgets(line, sizeof line, log)) {
        // Reports spell the words in any case ("ERROR" too), so the line is folded first.
        for (char* c = line; *c; ++c)
            *c = char(std::tolower(static_cast<unsigned char>(*c)));
        if (std::strstr(line, "error"))
            error = 1;
        // This test comes after the one for errors but in the same round, so a warning in the line
        // that ends the loop still counts; warnings in later lines are not seen.
        if (warning && std::strstr(line, "warning"))
            *warning = 1;
    }
    CloseDrawingFile(log, kPlainTextRead);
    return error;
}

namespace {

// The kernel's mass properties of the placed body (selector 0 everything, 2 the volume only), taken about
// the middle of its box.
outcome BodyMassProperties(BODY* body, int selector, double& volume, SPAposition& centroid, tensor& inertia,
                           double moments[3], SPAunit_vector axes[3], double& accuracy) {
    // API_BEGIN declares `result`, and a kernel error raised before API_END ends up in it as a
    // failed outcome. The return must therefore stand after API_END.
    API_BEGIN
    SPAtransf placement;
    // A body without a transform is measured with the default placement, which is the identity.
    if (body->transform())
        placement = body->transform()->transform();
    const SPAbox box = get_body_box(body, &placement, 0);
    // The box is taken with the placement applied, so its middle lies in model space: corners at 0
    // and 10 along an axis give 5. The plane through this point, facing z, is the reference for
    // the integration.
    const SPAposition root = interpolate(0.5, box.low(), box.high());
    result = api_body_mass_pr(body, root, z_axis, selector, 0.001, volume, centroid, inertia, moments, axes,
                              accuracy, 0.0);
    API_END
    return result;
}

} // namespace

int16_t AcisGetBodyVolume(BODY* body, double* volume) {
    *volume = -1.0;
    // `volume` has already been written at this point, so it must not be null, while a null body
    // is an ordinary case that answers 0.
    if (!body)
        return 0;
    double measured = -1.0, accuracy = 0, moments[3];
    SPAposition centroid;
    tensor inertia;
    SPAunit_vector axes[3];
    // Queries that are not api_ calls run guarded, so that a kernel error becomes an outcome.
    const outcome result = BodyMassProperties(body, 2, measured, centroid, inertia, moments, axes, accuracy);
    // The preset -1.0 still standing after the call means the kernel gave no volume, even if its
    // outcome is good.
    if (!result.ok() || measured == -1.0)
        return 0;
    *volume = measured;
    return 1;
}

int16_t AcisGetMassProperties(DrawingEntity* entity, MassProperties* out) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    // `out` is written only after the kernel has succeeded, so each return of 0 leaves the
    // caller's structure as it was.
    if (!out || !kernelEntity || !is_BODY(kernelEntity))
        return 0;
    double volume = 0, accuracy = 0, moments[3] = {0, 0, 0};
    SPAposition centroid;
    tensor inertia;
    SPAunit_vector axes[3];
    const outcome result = BodyMassProperties(static_cast<BODY*>(kernelEntity), 0, volume, centroid, inertia,
                                              moments, axes, accuracy);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    out->volume = volume;
    out->centroid[0] = centroid.x();
    out->centroid[1] = centroid.y();
    out->centroid[2] = centroid.z();
    // Row and column of the tensor for each of the six stored values, in the order the structure
    // declares. Index 3, for example, reads element (1, 2), which is yz.
    const int pairs[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 0}, {0, 1}};
    for (int i = 0; i < 6; ++i)
        out->inertia[i] = inertia.element(pairs[i][0], pairs[i][1]);
    for (int i = 0; i < 3; ++i) {
        out->principalMoments[i] = moments[i];
        out->principalAxes[i][0] = axes[i].x();
        out->principalAxes[i][1] = axes[i].y();
        out->principalAxes[i][2] = axes[i].z();
    }
    out->accuracy = accuracy;
    return 1;
}

int16_t AcisCheckDrawingEntity(DrawingEntity* entity) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    return kernelEntity ? AcisCheckBody(kernelEntity) : 0;
}

int16_t AcisCheckDrawingEntityLog(DrawingEntity* entity, int16_t* warning, std::FILE* file) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    return kernelEntity ? AcisCheckEntity(kernelEntity, warning, file) : 0;
}

int16_t AcisCheckTolerantEdges(DrawingEntity* entity, double* largest, int32_t* count) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    // The outputs are cleared only after the kernel entity is found, so without one they keep the
    // caller's values.
    if (largest)
        *largest = 0;
    if (count)
        *count = 0;
    ENTITY_LIST edges;
    if (!api_get_tedges(kernelEntity, edges).ok() || edges.count() == 0)
        return 1;
    if (count)
        *count = edges.count();
    for (int i = 0; i < edges.count(); ++i) {
        double tolerance = 0;
        // An edge whose tolerance cannot be worked out still counts in `count` but has no say in
        // the largest. Tolerances of 0.002, 0.01 and 0.005 give 0.01.
        if (api_calculate_edge_tolerance(static_cast<EDGE*>(edges[i]), tolerance).ok() && largest &&
            tolerance > *largest)
            *largest = tolerance;
    }
    return 1;
}

int16_t AcisCountFacesAndEdges(DrawingEntity* entity, int32_t* faces, int32_t* edges) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 1;
    ENTITY_LIST faceList, edgeList;
    api_get_faces(kernelEntity, faceList);
    api_get_edges(kernelEntity, edgeList);
    if (faces)
        *faces = faceList.count();
    if (edges)
        *edges = edgeList.count();
    return 1;
}

int16_t AcisKernelEntityArea(ENTITY* entity, double* area) {
    double measured = 0, accuracy = 0;
    // `area` is written only on success; a caller that wants 0 on failure has to set it, as
    // AcisGetEntityArea does.
    if (!entity || !area || !api_ent_area(entity, 0.001, measured, accuracy).ok())
        return 0;
    *area = measured;
    return 1;
}

int16_t AcisGetEntityArea(DrawingEntity* entity, double* area) {
    if (!area)
        return 0;
    *area = 0;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (kernelEntity && AcisKernelEntityArea(kernelEntity, area))
        return 1;
    *area = 0;
    return 0;
}

// A null face or a failed query gives 0, just like a face without edges. Each edge is added once,
// so the seam of a cylinder's side counts a single time although the face runs along it twice. A
// rectangle of 3 by 4 gives 14.
double AcisFacePerimeter(FACE* face) {
    ENTITY_LIST edges;
    if (!face || !api_get_edges(face, edges).ok())
        return 0;
    double sum = 0;
    for (int i = 0; i < edges.count(); ++i)
        sum += AcisEdgeLength(static_cast<EDGE*>(edges[i]));
    return sum;
}

// Finds a face in one of two ways, then measures it in one of two ways. An entity with kernel
// faces uses its first face; otherwise a wire is made from the entity and covered with a temporary
// sheet. That sheet owns the face, so it may be deleted only after the last measurement.
int16_t AcisGetPlanarFaceProperties(DrawingEntity* entity, const Vec3* normal, PlanarAreaProperties* out) {
    if (!entity || !out)
        return 0;
    FACE* face = nullptr;
    BODY* cover = nullptr; // the sheet made for a curve, deleted at the end
    SPAtransf placement;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    ENTITY_LIST faces;
    if (kernelEntity && api_get_faces(kernelEntity, faces).ok() && faces.count() > 0) {
        face = static_cast<FACE*>(faces[0]);
        // The placement is needed because the centroid comes back in the body's own space. A face
        // from a covered wire keeps the identity.
        if (is_BODY(kernelEntity) && static_cast<BODY*>(kernelEntity)->transform())
            placement = static_cast<BODY*>(kernelEntity)->transform()->transform();
    } else {
        Vec3 plane{0, 0, 1};
        // The normal is settled before the wire is made, so failing here leaves no sheet to
        // delete.
        if (normal)
            plane = *normal;
        else if (!GetEntityNormal(entity, &plane))
            return 0;
        if (!AcisMakeWire(entity, &cover))
            return 0;
        // The wire already exists when covering fails, so it has to be deleted on this way out.
        if (!AcisCoverWires(cover, plane, &face) || !face) {
            api_del_entity(cover);
            return 0;
        }
    }
    int16_t measured = 0;
    if (face->geometry() && face->geometry()->equation().type() == plane_type) {
        double area = 0, first = 0, second = 0, accuracy = 0;
        SPAposition centroid;
        SPAunit_vector firstAxis, secondAxis;
        // When the kernel fails here, `out` stays as it was and 0 is returned, but the sheet is
        // still deleted below.
        if (api_planar_face_pr(face, 0.001, area, centroid, first, second, firstAxis, secondAxis, accuracy)
                .ok()) {
            const SPAposition placed = centroid * placement;
            *out = PlanarAreaProperties{area,
                                        {placed.x(), placed.y(), placed.z()},
                                        first,
                                        second,
                                        {firstAxis.x(), firstAxis.y(), firstAxis.z()},
                                        {secondAxis.x(), secondAxis.y(), secondAxis.z()},
                                        AcisFacePerimeter(face)};
            measured = 1;
        }
    } else {
        *out = PlanarAreaProperties{};
        // The structure was zeroed just before, so the centroid, moments and axes of a face that
        // is not planar read as 0.
        AcisKernelEntityArea(face, &out->area);
        out->perimeter = AcisFacePerimeter(face);
        measured = 1;
    }
    if (cover)
        api_del_entity(cover);
    return measured;
}

int16_t AcisTestPointAgainstEntity(const Vec3& point, DrawingEntity* entity) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 1;
    // The point has to be a kernel entity for this test. It belongs to this function and is
    // deleted once the relation is known.
    auto* at = new APOINT(SPAposition(point.x, point.y, point.z));
    // The test is a looser one than the kernel's own resolution: points placed on a surface by the
    // program lie within 0.001 of it.
    const double resolution = SPAresabs;
    // SPAresabs is a global of the kernel, used by its other calls too, so the saved value must be
    // put back straight after the test and before any return.
    SPAresabs = 0.001;
    point_entity_rel relation = point_unknown_entity;
    const outcome result = api_ptent_rel(at, kernelEntity, relation);
    SPAresabs = resolution;
    api_del_entity(at);
    // Only a successful test that says "off" gives 0. A point on the surface, inside, of unknown
    // relation or with a failed test gives 1. A point 0.0005 outside a face counts as on it, one
    // 0.002 outside as off.
    return result.ok() && relation == point_off_entity ? 0 : 1;
}
