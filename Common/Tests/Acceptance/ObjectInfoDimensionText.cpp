// A horizontal dimension made by two clicks is double-clicked on its value with the Select tool: its
// Parameters tab shows the text as "#" (the measured value). "L=#" typed and applied gives the saved
// dimension the prefix "L=" before its value, and the value on the screen grows wider; Edit > Undo takes
// the prefix away again, and after Edit > Redo the drawing, saved and opened again, keeps it.
#include "Acceptance/Driver/DimensionToolScenario.h"

using namespace Acceptance;

TEST_F(DimensionToolScenario, ObjectInfoDimensionText) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    // The saved drawing's one dimension's prefix (its text slot 6); "?" when it holds no one dimension.
    const auto SavedPrefix = [](const std::vector<Dimension>& dimensions) -> std::string {
        if (dimensions.size() != 1)
            return "?";
        return dimensions[0].texts.size() > 6 ? dimensions[0].texts[6] : "";
    };
    ASSERT_TRUE(PickDimensionTool("DIM_HORIZONTAL"));
    ASSERT_TRUE(WaitForPrompt("first point of the horizontal"));
    // Left in the window, clear of Object Info at the frame's right edge.
    const int y = area.top() + area.height() * 2 / 3;
    const int x0 = area.left() + area.width() / 10, x1 = area.left() + area.width() / 2;
    ClickPoints({{x0, y}, {x1, y}});
    ASSERT_TRUE(WaitForPrompt("first point of the horizontal"));
    desktop.Glide(area.left() + 20, area.top() + 20, 6);
    // The value's digits over the middle of the span.
    const QRect middle(x0 + (x1 - x0) / 2 - 80, y - area.height() / 6, 160, area.height() / 6 - 2);
    auto valueColumns = [&](const QImage& s) {
        int left = -1, right = -1;
        for (int x = middle.left(); x <= middle.right(); ++x)
            for (int row = middle.top(); row <= middle.bottom(); ++row) {
                if (ValueInk(s, middle, x, row)) {
                    if (left < 0)
                        left = x;
                    right = x;
                    break;
                }
            }
        return std::make_pair(left, right);
    };
    std::pair<int, int> value{-1, -1};
    QImage made;
    ASSERT_TRUE(WaitForScreen(
        "the dimension made",
        [&](const QImage& s) {
            value = valueColumns(s);
            return value.first >= 0;
        },
        seconds(10), &made))
        << "no value over the middle of the dimension";
    std::vector<Dimension> dimensions;
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/made.mvu", &dimensions));
    ASSERT_EQ(SavedPrefix(dimensions), "");
    const int madeWidth = value.second - value.first + 1;

    // On the value's digits.
    int digitsRow = middle.bottom();
    for (int row = middle.top(); row <= middle.bottom(); ++row)
        if (CountOtherThan(made, QRect(value.first, row, madeWidth, 1), made.pixel(middle.topLeft()), 40) >
            0) {
            digitsRow = row + 3;
            break;
        }
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(QPoint((value.first + value.second) / 2, digitsRow), &dialog))
        << "a double click on the dimension's value opened no Object Info";
    std::vector<TextLine> lines;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
            return FindText(lines, "Parameters") && FindText(lines, "Text:");
        },
        seconds(10)))
        << JoinWords(lines);
    ASSERT_TRUE(TypeBesideLabel(dialog, "Text:", "L=#"));
    ClickObjectInfoApply(dialog);
    int width = 0;
    EXPECT_TRUE(WaitForScreen(
        "the prefix shown",
        [&](const QImage& s) {
            const std::pair<int, int> shown = valueColumns(s);
            width = shown.first < 0 ? 0 : shown.second - shown.first + 1;
            return width > madeWidth + 5;
        },
        seconds(15)))
        << "the value stands " << width << " pixels wide, " << madeWidth << " before";
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/applied.mvu", &dimensions));
    EXPECT_EQ(SavedPrefix(dimensions), "L=");

    ASSERT_TRUE(ChooseSelectTool());
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the prefix undone",
        [&](const QImage& s) {
            const std::pair<int, int> shown = valueColumns(s);
            width = shown.first < 0 ? 0 : shown.second - shown.first + 1;
            return std::abs(width - madeWidth) <= 2;
        },
        seconds(15)))
        << "after Edit > Undo the value stands " << width << " pixels wide, " << madeWidth << " before";
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/undone.mvu", &dimensions));
    EXPECT_EQ(SavedPrefix(dimensions), "");

    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    const std::string redone = FilesFolder() + "/redone.mvu";
    EXPECT_TRUE(WaitForScreen(
        "the prefix redone",
        [&](const QImage& s) {
            const std::pair<int, int> shown = valueColumns(s);
            width = shown.first < 0 ? 0 : shown.second - shown.first + 1;
            return width > madeWidth + 5;
        },
        seconds(15)))
        << "after Edit > Redo the value stands " << width << " pixels wide";
    ASSERT_TRUE(SaveAndRead(redone, &dimensions));
    ASSERT_TRUE(ReopenIn(redone));
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/reopened.mvu", &dimensions));
    EXPECT_EQ(SavedPrefix(dimensions), "L=") << "the prefix did not stay";
}
