// Fillets, chamfers, corner cuts, point radii and rounds of blend features: volumes against their closed
// forms, the ids that survive, the values handed to the kernel, and failures that keep the body.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "BlendTestSupport.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"

#include "Kernel/Blends.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

// The kernel's current value of an option (its own call, not part of the interface the program uses).
int get_int_option(const char* name);

namespace {

using AcisBlendTest = AcisTest;

// The calibration curve of the one edge.
std::unique_ptr<curve> CurveOf(EDGE* edge) {
    ENTITY_LIST edges;
    edges.add(edge);
    curve* made = nullptr;
    EDGE* first = nullptr;
    EDGE* last = nullptr;
    api_smooth_edges_to_curve(edges, made, first, last);
    return std::unique_ptr<curve>(made);
}

std::set<int32_t> IdSet(const std::vector<int32_t>& ids) {
    return std::set<int32_t>(ids.begin(), ids.end());
}

TEST_F(AcisBlendTest, AFilletRemovesItsRoundAndKeepsTheIdsAround) {
    Blend b(211, 20);
    const int32_t edgeId = EdgeIdAt(&b.base, 5, 0, 10);
    b.AddEdge(edgeId, 1.0);
    ASSERT_EQ(AcisRegenFillet(&b.feature), 1);
    EXPECT_NEAR(Volume(BodyOf(&b.feature)), 1000 - RoundLoss(1, 10), 1e-6);
    const std::set<int32_t> before = IdSet(FaceIds(BodyOf(&b.base)));
    const std::set<int32_t> after = IdSet(FaceIds(BodyOf(&b.feature)));
    // Every face of the block keeps its id (the two trimmed ones too); the round has a new one.
    ASSERT_EQ(after.size(), 7u);
    for (int32_t id : before)
        EXPECT_EQ(after.count(id), 1u) << id;
    const std::set<int32_t> edges = IdSet(EdgeIds(BodyOf(&b.feature)));
    EXPECT_EQ(edges.count(edgeId), 0u);
}

TEST_F(AcisBlendTest, AfterTheBlockIsResizedTheItemFindsItsEdgeByIdOrByItsFaces) {
    for (bool byFaces : {false, true}) {
        Blend b(211, 20);
        const int32_t edgeId = EdgeIdAt(&b.base, 5, 0, 10);
        b.AddEdge(edgeId, 1.0, 0, byFaces ? 9999 : 0);
        // The block made longer: its replacement body takes the old ids by position.
        AcisAttachBody(&b.base, BoxAt(0, 0, 0, 14, 10, 10), 0);
        ASSERT_EQ(AcisRegenFillet(&b.feature), 1) << byFaces;
        EXPECT_NEAR(Volume(BodyOf(&b.feature)), 1400 - RoundLoss(1, 14), 1e-6) << byFaces;
    }
}

TEST_F(AcisBlendTest, RangesFollowTheSubtypeAndMethod) {
    const double t30 = std::tan(30 * kPi / 180);
    struct Case {
        int subtype, method;
        double x[4];
        double r[4];
    } cases[] = {
        {175, 40, {2, 30, 3, 120}, {2, 3 * t30, 2 * t30, 3}},
        {175, 0, {2, 30, 0, 0}, {2, 2, 2 * t30, 2 * t30}},
        {176, 30, {1, 2, 3, 4}, {1, 3, 2, 4}},
        {176, 0, {1, 2, 3, 4}, {1, 2, 1, 2}},
        {211, 20, {1, 2, 3, 4}, {1, 1, 2, 2}},
        {211, 0, {1, 2, 3, 4}, {1, 1, 1, 1}},
        {210, 0, {1, 2, 3, 4}, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        Blend b(c.subtype, c.method);
        std::copy(c.x, c.x + 4, b.feature.paramValues);
        double r[4] = {-1, -1, -1, -1};
        AcisBlendItemRanges(&b.feature, 0, &r[0], &r[1], &r[2], &r[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(r[i], c.r[i], 1e-12) << c.subtype << "/" << c.method << " r" << i + 1;
    }
    EXPECT_NEAR(AcisLegFromAngle(2, 45), 2, 1e-12);
    EXPECT_EQ(AcisLegFromAngle(2, 0), 0);
}

TEST_F(AcisBlendTest, ConstantChamfersPassTheDistanceOrTheSetback) {
    struct Case {
        double setback;
        double values[6];
        int flag;
    } cases[] = {{0, {1, 1, 1, 1, 1, 1}, 0}, {0.5, {1, 1, 0.5, 0.5, 0, 0}, 1}};
    for (const Case& c : cases) {
        Blend b(211, 0);
        b.feature.paramValues[5] = c.setback;
        b.AddEdgeAt(5, 0, 10, 1.0);
        BODY* body = nullptr;
        ASSERT_EQ(AcisCopyBody(&b.base, &body), 1);
        EDGE* edge = EdgeAt(body, 5, 0, 10);
        ASSERT_TRUE(AcisConstantChamfers(&b.feature, body, false).ok());
        const ATTRIB_FFBLEND* mark = find_blend_attrib(edge);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->chamfer);
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(mark->values[i], c.values[i]) << c.setback << " place " << i;
        EXPECT_EQ(mark->flags[0], c.flag);
        EXPECT_EQ(mark->flags[1], c.flag);
        EXPECT_NEAR(Volume(body), 995, 1e-6);
        api_del_entity(body);
    }
}

TEST_F(AcisBlendTest, EqualChamfersWithoutACommonCornerAreOneCall) {
    Blend b(211, 0);
    // Three parallel edges of the block, none meeting another.
    b.AddEdgeAt(5, 0, 10, 1.0);
    b.AddEdgeAt(5, 10, 0, 1.0);
    b.AddEdgeAt(5, 0, 0, 1.0);
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&b.base, &body), 1);
    EDGE* first = EdgeAt(body, 5, 0, 10);
    ASSERT_TRUE(AcisChamferEdges(&b.feature, &b.base, body).ok());
    EXPECT_NEAR(Volume(body), 1000 - 3 * 5, 1e-6);
    // Chamfered directly: the edge never took a mark of the constant-chamfer path.
    EXPECT_EQ(find_blend_attrib(first), nullptr);
    api_del_entity(body);
    // Through the regeneration the same.
    ASSERT_EQ(AcisRegenFillet(&b.feature), 1);
    EXPECT_NEAR(Volume(BodyOf(&b.feature)), 985, 1e-6);
}

TEST_F(AcisBlendTest, FixedWidthBlendsAndChamfersOfDifferentDistances) {
    // A width of 2 between faces at a right angle is a round of radius sqrt 2.
    Blend width(211, 51);
    width.AddEdgeAt(5, 0, 10, 2.0);
    ASSERT_EQ(AcisRegenFillet(&width.feature), 1);
    EXPECT_NEAR(Volume(BodyOf(&width.feature)), 1000 - RoundLoss(std::sqrt(2.0), 10), 1e-3);

    // Three edges at a corner: the corner first, then every edge at its width.
    Blend corner(211, 51);
    corner.AddEdgeAt(5, 0, 10, 1.0);
    corner.AddEdgeAt(0, 5, 10, 1.0);
    corner.AddEdgeAt(0, 0, 5, 1.0);
    ASSERT_EQ(AcisRegenFillet(&corner.feature), 1);
    EXPECT_LT(Volume(BodyOf(&corner.feature)), 1000 - 3 * RoundLoss(std::sqrt(0.5), 9));

    // Two chamfers of different distances on edges that meet: each its own triangle, less their overlap
    // at the shared end.
    Blend differ(211, 0);
    differ.AddEdgeAt(5, 0, 10, 1.0);
    differ.AddEdgeAt(10, 5, 10, 2.0);
    int count = 0;
    EXPECT_EQ(AcisItemValuesDiffer(&differ.feature, &count), 1);
    ASSERT_EQ(AcisRegenFillet(&differ.feature), 1);
    const double volume = Volume(BodyOf(&differ.feature));
    EXPECT_LT(volume, 1000 - 0.5 * 10 - 2 * 10 + 2);
    EXPECT_GT(volume, 1000 - 0.5 * 10 - 2 * 10 - 0.1);
}

TEST_F(AcisBlendTest, ABoxCornerCutIsATriangleThroughPointsAlongItsEdges) {
    Blend b(211, 21);
    b.feature.paramValues[0] = 1;
    b.AddEdgeAt(5, 0, 10, 1.0);
    b.AddEdgeAt(0, 5, 10, 1.0);
    b.AddEdgeAt(0, 0, 5, 1.0);
    ASSERT_EQ(AcisRegenFillet(&b.feature), 1);
    // The tetrahedron with legs of 1 at the corner (0, 0, 10) is cut away.
    EXPECT_NEAR(Volume(BodyOf(&b.feature)), 1000 - 1.0 / 6, 1e-6);
    std::vector<ENTITY*> faces = Faces(BodyOf(&b.feature));
    EXPECT_EQ(faces.size(), 7u);
    // The three points 1 along each edge from the corner, in edge order.
    BODY* copy = nullptr;
    ASSERT_EQ(AcisCopyBody(&b.base, &copy), 1);
    const Vec3 expected[3] = {{1, 0, 10}, {0, 1, 10}, {0, 0, 9}};
    EDGE* edges[3] = {EdgeAt(copy, 5, 0, 10), EdgeAt(copy, 0, 5, 10), EdgeAt(copy, 0, 0, 5)};
    for (int i = 0; i < 3; ++i) {
        Vec3 start{0, 0, 0};
        AcisEvalEdgeAt(edges[i], 0.0, &start, nullptr);
        const bool atStart = std::fabs(start.z - 10) < 1e-9 && std::fabs(start.x) + std::fabs(start.y) < 1e-9;
        Vec3 p = AcisPointAlongEdge(edges[i], 1.0, atStart ? 0 : 1);
        EXPECT_NEAR(PointDistance(p, expected[i]), 0, 1e-9) << i;
    }
    api_del_entity(copy);
}

TEST_F(AcisBlendTest, AConcaveCornerIsFilled) {
    // A block with a notch of 4 cut from its top corner: the notch's inner corner at (6, 6, 6) is concave.
    Blend b(211, 21);
    BODY* block = BoxAt(0, 0, 0, 10, 10, 10);
    ASSERT_TRUE(api_subtract(BoxAt(6, 6, 6, 5, 5, 5), block).ok());
    AcisAttachBody(&b.base, block, 1);
    b.feature.paramValues[0] = 1;
    b.AddEdgeAt(8, 6, 6, 1.0);
    b.AddEdgeAt(6, 8, 6, 1.0);
    b.AddEdgeAt(6, 6, 8, 1.0);
    ASSERT_EQ(AcisRegenFillet(&b.feature), 1);
    // The tetrahedron with legs of 1 at the notch's corner is added.
    EXPECT_NEAR(Volume(BodyOf(&b.feature)), 1000 - 64 + 1.0 / 6, 1e-6);
}

TEST_F(AcisBlendTest, MoreThanNineCornerEdgesAreRefused) {
    Blend b(211, 21);
    b.feature.paramValues[0] = 1;
    for (ENTITY* e : Edges(BodyOf(&b.base)))
        b.AddEdge(AcisGetId(e), 1.0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRegenFillet(&b.feature), 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), u"a size, radius or count is out of range");
    EXPECT_EQ(BodyOf(&b.feature), nullptr);
}

TEST_F(AcisBlendTest, PointRadiiOnOneEdgeArePositionsOnTwoEdgesSampledParameters) {
    Blend b(211, 22);
    const int32_t along = EdgeIdAt(&b.base, 5, 0, 10);
    const int32_t across = EdgeIdAt(&b.base, 10, 5, 10);
    b.AddPoint(1, along, 1, 0);
    b.AddPoint(2, along, 2, 0.5);
    b.AddPoint(3, along, 1, 1);
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&b.base, &body), 1);
    std::unique_ptr<curve> calibration = CurveOf(EdgeAt(body, 5, 0, 10));
    ASSERT_NE(calibration, nullptr);
    var_radius* radius = nullptr;
    ASSERT_TRUE(AcisMakePointRadius(&b.feature, 1.0, body, calibration.get(), radius).ok());
    std::unique_ptr<var_radius> onOne(radius);
    ASSERT_EQ(onOne->kind, var_radius::kPositions);
    ASSERT_EQ(onOne->positions.size(), 3u);
    EXPECT_NEAR(onOne->positions[1].x(), 5, 1e-9);
    EXPECT_DOUBLE_EQ(onOne->radii[1], 2);

    // One more point on another edge: parameters of the calibration curve, on its 100 samples.
    b.AddPoint(4, across, 1.5, 0.5);
    ASSERT_TRUE(AcisMakePointRadius(&b.feature, 1.0, body, calibration.get(), radius).ok());
    std::unique_ptr<var_radius> onTwo(radius);
    ASSERT_EQ(onTwo->kind, var_radius::kParameters);
    ASSERT_EQ(onTwo->params.size(), 4u);
    double lo = 0, hi = 0;
    calibration->param_range(lo, hi);
    for (double t : onTwo->params) {
        const double k = (t - lo) / (hi - lo) * 99;
        EXPECT_NEAR(k, std::round(k), 1e-9);
    }
    EXPECT_NEAR(onTwo->params[1], (lo + hi) / 2, (hi - lo) / 99);
    api_del_entity(body);
}

TEST_F(AcisBlendTest, APointRadiusBlendRunsThroughItsRadii) {
    Blend b(211, 22);
    const int32_t along = EdgeIdAt(&b.base, 5, 0, 10);
    b.AddPoint(1, along, 1, 0);
    b.AddPoint(2, along, 2, 0.5);
    b.AddPoint(3, along, 1, 1);
    ASSERT_EQ(AcisRegenFillet(&b.feature), 1);
    const double volume = Volume(BodyOf(&b.feature));
    EXPECT_LT(volume, 1000 - RoundLoss(1, 10) - 0.1);
    EXPECT_GT(volume, 1000 - RoundLoss(2, 10) + 0.1);
}

TEST_F(AcisBlendTest, PointRadiiBeyondTwentyAndVanishedEdgesAreHandledSoundly) {
    Blend b(211, 22);
    const int32_t along = EdgeIdAt(&b.base, 5, 0, 10);
    for (int k = 1; k <= 25; ++k)
        b.AddPoint(k, along, 1 + 0.01 * k, (k - 1) / 24.0);
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&b.base, &body), 1);
    std::unique_ptr<curve> calibration = CurveOf(EdgeAt(body, 5, 0, 10));
    ASSERT_NE(calibration, nullptr);
    var_radius* radius = nullptr;
    ASSERT_TRUE(AcisMakePointRadius(&b.feature, 1.0, body, calibration.get(), radius).ok());
    std::unique_ptr<var_radius> twenty(radius);
    EXPECT_EQ(twenty->positions.size(), 20u);
    api_del_entity(body);

    // A point whose edge no longer exists fails the blend instead of passing with nothing blended.
    Blend gone(211, 22);
    gone.AddPoint(1, 987654, 1, 0.5);
    BODY* working = nullptr;
    ASSERT_EQ(AcisCopyBody(&gone.base, &working), 1);
    EXPECT_FALSE(AcisVarRadiusBlend(&gone.feature, working, 1.0).ok());
    api_del_entity(working);
    // So does a feature without a base solid.
    SolidEntity orphan;
    orphan.attributes.subtype = 211;
    BODY* none = nullptr;
    EXPECT_FALSE(AcisVarRadiusBlend(&orphan, none, 1.0).ok());
}

TEST_F(AcisBlendTest, AFaceRoundBlendsTheSharpEdgesOfTheFace) {
    Blend b(221, 0);
    b.feature.paramValues[0] = 1;
    ENTITY* top = nullptr;
    for (ENTITY* f : Faces(BodyOf(&b.base)))
        if (FaceAtHeight(f, 10))
            top = f;
    ASSERT_NE(top, nullptr);
    b.feature.refId1 = AcisGetId(top);
    ASSERT_EQ(RegenerateBlendOrLocalFeature(&b.feature), 1);
    EXPECT_LT(Volume(BodyOf(&b.feature)), 1000 - 4 * RoundLoss(1, 8));
    EXPECT_EQ(Faces(BodyOf(&b.feature)).size(), 6u + 4u);

    // A top face already rounded along one side meets that round smoothly: that edge is left out.
    Blend rounded(221, 0);
    rounded.feature.paramValues[0] = 1;
    BODY* base = BoxAt(0, 0, 0, 10, 10, 10);
    ENTITY_LIST first;
    first.add(EdgeAt(base, 5, 0, 10));
    ASSERT_TRUE(api_blend_edges(first, 2.0).ok());
    AcisAttachBody(&rounded.base, base, 1);
    ENTITY* face = nullptr;
    for (ENTITY* f : Faces(base))
        if (FaceAtHeight(f, 10))
            face = f;
    ASSERT_NE(face, nullptr);
    rounded.feature.refId1 = AcisGetId(face);
    ENTITY_LIST faceEdges;
    api_get_edges(face, faceEdges);
    ASSERT_EQ(faceEdges.count(), 4);
    int32_t tangent = 0;
    for (int i = 0; i < faceEdges.count(); ++i)
        if (!AcisIsSharpEdge(&rounded.base, AcisGetId(faceEdges[i])))
            tangent = AcisGetId(faceEdges[i]);
    ASSERT_NE(tangent, 0);
    EXPECT_EQ(AcisIsSharpEdge(&rounded.base, EdgeIdAt(&rounded.base, 0, 6, 10)), 1);
    ASSERT_EQ(RegenerateBlendOrLocalFeature(&rounded.feature), 1);
    const std::set<int32_t> left = IdSet(EdgeIds(BodyOf(&rounded.feature)));
    int blended = 0;
    for (int i = 0; i < faceEdges.count(); ++i)
        blended += left.count(AcisGetId(faceEdges[i])) == 0;
    EXPECT_EQ(left.count(tangent), 1u);
    EXPECT_EQ(blended, 3);
}

TEST_F(AcisBlendTest, ASheetBorderIsSharp) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    FACE* one[1] = {static_cast<FACE*>(Faces(box)[0])};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, one, sheet).ok());
    SolidEntity holder;
    AcisAttachBody(&holder, sheet, 1);
    EXPECT_EQ(AcisIsSharpEdge(&holder, AcisGetId(Edges(sheet)[0])), 1);
    EXPECT_EQ(AcisIsSharpEdge(&holder, 987654), 0);
    api_del_entity(box);
}

TEST_F(AcisBlendTest, CornerAndEdgeRounds) {
    Blend corner(222, 0);
    corner.feature.paramValues[0] = 1;
    corner.AddEdgeAt(5, 0, 10, 1.0);
    corner.AddEdgeAt(0, 5, 10, 1.0);
    corner.AddEdgeAt(0, 0, 5, 1.0);
    ASSERT_EQ(RegenerateBlendOrLocalFeature(&corner.feature), 1);
    EXPECT_LT(Volume(BodyOf(&corner.feature)), 1000 - 3 * RoundLoss(1, 8));

    // Edges that meet at no corner are a failure, reported once naming the feature.
    Blend apart(222, 0);
    apart.feature.paramValues[0] = 1;
    apart.AddEdgeAt(5, 0, 10, 1.0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(RegenerateBlendOrLocalFeature(&apart.feature), 0);
    EXPECT_EQ(BodyOf(&apart.feature), nullptr);

    // An edge round whose edge id is gone finds the edge between its two faces.
    Blend edge(210, 0);
    edge.feature.paramValues[0] = 1;
    int32_t f1 = 0, f2 = 0;
    ASSERT_EQ(AcisFaceIdsOfEdge(&edge.base, EdgeIdAt(&edge.base, 5, 0, 10), &f1, &f2), 1);
    edge.feature.paramValues[4] = 987654;
    edge.feature.paramValues[5] = f1;
    edge.feature.paramValues[6] = f2;
    ASSERT_EQ(RegenerateBlendOrLocalFeature(&edge.feature), 1);
    EXPECT_NEAR(Volume(BodyOf(&edge.feature)), 1000 - RoundLoss(1, 10), 1e-6);
}

TEST_F(AcisBlendTest, FailuresKeepTheBodyAndTheRemoteOptionIsPutBack) {
    // Subtype 177 rebuilds nothing: the feature keeps what it had.
    Blend keep(177, 0);
    keep.AddEdgeAt(5, 0, 10, 1.0);
    BODY* previous = BoxAt(20, 0, 0, 1, 1, 1);
    AcisAttachBody(&keep.feature, previous, 1);
    EXPECT_EQ(RegenerateBlendOrLocalFeature(&keep.feature), 0);
    EXPECT_EQ(BodyOf(&keep.feature), previous);

    // A radius too large fails both attempts with one warning; body, ids and option as they were.
    Blend big(175, 0);
    big.feature.optionWords[2] = 1;
    big.AddEdgeAt(5, 0, 10, 20.0);
    BODY* old = BoxAt(20, 0, 0, 2, 2, 2);
    AcisAttachBody(&big.feature, old, 1);
    const std::vector<int32_t> ids = FaceIds(old);
    SYS_ScriptBoxAnswer(SysButtonOk);
    AcisReportError(outcome(KERN_BOOLEAN_FAILED), nullptr);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRegenFillet(&big.feature), 0);
    EXPECT_NE(Text(SYS_LastScriptedBox().text), u"the boolean operation failed");
    EXPECT_EQ(BodyOf(&big.feature), old);
    EXPECT_EQ(FaceIds(old), ids);
    EXPECT_EQ(get_int_option("bl_remote_ints"), 0);

    // An Escape during the blend: no report, and the option back at 0 too.
    set_acis_interrupt_checker([](const char*) { sys_error(KERN_INTERRUPTED); });
    Blend stopped(211, 20);
    stopped.feature.optionWords[2] = 1;
    stopped.AddEdgeAt(5, 0, 10, 1.0);
    EXPECT_EQ(AcisRegenFillet(&stopped.feature), 0);
    set_acis_interrupt_checker(nullptr);
    EXPECT_EQ(get_int_option("bl_remote_ints"), 0);
    EXPECT_EQ(BodyOf(&stopped.feature), nullptr);

    // A feature without items fails (and, as 175, is tried twice before its one report).
    Blend empty(175, 0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRegenFillet(&empty.feature), 0);
}

} // namespace
