// Standard and saved views of a drawing, and the tables between standard view codes and cameras.
#include "Views/NamedViews.h"

#include "Foundation/Units.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MenuBar.h"

#include "ViewTestSupport.h"

#include <cmath>

using NamedViews = ViewFixture;

// Works on the view list and the window view that the fixture shares with the code under test.
// CreateStandardViews fills the list, CreateView adds saved views, and the restore and activate
// calls move gWindowView, where most tests look for the result. Saved views are numbered from 1
// for deleting and in the menus but from 100 as camera codes, and the other tests take codes to
// cameras and back.
TEST_F(NamedViews, NewDrawingShowsTheTopViewAtTheUnitsDistance) {
    struct Case {
        int16_t unit;
        // Lengths are held in inches: the metric distance of 1000 mm is 1000 / 25.4, about 39.37.
        double eyeZ;
    } cases[] = {{kUnitInch, 500.0}, {kUnitMillimetre, 1000.0 / 25.4}};
    for (const Case& c : cases) {
        // Without an empty list the second unit would meet the views made for the first, which are
        // updated in place and not created anew.
        views.Clear(true);
        gWindowView = gCurrentView = nullptr;
        units->unit = c.unit;
        CreateStandardViews(false);
        ASSERT_NE(gWindowView, nullptr);
        EXPECT_EQ(gWindowView->attributes.subtype, 3);
        EXPECT_EQ(gCurrentView, gWindowView);
        EXPECT_TRUE(gWindowView->name.Equals(Text(565)));
        EXPECT_NEAR(gWindowView->eye.z, c.eyeZ, 1e-9);
        EXPECT_EQ(gWindowView->eye.x, 0.0);
        EXPECT_EQ(gWindowView->up.y, 1.0);
    }
}

TEST_F(NamedViews, AxisConventionMovesOnlyTheSideAndCornerViews) {
    CreateStandardViews(false);
    // Nine places let the subtypes 1 to 8 be used as indexes directly; place 0 stays unused.
    Vec3 before[9];
    for (int subtype = 1; subtype <= 8; ++subtype) {
        ASSERT_NE(RestoreNamedView(1, subtype, nullptr), 0);
        before[subtype] = gWindowView->eye;
    }
    CreateStandardViews(true);
    int count = 0;
    for (EntityListNode* node = views.head; node; node = node->next)
        ++count;
    EXPECT_EQ(count, 8); // updated in place, none added
    for (int subtype = 1; subtype <= 8; ++subtype) {
        RestoreNamedView(1, subtype, nullptr);
        const bool moved = PointDistance(before[subtype], gWindowView->eye) > 1e-9;
        // Subtypes 3 and 6, the top and bottom views, look along Z and have the same eye under
        // both conventions.
        EXPECT_EQ(moved, subtype != 3 && subtype != 6) << subtype;
    }
    RestoreNamedView(1, 1, nullptr);
    EXPECT_NEAR(gWindowView->eye.y, 500.0, 1e-9);
}

// Every standard camera classifies back to its own code, except the turned top, bottom and side views.
TEST_F(NamedViews, StandardCamerasClassifyBack) {
    const int codes[] = {1,  2,  3,  4,  5,  6,  11, 12, 13, 14, 15, 16,
                         17, 18, 19, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    for (int code : codes) {
        Vec3 eye, ref, up;
        ASSERT_EQ(GetStandardCamera(code, eye, ref, up), 1) << code;
        // For codes 30 to 37 the eye is 500 away along each of the three axes, so the distance is
        // 500 x sqrt(3), about 866.
        EXPECT_NEAR(PointDistance(eye, ref), code >= 30 && code <= 37 ? 500.0 * std::sqrt(3.0) : 500.0, 1e-9);
        int classified = 0;
        uint32_t name = 0;
        EXPECT_EQ(ClassifyCamera(eye, ref, up, classified, name), 1);
        int expected = code;
        // The turned views share their line of sight with a plain one: 11 to 13 come back as top
        // (3), 14 to 16 as bottom (6) and 17 as 5. For 18 and 19 the answer is -1, the code for no
        // standard view.
        if (code >= 11 && code <= 13)
            expected = 3;
        else if (code >= 14 && code <= 16)
            expected = 6;
        else if (code == 17)
            expected = 5;
        else if (code == 18 || code == 19)
            expected = -1;
        EXPECT_EQ(classified, expected) << code;
        // Even an unrecognised camera makes ClassifyCamera answer 1, and it still gets a name to
        // show, text 745.
        if (expected == -1)
            EXPECT_EQ(name, 745u);
        else
            EXPECT_FALSE(Text(name).Length() == 0) << code;
    }
}

TEST_F(NamedViews, CodesWithoutACameraAnswerZero) {
    // 100 would be the first saved view, but this drawing has none, so it fails like the codes
    // that do not exist.
    for (int code : {0, 7, 10, 20, 29, 39, 99, 100}) {
        Vec3 eye{1, 1, 1}, ref{1, 1, 1}, up{1, 1, 1};
        EXPECT_EQ(GetStandardCamera(code, eye, ref, up), 0) << code;
        // A refused code still sets the eye to zero but leaves up alone, so a caller cannot count
        // on its old eye surviving.
        EXPECT_EQ(up.z, 1.0);
        EXPECT_EQ(eye.x, 0.0);
    }
}

TEST_F(NamedViews, SavedViewCodesCountFromOneHundred) {
    CreateStandardViews(false);
    CreateView(Vec3{1, 2, 3}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, kViewSubtypeSaved, String(u"A"));
    CreateView(Vec3{4, 5, 6}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, kViewSubtypeSaved, String(u"B"));
    Vec3 eye, ref, up;
    // 100 is the first saved view and 101 the second, so the eye is that of B; 102 is past the
    // end.
    ASSERT_EQ(GetStandardCamera(101, eye, ref, up), 1);
    EXPECT_EQ(eye.x, 4.0);
    EXPECT_EQ(GetStandardCamera(102, eye, ref, up), 0);
    EXPECT_EQ(CountSavedViews(), 2);
}

TEST_F(NamedViews, NameChecksAndLookupsAgreeOnCase) {
    CreateView(Vec3{0, 0, 9}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"Detail"));
    ViewRecord* found = FindNamedView(String(u"DETAIL"));
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(IsViewNameFree(String(u"DETAIL")));
    // The whole name has to match, so a name that merely begins with an existing one is free.
    EXPECT_TRUE(IsViewNameFree(String(u"Details")));
    const String upper(u"dEtAiL");
    EXPECT_TRUE(ActivateViewByName(&upper, false));
    EXPECT_EQ(gWindowView, found);
    // A null name is answered with false and must not be read.
    EXPECT_FALSE(ActivateViewByName(nullptr, false));
}

TEST_F(NamedViews, TheWindowViewIsNotDeleted) {
    CreateStandardViews(false);
    CreateView(Vec3{1, 0, 9}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"First"));
    ViewRecord* second =
        CreateView(Vec3{2, 0, 9}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"Second"));
    // Creating a view also makes it the window view, so the second one is now the one that cannot
    // be deleted.
    ASSERT_EQ(gWindowView, second);
    // The refusal is shown in a box.
    SYS_ScriptBoxAnswer(SysButtonOk);
    DeleteSavedView(2);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(CountSavedViews(), 2);
    // The first view is not in the window, so it goes without a box, and the count falls from 2 to
    // 1.
    DeleteSavedView(1);
    EXPECT_EQ(CountSavedViews(), 1);
    EXPECT_EQ(FindNamedView(String(u"First")), nullptr);
    EXPECT_EQ(FindNamedView(String(u"Second")), second);
}

TEST_F(NamedViews, RestoreBySubtypeOrName) {
    CreateStandardViews(false);
    EXPECT_EQ(RestoreNamedView(1, 5, nullptr), 5);
    EXPECT_EQ(gWindowView->attributes.subtype, 5);
    // Subtypes 9 to 12 do not exist: nothing changes.
    EXPECT_EQ(RestoreNamedView(1, 9, nullptr), 0);
    EXPECT_EQ(gWindowView->attributes.subtype, 5);
    const String front = Text(566);
    // Mode 2 looks up the name and ignores the subtype argument; the result is the subtype of the
    // view found, here 2.
    EXPECT_EQ(RestoreNamedView(2, 0, &front), 2);
    // 4 is not a known mode, so the answer is 0 although both the subtype and the name would fit a
    // view.
    EXPECT_EQ(RestoreNamedView(4, 3, &front), 0);
}

TEST_F(NamedViews, DuplicateIsAlwaysASavedView) {
    CreateStandardViews(false);
    DrawingEntity* copy = gWindowView->Duplicate(nullptr);
    ViewRecord* view = static_cast<ViewRecord*>(copy);
    EXPECT_EQ(view->attributes.subtype, kViewSubtypeSaved);
    // The copy has the same name and camera but an id of its own, so the two can still be told
    // apart.
    EXPECT_NE(view->attributes.entityId, gWindowView->attributes.entityId);
    EXPECT_TRUE(view->name.Equals(gWindowView->name));
    EXPECT_EQ(view->eye.z, gWindowView->eye.z);
    EXPECT_EQ(view->xScale, gWindowView->xScale);
    copy->DeleteThis(1);
}

TEST_F(NamedViews, SavedViewMenusListTheSavedViewsInOrder) {
    MenuBar bar(1);
    const int16_t groups[] = {kSavedViewMenuGroup, kDeleteViewMenuGroup, kSavedViewListMenuGroup};
    for (int16_t group : groups)
        bar.menus->AppendSubMenu(new Menu(String(u"views"), group * 256));
    MenuBar* saved = gMainMenuBar;
    // The bar is installed before the views are made, because creating a view is what fills these
    // menus.
    gMainMenuBar = &bar;
    CreateStandardViews(false);
    CreateView(Vec3{1, 0, 9}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"First"));
    CreateView(Vec3{2, 0, 9}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"Second"));
    for (int16_t group : groups) {
        Menu* menu = bar.menus->FindSubMenu(group);
        // The eight standard views are left out: just the two saved ones are listed.
        ASSERT_EQ(menu->entries.size(), 2u);
        EXPECT_TRUE(menu->ItemAt(2)->text.Equals(String(u"Second")));
        // A command id is the group times 256 plus the position counted from 1, so the id leads
        // back to both the menu and the view.
        EXPECT_EQ(menu->ItemAt(2)->commandId, group * 256 + 2);
    }
    DeleteSavedView(1);
    EXPECT_EQ(bar.menus->FindSubMenu(kDeleteViewMenuGroup)->entries.size(), 1u);
    // After the deletion the remaining view moves up to position 1, in step with the number
    // DeleteSavedView expects.
    EXPECT_TRUE(bar.menus->FindSubMenu(kSavedViewMenuGroup)->ItemAt(1)->text.Equals(String(u"Second")));
    // The bar is a local object, so the global must be set back before the test ends.
    gMainMenuBar = saved;
}
