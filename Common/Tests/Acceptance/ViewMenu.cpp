// The View menu names every standard view once, under its own name, and checks the view the window
// shows (its title says which). Each view chosen from it shows the world's axes as that view looks at
// them: the axis icon's X, Y and Z lines, drawn from the origin to the axes' unit points, are found by
// their colours, and where each line's far half lands on the screen (from its pixels' middle, as a part
// of the top view's line length) is where the view's projection puts that unit point.
#include "Acceptance/Driver/Scenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// A unit axis point as a view projects it, across (right) and down the screen, in axis lengths.
struct AxisLanding {
    double across, down;
};

// Each standard view's projection of the world's X, Y and Z unit points; the isometric view looks from
// the right, front and top.
struct ViewAxes {
    const char* view;
    AxisLanding x, y, z;
};
const double kIsoAcross = std::sqrt(0.5), kIsoDown = std::sqrt(1.0 / 6), kIsoUp = std::sqrt(2.0 / 3);
const ViewAxes kViewAxes[] = {
    {"Front", {1, 0}, {0, 0}, {0, -1}},
    {"Right", {0, 0}, {1, 0}, {0, -1}},
    {"Left", {0, 0}, {-1, 0}, {0, -1}},
    {"Back", {-1, 0}, {0, 0}, {0, -1}},
    {"Bottom", {-1, 0}, {0, -1}, {0, 0}},
    {"Isometric", {kIsoAcross, kIsoDown}, {kIsoAcross, -kIsoDown}, {0, -kIsoUp}},
    {"Top", {1, 0}, {0, -1}, {0, 0}},
};
// The lines' letters and ends move their middles by some tenth of a line.
constexpr double kAxisTolerance = 0.12;

// The axis icon's colours: X red, Y green, Z blue.
constexpr QRgb kAxisGreen = qRgb(0, 160, 0);

} // namespace

TEST_F(Scenario, ViewMenu) {
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    EXPECT_NE(frame.title.find("--Top]"), std::string::npos) << frame.title;
    QRect menu;
    const std::vector<TextLine> items = OpenMenu("View", &menu);
    ASSERT_FALSE(items.empty());
    const QImage screen = Look("View menu");
    for (const char* view : {"Top", "Front", "Right", "Left", "Back", "Bottom", "Isometric"}) {
        int count = 0;
        for (const TextLine& line : items) {
            const std::string words = Simplified(line.text);
            // The name and its shortcut, with the check mark read or not.
            count += Reads(line.text, view) && words.size() <= Simplified(view).size() + 8 ? 1 : 0;
        }
        EXPECT_EQ(count, 1) << "\"" << view << "\" shows " << count
                            << " times in the View menu, which reads:\n"
                            << JoinText(items);
    }
    // The check mark stands left of the view's name: dark pixels in the menu's margin on its line.
    auto markInk = [&](const char* view) {
        QRect line;
        if (!FindText(items, view, &line))
            return -1;
        const QRect margin(menu.left() + 2, line.top() - 2, 22, line.height() + 4);
        return CountColour(screen, margin, qRgb(0, 0, 0), 90);
    };
    const int top = markInk("Top");
    EXPECT_GT(top, markInk("Front") + 8) << "the View menu does not check Top, the view the window shows";
    EXPECT_GT(top, markInk("Bottom") + 8) << "the View menu does not check Top, the view the window shows";
    desktop.Key("Escape");

    // The top view's icon gives the origin (where its level X line and its upright Y line meet) and the
    // half length of a line.
    const QRect area = DrawingArea(frame);
    const QImage fromTop = Look("the axes from the top");
    const ColourSpread topX = SpreadOfColour(fromTop, area, kRed),
                       topY = SpreadOfColour(fromTop, area, kAxisGreen, 60);
    ASSERT_GT(topX.count, 50);
    ASSERT_GT(topY.count, 50);
    const QPointF origin(topY.x, topX.y);
    const double half = topX.x - origin.x();
    ASSERT_GT(half, 20) << "the top view's X line is " << half * 2 << " pixels long";
    for (const ViewAxes& expected : kViewAxes) {
        ASSERT_TRUE(ChooseMenuItem("View", expected.view));
        ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow(std::string("--") + expected.view, nullptr); },
                              seconds(10)))
            << "the window's title does not name the view " << expected.view;
        QImage shown;
        const ColourSpread* lines[3] = {nullptr, nullptr, nullptr};
        ColourSpread x, y, z;
        // The view is drawn once its axis lines stand where it puts them.
        const AxisLanding* wanted[3] = {&expected.x, &expected.y, &expected.z};
        auto landed = [&](const ColourSpread& line, const AxisLanding& at) {
            const double across = line.count ? (line.x - origin.x()) / half : 0;
            const double down = line.count ? (line.y - origin.y()) / half : 0;
            return std::abs(across - at.across) <= kAxisTolerance &&
                   std::abs(down - at.down) <= kAxisTolerance;
        };
        const bool held = WaitForScreen(
            std::string("the axes in the view ") + expected.view,
            [&](const QImage& screen) {
                x = SpreadOfColour(screen, area, kRed);
                y = SpreadOfColour(screen, area, kAxisGreen, 60);
                z = SpreadOfColour(screen, area, kBlue, 60);
                lines[0] = &x, lines[1] = &y, lines[2] = &z;
                for (int i = 0; i < 3; ++i)
                    if (!landed(*lines[i], *wanted[i]))
                        return false;
                return true;
            },
            seconds(10), &shown);
        std::string found;
        for (int i = 0; i < 3; ++i)
            found += std::string(" ") + "XYZ"[i] + " at (" +
                     std::to_string((lines[i]->x - origin.x()) / half) + ", " +
                     std::to_string((lines[i]->y - origin.y()) / half) + ")";
        EXPECT_TRUE(held) << "in the view " << expected.view << " the axes' far halves land at" << found;
    }
}
