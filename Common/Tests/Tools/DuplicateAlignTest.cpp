// Linear and polar duplicates (placement, the dialogs' settings and refusals) and align and distribute.
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Platform/ScriptedAnswers.h"
#include "Tools/AlignTools.h"
#include "Tools/DuplicateTools.h"
#include "Tools/TransformEngine.h"
#include "ToolsFixture.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A box from its two corners: extents follow the points.
class BoxEntity : public DrawingEntity {
public:
    // The corners are stored as given, in any order; UpdateExtents sorts them out.
    BoxEntity(const Vec3& lo, const Vec3& hi) {
        attributes.kind = 9;
        const Vec3 corners[2] = {lo, hi};
        SetPoints(corners, 2);
    }
    // Builds the copy from the current points and transforms the copy's own points, so the source
    // does not move. A null transform gives a copy in place.
    DrawingEntity* Duplicate(const ::Transform* transform) override {
        auto* copy = new BoxEntity(points[0], points[1]);
        copy->SetLayer(GetLayer());
        if (transform)
            TransformPoints(2, copy->points, *transform);
        return copy;
    }
    // The extents are allocated once and then refilled. Taking the minimum and maximum on each
    // axis keeps them right even when a transform swaps the corners, as a half turn does.
    void UpdateExtents(int) override {
        if (!extents)
            extents = new EntityExtents;
        extents->worldMin = Vec3{std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y),
                                 std::min(points[0].z, points[1].z)};
        extents->worldMax = Vec3{std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y),
                                 std::max(points[0].z, points[1].z)};
    }
    // Reads the points and not the extents, so it is right after a move even if the extents were
    // not refreshed.
    Vec3 Centre() const {
        return Vec3{(points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2,
                    (points[0].z + points[1].z) / 2};
    }
};

class DuplicateAlignTest : public ToolsFixture {
protected:
    // Adds the box to the list before selecting it. Boxes are selected by default because the
    // tools under test work on the selection.
    BoxEntity* Box(const Vec3& lo, const Vec3& hi, bool selected = true) {
        auto* box = new BoxEntity(lo, hi);
        box->SetLayer(layers.GetWorkLayer());
        list.AddEntity(box);
        if (selected)
            selection.SelectEntity(box, false, 1, false);
        return box;
    }
    // Gives the first corner of every entity that isn't erased, sources as well as copies, so
    // expected counts must include the sources.
    std::vector<Vec3> Corners() const {
        std::vector<Vec3> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (!node->entity->IsErased())
                out.push_back(node->entity->points[0]);
        return out;
    }
    // Ignores z and allows 1e-9 in x and y, since turned or divided positions are not exact.
    static bool Has(const std::vector<Vec3>& points, double x, double y) {
        return std::any_of(points.begin(), points.end(), [&](const Vec3& p) {
            return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
        });
    }
};

// A click on the dialog's button, radio or check box, as the user's click reports it.
void Click(DialogBase& dialog, int32_t id) {
    // The event carries the control but no new state, so tests of a check box call SetCheck before
    // clicking.
    ButtonEvent click(kEventButtonClick, dialog.FindControl(id));
    dialog.DispatchEvent(id, click);
}

template <class Dialog>
Dialog* Shown() {
    // Returns the first open dialog of the wanted type, or null when there is none. The scripted
    // answers run while the dialog is up and find it this way.
    for (DialogBase* dialog : gDialogs)
        if (auto* shown = dynamic_cast<Dialog*>(dialog))
            return shown;
    return nullptr;
}

} // namespace

TEST_F(DuplicateAlignTest, LinearDialogStoresThePerColumnStepAndCopiesLandOnTheGrid) {
    Box(Vec3{0, 0, 0}, Vec3{1, 1, 0});
    LinearDuplicateParams params;
    // Has to be queued before RunModal, which runs the function to fill in the fields and then
    // takes the scripted OK.
    SYS_ScriptDialogAnswer(kIdOk, [](SysWindow*) {
        for (DialogBase* dialog : gDialogs)
            if (auto* linear = dynamic_cast<LinearDuplicateDialog*>(dialog)) {
                linear->SetControlText(103, u"3");
                linear->SetControlText(105, u"10");
                linear->SetControlText(107, u"0");
                linear->SetControlText(109, u"0");
                static_cast<RadioButton*>(linear->FindControl(110))->SetCheck(true);
                static_cast<RadioButton*>(linear->FindControl(111))->SetCheck(false);
                linear->SetControlText(114, u"2");
                linear->SetControlText(116, u"5");
                static_cast<RadioButton*>(linear->FindControl(120))->SetCheck(true);
                static_cast<RadioButton*>(linear->FindControl(121))->SetCheck(false);
            }
    });
    LinearDuplicateDialog dialog(params);
    ASSERT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(params.columns, 3u);
    // The 10 typed is the whole width in this mode: three columns have two gaps, so the step is 10
    // / 2 = 5.
    EXPECT_NEAR(params.columnStep.x, 5, 1e-12);
    double x = 0, y = 0, z = 0;
    // The file gets the derived step of 5 and not the 10 that was typed.
    ASSERT_TRUE(IniGetPoint(u"Linear Duplicate", u"DeltaCol", &x, &y, &z, dialog.GetSettingsFile().Text()));
    EXPECT_NEAR(x, 5, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);

    // Fills gXformTargets from the selection, so it has to run before the list is copied on the
    // next line.
    CollectTransformTargets();
    DynArray targets(*gXformTargets);
    ApplyLinearDuplicate(&targets, params, Vec3{0, 0, 1});
    const std::vector<Vec3> corners = Corners();
    // Three columns by two rows make six boxes with the source; the loop checks the other five.
    ASSERT_EQ(corners.size(), 6u);
    for (const auto& [cx, cy] : {std::pair{5.0, 0.0}, {10.0, 0.0}, {0.0, 5.0}, {5.0, 5.0}, {10.0, 5.0}})
        EXPECT_TRUE(Has(corners, cx, cy)) << cx << "," << cy;
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(DuplicateAlignTest, LinearRowsLieAcrossTheColumnsOnTheSideTheRowStepPoints) {
    LinearDuplicateParams params;
    params.columns = 2;
    params.columnStep = Vec3{1, 0, 0};
    params.rows = 2;
    params.rowStep = Vec3{1, -5, 0}; // not at right angles, pointing to -Y
    const std::vector<Vec3> offsets = LinearDuplicateOffsets(params, Vec3{0, 0, 1});
    // Two by two is four places, and the source's own place gets no offset.
    ASSERT_EQ(offsets.size(), 3u);
    // The row step keeps its length, sqrt(1 + 25) or about 5.1, but is turned square to the
    // columns on its own side, giving (0, -5.1). Columns run fastest, so entry 1 starts the second
    // row and entry 2 is one column on.
    const double rowLength = std::sqrt(26.0);
    EXPECT_NEAR(offsets[1].x, 0, 1e-12);
    EXPECT_NEAR(offsets[1].y, -rowLength, 1e-12);
    EXPECT_NEAR(offsets[2].x, 1, 1e-12);
}

TEST_F(DuplicateAlignTest, LinearDialogRefusesAColumnOffsetOutOfThePlaneAndOneByOne) {
    LinearDuplicateParams params;
    SYS_ScriptBoxAnswer(SysButtonOk);
    bool refusedOne = false;
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow*) {
        for (DialogBase* dialog : gDialogs)
            if (auto* linear = dynamic_cast<LinearDuplicateDialog*>(dialog)) {
                linear->SetControlText(103, u"1");
                linear->SetControlText(114, u"1");
                // One column by one row would make no copy. It is tried through InputValid, so the
                // dialog stays open for the second refusal.
                refusedOne = !linear->InputValid();
                linear->SetControlText(103, u"3");
                linear->SetControlText(105, u"1");
                linear->SetControlText(107, u"0");
                // The offset becomes (1, 0, 1), and its z part leaves the drawing plane, so the
                // scripted OK is refused.
                linear->SetControlText(109, u"1");
            }
    });
    LinearDuplicateDialog dialog(params);
    dialog.RunModal();
    EXPECT_TRUE(refusedOne);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(StringNo(2996)).GetString());
    // 5 is the default column count, still there although 3 was typed.
    EXPECT_EQ(params.columns, 5u) << "a refused OK takes nothing over";
}

TEST_F(DuplicateAlignTest, PolarStepsAndTheLimitedAngle) {
    // A full turn is divided by the count, 360 / 4, because its last item would land on the first.
    // A part turn uses both ends, so four items over 180 degrees have three gaps of 60. With false
    // the angle is already the step.
    EXPECT_DOUBLE_EQ(PolarStepAngle(4, 360, true), 90);
    EXPECT_DOUBLE_EQ(PolarStepAngle(4, 180, true), 60);
    EXPECT_DOUBLE_EQ(PolarStepAngle(4, 30, false), 30);
    // The angle is cut off at a full turn and keeps its sign; it does not wrap, so 400 gives 360
    // and not 40.
    EXPECT_DOUBLE_EQ(LimitPolarAngle(400), 360);
    EXPECT_DOUBLE_EQ(LimitPolarAngle(-500), -360);

    // Both corners coincide, so the box acts as a single point that can be followed around the
    // centre.
    Box(Vec3{10, 0, 0}, Vec3{10, 0, 0});
    PolarDuplicateParams params;
    params.count = 4;
    params.angle = LimitPolarAngle(400);
    ASSERT_TRUE(ApplyPolarDuplicate(params, Vec3{0, 0, 1}));
    const std::vector<Vec3> corners = Corners();
    ASSERT_EQ(corners.size(), 4u);
    // 90, 180 and 270 degrees: the last item does not fall back on the source.
    EXPECT_TRUE(Has(corners, 0, 10));
    EXPECT_TRUE(Has(corners, -10, 0));
    EXPECT_TRUE(Has(corners, 0, -10));
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(DuplicateAlignTest, AlignMovesBoxesOntoThePointOnlyAlongTheAxis) {
    BoxEntity* a = Box(Vec3{2, 1, 0}, Vec3{3, 2, 0});
    BoxEntity* b = Box(Vec3{5, 4, 1}, Vec3{7, 6, 1});
    // Each box moves by its own amount, here -2 and -5 in x. The 9s in the target's y and z must
    // have no effect.
    AlignSelectionTo(1, Vec3{0, 9, 9});
    EXPECT_NEAR(a->points[0].x, 0, 1e-12);
    EXPECT_NEAR(b->points[0].x, 0, 1e-12);
    EXPECT_NEAR(b->points[0].y, 4, 1e-12);
    EXPECT_NEAR(b->points[0].z, 1, 1e-12);
    EXPECT_EQ(undo.CountGroups(), 1);

    Transform t;
    // The bounds' centre is (4, 7), so aligning centres on x = 10 shifts by 6 in x and leaves y at
    // 7.
    MakeAlignTranslation(5, Vec3{3, 6, 0}, Vec3{5, 8, 0}, Vec3{10, 1, 0}, t);
    Vec3 centre;
    TransformPoint(centre, Vec3{4, 7, 0}, t);
    EXPECT_NEAR(centre.x, 10, 1e-12);
    EXPECT_NEAR(centre.y, 7, 1e-12);
}

TEST_F(DuplicateAlignTest, DistributeSpacesTheMiddleCentresAndNeedsThree) {
    std::vector<BoxEntity*> boxes;
    // The boxes are deliberately out of order along x. Sorted by centre they are 0, 1, 9, 10: the
    // outer two stay, and the inner ones go to 10 / 3 and 20 / 3 in that order, so boxes[2] ends
    // up before boxes[1].
    for (double x : {0.0, 9.0, 1.0, 10.0})
        boxes.push_back(Box(Vec3{x - 0.5, 0, 0}, Vec3{x + 0.5, 1, 0}));
    DistributeSelection(9);
    EXPECT_NEAR(boxes[0]->Centre().x, 0, 1e-9);
    EXPECT_NEAR(boxes[3]->Centre().x, 10, 1e-9);
    EXPECT_NEAR(boxes[2]->Centre().x, 10.0 / 3, 1e-9);
    EXPECT_NEAR(boxes[1]->Centre().x, 20.0 / 3, 1e-9);
    EXPECT_EQ(undo.CountGroups(), 1);

    selection.DeselectAll(false);
    selection.SelectEntity(boxes[0], false, 1, false);
    selection.SelectEntity(boxes[1], false, 1, false);
    const Vec3 before = boxes[1]->Centre();
    DistributeSelection(9);
    // The one group is left from the first call; a refused distribution must not add an empty one.
    EXPECT_EQ(undo.CountGroups(), 1) << "two entities are not distributed";
    EXPECT_NEAR(boxes[1]->Centre().x, before.x, 1e-12);
}

TEST_F(DuplicateAlignTest, TheDuplicateDialogsChoicesMakeTheirPickCurrent) {
    Box(Vec3{0, 0, 0}, Vec3{1, 1, 0});
    LinearDuplicateParams params;
    std::vector<std::string> linearSteps;
    SYS_ScriptDialogAnswer(kIdCancel, [&](SysWindow*) {
        LinearDuplicateDialog* linear = Shown<LinearDuplicateDialog>();
        ASSERT_NE(linear, nullptr);
        // Records the current step by comparing pointers, with "?" for anything else, so an
        // unexpected step shows up in the final comparison.
        auto current = [&] {
            DialogPickStep* step = linear->GetCurrentPickStep();
            linearSteps.push_back(step == linear->columnStep ? "column"
                                  : step == linear->rowStep  ? "row"
                                                             : "?");
        };
        current();
        // A click on a row radio makes the row's pick current, and the click on 111 below hands it
        // back to the columns.
        Click(*linear, 120);
        current();
        Click(*linear, 111);
        current();
        // One row: the row's fields are off, and so is their pick.
        linear->SetControlText(114, u"1");
        // The same kind of click that chose the row before now leaves the column's pick current.
        Click(*linear, 121);
        current();
    });
    LinearDuplicateDialog linear(params);
    linear.RunModal();
    EXPECT_EQ(linearSteps, (std::vector<std::string>{"column", "row", "column", "column"}));

    std::vector<std::string> polarSteps;
    bool referenceOffAtFirst = false;
    SYS_ScriptDialogAnswer(kIdCancel, [&](SysWindow*) {
        PolarDuplicateDialog* polar = Shown<PolarDuplicateDialog>();
        ASSERT_NE(polar, nullptr);
        auto current = [&] {
            DialogPickStep* step = polar->GetCurrentPickStep();
            polarSteps.push_back(step == polar->centreStep      ? "centre"
                                 : step == polar->referenceStep ? "reference"
                                 : step == polar->angleStep     ? "angle"
                                                                : "?");
        };
        // Read before any click changes the state, and kept in an outer variable because it is
        // checked after the dialog has closed.
        referenceOffAtFirst = !polar->referenceStep->enabled;
        current();
        Click(*polar, 121);
        current();
        // Copies that keep their orientation travel by their reference point: its pick comes on.
        static_cast<CheckBox*>(polar->FindControl(110))->SetCheck(true);
        Click(*polar, 110);
        current();
        static_cast<CheckBox*>(polar->FindControl(110))->SetCheck(false);
        Click(*polar, 110);
        // With the reference pick off again, the current step falls back to the centre and not to
        // the angle chosen earlier.
        current();
    });
    PolarDuplicateDialog polar;
    polar.RunModal();
    EXPECT_TRUE(referenceOffAtFirst) << "rotated copies need no reference point";
    EXPECT_EQ(polarSteps, (std::vector<std::string>{"centre", "angle", "reference", "centre"}));
    EXPECT_EQ(gCommandState, 0) << "the dialog's own step changes end no command";
}
