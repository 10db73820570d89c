// The fixture of the scenarios that select and edit the lines of the shipped drawing "SelectLines.mvu":
// a blue line with a green one over its left half, a magenta one in the middle and an orange one
// below, opened in the program started afresh. Header only: the drawing's folder is the scenario's.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <string>

namespace Acceptance {

class SelectLinesScenario : public ConeScenario {
protected:
    static constexpr QRgb kBlue = qRgb(0, 0, 255);
    static constexpr QRgb kGreen = qRgb(0, 160, 0);
    static constexpr QRgb kMagenta = qRgb(255, 0, 255);
    static constexpr QRgb kOrange = qRgb(255, 128, 0);
    static constexpr QRgb kRed = qRgb(255, 0, 0); // the selection colour

    // Starts the program, opens a copy of the drawing and waits until its lines show; the screen then.
    bool OpenSelectLines(QImage* shown) {
        const std::string drawing = FilesFolder() + "/select.mvu";
        if (!QFile::copy(MORVELTA_TEST_DATA "/Model/SelectLines.mvu", QString::fromStdString(drawing)) ||
            !StartAndWait() || !FindDrawingArea() || !OpenFile(drawing))
            return false;
        return WaitForScreen(
            "the lines shown",
            [&](const QImage& s) {
                for (QRgb colour : {kBlue, kGreen, kMagenta, kOrange})
                    if (CountColour(s, Area(), colour) < 20)
                        return false;
                return true;
            },
            seconds(10), shown);
    }
    // The band of the screen round a line's row.
    QRect Band(int row) const { return QRect(Area().left(), row - 4, Area().width(), 9); }
    // Waits until the test on the screen holds, noting what it saw.
    template <typename Test>
    bool Expect(const std::string& label, Test test) {
        return WaitForScreen(label, test, seconds(10));
    }
};

} // namespace Acceptance
