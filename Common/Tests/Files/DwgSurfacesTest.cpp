// DXF meshes, faces, 2D solids and modeller entities: Debian's ezdxf files read into meshes and filled
// polygons; solids, surfaces and meshes written and read back (by us and by ezdxf); body files that
// cannot be written or read, which leave the drawing and the old file as they were.
#include "Files/DwgExport.h"
#include "Files/DwgImport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/PolygonEntity.h"
#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/SystemFolders.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/DwgStreams.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Solids/FaceList.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "DwgKit/DxfGroupReader.h"
#include "DwgKit/OdDbSurfaces.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace dwgsurfacestest {

// Each test runs on a drawing, layer tree and application state of its own, to which the program's
// globals point from SetUp to TearDown. Input comes either from a DXF file that ezdxf writes
// through a Python script or from entities built here and sent through Export. Import adds what it
// reads to the same drawing, so after a round trip the original and its copy stand side by side in
// list order and are told apart by index. Besides the entities, the tests look at the raw DXF
// groups of the written file and at what ezdxf prints about it. Two temporary folders are in use:
// one made for the test, and the program's own, where a folder planted under a body file's name
// makes that file impossible to write.
class DwgSurfacesTest : public ::testing::Test {
protected:
    // The resource folder is overridden before the string table loads from it, and the old globals
    // are saved before they are redirected. Only then does the modeller start, and its failure
    // stops the test before the body runs.
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        saved_ = {gDrawing, gLayers, gAppState};
        gAppState = &state_;
        gDrawing = &drawing_;
        gLayers = &layers_;
        ASSERT_EQ(AcisStartModeller(), 1);
        LoadLinePatternsFrom(nullptr);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("dwgsurfaces-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(dir_);
        String temp;
        ASSERT_TRUE(GetInstallFolder(-6, temp));
        // Narrows the path one UTF-16 unit at a time, which keeps it exact only while it is plain
        // ASCII. The failure test plants its obstacles in this folder.
        temp_ = fs::path(std::string(temp.Text(), temp.Text() + temp.Length()));
    }
    // Also runs after a failed assertion, so it first drops scripted box answers and the write
    // failure a test may have left switched on. Either would otherwise carry over into the next
    // test.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        DwgFileStream::FailWritesAfter(-1);
        std::error_code ignored;
        // Only folders are removed: a test that stopped halfway may have left one where a body
        // file belongs, and later imports and exports could not write there.
        for (const char* name : {"00tmp.sat", "01tmp.sat"})
            if (fs::is_directory(temp_ / name))
                fs::remove_all(temp_ / name, ignored);
        // The drawing is emptied while the modeller still runs and the globals still point at this
        // fixture, because its solids and surfaces have kernel bodies attached. Stopping the
        // modeller or restoring the globals first would pull both away from under them.
        drawing_.Clear(true);
        FreeLinePatterns();
        AcisStopModeller();
        gDrawing = saved_.drawing;
        gLayers = saved_.layers;
        gAppState = saved_.state;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        fs::remove_all(dir_, ignored);
    }

    // Runs a Python script with ezdxf; the script sees `path` and, unless it only reads, `doc` and `msp`
    // of a new drawing of the version, saved to `path` after it.
    std::string Python(const fs::path& path, const std::string& body, const char* version = nullptr) {
        // The script is named after the file it works on, so a second call for the same path
        // overwrites the first script and its output.
        const fs::path script = dir_ / (path.filename().string() + ".py");
        std::ofstream out(script);
        out << "import ezdxf\npath = r'" << path.string() << "'\n";
        // Without a version the script gets neither a new document nor the final save. A script
        // that only reads must leave it out, or the file under test would be replaced by an empty
        // drawing.
        if (version)
            out << "doc = ezdxf.new('" << version << "')\nmsp = doc.modelspace()\n";
        out << body << "\n";
        if (version)
            out << "doc.saveas(path)\n";
        // Closed by hand so that the whole script is on disk before the interpreter starts; the
        // destructor would run only after the command.
        out.close();
        const std::string output = script.string() + ".txt";
        // Error output goes into the same file, so a failing script shows its traceback in the
        // test's message. It also means that a mere warning becomes part of the returned text,
        // which some tests compare exactly.
        const std::string command = "/usr/bin/python3 " + script.string() + " > " + output + " 2>&1";
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After a failure the output so far is still returned.
        EXPECT_EQ(std::system(command.c_str()), 0) << std::ifstream(output).rdbuf();
        std::ifstream in(output);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path Ezdxf(const std::string& name, const std::string& body, const char* version = "R2000") {
        const fs::path path = dir_ / name;
        Python(path, body, version);
        return path;
    }
    DrawingFileName File(const fs::path& path) const {
        const std::string text = path.string();
        // Widens byte by byte, the reverse of what SetUp does with the temporary folder, and just
        // as dependent on an ASCII path.
        return DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str());
    }
    // Reads into whatever gDrawing holds already and clears nothing. The units must be those the
    // file was exported with if sizes are to be compared.
    bool Import(const fs::path& path, int16_t units = 0) {
        DwgDxfFormat format(nullptr);
        format.units = units;
        format.includeLayouts = 1;
        return ImportDwgDxfFile(File(path), &format) != 0;
    }
    bool Export(const fs::path& path, int16_t version, int16_t units = 0) {
        DwgDxfFormat format(nullptr);
        format.exportKind = 1;
        format.exportVersion = version;
        format.units = units;
        return DXF_Write(File(path), 0, 2, 1, &format) != 0;
    }
    // Keeps the drawing's order, on which the tests rely when they index the result. Entities
    // whose owner state is not kOwnerFree are left out here, though Entities() returns them.
    std::vector<DrawingEntity*> OfKind(int kind) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing_.head; node; node = node->next)
            if (node->entity->Kind() == kind && node->entity->attributes.ownerState == kOwnerFree)
                out.push_back(node->entity);
        return out;
    }
    // Returns the bare pointers, so comparing two results shows whether the very same entities are
    // still there, not merely equal ones.
    std::vector<DrawingEntity*> Entities() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing_.head; node; node = node->next)
            out.push_back(node->entity);
        return out;
    }
    // A box solid from (1, 2, 3) of 2 by 3 by 4, in the drawing.
    SolidEntity* AddBox() {
        BODY* box = nullptr;
        EXPECT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
        // The cuboid is made centred on the origin, from (-1, -1.5, -2) to (1, 1.5, 2). Moving it
        // by (2, 3.5, 5) puts its corners at (1, 2, 3) and (3, 5, 7), the numbers the R12 test
        // checks against.
        EXPECT_TRUE(api_apply_transf(box, translate_transf(SPAvector(2, 3.5, 5))).ok());
        auto* solid = new SolidEntity;
        AcisAttachBody(solid, box, 1);
        solid->attributes.subtype = 16;
        solid->Regenerate();
        solid->SetLayer(Layer());
        // From here the drawing holds the solid and TearDown clears it away; a test that wants it
        // gone earlier must take it off the list before deleting it.
        drawing_.AddEntity(solid);
        return solid;
    }
    // A visible layer of the drawing's own.
    uint16_t Layer() {
        const String name(u"Bodies");
        // Looks the layer up first, so that several entities in one test share a single "Bodies"
        // layer instead of each adding another.
        uint16_t id = layers_.FindLayerByNameAny(name, true, -1);
        if (id == kNoLayer)
            id = layers_.CreateLayer(&name, kRootLayer, false);
        return id;
    }
    static double Volume(DrawingEntity* solid) {
        // Starts at -1, which no real volume equals, so a check that fails without setting it
        // cannot pass for a result.
        double volume = -1;
        EXPECT_TRUE(AcisCheckClosedBody(solid, &volume));
        return volume;
    }
    // The objects of a DXF file's ENTITIES section: each name with its groups.
    static std::vector<std::pair<std::string, std::vector<DxfGroup>>> EntityRecords(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<DxfGroup> groups;
        std::string error;
        EXPECT_TRUE(ReadDxfGroups(text, groups, &error)) << error;
        std::vector<std::pair<std::string, std::vector<DxfGroup>>> out;
        bool inEntities = false;
        for (size_t i = 0; i < groups.size(); ++i) {
            // A section's name is the code 2 group straight after the SECTION value. Code 2 groups
            // elsewhere carry other names and must not switch the flag.
            if (groups[i].code == 2 && i > 0 && groups[i - 1].value == "SECTION")
                inEntities = groups[i].value == "ENTITIES";
            if (!inEntities || groups[i].code != 0 || groups[i].value == "ENDSEC")
                continue;
            out.push_back({groups[i].value, {}});
            // A record runs to the next group of code 0. The VERTEX entries of a POLYLINE
            // therefore come out as records of their own after it, not as part of its groups.
            for (size_t k = i + 1; k < groups.size() && groups[k].code != 0; ++k)
                out.back().second.push_back(groups[k]);
        }
        return out;
    }
    // Gives the first group of that code that reads as an integer. If there is none the answer is
    // -99999, which differs from every flag and index the tests compare it with.
    static long Integer(const std::vector<DxfGroup>& groups, int code) {
        for (const DxfGroup& g : groups) {
            long v = 0;
            if (g.code == code && DxfInteger(g, &v))
                return v;
        }
        return -99999;
    }
    static bool SameColour(const RgbColor& a, const RgbColor& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    // Facets lie in one flat array, kFacetWords words each, and the first words of a facet are
    // indices into meshPoints: corner 2 of facet 1 is word kFacetWords + 2. Asking for corner 3 is
    // valid only on a quad, since a triangle has -1 there and that would index before the array.
    // The points are floats, hence the loose tolerances of the callers.
    static Vec3 Corner(const MeshEntity* mesh, int facet, int k) {
        const int32_t index = mesh->facets[facet * kFacetWords + k];
        const Vec3f& p = mesh->meshPoints[index];
        return Vec3{p.x, p.y, p.z};
    }

    // Members stand in the order in which SetUp's braced list fills them; reordering them means
    // changing that list too.
    struct Saved {
        EntityList* drawing;
        LayerTree* layers;
        AppState* state;
    } saved_{};
    AppState state_;
    EntityList drawing_;
    LayerTree layers_;
    fs::path dir_, temp_;
};

TEST_F(DwgSurfacesTest, MeshesAndFacesBecomeMeshes) {
    // Polyface vertex numbers count from 1, so vtx2 = 9 points past the cube's eight corners,
    // while a negative number only marks the edge starting there as invisible. The two grids
    // differ in their x offset, 10 or 20, and in being open or closed in both directions.
    const fs::path path = Ezdxf("meshes.dxf", R"(
p = msp.add_polyface()
p.append_faces([[(0,0,0),(1,0,0),(1,1,0)], [(0,0,0),(1,1,0),(0,1,0)]])
p.optimize()
cube = msp.add_polyface()
pts = [(0,0,0),(1,0,0),(1,1,0),(0,1,0),(0,0,1),(1,0,1),(1,1,1),(0,1,1)]
cube.append_faces([[pts[i] for i in f] for f in [(0,1,2,3),(4,5,6,7),(0,1,5,4),(1,2,6,5),(2,3,7,6),(3,0,4,7)]])
cube.optimize()
faces = [v for v in cube.vertices if v.is_face_record]
faces[0].dxf.vtx2 = 9
faces[1].dxf.vtx0 = -faces[1].dxf.vtx0
for m, closed in ((10, False), (20, True)):
    g = msp.add_polymesh(size=(3, 3))
    for i in range(3):
        for j in range(3):
            g.set_mesh_vertex((i, j), (m + i, j, i * j * 0.1))
    if closed:
        g.close(True, True)
msp.add_3dface([(0,0,5),(1,0,5),(1,1,5),(0,0,5)])
msp.add_3dface([(0,0,6),(1,0,6),(1,1,6),(0,1,6.5)])
)");
    ASSERT_TRUE(Import(path));
    const auto meshes = OfKind(kMeshKind);
    ASSERT_EQ(meshes.size(), 6u);
    // In file order: two triangles; six cube faces less the bad one, 5; an open grid of 3 by 3
    // points with 2 x 2 = 4 quads; the closed one, whose last row and column join the first, with
    // 3 x 3 = 9; and one facet for each 3D face.
    const int expected[6] = {2, 5, 4, 9, 1, 1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* mesh = static_cast<MeshEntity*>(meshes[size_t(i)]);
        EXPECT_TRUE(mesh->IsConsistent());
        EXPECT_EQ(mesh->facetCount, expected[i]);
    }
    // The polyface's two triangles; of the cube's faces the one naming a ninth vertex of eight is left
    // out, the one with an invisible edge kept; the 3D face whose
    // fourth corner repeats its first is a triangle, the other a quad.
    auto* polyface = static_cast<MeshEntity*>(meshes[0]);
    EXPECT_EQ(polyface->facets[3], -1);
    EXPECT_EQ(polyface->facets[kFacetWords + 3], -1);
    auto* triangle = static_cast<MeshEntity*>(meshes[4]);
    EXPECT_EQ(triangle->facets[3], -1);
    auto* quad = static_cast<MeshEntity*>(meshes[5]);
    EXPECT_NE(quad->facets[3], -1);
    // Only the fourth corner is raised to 6.5, so this height shows that the corner was kept and
    // stands in its own place.
    EXPECT_NEAR(Corner(quad, 0, 3).z, 6.5, 1e-6);
    // The open grid's first quad runs v(0,0), v(0,1), v(1,1), v(1,0).
    auto* grid = static_cast<MeshEntity*>(meshes[2]);
    const Vec3 a = Corner(grid, 0, 0), c = Corner(grid, 0, 2);
    // Vertex (i, j) was set to (10 + i, j, 0.1 i j), so corner 0 is at (10, 0) and the opposite
    // corner, v(1,1), at (11, 1).
    EXPECT_NEAR(a.x, 10, 1e-6);
    EXPECT_NEAR(a.y, 0, 1e-6);
    EXPECT_NEAR(c.x, 11, 1e-6);
    EXPECT_NEAR(c.y, 1, 1e-6);
}

// Two neighbouring corners that coincide, the last and first included, turn the quad into a
// triangle. If P1 and P3 coincide instead, the outline folds back on itself and no facet is added.
TEST_F(DwgSurfacesTest, QuadCornersThatMeet) {
    const Vec3 p0{0, 0, 0}, p1{1, 0, 0}, p2{1, 1, 0}, p3{0, 1, 0};
    const struct {
        const char* name;
        Vec3 corners[4];
        // The number of corners the facet should have, not a number of facets; 0 stands for no
        // facet at all.
        int faces;
        Vec3 firstCorner;
    } cases[] = {
        {"distinct", {p0, p1, p2, p3}, 4, p0}, {"P3 on P0", {p0, p1, p2, p0}, 3, p0},
        {"P1 on P0", {p0, p0, p2, p3}, 3, p0}, {"P2 on P1", {p0, p1, p1, p3}, 3, p0},
        {"P3 on P2", {p0, p1, p2, p2}, 3, p0}, {"only P1 on P3", {p0, p1, p2, p1}, 0, p0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshEntity mesh;
        AddMeshQuad(&mesh, c.corners, 4);
        if (c.faces == 0) {
            EXPECT_EQ(mesh.facetCount, 0);
            // Nothing was added in this case, so there is no facet for the checks below to read.
            continue;
        }
        ASSERT_EQ(mesh.facetCount, 1);
        // The stored facet does not carry a corner count: -1 in the fourth index means three
        // corners, anything else four.
        EXPECT_EQ(mesh.facets[3] == -1 ? 3 : 4, c.faces);
        EXPECT_LT(PointDistance(Corner(&mesh, 0, 0), c.firstCorner), 1e-9);
    }
}

TEST_F(DwgSurfacesTest, SolidsAndTracesBecomeFilledOutlines) {
    // SOLID and TRACE list their last two corners crosswise, so (0,0), (1,0), (0,1), (1,1) is a
    // square and not a bow tie. The second entity repeats its third corner and is a triangle; the
    // third has all its corners on the line y = 5 and encloses nothing.
    const fs::path path = Ezdxf("solids.dxf", R"(
msp.add_solid([(0,0),(1,0),(0,1),(1,1)], dxfattribs={'color': 1})
msp.add_solid([(5,0),(6,0),(5,1),(5,1)])
msp.add_solid([(0,5),(1,5),(2,5),(3,5)])
msp.add_trace([(10,0),(11,0),(10,1),(11,1)])
)");
    ASSERT_TRUE(Import(path));
    const auto polygons = OfKind(kPolygonKind);
    // Four entities are in the file, and the one without area makes no polygon.
    ASSERT_EQ(polygons.size(), 3u);
    // The outlines have corners three and four swapped back and repeat the first point at the end,
    // so a square has five points and the triangle four.
    const std::vector<std::vector<Vec3>> outlines = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
        {{5, 0, 0}, {6, 0, 0}, {5, 1, 0}, {5, 0, 0}},
        {{10, 0, 0}, {11, 0, 0}, {11, 1, 0}, {10, 1, 0}, {10, 0, 0}},
    };
    for (size_t i = 0; i < outlines.size(); ++i) {
        SCOPED_TRACE(i);
        auto* polygon = static_cast<PolygonEntity*>(polygons[i]);
        ASSERT_EQ(size_t(polygon->pointCount), outlines[i].size());
        for (size_t k = 0; k < outlines[i].size(); ++k)
            EXPECT_LT(PointDistance(polygon->points[k], outlines[i][k]), 1e-9) << k;
        EXPECT_EQ(polygon->attributes.subtype, 5);
        EXPECT_EQ(polygon->fillPattern, 1);
        EXPECT_TRUE(SameColour(polygon->fillColor, polygon->attributes.lineAttributes.color));
    }
    // Colour 1 of the DXF palette is red; the comparison in the loop would also hold if both
    // colours were wrong in the same way.
    EXPECT_TRUE(SameColour(polygons[0]->attributes.lineAttributes.color, RgbColor{255, 0, 0}));
}

TEST_F(DwgSurfacesTest, BoxSolidTravelsAsOneSolidOfTheSameVolume) {
    SolidEntity* box = AddBox();
    const double volume = Volume(box);
    // 2 x 3 x 4 = 24. Fixing the original's volume first means the copies are measured against a
    // known number.
    ASSERT_NEAR(volume, 24, 1e-6);
    // The kernel data's save version (its header's second line after the units) by the file's version.
    const struct {
        int16_t version;
        const char* saveVersion;
    } cases[] = {{kDwgVersionR14, " 1 6 "}, {kDwgVersionR2000, " 4 0 "}, {kDwgVersionR2004, " 5 0 "}};
    for (const auto& c : cases) {
        const int16_t version = c.version;
        SCOPED_TRACE(version);
        const fs::path path = dir_ / ("box" + std::to_string(version) + ".dxf");
        ASSERT_TRUE(Export(path, version));
        // An export must leave the global on the user's own list, with nothing added to it or
        // missing from it.
        EXPECT_EQ(gDrawing, &drawing_);
        EXPECT_EQ(Entities().size(), 1u);
        int solids = 0;
        for (const auto& record : EntityRecords(path)) {
            if (record.first != "3DSOLID")
                continue;
            ++solids;
            std::vector<std::string> lines;
            for (const DxfGroup& g : record.second)
                if (g.code == 1)
                    lines.push_back(g.value);
            ASSERT_GE(lines.size(), 2u);
            // The version pair has to begin at the line's first blank, that is, directly after its
            // first word. The same digits further along would give another position and fail.
            EXPECT_EQ(lines[1].find(c.saveVersion), lines[1].find(' ')) << lines[1];
        }
        EXPECT_EQ(solids, 1);
        // ezdxf reads the file with its solid.
        EXPECT_EQ(Python(path, "doc = ezdxf.readfile(path)\n"
                               "print(len(doc.modelspace().query('3DSOLID')))"),
                  "1\n");
        ASSERT_TRUE(Import(path));
        // The original is still in the drawing, so index 0 is the box made here and index 1 the
        // one just read.
        const auto solidsRead = OfKind(kSolidKind);
        ASSERT_EQ(solidsRead.size(), 2u);
        EXPECT_NEAR(Volume(solidsRead[1]), volume, volume * 1e-9);
        EXPECT_EQ(gDwgSkippedBodies, 0);
        // Taken off the list before it is deleted, so that the list never holds a dead pointer.
        // The next version must again start from one entity, or its export would write two solids.
        gDrawing->RemoveEntity(solidsRead[1]);
        solidsRead[1]->DeleteThis(1);
    }
    // Written in millimetres and read as millimetres, the solid is the same again.
    const fs::path millimetres = dir_ / "box-mm.dxf";
    // The units are given on both ways. A scale applied on one side only would enter the volume
    // with its third power, far outside the tolerance.
    ASSERT_TRUE(Export(millimetres, kDwgVersionR2000, 2));
    ASSERT_TRUE(Import(millimetres, 2));
    const auto solidsRead = OfKind(kSolidKind);
    ASSERT_EQ(solidsRead.size(), 2u);
    EXPECT_NEAR(Volume(solidsRead[1]), volume, volume * 1e-9);
}

TEST_F(DwgSurfacesTest, SheetTravelsAsASurface) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
    ENTITY_LIST faces;
    ASSERT_TRUE(api_get_faces(box, faces).ok());
    // One face of the box is enough for an open sheet, a body with no inside.
    FACE* face[1] = {static_cast<FACE*>(faces[0])};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, face, sheet).ok());
    // The sheet is built from copies of the faces, so the box can go while the sheet lives on.
    api_del_entity(box);
    SolidEntity* noSolid = nullptr;
    SurfaceEntity* surface = nullptr;
    // The result counts the entities made. The sheet has to arrive through the surface pointer,
    // and the assertion after this one guards its use.
    ASSERT_EQ(AcisMakeEntitiesFromBodies(sheet, &noSolid, &surface, nullptr), 1);
    ASSERT_NE(surface, nullptr);
    surface->Regenerate();
    surface->SetLayer(Layer());
    drawing_.AddEntity(surface);
    const fs::path path = dir_ / "sheet.dxf";
    ASSERT_TRUE(Export(path, kDwgVersionR2000));
    ASSERT_TRUE(Import(path));
    const auto surfaces = OfKind(kSurfaceKind);
    ASSERT_EQ(surfaces.size(), 2u);
    // An open sheet must not come back as a solid, neither in place of the surface nor beside it.
    EXPECT_TRUE(OfKind(kSolidKind).empty());
    EXPECT_NE(surfaces[1], surface);
}

TEST_F(DwgSurfacesTest, R12WritesBodiesAndMeshesAsPolyfaceMeshes) {
    // Faceted already, as a shown solid is: its facets are current and are written.
    AddBox()->Facet();
    // Added after the box, so its records come last in the file; the checks on the last face
    // record and on ezdxf's first line of output both depend on this order.
    auto* triangle = new MeshEntity;
    const double corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    triangle->AddPolygon(3, corners, 0);
    triangle->SetLayer(Layer());
    drawing_.AddEntity(triangle);
    const fs::path path = dir_ / "r12.dxf";
    ASSERT_TRUE(Export(path, kDwgVersionR12));
    EXPECT_EQ(gDrawing, &drawing_);
    const auto records = EntityRecords(path);
    int meshes = 0;
    std::vector<std::vector<long>> faceRecords;
    for (const auto& record : records) {
        // Bit 64 of a POLYLINE's flags marks a polyface mesh; other bits may be set with it, so it
        // is masked out.
        meshes += record.first == "POLYLINE" && (Integer(record.second, 70) & 64);
        // A flag of exactly 128 is a face record. Vertices that carry a position have 64 set as
        // well, 192 in all, and are passed over by the equality. Face indices count from 1 with 0
        // for none, so the mesh's 0, 1, 2, -1 are written as 1, 2, 3, 0.
        if (record.first == "VERTEX" && Integer(record.second, 70) == 128)
            faceRecords.push_back({Integer(record.second, 71), Integer(record.second, 72),
                                   Integer(record.second, 73), Integer(record.second, 74)});
        EXPECT_NE(record.first, "3DSOLID");
    }
    EXPECT_EQ(meshes, 2);
    ASSERT_FALSE(faceRecords.empty());
    // The triangle (0, 1, 2, -1), written last.
    EXPECT_EQ(faceRecords.back(), (std::vector<long>{1, 2, 3, 0}));
    // ezdxf reads both meshes with their faces, every corner of the box's on its surface.
    const std::string out = Python(path, R"(
doc = ezdxf.readfile(path)
for p in doc.modelspace().query('POLYLINE'):
    faces = list(p.faces())
    on = all(any(abs(c - b) < 1e-6 for c, b in zip(v.dxf.location, (1, 2, 3))) or
             any(abs(c - b) < 1e-6 for c, b in zip(v.dxf.location, (3, 5, 7))) for f in faces for v in f[:-1])
    print(p.get_mode(), len(faces) > 0, on)
)");
    // The first line belongs to the box. Its last word is True if every corner has x, y or z on
    // one of the box's six planes; the slice in the script drops the face record that ezdxf puts
    // after a face's corners.
    EXPECT_EQ(out.substr(0, out.find('\n')), "AcDbPolyFaceMesh True True");
    // Finding different first and last places means at least two such lines. The search text stops
    // before the last word because the triangle's corner at the origin lies on none of the box's
    // planes.
    EXPECT_NE(out.find("AcDbPolyFaceMesh True"), out.rfind("AcDbPolyFaceMesh True"));
}

TEST_F(DwgSurfacesTest, WhatHasNoBodyWritesNothing) {
    SolidEntity* hidden = AddBox();
    hidden->attributes.displayed = 0;
    auto* grid = new MeshEntity;
    const double corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    grid->AddPolygon(3, corners, 0);
    // The corners are those of the triangle that the R12 test does get written; it is the subtype
    // that keeps this mesh out of the file.
    grid->attributes.subtype = 2;
    grid->SetLayer(Layer());
    drawing_.AddEntity(grid);
    // An infinite plane has no bounded shape to hand over, so neither file version gets a record
    // for it.
    auto* plane = new InfinitePlaneEntity;
    const Vec3 at{0, 0, 0};
    plane->SetPoints(&at, 1);
    plane->SetLayer(Layer());
    drawing_.AddEntity(plane);
    for (int16_t version : {int16_t(kDwgVersionR12), int16_t(kDwgVersionR2000)}) {
        SCOPED_TRACE(version);
        const fs::path path = dir_ / ("nothing" + std::to_string(version) + ".dxf");
        ASSERT_TRUE(Export(path, version));
        // R12 has no kernel bodies: there the hidden solid is a mesh, written invisible as every hidden
        // entity is.
        int written = 0;
        for (const auto& record : EntityRecords(path)) {
            if (record.first == "3DSOLID" || record.first == "POLYLINE") {
                ++written;
                EXPECT_EQ(record.first, "POLYLINE");
                // Group 60 with the value 1 marks an entity as invisible in DXF.
                EXPECT_EQ(Integer(record.second, 60), 1);
            }
        }
        // R12 gets the hidden solid's mesh alone; R2000 gets no solid and no polyline at all.
        EXPECT_EQ(written, version == kDwgVersionR12 ? 1 : 0);
        EXPECT_EQ(gDrawing, &drawing_);
        EXPECT_EQ(Entities().size(), 3u);
    }
}

TEST_F(DwgSurfacesTest, ForeignBodiesAreCountedAndSkipped) {
    // Both solids carry a body text that starts like a kernel file but has no usable body in it.
    // The line stands after them to show that reading goes on.
    const fs::path path = Ezdxf("foreign.dxf", R"(
for k in range(2):
    s = msp.add_3dsolid()
    s.sat = ['400 0 1 0', '16 Other modeller 7 ACIS 7.0 NT 24 Mon Jan 01 00:00:00 2001', 'body $-1 $-1 #']
msp.add_line((0,0),(1,0))
)");
    ASSERT_TRUE(Import(path));
    // Each refused body is counted, and the import as a whole still succeeds.
    EXPECT_EQ(gDwgSkippedBodies, 2);
    EXPECT_TRUE(OfKind(kSolidKind).empty());
    EXPECT_EQ(OfKind(kLineKind).size(), 1u);
}

TEST_F(DwgSurfacesTest, BodyFilesThatFailLeaveTheDrawingAndTheOldFile) {
    SolidEntity* box = AddBox();
    const fs::path good = dir_ / "good.dxf";
    // This file has two uses: it is what the failing imports read, and later the old file that a
    // failing export must not touch.
    ASSERT_TRUE(Export(good, kDwgVersionR2000));
    std::ifstream in(good, std::ios::binary);
    const std::string goodBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Cleared after the set-up, so that the check further down shows whether a failed import
    // marked the drawing as changed.
    state_.modified = 0;

    // The import's body file cannot be written: the import ends, the drawing as it was.
    fs::remove(temp_ / "00tmp.sat");
    // A folder of the same name blocks the file from being opened for writing. Unlike read-only
    // permissions this also works when the tests run as root.
    fs::create_directories(temp_ / "00tmp.sat");
    // The failure is reported in a message box, which needs its answer ready before the call.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(Import(good));
    SYS_EndScriptedAnswers();
    EXPECT_EQ(Entities(), std::vector<DrawingEntity*>{box});
    // Removed at once, so that the next import fails from the kit's write error and not from this
    // folder again.
    fs::remove_all(temp_ / "00tmp.sat");

    // A kit error while the body file is written: the same.
    DwgFileStream::FailWritesAfter(0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(Import(good));
    SYS_EndScriptedAnswers();
    DwgFileStream::FailWritesAfter(-1);
    EXPECT_EQ(Entities(), std::vector<DrawingEntity*>{box});
    EXPECT_EQ(state_.modified, 0);

    // The export's body file cannot be written: the solid is left out, the rest written.
    fs::remove(temp_ / "01tmp.sat");
    fs::create_directories(temp_ / "01tmp.sat");
    const fs::path without = dir_ / "without.dxf";
    // Unlike the import, the export counts as a success when a body file fails, and no box answer
    // is scripted for it.
    ASSERT_TRUE(Export(without, kDwgVersionR2000));
    for (const auto& record : EntityRecords(without))
        EXPECT_NE(record.first, "3DSOLID");
    EXPECT_EQ(gDrawing, &drawing_);
    fs::remove_all(temp_ / "01tmp.sat");

    // A kit error while the file is written: the old file stays, the drawing's list is the user's.
    DwgFileStream::FailWritesAfter(0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(Export(good, kDwgVersionR2000));
    SYS_EndScriptedAnswers();
    DwgFileStream::FailWritesAfter(-1);
    std::ifstream again(good, std::ios::binary);
    // Compares the whole content, so an old file cut short or partly rewritten fails just as a
    // missing one does.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
              goodBytes);
    EXPECT_EQ(gDrawing, &drawing_);
    EXPECT_EQ(Entities(), std::vector<DrawingEntity*>{box});
}

// Exercises the DXF kit alone, without the program's drawing: a database is written to memory,
// read into a second one, and compared member by member.
TEST_F(DwgSurfacesTest, KitRoundTripsItsSurfaceEntities) {
    OdDbDatabase db(0);
    auto mesh = std::make_unique<OdDbPolyFaceMesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // Indices count from 1. The minus on 3 hides an edge and the 0 says there is no fourth corner;
    // both must survive the trip.
    mesh->faces = {{1, 2, -3, 0}};
    db.appendToModelSpace(std::move(mesh));
    auto grid = std::make_unique<OdDbPolygonMesh>();
    // Only the N direction is closed, so swapped closing flags would show up. Two by two gives the
    // four vertices listed.
    grid->mSize = 2, grid->nSize = 2, grid->closedN = true;
    grid->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    db.appendToModelSpace(std::move(grid));
    auto solid = std::make_unique<OdDb3dSolid>();
    // The body holds what a text format easily spoils: a line longer than the 255 characters of a
    // DXF string, carets that look like an escape, a control character, leading blanks and mixed
    // line ends.
    solid->body = "first line\r\n" + std::string(600, 'x') + "^^J\x1e\r\n  indented\n";
    db.appendToModelSpace(std::move(solid));
    auto trace = std::make_unique<OdDbTrace>();
    // Sets the last corner alone; its z coordinate, checked at the end, is the last number of the
    // four corners.
    trace->corners[3] = {4, 5, 6};
    db.appendToModelSpace(std::move(trace));
    // A stream that only collects: the two put functions append, and everything else does nothing
    // or answers with a fixed value. Since seek has no effect, it suits a writer that goes
    // straight from start to end.
    struct Text : OdStreamBuf {
        std::string bytes;
        bool isEof() override { return true; }
        uint64_t tell() override { return 0; }
        uint64_t length() override { return bytes.size(); }
        void truncate() override {}
        uint64_t seek(int64_t, int) override { return 0; }
        uint8_t getByte() override { return 0; }
        void getBytes(void*, uint32_t) override {}
        void putByte(uint8_t value) override { bytes += char(value); }
        void putBytes(const void* buffer, uint32_t count) override {
            bytes.append(static_cast<const char*>(buffer), count);
        }
        void copyDataTo(OdStreamBuf*, uint64_t, uint64_t) override {}
        void close() override {}
    } text;
    db.writeDxf(text, kDwgVersionR2000, 16);
    OdDbDatabase read(0);
    read.readDxf(text.bytes, "kit.dxf");
    // Model space is the first block record, and its entities come back in the order in which they
    // were appended.
    const auto& model = read.blockRecords.at(0).entities;
    ASSERT_EQ(model.size(), 4u);
    // The cast checks that the reader made the right class, and the assertion after it keeps a
    // wrong one from being dereferenced.
    auto* m = dynamic_cast<OdDbPolyFaceMesh*>(model[0].get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertices.size(), 3u);
    ASSERT_EQ(m->faces.size(), 1u);
    EXPECT_EQ(m->faces[0], (std::array<int, 4>{1, 2, -3, 0}));
    auto* g = dynamic_cast<OdDbPolygonMesh*>(model[1].get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->mSize, 2);
    EXPECT_TRUE(g->closedN && !g->closedM);
    EXPECT_EQ(g->vertices.size(), 4u);
    auto* s = dynamic_cast<OdDb3dSolid*>(model[2].get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->body, "first line\r\n" + std::string(600, 'x') + "^^J\x1e\r\n  indented\n");
    auto* t = dynamic_cast<OdDbTrace*>(model[3].get());
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->corners[3].z, 6);
}

} // namespace dwgsurfacestest
