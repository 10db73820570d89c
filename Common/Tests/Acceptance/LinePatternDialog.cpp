// Attributes > Line Type > Other... on two selected lines opens the Line Pattern dialog on the last line's
// pattern; its row "Dashed" (line type 2) and a scale of 2.5 typed in its field give both lines line type 2
// at scale 2.5 in the saved drawing, their widths as they were. The row "Dot" and a scale of 0.05, raised
// to the lowest, 0.1, give line type 3 at 0.1.
#include "Acceptance/Driver/TwoLinesScenario.h"

using namespace Acceptance;

TEST_F(TwoLinesScenario, LinePatternDialog) {
    ASSERT_TRUE(OpenTwoLines());
    std::vector<EntityLook> before;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/before.mvu"));
    ASSERT_TRUE(ReadEntityLooks(FilesFolder() + "/before.mvu", &before));
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[1].lineType, 0);

    ASSERT_TRUE(SelectBothLines());

    // The dialog opens without the keyboard: a click on its "Scale:" label makes it the active window.
    // Then a click on the pattern's row, Tab to the scale field, the scale typed in place of what it
    // shows, and OK.
    auto choose = [&](const std::string& row, const std::string& scale) {
        const std::set<unsigned long> windows = WindowIds();
        const QImage under = desktop.Grab();
        if (!ChooseSubMenuItem("Attributes", "Line Type", "Other"))
            return false;
        TopWindow dialog;
        if (!WaitForNewWindow(windows, &dialog) || dialog.title.find("Line Pattern of the Selection") != 0) {
            Note("the window \"" + dialog.title + "\" is not the Line Pattern dialog");
            return false;
        }
        WaitUntilPainted(dialog.frame, under);
        const std::vector<TextLine> words = ReadWindowText(dialog);
        QRect label, rowBox;
        if (!FindText(words, "Scale:", &label) || !FindText(words, row, &rowBox)) {
            Note("the dialog reads: " + JoinText(words));
            return false;
        }
        for (const QPoint& p : {label.center(), QPoint(rowBox.left() + 8, rowBox.center().y())}) {
            desktop.Glide(p.x(), p.y());
            desktop.Click(p.x(), p.y());
        }
        desktop.Key("Tab");
        desktop.Key("a", Control);
        desktop.Type(scale);
        Keep("the dialog filled in", desktop.Grab());
        // OK, the default button whose frame hides its word from the reader, lies at (197, 17) - (272, 40)
        // of the dialog's 278 x 239 layout.
        const QPoint ok(dialog.frame.left() + dialog.frame.width() * 234 / 278,
                        dialog.frame.top() + dialog.frame.height() * 28 / 239);
        desktop.Glide(ok.x(), ok.y());
        desktop.Click(ok.x(), ok.y());
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10));
    };
    ASSERT_TRUE(choose("Dashed", "2.5"));
    std::vector<EntityLook> dashed;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/dashed.mvu"));
    ASSERT_TRUE(ReadEntityLooks(FilesFolder() + "/dashed.mvu", &dashed));
    ASSERT_EQ(dashed.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dashed[i].lineType, 2);
        EXPECT_NEAR(dashed[i].lineTypeScale, 2.5, 1e-6);
        EXPECT_NEAR(dashed[i].width, before[i].width, 1e-6);
    }

    // A scale below the lowest is raised to it.
    ASSERT_TRUE(choose("Dot", "0.05"));
    std::vector<EntityLook> lowest;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/lowest.mvu"));
    ASSERT_TRUE(ReadEntityLooks(FilesFolder() + "/lowest.mvu", &lowest));
    ASSERT_EQ(lowest.size(), 2u);
    for (const EntityLook& line : lowest) {
        EXPECT_EQ(line.lineType, 3);
        EXPECT_NEAR(line.lineTypeScale, 0.1, 1e-6);
    }
}
