// The native drawing file, text and binary: a file is either refused, leaving the drawing empty, or
// opened with finite coordinates and sane counts, and then saves and reopens to the same entities.
#include "FuzzSupport.h"

#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/ConicEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Curves/SplineEntity.h"
#include "Drafting/BomTable.h"
#include "Drafting/BomTableEntity.h"
#include "Drafting/DimensionStyleTable.h"
#include "Drafting/IconMarkerEntity.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/TextDigits.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/HotspotEntity.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Model/StringPairEntity.h"
#include "Platform/SysBitmapPlanes.h"
#include "Solids/MeshEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/CameraAnimation.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kBinaryMagic[] = "TRAX-PRO";

// A drawing of its own (entity list, layers, application state) for as long as it lives, in the state the
// program has once started: a line-style table of its own, which the drawing's line-style section is
// read into and written from, and the dimension styles.
struct Drawing {
    Drawing() {
        gDrawing = &list;
        gLayers = &layers;
        gAppState = &state;
        CreateLineStyleTable();
        if (!gDimensionStyleTable)
            gDimensionStyleTable = new DimensionStyleTable();
    }
    ~Drawing() {
        list.Clear(true);
        DestroyLineStyleTable();
        gDrawing = nullptr;
        gLayers = nullptr;
        gAppState = nullptr;
    }
    int LiveCount() const {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            n += !node->entity->IsErased();
        return n;
    }
    AppState state;
    EntityList list;
    LayerTree layers{true};
};

ViewRecord& WindowView() {
    static ViewRecord view;
    return view;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Read(const std::string& path, int type) {
    double version = 0;
    const String wide = fuzz::ScratchString(path);
    std::FILE* file = OpenDrawingFile(type, kFileModeRead, wide.Text(), &version);
    if (!file)
        return false;
    DrawingFileName reference = DrawingFileName::FromPath(wide.Text());
    reference.stream = file;
    const bool ok = ReadDrawingEntities(reference, static_cast<int16_t>(type), nullptr, version, 101, 1, 1);
    CloseDrawingFile(file, type);
    return ok;
}

// The file's bytes behind its header (whose date changes with every save); empty when it failed.
std::string Write(const std::string& path, int type, int16_t version = 13) {
    SetSaveFileVersion(version);
    SetHeaderVersion(HeaderVersionOf(version));
    const String wide = fuzz::ScratchString(path);
    std::FILE* file = OpenDrawingFile(type, kFileModeWrite, wide.Text(), nullptr);
    if (!file)
        return std::string();
    const long header = std::ftell(file);
    DrawingFileName reference = DrawingFileName::FromPath(wide.Text());
    if (!WriteDrawingFile(reference, false, file, static_cast<int16_t>(type))) {
        CloseDrawingFile(file, type);
        return std::string();
    }
    return fuzz::ReadScratch(path).substr(static_cast<size_t>(header));
}

void CheckEntities(const Drawing& drawing) {
    for (EntityListNode* node = drawing.list.head; node; node = node->next) {
        const DrawingEntity* e = node->entity;
        FUZZ_CHECK(e->pointCount >= 0 && e->byteCount >= 0 && e->floatPointCount >= 0, "negative count");
        FUZZ_CHECK(e->pointCount == 0 || e->points, "points counted but missing");
        for (int32_t i = 0; e->points && i < e->pointCount; ++i)
            FUZZ_CHECK(Finite(e->points[i]), "a point that is not finite");
        for (int32_t i = 0; e->floatPoints && i < e->floatPointCount; ++i) {
            const Vec3f& p = e->floatPoints[i];
            FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z),
                       "a float point that is not finite");
        }
        if (e->frame)
            FUZZ_CHECK(Finite(e->frame->origin) && Finite(e->frame->xAxis) && Finite(e->frame->yAxis) &&
                           Finite(e->frame->zAxis),
                       "a frame that is not finite");
    }
}

// Whether the text encoding holds a real that is not finite: no record of an opened drawing may hold
// one, whatever its kind. Reals are printed right-aligned in their fields, so an infinity or a NaN
// stands behind the field's blanks, unlike a name that merely holds the word.
bool HoldsNonFinite(const std::string& text) {
    for (const int width : {text_digits::kFloatFieldWidth, text_digits::kDoubleFieldWidth})
        for (const char* word : {"inf", "-inf", "nan", "-nan"}) {
            const size_t length = std::strlen(word);
            const std::string field = std::string(static_cast<size_t>(width) - length, ' ') + word;
            if (text.find(field) != std::string::npos)
                return true;
        }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gWindowView = &WindowView();
    const bool binary = size >= 8 && std::memcmp(data, kBinaryMagic, 8) == 0;
    const int type = binary ? kFileBinaryDrawing : kFileTextDrawing;
    fuzz::WriteScratch("in.mv", data, size);
    fuzz::AnsweredBoxes boxes;

    std::string saved;
    int live = 0;
    {
        Drawing drawing;
        const int32_t layers = drawing.layers.CountLayers(kAllLayerTypes, true, -1);
        if (!Read("in.mv", type)) {
            FUZZ_CHECK(drawing.list.head == nullptr, "a refused file left entities in the drawing");
            FUZZ_CHECK(drawing.layers.CountLayers(kAllLayerTypes, true, -1) == layers,
                       "a refused file left layers in the drawing");
            return 0;
        }
        CheckEntities(drawing);
        live = drawing.LiveCount();
        FUZZ_CHECK(!HoldsNonFinite(Write("check.mv", kFileTextDrawing)), "an opened value is not finite");
        saved = Write("saved.mv", type);
        FUZZ_CHECK(!saved.empty(), "an opened drawing cannot be saved");
    }
    std::string again;
    {
        Drawing reopened;
        FUZZ_CHECK(Read("saved.mv", type), "a saved drawing does not open again");
        FUZZ_CHECK(reopened.LiveCount() == live, "the save lost or added entities");
        again = Write("again.mv", type);
    }
    if (again == saved)
        return 0;
    // The layer tree of a damaged file (sibling references that do not match the order of its records)
    // is rebuilt as it is read, and its sibling order may change once more when read back; what must
    // hold is that one more round settles it, with every entity kept.
    Drawing third;
    FUZZ_CHECK(Read("again.mv", type), "a saved drawing does not open again");
    FUZZ_CHECK(third.LiveCount() == live, "the save lost or added entities");
    FUZZ_CHECK(Write("third.mv", type) == again, "the reopened drawing keeps saving differently");
    return 0;
}

namespace {

DrawingEntity* AddBare(Drawing& drawing, const Vec3& point) {
    auto* bare = new DrawingEntity;
    bare->attributes.kind = 27;
    bare->attributes.subtype = 3;
    bare->SetPoints(&point, 1);
    drawing.list.AddEntity(bare);
    return bare;
}

void Replace(std::string& bytes, const std::string& what, const std::string& with) {
    const size_t at = bytes.find(what);
    if (at != std::string::npos)
        bytes.replace(at, what.size(), with);
}

// The faults this target found, each as the smallest drawing that shows it: an owner-state byte out of
// range (written by a version 8 save, which keeps owned entities without links), coordinates that are
// not finite or beyond the largest model, and a handle spline with every handle on its anchor (asking
// for its edge recursed without end), in text and in binary.
void WriteRegressions(fuzz::Seeds& seeds) {
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        const std::string suffix = type == kFileTextDrawing ? ".text" : ".binary";
        {
            Drawing drawing;
            auto* spline = new BSplineEntity;
            spline->attributes.subtype = 4;
            const Vec3 onePoint[4] = {{2, 3, 0}, {2, 3, 0}, {2, 3, 0}, {2, 3, 0}};
            spline->SetPoints(onePoint, 4);
            drawing.list.AddEntity(spline);
            Write("seed.mv", type);
            seeds.Add("regress-handle-spline-without-segments" + suffix, fuzz::ReadScratch("seed.mv"));
        }
        {
            Drawing drawing;
            AddBare(drawing, Vec3{1, 2, 3})->attributes.ownerState = 7;
            Write("seed.mv", type, 8);
            seeds.Add("regress-owner-state-out-of-range" + suffix, fuzz::ReadScratch("seed.mv"));
        }
        Drawing drawing;
        AddBare(drawing, Vec3{12345.5, 2, 3});
        Write("seed.mv", type);
        std::string bytes = fuzz::ReadScratch("seed.mv");
        if (type == kFileTextDrawing) {
            Replace(bytes, "12345.5000000000000000", "4.00000001e308");
        } else {
            // 12345.5 and an infinity, most significant byte first.
            Replace(bytes, std::string("\x40\xC8\x1C\xC0\0\0\0\0", 8),
                    std::string("\x7F\xF0\0\0\0\0\0\0", 8));
        }
        seeds.Add("regress-infinite-coordinate" + suffix, bytes);
        if (type == kFileTextDrawing)
            Replace(bytes, "4.00000001e308", "1e300");
        else
            Replace(bytes, std::string("\x7F\xF0\0\0\0\0\0\0", 8),
                    std::string("\x7E\x37\xE4\x3C\x88\x00\x75\x9C", 8));
        seeds.Add("regress-coordinate-1e300" + suffix, bytes);
    }
}

// A 3 x 2 picture of a few colours.
SysBitmap* SmallPicture() {
    const uint8_t red[6] = {255, 255, 255, 0, 0, 0}, green[6] = {0, 10, 20, 30, 40, 50},
                  blue[6] = {7, 7, 7, 7, 7, 7};
    SysBitmap* bitmap = nullptr;
    int16_t kind = 0;
    DecodeBitmapPlanes(red, green, blue, -6, -6, -6, 3, 2, &bitmap, &kind);
    return bitmap;
}

// A picture, an icon marker with its embedded image, and a symbol definition with a member and an
// instance of it.
void AddMarkersAndSymbol(Drawing& drawing) {
    auto* picture =
        RasterMarkerEntity::Create(SmallPicture(), 4, kRasterBitmap, nullptr, 3, 2, kRasterShowImage);
    const Vec3 corners[2] = {Vec3{0, 2, 0}, Vec3{3, 0, 0}};
    picture->SetPoints(corners, 2);
    drawing.list.AddEntity(picture);
    auto* icon = new IconMarkerEntity;
    icon->SetPoints(&corners[1], 1);
    icon->SetBitmap(SmallPicture());
    drawing.list.AddEntity(icon);
    auto* definition = new SymbolInstanceEntity;
    definition->attributes.subtype = kSymbolDefinition;
    definition->SetPoints(&corners[0], 1);
    definition->symbolName = String(u"Valve");
    drawing.list.AddEntity(definition);
    DrawingEntity* member = AddBare(drawing, Vec3{4, 2, 0});
    CreateLink(member, definition, kLinkSymbolMember, 0, kLinkDependent);
    auto* instance = new SymbolInstanceEntity;
    instance->attributes.subtype = kSymbolInstance;
    instance->SetPoints(corners, 2);
    instance->mirror = kMirrorX;
    drawing.list.AddEntity(instance);
    CreateLink(definition, instance, kLinkSymbolInstance, 0, kLinkDependent);
    instance->Regenerate();
}

// A hotspot, in record version 1 (a version 8 file: texts of 32 bytes) and 2 (counted wide texts), and
// a string pair with one text missing: their records with lengths and texts for the fuzzer to vary.
void WriteLabelRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    {
        Drawing drawing;
        auto* hotspot = new HotspotEntity;
        const Vec3 anchor{1, 2, 0};
        hotspot->SetPoints(&anchor, 1);
        hotspot->label = u"Next layer";
        hotspot->actions = kHotspotIsolateLayer | kHotspotStandardView;
        hotspot->layerName = u"Parts";
        hotspot->viewCode = 2;
        drawing.list.AddEntity(hotspot);
        Write("seed.mv", type, 8);
        seeds.Add("hotspot-record-1" + suffix, fuzz::ReadScratch("seed.mv"));
        Write("seed.mv", type);
        seeds.Add("hotspot-record-2" + suffix, fuzz::ReadScratch("seed.mv"));
    }
    Drawing drawing;
    auto* pair = new StringPairEntity;
    pair->SetTexts(nullptr, "ab");
    drawing.list.AddEntity(pair);
    Write("seed.mv", type);
    seeds.Add("string-pair" + suffix, fuzz::ReadScratch("seed.mv"));
}

// Two lines in a group with texts, in record versions 2 (file version 8) and 3 (counted texts). Older
// layouts stand only in files whose header the reader refuses, so no seed is written in them.
void WriteGroupRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    Drawing drawing;
    auto* first = new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    auto* second = new LineEntity(Vec3{0, 2, 0}, Vec3{4, 2, 0});
    drawing.list.AddEntity(first);
    drawing.list.AddEntity(second);
    DynArray members;
    members.Append(first);
    members.Append(second);
    GroupEntity* group = CreateGroupFromEntities(&members, false);
    std::memcpy(group->block.groupTitle, u"Frame", 10);
    group->block.textA = new char[5];
    std::memcpy(group->block.textA, "left", 5);
    group->block.groupNumber = 3;
    drawing.list.AddEntity(group);
    for (int version : {8, 13}) {
        Write("seed.mv", type, int16_t(version));
        seeds.Add("group-" + std::to_string(version) + suffix, fuzz::ReadScratch("seed.mv"));
    }
}

// Camera animation keys: one on the marker's kinds with every value set, one of another kind.
void WriteCameraKeyRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    Drawing drawing;
    auto* camera = new CameraAnimation;
    camera->attributes.subtype = 5;
    const Vec3 at{1, 2, 3};
    camera->SetPoints(&at, 1);
    camera->fields.value1 = 0.25;
    camera->fields.value4 = 2.0;
    camera->fields.flag = 1;
    camera->SetUpVector(Vec3{0, 0, 1});
    drawing.list.AddEntity(camera);
    auto* other = new CameraAnimation;
    other->attributes.subtype = 4;
    drawing.list.AddEntity(other);
    Write("seed.mv", type);
    seeds.Add("camera-keys" + suffix, fuzz::ReadScratch("seed.mv"));
}

// A mesh of a quad and a triangle, and one whose three points make every facet a triangle.
void WriteMeshRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    Drawing drawing;
    auto* mesh = new MeshEntity;
    mesh->AddQuad(Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 1, 0.5}, Vec3{0, 1, 0.5});
    const double triangle[9] = {0, 0, 1, 1, 0, 1, 0, 1, 1};
    mesh->AddPolygon(3, triangle, 0);
    mesh->parameters[1] = 3;
    drawing.list.AddEntity(mesh);
    const double corners[9] = {5, 5, 0, 6, 5, 0, 5, 6, 0};
    drawing.list.AddEntity(new MeshEntity(corners, 3, Vec3{0, 0, 1}));
    Write("seed.mv", type);
    seeds.Add("mesh" + suffix, fuzz::ReadScratch("seed.mv"));
}

// A surface with one face of facets, a stored edge curve and a parameter record, at the record versions
// of the plain face list (file version 8) and of the packed one with its display curves (13).
void WriteSurfaceRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    for (int version : {8, 13}) {
        Drawing drawing;
        auto* surface = new SurfaceEntity;
        surface->attributes.subtype = 225;
        surface->BeginFace(7, 4, 2, 4);
        const double corners[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
        for (const auto& c : corners) {
            surface->AddPointXYZ(7, c[0], c[1], c[2]);
            surface->AddNormal(7, Vec3f{0, 0, 1});
        }
        const int32_t first[4] = {0, 1, 2, -1}, second[4] = {0, 2, 3, -1};
        surface->AddFacet(7, first, first);
        surface->AddFacet(7, second, second);
        DrawingEntity* edge = new LineEntity(Vec3{0, 0, 0}, Vec3{2, 0, 0});
        surface->edgeCurves.Append(&edge);
        surface->SetParameter(1, 3, 0.5, nullptr, nullptr);
        drawing.list.AddEntity(surface);
        Write("seed.mv", type, int16_t(version));
        seeds.Add("surface-" + std::to_string(version) + suffix, fuzz::ReadScratch("seed.mv"));
    }
}

// B-splines through points, of control points with stored knots and weights, of handles, and a NURB
// curve with its record and kernel body, at the first and the last file version the program writes.
void WriteFreeFormCurveRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    Drawing drawing;
    const Vec3 through[4] = {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 1, 1}};
    drawing.list.AddEntity(new BSplineEntity(through, 4, 1));
    const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    const double weights[4] = {1, 2, 1, 1};
    drawing.list.AddEntity(new BSplineEntity(3, through, 4, weights, knots, 8));
    auto* handles = new BSplineEntity;
    handles->attributes.subtype = 4;
    const Vec3 anchors[4] = {{0, 0, 0}, {2, 1, 0}, {0.5, 0.5, 0}, {2.5, 1.5, 0}};
    handles->SetPoints(anchors, 4);
    drawing.list.AddEntity(handles);
    NurbDataClass data;
    data.degree = 3;
    data.controlPointCount = 4;
    data.knotCount = 8;
    data.controlPoints = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * 4));
    data.weights = static_cast<double*>(AllocBlock(sizeof(double) * 4));
    data.knots = static_cast<double*>(AllocBlock(sizeof(double) * 8));
    for (int i = 0; i < 4; ++i)
        data.controlPoints[i] = through[i], data.weights[i] = 1;
    std::memcpy(data.knots, knots, sizeof knots);
    data.endParameter = 1;
    auto* nurb = new ACurveEntity(data);
    nurb->EnsureNurbData();
    drawing.list.AddEntity(nurb);
    for (EntityListNode* node = drawing.list.head; node; node = node->next)
        node->entity->Regenerate();
    for (int version : {8, 13}) {
        Write("seed.mv", type, int16_t(version));
        seeds.Add("free-form-curves-" + std::to_string(version) + suffix, fuzz::ReadScratch("seed.mv"));
    }
}

// Conics of three and four points, ellipses by centre and corner and of the kernel, and a spline with an
// explicit slope, at file versions before and after the spline's display list.
void WriteConicEllipseSplineRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    Drawing drawing;
    const Vec3 conic[4] = {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}, {2, 1, 0}};
    if (ConicEntity* rho = MakeConicRho(conic, 0.6))
        drawing.list.AddEntity(rho);
    drawing.list.AddEntity(MakeConicFromFourPoints(conic));
    auto* ellipse = new EllipseEntity;
    ellipse->attributes.subtype = kEllipseCentreCorner;
    const Vec3 corner[2] = {{6, 0, 0}, {9, 1, 0}};
    ellipse->SetPoints(corner, 2);
    ellipse->SetEndAngle(270);
    drawing.list.AddEntity(ellipse);
    drawing.list.AddEntity(new EllipseEntity(Vec3{0, 5, 0}, Vec3{2, 0, 0}, Vec3{0, 0, 1}, 0.5, 0, 360, 2));
    auto* spline = new SplineEntity;
    const Vec3 through[4] = {{0, -3, 0}, {1, -2, 0}, {2, -3, 0}, {3, -2, 0}};
    spline->SetThroughPoints(4, through, nullptr);
    spline->slopes[1].status = kSlopeExplicit;
    drawing.list.AddEntity(spline);
    for (EntityListNode* node = drawing.list.head; node; node = node->next)
        node->entity->Regenerate();
    for (int version : {8, 13}) {
        Write("seed.mv", type, int16_t(version));
        seeds.Add("conic-ellipse-spline-" + std::to_string(version) + suffix, fuzz::ReadScratch("seed.mv"));
    }
}

// Polygons of every way they are defined (corners, centre and side count, vertices, and a chain of lines
// they are linked to), with their own records for the fuzzer to vary: side counts, axes and extents.
void WritePolygonRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    Drawing drawing;
    struct Shape {
        uint8_t subtype;
        std::vector<Vec3> points;
        double width, height, shape, radius;
    };
    const Shape shapes[] = {
        {kPolygonRectangle, {{0, 0, 0}}, 4, 2, 0, 0},
        {kPolygonRounded, {{6, 0, 0}}, 4, 2, 0, 0.5},
        {kPolygonInscribedCircle, {{12, 0, 0}}, 4, 2, 0, 0},
        {kPolygonArbitrary, {{0, 4, 0}, {2, 4, 0}, {1, 6, 0}, {0, 4, 0}}, 0, 0, 0, 0},
        {kPolygonInscribed, {{6, 5, 0}, {7, 5, 0}}, 0, 0, 6, 0},
        {kPolygonCircumscribed, {{9, 5, 0}, {10, 5, 0}}, 0, 0, 5, 0},
        {kPolygonCentreCorner, {{0, 9, 0}, {1, 8, 0}}, 0, 0, 0, 0},
        {kPolygonTwoCorners, {{3, 9, 0}, {5, 8, 0}}, 0, 0, 0, 0},
        {kPolygonRotatedCentre, {{8, 9, 0}, {9, 10, 0}, {8, 11, 0}}, 0, 0, 0, 0},
        {kPolygonRotatedCorners, {{11, 9, 0}, {12, 10, 0}, {11, 11, 0}}, 0, 0, 0, 0},
    };
    for (const Shape& shape : shapes) {
        auto* polygon = new PolygonEntity;
        polygon->attributes.subtype = shape.subtype;
        polygon->SetPoints(shape.points.data(), int32_t(shape.points.size()));
        polygon->width = shape.width;
        polygon->height = shape.height;
        polygon->shape = shape.shape;
        polygon->radius = shape.radius;
        polygon->fillPattern = 3;
        drawing.list.AddEntity(polygon);
        polygon->Regenerate();
    }
    DynArray sides;
    const Vec3 corners[4] = {{0, -4, 0}, {3, -4, 0}, {3, -2, 0}, {0, -2, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* line = new LineEntity(corners[i], corners[(i + 1) % 4]);
        drawing.list.AddEntity(line);
        sides.Append(line);
    }
    if (PolygonEntity* chained = BuildPolygonFromCurves(sides))
        drawing.list.AddEntity(chained);
    Write("seed.mv", type);
    seeds.Add("polygons" + suffix, fuzz::ReadScratch("seed.mv"));
}

// Two parts carrying bill-of-materials records and the table listing them, with the records' counts,
// key and text lengths and the table's placement values for the fuzzer to vary.
void WriteBomRecords(fuzz::Seeds& seeds, const std::string& suffix, int type) {
    Drawing drawing;
    BomTableEntity templ;
    templ.title = String(u"Standard");
    templ.AddBomField(String(u"Part"), String(u"string"));
    templ.AddBomField(String(u"Item"), String(u"index"));
    templ.AddBomField(String(u"Qty"), String(u"qty"));
    templ.AddBomField(String(u"Price"), String(u"price"));
    templ.AddBomField(String(u"Total"), String(u"pricesum"));
    templ.SetGrandTotal(true);
    const Vec3 centres[2] = {{0, 0, 0}, {4, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        auto* part = new CircleEntity(centres[i], 1, Vec3{0, 0, 1});
        drawing.list.AddEntity(part);
        auto* record = static_cast<BomTableEntity*>(templ.Duplicate(nullptr));
        record->texts[0] = String(i == 0 ? u"Washer" : u"Bolt");
        record->values[3] = 0.25 * (i + 1);
        drawing.list.AddEntity(record);
        CreateLink(part, record, kLinkBomRecord, 0, kLinkDependent);
    }
    DynArray generated;
    BomTableLayout layout;
    if (BuildBomTable(&templ, Vec3{0, 6, 0}, layout, &generated))
        for (int i = 0; i < generated.GetCount(); ++i)
            drawing.list.AddEntity(static_cast<DrawingEntity*>(generated.At(i)));
    Write("seed.mv", type);
    seeds.Add("bom-records-and-table" + suffix, fuzz::ReadScratch("seed.mv"));
}

} // namespace

// Drawings the program writes: empty and with entities of several kinds, in both encodings.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    WriteRegressions(seeds);
    gWindowView = &WindowView();
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        const std::string suffix = type == kFileTextDrawing ? ".text" : ".binary";
        {
            Drawing drawing;
            Write("seed.mv", type);
            seeds.Add("empty" + suffix, fuzz::ReadScratch("seed.mv"));
        }
        Drawing drawing;
        const String parts(u"Parts");
        const uint16_t layer = drawing.layers.CreateLayer(&parts, kRootLayer, false);
        auto* bare = new DrawingEntity;
        bare->attributes.kind = 27;
        bare->attributes.subtype = 3;
        bare->attributes.layer = layer;
        bare->SetName(String(u"Alpha"));
        const Vec3 points[] = {{0, 0, 0}, {1.5, -2.25, 1e-7}};
        bare->SetPoints(points, 2);
        drawing.list.AddEntity(bare);
        auto* text = new TextEntity(Vec3{1, 2, 0}, u"Note text");
        text->attributes.layer = layer;
        drawing.list.AddEntity(text);
        CreateLink(bare, text, kLinkFeature, 0, kLinkPlain);
        Write("seed.mv", type);
        seeds.Add("entities" + suffix, fuzz::ReadScratch("seed.mv"));
        drawing.list.Clear(true);
        AddMarkersAndSymbol(drawing);
        Write("seed.mv", type);
        seeds.Add("markers" + suffix, fuzz::ReadScratch("seed.mv"));
        drawing.list.Clear(true);
        // Two user line styles, one drawn with: the line-style section and the pens renumbered by it.
        gLineStyleTable->Add(String(u"Hidden red"), RgbColor{200, 0, 0}, 0.5f, 3, 2.0f);
        gLineStyleTable->Add(String(u"Centre"), RgbColor{0, 0, 160}, 0.25f, 5, 1.0f);
        auto* styled = new LineEntity(Vec3{0, 0, 0}, Vec3{3, 1, 0});
        drawing.list.AddEntity(styled);
        styled->attributes.lineAttributes.ApplyPen(styled, gLineStyleTable->Count());
        Write("seed.mv", type);
        seeds.Add("line-styles" + suffix, fuzz::ReadScratch("seed.mv"));
        WriteLabelRecords(seeds, suffix, type);
        WriteGroupRecords(seeds, suffix, type);
        WriteCameraKeyRecords(seeds, suffix, type);
        WriteMeshRecords(seeds, suffix, type);
        WriteSurfaceRecords(seeds, suffix, type);
        WriteFreeFormCurveRecords(seeds, suffix, type);
        WriteConicEllipseSplineRecords(seeds, suffix, type);
        WritePolygonRecords(seeds, suffix, type);
        WriteBomRecords(seeds, suffix, type);
    }
}
