// The polyconic surface command's builds: where rho lines lie, the inputs linked in each method's order in
// one undo group, the picks that build nothing, and a build the kernel cannot do, which leaves nothing.
#include "Solids/SurfaceCommands.h"

#include "SolidFixture.h"

#include "Curves/BSplineEntity.h"
#include "Curves/LineEntity.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class PolySurfTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo_;
        gSelection = &selection_;
    }
    // Ending the scripted answers first keeps an unused one from reaching the next test.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        gSelection = nullptr;
        gUndoList = nullptr;
        SolidTest::TearDown();
    }
    LineEntity* Line(const Vec3& a, const Vec3& b) {
        auto* line = new LineEntity(a, b);
        drawing.AddEntity(line);
        return line;
    }
    // Undo leaves erased entities in the list, so they have to be skipped; a plain count of nodes
    // would not drop after an undo.
    int Count() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->IsErased() ? 0 : 1;
        return n;
    }
    // The links of kind 18 are numbered from 1, and the walk ends at the first number not found.
    // `entity` is cleared at each step so that a pointer from the step before cannot pass for a
    // new find.
    std::vector<DrawingEntity*> Inputs(SurfaceEntity* surface) const {
        std::vector<DrawingEntity*> inputs;
        DrawingEntity* entity = nullptr;
        for (int n = 1; FindLinkedFrom(surface->links, 18, n, &entity) && entity; ++n, entity = nullptr)
            inputs.push_back(entity);
        return inputs;
    }

    UndoList undo_;
    SelectionSet selection_;
};

TEST_F(PolySurfTest, RhoLinesSpanTheCurvesXExtentOnlyWhenItStartsAlongXWithExtents) {
    struct Case {
        Vec3 start, end;
        bool extents;
        double rho, x0, x1;
    };
    // Only a start direction along x uses the extents, in either sense: the third curve runs
    // backwards and drifts 1e-6 in z, yet gives -4 to 3. A curve along y, a diagonal one and one
    // without extents fall back to 0 to 10.
    for (const Case& c :
         {Case{{2, 1, 0}, {9, 1, 0}, true, 0.707, 2, 9}, Case{{2, 1, 0}, {2, 9, 0}, true, 0.707, 0, 10},
          Case{{3, 0, 0}, {-4, 0, 1e-6}, true, 0.5, -4, 3}, Case{{0, 0, 0}, {5, 5, 0}, true, 0.5, 0, 10},
          Case{{2, 1, 0}, {9, 1, 0}, false, 0.5, 0, 10}}) {
        LineEntity* curve = Line(c.start, c.end);
        if (c.extents) {
            curve->extents = new EntityExtents;
            curve->extents->worldMin = {std::min(c.start.x, c.end.x), 0, 0};
            curve->extents->worldMax = {std::max(c.start.x, c.end.x), 9, 1};
        }
        BSplineEntity* line = MakeRhoLine(curve, c.rho);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->attributes.ownerState, kOwnerConsumed);
        // The rho line is appended to the drawing, so it is the last entity there.
        EXPECT_EQ(drawing.tail->entity, line);
        Vec3 a, b;
        ASSERT_TRUE(line->Evaluate(1, 0.0, &a, nullptr));
        ASSERT_TRUE(line->Evaluate(1, 1.0, &b, nullptr));
        // The line lies in the plane y = 0 at a height of 100 * rho, so rho 0.707 is stored as z =
        // 70.7.
        ExpectPoint(a, c.x0, 0, 100 * c.rho, 1e-9);
        ExpectPoint(b, c.x1, 0, 100 * c.rho, 1e-9);
    }
}

TEST_F(PolySurfTest, MethodOneLinksItsCurvesAroundTheRhoLineInOneUndoGroup) {
    // The spine along X; the two control curves 5 beside and 5 above the X axis: each section is a
    // conic of rho 0.707 between them, as good as a quarter circle of radius 5.
    DrawingEntity* upper = Line({0, 5, 0}, {10, 5, 0});
    DrawingEntity* side = Line({0, 0, 5}, {10, 0, 5});
    DrawingEntity* spine = Line({0, -4, 0}, {10, -4, 0});
    spine->extents = new EntityExtents;
    spine->extents->worldMin = {0, -4, 0};
    spine->extents->worldMax = {10, -4, 0};
    DrawingEntity* picks[3] = {upper, side, spine};
    const PolySurfBuild build = BuildPolySurface(1, picks, 3, nullptr, 0, nullptr);
    ASSERT_NE(build.surface, nullptr);
    ASSERT_NE(build.line, nullptr);
    EXPECT_EQ(build.surface->attributes.subtype, 26);
    // The rho line goes in ahead of the spine, not at the end, so the order of the links differs
    // from the order of the picks.
    EXPECT_EQ(Inputs(build.surface), (std::vector<DrawingEntity*>{upper, side, build.line, spine}));
    // The arc is a quarter of a circle of radius 5, pi / 2 * 5 = 7.854 long, and the spine is 10
    // long, which gives about 78.54.
    EXPECT_NEAR(KernelArea(build.surface), 10 * M_PI / 2 * 5, 0.05) << KernelArea(build.surface);
    EXPECT_EQ(undo_.CountGroups(), 1);
    // Three picked lines, the rho line and the surface. One undo takes back the last two together.
    EXPECT_EQ(Count(), 5);
    undo_.Undo(1, 0);
    EXPECT_EQ(Count(), 3);
}

TEST_F(PolySurfTest, UnacceptedPicksBuildNothing) {
    DrawingEntity* a = Line({0, 0, 5}, {10, 0, 5});
    DrawingEntity* b = Line({0, 5, 0}, {10, 5, 0});
    DrawingEntity* c = Line({0, 0, 0}, {10, 0, 0});
    struct Case {
        int16_t method;
        std::vector<DrawingEntity*> picks;
    };
    // Methods 1 and 4 get the same curve twice and method 6 gets a null pick. The others have
    // distinct curves or a valid-looking list, but a method and number of picks that do not go
    // together.
    for (const Case& k : {Case{1, {a, a, c}}, Case{7, {a, b}}, Case{2, {a, b, c}}, Case{3, {a, b, c, a, b}},
                          Case{4, {a, b, a, c}}, Case{6, {a, nullptr}}}) {
        const PolySurfBuild build =
            BuildPolySurface(k.method, k.picks.data(), int(k.picks.size()), nullptr, 0, nullptr);
        EXPECT_EQ(build.surface, nullptr) << k.method;
        // The same drawing serves every case, so anything left behind by one would show up in the
        // later ones too.
        EXPECT_EQ(Count(), 3) << k.method;
        EXPECT_EQ(undo_.CountGroups(), 0) << k.method;
    }
}

TEST_F(PolySurfTest, ASurfaceTheKernelCannotBuildLeavesNoSurfaceNoRhoLineAndNoUndoGroup) {
    // Control curves the spine's section planes never meet.
    DrawingEntity* a = Line({100, 0, 5}, {100, 10, 5});
    DrawingEntity* b = Line({200, 0, 5}, {200, 10, 5});
    DrawingEntity* spine = Line({0, 0, 0}, {10, 0, 0});
    DrawingEntity* picks[3] = {a, b, spine};
    // The answer must be queued before the build, so that a message box raised by the failure is
    // closed with OK instead of waiting for a user.
    SYS_ScriptBoxAnswer(SysButtonOk);
    const PolySurfBuild build = BuildPolySurface(1, picks, 3, nullptr, 0, nullptr);
    EXPECT_EQ(build.surface, nullptr);
    EXPECT_EQ(build.line, nullptr);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(undo_.CountGroups(), 0);
    // The links to the picked curves go together with the surface; one left on the curve would
    // refer to an entity that is no longer there.
    EXPECT_EQ(a->links, nullptr);
}

} // namespace
