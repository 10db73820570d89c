// The small dialogs of the editing tools: Stitching Options (its clamped setters, lengths shown in the
// drawing's unit, OK only over lengths in range), Input XYZ (typed expressions, refused text, Cancel),
// Pick Object (lines mapped to their candidates, the highlight, the restore, the side it opens on),
// the snap filters dialog mirroring the snap manager, and the Construction Line dialog's lines.
#include "Curves/LineEntity.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/SnapManager.h"
#include "Platform/ScriptedAnswers.h"
#include "Tools/ConstructionLineDialog.h"
#include "Tools/InputXyzDialog.h"
#include "Tools/PickObjectDialog.h"
#include "Tools/SnapFilters.h"
#include "Tools/StitchingOptions.h"
#include "ToolsFixture.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <cmath>

namespace {

class ToolDialogsTest : public ToolsFixture {
protected:
    static String Shown(DialogBase& dialog, int32_t id) {
        String text;
        dialog.GetControlText(id, text);
        return text;
    }
    // Keeps the low byte of each UTF-16 unit, which is right for ASCII text such as the numbers
    // compared here.
    static std::string Utf8(const String& text) {
        std::string out;
        for (const char16_t* c = text.Text(); *c; ++c)
            out += static_cast<char>(*c);
        return out;
    }
};

} // namespace

TEST_F(ToolDialogsTest, StitchingLengthsAreClampedOnlyWhenAsked) {
    struct Case {
        double value;
        int16_t clamp;
        int16_t result;
        double stored;
    };
    // The accepted range is 0 to 5. With clamping, 7 is stored as 5 and -1 as 0, and the setter
    // returns 1; without it, 7 returns 0 and the earlier 2.0 stays. A value in range, such as 3,
    // is stored either way.
    const Case cases[] = {{7.0, 1, 1, 5.0}, {7.0, 0, 0, 2.0}, {-1.0, 1, 1, 0.0}, {3.0, 0, 1, 3.0}};
    for (const Case& c : cases) {
        StitchingOptionsDialog dialog(nullptr, 1);
        // Starting from 2.0, which no row gives as input, shows a refused value apart from a
        // stored one.
        dialog.SetFirstLength(2.0, 1);
        dialog.SetSecondLength(2.0, 1);
        EXPECT_EQ(dialog.SetFirstLength(c.value, c.clamp), c.result) << c.value << " " << c.clamp;
        EXPECT_EQ(dialog.GetFirstLength(), c.stored) << c.value << " " << c.clamp;
        EXPECT_EQ(dialog.SetSecondLength(c.value, c.clamp), c.result);
        EXPECT_EQ(dialog.GetSecondLength(), c.stored);
    }
    StitchingOptionsDialog dialog(nullptr, 1);
    // Flags are reduced to 0 or 1, so 5 reads back as 1.
    dialog.SetFirstFlag(5);
    EXPECT_EQ(dialog.GetFirstFlag(), 1);
    dialog.SetSecondFlag(0);
    EXPECT_EQ(dialog.GetSecondFlag(), 0);
}

TEST_F(ToolDialogsTest, StitchingShowsMillimetresAndTakesOnlyLengthsInRange) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    StitchingOptionsDialog dialog(nullptr, 1);
    // Lengths are held in inches whatever the drawing's unit: 0.1 is shown as 0.1 * 25.4 = 2.54.
    dialog.SetFirstLength(0.1, 1);
    // A third flag of 2 means that the option does not apply: its control 108 is hidden, and after
    // OK the flag reads 0.
    dialog.SetThirdFlag(2);
    bool seen = false;
    // The callback runs inside RunModal, while the controls exist, and OK follows when it returns.
    // The seen flag proves that it ran, since its checks would otherwise be skipped without a
    // failure.
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow*) {
        seen = true;
        EXPECT_EQ(Utf8(Shown(dialog, 103)), "2.54");
        EXPECT_FALSE(dialog.FindControl(108)->IsVisible()) << "the third option does not apply";
        EXPECT_TRUE(dialog.FindControl(107)->IsVisible());
        // The upper limit of 5 inches is 127 mm, so 100 passes and 130 does not. Empty text is no
        // length, while expressions are worked out before the range is checked.
        for (const auto& typed : {std::pair<const char16_t*, bool>{u"100", true},
                                  {u"130", false},
                                  {u"", false},
                                  {u"2*0.1", true},
                                  {u"1/2", true}}) {
            dialog.SetControlText(103, typed.first);
            EXPECT_EQ(dialog.LengthsValid(), typed.second) << Utf8(String(typed.first));
        }
        // The loop leaves "1/2" in the field, so the text that OK is to read is put back.
        dialog.SetControlText(103, u"100");
    });
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_TRUE(seen);
    // Read back in inches: 100 mm is about 3.937.
    EXPECT_NEAR(dialog.GetFirstLength(), 100 / 25.4, 1e-9);
    EXPECT_EQ(dialog.GetThirdFlag(), 0);
}

TEST_F(ToolDialogsTest, StitchingCancelKeepsWhatTheCallerSet) {
    StitchingOptionsDialog dialog(nullptr, 1);
    dialog.SetFirstLength(1.5, 1);
    dialog.SetFirstFlag(1);
    // Both a text field and a check box are changed, so the checks below show that Cancel discards
    // either kind of edit.
    SYS_ScriptDialogAnswer(kIdCancel, [&](SysWindow*) {
        dialog.SetControlText(103, u"4");
        static_cast<CheckBox*>(dialog.FindControl(106))->SetCheck(0);
    });
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_EQ(dialog.GetFirstLength(), 1.5);
    EXPECT_EQ(dialog.GetFirstFlag(), 1);
}

TEST_F(ToolDialogsTest, InputXyzEvaluatesInTheDrawingsUnitAndRefusesUnreadableText) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    double x = 0, y = 0, z = 0;
    // RunInputXyzDialog creates its dialog itself, so the callback has to find it by type among
    // the open dialogs.
    SYS_ScriptDialogAnswer(kIdOk, [](SysWindow*) {
        for (DialogBase* dialog : gDialogs)
            if (auto* input = dynamic_cast<InputXyzDialog*>(dialog)) {
                // A unit written in the text wins over the drawing's: a quarter inch is 0.25 *
                // 25.4 = 6.35 mm. The other two texts name no unit and count as millimetres.
                input->SetControlText(102, u"1/4in");
                input->SetControlText(103, u"2*3");
                input->SetControlText(104, u"-1");
            }
    });
    EXPECT_EQ(RunInputXyzDialog(String(u"mm"), &x, &y, &z), 1);
    // Unlike the stitching lengths, these values come back in the drawing's unit, so 2*3 is 6 and
    // not 6 / 25.4.
    EXPECT_NEAR(x, 6.35, 1e-9);
    EXPECT_NEAR(y, 6.0, 1e-9);
    EXPECT_NEAR(z, -1.0, 1e-9);

    // A coordinate that does not read gets a message; the dialog stays open and the values stay.
    InputXyzDialog dialog(String(u"mm"), &x, &y, &z);
    // Answers the message that Accept raises about the unreadable text; it must be waiting before
    // the dialog runs.
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow*) {
        dialog.SetControlText(103, u"2+");
        EXPECT_FALSE(dialog.Accept());
        EXPECT_TRUE(SYS_LastScriptedBox().text == StringRef(StringNo(5920)).GetString());
        EXPECT_FALSE(dialog.IsEnded());
        // The text is made readable again so that the OK after the callback can end the dialog; y
        // then becomes 8.
        dialog.SetControlText(103, u"8");
    });
    dialog.RunModal();
    EXPECT_NEAR(y, 8.0, 1e-9);

    SYS_ScriptDialogAnswer(kIdCancel);
    EXPECT_EQ(RunInputXyzDialog(String(u"mm"), &x, &y, &z), 0) << "Cancel ends the dialog with 0";
    // Still the value of the first run, which the second dialog showed and gave back unchanged.
    EXPECT_NEAR(x, 6.35, 1e-9);
}

TEST_F(ToolDialogsTest, PickObjectMapsEachLineToItsCandidateAndRestoresOnCancel) {
    LineStandIn* first = AddLine(Vec3{10, 10, 0}, Vec3{190, 10, 0});
    LineStandIn* partOfSolid = AddLine(Vec3{10, 50, 0}, Vec3{190, 50, 0}, RgbColor{0, 0, 255}, 4);
    LineStandIn* third = AddLine(Vec3{10, 90, 0}, Vec3{190, 90, 0});
    // Selected beforehand, so that the test can see the dialog set this selection aside and later
    // bring it back.
    first->attributes.selected = 1;
    // A solid hit on a face while the pick takes only edges gets no line.
    partOfSolid->AddVertexMark(7, kPickFace);
    PickRecord candidates[3];
    candidates[0].entity = first;
    candidates[1].entity = partOfSolid;
    candidates[1].pickKind = kPickFace;
    candidates[2].entity = third;
    SelectRequest request;
    request.partFlags = 2;

    PickObjectDialog dialog(candidates, 3, &request, nullptr, 0);
    // Three candidates give two lines, so line numbers and candidate numbers part after the first.
    ASSERT_EQ(dialog.LineCount(), 2);
    EXPECT_EQ(dialog.CandidateOfLine(0), 0);
    EXPECT_EQ(dialog.CandidateOfLine(1), 2) << "the line after a lineless candidate stands for the next one";
    EXPECT_EQ(first->attributes.selected, 0) << "set aside while the dialog runs";

    dialog.SetCurrentLine(1);
    EXPECT_EQ(third->attributes.selected, 1);
    EXPECT_EQ(first->attributes.selected, 0);
    EXPECT_EQ(partOfSolid->attributes.selected, 0);

    // With false the highlight goes and the selection found when the dialog was made returns.
    dialog.Restore(false);
    EXPECT_EQ(first->attributes.selected, 1);
    EXPECT_EQ(third->attributes.selected, 0);
}

TEST_F(ToolDialogsTest, PickObjectAcceptsTheHoveredCandidate) {
    LineStandIn* lines[3] = {AddLine(Vec3{10, 10, 0}, Vec3{190, 10, 0}),
                             AddLine(Vec3{10, 50, 0}, Vec3{190, 50, 0}),
                             AddLine(Vec3{10, 90, 0}, Vec3{190, 90, 0})};
    PickRecord candidates[3];
    for (int i = 0; i < 3; ++i)
        candidates[i].entity = lines[i];
    SelectRequest request;
    PickObjectDialog dialog(candidates, 3, &request, nullptr, 0);
    EXPECT_EQ(dialog.LineCount(), 3);
    dialog.SetCurrentLine(1);
    // With true the candidate of the current line stays selected, and the others do not.
    dialog.Restore(true);
    EXPECT_EQ(lines[0]->attributes.selected, 0);
    EXPECT_EQ(lines[1]->attributes.selected, 1);
    EXPECT_EQ(lines[2]->attributes.selected, 0);
}

TEST(PickObjectPlacementTest, OpensLeftOfTheCursorNearTheRightEdge) {
    // The dialog normally opens 21 to the right of the cursor: 100 + 21 = 121.
    EXPECT_EQ(PickObjectDialogLeft(100, 180, 8, 1600), 121);
    // On the right it would end at 1500 + 21 + 180 = 1701, beyond 1600, so it goes to the left and
    // starts at 1289.
    EXPECT_EQ(PickObjectDialogLeft(1500, 180, 8, 1600), 1500 - 21 - 180 - 10);
}

TEST_F(ToolDialogsTest, SnapFiltersMirrorTheSnapManagerAndToggleFromTheMenu) {
    SnapManager snap;
    SnapManager* saved = gSnapManager;
    // The dialog works on the global manager, so a local one takes its place here. The dialog is
    // destroyed at the end before the old manager returns and the local one goes out of scope.
    gSnapManager = &snap;
    snap.SetSnapEnabled(1, true);

    // The value -2 toggles. The first call creates and opens the dialog, the second closes it but
    // keeps the object, and the third opens the same object again, so the pointer taken below
    // stays usable.
    SnapFiltersCommand(-2);
    SnapFiltersDialog* dialog = GetSnapFiltersDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsOpen());
    SnapFiltersCommand(-2);
    EXPECT_FALSE(dialog->IsOpen());
    SnapFiltersCommand(-2);
    EXPECT_TRUE(dialog->IsOpen());

    auto box = [&](int32_t id) { return static_cast<CheckBox*>(dialog->FindControl(id)); };
    // Mode 2 belongs to control 103. The mode is changed on the manager and not by a click, so the
    // dialog has to be told of it.
    snap.SetModeFlag(2, true, true);
    EXPECT_TRUE(box(103)->IsChecked()) << "a change made elsewhere shows at once";
    snap.SetModeFlag(2, false, true);
    EXPECT_FALSE(box(103)->IsChecked());
    snap.SetModeFlag(2, true, true);

    // With snapping off as a whole, the boxes are both cleared and disabled, whatever their modes
    // are.
    snap.SetSnapEnabled(1, false);
    for (int32_t id : {102, 103, 104, 105, 106, 110, 112, 119, 121, 123, 124}) {
        EXPECT_FALSE(box(id)->IsChecked()) << id;
        EXPECT_FALSE(SYS_IsWindowEnabled(box(id)->Window())) << id;
    }
    EXPECT_TRUE(snap.IsModeOn(2)) << "the modes keep their values while snapping is off";
    // The box is ticked again from the mode the manager kept, so clearing the boxes must not write
    // back to the modes.
    snap.SetSnapEnabled(1, true);
    EXPECT_TRUE(box(103)->IsChecked());
    EXPECT_TRUE(SYS_IsWindowEnabled(box(103)->Window()));

    // The value 0 destroys the dialog rather than closing it, so the pointer held above is no
    // longer valid.
    SnapFiltersCommand(0);
    EXPECT_EQ(GetSnapFiltersDialog(), nullptr);
    gSnapManager = saved;
}

TEST_F(ToolDialogsTest, ConstructionLinesRunThroughThePlanePointAtTheAngleAndOffset) {
    struct Case {
        Vec3 point;
        double angle, offset;
        Vec3 p, q;
    };
    // The second point lies one unit from the first along the angle, in degrees from the plane's X
    // axis. A positive offset shifts both points to the left of that direction: at angle 0, offset
    // 1 moves them to y = 1. At 90 degrees the point (2, 3) is followed by (2, 4).
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, {0, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, 0, 1, {0, 1, 0}, {1, 1, 0}},
        {{0, 0, 0}, 0, -1, {0, -1, 0}, {1, -1, 0}},
        {{2, 3, 0}, 90, 0, {2, 3, 0}, {2, 4, 0}},
    };
    for (const Case& c : cases) {
        Vec3 p, q;
        ConstructionLinePoints(c.point, c.angle, c.offset, p, q);
        EXPECT_NEAR((p - c.p).Length(), 0.0, 1e-9) << c.angle << " " << c.offset;
        EXPECT_NEAR((q - c.q).Length(), 0.0, 1e-9) << c.angle << " " << c.offset;
    }
}

TEST_F(ToolDialogsTest, AShiftedPlaneInAMillimetreDrawingTakesItsOriginForThePlanePointZero) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    CoordSystem plane;
    // One inch along world X.
    plane.SetAxes(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0});
    plane.UpdateWorldAxes();
    CoordSystem* saved = gCurrentCoordSystem;
    gCurrentCoordSystem = &plane;
    Vec3 p, q;
    // Point zero of the plane is its origin, at world x = 1 inch. Converting the origin as if it
    // were millimetres would give 1 / 25.4 instead.
    ConstructionLinePoints(Vec3{0, 0, 0}, 0, 0, p, q);
    // Put back before the checks, since the local plane must not stay current after the test.
    gCurrentCoordSystem = saved;
    EXPECT_NEAR(p.x, 1.0, 1e-9);
    EXPECT_NEAR(p.y, 0.0, 1e-9);
}

TEST_F(ToolDialogsTest, EachApplyPutsOneLineAtTheFrontAsItsOwnUndoStep) {
    AddLine(Vec3{10, 10, 0}, Vec3{190, 10, 0});
    ConstructionLineDialog dialog;
    // Apply reads the controls afresh at each call, so one open dialog can make several lines.
    dialog.SetControlText(104, u"1");
    ASSERT_TRUE(dialog.Apply());
    DrawingEntity* firstLine = list.head->entity;
    dialog.SetControlText(104, u"-1");
    ASSERT_TRUE(dialog.Apply());
    DrawingEntity* secondLine = list.head->entity;
    EXPECT_NE(firstLine, secondLine);
    EXPECT_EQ(secondLine->attributes.subtype, 3);
    // New construction lines go in at the head, so the earlier one is now second.
    EXPECT_EQ(list.head->next->entity, firstLine);
    EXPECT_EQ(undo.CountGroups(), 2);
    undo.Undo(1, 0);
    // Undo marks the line as erased and does not free it, which is why the pointer can still be
    // read.
    EXPECT_NE(secondLine->attributes.erased, kErasedNone);
    EXPECT_EQ(firstLine->attributes.erased, kErasedNone);
}

TEST_F(ToolDialogsTest, AConstructionLineThatCannotBeMadeAddsNothing) {
    EntityList* saved = gDrawing;
    // Without a current drawing there is nowhere to put the line: Apply returns false and must not
    // leave an empty undo group behind.
    gDrawing = nullptr;
    ConstructionLineDialog dialog;
    EXPECT_FALSE(dialog.Apply());
    gDrawing = saved;
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(undo.CountGroups(), 0);
}
