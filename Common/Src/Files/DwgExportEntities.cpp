// The DWG/DXF export's layer, line-type, curve and polygon writers.
#include "Files/DwgExport.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Curves/EllipseEntity.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Foundation/WideText.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/LayerTree.h"

#include <cmath>
#include <cstring>

// Turns the drawing's layers, line patterns, curves and polygons into records and entities of the
// kit database. DwgWriteLayers and DwgWriteLineTypes fill the tables; DwgFindLinetypeId looks line
// types up there by name, so the table has to be filled first. An entity writer builds a kit
// object and hands it, with the source entity, to DwgSetCommonProperties. Curve writers fall back
// on one another: a partial circle goes to the arc writer, a conic or partial ellipse ends up at
// the B-spline writer, and the R12 layout gets polylines where it has no matching entity. A curve
// that cannot be converted is left out and the writer still answers true.
int32_t gDwgLayerNameCounter = 0;

namespace {

// Pi / 180. Angles stay in degrees throughout the curve code and are converted only when stored in
// a kit arc or ellipse: 90 becomes about 1.5708.
constexpr double kDegreesToRadians = 0.017453292519943295;
// Layer names are written in at most 267 bytes; the line types' texts in at most 255.
constexpr size_t kLayerNameBytes = 267;
constexpr size_t kLinetypeTextBytes = 255;

// Also used for directions such as normals, axes and tangents, since it copies the three
// components without any offset or scaling.
OdGePoint3d KitPoint(const Vec3& p) {
    return {p.x, p.y, p.z};
}

// R12 has neither a spline nor an ellipse entity, so the curve writers ask this before they choose
// what to build.
bool IsVersionR12() {
    return gDwgExportVersion == kDwgVersionR12;
}

// Writes the simplified B-spline of a curve in its place; nothing when the simplification is not one.
void WriteSimplified(DrawingEntity* entity, OdDbDatabase& database) {
    CurveEntity* simplified = nullptr;
    // Both the result and the pointer are tested, because the code below uses the new curve
    // without a further check.
    if (!SimplifyCurve(static_cast<CurveEntity*>(entity), &simplified, 1) || !simplified)
        return;
    // The simplified curve belongs to this function. The guard deletes it on every way out, also
    // when a kit call throws.
    struct Owner {
        CurveEntity* curve;
        ~Owner() { curve->DeleteThis(1); }
    } owner{simplified};
    if (simplified->Kind() != kBSplineKind)
        return;
    // From here on the simplified curve stands in for the original, so it must carry the
    // original's properties before DwgWriteBSpline passes it to DwgSetCommonProperties.
    CopyEntityProperties(entity, simplified);
    DwgWriteBSpline(simplified, database);
}

} // namespace

// The limit counts bytes, not characters. Text that cannot be converted gives an empty string.
std::string DwgUtf8(const String& text, size_t limit) {
    char* bytes = text.ToUtf8(nullptr, -1);
    // kUtf8TooSmall is a marker and not a buffer, so it is neither read here nor freed below. A
    // real buffer is copied first and then released with MemFree.
    std::string out = bytes && bytes != kUtf8TooSmall ? bytes : "";
    if (bytes && bytes != kUtf8TooSmall)
        MemFree(bytes);
    // Cut before a character's continuation bytes so that the text stays valid UTF-8.
    if (out.size() > limit) {
        // The text is longer than the limit, so out[end] exists. With a limit of 255 and a
        // two-byte character at bytes 254 and 255, byte 255 is a continuation byte; end steps back
        // to 254 and the whole character is dropped.
        size_t end = limit;
        while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
            --end;
        out.resize(end);
    }
    return out;
}

// --- layers ---

void DwgSanitizeLayerName(String& name) {
    // Each UTF-16 unit gives exactly one unit of output, so the length is kept: "Wall/Tür 1"
    // becomes "Wall_T_r_1". Different names can become equal this way, which is why DwgWriteLayers
    // makes them unique afterwards.
    String out;
    for (int i = 0; i < name.Length(); ++i) {
        const char16_t c = name.Text()[i];
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                          c == u'$' || c == u'-' || c == u'_';
        // The second element ends the one-character string that the append below reads.
        const char16_t one[2] = {kept ? c : u'_', 0};
        out += one;
    }
    // Layer "0" exists in every DWG drawing and has a special meaning there, so a layer of that
    // name is written as "0_".
    if (out == String(u"0"))
        out += u"_";
    name = out;
}

// Makes a single attempt. False means that the name clashed and was changed but not yet entered,
// so the caller has to call again until the answer is true. Names that differ only in case count
// as equal, as they do in a DWG layer table.
bool DwgMakeNameUnique(std::vector<String>& used, String& name) {
    for (const String& other : used) {
        if (CompareStringsNoCase(other.Text(), name.Text()) == 0) {
            name += u"_";
            // The counter rises with each clash and is shared by all names. With "Walls" taken and
            // the counter at 0 the name becomes "Walls_0"; if that is taken too, the next try is
            // "Walls_0_1".
            name.AppendInt(gDwgLayerNameCounter++);
            return false;
        }
    }
    used.push_back(name);
    return true;
}

void DwgWriteLayers(OdDbDatabase& database) {
    if (!gLayers)
        return;
    std::vector<String> used;
    for (uint16_t id = gLayers->FirstLayer(kAllLayerTypes, true, -1); id != kNoLayer;
         id = gLayers->NextLayer(id, kAllLayerTypes, true, -1)) {
        if (id == kRootLayer)
            continue;
        int32_t ownFree = 0, totalFree = 0, ownOwned = 0, totalOwned = 0;
        gLayers->CountLayerEntities(id, &ownFree, &totalFree, &ownOwned, &totalOwned, false);
        // Only the total of free entities decides. A layer without any gets no record and no entry
        // in gDwgExportLayers.
        if (totalFree <= 0)
            continue;
        OdDbLayerTableRecord record;
        String name;
        gLayers->GetLayerPathName(id, name, nullptr);
        // Cleaning comes before the uniqueness test, since it is the cleaned names that can
        // collide.
        DwgSanitizeLayerName(name);
        while (!DwgMakeNameUnique(used, name)) {
        }
        record.name = DwgUtf8(name, kLayerNameBytes);
        if (gLayers->UsesLayerColor(id)) {
            RgbColor colour{0, 255, 0};
            gLayers->GetLayerColor(id, colour);
            record.color.setRGB(colour.red, colour.green, colour.blue);
        } else {
            record.color.setRGB(255, 255, 255);
        }
        record.locked = gLayers->IsLayerLocked(id);
        record.frozen = false;
        record.off = !gLayers->IsLayerVisible(id);
        const OdDbObjectId recordId = database.addLayer(record);
        // Pairs the drawing's layer id with the kit's record id and the name as written, which can
        // differ from the layer's path name after cleaning and suffixing.
        if (gDwgExportLayers)
            gDwgExportLayers->push_back({id, recordId, record.name});
    }
}

// --- line types ---

OdDbObjectId DwgAddLinetype(OdDbDatabase& database, const std::string& name, const std::string& description,
                            double patternLength, const std::vector<double>& dashes) {
    // The description is not part of the record as it is added. It is put into the database's own
    // record afterwards, found by the id that addLinetype gave.
    OdDbLinetypeTableRecord record;
    record.name = name;
    record.patternLength = patternLength;
    record.dashes = dashes;
    const OdDbObjectId id = database.addLinetype(record);
    for (auto& written : database.linetypes())
        if (written.id == id)
            written.comments = description;
    return id;
}

void DwgWriteLineTypes(OdDbDatabase& database) {
    const int count = GetLinePatternCount();
    for (int i = 0; i < count; ++i) {
        const double f = DwgExportUnitFactor();
        String name, description;
        GetLinePatternNames(i, name, description);
        UniqueLinePatternName(i, name);
        // A solid line needs no dash pattern, and a pattern without a name could not be looked up
        // by DwgFindLinetypeId.
        if (name.IsEmpty() || name == String(u"SOLID"))
            continue;
        const std::string utf8Name = DwgUtf8(name, kLinetypeTextBytes);
        const std::string utf8Description = DwgUtf8(description, kLinetypeTextBytes);
        // A dash of length zero is a dot and a negative value is a gap. The pattern is therefore
        // one dot and one gap, 0.125 long in all before the unit factor.
        if (name == String(u"DOT")) {
            DwgAddLinetype(database, utf8Name, utf8Description, 0.125 * f, {0.0, -0.125 * f});
            continue;
        }
        const LinePatternEntry& entry = gLinePatterns[i];
        const int n = static_cast<int>(entry.dashCount);
        // One value alone cannot form a dash followed by a gap, so such entries get no record.
        if (n <= 1)
            continue;
        std::vector<double> dashes;
        double length = 0;
        // The second bound keeps the read within kMaxDashValues even when dashCount is larger.
        for (int j = 0; j < n && j < kMaxDashValues; ++j) {
            dashes.push_back(entry.dashValues[j] * f);
            // Gaps are negative, so the length adds up magnitudes: 0.5 and -0.25 give 0.75. The
            // sum stays unscaled here and takes the factor once, in the call below, while the
            // dashes are scaled one by one.
            length += std::fabs(entry.dashValues[j]);
        }
        DwgAddLinetype(database, utf8Name, utf8Description, length * f, dashes);
    }
}

// Compares the name exactly, cut to the same limit that DwgWriteLineTypes uses. If no record
// matches, the kit entity keeps the line type it has; the answer is true in both cases.
bool DwgFindLinetypeId(DrawingEntity* entity, OdDbEntity* kitEntity, OdDbDatabase& database) {
    String name;
    GetLinePatternName(entity->attributes.lineAttributes.lineType, name);
    const std::string utf8 = DwgUtf8(name, kLinetypeTextBytes);
    for (const auto& record : database.linetypes())
        if (record.name == utf8) {
            kitEntity->setLinetype(record.id);
            return true;
        }
    return true;
}

// --- curves ---

bool DwgWritePoint(DrawingEntity* entity, OdDbDatabase& database) {
    if (entity->pointCount < 1 || !entity->points)
        return true;
    auto point = std::make_unique<OdDbPoint>();
    point->position = KitPoint(entity->points[0]);
    DwgSetCommonProperties(entity, std::move(point), database);
    return true;
}

bool DwgWritePolyline(DrawingEntity* entity, OdDbDatabase& database) {
    // A missing point array counts as no points. Two points become a plain line, more become a
    // polyline, and fewer write nothing.
    const int32_t n = entity->points ? entity->pointCount : 0;
    if (n == 2) {
        auto line = std::make_unique<OdDbLine>();
        line->start = KitPoint(entity->points[0]);
        line->end = KitPoint(entity->points[1]);
        DwgSetCommonProperties(entity, std::move(line), database);
    } else if (n > 2) {
        DwgWritePolyline3d(entity, database, true);
    }
    return true;
}

void DwgWritePolyline3d(DrawingEntity* entity, OdDbDatabase& database, bool doublePoints) {
    if (doublePoints && entity->attributes.subtype == 2) {
        for (int32_t i = 0; entity->points && i + 1 < entity->pointCount; i += 2) {
            auto line = std::make_unique<OdDbLine>();
            line->start = KitPoint(entity->points[i]);
            line->end = KitPoint(entity->points[i + 1]);
            DwgSetCommonProperties(entity, std::move(line), database);
        }
        return;
    }
    // The flag picks which of the entity's two point arrays is walked. Polygons and R12 ellipses
    // come here with false and so use the single-precision points.
    auto polyline = std::make_unique<OdDb3dPolyline>();
    if (doublePoints) {
        for (int32_t i = 0; entity->points && i < entity->pointCount; ++i)
            polyline->appendVertex(KitPoint(entity->points[i]));
    } else {
        for (int32_t i = 0; entity->floatPoints && i < entity->floatPointCount; ++i)
            polyline->appendVertex(KitPoint(FloatPoint(entity, i)));
    }
    DwgSetCommonProperties(entity, std::move(polyline), database);
}

bool DwgWriteCircle(DrawingEntity* entity, OdDbDatabase& database) {
    auto* circle = static_cast<CircleEntity*>(entity);
    // The tolerance is in degrees: a sweep of 359.9995 still counts as a full circle, while 359.99
    // goes to the arc writer.
    if (std::fabs(circle->GetSweepAngle() - 360.0) > 0.001) {
        DwgWriteArc(entity, database);
        return true;
    }
    auto kit = std::make_unique<OdDbCircle>();
    kit->radius = circle->GetRadius();
    kit->center = KitPoint(circle->GetCenter());
    kit->normal = KitPoint(circle->GetNormal());
    DwgSetCommonProperties(entity, std::move(kit), database);
    return true;
}

// The normal is both input and output, and a caller must store the normal it gets back, because
// the angles are measured about that one. The angles come from the end points alone; the values
// passed in are overwritten unread.
void DwgArcAngles(DrawingEntity* entity, Vec3& normal, double* startAngle, double* endAngle) {
    Vec3 center, start, end;
    if (entity->Kind() == kEllipseKind) {
        auto* ellipse = static_cast<EllipseEntity*>(entity);
        Vec3 unitNormal, axis;
        double major = 0, minor = 0;
        ellipse->GetGeometry(&center, &unitNormal, &axis, &major, &minor);
        ellipse->Evaluate(1, 0.0, &start, nullptr);
        end = ellipse->GetEndPoint();
    } else {
        auto* circle = static_cast<CircleEntity*>(entity);
        center = circle->GetCenter();
        circle->GetEndPoints(&start, &end);
    }
    Vec3 xAxis{1, 0, 0}, yAxis;
    // A quarter arc about -z from (1,0) to (0,-1) becomes, with the ends swapped, an arc about +z
    // from (0,-1) to (1,0), which covers the same points. The world x axis set above then serves
    // as the zero direction.
    if (normal.z == -1.0) {
        // Seen from the other side: the same arc about +z runs from its end to its start.
        normal.z = 1.0;
        std::swap(start, end);
    } else {
        MakePerpendicularAxes(normal, xAxis, yAxis);
    }
    // AngleAtVertex takes points, not directions, so the x axis is turned into a point beside the
    // centre.
    const Vec3 reference = center + xAxis;
    *startAngle = AngleAtVertex(reference, center, start, normal);
    *endAngle = AngleAtVertex(reference, center, end, normal);
}

void DwgWriteArc(DrawingEntity* entity, OdDbDatabase& database) {
    auto* circle = static_cast<CircleEntity*>(entity);
    Vec3 normal = circle->GetNormal();
    // The normal has to be settled before DwgArcAngles measures about it, and it is stored in the
    // arc only afterwards, since that call may turn it round.
    GetCurvePlane(entity, &normal, nullptr);
    double start = circle->GetStartAngle(), end = circle->GetEndAngle();
    DwgArcAngles(entity, normal, &start, &end);
    auto arc = std::make_unique<OdDbArc>();
    arc->center = KitPoint(circle->GetCenter());
    arc->normal = KitPoint(normal);
    arc->radius = circle->GetRadius();
    arc->startAngle = start * kDegreesToRadians;
    arc->endAngle = end * kDegreesToRadians;
    DwgSetCommonProperties(entity, std::move(arc), database);
}

bool DwgWriteConic(DrawingEntity* entity, OdDbDatabase& database) {
    WriteSimplified(entity, database);
    return true;
}

bool DwgWriteEllipse(DrawingEntity* entity, OdDbDatabase& database) {
    auto* ellipse = static_cast<EllipseEntity*>(entity);
    if (IsVersionR12()) {
        DwgWritePolyline3d(entity, database, false);
        return true;
    }
    double start = ellipse->GetStartAngle(), end = ellipse->GetEndAngle();
    // Only a full ellipse is written as an ellipse. A partial one goes to the B-spline writer,
    // which simplifies it first or reads its NURBS data, depending on its subtype.
    if (std::fabs(end - start) < 359.9999) {
        DwgWriteBSpline(entity, database);
        return true;
    }
    Vec3 normal = ellipse->GetNormal();
    GetCurvePlane(entity, &normal, nullptr);
    DwgArcAngles(entity, normal, &start, &end);
    // Start and end of a full ellipse are the same point, so both measured angles come out alike.
    // Without this the entity would span nothing instead of 0 to 360.
    if (start == end || std::fabs(end - start) < 1e-6)
        start = 0, end = 360;
    Vec3 center, unitNormal, axis;
    double major = 0, minor = 0;
    ellipse->GetGeometry(&center, &unitNormal, &axis, &major, &minor);
    auto kit = std::make_unique<OdDbEllipse>();
    kit->center = KitPoint(center);
    kit->normal = KitPoint(normal);
    // The kit wants the major axis as a vector from the centre, so the centre is subtracted from
    // the axis end point.
    kit->majorAxis = KitPoint(ellipse->GetMajorAxisEnd() - center);
    // Major 4 and minor 1 give 0.25. A major radius of zero gives 1 and avoids the division.
    kit->radiusRatio = major > 0 ? minor / major : 1.0;
    kit->startAngle = start * kDegreesToRadians;
    kit->endAngle = end * kDegreesToRadians;
    DwgSetCommonProperties(entity, std::move(kit), database);
    return true;
}

bool DwgWriteNurbCurve(DrawingEntity* entity, OdDbDatabase& database) {
    // Outside R12 the curve travels as kernel text in the same way as a solid. For R12
    // DwgWriteSolidBody handles only solids and surfaces, so the curve goes through its simplified
    // B-spline, which ends as a polyline.
    if (!IsVersionR12())
        return DwgWriteSolidBody(entity, database);
    WriteSimplified(entity, database);
    return true;
}

// Appends to the three vectors, so they should come in empty. The vectors are touched only on
// success; weights may then still be empty, because a curve without a weight array is accepted.
bool GetCurveNurbsData(DrawingEntity* entity, int16_t* degree, int16_t* rational,
                       std::vector<Vec3>& controlPoints, std::vector<double>& knots,
                       std::vector<double>& weights) {
    DynArray* control = nullptr;
    DynArray* knotArray = nullptr;
    DynArray* weightArray = nullptr;
    const int16_t got = AcisEdgeNurbArrays(entity, degree, rational, &control, &weightArray, &knotArray);
    bool ok = got && control && knotArray && control->GetCount() > 0;
    if (ok) {
        for (int i = 0; i < control->GetCount(); ++i)
            controlPoints.push_back(*static_cast<const Vec3*>(control->At(i)));
        for (int i = 0; i < knotArray->GetCount(); ++i)
            knots.push_back(*static_cast<const double*>(knotArray->At(i)));
        for (int i = 0; weightArray && i < weightArray->GetCount(); ++i)
            weights.push_back(*static_cast<const double*>(weightArray->At(i)));
    }
    // The arrays belong to this function once AcisEdgeNurbArrays has filled the pointers. They are
    // deleted on failure too, and deleting a null pointer does nothing.
    delete control;
    delete knotArray;
    delete weightArray;
    return ok;
}

// The last two entries of a B-spline's point array are not on the curve: they are handles for the
// end tangents. With n = 6 the curve passes through points 0 to 3, and points 4 and 5 are the
// handles of its start and its end.
bool DwgWriteBSpline(DrawingEntity* entity, OdDbDatabase& database) {
    const int32_t n = entity->points ? entity->pointCount : 0;
    if (entity->attributes.subtype != 1) {
        WriteSimplified(entity, database);
        return true;
    }
    if (IsVersionR12()) {
        auto polyline = std::make_unique<OdDb3dPolyline>();
        for (int32_t i = 0; n >= 3 && i < n - 2; ++i)
            polyline->appendVertex(KitPoint(entity->points[i]));
        polyline->setPolyType(2);
        DwgSetCommonProperties(entity, std::move(polyline), database);
        return true;
    }
    int16_t degree = 3, rational = 0;
    std::vector<Vec3> controls;
    std::vector<double> knots, weights;
    // A B-spline needs this call as well, for its degree, although its shape comes from the fit
    // points below. If the data cannot be had, nothing is written.
    if (!GetCurveNurbsData(entity, &degree, &rational, controls, knots, weights))
        return true;
    auto spline = std::make_unique<OdDbSpline>();
    if (entity->Kind() == kBSplineKind) {
        if (n < 3)
            return true;
        std::vector<OdGePoint3d> fit;
        for (int32_t i = 0; i < n - 2; ++i)
            fit.push_back(KitPoint(entity->points[i]));
        // With n = 6 the start tangent is point 4 minus point 0 and the end tangent point 5 minus
        // point 3. The check for n < 3 above keeps these indices valid.
        const Vec3 startTangent = entity->points[n - 2] - entity->points[0];
        const Vec3 endTangent = entity->points[n - 1] - entity->points[n - 3];
        spline->setFitData(fit, degree, 1e-10, KitPoint(startTangent), KitPoint(endTangent));
    } else {
        std::vector<OdGePoint3d> points;
        for (const Vec3& p : controls)
            points.push_back(KitPoint(p));
        spline->setNurbsData(degree, rational != 0, static_cast<CurveEntity*>(entity)->IsClosed(), false,
                             points, knots, weights, 1e-7, 1e-7);
    }
    DwgSetCommonProperties(entity, std::move(spline), database);
    return true;
}

// --- polygons ---

namespace {

bool QuadCorners(DrawingEntity* entity, Vec3 corners[4]) {
    // Compares axis by axis and not by distance. A quadrilateral counts with four points, or with
    // five when the last repeats the first.
    auto closes = [](const Vec3& a, const Vec3& b, double tolerance) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
               std::fabs(a.z - b.z) <= tolerance;
    };
    const int32_t n = entity->points ? entity->pointCount : 0;
    if (n == 4 || (n == 5 && closes(entity->points[4], entity->points[0], 1e-6))) {
        for (int k = 0; k < 4; ++k)
            corners[k] = entity->points[k];
        return true;
    }
    // Tried whenever the double points do not form a quadrilateral, not only when there are none.
    // The looser tolerance allows for the rounding of single precision. The corners are left
    // untouched when the answer is false.
    const int32_t m = entity->floatPoints ? entity->floatPointCount : 0;
    if (m == 4 || (m == 5 && closes(FloatPoint(entity, 4), FloatPoint(entity, 0), 0.0001))) {
        for (int k = 0; k < 4; ++k)
            corners[k] = FloatPoint(entity, k);
        return true;
    }
    return false;
}

} // namespace

bool DwgWritePolygon(DrawingEntity* entity, OdDbDatabase& database) {
    auto* polygon = static_cast<PolygonEntity*>(entity);
    const uint8_t subtype = entity->attributes.subtype;
    Vec3 corners[4];
    // Only a filled quadrilateral of these subtypes gets a solid. QuadCorners stands last, so the
    // points are looked at only when the other conditions hold.
    if ((subtype == 5 || (subtype >= 7 && subtype <= 12)) && polygon->fillPattern != 0 &&
        QuadCorners(entity, corners)) {
        auto solid = std::make_unique<OdDbSolid>();
        solid->setPointAt(0, KitPoint(corners[0]));
        solid->setPointAt(1, KitPoint(corners[1]));
        // A DWG solid lists its corners in zigzag order, so the last two are exchanged. The square
        // (0,0), (1,0), (1,1), (0,1) is stored as (0,0), (1,0), (0,1), (1,1); in ring order it
        // would be drawn as a bow tie.
        solid->setPointAt(3, KitPoint(corners[2]));
        solid->setPointAt(2, KitPoint(corners[3]));
        // The solid takes the fill colour; the polygon keeps its own line colour.
        const RgbColor lineColour = entity->attributes.lineAttributes.color;
        entity->attributes.lineAttributes.color = polygon->fillColor;
        DwgSetCommonProperties(entity, std::move(solid), database);
        entity->attributes.lineAttributes.color = lineColour;
    }
    // The outline is written for every polygon, filled or not, and after the line colour has been
    // put back.
    DwgWritePolyline3d(entity, database, false);
    return true;
}
