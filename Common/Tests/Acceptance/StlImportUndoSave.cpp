// File > Import of a binary STL file written by the numpy STL library: "STL" chosen in the list of
// formats, the file typed into the file dialog. Its block of twelve facets shows in the window; one Undo
// takes it away and Redo brings it back; the drawing saved then holds one mesh of twelve facets whose
// points span the file's 2 x 3 x 1 block.
#include "Acceptance/Driver/Scenario.h"

#include <cstdlib>
#include <string>

using namespace Acceptance;

namespace {

// The twelve triangles of the block from the origin to (2, 3, 1), as the arguments of the STL tool.
std::string StlBlockValues() {
    const double x = 2, y = 3, z = 1;
    const double q[6][4][3] = {
        {{0, 0, 0}, {0, y, 0}, {x, y, 0}, {x, 0, 0}}, {{0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}},
        {{0, 0, 0}, {x, 0, 0}, {x, 0, z}, {0, 0, z}}, {{0, y, 0}, {0, y, z}, {x, y, z}, {x, y, 0}},
        {{0, 0, 0}, {0, 0, z}, {0, y, z}, {0, y, 0}}, {{x, 0, 0}, {x, y, 0}, {x, y, z}, {x, 0, z}}};
    const int halves[2][3] = {{0, 1, 2}, {0, 2, 3}};
    std::string out;
    for (const auto& face : q)
        for (const auto& corners : halves)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k)
                    out += " " + std::to_string(face[corners[c]][k]);
    return out;
}

} // namespace

TEST_F(Scenario, StlImportUndoSave) {
    const std::string stl = FilesFolder() + "/block.stl";
    const std::string saved = FilesFolder() + "/block.mvu";
    ASSERT_EQ(std::system(("/usr/bin/python3 -I " MORVELTA_TEST_DATA "/stl-files.py write '" + stl +
                           "' binary block" + StlBlockValues())
                              .c_str()),
              0)
        << "python3-stl is part of the set-up";
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const QImage empty = Look("the empty drawing");
    // The block fills much of the window once the view zooms to it.
    const int enough = area.width() * area.height() / 50;

    ASSERT_TRUE(TransferThroughTable("Import", "STL", stl));
    int changed = 0;
    auto shown = [&](const QImage& s) { return (changed = CountChanged(empty, s, area)) > enough; };
    auto gone = [&](const QImage& s) { return (changed = CountChanged(empty, s, area)) < enough / 20; };
    EXPECT_TRUE(WaitForScreen("the imported block", shown, seconds(30))) << changed << " pixels changed";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen("the import undone", gone, seconds(20))) << changed << " pixels left changed";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen("the import redone", shown, seconds(20))) << changed << " pixels changed";

    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(
        WaitUntil([&] { return ReadDrawingContents(saved, &entities) && !entities.empty(); }, seconds(20)));
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].kind, 3);
    EXPECT_EQ(entities[0].facets, 12);
    const double high[3] = {2, 3, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(entities[0].low[k], 0, 1e-6) << k;
        EXPECT_NEAR(entities[0].high[k], high[k], 1e-6) << k;
    }
}
