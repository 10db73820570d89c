// A drawing holding a surface made from a kernel body, the side of a cylinder of radius 1 along z, is
// opened; the surface double-clicked on its outline with the Select tool shows its spline form: the
// degrees in u and v, "Rational" beside one direction only, and the control-point counts, as
// numbers read off the screen that equal those of the kernel's spline conversion of the face (written
// down by the test that made the drawing).
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

// The spline form of the cylinder's side, as the kernel converts it (BodySurfaceDrawingFile checks them).
constexpr int kDegreeU = 2;
constexpr int kDegreeV = 1;
constexpr int kCountU = 5;
constexpr int kCountV = 2;

} // namespace

class SplineFormScenario : public ConeScenario {
protected:
    // The surface's outline is drawn white on the lighter grey of the window.
    static bool IsOutline(QRgb c) { return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250; }
    // A pixel of the outline: the first one along the middle row of the drawing area; null when none.
    QPoint OutlinePixel(const QImage& screen) const {
        const int y = Area().center().y();
        for (int x = Area().left() + 2; x < Area().center().x() - 20; ++x)
            if (IsOutline(screen.pixel(x, y)))
                return QPoint(x, y);
        return QPoint();
    }

    // The four numbers of the page, top to bottom (degree in u and v, control points in u and v): the
    // reader misreads the rows' one-letter labels ("uo 2", "uss"), so each row is found by its line, the
    // column of the numbers by the end of the first row (which ends in its number), and each number read
    // alone in its place; false when any does not read.
    bool PageNumbers(const TopWindow& dialog, double (&values)[4]) {
        const QImage shot = desktop.Grab(dialog.frame);
        const std::vector<TextLine> lines = ReadText(shot, dialog.frame);
        QRect degrees, points;
        if (!FindText(lines, "Degrees", &degrees) || !FindText(lines, "Control points", &points))
            return false;
        std::vector<QRect> rows;
        for (const TextLine& line : lines)
            if (line.box.top() > degrees.bottom() && line.box.left() < degrees.left() + degrees.height() &&
                line.box != points && !Reads(line.text, "Control points"))
                rows.push_back(line.box);
        if (rows.size() < 4) {
            Note("the page's rows read: " + Joined(lines));
            return false;
        }
        const int right = rows[0].right();
        for (int i = 0; i < 4; ++i) {
            const QRect place(right - 12, rows[size_t(i)].top() - 3, 26, rows[size_t(i)].height() + 6);
            if (!ReadNumber(shot, place, &values[i])) {
                Note("no number reads in row " + std::to_string(i) + ": " + Joined(lines));
                return false;
            }
        }
        return true;
    }
};

TEST_F(SplineFormScenario, ObjectInfoSplineForm) {
    const std::string drawing = FilesFolder() + "/body.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/BodySurface.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QPoint outline;
    ASSERT_TRUE(WaitForScreen(
        "the surface's outline",
        [&](const QImage& s) {
            outline = OutlinePixel(s);
            return !outline.isNull();
        },
        seconds(15)))
        << "no outline crosses the middle of the drawing window";
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(outline, &dialog))
        << "a double click on the surface opened no Object Info";
    std::vector<TextLine> lines;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(dialog.frame), dialog.frame);
            return FindText(lines, "Degrees") && FindText(lines, "Control points");
        },
        seconds(10)))
        << JoinText(lines);
    double numbers[4] = {-1, -1, -1, -1};
    ASSERT_TRUE(WaitUntil([&] { return PageNumbers(dialog, numbers); }, seconds(10)));
    EXPECT_EQ(numbers[0], kDegreeU);
    EXPECT_EQ(numbers[1], kDegreeV);
    EXPECT_EQ(numbers[2], kCountU);
    EXPECT_EQ(numbers[3], kCountV);
    // "Rational" stands beside one direction only.
    int rational = 0;
    for (const TextLine& line : ReadText(desktop.Grab(dialog.frame), dialog.frame, true))
        rational += Reads(line.text, "Rational") ? 1 : 0;
    EXPECT_EQ(rational, 1) << JoinText(lines);
}
