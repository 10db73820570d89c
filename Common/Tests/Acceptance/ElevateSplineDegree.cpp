// Degree elevation from the Spline flyout: a B-spline through three clicks, picked with the elevate tool,
// becomes a NURB curve of the same shape in one step to undo; Undo brings the B-spline back. Judged on
// the saved drawing: the kind of the one curve and its points along it.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

double FarthestApart(const std::vector<std::array<double, 3>>& a,
                     const std::vector<std::array<double, 3>>& b) {
    double far = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        far = std::max(far, std::hypot(std::hypot(a[i][0] - b[i][0], a[i][1] - b[i][1]), a[i][2] - b[i][2]));
    return a.size() == b.size() ? far : 1e9;
}

} // namespace

class ElevateSplineDegreeScenario : public ConeScenario {
protected:
    bool SavedCurve(const std::string& name, Curve* curve) {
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
};

TEST_F(ElevateSplineDegreeScenario, ElevateSplineDegree) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const int w = area.width() / 8, h = area.height() / 8;
    const QPoint c = area.center();
    const QPoint clicks[3] = {{c.x() - 2 * w, c.y() + h}, {c.x(), c.y() - h}, {c.x() + 2 * w, c.y() + h}};

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 0, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("passes through"));
    for (const QPoint& at : clicks) {
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    }
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("passes through"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    Curve spline;
    ASSERT_TRUE(SavedCurve("spline.mvu", &spline));
    ASSERT_EQ(spline.kind, 17) << "the clicks did not make a B-spline";

    // The elevate tool picks the spline at its middle click, which it passes through.
    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 9, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("degree"));
    desktop.Glide(clicks[1].x(), clicks[1].y());
    desktop.Click(clicks[1].x(), clicks[1].y());
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    Curve raised;
    ASSERT_TRUE(SavedCurve("raised.mvu", &raised));
    EXPECT_EQ(raised.kind, 16) << "the picked spline was not replaced by a NURB curve";
    EXPECT_LT(FarthestApart(raised.points, spline.points), 1e-5) << "the raised curve changed its shape";
    const std::string edit = [&] {
        const std::vector<TextLine> items = OpenMenu("Edit");
        desktop.Key("Escape");
        return JoinText(items);
    }();
    EXPECT_TRUE(Reads(edit, "Elevate Curve")) << "the Edit menu reads: " << edit;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    Curve undone;
    ASSERT_TRUE(SavedCurve("undone.mvu", &undone));
    EXPECT_EQ(undone.kind, 17) << "one Undo did not bring the B-spline back";
    EXPECT_LT(FarthestApart(undone.points, spline.points), 1e-9);
}
