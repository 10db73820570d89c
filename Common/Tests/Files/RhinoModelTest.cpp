// The 3DM model reader over files our test writer makes: every archive version, the damaged cases and
// their log lines, and a second read that starts from an empty model.
#include "Files/RhinoModel.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"
#include "Exchange/Rhino3dmWriter.h"
#include "Files/SystemFolders.h"
#include "Platform/SysFolders.h"
#include "Shell/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace rhino3dm_test;

namespace {

// Reads files straight into the global model, without the import step, and checks both what the
// model holds and which lines the reader left in the message log. Both are shared by the whole
// program, so the fixture resets them around each test.
class RhinoModelTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        dir_ = fs::temp_directory_path() / ("rhinomodel-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "user");
        // The message log is made by the user's settings: a folder of its own that asks for it.
        const std::string user = (dir_ / "user").string() + "/";
        // The override must come before the two calls below, which find folder kind 3 and its
        // settings file beneath it.
        SYS_OverrideBaseFolder(1, std::u16string(user.begin(), user.end()).c_str());
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        String settings;
        ASSERT_TRUE(GetFolderFilePath(3, u"msglog.ini", &settings));
        std::ofstream(Narrow(settings), std::ios::binary)
            << "[Message Log]\r\nForceCreate=1\r\nMaxItems=0\r\n";
        // A log left over from earlier use would have been made under other settings. Dropping it
        // lets the next one be made from the file just written.
        DestroyMessageLog();
    }
    // The log goes while its folder is still in force, and the global model is emptied so that its
    // objects do not outlive the test.
    void TearDown() override {
        DestroyMessageLog();
        SYS_OverrideBaseFolder(1, nullptr);
        gRhinoModel.Clear();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    // Returns the path in the form the reader takes. Opening the file truncates it, so the cases
    // of one test can reuse the same name.
    String Write(const std::string& bytes, const std::string& name = "model.3dm") {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        const std::string text = path.string();
        return String(std::u16string(text.begin(), text.end()).c_str());
    }
    // No log at all counts as no lines, which makes Logged answer false instead of reading through
    // a null pointer.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        for (int i = 0; gMessageLog && i < gMessageLog->LineCount(); ++i)
            lines.push_back(Narrow(gMessageLog->LineText(i)));
        return lines;
    }
    // A match anywhere within one line is enough, but a text spread over two lines is not found.
    bool Logged(const std::string& text) {
        const std::vector<std::string> lines = LogLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    fs::path dir_;
};

// A file of every table: two layers, a spot light, a group, a line and a mesh, a user table.
File FullFile(int version) {
    File file(version, ON::centimeters);
    file.Layer("Default", 0, 0, 0);
    file.Layer("Blue", 0, 0, 255, false, true);
    file.Material("Steel");
    file.Group("Pair");
    Light spot;
    spot.name = "Spot";
    spot.location = {25.4, 0, 0};
    file.AddLight(spot);
    file.Object(ON_ClassCode::LineCurve, LineData(0, 0, 0, 1, 2, 3), {"first", 1});
    file.Object(ON_ClassCode::Mesh, MeshData({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2, 2}));
    file.UserTable("opaque bytes");
    return file;
}

} // namespace

TEST_F(RhinoModelTest, EveryVersionReadsEveryTable) {
    for (int version = 4; version <= 8; ++version) {
        SCOPED_TRACE(version);
        File file = FullFile(version);
        const std::string bytes = file.Bytes();
        ASSERT_TRUE(ReadRhinoModel(Write(bytes), gRhinoModel));
        EXPECT_EQ(gRhinoModel.fileVersion, version);
        // The length the reader reports must match the bytes written, down to the last one.
        EXPECT_EQ(gRhinoModel.fileLength, int(bytes.size()));
        EXPECT_EQ(gRhinoModel.comments, "made by the tests");
        EXPECT_EQ(gRhinoModel.settings.m_unit_system, ON::centimeters);
        ASSERT_EQ(gRhinoModel.layers.size(), 2u);
        EXPECT_TRUE(gRhinoModel.layers[1].LayerName() == L"Blue");
        EXPECT_EQ(gRhinoModel.layers[1].Color().Blue(), 255);
        EXPECT_FALSE(gRhinoModel.layers[1].IsVisible());
        EXPECT_TRUE(gRhinoModel.layers[1].IsLocked());
        EXPECT_EQ(gRhinoModel.materials.size(), 1u);
        EXPECT_EQ(gRhinoModel.groups.size(), 1u);
        ASSERT_EQ(gRhinoModel.lights.size(), 1u);
        EXPECT_TRUE(gRhinoModel.lights[0].light.IsSpotLight());
        // The reader leaves coordinates in the file's own unit: 25.4 stays 25.4 although the file
        // is in centimetres. Scaling to inches belongs to the import.
        EXPECT_DOUBLE_EQ(gRhinoModel.lights[0].light.Location().x, 25.4);
        ASSERT_EQ(gRhinoModel.objects.size(), 2u);
        const ON_LineCurve* line = ON_LineCurve::Cast(gRhinoModel.objects[0].object.get());
        ASSERT_NE(line, nullptr);
        EXPECT_DOUBLE_EQ(line->to.z, 3.0);
        EXPECT_TRUE(gRhinoModel.objects[0].attributes.m_name == L"first");
        EXPECT_EQ(gRhinoModel.objects[0].attributes.m_layer_index, 1);
        const ON_Mesh* mesh = ON_Mesh::Cast(gRhinoModel.objects[1].object.get());
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->VertexCount(), 3);
        // The writer was given {0, 1, 2, 2}; a repeated last index means a triangle.
        EXPECT_FALSE(mesh->m_F[0].IsQuad());
        ASSERT_EQ(gRhinoModel.userData.size(), 1u);
        EXPECT_EQ(gRhinoModel.userData[0].goo.m_value, "opaque bytes");
    }
}

// Each damage costs what the reader says and leaves its line in the log.
TEST_F(RhinoModelTest, DamagedFilesLogTheirFailureAndKeepWhatWasRead) {
    struct Case {
        const char* name;
        std::string (*damage)(File& file);
        bool result;
        size_t objects;
        const char* logged;
    };
    const Case cases[] = {
        {"cut after the object table", [](File& f) { return f.Bytes().substr(0, f.endMarkOffset); }, true, 2,
         "FAILURE in Read3dmEndMark( &model.m_file_length )."},
        {"flipped CRC in the second object",
         [](File& f) {
             std::string b = f.Bytes();
             // Damages the last checksum byte of the second object. The first is kept and reading
             // of the table stops, so one object remains and the result is still true.
             b[f.objectCrcEnds[1] - 1] ^= 1;
             return b;
         },
         true, 1, "WARNING: Corrupt object found. Skipping rest of object table."},
        {"object table length past the end",
         [](File& f) {
             std::string b = f.Bytes();
             // Here the table itself cannot be entered, so unlike a bad object this fails the
             // whole read.
             b[f.objectTableOffset + 10] = char(0x7F);
             return b;
         },
         false, 0, "WARNING: Missing or corrupt object table."},
        {"bad start section",
         [](File& f) {
             std::string b = f.Bytes();
             b[3] = 'X';
             return b;
         },
         false, 0, "FAILURE in Read3dmStartSection()."},
        {"version 9",
         [](File& f) {
             // Set before the bytes are made, so the file is written as version 9 throughout; the
             // reader turns it down at the start section.
             f.version = 9;
             return f.Bytes();
         },
         false, 0, "FAILURE in Read3dmStartSection()."},
        {"no light table",
         [](File& f) {
             // The light table is left out altogether, and the reader goes on to the tables after
             // it, so both objects arrive.
             f.withLightTable = false;
             return f.Bytes();
         },
         true, 2, "WARNING: Missing or corrupt light table - attempting to continue."},
        {"an object newer than the reader",
         [](File& f) {
             // The trailing 2 marks this point as newer than the reader. It alone is skipped and
             // the point after it is read: 2 + 1 = 3 objects.
             f.Object(ON_ClassCode::Point, Fields().Point(1, 1, 1), {}, 2);
             f.Object(ON_ClassCode::Point, Fields().Point(2, 2, 2));
             return f.Bytes();
         },
         true, 3,
         "WARNING: Skipping object because it's newer than this code.  Update your OpenNURBS toolkit."},
        {"a mesh whose compressed vertices do not inflate",
         [](File& f) {
             // The good mesh is taken out first so that the damaged one stands in its place.
             // Reading stops there and only the line is left; had the good mesh stayed, two
             // objects would remain.
             f.objects.pop_back();
             Fields mesh = MeshData({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2, 2});
             mesh.bytes[8] ^= 0x55; // the raw size
             f.Object(ON_ClassCode::Mesh, mesh);
             return f.Bytes();
         },
         true, 1, "WARNING: Corrupt object found. Skipping rest of object table."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file = FullFile(5);
        const std::string bytes = c.damage(file);
        // Starts each case with a fresh log; otherwise a line from an earlier case, such as the
        // start section failure that two cases share, could satisfy the check.
        DestroyMessageLog();
        EXPECT_EQ(ReadRhinoModel(Write(bytes), gRhinoModel), c.result);
        // The model is the same one for every case and is not cleared here, so these counts also
        // rely on each read starting empty.
        EXPECT_EQ(gRhinoModel.objects.size(), c.objects);
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(RhinoModelTest, MissingFileIsLoggedAndASecondReadStartsEmpty) {
    File file = FullFile(6);
    ASSERT_TRUE(ReadRhinoModel(Write(file.Bytes()), gRhinoModel));
    ASSERT_EQ(gRhinoModel.objects.size(), 2u);
    // Write does create x.3dm, but the added ending names a file that does not exist, in a folder
    // that does.
    const String missing = Write("", "x.3dm") + String(u"-missing");
    EXPECT_FALSE(ReadRhinoModel(missing, gRhinoModel));
    EXPECT_TRUE(Logged("File:  " + Narrow(missing)));
    EXPECT_TRUE(Logged("  Unable to open."));
    // The failed read has still dropped the two objects and the layers of the first file, so a
    // caller cannot mistake old contents for the new file's.
    EXPECT_TRUE(gRhinoModel.objects.empty());
    EXPECT_TRUE(gRhinoModel.layers.empty());
    EXPECT_EQ(gRhinoModel.fileVersion, 0);
}
