// FACT files: the extended reals bit by bit, the index widths, the writer's chunks decoded here by the
// format's chunk table and checked against numpy-stl's reading of an STL export of the same meshes, files
// written here for what the writer never writes, and damaged files refused whole.
#include "Files/FactFile.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"

#include "Dialogs/UnitsPrefs.h"
#include "Files/DrawingFileName.h"
#include "Files/IndexedMesh.h"
#include "Files/MeshTranslators.h"
#include "Files/SystemFolders.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/MessageLog.h"
#include "Solids/MeshEntity.h"

#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests here take FACT files apart and put them together with big-endian helpers of their own,
// so a mistake shared by the program's writer and reader would still show. Exports go to a
// temporary folder, where their chunks are measured directly or the file is read back into the
// emptied list. Hand-made files take the other way: strings of chunks are joined, written out and
// given to the reader. The fixture builds its meshes from triangles with known points, which lets
// chunk sizes and indices be worked out by hand.
uint32_t FactBE(const std::string& bytes, size_t at, int n) {
    uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = value << 8 | uint8_t(bytes[at + size_t(i)]);
    return value;
}

// The four bytes are assembled as an integer and their bits copied into the float; a conversion by
// value would give a different number.
float FactBEFloat(const std::string& bytes, size_t at) {
    const uint32_t word = FactBE(bytes, at, 4);
    float f;
    std::memcpy(&f, &word, 4);
    return f;
}

// Writes the lowest n bytes of the value, highest first: FactOut(858, 4) gives 00 00 03 5A. n may
// be at most 4, since the shift must stay within 32 bits.
std::string FactOut(uint32_t value, int n) {
    std::string out;
    for (int i = n - 1; i >= 0; --i)
        out.push_back(char(value >> (8 * i) & 0xFF));
    return out;
}

// The counterpart of FactBEFloat: 1.0 becomes 3F 80 00 00.
std::string FactOutFloat(float f) {
    uint32_t word;
    std::memcpy(&word, &f, 4);
    return FactOut(word, 4);
}

// The size counts the data alone, without the eight bytes of id and size before it.
std::string FactSized(const char* id, const std::string& data) {
    return std::string(id, 4) + FactOut(uint32_t(data.size()), 4) + data;
}

// A GINF chunk of 858 bytes naming the group.
std::string FactGroupInfo(const std::string& name) {
    // Byte 40 holds the name's length and the letters follow from byte 41, so "Bracket" puts 7 at
    // 40 and fills 41 to 47. The replacement swaps as many bytes as it inserts, which keeps the
    // chunk at 858.
    std::string data(858, '\0');
    data[40] = char(name.size());
    data.replace(41, name.size(), name);
    return FactSized("GINF", data);
}

// The chunks of a file by the format's table: FORM and the form types carry no data of their own; every
// other chunk is its id, a size and that many bytes. Each sized chunk's data, in file order.
std::vector<std::pair<std::string, std::string>> FactChunks(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t at = 0; at + 4 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        at += 4;
        if (id == "FORM") {
            // Skips only FORM's size and not its content, so the walk goes on inside it and finds
            // the chunks there.
            at += 4;
            continue;
        }
        if (id == "3DFL" || id == "FHDR" || id == "GHDR" || id == "GRUP")
            continue;
        // The size begins right after the id; the step below passes over these four bytes and the
        // data to land on the next id.
        const uint32_t size = FactBE(bytes, at, 4);
        out.push_back({id, bytes.substr(at + 4, size)});
        at += 4 + size;
    }
    return out;
}

using FactTriangle = std::array<double, 9>;

// Uses the entity list and preferences of ToolsFixture and adds a folder for the files and the
// means to make, write and read them.
class FactFileTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // Set after the base class has prepared the preferences. The unit is fixed so that
        // coordinates do not depend on a default.
        prefs.unitsGroup->unit = kUnitInch;
        dir_ = fs::temp_directory_path() / ("factfile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // Undoes SetUp in reverse: the entities and files of this class go before the base class takes
    // down what they were built on.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        list.Clear(true);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    DrawingFileName File(const fs::path& path) const {
        const std::string text = path.string();
        return DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str());
    }
    std::string Bytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The same name is used each time, so a test works with one made file at a time. The stream is
    // a temporary and closes at the end of its statement, so the file is complete when the path is
    // returned.
    fs::path Write(const std::string& bytes) {
        const fs::path path = dir_ / "made.fact";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A mesh of n triangles in a row, each with points of its own.
    MeshEntity* AddTriangles(int n, const RgbColor& colour = RgbColor{10, 20, 30}) {
        auto* mesh = new MeshEntity;
        for (int i = 0; i < n; ++i) {
            // Triangle i has the corners (i, 0, 0), (i + 1, 0, 0.5) and (i, 2, 1). The differing
            // heights keep neighbours from having a corner in common, so n triangles always have
            // 3n different points.
            const double xyz[9] = {double(i), 0, 0, i + 1.0, 0, 0.5, double(i), 2, 1};
            mesh->AddPolygon(3, xyz, 0);
        }
        mesh->Regenerate();
        mesh->SetColor(colour);
        list.AddEntity(mesh);
        return mesh;
    }
    std::vector<DrawingEntity*> Entities() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            out.push_back(node->entity);
        return out;
    }
    fs::path dir_;
};

// Twelve bytes: sign and exponent in two, two zero bytes, then a 64-bit mantissa whose leading 1
// is stored. The exponent is offset by 3FFF, so 1.0 begins 3fff; -2.5 is -1.25 x 2, which gives
// c000 and the mantissa a000... For 0.1 the 53 bits of the double fill the top of the mantissa and
// the last 11 stay zero, hence the d000 at its end.
TEST(FactValues, ExtendedRealsBitByBit) {
    const struct {
        double value;
        const char* bytes;
    } cases[] = {
        {1.0, "3fff0000"
              "8000000000000000"},
        {-2.5, "c0000000"
               "a000000000000000"},
        {0.0, "00000000"
              "0000000000000000"},
        {0.1, "3ffb0000"
              "ccccccccccccd000"},
        {3.0, "40000000"
              "c000000000000000"},
    };
    for (const auto& c : cases) {
        const std::array<unsigned char, 12> bytes = ConvertToExtended(c.value);
        // Room for 24 digits and the closing zero. Each step writes two digits and a zero that the
        // next step overwrites.
        char hex[25];
        for (int i = 0; i < 12; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", bytes[size_t(i)]);
        EXPECT_EQ(std::string(hex), c.bytes) << c.value;
        // Exact equality is right here, as the 53 bits of a double fit into 64 without rounding.
        EXPECT_EQ(ConvertFromExtended(bytes.data()), c.value);
    }
    // All exponent bits set, with only the leading mantissa bit, is infinity.
    const unsigned char infinite[12] = {0x7F, 0xFF, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::isinf(ConvertFromExtended(infinite)));
}

TEST(FactValues, IndexWidthsFollowTheListLength) {
    // One byte serves lists up to and including 255 entries, while the higher limits come one
    // earlier: 65535 already takes three bytes and 16777215 four. The pairs sit on both sides of
    // each step.
    const std::pair<uint32_t, int> cases[] = {{0, 1},     {255, 1},   {256, 2},      {300, 2},
                                              {65534, 2}, {65535, 3}, {16777214, 3}, {16777215, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(FactIndexWidth(c.first), c.second) << c.first;
}

TEST_F(FactFileTest, ExportThenImportGivesTheSameCoordinates) {
    MeshEntity* mesh = AddTriangles(2);
    // Copied out because the mesh and its arrays go when the list is cleared before the import.
    std::vector<Vec3f> before(mesh->meshPoints, mesh->meshPoints + mesh->meshPointCount);
    const fs::path path = dir_ / "round.fact";
    ASSERT_EQ(WriteFactFile(File(path), 2), 1);
    list.Clear(true);
    ASSERT_EQ(ReadFactFile(File(path)), 1);
    const std::vector<DrawingEntity*> read = Entities();
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0]->Kind(), kMeshKind);
    auto* back = static_cast<MeshEntity*>(read[0]);
    ASSERT_EQ(back->meshPointCount, int32_t(before.size()));
    for (size_t i = 0; i < before.size(); ++i) {
        // The numbers pass through the exchange transform and back in limited precision, so a
        // small difference is allowed. Comparing by index also requires the points to keep their
        // order.
        EXPECT_NEAR(back->meshPoints[i].x, before[i].x, 1e-5) << i;
        EXPECT_NEAR(back->meshPoints[i].y, before[i].y, 1e-5) << i;
        EXPECT_NEAR(back->meshPoints[i].z, before[i].z, 1e-5) << i;
    }
    RgbColor colour;
    back->GetColor(colour);
    EXPECT_EQ(colour.red, 10);
    EXPECT_EQ(colour.blue, 30);
}

TEST_F(FactFileTest, AMeshOfANormalAFaceRoundTrips) {
    // Eight shared corners and six quads, each with one normal: the normal list is shorter than the
    // coordinate list its corners index.
    const std::vector<double> corners = {0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, 0,
                                         0, 0, 4, 2, 0, 4, 2, 3, 4, 0, 3, 4};
    // Each quad is a list of four positions in the corner table, counted from 0.
    MeshEntity* box = MakeIndexedMesh(
        corners, {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}});
    ASSERT_NE(box, nullptr);
    box->Regenerate();
    list.AddEntity(box);
    // Makes sure the case is the intended one, with fewer normals than the eight points. If the
    // mesh had a normal for each point, the test would pass without trying anything new.
    ASSERT_LT(box->normalCount, box->meshPointCount);
    const fs::path path = dir_ / "box.fact";
    ASSERT_EQ(WriteFactFile(File(path), 2), 1);
    list.Clear(true);
    ASSERT_EQ(ReadFactFile(File(path)), 1);
    ASSERT_EQ(Entities().size(), 1u);
    auto* back = static_cast<MeshEntity*>(Entities()[0]);
    // Six means the quads came back whole; split into triangles they would be twelve.
    EXPECT_EQ(back->facetCount, 6);
    // Starts inside out, so the first point replaces both limits. The extent is compared because
    // it does not depend on the order of the points read.
    Vec3 low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    for (int32_t i = 0; i < back->meshPointCount; ++i) {
        const Vec3 p = Widened(back->meshPoints[i]);
        low = Vec3{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = Vec3{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    EXPECT_NEAR(low.x, 0, 1e-5);
    EXPECT_NEAR(low.y, 0, 1e-5);
    EXPECT_NEAR(low.z, 0, 1e-5);
    EXPECT_NEAR(high.x, 2, 1e-5);
    EXPECT_NEAR(high.y, 3, 1e-5);
    EXPECT_NEAR(high.z, 4, 1e-5);
}

TEST_F(FactFileTest, IndicesTakeTheWidthOfTheirList) {
    // Each pair is a number of triangles and the index width in bytes it must lead to; 255 points
    // are the most that one byte serves.
    for (const auto& c : std::vector<std::pair<int, int>>{{100, 2}, {85, 1}}) {
        // 100 triangles hold 300 points, 85 hold 255.
        list.Clear(true);
        AddTriangles(c.first);
        const fs::path path = dir_ / "width.fact";
        ASSERT_EQ(WriteFactFile(File(path), 2), 1);
        uint32_t points = 0;
        // Without this flag, a file with no ELEM chunk would pass, as the size check would never
        // run.
        bool elements = false;
        for (const auto& chunk : FactChunks(Bytes(path))) {
            // A point is three floats of four bytes, 12 in all.
            if (chunk.first == "CORD")
                points = uint32_t(chunk.second.size() / 12);
            if (chunk.first == "ELEM") {
                elements = true;
                // An element is six bytes followed by four indices: 100 triangles at two bytes
                // make 100 x 14 = 1400, and 85 at one byte make 85 x 10 = 850.
                EXPECT_EQ(chunk.second.size(), size_t(c.first) * (6 + 4 * c.second)) << points;
            }
        }
        EXPECT_TRUE(elements);
        EXPECT_EQ(points, uint32_t(3 * c.first));
        list.Clear(true);
        // Reading the file back shows that the reader chooses the same width; with another one it
        // would take the elements apart at the wrong places.
        ASSERT_EQ(ReadFactFile(File(path)), 1);
        ASSERT_EQ(Entities().size(), 1u);
        EXPECT_EQ(static_cast<MeshEntity*>(Entities()[0])->facetCount, c.first);
    }
}

TEST_F(FactFileTest, TheExportsVerticesAreNumpyStlsMappedByTheExchangeTransform) {
    // Three triangles have nine points, so the indices are one byte wide and an element is ten
    // bytes long, as the loop below assumes.
    AddTriangles(3);
    const fs::path fact = dir_ / "mesh.fact", stl = dir_ / "mesh.stl";
    ASSERT_EQ(WriteFactFile(File(fact), 2), 1);
    ASSERT_EQ(ExportStlBinary(File(stl), 2), 1);
    std::vector<Vec3> corners;
    std::vector<FactTriangle> written;
    for (const auto& chunk : FactChunks(Bytes(fact))) {
        if (chunk.first == "CORD")
            for (size_t at = 0; at + 12 <= chunk.second.size(); at += 12)
                corners.push_back(Vec3{FactBEFloat(chunk.second, at), FactBEFloat(chunk.second, at + 4),
                                       FactBEFloat(chunk.second, at + 8)});
        if (chunk.first == "ELEM")
            for (size_t at = 0; at + 10 <= chunk.second.size(); at += 10) {
                FactTriangle t;
                for (int k = 0; k < 3; ++k) {
                    // Indices count from 1. A 0 would wrap round to a huge number, and at() throws
                    // for that as for any index past the list. The points must also stand before
                    // the elements in the file.
                    const Vec3& p = corners.at(uint8_t(chunk.second[at + 6 + size_t(k)]) - 1u);
                    t[3 * k] = p.x, t[3 * k + 1] = p.y, t[3 * k + 2] = p.z;
                }
                EXPECT_EQ(chunk.second[at + 9], 0) << "a triangle has no fourth index";
                written.push_back(t);
            }
    }
    // The script prints the number of triangles first and then nine coordinates for each.
    std::istringstream in(
        ToolOutput("/usr/bin/python3 -I " MORVELTA_TEST_DATA "/stl-files.py read '" + stl.string() + "'"));
    size_t count = 0;
    ASSERT_TRUE(in >> count) << "python3-stl is part of the set-up";
    // Checked before the comparison, which uses one count to index both lists.
    ASSERT_EQ(count, written.size());
    // The STL file holds plain coordinates, so they are put through the same transform as the FACT
    // export before the two are compared.
    const Transform t = MakeFactTransform();
    std::vector<FactTriangle> expected;
    for (size_t i = 0; i < count; ++i) {
        FactTriangle e;
        for (int k = 0; k < 3; ++k) {
            Vec3 p;
            in >> p.x >> p.y >> p.z;
            Vec3 mapped;
            TransformPoint(mapped, p, t);
            e[3 * k] = mapped.x, e[3 * k + 1] = mapped.y, e[3 * k + 2] = mapped.z;
        }
        expected.push_back(e);
    }
    // The two files may list their triangles in different orders, so both lists are sorted. The
    // order of the corners within a triangle is not touched and has to agree.
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(written[i][size_t(k)], expected[i][size_t(k)], 1e-5) << i << " " << k;
}

TEST_F(FactFileTest, ElementsMakeMeshesPointsAndLinesOfTheirGroup) {
    // Four points; two triangles of two colours, a point and a line; after four foreign bytes.
    std::string cord;
    // The origin and one point on each axis, numbered 1 to 4 in the elements.
    for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f})
        cord += FactOutFloat(v);
    auto element = [](uint8_t r, uint8_t g, uint8_t b, std::array<uint8_t, 4> index) {
        // The length is given because a plain literal would end at its first zero byte and add
        // nothing.
        return std::string("\0\0\0", 3) + char(r) + char(g) + char(b) +
               std::string(index.begin(), index.end());
    };
    // The number of indices that are not zero decides the kind: three make a triangle, two a line
    // and one a point. The two triangles differ in colour and so cannot go into one mesh.
    const std::string elements = element(200, 0, 0, {1, 2, 3, 0}) + element(0, 200, 0, {1, 2, 4, 0}) +
                                 element(5, 6, 7, {4, 0, 0, 0}) + element(8, 9, 10, {1, 4, 0, 0});
    const std::string body = "3DFL" + FactGroupInfo("Bracket") + FactSized("CORD", cord) +
                             FactSized("GMAT", "") + FactSized("ELEM", elements);
    std::string file = "junk" + FactSized("FORM", body);
    // A GMAT chunk has no size: the four bytes after its id are its first tag.
    const size_t gmat = file.find("GMAT");
    // The eight bytes of the placeholder chunk give way to a material with two tags, each with a
    // size and its data: rfbs with two bytes, then rddl with eight, after which the elements
    // follow.
    file.replace(gmat, 8, "GMATrfbs" + FactOut(2, 4) + "xxrddl" + FactOut(8, 4) + std::string(8, '\0'));
    ASSERT_EQ(ReadFactFile(File(Write(file))), 1);
    const std::vector<DrawingEntity*> read = Entities();
    ASSERT_EQ(read.size(), 4u);
    // Not the file's order: the second triangle stands before the point and the line, yet its mesh
    // comes last.
    const int kinds[4] = {kMeshKind, kPointKind, kLineKind, kMeshKind};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read[i]->Kind(), kinds[i]) << i;
        String name;
        EXPECT_EQ(Narrow(read[i]->GetName(name)), "Bracket") << i;
    }
    RgbColor colour;
    // The colours tie each entity to its element; the two meshes could not be told apart by kind
    // alone.
    EXPECT_EQ(read[0]->GetColor(colour).red, 200);
    EXPECT_EQ(read[3]->GetColor(colour).green, 200);
    EXPECT_EQ(read[1]->GetColor(colour).blue, 7);
}

TEST_F(FactFileTest, ALongNameIsCutBetweenCharacters) {
    MeshEntity* mesh = AddTriangles(1);
    // 30 letters and an e-acute: 32 bytes, which the five-bit length cannot hold.
    mesh->SetName(String(u"abcdefghijklmnopqrstuvwxyzabcd\u00e9"));
    const fs::path path = dir_ / "name.fact";
    ASSERT_EQ(WriteFactFile(File(path), 2), 1);
    for (const auto& chunk : FactChunks(Bytes(path)))
        if (chunk.first == "GINF") {
            ASSERT_EQ(chunk.second.size(), 858u);
            // A plain cut at the 31 bytes that do fit would keep the first half of the accented
            // letter, so the name has to stop after the 30 letters.
            EXPECT_EQ(uint8_t(chunk.second[40]), 30);
            EXPECT_EQ(chunk.second.substr(41, 30), "abcdefghijklmnopqrstuvwxyzabcd");
        }
}

TEST_F(FactFileTest, NothingToWriteWarns) {
    // The answer is prepared first, because the warning box comes up during the call.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(WriteFactFile(File(dir_ / "none.fact"), 3), 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text == NumberedText(836));
    EXPECT_TRUE(SYS_LastScriptedBox().caption == NumberedText(5516));
    // The refusal must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(dir_ / "none.fact"));
}

TEST_F(FactFileTest, DamagedFilesAddNothing) {
    AddTriangles(2);
    const fs::path path = dir_ / "good.fact";
    ASSERT_EQ(WriteFactFile(File(path), 2), 1);
    list.Clear(true);
    const std::string good = Bytes(path);
    const size_t elem = good.find("ELEM");
    std::string indexOut = good;
    // Eight bytes of id and size and six bytes of the first element come before its first index.
    // Six points need one-byte indices, so changing a single byte is enough.
    indexOut[elem + 8 + 6] = 99; // a corner past the six points
    std::string sizePast = good;
    // Far longer than the file, yet still positive if read as a signed number.
    sizePast.replace(good.find("CORD") + 4, 4, FactOut(0x7FFFFFF0, 4));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"an index out of range", indexOut},
        {"a size past the end", sizePast},
        {"a cut chunk", good.substr(0, elem + 12)},
        {"a material without its end", good.substr(0, elem) + "GMATvers" + FactOut(4, 4) + FactOut(1, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SYS_ScriptBoxAnswer(SysButtonOk);
        const fs::path damaged = Write(c.bytes);
        EXPECT_EQ(ReadFactFile(File(damaged)), 0);
        // Several of these files have a good coordinate chunk before the damage, and even then
        // nothing may reach the drawing.
        EXPECT_TRUE(Entities().empty());
        // The message must name the file that was refused.
        EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find(damaged.string()), std::string::npos);
        // Ends the answers for this case, so that each file has to bring up a box of its own.
        SYS_EndScriptedAnswers();
    }
}

// A file with four bytes of something else before its FORM chunk is logged as not a FACT file, and what
// follows still comes in.
TEST_F(FactFileTest, ForeignBytesBeforeFormAreLoggedAndTheChunksStillImport) {
    AddTriangles(2);
    const fs::path path = dir_ / "good.fact";
    ASSERT_EQ(WriteFactFile(File(path), 2), 1);
    list.Clear(true);
    // The log is made by the user's settings: a folder of its own that asks for it.
    const std::string user = (dir_ / "user").string() + "/";
    fs::create_directories(user);
    SYS_OverrideBaseFolder(1, std::u16string(user.begin(), user.end()).c_str());
    ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
    String settings;
    ASSERT_TRUE(GetFolderFilePath(3, u"msglog.ini", &settings));
    std::ofstream(Narrow(settings), std::ios::binary) << "[Message Log]\r\nForceCreate=1\r\nMaxItems=0\r\n";
    // A log made earlier would carry on with its old settings; once it is gone, the next one is
    // made from the file just written.
    DestroyMessageLog();

    const fs::path foreign = Write("JUNK" + Bytes(path));
    // The result is kept and checked later, after the log and the folder override have been put
    // back, so a failed check does not leave them to other tests.
    const int read = ReadFactFile(File(foreign));
    std::vector<std::string> lines;
    // If no log was made, the list stays empty and the search below fails as an ordinary check.
    // The lines are copied because the log is destroyed straight afterwards.
    for (int i = 0; gMessageLog && i < gMessageLog->LineCount(); ++i)
        lines.push_back(Narrow(gMessageLog->LineText(i)));
    DestroyMessageLog();
    SYS_OverrideBaseFolder(1, nullptr);

    EXPECT_EQ(read, 1);
    // Other lines may be in the log as well, so it is enough for one of them to hold the text.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("This is not a valid FACT file") != std::string::npos;
    }));
    const std::vector<DrawingEntity*> meshes = Entities();
    ASSERT_EQ(meshes.size(), 1u);
    ASSERT_EQ(meshes[0]->Kind(), kMeshKind);
    EXPECT_EQ(static_cast<MeshEntity*>(meshes[0])->facetCount, 2);
}

} // namespace
