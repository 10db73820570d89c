// Two lines turned into Bezier splines (the fourth choice of Edit > Change Type for curves), then the
// splines run through the dialog again with OK alone: the dialog remembers only the first three choices of
// curves, so it opens on the first, Lines, and the splines become lines along the original lines again.
#include "Acceptance/Driver/CornerScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr int kNotRememberedNurbKind = 16;
constexpr int kNotRememberedSplineKind = 17;
// The fourth radio button and OK where the dialog lays them out from its frame's corner: the reader does
// not always make out where a short text ends.
const QPoint kNotRememberedRadio(20, 82);
const QPoint kNotRememberedOk(211, 20);

} // namespace

class ChangeTypeChoiceScenario : public CornerScenario {
protected:
    // Fences both lines (or what replaced them) and opens Change Type; false when the dialog does not name
    // both curves.
    bool OpenOnBoth(TopWindow* dialog) {
        Drag(Area().topLeft() + QPoint(12, 12), Area().bottomRight() - QPoint(12, 12));
        if (!OpenWindowFromMenu("Edit", "Change Type", "Change Type", dialog))
            return false;
        // The group box's caption alone (read with the buttons beside it, it runs into their words), again
        // while the dialog is still being painted over what lay under it.
        std::vector<TextLine> texts;
        if (WaitUntil(
                [&] {
                    texts =
                        ReadText(desktop.Grab(dialog->frame), QRect(dialog->frame.topLeft(), QSize(170, 24)));
                    return FindText(texts, "2 Curves");
                },
                seconds(10)))
            return true;
        Note("the dialog reads: " + JoinText(texts));
        return false;
    }
    bool Ok(const TopWindow& dialog) {
        desktop.Click(dialog.frame.left() + kNotRememberedOk.x(), dialog.frame.top() + kNotRememberedOk.y());
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10));
    }
};

TEST_F(ChangeTypeChoiceScenario, CurveChoiceNotRemembered) {
    ASSERT_TRUE(DrawCornerLines());
    TopWindow dialog;
    ASSERT_TRUE(OpenOnBoth(&dialog));
    desktop.Click(dialog.frame.left() + kNotRememberedRadio.x(),
                  dialog.frame.top() + kNotRememberedRadio.y());
    ASSERT_TRUE(Ok(dialog)) << "OK did not close the dialog";
    // A polyline becomes a B-spline through its points whichever spline choice is taken; the dialog's
    // settings tell that the fourth was.
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("bezier.mvu", &curves));
    ASSERT_EQ(OfKind(curves, kNotRememberedSplineKind).size(), 2u) << "the lines did not become splines";
    EXPECT_TRUE(Lines(curves).empty());
    const std::string settings = UserSettingsFolder() + "/MvDialogs.ini";
    ASSERT_TRUE(WaitUntil(
        [&] {
            QFile file(QString::fromStdString(settings));
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("CurSelection=Bezier Spline");
        },
        seconds(10)))
        << "the fourth choice, Bezier Spline, was not the one stored";

    // OK alone: had the dialog opened on the fourth choice, the splines would stay splines.
    ASSERT_TRUE(OpenOnBoth(&dialog));
    ASSERT_TRUE(Ok(dialog));
    ASSERT_TRUE(SaveAndRead("lines.mvu", &curves));
    EXPECT_TRUE(OfKind(curves, kNotRememberedNurbKind).empty())
        << "the dialog came back to the fourth choice";
    const std::vector<Curve> lines = Lines(curves);
    ASSERT_FALSE(lines.empty()) << "the first choice, Lines, made no lines";
    // The straight splines explode into lines along the two original lines, end to end.
    const auto onLine = [](const Point& a, const Point& b, const std::array<double, 3>& p) {
        const double abx = b[0] - a[0], aby = b[1] - a[1], apx = p[0] - a[0], apy = p[1] - a[1];
        const double length = std::hypot(abx, aby);
        return std::fabs(abx * apy - aby * apx) / length < 1e-4;
    };
    for (const Curve& line : lines)
        EXPECT_TRUE(
            (onLine(level.a, level.b, line.points.front()) && onLine(level.a, level.b, line.points.back())) ||
            (onLine(upright.a, upright.b, line.points.front()) &&
             onLine(upright.a, upright.b, line.points.back())))
            << "a line off both original lines";
}
