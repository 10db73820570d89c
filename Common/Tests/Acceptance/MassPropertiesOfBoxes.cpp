// Three 1-inch cubes, all selected: Measure > Mass Properties opens on the group of all three, whose
// principal rows are hidden. Cancel, after merely looking, leaves the drawing unmodified: the program
// quits without asking to save. In millimetres with grams shown, a density of 0.00785 g/mm3 typed into the
// dialog is stored on OK as 0.2836 lb/in3 on every cube. On two boxes, centroid points and principal axes
// make 3 points and 6 lines, which one Undo takes away.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

class MassPropertiesScenario : public ConeScenario {
protected:
    // Edit > Select All, then Measure > Mass Properties: the dialog, once painted.
    bool OpenDialog(TopWindow* dialog, std::vector<TextLine>* text) {
        if (!ChooseMenuItem("Edit", "Select All"))
            return false;
        std::this_thread::sleep_for(milliseconds(500));
        const std::set<unsigned long> before = WindowIds();
        if (!ChooseMenuItem("Measure", "Mass Properties"))
            return false;
        if (!WaitForNewWindow(before, dialog, seconds(20))) {
            Note("Measure > Mass Properties showed no dialog");
            return false;
        }
        // The dialog takes its remembered place after it first shows: take its frame once it is there.
        std::this_thread::sleep_for(seconds(1));
        for (const TopWindow& window : desktop.Windows())
            if (window.id == dialog->id)
                dialog->frame = window.frame;
        // Read until the item list shows, so that the whole dialog is painted; the frame a first showing
        // reports can lie below its top rows, so a margin around it is read too.
        TopWindow around = *dialog;
        around.frame.adjust(-20, -60, 20, 20);
        for (int tries = 0; tries < 10; ++tries) {
            *text = ReadWindowText(around);
            if (FindText(*text, "Item"))
                break;
            std::this_thread::sleep_for(milliseconds(500));
        }
        return true;
    }
    // A click at a point of the dialog's client area, as its layout places its controls.
    void ClickAt(const TopWindow& dialog, int x, int y) {
        const QPoint at = dialog.frame.topLeft() + QPoint(x, y);
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
        std::this_thread::sleep_for(milliseconds(300));
    }
    bool Closed(const TopWindow& dialog) {
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10));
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
    ClickAt(dialog, kUnits.x(), kUnits.y());
    for (int i = 0; i < 3; ++i) {
        desktop.Key("Down");
        std::this_thread::sleep_for(milliseconds(150));
    }
    desktop.Key("Return");
    std::this_thread::sleep_for(milliseconds(500));
    ClickAt(dialog, kGrams.x(), kGrams.y());
    ClickAt(dialog, kDensity.x(), kDensity.y());
    desktop.Key("a", Control);
    desktop.Type("0.00785");
    std::this_thread::sleep_for(milliseconds(500));
    text = ReadWindowText(dialog);
    EXPECT_TRUE(FindText(text, "g/mm3")) << "the dialog reads:\n" << JoinText(text);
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
    std::this_thread::sleep_for(seconds(1));
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    ClickAt(dialog, kCentroidPoints.x(), kCentroidPoints.y());
    ClickAt(dialog, kPrincipalAxes.x(), kPrincipalAxes.y());
    ClickAt(dialog, kOk.x(), kOk.y());
    ASSERT_TRUE(Closed(dialog));
    entities = Saved("marked.mvu");
    EXPECT_EQ(Count(entities, 8), 3);
    EXPECT_EQ(Count(entities, 9), 6);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Mass Properties"));
    std::this_thread::sleep_for(seconds(1));
    entities = Saved("unmarked.mvu");
    EXPECT_EQ(Count(entities, 8), 0);
    EXPECT_EQ(Count(entities, 9), 0);
    EXPECT_GE(Count(entities, 4), 2);
}
