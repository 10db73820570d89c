// The fixture of the aircraft pack's tool scenarios: a cell of the pack's palette (Window > View Palette)
// clicked, an item of the prompt bar's drop-down chosen with the mouse, and a point typed into the
// prompt bar's X, Y and Z fields.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace Acceptance {

class SailvaneScenario : public ConeScenario {
protected:
    // Clicks the cell with the icon on the pack's palette, opened first when it is hidden; false (with a
    // note) when it does not show.
    bool ClickPackCell(const std::string& icon) {
        QPoint cell;
        // The palette is the row that starts with the airfoil cell: a like icon elsewhere is not its cell.
        const auto find = [&] {
            const QImage now = desktop.Grab();
            QPoint first;
            if (!FindIcon(now, now.rect(), "SAIL_AIRFOIL", &first, false))
                return false;
            const QRect row(first.x() - 20, first.y() - 20, 16 * 40, 40);
            return FindIcon(now, row, icon, &cell, false);
        };
        // The menu item shows and hides the palette in turn: chosen only while it is hidden.
        if (!find() && (!ChooseMenuItem("Window", "View Palette") || !WaitUntil(find, seconds(10)))) {
            Note("no cell " + icon + " on the pack's palette");
            return false;
        }
        desktop.Click(cell.x(), cell.y());
        return true;
    }

    // Opens the drop-down that reads `shown` and chooses `item`; true once the bar reads the item.
    bool ChoosePromptOption(const std::string& shown, const std::string& item) {
        const std::set<unsigned long> before = WindowIds();
        QRect box;
        std::vector<TextLine> bar;
        if (!WaitUntil(
                [&] {
                    bar = ReadPromptBar();
                    return FindText(bar, shown, &box);
                },
                seconds(10))) {
            Note("the prompt bar shows no \"" + shown + "\": " + JoinText(bar));
            return false;
        }
        desktop.Glide(box.center().x(), box.center().y());
        desktop.Click(box.center().x(), box.center().y());
        TopWindow list;
        if (!WaitForNewWindow(before, &list)) {
            Note("the drop-down did not open");
            return false;
        }
        const std::vector<TextLine> items = ReadWindowText(list);
        QRect at;
        if (!FindText(items, item, &at)) {
            Note("the drop-down holds no \"" + item + "\": " + JoinText(items));
            return false;
        }
        desktop.Glide(at.center().x(), at.center().y());
        // The list takes a click once it follows the pointer: clicked again until it has gone.
        if (!WaitUntil(
                [&] {
                    desktop.Click(at.center().x(), at.center().y());
                    TopWindow still;
                    return !WaitForNewWindow(before, &still, milliseconds(300));
                },
                seconds(10))) {
            Note("the drop-down did not take the click on \"" + item + "\"");
            return false;
        }
        return WaitUntil([&] { return FindText(ReadPromptBar(), item, &box); }, seconds(10));
    }

    // A line by two clicks with the line tool, once the tool asks for its start.
    bool DrawLine(QPoint from, QPoint to) {
        if (!PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND") ||
            !WaitForPrompt("start point"))
            return false;
        const QImage before = desktop.Grab();
        desktop.Glide(from.x(), from.y());
        desktop.Click(from.x(), from.y());
        desktop.Glide(to.x(), to.y());
        desktop.Click(to.x(), to.y());
        const QRect along = QRect(from, to).normalized().adjusted(-3, -3, 3, 3);
        return WaitForScreen(
            "a line drawn", [&](const QImage& s) { return CountChanged(before, s, along) > 20; },
            seconds(10));
    }

    // Types the point into the X, Y and Z fields and confirms it with Enter.
    bool TypePoint(const std::string& x, const std::string& y, const std::string& z) {
        if (!TypeIntoField("X:", x, "Tab"))
            return false;
        desktop.Type(y);
        desktop.Key("Tab");
        desktop.Type(z);
        desktop.Key("Return");
        return true;
    }

    // A fence round the drawing window below the pack's palette (which floats over its top).
    void FenceBelowPackPalette() {
        const QRect around(Area().left() + 5, Area().top() + 160, Area().width() - 10, Area().height() - 165);
        desktop.Glide(around.left(), around.top());
        desktop.Press();
        desktop.Glide(around.right(), around.bottom(), 12);
        desktop.Release();
    }

    // The box of the circle that DrawTypedLineAndCircle leaves alone in the lower left quarter of the
    // drawing window: the pixels there that differ from its commonest colour.
    bool FindLowerLeftCircle(QRect* circle) {
        const QRect quarter(Area().left(), Area().center().y(), Area().width() / 2, Area().height() / 2);
        const bool found = WaitUntil(
            [&] {
                const QImage screen = desktop.Grab();
                const QRgb background = CommonColour(screen, quarter);
                *circle = QRect();
                for (int y = quarter.top(); y <= quarter.bottom(); ++y)
                    for (int x = quarter.left(); x <= quarter.right(); ++x)
                        if (!ColourNear(screen.pixel(x, y), background, 40))
                            *circle = circle->united(QRect(x, y, 1, 1));
                return circle->width() > 40 && std::abs(circle->width() - circle->height()) < 6;
            },
            seconds(10));
        if (!found)
            Note("no circle in the lower left quarter");
        return found;
    }
};

// A saved circle's centre and radius in the XY plane, from the box of its points.
struct CircleOnDisk {
    double cx = 0, cy = 0, radius = 0;
};

inline CircleOnDisk CircleOf(const std::vector<std::array<double, 3>>& points) {
    double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
    for (const auto& p : points)
        for (int k = 0; k < 2; ++k)
            low[k] = std::min(low[k], p[size_t(k)]), high[k] = std::max(high[k], p[size_t(k)]);
    return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (high[0] - low[0]) / 2};
}

} // namespace Acceptance
