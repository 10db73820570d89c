// The Jaguar mesh source writer: the CRY table's telling entries, a golden file of two meshes, the file
// and label names, and the vertex list against numpy-stl's reading of an STL export of the same meshes.
#include "Files/JaguarSource.h"

#include "Tools/ToolsFixture.h"

#include "Dialogs/UnitsPrefs.h"
#include "Files/DrawingFileName.h"
#include "Files/MeshTranslators.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Model/RgbColor.h"
#include "Solids/MeshEntity.h"
#include "UserIo/NamedColorTable.h"

#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test works in inches, with no colour table, in a temporary directory named after the
// process and the test, so that runs side by side don't share files. The drawing list and the
// global colour table are put back in TearDown, since both outlive a single test's own variables.
class JaguarSourceTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        prefs.unitsGroup->unit = kUnitInch;
        savedColours_ = gNamedColors;
        gNamedColors = nullptr; // colours named by their numbers
        dir_ = fs::temp_directory_path() / ("jaguar-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder carries the same extension as the drawing's name, so a writer that replaced
        // the first ".3ds" of the whole path would put the file elsewhere.
        fs::create_directories(dir_ / "Art.3ds");
    }
    void TearDown() override {
        list.Clear(true);
        gNamedColors = savedColours_;
        std::error_code ignored;
        // The overload with an error code is used so that a failed removal doesn't throw out of
        // TearDown before the base class has cleaned up.
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    // A square in the plane y = y0 facing +y (up) or -y, of side s, from (x0, y0, 0).
    MeshEntity* AddSquare(double x0, double y0, double s, bool up, const RgbColor& colour) {
        auto* mesh = new MeshEntity;
        // Taken in this order the corners run along z first and then along x, and z cross x is +y.
        // Reading them backwards, as the loop below does when up is false, reverses the winding
        // and so the normal, without moving a corner.
        const double a[12] = {x0, y0, 0, x0, y0, s, x0 + s, y0, s, x0 + s, y0, 0};
        double xyz[12];
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c)
                xyz[3 * k + c] = a[3 * (up ? k : 3 - k) + c];
        mesh->AddPolygon(4, xyz, 0);
        mesh->Regenerate();
        mesh->SetColor(colour);
        list.AddEntity(mesh);
        return mesh;
    }
    std::string Bytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Each byte of the path becomes one UTF-16 unit, which holds for ASCII paths such as the
    // fixture's own directory.
    DrawingFileName File(const fs::path& folder, const char16_t* name) const {
        const std::string text = folder.string() + "/";
        return DrawingFileName::FromNameAndFolder(name, std::u16string(text.begin(), text.end()).c_str());
    }

    NamedColorTable* savedColours_ = nullptr;
    fs::path dir_;
};

TEST(JaguarCry, TellingEntriesOfTheTable) {
    const struct {
        int r, g, b;
        uint8_t entry;
    } cases[] = {{0, 0, 0, 0x00},   {0, 0, 31, 0x00},  {31, 0, 0, 0xF0},  {0, 31, 0, 0x7F},
                 {0, 31, 31, 0x0F}, {31, 31, 0, 0xFF}, {31, 0, 31, 0x70}, {31, 31, 31, 0x78}};
    for (const auto& c : cases)
        EXPECT_EQ(JaguarCryTableEntry(c.r, c.g, c.b), c.entry) << c.r << " " << c.g << " " << c.b;
    // The colour word: the table byte of the brightened colour and the intensity.
    EXPECT_EQ(JaguarCryColor(128, 0, 0), 0xF080);
    // In the case before, 128 red gives the high byte $F0, the table's entry for (31, 0, 0), and
    // the low byte $80, which is 128. Black has no channel to brighten, and both bytes must come
    // out as zero.
    EXPECT_EQ(JaguarCryColor(0, 0, 0), 0x0000);
}

TEST_F(JaguarSourceTest, TwoMeshesWriteTheGoldenFile) {
    // They share the edge from (2, 0, 0) to (2, 0, 2); the first faces up, which the writer turns to
    // (0, 0, 1).
    AddSquare(0, 0, 2, true, RgbColor{255, 0, 0});
    AddSquare(2, 0, 2, false, RgbColor{0, 0, 255});
    ASSERT_EQ(Write3dsAsJaguarSource(File(dir_ / "Art.3ds", u"Model.3DS"), 4), 1);
    const fs::path written = dir_ / "Art.3ds" / "Model.s";
    ASSERT_TRUE(fs::exists(written)) << "only the name's extension changes, not the folder's";
    const std::string text = Bytes(written);
    // With the variable set, the golden file is replaced by the present output and the comparison
    // below then holds by itself. Only a run without it tests the writer.
    if (std::getenv("MORVELTA_UPDATE_GOLDEN"))
        std::ofstream(MORVELTA_TEST_DATA "/Files/jaguar-two-squares.s", std::ios::binary) << text;
    EXPECT_EQ(text, Bytes(MORVELTA_TEST_DATA "/Files/jaguar-two-squares.s"));
    EXPECT_NE(text.find("\t.globl\t_Model\n_Model:\n"), std::string::npos);
    // A normal component of 1 is written as $4000, which is 16384, and -1 as its 16-bit two's
    // complement, $c000. The two squares face opposite ways, so both must appear.
    EXPECT_NE(text.find("\tdc.w\t$0,$0,$4000,"), std::string::npos) << text;
    EXPECT_NE(text.find("\tdc.w\t$0,$0,$c000,"), std::string::npos) << text;
    // Two squares have eight corners; the two on the common edge are written once, which leaves
    // six.
    EXPECT_NE(text.find("\tdc.w\t6\t\t;Number of points\n"), std::string::npos) << "shared corners";
}

TEST_F(JaguarSourceTest, TheVertexListIsNumpyStlsRotatedAndRounded) {
    AddSquare(0.3, 1.6, 10.4, true, RgbColor{10, 200, 30});
    AddSquare(20.7, -3.2, 7.5, false, RgbColor{10, 200, 30});
    ASSERT_EQ(Write3dsAsJaguarSource(File(dir_, u"scene.3ds"), 4), 1);
    const std::string stl = (dir_ / "scene.stl").string();
    ASSERT_EQ(ExportStlBinary(DrawingFileName::FromPath(std::u16string(stl.begin(), stl.end()).c_str()), 2),
              1);
    // Sets leave out order and repetition: the STL file repeats the corners of each triangle, 12
    // for these four triangles, while the source lists shared ones once.
    std::set<std::array<long, 3>> written;
    std::istringstream source(Bytes(dir_ / "scene.s"));
    std::string line;
    while (std::getline(source, line))
        if (line.find("; coordinates") != std::string::npos) {
            std::array<long, 3> p;
            ASSERT_EQ(std::sscanf(line.c_str(), "\tdc.w\t%ld,%ld,%ld", &p[0], &p[1], &p[2]), 3) << line;
            written.insert(p);
        }
    std::istringstream read(
        ToolOutput("/usr/bin/python3 -I " MORVELTA_TEST_DATA "/stl-files.py read '" + stl + "' 2>/dev/null"));
    size_t count = 0;
    ASSERT_TRUE(read >> count) << "python3-stl is part of the set-up";
    Transform r;
    MakeRotationAboutLine(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 90.0, r);
    std::set<std::array<long, 3>> expected;
    // The tool prints the number of facets and then nine numbers for each, so there are three
    // corners to read per facet.
    for (size_t i = 0; i < 3 * count; ++i) {
        Vec3 p, q;
        read >> p.x >> p.y >> p.z;
        TransformPoint(q, p, r);
        // Halves round towards plus infinity, for negative values too. The corner (0.3, 1.6, 10.4)
        // turns to (0.3, -10.4, 1.6) and rounds to (0, -10, 2).
        expected.insert(
            {long(std::floor(q.x + 0.5)), long(std::floor(q.y + 0.5)), long(std::floor(q.z + 0.5))});
    }
    EXPECT_EQ(written, expected);
    // Two empty sets would also be equal, so the size is checked as well. The squares are far
    // enough apart that rounding merges none of their eight corners.
    EXPECT_EQ(written.size(), 8u);
}

} // namespace
