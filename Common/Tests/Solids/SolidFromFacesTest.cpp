// The faces command without a window: the six unit sheets of a cube stitched into a closed solid of
// volume 1 that rebuilds from its links, and five of them, whose gaps come as red selected curves in one
// undo group on Yes, while No leaves no open stitch behind.
#include "Solids/SolidFromFaces.h"

#include "SolidFixture.h"

#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Model/RgbColor.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceSkinSections.h"
#include "UserIo/UndoList.h"

#include <vector>

namespace {

// Runs the stitch on real sheets by filling the global selection and calling the command directly,
// with message box answers queued beforehand. Set-up skins six sheets from pairs of lines, and
// each test selects the first five or all six of them. Results are read from the returned solid,
// from a scan of the drawing's live entities and from the number of undo groups. The sheet order
// matters, since it decides which side stays open and which link number each input gets.
class SolidFromFacesTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        // Both option sets are globals that outlive a test, so they start from their defaults
        // here.
        gStitchOptions = StitchOptions();
        gSurfaceSkinOptions = SurfaceSkinOptions();
        // The unit cube's faces, each the sheet between two opposite edges.
        const Vec3 edges[6][4] = {
            {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
            {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {{0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}},
            {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}}, {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}},
        };
        for (const auto& e : edges) {
            DynArray sections;
            // Points 0-1 and 2-3 form the two lines, both running the same way so that the sheet
            // between them is not twisted. The first face gets (0,0,0)-(1,0,0) and
            // (0,1,0)-(1,1,0), the square at z = 0.
            for (int i = 0; i < 4; i += 2) {
                auto* line = new LineEntity(e[i], e[i + 1]);
                drawing.AddEntity(line);
                sections.Append(line);
            }
            SurfaceEntity* sheet = BuildSectionSkin(&sections, nullptr, nullptr, 0);
            ASSERT_NE(sheet, nullptr);
            sheets.push_back(sheet);
        }
        // Drops whatever building the sheets recorded, so the group counts in the tests cover the
        // stitch alone.
        undo.ClearAll();
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // The undo groups are freed before the base tear-down clears the drawing and stops the
        // modeller.
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    void Select(size_t count) {
        // One blank record follows the filled ones and is not counted: for 5 sheets there are 6
        // records and a recordCount of 5.
        selection.records.assign(count + 1, PickRecord());
        for (size_t i = 0; i < count; ++i) {
            selection.records[i].entity = sheets[i];
            selection.records[i].pickKind = kPickWhole;
        }
        selection.recordCount = int32_t(count);
    }
    // The live red curves of the drawing.
    int RedCurves() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next) {
            DrawingEntity* e = node->entity;
            const RgbColor& c = e->attributes.lineAttributes.color;
            // Erased entities can still be in the list, so without the IsErased test curves taken
            // back by undo could be counted.
            n += e->GetFamily() == 1 && !e->IsErased() && c.Equals(RgbColor{255, 0, 0}) ? 1 : 0;
        }
        return n;
    }
    int Present(int kind, int subtype) const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->Kind() == kind && node->entity->attributes.subtype == subtype &&
                         !node->entity->IsErased()
                     ? 1
                     : 0;
        return n;
    }

    UndoList undo;
    SelectionSet selection;
    std::vector<SurfaceEntity*> sheets;
};

TEST_F(SolidFromFacesTest, SixSheetsOfACubeStitchIntoAClosedSolid) {
    // The level sits on the fourth sheet, so the check below needs more than the first input's
    // level.
    sheets[3]->attributes.resolutionLevel = 4;
    Select(6);
    SolidEntity* cube = StitchSelection();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->attributes.subtype, 223);
    EXPECT_NEAR(BodyVolume(cube), 1, 1e-6);
    EXPECT_EQ(cube->attributes.ownerState, kOwnerFree);
    EXPECT_EQ(cube->attributes.resolutionLevel, 4) << "the finest level of its inputs";
    EXPECT_EQ(undo.CountGroups(), 1);
    // Link numbers start at 1 and follow the selection order: number 1 leads to sheets[0], number
    // 6 to sheets[5].
    for (int n = 1; n <= 6; ++n) {
        DrawingEntity* input = nullptr;
        FindLinkedFrom(cube->links, 63, n, &input);
        EXPECT_EQ(input, sheets[size_t(n - 1)]);
    }
    // It rebuilds from its links.
    ASSERT_GT(cube->Regenerate(), 0);
    EXPECT_NEAR(BodyVolume(cube), 1, 1e-6);
}

TEST_F(SolidFromFacesTest, FiveSheetsOfferTheirGapsAsRedCurvesOnYes) {
    // The sheet left out is the last one, at x = 1, so the gap is bounded by that square's four
    // edges.
    Select(5);
    // The answers are used in order during the call, so both must be queued first: Yes accepts the
    // curves, OK closes the box after it.
    SYS_ScriptBoxAnswer(SysButtonYes);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(StitchSelection(), nullptr);
    EXPECT_EQ(RedCurves(), 4) << "the open square's four edges";
    EXPECT_EQ(Present(4, 223), 0) << "the open stitch goes";
    EXPECT_EQ(undo.CountGroups(), 1);
    // All four curves share one group, so undoing a single group removes them together.
    undo.Undo(1, 2);
    EXPECT_EQ(RedCurves(), 0);
}

TEST_F(SolidFromFacesTest, NoLeavesNoOpenStitchAndNoUndoGroup) {
    Select(5);
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_EQ(StitchSelection(), nullptr);
    EXPECT_EQ(Present(4, 223), 0);
    EXPECT_EQ(RedCurves(), 0);
    // A refused offer must leave nothing for the user to undo.
    EXPECT_EQ(undo.CountGroups(), 0);
}

} // namespace
