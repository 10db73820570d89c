// The section of an entity's facets by a plane.
#include "Solids/SurfaceEntity.h"

#include "Solids/MeshEntity.h"

#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/FacetSection.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Solids/FaceList.h"

int16_t SectionFacetsWithPlane(const Vec3& point, const Vec3& normal, DrawingEntity* entity, DynArray* out) {
    if (!entity || !out)
        return 0;
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f* points = nullptr;
    Vec3f* normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    Vec3* section = nullptr;
    int32_t count = 0;
    SectionFacetsByPlane(facets, points, facetCount, pointCount, point, normal, &section, &count);
    int16_t made = 0;
    if (count > 1) {
        auto* line = new LineEntity;
        line->attributes.subtype = kLineSegmentPairs;
        line->SetPoints(section, count);
        line->Regenerate();
        line->Draw(1);
        out->Append(line);
        made = 1;
    }
    FreeBlock(section);
    return made;
}

int16_t MeshEntity::SectionByPlane(DrawingEntity* mesh, const Vec3& point, const Vec3& normal,
                                   DynArray* out) {
    return SectionFacetsWithPlane(point, normal, mesh, out);
}
