// A feature-control frame placed with the GD&T tool (reached by a key, as GdtFrameByKey does) is
// double-clicked with the Select tool: its Parameters tab shows the frame's leader length. A length
// typed and applied gives the saved frame that leader; Edit > Undo takes it back to the first one.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kFrameSubtype = 104;
constexpr int kFrameReach = 70;
// Lengths on disk are written with four decimals.
constexpr double kOnDisk = 1e-3;

} // namespace

class FrameLeaderScenario : public DimensionToolScenario {
protected:
    // Apply is the default button, which the reader cannot read through its blue frame, and this page
    // leaves it short of the dialog's right edge, where the driver's fallback clicks: it is found by
    // that frame, below the page's last button ("Frame..."), which the reader does read.
    bool ClickApply(const TopWindow& dialog) {
        std::vector<TextLine> words;
        QRect frameButton;
        if (!WaitUntil(
                [&] {
                    // The lowest "Frame": the button's, not the word of the entity's name above the tabs.
                    words = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
                    frameButton = QRect();
                    for (const TextLine& read : words)
                        if (Reads(read.text, "Frame") && Simplified(read.text).size() <= 8 &&
                            (!frameButton.isValid() || read.box.top() > frameButton.top()))
                            frameButton = read.box;
                    return frameButton.isValid() &&
                           frameButton.top() > dialog.frame.top() + dialog.frame.height() / 2;
                },
                seconds(10))) {
            Note("Object Info shows no Frame button: " + JoinWords(words));
            return false;
        }
        const QRect below(dialog.frame.left(), frameButton.bottom() + 20, dialog.frame.width(),
                          dialog.frame.bottom() - frameButton.bottom() - 20);
        const QRect button = BoxOfColour(desktop.Grab(), below, qRgb(38, 112, 158), 30);
        if (!button.isValid() || button.width() < 30) {
            Note("no default button's frame below the page");
            return false;
        }
        desktop.Click(button.center().x(), button.center().y());
        return true;
    }
};

TEST_F(FrameLeaderScenario, ObjectInfoFrameLeader) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    ASSERT_TRUE(StartFrameTool());
    const QImage empty = Look("empty");
    // Left in the window, clear of Object Info at the frame's right edge and of the dialog in the middle.
    const QPoint start(area.left() + area.width() / 8, area.top() + area.height() * 5 / 8);
    const QPoint place(area.left() + area.width() / 4, area.top() + area.height() / 6);
    TopWindow frameDialog;
    ASSERT_TRUE(OpenFeatureControl(start, place, &frameDialog));
    ASSERT_TRUE(CloseWith(frameDialog, "Apply"));
    desktop.Glide(area.left() + 20, area.bottom() - 20);
    ASSERT_TRUE(WaitForScreen(
        "the frame placed", [&](const QImage& s) { return InkNear(empty, s, place, kFrameReach) > 60; },
        seconds(10)))
        << "no frame where it was placed";
    ASSERT_TRUE(ChooseSelectTool());
    Dimension frame;
    ASSERT_TRUE(SavedOnlyDimension("made", &frame));
    ASSERT_EQ(frame.subtype, kFrameSubtype);
    const double madeLeader = frame.leader;
    const double typed = std::fabs(madeLeader - 0.75) > 0.1 ? 0.75 : 1.25;

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(place, &dialog))
        << "a double click on the frame opened no Object Info";
    double leader = -1;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Leader", &leader); }, seconds(10)));
    EXPECT_NEAR(leader, madeLeader, kOnDisk) << "the page shows the frame's leader";
    ASSERT_TRUE(TypeBesideLabel(dialog, "Leader", std::to_string(typed)));
    ASSERT_TRUE(ClickApply(dialog));
    EXPECT_TRUE(WaitUntil(
        [&] { return SavedOnlyDimension("applied", &frame) && std::fabs(frame.leader - typed) < kOnDisk; },
        seconds(20)))
        << "the saved frame's leader is " << frame.leader << ", " << typed << " typed";
    EXPECT_EQ(frame.subtype, kFrameSubtype);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return SavedOnlyDimension("undone", &frame) && std::fabs(frame.leader - madeLeader) < kOnDisk;
        },
        seconds(20)))
        << "after Undo the saved leader is " << frame.leader;
}
