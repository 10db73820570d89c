// The 3DM import over files another program wrote: the fixtures of Common/Tests/Data/Files/Rhino3dm,
// written by npm's rhino3dm in archive versions 4 to 8 (make-fixtures.mjs beside them says what each holds).
#include "Files/RhinoImport.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"

#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatPanels.h"
#include "Files/RhinoModel.h"
#include "Foundation/EntityBuilders.h"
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

namespace {

// The path ends in a slash, so a bare file name can be appended to it directly.
const std::string kFixtures = std::string(MORVELTA_TEST_DATA) + "/Files/Rhino3dm/";

// The state under test is global: the drawing's entity list, the layer tree, the counters of
// objects not converted and the model last read. Tests that import several files therefore empty
// the list between imports and look up entities afterwards. The fixture adds a running solid
// modeller and a temporary folder of its own to what the base sets up.
class RhinoFixtureImportTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // The solid and surface checks need the modeller; a failure here ends SetUp before any
        // folder is made.
        ASSERT_EQ(AcisStartModeller(), 1);
        // The process id and the test's name keep test processes running at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("rhinofixture-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates dir_ and its temp subfolder in one call, before base folder 5 is pointed there.
        fs::create_directories(dir_ / "temp");
        SYS_OverrideBaseFolder(5, ((dir_ / "temp").u16string() + u"/").c_str());
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // The entities go while the modeller is still running, and the base fixture is torn down
        // last, in the reverse of SetUp's order.
        list.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        SYS_OverrideBaseFolder(5, nullptr);
        // With an error code remove_all reports a failure instead of throwing, so a leftover file
        // cannot fail a test that passed.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    // Imports a fixture; `expectBox` when the summary box is to say that some objects were not converted.
    int16_t Import(const std::string& name, bool expectBox, FormatDescriptor* descriptor = nullptr) {
        // An import that converts everything is answered through the menu script, one that reports
        // something through the box script. The answer has to be in place before ImportRhinoFile
        // runs, since no user is there to give it.
        if (expectBox)
            SYS_ScriptBoxAnswer(SysButtonOk);
        else
            SYS_ScriptMenuAnswer(0);
        // The path is widened character by character, not decoded, so folder and file names have
        // to be plain ASCII.
        const std::string path = kFixtures + name;
        const int16_t result = ImportRhinoFile(
            DrawingFileName::FromPath(std::u16string(path.begin(), path.end()).c_str()), descriptor);
        // Ends the script here so that an answer left unused cannot reach the next import.
        SYS_EndScriptedAnswers();
        return result;
    }
    // Returns the entities in list order, which is what lets the tests address them by index. The
    // pointers are borrowed from the list and are dead after list.Clear.
    std::vector<DrawingEntity*> Entities(int kind) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity->Kind() == kind)
                out.push_back(node->entity);
        return out;
    }
    // The result is in the drawing's inches, whatever unit the imported file used.
    static double Length(DrawingEntity* line) {
        Vec3 p0, p1;
        int32_t status = 0;
        GetLineEndPoints(&status, &p0, &p1, line);
        return std::sqrt((p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y) +
                         (p1.z - p0.z) * (p1.z - p0.z));
    }
    fs::path dir_;
};

} // namespace

TEST_F(RhinoFixtureImportTest, ALineIsScaledToInchesByTheFilesUnitSystem) {
    // Each file's line is measured after conversion: one metre is 1000 / 25.4 = 39.37008 inches,
    // while the other three lines come out at exactly one inch.
    const struct {
        const char* file;
        double inches;
    } cases[] = {{"line-mm.3dm", 1}, {"line-mm-v4.3dm", 1}, {"line-cm.3dm", 1}, {"line-m.3dm", 39.3701}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(Import(c.file, false), 1);
        const std::vector<DrawingEntity*> lines = Entities(kLineKind);
        ASSERT_EQ(lines.size(), 1u);
        // The tolerance has to cover the rounded 39.3701, which is about 0.00002 off the exact
        // value.
        EXPECT_NEAR(Length(lines[0]), c.inches, 1e-4);
        // Without this the next file's line would be the second in the list and the size check
        // would fail.
        list.Clear(true);
    }
}

TEST_F(RhinoFixtureImportTest, EveryArchiveVersionBringsInTheSameObjectsLayersAndColours) {
    // Inches per millimetre: the fixture's sizes are written in millimetres below, so a radius of
    // 10 is expected as 0.3937.
    constexpr double kMm = 1 / 25.4;
    for (int version = 4; version <= 8; ++version) {
        SCOPED_TRACE(version);
        list.Clear(true);
        ASSERT_EQ(Import("objects-v" + std::to_string(version) + ".3dm", false), 1);
        // The point light yields no entity, yet it must not show up in any counter either.
        for (int counter = 0; counter < kRhinoCounterCount; ++counter)
            EXPECT_EQ(gRhinoNotConverted[counter], 0) << "counter " << counter;

        // The red line, the polycurve's line, the hidden line and the polyline, in that order.
        const std::vector<DrawingEntity*> lines = Entities(kLineKind);
        // Asserted, not just expected, because the fixed indexes below would otherwise run past
        // the end of the vector.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_NEAR(Length(lines[0]), 1, 1e-9);
        RgbColor color;
        int32_t status = 0;
        GetEntityColor(&status, lines[0], &color);
        EXPECT_EQ(color.red, 255) << "the object's own colour";
        EXPECT_EQ(color.blue, 0);
        EXPECT_NE(lines[0]->attributes.displayed, 0);
        EXPECT_EQ(lines[2]->attributes.displayed, 0) << "the hidden line";

        // The quarter arc, the blue layer's circle, the polycurve's half circle.
        const std::vector<DrawingEntity*> circles = Entities(kCircleKind);
        ASSERT_EQ(circles.size(), 3u);
        Vec3 centre;
        double radius = 0, start = 0, end = 0;
        GetArcGeometry(&status, &centre, &radius, &start, &end, circles[0]);
        EXPECT_NEAR(radius, 10 * kMm, 1e-9);
        EXPECT_NEAR(centre.x, 50 * kMm, 1e-9);
        // Adding 360 before the remainder gives the sweep even when the arc passes zero: from 270
        // to 0 is 0 - 270 + 360 = 90, and from 0 to 90 is 450, which also leaves 90.
        EXPECT_NEAR(std::fmod(end - start + 360, 360), 90, 1e-6);
        GetCircleCentreRadius(&status, &centre, &radius, circles[1]);
        EXPECT_NEAR(radius, 5 * kMm, 1e-9);
        EXPECT_NEAR(centre.x, 100 * kMm, 1e-9);
        // The call that gave the red line its own colour must here give the colour of the layer.
        GetEntityColor(&status, circles[1], &color);
        EXPECT_EQ(color.blue, 255) << "the layer's colour";
        EXPECT_EQ(color.red, 0);
        EXPECT_EQ(layers.FindLayerByNameAny(String(u"Blue"), true, 0), circles[1]->GetLayer());
        GetArcGeometry(&status, &centre, &radius, &start, &end, circles[2]);
        EXPECT_NEAR(radius, 5 * kMm, 1e-9);
        EXPECT_NEAR(std::fmod(end - start + 360, 360), 180, 1e-6);

        // The one-point cloud and the point are points; the three-point cloud is a group.
        EXPECT_EQ(Entities(kPointKind).size(), 5u);
        // The group's three points are also in the list themselves, which with the single point
        // and the one-point cloud makes the five counted above.
        EXPECT_EQ(Entities(kGroupKind).size(), 1u);
        EXPECT_EQ(Entities(kMeshKind).size(), 2u) << "the small mesh and the compressed grid";
        // No descriptor is passed, so nothing asks for healing and the box stays six separate
        // faces; the test with autoHeal set gets a solid from the same file.
        EXPECT_EQ(Entities(kSurfaceKind).size(), 7u) << "the patch and the box's six faces";
        EXPECT_EQ(Entities(kLightKind).size(), 1u) << "the spot light; a point light makes nothing";

        // The rational quadratic's middle control point (20, 40) has weight 1/2 (and is stored times it),
        // which puts the curve's middle at (40/3, 20); the other's zero weight is taken as weight 1 at
        // (0, 0), which puts its middle at (5, 35).
        const std::vector<DrawingEntity*> nurbs = Entities(kNurbCurveKind);
        ASSERT_EQ(nurbs.size(), 2u);
        // At the middle of a quadratic the basis values are 1/4, 1/2 and 1/4. With end weights of
        // 1 and a middle weight of 1/2, each point counts 1/4, so the result is the plain average
        // of the three. Multiplying the stored point by its weight again, or not dividing it out,
        // would move this middle.
        const struct { double x, y; } middles[] = {{40.0 / 3, 20}, {5, 35}};
        for (size_t k = 0; k < 2; ++k) {
            Vec3 mid, ignored;
            // The cast is sound because Entities kept only entities of the NURBS curve kind.
            ASSERT_EQ(static_cast<CurveEntity*>(nurbs[k])->Evaluate(0, 0.5, &mid, &ignored), 1);
            EXPECT_NEAR(mid.x, middles[k].x * kMm, 1e-6) << k;
            EXPECT_NEAR(mid.y, middles[k].y * kMm, 1e-6) << k;
        }
    }
    // Each import finds the layers the first one made.
    EXPECT_GE(layers.CountLayers(-1, true, 0), 3);
    // Taken after five imports; a sixth that made its layers anew instead of finding them by name
    // would raise it.
    const int32_t layerCount = layers.CountLayers(-1, true, 0);
    list.Clear(true);
    ASSERT_EQ(Import("objects-v8.3dm", false), 1);
    EXPECT_EQ(layers.CountLayers(-1, true, 0), layerCount);
}

TEST_F(RhinoFixtureImportTest, TheBoxBrepSewsIntoASolidOfItsVolumeInCubicInches) {
    // This descriptor is what separates this test from the plain imports: autoHeal asks for the
    // faces to be sewn together.
    Rhino3dmFormat heal(nullptr);
    heal.autoHeal = 1;
    for (const char* file : {"objects-v4.3dm", "objects-v8.3dm"}) {
        SCOPED_TRACE(file);
        list.Clear(true);
        ASSERT_EQ(Import(file, false, &heal), 1);
        const std::vector<DrawingEntity*> solids = Entities(kSolidKind);
        // Only the box may become a solid; the patch is a single open surface.
        ASSERT_EQ(solids.size(), 1u);
        MassProperties mass{};
        ASSERT_EQ(AcisGetMassProperties(solids[0], &mass), 1);
        // The box is 10 by 20 by 30 mm: 6000 cubic millimetres over 16387.064 per cubic inch,
        // about 0.36614.
        EXPECT_NEAR(mass.volume, 10 * 20 * 30 / (25.4 * 25.4 * 25.4), 1e-6);
    }
}

TEST_F(RhinoFixtureImportTest, TheModelKeepsTheLayersVisibilityAndTheObjectsNamesAndClasses) {
    for (const char* file : {"objects-v4.3dm", "objects-v8.3dm"}) {
        SCOPED_TRACE(file);
        const std::string path = kFixtures + file;
        // Stops at the reading stage, so what is checked is the file's content before any entity
        // is built from it.
        ASSERT_TRUE(ReadRhinoModel(String(std::u16string(path.begin(), path.end()).c_str()), gRhinoModel));
        ASSERT_EQ(gRhinoModel.layers.size(), 3u);
        EXPECT_EQ(gRhinoModel.layers[1].LayerName(), L"Blue");
        EXPECT_EQ(gRhinoModel.layers[1].Color().Blue(), 255);
        EXPECT_TRUE(gRhinoModel.layers[1].IsVisible());
        EXPECT_FALSE(gRhinoModel.layers[2].IsVisible()) << "the layer Off";
        ASSERT_EQ(gRhinoModel.objects.size(), 15u);
        // Cast gives null for an object of another class, so the assertion below also checks the
        // type. The pointer belongs to the model and must not be used after Clear.
        const ON_Brep* box = ON_Brep::Cast(gRhinoModel.objects[13].object.get());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsSolid());
        EXPECT_EQ(box->m_F.size(), 6u);
        EXPECT_EQ(gRhinoModel.objects[14].attributes.m_name, L"Patch");
        // Lights are kept apart from the objects and are not among the fifteen above.
        ASSERT_EQ(gRhinoModel.lights.size(), 2u);
        EXPECT_TRUE(gRhinoModel.lights[0].light.IsSpotLight());
        EXPECT_NEAR(gRhinoModel.lights[0].light.SpotAngleDegrees(), 30, 1e-9);
        EXPECT_FALSE(gRhinoModel.lights[1].light.IsSpotLight());
        EXPECT_EQ(gRhinoModel.userData.size(), 1u);
        EXPECT_EQ(gRhinoModel.fileLength, int(fs::file_size(kFixtures + file)));
        // The model is global, so it is emptied before the next file is read into it.
        gRhinoModel.Clear();
    }
}

// Damage to a file another program wrote: a record whose CRC differs, a compressed buffer that does not
// inflate, a table that runs past the end and an unknown version are refused whole, adding nothing; a
// file cut after its object table still comes in.
TEST_F(RhinoFixtureImportTest, DamagedFilesAreRefusedWholeOrComeInWhole) {
    std::ifstream in(kFixtures + "scenario.3dm", std::ios::binary);
    // Stays unchanged for the whole test; each case damages a copy, so the offsets found below
    // hold for all of them.
    const std::string sound((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The data of the class whose id starts with these bytes: past the id's chunk and the data's header.
    auto classData = [&](const std::string& idStart) {
        const size_t id = sound.find(idStart);
        // A failed search is passed on as npos: adding the 32 bytes would wrap it round to 31, a
        // valid-looking offset that the assertions below could not catch.
        return id == std::string::npos ? id : id + 16 + 4 + 12;
    };
    const size_t lineData = classData("\xdb\xd4\xd7\x4e");
    const size_t meshData = classData("\xe4\xd4\xd7\x4e");
    // The length is given because the pattern contains zero bytes; without it the string would end
    // at the first one and match any lone 0x13.
    const size_t objectTable = sound.find(std::string("\x13\x00\x00\x10", 4));
    const size_t userTable = sound.find(std::string("\x17\x00\x00\x10", 4));
    ASSERT_NE(lineData, std::string::npos);
    ASSERT_NE(meshData, std::string::npos);
    ASSERT_NE(objectTable, std::string::npos);
    ASSERT_NE(userTable, std::string::npos);
    // The mesh's vertices are stored raw: their buffer follows the faces.
    const size_t vertices = sound.find(std::string("\x30\x00\x00\x00", 4), meshData);
    ASSERT_NE(vertices, std::string::npos);
    const struct {
        const char* name;
        size_t offset; // of the byte changed, or the length kept
        bool cut;
        int16_t result;
        size_t entities;
    } cases[] = {
        {"a flipped bit in the line's end point", lineData + 30, false, 0, 0},
        {"a flipped bit in the mesh's vertices", vertices + 20, false, 0, 0},
        {"the object table's length past the end", objectTable + 10, false, 0, 0},
        {"version 90", 30, false, 0, 0},
        {"cut after the object table", userTable, true, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = sound;
        // A cut keeps the first offset bytes. Offset 30 stands for the version and gets the digit
        // 9. Elsewhere XOR with 0x10 flips exactly one bit, except in the table's length, where
        // 0x7F flips seven: in a high byte that was 0 this gives 0x7F, a length far beyond the
        // file.
        if (c.cut)
            bytes.resize(c.offset);
        else if (c.offset == 30)
            bytes[30] = '9';
        else
            bytes[c.offset] = char(bytes[c.offset] ^ (c.offset == objectTable + 10 ? 0x7F : 0x10));
        const std::string name = "damaged.3dm";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the import opens it. Each case overwrites the one before.
        std::ofstream(dir_ / "temp" / name, std::ios::binary) << bytes;
        const std::string path = (dir_ / "temp" / name).string();
        // A refusal is reported in a box; the cut file is imported as if it were whole and takes
        // the menu answer.
        if (c.result == 0)
            SYS_ScriptBoxAnswer(SysButtonOk);
        else
            SYS_ScriptMenuAnswer(0);
        EXPECT_EQ(ImportRhinoFile(DrawingFileName::FromPath(std::u16string(path.begin(), path.end()).c_str()),
                                  nullptr),
                  c.result);
        SYS_EndScriptedAnswers();
        // Counts entities of every kind, so a refused file that left anything behind is noticed.
        size_t entities = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            ++entities;
        EXPECT_EQ(entities, c.entities);
        list.Clear(true);
    }
}

// A plane surface comes in through its NURBS form, placed by its extents (its parameters run elsewhere);
// a surface of revolution has none and stays counted as a surface not converted, not as another object.
TEST_F(RhinoFixtureImportTest, APlaneSurfaceBecomesASurfaceAtItsExtentsAndARevolvedOneIsCounted) {
    constexpr double kMm = 1 / 25.4;
    for (int version = 4; version <= 8; ++version) {
        SCOPED_TRACE(version);
        list.Clear(true);
        ASSERT_EQ(Import("surfaces-v" + std::to_string(version) + ".3dm", true), 1);
        for (int counter = 0; counter < kRhinoCounterCount; ++counter)
            EXPECT_EQ(gRhinoNotConverted[counter], counter == kRhinoSurfaces ? 1 : 0)
                << "counter " << counter;
        // The box is still readable although Import has ended the script. The exact match also
        // shows that counters at zero get no line.
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), "\nSurfaces:\t   1");
        const std::vector<DrawingEntity*> surfaces = Entities(kSurfaceKind);
        ASSERT_EQ(surfaces.size(), 1u) << "the plane surface only";
        size_t entities = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            ++entities;
        EXPECT_EQ(entities, 1u);

        // Frees the grid's points when the scope is left, also when an assertion below returns
        // from the test early.
        struct Net : SurfacePointGrid {
            Net() { Clear(); }
            ~Net() { Free(); }
        } net;
        ASSERT_EQ(AcisDumpSplineSurface(surfaces[0], &net), 1);
        // Four control points are just the corners; the product leaves open which direction is U.
        ASSERT_EQ(net.countU * net.countV, 4);
        const Vec3 corners[] = {{0, 0, 10 * kMm},
                                {0, 30 * kMm, 10 * kMm},
                                {20 * kMm, 0, 10 * kMm},
                                {20 * kMm, 30 * kMm, 10 * kMm}};
        // The corners are looked up in any order, because the order of the control points depends
        // on how U and V run. The four corners differ, so finding all of them among four points
        // uses each point once.
        for (const Vec3& corner : corners) {
            bool found = false;
            for (int k = 0; k < 4; ++k) {
                const Vec3& p = net.controlPoints[k];
                found = found || (std::fabs(p.x - corner.x) < 1e-6 && std::fabs(p.y - corner.y) < 1e-6 &&
                                  std::fabs(p.z - corner.z) < 1e-6);
            }
            EXPECT_TRUE(found) << "corner (" << corner.x << ", " << corner.y << ", " << corner.z << ")";
        }
    }
}
