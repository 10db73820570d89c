// A vertical section view is made from the views flyout on the sheet of the box (its front face from (6, 0)
// to (8, 2) on the sheet), cut through x = 7: its section line, labelled "A" at both ends, runs from 1.2
// inches above the box's middle to 1.2 below it. The line is fenced in the model view and Object Info
// opened from the Window menu on its section-line page. "CUT" typed into its text and applied is the saved
// line's label at both of its ends; Edit > Undo gives both ends "A" back.
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

namespace {

constexpr int kVerticalSectionLine = 100;

} // namespace

class SectionLabelScenario : public SheetOfViewsScenario {
protected:
    // The labels at the two ends of the saved drawing's one vertical section line; false (with a note)
    // when it holds not exactly one.
    bool SavedLabels(const std::string& name, std::string labels[2]) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<Dimension> dimensions;
        if (!SaveAs(path) || !ReadDimensions(path, &dimensions))
            return false;
        int lines = 0;
        for (const Dimension& d : dimensions)
            if (d.subtype == kVerticalSectionLine && d.texts.size() >= 2) {
                labels[0] = d.texts[0];
                labels[1] = d.texts[1];
                ++lines;
            }
        if (lines != 1)
            Note(path + " holds " + std::to_string(lines) + " vertical section lines");
        return lines == 1;
    }
};

TEST_F(SectionLabelScenario, ObjectInfoSectionLabel) {
    ASSERT_TRUE(OpenSheetOfViews("section.mvu"));
    // A press picks a view only once the sheet is being edited, as it is after a view has been made: a
    // small model view is placed first, above the box.
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));
    ASSERT_TRUE(PickFlyoutCell(viewsCell, 3, 6));
    ASSERT_TRUE(WaitForPrompt("model view to section"));
    ClickSheet(5, 3);
    ASSERT_TRUE(WaitForPrompt("point for the vertical section line"));
    ClickSheet(7, 0.5);
    ASSERT_TRUE(WaitForPrompt("Move the view into place"));
    const QPoint place = sheet.At(13, 1);
    desktop.Glide(place.x(), place.y(), 16);
    desktop.Click(place.x(), place.y());
    ASSERT_TRUE(WaitForPrompt("model view to section"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    // The new views wait for regeneration, which Save As would ask about.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Regenerate"));
    std::string labels[2];
    ASSERT_TRUE(SavedLabels("made", labels));
    ASSERT_EQ(labels[0], "A");
    ASSERT_EQ(labels[1], "A");

    // The model view edited (a click inside it), a fence from left of the line's labels above the box to
    // right of the line below it takes the line alone: the box's sides and the view reach out of it.
    ASSERT_TRUE(EditBoxView(5, 3));
    Drag(sheet.At(6.3, 2.6), sheet.At(7.5, -0.6));
    // Between the box's top side (y = 2) and the line's upper end (y = 2.2) the line is alone, red once
    // selected.
    const QRect above(sheet.At(7, 2.18) - QPoint(3, 0), sheet.At(7, 2.04) + QPoint(3, 0));
    ASSERT_TRUE(WaitForScreen(
        "the section line selected", [&](const QImage& s) { return CountColour(s, above, kRed) >= 3; },
        seconds(10)))
        << "the fence did not select the section line";
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    std::vector<TextLine> lines;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
            return FindText(lines, "Text:") && FindText(lines, "Flip");
        },
        seconds(10)))
        << "Object Info shows no section-line page: " << JoinWords(lines);
    ASSERT_TRUE(TypeBesideLabel(dialog, "Text:", "CUT"));
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(WaitUntil([&] { return SavedLabels("applied", labels) && labels[0] == "CUT"; }, seconds(20)))
        << "the saved line's first label is \"" << labels[0] << "\", CUT typed";
    EXPECT_EQ(labels[1], "CUT") << "the label at the line's other end";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return SavedLabels("undone", labels) && labels[0] == "A"; }, seconds(20)))
        << "after Undo the saved line's first label is \"" << labels[0] << "\"";
    EXPECT_EQ(labels[1], "A") << "after Undo, the label at the line's other end";
}
