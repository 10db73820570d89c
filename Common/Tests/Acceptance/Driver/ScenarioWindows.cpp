// Finding the program's windows, menus and tool icons on the screen, as a user finds them by eye.
#include "Acceptance/Driver/Scenario.h"

#include "Acceptance/Driver/Picture.h"

#include <QColor>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>

namespace Acceptance {

namespace {

// A menu line that reads the entry and nothing more (a sub-menu's arrow aside), so that an item whose
// text merely holds the entry's words ("Group1", a redo of the Group command) is passed over; without
// one, the first line that holds the words.
bool FindMenuEntry(const std::vector<TextLine>& lines, const std::string& entry, QRect* box) {
    const std::string wanted = Simplified(entry);
    for (const TextLine& line : lines) {
        std::string read = Simplified(line.text);
        while (!read.empty() && !std::isalnum(static_cast<unsigned char>(read.back())))
            read.pop_back();
        if (read.size() == wanted.size() && Reads(read, wanted)) {
            *box = line.box;
            return true;
        }
    }
    return FindText(lines, entry, box);
}

// How far the menu bar reaches below the frame's top edge.
constexpr int kMenuBarHeight = 24;

// The rows of the list filled with the selection's colour: the longest run of rows across most of whose
// width the list is neither white nor black text; empty when no row is selected.
QRect SelectedListRow(const QImage& screen, const QRect& list) {
    int bestTop = 0, bestHeight = 0;
    for (int y = list.top(), top = -1; y <= list.bottom() + 1; ++y) {
        const QRect line(list.left(), y, list.width(), 1);
        const bool filled = y <= list.bottom() && CountOtherThan(screen, line, kWhite, 40) -
                                                          CountColour(screen, line, qRgb(0, 0, 0), 60) >
                                                      list.width() / 2;
        if (filled && top < 0)
            top = y;
        if (!filled && top >= 0) {
            if (y - top > bestHeight) {
                bestTop = top;
                bestHeight = y - top;
            }
            top = -1;
        }
    }
    // A frame's edge is a line or two, never a row of text.
    return bestHeight >= 8 ? QRect(list.left(), bestTop, list.width(), bestHeight) : QRect();
}

// The text of the selected row: its light letters drawn dark on white, as the reader reads text, with a
// white margin round them.
std::vector<TextLine> ReadSelectedListRow(const QImage& screen, const QRect& row) {
    constexpr int kMargin = 6;
    QImage plain(row.width() + 2 * kMargin, row.height() + 2 * kMargin, QImage::Format_RGB32);
    plain.fill(kWhite);
    plain.setOffset(row.topLeft() - QPoint(kMargin, kMargin));
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            const QPoint at = QPoint(x, y) - screen.offset();
            if (screen.valid(at) && qGray(screen.pixel(at)) > 170)
                plain.setPixel(QPoint(x, y) - plain.offset(), qRgb(0, 0, 0));
        }
    return ReadText(plain, QRect(plain.offset(), plain.size()));
}

// Where the image's ink lies on the screen with the smallest share of unlike pixels, and that share; 1
// when nowhere better than one in ten. Its ink is every opaque pixel, and in an image without transparency
// every pixel but its background (the colour of its corner). With `wholeLook`, of places alike in their
// ink the one wins where, within the box round the ink, the screen shows one colour (the cell's, the one
// most of those pixels show) wherever the image has none, all but one in ten: so that an icon whose ink is
// part of another's (a cube's outline without the hidden edges that another cube draws, darker or dimmed)
// is found on its own cell and not on the other's.
double FindImage(const QImage& screen, const QRect& region, const QImage& look, QPoint* centre,
                 bool wholeLook) {
    const QRgb background = look.pixel(0, 0);
    const bool transparent = look.hasAlphaChannel() && qAlpha(background) < 128;
    // Each ink pixel with the colour it must have, and the clear pixels among them; read through scan
    // lines, since this search runs over whole tool bars in every poll.
    struct Ink {
        QPoint at;
        QRgb colour;
    };
    std::vector<Ink> ink;
    QRect inkBox;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x) {
            const QRgb colour = look.pixel(x, y);
            if (transparent ? qAlpha(colour) >= 224 : !ColourNear(colour, background, 16)) {
                ink.push_back({QPoint(x, y), colour});
                inkBox |= QRect(x, y, 1, 1);
            }
        }
    if (ink.empty())
        return 1;
    // Clear: no ink at all (an antialiased edge's half-covered pixels are neither).
    std::vector<QPoint> clear;
    for (int y = inkBox.top(); y <= inkBox.bottom(); ++y)
        for (int x = inkBox.left(); x <= inkBox.right(); ++x) {
            const QRgb colour = look.pixel(x, y);
            if (transparent ? qAlpha(colour) < 32 : ColourNear(colour, background, 8))
                clear.push_back(QPoint(x, y));
        }
    const QImage pixels = screen.format() == QImage::Format_RGB32 || screen.format() == QImage::Format_ARGB32
                              ? screen
                              : screen.convertToFormat(QImage::Format_RGB32);
    std::vector<const QRgb*> lines(size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        lines[size_t(y)] = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    const QRect area = region.translated(-screen.offset()).intersected(screen.rect());
    const int allowedMisses = int(ink.size() / 10), allowedClearMisses = int(clear.size() / 10);
    int bestMisses = allowedMisses + 1;
    bool bestClear = false;
    QPoint best;
    std::vector<QRgb> shown(clear.size());
    for (int y = area.top(); y + look.height() - 1 <= area.bottom(); ++y) {
        for (int x = area.left(); x + look.width() - 1 <= area.right(); ++x) {
            int misses = 0;
            for (const Ink& p : ink) {
                if (!ColourNear(lines[size_t(y + p.at.y())][x + p.at.x()], p.colour, 48) &&
                    ++misses > bestMisses)
                    break;
            }
            if (misses > bestMisses || (misses == bestMisses && (bestClear || !wholeLook)))
                continue;
            if (!wholeLook) {
                bestMisses = misses;
                best = QPoint(x, y);
                continue;
            }
            // Only where the ink fits (a few places) are the clear pixels looked at: the cell's colour is
            // the one most of them show.
            for (size_t i = 0; i < clear.size(); ++i)
                shown[i] = lines[size_t(y + clear[i].y())][x + clear[i].x()] | 0xff000000u;
            std::vector<QRgb> sorted = shown;
            std::sort(sorted.begin(), sorted.end());
            QRgb cell = 0;
            for (size_t i = 0, run = 0, most = 0; i < sorted.size(); ++i) {
                run = i > 0 && sorted[i] == sorted[i - 1] ? run + 1 : 1;
                if (run > most) {
                    most = run;
                    cell = sorted[i];
                }
            }
            int clearMisses = 0;
            for (size_t i = 0; i < shown.size() && clearMisses <= allowedClearMisses; ++i)
                clearMisses += ColourNear(shown[i], cell, 48) ? 0 : 1;
            const bool isClear = clearMisses <= allowedClearMisses;
            if (misses == bestMisses && !isClear)
                continue;
            bestMisses = misses;
            bestClear = isClear;
            best = QPoint(x, y);
        }
    }
    if (bestMisses > allowedMisses)
        return 1;
    *centre = best + QPoint(look.width() / 2, look.height() / 2) + screen.offset();
    return double(bestMisses) / double(ink.size());
}

} // namespace

bool Scenario::WaitForFrame(TopWindow* frame, milliseconds timeout) {
    return WaitForWindow("Morvelta - [", frame, timeout);
}

bool Scenario::WaitForWindow(const std::string& title, TopWindow* found, milliseconds timeout) {
    return WaitUntil([&] { return desktop.FindWindow(title, found); }, timeout);
}

bool Scenario::FindToolBar(TopWindow* bar) {
    for (const TopWindow& window : desktop.Windows()) {
        if (window.title == "Morvelta" && window.frame.height() > 3 * window.frame.width() &&
            window.frame.height() > 200) {
            *bar = window;
            return true;
        }
    }
    return false;
}

QRect Scenario::DrawingArea(const TopWindow& frame) {
    // Below the prompt bar and the sub-tool bar, right of the main tool bar, inside the frame's edges.
    return frame.frame.adjusted(240, 150, -20, -20);
}

std::set<unsigned long> Scenario::WindowIds() const {
    std::set<unsigned long> ids;
    for (const TopWindow& window : desktop.Windows())
        ids.insert(window.id);
    return ids;
}

bool Scenario::WaitForNewWindow(const std::set<unsigned long>& before, TopWindow* found,
                                milliseconds timeout) {
    return WaitForNewWindowThat(
        before, [](const TopWindow&) { return true; }, found, timeout);
}

bool Scenario::WaitForNewWindowThat(const std::set<unsigned long>& before,
                                    const std::function<bool(const TopWindow&)>& wanted, TopWindow* found,
                                    milliseconds timeout) {
    const bool shown = WaitUntil(
        [&] {
            for (const TopWindow& window : desktop.Windows())
                if (!before.count(window.id) && window.frame.width() > 40 && window.frame.height() > 40 &&
                    wanted(window)) {
                    *found = window;
                    return true;
                }
            return false;
        },
        timeout);
    // Until the program has painted it, a window just mapped shows what lay under it, and what it shows
    // then must not be read for its own text.
    if (shown)
        WaitUntil([&] { return desktop.DrawnSinceMapped(found->id); }, seconds(3));
    return shown;
}

bool Scenario::WaitForOpenMessage(const std::set<unsigned long>& before, TopWindow* box) {
    return WaitForNewWindowThat(
        before,
        [](const TopWindow& window) {
            return window.title != "Morvelta" && window.title != "Progress" &&
                   window.title.find("Open") == std::string::npos;
        },
        box);
}

bool Scenario::OpenWindowFromMenu(const std::string& menu, const std::string& item, const std::string& title,
                                  TopWindow* window) {
    const std::set<unsigned long> before = WindowIds();
    if (!ChooseMenuItem(menu, item))
        return false;
    if (!WaitForNewWindow(before, window)) {
        Note(menu + " > " + item + " showed no window");
        return false;
    }
    if (window->title.find(title) == std::string::npos) {
        Note(menu + " > " + item + " showed \"" + window->title + "\"");
        return false;
    }
    return true;
}

bool Scenario::WaitUntilPainted(const QRect& frame, const QImage& under, QImage* shown,
                                milliseconds timeout) {
    // The window standing at the frame (the topmost, where windows share one) is painted once the program
    // has drawn over all of it since the server mapped it: a pixel rule cannot tell a menu opened again
    // over the picture of itself, or a grey box over a grey dialog, from the picture that lay there.
    // A frame that no window has any more is taken as painted once it covers what lay under it.
    unsigned long window = 0;
    for (const TopWindow& each : desktop.Windows())
        if (each.frame == frame)
            window = each.id;
    QImage last;
    const bool painted = WaitUntil(
        [&] {
            const QImage now = desktop.Grab(frame);
            const bool drawn = window
                                   ? desktop.DrawnSinceMapped(window)
                                   : CountChanged(under, now, frame, 8) > frame.width() * frame.height() / 4;
            const bool still = !last.isNull() && CountChanged(last, now, frame, 0) == 0;
            last = now;
            return drawn && still;
        },
        timeout);
    if (shown)
        *shown = last;
    return painted;
}

std::vector<TextLine> Scenario::ReadWindowText(const TopWindow& window) {
    // Painted once it reads as words: three letters in a row somewhere.
    std::vector<TextLine> text;
    WaitUntil(
        [&] {
            text = ReadText(desktop.Grab(window.frame), window.frame);
            for (const TextLine& line : text) {
                int letters = 0;
                for (char c : line.text) {
                    letters = std::isalpha(static_cast<unsigned char>(c)) ? letters + 1 : 0;
                    if (letters >= 3)
                        return true;
                }
            }
            return false;
        },
        seconds(5));
    return text;
}

bool Scenario::FindLabel(const TopWindow& window, const std::string& label, QRect* box, int later) {
    const QImage screen = desktop.Grab(window.frame);
    const std::vector<TextLine> words = ReadText(screen, window.frame, true);
    // The left edge of a field's frame within a word that holds it: a column dark over the word's height,
    // which the frame gives it and the label's letters do not reach.
    const auto frameIn = [&](const QRect& word) {
        const auto dark = [&](int x, int y) {
            const QPoint at = QPoint(x, y) - screen.offset();
            return screen.rect().contains(at) && qGray(screen.pixel(at)) < 200;
        };
        for (int x = word.left() + 1; x <= word.right(); ++x)
            if (dark(x, word.top() + 2) && dark(x, word.center().y()) && dark(x, word.bottom() - 2))
                return x;
        return -1;
    };
    std::string wanted = label;
    if (!wanted.empty() && wanted.back() == ':')
        wanted.pop_back();
    for (size_t first = 0; first < words.size(); ++first) {
        std::string text;
        QRect place;
        for (size_t last = first; last < words.size() && last < first + 3; ++last) {
            // The words of one label stand in one row.
            if (last > first && std::abs(words[last].box.center().y() - words[first].box.center().y()) > 6)
                break;
            text += words[last].text;
            place |= words[last].box;
            // A field's frame right behind the label may read as a stroke of it ("Height:|"). A word
            // followed by a comma is part of a longer text ("Span, chords, sweep 1/4" in a list), no label.
            std::string read = Simplified(text);
            bool comma = false;
            while (!read.empty() && !std::isalnum(static_cast<unsigned char>(read.back()))) {
                comma = comma || read.back() == ',';
                read.pop_back();
            }
            if (comma)
                continue;
            // In a wide dialog the field's frame and its value may read as one word with the label
            // ("Distance:|1"): the label is what stands before the frame, over its share of the word.
            QRect labelPlace = place;
            const size_t bar = text.find('|');
            if (!(Reads(read, wanted) && read.size() <= Simplified(wanted).size() + 1) &&
                bar != std::string::npos && bar > 0) {
                read = Simplified(text.substr(0, bar));
                while (!read.empty() && !std::isalnum(static_cast<unsigned char>(read.back())))
                    read.pop_back();
                const int frame = frameIn(place);
                labelPlace.setRight(frame > place.left() + 2
                                        ? frame - 3
                                        : place.left() +
                                              int(place.width() * double(bar) / double(text.size())));
            }
            if (Reads(read, wanted) && read.size() <= Simplified(wanted).size() + 1) {
                if (later-- > 0)
                    break;
                *box = labelPlace;
                return true;
            }
        }
    }
    Note("\"" + window.title + "\" shows no label \"" + label + "\"; it reads: " + JoinWords(words));
    return false;
}

bool Scenario::ClickBesideLabel(const TopWindow& window, const std::string& label, int offset) {
    QRect box;
    if (!FindLabel(window, label, &box))
        return false;
    desktop.Click(box.right() + offset, box.center().y());
    return true;
}

bool Scenario::TypeBesideLabel(const TopWindow& window, const std::string& label, const std::string& text) {
    QRect box;
    if (!FindLabel(window, label, &box))
        return false;
    return TypeIntoFieldAt(QPoint(box.right() + 30, box.center().y()),
                           QRect(box.right() + 2, box.top() - 8, 130, box.height() + 16), text,
                           "the field beside \"" + label + "\"");
}

bool Scenario::TypeIntoFieldAt(const QPoint& field, const QRect& frame, const std::string& text,
                               const std::string& what) {
    // The field shows its focus frame once it takes the keys.
    bool focused = false;
    for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
        desktop.Click(field.x(), field.y());
        focused =
            WaitUntil([&] { return CountColour(desktop.Grab(frame), frame, qRgb(38, 112, 158), 30) >= 30; },
                      seconds(2));
    }
    if (!focused) {
        Note(what + " does not take the focus");
        return false;
    }
    desktop.Key("a", Control);
    desktop.Key("BackSpace");
    desktop.Type(text);
    return true;
}

bool Scenario::TypeInFieldRightOf(const TopWindow& window, const QRect& label, const std::string& text) {
    const QImage screen = desktop.Grab(window.frame);
    QPoint field;
    for (int x = label.right() + 4; x < label.right() + 160 && field.isNull(); ++x) {
        const QPoint at = QPoint(x, label.center().y()) - screen.offset();
        if (screen.rect().contains(at) && qGray(screen.pixel(at)) >= 250)
            field = QPoint(x + 12, label.center().y());
    }
    if (field.isNull()) {
        Note("no field right of the label");
        return false;
    }
    desktop.Click(field.x(), field.y());
    desktop.Key("a", Control);
    desktop.Key("BackSpace");
    desktop.Type(text);
    return true;
}

bool Scenario::CheckSkinDraftBox(const TopWindow& window, double* start, QRect* startLabel) {
    std::vector<TextLine> lines;
    if (!WaitUntil(
            [&] {
                lines = ReadText(desktop.Grab(window.frame), window.frame);
                return FindText(lines, "Draft angles") && FindText(lines, "Start Angle");
            },
            seconds(10))) {
        Note("no draft box and start angle in the window: " + JoinWords(lines));
        return false;
    }
    if (!ClickText("the draft box", window.frame, "Draft"))
        return false;
    return WaitUntil(
        [&] {
            return FindLabel(window, "Start Angle", startLabel) &&
                   ReadBesideLabel(window, "Start Angle", start);
        },
        seconds(10));
}

bool Scenario::ReadBesideLabel(const TopWindow& window, const std::string& label, double* value, int later) {
    QRect box;
    if (!FindLabel(window, label, &box, later))
        return false;
    // The field is the white box right of the label: its inside, without the frame that would read as a
    // stroke of a digit, is what is read.
    const QImage screen = desktop.Grab(window.frame);
    auto white = [&](int x, int y) {
        const QPoint at = QPoint(x, y) - screen.offset();
        return screen.rect().contains(at) && qGray(screen.pixel(at)) >= 250;
    };
    // Past the white between label and field, over the field's left frame, into its white inside. The frame
    // is the first column past the label's middle that is dark over more than the text's height: the word's
    // box may end short of its last letters.
    const int y = box.center().y();
    const auto frameColumn = [&](int x) {
        int dark = 0;
        for (int dy = -box.height(); dy <= box.height(); ++dy)
            dark += !white(x, y + dy);
        return dark > box.height() * 3 / 2;
    };
    int left = -1;
    for (int x = box.center().x(); x < std::min(window.frame.right(), box.right() + 40) && left < 0; ++x)
        if (frameColumn(x)) {
            left = x;
            while (left < window.frame.right() && !white(left, y))
                ++left;
        }
    if (left < 0) {
        left = box.right() + 2;
        while (left < window.frame.right() && white(left, y))
            ++left;
        while (left < window.frame.right() && !white(left, y))
            ++left;
    }
    // The white inside that starts at the column: its rows at the next column, its columns along its top.
    const auto insideFrom = [&](int x, int row) {
        int top = row, bottom = row;
        while (white(x + 1, top - 1))
            --top;
        while (white(x + 1, bottom + 1))
            ++bottom;
        int right = x;
        while (white(right + 1, top))
            ++right;
        return QRect(x, top, right - x + 1, bottom - top + 1);
    };
    QRect inside = insideFrom(left, y);
    // A group's field stands under its title ("Step Angle" over its box): down from the title's first
    // letters, over the frame, to the white inside within a field's height.
    if (inside.width() < 10 || inside.height() < 8) {
        const int x = box.left() + 6;
        int row = box.bottom() + 1;
        while (row < box.bottom() + 24 && !white(x, row))
            ++row;
        if (white(x, row)) {
            int start = x;
            while (white(start - 1, row))
                --start;
            const QRect under = insideFrom(start, row);
            if (under.width() >= 10 && under.height() >= 8)
                inside = under;
        }
    }
    if (inside.width() < 10 || inside.height() < 8) {
        Note("no field beside or under \"" + label + "\" (the label at " + std::to_string(box.left()) + ".." +
             std::to_string(box.right()) + ", " + std::to_string(box.top()) + ".." +
             std::to_string(box.bottom()) + "; white from " + std::to_string(left) + " over " +
             std::to_string(inside.width()) + "x" + std::to_string(inside.height()) + ")");
        return false;
    }
    if (!ReadNumber(screen, inside, value)) {
        Note("the field beside \"" + label + "\" shows no number");
        return false;
    }
    Note("beside \"" + label + "\" reads " + std::to_string(*value));
    return true;
}

void Scenario::ClickObjectInfoApply(const TopWindow& dialog) {
    // Apply is the button in the dialog's bottom right corner, found by its word. A page with wide fields
    // widens the dialog and Apply keeps to its right edge (75 pixels wide, 14 in from the edge, in the
    // bottom row of the 327-pixel layout): where the default button's frame hides its word from the
    // reader, it is clicked there.
    const QRect& f = dialog.frame;
    const QRect corner(f.left() + f.width() / 2, f.top() + f.height() * 285 / 327, f.width() / 2,
                       f.height() * 42 / 327);
    QPoint apply(f.right() - 51, f.top() + f.height() * 308 / 327);
    for (const TextLine& word : ReadText(desktop.Grab(corner), corner, true))
        if (Simplified(word.text).size() <= 6 && Reads(word.text, "Apply"))
            apply = word.box.center();
    desktop.Click(apply.x(), apply.y());
}

bool Scenario::ReadRowCounter(const TopWindow& window, const std::string& word, int* row, int* total) {
    const QRegularExpression counter(QString::fromStdString(word) + R"(\s*(\d+)\s*/\s*(\d+))",
                                     QRegularExpression::CaseInsensitiveOption);
    const std::vector<TextLine> lines = ReadText(desktop.Grab(window.frame), window.frame);
    for (const TextLine& line : lines) {
        const QRegularExpressionMatch match = counter.match(QString::fromStdString(line.text));
        if (match.hasMatch()) {
            *row = match.captured(1).toInt();
            *total = match.captured(2).toInt();
            return true;
        }
    }
    Note("no counter \"" + word + " n / m\" in: " + JoinText(lines));
    return false;
}

bool Scenario::WaitForRowCounter(const TopWindow& window, const std::string& word, int row, int total) {
    int shownRow = 0, shownTotal = 0;
    const bool read = WaitUntil(
        [&] {
            return ReadRowCounter(window, word, &shownRow, &shownTotal) && shownRow == row &&
                   shownTotal == total;
        },
        seconds(10));
    if (!read)
        Note("the counter reads " + word + " " + std::to_string(shownRow) + " / " +
             std::to_string(shownTotal));
    return read;
}

bool Scenario::DismissBox(const TopWindow& box) {
    const std::vector<TextLine> words = ReadText(desktop.Grab(box.frame), box.frame, true);
    QRect button;
    bool found = false;
    for (const TextLine& word : words)
        if (Simplified(word.text).size() <= 3 && Reads(word.text, "OK")) {
            button = word.box;
            found = true;
        }
    if (found)
        desktop.Click(button.center().x(), button.center().y());
    else
        desktop.Key("Return");
    return WaitUntil([&] { return !WindowIds().count(box.id); }, seconds(5));
}

void Scenario::WaitForMenusClosed() {
    WaitUntil(
        [&] {
            const std::set<unsigned long> shown = WindowIds();
            return !shown.count(openMenu) && !shown.count(openSubMenu);
        },
        seconds(5));
    openMenu = openSubMenu = 0;
}

std::vector<TextLine> Scenario::OpenMenu(const std::string& title, QRect* where) {
    // What lies under the new menu is read before it opens: not a menu still closing there.
    WaitForMenusClosed();
    TopWindow frame;
    // With every drawing closed the frame's title is the program's name alone.
    auto bareFrame = [&] {
        for (const TopWindow& window : desktop.Windows())
            if (window.title == "Morvelta") {
                frame = window;
                return true;
            }
        return false;
    };
    if (!desktop.FindWindow("Morvelta - [", &frame) && !bareFrame()) {
        Note("no frame to open the menu \"" + title + "\" in");
        return {};
    }
    const QRect bar(frame.frame.x(), frame.frame.y(), std::min(frame.frame.width(), 900), kMenuBarHeight);
    QRect place;
    TopWindow menu;
    QImage under;
    // A menu opens with its left edge at its title's. Titles can move while they are read (the
    // attributes menu's title grows with a selection), so a menu that opened elsewhere was another
    // title's: it is closed and the bar read again.
    for (int attempt = 0;; ++attempt) {
        // Each title is a word of the bar's one line of text. While a modal dialog holds the frame its
        // titles are greyed past reading, and they stay so after the dialog has gone until the program is
        // done with what the dialog's button started: the bar is read until the title shows.
        std::vector<TextLine> words;
        QImage read;
        if (!WaitUntil(
                [&] {
                    read = desktop.Grab(bar);
                    words = ReadText(read, bar, true);
                    return FindText(words, title, &place);
                },
                seconds(10))) {
            Note("the menu bar did not show \"" + title + "\"; it read:\n" + JoinText(words));
            return {};
        }
        const std::set<unsigned long> before = WindowIds();
        under = desktop.Grab();
        const auto menuShown = [&] {
            for (const TopWindow& window : desktop.Windows()) {
                if (!before.count(window.id) && window.frame.top() >= bar.top() + 10 &&
                    window.frame.top() <= bar.bottom() + 10 && window.frame.height() > 20) {
                    menu = window;
                    return true;
                }
            }
            return false;
        };
        // The bar may have been read just before the program laid it out again (the last drawing closed,
        // its menus and the maximised drawing's icon gone, the titles moved left): the click missed once the
        // bar shows the title elsewhere and no word where it was clicked. A title that only grew or moved
        // along with the words before it (the attributes menu's with a selection) may still have been hit.
        const int clickedX = place.center().x();
        bool missed = false;
        const auto clickMissed = [&] {
            const QImage now = desktop.Grab(bar);
            if (now == read)
                return false;
            const std::vector<TextLine> nowWords = ReadText(now, bar, true);
            if (!FindText(nowWords, title))
                return false;
            for (const TextLine& word : nowWords)
                if (word.box.left() <= clickedX && clickedX <= word.box.right())
                    return false;
            missed = true;
            return true;
        };
        desktop.Click(clickedX, place.center().y());
        // A program busy with what came before (a drawing it is still opening) may lose the click: as a
        // user does, the title is clicked once more when no menu has come.
        bool opened = WaitUntil([&] { return menuShown() || clickMissed(); }, seconds(10)) && !missed;
        if (!opened) {
            desktop.WaitOutDoubleClick();
            opened = menuShown();
        }
        if (!opened) {
            Note("the menu \"" + title + "\" did not open at the first click" +
                 (missed ? ", which the bar laid out again left on no title" : "") +
                 ": its title is clicked again");
            FindText(ReadText(desktop.Grab(bar), bar, true), title, &place);
            desktop.Click(place.center().x(), place.center().y());
            opened = WaitUntil(menuShown, seconds(10));
        }
        if (!opened) {
            Note("the menu \"" + title + "\" did not open");
            return {};
        }
        // Read with the menu open, when the titles no longer move.
        QRect now;
        const bool belowTitle = FindText(ReadText(desktop.Grab(bar), bar, true), title, &now) &&
                                menu.frame.left() >= now.left() - 20 && menu.frame.left() <= now.left() + 4;
        if (belowTitle || attempt == 2)
            break;
        Note("a menu opened at " + std::to_string(menu.frame.x()) + ", not under \"" + title + "\" at " +
             std::to_string(place.x()) + ": the bar is read again");
        openMenu = menu.id;
        desktop.Key("Escape");
        WaitForMenusClosed();
    }
    openMenu = menu.id;
    // Mapped is not yet painted: read the menu once it covers what lay under it and holds still. The
    // pointer stays on the title, so that no item is highlighted while the menu is read.
    Note("the menu \"" + title + "\" opened at " + std::to_string(menu.frame.x()) + "," +
         std::to_string(menu.frame.y()) + " " + std::to_string(menu.frame.width()) + "x" +
         std::to_string(menu.frame.height()) + " under its title at " + std::to_string(place.x()) + "," +
         std::to_string(place.y()) + " " + std::to_string(place.width()) + "x" +
         std::to_string(place.height()));
    QImage last;
    WaitUntilPainted(menu.frame, under, &last);
    std::vector<TextLine> items = ReadText(last, menu.frame);
    Keep("menu " + title, desktop.Grab());
    if (where)
        *where = menu.frame;
    return items;
}

bool Scenario::ChooseMenuItem(const std::string& menu, const std::string& item) {
    QRect frame;
    std::vector<TextLine> items = OpenMenu(menu, &frame);
    QRect place;
    // A menu that held still over a drawing still redrawing under it may not be painted yet: read it
    // again until the item shows or the time is up.
    const bool found = !frame.isEmpty() && WaitUntil(
                                               [&] {
                                                   if (FindText(items, item, &place))
                                                       return true;
                                                   items = ReadText(desktop.Grab(frame), frame);
                                                   return FindText(items, item, &place);
                                               },
                                               seconds(5));
    if (!found) {
        Note("the menu \"" + menu + "\" did not show \"" + item + "\"; it read:\n" + JoinText(items));
        desktop.Key("Escape");
        return false;
    }
    // Click on the left part of the line: the item's text, not its shortcut.
    desktop.MoveTo(place.left() + 6, place.center().y());
    desktop.Click(place.left() + 6, place.center().y());
    WaitForMenusClosed();
    return true;
}

bool Scenario::ChooseSubMenuItem(const std::string& menu, const std::string& entry, const std::string& item) {
    const std::vector<TextLine> items = OpenMenu(menu);
    QRect unused;
    if (!FindMenuEntry(items, entry, &unused)) {
        Note("the menu \"" + menu + "\" did not show \"" + entry + "\"; it read:\n" + JoinText(items));
        desktop.Key("Escape");
        return false;
    }
    return ChooseFromSubMenu(items, entry, item);
}

bool Scenario::ChooseFromSubMenu(const std::vector<TextLine>& items, const std::string& entry,
                                 const std::string& item) {
    QRect place;
    if (!FindMenuEntry(items, entry, &place)) {
        Note("the menu did not show \"" + entry + "\"; it read:\n" + JoinText(items));
        desktop.Key("Escape");
        return false;
    }
    const std::set<unsigned long> before = WindowIds();
    const QImage under = desktop.Grab();
    desktop.MoveTo(place.left() + 6, place.center().y());
    desktop.Click(place.left() + 6, place.center().y());
    TopWindow sub;
    if (!WaitForNewWindow(before, &sub, seconds(5))) {
        Note("no sub-menu opened from \"" + entry + "\"");
        desktop.Key("Escape");
        return false;
    }
    openSubMenu = sub.id;
    QImage shown;
    WaitUntilPainted(sub.frame, under, &shown);
    const std::vector<TextLine> subItems = ReadText(shown, sub.frame);
    Keep("sub-menu " + entry, desktop.Grab());
    if (!FindMenuEntry(subItems, item, &place)) {
        Note("the sub-menu \"" + entry + "\" did not show \"" + item + "\"; it read:\n" + JoinText(subItems));
        desktop.Key("Escape");
        desktop.Key("Escape");
        return false;
    }
    desktop.MoveTo(place.left() + 6, place.center().y());
    desktop.Click(place.left() + 6, place.center().y());
    WaitForMenusClosed();
    return true;
}

std::string SkinIconPath(const std::string& icon, int size) {
    const std::string pixels = std::to_string(size);
    return std::string(MORVELTA_RESOURCES) + "/Skins/sys/Tools/" + pixels + "/" + icon + "_0" + pixels +
           ".bmp";
}

bool FindSkinIcon(const QImage& screen, const QRect& region, const std::string& icon, QPoint* centre,
                  bool wholeLook) {
    // Palettes draw their icons in one of the skin's sizes: the size that matches best is the one drawn.
    double best = 1;
    for (int size : {32, 24, 16}) {
        const QImage look(QString::fromStdString(SkinIconPath(icon, size)));
        QPoint found;
        const double unlike =
            look.isNull()
                ? 1
                : FindImage(screen, region, look.convertToFormat(QImage::Format_ARGB32), &found, wholeLook);
        if (unlike < best) {
            best = unlike;
            *centre = found;
        }
    }
    return best < 1;
}

bool Scenario::FindIcon(const QImage& screen, const QRect& region, const std::string& icon, QPoint* centre,
                        bool noteMissing, bool wholeLook) {
    const bool found = FindSkinIcon(screen, region, icon, centre, wholeLook);
    if (!found && noteMissing)
        Note("the icon " + icon + " was not found on the screen");
    return found;
}

bool Scenario::TransferThroughTable(
    const std::string& menuItem, const std::string& format, const std::string& path, const char* key,
    const std::string& shows,
    const std::function<bool(const TopWindow&, const std::vector<TextLine>&)>& options) {
    const std::set<unsigned long> before = WindowIds();
    const QImage under = desktop.Grab();
    if (!ChooseMenuItem("File", menuItem))
        return false;
    TopWindow table;
    if (!WaitForNewWindow(before, &table)) {
        Note("File > " + menuItem + " showed no dialog");
        return false;
    }
    WaitUntilPainted(table.frame, under);
    std::vector<TextLine> text;
    // The list of formats fills the dialog's left column and OK heads its right one (the dialog is
    // laid out on a 465 by 221 grid). The list's inside, short of its scroll bar:
    const QRect& f = table.frame;
    const QRect list(f.left() + f.width() * 12 / 465, f.top() + f.height() * 26 / 221, f.width() * 120 / 465,
                     f.height() * 182 / 221);
    QRect item;
    std::string selected = "no row";
    // Whether the list's selected row, read as it shows now, is the format's (its box into `item`).
    auto formatSelected = [&] {
        const QImage screen = desktop.Grab(list);
        const QRect row = SelectedListRow(screen, list);
        if (row.isEmpty())
            return false;
        const std::vector<TextLine> read = ReadSelectedListRow(screen, row);
        selected = read.empty() ? "a row that does not read" : "\"" + JoinWords(read) + "\"";
        if (!FindText(read, format))
            return false;
        item = row;
        return true;
    };
    auto inList = [&] {
        return (FindText(text, format, &item) && item.left() < f.left() + f.width() * 155 / 465) ||
               formatSelected();
    };
    // Read alone, the list's rows do not run into the texts beside it.
    auto readList = [&] { return ReadText(desktop.Grab(list), list); };
    auto findInList = [&] {
        text = readList();
        if (inList())
            return true;
        // The format lies further up or down the list: its first row clicked, then the arrow keys move
        // the choice to the list's head, or its foot, and the list scrolls with it.
        const QPoint firstRow(f.left() + f.width() * 60 / 465, f.top() + f.height() * 30 / 221);
        // Which row of those in sight the choice stands on, from 0 at the top; -1 when none shows chosen.
        auto chosenRow = [&](const QImage& screen) {
            const QRect row = SelectedListRow(screen, list);
            return row.isEmpty() ? -1 : (row.center().y() - list.top()) / row.height();
        };
        desktop.Click(firstRow.x(), firstRow.y());
        // Keys typed before the click has landed would move a choice the dialog opened with.
        WaitUntil([&] { return chosenRow(desktop.Grab(list)) == 0; }, seconds(5));
        // Up from the top row keeps the choice there while the list scrolls to its head; the Down after
        // the Ups moves it to the second row only once every Up has been taken, so the choice standing
        // lower tells that the head is in sight (and not below it) without waiting out the time.
        for (int row = 0; row < 30; ++row)
            desktop.Key("Up");
        desktop.Key("Down");
        bool found = false;
        WaitUntil(
            [&] {
                const QImage screen = desktop.Grab(list);
                text = ReadText(screen, list);
                found = inList();
                return found || chosenRow(screen) > 0;
            },
            seconds(5));
        if (found)
            return true;
        for (int row = 0; row < 30; ++row)
            desktop.Key("Down");
        if (WaitUntil(
                [&] {
                    text = readList();
                    return inList();
                },
                seconds(5)))
            return true;
        Note("the list of the " + menuItem + " dialog reads:\n" + JoinText(text));
        return false;
    };
    // The list can move between its reading and the click (it scrolls when its choice changes): as a
    // user looks before going on, the selected row is read, and while it is another row the format is
    // found and clicked again.
    bool chosen = false;
    for (int attempt = 0; attempt < 5 && !chosen; ++attempt) {
        if (!findInList())
            return false;
        desktop.Click(f.left() + f.width() * 60 / 465, item.center().y());
        chosen = WaitUntil(formatSelected, seconds(3));
    }
    if (!chosen) {
        Note("the " + menuItem + " dialog shows " + selected + " selected, not " + format);
        Look(format + " not chosen");
        return false;
    }
    if (key) {
        desktop.Key(key);
        if (!WaitUntil(
                [&] {
                    text = ReadWindowText(table);
                    return FindText(text, shows);
                },
                seconds(10))) {
            Note("after " + std::string(key) + " the " + menuItem + " dialog reads:\n" + JoinText(text));
            return false;
        }
    }
    Look(format + " chosen");
    if (options) {
        text = ReadWindowText(table);
        if (!options(table, text)) {
            Note("the options of " + format + " could not be set; the dialog reads:\n" + JoinText(text));
            return false;
        }
    }
    const std::set<unsigned long> withTable = WindowIds();
    const QImage tableShown = desktop.Grab();
    desktop.Click(f.left() + f.width() * 417 / 465, f.top() + f.height() * 22 / 221);
    TopWindow files;
    if (!WaitForFileDialog(withTable, tableShown, "OK in the " + format + " " + menuItem + " dialog", &files))
        return false;
    EnterPathInFileDialog(path);
    return true;
}

bool Scenario::ClickText(const std::string& label, const QRect& region, const std::string& words) {
    std::vector<TextLine> read;
    QRect box;
    if (!WaitForScreen(
            label,
            [&](const QImage& s) {
                read = ReadText(s, region, true);
                return FindText(read, words, &box);
            },
            seconds(10))) {
        Note(label + ": the region reads:\n" + JoinText(read));
        return false;
    }
    desktop.Glide(box.center().x(), box.center().y());
    desktop.Click(box.center().x(), box.center().y());
    return true;
}

bool Scenario::ChooseMillimetres() {
    if (!ChooseMenuItem("File", "Preferences"))
        return false;
    TopWindow dialog;
    if (!WaitForWindow("Preferences", &dialog))
        return false;
    if (!ClickText("the Units entry",
                   QRect(dialog.frame.left(), dialog.frame.top(), 190, dialog.frame.height()), "Units"))
        return false;
    const QRect page(dialog.frame.left() + 175, dialog.frame.top() + 30, 300, 120);
    if (!ClickText("the unit list", page, "Inches"))
        return false;
    // The list drops down below its box.
    const QRect list(dialog.frame.left() + 175, dialog.frame.top() + 30, 320, 320);
    if (!ClickText("the Millimeters item", list, "Millimeters"))
        return false;
    // OK stands above Cancel; its two letters do not always read.
    QRect cancel;
    const std::vector<TextLine> words = ReadText(desktop.Grab(), dialog.frame, true);
    if (!FindText(words, "Cancel", &cancel)) {
        Note("no Cancel button in:\n" + JoinText(words));
        return false;
    }
    const QPoint ok(cancel.center().x(), cancel.center().y() - 31);
    desktop.Glide(ok.x(), ok.y());
    desktop.Click(ok.x(), ok.y());
    return WaitUntil([&] { return !desktop.FindWindow("Preferences"); }, seconds(10));
}

} // namespace Acceptance
