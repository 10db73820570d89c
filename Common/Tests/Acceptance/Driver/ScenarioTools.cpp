// A user's steps with the program's tools: the tool bar and its flyouts, the sub-tool bar and the prompt
// bar's fields.
#include "Acceptance/Driver/Processes.h"
#include "Acceptance/Driver/Scenario.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace Acceptance {

QByteArray SettledFileBytes(const std::string& path, std::chrono::milliseconds timeout) {
    QByteArray written;
    WaitUntil(
        [&] {
            QFile file(QString::fromStdString(path));
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QByteArray now = file.readAll();
            const bool done = !now.isEmpty() && now == written;
            written = now;
            return done;
        },
        timeout);
    return written;
}

bool FileHoldsWideText(const std::string& path, const std::string& text) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QByteArray big, little;
    for (char c : text) {
        big.append('\0').append(c);
        little.append(c).append('\0');
    }
    return bytes.contains(big) || bytes.contains(little);
}

bool Scenario::StartAndWait(const std::vector<std::string>& arguments, milliseconds timeout) {
    if (StartProgram(arguments) <= 0) {
        Note("the program did not start");
        return false;
    }
    // Generous: several sanitizer builds of the program starting at once on a loaded machine take their
    // time; the start-up scenario alone holds the program to its 5 s.
    TopWindow frame, bar;
    return WaitForScreen(
        "started",
        [&](const QImage& screen) {
            return desktop.FindWindow("Morvelta - [", &frame) && FindToolBar(&bar) &&
                   CountColour(screen, bar.frame, qRgb(30, 40, 60), 50) > 200;
        },
        timeout);
}

namespace {

// The centres of the icon-sized blocks of dark ink in a row of tool cells, left to right, right of the
// column `from`.
std::vector<QPoint> InkCells(const QImage& screen, const QRect& row, int from = 0) {
    std::vector<QPoint> cells;
    int inkStart = -1;
    for (int x = from; x <= screen.width(); ++x) {
        bool ink = false;
        for (int y = 4; x < screen.width() && y < screen.height() - 4 && !ink; ++y) {
            const QRgb pixel = screen.pixel(x, y);
            ink = qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 110;
        }
        if (ink && inkStart < 0)
            inkStart = x;
        if (!ink && inkStart >= 0) {
            if (x - inkStart >= 8)
                cells.push_back(QPoint(row.left() + (inkStart + x) / 2, row.center().y()));
            inkStart = -1;
        }
    }
    return cells;
}

} // namespace

std::vector<QPoint> ToolRowCells(const QImage& row, const QRect& frame) {
    if (row.width() < 8 || row.height() < 8)
        return {};
    // Right of the window's caption: the strip down its left edge in a colour of its own, whose box's
    // black arrow is no cell.
    const QRgb cellGrey = row.pixel(row.width() - 3, row.height() / 2);
    const QRgb caption = row.pixel(1, 1);
    int from = 0;
    if (!ColourNear(caption, cellGrey, 24))
        while (from + 1 < row.width() && ColourNear(row.pixel(from + 1, 1), caption, 24))
            ++from;
    return InkCells(row, frame, from + 1);
}

bool Scenario::PickFromFlyout(const std::vector<std::string>& cellIcons, const std::string& flyoutIcon) {
    return PickFromFlyoutBy(cellIcons, flyoutIcon,
                            [&](const QImage& screen, const QRect& flyout, QPoint* target) {
                                return FindIcon(screen, flyout, flyoutIcon, target, false);
                            });
}

bool Scenario::PickFlyoutCell(const std::vector<std::string>& cellIcons, int index, int count,
                              const QRect& within) {
    return PickFromFlyoutBy(
        cellIcons, "cell " + std::to_string(index + 1) + " of " + std::to_string(count),
        [&](const QImage& screen, const QRect& flyout, QPoint* target) {
            // Painted once its icons show dark ink; its cells share its width equally
            // (icons of light shapes leave gaps that would split or merge ink blocks).
            if (CountColour(screen, flyout, qRgb(30, 40, 60), 50) < 50)
                return false;
            *target =
                QPoint(flyout.left() + flyout.width() * (2 * index + 1) / (2 * count), flyout.center().y());
            return true;
        },
        within);
}

bool Scenario::PickFromFlyoutBy(const std::vector<std::string>& cellIcons, const std::string& what,
                                const std::function<bool(const QImage&, const QRect&, QPoint*)>& find,
                                const QRect& within) {
    TopWindow bar;
    // On a loaded machine the tool bar of a program just started may show a moment later.
    if (!WaitUntil([&] { return FindToolBar(&bar); }, seconds(10))) {
        Note("no tool bar to pick " + what + " from");
        return false;
    }
    QPoint cell;
    const QRect region = within.isValid() ? bar.frame.intersected(within) : bar.frame;
    // A bar still being painted (after a dialog closed over it, or its cells laid out again) can show
    // one cell's look where another's will be: a cell counts once two looks in a row show it in one
    // place on a bar that did not change between them.
    QImage lastBar;
    QPoint lastCell(-1, -1);
    auto findCell = [&] {
        const QImage screen = desktop.Grab();
        QPoint found(-1, -1);
        const bool any = std::any_of(cellIcons.begin(), cellIcons.end(), [&](const std::string& icon) {
            return FindIcon(screen, region, icon, &found, false);
        });
        const QImage barNow = screen.copy(region.translated(-screen.offset()));
        const bool settled = any && found == lastCell && barNow == lastBar;
        lastBar = barNow;
        lastCell = any ? found : QPoint(-1, -1);
        if (settled)
            cell = found;
        return settled;
    };
    constexpr milliseconds kBarLooks(150);
    // A pointer left over the tool bar (by a menu item just chosen above it) lights the cell under it,
    // which then looks like none of its icons: then the pointer moves off the bar, and the bar is looked
    // at until a cell shows.
    bool movedOff = false;
    if (!WaitUntil(findCell, milliseconds(1500), kBarLooks)) {
        desktop.MoveTo(bar.frame.right() + 40, bar.frame.top() + 10);
        movedOff = true;
        if (!WaitUntil(findCell, seconds(10), kBarLooks)) {
            Note("the tool bar shows none of the icons of the cell to pick " + what + " from");
            return false;
        }
    }
    std::set<unsigned long> before;
    for (const TopWindow& window : desktop.Windows())
        before.insert(window.id);
    // From off the bar in small steps, so that the cell has the pointer before the press.
    if (movedOff)
        desktop.Glide(cell.x(), cell.y());
    else
        desktop.MoveTo(cell.x(), cell.y());
    desktop.Press();
    // The flyout opens while the press is held.
    TopWindow flyout;
    const bool opened = WaitUntil(
        [&] {
            for (const TopWindow& window : desktop.Windows())
                if (!before.count(window.id) && window.frame.width() > window.frame.height()) {
                    flyout = window;
                    return true;
                }
            return false;
        },
        seconds(10));
    // Mapped is not yet painted, and until it is its place shows the tool bar's cells under it, which may
    // look like the one looked for: look once its dark frame is drawn, until it shows what is looked for.
    QPoint target;
    const auto framed = [&](const QImage& screen) {
        const QRect& f = flyout.frame;
        const int dark = CountColour(screen, QRect(f.left(), f.top(), f.width(), 1), qRgb(0, 0, 0), 90) +
                         CountColour(screen, QRect(f.left(), f.bottom(), f.width(), 1), qRgb(0, 0, 0), 90);
        return dark >= f.width() * 2 * 9 / 10;
    };
    const bool shows = opened && WaitForScreen(
                                     "flyout",
                                     [&](const QImage& screen) {
                                         return framed(screen) && find(screen, flyout.frame, &target);
                                     },
                                     seconds(10));
    if (!shows) {
        desktop.Release();
        Note(opened ? "the flyout does not show " + what : "no flyout opened from the held press");
        return false;
    }
    Note("picked " + what + " at " + std::to_string(target.x()) + "," + std::to_string(target.y()) +
         " from the flyout at " + std::to_string(flyout.frame.x()) + "," + std::to_string(flyout.frame.y()) +
         " " + std::to_string(flyout.frame.width()) + "x" + std::to_string(flyout.frame.height()));
    desktop.Glide(target.x(), target.y());
    desktop.Release();
    // The pick is taken once the flyout has closed: a tool picked again shows the prompt it showed
    // before, so nothing else tells that the program is done with the pick, and a click meanwhile
    // reaches the flyout's own tracking instead of the window under it.
    if (!WaitUntil([&] { return !WindowIds().count(flyout.id); }, seconds(10))) {
        Note("the flyout stays open after the pick of " + what);
        return false;
    }
    return true;
}

void Scenario::Drag(const QPoint& from, const QPoint& to, int modifiers) {
    desktop.HoldModifiers(modifiers, true);
    desktop.MoveTo(from.x(), from.y());
    desktop.Press();
    desktop.Glide(to.x(), to.y(), 12);
    desktop.Release();
    desktop.HoldModifiers(modifiers, false);
}

bool Scenario::ClickToolBarIcon(const std::string& icon) {
    TopWindow bar;
    QPoint cell;
    // On a loaded machine the tool bar of a program just started may show a moment later.
    if (!WaitUntil(
            [&] {
                return FindToolBar(&bar) && FindIcon(desktop.Grab(), bar.frame, icon, &cell, false, true);
            },
            seconds(10))) {
        Note("the tool bar shows no " + icon);
        return false;
    }
    desktop.Click(cell.x(), cell.y());
    return true;
}

std::vector<QPoint> Scenario::SubToolCells() {
    // A tool shows its strip after its prompt, and the strip's cells are painted one after another: the
    // cells are those of two looks in a row that agree.
    std::vector<QPoint> cells, last;
    WaitUntil(
        [&] {
            cells = SubToolCellsShown();
            const bool settled = !cells.empty() && cells == last;
            last = cells;
            return settled;
        },
        seconds(5));
    return cells;
}

std::vector<QPoint> Scenario::SubToolCellsShown() {
    std::vector<QPoint> cells;
    TopWindow frame, subTools;
    if (!desktop.FindWindow("Morvelta - [", &frame))
        return cells;
    bool found = false;
    for (const TopWindow& window : desktop.Windows())
        if (window.title == "Morvelta" && window.frame.height() < 60 &&
            window.frame.top() < frame.frame.top() + 160) {
            subTools = window;
            found = true;
        }
    if (!found)
        return cells;
    return ToolRowCells(desktop.Grab(subTools.frame), subTools.frame);
}

std::vector<TextLine> Scenario::ReadPromptBar() {
    TopWindow frame;
    if (!desktop.FindWindow("Morvelta - [", &frame))
        return {};
    // The prompt, the fields' labels and values; the coordinate read-out on its right is left out.
    const QRect bar(frame.frame.left() + 60, frame.frame.top() + 20, frame.frame.width() * 57 / 100 - 60, 80);
    return ReadText(desktop.Grab(bar), bar, true);
}

bool Scenario::WaitForPrompt(const std::string& words, milliseconds timeout) {
    std::string read;
    const bool shown = WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            return Reads(read, words);
        },
        timeout);
    if (!shown)
        Note("the prompt bar never read \"" + words + "\"; it reads: " + read);
    return shown;
}

bool Scenario::TypeIntoField(const std::string& label, const std::string& text, const std::string& then) {
    // A label may be two words, and its colon may not read.
    std::string wanted = label;
    if (!wanted.empty() && wanted.back() == ':')
        wanted.pop_back();
    // The bar is read until the label shows: a tool's fields are drawn after its prompt, one by one.
    std::vector<TextLine> words;
    QRect place;
    WaitUntil(
        [&] {
            words = ReadPromptBar();
            return FindFieldLabel(words, wanted, desktop.Grab(), &place);
        },
        seconds(10));
    if (place.isNull()) {
        std::string read;
        for (const TextLine& word : words)
            read += word.text + " ";
        Note("the prompt bar shows no field \"" + label + "\"; it reads: " + read);
        return false;
    }
    // The field lies under its label; it shows its focus frame once it takes the keys.
    const QPoint field(place.left() + 8, place.bottom() + 14);
    const QRect frame(field.x() - 20, field.y() - 14, 90, 28);
    bool focused = false;
    fieldClicks = 0;
    for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
        desktop.Click(field.x(), field.y());
        ++fieldClicks;
        focused =
            WaitUntil([&] { return CountColour(desktop.Grab(frame), frame, qRgb(38, 112, 158), 30) >= 30; },
                      seconds(2));
    }
    if (!focused) {
        Note("the field under \"" + label + "\" does not take the focus");
        return false;
    }
    // Emptied without a modifier: Ctrl and Shift are tool keys in most commands, and Ctrl+A in a field
    // reaches the running tool as a Ctrl tap.
    desktop.Key("End");
    for (int i = 0; i < 24; ++i)
        desktop.Key("BackSpace");
    desktop.Type(text);
    desktop.Key(then);
    return true;
}

bool Scenario::SaveAs(const std::string& path) {
    TopWindow dialog;
    // Entities read or changed a moment ago may still wait for their regeneration, and the program asks
    // before it saves them so; a user answers No, lets it finish and chooses Save As again.
    for (int attempt = 1;; ++attempt) {
        const std::set<unsigned long> before = WindowIds();
        const QImage under = desktop.Grab();
        if (!ChooseMenuItem("File", "Save As"))
            return false;
        if (!WaitForFileDialog(before, under, "File > Save As", &dialog))
            return false;
        if (dialog.title.find("Pending Updates") == std::string::npos)
            break;
        Note("File > Save As asked first about entities waiting for regeneration (try " +
             std::to_string(attempt) + ")");
        desktop.Key("Escape");
        if (!WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5)) || attempt == 6)
            return false;
    }
    // A full path in the file name field names the folder too.
    EnterPathInFileDialog(path);
    // Written means there and no longer growing.
    qint64 size = -1;
    if (!WaitUntil(
            [&] {
                const qint64 now = QFileInfo(QString::fromStdString(path)).size();
                const bool done = now > 0 && now == size;
                size = now;
                return done;
            },
            seconds(20))) {
        Note("no file " + path + " written after Save As");
        NoteFileDialog(dialog, "nothing written after Save As");
        return false;
    }
    // The dialog is gone once its window is: its title may be one that other windows carry too.
    if (!WaitUntil([&] { return WindowIds().count(dialog.id) == 0; }, seconds(10))) {
        Note("the Save As dialog stayed after the file was written");
        NoteFileDialog(dialog, "the Save As dialog stayed");
        return false;
    }
    return true;
}

bool Scenario::OpenFile(const std::string& path) {
    return ChooseFileThrough("Open", path);
}

bool Scenario::ChooseFileThrough(const std::string& item, const std::string& path) {
    const std::set<unsigned long> before = WindowIds();
    const QImage under = desktop.Grab();
    if (!ChooseMenuItem("File", item))
        return false;
    TopWindow dialog;
    if (!WaitForFileDialog(before, under, "File > " + item, &dialog))
        return false;
    EnterPathInFileDialog(path);
    // Gone before what the file brings is looked for, so that the dialog is never taken for a box it
    // brings.
    if (!WaitUntil([&] { return WindowIds().count(dialog.id) == 0; }, seconds(10))) {
        Note("the " + item + " dialog stayed after Return");
        NoteFileDialog(dialog, "the " + item + " dialog stayed");
        return false;
    }
    return true;
}

bool Scenario::ReadSolidVolumes(const std::string& path, std::vector<SolidVolume>* solids) {
    solids->clear();
    std::string output;
    if (!RunReader({MORVELTA_SOLID_VOLUMES, path}, output)) {
        Note("the drawing reader does not open " + path);
        return false;
    }
    Note("the drawing reader finds in " + path + ":\n" + output);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        SolidVolume solid{};
        if (fields >> solid.subtype >> solid.volume >> solid.centroid[0] >> solid.centroid[1] >>
            solid.centroid[2]) {
            for (int32_t id = 0; fields >> id;)
                solid.faceIds.push_back(id);
            fields.clear();
            std::string bar;
            if (fields >> bar && bar == "|")
                for (int& word : solid.optionWords)
                    fields >> word;
            if (fields >> bar && bar == "|")
                for (double& value : solid.values)
                    fields >> value;
            SolidVolume::Item item{};
            if (fields >> bar && bar == "|")
                while (fields >> item.key >> item.first >> item.second >> item.face1 >> item.face2 >>
                       item.flag >> item.third >> item.fourth)
                    solid.items.push_back(item);
            fields.clear();
            if (fields >> bar && bar == "|")
                fields >> solid.isoU >> solid.isoV >> solid.style >> solid.transparent;
            solids->push_back(solid);
        }
    }
    return true;
}

bool Scenario::ChooseFromPickList(const std::set<unsigned long>& before, const std::string& entry) {
    TopWindow list;
    if (!WaitForNewWindow(before, &list)) {
        Note("no Pick Object list opened");
        return false;
    }
    std::vector<TextLine> read;
    QRect found;
    if (!WaitUntil(
            [&] {
                read = ReadWindowText(list);
                return FindText(read, entry, &found);
            },
            seconds(10))) {
        Note("the Pick Object list reads: " + JoinText(read));
        return false;
    }
    desktop.MoveTo(found.center().x(), found.center().y());
    desktop.Click(found.center().x(), found.center().y());
    return true;
}

bool Scenario::ReadCurves(const std::string& path, std::vector<Curve>* curves) {
    curves->clear();
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_CURVES, path}, output)) {
        Note("the curve reader does not open " + path);
        return false;
    }
    Note("the curve reader finds in " + path + ":\n" + output);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Curve curve;
        if (!(fields >> curve.kind >> curve.colour[0] >> curve.colour[1] >> curve.colour[2]))
            continue;
        bool defining = false;
        for (std::string point; fields >> point;) {
            std::array<double, 3> p{};
            if (point == "v")
                defining = true;
            else if (std::sscanf(point.c_str(), "%lf,%lf,%lf", &p[0], &p[1], &p[2]) == 3)
                (defining ? curve.vertices : curve.points).push_back(p);
        }
        curves->push_back(curve);
    }
    return true;
}

bool Scenario::ClickPolygonCorners(const std::vector<QPoint>& corners, const QImage& before) {
    if (!WaitForPrompt("first point"))
        return false;
    for (size_t i = 0; i < corners.size(); ++i) {
        desktop.Glide(corners[i].x(), corners[i].y());
        desktop.Click(corners[i].x(), corners[i].y());
        if (i == 0) {
            if (!WaitForPrompt("next point"))
                return false;
            continue;
        }
        const QPoint m = (corners[i - 1] + corners[i]) / 2;
        if (!WaitForScreen(
                "side",
                [&](const QImage& s) {
                    return CountChanged(before, s, QRect(m.x() - 3, m.y() - 3, 7, 7)) > 0;
                },
                seconds(10)))
            return false;
    }
    return true;
}

bool Scenario::ReadEntityLooks(const std::string& path, std::vector<EntityLook>* looks) {
    looks->clear();
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_LOOKS, path}, output)) {
        Note("the attribute reader does not open " + path);
        return false;
    }
    Note("the attribute reader finds in " + path + ":\n" + output);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        EntityLook look;
        if (fields >> look.kind >> look.colour[0] >> look.colour[1] >> look.colour[2] >> look.penStyle >>
            look.lineType >> look.lineTypeScale >> look.width >> look.fillPattern >> look.fillColour[0] >>
            look.fillColour[1] >> look.fillColour[2])
            looks->push_back(look);
    }
    return true;
}

bool Scenario::ReadSummaryTexts(const std::string& path, std::vector<SummaryText>* texts) {
    texts->clear();
    std::string output;
    if (!RunReader({MORVELTA_SUMMARY_TEXTS, path}, output)) {
        Note("the summary reader does not open " + path);
        return false;
    }
    Note("the summary reader finds in " + path + ":\n" + output);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        SummaryText text;
        int textAt = 0;
        if (std::sscanf(line.c_str(), "field=%d owner=%d displayed=%d text=%n", &text.field, &text.owner,
                        &text.displayed, &textAt) < 3 ||
            textAt == 0)
            continue;
        text.text = line.substr(size_t(textAt));
        texts->push_back(text);
    }
    return true;
}

bool Scenario::ReadDrawingContents(const std::string& path, std::vector<EntityContents>* entities,
                                   const std::string& pointsPath) {
    entities->clear();
    std::string output;
    std::vector<std::string> command{MORVELTA_DRAWING_CONTENTS, path};
    if (!pointsPath.empty())
        command.push_back(pointsPath);
    if (!RunReader(command, output)) {
        Note("the contents reader does not open " + path);
        return false;
    }
    Note("the contents reader finds in " + path + ":\n" + output);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        EntityContents entity;
        if (fields >> entity.kind >> entity.subtype) {
            int count = 0;
            if (entity.kind == 15) {
                fields >> entity.farthest >> entity.area;
                std::string bar;
                if (fields >> bar && bar == "|") {
                    for (double& value : entity.surfaceValues)
                        fields >> value;
                    fields >> entity.vector1[0] >> entity.vector1[1];
                }
            } else if (entity.kind == 3) {
                fields >> entity.facets >> entity.low[0] >> entity.low[1] >> entity.low[2] >>
                    entity.high[0] >> entity.high[1] >> entity.high[2];
            } else if (entity.kind == 7 && fields >> entity.width >> entity.height >> count) {
                for (int i = 0; i < count; ++i) {
                    std::array<double, 3> p{};
                    if (fields >> p[0] >> p[1] >> p[2])
                        entity.points.push_back(p);
                }
            } else if (entity.kind == 37 || entity.kind == 22 || entity.kind == 31 || entity.kind == 26) {
                double value = 0;
                while (fields >> value)
                    entity.values.push_back(value);
            } else {
                fields >> entity.density >> entity.material;
            }
            entities->push_back(entity);
        }
    }
    return true;
}

bool Scenario::ReadDimensions(const std::string& path, std::vector<Dimension>* dimensions) {
    dimensions->clear();
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_DIMENSIONS, path}, output)) {
        Note("the dimension reader does not open " + path);
        return false;
    }
    Note("the dimension reader finds in " + path + ":\n" + output);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        Dimension d;
        char points[4096] = {};
        int textsAt = 0;
        if (std::sscanf(
                line.c_str(),
                "%d flags=%x assoc=%d arrow=%d leader=%lf size=%lf next=%lf value=%lf height=%lf origin=%d "
                "params=%lf,%lf points=%4095s texts=%n",
                &d.subtype, &d.flags, &d.associative, &d.arrow, &d.leader, &d.size, &d.next, &d.value,
                &d.height, &d.origin, &d.params[0], &d.params[1], points, &textsAt) < 13 ||
            textsAt == 0)
            continue;
        std::istringstream pointList(points);
        std::string point;
        while (std::getline(pointList, point, ';')) {
            double x = 0, y = 0;
            if (std::sscanf(point.c_str(), "%lf,%lf", &x, &y) == 2)
                d.points.emplace_back(x, y);
        }
        std::istringstream textList(line.substr(size_t(textsAt)));
        std::string text;
        while (std::getline(textList, text, '|'))
            d.texts.push_back(text);
        dimensions->push_back(d);
    }
    return true;
}

bool Scenario::ReadDxfEntities(const std::string& path, int* auditErrors, std::vector<DxfEntity>* entities) {
    const std::string script = FilesFolder() + "/read-dxf.py";
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "print('audit', len(doc.audit().errors))\n"
                             "for e in doc.modelspace():\n"
                             "    t = e.dxftype()\n"
                             "    n = []\n"
                             "    if t == 'LINE':\n"
                             "        n = [*e.dxf.start, *e.dxf.end]\n"
                             "    elif t == 'CIRCLE':\n"
                             "        n = [*e.dxf.center, e.dxf.radius]\n"
                             "    elif t == 'ARC':\n"
                             "        n = [*e.dxf.center, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle]\n"
                             "    elif t == 'POLYLINE':\n"
                             "        n = [c for v in e.vertices for c in v.dxf.location]\n"
                             "    print(t, e.dxf.layer, *['%.17g' % x for x in n])\n";
    std::FILE* out = ::popen(("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1").c_str(), "r");
    if (!out)
        return false;
    entities->clear();
    *auditErrors = -1;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        std::istringstream words(line);
        DxfEntity entity;
        if (!(words >> entity.type >> entity.layer))
            continue;
        if (entity.type == "audit") {
            *auditErrors = std::atoi(entity.layer.c_str());
            continue;
        }
        for (double value = 0; words >> value;)
            entity.numbers.push_back(value);
        entities->push_back(entity);
    }
    return ::pclose(out) == 0 && *auditErrors >= 0;
}

bool Scenario::ExportAsDxf(const std::string& path) {
    // DWG/DXF stands five rows above CGM in the list of formats (the text reader does not read the slashed
    // name alone): from CGM, Up five times; its panel alone shows both a Version and a Units choice. Its
    // DXF radio button is clicked at its place of the dialog's 465 by 221 layout.
    auto chooseDxf = [&](const TopWindow& table, const std::vector<TextLine>&) {
        for (int step = 0; step < 5; ++step)
            desktop.Key("Up");
        std::vector<TextLine> text;
        if (!WaitUntil(
                [&] {
                    text = ReadWindowText(table);
                    return FindText(text, "Version") && FindText(text, "Units");
                },
                seconds(10)))
            return false;
        const QRect& f = table.frame;
        desktop.Click(f.left() + f.width() * 269 / 465, f.top() + f.height() * 54 / 221);
        return true;
    };
    return TransferThroughTable("Export", "CGM", path, nullptr, "", chooseDxf);
}

} // namespace Acceptance
