// File > Export of a 2 x 3 x 4 box mesh (opened from an OBJ file) as a FACT file: "FACT" chosen, the file
// typed. The file holds one group of the box's 8 vertices and 6 faces, its coordinates those of the box
// with y and z exchanged (the format's exchange transform). File > Import of that file into the current
// drawing adds a second mesh on the first: the drawing saved then holds two meshes of six facets over the
// same box.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

using namespace Acceptance;

namespace {

uint32_t FactSceneBE(const QByteArray& bytes, int at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// The data of the first sized chunk of that id, by the format's chunk table (FORM and its form types have
// no data of their own).
QByteArray FactSceneChunk(const QByteArray& bytes, const char* wanted) {
    for (int at = 0; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        at += 4;
        if (id == "FORM") {
            at += 4;
            continue;
        }
        if (id == "3DFL" || id == "FHDR" || id == "GHDR" || id == "GRUP")
            continue;
        const int size = int(FactSceneBE(bytes, at));
        if (id == wanted)
            return bytes.mid(at + 4, size);
        at += 4 + size;
    }
    return QByteArray();
}

} // namespace

TEST_F(Scenario, FactExportImport) {
    const std::string obj = FilesFolder() + "/box.obj";
    const std::string fact = FilesFolder() + "/box.fact";
    const std::string saved = FilesFolder() + "/boxes.mvu";
    std::ofstream(obj) << "v 0 0 0\nv 2 0 0\nv 2 3 0\nv 0 3 0\nv 0 0 4\nv 2 0 4\nv 2 3 4\nv 0 3 4\n"
                          "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 1 5 8 4\nf 2 3 7 6\n";
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const QImage empty = Look("the empty drawing");
    ASSERT_TRUE(OpenFile(obj));
    int changed = 0;
    ASSERT_TRUE(WaitForScreen(
        "the box",
        [&](const QImage& s) {
            return (changed = CountChanged(empty, s, area)) > area.width() * area.height() / 200;
        },
        seconds(30)))
        << changed << " pixels changed";

    // The text reader takes "FACT" for the "Facet" row above it: the row below is clicked and Up moves
    // the choice to FACT.
    ASSERT_TRUE(TransferThroughTable("Export", "BMP", fact, "Up", "FACT"));
    QByteArray bytes;
    ASSERT_TRUE(WaitUntil(
        [&] {
            QFile file(QString::fromStdString(fact));
            bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return !FactSceneChunk(bytes, "ELEM").isEmpty();
        },
        seconds(20)));
    const QByteArray info = FactSceneChunk(bytes, "FINF");
    ASSERT_EQ(info.size(), 52);
    EXPECT_EQ(FactSceneBE(info, 0), 8u) << "vertices";
    EXPECT_EQ(FactSceneBE(info, 4), 6u) << "faces";
    EXPECT_EQ(FactSceneBE(info, 8), 1u) << "groups";
    const QByteArray cord = FactSceneChunk(bytes, "CORD");
    ASSERT_EQ(cord.size(), 8 * 12);
    std::set<std::array<double, 3>> corners;
    for (int i = 0; i < 8; ++i) {
        std::array<double, 3> p;
        for (int k = 0; k < 3; ++k) {
            const uint32_t word = FactSceneBE(cord, 12 * i + 4 * k);
            float f;
            std::memcpy(&f, &word, 4);
            // Floats of a turned box: within a millionth of whole numbers.
            p[size_t(k)] = std::round(f * 1e6) / 1e6 + 0.0;
        }
        corners.insert(p);
    }
    std::set<std::array<double, 3>> expected;
    for (int k = 0; k < 8; ++k)
        expected.insert({k & 1 ? 2.0 : 0.0, k & 4 ? 4.0 : 0.0, k & 2 ? 3.0 : 0.0});
    EXPECT_EQ(corners, expected) << "the box's corners with y and z exchanged";
    // Six quads, each element 2 + 4 + 4 one-byte indices.
    EXPECT_EQ(FactSceneChunk(bytes, "ELEM").size(), 6 * 10);

    // In the list of imports FACT stands above Truespace COB.
    ASSERT_TRUE(TransferThroughTable("Import", "Truespace COB", fact, "Up", "FACT"));
    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(WaitUntil([&] { return ReadDrawingContents(saved, &entities) && entities.size() >= 2; },
                          seconds(20)));
    ASSERT_EQ(entities.size(), 2u);
    const double high[3] = {2, 3, 4};
    for (const EntityContents& mesh : entities) {
        EXPECT_EQ(mesh.kind, 3);
        EXPECT_EQ(mesh.facets, 6);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh.low[k], 0, 1e-5) << k;
            EXPECT_NEAR(mesh.high[k], high[k], 1e-5) << k;
        }
    }
}
