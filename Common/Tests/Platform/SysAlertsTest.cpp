// Alert boxes: texts, captions, icons and buttons, and the result codes of every answer.
#include "Platform/SysAlerts.h"

#include "../Foundation/StringTestSupport.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs each alert call with a scripted answer instead of a real box, then compares the result code
// and what the box would have shown. Answer queues the button and makes the call, and ExpectBox
// afterwards reads the last box recorded, so the two belong in that order. Captions and texts that
// come from the string table are looked up by number, which is why the fixture loads the table
// before each test.
std::u16string Numbered(uint32_t number) {
    return Str(StringRef(number).GetString());
}

// The shipped numbered texts are loaded, so the boxes show the texts a user would see.
class SysAlertsTest : public ::testing::Test {
protected:
    // The resources folder has to be overridden before loading, since the string table is read
    // from there. The empty u"" prefix turns the joined path literal into UTF-16.
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
    }
    // Ends the scripting and drops the table and the override, so later tests do not inherit them.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    // Answers the next box with `button`, runs `call` and returns its result.
    int Answer(SysBoxButton button, const std::function<int()>& call) {
        // The answer has to be in place before the call, which asks for it while it runs.
        SYS_ScriptBoxAnswer(button);
        return call();
    }
    void ExpectBox(const std::u16string& text, const std::u16string& caption, SysBoxIcon icon,
                   SysBoxButtons buttons) {
        // Describes only the most recent box, so after a loop it covers just the last round.
        const SysShownBox& box = SYS_LastScriptedBox();
        EXPECT_EQ(Str(box.text), text);
        EXPECT_EQ(Str(box.caption), caption);
        EXPECT_EQ(box.icon, icon);
        EXPECT_EQ(box.buttons, buttons);
    }
};

// Only a Yes to kind 2 gives true. Kinds outside 1 to 4, here 0 and 7, still show the message with
// a warning icon, but their caption replaces the one passed in.
TEST_F(SysAlertsTest, AlertKindsGiveTheirBoxesAndResults) {
    struct Case {
        int kind;
        SysBoxButton answer;
        bool result;
        std::u16string caption;
        SysBoxIcon icon;
        SysBoxButtons buttons;
    } cases[] = {
        {1, SysButtonOk, false, u"Title", SysIconWarning, SysButtonsOk},
        {2, SysButtonYes, true, u"Title", SysIconQuestion, SysButtonsYesNo},
        {2, SysButtonNo, false, u"Title", SysIconQuestion, SysButtonsYesNo},
        {3, SysButtonOk, false, u"Title", SysIconWarning, SysButtonsOk},
        {4, SysButtonOk, false, u"Title", SysIconInformation, SysButtonsOk},
        {0, SysButtonOk, false, u"Unknown Alert Option", SysIconWarning, SysButtonsOk},
        {7, SysButtonOk, false, u"Unknown Alert Option", SysIconWarning, SysButtonsOk},
    };
    for (const Case& c : cases) {
        // Names the kind in any failure, as all cases share the same lines.
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Answer(c.answer, [&] { return int(SYS_Alert(c.kind, u"Message", u"Title")); }),
                  int(c.result));
        ExpectBox(u"Message", c.caption, c.icon, c.buttons);
    }
}

TEST_F(SysAlertsTest, SaveChangesAnswersOneTwoOrFour) {
    struct Case {
        SysBoxButton answer;
        uint8_t code;
    } cases[] = {{SysButtonYes, 1}, {SysButtonNo, 2}, {SysButtonCancel, 4}};
    for (const Case& c : cases) {
        // Zero is none of the codes, so an answer that was never written would be noticed.
        uint8_t answer = 0;
        // The return value is 1 even for Cancel; the choice itself travels through the pointer, as
        // 1, 2 or 4.
        EXPECT_EQ(Answer(c.answer, [&] { return SYS_AskSaveChanges(&answer, u"part.mvu"); }), 1);
        EXPECT_EQ(answer, c.code);
    }
    ExpectBox(u"Save changes to part.mvu ?", u"Morvelta", SysIconQuestion, SysButtonsYesNoCancel);
    // Any other outcome leaves the answer as it was.
    uint8_t answer = 9;
    // OK is not among this box's buttons, so it stands for an unexpected outcome, and the 9 must
    // survive it.
    Answer(SysButtonOk, [&] { return SYS_AskSaveChanges(&answer, u"part.mvu"); });
    EXPECT_EQ(answer, 9);
}

// The same codes as for saving changes, but given directly as the return value.
TEST_F(SysAlertsTest, YesNoCancelAnswersOneTwoOrFour) {
    EXPECT_EQ(Answer(SysButtonYes, [] { return SYS_AskYesNoCancel(u"Replace?"); }), 1);
    EXPECT_EQ(Answer(SysButtonNo, [] { return SYS_AskYesNoCancel(u"Replace?"); }), 2);
    EXPECT_EQ(Answer(SysButtonCancel, [] { return SYS_AskYesNoCancel(u"Replace?"); }), 4);
    ExpectBox(u"Replace?", Numbered(3481), SysIconQuestion, SysButtonsYesNoCancel);
}

TEST_F(SysAlertsTest, OkCancelIsTrueForOk) {
    EXPECT_EQ(Answer(SysButtonOk, [] { return int(SYS_AskOkCancel()); }), 1);
    EXPECT_EQ(Answer(SysButtonCancel, [] { return int(SYS_AskOkCancel()); }), 0);
    // This box has a numbered text and an empty caption.
    ExpectBox(Numbered(3482), u"", SysIconQuestion, SysButtonsOkCancel);
}

TEST_F(SysAlertsTest, ErrorAndStringsFileBoxes) {
    EXPECT_EQ(Answer(SysButtonOk, [] { return int(SYS_ShowError(u"Disk full")); }), 1);
    ExpectBox(u"Disk full", u"Error", SysIconError, SysButtonsOk);
    // The call returns nothing, so the wrapper supplies a 0 to fit Answer's signature, and that
    // result is ignored.
    Answer(SysButtonOk, [] {
        SYS_ShowStringsFileError();
        return 0;
    });
    ExpectBox(u"Unable to load 'strings' file", u"Installation problem!", SysIconWarning, SysButtonsOk);
}

} // namespace
