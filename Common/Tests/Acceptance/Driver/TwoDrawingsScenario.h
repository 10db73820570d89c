// The fixture of the scenarios with two drawings open at once: the shipped drawing of three blue cubes
// and that of twelve red cones, both named on the command line (the cones last, so in front), and the
// two windows told apart on the screen by those colours. Header only: the drawings' folder is the
// scenario's.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Picture.h"

#include <QFile>

#include <cstdlib>
#include <string>

namespace Acceptance {

class TwoDrawingsScenario : public ConeScenario {
protected:
    // Copies both drawings into the files folder and starts the program with them.
    bool StartWithCubesAndCones() {
        cubesPath = FilesFolder() + "/cubes.mvu";
        conesPath = FilesFolder() + "/cones.mvu";
        return QFile::copy(MORVELTA_TEST_DATA "/Solids/ThreeCubes.mvu", QString::fromStdString(cubesPath)) &&
               QFile::copy(MORVELTA_TEST_DATA "/Solids/TwelveCones.mvu", QString::fromStdString(conesPath)) &&
               StartAndWait({cubesPath, conesPath}) && FindDrawingArea();
    }
    // Window > Tile Vertically, then waits until each of the two windows shows its own drawing; which
    // side shows which (the frame's choice) into conesArea and cubesArea, the screen then into `shown`.
    bool TileCubesAndCones(QImage* shown) {
        if (!ChooseMenuItem("Window", "Tile Vertically"))
            return false;
        // Side by side below the prompt bar; the tool bar covers the left edge of the left window.
        const QRect left(90, 140, 690, 1040), right(820, 140, 760, 1040);
        QImage tiled;
        if (!WaitForScreen(
                "tiled",
                [&](const QImage& s) {
                    return ShowsOwnDrawings(s, left, right) || ShowsOwnDrawings(s, right, left);
                },
                seconds(15), &tiled)) {
            Note("the tiled windows do not each show their own drawing");
            return false;
        }
        const bool conesLeft = ShowsOwnDrawings(tiled, left, right);
        conesArea = conesLeft ? left : right;
        cubesArea = conesLeft ? right : left;
        if (shown)
            *shown = tiled;
        return true;
    }

    // The blue of the cubes' lit and shaded faces, every other pixel of every other row counted.
    static int BluePixels(const QImage& screen, const QRect& region) {
        int count = 0;
        const QRect inside = region.translated(-screen.offset()).intersected(screen.rect());
        for (int y = inside.top(); y <= inside.bottom(); y += 2)
            for (int x = inside.left(); x <= inside.right(); x += 2) {
                const QRgb c = screen.pixel(x, y);
                count += qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 30;
            }
        return count;
    }
    // The box round the cubes' blue (empty when none shows).
    static QRect BlueBox(const QImage& screen, const QRect& region) {
        QRect box;
        const QRect inside = region.translated(-screen.offset()).intersected(screen.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb c = screen.pixel(x, y);
                if (qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 30)
                    box |= QRect(x, y, 1, 1);
            }
        return box.translated(screen.offset());
    }
    // Waits until the region shows the cubes as `seen` showed them: their blue within 5 % and its box within
    // 4 pixels each way. False, with what showed, when it does not come.
    bool WaitForSameCubes(const std::string& what, const QImage& seen, const QRect& region,
                          std::string* shown) {
        const QRect seenBox = BlueBox(seen, region);
        const int seenBlue = BluePixels(seen, region);
        int blue = 0;
        QRect box;
        const bool same = WaitForScreen(
            what,
            [&](const QImage& s) {
                blue = BluePixels(s, region);
                box = BlueBox(s, region);
                return std::abs(blue - seenBlue) < seenBlue / 20 &&
                       std::abs(box.left() - seenBox.left()) <= 4 &&
                       std::abs(box.right() - seenBox.right()) <= 4 &&
                       std::abs(box.top() - seenBox.top()) <= 4 &&
                       std::abs(box.bottom() - seenBox.bottom()) <= 4;
            },
            seconds(15));
        auto text = [](int n, const QRect& r) {
            return std::to_string(n) + " blue pixels in " + std::to_string(r.x()) + "," +
                   std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height());
        };
        if (shown)
            *shown = text(blue, box) + ", where " + text(seenBlue, seenBox) + " showed before";
        return same;
    }
    // The cones' reds, lit or in shadow.
    static int RedPixels(const QImage& screen, const QRect& region) {
        int count = 0;
        BoxOfReds(screen, region, 40, &count);
        return count;
    }
    // The cones' region shows cones and nothing of the cubes, the cubes' region the cubes and nothing of
    // the cones (the red of the axis icon and the blue of a title bar aside).
    static bool ShowsOwnDrawings(const QImage& screen, const QRect& cones, const QRect& cubes) {
        return RedPixels(screen, cones) > 5000 && BluePixels(screen, cones) < 50 &&
               BluePixels(screen, cubes) > 1000 && RedPixels(screen, cubes) < 500;
    }

    std::string cubesPath, conesPath;
    QRect conesArea, cubesArea;
};

} // namespace Acceptance
