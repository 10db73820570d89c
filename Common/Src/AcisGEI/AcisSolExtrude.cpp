// Solids swept straight from a profile: the drafted polygon prism.
#include "AcisGEI/AcisSol.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSrf.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

} // namespace

int16_t AcisExtrudePolygonSolid(SolidEntity* solid) {
    if (!solid)
        return 0;
    double draft = solid->paramValues[1] * kRadiansPerDegree;
    const Vec3 normal = solid->yAxis;
    Vec3 sweep;
    ScaleToLength(sweep, normal, solid->paramValues[0]);

    // An outline that cannot become a face is not the user's kernel failure to hear about: only the
    // sweep reports.
    const int16_t reports = gAcisReportErrors;
    gAcisReportErrors = 0;
    BODY* body = nullptr;
    FACE* face = nullptr;
    bool covered = AcisMakeWireFromPoints(solid->points, solid->pointCount, 1, &body) &&
                   AcisCoverWires(body, normal, &face);
    gAcisReportErrors = reports;
    if (!covered) {
        if (body)
            api_del_entity(body);
        return 0;
    }
    // The draft is taken against the face's normal: a face that came out facing away from the outline's
    // normal sweeps with the draft turned round, so that the slab widens the same way either way.
    if (face->geometry()->identity(2) == PLANE_TYPE) {
        const SPAunit_vector n = planar_face_normal(face);
        Vec3 faceNormal, unit = normal;
        AcisMakePoint(faceNormal, n.x(), n.y(), n.z());
        unit.Normalize(unit);
        if (Dot(faceNormal, unit) < 0)
            draft = -draft;
    }
    const outcome result = api_sw_face_vec(face, 0, SPAvector(sweep.x, sweep.y, sweep.z), draft, 2);
    if (!result.ok())
        return AcisBindOrReport(result, solid, body);
    double volume = 0;
    AcisGetBodyVolume(body, &volume);
    if (volume < 1e-14)
        api_reverse_body(body);
    if (!AcisCheckBody(body)) {
        api_del_entity(body);
        return 0;
    }
    return AcisAttachBody(solid, body, 0);
}
