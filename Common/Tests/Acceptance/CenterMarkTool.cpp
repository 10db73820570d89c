// The center-mark tool on a drawing of an orange circle and a magenta half circle, both of radius 1: a
// crossing window drawn over both marks each at its centre, the cross at the circle's centre and an arm
// reaching past the circle on the screen, and on disk two center marks whose centres lie 1 from every point
// of their curve. An extension of 0 typed into the field changes nothing; -2 gives the last mark an extension
// of 2. Undo takes the extension back, and a second Undo the last mark alone: each mark was its own undo
// step.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kCenterMarkSubtype = 82;
constexpr double kCircleRadius = 1.0;
// Coordinates on disk are written with four decimals.
constexpr double kOnDisk = 1e-3;

} // namespace

class CenterMarkScenario : public DimensionToolScenario {
protected:
    static std::vector<Dimension> CenterMarks(const std::vector<Dimension>& all) {
        std::vector<Dimension> marks;
        for (const Dimension& d : all)
            if (d.subtype == kCenterMarkSubtype)
                marks.push_back(d);
        return marks;
    }

    // Whether every sampled point of the curve lies the radius from the point.
    static bool CentredOn(const Curve& curve, const QPointF& centre) {
        if (curve.points.empty())
            return false;
        for (const auto& p : curve.points)
            if (std::fabs(std::hypot(p[0] - centre.x(), p[1] - centre.y()) - kCircleRadius) > kOnDisk)
                return false;
        return true;
    }

    bool MarksOnDisk(const std::string& name, std::vector<Dimension>* marks) {
        std::vector<Dimension> all;
        if (!SaveAndRead(FilesFolder() + "/" + name, &all))
            return false;
        *marks = CenterMarks(all);
        return true;
    }
};

TEST_F(CenterMarkScenario, CenterMarkTool) {
    const std::string drawing = FilesFolder() + "/circles.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/CircleArc.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    QImage before;
    ASSERT_TRUE(WaitForScreen(
        "the curves shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kOrange) > 100 && CountColour(s, Area(), kMagenta) > 50;
        },
        seconds(15), &before));
    QRect circle, arc;
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(drawing, &curves));
    ASSERT_EQ(curves.size(), 2u) << "the fixture holds the circle and the half circle";

    ASSERT_TRUE(PickDimensionTool("DIM_CENTER_MARK"));
    ASSERT_TRUE(WaitForPrompt("circles or arcs to mark"));
    desktop.Glide(Area().left() + 20, Area().top() + 20, 6);
    // The view has settled after Zoom to Fit by now: the curves' boxes are taken from this screen.
    before = Look("before the marks");
    circle = BoxOfColour(before, Area(), kOrange);
    arc = BoxOfColour(before, Area(), kMagenta);
    ASSERT_TRUE(circle.isValid() && arc.isValid());

    // A crossing window (drawn from right to left) over both curves: the circle touches the window's
    // left side after Zoom to Fit, so the window cannot reach round it.
    const QRect both =
        circle.united(arc).adjusted(-15, -15, 15, 15).intersected(Area().adjusted(4, 4, -4, -4));
    desktop.Glide(both.right(), both.bottom());
    desktop.Press();
    desktop.Glide(both.left(), both.top(), 12);
    desktop.Release();
    desktop.Glide(Area().left() + 20, Area().top() + 20, 6);

    // The horizontal arm and the cross run across the circle's middle row, and the vertical arm reaches
    // past the circle's top, where nothing was.
    const QRect middleRow(circle.left() + 4, circle.center().y() - 1, circle.width() - 8, 3);
    const int beyond = circle.top() - std::max(4, circle.height() / 8);
    const QRect aboveRow(circle.left(), beyond, circle.width(), 1);
    int across = 0, above = 0;
    EXPECT_TRUE(WaitForScreen(
        "the circle's center mark",
        [&](const QImage& s) {
            across = CountChanged(before, s, middleRow);
            above = CountChanged(before, s, aboveRow);
            return across > circle.width() / 2 && above >= 1 && above <= 6;
        },
        seconds(15)))
        << "across the circle's middle " << across << " pixels changed of " << middleRow.width()
        << ", above its top " << above;

    std::vector<Dimension> marks;
    ASSERT_TRUE(MarksOnDisk("marked.mvu", &marks));
    ASSERT_EQ(marks.size(), 2u) << "one center mark for each curve in the window";
    for (const Curve& curve : curves) {
        const auto found = std::count_if(marks.begin(), marks.end(), [&](const Dimension& d) {
            return d.points.size() == 1 && CentredOn(curve, d.points[0]);
        });
        EXPECT_EQ(found, 1) << "a curve of kind " << curve.kind << " has no mark at its centre";
    }
    const double extension = marks[0].next;
    for (const Dimension& d : marks) {
        EXPECT_NEAR(d.size, kCircleRadius, kOnDisk) << "the mark's size is its circle's radius";
        EXPECT_NEAR(d.next, extension, kOnDisk) << "both marks were made with one extension";
    }
    ASSERT_GT(extension, 0);
    ASSERT_GT(std::fabs(extension - 2), 0.1) << "the default extension must differ from the one typed";

    // 0 is no extension: nothing changes.
    ASSERT_TRUE(TypeIntoField("Extension:", "0"));
    ASSERT_TRUE(MarksOnDisk("zero.mvu", &marks));
    ASSERT_EQ(marks.size(), 2u);
    for (const Dimension& d : marks)
        EXPECT_NEAR(d.next, extension, kOnDisk) << "0 in the field changed a mark";

    // The tool runs on after the save, and its field still edits the last mark: -2 is taken as 2.
    ASSERT_TRUE(WaitForPrompt("circles or arcs to mark"));
    ASSERT_TRUE(TypeIntoField("Extension:", "-2"));
    ASSERT_TRUE(MarksOnDisk("two.mvu", &marks));
    ASSERT_EQ(marks.size(), 2u);
    const auto grown = std::find_if(marks.begin(), marks.end(),
                                    [](const Dimension& d) { return std::fabs(d.next - 2) < kOnDisk; });
    ASSERT_NE(grown, marks.end()) << "no mark took the extension 2";
    const QPointF lastCentre = grown->points.at(0);
    const QPointF firstCentre = (grown == marks.begin() ? marks[1] : marks[0]).points.at(0);
    EXPECT_NEAR((grown == marks.begin() ? marks[1] : marks[0]).next, extension, kOnDisk)
        << "the other mark changed too";

    // Undo takes the extension back; a second Undo takes away the last mark and leaves the first.
    ASSERT_TRUE(ChooseSelectTool());
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(MarksOnDisk("undone.mvu", &marks));
    ASSERT_EQ(marks.size(), 2u);
    for (const Dimension& d : marks)
        EXPECT_NEAR(d.next, extension, kOnDisk) << "Undo left the extension 2";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(MarksOnDisk("undone-twice.mvu", &marks));
    ASSERT_EQ(marks.size(), 1u) << "the second Undo did not take exactly one mark away";
    ASSERT_EQ(marks[0].points.size(), 1u);
    EXPECT_NEAR(marks[0].points[0].x(), firstCentre.x(), kOnDisk);
    EXPECT_NEAR(marks[0].points[0].y(), firstCentre.y(), kOnDisk);
    EXPECT_GT(std::hypot(lastCentre.x() - firstCentre.x(), lastCentre.y() - firstCentre.y()), 1.0);
}
