// The fillet of two curves refused: on two level lines drawn with the line tool no arc of the radius fits
// between them, so a box says so ("No fillet ...") and the lines stay as drawn, with no step to undo; the
// same lines grouped (Edit > Group > Group) are refused at the pick with a box that asks to ungroup them,
// and again nothing changes.
#include "Acceptance/Driver/CornerScenario.h"

using namespace Acceptance;

class CornerRefusals : public CornerScenario {
protected:
    // Clicks both lines with the fillet tool and waits for the box it shows; its text.
    bool FilletRefusedWith(const DrawnLine& first, const DrawnLine& second, const std::string& words) {
        if (!PickCornerTool(0) || !WaitForPrompt("first curve to fillet"))
            return false;
        const std::set<unsigned long> windows = WindowIds();
        ClickOn(first.At(0.5));
        if (!WaitForPrompt("second curve to fillet"))
            return false;
        ClickOn(second.At(0.5));
        TopWindow box;
        if (!WaitForNewWindow(windows, &box)) {
            Note("no box refused the fillet");
            return false;
        }
        const std::vector<TextLine> text = ReadWindowText(box);
        const bool says = FindText(text, words);
        if (!says)
            Note("the box did not read \"" + words + "\"; it read:\n" + JoinText(text));
        return DismissBox(box) && says;
    }
    // The two lines, as drawn, are all the curves saved.
    void ExpectAsDrawn(const std::vector<Curve>& curves) {
        EXPECT_EQ(OfKind(curves, 10).size(), 0u) << "no arc";
        EXPECT_EQ(Lines(curves).size(), 2u);
        EXPECT_TRUE(HasLine(curves, lower.a, lower.b)) << "the lower line as drawn";
        EXPECT_TRUE(HasLine(curves, upper.a, upper.b)) << "the upper line as drawn";
    }

    // The Edit menu offers no fillet to undo.
    void ExpectNoFilletStep() {
        const std::vector<TextLine> edit = OpenMenu("Edit");
        EXPECT_FALSE(edit.empty()) << "the Edit menu did not open";
        EXPECT_FALSE(FindText(edit, "Fillet")) << "a refused fillet left a step to undo:\n" << JoinText(edit);
        desktop.Key("Escape");
    }

    DrawnLine lower, upper;
};

TEST_F(CornerRefusals, CornerRefusals) {
    ASSERT_TRUE(StartAndWait() && FindDrawingArea());
    const QRect area = Area();
    const int left = area.left() + area.width() / 4, right = area.left() + area.width() * 3 / 4;
    lower.from = QPoint(left, area.top() + area.height() * 2 / 3);
    lower.to = QPoint(right, lower.from.y());
    upper.from = QPoint(left, area.top() + area.height() / 3);
    upper.to = QPoint(right, upper.from.y());
    std::vector<DrawnLine*> lines{&lower, &upper};
    ASSERT_TRUE(DrawLines(lines));

    // Lines a third of the area apart have no fillet of the default radius.
    EXPECT_TRUE(FilletRefusedWith(lower, upper, "No fillet of this radius"));
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("refused.mvu", &curves));
    ExpectAsDrawn(curves);
    ExpectNoFilletStep();

    // Grouped, the lines are refused at the pick.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const QImage plain = Look("lines before the group");
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(ChooseSubMenuItem("Edit", "Group", "Group"));
    const QRect below(area.left(), area.center().y(), area.width(), area.height() / 2);
    ASSERT_TRUE(WaitForScreen(
        "the group's frame", [&](const QImage& s) { return CountChanged(plain, s, below) > 100; },
        seconds(10)));
    EXPECT_TRUE(FilletRefusedWith(lower, upper, "belongs to a group"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAndRead("grouped.mvu", &curves));
    ExpectAsDrawn(curves);
    ExpectNoFilletStep();
}
