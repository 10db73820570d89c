// The File Summary dialog over the drawing's hidden summary texts: the edits open on the texts, OK
// writes all eight back (empty ones included), Cancel changes nothing.
#include "Dialogs/FileSummaryDialog.h"

#include "Drafting/TextEntity.h"
#include "DrawingDialogTest.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/WindowPrinting.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Runs the file summary command against scripted dialog answers and then inspects the drawing's
// text entities. Answer queues a callback that runs while the dialog is open, records the edits in
// shown and types the replacements, so it has to be called before FileSummaryCommand. The field
// numbers skip 5, so edit ids, positions in shown and field numbers do not line up: edit 116 is
// shown[7] and field 9.
constexpr int kFieldNumbers[8] = {1, 2, 3, 4, 6, 7, 8, 9};

class FileSummaryTest : public DrawingDialogTest {
protected:
    static FileSummaryDialog* OpenDialog() {
        for (DialogBase* dialog : gDialogs)
            if (auto* summary = dynamic_cast<FileSummaryDialog*>(dialog); summary && summary->IsOpen())
                return summary;
        return nullptr;
    }
    // Answers the next dialog with the button after typing the texts into the edits (by edit id), and
    // keeps what the edits showed when it opened.
    void Answer(int32_t button, std::map<int32_t, std::u16string> typed) {
        // The callback runs after Answer has returned, so typed is captured by value; a reference
        // would dangle.
        SYS_ScriptDialogAnswer(button, [this, typed](SysWindow*) {
            FileSummaryDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            // A test may answer two dialogs in turn; without the clear the second reading would be
            // appended to the first.
            shown.clear();
            for (int i = 0; i < 8; ++i) {
                String text;
                dialog->GetControlText(102 + 2 * i, text);
                shown.push_back(Narrow(text));
            }
            for (const auto& [id, text] : typed)
                dialog->SetControlText(id, text.c_str());
        });
    }
    // Returns the texts in list order, which the first test compares with the order of
    // kFieldNumbers. The static_cast relies on the kind test before it.
    std::vector<TextEntity*> SummaryTexts() const {
        std::vector<TextEntity*> texts;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity->attributes.kind == kTextKind && node->entity->attributes.subtype == kTextData)
                texts.push_back(static_cast<TextEntity*>(node->entity));
        return texts;
    }
    static std::string LongText(const TextEntity* text) {
        String out;
        text->GetLongText(out);
        return Narrow(out);
    }

    std::vector<std::string> shown;
};

TEST_F(FileSummaryTest, OkOnAFreshDrawingAddsEightEmptyHiddenTexts) {
    Answer(98, {});
    FileSummaryCommand();
    EXPECT_EQ(shown, std::vector<std::string>(8));
    const std::vector<TextEntity*> texts = SummaryTexts();
    ASSERT_EQ(texts.size(), 8u);
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i]->GetBoxAlignment(), kFieldNumbers[i]);
        EXPECT_EQ(LongText(texts[i]), "");
        EXPECT_EQ(texts[i]->attributes.displayed, 0);
        EXPECT_EQ(texts[i]->attributes.ownerState, 1) << "an owned text is neither picked nor counted";
        EXPECT_DOUBLE_EQ(texts[i]->GetHeight(nullptr, true), 1.0);
    }
}

TEST_F(FileSummaryTest, TypedTextsGoIntoTheirFieldsAndShowNextTime) {
    Answer(98, {{102, u"Bracket"}, {106, u"A. Author"}, {116, u"first line\nsecond line"}});
    FileSummaryCommand();
    EXPECT_EQ(Narrow(GetSummaryField(1)), "Bracket");
    EXPECT_EQ(Narrow(GetSummaryField(3)), "A. Author");
    EXPECT_EQ(Narrow(GetSummaryField(9)), "first line\nsecond line");
    EXPECT_EQ(Narrow(GetSummaryField(2)), "");

    // Nothing is typed this time, so OK writes back what the edits showed when they opened.
    Answer(98, {});
    FileSummaryCommand();
    EXPECT_EQ(shown[0], "Bracket");
    EXPECT_EQ(shown[2], "A. Author");
    EXPECT_EQ(shown[7], "first line\nsecond line");
    EXPECT_EQ(SummaryTexts().size(), 8u) << "a second OK sets the texts it finds";
}

TEST_F(FileSummaryTest, CancelChangesNothing) {
    // Only field 1 gets a text beforehand, so a count of one after Cancel proves that opening the
    // dialog does not create the texts of the other seven fields.
    SetSummaryField(String(u"Bracket"), 1);
    Answer(99, {{102, u"Housing"}, {104, u"Cast"}});
    FileSummaryCommand();
    EXPECT_EQ(Narrow(GetSummaryField(1)), "Bracket");
    ASSERT_EQ(SummaryTexts().size(), 1u);
}

TEST_F(FileSummaryTest, OfTwoTextsOfOneFieldTheLaterShowsAndOkWritesBoth) {
    for (const char16_t* text : {u"older", u"newer"}) {
        auto* entity = new TextEntity(Vec3{0, 0, 0});
        entity->attributes.subtype = kTextData;
        entity->attributes.displayed = 0;
        // The box alignment carries the field number, so both entities claim field 1, and the one
        // added last is the one shown.
        entity->SetBoxAlignment(1);
        entity->SetLongText(text);
        drawing.AddEntity(entity);
    }
    Answer(98, {{102, u"Housing"}});
    FileSummaryCommand();
    EXPECT_EQ(shown[0], "newer");
    std::vector<std::string> titles;
    for (TextEntity* text : SummaryTexts())
        if (text->GetBoxAlignment() == 1)
            titles.push_back(LongText(text));
    // If OK wrote only the text it had shown, "older" would still stand in the first entity.
    EXPECT_EQ(titles, (std::vector<std::string>{"Housing", "Housing"}));
}

} // namespace
