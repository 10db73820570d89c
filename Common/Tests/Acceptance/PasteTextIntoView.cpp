// A text pasted into the view being edited (the drawing of a box with a model view from the front, framed
// from (4, 4) to (10, -2) inches around the model's window -3 to 3, scale 1, and a magenta "Note" on the
// sheet at (1.5, -4)): the note clicked and copied with Edit > Copy, a click in the box's view to edit it,
// then Edit > Paste. The paste copies the note unmoved into the view's own space, so the copy shows where
// the front view shows the point (1.5, -4, 0): 7 inches right of the note and 5 up (within 3 pixels), and
// the note itself stays where it was. Saved after Edit > Regenerate, both texts stand at (1.5, -4, 0) (within
// 1e-9): the note still on the sheet, the copy owned by the box's view and linked from it as its pasted
// copy. One undo takes the copy away, on the screen and on disk.
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

namespace {

// A text as the contents reader gives it: its point, the views (by line) that own it and that link it as a
// pasted copy, its words.
struct SavedText {
    double at[3] = {};
    int ownedBy = -1, pastedBy = -1;
    std::string words;
};

// The texts of a saved drawing and the line of its box's model view (the model view whose first corner
// lies right of the box; -1 when none).
bool ReadTexts(const std::string& path, std::vector<SavedText>* texts, int* boxView, std::string* output) {
    texts->clear();
    *boxView = -1;
    if (!RunReader({MORVELTA_DRAWING_CONTENTS, path}, *output))
        return false;
    std::istringstream lines(*output);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        const size_t bar = line.find(" |");
        std::istringstream fields(line.substr(0, bar));
        int kind = 0, subtype = 0;
        if (!(fields >> kind >> subtype))
            continue;
        if (kind == 31 && subtype == 6) {
            double skip = 0;
            int count = 0;
            for (int i = 0; i < 15 && fields >> skip; ++i) {
            }
            double x = 0;
            if (fields >> count >> x && count >= 2 && x > 2)
                *boxView = n;
        } else if (kind == 5) {
            SavedText t;
            if (fields >> t.at[0] >> t.at[1] >> t.at[2] >> t.ownedBy >> t.pastedBy) {
                t.words = bar == std::string::npos ? "" : line.substr(bar + 2);
                texts->push_back(t);
            }
        }
    }
    return true;
}

} // namespace

TEST_F(SheetOfViewsScenario, PasteTextIntoView) {
    ASSERT_TRUE(OpenSheetOfViews("paste.mvu", "BoxWithViewsAndNote.mvu"));
    // Views are edited on the sheet once the drawing has had a view placed.
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));
    const double inch = sheet.perInch();
    const QRect noteArea(sheet.At(1, -3), sheet.At(4.5, -5));
    QRect note;
    ASSERT_TRUE(WaitForScreen(
        "the note on the sheet",
        [&](const QImage& s) {
            note = BoxOfColour(s, noteArea, kMagenta);
            return note.height() > inch / 5;
        },
        seconds(10)));
    Note("the note: " + std::to_string(note.width()) + " x " + std::to_string(note.height()) +
         " pixels at x " + std::to_string(note.left()));

    desktop.Glide(note.center().x(), note.center().y());
    desktop.Click(note.center().x(), note.center().y());
    // Selected, the text shows its name in the prompt bar.
    ASSERT_TRUE(WaitForPrompt("Text_"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Copy"));

    ASSERT_TRUE(EditBoxView(5, 3.5));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Paste"));

    // The copy, seen through the front view at the note's point, 7 inches right and 5 up of the note.
    const QRect wanted = note.translated(int(std::lround(7 * inch)), -int(std::lround(5 * inch)));
    QRect copy;
    ASSERT_TRUE(WaitForScreen(
        "the copy in the view",
        [&](const QImage& s) {
            copy = BoxOfColour(s, InsideBoxView(), kMagenta);
            return copy.height() > inch / 5;
        },
        seconds(10)))
        << "no magenta text inside the view";
    EXPECT_LE(std::abs(copy.left() - wanted.left()), 3) << "the copy starts at x " << copy.left();
    EXPECT_LE(std::abs(copy.bottom() - wanted.bottom()), 3) << "the copy's foot lies at y " << copy.bottom();
    EXPECT_LE(std::abs(copy.width() - note.width()), 3) << "the copy is not as wide as the note";
    QRect still;
    EXPECT_TRUE(WaitForScreen(
        "the note where it was",
        [&](const QImage& s) {
            still = BoxOfColour(s, noteArea, kMagenta);
            return still == note;
        },
        seconds(5)))
        << "the note moved or changed: " << still.width() << " x " << still.height() << " at x "
        << still.left();

    std::vector<SavedText> texts;
    int boxView = -1;
    std::string output;
    // The view's regeneration leaves its pasted copy waiting for the drawing's regeneration, which a
    // save would ask about first.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Regenerate"));
    ASSERT_TRUE(SaveAs(FilesFolder() + "/pasted.mvu"));
    ASSERT_TRUE(ReadTexts(FilesFolder() + "/pasted.mvu", &texts, &boxView, &output));
    Note("the contents reader finds:\n" + output);
    ASSERT_GE(boxView, 0);
    ASSERT_EQ(texts.size(), 2u) << "the paste did not make exactly one copy";
    const SavedText& sheetNote = texts[0].ownedBy < 0 ? texts[0] : texts[1];
    const SavedText& pasted = texts[0].ownedBy < 0 ? texts[1] : texts[0];
    EXPECT_EQ(sheetNote.ownedBy, -1);
    EXPECT_EQ(sheetNote.pastedBy, -1);
    EXPECT_EQ(pasted.ownedBy, boxView) << "the copy does not belong to the box's view";
    EXPECT_EQ(pasted.pastedBy, boxView) << "the box's view does not link the copy";
    const double at[3] = {1.5, -4, 0};
    for (const SavedText* t : {&sheetNote, &pasted}) {
        EXPECT_EQ(t->words, "Note");
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(t->at[k], at[k], 1e-9)
                << "coordinate " << k << " of " << (t == &pasted ? "the copy" : "the note");
    }

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the copy undone", [&](const QImage& s) { return CountColour(s, InsideBoxView(), kMagenta) == 0; },
        seconds(10)))
        << "Undo left the copy in the view";
    ASSERT_TRUE(SaveAs(FilesFolder() + "/undone.mvu"));
    ASSERT_TRUE(ReadTexts(FilesFolder() + "/undone.mvu", &texts, &boxView, &output));
    Note("after the undo the contents reader finds:\n" + output);
    ASSERT_EQ(texts.size(), 1u) << "Undo did not take the copy away on disk";
    EXPECT_EQ(texts[0].ownedBy, -1);
    EXPECT_EQ(texts[0].pastedBy, -1);
}
