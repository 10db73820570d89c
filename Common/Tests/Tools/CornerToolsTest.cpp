// The corner picks' checks and one-step pick, and the corner tools' steps: one undo group a corner, a typed
// value that rebuilds the last corner only while its group is the newest, refused values, the dropped
// group of a failed fillet, the Ctrl hooks and the palette.
#include "CornerFixture.h"

#include "Dialogs/UnitsPrefs.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysSound.h"
#include "Shell/QuickBar.h"
#include "Tools/CornerGeometry.h"
#include "Tools/CornerPicks.h"
#include "Tools/CornerTools.h"
#include "Tools/EditPalettes.h"
#include "UserIo/PopupPalette.h"

namespace {

// Each test starts in trim mode with radius 2 and chamfer distance 3. The two sizes differ, so a
// corner built from the wrong global shows up in the coordinates checked. The radius and distance
// are globals shared with other tests, so their old values are saved and put back.
class CornerTools : public CornerFixture {
protected:
    void SetUp() override {
        CornerFixture::SetUp();
        // The bar is created after the base SetUp and deleted before the base TearDown, so it
        // lives strictly inside the base fixture's lifetime.
        gQuickBar = new QuickBar();
        gCornerMode = kCornerTrim;
        savedRadius_ = gCornerRadius;
        savedDistance_ = gChamferDistance;
        gCornerRadius = 2;
        gChamferDistance = 3;
    }
    void TearDown() override {
        delete gQuickBar;
        gQuickBar = nullptr;
        gCornerRadius = savedRadius_;
        gChamferDistance = savedDistance_;
        // These globals outlive the test. Clearing them keeps the next test from starting with
        // pointers to this test's curves.
        gLastCornerCurve1 = gLastCornerCurve2 = nullptr;
        CornerFixture::TearDown();
    }
    // The lines of a corner at (20, 20), picked 40 along each.
    CurveEntity* MakeCorner(int16_t tool) {
        // Both lines start at the corner and run 100 long. The hint passed below is the midpoint
        // of the picks, (40, 40), which lies inside the angle and so on the side where the arc or
        // chamfer belongs.
        curves_[0] = Segment({20, 20, 0}, {120, 20, 0});
        curves_[1] = Segment({20, 20, 0}, {20, 120, 0});
        picks_[0] = Vec3{60, 20, 0};
        picks_[1] = Vec3{20, 60, 0};
        return BuildToolCorner(tool, curves_, 0.5 * (picks_[0] + picks_[1]), picks_);
    }
    // Calls a prompt callback directly, as if the text had been entered in the bar. With leaving
    // at 0 the value is applied; 1 is the case of moving between fields.
    static void Type(void (*callback)(const String*, const uint8_t*, uint8_t, int16_t), const char16_t* first,
                     const char16_t* second = u"", int16_t leaving = 0) {
        String texts[kPromptFields];
        texts[0] = String(first);
        texts[1] = String(second);
        callback(texts, nullptr, 0, leaving);
    }
    // Returns -1 unless exactly one arc is live. A radius check therefore also fails when a
    // rebuild leaves the old arc behind or makes none.
    double ArcRadius() const {
        const auto arcs = Live(10);
        if (arcs.size() != 1)
            return -1;
        Vec3 centre;
        double radius = 0;
        ArcCircle(arcs[0], &centre, &radius);
        return radius;
    }
    // Counts from the end, so 1 is the newest group; with no groups the name is an empty string.
    String NewestGroupName() const {
        const UndoGroup* group = undo.GroupFromEnd(1);
        return group ? group->name : String();
    }

    CurveEntity* curves_[2] = {nullptr, nullptr};
    Vec3 picks_[2];

private:
    double savedRadius_ = 0.5;
    double savedDistance_ = 0.25;
};

TEST_F(CornerTools, AFilletIsOneUndoGroup) {
    ASSERT_NE(MakeCorner(0), nullptr);
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(NewestGroupName(), StringRef(616).GetString());
    EXPECT_NEAR(ArcRadius(), 2, 1e-6);
    // At a right angle the arc touches each line one radius from the corner, so the trimmed line
    // starts at 20 + 2 = 22.
    EXPECT_NE(LineBetween({22, 20, 0}, {120, 20, 0}), nullptr);
    // One undo step has to remove the arc and restore both full lines, which it can do only if
    // trims and arc share a group.
    undo.Undo(1, 0);
    EXPECT_EQ(Live(10).size(), 0u);
    EXPECT_NE(LineBetween({20, 20, 0}, {120, 20, 0}), nullptr);
    EXPECT_NE(LineBetween({20, 20, 0}, {20, 120, 0}), nullptr);
}

TEST_F(CornerTools, ATypedRadiusRebuildsTheLastFilletAsOneGroup) {
    ASSERT_NE(MakeCorner(0), nullptr);
    Type(OnFilletRadiusTyped, u"5");
    EXPECT_EQ(gCornerRadius, 5);
    EXPECT_EQ(undo.CountGroups(), 1) << "the rebuild replaces the fillet's group";
    // The name tells the two paths apart: a picked fillet carries string 616, a rebuilt one 611.
    EXPECT_EQ(NewestGroupName(), StringRef(611).GetString());
    EXPECT_NEAR(ArcRadius(), 5, 1e-6);
    EXPECT_EQ(Live(9).size(), 2u);
    EXPECT_NE(LineBetween({25, 20, 0}, {120, 20, 0}), nullptr);
    EXPECT_NE(LineBetween({20, 25, 0}, {20, 120, 0}), nullptr);
    // The rebuilt fillet is the prompt bar's entity: a second value rebuilds it again.
    Type(OnFilletRadiusTyped, u"3");
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_NEAR(ArcRadius(), 3, 1e-6);
    // Goes straight back to the untrimmed lines, not to the fillets of radius 5 or 2, because each
    // rebuild replaced the group before it.
    undo.Undo(1, 0);
    EXPECT_EQ(Live(10).size(), 0u);
    EXPECT_NE(LineBetween({20, 20, 0}, {120, 20, 0}), nullptr);
}

TEST_F(CornerTools, ATypedValueAfterAnotherGroupOnlyKeepsTheValue) {
    ASSERT_NE(MakeCorner(0), nullptr);
    CurveEntity* other = Segment({150, 150, 0}, {180, 150, 0});
    // A group closed by hand stands in for another command. The newest group is now "other", so
    // rebuilding would mean undoing work that isn't the fillet's.
    undo.InitList(u"other");
    other->RecordUndo(3, 1);
    undo.CloseList();
    Type(OnFilletRadiusTyped, u"5");
    EXPECT_EQ(gCornerRadius, 5) << "the value is kept for the next corner";
    EXPECT_EQ(undo.CountGroups(), 2) << "the other command's group is not undone";
    EXPECT_EQ(NewestGroupName(), String(u"other"));
    EXPECT_NEAR(ArcRadius(), 2, 1e-6);
}

TEST_F(CornerTools, ValuesOfferedWhileMovingBetweenFieldsAreOnlyKept) {
    ASSERT_NE(MakeCorner(0), nullptr);
    Type(OnFilletRadiusTyped, u"5", u"", 1);
    EXPECT_EQ(gCornerRadius, 5);
    EXPECT_NEAR(ArcRadius(), 2, 1e-6);
    // Still the picked fillet's name and not 611, so no rebuild took place.
    EXPECT_EQ(NewestGroupName(), StringRef(616).GetString());
}

TEST_F(CornerTools, RefusedValuesBeepAndKeepTheOldOne) {
    // The count is a running total, so it is read first and compared as a difference: one beep for
    // each of the three refused values.
    const int beeps = SYS_BeepCount();
    Type(OnFilletRadiusTyped, u"-1");
    EXPECT_EQ(gCornerRadius, 2);
    Type(OnChamferDistanceTyped, u"0");
    EXPECT_EQ(gChamferDistance, 3);
    Type(OnAngledChamferTyped, u"0", u"30");
    EXPECT_EQ(gChamferDistance, 3);
    EXPECT_EQ(SYS_BeepCount(), beeps + 3);
    // Zero is refused for a distance but -2 is not, while a radius of -1 is refused. The two
    // checks can't be merged.
    Type(OnChamferDistanceTyped, u"-2");
    EXPECT_EQ(gChamferDistance, -2) << "a negative distance is accepted";
}

TEST_F(CornerTools, ATypedDistanceRebuildsTheLastChamfer) {
    ASSERT_NE(MakeCorner(1), nullptr);
    EXPECT_EQ(NewestGroupName(), StringRef(621).GetString());
    Type(OnChamferDistanceTyped, u"10");
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(NewestGroupName(), StringRef(617).GetString());
    // The distance is measured along each line from the corner at (20, 20), giving ends at (30,
    // 20) and (20, 30).
    EXPECT_NE(LineBetween({30, 20, 0}, {20, 30, 0}), nullptr) << "the chamfer line at 10 from the corner";
    EXPECT_NE(LineBetween({30, 20, 0}, {120, 20, 0}), nullptr);
}

TEST_F(CornerTools, AFailedFilletDropsItsEmptyGroup) {
    curves_[0] = Segment({20, 20, 0}, {120, 20, 0});
    // Parallel to the first line and 20 away, so the two never meet and no arc of radius 2 can
    // touch both.
    curves_[1] = Segment({20, 40, 0}, {120, 40, 0});
    const Vec3 picks[2] = {{60, 20, 0}, {60, 40, 0}};
    // The answer must be queued before the call, because the message box comes up inside it.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(BuildToolCorner(0, curves_, 0.5 * (picks[0] + picks[1]), picks), nullptr);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(608).GetString());
    EXPECT_EQ(undo.CountGroups(), 0) << "no Undo is offered for a fillet that was not made";
    EXPECT_EQ(Live(9).size(), 2u);
}

TEST_F(CornerTools, AFilletOfRadiusZeroKeepsTheTrimAsItsGroup) {
    gCornerRadius = 0;
    // Null here does not mean failure: no arc is made, but the trim is kept and its group stays.
    // Code that drops the group on any null result would lose the undo of that trim.
    EXPECT_EQ(MakeCorner(0), nullptr);
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Live(9).size(), 2u);
}

TEST_F(CornerTools, CtrlLeavesTheCurvesWholeUntilItIsReleased) {
    // The stamp starts at a value that matches neither of the Ctrl times used below.
    gCornerCtrlStamp = -3;
    state.ctrlTime = 1234;
    FilletCtrlHook(0);
    EXPECT_EQ(gCornerMode, kCornerBuildOnly);
    ASSERT_NE(MakeCorner(0), nullptr);
    EXPECT_NE(LineBetween({20, 20, 0}, {120, 20, 0}), nullptr) << "the lines stay whole";
    EXPECT_NE(LineBetween({20, 20, 0}, {20, 120, 0}), nullptr);
    EXPECT_EQ(Live(10).size(), 1u);
    // A time of -1 means Ctrl is up, and the next hook call returns to trimming.
    state.ctrlTime = -1;
    FilletCtrlHook(0);
    EXPECT_EQ(gCornerMode, kCornerTrim);
}

TEST_F(CornerTools, TheThreeCurveFilletsCtrlHookIgnoresCtrlShortcuts) {
    gFillet3NoTrim = 0;
    gFillet3CtrlStamp = -2;
    state.ctrlTime = 77;
    Fillet3CtrlHook(0);
    EXPECT_EQ(gFillet3NoTrim, 1);
    state.ctrlTime = -1;
    Fillet3CtrlHook(0);
    EXPECT_EQ(gFillet3NoTrim, 0);
    // A Ctrl shortcut is dispatched with the time at -1: it switches nothing.
    Fillet3CtrlHook(1);
    EXPECT_EQ(gFillet3NoTrim, 0);
}

TEST_F(CornerTools, TheSameCurveOrANonCurveIsNoSecondCurve) {
    CurveEntity* a = Segment({20, 20, 0}, {120, 20, 0});
    CurveEntity* b = Segment({20, 20, 0}, {20, 120, 0});
    LineStandIn* text = AddLine({50, 50, 0}, {80, 50, 0}, RgbColor{0, 0, 0}, 5);
    EXPECT_FALSE(IsSecondCornerCurve(a, a));
    EXPECT_FALSE(IsSecondCornerCurve(text, a));
    EXPECT_FALSE(IsSecondCornerCurve(nullptr, a));
    // Sharing the start point (20, 20) does not rule a curve out; being the same object does.
    EXPECT_TRUE(IsSecondCornerCurve(b, a));
}

TEST_F(CornerTools, PlanarityAndGroupChecks) {
    auto arcInPlane = [&](double degrees) {
        // Tilts the normal about the X axis. The arc's start direction (1, 0, 0) stays at right
        // angles to it for any angle; at 10 degrees the normal is about (0, -0.17, 0.98).
        const double r = degrees * M_PI / 180;
        return Put(new CircleEntity(Vec3{100, 100, 0}, Vec3{0, -std::sin(r), std::cos(r)}, Vec3{1, 0, 0}, 30,
                                    0, 90));
    };
    CurveEntity* flat = arcInPlane(0);
    // Lies 5 above the flat arc: the check asks for parallel planes, not for one shared plane.
    CurveEntity* raised = Put(new CircleEntity(Vec3{100, 100, 5}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 20, 0, 90));
    CurveEntity* tilted = arcInPlane(10);
    CurveEntity* line = Segment({20, 20, 3}, {120, 20, 3});
    EXPECT_TRUE(CheckCornerCurvesPlanar(flat, raised)) << "arcs in parallel planes";
    EXPECT_TRUE(CheckCornerCurvesPlanar(line, tilted)) << "a polyline passes";
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(CheckCornerCurvesPlanar(flat, tilted)) << "arcs in planes 10 degrees apart";
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(2094).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(609).GetString());

    EXPECT_TRUE(CheckCornerCurvesUngrouped(flat, line));
    line->attributes.groupSubtype = 1;
    line->attributes.ownerState = kOwnerGroupMember;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(CheckCornerCurvesUngrouped(flat, line));
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3430).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(609).GetString());
}

TEST_F(CornerTools, OneStepPickTakesBothCurvesWhereTheyCross) {
    Segment({20, 100, 0}, {180, 100, 0});
    Segment({100, 20, 0}, {100, 180, 0});
    Segment({20, 20, 0}, {180, 20, 0});
    SelectRequest request = selection.defaultRequest;
    request.picksWanted = 2;
    // The point is 2 from the vertical line and 3 from the horizontal one, but 83 from the line at
    // y = 20, so two curves are collected.
    EXPECT_EQ(selection.CollectCurvesAtPoint(request, Vec3{102, 103, 0}), 2);
    ASSERT_TRUE(TakeOneStepCornerCurves());
    EXPECT_NE(gCornerCurve1, gCornerCurve2);
    const Vec3 hint = 0.5 * (gCornerStepPoint1 + gCornerStepPoint2);
    // The step points are the nearest points on the lines, (102, 100) and (100, 103), whose
    // midpoint is (101, 101.5).
    EXPECT_NEAR(hint.x, 101, 1e-9);
    EXPECT_NEAR(hint.y, 101.5, 1e-9);
    // Where only one curve lies the pick gives nothing.
    selection.DeselectAll(true);
    // The point is 2 from the horizontal line but 50 from the vertical one.
    EXPECT_EQ(selection.CollectCurvesAtPoint(request, Vec3{50, 102, 0}), 1);
    EXPECT_FALSE(TakeOneStepCornerCurves());
}

TEST_F(CornerTools, TheDefaultsFollowTheDrawingsUnit) {
    // The unit belongs to shared preferences, so it is saved here and restored at the end.
    const int16_t unit = prefs.unitsGroup->unit;
    prefs.unitsGroup->unit = kUnitInch;
    SetDefaultCornerValues();
    EXPECT_EQ(gCornerRadius, 0.5);
    EXPECT_EQ(gChamferDistance, 0.25);
    prefs.unitsGroup->unit = kUnitMillimetre;
    SetDefaultCornerValues();
    // The globals hold inches whatever the drawing's unit: 10 mm is 10 / 25.4, about 0.394, and
    // the 1 cm default below is the same length.
    EXPECT_NEAR(gCornerRadius, 10 / 25.4, 1e-12);
    EXPECT_NEAR(gChamferDistance, 10 / 25.4, 1e-12);
    prefs.unitsGroup->unit = kUnitCentimetre;
    SetDefaultCornerValues();
    EXPECT_NEAR(gCornerRadius, 1 / 2.54, 1e-12);
    prefs.unitsGroup->unit = unit;
}

} // namespace
