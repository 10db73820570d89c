// Two lines selected and put in a placed group with Edit > Group > Group; Object Info from the Window menu
// shows the group's placement. A new X typed for its origin and applied moves the saved group's origin to
// that X and both lines by the same distance along X, their Y and Z kept; Edit > Undo puts the lines back.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

const QRgb kGreen = qRgb(0, 160, 0);

} // namespace

class GroupPositionScenario : public ConeScenario {
protected:
    // The saved drawing's one placed group (its origin, scale and angles) and its curves; false (with a
    // note) when it holds not exactly one placed group.
    bool SavedGroup(const std::string& name, std::vector<double>* placement, std::vector<Curve>* curves) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<EntityContents> read;
        if (!SaveAs(path) || !ReadDrawingContents(path, &read) || !ReadCurves(path, curves))
            return false;
        int groups = 0;
        for (const EntityContents& entity : read)
            if (entity.kind == 22 && entity.values.size() == 9) {
                *placement = entity.values;
                ++groups;
            }
        if (groups != 1)
            Note(path + " holds " + std::to_string(groups) + " placed groups");
        return groups == 1;
    }
    // Whether every point of the curves lies `dx` along X from the same point of the first curves (the
    // reader gives six decimals).
    static bool MovedAlongX(const std::vector<Curve>& first, const std::vector<Curve>& now, double dx) {
        if (first.size() != now.size() || first.empty())
            return false;
        for (size_t c = 0; c < first.size(); ++c) {
            if (first[c].points.size() != now[c].points.size())
                return false;
            for (size_t i = 0; i < first[c].points.size(); ++i) {
                const auto& a = first[c].points[i];
                const auto& b = now[c].points[i];
                if (std::fabs(b[0] - a[0] - dx) > 1e-5 || std::fabs(b[1] - a[1]) > 1e-5 ||
                    std::fabs(b[2] - a[2]) > 1e-5)
                    return false;
            }
        }
        return true;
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
    // The rows' labels stand above their edits, the first edit of a row at its left, a little over half a
    // row's pitch below the label's top.
    QRect origin, scale;
    ASSERT_TRUE(WaitUntil([&] { return FindLabel(dialog, "Rotation Origin", &origin); }, seconds(10)));
    ASSERT_TRUE(FindLabel(dialog, "Scale", &scale));
    const int pitch = scale.top() - origin.top();
    ASSERT_GT(pitch, origin.height()) << "the scale row stands below the origin row";
    const QPoint xField(origin.left() + pitch / 3, origin.top() + pitch * 30 / 52);
    const std::string typedX = std::to_string(int(std::lround(placement[0])) + 3);
    const double dx = std::stod(typedX) - placement[0];
    ASSERT_TRUE(TypeIntoFieldAt(xField, QRect(origin.left() - 4, origin.bottom() + 2, pitch, pitch * 2 / 3),
                                typedX, "the origin's X field"));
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
