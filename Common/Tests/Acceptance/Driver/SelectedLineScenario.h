// The fixture of the scenarios that work on one line drawn with the rubber-band tool in the program started
// afresh and then chosen with Edit > Select All. Header only.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

namespace Acceptance {

class SelectedLineScenario : public ConeScenario {
protected:
    struct SelectedLine {
        QImage before;  // the screen before the line was drawn
        QRect area;     // the part of the drawing judged: below the axis icon, whose X axis is drawn red
        int length = 0; // the line's length in pixels, from (left, row) to the right
        int left = 0;
        int row = 0;
        QRect along;     // a band along the line, short of its ends
        QImage selected; // the screen with the line selected
    };

    // Starts the program, draws a line a 1/lengthPart of the drawing's height long from 3/10 of its width
    // and rowNumerator/rowDenominator of its height, and selects it with Edit > Select All.
    void DrawAndSelectLine(int lengthPart, int rowNumerator, int rowDenominator, SelectedLine* line) {
        ASSERT_TRUE(StartAndWait());
        ASSERT_TRUE(FindDrawingArea());
        line->before = Look("before");
        line->area = QRect(Area().left(), Area().center().y() + 40, Area().width(),
                           Area().bottom() - Area().center().y() - 40);
        line->length = Area().height() / lengthPart;
        line->left = Area().left() + Area().width() * 3 / 10;
        line->row = Area().top() + Area().height() * rowNumerator / rowDenominator;
        const int left = line->left, row = line->row, length = line->length;
        line->along = QRect(left + 10, row - 3, length - 20, 7);
        const QRect along = line->along;
        const QImage& before = line->before;
        ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
        desktop.Glide(left, row);
        desktop.Click(left, row);
        desktop.Glide(left + length, row);
        desktop.Click(left + length, row);
        ASSERT_TRUE(WaitForScreen(
            "line drawn",
            [&](const QImage& s) { return CountChanged(before, s, along) > along.width() * 3 / 4; },
            seconds(10)))
            << "no line between the two clicks";

        ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
        const QRect area = line->area;
        ASSERT_TRUE(WaitForScreen(
            "the line selected",
            [&](const QImage& s) { return CountColour(s, area, qRgb(255, 0, 0)) > length / 2; }, seconds(10),
            &line->selected));
    }
};

} // namespace Acceptance
