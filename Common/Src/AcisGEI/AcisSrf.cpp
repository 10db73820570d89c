// Kernel operations that build and query surfaces.
#include "AcisGEI/AcisSrf.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/Vec3.h"

#include "Kernel/Api.h"

// Covers wires or planar edges with faces. A wire body is covered in place unless it already has
// faces, and its first face, if planar, is turned to agree with the given direction; loose edges
// instead yield a new body, handed over only on success.
int16_t AcisCoverWires(BODY* wire, const Vec3& direction, FACE** face) {
    *face = nullptr;
    ENTITY_LIST faces;
    // A profile that already is a sheet (a covered text) is its own cover.
    api_get_faces(wire, faces);
    if (faces.count() == 0) {
        outcome result = api_cover_wires(wire, nullptr, faces);
        if (result.ok())
            result = api_body_to_2d(wire);
        if (!result.ok()) {
            AcisReportError(result, nullptr);
            return 0;
        }
        api_get_faces(wire, faces);
    }
    if (faces.count() == 0)
        return 0;
    *face = static_cast<FACE*>(faces[0]);
    SURFACE* surface = *face ? (*face)->geometry() : nullptr;
    if (!surface)
        return 0;
    if (surface->identity(2) == PLANE_TYPE) {
        const SPAunit_vector n = planar_face_normal(*face);
        Vec3 normal;
        AcisMakePoint(normal, n.x(), n.y(), n.z());
        // A normal of (0, 0, -1) against direction (0, 0, 1) gives -1 and the face is reversed; a
        // perpendicular direction gives 0 and leaves it alone.
        if (Dot(normal, direction) < 0)
            api_reverse_face(*face);
    }
    return 1;
}

int16_t AcisCoverPlanarEdges(const ENTITY_LIST& edges, BODY** body) {
    BODY* covered = nullptr;
    ENTITY_LIST faces;
    if (!api_cover_planar_edges(edges, covered, faces, 1).ok() || !covered)
        return 0;
    *body = covered;
    return 1;
}
