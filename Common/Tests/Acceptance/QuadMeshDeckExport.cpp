// File > Export as "Quad Mesh" of a drawing holding one 3 x 4 grid mesh named Wing, whose vertex i lies at
// (i, i / 2, 1 / 4): with the panel as a fresh settings file leaves it the file holds the point grid, its
// name, "3 4" and the twelve vertices; with "CMARC patches" and "Header and trailer records" clicked in the
// panel the file is a complete minimum deck whose three &SECT1 sections carry TNODS 0, 0 and 5 and four
// vertices each, at the same coordinates (to the deck's four decimals).
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>
#include <sstream>

using namespace Acceptance;

namespace {

// The panel's second radio button and its check box, where the dialog lays them out from its corner.
const QPoint kPatchesRadio(180, 69);
const QPoint kHeaderBox(180, 123);

// The file's bytes once it is there and no longer growing.
std::string DeckBytes(const std::string& path) {
    return SettledFileBytes(path, seconds(20)).toStdString();
}

// The lines of a file with CR LF ends; false when a line ends otherwise.
bool DeckLines(const std::string& bytes, std::vector<std::string>* lines) {
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos)
            return false;
        const std::string line = bytes.substr(at, end - at);
        if (line.find('\n') != std::string::npos)
            return false;
        lines->push_back(line);
        at = end + 2;
    }
    return true;
}

// Three numbers of a vertex line, compared with vertex i of the grid.
void ExpectVertex(const std::string& line, int i, double tolerance) {
    std::istringstream in(line);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(in >> x >> y >> z) << "not a vertex: '" << line << "'";
    EXPECT_NEAR(x, i, tolerance) << line;
    EXPECT_NEAR(y, 0.5 * i, tolerance) << line;
    EXPECT_NEAR(z, 0.25, tolerance) << line;
}

} // namespace

TEST_F(Scenario, QuadMeshDeckExport) {
    const std::string drawing = FilesFolder() + "/wing.mvu";
    const std::string grids = FilesFolder() + "/grids.qm", deck = FilesFolder() + "/deck.qm";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Files/QuadMeshWing.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[wing.mvu", &frame, seconds(20)));

    // The panel as it first shows: point grids.
    ASSERT_TRUE(TransferThroughTable("Export", "Quad Mesh", grids));
    std::vector<std::string> lines;
    ASSERT_TRUE(DeckLines(DeckBytes(grids), &lines)) << "a line of the grid file does not end in CR LF";
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "Wing");
    std::istringstream shape(lines[1]);
    int rows = 0, columns = 0;
    ASSERT_TRUE(shape >> rows >> columns) << lines[1];
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 4);
    for (int i = 0; i < 12; ++i)
        ExpectVertex(lines[2 + i], i, 1e-7);

    // CMARC patches with the header and trailer, clicked in the panel.
    auto patches = [&](const TopWindow& table, const std::vector<TextLine>& text) {
        if (!FindText(text, "CMARC patches")) {
            Note("the Quad Mesh panel reads:\n" + JoinText(text));
            return false;
        }
        const QPoint at = table.frame.topLeft();
        desktop.Click(at.x() + kPatchesRadio.x(), at.y() + kPatchesRadio.y());
        // The header box is enabled, and so readable, once patches are chosen.
        std::vector<TextLine> now;
        if (!WaitUntil(
                [&] {
                    now = ReadWindowText(table);
                    return FindText(now, "Header and trailer");
                },
                seconds(10))) {
            Note("after CMARC patches the panel reads:\n" + JoinText(now));
            return false;
        }
        desktop.Click(at.x() + kHeaderBox.x(), at.y() + kHeaderBox.y());
        return true;
    };
    ASSERT_TRUE(TransferThroughTable("Export", "Quad Mesh", deck, nullptr, "", patches));
    lines.clear();
    ASSERT_TRUE(DeckLines(DeckBytes(deck), &lines)) << "a line of the deck does not end in CR LF";
    ASSERT_GT(lines.size(), 26u);
    EXPECT_EQ(lines.front(), " BOILERPLATE MINIMUM FILE");
    EXPECT_EQ(lines[lines.size() - 2],
              " &SLIN1   NSTLIN=0,                                             &END");
    EXPECT_EQ(lines.back(), "");
    std::vector<int> tnods;
    int vertex = 0;
    for (size_t at = 0; at < lines.size(); ++at) {
        if (lines[at].rfind(" &PATCH1 ", 0) == 0) {
            ASSERT_LT(at + 2, lines.size());
            EXPECT_EQ(lines[at + 2], " Wing");
        }
        if (lines[at].rfind(" &SECT1 ", 0) != 0)
            continue;
        ASSERT_LT(at + 7, lines.size());
        int nodes = -1;
        ASSERT_EQ(std::sscanf(lines[at + 2].c_str(), " TNODS = %d,", &nodes), 1) << lines[at + 2];
        tnods.push_back(nodes);
        for (int c = 0; c < 4; ++c)
            ExpectVertex(lines[at + 3 + c], vertex++, 5e-5);
        EXPECT_EQ(lines[at + 7].rfind(" &BPNODE ", 0), 0u) << lines[at + 7];
    }
    EXPECT_EQ(tnods, (std::vector<int>{0, 0, 5}));
}
