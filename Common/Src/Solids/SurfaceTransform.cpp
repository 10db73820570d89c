// The surface's transform: marked control points moved, or the body, its points, facets and display curves
// moved together; and its transformed copies.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Model/TransformedCopy.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SurfaceEntity.h"

namespace {

// The transformed copy: rebuilt from its source through the transform its link carries.
constexpr uint8_t kSurfaceTransformedCopy = 22;

bool Interrupted() {
    return gAppState && gAppState->interruptCode == 333;
}

// The two directions turned and the points moved by the transform.
void TransformSurfacePlacement(SurfaceEntity* surface, const Transform& transform) {
    Vec3 axes[2] = {surface->xAxis, surface->yAxis};
    RotateDirections(2, axes, transform);
    surface->xAxis = axes[0];
    surface->yAxis = axes[1];
    if (surface->points && surface->pointCount > 0)
        TransformPoints(surface->pointCount, surface->points, transform);
}

// The values of the data record a copy takes over: not its lists, face list, grid, tables or body.
void CopyRecordValues(SurfaceEntity* to, const SurfaceEntity* from) {
    to->constructionValue = from->constructionValue;
    to->bodyIndex = from->bodyIndex;
    to->optionA = from->optionA;
    to->optionB = from->optionB;
    to->isoLinesU = from->isoLinesU;
    to->isoLinesV = from->isoLinesV;
    to->xAxis = from->xAxis;
    to->yAxis = from->yAxis;
    for (int i = 0; i < 7; ++i)
        to->paramValues[i] = from->paramValues[i];
    to->reversed = from->reversed;
    to->displayStyle = from->displayStyle;
    to->silhouetteTicks = from->silhouetteTicks;
    to->viewStamp = from->viewStamp;
}

} // namespace

void SurfaceEntity::Transform(int mode, const ::Transform& transform, void*) {
    if (vertexMarkCount <= 0)
        mode = 2;
    if (mode == 1) {
        // The marked control points move by the transform's offset; the first mark past the points ends it.
        const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            const int32_t v = vertexMarks[i].vertex;
            if (v < 0 || v >= pointCount)
                break;
            points[v] = points[v] + offset;
        }
        ApplyControlPoints();
    } else if (mode == 2 || mode == 3) {
        const int16_t kind = transform.GetKind();
        // A mirror's facets are not mapped in place: their points go across now and the surface is
        // rebuilt below; the normals would come out reversed, so they are left for the rebuild.
        if (kind == kTransformMirror && faceList)
            for (int i = 0; i < faceList->GetFaceCount(); ++i)
                TransformFloatPoints(faceList->GetPointCount(i), faceList->GetFacePoints(i), transform);
        TransformSurfacePlacement(this, transform);
        if (attributes.subtype == kSurfaceTransformedCopy)
            UpdateCopyTransform(this, transform);
        else
            TransformBody(transform);
        if (Interrupted())
            return;
        if (kind != kTransformMirror && TransformFacets(transform, true))
            return;
    }
    // A stopped command leaves the surface where the stop found it, without a rebuild.
    if (Interrupted())
        return;
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

int16_t SurfaceEntity::TransformBody(const ::Transform& transform) {
    if (!body)
        return 0;
    TransformEntityBody(this, transform);
    return 1;
}

int16_t SurfaceEntity::TransformFacets(const ::Transform& transform, bool withCurves) {
    if (Interrupted())
        return 0;
    if (!TransformDisplayData(faceList, &vertexCache, &analysisArrays, ListsOf(this), transform, withCurves,
                              true))
        return 0;
    FreeFlatFacets();
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    return 1;
}

DrawingEntity* SurfaceEntity::Duplicate(const ::Transform* transform) {
    const ::Transform identity;
    const ::Transform& t = transform ? *transform : identity;
    auto* copy = new SurfaceEntity;
    CopyRecordValues(copy, this);
    delete copy->faceList;
    copy->faceList = faceList ? new FaceListClass(*faceList) : new FaceListClass;
    copy->SetPoints(points, pointCount);
    TransformSurfacePlacement(copy, t);
    copy->facetMode = 1;
    copy->attributes.CopyWithNewId(&attributes);
    copy->displayOption = displayOption; // the transparency byte
    copy->attributes.subtype = kSurfacePlain;
    AcisCopyEntityTo(this, copy, 0);
    copy->TransformBody(t);
    if (t.GetKind() != kTransformMirror && CopyDisplayDataTo(copy, &t) && copy->TransformFacets(t, false))
        return copy;
    copy->Regenerate();
    return copy;
}

int16_t SurfaceEntity::CopyDisplayDataTo(SurfaceEntity* target, const ::Transform* transform) {
    if (!target || target == this)
        return 0;
    const ::Transform identity;
    const ::Transform& t = transform ? *transform : identity;
    delete target->faceList;
    target->faceList = faceList ? new FaceListClass(*faceList) : new FaceListClass;
    target->FreeFlatFacets();
    target->facetMode = faceList && faceList->GetFaceCount() > 0 ? 0 : 1;
    target->ClearDisplayCurves();
    CopyDisplayCurves(edgeCurves, target->edgeCurves, t);
    AcisSyncEdgeCurveIds(target);
    CopyDisplayCurves(silhouetteCurves, target->silhouetteCurves, t);
    CopyDisplayCurves(isoCurves, target->isoCurves, t);
    target->viewStamp = viewStamp;
    target->silhouetteTicks = silhouetteTicks;
    target->displayState = kSurfaceDisplayBuilt;
    return 1;
}
