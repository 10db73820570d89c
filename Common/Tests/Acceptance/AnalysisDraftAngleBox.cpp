// A slab drawn as a rectangle in the top view is a box along Z. Measure > Analysis Display > Draft Angle
// over it colours it against the Z axis from the legend's strip: with the view turned to show the top and
// a side, the top takes the colour of the strip's top row and the side that of its middle row; turned on
// to show the bottom, the bottom takes the colour of row 0. Closing the legend ends the plot.
#include "Acceptance/Driver/ConeScenario.h"

#include <QColor>

using namespace Acceptance;

namespace {

// A strongly coloured pixel's hue, -1 for greys, whites, blacks and dim pixels.
int HueOf(QRgb pixel) {
    const QColor colour(pixel);
    return colour.hsvSaturation() > 150 && colour.value() > 60 ? colour.hsvHue() : -1;
}

// Pixels of the area within 25 degrees of the hue, however the lighting darkens them.
int CountHue(const QImage& screen, const QRect& area, int hue) {
    int count = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int h = HueOf(screen.pixel(x, y));
            if (h >= 0) {
                const int apart = std::abs(h - hue) % 360;
                count += std::min(apart, 360 - apart) <= 25;
            }
        }
    return count;
}

// The hues of the legend strip's top, middle and bottom rows: the strip is the column of the legend with
// the most strongly coloured pixels.
struct Strip {
    int top = -1, middle = -1, bottom = -1;
};
Strip ReadStrip(const QImage& screen, const QRect& legend) {
    const QRect inside = legend.intersected(screen.rect());
    int column = -1, most = 0;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        int count = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            count += HueOf(screen.pixel(x, y)) >= 0;
        if (count > most) {
            most = count;
            column = x;
        }
    }
    Strip strip;
    if (column < 0 || most < 50)
        return strip;
    int first = -1, last = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        if (HueOf(screen.pixel(column, y)) >= 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    strip.top = HueOf(screen.pixel(column, first + 1));
    strip.bottom = HueOf(screen.pixel(column, last - 1));
    strip.middle = HueOf(screen.pixel(column, (first + last) / 2));
    return strip;
}

class DraftBoxScenario : public ConeScenario {
protected:
    // Turns the view about the screen's X axis by the angle, with the rotate tool's X field.
    bool Turn(const std::string& degrees) {
        // The Select tool first ends the tool before; the flyout may be slow to open on a busy machine.
        if (!ClickToolBarIcon("SELECT_TOOL"))
            return false;
        bool picked = false;
        for (int attempt = 0; attempt < 3 && !picked; ++attempt)
            picked = PickFromFlyout({"VIEW_ROTATE", "VIEW_PAN"}, "VIEW_ROTATE");
        if (!picked || !WaitForPrompt("Drag to rotate"))
            return false;
        const QImage before = desktop.Grab();
        if (!WaitUntil([&] { return TypeIntoField("X angle:", degrees); }, seconds(10)))
            return false;
        return WaitForScreen(
            "turned by " + degrees,
            [&](const QImage& screen) { return ConeShapeChanged(before, screen) > 500; }, seconds(10));
    }

    // Selects the box by a click on it and opens the draft plot; its legend and the hues of its strip.
    bool Plot(TopWindow* legend, Strip* strip) {
        if (!ClickToolBarIcon("SELECT_TOOL"))
            return false;
        desktop.Click(Area().center().x(), Area().center().y());
        const std::set<unsigned long> windows = WindowIds();
        if (!ChooseSubMenuItem("Measure", "Analysis Display", "Draft Angle") ||
            !WaitForNewWindow(windows, legend))
            return false;
        return WaitForScreen(
            "legend strip",
            [&](const QImage& screen) {
                *strip = ReadStrip(screen, legend->frame);
                return strip->top >= 0 && strip->middle >= 0 && strip->bottom >= 0;
            },
            seconds(10));
    }

    // Escape in the legend closes it.
    bool Close(const TopWindow& legend) {
        desktop.Click(legend.frame.left() + 12, legend.frame.top() + 150);
        desktop.Key("Escape");
        return WaitUntil([&] { return !WindowIds().count(legend.id); }, seconds(10));
    }
};

} // namespace

TEST_F(DraftBoxScenario, AnalysisDraftAngleBox) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());

    // The slab: four corners of a rectangle in the top view and Enter.
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT", "CONEUIO_2PT", "CONEUIO_1PT"}, "SOLID_SLAB"));
    ASSERT_TRUE(WaitForPrompt("outline"));
    const QPoint centre = Area().center();
    const QPoint corners[4] = {centre + QPoint(-120, -80), centre + QPoint(120, -80),
                               centre + QPoint(120, 80), centre + QPoint(-120, 80)};
    for (const QPoint& corner : corners) {
        desktop.Glide(corner.x(), corner.y());
        desktop.Click(corner.x(), corner.y());
    }
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(20)))
        << "no slab was made";

    // Seen from above and in front: its top and a side.
    ASSERT_TRUE(Turn("-60"));
    int box = 0;
    ASSERT_TRUE(WaitForCone(
        "box from above", [](int n) { return n >= 3000; }, &box))
        << "the box shows as " << box << " pixels";
    TopWindow legend;
    Strip strip;
    ASSERT_TRUE(Plot(&legend, &strip)) << "no draft legend with a coloured strip";
    ASSERT_NE(strip.top, strip.bottom) << "the strip is one colour";
    int top = 0, middle = 0, bottom = 0;
    EXPECT_TRUE(WaitForScreen(
        "draft colours from above",
        [&](const QImage& screen) {
            top = CountHue(screen, Area(), strip.top);
            middle = CountHue(screen, Area(), strip.middle);
            bottom = CountHue(screen, Area(), strip.bottom);
            return top > box / 5 && middle > box / 10 && bottom < box / 50;
        },
        seconds(30)))
        << "of the box's " << box << " pixels " << top << " take the top row's hue " << strip.top << ", "
        << middle << " the middle row's " << strip.middle << " and " << bottom << " row 0's " << strip.bottom;
    ASSERT_TRUE(Close(legend)) << "the legend stayed";
    EXPECT_TRUE(WaitForScreen(
        "colours gone", [&](const QImage& screen) { return CountHue(screen, Area(), strip.top) < box / 50; },
        seconds(30)))
        << "the top keeps the plot's colour after the legend closed";

    // Turned on as far again, to below and in front: the bottom and a side.
    ASSERT_TRUE(Turn("-60"));
    ASSERT_TRUE(Plot(&legend, &strip));
    EXPECT_TRUE(WaitForScreen(
        "draft colours from below",
        [&](const QImage& screen) {
            top = CountHue(screen, Area(), strip.top);
            middle = CountHue(screen, Area(), strip.middle);
            bottom = CountHue(screen, Area(), strip.bottom);
            return bottom > box / 5 && middle > box / 10 && top < box / 50;
        },
        seconds(30)))
        << "from below " << bottom << " pixels take row 0's hue " << strip.bottom << ", " << middle
        << " the middle row's and " << top << " the top row's";
    EXPECT_TRUE(Close(legend)) << "the legend stayed";
}
