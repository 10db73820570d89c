// The current fill of new polygons, a polygon's own fill, and the triangulation of its filled area.
#include "Drafting/PolygonFill.h"

#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSrf.h"
#include "Drafting/AttributePopups.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Solids/FaceList.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"

#include <new>
#include <vector>

// Holds the fill that new polygons start with, changes the fill of existing ones, and triangulates
// a filled area for drawing. The two globals are read by the PolygonEntity constructor and are set
// together. BuildFillMesh has the kernel cover the outline with a sheet, takes the sheet's facets
// and copies them into a mesh that the polygon owns until its geometry or data changes.
uint8_t gCurrentFillPattern = 0;
uint8_t gFillOn = 0;

namespace {

// Null and entities of other kinds give null, so the setters below can be called on any entity and
// simply do nothing there.
PolygonEntity* FillTargetPolygon(DrawingEntity* entity) {
    return entity && entity->Kind() == kPolygonEntityKind ? static_cast<PolygonEntity*>(entity) : nullptr;
}

// A change of the polygon's own fill inside a command's undo group is recorded with the polygon's data,
// which the group's attribute record does not hold.
void RecordFillChange(PolygonEntity* polygon) {
    if (IsUndoOpen())
        polygon->RecordUndo(7, 0);
}

} // namespace

void SetCurrentFillPattern(int pattern) {
    gCurrentFillPattern = uint8_t(pattern);
    gFillOn = pattern != 0;
    // An open pattern popup is told of the new pattern, so that its marked tool agrees with the
    // fill in use; its other value is passed back unchanged.
    PopupPalette* popup = nullptr;
    if (FindPopupPalette(kFillPatternPopup, &popup) && popup)
        popup->SetCurrentTool(int16_t(gCurrentFillPattern), popup->currentValue);
}

void SetPolygonFillPattern(DrawingEntity* entity, int pattern) {
    PolygonEntity* polygon = FillTargetPolygon(entity);
    if (!polygon || pattern < 0 || pattern > 255)
        return;
    // The record has to come before the assignment, or undo would capture the new pattern. The
    // range check above keeps the value within the byte it is stored in.
    RecordFillChange(polygon);
    polygon->fillPattern = uint8_t(pattern);
    // A mesh is of use only to a filled polygon.
    if (pattern == 0)
        polygon->FreeFillMesh();
}

void SetPolygonFillColor(DrawingEntity* entity, const RgbColor& color) {
    PolygonEntity* polygon = FillTargetPolygon(entity);
    if (!polygon)
        return;
    RecordFillChange(polygon);
    polygon->fillColor = color;
}

int16_t PolygonEntity::BuildFillMesh() {
    FreeFillMesh();
    SurfaceEntity sheet;
    DynArray outline;
    outline.Append(this);
    if (!AcisCoverOrPatch(&outline, nullptr, &sheet)) {
        fillMeshFailed = true;
        return 0;
    }
    // The sheet is turned to face the same way as GetNormal, which negates the normal of a
    // reversed polygon.
    if (reversed)
        AcisReverseCurve(&sheet);
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f *facetPoints = nullptr, *normals = nullptr;
    // The facet arrays come only with all three of them.
    GetEntityFacets(&sheet, &facets, &pointCount, &facetCount, &normalCount, &facetPoints, &normals, 1);
    if (!facets || !facetPoints || pointCount <= 0 || facetCount <= 0) {
        fillMeshFailed = true;
        return 0;
    }
    // Quadrilateral facets become two triangles.
    std::vector<int32_t> triangles;
    for (int32_t f = 0; f < facetCount; ++f) {
        const int32_t* v = facets + size_t(f) * kFacetWords;
        // A negative fourth index marks a triangle. A facet with an index outside the point array
        // is skipped whole.
        const int corners = v[3] >= 0 ? 4 : 3;
        bool valid = true;
        for (int k = 0; k < corners; ++k)
            valid = valid && v[k] >= 0 && v[k] < pointCount;
        if (!valid)
            continue;
        triangles.insert(triangles.end(), {v[0], v[1], v[2]});
        // The split runs along the diagonal from the first corner: 5, 6, 7, 8 gives 5, 6, 7 and 5,
        // 7, 8.
        if (corners == 4)
            triangles.insert(triangles.end(), {v[0], v[2], v[3]});
    }
    auto* mesh = new (std::nothrow) PolygonFillMesh;
    // Running out of memory does not set fillMeshFailed, so a later drawing tries again, unlike
    // after a failed cover.
    if (!mesh)
        return 0;
    mesh->vertices = static_cast<Vec3f*>(AllocBlock(sizeof(Vec3f) * size_t(pointCount)));
    // The extra entry keeps the request above zero bytes when every facet was skipped.
    mesh->triangles = static_cast<int32_t*>(AllocBlock(sizeof(int32_t) * (triangles.size() + 1)));
    if (!mesh->vertices || !mesh->triangles) {
        FreeBlock(mesh->vertices);
        FreeBlock(mesh->triangles);
        delete mesh;
        return 0;
    }
    for (int32_t i = 0; i < pointCount; ++i)
        mesh->vertices[i] = facetPoints[i];
    for (size_t i = 0; i < triangles.size(); ++i)
        mesh->triangles[i] = triangles[i];
    mesh->vertexCount = pointCount;
    mesh->triangleCount = int32_t(triangles.size() / 3);
    Vec3 normal;
    GetNormal(normal);
    mesh->normal.FromVec3(normal);
    // The mesh is attached last, so the polygon never holds a half-filled one.
    fillMesh = mesh;
    return 1;
}
