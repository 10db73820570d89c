// Splines from the Spline flyout. Through points: four clicks and Escape make one B-spline that passes
// through the clicks, the later clicks each one step to undo; a spline whose last click is on its first
// closes with the same slope at both ends; coordinates typed after a click move that point, typed again
// add one, and typed a third time the same add nothing. Control points: three clicks give four control
// vertices, the middle click doubled. Anchors and handles: a spline ended after one click adds nothing.
// The drawing is saved, reopened after a restart and read back.
#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

using SplinePoint = std::array<double, 3>;

double SplineGap(const SplinePoint& a, const SplinePoint& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

SplinePoint Minus(const SplinePoint& a, const SplinePoint& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

} // namespace

class SplineThroughClicksScenario : public ConeScenario {
protected:
    bool ReadAndClick(QPoint at, SplinePoint* read) {
        *read = {0, 0, 0};
        if (!ReadCursorPosition(at, &(*read)[0], &(*read)[1]))
            return false;
        desktop.Click(at.x(), at.y());
        return true;
    }
    // The Edit menu's texts, the menu closed again by a click on its title: an Escape may reach the
    // running tool as well as the menu, and end it.
    std::string EditMenuText() {
        const std::set<unsigned long> before = WindowIds();
        const std::vector<TextLine> edit = OpenMenu("Edit");
        std::set<unsigned long> menus;
        for (unsigned long id : WindowIds())
            if (!before.count(id))
                menus.insert(id);
        TopWindow frame;
        QRect title;
        if (desktop.FindWindow("Morvelta - [", &frame)) {
            const QRect bar(frame.frame.x(), frame.frame.y(), std::min(frame.frame.width(), 900), 24);
            if (FindText(ReadText(desktop.Grab(bar), bar, true), "Edit", &title))
                desktop.Click(title.center().x(), title.center().y());
        }
        const bool closed = WaitUntil(
            [&] {
                const std::set<unsigned long> shown = WindowIds();
                return std::none_of(menus.begin(), menus.end(),
                                    [&](unsigned long id) { return shown.count(id); });
            },
            seconds(5));
        if (!closed)
            ADD_FAILURE() << "the Edit menu did not close at a click on its title";
        return JoinText(edit);
    }
};

TEST_F(SplineThroughClicksScenario, SplineThroughClicks) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const int w = area.width() / 10, h = area.height() / 10;
    const QPoint c = area.center();
    // The readout shows three decimals.
    constexpr double kRead = 0.0011;

    // Four points and Escape.
    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 0, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("passes through"));
    const QPoint open[4] = {{c.x() - 3 * w, c.y() - 3 * h},
                            {c.x() - w, c.y() - 2 * h},
                            {c.x() + w, c.y() - 3 * h},
                            {c.x() + 3 * w, c.y() - 2 * h}};
    SplinePoint a[4];
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(ReadAndClick(open[i], &a[i])) << "click " << i + 1;
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("passes through"));
    const std::string afterOpen = EditMenuText();
    EXPECT_TRUE(Reads(afterOpen, "Spline Points")) << "the Edit menu reads: " << afterOpen;

    // Closed: the last click on the first point.
    const QPoint loop[3] = {{c.x() - w, c.y() + h}, {c.x() + w, c.y() + h}, {c.x(), c.y() + 3 * h}};
    SplinePoint b[4];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ReadAndClick(loop[i], &b[i])) << "closed spline click " << i + 1;
    ASSERT_TRUE(ReadAndClick(loop[0], &b[3]));
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("passes through"));

    // Typed: one click, its point typed over, a point typed after it, and the same point typed again.
    SplinePoint first;
    ASSERT_TRUE(ReadAndClick({c.x() - 3 * w, c.y() + 3 * h}, &first));
    // The Y field keeps the click's Y as it shows it.
    ASSERT_TRUE(TypeIntoField("X:", "-1.25", "Return"));
    ASSERT_TRUE(TypeIntoField("X:", "-0.5", "Return"));
    ASSERT_TRUE(TypeIntoField("X:", "-0.5", "Return"));
    // Escape with the focus in a field leaves the tool; the spline stays as typed.
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("Select entities"));

    // Three control points.
    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 1, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("control points"));
    const QPoint control[3] = {
        {c.x() + 2 * w, c.y()}, {c.x() + 3 * w, c.y() + 2 * h}, {c.x() + 4 * w, c.y()}};
    SplinePoint v[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ReadAndClick(control[i], &v[i])) << "control click " << i + 1;
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("control points"));

    // One anchor, then Escape: no spline.
    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 2, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("first anchor"));
    desktop.Glide(c.x() - 4 * w, c.y());
    desktop.Click(c.x() - 4 * w, c.y());
    ASSERT_TRUE(WaitForPrompt("next anchor"));
    // With one point Escape leaves the tool.
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("Select entities"));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/splines.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 4u) << "not the three through-point splines and the control-point one";
    for (const Curve& curve : curves)
        EXPECT_EQ(curve.kind, 17) << "not a B-spline";

    // Through points: the clicks, then the two slope points.
    const Curve& one = curves[0];
    ASSERT_EQ(one.vertices.size(), 6u);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(SplineGap(one.vertices[i], a[i]), kRead)
            << "the spline does not pass through click " << i + 1;
    ASSERT_EQ(one.points.size(), 11u);
    EXPECT_LT(SplineGap(one.points.front(), a[0]), kRead);
    EXPECT_LT(SplineGap(one.points.back(), a[3]), kRead);

    const Curve& closed = curves[1];
    ASSERT_EQ(closed.vertices.size(), 6u);
    EXPECT_LT(SplineGap(closed.vertices[0], closed.vertices[3]), 1e-6)
        << "the closing click is not the first";
    EXPECT_LT(SplineGap(Minus(closed.vertices[5], closed.vertices[3]),
                        Minus(closed.vertices[4], closed.vertices[0])),
              1e-5)
        << "the closed spline's end slope is not its start slope";
    EXPECT_LT(SplineGap(closed.points.front(), closed.points.back()), 1e-5);

    const Curve& typed = curves[2];
    ASSERT_EQ(typed.vertices.size(), 4u) << "typed coordinates: not two through points and two slopes";
    EXPECT_LT(SplineGap(typed.vertices[0], {-1.25, first[1], 0}), kRead)
        << "the typed X did not move the click";
    EXPECT_LT(SplineGap(typed.vertices[1], {-0.5, first[1], 0}), kRead) << "the typed point was not added";
    EXPECT_DOUBLE_EQ(typed.vertices[1][1], typed.vertices[0][1]);

    const Curve& vector = curves[3];
    ASSERT_EQ(vector.vertices.size(), 4u) << "three control clicks do not give four vertices";
    EXPECT_LT(SplineGap(vector.vertices[0], v[0]), kRead);
    EXPECT_LT(SplineGap(vector.vertices[1], v[1]), kRead);
    EXPECT_LT(SplineGap(vector.vertices[2], v[1]), kRead) << "the middle click is not doubled";
    EXPECT_LT(SplineGap(vector.vertices[3], v[2]), kRead);

    // Reopened after a restart, the drawing holds the same splines.
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr));
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    const std::string again = FilesFolder() + "/splines-again.mvu";
    ASSERT_TRUE(SaveAs(again));
    std::vector<Curve> reopened;
    ASSERT_TRUE(ReadCurves(again, &reopened));
    ASSERT_EQ(reopened.size(), curves.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        ASSERT_EQ(reopened[i].vertices.size(), curves[i].vertices.size()) << "curve " << i;
        for (size_t k = 0; k < curves[i].vertices.size(); ++k)
            EXPECT_LT(SplineGap(reopened[i].vertices[k], curves[i].vertices[k]), 1e-6) << "curve " << i;
    }
}
