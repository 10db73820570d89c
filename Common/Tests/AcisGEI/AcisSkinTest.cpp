// Skin surfaces and solids, nets and lofts as the program asks for them: which kernel form each skin
// takes with which settings, the solids they make, their silent and reported failures.
#include "AcisGEI/AcisSkin.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisNet.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>
#include <memory>
#include <vector>

// Drives the skin, net and loft functions with small geometry whose results can be worked out by
// hand. Each test builds curves and a carrier entity through the fixture, stores settings on the
// carrier, makes the call, then checks the return value and the body bound to the carrier. A
// watcher installed before each test copies the skin calls into a shared list, so tests can also
// see settings that are put back before the function returns. The list is emptied only between
// tests, so loops that read its first entry must clear it themselves.
int get_int_option(const char* name);

namespace {

// What the watcher saw at each skin call, with the corner options and resolution at that moment.
struct Seen {
    AcisSkinCall call;
    // Copied by value because the call carries only a pointer. When that pointer is null this is a
    // default skin_options, and hasOptions tells the two apart.
    skin_options options;
    bool hasOptions;
    int alignCorners;
    int matchCorners;
    // SPAresabs as it stands inside the call; a guided skin has 0.0001 here and the earlier value
    // again afterwards.
    double resabs;
};
std::vector<Seen> gSeen;

void Record(const AcisSkinCall& call) {
    // The two corner options and SPAresabs are globals, so they have to be read now; after the
    // skin function returns they hold the caller's values again.
    gSeen.push_back({call, call.options ? *call.options : skin_options(), call.options != nullptr,
                     get_int_option("align_corners"), get_int_option("match_corners"), SPAresabs});
}

class AcisSkinTest : public AcisTest {
protected:
    void SetUp() override {
        AcisTest::SetUp();
        gSeen.clear();
        AcisSetSkinWatcher(Record);
        // Starts with the corner options on, so that a 0 seen by the watcher proves they were
        // switched off and a 1 afterwards proves they were restored.
        AcisSetCornerOptions(1);
    }
    void TearDown() override {
        AcisSetSkinWatcher(nullptr);
        SYS_EndScriptedAnswers();
        // Cleared by hand because members are destroyed only with the fixture, which is after the
        // base TearDown has run.
        entities_.clear();
        AcisTest::TearDown();
    }
    // Hands ownership to the fixture and returns the pointer in its own type, so a test can go on
    // setting fields of the derived class. The pointer is valid until TearDown.
    template <class T>
    T* Keep(T* entity) {
        entities_.emplace_back(entity);
        return entity;
    }
    // A full turn about the z axis at height z, so it is a closed section. A radius of 0 is
    // allowed and gives the curve that makes no wire.
    CircleEntity* Circle(double z, double radius) {
        return Keep(new CircleEntity(Vec3{0, 0, z}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, radius, 0, 360));
    }
    LineEntity* Line(const Vec3& a, const Vec3& b) { return Keep(new LineEntity(a, b)); }
    // The array holds bare pointers, so its items must be kept by the fixture as well. Each array
    // is allocated on its own, which keeps earlier returned pointers valid when lists_ grows.
    DynArray* List(std::vector<DrawingEntity*> items) {
        lists_.emplace_back(new DynArray);
        for (DrawingEntity* e : items)
            lists_.back()->Append(e);
        return lists_.back().get();
    }
    // Two parallel open lines, a skin's simplest sections.
    DynArray* TwoLines() { return List({Line({0, 0, 0}, {2, 0, 0}), Line({0, 0, 2}, {2, 0, 2})}); }
    SurfaceEntity* Surface() { return Keep(new SurfaceEntity); }

    std::vector<std::unique_ptr<DrawingEntity>> entities_;
    std::vector<std::unique_ptr<DynArray>> lists_;
};

TEST_F(AcisSkinTest, TwoOpenCurvesSkinPlainlyWithTheCornerOptionsOffDuringTheCall) {
    SurfaceEntity* surface = Surface();
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisSkinWires(TwoLines(), nullptr, surface, 1), 1);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].call.form, AcisSkinForm::Plain);
    EXPECT_EQ(gSeen[0].alignCorners, 0);
    EXPECT_EQ(gSeen[0].matchCorners, 0);
    EXPECT_EQ(get_int_option("align_corners"), 1);
    EXPECT_EQ(get_int_option("match_corners"), 1);
    ASSERT_NE(BodyOf(surface), nullptr);
    EXPECT_EQ(Faces(BodyOf(surface)).size(), 1u);
}

TEST_F(AcisSkinTest, StoredTakeOffAnglesAndMagnitudesReachTheKernelAsTheFormSays) {
    // Stored degrees arrive brought to within half a turn of zero: 390 becomes 390 - 360 = 30, 350
    // becomes 350 - 360 = -10, and 90 stays. One angle other than zero is enough for the TakeOff
    // form, while two zeros give a plain skin.
    struct Case {
        double stored1, stored2;
        AcisSkinForm form;
        double degrees1, degrees2;
    } cases[] = {
        {390, 350, AcisSkinForm::TakeOff, 30, -10},
        {90, 0, AcisSkinForm::TakeOff, 90, 0},
        {0, 0, AcisSkinForm::Plain, 0, 0},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        SurfaceEntity* surface = Surface();
        surface->paramValues[4] = c.stored1;
        surface->paramValues[5] = c.stored2;
        // Supplies the zero magnitudes that the last two checks expect the kernel to receive as 1.
        surface->xAxis = Vec3{0, 0, 0};
        AcisSkinWires(List({Circle(0, 1), Circle(2, 1)}), nullptr, surface, 0);
        ASSERT_EQ(gSeen.size(), 1u) << c.stored1;
        EXPECT_EQ(gSeen[0].call.form, c.form) << c.stored1;
        if (c.form != AcisSkinForm::TakeOff)
            continue;
        // The entity stores degrees but the kernel call carries radians, so 390 must arrive as 30
        // degrees, about 0.5236.
        EXPECT_NEAR(gSeen[0].call.angles[0], c.degrees1 * kDegToRad, 1e-12);
        EXPECT_NEAR(gSeen[0].call.angles[1], c.degrees2 * kDegToRad, 1e-12);
        // Magnitudes of 0 are taken as 1.
        EXPECT_EQ(gSeen[0].call.magnitudes[0], 1.0);
        EXPECT_EQ(gSeen[0].call.magnitudes[1], 1.0);
    }
}

TEST_F(AcisSkinTest, ClosureWordAndSeventhValueSetTheOptions) {
    // Closure 4 gives closed and solid, 2 gives closed without solid, and 1 leaves the skin open.
    // The virtual guides depend on the seventh value alone and start at 10: 10.0 turns them on,
    // 9.999 does not.
    struct Case {
        int16_t closure;
        double seventh;
        int closed;
        logical periodic, solid, virtualGuides;
    } cases[] = {
        {4, 0, 2, 1, 1, 0},
        {2, 10.0, 2, 1, 0, 1},
        {1, 9.999, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        SurfaceEntity* surface = Surface();
        surface->constructionValue = 1; // perpendicular: the form that takes the options
        surface->optionB = c.closure;
        surface->paramValues[6] = c.seventh;
        AcisSkinWires(List({Circle(0, 1), Circle(1, 2), Circle(2, 1)}), nullptr, surface, 0);
        ASSERT_EQ(gSeen.size(), 1u);
        ASSERT_TRUE(gSeen[0].hasOptions);
        EXPECT_EQ(gSeen[0].call.form, AcisSkinForm::Normals);
        const skin_options& o = gSeen[0].options;
        EXPECT_EQ(o.get_closed(), c.closed) << c.closure;
        EXPECT_EQ(o.get_periodic(), c.periodic) << c.closure;
        EXPECT_EQ(o.get_solid(), c.solid) << c.closure;
        EXPECT_EQ(o.get_virtualGuides(), c.virtualGuides) << c.seventh;
        EXPECT_EQ(o.get_perpendicular(), 1);
    }
}

TEST_F(AcisSkinTest, GuidedSkinRunsAtTheFinerResolutionAndRestoresIt) {
    // Read before the call rather than written as a constant, since the promise is that the
    // caller's own value comes back, whatever it was.
    const double before = SPAresabs;
    SurfaceEntity* surface = Surface();
    // Two lines across two guides joining their ends.
    DynArray* guides = List({Line({0, 0, 0}, {0, 0, 2}), Line({2, 0, 0}, {2, 0.5, 2})});
    // The second line ends at (2, 0.5, 2), exactly where the second guide ends, so each guide
    // meets both sections.
    DynArray* sections = List({Line({0, 0, 0}, {2, 0, 0}), Line({0, 0, 2}, {2, 0.5, 2})});
    NoBoxesFromHereOn();
    EXPECT_EQ(AcisSkinWires(sections, guides, surface, 1), 1);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].call.form, AcisSkinForm::Guided);
    EXPECT_EQ(gSeen[0].call.guides, 2);
    EXPECT_EQ(gSeen[0].resabs, 0.0001);
    EXPECT_EQ(SPAresabs, before);
}

TEST_F(AcisSkinTest, ACurveWithoutAWireEndsSilentlyAndTooFewWiresReportOnce) {
    SurfaceEntity* surface = Surface();
    // A circle of no size makes no wire.
    DynArray* broken = List({Circle(0, 1), Circle(1, 0)});
    NoBoxesFromHereOn();
    EXPECT_EQ(AcisSkinWires(broken, nullptr, surface, 1), 0);
    EXPECT_EQ(AcisSkinWiresBasic(broken, surface), 0);
    // Both functions gave up before any kernel skin call, although the first circle alone would
    // have made a good wire.
    EXPECT_TRUE(gSeen.empty());
    {
        // Lives only in this block, so the one expected box is confined to this call and silence
        // is demanded again after it.
        OneReport report;
        EXPECT_EQ(AcisSkinWires(List({Circle(0, 1)}), nullptr, surface, 1), 0);
        EXPECT_TRUE(report.Came());
    }
    // Without the report flag the same stays silent.
    NoBoxesFromHereOn();
    EXPECT_EQ(AcisSkinWires(List({Circle(0, 1)}), nullptr, surface, 0), 0);
    EXPECT_EQ(BodyOf(surface), nullptr);
}

TEST_F(AcisSkinTest, BasicSkinClosesOnSecondOptionWordTwo) {
    SurfaceEntity* surface = Surface();
    surface->optionB = 2;
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisSkinWiresBasic(List({Circle(0, 1), Circle(1, 2), Circle(2, 1)}), surface), 1);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].call.form, AcisSkinForm::Basic);
    EXPECT_EQ(gSeen[0].options.get_closed(), 2);
    EXPECT_EQ(gSeen[0].options.get_solid(), 0);
}

TEST_F(AcisSkinTest, BranchCountsAreCheckedAgainstTheWires) {
    // Stores the section count in the first option word, the group count in the second and the
    // wires of each group from the first value on. The circles are stacked one unit apart with
    // radii 1, 0.5, 1 and so on.
    auto branches = [&](int16_t sections, int16_t groups, std::vector<double> counts, int curves) {
        SurfaceEntity* surface = Surface();
        surface->optionA = sections;
        surface->optionB = groups;
        for (size_t i = 0; i < counts.size(); ++i)
            surface->paramValues[i] = counts[i];
        std::vector<DrawingEntity*> items;
        for (int i = 0; i < curves; ++i)
            items.push_back(Circle(i, i % 2 ? 0.5 : 1));
        return AcisSkinBranches(List(items), surface);
    };
    NoBoxesFromHereOn();
    // Section counts of 0 and 201 are both refused without a box, unlike the mismatches below,
    // which report.
    EXPECT_EQ(branches(0, 2, {1, 1}, 4), 0);
    EXPECT_EQ(branches(201, 2, {1, 1}, 4), 0);
    {
        OneReport report;
        EXPECT_EQ(branches(2, 1, {1}, 3), 0);
        EXPECT_TRUE(report.Came());
    }
    {
        // Groups that ask for more wires than there are: refused before the kernel sees them.
        OneReport report;
        // The groups ask for 3 and 4 wires, but the list has only four circles.
        EXPECT_EQ(branches(2, 2, {3, 4}, 4), 0);
        EXPECT_TRUE(report.Came());
    }
    EXPECT_TRUE(gSeen.empty());
    NoBoxesFromHereOn();
    // Two groups of one wire over two sections use up the four circles: 2 x (1 + 1) = 4.
    EXPECT_EQ(branches(2, 2, {1, 1}, 4), 1);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].call.form, AcisSkinForm::Branches);
    EXPECT_EQ(gSeen[0].call.wires, 2);
}

class SkinSolidTest : public AcisSkinTest {
protected:
    // The second value chooses the route to a solid: 1 has the skin made solid directly, 0 makes a
    // sheet that is then capped.
    SkinSolid* Skin(double second) {
        auto* skin = Keep(new SkinSolid);
        SkinSolid::SetOptionBit(skin, kSkinNoTwist, true);
        SkinSolid::SetOptionBit(skin, kSkinAlignDirections, true);
        skin->paramValues[1] = second;
        return skin;
    }
    DynArray* Profiles() { return List({Circle(0, 1), Circle(1, 2), Circle(2, 1)}); }
};

TEST_F(SkinSolidTest, CirclesMakeAClosedSolidDirectlyOrCappedAndHealed) {
    double volumes[2] = {0, 0};
    for (double second : {1.0, 0.0}) {
        SkinSolid* skin = Skin(second);
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisSkinToSolid(Profiles(), nullptr, skin), 1) << second;
        BODY* body = BodyOf(skin);
        ASSERT_NE(body, nullptr);
        // The index is 0 for the direct route and 1 for the capped one, so the two volumes can be
        // compared after the loop.
        volumes[second == 0] = Volume(body);
        // The radius swells from 1 to 2 and back: more than the thin cylinder, less than the thick one.
        EXPECT_GT(volumes[second == 0], 2 * kPi * 1.5) << second;
        // The limits are about 9.4 and 25.1. Straight cones through the same circles would hold 2
        // x pi / 3 x (1 + 2 + 4), about 14.7, which leaves room for the skin to bulge.
        EXPECT_LT(volumes[second == 0], 2 * kPi * 4) << second;
    }
    // The capped sheet encloses the same solid.
    EXPECT_NEAR(volumes[1], volumes[0], volumes[0] * 0.01);
    EXPECT_EQ(SPAresabs, 1e-6);
}

TEST_F(SkinSolidTest, AnOpenEndProfileCannotBeCappedAndFailsSilently) {
    // A second value of 0 asks for capping, which the half circle from 0 to 180 degrees prevents
    // because it bounds no flat face.
    SkinSolid* skin = Skin(0);
    DynArray* profiles =
        List({Circle(0, 1), Keep(new CircleEntity(Vec3{0, 0, 1}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 180))});
    NoBoxesFromHereOn();
    EXPECT_EQ(AcisSkinToSolid(profiles, nullptr, skin), 0);
    EXPECT_EQ(BodyOf(skin), nullptr);
}

TEST_F(SkinSolidTest, TakeOffAngleLeavesTheFirstSectionAtThatAngle) {
    SkinSolid* skin = Skin(1);
    SkinSolid::SetDraftAngles(skin, true, 30, 0);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisSkinToSolid(List({Circle(0, 1), Circle(2, 1)}), nullptr, skin), 1);
    ASSERT_FALSE(gSeen.empty());
    EXPECT_EQ(gSeen[0].call.form, AcisSkinForm::TakeOff);
    // The side face's normal at the first section, sampled round it: 30 degrees off the horizontal.
    for (ENTITY* f : Faces(BodyOf(skin))) {
        const surface& s = static_cast<FACE*>(f)->geometry()->equation();
        // The flat end caps have vertical normals and would fail the angle check, so only the side
        // is sampled.
        if (static_cast<FACE*>(f)->geometry()->identity(2) == PLANE_TYPE)
            continue;
        for (double a : {0.0, 1.0, 2.5, 4.0}) {
            const SPAposition p(std::cos(a), std::sin(a), 0);
            // A side leaning 30 degrees from the vertical has a normal whose z part is sin 30 =
            // 0.5. The absolute value makes the sign of the normal irrelevant, and 0.03 allows
            // roughly 28 to 32 degrees.
            EXPECT_NEAR(std::fabs(s.eval_normal(s.param(p)).z()), 0.5, 0.03) << a;
        }
    }
}

TEST_F(SkinSolidTest, AGuideStartingAtAProfileIsPassedFirst) {
    DynArray* profiles = List({Line({0, 0, 0}, {2, 0, 0}), Line({0, 0, 2}, {2, 0, 2})});
    DrawingEntity* far = Line({2, 0, 0}, {2, 0, 2});
    // Starts 0.004 from the first profile's start point, which still counts as starting there.
    DrawingEntity* near = Line({0.004, 0, 0}, {0, 0, 2});
    DrawingEntity* other = Line({1, 0, 0}, {1, 0, 2});
    DynArray ordered;
    // The matching guide is last in the list and moves to the front; the other two keep their
    // order behind it.
    AcisOrderGuideCurves(profiles, List({far, other, near}), &ordered);
    ASSERT_EQ(ordered.GetCount(), 3);
    EXPECT_EQ(ordered.At(0), near);
    EXPECT_EQ(ordered.At(1), far);
    EXPECT_EQ(ordered.At(2), other);
    DynArray unchanged;
    // At 0.006 the start is too far from the profile's start to match, so the first guide stays
    // first. That guide begins at the profile's other end, which does not count as a match either.
    AcisOrderGuideCurves(profiles, List({far, Line({0.006, 0, 0}, {0.006, 0, 2})}), &unchanged);
    EXPECT_EQ(unchanged.At(0), far);
}

TEST_F(SkinSolidTest, ClosedProfilesAreTheOnesThatCanBeCapped) {
    EXPECT_EQ(AcisIsClosedProfile(nullptr), 0);
    EXPECT_EQ(AcisIsClosedProfile(Circle(0, 1)), 1);
    EXPECT_EQ(AcisIsClosedProfile(Line({0, 0, 0}, {1, 0, 0})), 0);
    auto* container = Keep(new SolidEntity);
    // The subtype alone decides here: the entity has neither a curve nor a body, yet it counts as
    // closed.
    container->attributes.subtype = 237;
    EXPECT_EQ(AcisIsClosedProfile(container), 1);
}

TEST_F(SkinSolidTest, LoftBetweenFacesOfTwoBlocks) {
    auto* lower = Keep(new SolidEntity);
    auto* upper = Keep(new SolidEntity);
    AcisAttachBody(lower, BoxAt(-1, -1, -1, 2, 2, 2), 1);
    AcisAttachBody(upper, BoxAt(-1, -1, 4, 2, 2, 2), 1);
    // Looks the face up by height because ids are given when the body is attached and can't be
    // known beforehand. It returns -1 when no face lies at that height.
    auto idAt = [](DrawingEntity* solid, double z) {
        for (ENTITY* f : Faces(BodyOf(solid)))
            if (FaceAtHeight(f, z))
                return AcisGetId(f);
        return -1;
    };
    SkinSolid* loft = Skin(1);
    loft->paramValues[0] = 1;
    // The facing sides are used: the lower block's top at z = 1 and the upper block's bottom at z
    // = 4.
    loft->refId1 = idAt(lower, 1);
    loft->refId2 = idAt(upper, 4);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisLoftFaces(lower, upper, nullptr, loft), 1);
    // The loft fills the gap between two equal 2 x 2 squares 3 apart: 2 x 2 x 3 = 12.
    EXPECT_NEAR(Volume(BodyOf(loft)), 12.0, 0.1);
    // A face id the first solid no longer has: nothing, silently.
    loft->refId1 = 9999;
    EXPECT_EQ(AcisLoftFaces(lower, upper, nullptr, loft), 0);
}

// Three lines each way on the saddle z = x y / 2, which holds two families of straight lines.
TEST_F(AcisSkinTest, NetOfCurvesPassesThroughEveryCurve) {
    std::vector<DrawingEntity*> u, v;
    for (double c : {0.0, 1.0, 2.0}) {
        // With y fixed at c the saddle's height is x c / 2, a straight line that reaches z = c at
        // x = 2. Exchanging x and y gives the other family.
        u.push_back(Line({0, c, 0}, {2, c, c}));
        v.push_back(Line({c, 0, 0}, {c, 2, c}));
    }
    SurfaceEntity* surface = Surface();
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisNetSurface(List(u), List(v), surface, 1), 1);
    BODY* body = BodyOf(surface);
    for (double c : {0.0, 1.0, 2.0})
        for (double t : {0.0, 0.3, 0.5, 1.2, 1.9}) {
            SPAposition foot;
            // Starts above the limit, so a distance call that fails without writing a result can't
            // pass the check.
            double d = 1;
            api_entity_point_distance(body, SPAposition(t, c, t * c / 2), foot, d);
            EXPECT_LT(d, 0.001);
            api_entity_point_distance(body, SPAposition(c, t, t * c / 2), foot, d);
            EXPECT_LT(d, 0.001);
        }
    // An empty list makes nothing, silently.
    EXPECT_EQ(AcisNetSurface(List({}), List(v), surface, 1), 0);
}

TEST_F(AcisSkinTest, NetWithASolidsEdgeTakesTheSectionForm) {
    // A block whose edge from (0, 0, 0) to (2, 0, 0) is the first u section of the saddle's net.
    auto* block = Keep(new SolidEntity);
    AcisAttachBody(block, BoxAt(0, -1, -1, 2, 1, 1), 1);
    int32_t edgeId = -1;
    for (ENTITY* e : Edges(BodyOf(block))) {
        auto* edge = static_cast<EDGE*>(e);
        const SPAposition a = edge->start()->geometry()->coords(), b = edge->end()->geometry()->coords();
        // The sum is zero only if both ends lie on the x axis, which singles out one edge of the
        // block whichever way it runs.
        if (std::fabs(a.y()) + std::fabs(a.z()) + std::fabs(b.y()) + std::fabs(b.z()) < 1e-9)
            edgeId = AcisGetId(edge);
    }
    ASSERT_GT(edgeId, 0);
    SurfaceEntity* surface = Surface();
    // Tells the net which edge of the block to use as the first u section, in place of the line at
    // y = 0.
    surface->paramValues[0] = edgeId;
    std::vector<DrawingEntity*> u{block}, v;
    for (double c : {1.0, 2.0})
        u.push_back(Line({0, c, 0}, {2, c, c}));
    for (double c : {0.0, 1.0, 2.0})
        v.push_back(Line({c, 0, 0}, {c, 2, c}));
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisNetSurface(List(u), List(v), surface, 1), 1);
    SPAposition foot;
    double d = 1;
    // This point lies between the given curves, so it tests the surface itself: 1.5 x 1.5 / 2 =
    // 1.125.
    api_entity_point_distance(BodyOf(surface), SPAposition(1.5, 1.5, 1.125), foot, d);
    EXPECT_LT(d, 0.001);
    // A solid edge id of 0 gives no edge.
    DynArray items;
    items.Append(block);
    EXPECT_EQ(AcisSectionEdge(&items, 0, 0, 0), nullptr);
    EXPECT_NE(AcisSectionEdge(&items, 0, edgeId, 0), nullptr);
}

TEST_F(AcisSkinTest, CopiedEdgeIsFoundAndNotANeighbourSharingAnEnd) {
    BODY* box = BoxAt(0, 0, 0, 1, 2, 3);
    BODY* copy = nullptr;
    ASSERT_TRUE(api_copy_body(box, copy).ok());
    for (ENTITY* e : Edges(box)) {
        auto* edge = static_cast<EDGE*>(e);
        EDGE* found = AcisFindCopiedEdge(edge, copy);
        ASSERT_NE(found, nullptr);
        // The match must come from the copy; the original edge lies in the same place and would
        // pass the distance checks below.
        EXPECT_NE(found, edge);
        // Comparing start with start and end with end rules out a neighbour that shares one
        // corner, and also an edge running the opposite way.
        for (VERTEX* (EDGE::*end)() const : {&EDGE::start, &EDGE::end}) {
            const SPAvector apart =
                (edge->*end)()->geometry()->coords() - (found->*end)()->geometry()->coords();
            EXPECT_LT(apart.len(), 1e-9);
        }
    }
    // Moved away, no edge of the copy lies on the box's edges.
    ASSERT_TRUE(api_apply_transf(copy, translate_transf(SPAvector(5, 0, 0))).ok());
    // The move so far sits in the body's transform, while vertex coordinates are held without it.
    // This works it into the geometry, so the copy's edges really are 5 away in x, well clear of a
    // box 1 wide.
    ASSERT_TRUE(api_change_body_trans(copy, nullptr, 0).ok());
    EXPECT_EQ(AcisFindCopiedEdge(static_cast<EDGE*>(Edges(box)[0]), copy), nullptr);
    // Neither body was attached to an entity, so the test has to delete both itself.
    api_del_entity(box);
    api_del_entity(copy);
}

} // namespace
