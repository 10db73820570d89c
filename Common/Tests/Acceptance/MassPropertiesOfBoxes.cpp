// Three 1-inch cubes, all selected: Measure > Mass Properties opens on the group of all three, whose
// principal rows are hidden. Cancel, after merely looking, leaves the drawing unmodified: the program
// quits without asking to save. In millimetres, the dialog keeps the width it opened with in inches; with
// grams shown, a density of 0.00785 g/mm3 typed into the dialog is stored on OK as 0.2836 lb/in3 on every
// cube. On two boxes, centroid points and principal axes make 3 points and 6 lines, which one Undo takes
// away.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

class MassPropertiesScenario : public ConeScenario {
protected:
    // Edit > Select All, then Measure > Mass Properties: the dialog, once painted.
    bool OpenDialog(TopWindow* dialog, std::vector<TextLine>* text) {
        // The selected solids show red.
        const QRect area = Area();
        const int red = CountColour(desktop.Grab(area), area, kRed);
        if (!ChooseMenuItem("Edit", "Select All"))
            return false;
        if (!WaitUntil([&] { return CountColour(desktop.Grab(area), area, kRed) > red + 100; }, seconds(10)))
            Note("Edit > Select All showed no solid selected");
        const std::set<unsigned long> before = WindowIds();
        const QImage under = desktop.Grab();
        if (!ChooseMenuItem("Measure", "Mass Properties"))
            return false;
        if (!WaitForNewWindow(before, dialog, seconds(20))) {
            Note("Measure > Mass Properties showed no dialog");
            return false;
        }
        // The dialog takes its remembered place after it first shows: its frame is taken once the dialog
        // is painted where the frame lies and the frame is still there.
        for (int moves = 0; moves < 3; ++moves) {
            const QRect shown = dialog->frame;
            WaitUntilPainted(shown, under);
            for (const TopWindow& window : desktop.Windows())
                if (window.id == dialog->id)
                    dialog->frame = window.frame;
            if (dialog->frame == shown)
                break;
        }
        // Read until the item list shows, so that the whole dialog is painted; the frame a first showing
        // reports can lie below its top rows, so a margin around it is read too.
        TopWindow around = *dialog;
        around.frame.adjust(-20, -60, 20, 20);
        WaitUntil(
            [&] {
                *text = ReadWindowText(around);
                return FindText(*text, "Item");
            },
            seconds(10));
        return true;
    }
    // A click at a point of the dialog's client area, as its layout places its controls.
    void ClickAt(const TopWindow& dialog, int x, int y) {
        const QPoint at = dialog.frame.topLeft() + QPoint(x, y);
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    }
    // Clicks the check box whose text lies at the point of the client area and waits until its box shows
    // the check mark: dark pixels left of the text, where the box stands (the dialog's right column stands
    // a little right of its rectangle, where the labels naming the units leave room), whose frame is light.
    bool CheckAt(const TopWindow& dialog, const QPoint& text) {
        const QRect box(dialog.frame.topLeft() + QPoint(text.x() - 54, text.y() - 8), QSize(26, 17));
        const auto dark = [](const QImage& shown) {
            int n = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    n += qGray(shown.pixel(x, y)) < 100;
            return n;
        };
        // The box as it stands before the click, once it holds still (a list that dropped down over it
        // may just have gone).
        QImage shown;
        WaitUntil(
            [&] {
                const QImage now = desktop.Grab(box);
                const bool still = !shown.isNull() && CountChanged(shown, now, box, 0) == 0;
                shown = now;
                return still;
            },
            seconds(5));
        const int unchecked = dark(shown);
        ClickAt(dialog, text.x(), text.y());
        const bool checked = WaitUntil([&] { return dark(desktop.Grab(box)) > unchecked + 4; }, seconds(5));
        Look("checked at " + std::to_string(text.x()) + "," + std::to_string(text.y()));
        return checked;
    }
    // Clicks into the field at the point of the client area and waits for its focus frame.
    bool FocusFieldAt(const TopWindow& dialog, const QPoint& field) {
        const QRect frame(dialog.frame.topLeft() + field - QPoint(40, 15), QSize(80, 30));
        ClickAt(dialog, field.x(), field.y());
        return WaitUntil(
            [&] { return CountColour(desktop.Grab(frame), frame, qRgb(38, 112, 158), 30) >= 30; },
            seconds(5));
    }
    bool Closed(const TopWindow& dialog) {
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10));
    }
    // Opens the menu and reads it until one of its lines reads all the words; false (with a note of what
    // it read) when none does. The menu stays open.
    bool MenuLineReads(const std::string& menu, const std::vector<std::string>& words) {
        QRect where;
        std::vector<TextLine> items = OpenMenu(menu, &where);
        const auto found = [&] {
            return std::any_of(items.begin(), items.end(), [&](const TextLine& line) {
                return std::all_of(words.begin(), words.end(),
                                   [&](const std::string& w) { return Reads(line.text, w); });
            });
        };
        const bool read = !where.isEmpty() && WaitUntil(
                                                  [&] {
                                                      if (found())
                                                          return true;
                                                      items = ReadText(desktop.Grab(where), where);
                                                      return found();
                                                  },
                                                  seconds(5));
        if (!read) {
            std::string wanted;
            for (const std::string& w : words)
                wanted += (wanted.empty() ? "" : " and ") + w;
            Note("no line of the menu \"" + menu + "\" reads " + wanted + "; it reads:\n" + JoinText(items));
        }
        return read;
    }
    std::vector<EntityContents> Saved(const std::string& name) {
        std::vector<EntityContents> entities;
        const std::string path = FilesFolder() + "/" + name;
        if (!SaveAs(path) || !ReadDrawingContents(path, &entities))
            Note("the drawing could not be saved as " + name);
        return entities;
    }
    static int Count(const std::vector<EntityContents>& entities, int kind) {
        int n = 0;
        for (const EntityContents& entity : entities)
            n += entity.kind == kind;
        return n;
    }
    std::string Copy(const std::string& fixture) {
        const std::string path = FilesFolder() + "/" + fixture;
        QFile::copy(QString::fromStdString(std::string(MORVELTA_TEST_DATA "/Solids/") + fixture),
                    QString::fromStdString(path));
        return path;
    }
};

// Client pixels of the dialog's controls; check boxes are clicked on their texts.
const QPoint kCancel(461, 63);
const QPoint kOk(461, 25);
const QPoint kUnits(440, 163);
const QPoint kGrams(430, 187);
const QPoint kDensity(330, 89);
const QPoint kCentroidPoints(430, 244);
const QPoint kPrincipalAxes(430, 282);

} // namespace

TEST_F(MassPropertiesScenario, MassPropertiesOfBoxes) {
    const std::string cubes = Copy("ThreeCubes.mvu");
    ASSERT_TRUE(StartAndWait({cubes}));
    ASSERT_TRUE(FindDrawingArea());

    // Opened on three solids: the group comes first and shows no principal rows.
    TopWindow dialog;
    std::vector<TextLine> text;
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    // The item list alone, read apart from the rest of the dialog.
    const QRect items(dialog.frame.topLeft(), QSize(380, 50));
    const std::vector<TextLine> item = ReadText(desktop.Grab(items), items);
    EXPECT_TRUE(FindText(item, "All selected solids")) << "the item list reads:\n" << JoinText(item);
    EXPECT_FALSE(FindText(text, "Principal moments")) << "the dialog reads:\n" << JoinText(text);
    EXPECT_FALSE(FindText(text, "First principal axis")) << "the dialog reads:\n" << JoinText(text);
    ClickAt(dialog, kCancel.x(), kCancel.y());
    ASSERT_TRUE(Closed(dialog));

    // Nothing changed: File > Exit asks nothing and the program ends.
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    EXPECT_TRUE(WaitForExit(Program(), seconds(15), &exitCode))
        << "File > Exit after Cancel did not end the program: it asks about a change";
    EXPECT_EQ(exitCode, 0);

    // Millimetres, grams, and a density typed in g/mm3.
    ASSERT_TRUE(StartAndWait({cubes}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    // The unit list drops down; Millimeters lies three rows below Inches.
    const std::set<unsigned long> withDialog = WindowIds();
    const QImage withoutList = desktop.Grab();
    ClickAt(dialog, kUnits.x(), kUnits.y());
    TopWindow units;
    ASSERT_TRUE(WaitForNewWindow(withDialog, &units, seconds(10))) << "the unit list did not drop down";
    QImage list;
    WaitUntilPainted(units.frame, withoutList, &list);
    for (int i = 0; i < 3; ++i)
        desktop.Key("Down");
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(units.id); }, seconds(10)))
        << "Return did not close the unit list";
    // The dialog shows again where the list lay, over the grams box: the list's highlighted row is gone.
    const QRect& lay = units.frame;
    constexpr QRgb kHighlight = qRgb(48, 140, 198);
    const int highlighted = CountColour(list, lay, kHighlight);
    WaitUntil([&] { return CountColour(desktop.Grab(lay), lay, kHighlight) < highlighted / 4; }, seconds(10));
    // Whether the dialog comes to read the word (the text read left in `text`).
    const auto dialogReads = [&](const std::string& word) {
        return WaitUntil(
            [&] {
                text = ReadWindowText(dialog);
                return FindText(text, word);
            },
            seconds(10));
    };
    // Its labels name kilograms and millimetres now, yet nothing in it moved sideways: it is as wide as it
    // opened in inches, to the pixel.
    EXPECT_TRUE(dialogReads("kg")) << "the dialog reads:\n" << JoinText(text);
    int width = -1;
    for (const TopWindow& window : desktop.Windows())
        if (window.id == dialog.id)
            width = window.frame.width();
    EXPECT_EQ(width, dialog.frame.width()) << "the dialog's width in millimetres against its width in inches";
    EXPECT_TRUE(CheckAt(dialog, kGrams)) << "the grams box shows no check";
    ASSERT_TRUE(FocusFieldAt(dialog, kDensity)) << "the density field takes no focus";
    desktop.Key("a", Control);
    desktop.Type("0.00785");
    EXPECT_TRUE(dialogReads("g/mm3")) << "the dialog reads:\n" << JoinText(text);
    ClickAt(dialog, kOk.x(), kOk.y());
    ASSERT_TRUE(Closed(dialog));
    std::vector<EntityContents> entities = Saved("dense.mvu");
    int dense = 0;
    for (const EntityContents& entity : entities)
        dense += entity.kind == 4 && std::fabs(entity.density - 0.2836) < 1e-4 && entity.material == -1;
    EXPECT_EQ(dense, 3) << "the cubes do not all hold 0.2836 lb/in3";

    // Two boxes: their centroid points (the group's too) and principal axes in one step.
    const std::string boxes = Copy("TwoBoxesOverlap.mvu");
    ASSERT_TRUE(OpenFile(boxes));
    ASSERT_TRUE(WaitForWindow("TwoBoxesOverlap", nullptr)) << "the frame does not name the opened drawing";
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    EXPECT_TRUE(CheckAt(dialog, kCentroidPoints)) << "the centroid points box shows no check";
    EXPECT_TRUE(CheckAt(dialog, kPrincipalAxes)) << "the principal axes box shows no check";
    ClickAt(dialog, kOk.x(), kOk.y());
    ASSERT_TRUE(Closed(dialog));
    entities = Saved("marked.mvu");
    EXPECT_EQ(Count(entities, 8), 3);
    EXPECT_EQ(Count(entities, 9), 6);

    // The points and lines lie inside the shaded boxes: the Edit menu tells that Undo has taken them away,
    // offering to bring them back by Ctrl+Shift+Z.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Mass Properties"));
    EXPECT_TRUE(MenuLineReads("Edit", {"Mass Properties", "Shift+Z"}));
    desktop.Key("Escape");
    entities = Saved("unmarked.mvu");
    EXPECT_EQ(Count(entities, 8), 0);
    EXPECT_EQ(Count(entities, 9), 0);
    EXPECT_GE(Count(entities, 4), 2);
}
