// The fixture of the aircraft pack's tool scenarios: a cell of the pack's palette (Window > View Palette)
// clicked, an item of the prompt bar's drop-down chosen with the mouse, and a point typed into the
// prompt bar's X, Y and Z fields.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

namespace Acceptance {

class SailvaneScenario : public ConeScenario {
protected:
    // Clicks the cell with the icon on the pack's palette, opened first when it is hidden; false (with a
    // note) when it does not show.
    bool ClickPackCell(const std::string& icon) {
        QPoint cell;
        const auto find = [&] {
            const QImage now = desktop.Grab();
            return FindIcon(now, now.rect(), icon, &cell, false);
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
};

} // namespace Acceptance
