// The undo list: groups opened and closed, undo and redo passes, the redo side emptied by a new change,
// a failed command's group dropped, the menu texts, misuse, and every item type replayed both ways.
#include "UndoTestSupport.h"

#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each 16-bit unit is cut to one byte, so this is meant for plain ASCII text such as the menu
// texts compared below.
std::string Utf8(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

class UndoListTest : public ::testing::Test {
protected:
    // fx must stay declared before undo: members are initialised in this order, and the reference
    // binds to a member of fx.
    UndoFixture fx;
    UndoList& undo = fx.undo;

    // One closed group around a command.
    template <typename Command>
    int16_t Record(const char16_t* name, Command command) {
        // The group must be open before the command runs, because items can only be recorded into
        // a group. The result is that of CloseList: 1 for a group with items, -1 for an empty one
        // that was dropped.
        undo.InitList(name);
        command();
        return undo.CloseList();
    }
};

// Undoing a creation doesn't delete the entity but marks it as erased, so redo can bring back the
// same object. The group itself moves to the redo side and returns from there.
TEST_F(UndoListTest, UndoErasesACreatedEntityAndRedoBringsItBack) {
    UndoTestEntity* line = fx.Add();
    EXPECT_EQ(Record(u"Line ", [&] { line->RecordUndo(4, 0); }), 1);
    ASSERT_EQ(undo.CountGroups(), 1);

    undo.Undo(1, 0);
    EXPECT_EQ(line->attributes.erased, kErasedUndoable);
    EXPECT_EQ(undo.CountGroups(), 0);
    ASSERT_NE(undo.redoTail, nullptr);

    undo.Redo(1, 0);
    EXPECT_EQ(line->attributes.erased, kErasedNone);
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(undo.redoTail, nullptr);
    // The flag must be clear again after the pass. Left set, it would make later recordings keep
    // the redo side.
    EXPECT_EQ(gRedoInProgress, 0);
}

// The redo side is emptied by the first recorded item, not by opening a group. A command that
// opens a group and then changes nothing therefore costs the user no redo.
TEST_F(UndoListTest, RecordingANewChangeEmptiesTheRedoSide) {
    UndoTestEntity* line = fx.Add();
    Record(u"Line ", [&] { line->RecordUndo(4, 0); });
    undo.Undo(1, 0);
    ASSERT_NE(undo.redoHead, nullptr);

    undo.InitList(u"Colour ");
    EXPECT_NE(undo.redoHead, nullptr); // opening alone keeps it
    undo.RecordAttributes(line);
    EXPECT_EQ(undo.redoHead, nullptr);
    undo.CloseList();
}

TEST_F(UndoListTest, RecordingDuringARedoKeepsTheRedoSide) {
    UndoTestEntity* line = fx.Add();
    Record(u"A ", [&] { line->RecordUndo(4, 0); });
    Record(u"B ", [&] { line->RecordUndo(3, 0); });
    undo.Undo(1, 0);
    undo.Undo(1, 0);
    // While this flag is set, recording leaves the redo side alone. Otherwise a redo pass that
    // records on its way would delete the groups still waiting to be redone.
    SetRedoInProgress(1);
    undo.InitList(u"C ");
    undo.RecordAttributes(line);
    SetRedoInProgress(0);
    EXPECT_NE(undo.redoHead, nullptr);
    undo.CloseList();
}

// Closing a group without items removes it and returns -1, so the menu doesn't offer an undo that
// would do nothing.
TEST_F(UndoListTest, AnEmptyGroupIsDropped) {
    UndoTestEntity* line = fx.Add();
    Record(u"Line ", [&] { line->RecordUndo(4, 0); });
    String before = undo.UndoMenuText(false);

    EXPECT_EQ(Record(u"Nothing ", [] {}), -1);
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_FALSE(undo.IsGroupOpen());
    EXPECT_TRUE(undo.UndoMenuText(false).Equals(before));
}

TEST_F(UndoListTest, AFailedCommandLeavesNoTrace) {
    UndoTestEntity* kept = fx.Add();
    Record(u"Kept ", [&] { kept->RecordUndo(4, 0); });
    // This group is undone only to put something on the redo side, which the failing command then
    // empties with its first item.
    Record(u"Undone ", [&] { kept->RecordUndo(3, 0); });
    undo.Undo(1, 0);
    ASSERT_NE(undo.redoHead, nullptr);

    // The command records, then fails before it closes its group.
    UndoTestEntity* made = fx.Add();
    undo.InitList(u"Failing ");
    made->RecordUndo(4, 0);
    // Recording this state change also hides the entity at once, so there are two changes to take
    // back.
    made->RecordUndo(6, 3);
    // Mode 2 takes back a group that is still open and then drops it, where mode 0 would keep it
    // for redo. The entity ends up erased but displayed again, and only the group Kept is left.
    undo.Undo(1, 2);

    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_FALSE(undo.IsGroupOpen());
    EXPECT_EQ(undo.redoHead, nullptr);
    EXPECT_EQ(made->attributes.erased, kErasedUndoable);
    EXPECT_EQ(made->attributes.displayed, 1);
    EXPECT_EQ(kept->attributes.erased, kErasedNone);
}

TEST_F(UndoListTest, AGroupWhoseFlagIsClearIsNotKeptForRedo) {
    UndoTestEntity* line = fx.Add();
    undo.InitList(u"Once ");
    line->RecordUndo(4, 0);
    // Clearing the flag affects only what happens to the group after its undo. The undo itself
    // still runs and erases the line, but the group is then dropped.
    undo.undoTail->keepForRedo = 0;
    undo.CloseList();
    undo.Undo(1, 0);
    EXPECT_EQ(undo.redoHead, nullptr);
    EXPECT_EQ(line->attributes.erased, kErasedUndoable);
}

// Positions count from 1 at the newest group. With one group, neither 0 nor 2 is moved to the
// nearest valid position; the call does nothing. Redo with an empty redo side also changes nothing
// and leaves its flag clear.
TEST_F(UndoListTest, UndoOfNoGroupOrBeyondTheCountDoesNothing) {
    UndoTestEntity* line = fx.Add();
    Record(u"Line ", [&] { line->RecordUndo(4, 0); });
    undo.Undo(0, 0);
    undo.Undo(2, 0);
    EXPECT_EQ(line->attributes.erased, kErasedNone);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Redo(1, 0);
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(gRedoInProgress, 0);
}

// The first argument is a position, not a number of steps. Undo(2) takes back A, the second
// newest, and leaves the newer B as it is.
TEST_F(UndoListTest, UndoOfAnOlderGroupTakesOnlyThatGroup) {
    UndoTestEntity* a = fx.Add();
    UndoTestEntity* b = fx.Add();
    Record(u"A ", [&] { a->RecordUndo(4, 0); });
    Record(u"B ", [&] { b->RecordUndo(4, 0); });
    undo.Undo(2, 0);
    EXPECT_EQ(a->attributes.erased, kErasedUndoable);
    EXPECT_EQ(b->attributes.erased, kErasedNone);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(UndoListTest, MisuseIsRefusedAndTheGroupsStayConsistent) {
    UndoTestEntity* line = fx.Add();
    Record(u"Line ", [&] { line->RecordUndo(4, 0); });
    // 0 is the mark of an open group, so a closed group must carry another number. Closing it
    // again returns 0 and assigns nothing.
    uint16_t number = undo.undoTail->number;
    ASSERT_NE(number, 0);
    // A second close of the same group keeps its first number.
    EXPECT_EQ(undo.CloseList(), 0);
    EXPECT_EQ(undo.undoTail->number, number);

    // Opening while a group is open opens a second group after it.
    undo.InitList(u"First ");
    undo.InitList(u"Second ");
    EXPECT_EQ(undo.CountGroups(), 3);
    line->RecordUndo(3, 0);
    // The result is 1 and not the -1 of an empty group, so the item recorded above went into the
    // group being closed here.
    EXPECT_EQ(undo.CloseList(), 1);
    EXPECT_FALSE(undo.IsGroupOpen());
}

// The answer must be scripted before recording, because the missing group brings up a message box.
// Nothing is stored and no group is made for it.
TEST_F(UndoListTest, RecordingWithoutAGroupRecordsNothing) {
    UndoTestEntity* line = fx.Add();
    // The missing group is reported in a box.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(undo.RecordAttributes(line), 0);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(SYS_LastScriptedBox().text, String(u"Error: (Undo)InitList not called before add"));
    EXPECT_EQ(undo.CountGroups(), 0);
    // With no group at all the result is 1, unlike the 0 for a group that is already closed.
    EXPECT_EQ(undo.CloseList(), 1);
}

// The counter has 16 bits, so 65535 is followed by 0, which would mark a closed group as open. The
// next group skips to 1 instead.
TEST_F(UndoListTest, TheGroupCounterNeverWrapsIntoTheOpenMark) {
    UndoTestEntity* line = fx.Add();
    uint16_t saved = gUndoGroupCounter;
    gUndoGroupCounter = 65535;
    Record(u"Last ", [&] { line->RecordUndo(3, 0); });
    EXPECT_EQ(undo.undoTail->number, 65535);
    Record(u"Wrapped ", [&] { line->RecordUndo(3, 0); });
    EXPECT_EQ(undo.undoTail->number, 1);
    EXPECT_FALSE(undo.IsGroupOpen());
    EXPECT_FALSE(IsUndoOpen());
    gUndoGroupCounter = saved;
}

// With the 65535 groups pushed here the newest stands at position 65536, and that cut to 16 bits
// is 0, the open mark. A group that took such a value on its way through undo and redo would look
// open.
TEST_F(UndoListTest, AGroupUndoneBehindMoreThan65535OthersIsNotTakenForOpen) {
    UndoTestEntity* line = fx.Add();
    for (int i = 0; i < 65535; ++i) {
        auto* group = new UndoGroup;
        // The groups are pushed ready-made, without InitList and CloseList, so each needs a number
        // other than 0 to count as closed.
        group->number = 1;
        undo.PushUndoGroup(group);
    }
    Record(u"Newest ", [&] { line->RecordUndo(3, 0); });
    undo.Undo(1, 0);
    ASSERT_NE(undo.redoTail, nullptr);
    EXPECT_NE(undo.redoTail->number, 0);
    undo.Redo(1, 0);
    EXPECT_EQ(undo.CountGroups(), 65536);
    EXPECT_FALSE(undo.IsGroupOpen());
}

TEST_F(UndoListTest, GroupNumbersCountOnAcrossDrawings) {
    UndoTestEntity* line = fx.Add();
    Record(u"A ", [&] { line->RecordUndo(3, 0); });
    uint16_t first = undo.undoTail->number;
    UndoList other;
    // The counter is shared by all lists, so the first group of this second list gets the next
    // number, not 1. BeginUndo and EndUndo work on the list this pointer names, and a null name
    // gives the group the name UNDO.
    gUndoList = &other;
    BeginUndo(nullptr);
    EXPECT_TRUE(IsUndoOpen());
    other.RecordAttributes(line);
    EXPECT_EQ(EndUndo(), 1);
    EXPECT_EQ(other.undoTail->number, first + 1);
    EXPECT_TRUE(other.undoTail->name.EqualsWide(u"UNDO"));
    EXPECT_EQ(EndUndo(), 0);
    // other is destroyed at the end of the test, so the pointer must go back to the fixture's list
    // before that.
    gUndoList = &undo;
}

class UndoMenuTextTest : public UndoListTest {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        // The earlier table is put aside and given back in TearDown, which also runs when the
        // assertion below fails.
        saved_ = gStringTable;
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(gStringTable->IsLoaded());
    }
    void TearDown() override {
        delete gStringTable;
        gStringTable = saved_;
    }

private:
    StringTable* saved_ = nullptr;
};

// Without a group the menu shows the plain word. Group names end in a blank because the position
// is appended directly. After one of three groups is undone, undo offers the second, and redo
// shows the third with Undo swapped for Redo.
TEST_F(UndoMenuTextTest, TextsShowTheNewestGroupAndItsPosition) {
    UndoTestEntity* line = fx.Add();
    EXPECT_EQ(Utf8(undo.UndoMenuText(false)), "Undo\tCtrl+Z");
    EXPECT_EQ(Utf8(undo.RedoMenuText(false)), "Redo\tCtrl+Shift+Z");
    Record(u"Undo Move ", [&] { line->RecordUndo(3, 0); });
    Record(u"Undo Colour ", [&] { line->RecordUndo(3, 0); });
    Record(u"Undo Line ", [&] { line->RecordUndo(3, 0); });

    undo.Undo(1, 0);
    EXPECT_EQ(Utf8(undo.UndoMenuText(false)), "Undo Colour 2\tCtrl+Z");
    EXPECT_EQ(Utf8(undo.RedoMenuText(false)), "Redo Line 3\tCtrl+Shift+Z");
    EXPECT_EQ(Utf8(undo.UndoMenuText(true)), "Undo\tCtrl+Z");
}

// Reading a file names its group with the action, a blank and the file, cut to 17 characters, after
// "Undo" so that the menu's Redo can swap the word, and with a blank before the menu's count.
TEST_F(UndoMenuTextTest, FileGroupsAreNamedForTheMenu) {
    // In the second case the cut falls inside the file name: Open, a blank and 12 letters make 17
    // characters. Undo and the closing blank are not counted.
    const struct {
        uint32_t action;
        const char16_t* file;
        const char* name;
    } cases[] = {
        {770, u"curves.spl", "Undo Open curves.spl "},
        {770, u"averyverylongname.mvu", "Undo Open averyverylon "},
        {694, u"curves.spl", "Undo Insert curve "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(FileUndoName(c.action, String(c.file))), c.name) << c.name;
}

// An object that counts its replays.
class CountingObject : public UndoObject {
public:
    // The object only points at the counter, which must outlive each group that holds the object.
    explicit CountingObject(int* counter) : UndoObject(u"count"), counter_(counter) {}
    // Undo counts down and redo counts up, so each replay shows in the counter. The result is 0
    // for every count except -100.
    int16_t Undo() override { return static_cast<int16_t>(--*counter_ == -100); }
    int16_t Redo() override { return static_cast<int16_t>(++*counter_ == -100); }

private:
    int* counter_;
};

// The drawing as one case looks at it.
struct ItemCase {
    const char* name;
    // The command records its items and makes its change inside a group that the test opens and
    // closes.
    std::function<void(UndoFixture&, UndoTestEntity*, UndoTestEntity*)> command;
    // The state is reduced to a text, so one comparison serves for points, flags, links and
    // counters alike.
    std::function<std::string(UndoTestEntity*, UndoTestEntity*)> look;
    // What undo and redo give back: true the state before the command, false the state after it.
    bool undoGivesBefore = true;
    bool redoGivesBefore = false;
    bool changes = true; // whether the command changes what `look` sees
};

using Setup = std::function<void(UndoFixture&, UndoTestEntity*, UndoTestEntity*)>;

// The drawing before the command, for the cases that need more than two free entities.
Setup SetupOf(const std::string& name) {
    // The setup is chosen by the case's name. Renaming a case in ItemCases without changing it
    // here silently gives that case the empty setup at the end.
    if (name == "4 creation")
        return
            [](UndoFixture&, UndoTestEntity*, UndoTestEntity* b) { b->attributes.erased = kErasedUndoable; };
    if (name == "9 links" || name == "16 link list")
        return
            [](UndoFixture&, UndoTestEntity* a, UndoTestEntity* b) { CreateLink(a, b, 41, 0, kLinkPlain); };
    if (name == "10 group member")
        return [](UndoFixture&, UndoTestEntity* a, UndoTestEntity* b) {
            // b starts as a member of the group a, with the link and the owner state both set, so
            // the command has both to take away.
            CreateLink(b, a, kLinkGroupMember, 0, kLinkMembership);
            b->attributes.ownerState = 2;
        };
    if (name == "11 pair")
        return [](UndoFixture& fx, UndoTestEntity* a, UndoTestEntity*) {
            // The third entity gives a a link that doesn't lead to b, so replacing the link target
            // has something to work on.
            CreateLink(a, fx.Add(), 40, 0, kLinkDependent);
        };
    return [](UndoFixture&, UndoTestEntity*, UndoTestEntity*) {};
}

// All the points go into the text, so a change in their number shows as well as a change in their
// position.
std::string PointText(const DrawingEntity* e) {
    std::string text;
    for (int32_t i = 0; i < e->pointCount; ++i)
        text += std::to_string(e->points[i].x) + "," + std::to_string(e->points[i].y) + "," +
                std::to_string(e->points[i].z) + ";";
    return text;
}

int CountNodes(const DrawingEntity* e) {
    int n = 0;
    for (const EntityLink* node = e->links; node; node = node->next)
        ++n;
    return n;
}

// Objects in undo groups point here, so the counter lives for the whole program. It isn't reset
// between tests; they compare only the values before and after.
int gObjectCounter = 0;

// The test parameter is an index into this list. In each case the flags at the end say what undo
// and redo leave behind, since not every type swaps the two states.
std::vector<ItemCase> ItemCases() {
    return {
        {"1 whole entity",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity*) {
             // The whole entity must be recorded before it changes. Undo brings back its points
             // and its data, and redo leaves them that way, hence both flags are true.
             gUndoList->RecordWholeEntity(a);
             Vec3 moved{9, 9, 9};
             a->SetPoints(&moved, 1);
             a->block.value = 5;
         },
         [](UndoTestEntity* a, UndoTestEntity*) { return PointText(a) + std::to_string(a->block.value); },
         true, true},
        {"2 points",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity*) {
             // The entity goes from two points to three, so undo has to restore the number of
             // points and not just their coordinates.
             a->RecordUndo(2, 0);
             Vec3 moved[3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
             a->SetPoints(moved, 3);
         },
         [](UndoTestEntity* a, UndoTestEntity*) { return PointText(a); }},
        {"3 attributes",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity*) {
             // One item covers the whole attribute block; the look checks three fields of it.
             a->RecordUndo(3, 0);
             a->attributes.layer = 7;
             a->attributes.lineAttributes.color.red = 200;
             a->attributes.resolutionLevel = 4;
         },
         [](UndoTestEntity* a, UndoTestEntity*) {
             return std::to_string(a->attributes.layer) + "/" +
                    std::to_string(a->attributes.lineAttributes.color.red) + "/" +
                    std::to_string(a->attributes.resolutionLevel);
         }},
        {"4 creation",
         [](UndoFixture&, UndoTestEntity*, UndoTestEntity* b) {
             // Here the change comes first and the record after it, the reverse of the other
             // cases: the item says that the entity now exists.
             b->attributes.erased = kErasedNone;
             b->RecordUndo(4, 0);
         },
         [](UndoTestEntity*, UndoTestEntity* b) { return std::to_string(b->attributes.erased); }},
        {"5 transformed",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity*) {
             Transform t;
             t.Translate(t, 1, 2, 3);
             t.SetKind(kTransformTranslation);
             t.SetOrigin(Vec3{1, 2, 3});
             // The entity and the transform are recorded separately, the transform once for the
             // group. The shift by (1, 2, 3) takes the point (4, 5, 6) to (5, 7, 9), and undo must
             // return it.
             gUndoList->RecordTransformed(a);
             gUndoList->RecordGroupTransform(t);
             a->Transform(2, t, nullptr);
         },
         [](UndoTestEntity* a, UndoTestEntity*) { return PointText(a); }},
        {"6 state change", [](UndoFixture&, UndoTestEntity* a, UndoTestEntity*) { a->RecordUndo(6, 3); },
         [](UndoTestEntity* a, UndoTestEntity*) { return std::to_string(a->attributes.displayed); }},
        {"7 data",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity*) {
             // The data must be recorded while it still has its old value, since that is what undo
             // gives back.
             a->RecordUndo(7, 0);
             a->block.value = 42;
         },
         [](UndoTestEntity* a, UndoTestEntity*) { return std::to_string(a->block.value); }},
        {"8 never recorded",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity*) {
             // No record call makes this type, so a bare item is added and filled in by hand. Its
             // replay must pass over it without touching the entity.
             gUndoList->AddItem(nullptr);
             gUndoList->undoTail->lastItem->type = 8;
             gUndoList->undoTail->lastItem->entity = a;
         },
         [](UndoTestEntity* a, UndoTestEntity*) { return PointText(a); }, true, false, false},
        {"9 links",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity* b) {
             // A link puts nodes into the chains of both entities, so both chains are recorded
             // before it is made. With only one recorded, undo would leave the other end behind.
             gUndoList->RecordLinks(a);
             gUndoList->RecordLinks(b);
             gUndoList->RecordLinks(a); // once per entity and group
             CreateLink(a, b, 40, 0, kLinkDependent);
         },
         [](UndoTestEntity* a, UndoTestEntity* b) {
             return std::to_string(CountNodes(a)) + "/" + std::to_string(CountNodes(b));
         }},
        {"10 group member",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity* b) {
             // The membership is recorded while it still exists. Undo restores the link and the
             // owner state, and redo does not take them away again.
             gUndoList->RecordGroupMember(a, b);
             UnlinkPair(b, a);
             b->attributes.ownerState = 0;
         },
         [](UndoTestEntity* a, UndoTestEntity* b) {
             DrawingEntity* group = nullptr;
             FindLinkedTo(b->links, kLinkGroupMember, 1, &group);
             return std::to_string(b->attributes.ownerState) + (group == a ? "member" : "free");
         },
         true, true},
        {"11 pair",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity* b) {
             gUndoList->RecordPair(a, b);
             ReplaceLinkTarget(a, b);
         },
         [](UndoTestEntity* a, UndoTestEntity* b) {
             return std::to_string(CountNodes(a)) + "/" + std::to_string(CountNodes(b));
         }},
        {"12 never recorded",
         [](UndoFixture&, UndoTestEntity*, UndoTestEntity*) {
             gUndoList->AddItem(nullptr);
             gUndoList->undoTail->lastItem->type = 12;
         },
         [](UndoTestEntity* a, UndoTestEntity*) { return PointText(a); }, true, false, false},
        {"13 constraint transfer",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity* b) {
             // Undo makes a visible again, and redo leaves it so, which is why both flags are
             // true.
             gUndoList->RecordConstraintTransfer(b, a);
             a->attributes.erased = kErasedUndoable;
         },
         [](UndoTestEntity* a, UndoTestEntity*) { return std::to_string(a->attributes.erased); }, true, true},
        {"14 custom object",
         [](UndoFixture&, UndoTestEntity*, UndoTestEntity*) {
             gUndoList->RecordObject(new CountingObject(&gObjectCounter));
             // Recording an object doesn't run it, so the command makes its own change. Undo then
             // counts back down to the value before it.
             ++gObjectCounter;
         },
         [](UndoTestEntity*, UndoTestEntity*) { return std::to_string(gObjectCounter); }},
        {"15 view kind", [](UndoFixture&, UndoTestEntity*, UndoTestEntity*) { gUndoList->RecordViewKind(); },
         [](UndoTestEntity*, UndoTestEntity*) { return std::string(); }, true, false, false},
        {"16 link list",
         [](UndoFixture&, UndoTestEntity* a, UndoTestEntity* b) {
             // This type works only on redo: undo leaves the new node in place, and redo brings
             // back the recorded list without it.
             gUndoList->RecordLinkList(a);
             AddLinkNode(a, b, 0, 40);
         },
         [](UndoTestEntity* a, UndoTestEntity*) { return std::to_string(CountNodes(a)); }, false, true},
        {"17 erased dependent",
         [](UndoFixture&, UndoTestEntity*, UndoTestEntity* b) {
             // Undo leaves the dependent erased and redo shows it again. That suits an entity that
             // was erased during an undo and has to return with the redo.
             gUndoList->AddItem(nullptr);
             gUndoList->undoTail->lastItem->type = kUndoErasedDependent;
             gUndoList->undoTail->lastItem->entity = b;
             b->attributes.erased = kErasedUndoable;
         },
         [](UndoTestEntity*, UndoTestEntity* b) { return std::to_string(b->attributes.erased); }, false,
         true},
    };
}

class UndoItemTest : public UndoListTest, public ::testing::WithParamInterface<int> {};

TEST_P(UndoItemTest, RecordsAndReplaysBothWays) {
    ItemCase c = ItemCases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    UndoTestEntity* a = fx.Add();
    UndoTestEntity* b = fx.Add();
    Vec3 points[2] = {{0, 0, 0}, {4, 5, 6}};
    // a starts with two points, so that the cases which look at points have more than one to
    // compare.
    a->SetPoints(points, 2);
    SetupOf(c.name)(fx, a, b);
    std::string before = c.look(a, b);

    undo.InitList(u"Case ");
    c.command(fx, a, b);
    ASSERT_EQ(undo.CloseList(), 1);
    std::string after = c.look(a, b);
    // If the look sees no difference, before and after are the same text and the comparisons below
    // would pass whatever undo did.
    if (c.changes) {
        EXPECT_NE(before, after) << "the command changed nothing";
    }

    // An item whose undo does nothing leaves the state as it finds it.
    undo.Undo(1, 0);
    EXPECT_EQ(c.look(a, b), c.undoGivesBefore ? before : after) << "undo";
    undo.Redo(1, 0);
    std::string redone = c.look(a, b);
    EXPECT_EQ(redone, c.redoGivesBefore ? before : after) << "redo";
    // The second undo shows that redo put the group back in working order. Where undo changes
    // nothing, the state left by redo must remain.
    undo.Undo(1, 0);
    EXPECT_EQ(c.look(a, b), c.undoGivesBefore ? before : redone) << "second undo";
}

// The range ends before 17, giving the indexes 0 to 16. A case added to ItemCases is not run until
// this end is raised with it.
INSTANTIATE_TEST_SUITE_P(AllTypes, UndoItemTest, ::testing::Range(0, 17));

// An empty chain is a recorded state of its own. If a null chain were taken to mean that nothing
// was recorded, undo would leave the new nodes in place.
TEST_F(UndoListTest, AChainRecordedEmptyIsEmptyAgainAfterUndoAndRedo) {
    UndoTestEntity* a = fx.Add();
    UndoTestEntity* b = fx.Add();
    // Linked where there were no links: undo takes the new nodes away again.
    ASSERT_EQ(Record(u"Link ",
                     [&] {
                         undo.RecordLinks(a);
                         undo.RecordLinks(b);
                         CreateLink(a, b, 40, 0, kLinkDependent);
                     }),
              1);
    undo.Undo(1, 0);
    EXPECT_EQ(a->links, nullptr);
    EXPECT_EQ(b->links, nullptr);
    undo.Redo(1, 0);
    EXPECT_NE(a->links, nullptr);
    EXPECT_NE(b->links, nullptr);

    // Unlinked to nothing: redo empties the chains again.
    ASSERT_EQ(Record(u"Unlink ",
                     [&] {
                         // The reverse situation: the chains are full when recorded, and the state
                         // that redo must reach is the empty one.
                         undo.RecordLinks(a);
                         undo.RecordLinks(b);
                         UnlinkPair(a, b);
                     }),
              1);
    undo.Undo(1, 0);
    EXPECT_NE(a->links, nullptr);
    undo.Redo(1, 0);
    EXPECT_EQ(a->links, nullptr);
    EXPECT_EQ(b->links, nullptr);
}

TEST_F(UndoListTest, AViewKindItemSwapsTheViewNumber) {
    ViewRecord view;
    view.attributes.subtype = 3;
    ViewRecord* saved = gWindowView;
    gWindowView = &view;
    Record(u"View ", [&] { undo.RecordViewKind(); });
    // The pointer stays good after the undo, because the group moves to the redo side with its
    // items instead of being freed.
    UndoItem* item = undo.undoTail->firstItem;
    EXPECT_EQ(item->value, 3);
    // The view's number changes after the recording, so the swap can be seen: the item held 3 and
    // must hold 5 after the undo.
    view.attributes.subtype = 5;
    undo.Undo(1, 0);
    EXPECT_EQ(item->value, 5);
    EXPECT_EQ(item->second, &view);
    // The view is a local variable, so the global pointer must be put back before it goes away.
    gWindowView = saved;
}

// State sub-actions with their immediate change, the undo and the redo.
struct StateCase {
    // The sub-action number is followed by the field it works on, a step that prepares the entity,
    // and the field's values before and after recording.
    int sub;
    std::function<int(UndoTestEntity*)> field;
    std::function<void(UndoTestEntity*)> start;
    int before, afterRecord;
};

// For these sub-actions the recording itself makes the change, so the command has no assignment of
// its own. Sub-action 13, for example, takes the display flags from 4 to 0, undo returns them to 4
// and redo to 0.
TEST_F(UndoListTest, StateSubActionsApplyAndReplay) {
    auto erased = [](UndoTestEntity* e) { return int(e->attributes.erased); };
    auto owner = [](UndoTestEntity* e) { return int(e->attributes.ownerState); };
    auto shown = [](UndoTestEntity* e) { return int(e->attributes.displayed); };
    auto selected = [](UndoTestEntity* e) { return int(e->attributes.selected); };
    auto flags = [](UndoTestEntity* e) { return int(e->attributes.displayFlags); };
    auto none = [](UndoTestEntity*) {};
    std::vector<StateCase> cases = {
        {1, erased, none, 0, 2},
        {2, owner, none, 0, 1},
        {3, shown, none, 1, 0},
        {4, shown, [](UndoTestEntity* e) { e->attributes.displayed = 0; }, 0, 1},
        {5, owner, [](UndoTestEntity* e) { e->attributes.ownerState = 1; }, 1, 0},
        {6, selected, [](UndoTestEntity* e) { e->attributes.selected = 1; }, 1, 0},
        {7, flags, none, 0, 1},
        {8, flags, [](UndoTestEntity* e) { e->attributes.displayFlags = 1; }, 1, 0},
        {12, flags, none, 0, 4},
        {13, flags, [](UndoTestEntity* e) { e->attributes.displayFlags = 4; }, 4, 0},
        {16, flags, none, 0, 2},
        {17, flags, [](UndoTestEntity* e) { e->attributes.displayFlags = 2; }, 2, 0},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.sub);
        UndoTestEntity* e = fx.Add();
        // Sub-actions that clear something need it set first, or the recording would change
        // nothing and the replay would prove nothing.
        c.start(e);
        ASSERT_EQ(c.field(e), c.before);
        Record(u"State ", [&] { e->RecordUndo(6, c.sub); });
        EXPECT_EQ(c.field(e), c.afterRecord);
        undo.Undo(1, 0);
        EXPECT_EQ(c.field(e), c.before);
        undo.Redo(1, 0);
        EXPECT_EQ(c.field(e), c.afterRecord);
    }
}

TEST_F(UndoListTest, SubtypeAndLayerChangesSwapBothWays) {
    UndoTestEntity* e = fx.Add();
    e->attributes.subtype = 3;
    e->attributes.layer = 1;
    Record(u"Change ", [&] {
        // Unlike the sub-actions in the table above, 10 and 11 only save the old value, and the
        // caller assigns the new one afterwards. Undo has to keep the value it replaces, here 8,
        // for redo to return to it.
        e->RecordUndo(6, 10);
        e->attributes.subtype = 8;
        e->RecordUndo(6, 11);
        e->attributes.layer = 4;
    });
    undo.Undo(1, 0);
    EXPECT_EQ(e->attributes.subtype, 3);
    EXPECT_EQ(e->attributes.layer, 1);
    undo.Redo(1, 0);
    EXPECT_EQ(e->attributes.subtype, 8);
    EXPECT_EQ(e->attributes.layer, 4);
}

// Deleting also takes the entity out of the selection, and undo restores only its existence. It
// comes back unselected.
TEST_F(UndoListTest, DeletionUndoRestoresButDoesNotReselect) {
    UndoTestEntity* e = fx.Add();
    e->attributes.selected = 1;
    Record(u"Delete ", [&] { e->RecordUndo(6, 1); });
    EXPECT_EQ(e->attributes.selected, 0);
    undo.Undo(1, 0);
    EXPECT_EQ(e->attributes.erased, kErasedNone);
    EXPECT_EQ(e->attributes.selected, 0);
}

TEST_F(UndoListTest, UndoOfACreationErasesItsDependentsAndRedoBringsThemBack) {
    UndoTestEntity* maker = fx.Add();
    UndoTestEntity* dependent = fx.Add();
    UndoTestEntity* further = fx.Add();
    CreateLink(maker, dependent, 40, 0, kLinkDependent);
    // This link hangs on the dependent, not on the maker, so undo has to follow links from entity
    // to entity. Only the maker was recorded, yet redo must bring back all three.
    CreateLink(dependent, further, 40, 0, kLinkOwned);
    Record(u"Make ", [&] { maker->RecordUndo(4, 0); });
    undo.Undo(1, 0);
    EXPECT_EQ(dependent->attributes.erased, kErasedUndoable);
    EXPECT_EQ(further->attributes.erased, kErasedUndoable);
    undo.Redo(1, 0);
    EXPECT_EQ(maker->attributes.erased, kErasedNone);
    EXPECT_EQ(dependent->attributes.erased, kErasedNone);
    EXPECT_EQ(further->attributes.erased, kErasedNone);
}

TEST_F(UndoListTest, ACreationRecordedWithFlagTwoLeavesItsDependents) {
    UndoTestEntity* maker = fx.Add();
    UndoTestEntity* dependent = fx.Add();
    CreateLink(maker, dependent, 40, 0, kLinkDependent);
    // With flag 2 the undo stops at the recorded entity and doesn't follow its links.
    Record(u"Make ", [&] { maker->RecordUndo(4, 2); });
    undo.Undo(1, 0);
    EXPECT_EQ(maker->attributes.erased, kErasedUndoable);
    EXPECT_EQ(dependent->attributes.erased, kErasedNone);
}

// A point moved by only 1e-7 counts as equal to the recorded one. Undo then writes nothing and
// doesn't invalidate the entity, so the tiny shift is still there afterwards.
TEST_F(UndoListTest, PointsThatAreAlreadyEqualAreNotTouched) {
    UndoTestEntity* e = fx.Add();
    Vec3 p{1, 2, 3};
    e->SetPoints(&p, 1);
    Record(u"Nudge ", [&] {
        e->RecordUndo(2, 0);
        e->points[0].x += 1e-7;
    });
    int invalidations = e->invalidations;
    undo.Undo(1, 0);
    EXPECT_EQ(e->invalidations, invalidations);
    EXPECT_DOUBLE_EQ(e->points[0].x, 1 + 1e-7);
}

// Recording reports success although it has nothing to store. That the group is still empty shows
// only at the close, which drops it and returns -1.
TEST_F(UndoListTest, AnEntityWithoutPointsRecordsNoPointItem) {
    UndoTestEntity* e = fx.Add();
    undo.InitList(u"Points ");
    EXPECT_EQ(undo.RecordPoints(e), 1);
    EXPECT_EQ(undo.CloseList(), -1);
}

// The values are compared exactly, because undo and redo exchange stored blocks and calculate
// nothing. The state bits travel in the same block as the line width.
TEST_F(UndoListTest, AttributeUndoAndRedoReturnTheExactBlocks) {
    UndoTestEntity* e = fx.Add();
    e->attributes.lineAttributes.lineWidth = 2.0f;
    Record(u"Colour ", [&] {
        e->RecordUndo(3, 0);
        e->attributes.lineAttributes.lineWidth = 3.5f;
        e->attributes.stateBits = 0x40;
    });
    undo.Undo(1, 0);
    EXPECT_EQ(e->attributes.lineAttributes.lineWidth, 2.0f);
    EXPECT_EQ(e->attributes.stateBits, 0u);
    undo.Redo(1, 0);
    EXPECT_EQ(e->attributes.lineAttributes.lineWidth, 3.5f);
    EXPECT_EQ(e->attributes.stateBits, 0x40u);
}

TEST_F(UndoListTest, ClearingFreesWholeEntityDuplicatesAndObjects) {
    UndoTestEntity* e = fx.Add();
    Record(u"Edit ", [&] {
        undo.RecordWholeEntity(e);
        undo.RecordObject(new CountingObject(&gObjectCounter));
        e->RecordUndo(7, 0);
        undo.RecordLinks(e);
    });
    // The address is kept as a number, since the block is gone after ClearAll and may only be
    // compared, not used. The test entity notes the address it is given for release, and the two
    // must agree.
    intptr_t block = 0;
    for (UndoItem* item = undo.undoTail->firstItem; item; item = item->next) {
        if (item->type == kUndoData)
            block = reinterpret_cast<intptr_t>(item->data);
    }
    undo.ClearAll();
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(undo.undoHead, nullptr);
    // The kind is handed the block before it is freed.
    EXPECT_NE(block, 0);
    EXPECT_EQ(e->released, block);
}

} // namespace
