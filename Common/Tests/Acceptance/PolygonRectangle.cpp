// Rectangles by clicks: from the Polygon flyout, the rectangle tool's two clicks make a rectangle of two
// corners (on disk a polygon of subtype 10 whose width and height keep to the clicked corners); typing 4 in
// its Width field re-applies it 4 inches wide as one undo step, which Edit > Undo takes back to the clicked
// width; with the option switched to lines, two clicks leave the four sides as selected lines and no new
// polygon, and Edit > Undo takes the lines away. Saved and opened again, the drawing shows the rectangle.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// Boxes on the middles of the four sides of the rectangle with corners a and b.
std::vector<QRect> SideBoxes(QPoint a, QPoint b) {
    const QRect r = QRect(a, b).normalized();
    const int cx = r.center().x(), cy = r.center().y();
    auto box = [](int x, int y) { return QRect(x - 3, y - 3, 7, 7); };
    return {box(cx, r.top()), box(cx, r.bottom()), box(r.left(), cy), box(r.right(), cy)};
}

int RedSides(const QImage& screen, const std::vector<QRect>& boxes) {
    int n = 0;
    for (const QRect& box : boxes)
        n += CountColour(screen, box, kRed) > 0 ? 1 : 0;
    return n;
}

} // namespace

TEST_F(ConeScenario, PolygonRectangle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    auto OfKind = [](const std::vector<EntityContents>& all, int kind) {
        std::vector<EntityContents> out;
        for (const EntityContents& e : all)
            if (e.kind == kind)
                out.push_back(e);
        return out;
    };

    // Two corners, the second below and to the right of the first.
    const QPoint a{area.left() + area.width() / 6, area.top() + area.height() / 4};
    const QPoint b{a.x() + area.width() / 5, a.y() + area.height() / 6};
    const std::vector<QRect> sides = SideBoxes(a, b);
    ASSERT_TRUE(PickFromFlyout({"POLYGON_DIAGONALS"}, "POLYGON_DIAGONALS"));
    ASSERT_TRUE(WaitForPrompt("first corner"));
    desktop.Glide(a.x(), a.y());
    desktop.Click(a.x(), a.y());
    ASSERT_TRUE(WaitForPrompt("opposite corner"));
    desktop.Glide(b.x(), b.y());
    desktop.Click(b.x(), b.y());
    ASSERT_TRUE(WaitForScreen(
        "rectangle", [&](const QImage& s) { return BoxesChanged(before, s, sides) == 4; }, seconds(10)))
        << "no rectangle between the clicked corners";
    ASSERT_TRUE(WaitForPrompt("first corner")) << "the tool did not ask for the next rectangle";

    const std::string first = FilesFolder() + "/clicked.mvu";
    ASSERT_TRUE(SaveAs(first));
    std::vector<EntityContents> read;
    ASSERT_TRUE(ReadDrawingContents(first, &read));
    std::vector<EntityContents> polygons = OfKind(read, 7);
    ASSERT_EQ(polygons.size(), 1u);
    const EntityContents clicked = polygons[0];
    EXPECT_EQ(clicked.subtype, 10);
    ASSERT_EQ(clicked.points.size(), 2u);
    // Across to the right and down the screen: a positive width and a negative height, in the proportion
    // of the clicks (within two pixels each way).
    const double perPixel = clicked.width / (b.x() - a.x());
    ASSERT_GT(perPixel, 0);
    EXPECT_NEAR(clicked.height, -perPixel * (b.y() - a.y()), 2 * perPixel);

    // Width 4 typed: the same rectangle made again 4 inches wide, in one undo step.
    ASSERT_TRUE(TypeIntoField("Width:", "4"));
    const QPoint wider{a.x() + int(std::lround(4 / perPixel)), b.y()};
    ASSERT_TRUE(WaitForScreen(
        "typed width", [&](const QImage& s) { return BoxesChanged(before, s, SideBoxes(a, wider)) == 4; },
        seconds(10)))
        << "the typed width did not show";
    const std::string typed = FilesFolder() + "/typed.mvu";
    ASSERT_TRUE(SaveAs(typed));
    ASSERT_TRUE(ReadDrawingContents(typed, &read));
    polygons = OfKind(read, 7);
    ASSERT_EQ(polygons.size(), 1u) << "the typed width made another polygon";
    EXPECT_NEAR(polygons[0].width, 4, 1e-9);
    EXPECT_NEAR(polygons[0].height, clicked.height, 1e-9);
    EXPECT_NEAR(polygons[0].points[0][0], clicked.points[0][0], 1e-9);
    EXPECT_NEAR(polygons[0].points[0][1], clicked.points[0][1], 1e-9);

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForScreen(
        "width undone", [&](const QImage& s) { return BoxesChanged(before, s, sides) == 4; }, seconds(10)));
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    ASSERT_TRUE(ReadDrawingContents(undone, &read));
    polygons = OfKind(read, 7);
    ASSERT_EQ(polygons.size(), 1u) << "one Undo took more than the typed width";
    EXPECT_NEAR(polygons[0].width, clicked.width, 1e-9) << "one Undo did not give the clicked width back";

    // The lines option: the four sides as selected lines, and no polygon.
    ASSERT_TRUE(PickFromFlyout({"POLYGON_DIAGONALS"}, "POLYGON_DIAGONALS"));
    ASSERT_TRUE(WaitForPrompt("first corner"));
    {
        const std::set<unsigned long> beforeList = WindowIds();
        QRect shown;
        const std::vector<TextLine> bar = ReadPromptBar();
        ASSERT_TRUE(FindText(bar, "Polygon", &shown)) << JoinText(bar);
        desktop.Glide(shown.center().x(), shown.center().y());
        desktop.Click(shown.center().x(), shown.center().y());
        TopWindow list;
        ASSERT_TRUE(WaitForNewWindow(beforeList, &list)) << "the option list did not open";
        // The list holds the two options, lines first; a short word may not read, so its place is taken
        // from the list's frame when it does not.
        const std::vector<TextLine> items = ReadWindowText(list);
        QRect item;
        if (!FindText(items, "Lines", &item))
            item = QRect(list.frame.left(), list.frame.top(), list.frame.width(), list.frame.height() / 2);
        desktop.Glide(item.center().x(), item.center().y());
        desktop.Click(item.center().x(), item.center().y());
        ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(list.id); }, seconds(5)));
    }
    const QPoint c{a.x(), a.y() + area.height() / 3}, d{b.x(), b.y() + area.height() / 3};
    const std::vector<QRect> lineSides = SideBoxes(c, d);
    desktop.Glide(c.x(), c.y());
    desktop.Click(c.x(), c.y());
    ASSERT_TRUE(WaitForPrompt("opposite corner"));
    desktop.Glide(d.x(), d.y());
    desktop.Click(d.x(), d.y());
    ASSERT_TRUE(WaitForScreen(
        "selected lines", [&](const QImage& s) { return RedSides(s, lineSides) == 4; }, seconds(10)))
        << "the four sides are not shown selected";
    const std::string lines = FilesFolder() + "/lines.mvu";
    ASSERT_TRUE(SaveAs(lines));
    ASSERT_TRUE(ReadDrawingContents(lines, &read));
    EXPECT_EQ(OfKind(read, 7).size(), 1u) << "the lines option left a polygon";
    EXPECT_EQ(OfKind(read, 9).size(), 4u) << "the lines option did not make four lines";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForScreen(
        "lines undone", [&](const QImage& s) { return BoxesChanged(before, s, lineSides) == 0; },
        seconds(10)))
        << "Undo did not take the lines away";

    const std::string last = FilesFolder() + "/rectangle.mvu";
    ASSERT_TRUE(SaveAs(last));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({last}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& s) {
            return BoxesChanged(before, s, sides) == 4 && BoxesChanged(before, s, lineSides) == 0;
        },
        seconds(15)))
        << "the reopened drawing does not show the rectangle alone";
    ASSERT_TRUE(ReadDrawingContents(last, &read));
    EXPECT_EQ(OfKind(read, 7).size(), 1u);
    EXPECT_EQ(OfKind(read, 9).size(), 0u);
}
