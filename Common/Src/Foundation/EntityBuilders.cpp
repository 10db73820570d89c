// The status-word entry points over the entity classes and the layer tree.
#include "Foundation/EntityBuilders.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/TextCompare.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <new>

namespace {

constexpr double kPointRange = 2147483647.0;
constexpr double kFaceTolerance = 0.0001;
constexpr float kInPlaneAngle = 3.6e-5f;

int32_t* Report(int32_t* status, bool ok) {
    *status = ok ? 0 : -1;
    return status;
}

// The entry points take any entity; a text's own fields are only touched on a text.
TextEntity* AsText(DrawingEntity* entity) {
    return entity && entity->Kind() == kTextKind ? static_cast<TextEntity*>(entity) : nullptr;
}

CircleEntity* AsCircle(DrawingEntity* entity) {
    return entity && entity->Kind() == kCircleKind ? static_cast<CircleEntity*>(entity) : nullptr;
}

// A made entity that did not regenerate is deleted; out becomes null.
bool KeepIfRegenerated(DrawingEntity* made, DrawingEntity** out) {
    if (made && made->Regenerate() != 0) {
        *out = made;
        return true;
    }
    if (made)
        made->DeleteThis(1);
    *out = nullptr;
    return false;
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

int32_t* MakePolylineEntityFromArray(int32_t* status, const Vec3* points, int32_t n, DrawingEntity** out) {
    if (!out || !points || n <= 0)
        return Report(status, false);
    *out = new (std::nothrow) LineEntity(points, n);
    return Report(status, *out != nullptr);
}

int32_t* MakeConstructionLineEntity(int32_t* status, const Vec3& p0, const Vec3& p1, DrawingEntity** out) {
    if (!out)
        return Report(status, false);
    const double width = gCurrentView ? gCurrentView->viewMax.x - gCurrentView->viewMin.x : 0;
    // Two equal points give no direction: SetLength then answers (0, 0, 1), not scaled.
    Vec3 d = p1 - p0;
    d.SetLength(d, 2 * width);
    auto* line = new (std::nothrow) LineEntity(p0 - d, p1 + d);
    if (line) {
        line->MakeConstructionLine();
        line->Regenerate();
    }
    *out = line;
    return Report(status, line != nullptr);
}

int32_t* MakeBSplineEntity(int32_t* status, int subtype, const Vec3* points, int32_t n, DrawingEntity** out) {
    if (!out || !points || n <= 0)
        return Report(status, false);
    auto* spline = new (std::nothrow) BSplineEntity;
    if (spline) {
        spline->attributes.subtype = uint8_t(subtype);
        spline->SetPoints(points, n);
    }
    return Report(status, KeepIfRegenerated(spline, out));
}

int32_t* MakePointEntity(int32_t* status, const Vec3& point, DrawingEntity** out) {
    if (!out || std::fabs(point.x) + std::fabs(point.y) + std::fabs(point.z) >= kPointRange)
        return Report(status, false);
    *out = new (std::nothrow) PointEntity(&point);
    return Report(status, *out != nullptr);
}

int32_t* MakeTextEntity(int32_t* status, const Vec3& position, DrawingEntity** out) {
    if (!out)
        return Report(status, false);
    *out = new (std::nothrow) TextEntity(position);
    return Report(status, *out != nullptr);
}

int32_t* MakePolygonEntity(int32_t* status, const Vec3* points, int32_t n, DrawingEntity** out) {
    if (!out || !points || n <= 0)
        return Report(status, false);
    auto* polygon = new (std::nothrow) PolygonEntity;
    if (polygon) {
        polygon->SetPoints(points, n);
        polygon->attributes.subtype = 5;
        polygon->outline = 0;
        polygon->fill = 1;
    }
    return Report(status, KeepIfRegenerated(polygon, out));
}

int32_t* MakeFaceEntity(int32_t* status, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                        DrawingEntity** out) {
    if (!out)
        return Report(status, false);
    Vec3 normal;
    PlaneNormalFrom4Points(normal, p0, p1, p2, p3);
    if (normal.Length() <= kFaceTolerance)
        return Report(status, *out != nullptr);
    const int corners = PointDistance(p3, p0) < kFaceTolerance ? 3 : 4;
    const Vec3 given[4] = {p0, p1, p2, p3};
    double xyz[12], n[3] = {normal.x, normal.y, normal.z};
    for (int i = 0; i < corners; ++i) {
        xyz[3 * i] = given[i].x;
        xyz[3 * i + 1] = given[i].y;
        xyz[3 * i + 2] = given[i].z;
    }
    int32_t facet[kFacetWords] = {0, 1, 2, corners == 4 ? 3 : -1, 0, 0, 0, corners == 4 ? 0 : -1, 0, 0};
    auto* mesh = new (std::nothrow) MeshEntity;
    if (mesh && (!mesh->SetPoints(xyz, corners) || !mesh->SetNormals(n, 1))) {
        mesh->DeleteThis(1);
        mesh = nullptr;
    }
    if (mesh) {
        mesh->SetFacets(facet, 1);
        *out = mesh;
    }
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

int32_t* GetEntityPlaneNormal(int32_t* status, DrawingEntity* entity, Vec3* normal) {
    if (!entity || !normal)
        return Report(status, false);
    switch (entity->Kind()) {
    case kTextKind:
        *normal = static_cast<TextEntity*>(entity)->data.normal;
        return Report(status, true);
    case kCircleKind:
    case kEllipseKind:
        GetCurvePlane(entity, normal, nullptr);
        return Report(status, true);
    case kDimensionKind:
        if (TextEntity* first = static_cast<DimensionEntity*>(entity)->GetSubEntity(0)) {
            *normal = first->data.normal;
            return Report(status, true);
        }
        return Report(status, false);
    default:
        return Report(status, false);
    }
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

int32_t* GetCircleCentreRadius(int32_t* status, Vec3* centre, double* radius, DrawingEntity* entity) {
    const CircleEntity* circle = AsCircle(entity);
    if (centre)
        *centre = circle ? circle->GetCenter() : Vec3{0, 0, 0};
    if (radius)
        *radius = circle ? circle->GetRadius() : 0;
    return Report(status, circle != nullptr);
}

int32_t* GetArcGeometry(int32_t* status, Vec3* centre, double* radius, double* start, double* end,
                        DrawingEntity* entity) {
    const CircleEntity* circle = AsCircle(entity);
    if (!circle || !centre || !radius || !start || !end)
        return Report(status, false);
    *centre = circle->GetCenter();
    *radius = circle->GetRadius();
    circle->GetAngles(start, end);
    return Report(status, true);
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

int32_t* SetEntityLineTypeByName(int32_t* status, DrawingEntity* entity, const char16_t* name) {
    if (!entity || !name)
        return Report(status, false);
    const int16_t found = FindLinePatternByName(name);
    entity->attributes.lineAttributes.SetLineType(found < 0 ? 0 : found);
    return Report(status, found >= 0);
}

int32_t* GetEntityLineTypeName(int32_t* status, DrawingEntity* entity, String* name) {
    if (!entity || !name)
        return Report(status, false);
    return Report(status, GetLinePatternName(entity->attributes.lineAttributes.GetLineType(), *name) != 0);
}

int32_t* GetEntityLineTypeScale(int32_t* status, DrawingEntity* entity, float* scale) {
    if (!entity || !scale)
        return Report(status, false);
    *scale = float(entity->attributes.lineAttributes.GetLineTypeScale());
    return Report(status, true);
}

int32_t* SetEntityLayerByName(int32_t* status, DrawingEntity* entity, const char16_t* name) {
    if (!entity)
        return Report(status, false);
    uint16_t layer = kNoLayer;
    if (entity->Kind() == kSymbolKind && entity->attributes.subtype == 1) {
        layer = GetSymbolContentsLayer();
    } else if (gLayers && name) {
        layer = FindLayerIdByName(name);
        if (layer == kNoLayer) {
            const String text(name);
            layer = gLayers->CreateLayer(&text, kRootLayer, true);
        }
    }
    if (layer != kNoLayer && layer != kRootLayer)
        entity->SetLayer(layer);
    return Report(status, true);
}

int32_t* SetEntityLayerByNarrowName(int32_t* status, DrawingEntity* entity, const char* name) {
    if (!name)
        return SetEntityLayerByName(status, entity, nullptr);
    String wide;
    wide.AssignNarrow(name);
    return SetEntityLayerByName(status, entity, wide.Text());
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

int32_t* SetLayerVisibleByNarrowName(int32_t* status, const char* name, bool visible) {
    if (!name)
        return Report(status, false);
    String wide;
    wide.AssignNarrow(name);
    return SetLayerVisibleByName(status, wide.Text(), visible);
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

int32_t* SetTextContent(int32_t* status, const char16_t* text, DrawingEntity* entity) {
    TextEntity* target = AsText(entity);
    if (!target || !text)
        return Report(status, false);
    target->SetText(text);
    return Report(status, true);
}

int32_t* SetTextContentNarrow(int32_t* status, const char* text, DrawingEntity* entity) {
    if (!text)
        return SetTextContent(status, nullptr, entity);
    String wide;
    wide.AssignNarrow(text);
    return SetTextContent(status, wide.Text(), entity);
}

int32_t* SetTextString(int32_t* status, const char16_t* text, DrawingEntity* entity) {
    if (!text)
        return SetTextContent(status, nullptr, entity);
    int length = 0;
    while (text[length] && length < kTextStringLimit)
        ++length;
    String kept;
    kept.AppendN(text, length);
    return SetTextContent(status, kept.Text(), entity);
}

int32_t* SetTextStringNarrow(int32_t* status, const char* text, DrawingEntity* entity) {
    if (!text)
        return SetTextString(status, nullptr, entity);
    String wide;
    wide.AssignNarrow(text);
    return SetTextString(status, wide.Text(), entity);
}

int32_t* SetTextFontStyle(int32_t* status, uint8_t style, DrawingEntity* entity) {
    TextEntity* target = AsText(entity);
    if (target)
        target->data.style.style = style;
    return Report(status, target != nullptr);
}

int32_t* GetTextFontStyle(int32_t* status, uint8_t* style, DrawingEntity* entity) {
    TextEntity* target = AsText(entity);
    if (!target || !style)
        return Report(status, false);
    *style = target->GetFontStyle();
    return Report(status, true);
}

int32_t* SetTextHeight(int32_t* status, float height, DrawingEntity* entity) {
    TextEntity* target = AsText(entity);
    if (target)
        target->SetHeightF(height, true);
    return Report(status, target != nullptr);
}

int32_t* SetTextHeightDouble(int32_t* status, double height, DrawingEntity* entity) {
    return SetTextHeight(status, float(height), entity);
}

int32_t* GetTextHeight(int32_t* status, float* height, DrawingEntity* entity) {
    TextEntity* target = AsText(entity);
    if (!target || !height)
        return Report(status, false);
    target->GetHeight(height, true);
    return Report(status, true);
}

int32_t* SetTextAngle(int32_t* status, float angle, DrawingEntity* entity) {
    TextEntity* target = AsText(entity);
    if (!target)
        return Report(status, false);
    // Kept as given: importers read back exactly the angle they set.
    target->data.style.angle = angle;
    target->attributes.subtype = std::fabs(angle) >= kInPlaneAngle ? kTextInPlane : kTextPlatform;
    return Report(status, true);
}

int32_t* SetTextAngleDouble(int32_t* status, double angle, DrawingEntity* entity) {
    return SetTextAngle(status, float(angle), entity);
}

int32_t* GetTextAngle(int32_t* status, float* angle, DrawingEntity* entity) {
    TextEntity* target = AsText(entity);
    if (!target || !angle)
        return Report(status, false);
    *angle = target->data.style.angle;
    return Report(status, true);
}
