// The View Info dialog: the names it proposes and refuses, the camera each creation method works out,
// the fields a standard view keeps fixed, the remembered method and the saved view made without a view.
#include "Dialogs/ViewInfoDialog.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "InquiryTestSupport.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "UserIo/CheckBoxes.h"
#include "Views/NamedViews.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

constexpr int32_t kCombo = 102;

class ViewInfoTest : public InquiryTest {
protected:
    void SetUp() override {
        InquiryTest::SetUp();
        savedState = gAppState;
        gAppState = &state;
        savedOptions = gRenderOptions;
        gRenderOptions = &options;
        gNamedViews = &views;
        gWindowView = gCurrentView = nullptr;
    }
    void TearDown() override {
        gWindowView = gCurrentView = nullptr;
        gNamedViews = nullptr;
        views.Clear(true);
        gRenderOptions = savedOptions;
        gAppState = savedState;
        InquiryTest::TearDown();
    }
    // A view of the list, made the window's view.
    static ViewRecord* View(const char16_t* name, Vec3 eye, Vec3 ref = Vec3{0, 0, 0}, Vec3 up = Vec3{0, 0, 1},
                            int subtype = kViewSubtypeSaved) {
        return CreateView(eye, ref, up, subtype, String(name));
    }
    static void ChooseMethod(ViewInfoDialog& dialog, int16_t method) {
        static_cast<ComboBox*>(dialog.FindControl(kCombo))->NativeSelectIndex(method - kViewByPoints);
        vekEvent changed(kEventListSelChange, kGroupList, dialog.FindControl(kCombo));
        dialog.DispatchEvent(kCombo, changed);
    }
    static void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-9) << what;
        EXPECT_NEAR(a.y, b.y, 1e-9) << what;
        EXPECT_NEAR(a.z, b.z, 1e-9) << what;
    }
    static std::string Numbered(uint32_t number) { return Narrow(StringRef(number).GetString()); }

    AppState state;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    EntityList views;
    AppState* savedState = nullptr;
    RenderOptions* savedOptions = nullptr;
};

TEST_F(ViewInfoTest, ProposedNamesCountOnFromATrailingNumberPastTheNamesInUse) {
    View(u"Front-2", Vec3{0, -500, 0});
    View(u"front-3", Vec3{0, -500, 0});
    View(u"Top-1", Vec3{0, 0, 500});
    const struct {
        const char16_t* name;
        const char* proposed;
    } cases[] = {
        {u"Front-2", "Front-4"},   {u"Top", "Top-2"},   {u"Side", "Side-1"},   {u" Side-7 ", "Side-8"},
        {u"my-view", "my-view-1"}, {u"a-3b", "a-3b-1"}, {u"Back-", "Back--1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(ViewInfoDialog::UniqueViewName(String(c.name))), c.proposed);
}

TEST_F(ViewInfoTest, DirectionAzimuthNinetyPutsTheEyeOnPlusYAtTheOldDistanceLookingAtTheOrigin) {
    ViewRecord* view = View(u"Mine", Vec3{10, 0, 300}, Vec3{10, 0, 0});
    ViewInfoDialog dialog(0, view);
    Open(dialog);
    ChooseMethod(dialog, kViewByDirection);
    EXPECT_EQ(Shown(dialog, 103), Numbered(2562));
    EXPECT_EQ(Shown(dialog, 104), "0") << "the eye (10, 0, 300) seen from the origin";
    EXPECT_FALSE(dialog.FindControl(106)->IsVisible());
    EXPECT_FALSE(dialog.FindControl(116)->IsVisible());
    Type(dialog, 104, u"90");
    Type(dialog, 110, u"0");
    Click(dialog, kIdOk);
    ASSERT_TRUE(dialog.IsEnded());
    ExpectNear(view->eye, Vec3{0, 300, 0}, "eye");
    ExpectNear(view->ref, Vec3{0, 0, 0}, "target");
    EXPECT_NEAR(view->up.y, 0.0, 1e-12) << "up lies across the line of sight";
    EXPECT_NEAR(std::hypot(view->up.x, view->up.z), 1.0, 1e-12);
}

TEST_F(ViewInfoTest, RotationsComposeAboutXThenYThenZThroughTheTarget) {
    const struct {
        Vec3 eye, ref;
        const char16_t* turns[3];
        Vec3 expectedEye, expectedUp;
    } cases[] = {
        // One turn about Z, the target at the origin: the eye turns by minus the angle.
        {{500, 0, 0}, {0, 0, 0}, {u"0", u"0", u"90"}, {0, -500, 0}, {0, 0, 1}},
        // X first, then Y: (500, 0, 0) stays under X and goes up under Y.
        {{500, 0, 0}, {0, 0, 0}, {u"90", u"90", u"0"}, {0, 0, 500}, {0, 1, 0}},
        // About a target off the origin the eye keeps its distance to the target.
        {{15, 5, 0}, {5, 5, 0}, {u"0", u"0", u"-90"}, {5, 15, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        views.Clear(true);
        ViewRecord* view = View(u"Turned", c.eye, c.ref);
        ViewInfoDialog dialog(0, view);
        Open(dialog);
        ChooseMethod(dialog, kViewByRotation);
        for (int row = 0; row < 3; ++row)
            Type(dialog, 104 + 2 * row, c.turns[row]);
        ASSERT_TRUE(dialog.ApplyViewInfo());
        ExpectNear(view->eye, c.expectedEye, "eye");
        ExpectNear(view->ref, c.ref, "target");
        ExpectNear(view->up, c.expectedUp, "up");
    }
}

TEST_F(ViewInfoTest, AStoredPerspectiveDistanceOfZeroShowsAHundred) {
    ViewRecord* view = View(u"Flat", Vec3{0, 0, 500});
    view->perspectiveDistance = 0.0;
    ViewInfoDialog dialog(0, view);
    Open(dialog);
    EXPECT_EQ(Shown(dialog, 125), "100");
    EXPECT_FALSE(static_cast<CheckBox*>(dialog.FindControl(123))->IsChecked());
}

TEST_F(ViewInfoTest, AnEmptyNameOrOneInUseIsRefusedAndTheDialogStaysOpen) {
    View(u"Taken", Vec3{0, -500, 0});
    ViewRecord* view = View(u"Mine", Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    const struct {
        const char16_t* name;
        uint32_t message;
    } cases[] = {{u"", 3018}, {u"TAKEN", 3019}};
    for (const auto& c : cases) {
        ViewInfoDialog dialog(0, view);
        Open(dialog);
        Type(dialog, 101, c.name);
        Type(dialog, 106, u"-1"); // the eye's Y, so that an apply would show
        SYS_ScriptBoxAnswer(SysButtonOk);
        Click(dialog, kIdOk);
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Numbered(c.message));
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_EQ(Narrow(view->name), "Mine");
        EXPECT_EQ(view->eye.y, 0.0);
    }
    // Its own name in another letter case is no clash.
    ViewInfoDialog dialog(0, view);
    Open(dialog);
    Type(dialog, 101, u"MINE");
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(Narrow(view->name), "MINE");
}

TEST_F(ViewInfoTest, AStandardViewOffersOnlyThePerspectiveTheDistanceAndTheAngle) {
    ViewRecord* top = View(u"Top", Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 3);
    ViewInfoDialog dialog(0, top);
    Open(dialog);
    for (int32_t id : {101, 102, 103, 104, 110, 116, 120})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    for (int32_t id : {122, 123, 125, kIdOk, kIdCancel, kIdApply})
        EXPECT_TRUE(Enabled(dialog, id)) << id;
    static_cast<CheckBox*>(dialog.FindControl(123))->SetCheck(1);
    Type(dialog, 125, u"250");
    Click(dialog, kIdApply);
    EXPECT_TRUE(top->IsPerspective());
    EXPECT_EQ(top->GetPerspectiveDistance(), 250.0);
    ExpectNear(top->eye, Vec3{0, 0, 500}, "the camera stays");
}

TEST_F(ViewInfoTest, TheMethodAppliedLastIsOfferedNextTimeAndAnUnknownOneGivesThreePoints) {
    ViewRecord* view = View(u"Mine", Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    {
        ViewInfoDialog dialog(0, view);
        Open(dialog);
        EXPECT_EQ(dialog.method, kViewByPoints);
        EXPECT_EQ(Shown(dialog, 108), "500") << "the eye's Z";
        ChooseMethod(dialog, kViewByDirection);
        ASSERT_TRUE(dialog.ApplyViewInfo());
    }
    {
        ViewInfoDialog dialog(0, view);
        Open(dialog);
        EXPECT_EQ(dialog.method, kViewByDirection);
        IniPutString(dialog.GetSectionName().Text(), u"CreateBy", u"By magic",
                     dialog.GetSettingsFile().Text());
    }
    ViewInfoDialog dialog(0, view);
    Open(dialog);
    EXPECT_EQ(dialog.method, kViewByPoints);
}

TEST_F(ViewInfoTest, WithoutAViewTheFirstApplySavesANewNamedViewThatLaterAppliesEdit) {
    View(u"Top", Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 3);
    const Vec3 min = gWindowView->viewMin, max = gWindowView->viewMax;
    ViewInfoDialog dialog(1, nullptr);
    Open(dialog);
    EXPECT_EQ(Shown(dialog, 101), "Top-1");
    EXPECT_TRUE(Enabled(dialog, 102)) << "a new view may take any camera";
    Type(dialog, 108, u"400");
    ASSERT_TRUE(dialog.ApplyViewInfo());
    ViewRecord* saved = FindNamedView(String(u"Top-1"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved, gWindowView);
    EXPECT_EQ(saved->attributes.subtype, kViewSubtypeSaved);
    EXPECT_EQ(saved->eye.z, 400.0);
    EXPECT_EQ(saved->viewMin.x, min.x) << "the window keeps showing what it showed";
    EXPECT_EQ(saved->viewMax.y, max.y);
    EXPECT_EQ(dialog.view, saved);
    EXPECT_EQ(CountSavedViews(), 1);
    Type(dialog, 101, u"Plan of it");
    ASSERT_TRUE(dialog.ApplyViewInfo());
    EXPECT_EQ(Narrow(saved->name), "Plan of it");
    EXPECT_EQ(CountSavedViews(), 1) << "the second apply edits the view it made";
}

TEST_F(ViewInfoTest, TypingTheAngleSetsTheDistanceAndTheDistanceTheAngle) {
    ViewRecord* view = View(u"Mine", Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view->viewMin = Vec3{0, 0, -1000};
    view->viewMax = Vec3{30, 20, 1000};
    ViewInfoDialog dialog(0, view);
    Open(dialog);
    Type(dialog, 122, u"90");
    EXPECT_EQ(Shown(dialog, 125), "10");
    Type(dialog, 125, u"10");
    EXPECT_EQ(Shown(dialog, 122), "90");
    Type(dialog, 122, u"180");
    EXPECT_EQ(Shown(dialog, 125), "10") << "no distance for a straight angle";
}

TEST_F(ViewInfoTest, TheViewInfoCommandEditsTheCurrentViewUnderItsOwnName) {
    View(u"Top", Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 3);
    std::string name;
    bool nameEditable = true;
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow* window) {
        DialogBase* dialog = DialogOf(window);
        ASSERT_NE(dialog, nullptr);
        name = Shown(*dialog, 101);
        nameEditable = Enabled(*dialog, 101);
    });
    ViewInfoCommand();
    EXPECT_EQ(name, "Top");
    EXPECT_FALSE(nameEditable) << "a standard view keeps its name";
    EXPECT_EQ(CountSavedViews(), 0);
}

TEST_F(ViewInfoTest, ShowViewInfoAnswersTheRunsResult) {
    View(u"Top", Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 3);
    SYS_ScriptDialogAnswer(kIdCancel, [](SysWindow*) {});
    EXPECT_EQ(ShowViewInfo(1, nullptr), 0);
    EXPECT_EQ(CountSavedViews(), 0);
    SYS_ScriptDialogAnswer(kIdOk, [](SysWindow*) {});
    EXPECT_EQ(ShowViewInfo(1, nullptr), 1);
    EXPECT_NE(FindNamedView(String(u"Top-1")), nullptr);
}

} // namespace
