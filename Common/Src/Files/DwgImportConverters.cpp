// The DWG/DXF import's converters: the registry that attaches one converter to each kit entity class,
// the attributes, palette and placement every converter shares, and the point and curve converters.
// Block references, images and viewports convert in DwgImportReferences.cpp, meshes, faces and bodies in
// DwgImportMeshes.cpp.
#include "Files/DwgImport.h"

#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Curves/PointEntity.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/Memory.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ViewRecord.h"

#include "AcisGEI/AcisReports.h"

#include <algorithm>
#include <cmath>

// Converts the kit's points and curves to drawing entities and manages the registration of the
// import's converters. Installing creates a runtime class and attaches a converter object to each
// kit class under it; uninstalling detaches them before the objects and the class go. A converter
// builds its entity, gives it colour, layer, visibility and line type, and adds it to the current
// owner group or, without one, to the drawing. A curve with a thickness also yields a swept sheet
// that stays linked to it. The owner, the drawing, the layers and the palette are globals shared
// by these steps.
OdRxClass* gDumperClass = nullptr;
// While this is set, AddImportedEntity sends new entities to this group instead of the drawing.
GroupEntity* gImportOwner = nullptr;

namespace {

// --- the palette ---

// The pure hue h (degrees) at full value, and the entries of one hue group.
RgbColor HueColour(double hue, double level, double mix) {
    // The circle is cut into six sectors of 60 degrees, and f is the position within one. Hue 30
    // gives sector 0 and f = 0.5, so red is full and green half: at level 255 that is 255, 128, 0.
    const double sector = hue / 60.0;
    const int i = int(sector) % 6;
    const double f = sector - std::floor(sector);
    double r = 0, g = 0, b = 0;
    switch (i) {
    case 0:
        r = 1, g = f;
        break;
    case 1:
        r = 1 - f, g = 1;
        break;
    case 2:
        g = 1, b = f;
        break;
    case 3:
        g = 1 - f, b = 1;
        break;
    case 4:
        r = f, b = 1;
        break;
    default:
        r = 1, b = 1 - f;
        break;
    }
    // A mixed entry lies half way from the pure hue to the level's grey.
    auto value = [&](double c) { return uint8_t(std::lround(mix > 0 ? level * (1 + c) / 2 : level * c)); };
    return RgbColor{value(r), value(g), value(b)};
}

// Fills gAciPalette from its constructor: entries 0 to 9 from a list, 10 to 249 computed from hue
// and level, and 250 to 255 as greys.
struct PaletteBuilder {
    PaletteBuilder() {
        static const RgbColor named[10] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                                           {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {255, 255, 255},
                                           {128, 128, 128}, {192, 192, 192}};
        for (int i = 0; i < 10; ++i)
            gAciPalette[i] = named[i];
        static const double levels[5] = {255, 166, 128, 76, 38};
        for (int i = 10; i < 250; ++i) {
            // The division is between integers on purpose: ten entries in a row share a hue.
            // Entries 10 to 19 get 0 degrees, 20 to 29 get 15, and 240 to 249 get 345.
            const double hue = (i - 10) / 10 * 15.0;
            const int within = (i - 10) % 10;
            // Within a hue, entries come in pairs of one level, the odd one mixed with grey. Entry
            // 23 has hue 15, level 166 and the mix.
            gAciPalette[i] = HueColour(hue, levels[within / 2], within % 2);
        }
        static const uint8_t greys[6] = {84, 118, 152, 187, 221, 255};
        for (int i = 0; i < 6; ++i)
            gAciPalette[250 + i] = RgbColor{greys[i], greys[i], greys[i]};
    }
};

// --- the converter family ---

// Each converter casts the entity to its own class; another class there is the kit's error.
template <typename Kit>
Kit& As(OdDbEntity* entity) {
    // A null entity ends in the same exception, since dynamic_cast passes null through.
    auto* cast = dynamic_cast<Kit*>(entity);
    if (!cast)
        throw OdError(eNotThatKindOfClass);
    return *cast;
}

Vec3 V(const OdGePoint3d& p) {
    return Vec3{p.x, p.y, p.z};
}

} // namespace

// Compares each axis by itself, so the tolerance is a box and not a distance. The relation does
// not chain: two points that both match a third need not match each other.
bool PointsMatch(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6;
}

namespace {

// The last step for a finished entity. The attributes are set before the entity is handed to its
// owner.
void Take(const OdDbEntity& kit, DrawingEntity* entity) {
    TransferEntityAttributes(kit, entity);
    AddImportedEntity(entity);
}

// The sheet swept from a curve that has a thickness: attributes, then added before its curve.
void TakeExtrusion(const OdDbEntity& kit, DrawingEntity* curve, const OdGeVector3d& normal, bool solidStyle) {
    // The curve has to exist already, because the sheet is linked to it. Without a thickness no
    // sheet is made and the curve comes in alone, so callers need not test for it.
    SurfaceEntity* surface = nullptr;
    if (!MakeExtrusionSurface(curve, Vec3{normal.x, normal.y, normal.z}, kit.thickness, &surface))
        return;
    // Sheets here have no display style of their own: they show as every surface does.
    (void)solidStyle;
    Take(kit, surface);
}

// The line width of a constant width in the file's unit: drawing units are negative widths.
float WidthOf(double width) {
    // A width of 2 with a unit factor of 1 gives -2. Zero or less falls back to the plain line
    // width of 1.
    return width > 0 ? float(-width * DwgImportWidthFactor()) : 1.0f;
}

// An arc through three points, regenerated; null when they are not distinct or make no arc.
CircleEntity* ArcThrough(const Vec3& start, const Vec3& middle, const Vec3& end) {
    // All three pairs are tested: a closed arc whose start and end coincide has no unique circle
    // through its points either.
    if (PointsMatch(start, middle) || PointsMatch(middle, end) || PointsMatch(start, end))
        return nullptr;
    // The constructor takes the middle point first, then start and end.
    auto* arc = new CircleEntity(kArcThreePoints, &middle, nullptr, &start, &end, nullptr);
    if (!arc->Regenerate()) {
        // A failed arc has not been added anywhere, so it is deleted here and callers only test
        // for null.
        arc->DeleteThis(1);
        return nullptr;
    }
    return arc;
}

// The arc of a bulge from a to b in the plane of the normal: its middle point lies off the chord by
// the sagitta.
CircleEntity* BulgeArc(const Vec3& a, const Vec3& b, double bulge, const Vec3& normal) {
    const Vec3 chord{b.x - a.x, b.y - a.y, b.z - a.z};
    // The cross product of normal and chord points to the left of the chord and has the chord's
    // length when the normal has length 1. The bulge relies on this, so the normal must be a unit
    // vector.
    const Vec3 side{normal.y * chord.z - normal.z * chord.y, normal.z * chord.x - normal.x * chord.z,
                    normal.x * chord.y - normal.y * chord.x};
    // A positive bulge turns counter-clockwise: the arc's middle lies to the right of the chord.
    const double s = -bulge / 2;
    // The sagitta is the bulge times half the chord. From (0,0) to (2,0) with bulge 1 and normal
    // z, side is (0,2) and s is -0.5, so the middle is (1,-1): a half circle below the chord.
    const Vec3 middle{(a.x + b.x) / 2 + side.x * s, (a.y + b.y) / 2 + side.y * s,
                      (a.z + b.z) / 2 + side.z * s};
    return ArcThrough(a, middle, b);
}

class OdDbLine_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbLine& kit = As<OdDbLine>(entity);
        const Vec3 a = V(kit.start), b = V(kit.end);
        // A line without length cannot be drawn as a line and comes in as a point.
        if (PointsMatch(a, b))
            return Take(kit, new PointEntity(&a));
        auto* line = new LineEntity(a, b);
        // The line has its attributes before the sheet is made from it, and the sheet is added
        // before the line.
        TransferEntityAttributes(kit, line);
        TakeExtrusion(kit, line, kit.normal, true);
        AddImportedEntity(line);
    }
};

class OdDbPoint_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbPoint& kit = As<OdDbPoint>(entity);
        const Vec3 at = V(kit.position);
        Take(kit, new PointEntity(&at));
    }
};

// The reach of an infinite line: the larger side of the current view's extents, at least 5000.
double ConstructionReach() {
    double reach = 5000;
    if (gCurrentView) {
        const Vec3& lo = gCurrentView->viewMin;
        const Vec3& hi = gCurrentView->viewMax;
        // Extents whose maximum lies below the minimum do not describe an area and are ignored. A
        // view of 12000 by 8000 gives a reach of 12000.
        if (hi.x >= lo.x && hi.y >= lo.y)
            reach = std::max(reach, std::max(hi.x - lo.x, hi.y - lo.y));
    }
    return reach;
}

// Goes straight to AddImportedEntity without TransferEntityAttributes, so the kit's colour, layer
// and line type are not applied to a construction line.
void AddConstructionLine(const Vec3& p, const Vec3& q) {
    auto* line = new LineEntity(p, q);
    line->MakeConstructionLine();
    line->Regenerate();
    AddImportedEntity(line);
}

class OdDbRay_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbRay& kit = As<OdDbRay>(entity);
        const double l = ConstructionReach();
        const Vec3 b = V(kit.basePoint), u = V(kit.unitDir);
        // The ray becomes a finite line from its base point. With a reach of 5000 and a unit
        // direction its far end lies 1 + 4 * 5000 = 20001 units away.
        AddConstructionLine(b,
                            Vec3{b.x + u.x + 4 * l * u.x, b.y + u.y + 4 * l * u.y, b.z + u.z + 4 * l * u.z});
    }
};

class OdDbXline_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbXline& kit = As<OdDbXline>(entity);
        const double l = ConstructionReach();
        const Vec3 b = V(kit.basePoint), u = V(kit.unitDir);
        // The line extends to both sides of the base point: with a reach of 5000, 10000 units
        // backwards and 10001 forwards.
        AddConstructionLine(Vec3{b.x - 2 * l * u.x, b.y - 2 * l * u.y, b.z - 2 * l * u.z},
                            Vec3{b.x + u.x + 2 * l * u.x, b.y + u.y + 2 * l * u.y, b.z + u.z + 2 * l * u.z});
    }
};

class OdDbCircle_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbCircle& kit = As<OdDbCircle>(entity);
        auto* circle = new CircleEntity(V(kit.center), kit.radius, V(kit.normal));
        TransferEntityAttributes(kit, circle);
        TakeExtrusion(kit, circle, kit.normal, false);
        AddImportedEntity(circle);
    }
};

// The point of an arc or ellipse at an angle about its normal, from the plane's x direction.
Vec3 PointOnArc(const OdDbCircle& arc, double angle) {
    // Builds the plane's axes from the normal alone, by the arbitrary axis rule of the DXF format.
    // The angle is in radians, and arcs in a tilted or mirrored plane depend on exactly these
    // axes.
    OdGeVector3d n = arc.normal, ax, ay;
    auto cross = [](const OdGeVector3d& a, const OdGeVector3d& b) {
        return OdGeVector3d{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto unit = [](OdGeVector3d v) {
        // The normal must not be zero, since the axes are divided by their length.
        const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return OdGeVector3d{v.x / l, v.y / l, v.z / l};
    };
    // A normal close to z is crossed with y, as a cross product with z would nearly vanish. Normal
    // (0,0,1) gives the x axis (1,0,0); normal (0,0,-1) gives (-1,0,0), which mirrors the angles.
    ax = unit(std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64 ? cross({0, 1, 0}, n)
                                                                     : cross({0, 0, 1}, n));
    ay = unit(cross(n, ax));
    const double c = std::cos(angle) * arc.radius, s = std::sin(angle) * arc.radius;
    return Vec3{arc.center.x + c * ax.x + s * ay.x, arc.center.y + c * ax.y + s * ay.y,
                arc.center.z + c * ax.z + s * ay.z};
}

class OdDbArc_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbArc& kit = As<OdDbArc>(entity);
        double start = kit.startAngle, end = kit.endAngle;
        // Equal angles describe no sweep, so nothing is made.
        if (start == end)
            return;
        // The arc runs counter-clockwise from its start to its end angle.
        while (end < start)
            end += 2 * M_PI;
        // The middle angle is right only because the end was raised above the start. From 350 to
        // 10 degrees the end becomes 370 and the middle 360; without that step the middle would be
        // 180, on the wrong side.
        if (CircleEntity* arc = ArcThrough(PointOnArc(kit, start), PointOnArc(kit, (start + end) / 2),
                                           PointOnArc(kit, end))) {
            TransferEntityAttributes(kit, arc);
            TakeExtrusion(kit, arc, kit.normal, false);
            AddImportedEntity(arc);
        }
    }
};

class OdDbEllipse_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbEllipse& kit = As<OdDbEllipse>(entity);
        // Written as a negated test so that a ratio that is not a number is refused along with
        // zero and negative ones.
        if (!(kit.radiusRatio > 0))
            return;
        const Vec3 centre = V(kit.center), normal = V(kit.normal), major = V(kit.majorAxis);
        CurveEntity* made = nullptr;
        // The success flag and the pointer are both tested, so nothing is added unless a curve was
        // really delivered.
        if (AcisEllipseFromAxes(&made, &centre, &normal, &major, kit.radiusRatio, kit.startAngle,
                                kit.endAngle) &&
            made)
            Take(kit, made);
    }
};

// A kernel NURB curve from NURBS data over the parameter range 0 to 1; null when it does not regenerate.
DrawingEntity* NurbCurve(int degree, bool rational, bool closed, bool periodic,
                         const std::vector<OdGePoint3d>& controls, const std::vector<double>& knots,
                         const std::vector<double>& weights) {
    // The counts are stored in 16-bit fields further down, whose largest value is 32767; the limit
    // of 32000 keeps the casts from overflowing.
    if (controls.size() < 2 || knots.empty() || controls.size() > 32000 || knots.size() > 32000)
        return nullptr;
    NurbDataClass data;
    data.closed = closed, data.periodic = periodic, data.degree = int16_t(degree), data.rational = rational;
    data.controlPointCount = int16_t(controls.size());
    data.controlPoints = static_cast<Vec3*>(AllocBlock(controls.size() * sizeof(Vec3)));
    // Weights get a block even for a non-rational curve, and it is then filled with zeros.
    data.weights = static_cast<double*>(AllocBlock(controls.size() * sizeof(double)));
    data.knotCount = int16_t(knots.size());
    data.knots = static_cast<double*>(AllocBlock(knots.size() * sizeof(double)));
    if (!data.controlPoints || !data.weights || !data.knots)
        return nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        data.controlPoints[i] = V(controls[i]);
        // A rational curve with fewer weights than control points gets 0 for the missing ones
        // instead of reading past the end.
        data.weights[i] = rational && i < weights.size() ? weights[i] : 0;
    }
    std::copy(knots.begin(), knots.end(), data.knots);
    data.startParameter = 0, data.endParameter = 1;
    auto* curve = new ACurveEntity(data);
    if (!curve->Regenerate()) {
        curve->DeleteThis(1);
        return nullptr;
    }
    return curve;
}

// A B-spline of the subtype through (1) or on (3) the points; null when it does not regenerate.
DrawingEntity* BSplineOf(const std::vector<Vec3>& points, int subtype) {
    if (points.size() < 2)
        return nullptr;
    DrawingEntity* made = nullptr;
    int32_t status = 0;
    // Subtype 3 is built directly and must be checked and deleted here. Other subtypes go through
    // the builder, and made stays null if that delivers nothing.
    if (subtype == 3) {
        auto* spline = new BSplineEntity(points.data(), int32_t(points.size()), 3);
        if (spline->Regenerate())
            return spline;
        spline->DeleteThis(1);
        return nullptr;
    }
    MakeBSplineEntity(&status, subtype, points.data(), int32_t(points.size()), &made);
    return made;
}

class OdDbSpline_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbSpline& kit = As<OdDbSpline>(entity);
        DrawingEntity* made = nullptr;
        // Control points take precedence. If they are present but give no curve, the fit points
        // are not tried.
        if (!kit.controlPoints.empty()) {
            made = NurbCurve(kit.degree, kit.rational, kit.closed, kit.periodic, kit.controlPoints, kit.knots,
                             kit.weights);
        } else {
            // A spline given by its fit points alone runs through them.
            std::vector<Vec3> fit;
            for (const auto& p : kit.fitPoints)
                fit.push_back(V(p));
            made = BSplineOf(fit, 1);
        }
        if (made)
            Take(kit, made);
    }
};

// Segments of a polyline: in a group of three or more vertices as members, else each on its own.
class SegmentSink {
public:
    // The count of vertices decides, not that of segments: two vertices stay separate entities.
    // The call order is one Add for each segment and then one Finish, which is what adds the
    // group. The group is entered under the kit entity's handle right away.
    SegmentSink(const OdDbEntity& kit, unsigned vertices, float width) : kit_(kit), width_(width) {
        if (vertices >= 3) {
            group_ = new GroupEntity();
            DwgImportMapId(kit.fileHandle, group_);
        }
    }
    // Accepts null, which BulgeArc returns when a segment makes no arc, and skips it.
    void Add(DrawingEntity* segment) {
        if (!segment)
            return;
        segment->attributes.lineAttributes.lineWidth = width_;
        if (group_) {
            // Members get a fixed black, since the kit's attributes are transferred to the group
            // as a whole in Finish.
            segment->SetColor(RgbColor{0, 0, 0});
            AddGroupMember(group_, segment);
            // Set after the segment has joined the group, so this value is the one that stays.
            segment->attributes.displayFlags = 1;
        } else {
            Take(kit_, segment);
        }
    }
    // Adds the group first and then one sheet swept from all its members. Separate segments have
    // been added by Add already and get no sheet.
    void Finish(const OdGeVector3d& normal) {
        if (!group_)
            return;
        TransferEntityAttributes(kit_, group_);
        AddImportedEntity(group_);
        SurfaceEntity* surface = nullptr;
        if (MakeGroupExtrusionSurface(group_, Vec3{normal.x, normal.y, normal.z}, kit_.thickness, &surface))
            Take(kit_, surface);
    }

private:
    // Held by reference, so the kit entity must outlive the sink.
    const OdDbEntity& kit_;
    float width_;
    GroupEntity* group_ = nullptr;
};

class OdDbPolyline_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbPolyline& kit = As<OdDbPolyline>(entity);
        const unsigned n = kit.numVerts();
        // One constant width serves every segment.
        SegmentSink sink(kit, n, WidthOf(kit.constantWidth));
        for (unsigned i = 0; i < n; ++i) {
            // A vertex whose segment is neither a line nor an arc adds nothing.
            const OdDbPolyline::SegType type = kit.segType(i);
            const Vec3 a = V(kit.pointAt(i)), b = V(kit.pointAt(i + 1));
            if (type == OdDbPolyline::kLine)
                sink.Add(new LineEntity(a, b));
            else if (type == OdDbPolyline::kArc)
                sink.Add(BulgeArc(a, b, kit.vertices[i].bulge, V(kit.normal)));
        }
        sink.Finish(kit.normal);
    }
};

class OdDb2dPolyline_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDb2dPolyline& kit = As<OdDb2dPolyline>(entity);
        // The vertices are sorted by kind because one polyline can hold both the points it was
        // drawn through and those of its smoothed form. Which list is used depends on the
        // polyline's type.
        std::vector<Vec3> plain, control, fit, curveFit;
        // Remembers the list that received the final vertex, so that the closing point goes to the
        // same one.
        std::vector<Vec3>* last = nullptr;
        for (const auto& vertex : kit.vertices) {
            last = vertex.type == OdDb2dPolyline::kControlVertex    ? &control
                   : vertex.type == OdDb2dPolyline::kFitVertex      ? &fit
                   : vertex.type == OdDb2dPolyline::kCurveFitVertex ? &curveFit
                                                                    : &plain;
            last->push_back(V(vertex.position));
        }
        // Runs before the closing point is appended, so that point is kept even where the last
        // vertex already lies on the first.
        RemoveCoincidentPoints(plain);
        if (kit.closed && last)
            last->push_back(V(kit.vertices.front().position));
        // The entity has one line width, so the file's width counts only when start and end agree.
        // A taper from 2 to 4 falls back to 1.
        const float width = kit.defaultStartWidth != 0 && kit.defaultEndWidth == kit.defaultStartWidth
                                ? WidthOf(std::fabs(kit.defaultStartWidth))
                                : 1.0f;
        DrawingEntity* made = nullptr;
        if (kit.polyType == OdDb2dPolyline::kSimplePoly) {
            // The clean-up may have left a single point, which makes no line.
            if (plain.size() >= 2)
                made = new LineEntity(plain.data(), int32_t(plain.size()));
        } else if (kit.polyType == OdDb2dPolyline::kFitCurvePoly) {
            // A curve-fitted polyline comes in through the points it was drawn through.
            made = BSplineOf(plain, 1);
        } else if (kit.polyType == OdDb2dPolyline::kCubicSplinePoly) {
            made = BSplineOf(control, 3);
        }
        // Also reached by polyline types without a branch above, which therefore bring in nothing.
        if (!made)
            return;
        made->attributes.lineAttributes.lineWidth = width;
        TransferEntityAttributes(kit, made);
        TakeExtrusion(kit, made, kit.normal, kit.polyType == OdDb2dPolyline::kSimplePoly);
        AddImportedEntity(made);
    }
};

class OdDb3dPolyline_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDb3dPolyline& kit = As<OdDb3dPolyline>(entity);
        // Polylines of type 1 are left out, and fewer than two points give no line.
        if (kit.polyType == 1 || kit.vertices.size() < 2)
            return;
        std::vector<Vec3> points;
        for (const auto& p : kit.vertices)
            points.push_back(V(p));
        // Type 2 is drawn as a smooth curve through its vertices; the remaining types join them
        // with straight lines.
        if (kit.polyType == 2) {
            if (DrawingEntity* spline = BSplineOf(points, 1))
                Take(kit, spline);
            return;
        }
        Take(kit, new LineEntity(points.data(), int32_t(points.size())));
    }
};

class OdDbHatch_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        // The converter reads the boundary loops and brings them in as separate curves.
        const OdDbHatch& kit = As<OdDbHatch>(entity);
        const Vec3 normal{0, 0, 1};
        for (const OdDbHatch::Loop& loop : kit.loops) {
            if (loop.isPolyline) {
                ConvertPolylineLoop(kit, loop, normal);
                continue;
            }
            for (const OdDbHatch::Edge& edge : loop.edges) {
                if (edge.kind == OdDbHatch::Edge::kLine) {
                    Take(kit, new LineEntity(Vec3{edge.start[0], edge.start[1], 0},
                                             Vec3{edge.end[0], edge.end[1], 0}));
                } else if (edge.kind == OdDbHatch::Edge::kCircArc) {
                    // Angles in degrees; a clockwise edge runs from its start backwards.
                    const double sign = edge.counterClockwise ? 1 : -1;
                    // For a clockwise edge both angles change sign, which mirrors them about the x
                    // axis and lets the sweep run downwards. Stored as 0 to 90 degrees, such an
                    // edge runs from 0 to -90 with its middle at -45.
                    double a0 = edge.startAngle * M_PI / 180 * sign, a1 = edge.endAngle * M_PI / 180 * sign;
                    // Moves the end by full turns until it lies on the proper side of the start,
                    // so that the mean of the two angles falls on the arc. Counter-clockwise from
                    // 270 to 90 becomes 270 to 450 with the middle at 360.
                    if (edge.counterClockwise)
                        while (a1 < a0)
                            a1 += 2 * M_PI;
                    else
                        while (a1 > a0)
                            a1 -= 2 * M_PI;
                    auto at = [&](double a) {
                        return Vec3{edge.center[0] + edge.radius * std::cos(a),
                                    edge.center[1] + edge.radius * std::sin(a), 0};
                    };
                    // A full turn has to be caught first: its start and end coincide, and
                    // ArcThrough would refuse it. The small allowance covers rounding in the
                    // conversion from degrees.
                    if (std::fabs(a1 - a0) >= 2 * M_PI - 1e-9) {
                        Take(kit,
                             new CircleEntity(Vec3{edge.center[0], edge.center[1], 0}, edge.radius, normal));
                    } else if (CircleEntity* arc = ArcThrough(at(a0), at((a0 + a1) / 2), at(a1))) {
                        Take(kit, arc);
                    }
                } else if (edge.kind == OdDbHatch::Edge::kEllipArc) {
                    ConvertEllipseEdge(kit, edge);
                } else if (DrawingEntity* curve = NurbCurve(edge.degree, edge.rational, false, edge.periodic,
                                                            edge.controlPoints, edge.knots, edge.weights)) {
                    Take(kit, curve);
                }
            }
        }
    }

private:
    // A polyline loop becomes one closed polyline; its bulged segments become arcs beside it.
    static void ConvertPolylineLoop(const OdDbHatch& kit, const OdDbHatch::Loop& loop, const Vec3& normal) {
        const size_t n = loop.vertices.size();
        if (n < 2)
            return;
        // The same threshold is used again for each segment below, so both places must agree on
        // what counts as straight.
        const bool bulged =
            std::any_of(loop.vertices.begin(), loop.vertices.end(),
                        [](const OdDbPolyline::Vertex& v) { return std::fabs(v.bulge) > 1e-10; });
        auto at = [&](size_t i) {
            // The index wraps, so at(n) is the first vertex and the last segment closes the loop.
            return Vec3{loop.vertices[i % n].x, loop.vertices[i % n].y, kit.elevation};
        };
        if (!bulged) {
            std::vector<Vec3> points;
            for (size_t i = 0; i < n; ++i)
                points.push_back(at(i));
            // The outline is closed by repeating its first point.
            points.push_back(at(0));
            auto* line = new LineEntity(points.data(), int32_t(points.size()));
            if (line->Regenerate())
                Take(kit, line);
            else
                line->DeleteThis(1);
            return;
        }
        for (size_t i = 0; i < n; ++i) {
            const Vec3 a = at(i), b = at(i + 1);
            // A loop that already repeats its first vertex at the end has a last segment without
            // length, which is skipped here.
            if (PointsMatch(a, b))
                continue;
            if (std::fabs(loop.vertices[i].bulge) > 1e-10) {
                if (CircleEntity* arc = BulgeArc(a, b, loop.vertices[i].bulge, normal))
                    Take(kit, arc);
            } else {
                Take(kit, new LineEntity(a, b));
            }
        }
    }

    static void ConvertEllipseEdge(const OdDbHatch& kit, const OdDbHatch::Edge& edge) {
        // The direction is expressed by the normal: a clockwise edge gets one along negative z and
        // keeps its angles as they are.
        const Vec3 centre{edge.center[0], edge.center[1], 0},
            normal{0, 0, edge.counterClockwise ? 1.0 : -1.0};
        const Vec3 major{edge.majorAxis[0], edge.majorAxis[1], 0};
        if (!(edge.ratio > 0))
            return;
        CurveEntity* made = nullptr;
        // The edge's angles are in degrees and the call gets radians, whereas OdDbEllipse_Dumper
        // passes the entity's angles on unchanged.
        if (AcisEllipseFromAxes(&made, &centre, &normal, &major, edge.ratio, edge.startAngle * M_PI / 180,
                                edge.endAngle * M_PI / 180) &&
            made)
            Take(kit, made);
    }
};

} // namespace

RgbColor gAciPalette[256];
namespace {
// Its constructor fills the palette during static initialisation. It stands after the array
// because objects in one file are initialised in the order of their definitions; initialisers in
// other files cannot count on a filled palette.
const PaletteBuilder kBuildAciPalette;
}

// --- the registry ---

OdRxClass* OdDbEntity_Dumper::ClassDescriptor() {
    // Null until CreateDumperClass has run and again after DeleteDumperClass.
    return gDumperClass;
}

// The base converter makes nothing, so kit classes that are registered with it are passed over
// without an error.
void OdDbEntity_Dumper::Convert(OdDbEntity*) {}

// Throws when the class exists already, which keeps two installations from overlapping.
void CreateDumperClass() {
    if (gDumperClass)
        throw OdError(eAlreadyInDb);
    gDumperClass = OdRxClass::createClass("OdDbEntity_Dumper", OdRxClass::named("OdRxObject"));
}

// Throws when there is no class to delete, and resets the pointer so that a later installation can
// start afresh.
void DeleteDumperClass() {
    if (!gDumperClass)
        throw OdError(eNotInitializedYet);
    OdRxClass::deleteClass(gDumperClass);
    gDumperClass = nullptr;
}

// The set's order of kit classes; the converters of the classes without one of their own yet are the
// base converter, which makes nothing.
class DwgConverterSet {
public:
    // Needs gDumperClass, under which each converter is attached. Class names the kit does not
    // know yield null and are skipped, here and in RemoveExtensions.
    void AddExtensions() {
        for (int i = 0; i < kCount; ++i)
            if (OdRxClass* kitClass = OdRxClass::named(kClasses[i]))
                kitClass->addX(gDumperClass, At(i));
    }
    void RemoveExtensions() {
        for (int i = 0; i < kCount; ++i)
            if (OdRxClass* kitClass = OdRxClass::named(kClasses[i]))
                kitClass->delX(gDumperClass);
    }

private:
    static constexpr int kCount = 41;
    // The cases in At are positions in this list: index 2 is OdDbPolyline and 29 OdDbXline.
    // Inserting or moving a name means renumbering those cases, and kCount must follow the length.
    static constexpr const char* kClasses[kCount] = {"OdDbEntity",
                                                     "OdDbRegion",
                                                     "OdDbPolyline",
                                                     "OdDb2dPolyline",
                                                     "OdDb3dPolyline",
                                                     "OdDbPolyFaceMesh",
                                                     "OdDbPolygonMesh",
                                                     "OdDbBlockReference",
                                                     "OdDbMInsertBlock",
                                                     "OdDbSpline",
                                                     "OdDbEllipse",
                                                     "OdDbSolid",
                                                     "OdDbTrace",
                                                     "OdDb3dSolid",
                                                     "OdDbProxyEntity",
                                                     "OdDbHatch",
                                                     "OdDbCircle",
                                                     "OdDbMText",
                                                     "OdDbText",
                                                     "OdDbAttribute",
                                                     "OdDbAttributeDefinition",
                                                     "OdDbMline",
                                                     "OdDbRasterImage",
                                                     "OdDbArcAlignedText",
                                                     "OdDbOle2Frame",
                                                     "OdDbArc",
                                                     "OdDbLine",
                                                     "OdDbPoint",
                                                     "OdDbRay",
                                                     "OdDbXline",
                                                     "OdDbBody",
                                                     "OdDbFace",
                                                     "OdDbViewport",
                                                     "OdDbDimension",
                                                     "OdDb2LineAngularDimension",
                                                     "OdDb3PointAngularDimension",
                                                     "OdDbAlignedDimension",
                                                     "OdDbDiametricDimension",
                                                     "OdDbOrdinateDimension",
                                                     "OdDbRadialDimension",
                                                     "OdDbRotatedDimension"};
    // The curve converters are found by position, the others by name: annotations first, then
    // surfaces, then references. What nobody claims gets the base converter. The pointers lead
    // into this object or to converters owned elsewhere, so the caller does not own them.
    OdDbEntity_Dumper* At(int i) {
        switch (i) {
        case 2:
            return &polyline_;
        case 3:
            return &polyline2d_;
        case 4:
            return &polyline3d_;
        case 9:
            return &spline_;
        case 10:
            return &ellipse_;
        case 15:
            return &hatch_;
        case 16:
            return &circle_;
        case 25:
            return &arc_;
        case 26:
            return &line_;
        case 27:
            return &point_;
        case 28:
            return &ray_;
        case 29:
            return &xline_;
        default:
            if (OdDbEntity_Dumper* annotation = DwgAnnotationConverter(kClasses[i]))
                return annotation;
            if (OdDbEntity_Dumper* surface = DwgSurfaceConverter(kClasses[i]))
                return surface;
            if (OdDbEntity_Dumper* reference = DwgReferenceConverter(kClasses[i]))
                return reference;
            // Each unclaimed class gets a base converter of its own, taken from the array by the
            // same index.
            return &none_[i];
        }
    }
    OdDbEntity_Dumper none_[kCount];
    OdDbPolyline_Dumper polyline_;
    OdDb2dPolyline_Dumper polyline2d_;
    OdDb3dPolyline_Dumper polyline3d_;
    OdDbSpline_Dumper spline_;
    OdDbEllipse_Dumper ellipse_;
    OdDbHatch_Dumper hatch_;
    OdDbCircle_Dumper circle_;
    OdDbArc_Dumper arc_;
    OdDbLine_Dumper line_;
    OdDbPoint_Dumper point_;
    OdDbRay_Dumper ray_;
    OdDbXline_Dumper xline_;
};

// Detaches the converters if the owner has not done so. The kit's exceptions are swallowed because
// one that leaves a destructor ends the program.
DwgImportConverters::~DwgImportConverters() {
    if (mSet) {
        try {
            Uninstall();
        } catch (const OdError&) {
        }
    }
}

// The class must be created before the set is attached under it. If that throws because another
// installation is active, mSet is left as it was.
void DwgImportConverters::Install() {
    CreateDumperClass();
    mSet = new DwgConverterSet();
    mSet->AddExtensions();
}

// The order matters: the kit holds pointers into the set, so they are detached before the set is
// deleted, and detaching needs the class, which goes last. Without an installation the last call
// throws.
void DwgImportConverters::Uninstall() {
    if (mSet)
        mSet->RemoveExtensions();
    delete mSet;
    mSet = nullptr;
    DeleteDumperClass();
}

// --- attributes ---

double DwgImportWidthFactor() {
    return DwgImportUnitFactor();
}

RgbColor DwgImportColour(const OdDbEntity& kit, uint16_t layer) {
    // Black stands unless one of the branches finds a colour.
    RgbColor colour{0, 0, 0};
    const OdCmColor& kitColour = kit.color();
    // The colour has three sources: the layer, the true colour, or the index. An entity coloured
    // by layer without a usable layer or layer tree falls to the index branch.
    if (kitColour.byLayer && layer != kNoLayer && gLayers) {
        gLayers->GetLayerColor(layer, colour);
    } else if (!kitColour.byLayer && !kitColour.isByColorIndex()) {
        colour = RgbColor{kitColour.red, kitColour.green, kitColour.blue};
    } else {
        const int n = kitColour.index;
        // Index 1 gives red from the palette. Index 7 is white there but stays black here, as do 0
        // and numbers past the palette's 256 entries.
        if (n > 0 && n < 256 && n != 7)
            colour = gAciPalette[n];
    }
    return colour;
}

// Sets colour, layer, visibility and line type, and leaves adding the entity to the caller. The
// layer is looked up once, because the colour may depend on it.
void TransferEntityAttributes(const OdDbEntity& kit, DrawingEntity* entity) {
    const uint16_t layer = DwgImportLayerFor(kit);
    entity->SetColor(DwgImportColour(kit, layer));
    entity->SetLayer(layer);
    // After the layer, whose visibility the entity's display flag would otherwise take.
    if (!kit.visible())
        entity->attributes.displayed = 0;
    String linetype;
    linetype.FromUtf8(kit.linetypeName.c_str());
    // The name "ByLayer" stands for the layer's line type, so it is resolved before the name is
    // looked up.
    if (kit.linetypeName == "ByLayer")
        DwgImportLayerLinetype(kit, linetype);
    int32_t status = 0;
    SetEntityLineTypeByName(&status, entity, linetype.Text());
}

// The last stop of every converter in this file: the owner group comes first, the drawing second.
void AddImportedEntity(DrawingEntity* entity) {
    int32_t status = 0;
    if (gImportOwner) {
        // A true result means that the member has been collected, so it must not be attached to
        // the group a second time.
        if (!DwgImportCollectMember(gImportOwner, entity))
            AttachToOwnerEntity(&status, entity, gImportOwner);
    } else if (gDrawing) {
        gDrawing->AddEntity(entity);
    }
}

namespace {

// Links the curves to a new sheet of subtype 28 swept along the direction by the thickness; the sheet
// only when it regenerates.
bool SweptSheet(const std::vector<DrawingEntity*>& curves, const Vec3& direction, double thickness,
                SurfaceEntity** out) {
    // The negated comparison turns away zero, negative and undefined thicknesses alike; callers
    // rely on this to get no sheet for flat entities.
    if (curves.empty() || !out || !(thickness > 0))
        return false;
    auto* surface = new SurfaceEntity();
    surface->attributes.subtype = 28;
    surface->xAxis = direction;
    // The direction and this length together define the sweep, so a thickness of 5 along (0,0,1)
    // is passed as those two values.
    surface->paramValues[0] = thickness;
    surface->optionA = 1;
    surface->optionB = 1;
    // The links come before the regeneration, as nothing else here tells the sheet which curves it
    // is swept from.
    for (DrawingEntity* curve : curves)
        CreateLink(curve, surface, 45, 0, kLinkDependent);
    if (!surface->Regenerate()) {
        // The links are taken off in both directions before the sheet is deleted, so that no curve
        // keeps one to a sheet that is gone. The curves themselves stay with the caller.
        for (DrawingEntity* curve : curves) {
            RemoveLinkTo(surface, curve);
            RemoveLinkTo(curve, surface);
        }
        surface->DeleteThis(1);
        return false;
    }
    *out = surface;
    return true;
}

} // namespace

// Leaves out untouched when it returns false; on success the caller receives a sheet that is not
// yet added.
bool MakeExtrusionSurface(DrawingEntity* curve, const Vec3& direction, double thickness,
                          SurfaceEntity** out) {
    if (!curve)
        return false;
    return SweptSheet({curve}, direction, thickness, out);
}

bool MakeGroupExtrusionSurface(GroupEntity* group, const Vec3& direction, double thickness,
                               SurfaceEntity** out) {
    if (!group)
        return false;
    std::vector<DrawingEntity*> members;
    // The members are read until the first null, so their number need not be known. An empty group
    // gives an empty list, which SweptSheet refuses.
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i)
        members.push_back(member);
    return SweptSheet(members, direction, thickness, out);
}

// Compares neighbours and not all pairs, so an outline that returns to its first point keeps that
// last point.
void RemoveCoincidentPoints(std::vector<Vec3>& points) {
    if (points.empty())
        return;
    std::vector<Vec3> kept{points.front()};
    // The comparison is with the last point kept, not with the previous input, so a slow drift is
    // not swallowed whole. Points at 0, 0.0000006 and 0.0000012 lose the second but keep the
    // third.
    for (size_t i = 1; i < points.size(); ++i)
        if (!PointsMatch(points[i], kept.back()))
            kept.push_back(points[i]);
    points.swap(kept);
}
