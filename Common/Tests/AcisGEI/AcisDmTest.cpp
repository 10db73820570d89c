// The deformable-modelling steps: split counts, stiffness, the boundary, faces with their neighbours,
// healing.
#include "AcisGEI/AcisDm.h"

#include "AcisDmTestSupport.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/PointEntity.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Deform.h"
#include "Kernel/FaceOps.h"

#include <cmath>
#include <vector>

namespace {

using AcisDmTest = AcisTest;

// A flat bilinear spline face over [x0, x0 + 10] x [0, 10], parameters 0 to 1 each way, as a one-face sheet.
BODY* FlatSheetAt(double x0) {
    // The second index runs fastest: the first two poles share x0, so u follows x and v follows y.
    // The strip tests count on that when they read edges at u = 0 and u = 1.
    const SPAposition poles[4] = {SPAposition(x0, 0, 0), SPAposition(x0, 10, 0), SPAposition(x0 + 10, 0, 0),
                                  SPAposition(x0 + 10, 10, 0)};
    // Doubled end knots and no inner ones make a single element, so an inner knot found later
    // comes from a split.
    const double knots[4] = {0, 0, 1, 1};
    FACE* face = nullptr;
    EXPECT_TRUE(api_mk_fa_spl_ctrlpts(1, 0, 0, 0, 2, 1, 0, 0, 0, 2, poles, nullptr, 1e-6, 4, knots, 4, knots,
                                      1e-9, face)
                    .ok());
    BODY* body = nullptr;
    FACE* faces[1] = {face};
    EXPECT_TRUE(api_mk_by_faces(nullptr, 1, faces, body).ok());
    return body;
}

double HeightAt(ENTITY* face, double u, double v) {
    return static_cast<FACE*>(face)->geometry()->equation().eval_position(SPApar_pos(u, v)).z();
}

// Clears deformable-modelling attributes left on the face before asking for one, so that a test
// starts from a fresh model. What the model computes reaches the face only on a commit.
ATTRIB_DM2ACIS* ModelOf(ENTITY* face) {
    api_dm_remove_dm_attributes(face);
    ATTRIB_DM2ACIS* dm = nullptr;
    EXPECT_TRUE(api_dm_get_attrib_dm2acis(face, dm).ok());
    return dm;
}

int ElementsU(ATTRIB_DM2ACIS* dm, int tag) {
    int error = 0, counts[2] = {0, 0};
    dm->Get_elem_count(error, counts, tag);
    return counts[0];
}

} // namespace

TEST_F(AcisDmTest, TheResolutionGivesTheSplitCount) {
    struct Case {
        int16_t resolution;
        int elements;
    };
    AcisDmInit();
    // Each model starts at one element, and u and v must end with the same count. Nought is the
    // edge case: it still gives 2 elements, not 1.
    for (const Case& c :
         {Case{70, 11}, Case{90, 14}, Case{160, 23}, Case{200, 28}, Case{600, 70}, Case{0, 2}}) {
        BODY* body = FlatSheetAt(0);
        ATTRIB_DM2ACIS* dm = ModelOf(Faces(body)[0]);
        AcisDmElevateAndSplit(dm, 2, c.resolution);
        EXPECT_EQ(ElementsU(dm, 2), c.elements) << c.resolution;
        int error = 0, counts[2];
        dm->Get_elem_count(error, counts, 2);
        EXPECT_EQ(counts[1], c.elements);
        api_del_entity(body);
    }
}

TEST_F(AcisDmTest, AResolutionOfNoughtSplitsOnceAtTheMiddle) {
    AcisDmInit();
    BODY* body = FlatSheetAt(0);
    ENTITY* face = Faces(body)[0];
    ATTRIB_DM2ACIS* dm = ModelOf(face);
    AcisDmElevateAndSplit(dm, 2, 0);
    // The commit has to come before the removal: KnotsOf reads the face's own surface, which has
    // the split only once the model is written back.
    ASSERT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    api_dm_remove_attrib_dm2acis(dm);
    // Two elements over 0 to 1 meet at a single inner knot, 0.5. KnotsOf rounds it, so the exact
    // comparison holds.
    EXPECT_EQ(KnotsOf(face).u, std::vector<double>{0.5});
    api_del_entity(body);
}

TEST_F(AcisDmTest, APatchOfThirtyElementsBothWaysIsNotSplit) {
    AcisDmInit();
    struct Case {
        int u, v;
        bool split;
    };
    // Splitting is expected to stop once both directions have 30 elements: 30 x 29 still splits,
    // 40 x 30 does not.
    for (const Case& c : {Case{30, 30, false}, Case{40, 30, false}, Case{30, 29, true}}) {
        BODY* body = FlatSheetAt(0);
        ATTRIB_DM2ACIS* dm = ModelOf(Faces(body)[0]);
        std::vector<SPApar_pos> points;
        // n elements need n - 1 splits. For 30 x 29, k runs from 1 to 29; at k = 29 u gets 29/30,
        // while v has had its 28 splits and falls back to 0, the patch's existing end.
        for (int k = 1; k < std::max(c.u, c.v); ++k)
            points.emplace_back(k < c.u ? double(k) / c.u : 0, k < c.v ? double(k) / c.v : 0);
        dm->Split_dmod(2, static_cast<int>(points.size()), points.data(), 2);
        AcisDmElevateAndSplit(dm, 2, 70);
        EXPECT_EQ(ElementsU(dm, 2) != c.u, c.split) << c.u << " x " << c.v;
        api_del_entity(body);
    }
}

namespace {

// The middle height of a held flat face pressed by 1 with the stiffness the entity gives.
double PressedMiddle(DrawingEntity* entity) {
    BODY* body = FlatSheetAt(0);
    ENTITY* face = Faces(body)[0];
    ATTRIB_DM2ACIS* dm = ModelOf(face);
    // A single bilinear patch has just its four corner poles, so with the boundary held nothing
    // could bend. Raising the degree and splitting give it poles inside to move.
    AcisDmElevateAndSplit(dm, 2, 40);
    AcisDmSetStiffness(dm, 1, entity);
    EXPECT_EQ(AcisDmConstrainBoundary(dm, static_cast<FACE*>(face), 32), 1);
    dm->Add_dist_press(1, nullptr, nullptr, 1, -1);
    dm->Solve_dmod(1, 1);
    EXPECT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    api_dm_remove_attrib_dm2acis(dm);
    const double middle = HeightAt(face, 0.5, 0.5);
    // The edge at v = 0 must not have risen, or the middle height would measure a moving boundary
    // as well as the stiffness.
    EXPECT_LT(std::fabs(HeightAt(face, 0.5, 0)), 1e-6);
    api_del_entity(body);
    return middle;
}

} // namespace

// Stiffness is read indirectly, through how far the same pressure lifts the middle: a stiffer face
// rises less. A point entity and no entity at all must match the solid with 100 in both values.
TEST_F(AcisDmTest, StiffnessComesFromSolidsAndSurfacesAndIsAHundredOtherwise) {
    AcisDmInit();
    SolidEntity defaults;
    defaults.paramValues[1] = 100;
    defaults.paramValues[2] = 100;
    SolidEntity stiff;
    stiff.paramValues[1] = 1000;
    stiff.paramValues[2] = 1000;
    PointEntity point;
    const double standard = PressedMiddle(&defaults);
    // Without a real rise the two equalities below could pass on faces that never moved.
    EXPECT_GT(standard, 1e-3);
    EXPECT_NEAR(PressedMiddle(&point), standard, 1e-12);
    EXPECT_NEAR(PressedMiddle(nullptr), standard, 1e-12);
    EXPECT_LT(PressedMiddle(&stiff), 0.5 * standard);
}

TEST_F(AcisDmTest, StartingSetsTheFlagAndAutomaticElevation) {
    gAcisDmStarted = 0;
    // Both settings are put into the opposite state first, so neither check can pass on what an
    // earlier test left behind.
    api_dm_auto_elevate(0);
    EXPECT_EQ(AcisDmInit(), 1);
    EXPECT_EQ(gAcisDmStarted, 1);
    EXPECT_EQ(dm_auto_elevate(), 1);
}

namespace {

// Three faces side by side along x, sewn into one sheet.
BODY* Strip(ENTITY*& left, ENTITY*& middle, ENTITY*& right) {
    BODY* body = FlatSheetAt(10);
    EXPECT_TRUE(api_stitch(body, FlatSheetAt(0)).ok());
    EXPECT_TRUE(api_stitch(body, FlatSheetAt(20)).ok());
    for (ENTITY* f : Faces(body)) {
        // The face order after stitching is not relied on. Centres lie at x = 5, 15 and 25, so the
        // limits 10 and 20 tell the three apart.
        const double x =
            static_cast<FACE*>(f)->geometry()->equation().eval_position(SPApar_pos(0.5, 0.5)).x();
        (x < 10 ? left : x > 20 ? right : middle) = f;
    }
    return body;
}

// Readings around the edge x = 10 between left and middle: shared is its height, slope the middle
// face's rise per unit length there, step the absolute difference between the two faces' slopes,
// so a smooth join gives nearly 0. left is the height at the left face's centre, leftKnots its
// count of inner u knots.
struct StripResult {
    double shared = 0, left = 0, step = 0, slope = 0;
    int leftKnots = 0;
};

// Presses the middle face alone, with its neighbours treated by type, and measures the faces after
// the commit. The resolution goes to the constraint call; the middle face has its own split of 40.
StripResult PressStrip(int16_t type, int16_t resolution) {
    ENTITY *left = nullptr, *middle = nullptr, *right = nullptr;
    BODY* body = Strip(left, middle, right);
    ATTRIB_DM2ACIS* dm = ModelOf(middle);
    AcisDmElevateAndSplit(dm, 2, 40);
    AcisDmSetStiffness(dm, 2, nullptr);
    ENTITY_LIST edges;
    outcome result;
    EXPECT_EQ(AcisDmAreaConstraint(dm, static_cast<FACE*>(middle), type, resolution, edges, result), 1);
    // The list went in empty and comes back with the face's four edges.
    EXPECT_EQ(edges.count(), 4);
    dm->Add_dist_press(1, nullptr, nullptr, -1, -1);
    dm->Solve_dmod(1, 1);
    EXPECT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    api_dm_remove_dm_attributes(body);
    StripResult r;
    const double h = 1e-3;
    r.shared = HeightAt(middle, 0, 0.5);
    r.left = HeightAt(left, 0.5, 0.5);
    // u from 0 to 1 spans 10 units of x, so a parameter step of 0.001 is 0.01 long: hence the
    // division by 10 * h.
    r.slope = (HeightAt(middle, h, 0.5) - r.shared) / (10 * h);
    // The left face meets the middle at its own u = 1, so its slope is taken backwards from there.
    r.step = std::fabs((HeightAt(left, 1, 0.5) - HeightAt(left, 1 - h, 0.5)) / (10 * h) - r.slope);
    r.leftKnots = static_cast<int>(KnotsOf(left).u.size());
    api_del_entity(body);
    return r;
}

} // namespace

TEST_F(AcisDmTest, NeighboursAreHeldByTypesThreeAndFourAndFollowTheFaceOtherwise) {
    AcisDmInit();
    const StripResult held = PressStrip(3, 40);
    EXPECT_LT(std::fabs(held.shared), 1e-6);
    EXPECT_LT(std::fabs(held.left), 1e-9);
    // Holding fixes the edge's position, not the tangent: the pressed face still rises at once
    // from the edge.
    EXPECT_GT(held.slope, 1e-3);
    EXPECT_EQ(held.leftKnots, 0); // held whole, never split

    const StripResult free = PressStrip(1, 40);
    EXPECT_GT(free.shared, 1e-3);
    EXPECT_GT(free.left, 1e-3);
    // Type 1 lets a crease form along the shared edge; type 2 below must bring it under a
    // twentieth of this one.
    EXPECT_GT(free.step, 0.2 * std::fabs(free.slope));
    EXPECT_GT(free.leftKnots, 0); // split by the resolution

    const StripResult tangent = PressStrip(2, 40);
    EXPECT_GT(tangent.shared, 1e-3);
    EXPECT_LT(tangent.step, 0.05 * free.step);
}

TEST_F(AcisDmTest, AFaceWithAHoleAndNoEdgesGivenIsRefusedQuietly) {
    AcisDmInit();
    BODY* box = BoxAt(0, 0, 0, 10, 10, 10);
    BODY* pin = nullptr;
    // The pin overshoots the box by 1 at each end, so it cuts right through and leaves the top
    // with a second loop of edges.
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(5, 5, -1), SPAposition(5, 5, 11), 2, 2, 2, nullptr, pin).ok());
    ASSERT_TRUE(api_subtract(pin, box).ok());
    FACE* top = nullptr;
    for (ENTITY* f : Faces(box))
        if (FaceAtHeight(f, 10))
            top = static_cast<FACE*>(f);
    ASSERT_NE(top, nullptr);
    ATTRIB_DM2ACIS* dm = ModelOf(top);
    NoBoxesFromHereOn();
    ENTITY_LIST edges;
    outcome result;
    // The edge list is empty here as in PressStrip, so the hole makes the difference: the call
    // returns 0 and no message box may appear.
    EXPECT_EQ(AcisDmAreaConstraint(dm, top, 3, 0, edges, result), 0);
    api_dm_remove_dm_attributes(box);
    api_del_entity(box);
}

namespace {

// A numbered 10 x 10 x 10 box, one of its faces and that face's id.
BODY* NumberedBox(int index, FACE*& face, int32_t& id) {
    AcisDmInit();
    BODY* box = BoxAt(0, 0, 0, 10, 10, 10);
    AcisNumberBody(box, 1);
    face = static_cast<FACE*>(Faces(box)[index]);
    id = AcisGetId(face);
    return box;
}

} // namespace

TEST_F(AcisDmTest, AnUnhookedFaceKeepsItsIdAndHealsBackIntoItsBody) {
    FACE* face = nullptr;
    int32_t id = 0;
    BODY* box = NumberedBox(2, face, id);
    FACE* unhooked = nullptr;
    BODY* sheet = nullptr;
    // Mode 2 takes the face out into a sheet of its own, which leaves the box open with five
    // faces.
    ASSERT_EQ(AcisDmPrepareFace(2, face, &unhooked, &sheet), 1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(AcisGetId(unhooked), id);
    EXPECT_EQ(Faces(box).size(), 5u);
    BODY* healed = nullptr;
    // Healing builds a third body and leaves the box and the sheet to the caller, hence the three
    // deletions below.
    ASSERT_EQ(AcisDmHealWithFace(box, sheet, &healed), 1);
    ASSERT_NE(healed, nullptr);
    EXPECT_EQ(Faces(healed).size(), 6u);
    EXPECT_NEAR(Volume(healed), 1000, 1e-3);
    api_del_entity(healed);
    api_del_entity(sheet);
    api_del_entity(box);
}

TEST_F(AcisDmTest, PreparingInPlaceTrimsTheFaceAndKeepsItsHandleAndId) {
    FACE* face = nullptr;
    int32_t id = 0;
    BODY* box = NumberedBox(0, face, id);
    FACE* out = nullptr;
    BODY* sheet = nullptr;
    // Mode 1 works on the face where it is: the same pointer comes back, no sheet is made, and the
    // box's plane becomes a spline surface.
    EXPECT_EQ(AcisDmPrepareFace(1, face, &out, &sheet), 1);
    EXPECT_EQ(out, face);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(AcisGetId(face), id);
    EXPECT_EQ(face->geometry()->identity(2), SPLINE_TYPE);
    EXPECT_NEAR(Volume(box), 1000, 1e-6);
    BODY* healed = nullptr;
    EXPECT_EQ(AcisDmHealBody(box, face, &healed), 1);
    ASSERT_NE(healed, nullptr);
    EXPECT_NEAR(Volume(healed), 1000, 1e-3);
    api_del_entity(healed);
    api_del_entity(box);
}

TEST_F(AcisDmTest, ABoxTopPressedWithItsSidesFreeStaysAClosedSoundSolid) {
    struct Case {
        int16_t type;
        bool sidesMove;
    };
    for (const Case& c : {Case{1, true}, Case{3, false}}) {
        FACE* top = nullptr;
        int32_t id = 0;
        BODY* box = NumberedBox(0, top, id);
        // NumberedBox gave the face at place 0, which need not be the top, so the top is looked up
        // by height.
        for (ENTITY* f : Faces(box))
            if (FaceAtHeight(f, 10))
                top = static_cast<FACE*>(f);
        ASSERT_NE(top, nullptr);
        ATTRIB_DM2ACIS* dm = ModelOf(top);
        AcisDmElevateAndSplit(dm, 2, 20);
        AcisDmSetStiffness(dm, 2, nullptr);
        ENTITY_LIST edges;
        outcome result;
        ASSERT_EQ(AcisDmAreaConstraint(dm, top, c.type, 20, edges, result), 1);
        dm->Add_dist_press(20, nullptr, nullptr, -1, -1);
        dm->Solve_dmod(1, 1);
        ASSERT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
        api_dm_remove_dm_attributes(box);
        // A bulge adds volume; the margin of 0.5 keeps rounding from passing for one.
        EXPECT_GT(Volume(box), 1000.5) << c.type;
        EXPECT_EQ(Faces(box).size(), 6u);
        ENTITY_LIST problems;
        api_check_entity(box, &problems, nullptr);
        EXPECT_EQ(problems.count(), 0) << c.type;
        // The top's edges move only when the sides may follow.
        double highest = 0;
        // Measured on the edges, not the face, since the face itself bulges in both cases.
        for (ENTITY* e : Edges(top))
            highest = std::max(highest, get_edge_box(static_cast<EDGE*>(e)).high().z());
        EXPECT_EQ(highest > 10 + 1e-3, c.sidesMove) << c.type;
        api_del_entity(box);
    }
}
