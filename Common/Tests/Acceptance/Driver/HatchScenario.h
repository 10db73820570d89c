// The fixture of the scenarios on the hatched square drawing: its blue outline found on the screen, and
// words of the Cross Hatch palette clicked.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

namespace Acceptance {

class HatchedSquareScenario : public ConeScenario {
protected:
    // The box of the blue outline: the extent of its busiest row across, and of its left edge down (the
    // view's axis icon has blue in it too).
    QRect OutlineBox(const QImage& screen) const {
        const int row = BusiestRow(screen, Area(), kBlue);
        if (row < 0)
            return QRect();
        const QRect across = BoxOfColour(screen, QRect(Area().left(), row - 3, Area().width(), 7), kBlue);
        const QRect down = BoxOfColour(screen, QRect(across.left(), Area().top(), 5, Area().height()), kBlue);
        return QRect(QPoint(across.left(), down.top()), QPoint(across.right(), down.bottom()));
    }
    // The inside of the outline's box, clear of its 5-pixel edges.
    static QRect Inside(const QRect& outline) { return outline.adjusted(8, 8, -8, -8); }
    // Clicks the word in the window; false (with a note of what it reads) when it is not read there.
    bool ClickWord(const TopWindow& window, const std::string& word) {
        QRect box;
        std::vector<TextLine> words;
        const bool found = WaitUntil(
            [&] {
                words = ReadText(desktop.Grab(window.frame), window.frame, true);
                return FindText(words, word, &box);
            },
            seconds(10));
        if (!found) {
            Note("\"" + word + "\" is not in the window, which reads: " + JoinText(words));
            return false;
        }
        desktop.Click(box.center().x(), box.center().y());
        return true;
    }
};

} // namespace Acceptance
