// The CGM export: the drawing as the current view shows it, in the view's pixels shifted so that the
// drawing's box and its margin start at (0, 0), as one binary CGM picture.
#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/TextEntity.h"
#include "Files/CgmImage.h"
#include "Files/DrawingFileName.h"
#include "Files/EpsOutput.h"
#include "Files/FileTypes.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Utf8Text.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Shell/MessageLog.h"
#include "Shell/Progress.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/AuxViewEntity.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Write sends these two kinds to WritePolyline by number, whether or not their family is
// kCurveFamily.
constexpr int kCgmConicKind = 11;
constexpr int kCgmSplineKind = 12;
// The largest coordinate a 16-bit VDC holds.
constexpr double kCgmVdcLimit = 32767;

// The values are colour table indices: ExportCgmFile allocates the nine colours in this same order
// into an empty table, so white gets 0, black 1 and grey 8. Reordering one list without the other
// swaps colours in the picture.
enum CgmFixedColour {
    kCgmWhite,
    kCgmBlack,
    kCgmRed,
    kCgmGreen,
    kCgmBlue,
    kCgmCyan,
    kCgmMagenta,
    kCgmYellow,
    kCgmGrey
};

// The state of one export: the image being filled and the scale and offset that Map applies. The
// struct borrows the image; ExportCgmFile creates and destroys it.
struct CgmExport {
    CgmImage* image = nullptr;
    double sx = 1, sy = 1;
    float ox = 0, oy = 0;

    // Projects a copy of the point through the current view, then scales and shifts it, so the
    // caller's point stays unchanged. The cast drops the fraction: with sx 2, ox 30 and a
    // projected x of 10.3, 50.6 becomes 50. It needs gCurrentView, which ExportCgmFile tests
    // before any drawing starts.
    CgmPoint Map(const Vec3& world) const {
        Vec3 p = world;
        gCurrentView->ProjectPoints(1, &p);
        return {int(sx * p.x + double(ox)), int(sy * p.y + double(oy))};
    }
    void Log(const char* message) const {
        String text;
        text.AssignNarrow(message);
        LogDebug(text, u"CGM", 0);
    }
    // A refused element is only logged: it is missing from the picture, but the export goes on and
    // can still return 1.
    void Check(int result, const char* message) const {
        if (!result)
            Log(message);
    }
    int ColourIndex(DrawingEntity* entity);
    int TableColour(const RgbColor& c);
    void EdgeAttributes(int colour) {
        Check(image->cdSetShapeEdgeAttrib(1, 1, colour, 1), "cdSetShapeEdgeAttrib Unsuccessful\n");
    }
    void LineColour(DrawingEntity* entity) {
        Check(image->cdSetLineColor(ColourIndex(entity)), "cdSetLineColor Unsuccessful\n");
    }
    void Write(DrawingEntity* entity);
    void WritePolyline(DrawingEntity* entity);
    void WritePairs(DrawingEntity* entity, const Vec3* points, int count, bool chain);
    void WriteCircle(CircleEntity* circle);
    void WriteEllipse(EllipseEntity* ellipse);
    void WritePolygon(PolygonEntity* polygon);
    void WriteText(TextEntity* text);
    void WriteCurveList(DrawingEntity* owner, DynArray& list);
};

// With the normal (0, 0, 1) and a view looking along (0, 0, -1) the dot product is -1, so the sum
// is 0 and the plane faces the viewer. A normal pointing the other way gives 2 and fails, although
// the plane is just as flat to the screen; circles and ellipses then become polylines and text is
// left out.
bool CgmFaces(const Vec3& normal) {
    // Facing the viewer: the plane's normal against the direction the view looks in, within rounding.
    return gCurrentView &&
           std::fabs(Dot(UnitVector(normal), UnitVector(gCurrentView->viewNormal)) + 1) <= 1e-9;
}

// Reuses an entry of exactly this colour before taking a new one, which keeps the 256 entries for
// distinct colours. When no entry can be made, the entity is drawn in black instead of being
// dropped.
int CgmExport::TableColour(const RgbColor& c) {
    int index = image->CgmFindExactColor(c.red, c.green, c.blue);
    if (index < 0)
        index = image->cdImageColorAllocate(c.red, c.green, c.blue);
    if (index < 0) {
        Log("cdImageColorAllocate Unsuccessful\n");
        index = kCgmBlack;
    }
    return index;
}

// White entities get the black index, so they still show on a white background. The other rows
// give the index that TableColour would find anyway, as those colours are allocated at the start.
// Polygon fills call TableColour directly, so a white fill stays white.
int CgmExport::ColourIndex(DrawingEntity* entity) {
    RgbColor c;
    entity->GetColor(c);
    const struct {
        RgbColor colour;
        int index;
    } fixed[] = {{{255, 255, 255}, kCgmBlack}, {{0, 0, 0}, kCgmBlack},       {{255, 0, 0}, kCgmRed},
                 {{0, 255, 0}, kCgmGreen},     {{0, 0, 255}, kCgmBlue},      {{0, 255, 255}, kCgmCyan},
                 {{255, 255, 0}, kCgmYellow},  {{255, 0, 255}, kCgmMagenta}, {{128, 128, 128}, kCgmGrey}};
    for (const auto& f : fixed)
        if (f.colour.Equals(c))
            return f.index;
    return TableColour(c);
}

void CgmExport::WritePairs(DrawingEntity* entity, const Vec3* points, int count, bool chain) {
    LineColour(entity);
    const int step = chain ? 1 : 2;
    for (int i = 0; i + 1 < count; i += step) {
        const CgmPoint a = Map(points[i]), b = Map(points[i + 1]);
        if (!image->cdLine(a.x, a.y, b.x, b.y)) {
            Log("cdLine Unsuccessful\n");
            return;
        }
    }
}

// The fallback for curves without a CGM element of their own, or not facing the viewer. Each run
// of points becomes one element; a run of fewer than two points is passed over here because
// cdPolyLine would refuse it and log a failure.
void CgmExport::WritePolyline(DrawingEntity* entity) {
    LineColour(entity);
    ForEachDrawnPolyline(entity, [&](int count, Vec3* points) {
        if (count < 2)
            return;
        std::vector<CgmPoint> mapped;
        for (int i = 0; i < count; ++i)
            mapped.push_back(Map(points[i]));
        Check(image->cdPolyLine(mapped.data(), int(mapped.size())), "cdPolyLine Unsuccessful\n");
    });
}

// Only a circle or arc that faces the viewer keeps its shape on the page, so only that one becomes
// a CGM circle or arc element; a tilted one is drawn as the polyline of its projection.
void CgmExport::WriteCircle(CircleEntity* circle) {
    if (!CgmFaces(circle->data.normal)) {
        WritePolyline(circle);
        return;
    }
    const uint8_t subtype = circle->attributes.subtype;
    if (subtype == kCircleFree || subtype >= 11)
        return;
    EdgeAttributes(ColourIndex(circle));
    if (subtype == kCircleCentreOnly || subtype == kCircleCentrePoint || subtype == kCircleThreePoints ||
        subtype == kCircleDiameter) {
        const CgmPoint c = Map(circle->data.center);
        // The radius is a length, so it takes the scale but not the offset: 2.5 at sx 10 gives 25.
        Check(image->cdCircle(c.x, c.y, int(circle->data.radius * sx)), "cdCircle Unsuccessful\n");
        return;
    }
    Vec3 start, end, middle;
    circle->GetStartPoint(&start);
    circle->GetEndPoint(&end);
    // Two ends alone fit two arcs, so the element needs a third point on the arc to fix which way
    // round it runs. The three-point subtypes have such a point stored; for the others the curve
    // is evaluated halfway along.
    if ((subtype == kArcThreePoints || subtype == kArcThreePointsAlt) && circle->points &&
        circle->pointCount > 1)
        middle = circle->points[1];
    else
        circle->Evaluate(1, 0.5, &middle, nullptr);
    const CgmPoint a = Map(start), m = Map(middle), b = Map(end);
    Check(image->cdArc3Pt(a.x, a.y, m.x, m.y, b.x, b.y), "cdArc3Pt Unsuccessful\n");
}

// The CGM ellipse element describes a whole ellipse and has no ends, so a partial one, whose sweep
// is not exactly 360 degrees, goes out as a polyline, as does one that does not face the viewer.
void CgmExport::WriteEllipse(EllipseEntity* ellipse) {
    Vec3 centre, normal, axis;
    double major = 0, minor = 0;
    ellipse->GetGeometry(&centre, &normal, &axis, &major, &minor);
    if (!CgmFaces(ellipse->GetNormal()) || ellipse->GetEndAngle() - ellipse->GetStartAngle() != 360) {
        WritePolyline(ellipse);
        return;
    }
    EdgeAttributes(ColourIndex(ellipse));
    // The element takes the centre and one end of each axis. The minor direction is the normal
    // crossed with the major one: for centre (10, 10), normal +z, major 4 along x and minor 2, the
    // ends before mapping are (14, 10) and (10, 12).
    const Vec3 x = UnitVector(axis), y = UnitVector(Cross(UnitVector(ellipse->GetNormal()), x));
    const CgmPoint c = Map(centre), p = Map(centre + major * x), q = Map(centre + minor * y);
    Check(image->cdEllipse(c.x, c.y, p.x, p.y, q.x, q.y), "cdEllipse Unsuccessful\n");
}

// Fill, edge and interior style are set first and the outline written after them, because CGM
// attributes act on the elements that follow. Subtypes outside 1 to 12 write nothing.
void CgmExport::WritePolygon(PolygonEntity* polygon) {
    const uint8_t subtype = polygon->attributes.subtype;
    if (subtype < 1 || subtype > 12)
        return;
    std::vector<Vec3> points;
    // Subtypes up to kPolygonArbitrary keep their outline in points, the higher ones in the
    // single-precision floatPoints, which are widened so that both go through the same Map.
    if (subtype <= kPolygonArbitrary) {
        points.assign(polygon->points, polygon->points + std::max(0, int(polygon->pointCount)));
    } else {
        for (int32_t i = 0; i < polygon->floatPointCount && polygon->floatPoints; ++i)
            points.push_back(Widened(polygon->floatPoints[i]));
    }
    // The last point goes only when it closes the outline on the first.
    if (points.size() > 1 && points.back().x == points.front().x && points.back().y == points.front().y &&
        points.back().z == points.front().z)
        points.pop_back();
    // A polygon without edges still gets an outline, drawn in white, as EdgeAttributes turns edge
    // visibility on every time.
    if (polygon->showEdges)
        EdgeAttributes(ColourIndex(polygon));
    else
        EdgeAttributes(kCgmWhite);
    Check(image->cdSetFillColor(TableColour(polygon->fillColor)), "cdSetFillColor Unsuccessful\n");
    // Every nonzero pattern is written as a solid fill, style 1; pattern 0 leaves the interior
    // hollow.
    if (polygon->fillPattern != 0)
        image->CgmSetInteriorStyle(1);
    std::vector<CgmPoint> mapped;
    for (const Vec3& p : points)
        mapped.push_back(Map(p));
    // An outline left with fewer than three points is refused by cdPolygon and logged.
    Check(image->cdPolygon(mapped.data(), int(mapped.size())), "cdPolygon Unsuccessful\n");
    // Attributes stay in force until changed, so without this reset the next circle or ellipse
    // would be filled like this polygon.
    EdgeAttributes(kCgmWhite);
    image->CgmSetInteriorStyle(0);
}

// Only unrotated text that faces the viewer and has an anchor point is written. Other text has no
// polyline fallback and is left out without a message.
void CgmExport::WriteText(TextEntity* text) {
    if (text->GetAngle() != 0 || !CgmFaces(text->data.normal) || text->pointCount < 1 || !text->points)
        return;
    Check(image->cdSetTextColor(ColourIndex(text)), "cdSetTextColor Unsuccessful\n");
    static const char* const kNames[12] = {
        "Times",     "Times Bold",     "Times Italic",     "Times Bold Italic",
        "Helvetica", "Helvetica Bold", "Helvetica Italic", "Helvetica Bold Italic",
        "Courier",   "Courier Bold",   "Courier Italic",   "Courier Bold Italic"};
    String face;
    const std::string name = Utf8OfText(FontIdToName(int16_t(text->GetFont()), face));
    // A font number is the name's place in kNames plus one, so kNames must keep the order of the
    // font list in CgmImage.cpp. 0 means no exact match yet.
    int font = 0;
    for (int i = 0; i < 12 && font == 0; ++i)
        if (name == kNames[i])
            font = i + 1;
    // An unknown face is reduced to one of three families plus its Bold and Italic words: "Courier
    // New Bold" becomes "Courier Bold", font 10, and "Arial Bold Italic" becomes "Helvetica Bold
    // Italic", font 8.
    if (font == 0) {
        std::string reduced = name.find("Times") != std::string::npos     ? "Times"
                              : name.find("Courier") != std::string::npos ? "Courier"
                                                                          : "Helvetica";
        if (name.find("Bold") != std::string::npos)
            reduced += " Bold";
        if (name.find("Italic") != std::string::npos)
            reduced += " Italic";
        font = 5;
        for (int i = 0; i < 12; ++i)
            if (reduced == kNames[i])
                font = i + 1;
    }
    Check(image->cdSetTextFont(font), "cdSetTextFont Unsuccessful\n");
    // The scaled height is reduced by a factor that depends on the family, with fonts 9 to 12
    // being the Courier ones: a height of 40 becomes 24 in Courier and 30 in the others.
    const int d = int(text->GetHeight(nullptr, false) * sx);
    Check(image->cdSetTextHeight(int(d * (font >= 9 ? 0.6 : 0.75))), "cdSetTextHeight Unsuccessful\n");
    const CgmPoint at = Map(text->points[0]);
    Check(image->cdText(at.x, at.y, Utf8OfText(String(text->GetText())).c_str()), "cdText Unsuccessful\n");
}

// ColourIndex asks the curve itself for its colour, so each curve takes the owner's colour while
// it is written and gets its own back afterwards; without the restore an export would change the
// drawing. The curves still belong to the owner and are not deleted.
void CgmExport::WriteCurveList(DrawingEntity* owner, DynArray& list) {
    RgbColor colour;
    owner->GetColor(colour);
    for (int i = 0; i < list.GetCount(); ++i) {
        DrawingEntity* curve = EntityAt(&list, i);
        if (!curve)
            continue;
        RgbColor own;
        curve->GetColor(own);
        curve->SetColor(colour);
        Write(curve);
        curve->SetColor(own);
    }
}

// Dispatches on the kind and calls itself for entities made of others, until only lines, circles,
// ellipses, polygons, texts and polylines remain. A kind that matches no case and is no curve
// writes nothing.
void CgmExport::Write(DrawingEntity* entity) {
    SpinWaitCursor();
    switch (entity->Kind()) {
    case kLineKind:
        // Subtype 1 is a connected chain and subtype 2 separate segments; other subtypes write
        // nothing.
        if (entity->attributes.subtype == 1 || entity->attributes.subtype == 2)
            WritePairs(entity, entity->points, entity->pointCount, entity->attributes.subtype == 1);
        return;
    case kCircleKind:
        WriteCircle(static_cast<CircleEntity*>(entity));
        return;
    case kEllipseKind:
        WriteEllipse(static_cast<EllipseEntity*>(entity));
        return;
    case kPolygonKind:
        WritePolygon(static_cast<PolygonEntity*>(entity));
        return;
    case kTextKind:
        WriteText(static_cast<TextEntity*>(entity));
        return;
    case kHatchKind: {
        std::vector<Vec3> points;
        for (int32_t i = 0; i < entity->floatPointCount && entity->floatPoints; ++i)
            points.push_back(Widened(entity->floatPoints[i]));
        WritePairs(entity, points.data(), int(points.size()), false);
        return;
    }
    // Members are the drawing's own entities, so unlike the copies and parts below they are
    // written but not deleted.
    case kGroupKind: {
        DynArray members(sizeof(DrawingEntity*), 8);
        CollectGroupMembers(entity, &members, false, nullptr);
        for (int i = 0; i < members.GetCount(); ++i)
            if (DrawingEntity* member = EntityAt(&members, i))
                Write(member);
        return;
    }
    // The list is filled with copies made for this call, and each is deleted once written.
    // Dimensions are handled in the same way with their exploded parts.
    case kAuxViewKind: {
        DynArray copies(sizeof(DrawingEntity*), 8);
        static_cast<AuxViewEntity*>(entity)->FlattenToSheet(copies);
        for (int i = 0; i < copies.GetCount(); ++i)
            if (DrawingEntity* copy = EntityAt(&copies, i)) {
                Write(copy);
                copy->DeleteThis(1);
            }
        return;
    }
    case kDimensionKind: {
        DynArray parts(sizeof(DrawingEntity*), 8);
        static_cast<DimensionEntity*>(entity)->Explode(parts);
        for (int i = 0; i < parts.GetCount(); ++i)
            if (DrawingEntity* part = EntityAt(&parts, i)) {
                Write(part);
                part->DeleteThis(1);
            }
        return;
    }
    // A solid is drawn through its curve lists alone, as is a surface: its faces are not filled
    // and empty lists leave nothing in the picture.
    case kSolidKind: {
        auto* solid = static_cast<SolidEntity*>(entity);
        WriteCurveList(solid, solid->edgeCurves);
        WriteCurveList(solid, solid->silhouetteCurves);
        WriteCurveList(solid, solid->isoCurves);
        return;
    }
    case kSurfaceKind: {
        auto* surface = static_cast<SurfaceEntity*>(entity);
        WriteCurveList(surface, surface->isoCurves);
        WriteCurveList(surface, surface->edgeCurves);
        WriteCurveList(surface, surface->silhouetteCurves);
        return;
    }
    default:
        if (entity->GetFamily() == kCurveFamily || entity->Kind() == kCgmConicKind ||
            entity->Kind() == kCgmSplineKind)
            WritePolyline(entity);
        return;
    }
}

} // namespace

// Returns 1 once the file is committed. Without a current view or an image it returns 0 and
// reports nothing itself; only a failed commit is reported here.
int16_t ExportCgmFile(const DrawingFileName& file, int16_t mode) {
    if (!gCurrentView)
        return 0;
    // The description must be filled in before CgmImage::Create, which copies it into the metafile
    // header. The last character of the date text is cut off.
    const std::string date = GraphicsExportDate();
    std::snprintf(gCgmDescription, sizeof gCgmDescription, "'Source:%s''Build:%4.2lf''Platform:%s''Date: %s'",
                  "Morvelta", kProgramHeaderVersion * 0.1, "Linux", date.substr(0, date.size() - 1).c_str());

    double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    ComputeDrawingExtents(2, minX, minY, minZ, maxX, maxY, maxZ, 0);
    // The negated test catches an inverted box and also NaN limits, for which each comparison is
    // false. Either becomes an empty box at zero.
    if (!(minX <= maxX && minY <= maxY))
        minX = maxX = minY = maxY = 0;
    // A tenth of each side is added all round: 0 to 100 becomes -10 to 110.
    const double marginX = (maxX - minX) / 10, marginY = (maxY - minY) / 10;
    minX -= marginX, maxX += marginX, minY -= marginY, maxY += marginY;
    CgmExport out;
    out.sx = gCurrentView->xScale;
    out.sy = gCurrentView->yScale;
    // A picture larger than the 16-bit VDC is scaled down into it, keeping its proportions.
    const double wide = (maxX - minX) * out.sx, high = (maxY - minY) * out.sy;
    const double largest = std::max(wide, high);
    // Both factors shrink by the same ratio: a picture of 65534 by 1000 is halved to 32767 by 500.
    if (largest > kCgmVdcLimit) {
        out.sx *= kCgmVdcLimit / largest;
        out.sy *= kCgmVdcLimit / largest;
    }
    // The offset moves the box's lower corner to zero: with minX -10 and sx 2 it is 20, so x -10
    // maps to 0 and a maxX of 110 maps to 240, the picture's width. It must be computed after the
    // scale is reduced.
    out.ox = float(-minX * out.sx);
    out.oy = float(-minY * out.sy);
    const int width = std::min(int(maxX * out.sx - minX * out.sx), int(kCgmVdcLimit));
    const int height = std::min(int(maxY * out.sy - minY * out.sy), int(kCgmVdcLimit));
    out.image = CgmImage::Create(width, height);
    if (!out.image)
        return 0;
    const RgbColor fixed[] = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {0, 255, 0},    {0, 0, 255},
                              {0, 255, 255},   {255, 0, 255}, {255, 255, 0}, {128, 128, 128}};
    // The new table is empty, so these calls hand out the indices 0 to 8 that CgmFixedColour
    // names. They must come before any entity allocates a colour.
    for (const RgbColor& c : fixed)
        out.image->cdImageColorAllocate(c.red, c.green, c.blue);

    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (node->entity && IsGraphicsExportable(node->entity, mode, false))
                out.Write(node->entity);

    // The picture is closed and staged beside the target, so that a failed write keeps the user's file.
    out.image->WriteToFile(nullptr);
    // The bytes are complete only now that the end elements are in. The string is built from the
    // range, not from a C string, because the data contains zero octets.
    const std::vector<uint8_t>& bytes = out.image->Bytes();
    const bool written = CommitExportFile(file, std::string(bytes.begin(), bytes.end()));
    out.image->Destroy();
    if (!written) {
        ReportExportNotWritten(file);
        return 0;
    }
    return 1;
}
