// File > Open of a binary trueSpace COB file of two polygon meshes, the first coloured orange by the
// material after it and the second placed 10 along x: both show, and the drawing saved then holds two
// meshes whose facets and boxes are the file's (a quad as two triangles, a quad closed on its first
// corner as one, a five-sided face left out).
#include "Acceptance/Driver/Scenario.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace Acceptance;

namespace {

std::string CobSceneLE(uint32_t value, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out.push_back(char(value >> (8 * i) & 0xFF));
    return out;
}

std::string CobSceneFloat(float f) {
    uint32_t word;
    std::memcpy(&word, &f, 4);
    return CobSceneLE(word, 4);
}

std::string CobSceneChunk(const char* type, uint32_t id, const std::string& data) {
    return std::string(type, 4) + CobSceneLE(0, 2) + CobSceneLE(4, 2) + CobSceneLE(id, 4) + CobSceneLE(0, 4) +
           CobSceneLE(uint32_t(data.size()), 4) + data;
}

// A mesh over the points (0,0,0) (4,0,0) (4,2,0) (0,2,0) (2,3,1), moved by dx, of the faces given.
std::string CobSceneMesh(uint32_t id, const std::string& name, float dx,
                         const std::vector<std::vector<uint32_t>>& faces) {
    std::string data = CobSceneLE(0, 2) + CobSceneLE(uint32_t(name.size()), 2) + name;
    for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f})
        data += CobSceneFloat(v);
    for (float v : {1.f, 0.f, 0.f, dx, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f})
        data += CobSceneFloat(v);
    data += CobSceneLE(5, 4);
    for (float v : {0.f, 0.f, 0.f, 4.f, 0.f, 0.f, 4.f, 2.f, 0.f, 0.f, 2.f, 0.f, 2.f, 3.f, 1.f})
        data += CobSceneFloat(v);
    data += CobSceneLE(0, 4) + CobSceneLE(uint32_t(faces.size()), 4);
    for (const auto& face : faces) {
        data += CobSceneLE(0, 1) + CobSceneLE(uint32_t(face.size()), 2) + CobSceneLE(0, 2);
        for (uint32_t corner : face)
            data += CobSceneLE(corner, 4) + CobSceneLE(0, 4);
    }
    return CobSceneChunk("PolH", id, data);
}

} // namespace

TEST_F(Scenario, CobOpenMeshes) {
    const std::string cob = FilesFolder() + "/parts.cob";
    const std::string saved = FilesFolder() + "/parts.mvu";
    std::string material =
        CobSceneLE(0, 2) + "fpf" + CobSceneFloat(1) + CobSceneFloat(0.5f) + CobSceneFloat(0);
    for (int k = 0; k < 5; ++k)
        material += CobSceneFloat(0.5f);
    std::string header = "Caligari V00.01BLH";
    header.resize(31, ' ');
    std::ofstream(cob, std::ios::binary)
        << header + '\n' + CobSceneMesh(1, "Roof", 0, {{0, 1, 2, 3}, {3, 2, 4, 3}, {0, 1, 2, 4, 3}}) +
               CobSceneChunk("Mat1", 2, material) + CobSceneMesh(3, "Floor", 10, {{0, 1, 2, 3}}) +
               CobSceneChunk("END ", 4, "");
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    int orange = 0;
    ASSERT_TRUE(OpenFile(cob));
    EXPECT_TRUE(WaitForScreen(
        "the orange roof", [&](const QImage& s) { return (orange = CountOranges(s, area)) > 200; },
        seconds(30)))
        << orange << " orange pixels";

    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(WaitUntil([&] { return ReadDrawingContents(saved, &entities) && entities.size() >= 2; },
                          seconds(20)));
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0].kind, 3);
    EXPECT_EQ(entities[1].kind, 3);
    EXPECT_EQ(entities[0].facets, 3) << "the quad's two triangles and the closed quad's one";
    EXPECT_EQ(entities[1].facets, 2);
    const double low0[3] = {0, 0, 0}, high0[3] = {4, 3, 1}, low1[3] = {10, 0, 0}, high1[3] = {14, 2, 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(entities[0].low[k], low0[k], 1e-5) << k;
        EXPECT_NEAR(entities[0].high[k], high0[k], 1e-5) << k;
        EXPECT_NEAR(entities[1].low[k], low1[k], 1e-5) << k;
        EXPECT_NEAR(entities[1].high[k], high1[k], 1e-5) << k;
    }
}
