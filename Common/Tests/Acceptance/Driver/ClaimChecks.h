// Judging a cone scenario's claim on disk and on the screen: the cones of the drawing as saved, and the box
// the cone covers in the drawing window, so that the sizes typed and the points clicked can be compared
// with what the program made of them.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Acceptance {

// The volume of a cone of base semi-axes a and b (a circle when they are equal) and the height.
inline double EllipticConeVolume(double a, double b, double height) {
    return kPi * a * b * height / 3;
}

// The angle in degrees between the directions (x, y) and (ax, ay).
inline double DegreesBetween(double x, double y, double ax, double ay) {
    return std::acos(std::clamp((x * ax + y * ay) / std::hypot(x, y) / std::hypot(ax, ay), -1.0, 1.0)) * 180 /
           kPi;
}

// A saved curve's derivative along coordinate `axis` at its point `at` of points evenly along it, from
// five points going `step` (1 from the start, -1 from the end) to the fourth order, in units of the
// spacing; the direction of travel either way.
inline double EndDerivative(const std::vector<std::array<double, 3>>& points, int at, int step, int axis) {
    const auto q = [&](int k) { return points[size_t(at + k * step)][size_t(axis)]; };
    return (-25 * q(0) + 48 * q(1) - 36 * q(2) + 16 * q(3) - 3 * q(4)) * step;
}

// Whether a window opened since `before` beside the menu `menu` (a sub-menu, as a window of its own) shows
// `word`, read in one line with the entry it opened from (a word alone reads poorly); its box in `entry`.
inline bool SubMenuShows(Desktop& desktop, const std::set<unsigned long>& before, const QRect& menu,
                         const std::string& word, QRect* entry) {
    for (const TopWindow& window : desktop.Windows())
        if (!before.count(window.id) && window.frame.left() >= menu.right() - 4) {
            const QRect around(menu.left(), window.frame.top() - 6, window.frame.right() - menu.left() + 10,
                               window.frame.height() + 12);
            return FindText(ReadText(desktop.Grab(around), around, true), word, entry);
        }
    return false;
}

class ConeClaimScenario : public ConeScenario {
protected:
    // Saves the drawing as `<name>.mvu` in the files folder and gives its cones (subtypes 160 to 162), in
    // the drawing's order; false (with a note) when it cannot be saved or read.
    bool SavedCones(const std::string& name, std::vector<SolidVolume>* cones) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids)) {
            Note("the drawing could not be saved and read as " + path);
            return false;
        }
        cones->clear();
        for (const SolidVolume& solid : solids)
            if (solid.subtype >= 160 && solid.subtype <= 162)
                cones->push_back(solid);
        return true;
    }

    // The box of the shaded cone within 400 pixels of the drawing window's middle, once the picture holds
    // still: the columns holding more than 10 pixels that are neither the background nor green above their
    // blue by more than 40 (the axis icon's upright line), and the rows holding more than 10 of them that
    // are not red above their blue either (the axis icon's level line; the selection's red outline is then
    // left out at the top and bottom, a pixel each). The axis icon's small letters hold fewer. The cone as
    // the view shows it.
    QRect StillConeBox(const std::string& label) {
        QImage still;
        WaitForStillCone(label, &still);
        const QRect middle = Area().intersected(QRect(Area().center() - QPoint(400, 400), QSize(800, 800)));
        const QRgb background = CommonColour(still, QRect(Area().topLeft(), QSize(80, 80)));
        std::vector<int> rows(size_t(middle.height()), 0), columns(size_t(middle.width()), 0);
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x) {
                const QRgb pixel = still.pixel(QPoint(x, y) - still.offset());
                if (ColourNear(pixel, background, 8) || qGreen(pixel) - qBlue(pixel) > 40)
                    continue;
                ++columns[size_t(x - middle.left())];
                if (qRed(pixel) - qBlue(pixel) <= 40)
                    ++rows[size_t(y - middle.top())];
            }
        auto span = [](const std::vector<int>& counts, int* first, int* last) {
            *first = -1;
            for (int i = 0; i < int(counts.size()); ++i)
                if (counts[size_t(i)] > 10) {
                    if (*first < 0)
                        *first = i;
                    *last = i;
                }
            return *first >= 0;
        };
        int top = 0, bottom = 0, left = 0, right = 0;
        if (!span(rows, &top, &bottom) || !span(columns, &left, &right))
            return QRect();
        return QRect(QPoint(middle.left() + left, middle.top() + top),
                     QPoint(middle.left() + right, middle.top() + bottom));
    }
};

} // namespace Acceptance
