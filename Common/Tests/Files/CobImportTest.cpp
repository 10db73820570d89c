// The COB import: binary files written here from the format's layout, each first read by assimp (its
// "assimp info"), imported into named, placed and coloured meshes; damaged files refused whole.
#include "Files/MeshTranslators.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"

#include "Files/DrawingFileName.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/MeshEntity.h"

#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes the lowest n bytes of the value, low byte first: 300 in two bytes is 0x2C 0x01. Higher
// bytes are dropped, and n must not exceed 4, since a shift by 32 or more is undefined for a
// 32-bit value.
std::string CobLE(uint32_t value, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out.push_back(char(value >> (8 * i) & 0xFF));
    return out;
}

// Copies the bit pattern rather than converting the number, so 1.0 comes out as 00 00 80 3F.
std::string CobFloat(float f) {
    uint32_t word;
    std::memcpy(&word, &f, 4);
    return CobLE(word, 4);
}

// A 16-bit length and the characters, with no closing zero: "Left" takes 6 bytes, which the offset
// in the damage test counts on.
std::string CobName(const std::string& name) {
    return CobLE(uint32_t(name.size()), 2) + name;
}

// The header is 20 bytes: 4 of type, two 16-bit words, then id, parent and data size. Exactly four
// characters of the type are read, hence the space in "END ".
std::string CobChunk(const char* type, uint32_t id, uint32_t parent, const std::string& data) {
    return std::string(type, 4) + CobLE(0, 2) + CobLE(4, 2) + CobLE(id, 4) + CobLE(parent, 4) +
           CobLE(uint32_t(data.size()), 4) + data;
}

// Local axes (centre and the three directions) and a position moving by (dx, dy, dz).
std::string CobPlacement(float dx, float dy, float dz) {
    // Always 24 floats, or 96 bytes: twelve for the axes, then three rows of four with the shift
    // at the end of each row.
    std::string out;
    for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f})
        out += CobFloat(v);
    for (float v : {1.f, 0.f, 0.f, dx, 0.f, 1.f, 0.f, dy, 0.f, 0.f, 1.f, dz})
        out += CobFloat(v);
    return out;
}

// A polygon mesh of the points and faces (each face its corner numbers).
std::string CobMesh(uint32_t id, const std::string& name, float dx, const std::vector<float>& points,
                    const std::vector<std::vector<uint32_t>>& faces) {
    // The points are a flat list of x, y, z, so their count is a third of its size. dx goes into
    // the placement alone; the points themselves are written unmoved.
    std::string data =
        CobLE(0, 2) + CobName(name) + CobPlacement(dx, 0, 0) + CobLE(uint32_t(points.size() / 3), 4);
    for (float v : points)
        data += CobFloat(v);
    // One texture coordinate pair, (0, 0), which the second number of every corner below refers to
    // by index 0.
    data += CobLE(1, 4) + CobFloat(0) + CobFloat(0);
    data += CobLE(uint32_t(faces.size()), 4);
    for (const auto& face : faces) {
        // A face takes 5 bytes and 8 more for each corner, so a triangle is 29 bytes.
        data += CobLE(0, 1) + CobLE(uint32_t(face.size()), 2) + CobLE(0, 2);
        for (uint32_t corner : face)
            data += CobLE(corner, 4) + CobLE(0, 4);
    }
    return CobChunk("PolH", id, 0, data);
}

// The parent is the id of the mesh to be coloured. A texture entry follows the colour and the five
// further floats, so the import has to cope with one.
std::string CobMaterial(uint32_t id, uint32_t parent, float r, float g, float b) {
    std::string data = CobLE(0, 2) + "fpf" + CobFloat(r) + CobFloat(g) + CobFloat(b);
    for (int k = 0; k < 5; ++k)
        data += CobFloat(0.5f);
    data += "t:" + CobLE(0, 1) + CobName("wood.bmp") + CobFloat(0) + CobFloat(0) + CobFloat(1) + CobFloat(1);
    return CobChunk("Mat1", id, parent, data);
}

// The file header is always 32 bytes: 18 characters, spaces up to 31 and a line feed. The form
// letter is at index 15; passing 'A' changes that letter only, and the chunks stay binary.
std::string CobFile(const std::string& chunks, char form = 'B') {
    std::string header = "Caligari V00.01BLH";
    header[15] = form;
    header.resize(31, ' ');
    header += '\n';
    return header + chunks + CobChunk("END ", 99, 0, "");
}

// Five points: the corners of a 2 by 1 rectangle, numbered 0 to 3, and point 4 at (1, 2) above it.
const std::vector<float> kCobSquare = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0, 1, 2, 0};

class CobImportTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // Process id and test name keep tests that run side by side out of each other's directory.
        dir_ = fs::temp_directory_path() / ("cobimport-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        list.Clear(true);
        std::error_code ignored;
        // With an error code the removal does not throw, so a leftover directory cannot fail a
        // test.
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    fs::path Write(const std::string& bytes) {
        const fs::path path = dir_ / "made.cob";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anyone reads it. Each call overwrites the last file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Each char becomes one UTF-16 unit, which is right for ASCII paths only.
    int16_t Import(const fs::path& path) {
        const std::string text = path.string();
        return ImportCobFile(DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str()));
    }
    // The cast is unchecked, so the list may hold nothing but meshes when this is called.
    std::vector<MeshEntity*> Meshes() const {
        std::vector<MeshEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            out.push_back(static_cast<MeshEntity*>(node->entity));
        return out;
    }
    fs::path dir_;
};

TEST_F(CobImportTest, TwoMeshesComeInNamedPlacedAndColoured) {
    // A quad whose fourth corner is its first, a five-sided face and a triangle; a material; then a second
    // mesh of one quad moved 10 along x.
    const std::string file =
        CobFile(CobMesh(1, "Left", 0, kCobSquare, {{0, 1, 2, 0}, {0, 1, 2, 4, 3}, {0, 2, 3}}) +
                CobMaterial(2, 1, 1.0f, 0.5f, 0.0f) + CobMesh(3, "Right", 10, kCobSquare, {{0, 1, 2, 3}}));
    const fs::path path = Write(file);
    // An independent reader goes first, so a mistake in the builders above shows up here and not
    // as an import failure.
    const std::string info = ToolOutput("assimp info '" + path.string() + "' 2>&1");
    ASSERT_NE(info.find("Meshes:"), std::string::npos) << "assimp-utils is part of the set-up\n" << info;
    EXPECT_NE(info.find("Left"), std::string::npos) << info;
    EXPECT_NE(info.find("Right"), std::string::npos) << info;

    ASSERT_EQ(Import(path), 1);
    const std::vector<MeshEntity*> meshes = Meshes();
    ASSERT_EQ(meshes.size(), 2u);
    String name;
    EXPECT_EQ(Narrow(meshes[0]->GetName(name)), "Left");
    EXPECT_EQ(Narrow(meshes[1]->GetName(name)), "Right");
    // The first quad gives one triangle, the five-sided face none and the last face one, which
    // makes 2.
    EXPECT_EQ(meshes[0]->facetCount, 2) << "the closed quad is one triangle, the five-sided face is left out";
    EXPECT_EQ(meshes[1]->facetCount, 2) << "a quad is two triangles";
    RgbColor colour;
    meshes[0]->GetColor(colour);
    EXPECT_EQ(colour.red, 255);
    // 0.5 times 255 is 127.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(colour.green, 127);
    EXPECT_EQ(colour.blue, 0);
    double low = 1e9, high = -1e9;
    for (int32_t i = 0; i < meshes[1]->meshPointCount; ++i) {
        low = std::min(low, double(meshes[1]->meshPoints[i].x));
        high = std::max(high, double(meshes[1]->meshPoints[i].x));
    }
    // The square spans x from 0 to 2, so the shift of 10 must already be in the mesh points.
    EXPECT_NEAR(low, 10.0, 1e-6);
    EXPECT_NEAR(high, 12.0, 1e-6);
}

TEST_F(CobImportTest, DamagedOrForeignFilesAddNothing) {
    // Two meshes, so that a cut near the end leaves the first one whole. The import must then drop
    // that one as well.
    const std::string good = CobFile(CobMesh(1, "Left", 0, kCobSquare, {{0, 1, 2}}) +
                                     CobMesh(2, "Next", 0, kCobSquare, {{0, 1, 2}}));
    std::string indexOut = CobFile(CobMesh(1, "Left", 0, kCobSquare, {{0, 1, 9}}));
    std::string countPast = good;
    // The vertex count of the first mesh stands after the file header, the chunk header, a 16-bit
    // word, the name and the placement, at byte 156. The new count would need about 3 GB of
    // points.
    countPast.replace(32 + 20 + 2 + 6 + 96, 4, CobLE(0x10000000, 4));
    // Cutting 40 bytes takes off the 20-byte end chunk and the last 20 bytes of the second mesh's
    // only face. Corner 9 is out of range because the points are numbered 0 to 4.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"the ASCII form", CobFile(CobMesh(1, "Left", 0, kCobSquare, {{0, 1, 2}}), 'A'), "is not a binary"},
        {"a cut mesh after a whole one", good.substr(0, good.size() - 40), "is damaged"},
        {"a corner the mesh lacks", indexOut, "is damaged"},
        {"a vertex count past the file", countPast, "is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer must be in place before the import, which reports a refusal in a message box.
        SYS_ScriptBoxAnswer(SysButtonOk);
        const fs::path path = Write(c.bytes);
        EXPECT_EQ(Import(path), 0);
        EXPECT_TRUE(Meshes().empty());
        const std::string shown = Narrow(SYS_LastScriptedBox().text);
        EXPECT_NE(shown.find(path.string()), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
        SYS_EndScriptedAnswers();
    }
}

} // namespace
