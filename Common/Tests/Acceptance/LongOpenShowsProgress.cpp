// File > Open of a drawing of many lines: the progress window shows its label, painted, while the drawing
// is read and before the drawing shows; the drawing then shows whole, and File > Save As writes every
// line of it.
#include "Acceptance/Driver/Scenario.h"

#include "Acceptance/Driver/Processes.h"

using namespace Acceptance;

namespace {

constexpr int kLongOpenLines = 60000;
constexpr QRgb kLongOpenOrange = qRgb(255, 128, 0);

} // namespace

TEST_F(Scenario, LongOpenShowsProgress) {
    const std::string drawing = FilesFolder() + "/many.mvu";
    std::string output;
    ASSERT_TRUE(RunTool({MORVELTA_MANY_LINES, drawing, std::to_string(kLongOpenLines)}, output)) << output;

    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    ASSERT_TRUE(OpenFile(drawing));

    // The progress window's label, read off the screen while the window is there and the drawing area
    // holds none of the drawing.
    int orangeUnder = -1;
    int looks = 0;
    std::string label;
    QImage seen;
    const bool read = WaitUntil(
        [&] {
            TopWindow progress;
            if (!desktop.FindWindow("Progress", &progress))
                return false;
            const QImage screen = desktop.Grab();
            ++looks;
            const std::vector<TextLine> text = ReadText(screen, progress.frame);
            label.clear();
            for (const TextLine& line : text)
                label += line.text + " / ";
            orangeUnder = CountColour(screen, area, kLongOpenOrange, 40);
            seen = screen;
            return FindText(text, "Reading the drawing") || FindText(text, "Regenerating entities");
        },
        seconds(20));
    Keep("the progress window", seen);
    EXPECT_TRUE(read) << "the progress window read \"" << label << "\" in " << looks << " looks";
    EXPECT_LT(orangeUnder, 50) << "the drawing showed before its progress window was read";

    int orange = 0;
    ASSERT_TRUE(WaitForWindow("[many.mvu--", nullptr, seconds(30))) << "the drawing did not open";
    EXPECT_TRUE(WaitForScreen(
        "the drawing",
        [&](const QImage& screen) {
            return (orange = CountColour(screen, area, kLongOpenOrange, 40)) > 100000;
        },
        seconds(20)))
        << orange << " orange pixels";

    const std::string copy = FilesFolder() + "/copy.mvu";
    ASSERT_TRUE(SaveAs(copy));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(copy, &entities));
    EXPECT_EQ(entities.size(), size_t(kLongOpenLines));
    int lines = 0;
    for (const EntityContents& entity : entities)
        lines += entity.kind == 9;
    EXPECT_EQ(lines, kLongOpenLines);
}
