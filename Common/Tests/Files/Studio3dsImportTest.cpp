// The 3D Studio import: files lib3ds writes, and chunks written here where lib3ds cannot write them
// (float colours, damaged files), read into meshes with their colours, quads and runs.
#include "Files/Studio3dsImport.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"

#include "Files/BmpImage.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatPanels.h"
#include "Files/MeshTranslators.h"
#include "Files/StudioMeshTables.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/MeshEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds small 3DS files and checks what the importer makes of them. The helper functions nest
// chunks from the inside out: numbers become bytes, bytes become chunks, and StudioFile wraps the
// result as a whole file. The fixture can also have lib3ds write a file. A path then goes either
// to ReadTables, which stops at the global gStudioTables, or to Import, which runs the whole
// import and collects the meshes from the drawing's list. TearDown empties both the list and the
// tables, so that nothing passes from one test to the next.
std::string StudioLE(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
    return out;
}

std::string StudioChunkBytes(uint16_t id, const std::string& data) {
    // The length stored in a chunk counts its own header of 6 bytes, two for the id and four for
    // the length: 4 bytes of data give a length of 10. Since the length is taken from finished
    // data, inner chunks have to be built before the outer one.
    return StudioLE(id, 2) + StudioLE(uint32_t(data.size() + 6), 4) + data;
}

std::string StudioFloat(float value) {
    uint32_t word;
    // The bits of the float are copied into an integer so that they can be written low byte first
    // whatever the order of the machine.
    std::memcpy(&word, &value, 4);
    return StudioLE(word, 4);
}

// A triangle object of the points (three floats each) and faces (three numbers each), with one material
// group when a material is named.
std::string StudioObject(const std::string& name, const std::vector<float>& points,
                         const std::vector<int>& faces, const std::string& material = "") {
    // The point count takes 2 bytes, the coordinates 4 each, so three points make a list of 2 + 36
    // = 38 bytes.
    std::string pointList = StudioLE(uint32_t(points.size() / 3), 2);
    for (float v : points)
        pointList += StudioFloat(v);
    // A face is four 16-bit values: three point numbers and a flags word, here 0.
    std::string faceList = StudioLE(uint32_t(faces.size() / 3), 2);
    for (size_t i = 0; i < faces.size(); i += 3)
        faceList +=
            StudioLE(faces[i], 2) + StudioLE(faces[i + 1], 2) + StudioLE(faces[i + 2], 2) + StudioLE(0, 2);
    // The material group is a chunk inside the face list, after the faces: the material's name
    // with its ending zero, a count, and the numbers of the faces it covers, here all of them.
    // With this layout the last face number is also the last two bytes of the file, which the test
    // of damaged files relies on.
    if (!material.empty()) {
        std::string group = material + '\0' + StudioLE(uint32_t(faces.size() / 3), 2);
        for (size_t i = 0; i < faces.size() / 3; ++i)
            group += StudioLE(uint32_t(i), 2);
        faceList += StudioChunkBytes(0x4130, group);
    }
    return StudioChunkBytes(0x4000, name + '\0' +
                                        StudioChunkBytes(0x4100, StudioChunkBytes(0x4110, pointList) +
                                                                     StudioChunkBytes(0x4120, faceList)));
}

std::string StudioMaterial(const std::string& name, const std::string& colour) {
    // The colour has to be a complete colour chunk, of floats (0x0010) or of bytes (0x0011), since
    // it is placed in the ambient chunk as it is.
    return StudioChunkBytes(0xAFFF, StudioChunkBytes(0xA000, name + '\0') + StudioChunkBytes(0xA010, colour));
}

std::string StudioFile(const std::string& editor) {
    return StudioChunkBytes(0x4D4D, StudioChunkBytes(0x3D3D, editor));
}

// The corners run round the square, so the triangles 0 1 2 and 0 2 3 share the diagonal from 0 to
// 2.
const std::vector<float> kStudioSquare = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};

class Studio3dsImportTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // The process number and the test's name keep apart tests that run at the same time.
        dir_ = fs::temp_directory_path() / ("studio3ds-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // The entities and the tables are released before the base fixture is taken down.
        list.Clear(true);
        FreeStudioTables();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    // The file lib3ds writes of the lines (Studio3dsWriter's input).
    fs::path Lib3ds(const std::string& lines) {
        const fs::path path = dir_ / "written.3ds";
        // The path goes through the shell, so it is quoted; the description of the scene goes to
        // the program's standard input.
        const std::string command = std::string(MORVELTA_3DS_WRITER) + " '" + path.string() + "'";
        std::FILE* pipe = popen(command.c_str(), "w");
        EXPECT_NE(pipe, nullptr);
        std::fwrite(lines.data(), 1, lines.size(), pipe);
        // pclose waits for the program to end, so the file is complete before its path is
        // returned. A nonzero exit status fails the test.
        EXPECT_EQ(pclose(pipe), 0) << "lib3ds-dev is part of the set-up";
        return path;
    }
    fs::path Write(const std::string& bytes) {
        const fs::path path = dir_ / "made.3ds";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Runs the import and returns every mesh then in the list, not just the new ones, so a test
    // that imports twice has to clear the list in between. The pointers belong to the list. A
    // result of 1 is expected for refused files too, which is why the test of damaged files can
    // use this method and look for an empty vector.
    std::vector<MeshEntity*> Import(const fs::path& path, bool join, bool smooth = false) {
        Studio3dsFormat format(nullptr);
        format.groupMeshes = join ? 1 : 0;
        format.smoothNormals = smooth ? 1 : 0;
        const std::string text = path.string();
        EXPECT_EQ(Import3dsFile(DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str()),
                                &format),
                  1);
        std::vector<MeshEntity*> meshes;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity->Kind() == kMeshKind)
                meshes.push_back(static_cast<MeshEntity*>(node->entity));
        return meshes;
    }
    StudioReadResult ReadTables(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // The bytes are kept in a member, so the buffer outlives the call that reads it.
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return ReadStudioBytes(reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size(),
                               String(u"file"));
    }
    static RgbColor Colour(MeshEntity* mesh) {
        RgbColor c;
        return mesh->GetColor(c);
    }

    fs::path dir_;
    std::string bytes_;
};

TEST_F(Studio3dsImportTest, AmbientBytesAndFloatsGiveTheirComponents) {
    // lib3ds writes colours as bytes: 255 is 255/256, which 255.9 takes to 254.
    ASSERT_EQ(ReadTables(Lib3ds("material white 1 1 1\nmaterial orange 1 0.5 0\nmesh m\n"
                                "point 0 0 0\npoint 1 0 0\npoint 0 1 0\nface 0 1 2 orange\n")),
              StudioReadResult::kRead);
    ASSERT_EQ(gStudioTables.materials.size(), 2u);
    const int32_t white = FindMaterialIndex("white"), orange = FindMaterialIndex("orange");
    ASSERT_GE(white, 0);
    ASSERT_GE(orange, 0);
    EXPECT_EQ(gStudioTables.materials[size_t(white)].red, 254);
    EXPECT_EQ(gStudioTables.materials[size_t(white)].blue, 254);
    EXPECT_EQ(gStudioTables.materials[size_t(orange)].red, 254);
    EXPECT_EQ(gStudioTables.materials[size_t(orange)].green, 127); // 128/256 x 255.9
    EXPECT_EQ(gStudioTables.materials[size_t(orange)].blue, 0);
    EXPECT_EQ(gStudioTables.faces[0].material, orange);

    // A float colour is multiplied by 255.9 without the division by 256 that bytes go through, so
    // 1 gives 255 here where the byte 255 gave 254. One half is 127.95 and is cut to 127 either
    // way.
    const std::string floats = StudioChunkBytes(0x0010, StudioFloat(1) + StudioFloat(0.5f) + StudioFloat(0));
    ASSERT_EQ(ReadTables(Write(StudioFile(StudioMaterial("f", floats)))), StudioReadResult::kRead);
    ASSERT_EQ(gStudioTables.materials.size(), 1u);
    EXPECT_EQ(gStudioTables.materials[0].red, 255);
    EXPECT_EQ(gStudioTables.materials[0].green, 127);
}

TEST_F(Studio3dsImportTest, CoplanarTrianglesJoinOnceAndTheThirdStaysAlone) {
    // Two triangles of the unit square sharing the diagonal, and a third beside the first.
    ASSERT_EQ(ReadTables(Lib3ds("material red 1 0 0\nmesh m\npoint 0 0 0\npoint 1 0 0\npoint 1 1 0\n"
                                "point 0 1 0\npoint 2 0 0\nface 0 1 2 red\nface 0 2 3 red\n"
                                "face 1 4 2 red\n")),
              StudioReadResult::kRead);
    // The first two triangles became one face of four points. The third lies in the same plane and
    // shares the edge from 1 to 2, but a face that already has four points takes no more.
    ASSERT_EQ(gStudioTables.faces.size(), 2u);
    EXPECT_EQ(gStudioTables.faces[0].vertexCount, 4);
    EXPECT_EQ(gStudioTables.faces[1].vertexCount, 3);

    const std::vector<MeshEntity*> meshes =
        Import(Write(StudioFile(StudioObject("sq", kStudioSquare, {0, 1, 2, 0, 2, 3}))), true);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->facetCount, 1);
    // A facet has four places for points, and -1 in the fourth marks a triangle.
    EXPECT_NE(meshes[0]->facets[3], -1) << "the two triangles are one quad";
}

TEST_F(Studio3dsImportTest, FacesWithoutMaterialAreGreyAndJoinOffGivesAMeshAFace) {
    // A dash in place of the material leaves the face without one. The two triangles share no
    // point and lie in different planes, so they cannot become a quad.
    const fs::path path = Lib3ds("mesh m\npoint 0 0 0\npoint 1 0 0\npoint 1 1 0\npoint 5 5 1\n"
                                 "point 6 5 3\npoint 5 7 2\nface 0 1 2 -\nface 3 4 5 -\n");
    std::vector<MeshEntity*> meshes = Import(path, false);
    ASSERT_EQ(meshes.size(), 2u);
    for (MeshEntity* mesh : meshes) {
        EXPECT_EQ(Colour(mesh).red, 128);
        EXPECT_EQ(Colour(mesh).green, 128);
        EXPECT_EQ(Colour(mesh).blue, 128);
    }
    // The meshes of the first import would otherwise be counted with those of the second.
    list.Clear(true);
    meshes = Import(path, true, true);
    ASSERT_EQ(meshes.size(), 1u);
    // Joining puts both faces into one mesh but keeps them as separate facets.
    EXPECT_EQ(meshes[0]->facetCount, 2);
}

TEST_F(Studio3dsImportTest, PointsTurnAboutTheXAxis) {
    // The file's (x, y, z) is kept as (x, y, -z) and then turned by 270 degrees about x, which gives
    // (x, -z, -y): the file's y of 3 becomes the drawing's z of -3.
    const std::vector<MeshEntity*> meshes =
        Import(Write(StudioFile(StudioObject("t", {0, 0, 0, 2, 0, 0, 0, 3, 0}, {0, 1, 2}))), true);
    ASSERT_EQ(meshes.size(), 1u);
    // The point (0, 3, 0) should give the lowest z, -3, and (2, 0, 0) keeps its x of 2. The start
    // values lie outside that range, so a mesh without points fails as well.
    double low = 1e9, wide = 0;
    for (int32_t i = 0; i < meshes[0]->meshPointCount; ++i) {
        low = std::min(low, double(meshes[0]->meshPoints[i].z));
        wide = std::max(wide, double(meshes[0]->meshPoints[i].x));
    }
    EXPECT_NEAR(low, -3.0, 1e-6);
    EXPECT_NEAR(wide, 2.0, 1e-6);
}

TEST_F(Studio3dsImportTest, ASecondDefaultMaterialGivesTheFacesTheFirst) {
    // The object names no material, yet its faces take the colour the file gives to the material
    // of this name. The byte 0x40 is 64, and 64/256 x 255.9 is 63.98, cut to 63; 0x80 gives 127,
    // which tells it from the grey of 128 that faces get otherwise.
    const std::string bytes = StudioFile(
        StudioMaterial("Default Material", StudioChunkBytes(0x0011, std::string("\x40\x80\xC0", 3))) +
        StudioObject("t", {0, 0, 0, 2, 0, 0, 0, 3, 0}, {0, 1, 2}));
    const std::vector<MeshEntity*> meshes = Import(Write(bytes), true);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(Colour(meshes[0]).red, 63);
    EXPECT_EQ(Colour(meshes[0]).green, 127);
}

// Damaged files: each gives one box naming the file, and the drawing gains nothing.
TEST_F(Studio3dsImportTest, DamagedFilesAreRefusedWithOneMessage) {
    const std::string good = StudioObject("t", {0, 0, 0, 2, 0, 0, 0, 3, 0}, {0, 1, 2});
    std::string shortChunk = StudioFile(good);
    // The headers of the file and of the editor chunk take 6 bytes each and the object's id 2
    // more, so its length starts at byte 14, low byte first.
    shortChunk[6 + 6 + 2] = 3; // the object's length below 6
    shortChunk[6 + 6 + 3] = shortChunk[6 + 6 + 4] = shortChunk[6 + 6 + 5] = 0;
    std::string pastEnd = StudioFile(good);
    // The third byte of the length counts in steps of 65536, so 0x10 adds 1048576 to it, far past
    // the end of the file.
    pastEnd[6 + 6 + 4] = 0x10;
    std::string countPast = StudioFile(StudioObject("t", {0, 0, 0, 2, 0, 0, 0, 3, 0}, {0, 1, 2}));
    // The search finds the id of the point list, and 6 bytes on, behind the header, lies the low
    // byte of the count. Forty points would need 482 bytes where the list has 38.
    const size_t pointCount = countPast.find(std::string("\x10\x41", 2)) + 6;
    countPast[pointCount] = 40;
    const std::string indexOut = StudioFile(StudioObject("t", {0, 0, 0, 2, 0, 0, 0, 3, 0}, {0, 1, 7}));
    std::string groupOut = StudioFile(StudioMaterial("m", StudioChunkBytes(0x0011, "abc")) +
                                      StudioObject("t", {0, 0, 0, 2, 0, 0, 0, 3, 0}, {0, 1, 2}, "m"));
    // The group's only face number becomes 5, while the object has just face 0.
    groupOut[groupOut.size() - 2] = 5; // the group's face number
    const std::string whole = StudioFile(good);
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"a chunk shorter than its header", shortChunk, "is damaged"},
        {"a chunk past the end", pastEnd, "is damaged"},
        {"a point count past the list", countPast, "is damaged"},
        {"a face naming a point it lacks", indexOut, "is damaged"},
        {"a material group naming a face it lacks", groupOut, "is damaged"},
        {"a cut file", whole.substr(0, whole.size() - 5), "is damaged"},
        {"a wrong header", "MX" + whole.substr(2), "is not a valid 3DS file"},
        {"no editor", StudioChunkBytes(0x4D4D, StudioChunkBytes(0x0002, "abcd")), "has no MDATA chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted afresh for each case and ended below, so the box read afterwards is the one
        // this file caused.
        SYS_ScriptBoxAnswer(SysButtonOk);
        const fs::path path = Write(c.bytes);
        EXPECT_TRUE(Import(path, true).empty());
        const std::string shown = Narrow(SYS_LastScriptedBox().text);
        EXPECT_NE(shown.find(path.string()), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), "Importing 3DS");
        SYS_EndScriptedAnswers();
    }
}

} // namespace
