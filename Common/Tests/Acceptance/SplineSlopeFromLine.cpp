// The slope tool's "From an entity" mode on a spline of control points: a flat line drawn by two clicks
// and a spline of three control-point clicks (four control points, the middle one doubled) from the Spline
// flyout; the slope tool, set to follow an entity, picks the spline at its start, then the line and a
// point on it. The saved spline's first leg (its first control point to its second) then lies along the
// line, as long as it was; the other control points stay.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

class SplineSlopeFromLineScenario : public ConeScenario {
protected:
    void ClickOnce(const QPoint& at) {
        desktop.WaitOutDoubleClick();
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    }
    // A control point's click, made again when no point's mark shows where it went: a program loaded
    // down right after its tool started can miss a click that is over before it looks at the button, and
    // a user clicks again where no mark came. A slow mark is waited for, so that no point is doubled.
    void ClickControlPoint(const QPoint& at) {
        desktop.WaitOutDoubleClick();
        desktop.Glide(at.x(), at.y());
        const QRect mark(at.x() - 6, at.y() - 6, 13, 13);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QImage before = desktop.Grab(mark);
            desktop.Click(at.x(), at.y());
            if (WaitUntil([&] { return CountChanged(before, desktop.Grab(mark), mark) >= 3; }, seconds(10)))
                return;
            Note("no mark where a control point was clicked; it is clicked again");
            desktop.WaitOutDoubleClick();
        }
    }
    // The drawing saved under the name: its line (kind 9) and its spline (kind 17).
    bool SavedLineAndSpline(const std::string& name, Curve* line, Curve* spline) {
        const std::string saved = FilesFolder() + "/" + name;
        std::vector<Curve> curves;
        if (!SaveAs(saved) || !ReadCurves(saved, &curves))
            return false;
        bool hasLine = false, hasSpline = false;
        for (const Curve& c : curves) {
            if (c.kind == 9 && !hasLine)
                *line = c, hasLine = true;
            else if (c.kind == 17 && !hasSpline)
                *spline = c, hasSpline = true;
        }
        if (!hasLine || !hasSpline)
            Note(name + " holds no line and spline");
        return hasLine && hasSpline;
    }
    // The slope tool's mode menu on the prompt bar, which shows "Reset to automatic" cut short: the word
    // "Reset", which the prompt ("... set back to automatic") does not hold; false, with what the bar reads.
    bool FindModeMenu(QRect* box) {
        std::vector<TextLine> lines;
        const bool found = WaitUntil(
            [&] {
                lines = ReadPromptBar();
                for (const TextLine& line : lines)
                    if (Reads(line.text, "Reset")) {
                        *box = line.box;
                        return true;
                    }
                return false;
            },
            seconds(10));
        if (!found)
            Note("no mode menu on the prompt bar; it reads " + JoinText(lines));
        return found;
    }
    static std::array<double, 3> Leg(const std::array<double, 3>& from, const std::array<double, 3>& to) {
        return {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    }
    static double LengthOf(const std::array<double, 3>& v) {
        return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
    // The sine of the angle between the two directions.
    static double SineBetween(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        const std::array<double, 3> c = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                         a[0] * b[1] - a[1] * b[0]};
        return LengthOf(c) / (LengthOf(a) * LengthOf(b));
    }
};

TEST_F(SplineSlopeFromLineScenario, SplineSlopeFromLine) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    auto at = [&](int x, int y) {
        return QPoint(area.left() + area.width() * x / 20, area.top() + area.height() * y / 20);
    };
    const QPoint lineFrom = at(2, 17), lineTo = at(7, 15);
    const QPoint controls[3] = {at(9, 12), at(13, 6), at(17, 12)};

    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    ClickOnce(lineFrom);
    ClickOnce(lineTo);
    ASSERT_TRUE(WaitForPrompt("start point"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select entities"));

    // A pick on the flyout right after the line tool now and then leaves the Select tool running (seen on
    // a loaded machine): the cell is picked once more then.
    bool started = false;
    for (int attempt = 0; attempt < 2 && !started; ++attempt)
        started =
            PickFlyoutCell(SplineFlyoutCells(), 1, kSplineFlyoutCount) && WaitForPrompt("control points");
    ASSERT_TRUE(started);
    for (const QPoint& p : controls)
        ClickControlPoint(p);
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("control points"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    Curve line, spline;
    ASSERT_TRUE(SavedLineAndSpline("drawn.mvu", &line, &spline));
    ASSERT_EQ(spline.vertices.size(), 4u) << "three control-point clicks, the middle one doubled";
    ASSERT_GE(line.vertices.size(), 2u);
    const std::array<double, 3> along = Leg(line.vertices[0], line.vertices[1]);
    const double legBefore = LengthOf(Leg(spline.vertices[0], spline.vertices[1]));
    ASSERT_GT(SineBetween(Leg(spline.vertices[0], spline.vertices[1]), along), 0.1)
        << "the first leg already lies along the line";

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 8, kSplineFlyoutCount));
    // The mode menu's second entry, "From an entity", chosen by the keyboard of the opened list.
    QRect menu;
    ASSERT_TRUE(FindModeMenu(&menu));
    const std::set<unsigned long> windows = WindowIds();
    desktop.Click(menu.center().x(), menu.center().y());
    TopWindow list;
    ASSERT_TRUE(WaitForNewWindow(windows, &list, seconds(5))) << "the mode menu opened no list";
    desktop.Key("Down");
    desktop.Key("Return");
    // The tool reads its mode as each pick begins: started again, it begins in the mode remembered.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 8, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("follows another entity"));
    ClickOnce(controls[0]);
    ASSERT_TRUE(WaitForPrompt("direction the slope takes")) << "the spline's start was not taken";
    const QPoint onLine((lineFrom.x() + lineTo.x()) / 2, (lineFrom.y() + lineTo.y()) / 2);
    ClickOnce(onLine);
    ASSERT_TRUE(WaitForPrompt("where the direction is taken")) << "the line was not taken";
    ClickOnce(onLine);
    ASSERT_TRUE(WaitForPrompt("follows another entity"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    Curve lineAfter, sloped;
    ASSERT_TRUE(SavedLineAndSpline("sloped.mvu", &lineAfter, &sloped));
    ASSERT_EQ(sloped.vertices.size(), 4u);
    const std::array<double, 3> leg = Leg(sloped.vertices[0], sloped.vertices[1]);
    EXPECT_LT(SineBetween(leg, along), 1e-6) << "the first leg does not lie along the line";
    EXPECT_NEAR(LengthOf(leg), legBefore, 1e-6) << "the first leg changed its length";
    for (int i : {0, 2, 3})
        EXPECT_LT(LengthOf(Leg(sloped.vertices[i], spline.vertices[i])), 1e-9)
            << "control point " << i << " moved";
}
