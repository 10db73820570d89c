// The Object Counts dialog: entities by kind in each scope (owned and erased ones left to their owners or
// out), groups counted with their members even when groups refer back to each other, and memory sizes in
// bytes, K and M as 64-bit figures.
#include "Dialogs/ObjectCountsDialog.h"

#include "Curves/LineEntity.h"
#include "DrawingDialogTest.h"
#include "Foundation/IniFile.h"
#include "Model/GroupEntity.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Shell/WindowPrinting.h"

#include <string>
#include <vector>

namespace {

// These index the counts of a record and also give the control that shows each one, 104 + 2 * row:
// polylines in row 9 appear in control 122, texts in row 18 in control 140.
constexpr int kGroupRow = 7;
constexpr int kPolylineRow = 9;
constexpr int kTextRow = 18;

// Each test fills the fixture's drawing first and builds the dialog afterwards, then compares the
// record of a scope with the text and enabled state of the controls.
class ObjectCountsTest : public DrawingDialogTest {
protected:
    // Adds a line from (x, 0) to (x, 1) on the work layer. The drawing keeps the entity, so the
    // returned pointer is only borrowed.
    LineEntity* Line(double x) {
        auto* line = new LineEntity(Vec3{x, 0, 0}, Vec3{x, 1, 0});
        line->attributes.layer = gLayers->GetWorkLayer();
        drawing.AddEntity(line);
        return line;
    }
    // Members that Line made are already in the drawing, so they can be reached both directly and
    // through the group. That is what makes double counting possible.
    GroupEntity* Group(const std::vector<DrawingEntity*>& members) {
        auto* group = new GroupEntity;
        group->attributes.layer = gLayers->GetWorkLayer();
        for (DrawingEntity* member : members)
            AddGroupMember(group, member);
        drawing.AddEntity(group);
        return group;
    }
    // The list is moved natively and the dialog is then told to show the scope, so both steps are
    // needed. A failing ASSERT leaves only this helper, not the test that called it.
    static void SelectScope(ObjectCountsDialog& dialog, int scope) {
        auto* list = dynamic_cast<ValueControl*>(dialog.FindControl(101));
        ASSERT_TRUE(list->NativeSelectIndex(scope));
        dialog.ShowScope();
        ASSERT_EQ(dialog.CurrentScope(), scope);
    }
    static std::string Shown(ObjectCountsDialog& dialog, int32_t id) {
        String text;
        dialog.GetControlText(id, text);
        return Narrow(text);
    }
    static bool Enabled(ObjectCountsDialog& dialog, int32_t id) {
        return SYS_IsWindowEnabled(dialog.FindControl(id)->Window());
    }
};

TEST_F(ObjectCountsTest, AnEmptyDrawingShowsZerosGreyedAndTheFreeMemory) {
    ObjectCountsDialog dialog;
    ASSERT_EQ(dialog.CurrentScope(), 0);
    for (int row = 0; row < ObjectCountRecord::kCounters; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Shown(dialog, 104 + 2 * row), "0");
        EXPECT_FALSE(Enabled(dialog, 104 + 2 * row));
    }
    EXPECT_EQ(Shown(dialog, 146), "  0.0 Bytes");
    EXPECT_EQ(Shown(dialog, 148), "  0.0 Bytes");
    EXPECT_GT(dialog.Record(0).availableMemory, 0);
    // Free memory varies from run to run, so the expected text is built from the recorded figure.
    // The count of -1 leaves out the bracketed number.
    EXPECT_EQ(Shown(dialog, 144),
              Narrow(ObjectCountsDialog::MemorySizeText(dialog.Record(0).availableMemory, -1)));
}

TEST_F(ObjectCountsTest, AGroupOfThreeLinesCountsTheGroupAndItsMembers) {
    Group({Line(0), Line(1), Line(2)});
    ObjectCountsDialog dialog;
    SelectScope(dialog, 1);
    const ObjectCountRecord& record = dialog.Record(1);
    EXPECT_EQ(record.counts[kGroupRow], 1);
    // The lines count in the polyline row, three and not six, although each is found in the
    // drawing and again as a member.
    EXPECT_EQ(record.counts[kPolylineRow], 3);
    EXPECT_EQ(Shown(dialog, 104 + 2 * kPolylineRow), "3");
    EXPECT_TRUE(Enabled(dialog, 104 + 2 * kPolylineRow));
    // The points are summed from the entities themselves, so the test does not depend on how many
    // points a line generates. The byte figure must be twelve times that sum: 6 points would give
    // 72.
    int64_t points = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (node->entity->Kind() == 9)
            points += node->entity->floatPointCount;
    EXPECT_EQ(record.curvePoints, points);
    EXPECT_EQ(record.curvePointBytes, 12 * points);
}

TEST_F(ObjectCountsTest, ErasedAndOwnedEntitiesCountInNoScope) {
    LineEntity* erased = Line(0);
    erased->attributes.erased = kErasedUndoable;
    // The erased line is also marked selected, so the selected scope would pick it up if erased
    // entities were not left out there too.
    erased->attributes.selected = 1;
    SetSummaryField(String(u"Bracket"), 1);
    ObjectCountsDialog dialog;
    for (int scope = 0; scope < ObjectCountsDialog::kScopes; ++scope) {
        SCOPED_TRACE(scope);
        SelectScope(dialog, scope);
        EXPECT_EQ(dialog.Record(scope).counts[kPolylineRow], 0);
        EXPECT_EQ(dialog.Record(scope).counts[kTextRow], 0) << "the hidden summary text is owned";
    }
}

TEST_F(ObjectCountsTest, GroupsThatReferToEachOtherCountEachEntityOnce) {
    LineEntity* line = Line(0);
    auto* inner = new GroupEntity;
    auto* outer = new GroupEntity;
    // Inner holds the line and outer, while outer holds inner again, and a third group then holds
    // outer. Following members without remembering those already visited would never end. The
    // right result is three groups and one line.
    AddGroupMember(inner, line);
    AddGroupMember(inner, outer);
    AddGroupMember(outer, inner);
    drawing.AddEntity(inner);
    drawing.AddEntity(outer);
    Group({outer});
    ObjectCountsDialog dialog;
    EXPECT_EQ(dialog.Record(0).counts[kGroupRow], 3);
    EXPECT_EQ(dialog.Record(0).counts[kPolylineRow], 1);
}

TEST_F(ObjectCountsTest, TheScopeIsRememberedByItsText) {
    String file;
    {
        // This dialog is built only to ask for its settings file and is gone before the cases
        // write to that file.
        ObjectCountsDialog probe;
        file = probe.GetSettingsFile();
    }
    struct Case {
        const char16_t* remembered;
        int scope;
    };
    // The scope is found by comparing the stored text with the scope names. Text that matches
    // none, such as a name in another language or an empty one, falls back to scope 0.
    for (const Case& c : {Case{u"Visible Layers", 2}, Case{u"Alle Objekte", 0}, Case{u"", 0}}) {
        IniPutString(u"Object Counts", u"CntMode", c.remembered, file.Text());
        ObjectCountsDialog dialog;
        EXPECT_EQ(dialog.CurrentScope(), c.scope) << Narrow(String(c.remembered));
    }
    // The command creates its own dialog, so the callback, run while that dialog is up, has to
    // find it among the open ones. Scope 3 chosen there must be saved as its text when the command
    // ends.
    SYS_ScriptDialogAnswer(98, [](SysWindow*) {
        for (DialogBase* dialog : gDialogs)
            if (auto* counts = dynamic_cast<ObjectCountsDialog*>(dialog); counts && counts->IsOpen())
                SelectScope(*counts, 3);
    });
    ObjectCountsCommand();
    String saved;
    IniGetString(u"Object Counts", u"CntMode", u"", &saved, file.Text());
    EXPECT_EQ(Narrow(saved), "Selected Entities");
}

// A count of -1 or 0 adds nothing to the text; a positive one follows the size in brackets.
struct SizeCase {
    int64_t bytes;
    int64_t count;
    const char* shown;
};

// K begins at 1024 bytes, but M only at 2097152, which is 2 * 1024 * 1024. One byte less is
// 2047.999 K and is shown rounded as 2048.0 K. Numbers are padded on the left to five characters,
// hence the two blanks before 0.0.
TEST_F(ObjectCountsTest, MemorySizesShowInBytesKAndMWithTheirCount) {
    const SizeCase cases[] = {
        {0, -1, "  0.0 Bytes"},
        {1023, -1, "1023.0 Bytes"},
        {1024, -1, "  1.0 K"},
        {2097151, -1, "2048.0 K"},
        {2097152, -1, "  2.0 M"},
        {1024, 5, "  1.0 K(5)"},
        {1024, 0, "  1.0 K"},
        // Past 2 and 4 GB the figures stay positive and whole.
        {3LL << 30, -1, "3072.0 M"},
        {6LL << 30, 123456789012LL, "6144.0 M(123456789012)"},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(Narrow(ObjectCountsDialog::MemorySizeText(c.bytes, c.count)), c.shown) << c.bytes;
}

} // namespace
