// The fixture of the scenarios on the shipped drawing of two lines, a blue one and a green one: the
// program started with the drawing opened, and both lines selected. Header only.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <string>

namespace Acceptance {

class TwoLinesScenario : public ConeScenario {
protected:
    static constexpr QRgb kLineGreen = qRgb(0, 160, 0);

    // Starts the program, opens a copy of the drawing and waits until both lines show in their colours.
    bool OpenTwoLines() {
        const std::string drawing = FilesFolder() + "/lines.mvu";
        if (!QFile::copy(MORVELTA_TEST_DATA "/Model/TwoLines.mvu", QString::fromStdString(drawing)))
            return false;
        return StartAndWait() && FindDrawingArea() && OpenFile(drawing) &&
               WaitForScreen(
                   "both lines shown", [&](const QImage& s) { return BothLinesShown(s); }, seconds(10));
    }
    // Edit > Select All, and wait until the lines show selected.
    bool SelectBothLines() {
        return ChooseMenuItem("Edit", "Select All") &&
               WaitForScreen(
                   "the lines selected", [&](const QImage& s) { return CountColour(s, Area(), kRed) > 40; },
                   seconds(10));
    }
    // Both lines in their own colours: neither is selected.
    bool BothLinesShown(const QImage& s) {
        return CountColour(s, Area(), kBlue) > 20 && CountColour(s, Area(), kLineGreen) > 20;
    }
};

} // namespace Acceptance
