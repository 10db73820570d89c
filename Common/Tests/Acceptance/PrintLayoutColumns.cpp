// File > Print Layout: the sheet shown in the drawing window, then made of two pages across, shows the
// line between its pages in the window, and OK marks the drawing modified. Edits left with Escape change
// neither the sheet nor the saved state of a drawing saved before.
#include "Acceptance/Driver/Scenario.h"

#include <QFileInfo>

using namespace Acceptance;

namespace {

// The page grid is drawn in light grey; the sheet outline over it in a darker grey, so that only the
// lines between pages stay light grey.
const QRgb kPageLine = qRgb(200, 200, 200);

class PrintLayoutScenario : public Scenario {
protected:
    // Opens the dialog from the File menu once its own words show.
    bool OpenDialog(TopWindow* dialog) {
        const std::set<unsigned long> before = WindowIds();
        if (!ChooseMenuItem("File", "Print Layout"))
            return false;
        if (!WaitForNewWindow(before, dialog) || dialog->title.find("Print Layout") == std::string::npos) {
            Note("File > Print Layout opened no \"Print Layout\" window");
            return false;
        }
        std::vector<TextLine> text;
        const bool read = WaitUntil(
            [&] {
                text = ReadWindowText(*dialog);
                return FindText(text, "Preview", nullptr);
            },
            seconds(10));
        if (!read)
            Note("the Print Layout dialog never read \"Preview\"; it reads:\n" + JoinText(text));
        return read;
    }
    QPoint At(const TopWindow& dialog, int x, int y) const { return dialog.frame.topLeft() + QPoint(x, y); }
    void ClickAt(const TopWindow& dialog, int x, int y) {
        const QPoint p = At(dialog, x, y);
        desktop.Click(p.x(), p.y());
    }
    // Opens the layout-mode list and chooses the entry by its text.
    bool ChooseMode(const TopWindow& dialog, const std::string& mode) {
        ClickAt(dialog, 86, 27);
        const QRect list(At(dialog, 0, 0), QSize(dialog.frame.width() / 2, 200));
        std::vector<TextLine> words;
        QRect box;
        if (!WaitUntil(
                [&] {
                    words = ReadText(desktop.Grab(list), list, false);
                    return FindText(words, mode, &box);
                },
                seconds(5))) {
            Note("the layout list shows no \"" + mode + "\"; it reads: " + JoinText(words));
            return false;
        }
        desktop.Click(box.center().x(), box.center().y());
        return true;
    }
    // Types the number of pages across in place of what the columns field holds.
    void TypeColumns(const TopWindow& dialog, const std::string& count) {
        ClickAt(dialog, 150, 157);
        desktop.Key("a", Control);
        desktop.Type(count);
    }
    bool Closed(const TopWindow& dialog) {
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5));
    }
    int PageLines(const std::string& label, const QRect& area) {
        QImage screen;
        // Let the window's redraw after the dialog settle.
        int count = -1, last = -2;
        WaitForScreen(
            label,
            [&](const QImage& grab) {
                last = count;
                count = CountColour(grab, area, kPageLine, 6);
                return count == last;
            },
            seconds(5), &screen);
        return count;
    }
};

} // namespace

TEST_F(PrintLayoutScenario, PrintLayoutColumns) {
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);

    TopWindow dialog;
    ASSERT_TRUE(OpenDialog(&dialog));
    ClickAt(dialog, 12, 249);
    ClickAt(dialog, 471, 23);
    ASSERT_TRUE(Closed(dialog)) << "OK did not close the dialog";
    const int onePage = PageLines("one page shown", area);
    EXPECT_TRUE(WaitForWindow("*--", nullptr)) << "OK did not mark the drawing modified";

    ASSERT_TRUE(OpenDialog(&dialog));
    ASSERT_TRUE(ChooseMode(dialog, "Page tiles"));
    TypeColumns(dialog, "2");
    ClickAt(dialog, 471, 23);
    ASSERT_TRUE(Closed(dialog)) << "OK did not close the dialog";
    const int twoPages = PageLines("two pages across", area);
    EXPECT_GT(twoPages, onePage + 40) << "no line between two pages: " << onePage << " light grey pixels "
                                      << "with one page, " << twoPages << " with two";

    const std::string path = FilesFolder() + "/layout.mvu";
    ASSERT_TRUE(SaveAs(path));
    ASSERT_TRUE(WaitForWindow("[layout.mvu--", nullptr)) << "the saved drawing is not named unmodified";

    // Three pages typed, then Escape: the sheet keeps two pages and the drawing stays saved.
    ASSERT_TRUE(OpenDialog(&dialog));
    TypeColumns(dialog, "3");
    const int threeLive = PageLines("three columns typed", area);
    EXPECT_GT(threeLive, twoPages + twoPages / 3) << "the window's sheet did not follow the typed columns";
    desktop.Key("Escape");
    ASSERT_TRUE(Closed(dialog)) << "Escape did not close the dialog";
    const int afterEscape = PageLines("after Escape", area);
    EXPECT_LT(std::abs(afterEscape - twoPages), twoPages / 5 + 5)
        << "Escape left the sheet changed: " << twoPages << " light grey pixels before, " << afterEscape
        << " after";
    EXPECT_TRUE(WaitForWindow("[layout.mvu--", nullptr, seconds(3))) << "Escape marked the drawing modified";
}
