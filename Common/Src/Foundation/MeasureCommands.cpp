// The measure and inquire commands of the Measure menu: coordinates, distances, lengths, areas,
// volumes, mass properties, interference between solids and the curve display toggles.
#include "Foundation/MeasureCommands.h"

#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/CurvatureSettingsDialog.h"
#include "Dialogs/DistanceDeltasDialog.h"
#include "Dialogs/MeasureDialogs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Dialogs/Verify3PtAngleDialog.h"
#include "Dialogs/VerifyAreaDialog.h"
#include "Dialogs/VerifyXYZDialog.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysSound.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Shell/VerifyPartCommand.h"
#include "Solids/FaceList.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/MeshEntity.h"
#include "Solids/ProfileChain.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kMeasureGroup = 137;
constexpr int kIntersectionSubtype = 202;
constexpr uint8_t kDisplayCurvatureComb = 2;
constexpr uint8_t kDisplayParameterMarks = 4;

void Prompt(uint32_t number) {
    ShowPrompt(4, 0, NumberedText(number));
}

// Commands that need a selection say so and end without one.
bool NothingSelected() {
    if (CountSelectedEntities(1) != 0)
        return false;
    Prompt(696);
    return true;
}

// The pickable, selected entities in drawing order, of the kinds the filter lets through.
template <typename Filter>
std::vector<DrawingEntity*> SelectedInOrder(Filter wanted) {
    std::vector<DrawingEntity*> out;
    if (!gDrawing)
        return out;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (entity && entity->attributes.selected && entity->IsPickable(false) && wanted(entity))
            out.push_back(entity);
    }
    return out;
}

void RefreshCurrentWindow() {
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 1);
}

// An entity shown green while a result about it is up; its own colour and selected flag come back when
// this goes, on every path out of the command. The entity's own colour is kept rather than the colour it
// shows, so that one drawn in its layer's colour does not take that colour for good.
class GreenHighlight {
public:
    GreenHighlight(DrawingEntity* entity, bool deselect)
        : mEntity(entity), mColor(entity->attributes.lineAttributes.color),
          mSelected(entity->attributes.selected) {
        mEntity->SetColorRgb(0, 255, 0);
        if (deselect)
            mEntity->attributes.selected = 0;
        mEntity->Display(1);
    }
    ~GreenHighlight() {
        mEntity->SetColor(mColor);
        mEntity->attributes.selected = mSelected;
        mEntity->Display(1);
    }
    GreenHighlight(const GreenHighlight&) = delete;
    GreenHighlight& operator=(const GreenHighlight&) = delete;

private:
    DrawingEntity* mEntity;
    RgbColor mColor;
    uint8_t mSelected;
};

String UnitName(bool trim) {
    String name;
    GetUnitName(-1, 2, name, trim);
    return name;
}

String TypeName(DrawingEntity* entity) {
    String name;
    EntityTypeName(entity->Kind(), entity->attributes.subtype, name, -1);
    return name;
}

// --- Minimum distance ---

Vec3 FirstPoint(DrawingEntity* entity) {
    return entity->pointCount > 0 ? entity->points[0] : Vec3{0, 0, 0};
}

Vec3 PlaneNormal(DrawingEntity* entity) {
    return static_cast<InfinitePlaneEntity*>(entity)->normal;
}

Vec3 Projection(const Vec3& p, DrawingEntity* plane) {
    Vec3 out;
    Vec3 normal = PlaneNormal(plane);
    ProjectPointToPlane(out, p, normal, FirstPoint(plane));
    return out;
}

double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

// The point of the line where planes (p1, n1) and (p2, n2) meet that lies nearest to `near`.
Vec3 NearestOnPlaneLine(const Vec3& p1, const Vec3& n1, const Vec3& p2, const Vec3& n2, const Vec3& near) {
    const Vec3 direction = Cross(n1, n2);
    const double d1 = Dot(n1, p1);
    const double d2 = Dot(n2, p2);
    const double n11 = Dot(n1, n1);
    const double n22 = Dot(n2, n2);
    const double n12 = Dot(n1, n2);
    const double det = n11 * n22 - n12 * n12;
    const double c1 = (d1 * n22 - d2 * n12) / det;
    const double c2 = (d2 * n11 - d1 * n12) / det;
    const Vec3 onLine{c1 * n1.x + c2 * n2.x, c1 * n1.y + c2 * n2.y, c1 * n1.z + c2 * n2.z};
    const double along = Dot(Vec3{near.x - onLine.x, near.y - onLine.y, near.z - onLine.z}, direction) /
                         Dot(direction, direction);
    return Vec3{onLine.x + along * direction.x, onLine.y + along * direction.y,
                onLine.z + along * direction.z};
}

// The closest points when one of the pair is plane-like; false when the other cannot be measured.
bool PlaneDistance(DrawingEntity* a, DrawingEntity* b, Vec3* first, Vec3* second) {
    if (a->Kind() == kInfinitePlaneKind && a->attributes.subtype == kInfinitePlaneSymbol)
        std::swap(a, b);
    if (b->GetFamily() != kInfinitePlaneKind)
        std::swap(a, b);
    *first = FirstPoint(b);
    const Vec3 planePoint = FirstPoint(b);
    const Vec3 normal = PlaneNormal(b);
    switch (a->GetFamily()) {
    case kCurveFamily: {
        Vec3 crossings[50];
        int16_t count = -50;
        if (SliceBodyWithPlane(a, planePoint, normal, crossings, &count) && count > 0) {
            *first = *second = crossings[0];
            return true;
        }
        auto* curve = static_cast<CurveEntity*>(a);
        double best = -1;
        for (int i = 0; i < 200; ++i) {
            Vec3 sample;
            if (!curve->Evaluate(1, i / 199.0, &sample, nullptr))
                continue;
            const Vec3 projected = Projection(sample, b);
            const double d = Distance(sample, projected);
            if (best < 0 || d < best) {
                best = d;
                *first = projected;
                *second = sample;
            }
        }
        return best >= 0;
    }
    case kInfinitePlaneKind: {
        const Vec3 otherNormal = PlaneNormal(a);
        const double lengths = std::sqrt(Dot(normal, normal) * Dot(otherNormal, otherNormal));
        const double cosine = lengths > 0 ? Dot(normal, otherNormal) / lengths : 1;
        if (std::fabs(cosine) > 0.9999) {
            *second = Projection(planePoint, a);
            return true;
        }
        // Planes that are not parallel meet: their distance is 0, measured at the point of their line
        // of intersection nearest to the first plane's point.
        *first = *second = NearestOnPlaneLine(planePoint, normal, FirstPoint(a), otherNormal, planePoint);
        return true;
    }
    case kPointKind:
        *first = FirstPoint(a);
        *second = Projection(FirstPoint(a), b);
        return true;
    default:
        return false;
    }
}

void DrawSegment(const Vec3& a, const Vec3& b) {
    Vec3 points[2] = {a, b};
    if (gPrefsManager && gPrefsManager->colorGroup)
        SYS_SetColorRGB(gPrefsManager->colorGroup->foreground);
    SYS_SetPen(1, 2, 1);
    DrawPolyline(2, points, nullptr, 0);
}

void MinimumDistanceCommand() {
    if (!gSelection || gSelection->recordCount < 2) {
        Prompt(1620);
        return;
    }
    DrawingEntity* a = gSelection->Record(0).entity;
    DrawingEntity* b = gSelection->Record(1).entity;
    Vec3 first, second;
    if (!a || !b || !MinimumDistancePoints(a, b, &first, &second))
        return;
    DistanceDeltas values;
    values.distance = InchesToUnit(Distance(first, second), -1);
    values.deltaX = InchesToUnit(second.x - first.x, -1);
    values.deltaY = InchesToUnit(second.y - first.y, -1);
    values.deltaZ = InchesToUnit(second.z - first.z, -1);
    DrawSegment(first, second);
    ShowDistanceDeltas(&values);
}

void VerifyDistanceTool() {
    Prompt(1626);
    DistanceDeltasDialog dialog(nullptr, 0, 1);
    dialog.RunModal();
}

void VerifyAngleTool() {
    Verify3PtAngleDialog dialog(0, 1);
    dialog.RunModal();
}

// --- Verify XYZ ---

Vec3 RecordPoint(PickRecord& record) {
    DrawingEntity* entity = record.entity;
    if (entity->Kind() == kInfinitePlaneKind || entity->Kind() == kPointKind) {
        record.pickKind = kPickVertex;
        return FirstPoint(entity);
    }
    const int32_t item = record.FirstItem();
    if (entity->Kind() == kMeshKind) {
        if (item >= 0 && item < entity->pointCount)
            return entity->points[item];
        if (item >= 0 && item < entity->floatPointCount)
            return Vec3{entity->floatPoints[item].x, entity->floatPoints[item].y,
                        entity->floatPoints[item].z};
        return Vec3{0, 0, 0};
    }
    if (record.pickKind == kPickVertex && item >= 0 && item < entity->pointCount)
        return entity->points[item];
    return record.hitPoints[0];
}

void ApplyPoint(PickRecord& record, const Vec3& point) {
    DrawingEntity* entity = record.entity;
    const int32_t item = record.FirstItem() >= 0 ? record.FirstItem() : 0;
    switch (entity->Kind()) {
    case kMeshKind:
        entity->Display(0);
        if (item < entity->pointCount)
            entity->points[item] = point;
        else if (item < entity->floatPointCount)
            entity->floatPoints[item] = Vec3f{float(point.x), float(point.y), float(point.z)};
        entity->Regenerate();
        entity->Display(1);
        return;
    case kSolidKind:
        static_cast<SolidEntity*>(entity)->MoveDefinitionPoint(1, item, point);
        return;
    case 6:
    case 33:
        return;
    default:
        if (item >= entity->pointCount)
            return;
        entity->Display(0);
        entity->points[item] = point;
        entity->Regenerate();
        entity->Display(1);
    }
}

void VerifyXyzCommand() {
    if (!gSelection)
        return;
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        PickRecord& record = gSelection->Record(i);
        if (!record.entity)
            continue;
        Vec3 point = RecordPoint(record);
        const String label = TypeName(record.entity);
        DrawPointCross(point);
        const Vec3 before = point;
        double coordinates[3] = {point.x, point.y, point.z};
        VerifyXYZDialog dialog(coordinates, label, 0, 1);
        const int16_t answer = dialog.RunModal();
        point = Vec3{coordinates[0], coordinates[1], coordinates[2]};
        if (answer == 1 && dialog.WasChanged() && record.pickKind == kPickVertex) {
            BeginUndo(NumberedText(1629).Text());
            record.entity->RecordUndo(2, 0);
            ApplyPoint(record, point);
            EndUndo();
        }
        DrawPointCross(before);
        if (answer == 0)
            return;
    }
}

// --- Lengths ---

double EntityLength(DrawingEntity* entity, int32_t* highlightedEdge) {
    switch (entity->GetFamily()) {
    case kCurveFamily:
        return static_cast<CurveEntity*>(entity)->GetLength(0, 1);
    case kSolidKind:
    case kSurfaceKind:
        if (!gSelection)
            return -1;
        for (int32_t i = 0; i < gSelection->recordCount; ++i) {
            PickRecord& record = gSelection->Record(i);
            if (record.entity != entity)
                continue;
            if (record.pickKind == kPickEdge) {
                *highlightedEdge = record.FirstItem();
                SYS_SetPen(1, 2, 1);
                AcisHighlightSubEntity(*highlightedEdge, entity, 1);
                return AcisEdgeLengthById(entity, record.FirstItem());
            }
            if (record.pickKind == kPickWhole || record.pickKind == kPickFace) {
                double sum = 0;
                for (int32_t item : record.hitItems)
                    if (item >= 0)
                        sum += AcisEdgeLengthById(entity, item);
                return sum;
            }
        }
        return -1;
    case kPolygonKind: {
        double sum = 0;
        for (int32_t i = 1; i < entity->pointCount; ++i)
            sum += Distance(entity->points[i - 1], entity->points[i]);
        return sum;
    }
    default:
        return -1;
    }
}

void LengthCommand() {
    const auto entities = SelectedInOrder([](DrawingEntity*) { return true; });
    if (entities.empty()) {
        Prompt(696);
        return;
    }
    for (DrawingEntity* entity : entities) {
        GreenHighlight green(entity, false);
        int32_t edge = -1;
        const double length = EntityLength(entity, &edge);
        bool stop = false;
        if (length != -1) {
            String text;
            entity->GetName(text);
            text += u"\n\n ";
            text += NumberedText(303);
            text += u" =  ";
            String value;
            const int16_t digits =
                gPrefsManager && gPrefsManager->unitsGroup ? gPrefsManager->unitsGroup->precision : 3;
            FormatAngleValue(length, -1, 2, digits, value, false);
            text += value;
            stop = ShowTextMessageBox(text.Text(), NumberedText(3472).Text(), 1) == 0;
            if (edge >= 0) {
                SYS_SetPen(1, 1, 1);
                AcisHighlightSubEntity(edge, entity, 1);
            }
        }
        RefreshCurrentWindow();
        if (stop)
            return;
    }
}

} // namespace

// --- Areas ---

double EntityArea(DrawingEntity* entity) {
    const int kind = entity->Kind();
    if (kind == kInfinitePlaneKind || kind == kMeshKind || kind == kSolidKind || kind == kSurfaceKind) {
        double area = 0;
        if ((kind == kSolidKind || kind == kSurfaceKind) && AcisGetEntityArea(entity, &area) && area != 0)
            return area;
        int32_t* facets = nullptr;
        int32_t pointCount = 0, facetCount = 0, normalCount = 0;
        Vec3f* points = nullptr;
        Vec3f* normals = nullptr;
        GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
        if (!facets || !points)
            return 0;
        auto corner = [&](int32_t index) {
            const Vec3f& p = points[index];
            return Vec3{p.x, p.y, p.z};
        };
        area = 0;
        for (int32_t f = 0; f < facetCount; ++f) {
            const int32_t* facet = facets + 10 * f;
            if (facet[0] < 0 || facet[1] < 0 || facet[2] < 0 || facet[0] >= pointCount ||
                facet[1] >= pointCount || facet[2] >= pointCount)
                continue;
            const Vec3 first[3] = {corner(facet[0]), corner(facet[1]), corner(facet[2])};
            area += TriangleArea(first);
            if (facet[3] != -1 && facet[3] >= 0 && facet[3] < pointCount) {
                const Vec3 second[3] = {corner(facet[1]), corner(facet[2]), corner(facet[3])};
                area += TriangleArea(second);
            }
        }
        return area;
    }
    if (kind == kPolygonKind || kind == kLineKind)
        return entity->pointCount > 2
                   ? PolygonAreaCentroid(entity->points, nullptr, entity->pointCount, nullptr)
                   : 0;
    if (kind == kCircleKind || (kind >= 11 && kind <= 13) || kind == kBSplineKind) {
        auto* curve = static_cast<CurveEntity*>(entity);
        if (kind == kCircleKind) {
            auto* circle = static_cast<CircleEntity*>(entity);
            if (circle->GetSweepAngle() == 360)
                return kPi * circle->GetRadius() * circle->GetRadius();
        }
        if (!IsCurvePlanar(entity))
            return 0;
        if (kind == kBSplineKind) {
            Vec3 start, end;
            if (entity->pointCount == 0 || !curve->Evaluate(1, 0, &start, nullptr) ||
                !curve->Evaluate(1, 1, &end, nullptr) || std::fabs(start.x - end.x) > 1e-6 ||
                std::fabs(start.y - end.y) > 1e-6 || std::fabs(start.z - end.z) > 1e-6)
                return 0;
        }
        Vec3 samples[100];
        for (int i = 0; i < 100; ++i)
            if (!curve->Evaluate(1, i / 99.0, &samples[i], nullptr))
                return 0;
        return PolygonAreaCentroid(samples, nullptr, 100, nullptr);
    }
    return 0;
}

void ShowAreaInUnits(const String& label, double area) {
    static const char16_t* const kInch[3] = {u"in2", u"ft2", u"yd2"};
    static const char16_t* const kMetric[3] = {u"mm2", u"cm2", u"m2"};
    const bool metric = IsMetricUnit(-1);
    const int16_t codes[3] = {int16_t(metric ? 4 : 1), int16_t(metric ? 5 : 2), int16_t(metric ? 6 : 8)};
    double values[3];
    for (int i = 0; i < 3; ++i)
        values[i] = SquareInchesToUnit(area, codes[i]);
    SYS_SetCursorById(0);
    const char16_t* const* units = metric ? kMetric : kInch;
    ShowVerifyArea(label.Text(), units[0], units[1], units[2], values);
}

namespace {

void AreaOfPickedPoints() {
    SYS_Beep();
    Prompt(1621);
    std::vector<Vec3> points(100);
    int32_t count = 100;
    int16_t button = 0;
    GetPointWithPreview(&count, points.data(), 1, &button, 0, nullptr);
    if (gCommandState || count < 3)
        return;
    const double area = PolygonAreaCentroid(points.data(), nullptr, count, nullptr);
    if (area != 0)
        ShowAreaInUnits(NumberedText(1622), std::fabs(area));
}

// The selected curves chained into a planar surface: 1 shown, 0 without curves, -1 failed.
int AreaOfSelectedCurves() {
    DynArray curves;
    DrawingEntity* last = nullptr;
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        DrawingEntity* entity = gSelection->Record(i).entity;
        if (entity && entity->GetFamily() == kCurveFamily) {
            curves.Append(entity);
            last = entity;
        }
    }
    if (curves.GetCount() == 0)
        return 0;
    auto* surface = new SurfaceEntity;
    surface->attributes.subtype = 36;
    if (!ChainProfileCurves(&curves, surface, nullptr, 0)) {
        delete surface;
        ShowMessageBox(1, NumberedText(3467), NumberedText(2524));
        return -1;
    }
    const double area = EntityArea(surface);
    const String label = curves.GetCount() > 1 ? NumberedText(2167) : TypeName(last);
    delete surface;
    if (area == 0)
        return 0;
    ShowAreaInUnits(label, std::fabs(area));
    return 1;
}

bool IsClosedCurve(DrawingEntity* entity) {
    return entity->GetFamily() == kCurveFamily && IsCurveClosed(entity);
}

void AreaCommand() {
    if (CountSelectedEntities(1) == 0 || !gSelection) {
        AreaOfPickedPoints();
        return;
    }
    if (AreaOfSelectedCurves() != 0)
        return;
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        DrawingEntity* entity = gSelection->Record(i).entity;
        if (!entity)
            continue;
        const int family = entity->GetFamily();
        if (!IsClosedCurve(entity) && family != 3 && family != 4 && family != 7 && family != 15)
            continue;
        const double area = EntityArea(entity);
        if (area != 0)
            ShowAreaInUnits(TypeName(entity), std::fabs(area));
    }
}

// --- Volumes and mass properties ---

void VolumeCommand() {
    const auto solids = SelectedInOrder([](DrawingEntity* e) { return e->Kind() == kSolidKind; });
    if (solids.empty()) {
        Prompt(696);
        return;
    }
    for (DrawingEntity* solid : solids) {
        GreenHighlight green(solid, true);
        RefreshCurrentWindow();
        MassProperties properties{};
        if (!AcisGetMassProperties(solid, &properties))
            continue;
        String text;
        text.Format(u" %s = ", NumberedText(2764).Text());
        String value;
        value.Format(u"%8.4lf ", CubicInchesToUnit(properties.volume, -1));
        text += value;
        text += NumberedText(4066);
        text += u". ";
        text += UnitName(true);
        if (ShowTextMessageBox(text.Text(), NumberedText(4065).Text(), 1) == 0)
            return;
    }
}

void MassPropertiesCommand() {
    if (NothingSelected())
        return;
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    DynArray solids;
    std::vector<DrawingEntity*> others;
    for (int32_t i = 0; i < selected.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(selected.At(i));
        if (entity->Kind() == kSolidKind)
            solids.Append(entity);
        else if (entity->GetFamily() != kCurveFamily)
            others.push_back(entity);
    }
    if (solids.GetCount() > 0) {
        SYS_SetCursorById(0);
        ShowMassProperties(&solids);
    }
    RefreshCurrentWindow();
    for (DrawingEntity* entity : others) {
        const int kind = entity->Kind();
        if (kind < 7 || kind > 17 || kind == 8 || kind == 11 || kind == 14)
            continue;
        GreenHighlight green(entity, true);
        PlanarAreaProperties properties{};
        if (!AcisGetPlanarFaceProperties(entity, nullptr, &properties))
            continue;
        PlanarAreaProperties converted = properties;
        converted.area = SquareInchesToUnit(properties.area, -1);
        for (int i = 0; i < 3; ++i)
            converted.centroid[i] = InchesToUnit(properties.centroid[i], -1);
        const double fourth = SquareInchesToUnit(1, -1);
        converted.firstMoment = SquareInchesToUnit(properties.firstMoment, -1) * fourth;
        converted.secondMoment = SquareInchesToUnit(properties.secondMoment, -1) * fourth;
        converted.perimeter = InchesToUnit(properties.perimeter, -1);
        RunPlanarAreaPropertiesDialog(entity, converted, UnitName(false));
    }
}

// --- Interference ---

bool HasFaces(DrawingEntity* solid) {
    int32_t faces = 0, edges = 0;
    AcisCountFacesAndEdges(solid, &faces, &edges);
    return faces > 0;
}

String SolidName(DrawingEntity* solid) {
    String name;
    GetEntityDisplayName(solid, name);
    return name;
}

} // namespace

std::vector<String> CheckInterference(const std::vector<DrawingEntity*>& solids, bool* added) {
    std::vector<String> lines;
    *added = false;
    const int32_t n = static_cast<int32_t>(solids.size());
    for (int32_t i = 0; i < n; ++i) {
        ShowProgress(NumberedText(3470), n, i + 1);
        for (int32_t j = i + 1; j < n; ++j) {
            auto* common = new SolidEntity;
            common->attributes.subtype = kIntersectionSubtype;
            const int16_t result = AcisIntersectBodies(solids[i], solids[j], common, 0);
            // The kernel's common part of two bodies that only touch is empty; the touch test before
            // it tells that case from bodies apart.
            const bool touching = result == 1 && !HasFaces(common) && common->optionWords[0] != 0;
            if (result != 1 || (!touching && !HasFaces(common))) {
                delete common;
                continue;
            }
            const String first = SolidName(solids[i]), second = SolidName(solids[j]);
            String line;
            if (touching) {
                line.Format(u"%-18s  %-18s %s.", &first, &second, NumberedText(3471).Text());
                lines.push_back(line);
                delete common;
                continue;
            }
            MassProperties properties{};
            if (!AcisGetMassProperties(common, &properties) ||
                CubicInchesToUnit(properties.volume, -1) == 0) {
                delete common;
                continue;
            }
            String volume;
            volume.Format(u"%*.*lf ", 9, 4, CubicInchesToUnit(properties.volume, -1));
            volume += UnitName(true);
            volume += u"\u00b3";
            Vec3 centroid;
            PointInchesToUnit(
                centroid, Vec3{properties.centroid[0], properties.centroid[1], properties.centroid[2]}, -1);
            common->RecordUndo(4, 0);
            gDrawing->AddEntity(common);
            const String name = SolidName(common);
            line.Format(u"%-12s  %-12s %-12s  %s  (%8.4lf, %8.4lf, %8.4lf)", &first, &second, &name, &volume,
                        centroid.x, centroid.y, centroid.z);
            lines.push_back(line);
            common->Display(1);
            *added = true;
        }
    }
    return lines;
}

namespace {

void InterferenceCommand() {
    if (gMainMenuBar && gMainMenuBar->menus) {
        MenuItem* menuItem = gMainMenuBar->menus->FindItem(kMeasureGroup * 256 + 10);
        if (menuItem && !menuItem->IsEnabled())
            return;
    }
    if (NothingSelected())
        return;
    const auto solids = SelectedInOrder([](DrawingEntity* e) { return e->Kind() == kSolidKind; });
    if (solids.size() < 2)
        return;
    BeginUndo(NumberedText(3469).Text());
    bool added = false;
    const std::vector<String> lines = CheckInterference(solids, &added);
    EndProgress(1);
    EndUndo();
    if (ShowInterferenceResults(lines) == 0 && added && gUndoList)
        gUndoList->Undo(1, 0);
}

// --- Display toggles ---

bool MarksKind(int kind) {
    return kind == 3 || kind == 4 || (kind >= 9 && kind <= 13) || (kind >= 15 && kind <= 17);
}

bool CombKind(int kind) {
    return kind == 4 || (kind >= 9 && kind <= 13) || (kind >= 15 && kind <= 17);
}

void ToggleDisplayBit(int item) {
    if (NothingSelected())
        return;
    RefreshCurrentWindow();
    const bool marks = item == 12;
    const uint8_t bit = marks ? kDisplayParameterMarks : kDisplayCurvatureComb;
    const auto entities =
        SelectedInOrder([&](DrawingEntity* e) { return marks ? MarksKind(e->Kind()) : CombKind(e->Kind()); });
    const auto first = SelectedInOrder([](DrawingEntity*) { return true; });
    const bool setAll = !first.empty() && !(first[0]->displayOption & bit);
    BeginUndo(NumberedText(marks ? 3730 : 5198).Text());
    for (DrawingEntity* entity : entities) {
        const bool on = marks ? setAll : !(entity->displayOption & bit);
        entity->RecordUndo(6, marks ? (on ? 12 : 13) : (on ? 16 : 17));
        if (!on)
            entity->Display(0);
        entity->displayOption =
            static_cast<uint8_t>(on ? entity->displayOption | bit : entity->displayOption & ~bit);
        entity->Display(1);
    }
    EndUndo();
    UpdateMeasureMenu();
}

} // namespace

bool MinimumDistancePoints(DrawingEntity* a, DrawingEntity* b, Vec3* first, Vec3* second) {
    const int familyA = a->GetFamily(), familyB = b->GetFamily();
    if (familyA == kPointKind && familyB == kPointKind) {
        *first = FirstPoint(a);
        *second = FirstPoint(b);
        return true;
    }
    if ((familyA == kPointKind && familyB == kCurveFamily) ||
        (familyA == kCurveFamily && familyB == kPointKind)) {
        DrawingEntity* point = familyA == kPointKind ? a : b;
        auto* curve = static_cast<CurveEntity*>(familyA == kPointKind ? b : a);
        Vec3 nearest{0, 0, 0};
        double parameter = 0;
        curve->ClosestPoint(0, FirstPoint(point), &nearest, nullptr, &parameter);
        *first = familyA == kPointKind ? FirstPoint(point) : nearest;
        *second = familyA == kPointKind ? nearest : FirstPoint(point);
        return true;
    }
    if (familyA == kInfinitePlaneKind || familyB == kInfinitePlaneKind)
        return PlaneDistance(a, b, first, second);
    double distance = 0;
    return AcisMinDistance(a, b, first, second, &distance) != 0;
}

void UpdateMeasureMenu() {
    if (!gMainMenuBar)
        return;
    bool pointLike = false, solid = false;
    const int32_t records = gSelection ? gSelection->recordCount : 0;
    for (int32_t i = 0; i < records; ++i) {
        PickRecord& record = gSelection->Record(i);
        const int kind = record.entity ? record.entity->Kind() : 0;
        pointLike = pointLike || record.FirstItem() != -1 || kind == kPointKind || kind == kInfinitePlaneKind;
        solid = solid || kind == kSolidKind;
    }
    gMainMenuBar->EnableItem(kMeasureGroup, 1, pointLike);
    gMainMenuBar->EnableItem(kMeasureGroup, 4, records > 1);
    gMainMenuBar->EnableItem(kMeasureGroup, 8, solid);
    const auto selected = SelectedInOrder([](DrawingEntity*) { return true; });
    const uint8_t shown = selected.empty() ? 0 : selected[0]->displayOption;
    gMainMenuBar->CheckItem(kMeasureGroup, 13, (shown & kDisplayCurvatureComb) != 0);
    gMainMenuBar->CheckItem(kMeasureGroup, 12, (shown & kDisplayParameterMarks) != 0);
    gMainMenuBar->EnableItem(kMeasureGroup, 17, records > 0);
    gMainMenuBar->EnableItem(kMeasureGroup, 22, records > 0);
    // The Analysis Display sub-menu (position 19) stays enabled: its commands say themselves when
    // nothing that they can analyse is selected.
}

void RunMeasureCommand(int item) {
    const bool toolSnap = gSnapManager && gSnapManager->IsSnapEnabled(0);
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, true);
    switch (item) {
    case 1:
        VerifyXyzCommand();
        break;
    case 2:
        VerifyAngleTool();
        break;
    case 3:
        VerifyDistanceTool();
        break;
    case 4:
        MinimumDistanceCommand();
        break;
    case 6:
        LengthCommand();
        break;
    case 7:
        AreaCommand();
        break;
    case 8:
        VolumeCommand();
        break;
    case 9:
        MassPropertiesCommand();
        break;
    case 10:
        InterferenceCommand();
        break;
    case 12:
    case 13:
        ToggleDisplayBit(item);
        break;
    case 14:
        CurvatureSettingsTool();
        break;
    case 16:
        ObjectCountsCommand();
        break;
    case 17:
        if (CountSelectedEntities(1) != 0)
            VerifyPartCommand();
        break;
    default:
        break;
    }
    ShowPrompt(5, 0, String());
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, toolSnap);
}
