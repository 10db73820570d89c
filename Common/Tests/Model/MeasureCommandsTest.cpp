// The measure commands: the minimum distance of a point, a curve and planes, areas shown in three units,
// volumes, the interference check with its undo group, and the highlight that every path puts back.
#include "Foundation/MeasureCommands.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/InterferenceResultsDialog.h"
#include "Dialogs/UnitsPrefs.h"
#include "DrawingWindowFixture.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ListBox.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs the measure commands by item number against small drawings whose results can be worked out
// by hand. The commands open modal dialogs, so a test first scripts an answer; its callback reads
// the dialog's controls into a string while the dialog is up, and the test checks that string once
// the command returns. The fixture puts its own undo list and layer tree behind the globals for
// the length of a test, and the entities a test adds go into the drawing's list. Solids need the
// modeller, which runs from SetUp to TearDown.
constexpr int32_t kBoxText = 101;
constexpr int32_t kKeepBox = 103;
constexpr int32_t kResultRows = 104;

// Copies by length into a string of its own, so the result outlives the String it came from.
std::u16string Str(const String& s) {
    return std::u16string(s.Text(), static_cast<size_t>(s.Length()));
}

class MeasureCommandsTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        // The inquiry dialogs open over the frame.
        ASSERT_TRUE(SYS_InitDialogClasses());
        // The order matters from here on: the window classes come before the frame that uses them,
        // and the base folder is pointed at the test resources before the string table is loaded.
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        ASSERT_EQ(AcisStartModeller(), 1);
        savedUndo_ = gUndoList;
        savedLayers_ = gLayers;
        // RunMeasureCommand takes only an item number, so the undo groups it makes reach the
        // test's own list through this global.
        gUndoList = &undo;
        gLayers = &layers;
        String work(u"Work");
        layers.SetWorkLayer(layers.CreateLayer(&work, kRootLayer, false));
    }
    void TearDown() override {
        undo.ClearAll();
        list.Clear(true);
        SYS_EndScriptedAnswers();
        // The old pointers go back before the fixture is destroyed; undo and layers are its
        // members, and the globals would otherwise point at dead objects.
        gUndoList = savedUndo_;
        gLayers = savedLayers_;
        AcisStopModeller();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        DrawingWindowFixture::TearDown();
    }

    // A 2 x 2 x 2 box standing on its base centre.
    SolidEntity* Box(const Vec3& base, const RgbColor& color = RgbColor{200, 0, 0}) {
        auto* box = new SolidEntity;
        box->attributes.subtype = 120;
        box->SetPoints(&base, 1);
        // Sides of 2 give a volume of 8, the "8.0000" the volume test looks for. In x the box
        // reaches from base.x - 1 to base.x + 1.
        box->paramValues[0] = box->paramValues[1] = box->paramValues[2] = 2;
        box->xAxis = Vec3{1, 0, 0};
        box->yAxis = Vec3{0, 1, 0};
        box->attributes.lineAttributes.SetColor(color);
        EXPECT_GT(box->Regenerate(), 0);
        list.AddEntity(box);
        return box;
    }
    InfinitePlaneEntity* Plane(const Vec3& origin, const Vec3& normal) {
        auto* plane = new InfinitePlaneEntity;
        plane->attributes.subtype = kInfinitePlaneSymbol;
        plane->SetPoints(&origin, 1);
        // The normal is stored as given, not scaled to length 1; one test passes (1, 0, 1).
        plane->normal = normal;
        list.AddEntity(plane);
        return plane;
    }
    PointEntity* Point(const Vec3& p) {
        auto* point = new PointEntity(&p);
        list.AddEntity(point);
        return point;
    }
    // Adds to what is already selected, so a test that wants a fresh pair calls DeselectAll first.
    void Select(DrawingEntity* entity) { selection.SelectEntity(entity, false, 1, false); }
    // The next toolkit dialog answers OK; the texts of its controls `ids` land in `shown`, "|" between.
    void AnswerShowing(std::vector<int32_t> ids, std::u16string* shown) {
        // The callback runs later, when the dialog is up: it holds its own copy of `ids` but only
        // a pointer to `shown`, so that string must live until the command has returned.
        SYS_ScriptDialogAnswer(kIdOk, [shown, ids](SysWindow* window) {
            for (DialogBase* dialog : gDialogs) {
                // gDialogs can hold null entries, and other dialogs may be listed; the window
                // picks out the one being answered.
                if (!dialog || dialog->Window() != window)
                    continue;
                shown->clear();
                for (int32_t id : ids) {
                    String text;
                    dialog->GetControlText(id, text);
                    *shown += (shown->empty() ? u"" : u"|") + Str(text);
                }
            }
        });
    }
    // The next toolkit box answers with the button (kIdClose: the box is closed); its text lands in
    // `shown`.
    void Answer(int32_t button, std::u16string* shown) {
        SYS_ScriptDialogAnswer(button, [shown, button](SysWindow* window) {
            for (DialogBase* dialog : gDialogs) {
                String text;
                if (!dialog || dialog->Window() != window)
                    continue;
                // `shown` keeps its old text when the dialog has no such control.
                if (dialog->GetControlText(kBoxText, text))
                    *shown = Str(text);
                if (button == kIdClose)
                    dialog->EndModal(0);
            }
        });
    }
    // The next interference results answer OK with the keep box ticked or clear; their rows land in
    // `shown`, each followed by a newline.
    void AnswerResults(bool keep, std::u16string* shown) {
        SYS_ScriptDialogAnswer(kIdOk, [shown, keep](SysWindow*) {
            shown->clear();
            for (DialogBase* dialog : gDialogs) {
                auto* results = dynamic_cast<InterferenceResultsDialog*>(dialog);
                // Found by its type and open state, not by its window as in the other two helpers.
                if (!results || !results->IsOpen())
                    continue;
                auto* rows = dynamic_cast<ListBox*>(results->FindControl(kResultRows));
                int32_t count = 0;
                rows->GetCount(&count);
                for (int32_t i = 0; i < count; ++i) {
                    String row;
                    rows->GetItemText(i, row);
                    *shown += Str(row) + u"\n";
                }
                dynamic_cast<CheckBox*>(results->FindControl(kKeepBox))->SetCheck(keep ? 1 : 0);
            }
        });
    }
    // Two boxes `apart` inches apart in x, both selected, checked for interference; the results answered
    // with the keep box ticked or clear.
    void CheckTwoBoxes(double apart, bool keep, std::u16string* shown) {
        // The boxes are 2 wide, so `apart` decides the case: 1 makes them overlap, 2 makes them
        // share a face, and more leaves a gap.
        Select(Box(Vec3{0, 0, 0}));
        Select(Box(Vec3{apart, 0, 0}));
        AnswerResults(keep, shown);
        RunMeasureCommand(10);
    }
    // The solids shown, leaving out the result solids that carry the boxes' bodies.
    int SolidCount() const {
        int n = 0;
        // Erased entities can still be linked in the list, so each node is tested; a solid taken
        // away by undo then no longer counts.
        for (EntityListNode* node = list.head; node; node = node->next)
            n += node->entity->Kind() == 4 && node->entity->attributes.subtype != 53 &&
                 !node->entity->IsErased();
        return n;
    }

    UndoList undo;
    LayerTree layers;

private:
    UndoList* savedUndo_ = nullptr;
    LayerTree* savedLayers_ = nullptr;
};

double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The offset from b to a, measured along n. It is 0 exactly when a lies in the plane through b
// with normal n, whatever the length of n.
double Dot(const Vec3& a, const Vec3& b, const Vec3& n) {
    return (a.x - b.x) * n.x + (a.y - b.y) * n.y + (a.z - b.z) * n.z;
}

// The plane is z = 1, so (1, 2, 3) projects to (1, 2, 1), 2 away; where the plane's origin lies in
// x and y makes no difference. The point comes back in `first` even when the plane is passed
// first.
TEST_F(MeasureCommandsTest, PointAbovePlaneMeasuresFromThePointToItsProjectionInEitherOrder) {
    InfinitePlaneEntity* plane = Plane(Vec3{5, -3, 1}, Vec3{0, 0, 1});
    PointEntity* point = Point(Vec3{1, 2, 3});
    for (bool pointFirst : {true, false}) {
        Vec3 first, second;
        ASSERT_TRUE(pointFirst ? MinimumDistancePoints(point, plane, &first, &second)
                               : MinimumDistancePoints(plane, point, &first, &second));
        EXPECT_NEAR(Distance(first, second), 2, 1e-9);
        EXPECT_NEAR(Distance(first, Vec3{1, 2, 3}), 0, 1e-9) << pointFirst;
        EXPECT_NEAR(Distance(second, Vec3{1, 2, 1}), 0, 1e-9) << pointFirst;
    }
}

// The planes are z = 2 and x + z = 6, which meet where x = 4 and z = 2 with y free. Any point of
// that line is a right answer, so the test checks that both results lie in both planes and asks
// for no fixed coordinates.
TEST_F(MeasureCommandsTest, PlanesThatMeetAreZeroApartOnTheirLineOfIntersection) {
    const Vec3 n1{0, 0, 1}, n2{1, 0, 1};
    InfinitePlaneEntity* a = Plane(Vec3{0, 0, 2}, n1);
    InfinitePlaneEntity* b = Plane(Vec3{7, 4, -1}, n2);
    Vec3 first, second;
    ASSERT_TRUE(MinimumDistancePoints(a, b, &first, &second));
    EXPECT_NEAR(Distance(first, second), 0, 1e-9);
    for (const Vec3& p : {first, second}) {
        EXPECT_NEAR(Dot(p, Vec3{0, 0, 2}, n1), 0, 1e-9);
        EXPECT_NEAR(Dot(p, Vec3{7, 4, -1}, n2), 0, 1e-9);
    }
    // Parallel planes keep their gap.
    InfinitePlaneEntity* c = Plane(Vec3{3, 3, 7}, Vec3{0, 0, -1});
    // The third plane is z = 7 with its normal turned down, so opposed normals must count as
    // parallel too: 7 - 2 = 5.
    ASSERT_TRUE(MinimumDistancePoints(a, c, &first, &second));
    EXPECT_NEAR(Distance(first, second), 5, 1e-9);
}

TEST_F(MeasureCommandsTest, PointAndLineMeasureToTheLinesClosestPoint) {
    const Vec3 ends[2] = {Vec3{0, 0, 0}, Vec3{10, 0, 0}};
    LineEntity* line = MakeLineEntity(ends, 2);
    PointEntity* point = Point(Vec3{4, 3, 0});
    Vec3 first, second;
    ASSERT_TRUE(MinimumDistancePoints(point, line, &first, &second));
    // The foot at x = 4 falls between the ends at 0 and 10, so the closest point is inside the
    // line and not one of its ends.
    EXPECT_NEAR(Distance(second, Vec3{4, 0, 0}), 0, 1e-6);
    EXPECT_NEAR(Distance(first, second), 3, 1e-6);
}

TEST_F(MeasureCommandsTest, MinimumDistanceShowsTheResultOnlyForTwoSelectedEntities) {
    InfinitePlaneEntity* plane = Plane(Vec3{0, 0, 0}, Vec3{0, 0, 1});
    PointEntity* point = Point(Vec3{1, 1, 2});
    // One entity: the prompt and no box (an unscripted box would stop the test).
    Select(point);
    RunMeasureCommand(4);
    Select(plane);
    std::u16string shown;
    AnswerShowing({102, 105, 107, 109}, &shown);
    RunMeasureCommand(4);
    // Distance first, then the deltas in x, y and z, taken as second point minus first: from (1,
    // 1, 2) down to (1, 1, 0) gives 0, 0, -2.
    EXPECT_EQ(shown, u"2|0|0|-2") << std::string(shown.begin(), shown.end());
    // Two points picked the other way round turn the deltas and keep the distance.
    PointEntity* other = Point(Vec3{4, 5, 2});
    for (bool pointFirst : {true, false}) {
        selection.DeselectAll(false);
        Select(pointFirst ? point : other);
        Select(pointFirst ? other : point);
        AnswerShowing({102, 105, 107, 109}, &shown);
        RunMeasureCommand(4);
        // From (1, 1, 2) to (4, 5, 2) the deltas are 3, 4, 0 and the distance is 5.
        EXPECT_EQ(shown, pointFirst ? u"5|3|4|0" : u"5|-3|-4|0") << std::string(shown.begin(), shown.end());
    }
}

// The area is passed in square inches whatever unit is set. With unit 1, 100 in2 is 100 / 144 =
// 0.6944 ft2 and 100 / 1296 = 0.0772 yd2. With unit 4, 100 / 645.16 in2 is 100 mm2, which is 1 cm2
// or 0.0001 m2.
TEST_F(MeasureCommandsTest, AreaShowsInTheDrawingsThreeUnits) {
    const struct {
        int16_t unit;
        double squareInches;
        const char16_t* expected;
    } cases[] = {
        {1, 100, u"|100|0.6944|0.0772|in2|ft2|yd2"},
        {4, 100 / 645.16, u"|100|1|0.0001|mm2|cm2|m2"},
    };
    prefs.unitsGroup->precision = 4;
    for (const auto& c : cases) {
        prefs.unitsGroup->unit = c.unit;
        std::u16string shown;
        AnswerShowing({101, 102, 103, 104, 105, 106, 107}, &shown);
        ShowAreaInUnits(String(u"Square"), c.squareInches);
        EXPECT_EQ(shown, std::u16string(u"Square") + c.expected) << c.unit;
    }
    prefs.unitsGroup->unit = 1;
}

TEST_F(MeasureCommandsTest, AreaOfAPolylineSquareIsItsEnclosedArea) {
    const Vec3 corners[4] = {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{10, 10, 0}, Vec3{0, 10, 0}};
    LineEntity* open = MakeLineEntity(corners, 4);
    // The sign is left open by taking the absolute value; only the size of the enclosed area, 10 x
    // 10, is checked.
    EXPECT_NEAR(std::fabs(EntityArea(open)), 100, 1e-9) << "closed implicitly";
    SolidEntity* box = Box(Vec3{0, 0, 0});
    // For a solid the area is its whole surface: six faces of 2 x 2 make 24.
    EXPECT_NEAR(EntityArea(box), 24, 1e-3);
}

// The boxes are 1 apart and so overlap; item 10 would have something to report if it looked at
// solids that are not selected.
TEST_F(MeasureCommandsTest, CommandsWithoutASelectionChangeNothing) {
    Box(Vec3{0, 0, 0});
    Box(Vec3{1, 0, 0});
    for (int item : {8, 9, 10, 12, 13, 17}) {
        RunMeasureCommand(item);
        EXPECT_EQ(undo.CountGroups(), 0) << item;
        EXPECT_EQ(SolidCount(), 2) << item;
    }
}

TEST_F(MeasureCommandsTest, VolumesRestoreTheColourAndSelectionAlsoWhenTheFirstBoxStopsTheLoop) {
    const RgbColor red{200, 0, 0}, blue{0, 0, 200};
    SolidEntity* first = Box(Vec3{0, 0, 0}, red);
    SolidEntity* second = Box(Vec3{5, 0, 0}, blue);
    Select(first);
    Select(second);
    std::u16string shown;
    // Closing the first result stops the command before the second.
    Answer(kIdClose, &shown);
    RunMeasureCommand(8);
    EXPECT_NE(shown.find(u"8.0000"), std::u16string::npos);
    // Both boxes are checked, including the second, whose result was never shown. Their colours
    // differ, so a colour put back on the wrong box shows up.
    for (auto [box, color] : {std::pair{first, red}, std::pair{second, blue}}) {
        EXPECT_EQ(box->attributes.lineAttributes.color.red, color.red);
        EXPECT_EQ(box->attributes.lineAttributes.color.green, color.green);
        EXPECT_EQ(box->attributes.selected, 1);
    }
    // Both answered: two results.
    Answer(kIdOk, &shown);
    std::u16string second8;
    // Answers are used up in order, one for each box, so text in `second8` proves that the command
    // went on to the second solid.
    Answer(kIdOk, &second8);
    RunMeasureCommand(8);
    EXPECT_NE(second8.find(u"8.0000"), std::u16string::npos);
    EXPECT_EQ(first->attributes.selected, 1);
}

TEST_F(MeasureCommandsTest, OverlappingBoxesGiveOneSolidInOneGroupThatUndoRemoves) {
    std::u16string shown;
    CheckTwoBoxes(1, true, &shown);
    // The two boxes and the kept solid. The overlap is 1 x 2 x 2, hence the volume of 4 in the
    // results.
    ASSERT_EQ(SolidCount(), 3);
    EXPECT_NE(shown.find(u"4.0000"), std::u16string::npos) << std::string(shown.begin(), shown.end());
    ASSERT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Str(undo.GroupFromEnd(1)->name), Str(StringRef(3469).GetString()));
    undo.Undo(1, 0);
    EXPECT_EQ(SolidCount(), 2);

    // OK with the keep box clear takes the solid away at once.
    AnswerResults(false, &shown);
    // The boxes are still selected after the undo, so the command runs again without a new Select.
    RunMeasureCommand(10);
    EXPECT_NE(shown.find(u"4.0000"), std::u16string::npos);
    EXPECT_EQ(SolidCount(), 2);
}

// The boxes reach from -1 to 1 and from 1 to 3 in x: they share the face at x = 1 but no volume,
// so there is no solid to make.
TEST_F(MeasureCommandsTest, TouchingBoxesGiveOneTouchLineAndNoSolid) {
    std::u16string shown;
    CheckTwoBoxes(2, false, &shown);
    EXPECT_EQ(SolidCount(), 2);
    const std::u16string touch = Str(StringRef(3471).GetString());
    // An empty string would reduce the search below to a lone ".", which other text could satisfy.
    ASSERT_FALSE(touch.empty());
    EXPECT_NE(shown.find(touch + u"."), std::u16string::npos) << std::string(shown.begin(), shown.end());
    // Each row ends in a newline, so a first newline at the very end means exactly one row.
    EXPECT_EQ(shown.find(u'\n'), shown.size() - 1) << "one line";
    // Cancelling undoes nothing: the empty group is gone and nothing before it was touched.
    EXPECT_EQ(undo.CountGroups(), 0);
}

// With x from -1 to 1 and from 4 to 6 the boxes are 3 apart. This case ends in a plain message box
// and not in the results dialog, so it is scripted with SYS_ScriptBoxAnswer.
TEST_F(MeasureCommandsTest, BoxesApartOnlySayThatNothingInterferes) {
    Select(Box(Vec3{0, 0, 0}));
    Select(Box(Vec3{5, 0, 0}));
    SYS_ScriptBoxAnswer(SysButtonOk);
    RunMeasureCommand(10);
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(2982).GetString()));
    EXPECT_EQ(SolidCount(), 2);
    EXPECT_EQ(undo.CountGroups(), 0);
}

} // namespace
