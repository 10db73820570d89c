// A drawing of two lines held by a flat placed group, its origin at their middle; a click on a line selects
// the group and Object Info from the Window menu shows its placement. A new X scale typed and applied is
// the saved group's X factor, its Y factor, origin and angle kept, and both lines are stretched along X
// about the origin by that factor, their Y and Z kept; Edit > Undo puts the lines and the factor back.
#include "Acceptance/Driver/PlacedGroupScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

const QRgb kGroupGreen = qRgb(0, 160, 0);

} // namespace

class GroupFlatPlacementScenario : public PlacedGroupScenario {
protected:
    bool SavedFlatGroup(const std::string& name, std::vector<double>* placement, std::vector<Curve>* curves) {
        return SavedPlacedGroup(name, 2, placement, curves);
    }
    // Whether the curves are the first curves stretched `factor` times along X away from `originX`.
    static bool StretchedAlongX(const std::vector<Curve>& first, const std::vector<Curve>& now,
                                double originX, double factor) {
        return CurvesMappedBy(first, now, [&](const Point& p) {
            return Point{originX + factor * (p[0] - originX), p[1], p[2]};
        });
    }
};

TEST_F(GroupFlatPlacementScenario, ObjectInfoGroup2DPlacement) {
    const std::string drawing = FilesFolder() + "/grouped.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/FlatGroupLines.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QImage shown;
    ASSERT_TRUE(WaitForScreen(
        "both lines shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kBlue) > 20 && CountColour(s, Area(), kGroupGreen) > 20;
        },
        seconds(15), &shown));
    // The blue line runs across the top of the group: a click on its middle picks the group.
    const int row = BusiestRow(shown, Area(), kBlue);
    const QRect blue = BoxOfColour(shown, QRect(Area().left(), row - 3, Area().width(), 7), kBlue);
    ASSERT_GT(blue.width(), 40) << "the blue line is not found across the drawing";
    desktop.Glide(blue.center().x(), row);
    desktop.Click(blue.center().x(), row);
    ASSERT_TRUE(WaitForScreen(
        "the group selected",
        [&](const QImage& s) { return CountColour(s, Area(), kRed) > blue.width() / 2; }, seconds(10)))
        << "a click on the blue line selects nothing";

    std::vector<double> placement;
    std::vector<Curve> first;
    ASSERT_TRUE(SavedFlatGroup("opened", &placement, &first));
    ASSERT_EQ(first.size(), 2u) << "the two lines are the group's members";

    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    const std::string typed = "2.5";
    const double factor = std::stod(typed) / placement[3];
    ASSERT_TRUE(TypeIntoPlacementRow(dialog, 1, typed, "the X scale field"));
    ClickObjectInfoApply(dialog);

    std::vector<double> scaled;
    std::vector<Curve> curves;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return SavedFlatGroup("scaled", &scaled, &curves) &&
                   std::fabs(scaled[3] - std::stod(typed)) < 1e-9;
        },
        seconds(20)))
        << "the saved group's X factor is " << (scaled.empty() ? 0 : scaled[3]) << ", " << typed << " typed";
    ASSERT_EQ(scaled.size(), 9u);
    for (int k : {0, 1, 2, 4, 5, 6, 7, 8})
        EXPECT_NEAR(scaled[k], placement[k], 1e-9) << "placement value " << k << " changed by an X scale";
    EXPECT_TRUE(StretchedAlongX(first, curves, placement[0], factor))
        << "the lines are not stretched " << factor << " times along X about the origin";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<double> undone;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return SavedFlatGroup("undone", &undone, &curves) && std::fabs(undone[3] - placement[3]) < 1e-9 &&
                   StretchedAlongX(first, curves, placement[0], 1);
        },
        seconds(20)))
        << "after Undo the group's X factor is " << (undone.empty() ? 0 : undone[3])
        << " or its lines are not where they were";
}
