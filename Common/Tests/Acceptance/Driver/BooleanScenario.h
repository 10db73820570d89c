// The fixture of the Boolean and split scenarios: a drawing of red 2-inch cubes seen from the top (x to
// the right, y up), the cells of the Solid Utils flyout, and points on the screen found from the box the
// reds fill. Header only.
#pragma once

#include "Acceptance/Driver/BlendScenario.h"

#include <QFile>

#include <cmath>
#include <cstdlib>

#include <string>
#include <vector>

namespace Acceptance {

class BooleanScenario : public BlendScenario {
protected:
    // Starts the program with a copy of the shipped drawing, chooses the View menu's items (to fit the
    // drawing, and to zoom out where the fitted drawing reaches under the tool bar) and waits until its
    // solids show still, their reds' box as wide against its height as `aspect` says (within 5 %); that
    // box in `box`.
    bool OpenRedDrawing(const std::string& fixture, double aspect, QRect* box,
                        const std::vector<std::string>& zooms = {"Zoom to Fit", "Zoom Out"}) {
        const std::string drawing = FilesFolder() + "/" + fixture;
        QImage still;
        if (!QFile::copy(QString::fromStdString(std::string(MORVELTA_TEST_DATA "/Solids/") + fixture),
                         QString::fromStdString(drawing)) ||
            !StartWithRedSolid(drawing, &still))
            return false;
        for (const std::string& item : zooms)
            if (!ChooseMenuItem("View", item))
                return false;
        const bool fitted = WaitForScreen(
            "the solids zoomed",
            [&](const QImage& screen) {
                const QRect reds = SolidsBox(screen);
                return reds.height() > 40 &&
                       std::abs(double(reds.width()) / reds.height() - aspect) < aspect / 20;
            },
            seconds(10));
        if (!fitted || !WaitForStillCone("the zoomed solids settled", &still))
            return false;
        *box = SolidsBox(still);
        return true;
    }

    // The box of the solids' reds: their height from all reds, their width from the rows of their upper
    // eighth, above the red x axis drawn from the origin.
    QRect SolidsBox(const QImage& screen) {
        const QRect all = BoxOfReds(screen, Area());
        const QRect band(Area().left(), all.top() + all.height() / 16, Area().width(), all.height() / 8);
        const QRect upper = BoxOfReds(screen, band);
        return QRect(upper.left(), all.top(), upper.width(), all.height());
    }

    // The Solid Utils flyout's cells, left to right.
    enum UtilsCell { Unite = 0, Subtract = 1, Intersect = 2, Trim = 3, Split = 4, Faces = 5 };
    // Picks the tool from the Solid Utils flyout and waits for its prompt. Its cell stands in the tool
    // bar's right column; the surface booleans' cell left of it shows a look-alike of the unite icon.
    bool PickUtilsTool(UtilsCell cell, const std::string& prompt) {
        TopWindow bar;
        if (!FindToolBar(&bar))
            return false;
        const QRect rightColumn(bar.frame.center().x(), bar.frame.top(), bar.frame.width() / 2 + 1,
                                bar.frame.height());
        return PickFlyoutCell({"BOOL_ADD_1PT", "BOOL_SUBTRACT_2PT", "BOOL_INTERSECT_3PT", "SOLID_TRIM",
                               "SOLID_SPLIT", "SOLID_FACES", "SOLID_THICKEN", "SOLID_LOFT"},
                              int(cell), 8, rightColumn) &&
               WaitForPrompt(prompt);
    }

    // The screen point of the drawing's point (x, y) seen from the top, where the box of reds spans the
    // model box from (x0, y0) to (x1, y1).
    static QPoint OnScreen(const QRect& box, double x0, double y0, double x1, double y1, double x, double y) {
        return QPoint(box.left() + int((x - x0) / (x1 - x0) * box.width()),
                      box.bottom() - int((y - y0) / (y1 - y0) * box.height()));
    }

    // Saves until no solid of the subtype is left and `count` solids of subtype `other` are.
    bool WaitForSavedWithout(const std::string& stem, int subtype, int other, int count,
                             std::vector<SolidVolume>* solids) {
        return WaitUntil(
            [&] {
                *solids = SaveAndRead(stem);
                return !solids->empty() && CountSubtype(*solids, subtype) == 0 &&
                       CountSubtype(*solids, other) == count;
            },
            seconds(20));
    }

    // The width of the reds' box on the screen once it has settled near the wanted width (within a tenth),
    // measured in a band across the upper eighth of the solids' box in `box`, above the axes drawn
    // through the origin.
    bool WaitForRedWidth(const std::string& label, const QRect& box, int wanted, int* width) {
        const QRect band(Area().left(), box.top() + box.height() / 16, Area().width(), box.height() / 8);
        return WaitForScreen(
            label,
            [&](const QImage& screen) {
                *width = BoxOfReds(screen, band).width();
                return std::abs(*width - wanted) <= wanted / 10;
            },
            seconds(20));
    }
};

} // namespace Acceptance
