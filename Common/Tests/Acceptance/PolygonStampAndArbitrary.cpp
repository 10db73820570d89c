// Stamped and arbitrary polygons: after a rectangle is drawn, holding Ctrl and clicking three times leaves
// three copies of it whose first corners lie at the clicks (on disk, as far apart as the clicks), and Edit >
// Undo takes the last copy away. Then the arbitrary polygon tool's clicks, ending on the first point again,
// close the polygon by themselves: on disk a polygon of subtype 5 through the clicked points, closed, which
// Edit > Undo takes away again. Saved and opened again, the drawing shows the rectangle and its two copies.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// Boxes on the middles of the four sides of the rectangle with corners a and b.
std::vector<QRect> Sides(QPoint a, QPoint b) {
    const QRect r = QRect(a, b).normalized();
    const int cx = r.center().x(), cy = r.center().y();
    auto box = [](int x, int y) { return QRect(x - 3, y - 3, 7, 7); };
    return {box(cx, r.top()), box(cx, r.bottom()), box(r.left(), cy), box(r.right(), cy)};
}

// Boxes on the middles of the segments of a closed outline.
std::vector<QRect> SegmentMiddles(const std::vector<QPoint>& corners) {
    std::vector<QRect> out;
    for (size_t i = 0; i < corners.size(); ++i) {
        const QPoint m = (corners[i] + corners[(i + 1) % corners.size()]) / 2;
        out.push_back(QRect(m.x() - 3, m.y() - 3, 7, 7));
    }
    return out;
}

} // namespace

TEST_F(ConeScenario, PolygonStampAndArbitrary) {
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

    const int w = area.width() / 10, h = area.height() / 10;
    const QPoint e{area.left() + area.width() / 8, area.top() + area.height() / 6};
    const QPoint f{e.x() + w, e.y() + h};
    ASSERT_TRUE(PickFromFlyout({"POLYGON_DIAGONALS"}, "POLYGON_DIAGONALS"));
    ASSERT_TRUE(WaitForPrompt("first corner"));
    desktop.Glide(e.x(), e.y());
    desktop.Click(e.x(), e.y());
    ASSERT_TRUE(WaitForPrompt("opposite corner"));
    desktop.Glide(f.x(), f.y());
    desktop.Click(f.x(), f.y());
    ASSERT_TRUE(WaitForScreen(
        "rectangle", [&](const QImage& s) { return BoxesChanged(before, s, Sides(e, f)) == 4; }, seconds(10)))
        << "no rectangle between the clicked corners";
    ASSERT_TRUE(WaitForPrompt("first corner"));

    // Ctrl held: each click leaves a copy whose first corner is the click.
    const QPoint stamps[3] = {{e.x() + 2 * w, e.y()}, {e.x() + 4 * w, e.y() + h / 2}, {e.x(), e.y() + 3 * h}};
    desktop.HoldModifiers(Control, true);
    for (const QPoint& s : stamps) {
        desktop.Glide(s.x(), s.y());
        desktop.Click(s.x(), s.y());
        const std::vector<QRect> copy = Sides(s, s + (f - e));
        EXPECT_TRUE(WaitForScreen(
            "stamped", [&](const QImage& g) { return BoxesChanged(before, g, copy) == 4; }, seconds(10)))
            << "no copy at the click " << s.x() << "," << s.y();
    }
    desktop.HoldModifiers(Control, false);

    const std::string stamped = FilesFolder() + "/stamped.mvu";
    ASSERT_TRUE(SaveAs(stamped));
    std::vector<EntityContents> read;
    ASSERT_TRUE(ReadDrawingContents(stamped, &read));
    std::vector<EntityContents> polygons = OfKind(read, 7);
    ASSERT_EQ(polygons.size(), 4u) << "not the rectangle and three copies";
    const EntityContents& original = polygons[0];
    ASSERT_EQ(original.points.size(), 2u);
    const double perPixel = original.width / (f.x() - e.x());
    ASSERT_GT(perPixel, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const EntityContents& copy = polygons[size_t(i) + 1];
        EXPECT_EQ(copy.subtype, 10);
        EXPECT_NEAR(copy.width, original.width, 1e-9);
        EXPECT_NEAR(copy.height, original.height, 1e-9);
        ASSERT_FALSE(copy.points.empty());
        // As far from the first rectangle's corner as the click from the first click, within two pixels.
        EXPECT_NEAR(copy.points[0][0] - original.points[0][0], perPixel * (stamps[i].x() - e.x()),
                    2 * perPixel);
        EXPECT_NEAR(copy.points[0][1] - original.points[0][1], -perPixel * (stamps[i].y() - e.y()),
                    2 * perPixel);
    }

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::vector<QRect> lastCopy = Sides(stamps[2], stamps[2] + (f - e));
    EXPECT_TRUE(WaitForScreen(
        "last copy undone",
        [&](const QImage& s) {
            return BoxesChanged(before, s, lastCopy) == 0 &&
                   BoxesChanged(before, s, Sides(stamps[1], stamps[1] + (f - e))) == 4;
        },
        seconds(10)))
        << "Undo did not take exactly the last copy away";

    // An arbitrary polygon: three corners, then the first again closes it.
    const std::vector<QPoint> corners = {
        {area.left() + area.width() / 2, area.top() + area.height() * 3 / 5},
        {area.left() + area.width() * 3 / 4, area.top() + area.height() * 3 / 5},
        {area.left() + area.width() * 5 / 8, area.top() + area.height() * 4 / 5}};
    const std::vector<QRect> triangle = SegmentMiddles(corners);
    ASSERT_TRUE(PickFromFlyout({"POLYGON_DIAGONALS"}, "POLY_ARB"));
    ASSERT_TRUE(WaitForPrompt("first point"));
    desktop.Glide(corners[0].x(), corners[0].y());
    desktop.Click(corners[0].x(), corners[0].y());
    ASSERT_TRUE(WaitForPrompt("next point"));
    for (size_t i = 1; i < corners.size(); ++i) {
        desktop.Glide(corners[i].x(), corners[i].y());
        desktop.Click(corners[i].x(), corners[i].y());
        const QRect side = triangle[i - 1];
        ASSERT_TRUE(WaitForScreen(
            "side", [&](const QImage& s) { return BoxesChanged(before, s, {side}) == 1; }, seconds(10)));
    }
    desktop.Glide(corners[0].x(), corners[0].y());
    desktop.Click(corners[0].x(), corners[0].y());
    // Closed by the click itself: the tool asks for the first point of the next polygon.
    ASSERT_TRUE(WaitForPrompt("first point of the polygon")) << "clicking the first point did not close it";
    ASSERT_TRUE(WaitForScreen(
        "closed polygon", [&](const QImage& s) { return BoxesChanged(before, s, triangle) == 3; },
        seconds(10)));

    const std::string closed = FilesFolder() + "/closed.mvu";
    ASSERT_TRUE(SaveAs(closed));
    ASSERT_TRUE(ReadDrawingContents(closed, &read));
    polygons = OfKind(read, 7);
    ASSERT_EQ(polygons.size(), 4u);
    const EntityContents& arbitrary = polygons.back();
    EXPECT_EQ(arbitrary.subtype, 5);
    ASSERT_EQ(arbitrary.points.size(), 4u) << "not three corners and the first again";
    EXPECT_EQ(arbitrary.points[0], arbitrary.points[3]);
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(arbitrary.points[i][0] - arbitrary.points[0][0],
                    perPixel * (corners[i].x() - corners[0].x()), 2 * perPixel);
        EXPECT_NEAR(arbitrary.points[i][1] - arbitrary.points[0][1],
                    -perPixel * (corners[i].y() - corners[0].y()), 2 * perPixel);
    }

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "polygon undone", [&](const QImage& s) { return BoxesChanged(before, s, triangle) == 0; },
        seconds(10)))
        << "Undo did not take the arbitrary polygon away";

    const std::string last = FilesFolder() + "/stamps.mvu";
    ASSERT_TRUE(SaveAs(last));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({last}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& s) {
            return BoxesChanged(before, s, Sides(e, f)) == 4 &&
                   BoxesChanged(before, s, Sides(stamps[0], stamps[0] + (f - e))) == 4 &&
                   BoxesChanged(before, s, lastCopy) == 0 && BoxesChanged(before, s, triangle) == 0;
        },
        seconds(15)))
        << "the reopened drawing does not show the rectangle and its two copies alone";
    ASSERT_TRUE(ReadDrawingContents(last, &read));
    EXPECT_EQ(OfKind(read, 7).size(), 3u);
}
