// The conic entity: Rho and its limits, the apex of a two-point conic, Rho from the shoulder, trimming
// (undoable) and the "Conic" record.
#include "Curves/ConicEntity.h"

#include "CurveFixture.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Model/EntityRecord.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets the subtype and the defining points and nothing else: rho, xAxis and the call to Regenerate
// are left to the test, because a two-point conic needs its start tangent before it can be
// regenerated. The caller owns the conic, which joins no drawing list.
std::unique_ptr<ConicEntity> Conic(uint8_t subtype, std::initializer_list<Vec3> points) {
    auto conic = std::make_unique<ConicEntity>();
    conic->attributes.subtype = subtype;
    conic->SetPoints(points.begin(), int32_t(points.size()));
    return conic;
}

} // namespace

TEST(ConicEntity, RhoIsKeptWithinItsLimits) {
    CurveFixture fixture;
    struct Case {
        double given, stored;
        bool throughSetRho;
    } cases[] = {
        {0.3, 0.501, false}, {1.2, 0.999, false}, {0.5, 0.501, true}, {0.7, 0.7, true}, {1.0, 0.999, true}};
    for (const Case& c : cases) {
        auto conic = Conic(kConicApex, {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}});
        // SetRho answers 1 even when it had to move the value: 0.5 is stored as 0.501 and 1.0 as
        // 0.999. A result of 1 therefore does not mean that the given number was kept.
        if (c.throughSetRho)
            EXPECT_EQ(conic->SetRho(c.given), 1);
        else
            conic->SetRhoValue(c.given);
        EXPECT_DOUBLE_EQ(conic->rho, c.stored) << c.given;
    }
}

TEST(ConicEntity, TwoPointConicFindsItsApexOnTheStartTangent) {
    CurveFixture fixture;
    auto conic = Conic(kConicTwoPoints, {{0, 0, 0}, {3, 2, 0}});
    conic->xAxis = Vec3{1, 0, 0};
    conic->SetRhoValue(0.7);
    ASSERT_EQ(conic->Regenerate(), 1);
    // The start tangent runs along x through the origin, and the apex is the foot of the
    // perpendicular dropped on it from the end point: (3, 2, 0) falls on (3, 0, 0).
    ExpectPoint(conic->slopeControl, {3, 0, 0});
    Vec3 end;
    ASSERT_EQ(conic->Evaluate(1, 1, &end, nullptr), 1);
    ExpectPoint(end, {3, 2, 0}, 1e-7);

    // Reversed, it runs from the old end along the old end tangent: the same curve the other way.
    ASSERT_EQ(conic->Reverse(0), 1);
    ASSERT_EQ(conic->Regenerate(), 1);
    // The construction now starts at (3, 2, 0) with a tangent along y, and the foot of the
    // perpendicular from (0, 0, 0) is again (3, 0, 0). The new axis keeps the direction of travel
    // of the old end tangent, so it points away from the apex; the foot is the same for either
    // sign.
    ExpectPoint(conic->slopeControl, {3, 0, 0});
    ExpectPoint(conic->xAxis, {0, 1, 0});
    Vec3 start;
    conic->Evaluate(1, 0, &start, nullptr);
    ExpectPoint(start, {3, 2, 0}, 1e-7);

    // With the end point on the start tangent, the foot of the perpendicular is the end point
    // itself. Start, apex and end then span no triangle, and Regenerate must answer 0.
    auto onTangent = Conic(kConicTwoPoints, {{0, 0, 0}, {3, 0, 0}});
    onTangent->xAxis = Vec3{1, 0, 0};
    onTangent->SetRhoValue(0.7);
    EXPECT_EQ(onTangent->Regenerate(), 0);
}

TEST(ConicEntity, ShoulderAndRhoFollowEachOther) {
    CurveFixture fixture;
    // A parabola's shoulder lies halfway from the chord's middle to the apex, and back again.
    auto parabola = Conic(kConicApex, {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}});
    // The shoulder's share of the way from chord middle to apex is 2 * rho - 1. For 0.75 that is
    // 0.5, so between (1, 0, 0) and (1, 1, 0) it lands on (1, 0.5, 0).
    parabola->SetRhoValue(0.75);
    ASSERT_EQ(parabola->Regenerate(), 1);
    ExpectPoint(parabola->shoulder, {1, 0.5, 0});
    Vec3 middle;
    parabola->Evaluate(1, 0.5, &middle, nullptr);
    ExpectPoint(middle, {1, 0.5, 0}, 1e-6);

    // With r the distance from chord middle to shoulder over that from shoulder to apex, the
    // expected values follow (r + 0.5) / (r + 1). The middle case has r = 1 and gives 0.75. A
    // shoulder on the chord counts as r = 0.001 and one on the apex as r = 1000, which avoids a
    // division by zero.
    struct Case {
        Vec3 shoulder;
        double rho;
    } cases[] = {{{1, 0.5, 0}, 0.75}, {{1, 0, 0}, 0.501 / 1.001}, {{1, 1, 0}, 1000.5 / 1001}};
    for (const Case& c : cases) {
        auto conic = Conic(kConicFourPoints, {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, c.shoulder});
        EXPECT_NEAR(conic->RhoFromShoulder(), c.rho, 1e-12) << c.shoulder.y;
    }
    auto four = Conic(kConicFourPoints, {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 0.5, 0}});
    // No rho is set here: regenerating a four-point conic must derive it from the fourth point.
    ASSERT_EQ(four->Regenerate(), 1);
    EXPECT_NEAR(four->rho, 0.75, 1e-12);
}

TEST(ConicEntity, TrimLeavesTheKeptPieceAndUndoesWhole) {
    CurveFixture fixture;
    UndoList undo;
    // The undo list is reached through a program-wide pointer, so the previous one is put back
    // before the local list goes out of scope.
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    const Vec3 defining[3] = {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}};
    ConicEntity* conic = MakeConicRho(defining, 0.6);
    ASSERT_NE(conic, nullptr);
    fixture.list.AddEntity(conic);
    Vec3 middle;
    conic->Evaluate(1, 0.5, &middle, nullptr);

    undo.InitList(u"Trim");
    // The trim makes two new curves and hands them over in the gBreak globals. The conic and the
    // cut-off piece are then marked erased, all inside one list so that a single undo reverts it.
    EXPECT_EQ(conic->TrimToPoint(&middle, 1), 2);
    undo.CloseList();
    ASSERT_NE(gBreakFirstCurve, nullptr);
    ASSERT_NE(gBreakSecondCurve, nullptr);
    CurveEntity* removed = gBreakFirstCurve;
    CurveEntity* kept = gBreakSecondCurve;
    EXPECT_TRUE(conic->IsErased());
    EXPECT_TRUE(removed->IsErased());
    EXPECT_FALSE(kept->IsErased());
    EXPECT_EQ(kept->Kind(), 11);
    // The kept piece runs from the conic's end to the trim point.
    Vec3 a, b;
    // The kept piece runs against the conic's direction: its parameter 0 is the conic's end and
    // its parameter 1 the trim point.
    kept->Evaluate(1, 0, &a, nullptr);
    kept->Evaluate(1, 1, &b, nullptr);
    ExpectPoint(a, {4, 0, 0}, 1e-6);
    ExpectPoint(b, middle, 1e-6);
    Vec3 quarter, onKept;
    // Parameter 0.75 lies between the trim point at 0.5 and the end at 1. The two curves are
    // parametrised differently, so the point is looked up by distance and not by an equal
    // parameter.
    conic->Evaluate(1, 0.75, &quarter, nullptr);
    kept->ClosestPoint(0, quarter, &onKept, nullptr, nullptr);
    EXPECT_LT(PointDistance(quarter, onKept), 1e-3);

    // Undo flips the erased marks and leaves the objects in place, so the pointers taken above can
    // still be read.
    undo.Undo(1, 0);
    EXPECT_FALSE(conic->IsErased());
    EXPECT_TRUE(kept->IsErased());
    // A trim at the conic's own start would cut nothing off, and it is refused with 0.
    EXPECT_EQ(conic->TrimToPoint(&defining[0], 1), 0);
    gUndoList = saved;
}

TEST(ConicEntity, RecordReadsBackAndRefusesOtherVersions) {
    CurveFixture fixture;
    const Vec3 defining[3] = {{0, 0, 0}, {4, 1, 0}, {2, 3, 0}};
    std::unique_ptr<ConicEntity> conic(MakeConicRho(defining, 0.65));
    ASSERT_NE(conic, nullptr);
    // This axis does not lie along the start tangent, which points from (0, 0, 0) to (2, 3, 0).
    // Reading it back shows that it comes from the record and is not worked out from the points.
    conic->xAxis = Vec3{0, 1, 0};
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(conic->WriteData(file, int16_t(encoding), 13), kRecordDone);
        const Bytes bytes = Contents(file);
        std::fclose(file);
        ConicEntity read;
        file = FileOf(bytes);
        EXPECT_EQ(read.ReadData(file, int16_t(encoding)), kRecordDone);
        std::fclose(file);
        EXPECT_EQ(read.rho, conic->rho);
        ExpectPoint(read.slopeControl, conic->slopeControl, 0);
        ExpectPoint(read.shoulder, conic->shoulder, 0);
        ExpectPoint(read.xAxis, {0, 1, 0}, 0);
    }
    std::FILE* file = std::tmpfile();
    const long start = BeginSizedRecord(file, kFileBinaryDrawing);
    // The record is well formed but holds nothing except version number 2, so the reader must turn
    // it down as not its own, which is a different answer from a failed read.
    WriteShortValue(file, kFileBinaryDrawing, 2);
    EndSizedRecord(file, kFileBinaryDrawing, start);
    std::rewind(file);
    ConicEntity other;
    EXPECT_EQ(other.ReadData(file, kFileBinaryDrawing), kRecordNotThis);
    std::fclose(file);
    EXPECT_EQ(other.ReadData(nullptr, 4), kRecordFailed);
}
