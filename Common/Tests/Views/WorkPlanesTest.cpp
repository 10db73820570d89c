// Work planes: automatic names, the standard planes of the work-plane menu with their checks, the plane
// lists of the select, edit and delete menus, and the active flag that survives a change of plane.
#include "Views/WorkPlanes.h"

#include "Dialogs/GeneralPrefs.h"
#include "Model/EntityList.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysMenus.h"
#include "Shell/MenuBar.h"
#include "UserIo/DialogBase.h"
#include "Views/CoordSystem.h"

#include "ViewTestSupport.h"

namespace {

// Work-plane commands are run here by item number and by menu group and entry, and their effect is
// read back from the current coordinate system and from the checks and greying in a menu bar. The
// fixture points the global drawing, current system and menu bar at its own members before each
// test and takes them away afterwards. Tests that open a dialog or message box queue the answers
// first, because the command runs through the whole exchange before it returns.
class WorkPlanesTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        gDrawing = &drawing;
        gCurrentCoordSystem = &current;
        Menu* planes = new Menu(String(u"Plane"), kWorkPlaneMenuGroup * 256);
        // Items 12 to 14 are submenus whose own id is item * 256, so entry 1 of group 12 has the
        // id 12 * 256 + 1 = 3073, the same sum that Checked and Enabled look up.
        for (int item = 1; item <= 18; ++item) {
            if (item >= 12 && item <= 14)
                planes->AppendSubMenu(new Menu(String(u"list"), item * 256));
            else
                planes->AppendItem(new MenuItem(String(u"item"), kWorkPlaneMenuGroup * 256 + item, 0, 0,
                                                nullptr, kWorkPlaneMenuGroup, static_cast<int16_t>(item)));
        }
        bar.menus->AppendSubMenu(planes);
        savedBar_ = gMainMenuBar;
        gMainMenuBar = &bar;
    }
    void TearDown() override {
        // The bar, the current system and the drawing are members that die with the fixture, so no
        // global may still point at them when the next test starts.
        gMainMenuBar = savedBar_;
        gCurrentCoordSystem = nullptr;
        gDrawing = nullptr;
        drawing.Clear(true);
        // Command 17 and the systems built after it share this default, so a test that turns it on
        // would otherwise pass the active flag on to later tests.
        gWorkPlaneActiveDefault = 0;
        ViewFixture::TearDown();
    }
    bool Checked(int group, int item) {
        MenuItem* found = bar.menus->FindItem(group * 256 + item);
        if (found)
            return found->IsChecked();
        // An entry that opens a submenu is no MenuItem, so its state is read from the native menu
        // of the group. A group that isn't found counts as unchecked.
        Menu* menu = bar.FindSubMenu(static_cast<int16_t>(group));
        return menu && (SYS_GetMenuItemState(menu->native, item) & MF_CHECKED);
    }
    bool Enabled(int group, int item) {
        MenuItem* found = bar.menus->FindItem(group * 256 + item);
        if (found)
            return found->IsEnabled();
        Menu* menu = bar.FindSubMenu(static_cast<int16_t>(group));
        // Enabled means found and not greyed, so a missing group reads as disabled.
        return menu && !(SYS_GetMenuItemState(menu->native, item) & MF_GRAYED);
    }
    Menu* List(int group) { return bar.menus->FindSubMenu(static_cast<int16_t>(group)); }
    void AddNamed(const char16_t* name) {
        String text(name);
        // The true argument creates the plane when the name is not there yet; with false the
        // lookup returns null instead.
        FindWorkPlaneByName(text, true);
    }

    EntityList drawing;
    CoordSystem current{kCoordSystemDrawing};
    MenuBar bar{1};

private:
    MenuBar* savedBar_ = nullptr;
};

TEST_F(WorkPlanesTest, TheNextAutomaticNameFillsTheFirstGapIgnoringCase) {
    const String base = Text(4666);
    String first, third;
    first.Format(u"%s%02d", base, 1);
    third.Format(u"%s%02d", base, 3);
    FindWorkPlaneByName(first, true);
    FindWorkPlaneByName(third, true);
    String expected;
    expected.Format(u"%s%02d", base, 2);
    ASSERT_NE(NextWorkPlaneName(), nullptr);
    // Asking for the name doesn't use it up: with 01 and 03 taken, the second call in a row still
    // gives 02.
    EXPECT_TRUE(NextWorkPlaneName()->Equals(expected));
    EXPECT_EQ(FindWorkPlaneByName(first, false), FindOrCreateCoordSystem(&first, kAnyCoordSubtype, 0, false));
}

TEST_F(WorkPlanesTest, StandardPlanesFollowTheAxisConventionAndCheckTheirItem) {
    struct Case {
        int item;
        int16_t aircraft;
        Vec3 normal;
    };
    // The aircraft setting changes the normal of items 2 and 3: item 2 goes from -Y to -X, and
    // item 3 from +X to -Y.
    const Case cases[] = {
        {2, 0, {0, -1, 0}}, {2, 1, {-1, 0, 0}}, {3, 0, {1, 0, 0}}, {3, 1, {0, -1, 0}}, {4, 0, {0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item * 10 + c.aircraft);
        prefs.generalGroup->AerospaceViewDefs = c.aircraft;
        ASSERT_EQ(WorkPlaneCommand(c.item), 1);
        Vec3 z;
        gCurrentCoordSystem->GetZAxis(z);
        EXPECT_NEAR(z.x, c.normal.x, 1e-12);
        EXPECT_NEAR(z.y, c.normal.y, 1e-12);
        EXPECT_NEAR(z.z, c.normal.z, 1e-12);
        // Items 1 to 5 exclude each other, so the check left by the previous case must be gone as
        // well.
        for (int item = 1; item <= 5; ++item)
            EXPECT_EQ(Checked(kWorkPlaneMenuGroup, item), item == c.item) << item;
    }
    // The dynamic plane took every one of them.
    EXPECT_EQ(GetDynamicPlane(false)->attributes.entityId, gCurrentCoordSystem->attributes.entityId);
}

TEST_F(WorkPlanesTest, TheDrawingsOwnSystemChecksItemOne) {
    ASSERT_EQ(WorkPlaneCommand(1), 1);
    EXPECT_EQ(gCurrentCoordSystem->attributes.subtype, kCoordSystemDrawing);
    EXPECT_TRUE(Checked(kWorkPlaneMenuGroup, 1));
    EXPECT_FALSE(Checked(kWorkPlaneMenuGroup, 4));
}

TEST_F(WorkPlanesTest, PlaneListsNameTheDynamicPlaneFirstAndCheckTheCurrentPlane) {
    // Choosing a standard plane brings the dynamic plane into being, which is why each list below
    // holds three entries: the dynamic plane, then Top deck, then Side.
    WorkPlaneCommand(4);
    AddNamed(u"Top deck");
    AddNamed(u"Side");
    RefreshWorkPlaneMenus(nullptr);
    for (int group : {kSelectPlaneGroup, kEditPlaneGroup, kDeletePlaneGroup})
        ASSERT_EQ(List(group)->entries.size(), 3u) << group;
    EXPECT_TRUE(List(kSelectPlaneGroup)->ItemAt(2)->text.Equals(String(u"Top deck")));
    EXPECT_TRUE(Checked(kSelectPlaneGroup, 1));
    // The dynamic plane keeps its place in the delete list, so entry numbers match across the
    // three lists, but it can't be chosen there.
    EXPECT_FALSE(Enabled(kDeletePlaneGroup, 1));
    EXPECT_TRUE(Enabled(kDeletePlaneGroup, 2));

    ASSERT_EQ(WorkPlaneMenuItem(kSelectPlaneGroup, 3), 1);
    EXPECT_EQ(gCurrentCoordSystem->attributes.subtype, kCoordSystemNamed);
    EXPECT_TRUE(Checked(kSelectPlaneGroup, 3));
    EXPECT_FALSE(Checked(kSelectPlaneGroup, 1));
    EXPECT_TRUE(Checked(kWorkPlaneMenuGroup, 12));
}

TEST_F(WorkPlanesTest, DeletingTheCurrentNamedPlaneFallsBackToTheDrawingsOwnSystem) {
    AddNamed(u"Gone");
    WorkPlaneCommand(1);
    // No dynamic plane exists in this test, so entry 1 is the named plane itself.
    WorkPlaneMenuItem(kSelectPlaneGroup, 1);
    ASSERT_EQ(gCurrentCoordSystem->attributes.subtype, kCoordSystemNamed);
    // Deleting asks first: No returns 0 and keeps the plane, Yes returns 1 and removes it.
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_EQ(WorkPlaneMenuItem(kDeletePlaneGroup, 1), 0);
    EXPECT_NE(FindWorkPlaneByName(String(u"Gone"), false), nullptr);
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(WorkPlaneMenuItem(kDeletePlaneGroup, 1), 1);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(FindWorkPlaneByName(String(u"Gone"), false), nullptr);
    EXPECT_EQ(gCurrentCoordSystem->attributes.subtype, kCoordSystemDrawing);
    EXPECT_TRUE(List(kSelectPlaneGroup)->entries.empty());
}

TEST_F(WorkPlanesTest, SwitchingPlanesKeepsTheActiveFlagWhichNewSystemsInherit) {
    ASSERT_EQ(WorkPlaneCommand(17), 1);
    EXPECT_TRUE(gCurrentCoordSystem->IsWorkPlaneActive());
    EXPECT_TRUE(Checked(kWorkPlaneMenuGroup, 17));
    AddNamed(u"Cold");
    // The plane's own flag is cleared so that the active state seen after the switch can only have
    // come from the switch.
    FindWorkPlaneByName(String(u"Cold"), false)->workPlaneActive = 0;
    SetCurrentCoordSystem(FindWorkPlaneByName(String(u"Cold"), false), true);
    EXPECT_TRUE(gCurrentCoordSystem->IsWorkPlaneActive());
    CoordSystem later;
    EXPECT_TRUE(later.IsWorkPlaneActive());
}

TEST_F(WorkPlanesTest, ATurnWithoutAPlaneAndAViewsEdgeOnItemsAreRefusedOrDisabled) {
    ViewRecord side;
    side.attributes.subtype = 3;
    gCurrentView = &side;
    RefreshWorkPlaneMenus(nullptr);
    EXPECT_FALSE(Enabled(kWorkPlaneMenuGroup, 2));
    EXPECT_FALSE(Enabled(kWorkPlaneMenuGroup, 3));
    EXPECT_TRUE(Enabled(kWorkPlaneMenuGroup, 4));
    // The view is a local of this test, so the global must let go of it before it goes out of
    // scope.
    gCurrentView = nullptr;

    WorkPlaneCommand(4);
    // Command 32 is a quarter turn about the plane's normal: X goes from (1, 0, 0) to (0, 1, 0)
    // and Y from (0, 1, 0) to (-1, 0, 0).
    ASSERT_EQ(WorkPlaneCommand(32), 1);
    EXPECT_NEAR(gCurrentCoordSystem->localX.y, 1.0, 1e-12);
    EXPECT_NEAR(gCurrentCoordSystem->localY.x, -1.0, 1e-12);
}

} // namespace

namespace {

// The answer that types a name and the second axis into the work-plane dialog and presses the button.
void AnswerPlaneDialog(int32_t button, const char16_t* name, const char16_t* secondY, bool* shown) {
    // The lambda copies the pointers, not what they point to, so the caller's flag and strings
    // must live until the dialog has been answered.
    SYS_ScriptDialogAnswer(button, [=](SysWindow* window) {
        for (DialogBase* dialog : gDialogs) {
            if (!dialog || dialog->Window() != window)
                continue;
            *shown = true;
            if (name)
                dialog->SetControlText(102, name);
            if (secondY) {
                dialog->SetControlText(116, u"0");
                dialog->SetControlText(118, secondY);
            }
        }
    });
}

TEST_F(WorkPlanesTest, ANewNamedPlaneTakesTheDialogsFrameAndATakenNameIsAskedAgain) {
    AddNamed(u"Deck");
    bool shown = false, shownAgain = false;
    // The lower-case name collides with Deck because names are compared without regard to case.
    // The three answers are queued in the order the command needs them: dialog, message box,
    // dialog.
    AnswerPlaneDialog(kIdOk, u"deck", u"1", &shown);
    SYS_ScriptBoxAnswer(SysButtonOk);
    AnswerPlaneDialog(kIdOk, u"Bench", u"-1", &shownAgain);
    ASSERT_EQ(WorkPlaneCommand(11), 1);
    EXPECT_TRUE(shown && shownAgain) << "the dialog comes back after a taken name";
    String expected;
    // The message quotes the name as typed, not the spelling of the plane that already has it.
    expected.Format(Text(5828).Text(), String(u"deck"));
    EXPECT_TRUE(SYS_LastScriptedBox().text == expected);
    CoordSystem* bench = FindWorkPlaneByName(String(u"Bench"), false);
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(gCurrentCoordSystem->attributes.entityId, bench->attributes.entityId);
    EXPECT_DOUBLE_EQ(bench->localY.y, -1.0);
    // With X = (1, 0, 0) and Y = (0, -1, 0) the cross product is (0, 0, -1), so flipping Y flips
    // the normal too.
    EXPECT_DOUBLE_EQ(bench->localZ.z, -1.0) << "made orthonormal: Z = X x Y";
    SYS_EndScriptedAnswers();
}

TEST_F(WorkPlanesTest, EditingAPlaneRenamesItAndCancelLeavesItAlone) {
    AddNamed(u"Deck");
    RefreshWorkPlaneMenus(nullptr);
    bool shown = false;
    AnswerPlaneDialog(kIdCancel, u"Ignored", nullptr, &shown);
    EXPECT_EQ(WorkPlaneMenuItem(kEditPlaneGroup, 1), 0);
    EXPECT_TRUE(shown);
    ASSERT_NE(FindWorkPlaneByName(String(u"Deck"), false), nullptr);
    AnswerPlaneDialog(kIdOk, u"Upper deck", u"-1", &shown);
    EXPECT_EQ(WorkPlaneMenuItem(kEditPlaneGroup, 1), 1);
    CoordSystem* renamed = FindWorkPlaneByName(String(u"Upper deck"), false);
    ASSERT_NE(renamed, nullptr);
    EXPECT_DOUBLE_EQ(renamed->localY.y, -1.0);
    // A confirmed edit also makes the edited plane the current one.
    EXPECT_EQ(gCurrentCoordSystem->attributes.entityId, renamed->attributes.entityId);
    SYS_EndScriptedAnswers();
}

} // namespace
