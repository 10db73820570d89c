// The status-word entry points over the entity classes and the layer tree.
#include "Foundation/EntityBuilders.h"

#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Foundation/String.h"
#include "Foundation/TextCompare.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"

#include <cmath>
#include <new>

namespace {

constexpr double kPointRange = 2147483647.0;

int32_t* Report(int32_t* status, bool ok) {
    *status = ok ? 0 : -1;
    return status;
}

} // namespace

int32_t* MakeLineEntity(int32_t* status, const Vec3& p0, const Vec3& p1, DrawingEntity** out) {
    if (!out)
        return Report(status, false);
    *out = new (std::nothrow) LineEntity(p0, p1);
    return Report(status, *out != nullptr);
}

int32_t* MakePolylineEntity(int32_t* status, const Vec3* points, int32_t n, DrawingEntity** out) {
    if (!out || !points || n <= 0)
        return Report(status, false);
    auto* line = new (std::nothrow) LineEntity;
    if (line)
        line->SetPoints(points, n);
    *out = line;
    return Report(status, line != nullptr);
}

int32_t* MakePointEntity(int32_t* status, const Vec3& point, DrawingEntity** out) {
    if (!out || std::fabs(point.x) + std::fabs(point.y) + std::fabs(point.z) >= kPointRange)
        return Report(status, false);
    *out = new (std::nothrow) PointEntity(&point);
    return Report(status, *out != nullptr);
}

int32_t* MakeGroupEntity(int32_t* status, const char16_t* name, DrawingEntity** out) {
    if (!out)
        return Report(status, false);
    auto* group = new (std::nothrow) GroupEntity;
    if (group && name)
        CopyWideN(group->block.groupTitle, name, kGroupTitleUnits);
    *out = group;
    return Report(status, group != nullptr);
}

int32_t* AttachToOwnerEntity(int32_t* status, DrawingEntity* member, DrawingEntity* owner) {
    if (!member || !owner)
        return Report(status, false);
    CreateLink(member, owner, kLinkGroupMember, 0, kLinkDependent);
    member->attributes.groupSubtype = owner->attributes.subtype;
    member->attributes.ownerState = kOwnerConsumed;
    return Report(status, true);
}

int32_t* GetLineEndPoints(int32_t* status, Vec3* first, Vec3* second, DrawingEntity* line) {
    const bool has = line && line->points && line->pointCount > 1;
    if (first)
        *first = has ? line->points[0] : Vec3{0, 0, 0};
    if (second)
        *second = has ? line->points[1] : Vec3{0, 0, 0};
    return Report(status, line != nullptr);
}

int32_t* GetEntityFirstPoint(int32_t* status, Vec3* point, DrawingEntity* entity) {
    if (point)
        *point = entity && entity->points && entity->pointCount > 0 ? entity->points[0] : Vec3{0, 0, 0};
    return Report(status, entity != nullptr);
}

int32_t* GetEllipseGeometry(int32_t* status, Vec3* centre, Vec3* axisEnd, double* ratio, double* start,
                            double* end, DrawingEntity* entity) {
    if (!entity || entity->Kind() != 13 || !centre || !axisEnd || !ratio || !start || !end)
        return Report(status, false);
    const auto* ellipse = static_cast<const EllipseEntity*>(entity);
    const double rx = ellipse->majorRadius, ry = ellipse->minorRadius;
    *centre = ellipse->center;
    *start = ellipse->startAngle;
    *end = ellipse->endAngle;
    *ratio = ry / rx;
    Vec3 arm;
    if (*ratio <= 1) {
        ScaleToLength(arm, ellipse->xAxis, rx);
    } else {
        *ratio = rx / ry;
        ScaleToLength(arm, ellipse->yAxis, ry);
        *start -= 90;
        *end -= 90;
    }
    *axisEnd = *centre + arm;
    return Report(status, true);
}

int32_t* SetEntityColor(int32_t* status, DrawingEntity* entity, const RgbColor& color) {
    if (entity)
        entity->SetColor(color);
    return Report(status, entity != nullptr);
}

int32_t* GetEntityColor(int32_t* status, DrawingEntity* entity, RgbColor* color) {
    if (color) {
        *color = RgbColor{};
        if (entity)
            entity->attributes.lineAttributes.GetColor(color);
    }
    return Report(status, entity != nullptr);
}

uint16_t FindLayerIdByName(const char16_t* name) {
    if (!name || !gLayers)
        return kNoLayer;
    return gLayers->FindLayerByNameAny(String(name), true, 0xffff);
}

int32_t* SetLayerVisibleByName(int32_t* status, const char16_t* name, bool visible) {
    const uint16_t id = FindLayerIdByName(name);
    if (id == kNoLayer)
        return Report(status, false);
    gLayers->SetLayerVisible(id, visible);
    return Report(status, true);
}

int32_t* CreateLayerIfMissing(int32_t* status, const char16_t* name, bool visible, bool locked,
                              int colorIndex) {
    if (gLayers && name && FindLayerIdByName(name) == kNoLayer) {
        const String text(name);
        const uint16_t id = gLayers->CreateLayer(&text, kRootLayer, true);
        if (id != kNoLayer && id != 0) {
            gLayers->SetLayerVisible(id, visible);
            gLayers->SetLayerLocked(id, locked);
            gLayers->SetLayerColorIndex(id, colorIndex);
        }
    }
    return Report(status, FindLayerIdByName(name) != kNoLayer);
}
