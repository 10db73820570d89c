// The fillet and chamfer commands' builders and re-applies on a 2-inch block: what they write into the
// new blend solid, the volume the rebuilt body has against its closed form, the undo groups, and the
// refusals that leave nothing made.
#include "SolidFixture.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisId.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/BlendCommands.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kBlendPi = 3.14159265358979323846;

// The 2-inch cube with one corner at the origin.
constexpr double kSide = 2;

class BlendCommandsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        selection.records.assign(8, PickRecord());
        gBlendRadius = gBlendEndRadius = 0.5;
        gChamferDistance1 = gChamferDistance2 = 0.5;
        gChamferAngle1 = 45;
        gBlendGuideCurve = 0;
        gFilletMode = gChamferMode = 0;
        ResetFilletSettings();
        cube = new BlockSolid(Vec3{1, 1, 0}, kSide, kSide, kSide);
        drawing.AddEntity(cube);
        ASSERT_NEAR(BodyVolume(cube), 8, 1e-9);
    }
    void TearDown() override {
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }

    // The id of the cube's edge whose middle is the point.
    int32_t EdgeAt(const Vec3& middle) {
        DynArray ids(sizeof(int32_t), 16);
        AcisCollectIds(cube, 2, &ids);
        for (int i = 0; i < ids.GetCount(); ++i) {
            const int32_t id = *static_cast<const int32_t*>(ids.At(i));
            int32_t type = 0, count = 0;
            Vec3 a, b, ta, tb;
            double length = 0;
            if (AcisGetEdgeInfo(cube, id, &type, &a, &b, &ta, &tb, &length, &count) &&
                (0.5 * (a + b) - middle).Length() < 1e-9)
                return id;
        }
        ADD_FAILURE() << "no edge through the middle point";
        return -1;
    }
    void PickEdges(const std::vector<int32_t>& ids, DrawingEntity* on = nullptr) {
        selection.recordCount = 0;
        for (int32_t id : ids)
            AddPick(on ? on : cube, kPickEdge, {id}, Vec3{0, 0, 0});
    }
    void AddPick(DrawingEntity* entity, uint8_t kind, const std::vector<int32_t>& items, const Vec3& point) {
        PickRecord& record = selection.records[size_t(selection.recordCount++)];
        record = PickRecord();
        record.entity = entity;
        record.pickKind = kind;
        record.hitItems = items;
        record.hitCount = int32_t(items.size());
        record.hitPoints[0] = point;
    }
    // The last solid of the subtype in the drawing (a rebuilt feature also adds its result solid).
    SolidEntity* Last(int subtype) const {
        SolidEntity* found = nullptr;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && node->entity->attributes.subtype == subtype)
                found = static_cast<SolidEntity*>(node->entity);
        return found;
    }
    static int32_t Faces(SolidEntity* solid) {
        int32_t count = 0;
        AcisCountFaces(solid, &count);
        return count;
    }

    UndoList undo;
    SelectionSet selection;
    SolidEntity* cube = nullptr;
    // Two parallel edges of the top face that share no vertex, and one edge of the bottom.
    const Vec3 topFront{1, 0, 2}, topBack{1, 2, 2}, bottomLeft{0, 1, 0};
};

// The volume a round of radius r takes from a straight edge of length l between square faces.
double RoundLoss(double r, double l) {
    return (1 - kBlendPi / 4) * r * r * l;
}

} // namespace

TEST_F(BlendCommandsTest, TwoEdgesRoundIntoOneBlendThatOwnsTheCube) {
    const int32_t a = EdgeAt(topFront), b = EdgeAt(topBack);
    PickEdges({a, b});
    ASSERT_EQ(BuildEdgeRoundFillet(false), 1);
    SolidEntity* blend = Last(235);
    EXPECT_EQ(blend->attributes.subtype, 235);
    EXPECT_NEAR(BodyVolume(blend), 8 - 2 * RoundLoss(0.5, kSide), 1e-6);
    EXPECT_EQ(Faces(blend), 8);
    EXPECT_EQ(blend->optionWords[3], 24) << "the constant option's variant";
    for (int32_t edge : {a, b}) {
        int32_t f1 = 0, f2 = 0, e1 = 0, e2 = 0;
        double radius = 0;
        int16_t flag = 0;
        ASSERT_EQ(GetBlendFeatureParams(blend, edge, &f1, &f2, &radius, &flag), 1) << edge;
        ASSERT_EQ(AcisFaceIdsOfEdge(cube, edge, &e1, &e2), 1);
        EXPECT_EQ(f1, e1);
        EXPECT_EQ(f2, e2);
        EXPECT_EQ(radius, 0.5);
        EXPECT_EQ(flag, 1);
    }
    EXPECT_EQ(cube->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_TRUE(blend->IsErased());
    EXPECT_EQ(cube->attributes.ownerState, kOwnerFree) << "undo gives the sharp cube back";
}

TEST_F(BlendCommandsTest, AllSixFacesInOnePickRoundEveryEdge) {
    DynArray faces(sizeof(int32_t), 8);
    AcisCollectIds(cube, 1, &faces);
    ASSERT_EQ(faces.GetCount(), 6);
    std::vector<int32_t> ids;
    for (int i = 0; i < faces.GetCount(); ++i)
        ids.push_back(*static_cast<const int32_t*>(faces.At(i)));
    selection.recordCount = 0;
    AddPick(cube, kPickFace, ids, Vec3{0, 0, 0});
    bool ok = false;
    EXPECT_EQ(ClassifyFilletPick(&ok), 6);
    ASSERT_TRUE(ok);
    ASSERT_EQ(BuildEdgeRoundFillet(true), 1);
    SolidEntity* blend = Last(235);
    EXPECT_EQ(blend->paramTables->GetCount(), 12);
    const double r = 0.5;
    const double corners = 8 * (r * r * r - kBlendPi * r * r * r / 6);
    EXPECT_NEAR(BodyVolume(blend), 8 - 12 * RoundLoss(r, kSide - 2 * r) - corners, 1e-4);
    EXPECT_EQ(Faces(blend), 26);
}

TEST_F(BlendCommandsTest, AnEdgeApartFromARoundedCornerIsRoundedToo) {
    // The three edges at the origin's corner, and the upright edge at the far corner, which meets none.
    PickEdges({EdgeAt(Vec3{1, 0, 0}), EdgeAt(Vec3{0, 1, 0}), EdgeAt(Vec3{0, 0, 1}), EdgeAt(Vec3{2, 2, 1})});
    ASSERT_EQ(BuildEdgeRoundFillet(false), 1);
    const double r = 0.5;
    const double corner = r * r * r - kBlendPi * r * r * r / 6;
    EXPECT_NEAR(BodyVolume(Last(235)), 8 - 3 * RoundLoss(r, kSide - r) - corner - RoundLoss(r, kSide), 1e-4);
}

TEST_F(BlendCommandsTest, TypedRadiusRebuildsTheBlendInOneUndoGroup) {
    PickEdges({EdgeAt(topFront)});
    ASSERT_EQ(BuildEdgeRoundFillet(false), 1);
    SolidEntity* blend = Last(235);
    undo.ClearAll();
    gBlendRadius = 0.25;
    ReapplyBlendRadius(blend, 1158);
    EXPECT_NEAR(BodyVolume(blend), 8 - RoundLoss(0.25, kSide), 1e-6);
    double radius = 0;
    GetBlendFeatureParams(blend, EdgeAt(topFront), nullptr, nullptr, &radius, nullptr);
    EXPECT_EQ(radius, 0.25);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_EQ(blend->paramValues[0], 0.5);
    EXPECT_NEAR(BodyVolume(blend), 8 - RoundLoss(0.5, kSide), 1e-6);
}

TEST_F(BlendCommandsTest, ChamferDistanceAndAngleThenRetypedAngle) {
    PickEdges({EdgeAt(topFront)});
    ASSERT_EQ(BuildChamfer(2), 1);
    SolidEntity* chamfer = Last(175);
    EXPECT_EQ(chamfer->attributes.subtype, 175);
    EXPECT_EQ(chamfer->paramValues[0], 0.5);
    EXPECT_EQ(chamfer->paramValues[1], 45);
    EXPECT_NEAR(BodyVolume(chamfer), 8 - 0.5 * 0.5 * 0.5 * kSide, 1e-6);
    EXPECT_EQ(Faces(chamfer), 7);

    undo.ClearAll();
    gChamferAngle1 = 30;
    // The rule is the chamfer's own, whatever option ran last.
    gChamferMode = 256;
    ReapplyChamfer(chamfer, 1200);
    EXPECT_EQ(undo.CountGroups(), 1);
    double values[4] = {};
    ASSERT_EQ(GetFourValueParams(chamfer, EdgeAt(topFront), values), 1);
    EXPECT_EQ(values[0], 0.5);
    EXPECT_EQ(values[1], 30);
    EXPECT_EQ(values[2], 0.5);
    EXPECT_EQ(values[3], 30);
    const double leg = 0.5 * std::tan(30 * kBlendPi / 180);
    EXPECT_NEAR(BodyVolume(chamfer), 8 - 0.5 * 0.5 * leg * kSide, 1e-6);
}

TEST_F(BlendCommandsTest, ChamferDistancesGiveTheirBevels) {
    struct Case {
        int16_t mode;
        int subtype;
        double d1, d2, loss;
    } cases[] = {
        {0, 211, 0.5, 0.5, 0.5 * 0.5 * 0.5 * kSide},
        {1, 211, 0.5, 0.25, 0.5 * 0.5 * 0.25 * kSide},
        {256, 176, 0.3, 0.3, 0.5 * 0.3 * 0.3 * kSide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        gChamferDistance1 = c.d1;
        gChamferDistance2 = c.d2;
        PickEdges({EdgeAt(topFront)});
        ASSERT_EQ(BuildChamfer(c.mode), 1);
        SolidEntity* chamfer = Last(c.subtype);
        EXPECT_EQ(chamfer->attributes.subtype, c.subtype);
        EXPECT_NEAR(BodyVolume(chamfer), 8 - c.loss, 1e-6);
        undo.Undo(1, 0);
    }
}

TEST_F(BlendCommandsTest, TheEndNearerThePickTakesTheFirstValue) {
    const int32_t edge = EdgeAt(bottomLeft);
    Vec3 start, end, ts, te;
    int32_t type = 0, count = 0;
    double length = 0;
    ASSERT_TRUE(AcisGetEdgeInfo(cube, edge, &type, &start, &end, &ts, &te, &length, &count));
    gBlendRadius = 0.1;
    gBlendEndRadius = 0.3;
    double first = 0, second = 0;
    EXPECT_EQ(RadiiForPickedEdge(cube, 0.9 * start + 0.1 * end, edge, &first, &second, 0), 0);
    EXPECT_EQ(first, 0.1);
    EXPECT_EQ(second, 0.3);
    EXPECT_EQ(RadiiForPickedEdge(cube, 0.1 * start + 0.9 * end, edge, &first, &second, 0), 1);
    EXPECT_EQ(first, 0.3);
    EXPECT_EQ(second, 0.1);
}

TEST_F(BlendCommandsTest, RefusedPicksWarnAndMakeNothing) {
    auto* other = new BlockSolid(Vec3{5, 1, 0}, kSide, kSide, kSide);
    drawing.AddEntity(other);
    SYS_ScriptBoxAnswer(SysButtonOk);
    selection.recordCount = 0;
    AddPick(cube, kPickEdge, {EdgeAt(topFront)}, Vec3{});
    AddPick(other, kPickEdge, {EdgeAt(topFront)}, Vec3{});
    bool ok = true;
    EXPECT_EQ(ClassifyFilletPick(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(1188).GetString());

    // A face where only edges are blended.
    DynArray faces(sizeof(int32_t), 8);
    AcisCollectIds(cube, 1, &faces);
    SYS_ScriptBoxAnswer(SysButtonOk);
    selection.recordCount = 0;
    AddPick(cube, kPickFace, {*static_cast<const int32_t*>(faces.At(0))}, Vec3{});
    gFilletMode = 259;
    EXPECT_EQ(BuildEdgeRoundFillet(false), 0);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(406).GetString());
    EXPECT_EQ(Last(235), nullptr) << "nothing was added";
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(BlendCommandsTest, AKernelFailureLeavesTheNewSolidErasedAndUnlinked) {
    gBlendRadius = 5;
    PickEdges({EdgeAt(topFront)});
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(BuildEdgeRoundFillet(false), 0);
    SolidEntity* failed = Last(235);
    EXPECT_EQ(failed->attributes.erased, kErasedUndoable);
    EXPECT_EQ(failed->links, nullptr);
    EXPECT_EQ(cube->attributes.ownerState, kOwnerFree);
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(BlendCommandsTest, AVertexRoundsItsThreeEdges) {
    gBlendSmoothChain = 0;
    selection.recordCount = 0;
    AddPick(cube, kPickVertex, {0}, Vec3{0, 0, 2});
    ASSERT_EQ(BuildVertexFillet(Vec3{0, 0, 2}), 1);
    SolidEntity* blend = Last(222);
    EXPECT_EQ(blend->attributes.subtype, 222);
    ASSERT_NE(blend->paramTables, nullptr);
    EXPECT_EQ(blend->paramTables->GetCount(), 3);
    int32_t f1 = 0, f2 = 0;
    const int32_t key = static_cast<const SolidParamTable*>(blend->paramTables->At(0))->key;
    GetBlendFeatureParams(blend, key, &f1, &f2, nullptr, nullptr);
    EXPECT_EQ(f1, -1);
    EXPECT_EQ(f2, -1);
    EXPECT_LT(BodyVolume(blend), 8);
}

TEST_F(BlendCommandsTest, AnEdgePickedNearItsEndKeepsItsRadiiExchanged) {
    const int32_t edge = EdgeAt(bottomLeft);
    Vec3 start, end, ts, te;
    int32_t type = 0, count = 0;
    double length = 0;
    ASSERT_TRUE(AcisGetEdgeInfo(cube, edge, &type, &start, &end, &ts, &te, &length, &count));
    gBlendRadius = 0.1;
    gBlendEndRadius = 0.3;
    selection.recordCount = 0;
    AddPick(cube, kPickEdge, {edge}, 0.1 * start + 0.9 * end);
    ASSERT_EQ(BuildTwoRadiusFillet(), 1);
    SolidEntity* blend = Last(235);
    EXPECT_EQ(blend->optionWords[0], 4);
    double first = 0, second = 0;
    int16_t flag = 0;
    ASSERT_EQ(GetVarBlendFeatureParams(blend, edge, nullptr, nullptr, &first, &second, &flag), 1);
    EXPECT_EQ(first, 0.3);
    EXPECT_EQ(second, 0.1);
    EXPECT_EQ(flag, 1);
    // A linear radius along the edge takes the mean of the squared radii.
    auto loss = [](double a, double b) { return (1 - kBlendPi / 4) * kSide * (a * a + a * b + b * b) / 3; };
    EXPECT_NEAR(BodyVolume(blend), 8 - loss(0.1, 0.3), 1e-3);

    gBlendRadius = 0.2;
    gBlendEndRadius = 0.4;
    ReapplyBlendRadius(blend, 3055);
    ASSERT_EQ(GetVarBlendFeatureParams(blend, edge, nullptr, nullptr, &first, &second, &flag), 1);
    EXPECT_EQ(first, 0.4) << "the exchange stays with the edge";
    EXPECT_EQ(second, 0.2);
    EXPECT_EQ(blend->paramValues[0], 0.2);
    EXPECT_EQ(blend->paramValues[1], 0.4);
    EXPECT_NEAR(BodyVolume(blend), 8 - loss(0.2, 0.4), 1e-3);
}

TEST_F(BlendCommandsTest, RadiusPointsMustLieOnThePickedChain) {
    const int32_t edge = EdgeAt(bottomLeft);
    selection.recordCount = 0;
    AddPick(cube, kPickEdge, {edge}, bottomLeft);
    EXPECT_TRUE(IsPointOnPickedChain(Vec3{0, 1.5, 0}));
    EXPECT_TRUE(IsPointOnPickedChain(Vec3{0, 1.5, 0.009}));
    EXPECT_FALSE(IsPointOnPickedChain(Vec3{0, 1.5, 0.011}));
    // Near the chain but off its edge: the whole blend fails, with nothing made.
    const Vec3 off[1] = {Vec3{0, 1.5, 0.005}};
    EXPECT_EQ(BuildPointRadiusFillet(off, 1, 236), 0);
    EXPECT_EQ(Last(236), nullptr);
}

TEST_F(BlendCommandsTest, ARadiusProfileRunsTowardPlusXFromZZero) {
    struct Case {
        Vec3 from, to;
        bool accepted;
    } cases[] = {
        {{0, 0.5, 0}, {10, 1, 0}, true},
        {{10, 1, 0}, {0, 0.5, 0}, false},
        {{0, 0.5, 1}, {10, 1, 1}, false},
    };
    for (const Case& c : cases) {
        LineEntity line(c.from, c.to);
        EXPECT_EQ(IsRadiusProfileCurve(&line), c.accepted) << c.from.x << " to " << c.to.x;
    }
    EXPECT_FALSE(IsRadiusProfileCurve(nullptr));
}

TEST_F(BlendCommandsTest, TypedSizesAreTakenAsMagnitudesAndZeroChangesNothing) {
    using Callback = void (*)(const String*, const uint8_t*, uint8_t, int16_t);
    struct Case {
        const char* name;
        Callback callback;
        double* setting;
        const char16_t* typed;
        double stored;
    } cases[] = {
        {"radius pair, zero", RadiusPairFieldsChanged, &gBlendRadius, u"0", 0.5},
        {"radius pair, negative", RadiusPairFieldsChanged, &gBlendRadius, u"-2", 2},
        {"edge round, zero", RadiusFieldChanged, &gBlendRadius, u"0", 0.5},
        {"vertex, negative", VertexRadiusFieldChanged, &gBlendRadius, u"-0.75", 0.75},
        {"chamfer angle, negative distance", ChamferAngleFieldsChanged, &gChamferDistance1, u"-0.3", 0.3},
        {"chamfer second, zero", ChamferSecondFieldsChanged, &gChamferDistance1, u"0", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBlendRadius = 0.5;
        gChamferDistance1 = 0.5;
        const String texts[6] = {String(c.typed), String(u"1"), String(), String(), String(), String()};
        // Flag 1: the values offered while moving between fields, stored but applied to no solid.
        c.callback(texts, nullptr, 0, 1);
        EXPECT_EQ(*c.setting, c.stored);
    }
    EXPECT_EQ(undo.CountGroups(), 0);
}
