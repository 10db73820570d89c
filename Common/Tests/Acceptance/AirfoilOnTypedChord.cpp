// The pack's airfoil tool (its cell on the palette of Window > View Palette): "Front" chosen on the
// prompt bar's drop-down, the chord's ends typed as X, Y, Z (0, 0, 0) and (10, 0, 0) (inches, the unit
// of a new drawing), and NACA 2412 confirmed on the Airfoil Wizard's equation page. The saved drawing holds
// two B-splines of chord 10 in the x-z plane (1e-6 off it), both starting at the origin, the
// upper one bulging toward +z and the lower one toward -z, and leaving the leading edge along one line in
// opposite directions (their start slope handles, 1e-6); Escape takes the tool's name off the prompt bar;
// one Undo removes both; the drawing saved before
// the Undo, opened again, holds them still.
#include "SailvaneScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// A through-point B-spline's vertices end with its two slope handles: the start handle's direction from
// the first point.
std::array<double, 3> StartHandleDirection(const std::vector<std::array<double, 3>>& vertices) {
    const size_t n = vertices.size();
    const auto& start = vertices[0];
    const auto& handle = vertices[n - 2];
    return {handle[0] - start[0], handle[1] - start[1], handle[2] - start[2]};
}

} // namespace

TEST_F(SailvaneScenario, AirfoilOnTypedChord) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(ClickPackCell("SAIL_AIRFOIL"));
    ASSERT_TRUE(WaitForPrompt("Pick the leading edge")) << "the airfoil tool did not ask for its chord";

    // The plane: Front (the x-z plane) from the drop-down, which shows the work plane at first.
    ASSERT_TRUE(ChoosePromptOption("Work", "Front"));
    ASSERT_TRUE(WaitForPrompt("Pick the leading edge"));

    // The two ends typed, each confirmed with Enter.
    ASSERT_TRUE(TypePoint("0", "0", "0"));
    ASSERT_TRUE(TypePoint("10", "0", "0"));
    TopWindow wizard;
    ASSERT_TRUE(WaitForWindow("Airfoil Wizard", &wizard)) << "the two points opened no wizard";
    ASSERT_TRUE(WaitUntil([&] { return ClickText("the equation tab", wizard.frame, "NACA"); }, seconds(10)))
        << "no equation tab";
    ASSERT_TRUE(WaitUntil(
        [&] {
            QRect box;
            return FindText(ReadWindowText(wizard), "2412", &box);
        },
        seconds(10)))
        << "the equation page does not offer 2412";
    Keep("the wizard's equation page", desktop.Grab());
    const QPoint ok(wizard.frame.left() + wizard.frame.width() * 177 / 500,
                    wizard.frame.top() + wizard.frame.height() * 271 / 288);
    desktop.Click(ok.x(), ok.y());
    ASSERT_TRUE(
        WaitUntil([&] { return !WaitForWindow("Airfoil Wizard", &wizard, milliseconds(100)); }, seconds(10)));
    ASSERT_TRUE(WaitForPrompt("Pick the leading edge")) << "the tool does not ask for the next chord";
    Keep("the section placed", desktop.Grab());
    // Escape ends the tool and takes its name off the prompt bar.
    desktop.Key("Escape");
    EXPECT_TRUE(WaitUntil(
        [&] {
            QRect box;
            const std::vector<TextLine> bar = ReadPromptBar();
            return FindText(bar, "Select", &box) && !FindText(bar, "Airfoil", &box);
        },
        seconds(10)))
        << "Escape left the airfoil tool on the prompt bar: " << JoinText(ReadPromptBar());
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    const std::string placed = FilesFolder() + "/airfoil.mvu";
    ASSERT_TRUE(SaveAs(placed));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(placed, &curves) && curves.size() == 2; }, seconds(20)))
        << curves.size() << " curves saved";
    const auto check = [&](const std::vector<Curve>& sides, const std::string& which) {
        ASSERT_EQ(sides.size(), 2u) << which;
        double bulge[2] = {0, 0};
        for (int s = 0; s < 2; ++s) {
            const Curve& side = sides[size_t(s)];
            EXPECT_EQ(side.kind, 17) << which;
            ASSERT_GE(side.vertices.size(), 5u) << which;
            for (const auto& p : side.points) {
                EXPECT_NEAR(p[1], 0, 1e-6) << which << ": off the x-z plane";
                bulge[s] = s == 0 ? std::max(bulge[s], p[2]) : std::min(bulge[s], p[2]);
            }
            const auto& start = side.vertices[0];
            EXPECT_NEAR(std::hypot(start[0], start[1], start[2]), 0, 1e-6) << which << ": the leading edge";
            // The last through point: the trailing edge, 10 along x (a side of a cambered section ends
            // within 0.02 % of the chord of it).
            const auto& end = side.vertices[side.vertices.size() - 3];
            EXPECT_NEAR(end[0], 10, 0.002) << which;
            EXPECT_NEAR(end[2], 0, 0.015) << which;
        }
        // 12 % thick with 2 % camber, on a chord of 10: the upper side 0.78 above the chord near its
        // third, the lower side 0.42 below it (at the eleven points along each).
        EXPECT_NEAR(bulge[0], 0.784, 0.01) << which << ": the upper side";
        EXPECT_NEAR(bulge[1], -0.422, 0.01) << which << ": the lower side";
        const auto u = StartHandleDirection(sides[0].vertices), l = StartHandleDirection(sides[1].vertices);
        const double cross =
            std::hypot(u[1] * l[2] - u[2] * l[1], u[2] * l[0] - u[0] * l[2], u[0] * l[1] - u[1] * l[0]);
        const double lu = std::hypot(u[0], u[1], u[2]), ll = std::hypot(l[0], l[1], l[2]);
        ASSERT_GT(lu * ll, 0) << which;
        EXPECT_NEAR(cross / (lu * ll), 0, 1e-6) << which << ": the sides leave the leading edge on two lines";
        EXPECT_LT(u[0] * l[0] + u[1] * l[1] + u[2] * l[2], 0) << which;
    };
    check(curves, "placed");

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    std::vector<Curve> left;
    ASSERT_TRUE(ReadCurves(undone, &left));
    EXPECT_TRUE(left.empty()) << left.size() << " curves after one Undo";

    ASSERT_TRUE(OpenFile(placed));
    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[airfoil.mvu", &frame)) << "the saved drawing did not open";
    const std::string reopened = FilesFolder() + "/reopened.mvu";
    ASSERT_TRUE(SaveAs(reopened));
    std::vector<Curve> again;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(reopened, &again) && again.size() == 2; }, seconds(20)));
    check(again, "reopened");
}
