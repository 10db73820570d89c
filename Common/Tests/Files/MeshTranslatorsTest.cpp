// The STL, facet-file, VRML, OBJ and VP translators: a box solid and meshes written and read back by the
// numpy STL library, admesh and the geometry engine's VRML reader; files those tools write imported; the
// facet file's layouts and colours; OBJ references; the VP file's marks and its zip archive; and damaged
// files of every reader refused with one message that leaves the drawing as it was.
#include "Files/MeshTranslators.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/UnitsPrefs.h"
#include "Exchange/XdeModels.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/ExchangeTexts.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/FormatPanels.h"
#include "Files/ObjImport.h"
#include "Files/OpenSave.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/NamedColorTable.h"
#include "Views/LightEntity.h"

#include "Kernel/Api.h"

#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Triangle = std::array<double, 9>;

// Binary mode keeps the CR LF ends that several tests look for. A file that can't be opened gives
// an empty string, so a missing file shows up as a failed comparison in the caller.
std::string MeshFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// reader or outside tool sees the whole file. An existing file is replaced.
void WriteMeshFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string kStlTool = MORVELTA_TEST_DATA "/stl-files.py";

// The facets numpy-stl reads from a file; empty when it cannot read it.
std::vector<Triangle> NumpyRead(const fs::path& path) {
    // The script answers with a facet count followed by nine numbers for each facet. Its error
    // output is dropped, so a failure leaves nothing to parse and the count below can't be read.
    std::istringstream in(
        ToolOutput("/usr/bin/python3 -I " + kStlTool + " read '" + path.string() + "' 2>/dev/null"));
    size_t count = 0;
    std::vector<Triangle> out;
    if (!(in >> count))
        return out;
    for (size_t i = 0; i < count; ++i) {
        Triangle t;
        for (double& v : t)
            in >> v;
        out.push_back(t);
    }
    return out;
}

// The facets travel as command-line arguments with the six decimals of std::to_string, so this
// suits short lists of simple coordinates. The name is not quoted and must be a single shell word.
// A failed ASSERT here returns from this helper only; the calling test goes on and fails at its
// next check.
void NumpyWrite(const fs::path& path, bool ascii, const std::string& name,
                const std::vector<Triangle>& facets) {
    std::string command = "/usr/bin/python3 -I " + kStlTool + " write '" + path.string() + "' " +
                          (ascii ? "ascii " : "binary ") + name;
    for (const Triangle& t : facets)
        for (double v : t)
            command += " " + std::to_string(v);
    ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << "python3-stl is part of the set-up";
    ASSERT_TRUE(fs::exists(path));
}

// Triangles compared whatever their order in the file, each by its corners in their order.
std::vector<Triangle> SortedTriangles(std::vector<Triangle> facets) {
    std::sort(facets.begin(), facets.end());
    return facets;
}

// Both lists are sorted by their exact values and then compared number by number within the
// tolerance. Winding and starting corner count: the same triangle begun at another corner is a
// difference. The size check comes first because the loop indexes both lists by the length of one.
void ExpectSameTriangles(const std::vector<Triangle>& actual, const std::vector<Triangle>& expected,
                         double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    const std::vector<Triangle> a = SortedTriangles(actual), e = SortedTriangles(expected);
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 9; ++k)
            ASSERT_NEAR(a[i][k], e[i][k], tolerance) << "facet " << i << " value " << k;
}

// The triangles of an entity's facets as the writers split them: (0, 1, 2) and, for a quad, (2, 3, 0).
std::vector<Triangle> EntityTriangles(DrawingEntity* entity, double scale = 1) {
    int32_t* facets = nullptr;
    int32_t points = 0, count = 0, normals = 0;
    Vec3f* xyz = nullptr;
    Vec3f* n = nullptr;
    // The outputs are a facet table, a point array and a normal array with their counts. The
    // callers in these tests ask again after an export or import, because the facets can change
    // with the Mesh Parameters answer.
    GetEntityFacets(entity, &facets, &points, &count, &normals, &xyz, &n, 2);
    std::vector<Triangle> out;
    auto add = [&](const int32_t* r, int a, int b, int c) {
        Triangle t;
        const int corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const Vec3f& p = xyz[r[corners[k]]];
            // The entity's points are in inches whatever the drawing unit, so a caller comparing
            // with a file in millimetres passes 25.4.
            t[3 * k] = p.x * scale, t[3 * k + 1] = p.y * scale, t[3 * k + 2] = p.z * scale;
        }
        out.push_back(t);
    };
    for (int32_t f = 0; f < count; ++f) {
        // A facet record is ten integers long and starts with four corner indices into the points.
        // The fourth is -1 for a triangle, so a quad gives two triangles here and a triangle gives
        // one.
        const int32_t* r = facets + 10 * f;
        add(r, 0, 1, 2);
        if (r[3] != -1)
            add(r, 2, 3, 0);
    }
    return out;
}

// A 2 x 3 x 4 box from (10, 0, 0).
const std::vector<Triangle> kTwoTriangles = {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 1, 0}};

// Every test gets a fresh object with its own palette, format settings and directory, and with the
// modeller running. The drawing list, the preferences and the scripted answers come from outside
// the class, so tests set the unit themselves when it matters and empty the list between their
// steps.
class MeshTranslatorsTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        savedColors_ = gNamedColors;
        gNamedColors = &colors_;
        prefs.unitsGroup->unit = kUnitInch;
        // A failure here ends SetUp and skips the test body, but TearDown still runs. The palette
        // pointer is therefore saved before this line, so that TearDown has the right value to put
        // back.
        ASSERT_EQ(AcisStartModeller(), 1);
        dir_ = fs::temp_directory_path() / ("meshtranslators-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // The order matters: the entities go while the modeller still runs, because solids hold bodies
    // made by it, and the global palette pointer is put back before this object's own palette is
    // destroyed.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        list.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        gNamedColors = savedColors_;
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }

    // The path is widened byte by byte, so it has to be ASCII, as the names used in these tests
    // are.
    DrawingFileName File(const fs::path& path) const {
        const std::string text = path.string();
        return DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str());
    }
    SolidEntity* AddBox(const RgbColor& colour = RgbColor{200, 40, 10}) {
        BODY* box = nullptr;
        EXPECT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
        // The cuboid is made centred on the origin, so it spans -1 to 1, -1.5 to 1.5 and -2 to 2.
        // Moving it by (11, 1.5, 2) puts its low corner at (10, 0, 0) and its high one at (12, 3,
        // 4).
        EXPECT_TRUE(api_apply_transf(box, translate_transf(SPAvector(11, 1.5, 2))).ok());
        auto* solid = new SolidEntity;
        AcisAttachBody(solid, box, 1);
        solid->attributes.subtype = 16;
        solid->Regenerate();
        solid->SetColor(colour);
        list.AddEntity(solid);
        return solid;
    }
    // A mesh of the facets, given as corner lists of three or four points.
    MeshEntity* AddMesh(const std::vector<std::vector<Vec3>>& faces,
                        const RgbColor& colour = RgbColor{1, 2, 3}) {
        auto* mesh = new MeshEntity;
        // Each face is added with corners of its own, flattened to x, y, z in the order given, and
        // that order sets the way the face looks. Regenerate follows once all the faces are in.
        for (const std::vector<Vec3>& face : faces) {
            std::vector<double> xyz;
            for (const Vec3& p : face)
                xyz.insert(xyz.end(), {p.x, p.y, p.z});
            mesh->AddPolygon(static_cast<int>(face.size()), xyz.data(), 0);
        }
        mesh->Regenerate();
        mesh->SetColor(colour);
        list.AddEntity(mesh);
        return mesh;
    }
    // The meshes come in list order, so index 0 is the one added or imported first. The pointers
    // still belong to the drawing list and are dead after list.Clear(true).
    std::vector<MeshEntity*> Meshes() const {
        std::vector<MeshEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity->Kind() == kMeshKind)
                out.push_back(static_cast<MeshEntity*>(node->entity));
        return out;
    }
    // Entities of every kind are counted, so a stray point or line left by an import is noticed as
    // well as a stray mesh.
    int Count() const {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            ++n;
        return n;
    }

    // These settings last for the whole test: a unit or format choice set for one call also holds
    // for the later ones, until the next test builds a new fixture.
    StlFormat stl_{nullptr};
    VrmlFormat vrml_{nullptr};
    NamedColorTable colors_;
    fs::path dir_;

private:
    NamedColorTable* savedColors_ = nullptr;
};

// ---- STL ----

TEST_F(MeshTranslatorsTest, ABoxWritesTwelveFacetsInTheDrawingUnitThatNumpyStlAndAdmeshAccept) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    SolidEntity* box = AddBox();
    for (bool ascii : {false, true}) {
        SCOPED_TRACE(ascii ? "ascii" : "binary");
        const fs::path path = dir_ / (ascii ? "box-ascii.stl" : "box-binary.stl");
        // The answer has to be queued before the export is called, since the question comes up
        // while the writer is running.
        SYS_ScriptDialogAnswer(kIdOk); // the Mesh Parameters question
        ASSERT_EQ(ascii ? ExportStlAscii(File(path), 2) : ExportStlBinary(File(path), 2), 1);
        SYS_EndScriptedAnswers();
        // The expected facets are taken after the export, because the answered question is what
        // facets the box. The writer converts inches to the drawing unit, hence the 25.4. Six
        // faces of two triangles make the twelve.
        const std::vector<Triangle> expected = EntityTriangles(box, 25.4);
        ASSERT_EQ(expected.size(), 12u);
        // The largest coordinate is 12 inches, 304.8 mm, where neighbouring single-precision
        // values lie about 0.00003 apart. The tolerance leaves room for a few such steps.
        ExpectSameTriangles(NumpyRead(path), expected, 1e-4);

        const std::string bytes = MeshFileBytes(path);
        if (!ascii) {
            // The text has 19 characters and 61 spaces fill it up to the 80 bytes of a binary STL
            // header.
            EXPECT_EQ(bytes.substr(0, 80), "Created by Morvelta" + std::string(61, ' '));
            // After the header come a four-byte count and 50 bytes a facet: twelve floats, which
            // take 48, and two attribute bytes. Twelve facets make 684 bytes. The loop below
            // checks that the attribute bytes are two spaces.
            ASSERT_EQ(bytes.size(), 84u + 50u * 12u);
            for (size_t r = 0; r < 12; ++r)
                EXPECT_EQ(bytes.substr(84 + 50 * r + 48, 2), "  ") << r;
        } else {
            EXPECT_EQ(bytes.substr(0, 11), "solid Solid");
            EXPECT_NE(bytes.find("\r\nendsolid\r\n"), std::string::npos);
        }
        // admesh reports how much it had to repair. A closed box with consistent winding and right
        // normals needs nothing, so each of these counts must be 0.
        const std::string report = ToolOutput("admesh '" + path.string() + "' 2>&1");
        ASSERT_NE(report.find("Number of facets"), std::string::npos) << "admesh is part of the set-up";
        for (const char* check : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added",
                                  "Facets reversed", "Backwards edges", "Normals fixed"}) {
            const size_t at = report.find(check);
            ASSERT_NE(at, std::string::npos) << check;
            // The number stands after the colon that follows the label; std::stoi skips the
            // padding before it and stops at the first character that isn't a digit.
            const size_t colon = report.find(':', at);
            EXPECT_EQ(std::stoi(report.substr(colon + 1)), 0) << check << "\n" << report;
        }
    }
}

TEST_F(MeshTranslatorsTest, CancelInTheMeshParametersEndsBothWritersAndKeepsTheFile) {
    AddBox();
    for (bool ascii : {false, true}) {
        const fs::path path = dir_ / "kept.stl";
        // The file is written anew for each writer. A writer that opened its target before asking
        // would already have emptied it by the time Cancel is answered.
        WriteMeshFile(path, "the user's file");
        SYS_ScriptDialogAnswer(kIdCancel);
        EXPECT_EQ(ascii ? ExportStlAscii(File(path), 2) : ExportStlBinary(File(path), 2), 0);
        SYS_EndScriptedAnswers();
        EXPECT_EQ(MeshFileBytes(path), "the user's file");
        // One entry in the directory means that the cancelled export left no temporary file beside
        // the user's.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
    // Nothing selected with scope 3: the warning, and no file.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ExportStlBinary(File(dir_ / "none.stl"), 3), 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text == NumberedText(836));
    EXPECT_FALSE(fs::exists(dir_ / "none.stl"));
}

TEST_F(MeshTranslatorsTest, FilesNumpyStlWritesImportAsThePartsOfTheirSolids) {
    // Two ASCII solids in one file: two meshes.
    const fs::path one = dir_ / "one.stl", two = dir_ / "two.stl", both = dir_ / "both.stl";
    NumpyWrite(one, true, "first", kTwoTriangles);
    NumpyWrite(two, true, "second", {{0, 0, 5, 1, 0, 5, 0, 1, 5}});
    // ASCII STL files can be joined end to end; each "solid" section must then become a mesh of
    // its own, in the order of the file.
    WriteMeshFile(both, MeshFileBytes(one) + MeshFileBytes(two));
    ASSERT_EQ(ImportStlFile(File(both), &stl_), 1);
    ASSERT_EQ(Meshes().size(), 2u);
    EXPECT_EQ(Meshes()[0]->facetCount, 2);
    EXPECT_EQ(Meshes()[1]->facetCount, 1);
    ExpectSameTriangles(EntityTriangles(Meshes()[0]), kTwoTriangles, 1e-6);
    // The checks look at the whole drawing, so it is emptied before each further import.
    list.Clear(true);

    // A count of 10 in a file of 12 records: the warning, and all 12.
    std::vector<Triangle> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back({double(i), 0, 0, i + 1.0, 0, 0, double(i), 1, 0});
    const fs::path counted = dir_ / "counted.stl";
    NumpyWrite(counted, false, "twelve", twelve);
    std::string bytes = MeshFileBytes(counted);
    // The count is stored at byte 80 with its low byte first, so 10, 0, 0, 0 reads as ten. The
    // file is still 684 bytes long, which is twelve records, and the importer must go by the
    // length.
    bytes[80] = 10, bytes[81] = bytes[82] = bytes[83] = 0;
    WriteMeshFile(counted, bytes);
    SYS_ScriptBoxAnswer(SysButtonOk);
    ASSERT_EQ(ImportStlFile(File(counted), &stl_), 1);
    EXPECT_TRUE(SYS_LastScriptedBox().text == NumberedText(3729));
    SYS_EndScriptedAnswers();
    ASSERT_EQ(Meshes().size(), 1u);
    ExpectSameTriangles(EntityTriangles(Meshes()[0]), twelve, 1e-6);
    list.Clear(true);

    // Millimetres in the file: 25.4 becomes an inch; a degenerate first facet is dropped.
    const fs::path metric = dir_ / "metric.stl";
    // The first facet has two equal corners and so no area. One mesh with the second facet alone
    // must remain, its 25.4 divided by 25.4 to give 1.
    NumpyWrite(metric, false, "mm", {{0, 0, 0, 0, 0, 0, 1, 1, 1}, {0, 0, 0, 25.4, 0, 0, 0, 25.4, 0}});
    stl_.importUnit = 2;
    ASSERT_EQ(ImportStlFile(File(metric), &stl_), 1);
    ASSERT_EQ(Meshes().size(), 1u);
    ExpectSameTriangles(EntityTriangles(Meshes()[0]), {{0, 0, 0, 1, 0, 0, 0, 1, 0}}, 1e-6);
}

// ---- damaged files ----

struct DamagedCase {
    // The name also steers the test: one that begins with "Ascii" is given an ASCII file to
    // damage, and the other STL cases a binary one.
    const char* name;
    // The file's bytes made from a sound file of its kind.
    std::string (*make)(const std::string& sound);
    const char* extension;
    // With 0 the box only has to contain the file's name; any other number is looked up and the
    // whole text compared.
    uint32_t message = 0; // the text after the file's name, when the case has one
};

std::string SoundFacetText() {
    return "FACET FILE Morvelta\r\n1\r\nsquare\r\n9\r\n4 0 0\r\n0 0 0\r\n1 0 0\r\n1 1 0\r\n0 1 0\r\n1\r\n"
           "AllFaces\r\n2 3\r\n1 2 3 -1\r\n1 3 4 -1\r\n";
}

// The sound binary file has two facets, 184 bytes. 133 is one byte less than a file of a single
// record, 84 + 50, and the cut in a record leaves one whole record and 20 bytes of the next. The
// facet file cut at 60 ends inside its third vertex, after "1 1 ". The index cases name vertex 9
// of 4, vertex 4 of 3, and 0 where numbering starts at 1.
const DamagedCase kDamaged[] = {
    {"BinaryOf133Bytes", [](const std::string& s) { return s.substr(0, 133); }, ".stl", 3728},
    {"BinaryWithAByteOver", [](const std::string& s) { return s + "x"; }, ".stl", 3728},
    {"BinaryCutInARecord", [](const std::string& s) { return s.substr(0, 84 + 50 + 20); }, ".stl", 3728},
    {"AsciiCutInAFacet", [](const std::string& s) { return s.substr(0, s.find("endloop")); }, ".stl"},
    {"AsciiWithAWordForANumber",
     [](const std::string& s) {
         // Seven characters past the start of "vertex" is the first digit of its x value, so the
         // keyword and the line layout stay sound and only the number is bad.
         std::string t = s;
         return t.replace(t.find("vertex") + 7, 1, "x");
     },
     ".stl"},
    {"EmptyStl", [](const std::string&) { return std::string(); }, ".stl"},
    {"FacetIndexOutside",
     [](const std::string&) {
         // The replacement has the same length as the original, so nothing but the one index
         // changes.
         std::string t = SoundFacetText();
         return t.replace(t.find("1 3 4 -1"), 8, "1 3 9 -1");
     },
     ".fac"},
    {"FacetCut", [](const std::string&) { return SoundFacetText().substr(0, 60); }, ".fac"},
    {"EmptyFacet", [](const std::string&) { return std::string(); }, ".fac"},
    {"ObjIndexOutside",
     [](const std::string&) { return std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n"); }, ".obj"},
    {"ObjVertexNumberZero",
     [](const std::string&) { return std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n"); }, ".obj"},
};

class DamagedMeshFileTest : public MeshTranslatorsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedMeshFileTest, IsRefusedWithOneMessageNamingItAndTheDrawingStaysAsItWas) {
    const DamagedCase& c = GetParam();
    std::string sound;
    if (std::string(c.extension) == ".stl") {
        const fs::path source =
            dir_ / (std::string(c.name).find("Ascii") == 0 ? "sound-ascii.stl" : "sound.stl");
        NumpyWrite(source, std::string(c.name).find("Ascii") == 0, "sound", kTwoTriangles);
        sound = MeshFileBytes(source);
    }
    // A mesh and a layer are in the drawing beforehand, so the test can tell a drawing left alone
    // from one that was cleared or added to.
    AddMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    const String parts(u"Parts");
    const uint16_t layer = layers.CreateLayer(&parts, kRootLayer, false);
    const int layersBefore = layers.CountLayers(kAllLayerTypes, true, -1);
    // Building the scene may itself mark the drawing as modified. The flag is reset after that, so
    // a value other than 0 at the end comes from the refused import.
    state.modified = 0;
    const fs::path path = dir_ / (std::string("damaged-") + c.name + c.extension);
    WriteMeshFile(path, c.make(sound));
    SYS_ScriptBoxAnswer(SysButtonOk);
    // Starting from 1, the value for success, makes sure that the 0 expected below was returned by
    // the reader.
    int16_t result = 1;
    if (std::string(c.extension) == ".stl")
        result = ImportStlFile(File(path), &stl_);
    else if (std::string(c.extension) == ".fac")
        result = ImportFacetFile(File(path));
    else
        result = ImportObjFile(File(path));
    EXPECT_EQ(result, 0);
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find(path.filename().string()), std::string::npos)
        << Narrow(SYS_LastScriptedBox().text);
    if (c.message) {
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text),
                  path.filename().string() + " " + Narrow(NumberedText(c.message)));
    }
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(layers.CountLayers(kAllLayerTypes, true, -1), layersBefore);
    EXPECT_NE(layer, kNoLayer);
    EXPECT_EQ(state.modified, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedMeshFileTest, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                             // The case name becomes part of the test name, for which GoogleTest
                             // accepts only letters, digits and underscores, and no name twice.
                             return std::string(info.param.name);
                         });

// ---- the facet file ----

TEST_F(MeshTranslatorsTest, TheFacetFileWritesEveryFacetedEntityAndItsTrianglesAreTheStlExports) {
    AddBox(RgbColor{201, 41, 11}); // not a palette colour
    // A mesh of a triangle and a quad: two groups, one a corner count.
    AddMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
            RgbColor{255, 0, 0});
    // A line has no facets, so it must add no object: the count read from the file below stays at
    // 2.
    list.AddEntity(new LineEntity(std::vector<Vec3>{{0, 0, 0}, {5, 5, 0}}.data(), 2));
    // The STL export first: its Mesh Parameters answer facets the box, which the facet file then writes.
    const fs::path stl = dir_ / "drawing.stl";
    SYS_ScriptDialogAnswer(kIdOk);
    ASSERT_EQ(ExportStlBinary(File(stl), 2), 1);
    SYS_EndScriptedAnswers();
    const fs::path path = dir_ / "drawing.fac";
    ASSERT_EQ(ExportFacetFile(File(path), 2), 1);
    std::istringstream in(MeshFileBytes(path));
    std::string line;
    std::getline(in, line);
    // std::getline splits at the line feed only, so the carriage return stays at the end and shows
    // that the line ended in CR LF.
    EXPECT_EQ(line, "FACET FILE Morvelta\r");
    std::getline(in, line);
    EXPECT_EQ(line, "2\r");

    // Every object parsed by its layout: its triangles in inches, its groups' codes and colour indices.
    std::vector<Triangle> written;
    std::vector<std::pair<int, long>> codesAndColours;
    for (int object = 0; object < 2; ++object) {
        std::getline(in, line); // name
        std::getline(in, line);
        EXPECT_EQ(line, "9\r");
        long vertices = 0, groups = 0, zero = 0;
        in >> vertices >> zero >> zero;
        std::vector<double> xyz(3 * vertices);
        for (double& v : xyz)
            in >> v;
        in >> groups;
        for (long g = 0; g < groups; ++g) {
            std::string name;
            long faces = 0;
            int code = 0;
            in >> name >> faces >> code;
            EXPECT_EQ(name, "AllFaces");
            for (long f = 0; f < faces; ++f) {
                long i[4] = {0, 0, 0, 0}, colour = 0;
                // Code 3 means three corner indices on a face line and code 4 means four; the
                // colour index follows in both.
                for (int k = 0; k < (code == 3 ? 3 : 4); ++k)
                    in >> i[k];
                in >> colour;
                // The first face stands for its group, so the list gets one entry a group, in file
                // order.
                if (f == 0)
                    codesAndColours.push_back({code, colour});
                // Indices in these layouts start at 1, so vertex 1 begins at element 0 of the
                // coordinates and vertex 4 at element 9.
                auto corner = [&](long index, int k) { return xyz[3 * (index - 1) + k]; };
                auto add = [&](long a, long b, long c) {
                    written.push_back({corner(a, 0), corner(a, 1), corner(a, 2), corner(b, 0), corner(b, 1),
                                       corner(b, 2), corner(c, 0), corner(c, 1), corner(c, 2)});
                };
                add(i[0], i[1], i[2]);
                // The quad is cut along the same diagonal that the STL writer uses, from its third
                // corner back to its first. With the other diagonal the comparison with the STL
                // file would fail although the shape is the same.
                if (code == 4)
                    add(i[2], i[3], i[0]);
            }
        }
        // The formatted reads stop in front of the last line end. This takes it, so that the next
        // getline gets the name of the following object.
        std::getline(in, line);
    }
    const int red = colors_.FindColor(255, 0, 0, -1, 0);
    ASSERT_GE(red, 0);
    ASSERT_GE(codesAndColours.size(), 3u);
    // The box was added first, and its colour is not in the palette, which the file shows as -1.
    // The mesh comes last with its triangle group before its quad group, both with the index of
    // red.
    EXPECT_EQ(codesAndColours.front().second, -1);
    EXPECT_EQ(codesAndColours[codesAndColours.size() - 2], (std::pair<int, long>{3, red}));
    EXPECT_EQ(codesAndColours.back(), (std::pair<int, long>{4, red}));
    ExpectSameTriangles(written, NumpyRead(stl), 1e-5);

    // Read back: the mixed mesh comes back with its triangle and its quad, in its colour.
    list.Clear(true);
    ASSERT_EQ(ImportFacetFile(File(path)), 1);
    ASSERT_EQ(Meshes().size(), 2u);
    // Two facets but three triangles: the quad came back as one facet and is split only by the
    // helper used for the comparison.
    EXPECT_EQ(Meshes()[1]->facetCount, 2);
    ExpectSameTriangles(
        EntityTriangles(Meshes()[1]),
        {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 1, 0, 1, 1, 1, 1}, {1, 1, 1, 0, 1, 1, 0, 0, 1}}, 1e-5);
    RgbColor colour;
    Meshes()[1]->GetColor(colour);
    EXPECT_TRUE(colour.Equals(RgbColor{255, 0, 0}));
}

TEST_F(MeshTranslatorsTest, FacetFileLayoutsColoursAndOneFaceObjects) {
    // The palette has to hold the background colour before the file is put together, because the
    // second object names it by its index.
    const int background =
        colors_.FindColor(prefs.colorGroup->background.red, prefs.colorGroup->background.green,
                          prefs.colorGroup->background.blue, kNamedColorAdd, 0);
    ASSERT_GE(background, 0);
    const std::string file =
        std::string("FACET FILE other\r\n3\r\n")
        // layout 30: 0-based indices, no colour; a name longer than any line buffer
        + std::string(300, 'n') +
        "\r\n9\r\n4 0 0\r\n0 0 0\r\n1 0 0\r\n1 1 0\r\n0 1 0\r\n1\r\nAllFaces\r\n2 30\r\n0 1 2\r\n0 "
        "2 3\r\n"
        // one face of five vertices: the one-face mesh of its corners alone
        "single\r\n9\r\n5 0 0\r\n0 0 5\r\n2 0 5\r\n0 2 5\r\n9 9 9\r\n8 8 8\r\n1\r\nAllFaces\r\n1 3\r\n1 2 "
        "3 " +
        std::to_string(background) +
        "\r\n"
        // a colour index outside the palette keeps the mesh's own colour
        "outside\r\n9\r\n3 0 0\r\n0 0 7\r\n1 0 7\r\n0 1 7\r\n1\r\nAllFaces\r\n1 3\r\n1 2 3 700\r\n";
    const fs::path path = dir_ / "layouts.fac";
    WriteMeshFile(path, file);
    ASSERT_EQ(ImportFacetFile(File(path)), 1);
    const std::vector<MeshEntity*> meshes = Meshes();
    ASSERT_EQ(meshes.size(), 3u);
    // Both faces of this object use index 0, so they only come out right when layout 30 is read as
    // counting from 0.
    ExpectSameTriangles(EntityTriangles(meshes[0]),
                        {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 1, 0}}, 1e-6);
    EXPECT_EQ(meshes[1]->facetCount, 1);
    // The object lists five vertices, but the face uses three. The corners (9, 9, 9) and (8, 8, 8)
    // must not become points of the mesh.
    EXPECT_EQ(meshes[1]->meshPointCount, 3);
    ExpectSameTriangles(EntityTriangles(meshes[1]), {{0, 0, 5, 2, 0, 5, 0, 2, 5}}, 1e-6);
    RgbColor colour;
    meshes[1]->GetColor(colour);
    // The face was given the background's colour index, and the mesh takes the foreground colour
    // instead.
    EXPECT_TRUE(colour.Equals(prefs.colorGroup->foreground));
    // An untouched mesh supplies the colour that the third object must still have, as index 700
    // names no palette entry.
    RgbColor plain;
    MeshEntity().GetColor(plain);
    meshes[2]->GetColor(colour);
    EXPECT_TRUE(colour.Equals(plain));
}

// ---- VRML ----

TEST_F(MeshTranslatorsTest, VrmlIndexListsUnitsAndLights) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    AddMesh({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
    AddMesh({{{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}}});
    auto* light = new LightEntity(kLightPoint, Vec3{1, 2, 3}, Vec3{0, 0, -1});
    list.AddEntity(light);
    for (int first : {1, 0}) {
        SCOPED_TRACE(first);
        // Choice 1 writes VRML 1.0 and choice 0 writes VRML 2.0; the checks below that depend on
        // the version use the same value.
        vrml_.formatChoice = static_cast<int16_t>(first);
        const fs::path path = dir_ / "world.wrl";
        ASSERT_EQ(ExportVrmlFile(File(path), 2, &vrml_), 1);
        const std::string text = MeshFileBytes(path);
        EXPECT_EQ(text.find(first ? "#VRML V1.0 ascii\r\n" : "#VRML V2.0 utf8\r\n"), 0u);
        EXPECT_NE(text.find("0, 1, 2, -1"), std::string::npos);
        // The second mesh counts its corners from 0 again, so each mesh has a coordinate list of
        // its own. With one common list the quad would be 3, 4, 5, 6.
        EXPECT_NE(text.find("0, 1, 2, 3, -1"), std::string::npos);
        EXPECT_NE(text.find("25.40000  0.00000  0.00000"), std::string::npos);
        EXPECT_NE(text.find("normalIndex"), std::string::npos);
        // The point light is written in version 1.0 only, and the background node in 2.0 only.
        EXPECT_EQ(text.find("PointLight") != std::string::npos, first == 1);
        EXPECT_EQ(text.find("Background") != std::string::npos, first == 0);
        if (first) {
            // The light's position is converted like the vertices: (1, 2, 3) inches times 25.4.
            EXPECT_NE(text.find("\t\tlocation\t25.4000 50.8000 76.2000\r\n"), std::string::npos);
        }
    }
}

TEST_F(MeshTranslatorsTest, AVrml2ExportOfABoxAndAMeshHasTheirTrianglesForTheEngineReader) {
    SolidEntity* box = AddBox();
    MeshEntity* mesh =
        AddMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}});
    vrml_.formatChoice = 0;
    const fs::path path = dir_ / "box.wrl";
    ASSERT_EQ(ExportVrmlFile(File(path), 2, &vrml_), 1);
    // The mesh counts for three triangles, one for its triangle and two for its quad, to which the
    // box's own facets are added.
    EXPECT_EQ(xde::VrmlTriangleCount(path.string()),
              static_cast<int>(EntityTriangles(box).size() + EntityTriangles(mesh).size()));
    // Only curves: the header and no shape.
    list.Clear(true);
    list.AddEntity(new LineEntity(std::vector<Vec3>{{0, 0, 0}, {5, 5, 0}}.data(), 2));
    ASSERT_EQ(ExportVrmlFile(File(path), 2, &vrml_), 1);
    EXPECT_EQ(MeshFileBytes(path).find("Shape"), std::string::npos);
    // Nothing selected with scope 3: the warning, no file.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ExportVrmlFile(File(dir_ / "none.wrl"), 3, &vrml_), 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text == NumberedText(696));
    EXPECT_FALSE(fs::exists(dir_ / "none.wrl"));
}

TEST_F(MeshTranslatorsTest, AVrml1ExportWithLightsLoadsInCoinWithItsTrianglesAndLights) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    SolidEntity* box = AddBox();
    MeshEntity* mesh =
        AddMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}});
    // One light of each kind is added, so the count found by the Coin library shows which of them
    // reach the file.
    for (uint8_t kind : {kLightDistant, kLightPoint, kLightSpot, kLightAmbient})
        list.AddEntity(new LightEntity(kind, Vec3{1, 2, 30}, Vec3{0, 0, -1}));
    vrml_.formatChoice = 1;
    const fs::path path = dir_ / "lit.wrl";
    ASSERT_EQ(ExportVrmlFile(File(path), 2, &vrml_), 1);
    // The library keeps a few blocks to the end of the program, which the leak checker would report.
    std::istringstream read(ToolOutput("ASAN_OPTIONS=detect_leaks=0 " + std::string(MORVELTA_COIN_SCENE) +
                                       " '" + path.string() + "'"));
    // The values start at -1, so counts that were never read can't pass for a file without
    // triangles or lights.
    long triangles = -1, lights = -1;
    ASSERT_TRUE(read >> triangles >> lights) << "the Coin library did not read the file";
    EXPECT_EQ(triangles, static_cast<long>(EntityTriangles(box).size() + EntityTriangles(mesh).size()));
    EXPECT_EQ(lights, 3) << "the ambient light has no VRML node";
}

// ---- OBJ ----

TEST_F(MeshTranslatorsTest, ObjReferencesAndFansBecomeOneMesh) {
    const fs::path path = dir_ / "refs.obj";
    WriteMeshFile(
        path, "# refs\nvt 0 0\ng a part\nv 0 0 0\nv 9 9 9\nv 9 9 8\nv 1 0 0\nv 9 8 9\nv 8 9 9\nv 0 1 0\n"
              "vn 0 0 1\nf 1/2/3 4//6 7\nv 0 0 3\nv 1 0 3\nv 1 1 3\nv 0.5 1.5 3\nv 0 1 3\nfo 8 9 10 11 12\n");
    ASSERT_EQ(ImportObjFile(File(path)), 1);
    ASSERT_EQ(Meshes().size(), 1u);
    const MeshEntity* mesh = Meshes()[0];
    ASSERT_EQ(mesh->facetCount, 4);
    // The face "1/2/3 4//6 7" uses vertices 1, 4 and 7, stored from 0 as 0, 3 and 6. The other
    // numbers are texture and normal references; a reader that took them for vertices would land
    // on the points with 8s and 9s. The last element, -1, marks a triangle.
    EXPECT_EQ((std::vector<int32_t>(mesh->facets, mesh->facets + 4)), (std::vector<int32_t>{0, 3, 6, -1}));
    // The face "8 9 10 11 12" has five corners and becomes a fan around its first: (8, 9, 10), (8,
    // 10, 11) and (8, 11, 12). With the triangle before it that makes four facets.
    ExpectSameTriangles(EntityTriangles(Meshes()[0]),
                        {{0, 0, 0, 1, 0, 0, 0, 1, 0},
                         {0, 0, 3, 1, 0, 3, 1, 1, 3},
                         {0, 0, 3, 1, 1, 3, 0.5, 1.5, 3},
                         {0, 0, 3, 0.5, 1.5, 3, 0, 1, 3}},
                        1e-6);
}

TEST_F(MeshTranslatorsTest, ObjSyntaxErrorsNameTheLineAndTheNumberOfTheMissingValue) {
    struct Case {
        const char* text;
        int number;
        long line;
    };
    for (const Case& c : {Case{"v 0 0 0\n\nv 1 2\n", 369, 3}, Case{"vn 1 2\n", 285, 1}, Case{"v\n", 321, 1},
                          Case{"v 1 0 0\nvn 1\n", 261, 2}, Case{"# note\nvt 1 2\nvt 3\n", 0, 0}}) {
        SCOPED_TRACE(c.text);
        const fs::path path = dir_ / "syntax.obj";
        WriteMeshFile(path, c.text);
        std::FILE* file = std::fopen(path.string().c_str(), "rb");
        ASSERT_NE(file, nullptr);
        ObjContents contents;
        ObjProblem problem;
        // The name passed here appears in the message and is never opened, so the expected text
        // doesn't depend on the temporary directory. The file is already open and stays the
        // caller's to close.
        const int16_t read = ReadObjLines(file, String(u"/the/syntax.obj"), contents, problem);
        std::fclose(file);
        EXPECT_EQ(read, c.number == 0 ? 1 : 0);
        EXPECT_EQ(problem.number, c.number);
        if (c.number) {
            EXPECT_EQ(Narrow(problem.text),
                      "Syntax error file '/the/syntax.obj', line " + std::to_string(c.line));
        }
    }
}

TEST_F(MeshTranslatorsTest, AnObjThatAssimpExportsFromANumpyStlFileImportsAsItsTriangles) {
    const fs::path stl = dir_ / "source.stl", obj = dir_ / "source.obj";
    const std::vector<Triangle> facets = {
        {0, 0, 0, 2, 0, 0, 0, 2, 0}, {2, 0, 0, 2, 2, 0, 0, 2, 0}, {0, 0, 0, 0, 2, 0, 0, 0, 3}};
    NumpyWrite(stl, true, "source", facets);
    // The tool's output is kept so that a failed conversion can be read in the test's message.
    const std::string log = ToolOutput("assimp export '" + stl.string() + "' '" + obj.string() + "' 2>&1");
    ASSERT_TRUE(fs::exists(obj)) << "assimp-utils is part of the set-up\n" << log;
    ASSERT_EQ(ImportObjFile(File(obj)), 1);
    ASSERT_EQ(Meshes().size(), 1u);
    // The comparison goes by corner positions, so it doesn't matter whether the OBJ file shares
    // vertices between its faces.
    ExpectSameTriangles(EntityTriangles(Meshes()[0]), facets, 1e-5);
}

// ---- the faceted VP file ----

// The lines of a file, CR LF ends taken off.
std::vector<std::string> VpLines(const fs::path& path) {
    std::istringstream in(MeshFileBytes(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The check reports a line without CR and carries on, and only a CR is taken off, so the
        // text of a wrong line still reaches the test.
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << "a line without CR LF: " << line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines after the key line "<key>: <count>", as many as it counts; empty without the key.
std::vector<std::string> VpSection(const std::vector<std::string>& lines, const std::string& key) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t at = lines[i].find(key + ":");
        // The key must start the line or follow a space. Otherwise "Polygons" would be found
        // inside "QPolygons", whose section comes first in the file.
        if (at == std::string::npos || (at > 0 && lines[i][at - 1] != ' '))
            continue;
        const size_t count = std::stoul(lines[i].substr(at + key.size() + 1));
        // The slice needs as many lines after the key as its count says, which holds for complete
        // files from the exporter.
        return std::vector<std::string>(lines.begin() + long(i) + 1, lines.begin() + long(i + 1 + count));
    }
    return {};
}

// The corners of each face record of the entity's facets.
std::vector<std::array<int32_t, 4>> VpFaceRecords(DrawingEntity* entity) {
    int32_t* facets = nullptr;
    int32_t points = 0, count = 0, normals = 0;
    Vec3f* xyz = nullptr;
    Vec3f* n = nullptr;
    GetEntityFacets(entity, &facets, &points, &count, &normals, &xyz, &n, 2);
    std::vector<std::array<int32_t, 4>> out;
    for (int32_t f = 0; f < count; ++f)
        out.push_back({facets[10 * f], facets[10 * f + 1], facets[10 * f + 2], facets[10 * f + 3]});
    return out;
}

PointEntity* AddNamedPoint(EntityList& list, const Vec3& p, const char16_t* name) {
    auto* point = new PointEntity(p.x, p.y, p.z);
    point->SetName(String(name));
    list.AddEntity(point);
    return point;
}

// The text has four vertices, numbered 0 to 3, and a QPolygons section with one face. The marks go
// between the two, and the caller adds the Polygons section, so a test can leave out or damage
// just that part or the closing line.
std::string VpFileText(const std::string& marks, const std::string& faces, bool end = true) {
    return "        Object: 0\r\n       ObjName: plate\r\n MarksMoveable: 0\r\nPointsMoveable: 0\r\n"
           "      Vertices: 4\r\n0 0 0\r\n1 0 0\r\n1 1 0\r\n0 1 0\r\n" +
           marks + "     QPolygons: 1\r\n0 1 2\r\n" + faces + (end ? "     ObjectEnd: \r\n" : "");
}

TEST_F(MeshTranslatorsTest, TheVpFileSplitsQuadsLeavesOutDegenerateFacesAndWritesOnlyTheFirstMesh) {
    MeshEntity* first = AddMesh({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                 {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}}); // corners on one line
    first->SetName(String(u"plate"));
    AddMesh({{{5, 5, 5}, {6, 5, 5}, {5, 6, 5}}});
    const fs::path path = dir_ / "part.vp";
    // An archive of the same name is already there, so the export has to replace it; the bytes
    // here are no zip file to add to.
    WriteMeshFile(dir_ / "part.zip", "an old archive");
    ASSERT_EQ(ExportVpFile(File(path), 2), 1);

    const std::vector<std::string> lines = VpLines(path);
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[0], std::string(29, '-'));
    EXPECT_EQ(lines[3], "       ObjName: plate");
    // The keys are padded on the left to 14 characters, which puts the colons in one column. "
    // Marks" style keys written by the tests' own text follow the same pattern.
    for (size_t i = 1; i < 20; ++i)
        EXPECT_EQ(lines[i].find(':'), 14u) << lines[i];
    EXPECT_EQ(lines[17], "        Ref_p0: -1");
    EXPECT_EQ(lines.back(), "     ObjectEnd: ");

    int32_t points = 0, count = 0, normals = 0;
    int32_t* facets = nullptr;
    Vec3f *xyz = nullptr, *n = nullptr;
    GetEntityFacets(first, &facets, &points, &count, &normals, &xyz, &n, 2);
    ASSERT_EQ(VpSection(lines, "Vertices").size(), size_t(points));
    ASSERT_EQ(VpFaceRecords(first).size(), 2u); // the degenerate face is in the mesh
    const std::array<int32_t, 4> quad = VpFaceRecords(first)[0];
    ASSERT_NE(quad[3], -1);
    // The quad gives two triangles and the face with its corners on one line gives none, so two
    // lines are expected in both polygon sections, and nothing from the second mesh.
    const std::vector<std::string> expected = {
        std::to_string(quad[0]) + " " + std::to_string(quad[1]) + " " + std::to_string(quad[2]),
        std::to_string(quad[2]) + " " + std::to_string(quad[3]) + " " + std::to_string(quad[0])};
    EXPECT_EQ(VpSection(lines, "QPolygons"), expected);
    EXPECT_EQ(VpSection(lines, "Polygons"), expected);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     Polygons: 2"), 1);

    // The archive beside it holds the one file, deflated, as python's zip reader and unzip see it.
    const std::string listing =
        ToolOutput("/usr/bin/python3 -I -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                   "print([(i.filename, i.compress_type) for i in z.infolist()]); "
                   "print(z.read('part.vp') == open(sys.argv[2], 'rb').read())\" '" +
                   (dir_ / "part.zip").string() + "' '" + path.string() + "' 2>&1");
    // 8 is the zip format's number for deflate. The entry is named without its folder, and its
    // bytes must equal those of the file beside it.
    EXPECT_EQ(listing, "[('part.vp', 8)]\nTrue\n");
    EXPECT_EQ(std::system(("unzip -tq '" + (dir_ / "part.zip").string() + "' >/dev/null 2>&1").c_str()), 0)
        << "unzip is part of the set-up";
    // Only the VP file and its archive are there, so nothing temporary is left. The next export
    // adds one file without an archive, which makes three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
    // Only a name with ".vp" in it, in small letters, gets an archive.
    ASSERT_EQ(ExportVpFile(File(dir_ / "upper.VP"), 2), 1);
    EXPECT_TRUE(fs::exists(dir_ / "upper.VP"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

TEST_F(MeshTranslatorsTest, LandmarkAndScPointsTravelAsMarksAndPointsAndComeBackAsPointEntities) {
    AddMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    AddNamedPoint(list, {4, 5, 6}, u"Sc12");
    AddNamedPoint(list, {1, 2, 3}, u"CS"); // a landmark's code
    AddNamedPoint(list, {7, 7, 7}, u"Sc13");
    AddNamedPoint(list, {8, 8, 8}, u"cs");
    const fs::path path = dir_ / "marked.vp";
    ASSERT_EQ(ExportVpFile(File(path), 2), 1);
    const std::vector<std::string> lines = VpLines(path);
    const std::vector<std::string> vertices = VpSection(lines, "Vertices");
    // The mesh has three vertices and two points are added to them, the landmark first although it
    // was added to the drawing after "Sc12". "Sc13" and "cs" are left out of the file.
    ASSERT_EQ(vertices.size(), 5u);
    EXPECT_EQ(vertices[3], "  1.0000   2.0000   3.0000");
    EXPECT_EQ(vertices[4], "  4.0000   5.0000   6.0000");
    // A mark is written as a vertex number, counted from 0, and a name. Vertex 3 is the first
    // after the mesh's own 0, 1 and 2.
    EXPECT_EQ(VpSection(lines, "Marks"), std::vector<std::string>{"3 CS"});
    EXPECT_EQ(VpSection(lines, "Points"), std::vector<std::string>{"4 Sc12"});

    list.Clear(true);
    ASSERT_EQ(ImportVpFile(File(path), 0), 1);
    ASSERT_EQ(Meshes().size(), 1u);
    EXPECT_EQ(Meshes()[0]->facetCount, 1);
    std::vector<std::pair<std::string, Vec3>> named;
    for (EntityListNode* node = list.head; node; node = node->next)
        if (node->entity->Kind() == kPointKind)
            named.push_back({Narrow(node->entity->GetNameText()), node->entity->points[0]});
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].first, "CS");
    EXPECT_EQ(named[1].first, "Sc12");
    EXPECT_NEAR(named[0].second.z, 3, 1e-9);
    EXPECT_NEAR(named[1].second.x, 4, 1e-9);

    // A five-letter name comes in cut to four; a section of 1,000 marks or 100 points is passed over.
    list.Clear(true);
    WriteMeshFile(path, VpFileText("       Marks: 1\r\n2 ABCDE\r\n", "      Polygons: 1\r\n0 1 2\r\n"));
    ASSERT_EQ(ImportVpFile(File(path), 0), 1);
    // The mesh and one point make two entities, and the point is the last in the list. Vertex 2 is
    // (1, 1, 0), hence the y of 1 below.
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Narrow(list.tail->entity->GetNameText()), "ABCD");
    EXPECT_NEAR(list.tail->entity->points[0].y, 1, 1e-9);
    for (const char* key : {"Marks: 1000", "Points: 100"}) {
        list.Clear(true);
        std::string entries = std::string("  ") + key + "\r\n";
        // Each entry names vertex 1, which exists, so it is the count on the key line alone that
        // makes the reader pass the section over.
        for (int i = 0; i < 1000; ++i)
            entries += "1 M" + std::to_string(i % 10) + "\r\n";
        WriteMeshFile(path, VpFileText(entries, "      Polygons: 1\r\n0 1 2\r\n"));
        ASSERT_EQ(ImportVpFile(File(path), 0), 1) << key;
        EXPECT_EQ(Count(), 1) << key;
        EXPECT_EQ(Meshes().size(), 1u) << key;
    }
}

TEST_F(MeshTranslatorsTest, AVpRoundTripInMillimetresKeepsTheBoxAndItsTrianglesAreTheStlExports) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    SolidEntity* box = AddBox();
    const fs::path vp = dir_ / "box.vp", stl = dir_ / "box.stl";
    SYS_ScriptDialogAnswer(kIdOk); // the Mesh Parameters question
    ASSERT_EQ(ExportVpFile(File(vp), 2), 1);
    SYS_ScriptDialogAnswer(kIdOk);
    ASSERT_EQ(ExportStlBinary(File(stl), 2), 1);
    SYS_EndScriptedAnswers();
    // The numbers in the file are millimetres.
    const std::vector<std::string> vertices = VpSection(VpLines(vp), "Vertices");
    ASSERT_FALSE(vertices.empty());
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(vertices[0].c_str(), "%lf %lf %lf", &x, &y, &z), 3);
    // The box runs from 10 to 12 inches in x, which is 254 to 304.8 mm. The small margin allows
    // for the rounding of the printed decimals.
    EXPECT_GE(x, 10 * 25.4 - 1e-3);
    EXPECT_LE(x, 12 * 25.4 + 1e-3);

    ASSERT_EQ(EntityTriangles(box).size(), 12u);
    list.Clear(true);
    ASSERT_EQ(ImportVpFile(File(vp), 0), 1);
    ASSERT_EQ(Meshes().size(), 1u);
    // The imported mesh is back in inches and is scaled to millimetres to be compared with the STL
    // file, which was written before the drawing was emptied.
    ExpectSameTriangles(EntityTriangles(Meshes()[0], 25.4), NumpyRead(stl), 1e-3);
}

struct RefusedVpCase {
    const char* name;
    std::string text;
    uint32_t message;
};

TEST_F(MeshTranslatorsTest, DamagedVpFilesAreRefusedWithOneMessageAndTheDrawingStaysAsItWas) {
    const std::string faces = "      Polygons: 1\r\n0 1 2\r\n";
    // The vertices are numbered 0 to 3, so 4 is the first number outside, for a face as for a
    // mark. The value 4e39 is a valid double but lies past the largest float, about 3.4e38. The
    // count of 99999999 has a single vertex line behind it.
    const RefusedVpCase cases[] = {
        {"OnlyQPolygons", VpFileText("", ""), kVpDamaged},
        {"NoObjectEnd", VpFileText("", faces, false), kVpDamaged},
        {"FaceIndexPastTheVertices", VpFileText("", "      Polygons: 1\r\n0 1 4\r\n"), kVpVertexOutside},
        {"MarkIndexPastTheVertices", VpFileText("       Marks: 1\r\n4 CS\r\n", faces), kVpVertexOutside},
        {"VertexCountPastTheFile", "      Vertices: 99999999\r\n0 0 0\r\n" + faces + "     ObjectEnd: \r\n",
         kVpDamaged},
        {"AWordForAVertex",
         "      Vertices: 3\r\n0 0 0\r\n1 x 0\r\n0 1 0\r\n" + faces + "     ObjectEnd: \r\n", kVpDamaged},
        {"AVertexPastTheFloats",
         "      Vertices: 3\r\n0 0 0\r\n1 4e39 0\r\n0 1 0\r\n" + faces + "     ObjectEnd: \r\n", kVpDamaged},
        {"Empty", "", kVpDamaged},
    };
    AddMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    for (const RefusedVpCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / (std::string(c.name) + ".vp");
        WriteMeshFile(path, c.text);
        // The flag is reset and a new box answer queued for every case, so one case can't hide or
        // cause the failure of the next.
        state.modified = 0;
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(ImportVpFile(File(path), 0), 0);
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text),
                  path.filename().string() + " " + Narrow(NumberedText(c.message)));
        SYS_EndScriptedAnswers();
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(state.modified, 0);
    }
}

TEST_F(MeshTranslatorsTest, AnArchiveThatCannotBeWrittenIsReportedAndTheVpFileStays) {
    AddMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    fs::create_directory(dir_ / "part.zip"); // nothing can take its name
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The VP file itself was written, so the export still returns 1, and the archive's failure
    // shows only in the message.
    EXPECT_EQ(ExportVpFile(File(dir_ / "part.vp"), 2), 1);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text).find(Narrow(NumberedText(kVpZipNotWritten))), 0u);
    SYS_EndScriptedAnswers();
    EXPECT_TRUE(fs::is_directory(dir_ / "part.zip"));
    EXPECT_EQ(VpLines(dir_ / "part.vp").back(), "     ObjectEnd: ");
    // The directory in the archive's place and the VP file are the only entries, so the failed
    // attempt left no partial archive behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
    EXPECT_EQ(Count(), 1);
}

// The drawing the acceptance suite exports as a VP file: an orange 2 x 3 x 4 box from (10, 0, 0) with a
// landmark point "CS" at its low corner and a point "Sc1" at its high one, as the writer writes them.
// MORVELTA_UPDATE_FIXTURES=1 writes it anew.
TEST_F(MeshTranslatorsTest, TheShippedBoxWithMarksDrawingExportsItsMarks) {
    const std::string fixture = std::string(MORVELTA_TEST_DATA) + "/Files/BoxWithMarks.mvu";
    if (std::getenv("MORVELTA_UPDATE_FIXTURES")) {
        fs::create_directories(fs::path(fixture).parent_path());
        AddBox(RgbColor{255, 128, 0});
        AddNamedPoint(list, {10, 0, 0}, u"CS");
        AddNamedPoint(list, {12, 3, 4}, u"Sc1");
        SetSaveFileVersion(13);
        SetHeaderVersion(HeaderVersionOf(13));
        const std::u16string wide(fixture.begin(), fixture.end());
        std::FILE* out = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, wide.c_str(), nullptr);
        ASSERT_NE(out, nullptr);
        // The position right after opening is the length of the header. It is kept because the
        // byte changed below is counted from there.
        const long header = std::ftell(out);
        DrawingFileName reference = DrawingFileName::FromPath(wide.c_str());
        ASSERT_TRUE(WriteDrawingFile(reference, false, out, kFileBinaryDrawing)); // closes the file
        // Shown zoomed to its extents when opened (the byte after the background colour).
        std::string bytes = MeshFileBytes(fixture);
        bytes[size_t(header + 4)] = 1;
        WriteMeshFile(fixture, bytes);
        // The file is opened into the current drawing next, so the entities just written must go
        // first, or the count of 3 would not hold.
        list.Clear(true);
    }
    const std::u16string shipped(fixture.begin(), fixture.end());
    DrawingFileName reference = DrawingFileName::FromPath(shipped.c_str());
    ASSERT_EQ(OpenFileByType(reference, 1, kOpenIntoCurrent, 0, 0), 1);
    ASSERT_EQ(Count(), 3);
    SYS_ScriptDialogAnswer(kIdOk);
    ASSERT_EQ(ExportVpFile(File(dir_ / "box.vp"), 2), 1);
    const std::vector<std::string> lines = VpLines(dir_ / "box.vp");
    // The two named points follow the vertices of the box, so with two taken off, n is the number
    // of the mark's vertex and n + 1 that of the point's.
    const size_t n = VpSection(lines, "Vertices").size() - 2;
    EXPECT_EQ(VpSection(lines, "Marks"), std::vector<std::string>{std::to_string(n) + " CS"});
    EXPECT_EQ(VpSection(lines, "Points"), std::vector<std::string>{std::to_string(n + 1) + " Sc1"});
    EXPECT_EQ(VpSection(lines, "Polygons").size(), 12u);
}

} // namespace
