// The smart dimension tool on a drawing of an orange circle and a magenta half circle, both of radius 1,
// zoomed out, with a slanted line drawn below them: one click on the line and a click with the cursor
// inside the rectangle of its ends places an aligned dimension (79), one below the line a horizontal one
// (77) and one beside it a vertical one (78), each between the line's ends and measuring its length, its
// run across or its rise; a click on the circle places a diameter (95) reading 2 and one on the half circle
// a radius (92) reading 1. Escape while a dimension follows the cursor leaves none, and no step to undo:
// Undo then takes the half circle's radius away. Saved, ended and opened again, the drawing keeps the four.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

// The reader writes four decimals.
constexpr double kSmartOnDisk = 2e-3;

} // namespace

class SmartToolScenario : public DimensionToolScenario {
protected:
    static std::vector<int> Subtypes(const std::vector<Dimension>& dimensions) {
        std::vector<int> out;
        for (const Dimension& d : dimensions)
            out.push_back(d.subtype);
        return out;
    }

    static std::string Listed(const std::vector<int>& subtypes) {
        std::string text;
        for (const int s : subtypes)
            text += (text.empty() ? "" : " ") + std::to_string(s);
        return text;
    }

    // Zooms out one wheel step about the area's middle and waits until the circle has shrunk.
    bool ZoomOutOnce(QRect* circle) {
        const QPoint middle = Area().center();
        desktop.Glide(middle.x(), middle.y());
        desktop.Click(middle.x(), middle.y(), WheelAway);
        const int before = circle->height();
        return WaitForScreen(
            "zoomed out",
            [&](const QImage& s) {
                *circle = BoxOfColour(s, Area(), kOrange);
                return circle->isValid() && circle->height() < before * 9 / 10;
            },
            seconds(10));
    }

    // One pick and, once the dimension follows the cursor, a click at the place.
    bool PickAndPlace(const QPoint& pick, const QPoint& place, const std::string& placePrompt) {
        if (!WaitForPrompt("curve or point to dimension"))
            return false;
        ClickPoints({pick});
        if (!WaitForPrompt(placePrompt))
            return false;
        desktop.Glide(place.x(), place.y(), 8);
        desktop.Click(place.x(), place.y());
        return true;
    }
};

TEST_F(SmartToolScenario, SmartDimensionTool) {
    const std::string drawing = FilesFolder() + "/circles.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/CircleArc.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    QImage screen;
    QRect circle, arc;
    ASSERT_TRUE(WaitForScreen(
        "the curves shown",
        [&](const QImage& s) {
            circle = BoxOfColour(s, Area(), kOrange);
            return circle.isValid() && CountColour(s, Area(), kMagenta) > 50;
        },
        seconds(15)));
    // Room below the curves for the line and the dimensions.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ZoomOutOnce(&circle));
    screen = Look("zoomed out");
    circle = BoxOfColour(screen, Area(), kOrange);
    arc = BoxOfColour(screen, Area(), kMagenta);
    ASSERT_TRUE(circle.isValid() && arc.isValid());

    // A line falling to the right below both curves.
    const int below = std::max(circle.bottom(), arc.bottom());
    const int room = Area().bottom() - below;
    ASSERT_GT(room, 200) << "no room below the curves";
    const QPoint lineFrom(circle.center().x(), below + room / 4);
    const QPoint lineTo(arc.center().x(), below + room / 2);
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ClickPoints({lineFrom, lineTo});
    const QPoint lineMiddle((lineFrom.x() + lineTo.x()) / 2, (lineFrom.y() + lineTo.y()) / 2);
    ASSERT_TRUE(WaitForScreen(
        "the line drawn",
        [&](const QImage& s) {
            return CountChanged(screen, s, QRect(lineMiddle.x() - 4, lineMiddle.y() - 4, 9, 9)) > 2;
        },
        seconds(10)));
    auto along = [&](double f) {
        return QPoint(int(std::lround(lineFrom.x() + f * (lineTo.x() - lineFrom.x()))),
                      int(std::lround(lineFrom.y() + f * (lineTo.y() - lineFrom.y()))));
    };
    std::vector<Curve> curves;
    ASSERT_TRUE(ChooseSelectTool());
    ASSERT_TRUE(SaveAs(FilesFolder() + "/lined.mvu") && ReadCurves(FilesFolder() + "/lined.mvu", &curves));
    const Curve* line = nullptr;
    for (const Curve& c : curves)
        if (c.kind == 9 && c.points.size() >= 2)
            line = &c;
    ASSERT_NE(line, nullptr) << "the drawn line was not saved";
    const auto& a = line->points.front();
    const auto& b = line->points.back();
    const double run = std::fabs(b[0] - a[0]), rise = std::fabs(b[1] - a[1]);
    const double length = std::hypot(run, rise);
    ASSERT_GT(rise, 0.1 * run) << "the line is not slanted enough to tell the three kinds apart";

    ASSERT_TRUE(PickDimensionTool("DIM_SMART"));
    const std::string linear = "place the dimension", radial = "place the radial dimension";
    // Inside the rectangle of the ends, below the line and beside it on the right.
    ASSERT_TRUE(PickAndPlace(along(0.3), QPoint(lineMiddle.x() + 25, lineMiddle.y() - 8), linear));
    ASSERT_TRUE(PickAndPlace(along(0.3), QPoint(lineMiddle.x(), lineTo.y() + 60), linear));
    ASSERT_TRUE(PickAndPlace(along(0.3), QPoint(lineTo.x() + 60, lineMiddle.y()), linear));
    // The circle's left side and the top of the half circle, each placed above and to the left.
    ASSERT_TRUE(PickAndPlace(QPoint(circle.left() + 1, circle.center().y()),
                             QPoint(circle.left() - 40, circle.top() - 30), radial));
    // The half circle away from its top, where the pick would snap to its middle point and ask for a
    // second pick.
    const int r = arc.width() / 2;
    const QPoint onArc(arc.center().x() + int(std::lround(r * std::cos(M_PI / 3))),
                       arc.bottom() - int(std::lround(r * std::sin(M_PI / 3))));
    ASSERT_TRUE(PickAndPlace(onArc, QPoint(onArc.x() + 40, arc.top() - 40), radial));
    // Escape while the next one follows the cursor.
    ASSERT_TRUE(WaitForPrompt("curve or point to dimension"));
    ClickPoints({along(0.6)});
    ASSERT_TRUE(WaitForPrompt(linear));
    desktop.Glide(lineMiddle.x(), lineTo.y() + 80, 8);
    desktop.Key("Escape");
    ASSERT_TRUE(ChooseSelectTool());

    std::vector<Dimension> dimensions;
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/smart.mvu", &dimensions));
    const std::vector<int> made = Subtypes(dimensions);
    ASSERT_EQ(made, (std::vector<int>{79, 77, 78, 95, 92})) << "the drawing holds " << Listed(made);
    EXPECT_NEAR(dimensions[0].value, length, kSmartOnDisk) << "the aligned dimension measures the line";
    EXPECT_NEAR(dimensions[1].value, run, kSmartOnDisk) << "the horizontal dimension measures the run";
    EXPECT_NEAR(dimensions[2].value, rise, kSmartOnDisk) << "the vertical dimension measures the rise";
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(dimensions[size_t(i)].points.size(), 2u);
        const QPointF p = dimensions[size_t(i)].points[0], q = dimensions[size_t(i)].points[1];
        EXPECT_NEAR(std::hypot(p.x() - a[0], p.y() - a[1]), 0, kSmartOnDisk)
            << i << ": not from the line's start";
        EXPECT_NEAR(std::hypot(q.x() - b[0], q.y() - b[1]), 0, kSmartOnDisk)
            << i << ": not to the line's end";
    }
    EXPECT_NEAR(dimensions[3].value, 2.0, kSmartOnDisk) << "the circle's diameter";
    EXPECT_NEAR(dimensions[4].value, 1.0, kSmartOnDisk) << "the half circle's radius";

    // The escaped dimension left no step: Undo takes the half circle's radius.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/undone.mvu", &dimensions));
    EXPECT_EQ(Subtypes(dimensions), (std::vector<int>{79, 77, 78, 95}))
        << "after Undo the drawing holds " << Listed(Subtypes(dimensions));

    const std::string kept = FilesFolder() + "/kept.mvu";
    ASSERT_TRUE(SaveAs(kept));
    ASSERT_TRUE(ReopenIn(kept));
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/reopened.mvu", &dimensions));
    EXPECT_EQ(Subtypes(dimensions), (std::vector<int>{79, 77, 78, 95}))
        << "opened again, the drawing holds " << Listed(Subtypes(dimensions));
}
