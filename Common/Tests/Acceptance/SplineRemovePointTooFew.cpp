// Remove point from the Spline flyout: a B-spline through three clicks (its three points and two end
// slopes, five defining points) loses its middle point when the tool picks it there; a pick on its first
// point then shows the box "The curve has too few points left to remove another." captioned "Remove
// Point" (a B-spline through points keeps five), and the curve keeps its other four. Judged on the saved
// drawing's defining points.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

class SplineRemovePointScenario : public ConeScenario {
protected:
    bool SavedOneCurve(const std::string& name, Curve* curve) {
        const std::string saved = FilesFolder() + "/" + name;
        std::vector<Curve> curves;
        if (!SaveAs(saved) || !ReadCurves(saved, &curves))
            return false;
        if (curves.size() != 1) {
            Note("the drawing holds " + std::to_string(curves.size()) + " curves, not one");
            return false;
        }
        *curve = curves[0];
        return true;
    }
    // Whether a defining point of the curve lies within a thousandth of an inch of the point.
    static bool CurveHasVertexNear(const Curve& curve, const std::array<double, 3>& point) {
        for (const std::array<double, 3>& v : curve.vertices)
            if (std::hypot(std::hypot(v[0] - point[0], v[1] - point[1]), v[2] - point[2]) < 1e-3)
                return true;
        return false;
    }
    void ClickAt(const QPoint& at) {
        desktop.WaitOutDoubleClick();
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    }
};

TEST_F(SplineRemovePointScenario, SplineRemovePointTooFew) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const int w = area.width() / 8, h = area.height() / 8;
    const QPoint c = area.center();
    const QPoint clicks[3] = {{c.x() - 2 * w, c.y() + h}, {c.x(), c.y() - h}, {c.x() + 2 * w, c.y() + h}};

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 0, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("passes through"));
    for (const QPoint& at : clicks)
        ClickAt(at);
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("passes through"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    Curve spline;
    ASSERT_TRUE(SavedOneCurve("spline.mvu", &spline));
    ASSERT_EQ(spline.kind, 17) << "the clicks did not make a B-spline";
    ASSERT_EQ(spline.vertices.size(), 5u) << "three points and two slopes";
    const std::array<double, 3> middle = spline.vertices[1];

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 7, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("points to remove"));
    ClickAt(clicks[1]);
    ASSERT_TRUE(WaitForPrompt("points to remove"));

    // Four points are fewer than this curve keeps: the next pick is refused with the box.
    const std::set<unsigned long> before = WindowIds();
    ClickAt(clicks[0]);
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "no box refused the removal";
    const std::string text = JoinText(ReadWindowText(box));
    EXPECT_TRUE(Reads(text, "too few points left")) << "the box reads: " << text;
    EXPECT_TRUE(Reads(box.title + " " + text, "Remove Point")) << "the box reads: " << text;
    ASSERT_TRUE(DismissBox(box));
    ASSERT_TRUE(WaitForPrompt("points to remove"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    Curve kept;
    ASSERT_TRUE(SavedOneCurve("kept.mvu", &kept));
    ASSERT_EQ(kept.vertices.size(), 4u)
        << "the middle point was not removed, or the refused pick removed one";
    EXPECT_FALSE(CurveHasVertexNear(kept, middle)) << "the point picked first is still there";
    for (int i : {0, 2})
        EXPECT_TRUE(CurveHasVertexNear(kept, spline.vertices[i])) << "point " << i << " went";
}
