// Escape ends the running tool: the circle, the cone and the horizontal dimension each picked from their
// flyout and left with Escape bring the select tool's prompt back, and clicks in the drawing after that
// make nothing: the drawing saved at the end holds no entity.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <string>
#include <vector>

using namespace Acceptance;

namespace {

struct EscapedTool {
    const char* name;
    std::vector<std::string> cellIcons;
    std::string flyoutIcon;
    const char* prompt; // words of the tool's first prompt
};

} // namespace

TEST_F(DimensionToolScenario, EscapeEndsTools) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    ASSERT_TRUE(WaitForPrompt("Select entities"));

    const EscapedTool tools[] = {
        {"circle", {"CIRCLE_1"}, "CIRCLE_1", "centre of the circle"},
        {"cone", {"SPHERE_1PT", "CONEUIO_3PT", "CONEUIO_2PT", "CONEUIO_1PT"}, "CONEUIO_3PT", "Cone"},
        {"horizontal dimension", DimensionCellIcons(), "DIM_HORIZONTAL", "first point of the horizontal"},
    };
    int turn = 0;
    for (const EscapedTool& tool : tools) {
        ASSERT_TRUE(PickFromFlyout(tool.cellIcons, tool.flyoutIcon)) << tool.name;
        ASSERT_TRUE(WaitForPrompt(tool.prompt)) << tool.name;
        desktop.Key("Escape");
        EXPECT_TRUE(WaitForPrompt("Select entities")) << "Escape did not end the " << tool.name << " tool";
        // Two clicks apart, as a tool left running would take them for its points.
        const int y = area.top() + area.height() * (2 + turn++) / 6;
        for (int x : {area.left() + area.width() / 3, area.left() + area.width() * 2 / 3}) {
            desktop.Glide(x, y);
            desktop.Click(x, y);
            desktop.WaitOutDoubleClick();
        }
        EXPECT_TRUE(WaitForPrompt("Select entities")) << "after the " << tool.name << " tool";
    }

    const std::string saved = FilesFolder() + "/escaped.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(saved, &entities));
    EXPECT_TRUE(entities.empty()) << "the clicks after Escape made " << entities.size()
                                  << " entities, the first of kind " << entities.front().kind;
}
