// The 3DM import over files our test writer makes: units, curves, clouds, layers and colours, lights,
// surfaces and breps, the dump log and the summary, and damaged files that add nothing.
#include "Files/RhinoImport.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Drafting/TextEntity.h"
#include "Exchange/Rhino3dmWriter.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatPanels.h"
#include "Files/RhinoModel.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Solids/SurfacePointGrid.h"
#include "Views/LightEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace rhino3dm_test;

namespace {

// Arc angles go to the writer in radians, while the arc geometry read back from the drawing is
// compared in degrees.
constexpr double kPi = 3.14159265358979323846;

// Runs a whole import for each test: the modeller is up, the writer's bytes go to a real file in a
// private folder, and the tests then look at the shared entity list, the layers, the last scripted
// box and the dump log. A test that imports more than once empties the list itself between
// imports.
class RhinoImportTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        ASSERT_EQ(AcisStartModeller(), 1);
        // Process id and test name together keep two test processes, or two tests of one run, from
        // writing into the same folder.
        dir_ = fs::temp_directory_path() / ("rhinoimport-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "temp");
        // Base folder 5 is where DumpLog later looks for the import's log, so it is pointed at
        // this test's own folder. The path is handed over with its closing slash.
        SYS_OverrideBaseFolder(5, ((dir_ / "temp").u16string() + u"/").c_str());
    }
    // Undoes SetUp backwards: the entities are cleared while the modeller still runs, and the
    // folder override is lifted before the folder behind it is deleted. The base fixture goes last
    // because the list is still needed above.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        list.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        SYS_OverrideBaseFolder(5, nullptr);
        // With an error code the removal reports a failure instead of throwing, so a leftover file
        // cannot turn a passed test into a failed one.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    // Imports the file with every object expected to convert: a summary box would stop the test.
    int16_t Import(File& file, FormatDescriptor* descriptor = nullptr, bool expectBox = false) {
        const fs::path path = dir_ / "model.3dm";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the import opens the file.
        std::ofstream(path, std::ios::binary) << file.Bytes();
        // A caller that expects the summary passes expectBox, which readies an OK for it.
        // Otherwise only a menu answer is scripted and a box finds no answer of its own.
        if (expectBox)
            SYS_ScriptBoxAnswer(SysButtonOk);
        else
            SYS_ScriptMenuAnswer(0);
        // Each byte of the path becomes one UTF-16 unit, which gives the right name as long as the
        // temporary folder's path is plain ASCII.
        const std::string text = path.string();
        const DrawingFileName name =
            DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str());
        const int16_t result = ImportRhinoFile(name, descriptor);
        // Scripting ends here on both paths. The text of the last box can still be read
        // afterwards, and several tests do so once Import has returned.
        SYS_EndScriptedAnswers();
        return result;
    }
    // Walks the list from its head, so the result keeps list order and the tests can index it by
    // the order of objects in the file. Erased entities are included; a negative kind takes all
    // kinds.
    std::vector<DrawingEntity*> Entities(int kind = -1) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (kind < 0 || node->entity->Kind() == kind)
                out.push_back(node->entity);
        return out;
    }
    // A log that was not written gives an empty string, so a search in it fails in the calling
    // test rather than here.
    std::string DumpLog() const {
        std::ifstream in(dir_ / "temp" / "3dmInputResults.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path dir_;
};

// A Rhino3dmFormat stand-in with the options set.
struct Options {
    explicit Options(bool autoHeal) : format(nullptr) { format.autoHeal = autoHeal ? 1 : 0; }
    Rhino3dmFormat format;
};

} // namespace

// Each case pairs a version with a unit: 50.8 millimetres, for instance, must come in as 50.8 /
// 25.4 = 2 inches.
TEST_F(RhinoImportTest, LinesAreScaledToInchesByTheFilesUnitSystemInEveryVersion) {
    const struct {
        int version;
        int units;
        double length; // in the file's unit
        double inches;
    } cases[] = {{4, ON::millimeters, 25.4, 1},
                 {5, ON::centimeters, 2.54, 1},
                 {6, ON::meters, 1, 39.3701},
                 {7, ON::inches, 2, 2},
                 {8, ON::millimeters, 50.8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        File file(c.version, c.units);
        file.Layer("Default", 0, 0, 0);
        file.Object(ON_ClassCode::LineCurve, LineData(0, 0, 0, c.length, 0, 0));
        ASSERT_EQ(Import(file), 1);
        const std::vector<DrawingEntity*> lines = Entities(kLineKind);
        ASSERT_EQ(lines.size(), 1u);
        Vec3 p0, p1;
        int32_t status = 0;
        GetLineEndPoints(&status, &p0, &p1, lines[0]);
        // The tolerance leaves room for the rounded table value: one metre is 1 / 0.0254 =
        // 39.37008 inches, about 0.00002 away from 39.3701.
        EXPECT_NEAR(p1.x - p0.x, c.inches, 1e-4);
        // Without this the next case would find the earlier line too, and the check for exactly
        // one line would fail.
        list.Clear(true);
    }
}

TEST_F(RhinoImportTest, CurvesCloudsLayersAndColoursComeInAsTheFileHasThem) {
    File file(5, ON::inches);
    file.Layer("Default", 0, 0, 0);
    file.Layer("Blue", 0, 0, 255);
    // The circle names layer 1, Blue, and gives no colour of its own. The arc after it sits on
    // layer 0 but carries red with its colour source set to 1, so the two take their colours from
    // different places.
    file.Object(ON_ClassCode::ArcCurve, ArcData(0, 0, 0, 3, 0, 2 * kPi), {"circle", 1});
    file.Object(ON_ClassCode::ArcCurve, ArcData(10, 0, 0, 2, 0, kPi / 2), {"", 0, 255, 0, 0, 1});
    Fields poly;
    // The segments meet: the line ends at (1, 0), and the arc about (1, 1) with radius 1 starts at
    // minus 90 degrees, which is the same point, and ends at (2, 1).
    poly.Int(2).Nested(ON_ClassCode::LineCurve, LineData(0, 0, 0, 1, 0, 0));
    poly.Nested(ON_ClassCode::ArcCurve, ArcData(1, 1, 0, 1, -kPi / 2, 0));
    file.Object(ON_ClassCode::PolyCurve, poly);
    file.Object(ON_ClassCode::PointCloud, PointsData({{1, 2, 3}}));
    file.Object(ON_ClassCode::PointCloud, PointsData({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    file.Object(ON_ClassCode::Point, Fields().Point(5, 5, 5), {"hidden", 0, 0, 0, 0, 0, ON::hidden_object});
    file.Object(ON_ClassCode::Point, Fields().Point(6, 6, 6), {"locked", 0, 0, 0, 0, 0, ON::locked_object});
    // A quadratic whose middle control point (1, 1, 0) has weight 0: taken as weight 1, the plain parabola
    // through (1, 0.5) at its middle; a zero weight would pull the middle down to (1, 0).
    file.Object(ON_ClassCode::NurbsCurve,
                NurbsCurveData(3, true, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 1, 0, 0, 2, 0, 0, 1}));
    ASSERT_EQ(Import(file), 1);
    // One counter for each group of classes; a single object left out would raise one of them,
    // even if the entity counts below happened to match.
    for (int32_t count : gRhinoNotConverted)
        EXPECT_EQ(count, 0);

    const std::vector<DrawingEntity*> circles = Entities(kCircleKind);
    // Full circles and arcs share one kind, so they are told apart by position, in file order.
    ASSERT_EQ(circles.size(), 3u); // the circle, the arc, the polycurve's arc
    Vec3 centre;
    double radius = 0;
    int32_t status = 0;
    GetCircleCentreRadius(&status, &centre, &radius, circles[0]);
    EXPECT_NEAR(radius, 3, 1e-9);
    RgbColor color;
    GetEntityColor(&status, circles[0], &color);
    EXPECT_EQ(color.blue, 255) << "the layer's colour";
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(layers.FindLayerByNameAny(String(u"Blue"), true, 0), circles[0]->GetLayer());
    GetEntityColor(&status, circles[1], &color);
    EXPECT_EQ(color.red, 255) << "the object's colour";
    double start = 0, end = 0;
    GetArcGeometry(&status, &centre, &radius, &start, &end, circles[1]);
    EXPECT_NEAR(radius, 2, 1e-9);
    // Adding 360 before the remainder keeps the sweep positive when an arc crosses zero: from 270
    // to 0 gives -270 + 360 = 90, and from 0 to 90 gives 450, which also leaves 90.
    EXPECT_NEAR(std::fmod(end - start + 360, 360), 90, 1e-6);

    EXPECT_EQ(Entities(kLineKind).size(), 1u) << "the polycurve's line";
    EXPECT_EQ(Entities(kGroupKind).size(), 1u) << "only the three-point cloud is grouped";
    const std::vector<DrawingEntity*> points = Entities(kPointKind);
    // One from the single-point cloud, three from the larger cloud, then the hidden and the locked
    // point: 1 + 3 + 1 + 1 = 6. That order is why the checks below use indexes 0, 4 and 5.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0]->attributes.ownerState, 0) << "the one-point cloud's point";
    EXPECT_EQ(points[4]->attributes.displayed, 0) << "the hidden point";
    EXPECT_EQ(points[5]->attributes.auxState, 1) << "the locked point";
    ASSERT_EQ(Entities(kNurbCurveKind).size(), 1u);
    Vec3 mid;
    Vec3 ignored;
    // At the middle of a quadratic the control points count a quarter, a half and a quarter: x is
    // 0.5 * 1 + 0.25 * 2 = 1 and y is 0.5 * 1 = 0.5.
    ASSERT_EQ(static_cast<CurveEntity*>(Entities(kNurbCurveKind)[0])->Evaluate(0, 0.5, &mid, &ignored), 1);
    EXPECT_NEAR(mid.x, 1, 1e-6);
    EXPECT_NEAR(mid.y, 0.5, 1e-6) << "weight 1 in the middle: the parabola's peak at half its height";

    // Clearing the entities leaves the layers in place, so the second import meets Default and
    // Blue by name and must reuse them; adding copies would raise the count.
    const int32_t layerCount = layers.CountLayers(-1, true, 0);
    list.Clear(true);
    ASSERT_EQ(Import(file), 1);
    EXPECT_EQ(layers.CountLayers(-1, true, 0), layerCount) << "a second import finds its layers";
}

// The location is scaled like geometry, 25.4 millimetres to 1 inch, but the angle is not. Shadow
// intensity and attenuation arrive as numbers from the file and end up as one of the drawing's
// preset classes.
TEST_F(RhinoImportTest, ASpotLightLandsInInchesWithItsClassesAndAPointLightMakesNothing) {
    File file(6, ON::millimeters);
    Light spot;
    spot.location = {25.4, 0, 0};
    spot.spotAngle = 40;
    spot.hotSpot = 0.25;
    spot.shadowIntensity = 0.6;
    spot.attenuation = {1, 0.5, 0};
    spot.name = "Key";
    spot.red = 10;
    file.AddLight(spot);
    Light point;
    // Only the style differs from a default light. The single light found below shows that this
    // one was passed over, and Import would have met an unanswered box had it been reported.
    point.style = ON_Light::point_light;
    file.AddLight(point);
    ASSERT_EQ(Import(file), 1);
    const std::vector<DrawingEntity*> lights = Entities(kLightKind);
    ASSERT_EQ(lights.size(), 1u);
    auto* light = static_cast<LightEntity*>(lights[0]);
    ASSERT_GE(light->pointCount, 1);
    EXPECT_NEAR(light->points[0].x, 1, 1e-9);
    EXPECT_NEAR(light->points[0].y, 0, 1e-9);
    EXPECT_EQ(light->attributes.subtype, kLightSpot);
    EXPECT_DOUBLE_EQ(light->coneAngle, 40);
    // Half the cone angle of 40 is 20, and the share outside the hot spot is 1 - 0.25 = 0.75,
    // which makes 15 degrees.
    EXPECT_DOUBLE_EQ(light->penumbraAngle, 40 * 0.5 * 0.75);
    EXPECT_EQ(light->shadowPreset, 2);
    EXPECT_EQ(light->attenuation, 4);
    EXPECT_EQ(Narrow(light->GetNameText()), "Key");
    for (int32_t count : gRhinoNotConverted)
        EXPECT_EQ(count, 0) << "lights are counted nowhere";
}

// openNURBS leaves out the first and last knot of the usual vector: a cubic with 4 control points
// has 4 + 4 - 2 = 6 knots there and 8 in the full form. AddEndKnots makes up the difference in
// each direction.
TEST_F(RhinoImportTest, AddEndKnotsRepeatsTheEndKnotsOfBothVectors) {
    SurfacePointGrid grid;
    grid.Clear();
    grid.knotCountU = grid.knotCountV = 6;
    // Room for 16 doubles is more than the 8 needed after the call. The blocks belong to the grid
    // from here on and are given back by its Free at the end.
    grid.knotsU = static_cast<double*>(AllocBlock(16 * sizeof(double)));
    grid.knotsV = static_cast<double*>(AllocBlock(16 * sizeof(double)));
    const double knots[6] = {0, 0, 0, 1, 1, 1};
    // The V knots are twice the U knots, so a mix-up of the two directions would show in the
    // values checked below.
    for (int k = 0; k < 6; ++k)
        grid.knotsU[k] = knots[k], grid.knotsV[k] = 2 * knots[k];
    AddEndKnots(grid);
    EXPECT_EQ(grid.knotCountU, 8);
    EXPECT_EQ(grid.knotCountV, 8);
    const double expectedV[8] = {0, 0, 0, 0, 2, 2, 2, 2};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(grid.knotsV[k], expectedV[k]) << k;
    grid.Free();
}

TEST_F(RhinoImportTest, SurfacesAndBoxBrepsBecomeSurfacesOrOneSolidOfTheBoxsVolume) {
    // A degree-3 4 x 4 surface, flat in z = 0 over 3 x 3.
    std::vector<double> cvs;
    // U is the outer loop and V the inner one, three coordinates a point, so 16 points make 48
    // numbers.
    for (int u = 0; u < 4; ++u)
        for (int v = 0; v < 4; ++v)
            cvs.insert(cvs.end(), {double(u), double(v), 0});
    File file(7, ON::inches);
    file.Object(ON_ClassCode::NurbsSurface,
                NurbsSurfaceData(4, 4, 4, 4, false, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}, cvs));
    file.Object(ON_ClassCode::Brep, BoxBrepData(1, 2, 3));
    // Healing is what joins the box's faces into a solid; the second import of the same file below
    // turns it off and gets loose surfaces.
    Options heal(true);
    ASSERT_EQ(Import(file, &heal.format), 1);
    const std::vector<DrawingEntity*> solids = Entities(kSolidKind);
    ASSERT_EQ(solids.size(), 1u);
    MassProperties mass{};
    ASSERT_EQ(AcisGetMassProperties(solids[0], &mass), 1);
    EXPECT_NEAR(mass.volume, 6.0, 6e-6);
    const std::vector<DrawingEntity*> surfaces = Entities(kSurfaceKind);
    // The plain surface comes first, then the box's six faces. Once joined, the faces stay in the
    // list but are marked erased, so the count is 7 with healing and without.
    ASSERT_EQ(surfaces.size(), 7u);
    EXPECT_FALSE(surfaces[0]->IsErased()) << "the plain surface stays";
    for (size_t k = 1; k < surfaces.size(); ++k)
        EXPECT_TRUE(surfaces[k]->IsErased()) << "the box's face " << k;

    list.Clear(true);
    Options plain(false);
    ASSERT_EQ(Import(file, &plain.format), 1);
    EXPECT_TRUE(Entities(kSolidKind).empty());
    EXPECT_EQ(Entities(kSurfaceKind).size(), 7u);

    // A box whose sixth face has no NURBS form loses that face: five surfaces, no solid, and the brep
    // counts as not converted.
    list.Clear(true);
    File partial(7, ON::inches);
    // The last argument is the zero-based index of the face left without a NURBS form.
    partial.Object(ON_ClassCode::Brep, BoxBrepData(1, 2, 3, 5));
    ASSERT_EQ(Import(partial, &heal.format, true), 1);
    EXPECT_TRUE(Entities(kSolidKind).empty());
    EXPECT_EQ(Entities(kSurfaceKind).size(), 5u);
    // The brep is counted once as a whole, although five of its six faces did come in.
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), "\nBoundary representations:\t   1");
}

TEST_F(RhinoImportTest, TheDumpLogHoldsItsSectionsAndTheSummaryListsWhatWasNotConverted) {
    File file(5, ON::inches);
    file.Object(ON_ClassCode::RevSurface, Fields());
    // The face {0, 1, 2, 2} repeats its last index, which is how a triangle is stored in four
    // places. Vertex normals are left empty and one face normal is given.
    file.Object(ON_ClassCode::Mesh, MeshData({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2, 2}, {}, {0, 0, 1}));
    file.Object(ON_ClassCode::TextDot, Fields().Point(0, 0, 0).Text("dot"));
    // A polycurve's curve-on-surface segment is logged and counted; its line comes in.
    Fields poly;
    poly.Int(2)
        .Nested(ON_ClassCode::LineCurve, LineData(0, 0, 0, 1, 0, 0))
        .Nested(ON_ClassCode::CurveOnSurface, Fields());
    file.Object(ON_ClassCode::PolyCurve, poly);
    ASSERT_EQ(Import(file, nullptr, true), 1);
    EXPECT_EQ(Entities(kLineKind).size(), 1u);
    EXPECT_EQ(Entities(kMeshKind).size(), 1u) << "a mesh with face normals comes in";
    const std::string summary = Narrow(SYS_LastScriptedBox().text);
    // The one curve is the polycurve's unsupported segment and the one surface is the revolved
    // one. The line and the mesh came in and are not listed.
    EXPECT_EQ(summary, "Curves:\t\t   1\nSurfaces:\t   1\nText dots:\t   1");
    const std::string log = DumpLog();
    size_t at = log.find("FILE: ");
    ASSERT_NE(at, std::string::npos);
    // Each search starts where the last title was found, so the sections must also stand in this
    // order.
    for (const char* title : {"Model summary:", "Material table:", "Layer table:", "Light table:",
                              "Group table:", "Object table:"}) {
        SCOPED_TRACE(title);
        const size_t next = log.find(std::string("  ") + title + "\n", at);
        ASSERT_NE(next, std::string::npos);
        at = next;
    }
    // The search starts at the object table's title, so the class name has to appear in that
    // section and not merely somewhere earlier.
    EXPECT_NE(log.find("ON_RevSurface", at), std::string::npos);
}

// A file whose object table cannot be read is refused with one box and adds nothing; a damaged end mark
// costs nothing.
TEST_F(RhinoImportTest, DamagedFilesAddNothingOrImportWhole) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each returns the
        // bytes to write and may change the file description first.
        std::string (*damage)(File& file);
        int16_t result;
        size_t entities;
    };
    const Case cases[] = {
        {"cut after the object table", [](File& f) { return f.Bytes().substr(0, f.endMarkOffset); }, 1, 2},
        {"flipped CRC in an object",
         [](File& f) {
             std::string b = f.Bytes();
             // Flips one bit inside the second object's checksum. The model reader alone would
             // keep the first object of such a file; the import refuses all of it, so a partly
             // read drawing is not added.
             b[f.objectCrcEnds[1] - 2] ^= 1;
             return b;
         },
         0, 0},
        {"object table length past the end",
         [](File& f) {
             std::string b = f.Bytes();
             // Byte 10 of the table lies within its stored length, and 0x7F there makes the length
             // far larger than the file.
             b[f.objectTableOffset + 10] = char(0x7F);
             return b;
         },
         0, 0},
        {"bad start section",
         [](File& f) {
             std::string b = f.Bytes();
             b[0] = '4';
             return b;
         },
         0, 0},
        {"version 9",
         [](File& f) {
             f.version = 9;
             return f.Bytes();
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file(5, ON::inches);
        file.Layer("Default", 0, 0, 0);
        file.Object(ON_ClassCode::LineCurve, LineData(0, 0, 0, 1, 0, 0));
        file.Object(ON_ClassCode::LineCurve, LineData(0, 1, 0, 1, 1, 0));
        const fs::path path = dir_ / "damaged.3dm";
        std::ofstream(path, std::ios::binary) << c.damage(file);
        // A refusal shows a box that has to be answered; a file that imports whole shows none.
        if (c.result == 0)
            SYS_ScriptBoxAnswer(SysButtonOk);
        else
            SYS_ScriptMenuAnswer(0);
        const std::string text = path.string();
        EXPECT_EQ(ImportRhinoFile(DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str()),
                                  nullptr),
                  c.result);
        SYS_EndScriptedAnswers();
        // Entities of every kind are counted, so zero means that a refused file left nothing
        // behind.
        EXPECT_EQ(Entities().size(), c.entities);
        if (c.result == 0) {
            EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("cannot be read"), std::string::npos);
        }
        list.Clear(true);
    }
}

TEST_F(RhinoImportTest, ArrowsLeadersTextsAndTextDotsComeInAndOtherAnnotationsAreCounted) {
    File file(8, ON::inches);
    // The file gives the tail first, but the drawn line starts at the head, (4, 0, 0), and carries
    // its arrow at the start.
    file.Object(ON_ClassCode::AnnotationArrow, Fields().Point(5, 0, 0).Point(4, 0, 0)); // tail, head
    // A leader in a plane turned a quarter about z at (10, 0, 0): its points turn with it.
    ON_Plane turned;
    // A plane point (a, b) lands at the origin plus a along (0, 1) and b along (-1, 0): (2, 0)
    // becomes (10, 2) and (2, 1) becomes (10 - 1, 2) = (9, 2).
    turned.origin = {10, 0, 0};
    turned.xaxis = {0, 1, 0};
    turned.yaxis = {-1, 0, 0};
    file.Object(ON_ClassCode::Annotation2,
                Annotation2Data(dtLeader, 0, turned, {{0, 0}, {2, 0}, {2, 1}}, ""));
    file.Object(ON_ClassCode::Annotation2, Annotation2Data(dtTextBlock, 0, turned, {{0, 0}}, "note"));
    file.Object(ON_ClassCode::Annotation2, Annotation2Data(dtDimLinear, 0, turned, {{0, 0}, {1, 0}}, "1"));
    ON_Plane at;
    at.origin = {3, 4, 0};
    file.Object(ON_ClassCode::TextEntity, AnnotationData(dtTextBlock, "Hello", at, 0.5, "Arial"));
    file.Object(ON_ClassCode::Annotation, AnnotationData(dtDimLinear, "2", at, 0.5, "Arial"));
    file.Object(ON_ClassCode::AnnotationTextDot, Fields().Point(7, 7, 0).Text("Dot"));
    ASSERT_EQ(Import(file, nullptr, true), 1);
    // The old-style dimension makes the one annotation. The newer text block and dimension make
    // the two of the second group; the leader shares their class but is converted.
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), "\nAnnotations:\t   1\nAnnotation2:\t   2");

    const std::vector<DrawingEntity*> lines = Entities(kLineKind);
    ASSERT_EQ(lines.size(), 2u);
    Vec3 p0, p1;
    int32_t status = 0;
    GetLineEndPoints(&status, &p0, &p1, lines[0]);
    EXPECT_NEAR(p0.x, 4, 1e-9) << "the arrow runs from its head";
    EXPECT_NEAR(p1.x, 5, 1e-9);
    EXPECT_TRUE(lines[0]->attributes.lineAttributes.GetStartArrowFlag());
    // The leader stays a single entity with three points, not one line for each segment.
    ASSERT_EQ(lines[1]->pointCount, 3);
    const double leader[3][2] = {{10, 0}, {10, 2}, {9, 2}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lines[1]->points[k].x, leader[k][0], 1e-9) << k;
        EXPECT_NEAR(lines[1]->points[k].y, leader[k][1], 1e-9) << k;
    }
    const LineAttributes& arrows = lines[1]->attributes.lineAttributes;
    EXPECT_TRUE(arrows.GetStartArrowFlag());
    EXPECT_EQ(arrows.GetStartArrow(), 2);
    EXPECT_NEAR(arrows.GetArrowLength(), 1, 1e-6);
    EXPECT_NEAR(arrows.GetArrowWidth(), 0.5, 1e-6);

    const std::vector<DrawingEntity*> texts = Entities(kTextKind);
    // The text entity and the text dot, in file order; the text block "note" gave no text.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(Narrow(static_cast<TextEntity*>(texts[0])->GetText()), "Hello");
    float height = 0;
    GetTextHeight(&status, &height, texts[0]);
    EXPECT_NEAR(height, 0.5, 1e-6);
    Vec3 origin;
    GetEntityFirstPoint(&status, &origin, texts[0]);
    EXPECT_NEAR(origin.x, 3, 1e-9);
    EXPECT_NEAR(origin.y, 4, 1e-9);
    EXPECT_EQ(Narrow(static_cast<TextEntity*>(texts[1])->GetText()), "Dot");
}
