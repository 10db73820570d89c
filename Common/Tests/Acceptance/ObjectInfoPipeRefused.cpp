// A drawing holding a pipe of outer diameter 10 and inner diameter 8 is opened and the pipe double-clicked:
// an outer diameter of 0 typed on its Object Info page and applied is refused with a box captioned
// "Invalid Input" that names the 0; the saved pipe keeps its radii 5 and 4 and its volume pi (25 - 16) 10,
// and the Edit menu's Undo names no new step. A wall of 3 then applied (with the outer diameter 10 again)
// is taken, and the Undo item names it.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

TEST_F(FeaturePageScenario, ObjectInfoPipeRefused) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("PipeOnLine.mvu", &still));
    // The Edit menu's Undo item (it names the step it would undo), read with the menu opened and closed
    // again (its window gone).
    auto undoItem = [&] {
        const std::set<unsigned long> shown = WindowIds();
        std::string undo;
        for (const TextLine& line : OpenMenu("Edit"))
            if (undo.empty() && Reads(line.text, "Undo"))
                undo = line.text;
        desktop.Key("Escape");
        EXPECT_TRUE(WaitUntil([&] { return WindowIds() == shown; }, seconds(10))) << "the Edit menu stayed";
        return undo;
    };
    const std::string before = undoItem();
    ASSERT_FALSE(before.empty()) << "the Edit menu shows no Undo";

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(BoxOfReds(still, Area()).center(), &dialog))
        << "a double click on the pipe opened no Object Info";
    ASSERT_TRUE(WaitForNumberBeside(dialog, "Outer diameter", 10));
    ASSERT_TRUE(TypeBesideLabel(dialog, "Outer diameter", "0"));
    const std::set<unsigned long> windows = WindowIds();
    ClickObjectInfoApply(dialog);
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box)) << "no box refused the outer diameter of 0";
    const std::string text = JoinText(ReadWindowText(box));
    EXPECT_TRUE(Reads(box.title + " " + text, "Invalid Input"))
        << "the box reads: " << box.title << " " << text;
    EXPECT_TRUE(Reads(text, "outer diameter of 0")) << "the box reads: " << text;
    ASSERT_TRUE(DismissBox(box));

    SolidVolume pipe{};
    ASSERT_TRUE(SavedSolidOf("refused.mvu", 217, &pipe));
    EXPECT_NEAR(pipe.values[0], 5, 1e-9) << "the outer radius was written";
    EXPECT_NEAR(pipe.values[1], 4, 1e-9) << "the inner radius was written";
    EXPECT_NEAR(pipe.volume, kPi * (25 - 16) * 10, 1e-6);
    const std::string after = undoItem();
    EXPECT_EQ(after, before) << "the refused Apply left a step to undo";

    // A wall that fits is taken, and the Undo item then names the step (so the item tells steps apart).
    ASSERT_TRUE(TypeBesideLabel(dialog, "Outer diameter", "10"));
    ASSERT_TRUE(TypeBesideLabel(dialog, "Wall", "3"));
    ClickObjectInfoApply(dialog);
    SolidVolume thick{};
    ASSERT_TRUE(SavedSolidOf("thick.mvu", 217, &thick));
    EXPECT_NEAR(thick.values[1], 2, 1e-9) << "the wall of 3 was not taken";
    EXPECT_NE(undoItem(), before) << "the Undo item does not name the Apply";
}
