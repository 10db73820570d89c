// Curvatures of kernel bodies.
#include "AcisGEI/AcisCurvature.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/Vec3.h"
#include "Solids/DisplayCaches.h"
#include "Solids/FaceList.h"

#include "Kernel/Api.h"
#include "Kernel/SurfaceCurvature.h"

namespace {

// The body's own placement, or the identity.
SPAtransf BodyPlacement(ENTITY* body) {
    if (TRANSFORM* transform = static_cast<BODY*>(body)->transform())
        return transform->transform();
    return SPAtransf();
}

} // namespace

void AcisVertexCurvatures(DrawingEntity* entity, int32_t count, CurvatureRecord* records,
                          const Vec3f* points) {
    if (!entity || count <= 0 || !records || !points)
        return;
    ENTITY* body = AcisGetEntity(entity);
    FaceListClass* faces = FaceListOf(entity);
    if (!body || !is_BODY(body) || !faces)
        return;
    // The facet points lie in the drawing; the surfaces are evaluated in the body's own coordinates.
    const SPAtransf toBody = BodyPlacement(body).inverse();
    // The points come face after face in the face list's order, as the entity's facets are joined.
    int32_t base = 0;
    for (int f = 0; f < faces->GetFaceCount() && base < count; ++f) {
        const int32_t n = faces->GetPointCount(f);
        auto* face = static_cast<FACE*>(AcisFindFaceById(body, faces->GetFaceId(f), 0));
        SURFACE* geometry = face && is_FACE(face) ? face->geometry() : nullptr;
        for (int32_t i = base; i < base + n && i < count; ++i) {
            records[i] = CurvatureRecord{0, 0};
            if (!geometry)
                continue;
            const surface& equation = geometry->equation();
            const SPAposition at = SPAposition(points[i].x, points[i].y, points[i].z) * toBody;
            double k1 = 0, k2 = 0;
            if (!surface_prin_curv(equation, equation.param(at), k1, k2))
                continue;
            // Curvatures follow the face's outward side: a reversed face turns their signs, and the
            // greater one stays first.
            records[i] = face->sense() == REVERSED ? CurvatureRecord{-k2, -k1} : CurvatureRecord{k1, k2};
        }
        base += n;
    }
}
