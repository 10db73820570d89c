// The Surface flyout's tube cell on a drawing of one blue line 10 long: a diameter of 1 typed into the
// prompt bar, then a click on the line makes a tube that shows shaded along the line. Saved, it is a tube
// surface (subtype 20) of area 10 pi (the side of a cylinder of radius 0.5 and length 10, within 0.05),
// and the prompt bar's diameter field reads 1 (within 1e-6). Edit > Undo, named after the tube, takes it
// back: the drawing saved then holds no surface.
#include "Acceptance/Driver/TrimScenario.h"

#include <cmath>
#include <cstdlib>

using namespace Acceptance;

TEST_F(TrimScenario, SurfaceTubeAlongLine) {
    const auto tubesOf = [](const std::vector<EntityContents>& contents) {
        std::vector<EntityContents> tubes;
        for (const EntityContents& e : contents)
            if (e.kind == 15)
                tubes.push_back(e);
        return tubes;
    };
    // The number read in the field box under the label.
    const auto diameterShown = [](const std::vector<TextLine>& bar) {
        for (const TextLine& label : bar) {
            if (!Reads(label.text, "Diameter"))
                continue;
            for (const TextLine& box : bar)
                if (box.box.top() > label.box.bottom() && std::abs(box.box.left() - label.box.left()) < 40) {
                    const size_t digit = box.text.find_first_of("-0123456789");
                    if (digit != std::string::npos)
                        return std::strtod(box.text.c_str() + digit, nullptr);
                }
        }
        return std::nan("");
    };
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("SurfaceTubeLine.mvu", &shown));
    TakeScale(shown, 10, 0, 0);
    // Beside the line, within the tube's half-width: background until the tube shows.
    const QRect beside = Box(1, 0.1, 9, 0.35);
    const QRgb background = shown.pixel(At(5, 0.25));
    ASSERT_GT(CountColour(shown, beside, background, 8), beside.width() * beside.height() * 9 / 10);

    // The flyout's icons look much alike: the tube is its last of nine cells.
    ASSERT_TRUE(PickFlyoutCell({"PLANESURF", "SURFACE_REVOLVE_2PTS", "TUBE"}, 8, 9));
    ASSERT_TRUE(WaitForPrompt("path curve")) << "the tube cell did not ask for its path";
    ASSERT_TRUE(TypeIntoField("Diameter", "1"));
    ClickAt(5, 0);
    int covered = 0;
    EXPECT_TRUE(WaitForScreen(
        "the tube shaded",
        [&](const QImage& s) {
            covered = CountOtherThan(s, beside, background, 8);
            return covered > beside.width() * beside.height() / 2;
        },
        seconds(20)))
        << covered << " of " << beside.width() * beside.height() << " pixels beside the line covered";

    std::vector<EntityContents> contents;
    const std::string made = FilesFolder() + "/tube.mvu";
    ASSERT_TRUE(SaveAs(made) && ReadDrawingContents(made, &contents));
    std::vector<EntityContents> tubes = tubesOf(contents);
    ASSERT_EQ(tubes.size(), 1u) << "one surface";
    EXPECT_EQ(tubes[0].subtype, 20);
    EXPECT_NEAR(tubes[0].area, 10 * M_PI, 0.05);
    double diameter = std::nan("");
    EXPECT_TRUE(WaitUntil(
        [&] {
            diameter = diameterShown(ReadPromptBar());
            return std::fabs(diameter - 1) < 1e-6;
        },
        seconds(10)))
        << "the diameter field reads " << diameter;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Tube"));
    const std::string undone = FilesFolder() + "/tube-undone.mvu";
    EXPECT_TRUE(WaitUntil(
        [&] { return SaveAs(undone) && ReadDrawingContents(undone, &contents) && tubesOf(contents).empty(); },
        seconds(20)))
        << "Edit > Undo left " << tubesOf(contents).size() << " surfaces";
}
