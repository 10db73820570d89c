// The boundary trim of a surface: a square sheet split by a line across it loses the half under the pick,
// in one undo group; a pick on none of the halves says so and leaves no piece behind in the drawing.
#include "Curves/TrimBoundaries.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Solids/SurfaceEntity.h"
#include "TrimFixture.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TrimSurface : public TrimFixture {
protected:
    // The 10 x 10 square sheet about the origin, and the selected line x = 1 across it.
    SurfaceEntity* SquareCutByLine() {
        std::vector<std::unique_ptr<LineEntity>> sides;
        const Vec3 corners[5] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {-5, -5, 0}};
        DynArray outline;
        for (int i = 0; i < 4; ++i) {
            sides.push_back(std::make_unique<LineEntity>(corners[i], corners[i + 1]));
            outline.Append(sides.back().get());
        }
        BODY* body = nullptr;
        EXPECT_EQ(AcisCoverCurves(&outline, &body), 1);
        auto* surface = Add(new SurfaceEntity);
        surface->attributes.subtype = kSurfacePlain;
        EXPECT_EQ(AcisAttachBody(surface, body, 1), 1);
        surface->Regenerate();
        Line({1, -8, 0}, {1, 8, 0}, true);
        return surface;
    }
    std::vector<DrawingEntity*> LiveSurfaces() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = fixture.list.head; node; node = node->next)
            if (node->entity->Kind() == kTrimTestSurface && !node->entity->IsErased() &&
                node->entity->attributes.ownerState == 0)
                out.push_back(node->entity);
        return out;
    }
    int Entities() const {
        int n = 0;
        for (EntityListNode* node = fixture.list.head; node; node = node->next)
            ++n;
        return n;
    }
};

TEST_F(TrimSurface, APickOnOneHalfRemovesThatHalf) {
    SurfaceEntity* square = SquareCutByLine();
    TrimSurfaceAtPick(square, Vec3{3, 0, 0}, kTrimRemove);
    EXPECT_EQ(square->attributes.ownerState, 1) << "the square is put away for undo";
    const auto pieces = LiveSurfaces();
    ASSERT_EQ(pieces.size(), 1u);
    Vec3 low{1e12, 1e12, 1e12}, high{-1e12, -1e12, -1e12};
    pieces[0]->AccumulateExtents(2, low, high);
    EXPECT_NEAR(low.x, -5, 1e-3);
    EXPECT_NEAR(high.x, 1, 1e-3) << "the half without the pick stays";
    EXPECT_EQ(Entities(), 3) << "the half under the pick is gone from the drawing";
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_EQ(square->attributes.ownerState, 0);
    EXPECT_EQ(LiveSurfaces().size(), 1u);
}

TEST_F(TrimSurface, APickOnNoPieceSaysSoAndLeavesNoPieceBehind) {
    SurfaceEntity* square = SquareCutByLine();
    SYS_ScriptBoxAnswer(SysButtonOk);
    TrimSurfaceAtPick(square, Vec3{15, 15, 0}, kTrimRemove);
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsOk);
    EXPECT_EQ(Entities(), 2) << "the square and the line, no pieces";
    EXPECT_EQ(square->attributes.ownerState, 0);
    EXPECT_EQ(undo.CountGroups(), 0);
}

} // namespace
