// The Illustrator export: the drawing as the current view shows it, as an Illustrator 3 file in page
// points, one Illustrator layer per visible drawing layer that holds entities.
#include "AcisGEI/AcisPreciseHiddenLine.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/HandleSplineFit.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/Terminators.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextStyle.h"
#include "Files/DrawingFileName.h"
#include "Files/EpsOutput.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Utf8Text.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ActiveLights.h"
#include "Views/AuxViewEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The fixed screen resolution the page mapping assumes: 72 page points for 85 pixels.
constexpr double kAiPointsPerPixel = 72.0 / 85.0;

// These header lines follow the bounding box as they stand. The layer count and layer list are
// header comments too, so they come after this block and before kAiSetup, which closes the header
// with EndComments.
const char* const kAiProlog[] = {
    "%%DocumentProcessColors: Black",
    "%%DocumentNeededResources: procset Adobe_packedarray 2.0 0",
    "%%+ procset Adobe_cmykcolor 1.1 0",
    "%%+ procset Adobe_cshow 1.1 0",
    "%%+ procset Adobe_customcolor 1.0 0",
    "%%+ procset Adobe_typography_AI3 1.0 0",
    "%%+ procset Adobe_IllustratorA_AI3 1.0 0",
    "%AI3_ColorUsage: Color",
    "%AI3_TemplateBox: 288 384 288 384",
    "%AI3_TileBox: 0 0 576 768",
    "%AI3_DocumentPreview: None",
    "%%Template:",
    "%%PageOrigin:0 0",
};

// Closes the header comments, names the procsets and initialises them. BeginSetup is left open at
// the end, because the font encodings belong to the setup section; the export writes them next and
// then EndSetup itself.
const char* const kAiSetup[] = {
    "%%EndComments",
    "%%BeginProlog",
    "%%IncludeResource: procset Adobe_packedarray 2.0 0",
    "Adobe_packedarray /initialize get exec",
    "%%IncludeResource: procset Adobe_cmykcolor 1.1 0",
    "%%IncludeResource: procset Adobe_cshow 1.1 0",
    "%%IncludeResource: procset Adobe_customcolor 1.0 0",
    "%%IncludeResource: procset Adobe_typography_AI3 1.0 0",
    "%%IncludeResource: procset Adobe_IllustratorA_AI3 1.0 0",
    "%%EndProlog",
    "%%BeginSetup",
    "Adobe_cmykcolor /initialize get exec",
    "Adobe_cshow /initialize get exec",
    "Adobe_customcolor /initialize get exec",
    "Adobe_typography_AI3 /initialize get exec",
    "Adobe_IllustratorA_AI3 /initialize get exec",
};

// PostScript names that the setup section defines under an alias with a leading underscore.
// AiExport::Text selects fonts by that alias, so a name changed here must change in its font table
// too.
const char* const kAiFonts[] = {"CourierNewPSMT", "ComicSansMS", "ArialMT", "TimesNewRomanPSMT"};

const char* const kAiTrailer[] = {
    "%%PageTrailer",
    "gsave annotatepage grestore showpage",
    "%%Trailer",
    "Adobe_IllustratorA_AI5 /terminate get exec",
    "Adobe_screens_AI5 /terminate get exec",
    "Adobe_level2_AI5 /terminate get exec",
    "Adobe_cshow /terminate get exec",
    "%%EOF",
};

// Builds the whole file as text in memory. Each method appends page operators to `out`, and the
// scales and offsets must be set before the first point is written, since every coordinate passes
// through PagePoint.
struct AiExport {
    std::string out;
    double sx = 1, sy = 1;
    float ox = 0, oy = 0;

    void Line(const char* text) {
        out += text;
        out += '\n';
    }
    // Projects a copy of the point with the current view, then scales view units to page points
    // and shifts them by the offset. With sx 1 and ox 0 a projected x of 85 becomes 72. The
    // current view must not be null.
    void PagePoint(const Vec3& world, double& x, double& y) const {
        Vec3 p = world;
        gCurrentView->ProjectPoints(1, &p);
        x = kAiPointsPerPixel * sx * p.x + double(ox);
        y = kAiPointsPerPixel * sy * p.y + double(oy);
    }
    // Also writes line segments: the operator m starts a path at the point and L draws a straight
    // line to it.
    void Move(const Vec3& p, const char* op = "m") {
        double x = 0, y = 0;
        PagePoint(p, x, y);
        AppendFormatted(out, " %f %f %s\n", x, y, op);
    }
    // The curve starts at the path's current point, so a Move or an earlier Cubic has to come
    // first.
    void Cubic(const Vec3& c1, const Vec3& c2, const Vec3& end) {
        double x1, y1, x2, y2, x3, y3;
        PagePoint(c1, x1, y1);
        PagePoint(c2, x2, y2);
        PagePoint(end, x3, y3);
        AppendFormatted(out, " %f %f %f %f %f %f c\n", x1, y1, x2, y2, x3, y3);
    }
    // RGB turns into CMYK by complement with black left at 0: red (255, 0, 0) gives 0 1 1 0 and
    // white gives 0 0 0 0. The operator K sets the stroke colour and k the fill colour.
    void Colour(const RgbColor& c, char op) {
        AppendFormatted(out, " %f %f %f 0 %c\n", (255 - c.red) / 255.0, (255 - c.green) / 255.0,
                        (255 - c.blue) / 255.0, op);
    }
    // Sets colour and line width ahead of a path. Only a polygon has a fill colour of its own; for
    // other kinds the fill takes the entity's colour.
    void Paint(DrawingEntity* entity, int fill) {
        RgbColor c;
        if (fill && entity->Kind() == kPolygonKind)
            c = static_cast<PolygonEntity*>(entity)->fillColor;
        else
            entity->GetColor(c);
        Colour(c, fill ? 'k' : 'K');
        const double w = entity->attributes.lineAttributes.GetWidth();
        // The sign of the width selects the conversion: 18 is divided by 36 and gives 0.5, while
        // -0.5 loses its sign, is multiplied by 36 and gives 18. Zero stays 0.
        AppendFormatted(out, " %f w \n", w > 0 ? w / 36 : std::fabs(w) * 36);
    }
    // Leaves the path open for the caller, which must finish it with a paint operator such as S or
    // b. A count of 0 writes nothing.
    void Path(const Vec3* points, int count) {
        for (int i = 0; i < count; ++i)
            Move(points[i], i == 0 ? "m" : "L");
    }
    void Members(std::vector<DrawingEntity*>& members, bool own);
    // Writes one entity of whatever kind and returns the amount to add to the progress count, 0
    // when the kind or subtype is not written.
    int Entity(DrawingEntity* entity);
    void Polygon(PolygonEntity* polygon);
    void Arrows(DrawingEntity* line);
    void Text(TextEntity* text);
    void Facets(DrawingEntity* entity);
    void CurveLists(DrawingEntity* owner, std::vector<DynArray*> lists);
    void HiddenLines(DrawingEntity* entity, int mode);
    void Curve(DrawingEntity* curve);
};

// The group-like marks around members: nothing at all for none.
void AiExport::Members(std::vector<DrawingEntity*>& members, bool own) {
    if (!members.empty()) {
        Line("u");
        // A member can itself be a group or a dimension, so this recurses and the u and U marks
        // nest.
        for (DrawingEntity* member : members)
            Entity(member);
        Line("U");
    }
    // Owned members are temporary pieces made for this export and are deleted once written.
    // Members of a group in the drawing must come with `own` false, or the export would delete the
    // user's entities.
    if (own)
        for (DrawingEntity* member : members)
            member->DeleteThis(1);
}

// The subtype tells which array holds the corners: 1 to 5 use the double points, 6 to 12 the float
// points, which are widened first. Other subtypes write nothing, not even a colour.
void AiExport::Polygon(PolygonEntity* polygon) {
    const uint8_t subtype = polygon->attributes.subtype;
    std::vector<Vec3> points;
    if (subtype >= 1 && subtype <= 5)
        points.assign(polygon->points, polygon->points + std::max(0, int(polygon->pointCount)));
    else if (subtype >= 6 && subtype <= 12)
        for (int32_t i = 0; i < polygon->floatPointCount && polygon->floatPoints; ++i)
            points.push_back(Widened(polygon->floatPoints[i]));
    else
        return;
    Paint(polygon, 0);
    Paint(polygon, 1);
    Path(points.data(), int(points.size()));
    const bool filled = polygon->fillPattern != 0, outlined = polygon->showEdges != 0;
    // The operator paints and ends the path: f fills, b fills and strokes, S strokes, n does
    // neither. A polygon with a fill pattern and visible edges therefore gets b.
    Line(filled && !outlined ? "f" : filled ? "b" : outlined ? "S" : "n");
}

// Draws the heads at the two ends of a line, start first. Two points are needed, because the
// direction of a head comes from the end point and its neighbour.
void AiExport::Arrows(DrawingEntity* line) {
    const LineAttributes& a = line->attributes.lineAttributes;
    if (line->pointCount < 2 || !line->points)
        return;
    for (int end = 0; end < 2; ++end) {
        if (!(end == 0 ? a.GetStartArrowFlag() : a.GetEndArrowFlag()))
            continue;
        const int style = end == 0 ? a.GetStartArrow() : a.GetEndArrow();
        Vec3 outline[64];
        // The first two entries seed the outline with the end point and the point next to it, and
        // LineEndOutline then replaces them with the shape. For a line of 5 points the far end
        // uses points 4 and 3.
        outline[0] = end == 0 ? line->points[0] : line->points[line->pointCount - 1];
        outline[1] = end == 0 ? line->points[1] : line->points[line->pointCount - 2];
        int count = 32, closed = 0;
        LineEndOutline(&count, outline, a, &closed, end == 0);
        if (count < 2)
            continue;
        if (closed) {
            // A closed head goes through Polygon as a temporary entity, deleted straight
            // afterwards. Copying the line's attributes gives it the line's colour and width; the
            // subtype is set after the copy, which would otherwise overwrite it.
            auto* head = new PolygonEntity;
            head->attributes = line->attributes;
            head->attributes.subtype = kPolygonArbitrary;
            head->SetPoints(outline, count);
            head->showEdges = 1;
            // Styles 3, 8, 10 and 13 are hollow and end up stroked only; other closed styles are
            // filled with the line's colour as well.
            head->fillPattern = (style == 3 || style == 8 || style == 10 || style == 13) ? 0 : 1;
            line->GetColor(head->fillColor);
            Polygon(head);
            head->DeleteThis(1);
        } else if ((style == 11 || style == 12) && count >= 4) {
            // These two styles are separate strokes kept as point pairs: points 0 and 1 make one
            // stroke, 2 and 3 the next. Joining them in one path would draw a line between the
            // strokes.
            for (int k = 0; k + 1 < count; k += 2) {
                Paint(line, 0);
                Path(outline + k, 2);
                Line("S");
            }
        } else {
            Paint(line, 0);
            Path(outline, count);
            Line("S");
        }
    }
}

void AiExport::Text(TextEntity* text) {
    if (text->GetAngle() != 0 || text->pointCount < 1 || !text->points)
        return;
    String face;
    std::string font = Utf8OfText(FontIdToName(int16_t(text->GetFont()), face));
    const struct {
        const char* from;
        const char* to;
    } fonts[] = {{"Plotter", "Helvetica"},
                 {"MS Sans Serif", "Helvetica"},
                 {"UNDEFINED", "Helvetica"},
                 {"Courier New", "CourierNewPSMT"},
                 {"Comic Sans MS", "ComicSansMS"},
                 {"Arial", "ArialMT"},
                 {"Times New Roman", "TimesNewRomanPSMT"},
                 {"Arial Black", "Arial-Black"}};
    // Names must match exactly, and a font that is not in the table keeps its own name. No
    // replacement equals a later `from` entry, so going on after a match cannot map a name twice.
    for (const auto& f : fonts)
        if (font == f.from)
            font = f.to;
    std::string converted;
    const char16_t* s = text->GetText();
    for (int i = 0; s[i] && converted.size() < 255; ++i) {
        const char16_t c = s[i];
        // The pair \P is a line break in the drawing's text. It must be tested before the escaping
        // below, which would turn its backslash into a literal one.
        if (c == u'\\' && s[i + 1] == u'P') {
            converted += '\n';
            // Steps over the P as well, so it is not written as a letter.
            ++i;
        } else if (c == u'(' || c == u')' || c == u'\\') {
            // Parentheses delimit a PostScript string and the backslash is its escape character,
            // so each needs a backslash in front: f(x) becomes f\(x\).
            converted += '\\';
            converted += char(c);
        } else {
            converted += char(c == 216 ? 191 : (c & 0xFF));
        }
    }
    Paint(text, 0);
    double x = 0, y = 0;
    PagePoint(text->points[0], x, y);
    // Opens a text object, which TO closes below. The matrix in the Tp line is the identity, so
    // only the position moves the text.
    Line("0 To");
    AppendFormatted(out, "1 0 0 1 %f %f 0 Tp\n", x, y);
    Line("0 Tv");
    Line("TP");
    Line("0 Tr");
    // The height is in page points, as the coordinates are.
    const int size = int(TextHeightToPixels(text->GetHeight(nullptr, false)) * kAiPointsPerPixel);
    // Selects the font by its underscore alias. The size is cut to a whole number: a height of 20
    // pixels is 16.94 page points and is written as 16.
    out += "/_" + font + " " + std::to_string(size) + " Tf\n";
    out += "(" + converted + ") Tx\n";
    Line("TO");
}

// Writes a shaded entity as flat triangles, each in one colour computed from the lights and the
// current view.
void AiExport::Facets(DrawingEntity* entity) {
    RgbColor base;
    entity->GetColor(base);
    // Pure black and pure white are replaced by mid grey before shading; other colours are used as
    // they are.
    if ((base.red == 0 && base.green == 0 && base.blue == 0) ||
        (base.red == 255 && base.green == 255 && base.blue == 255))
        base = RgbColor{128, 128, 128};
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f* points = nullptr;
    Vec3f* normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 0);
    if (!facets || !points)
        return;
    const double unit[3] = {base.red / 255.0, base.green / 255.0, base.blue / 255.0};
    Vec3 toViewer = gCurrentView->viewNormal;
    toViewer.Negate(toViewer);
    for (int32_t f = 0; f < facetCount; ++f) {
        // A facet record takes ten integers, the first four being corner indices; -1 in the fourth
        // marks a triangle. The index is widened before the multiplication so that large meshes do
        // not overflow 32 bits.
        const int32_t* record = facets + size_t(f) * 10;
        const int corners = record[3] == -1 ? 3 : 4;
        for (int t = 0; t + 2 < corners; ++t) {
            // Splits the facet as a fan from its first corner: a four-cornered facet gives
            // triangles 0, 1, 2 and 0, 2, 3. A triangle with an index outside the point array is
            // left out, and the rest of the facet is still written.
            const int32_t idx[3] = {record[0], record[t + 1], record[t + 2]};
            bool valid = true;
            for (int32_t i : idx)
                valid = valid && i >= 0 && i < pointCount;
            if (!valid)
                continue;
            const Vec3 a = Widened(points[idx[0]]), b = Widened(points[idx[1]]), c = Widened(points[idx[2]]);
            Vec3 normal = UnitVector(Cross(b - a, c - a));
            // The corner order may give a normal that faces away from the viewer. Turning it round
            // lights both sides of a facet alike.
            if (Dot(normal, toViewer) < 0)
                normal.Negate(normal);
            double lit[3];
            ComputeLitColour(a, normal, toViewer, unit, lit);
            RgbColor colour;
            colour.SetFromUnit(lit[0], lit[1], lit[2]);
            // Stroke and fill get the same colour, so the edge that b strokes does not stand out
            // as a mesh line.
            Colour(colour, 'K');
            Colour(colour, 'k');
            const Vec3 path[4] = {a, b, c, a};
            Path(path, 4);
            Line("b");
        }
    }
}

// Writes an entity's stored curves in the owner's colour. The lists are written in the order
// given, and later curves lie on top; null lists and null entries are passed over.
void AiExport::CurveLists(DrawingEntity* owner, std::vector<DynArray*> lists) {
    RgbColor colour;
    owner->GetColor(colour);
    for (DynArray* list : lists)
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (DrawingEntity* curve = EntityAt(list, i)) {
                RgbColor own;
                curve->GetColor(own);
                // The curve still belongs to its owner in the drawing, so its own colour is put
                // back after writing.
                curve->SetColor(colour);
                Entity(curve);
                curve->SetColor(own);
            }
}

// Computes the entity's lines for the current view by itself, not together with the rest of the
// drawing, and writes the resulting curves in the entity's colour.
void AiExport::HiddenLines(DrawingEntity* entity, int mode) {
    DynArray one(sizeof(DrawingEntity*), 1);
    one.Append(entity);
    DynArray curves(sizeof(DrawingEntity*), 16);
    const uint8_t selected = entity->attributes.selected;
    // The selection flag is off only while the lines are computed and is then restored, so an
    // export leaves the user's selection as it was.
    entity->attributes.selected = 0;
    AcisComputeHiddenLines(gCurrentView, mode, 0, gCurrentView->IsPerspective() ? 1 : 0, &one, &curves,
                           nullptr, 0);
    entity->attributes.selected = selected;
    RgbColor colour;
    entity->GetColor(colour);
    for (int i = 0; i < curves.GetCount(); ++i)
        if (DrawingEntity* curve = EntityAt(&curves, i)) {
            curve->SetColor(colour);
            Entity(curve);
            // The computed curves exist only for this call and are deleted here, which is why
            // their colour is changed without being put back.
            curve->DeleteThis(1);
        }
}

// Writes a curve as cubic segments when a spline can be fitted, else as a polyline. The cast needs
// an entity of the curve family, which Entity checks before it calls this.
void AiExport::Curve(DrawingEntity* curve) {
    Paint(curve, 0);
    BSplineEntity* bezier = nullptr;
    // Projecting control points gives the projected curve only in a parallel view, so a
    // perspective view takes the polyline path. Four points are the least that make a segment: two
    // knots and two handles.
    if (!gCurrentView->IsPerspective() &&
        FitBSplineToCurve(static_cast<CurveEntity*>(curve), &bezier, 0.01) && bezier && bezier->points &&
        bezier->pointCount >= 4) {
        // The points hold all knots first, then one handle for each knot. With 8 points there are
        // 3 segments, the knots are points 0 to 3 and the handles points 4 to 7.
        const int n = bezier->pointCount / 2 - 1;
        const Vec3* k = bezier->points;
        const Vec3* h = bezier->points + n + 1;
        Move(k[0]);
        // A stored handle is the one leaving its knot, and the arriving one is its mirror image
        // through the knot. For a knot at x 10 with its handle at 12, the segment that ends there
        // gets a control point at 8.
        for (int s = 0; s < n; ++s)
            Cubic(h[s], 2.0 * k[s + 1] - h[s + 1], k[s + 1]);
    } else {
        bool first = true;
        ForEachDrawnPolyline(curve, [&](int count, Vec3* points) {
            if (first && count > 0) {
                Path(points, count);
                first = false;
            }
        });
    }
    // Outside the branches, so that a fitted spline with too few points is deleted too.
    if (bezier)
        bezier->DeleteThis(1);
    Line("S");
}

int AiExport::Entity(DrawingEntity* entity) {
    switch (entity->Kind()) {
    case kLineKind:
        // Subtype 1 is one connected polyline and subtype 2 a set of separate segments stored as
        // point pairs. Any other subtype returns before the arrowheads.
        if (entity->attributes.subtype == 1) {
            Paint(entity, 0);
            Path(entity->points, entity->pointCount);
            Line("S");
        } else if (entity->attributes.subtype == 2) {
            Paint(entity, 0);
            for (int32_t i = 0; i + 1 < entity->pointCount; i += 2) {
                Path(entity->points + i, 2);
                Line("S");
            }
        } else {
            return 0;
        }
        Arrows(entity);
        return 1;
    case kPolygonKind:
        Polygon(static_cast<PolygonEntity*>(entity));
        return 1;
    case kTextKind:
        Text(static_cast<TextEntity*>(entity));
        return 1;
    case kMeshKind:
        Facets(entity);
        return 1;
    case kSolidKind:
    case kSurfaceKind: {
        // Solids and surfaces follow the render mode on screen, and count as wireframe when there
        // are no render options.
        const int mode = gRenderOptions ? gRenderOptions->StaticMode : kModeWireframe;
        const bool solid = entity->Kind() == kSolidKind;
        if (mode == kModeHidden || mode == kModeHiddenDimmed) {
            HiddenLines(entity, mode);
        } else if (mode == kModeGouraudEdges || mode == kModePhongEdges) {
            // The facets go first, because the lines written after them have to lie on top. Only
            // solids get these lines; a surface is left with its facets.
            Facets(entity);
            if (solid)
                HiddenLines(entity, kModeHidden);
        } else if (mode == kModeGouraud || mode == kModePhong) {
            Facets(entity);
        } else if (solid) {
            auto* s = static_cast<SolidEntity*>(entity);
            CurveLists(s, {&s->edgeCurves, &s->silhouetteCurves, &s->isoCurves});
        } else {
            auto* s = static_cast<SurfaceEntity*>(entity);
            CurveLists(s, {&s->isoCurves, &s->edgeCurves, &s->silhouetteCurves});
        }
        return 1;
    }
    case kGroupKind: {
        DynArray found(sizeof(DrawingEntity*), 8);
        CollectGroupMembers(entity, &found, false, nullptr);
        std::vector<DrawingEntity*> members;
        for (int i = 0; i < found.GetCount(); ++i)
            if (DrawingEntity* m = EntityAt(&found, i))
                members.push_back(m);
        // These members belong to the drawing, so they must not be deleted after writing.
        Members(members, false);
        return int(members.size());
    }
    case kDimensionKind:
    case kAuxViewKind: {
        DynArray found(sizeof(DrawingEntity*), 8);
        if (entity->Kind() == kDimensionKind)
            static_cast<DimensionEntity*>(entity)->Explode(found);
        else
            static_cast<AuxViewEntity*>(entity)->FlattenToSheet(found);
        std::vector<DrawingEntity*> members;
        for (int i = 0; i < found.GetCount(); ++i)
            if (DrawingEntity* m = EntityAt(&found, i))
                members.push_back(m);
        // Explode and FlattenToSheet fill the list with pieces for this export, so Members deletes
        // them when they are written.
        Members(members, true);
        return int(members.size());
    }
    case kHatchKind:
        Paint(entity, 0);
        for (int32_t i = 0; i + 1 < entity->floatPointCount && entity->floatPoints; i += 2) {
            const Vec3 pair[2] = {Widened(entity->floatPoints[i]), Widened(entity->floatPoints[i + 1])};
            Path(pair, 2);
            Line("S");
        }
        return 1;
    default:
        if (entity->GetFamily() == kCurveFamily) {
            Curve(entity);
            return 1;
        }
        return 0;
    }
}

// The pieces an entity counts for the progress display.
int AiPieces(DrawingEntity* entity) {
    // A solid or surface counts the curves in its three lists, with at least 1 for each list, so
    // one without curves still counts 3. A hatch counts its point pairs: 10 points are 5 lines.
    switch (entity->Kind()) {
    case kSolidKind: {
        auto* s = static_cast<SolidEntity*>(entity);
        int n = 0;
        for (DynArray* list : {&s->edgeCurves, &s->silhouetteCurves, &s->isoCurves})
            n += std::max(1, list->GetCount());
        return n;
    }
    case kSurfaceKind: {
        auto* s = static_cast<SurfaceEntity*>(entity);
        int n = 0;
        for (DynArray* list : {&s->isoCurves, &s->edgeCurves, &s->silhouetteCurves})
            n += std::max(1, list->GetCount());
        return n;
    }
    case kHatchKind:
        return entity->floatPointCount / 2;
    default:
        return 1;
    }
}

// Finds the layers that become Illustrator layers: visible ones with at least one entity that is
// not erased. The result is empty when there is no layer tree or no drawing.
std::vector<uint16_t> AiExportedLayers() {
    std::vector<uint16_t> layers;
    if (!gLayers)
        return layers;
    std::vector<uint16_t> all;
    for (uint16_t id = gLayers->FirstLayer(2, true, -1); id != kNoLayer;
         id = gLayers->NextLayer(id, 2, true, -1))
        all.push_back(id);
    for (uint16_t id : all) {
        if (!gLayers->IsLayerVisible(id))
            continue;
        bool used = false;
        if (gDrawing)
            for (EntityListNode* node = gDrawing->head; node && !used; node = node->next)
                if (DrawingEntity* e = node->entity; e && !e->IsErased()) {
                    // Entities on the layer itself or on one of its sub-layers.
                    for (const LayerItem* item = gLayers->GetItem(e->GetLayer()); item && !used;
                         item = item->parentItem)
                        used = item->layerId == id;
                }
        if (used)
            layers.push_back(id);
    }
    return layers;
}

} // namespace

// Mode 3 lets through only selected entities. In every mode an entity must be pickable and carry
// no auxiliary view id; the auxiliary view entity itself does pass. `meshes` decides whether mesh
// entities are accepted.
bool IsGraphicsExportable(DrawingEntity* entity, int16_t mode, bool meshes) {
    if ((mode == 3 && !entity->attributes.selected) || !entity->IsPickable(false) ||
        entity->attributes.auxViewId != 0)
        return false;
    switch (entity->Kind()) {
    case kMeshKind:
        return meshes;
    case kLineKind:
    case kSolidKind:
    case kTextKind:
    case kPolygonKind:
    case kSurfaceKind:
    case kGroupKind:
    case kAuxViewKind:
    case kDimensionKind:
    case kHatchKind:
        return true;
    default:
        return entity->GetFamily() == kCurveFamily;
    }
}

bool IsIllustratorExportable(DrawingEntity* entity, int16_t mode) {
    return IsGraphicsExportable(entity, mode, true);
}

// Returns 1 when the file was written and 0 on failure. With nothing to export, the result is
// still a file with header, setup and trailer but no layers.
int16_t ExportIllustratorFile(const DrawingFileName& file, int16_t mode) {
    if (!gCurrentView)
        return 0;
    AiExport ai;
    ai.sx = gCurrentView->xScale;
    ai.sy = gCurrentView->yScale;
    double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    ComputeDrawingExtents(2, minX, minY, minZ, maxX, maxY, maxZ, 0);
    // An empty extent has its minimum above its maximum, and the origin is then used instead. The
    // negated test also catches values that are not numbers.
    if (!(minX <= maxX && minY <= maxY))
        minX = minY = 0;
    // The offsets put the lower left corner of the extents at page position 0, 0. With a scale of
    // 1 and minX 85 the offset is -72, so x 85 lands on 0 and x 170 on 72.
    ai.ox = float(-(kAiPointsPerPixel * ai.sx * minX));
    ai.oy = float(-(kAiPointsPerPixel * ai.sy * minY));

    const std::vector<uint16_t> layers = AiExportedLayers();
    std::string& out = ai.out;
    out += "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Morvelta\n";
    out += "%%CreationDate: " + GraphicsExportDate();
    out += "%%BoundingBox: 25 296 610 466\n";
    for (const char* line : kAiProlog)
        ai.Line(line);
    AppendFormatted(out, "%%AI5_NumLayers: %ld\n", long(layers.size()));
    // One digit stands for each layer, so three layers give 777.
    out += "%AI5_OpenViewLayers: " + std::string(layers.size(), '7') + "\n";
    for (const char* line : kAiSetup)
        ai.Line(line);
    for (const char* font : kAiFonts) {
        ai.Line("%AI55J_Tsume: None");
        out += std::string("%AI3_BeginEncoding: _") + font + " " + font + "\n";
        out += std::string("[/_") + font + "/" + font + " 0 0 0 TZ\n";
        ai.Line("%AI3_EndEncoding TrueType");
    }
    ai.Line("%%EndSetup");

    // The entities are gathered and counted before any is written, because the progress display
    // needs the total from the start.
    std::vector<DrawingEntity*> exported;
    int total = 0;
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (node->entity && IsIllustratorExportable(node->entity, mode)) {
                exported.push_back(node->entity);
                total += AiPieces(node->entity);
            }
    if (total > 0) {
        int done = 0;
        for (uint16_t layer : layers) {
            ai.Line("%AI5_BeginLayer");
            ai.Line("1 1 1 1 0 0 0 79 128 255 Lb");
            String name;
            std::string narrow;
            for (const char16_t* c = gLayers->GetLayerName(layer, name).Text(); *c; ++c) {
                // The name is written as a PostScript string, where a bare parenthesis would upset
                // the delimiters.
                if (*c == u'(' || *c == u')')
                    narrow += '\\';
                narrow += char(*c & 0xFF);
            }
            out += "(" + narrow + ") Ln\n";
            // Only entities directly on this layer are written here; those on a sub-layer come out
            // under the sub-layer's own entry. Within a layer the drawing's order is kept, which
            // decides what lies on top.
            for (DrawingEntity* entity : exported)
                if (entity->GetLayer() == layer) {
                    done += ai.Entity(entity);
                    ShowProgress(StringRef(3993).GetString(), total + 1, done);
                }
            ai.Line("LB");
            ai.Line("%AI5_EndLayer--");
        }
    }
    for (const char* line : kAiTrailer)
        ai.Line(line);
    const bool written = CommitExportFile(file, out);
    // Runs before the result is tested, so the progress display is closed after a failed write as
    // well.
    EndProgress(1);
    if (!written) {
        ShowPrompt(4, 0, StringRef(3994).GetString());
        ReportExportNotWritten(file);
        return 0;
    }
    return 1;
}
