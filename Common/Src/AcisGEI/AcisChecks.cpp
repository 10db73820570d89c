// Checks and properties of kernel bodies.
#include "AcisGEI/AcisChecks.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Files/FileTypes.h"
#include "Files/SystemFolders.h"
#include "Foundation/String.h"

#include "Kernel/Api.h"

#include <cstring>

namespace {

constexpr int16_t kTemporaryFolder = -6;
constexpr char16_t kCheckLogName[] = u"checkEntity.log";
constexpr int kPlainTextWrite = 17;
constexpr int kPlainTextRead = 10;
constexpr int kModeRead = 20;
constexpr int kModeWrite = 21;

} // namespace

int16_t AcisIsBodyClosed(ENTITY* body, int16_t) {
    ENTITY_LIST faces, edges;
    api_get_faces(body, faces);
    if (faces.count() == 0)
        return 0;
    api_get_edges(body, edges);
    if (edges.count() == 0) {
        if (faces.count() == 1 && !static_cast<FACE*>(faces[0])->geometry())
            return 0;
        return 1;
    }
    // This kernel has no tolerant edges, so no edge is left undecided (nor drawn).
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        if (!edge->geometry())
            continue;
        ENTITY_LIST coedges;
        api_get_coedges(edge, coedges);
        if (coedges.count() < 2)
            return 0;
    }
    return 1;
}

int16_t AcisCheckEntity(ENTITY* entity, int16_t* warning, std::FILE* file) {
    if (warning)
        *warning = 0;
    ENTITY* copy = nullptr;
    if (!entity || !api_copy_entity(entity, copy).ok() || !copy)
        return 0;
    int16_t sound = 1;
    if (file) {
        ENTITY_LIST problems;
        api_check_entity(copy, &problems, file);
        sound = problems.count() == 0 ? 1 : 0;
    } else {
        String path;
        std::FILE* log = GetFolderFilePath(kTemporaryFolder, kCheckLogName, &path)
                             ? OpenDrawingFile(kPlainTextWrite, kModeWrite, path.Text(), nullptr)
                             : nullptr;
        // Without a log there is nothing to read the verdict from: the check is skipped.
        if (log) {
            api_check_entity(copy, nullptr, log);
            CloseDrawingFile(log, kPlainTextWrite);
            int16_t warned = 0;
            sound = AcisScanCheckLog(&warned) ? 0 : 1;
            if (warning)
                *warning = warned;
        }
    }
    api_del_entity(copy);
    return sound;
}

int16_t AcisCheckBody(ENTITY* entity) {
    int16_t warning = 0;
    return AcisCheckEntity(entity, &warning, nullptr);
}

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
        if (std::strstr(line, "Error") || std::strstr(line, "error"))
            error = 1;
        if (warning && (std::strstr(line, "Warning") || std::strstr(line, "warning")))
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
    API_BEGIN
    SPAtransf placement;
    if (body->transform())
        placement = body->transform()->transform();
    const SPAbox box = get_body_box(body, &placement, 0);
    const SPAposition root = interpolate(0.5, box.low(), box.high());
    result = api_body_mass_pr(body, root, z_axis, selector, 0.001, volume, centroid, inertia, moments, axes,
                              accuracy, 0.0);
    API_END
    return result;
}

} // namespace

int16_t AcisGetBodyVolume(BODY* body, double* volume) {
    *volume = -1.0;
    if (!body)
        return 0;
    double measured = -1.0, accuracy = 0, moments[3];
    SPAposition centroid;
    tensor inertia;
    SPAunit_vector axes[3];
    // Queries that are not api_ calls run guarded, so that a kernel error becomes an outcome.
    const outcome result = BodyMassProperties(body, 2, measured, centroid, inertia, moments, axes, accuracy);
    if (!result.ok() || measured == -1.0)
        return 0;
    *volume = measured;
    return 1;
}

int16_t AcisGetMassProperties(DrawingEntity* entity, MassProperties* out) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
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
