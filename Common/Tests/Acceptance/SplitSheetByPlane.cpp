// On a drawing of a red flat sheet 2 by 2 about the origin seen from the top, beside it the symbol of the
// infinite plane x = 0 at (0, -2), the split cell of the Surface Booleans flyout with the sheet and then
// the plane cuts the sheet in two: saved, two pieces of area 2 (within 1e-6) under
// one split owner, the sheet kept as its input. One Edit > Undo takes the whole split back.
#include "SurfaceCellScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(SurfaceCellScenario, SplitSheetByPlane) {
    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedSheetAndPlane.mvu", 1.0, &box, {"Zoom to Fit"}));
    const QPoint onSheet = OnScreen(box, -1, -1, 1, 1, -1, 0.5);
    const QPoint planeSymbol = OnScreen(box, -1, -1, 1, 1, 0, -2);

    ASSERT_TRUE(PickSurfaceCell(SurfaceBooleans, 4, "surface to split")) << "the split cell did not start";
    ClickAt(onSheet);
    ASSERT_TRUE(WaitForPrompt("split it with")) << "the sheet was not taken";
    ClickAt(planeSymbol);
    ASSERT_TRUE(WaitForPrompt("surface to split")) << "the split did not end its pass";

    std::vector<EntityContents> contents;
    int step = 0;
    std::vector<double> halves;
    int owners = 0, sheets = 0;
    const auto read = [&] {
        const std::string path = FilesFolder() + "/split-" + std::to_string(++step) + ".mvu";
        halves.clear();
        owners = sheets = 0;
        if (!SaveAs(path) || !ReadDrawingContents(path, &contents))
            return false;
        for (const EntityContents& e : contents) {
            if (e.kind != 15)
                continue;
            owners += e.subtype == 55 ? 1 : 0;
            if (e.subtype == 225 && std::fabs(e.area - 2) < 1e-6)
                halves.push_back(e.area);
            sheets += e.subtype == 225 && std::fabs(e.area - 4) < 1e-6 ? 1 : 0;
        }
        return true;
    };
    EXPECT_TRUE(WaitUntil([&] { return read() && halves.size() == 2; }, seconds(20)))
        << halves.size() << " pieces of area 2 saved";
    EXPECT_EQ(owners, 1) << "one split owner holds the pieces";
    EXPECT_EQ(sheets, 1) << "the sheet stays as the split's input";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(
        WaitUntil([&] { return read() && halves.empty() && owners == 0 && sheets == 1; }, seconds(20)))
        << "after one undo: " << halves.size() << " pieces, " << owners << " owners, " << sheets << " sheets";
}
