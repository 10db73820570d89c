// Clipping to a detail circle: a line through the centre keeps its chord, outside entities are marked for
// purging, a small curve inside is kept itself, and points sort by parameter stably.
#include "Curves/CircleClip.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "TrimFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CircleClip = TrimFixture;

TEST_F(CircleClip, ALineThroughTheCentreKeepsTheChord) {
    CircleEntity detail(Vec3{0, 0, 0}, 3, Vec3{0, 0, 1});
    auto* through = new LineEntity(Vec3{-10, 0, 0}, Vec3{10, 0, 0});
    auto* away = new LineEntity(Vec3{-10, 8, 0}, Vec3{10, 8, 0});
    auto* inside = new CircleEntity(Vec3{0.5, 0.5, 0}, 1, Vec3{0, 0, 1});
    through->edgeId = 77;
    DynArray copies, kept;
    for (DrawingEntity* e : {static_cast<DrawingEntity*>(through), static_cast<DrawingEntity*>(away),
                             static_cast<DrawingEntity*>(inside)})
        copies.Append(Add(e));
    ClipEntitiesToCircle(&copies, &kept, &detail);
    ASSERT_EQ(kept.GetCount(), 2);
    auto* chord = static_cast<CurveEntity*>(kept.At(0));
    EXPECT_TRUE(HasEnds(chord, {-3, 0, 0}, {3, 0, 0}, 1e-6));
    EXPECT_EQ(chord->edgeId, 77);
    EXPECT_EQ(through->attributes.erased, kErasedUndoable);
    EXPECT_EQ(away->attributes.erased, kErasedPurge);
    EXPECT_EQ(kept.At(1), inside) << "a curve inside is kept itself";
    EXPECT_EQ(inside->attributes.erased, kErasedNone);
    static_cast<DrawingEntity*>(kept.At(0))->DeleteThis(1);
}

TEST_F(CircleClip, ACurveCrossedOnceKeepsItsInsidePiece) {
    CircleEntity detail(Vec3{0, 0, 0}, 3, Vec3{0, 0, 1});
    auto* line = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{10, 0, 0}));
    DynArray copies, kept;
    copies.Append(line);
    EXPECT_EQ(ClassifyAgainstCircle(line, &detail), 3);
    ClipEntitiesToCircle(&copies, &kept, &detail);
    ASSERT_EQ(kept.GetCount(), 1);
    EXPECT_TRUE(HasEnds(static_cast<CurveEntity*>(kept.At(0)), {0, 0, 0}, {3, 0, 0}, 1e-6));
    static_cast<DrawingEntity*>(kept.At(0))->DeleteThis(1);
}

TEST_F(CircleClip, ACurveCrossingFortyTimesIsCutAtEveryCrossing) {
    // A zigzag along the top of the circle, in and out of it on each of its 40 segments, starting and
    // ending inside: 41 pieces, 21 of them inside.
    CircleEntity detail(Vec3{0, 0, 0}, 3, Vec3{0, 0, 1});
    std::vector<Vec3> teeth;
    for (int i = 0; i <= 40; ++i)
        teeth.push_back(Vec3{-1.2 + 0.06 * i, i % 2 ? 3.3 : 2.7, 0});
    auto* zigzag = Add(new LineEntity(teeth.data(), int32_t(teeth.size())));
    DynArray copies, kept;
    copies.Append(zigzag);
    ClipEntitiesToCircle(&copies, &kept, &detail);
    EXPECT_EQ(zigzag->attributes.erased, kErasedUndoable);
    EXPECT_EQ(kept.GetCount(), 21);
    for (int i = 0; i < kept.GetCount(); ++i) {
        auto* piece = static_cast<CurveEntity*>(kept.At(i));
        EXPECT_LT(At(piece, 0.5).Length(), 3);
        piece->DeleteThis(1);
    }
}

TEST_F(CircleClip, PointsSortByParameterKeepingTheOrderOfEqualOnes) {
    double t[5] = {0.5, 0.1, 0.5, 0.3, 0.1};
    Vec3 p[5] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    SortPointsByParameter(t, p, 5);
    const double sorted[5] = {0.1, 0.1, 0.3, 0.5, 0.5};
    const double order[5] = {1, 4, 3, 0, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(t[i], sorted[i]);
        EXPECT_DOUBLE_EQ(p[i].x, order[i]);
    }
}

} // namespace
