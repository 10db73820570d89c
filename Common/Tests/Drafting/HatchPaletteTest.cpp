// Hatching the selection: one hatch in one undo group, the warnings for what cannot be hatched, the
// default pattern of the hatch command.
#include "Drafting/HatchPalette.h"
#include "Curves/LineEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/HatchLibrary.h"
#include "EntityFileSupport.h"
#include "Foundation/IniFile.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Hatches polylines through HatchSelection and OnHatchCommand and checks the hatches in the
// drawing, the selection left behind, the undo groups and the text of refusals. SetUp points the
// global undo list and selection at objects of the fixture and TearDown puts the old ones back, so
// the tests share nothing through them. Polyline and Square make the curves and normally select
// them, since the selection is what gets hatched. A refusal opens a message box, so its answer
// must be scripted before the call.
class HatchPaletteTest : public EntityFileFixture {
protected:
    void SetUp() override {
        EntityFileFixture::SetUp();
        savedUndo_ = gUndoList;
        gUndoList = &undo;
        savedSelection_ = gSelection;
        gSelection = &selection;
        MakeUserSettingsFolder();
        // The folder must exist before copy_file can write into it; the copied file gives the
        // hatch command a default pattern to load.
        std::filesystem::create_directories(InstallPath("XHatch"));
        std::filesystem::copy_file(MORVELTA_RESOURCES "/XHatch/ISOIron.mvux",
                                   InstallPath("XHatch/ISOIron.mvux"));
        pattern.SetName(u"Lines");
        HatchLineFamily family;
        family.LayerHeight = 0.25;
        pattern.AddFamily(family);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        OnHatchCommand(99, 99);
        // The hatch command fills the library and the default pattern, which are global; both are
        // emptied so that a later test loads them anew.
        gHatchLibrary.Clear();
        gDefaultHatchPattern = HatchPattern();
        gSelection = savedSelection_;
        // The list is emptied while the global pointer still refers to it and before the base
        // fixture is torn down.
        undo.ClearAll();
        gUndoList = savedUndo_;
        EntityFileFixture::TearDown();
    }
    // With selected false the polyline is left out of the selection, which is how the case with
    // nothing selected is made.
    LineEntity* Polyline(std::vector<Vec3> points, bool selected = true) {
        LineEntity* line = MakeLineEntity(points.data(), int32_t(points.size()));
        if (selected)
            selection.SelectEntity(line, false, 1, false);
        return line;
    }
    // The first corner is repeated to close the square; z lifts it into a parallel plane.
    LineEntity* Square(double x0, double y0, double x1, double y1, double z = 0) {
        return Polyline({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}});
    }
    size_t Hatches() { return OfKind(kHatchKind).size(); }

    UndoList undo;
    SelectionSet selection;
    HatchPattern pattern;

private:
    UndoList* savedUndo_ = nullptr;
    SelectionSet* savedSelection_ = nullptr;
};

TEST_F(HatchPaletteTest, ClosedShapeGetsOneSelectedHatchInOneUndoGroup) {
    LineEntity* square = Square(1, 1, 4, 3);
    // The return value counts the hatches made or changed: 1 here, 1 again when the same hatch
    // gets another pattern, and 0 on a refusal.
    ASSERT_EQ(HatchSelection(&selection, 2, 15, pattern, false), 1);
    const auto hatches = OfKind(kHatchKind);
    ASSERT_EQ(hatches.size(), 1u);
    auto* hatch = static_cast<HatchEntity*>(hatches[0]);
    EXPECT_DOUBLE_EQ(hatch->GetScale(true), 2);
    EXPECT_DOUBLE_EQ(hatch->GetRotation(), 15);
    // Each line takes two points, so more than 4 means at least three lines; at scale 2 the rows
    // lie 0.5 apart over a square 2 high.
    EXPECT_GT(hatch->floatPointCount, 4);
    // The new hatch takes the square's place in the selection, which is what lets the second call
    // below find it.
    ASSERT_EQ(selection.recordCount, 1);
    EXPECT_EQ(selection.Record(0).entity, hatch);
    (void)square;
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(undo.GroupFromEnd(1)->name, StringRef(2195).GetString());

    // Applying again to the selected hatch changes its pattern in a group of its own.
    HatchPattern other = pattern;
    other.SetName(u"Other");
    ASSERT_EQ(HatchSelection(&selection, 1, 0, other, false), 1);
    // The pointer from the first call is read again: the hatch is changed in place and not
    // replaced, so the drawing still holds one.
    EXPECT_EQ(String(hatch->hatchPattern.name), String(u"Other"));
    EXPECT_EQ(Hatches(), 1u);
    EXPECT_EQ(undo.CountGroups(), 2);
}

TEST_F(HatchPaletteTest, WhatCannotBeHatchedIsRefused) {
    struct Case {
        const char* what;
        std::function<void()> select;
        uint32_t message;
    } cases[] = {
        {"an open curve",
         [&] {
             Polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
         },
         1259},
        {"curves in two planes",
         [&] {
             Square(0, 0, 1, 1);
             // The squares do not overlap in x and y either, so the difference of 1 in z is the
             // only thing wrong with them.
             Square(2, 2, 3, 3, 1);
         },
         2947},
        {"crossing curves",
         [&] {
             Square(0, 0, 2, 2);
             // The outlines cross at (2, 1) and (1, 2), so neither lies wholly inside or outside
             // the other.
             Square(1, 1, 3, 3);
         },
         2949},
        {"nothing",
         [&] {
             // This triangle is closed and could be hatched; it is refused only because it is not
             // selected.
             Polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}}, false);
         },
         696},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deselected before the drawing is cleared, so that the selection does not hold entities
        // that are gone.
        selection.DeselectAll(false);
        drawing.Clear(true);
        c.select();
        // The answer has to be waiting before the call, because the box opens inside it.
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(HatchSelection(&selection, 1, 0, pattern, false), 0);
        EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(c.message).GetString());
        EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(2948).GetString());
        EXPECT_EQ(Hatches(), 0u);
        // The undo list is not emptied between the cases, so a group left by an earlier one would
        // show here as well.
        EXPECT_EQ(undo.CountGroups(), 0);
    }
}

TEST_F(HatchPaletteTest, DefaultPatternIsLoadedForTheHatchCommand) {
    Square(0, 0, 2, 2);
    // The fixture's own pattern is not passed here, so the name checked below can only come from
    // the file copied in SetUp.
    OnHatchCommand(1, 0);
    const auto hatches = OfKind(kHatchKind);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(String(static_cast<HatchEntity*>(hatches[0])->hatchPattern.name), String(u"ISOIron"));

    // With only hatches selected the command makes and changes nothing.
    selection.SelectEntity(hatches[0], true, 1, false);
    SYS_ScriptBoxAnswer(SysButtonOk);
    OnHatchCommand(1, 0);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(696).GetString());
    EXPECT_EQ(Hatches(), 1u);
}

} // namespace
