// Two lines selected and put in a placed group with Edit > Group > Group; Object Info from the Window menu
// shows the group's placement. A new X typed for its origin and applied moves the saved group's origin to
// that X and both lines by the same distance along X, their Y and Z kept; Edit > Undo puts the lines back.
#include "Acceptance/Driver/PlacedGroupScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

const QRgb kGreen = qRgb(0, 160, 0);

} // namespace

class GroupPositionScenario : public PlacedGroupScenario {
protected:
    bool SavedGroup(const std::string& name, std::vector<double>* placement, std::vector<Curve>* curves) {
        return SavedPlacedGroup(name, 3, placement, curves);
    }
    // Whether the curves are the first curves moved `dx` along X alone.
    static bool MovedAlongX(const std::vector<Curve>& first, const std::vector<Curve>& now, double dx) {
        return CurvesMappedBy(first, now, [&](const Point& p) { return Point{p[0] + dx, p[1], p[2]}; });
    }
};

TEST_F(GroupPositionScenario, ObjectInfoGroupPosition) {
    const std::string drawing = FilesFolder() + "/lines.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/TwoLines.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(WaitForScreen(
        "both lines shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kBlue) > 20 && CountColour(s, Area(), kGreen) > 20;
        },
        seconds(15)));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "the lines selected", [&](const QImage& s) { return CountColour(s, Area(), kRed) > 40; },
        seconds(10)));
    ASSERT_TRUE(ChooseSubMenuItem("Edit", "Group", "Group"));
    std::vector<double> placement;
    std::vector<Curve> grouped;
    ASSERT_TRUE(WaitUntil([&] { return SavedGroup("grouped", &placement, &grouped); }, seconds(20)))
        << "Edit > Group > Group made no placed group";
    ASSERT_EQ(grouped.size(), 2u) << "the two lines are the group's members";

    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    const std::string typedX = std::to_string(int(std::lround(placement[0])) + 3);
    const double dx = std::stod(typedX) - placement[0];
    ASSERT_TRUE(TypeIntoPlacementRow(dialog, 0, typedX, "the origin's X field"));
    ClickObjectInfoApply(dialog);

    std::vector<double> moved;
    std::vector<Curve> curves;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return SavedGroup("moved", &moved, &curves) && std::fabs(moved[0] - std::stod(typedX)) < 1e-9;
        },
        seconds(20)))
        << "the saved group's origin X is " << (moved.empty() ? 0 : moved[0]) << ", " << typedX << " typed";
    ASSERT_EQ(moved.size(), 9u);
    EXPECT_NEAR(moved[1], placement[1], 1e-9) << "the origin's Y stays";
    EXPECT_NEAR(moved[2], placement[2], 1e-9) << "the origin's Z stays";
    for (int k = 3; k < 9; ++k)
        EXPECT_NEAR(moved[k], placement[k], 1e-9) << "placement value " << k << " changed by a move";
    EXPECT_TRUE(MovedAlongX(grouped, curves, dx)) << "the lines did not move by " << dx << " along X alone";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<double> undone;
    EXPECT_TRUE(
        WaitUntil([&] { return SavedGroup("undone", &undone, &curves) && MovedAlongX(grouped, curves, 0); },
                  seconds(20)))
        << "after Undo the lines are not where they were grouped";
}
