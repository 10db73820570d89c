// Measure > Volume on three selected cubes shows its result in a box, one cube at a time. A click on the
// main window meanwhile (the user looking back at the drawing) leaves the box above the main window, where
// it can still be answered: the box is a transient of the frame (what keeps a window manager from raising
// the frame over it), and in the X server's stacking order it stays over the frame.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

// Where the window lies in the stacking order, bottom first; -1 when it is not mapped.
int StackPlace(const std::vector<TopWindow>& windows, unsigned long id) {
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].id == id)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TEST_F(ConeScenario, ResultBoxStaysAbove) {
    const std::string cubes = FilesFolder() + "/ThreeCubes.mvu";
    QFile::copy(MORVELTA_TEST_DATA "/Solids/ThreeCubes.mvu", QString::fromStdString(cubes));
    ASSERT_TRUE(StartAndWait({cubes}));
    ASSERT_TRUE(FindDrawingArea());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "the cubes selected", [&](const QImage& s) { return CountColour(s, Area(), kRed) > 100; },
        seconds(10)));

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Measure", "Volume"));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box, seconds(20))) << "Measure > Volume showed no box";
    const std::vector<TextLine> text = ReadWindowText(box);
    ASSERT_TRUE(FindText(text, "Volume")) << "the box reads:\n" << JoinText(text);

    EXPECT_EQ(desktop.TransientFor(box.id), frame.id) << "the box is no transient of the frame";

    // A click on the drawing, well away from the box.
    const QPoint away(Area().left() + 40, Area().bottom() - 40);
    ASSERT_FALSE(box.frame.contains(away));
    desktop.Glide(away.x(), away.y());
    desktop.Click(away.x(), away.y());
    // The box must not drop under the frame: watched for three seconds after the click.
    int boxPlace = -1, framePlace = -1;
    const bool dropped = WaitUntil(
        [&] {
            const std::vector<TopWindow> windows = desktop.Windows();
            boxPlace = StackPlace(windows, box.id);
            framePlace = StackPlace(windows, frame.id);
            return boxPlace < framePlace;
        },
        seconds(3));
    Look("after the click");
    EXPECT_FALSE(dropped) << "the box lies at place " << boxPlace << " of the stacking order, the frame at "
                          << framePlace << " (bottom first)";
}
