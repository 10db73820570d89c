// The fixture of the scenarios that place annotations with the Dimension palette's tools: picking a tool
// from the tool bar's Dimension flyout, reaching the GD&T tool (a cell the flyout does not show) through
// a key bound to it in the Short Cut Manager, and judging what was placed near the clicks and on disk.
// Header only.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

#include <set>
#include <string>
#include <vector>

namespace Acceptance {

class DimensionToolScenario : public ConeScenario {
public:
    // Every picture the tool bar's Dimension cell may show: it mirrors the flyout's current tool, and a
    // tool with sub-tools mirrors its current sub-tool onto its cell.
    static std::vector<std::string> DimensionCellIcons() {
        std::vector<std::string> icons = {"DIM_SMART",
                                          "DIM_HORIZONTAL",
                                          "DIM_VERTICAL",
                                          "DIM_PARALLEL",
                                          "DIM_ORDINATE",
                                          "DIM_ORDINATEVERT",
                                          "DIM_RADIAL_IN",
                                          "DIM_ANGULAR",
                                          "DIM_CENTER_MARK",
                                          "DIM_LENGTH",
                                          "DIM_GDT",
                                          "DIM_GDT_FCFRAME",
                                          "DIM_GDT_DATUMFEATURE",
                                          "DIM_GDT_DATUMTARGET"};
        for (int i = 1; i <= 9; ++i)
            icons.push_back("DIM_BALLON_" + std::to_string(i));
        return icons;
    }

protected:
    // Holds the tool bar's Dimension cell until its flyout opens and lets go on the tool's icon.
    bool PickDimensionTool(const std::string& icon) { return PickFromFlyout(DimensionCellIcons(), icon); }

    // File > Shortcuts: in the Short Cut Manager, the "Dimension" category's "GD&T Frame" command gets the
    // key (typed into the key field and assigned), and OK keeps it. False, with notes, when a step fails.
    bool BindGdtKey(const std::string& key) {
        const std::set<unsigned long> before = WindowIds();
        TopWindow dialog;
        if (!ChooseMenuItem("File", "Shortcuts") || !WaitForNewWindow(before, &dialog) ||
            dialog.title.find("Short Cut Manager") == std::string::npos) {
            Note("File > Shortcuts opened no \"Short Cut Manager\"");
            return false;
        }
        std::vector<TextLine> text;
        QRect keysOnly;
        if (!WaitUntil(
                [&] {
                    text = ReadWindowText(dialog);
                    return FindText(text, "Keys only", &keysOnly);
                },
                seconds(10))) {
            Note("the Short Cut Manager never read \"Keys only\"; it read:\n" + JoinText(text));
            return false;
        }
        // The check box's words start right of its box at (432, 274) in the dialog's layout.
        const QPoint origin(keysOnly.left() - 432, keysOnly.center().y() - 274);
        auto at = [&](int x, int y) { return origin + QPoint(x, y); };
        // The lists find an entry by its first letters typed into them.
        const QPoint categories = at(82, 80);
        desktop.Click(categories.x(), categories.y());
        desktop.Type("Dimension");
        const QPoint commands = at(280, 80);
        if (!WaitUntil(
                [&] {
                    text = ReadWindowText(dialog);
                    return FindText(text, "Dimension", nullptr) &&
                           FindText(text, "Angular Dimension", nullptr);
                },
                seconds(10))) {
            Note("the Dimension category shows no tools; the dialog reads:\n" + JoinText(text));
            return false;
        }
        desktop.Click(commands.x(), commands.y());
        desktop.Type("GD");
        const QPoint field = at(326, 208);
        desktop.Click(field.x(), field.y());
        desktop.Key("a", Control);
        desktop.Type(key);
        const QPoint assign = at(458, 99);
        desktop.Click(assign.x(), assign.y());
        if (!WaitUntil(
                [&] {
                    text = ReadWindowText(dialog);
                    for (const TextLine& line : text)
                        if (Reads(line.text, "GD&T Frame") && Reads(line.text, key))
                            return true;
                    return false;
                },
                seconds(10))) {
            Note("the GD&T Frame command does not show " + key + "; the dialog reads:\n" + JoinText(text));
            return false;
        }
        const QPoint ok = at(458, 23);
        desktop.Click(ok.x(), ok.y());
        if (!WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10))) {
            Note("OK left the Short Cut Manager open");
            return false;
        }
        return true;
    }

    // Whether the pixel belongs to a dimension's value seen in the region over the middle of its span: dark
    // as a value is drawn, or in the selection red as a selected dimension's value is, in a row whose ink
    // does not reach the region's sides (the dimension line, broken by the value, crosses them).
    static bool ValueInk(const QImage& s, const QRect& region, int x, int row) {
        auto ink = [&](int at) {
            const QRgb c = s.pixel(at, row);
            return (qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128) ||
                   (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80);
        };
        if (!ink(x))
            return false;
        for (int side = 0; side < 3; ++side)
            if (ink(region.left() + side) || ink(region.right() - side))
                return false;
        return true;
    }

    // Pixels that differ between the two grabs in the square of half-side r round the point.
    static int InkNear(const QImage& before, const QImage& after, const QPoint& p, int r) {
        return CountChanged(before, after, QRect(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1));
    }

    // Glides to each point and clicks it, as a user places a leader's two points.
    void ClickPoints(const std::vector<QPoint>& points) {
        for (const QPoint& p : points) {
            desktop.Glide(p.x(), p.y());
            desktop.Click(p.x(), p.y());
        }
    }

    // Waits until the sub-tool bar shows the count of cells; their centres, left to right.
    bool WaitForSubTools(size_t count, std::vector<QPoint>* cells) {
        const bool shown = WaitUntil(
            [&] {
                *cells = SubToolCells();
                return cells->size() == count;
            },
            seconds(10));
        if (!shown)
            Note("the sub-tool bar shows " + std::to_string(cells->size()) + " cells, not " +
                 std::to_string(count));
        return shown;
    }

    // Ends the running tool with the tool bar's Select tool, so that Edit menu commands act on the drawing.
    // Clicks the leader's two points and waits for the Feature Control dialog; a box warning of the
    // missing symbol font, shown once before it, is closed first.
    bool OpenFeatureControl(const QPoint& start, const QPoint& place, TopWindow* dialog) {
        std::set<unsigned long> before = WindowIds();
        ClickPoints({start, place});
        TopWindow shown;
        if (!WaitForNewWindow(before, &shown)) {
            Note("the two points opened no window");
            return false;
        }
        if (shown.title.find("Feature Control") == std::string::npos) {
            Note("a box \"" + shown.title + "\" came first; it is closed");
            before = WindowIds();
            if (!DismissBox(shown) || !WaitForNewWindow(before, &shown) ||
                shown.title.find("Feature Control") == std::string::npos) {
                Note("no Feature Control dialog after the box");
                return false;
            }
        }
        *dialog = shown;
        return true;
    }
    // Clicks the dialog's button that reads the word (Apply, Cancel) and waits until the dialog is gone.
    bool CloseWith(const TopWindow& dialog, const std::string& word) {
        std::vector<TextLine> words;
        QRect button;
        if (!WaitUntil(
                [&] {
                    // Word by word: a button's word shares its row with the tabs and check boxes.
                    words = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
                    for (const TextLine& read : words)
                        if (Reads(read.text, word) &&
                            Simplified(read.text).size() <= Simplified(word).size() + 1) {
                            button = read.box;
                            return true;
                        }
                    return false;
                },
                seconds(10))) {
            Note("the Feature Control dialog shows no " + word + ": " + JoinWords(words));
            return false;
        }
        desktop.Click(button.center().x(), button.center().y());
        if (!WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10))) {
            Note(word + " left the Feature Control dialog open");
            return false;
        }
        return true;
    }

    // F7 bound to the GD&T tool and pressed over the drawing, and its third sub-tool (the feature-control
    // frame) chosen: the tool then asks where the leader starts.
    bool StartFrameTool() {
        if (!BindGdtKey("F7"))
            return false;
        desktop.MoveTo(Area().center().x(), Area().center().y());
        desktop.Key("F7");
        if (!WaitForPrompt("Datum feature: click the feature")) {
            Note("F7 did not start the GD&T tool");
            return false;
        }
        std::vector<QPoint> cells;
        if (!WaitForSubTools(3, &cells))
            return false;
        desktop.Click(cells[2].x(), cells[2].y());
        return WaitForPrompt("Feature control frame: click where the leader starts");
    }
    // The saved drawing's one dimension; false (with a note) when it holds not exactly one.
    bool SavedOnlyDimension(const std::string& name, Dimension* dimension) {
        std::vector<Dimension> dimensions;
        if (!SaveAndRead(FilesFolder() + "/" + name + ".mvu", &dimensions))
            return false;
        if (dimensions.size() != 1) {
            Note(name + " holds " + std::to_string(dimensions.size()) + " dimensions");
            return false;
        }
        *dimension = dimensions[0];
        return true;
    }
    bool ChooseSelectTool() { return ClickToolBarIcon("SELECT_TOOL") && WaitForPrompt("Select"); }

    // Saves the drawing under the path and reads back its dimensions.
    bool SaveAndRead(const std::string& path, std::vector<Dimension>* dimensions) {
        return SaveAs(path) && QFileInfo(QString::fromStdString(path)).size() > 0 &&
               ReadDimensions(path, dimensions);
    }

    // Ends the program with File > Exit and starts it again on the drawing; its area found again.
    bool ReopenIn(const std::string& path) {
        if (!ChooseMenuItem("File", "Exit") || !WaitForExit(Program(), seconds(15), nullptr)) {
            Note("the program still runs after File > Exit");
            return false;
        }
        return StartAndWait({path}) && FindDrawingArea();
    }
};

} // namespace Acceptance
