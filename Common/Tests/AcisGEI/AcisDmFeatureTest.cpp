// Deformation features: the face pressed, pulled through points, loaded by curves, pressed with its
// neighbours, and the failures that leave the feature as it was.
#include "AcisGEI/AcisDmFeature.h"

#include "AcisDmTestSupport.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisDm.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Deform.h"
#include "Kernel/FaceOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The link type that ties a feature to its inputs when no item array is passed. The base and the
// point are both linked under it, so only the order of linking tells them apart.
constexpr int kDeformationLink = 94;

// Builds each case from a plain box and a feature naming one of the box's faces by id. A test then
// runs AcisRegenDeformation, or one of the steps below it, and compares the feature's body with
// the base or with the body recorded before a failure. The base must survive each run, because
// checks read its volume and face ids afterwards.
class AcisDmFeatureTest : public AcisEntitiesTest {
protected:
    void SetUp() override {
        AcisEntitiesTest::SetUp();
        AcisDmInit();
    }
    // A numbered 10 x 10 x 10 box from the origin as a solid, and the id of its top face.
    SolidEntity* Box(int32_t* topId = nullptr) {
        auto* base = Own(new SolidEntity);
        AcisAttachBody(base, BoxAt(0, 0, 0, 10, 10, 10), 1);
        // The id is written only when a face lies at height 10. Otherwise the caller's variable
        // keeps its value, which is why callers start it at 0.
        for (ENTITY* f : Faces(base->body))
            if (FaceAtHeight(f, 10) && topId)
                *topId = AcisGetId(f);
        return base;
    }
    // A deformation feature on the face: its operation, value, multi-face type and resolution 20, with the
    // default stiffness.
    SolidEntity* Feature(int32_t faceId, int16_t operation, double value, int16_t multiFace = 0) {
        auto* feature = Own(new SolidEntity);
        feature->attributes.subtype = 244;
        feature->refId1 = faceId;
        feature->optionWords[0] = operation;
        feature->optionWords[2] = 20;
        feature->optionWords[3] = multiFace;
        // This slot changes meaning with the operation: it is the pressure for operation 0 and the
        // gain of the curve load for operation 2. The point tests pass 0 here.
        feature->paramValues[0] = value;
        feature->paramValues[1] = 100;
        feature->paramValues[2] = 100;
        return feature;
    }
    // A box and a feature that pressed its top once: the feature's body, face ids and volume as they were.
    struct Pressed {
        // The body is kept as a bare pointer for comparing identity, and the ids stay in traversal
        // order. A failure test can therefore tell an untouched body from an equal one put in its
        // place.
        SolidEntity *base = nullptr, *feature = nullptr;
        int32_t top = 0;
        BODY* body = nullptr;
        std::vector<int32_t> ids;
        double volume = 0;
    };
    Pressed PressedBox() {
        Pressed p;
        p.base = Box(&p.top);
        p.feature = Feature(p.top, 0, 20);
        // EXPECT is used because ASSERT can only stand in a function returning void. A failure
        // here is recorded, but the helper carries on and returns what it has.
        EXPECT_EQ(AcisRegenDeformation(p.base, p.feature, nullptr), 1);
        p.body = p.feature->body;
        p.ids = FaceIds(p.body);
        p.volume = Volume(p.body);
        return p;
    }
};

// The highest point of the edges of the body's face at height 10 before the deformation, found by id.
double HighestEdgeOf(BODY* body, int32_t faceId) {
    // The result comes from the tops of the edges' bounding boxes, so it is an upper bound on the
    // edge height and callers compare with a small tolerance. The search starts at -1e9, which is
    // also the result for a face without edges.
    ENTITY* face = AcisFindFaceById(body, faceId, 0);
    double highest = -1e9;
    for (ENTITY* e : Edges(face))
        highest = std::max(highest, get_edge_box(static_cast<EDGE*>(e)).high().z());
    return highest;
}

// The checker collects the entities it finds fault with, and an empty list is the pass condition.
// The outcome of the call itself is not looked at.
bool Sound(BODY* body) {
    ENTITY_LIST problems;
    api_check_entity(body, &problems, nullptr);
    return problems.count() == 0;
}

// Takes the ids by value, so the caller's list keeps its order. Sorting lets the base and the
// deformed body be compared as sets of ids, whatever order their faces are visited in.
std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

TEST_F(AcisDmFeatureTest, PressureRaisesTheFaceInsideItsEdgesAndKeepsTheIds) {
    int32_t top = 0;
    SolidEntity* base = Box(&top);
    SolidEntity* feature = Feature(top, 0, 20);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisRegenDeformation(base, feature, nullptr), 1);
    ASSERT_NE(feature->body, nullptr);
    // The flat box holds 10 x 10 x 10 = 1000, so the extra 0.5 asks for a real bulge and not
    // rounding noise. The next check keeps the top's edges at height 10, so the added volume must
    // come from inside the face.
    EXPECT_GT(Volume(feature->body), 1000.5);
    EXPECT_LT(HighestEdgeOf(feature->body, top), 10 + 1e-6);
    EXPECT_EQ(Sorted(FaceIds(feature->body)), Sorted(FaceIds(base->body)));
    EXPECT_TRUE(Sound(feature->body));
    // The base is left as it was.
    EXPECT_NEAR(Volume(base->body), 1000, 1e-9);
}

TEST_F(AcisDmFeatureTest, AMultiFaceTypeTurnsAnyOperationIntoThePressureWithTheNeighbours) {
    struct Case {
        int16_t operation, multiFace;
        bool edgesMove;
    };
    // The case {1, 1} passes operation 1 with no items. With multi-face type 0 that combination
    // fails for lack of points, so success and a larger volume here show that the type overrides
    // the operation. Types 1 and 2 let the shared edges move, while 0 and 3 hold them at height
    // 10.
    for (const Case& c : {Case{0, 0, false}, Case{0, 2, true}, Case{1, 1, true}, Case{0, 3, false}}) {
        int32_t top = 0;
        SolidEntity* base = Box(&top);
        SolidEntity* feature = Feature(top, c.operation, 20, c.multiFace);
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisRegenDeformation(base, feature, nullptr), 1) << c.multiFace;
        // Type 2 links the free sides tangent to the top: at the box's right-angled edges both turn to
        // meet half way, which takes more than the pressure gives, so only a change is asked of it.
        if (c.multiFace == 2)
            EXPECT_GT(std::fabs(Volume(feature->body) - 1000), 0.5) << c.multiFace;
        else
            EXPECT_GT(Volume(feature->body), 1000.5) << c.multiFace;
        // The comparison works both ways: edges above 10.001 are required where edgesMove is true
        // and forbidden where it is false.
        EXPECT_EQ(HighestEdgeOf(feature->body, top) > 10 + 1e-3, c.edgesMove) << c.multiFace;
        EXPECT_EQ(Sorted(FaceIds(feature->body)), Sorted(FaceIds(base->body))) << c.multiFace;
        EXPECT_TRUE(Sound(feature->body)) << c.multiFace;
    }
}

TEST_F(AcisDmFeatureTest, NoPressureWithTheNeighboursStillSplitsOrHoldsThemByTheType) {
    struct Case {
        int16_t multiFace;
        bool sidesSplit;
    };
    // With a pressure of 0 nothing pushes the faces, so the volume stays 1000 and the only trace
    // of the type is in the side surfaces. Type 1 leaves inner knots in them and type 3 does not.
    for (const Case& c : {Case{1, true}, Case{3, false}}) {
        int32_t top = 0;
        SolidEntity* base = Box(&top);
        SolidEntity* feature = Feature(top, 0, 0, c.multiFace);
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisRegenDeformation(base, feature, nullptr), 1);
        EXPECT_NEAR(Volume(feature->body), 1000, 1e-6);
        // A side: every vertex at x = 0.
        for (ENTITY* f : Faces(feature->body)) {
            const SPAbox box = get_face_box(static_cast<FACE*>(f));
            // Only the face lying in the plane x = 0 passes this test, since the other faces reach
            // x = 10. KnotsOf gives inner knots, so an empty u list means the side was not split
            // in that direction.
            if (box.high().x() < 1e-6) {
                EXPECT_EQ(!KnotsOf(f).u.empty(), c.sidesSplit) << c.multiFace;
            }
        }
    }
}

TEST_F(AcisDmFeatureTest, AnUnknownOperationOrAMissingInputKeepsTheBodyWithoutABox) {
    const Pressed pressed = PressedBox();
    SolidEntity *base = pressed.base, *feature = pressed.feature;
    const int32_t top = pressed.top;
    SolidEntity* empty = Own(new SolidEntity);
    struct Case {
        const char* what;
        DrawingEntity* base;
        int32_t faceId;
        int16_t operation;
    };
    // One feature serves all four cases, which works because each failure must leave it exactly as
    // it was pressed. The cases are an operation with no meaning, a base without a body to copy,
    // an id no face carries, and a point operation with neither items nor links.
    for (const Case& c : {Case{"operation 3", base, top, 3}, Case{"no copy", empty, top, 0},
                          Case{"no face", base, 9999, 0}, Case{"points without items", base, top, 1}}) {
        feature->refId1 = c.faceId;
        feature->optionWords[0] = c.operation;
        NoBoxesFromHereOn();
        EXPECT_EQ(AcisRegenDeformation(c.base, feature, nullptr), 0) << c.what;
        // The same pointer shows that the body was not replaced. The ids and the volume then show
        // that it was not altered in place either.
        EXPECT_EQ(feature->body, pressed.body) << c.what;
        EXPECT_EQ(FaceIds(feature->body), pressed.ids) << c.what;
        EXPECT_NEAR(Volume(feature->body), pressed.volume, 1e-9) << c.what;
        // Ends the watch for boxes so that the next case can begin its own.
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisDmFeatureTest, AFirstPointThatCannotBePlacedGivesNothingWithoutABox) {
    int32_t top = 0;
    SolidEntity* base = Box(&top);
    // This feature has never been regenerated and has no body. The failure must leave that null,
    // where the pressed cases must keep an earlier body.
    SolidEntity* feature = Feature(top, 1, 0);
    DynArray items;
    items.Append(Own(new PointEntity(4, 6, 11)));
    BODY* copy = nullptr;
    ASSERT_EQ(AcisCopyBody(base, &copy), 1);
    NoBoxesFromHereOn();
    // No face of the base has that id: the point finds no place on it.
    EXPECT_EQ(AcisDmPointConstraint(base, &items, copy, 9999, feature, 1), 0);
    EXPECT_EQ(feature->body, nullptr);
}

TEST_F(AcisDmFeatureTest, EachPointPullsTheNearestFacePointOntoItself) {
    struct Case {
        std::vector<Vec3> points;
    };
    // The cases pull the face up by 1, push it down by 1, and hold two points at different heights
    // at once. In the last case both points must be met by the same surface.
    for (const Case& c : {Case{{{4, 6, 11}}}, Case{{{5, 5, 9}}}, Case{{{3, 3, 10.5}, {7, 6, 11}}}}) {
        int32_t top = 0;
        SolidEntity* base = Box(&top);
        SolidEntity* feature = Feature(top, 1, 0);
        DynArray items;
        for (const Vec3& p : c.points)
            items.Append(Own(new PointEntity(p.x, p.y, p.z)));
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisRegenDeformation(base, feature, &items), 1);
        for (const Vec3& p : c.points)
            EXPECT_LT(DistanceTo(AcisFindFaceById(feature->body, top, 0), SPAposition(p.x, p.y, p.z)), 1e-4)
                << p.x << " " << p.y << " " << p.z;
        // The edges stay at height 10 even when a point pulls the face above it, so the
        // deformation is confined to the inside of the face.
        EXPECT_LT(HighestEdgeOf(feature->body, top), 10 + 1e-6);
        EXPECT_TRUE(Sound(feature->body));
    }
}

TEST_F(AcisDmFeatureTest, WithoutItemsThePointsComeFromTheFeaturesSecondInput) {
    int32_t top = 0;
    SolidEntity* base = Box(&top);
    SolidEntity* feature = Feature(top, 1, 0);
    PointEntity* point = Own(new PointEntity(5, 4, 11.5));
    // The order of these two links matters: the base goes first and the point second, because the
    // points are read from the second input.
    ASSERT_TRUE(CreateLink(base, feature, kDeformationLink, 0, 0));
    ASSERT_TRUE(CreateLink(point, feature, kDeformationLink, 0, 0));
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisRegenDeformation(base, feature, nullptr), 1);
    // The point lies 1.5 above the undeformed top, so a distance under 1e-4 from the body can only
    // come from the linked point being used.
    EXPECT_LT(DistanceTo(feature->body, SPAposition(5, 4, 11.5)), 1e-4);
    UnlinkPair(point, feature);
    UnlinkPair(base, feature);
}

TEST_F(AcisDmFeatureTest, ACurveIsSampledAtExactlyTwentyPointsOfItsProjection) {
    SolidEntity* base = Box();
    BODY* copy = nullptr;
    ASSERT_EQ(AcisCopyBody(base, &copy), 1);
    FACE* top = nullptr;
    for (ENTITY* f : Faces(copy))
        if (FaceAtHeight(f, 10))
            top = static_cast<FACE*>(f);
    ASSERT_NE(top, nullptr);
    trim_face(top, "none");
    LineEntity* line = Own(new LineEntity(Vec3{2, 5, 12}, Vec3{8, 3, 13}));
    // The sampled points are left in this buffer shared through the application state. Filling its
    // first 30 places with 999 beforehand makes each write visible, so an untouched scratch[20]
    // proves that sampling stopped after twenty points.
    Vec3* scratch = state_->scratchPoints;
    ASSERT_NE(scratch, nullptr);
    for (int i = 0; i < 30; ++i)
        scratch[i] = Vec3{999, 999, 999};
    outcome result;
    pcurve* along = AcisDmPcurveFromCurve(copy, top, line, result);
    ASSERT_NE(along, nullptr);
    EXPECT_TRUE(result.ok());
    // Twenty points make 19 equal steps, hence the division by 19. Point 0 is (2, 5), point 19 is
    // (8, 3), and each has z = 10 although the line itself climbs from 12 to 13.
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(scratch[i].z, 10, 1e-6) << i;
        // Evenly along the line's shadow on the face, from its start to its end.
        EXPECT_NEAR(scratch[i].x, 2 + 6.0 * i / 19, 1e-3) << i;
        EXPECT_NEAR(scratch[i].y, 5 - 2.0 * i / 19, 1e-3) << i;
    }
    EXPECT_EQ(scratch[20].x, 999);
    // The returned curve belongs to the caller, as does the copied body.
    delete along;
    api_del_entity(copy);
}

TEST_F(AcisDmFeatureTest, CurvesLoadTheFaceTowardsThemByTheGainAndPointsStillConstrainIt) {
    // Starts at the height of the flat top, so even the smallest gain has to lift the face. Each
    // later gain must lift it further than the one before.
    double last = 10;
    for (double gain : {100.0, 1000.0, 10000.0}) {
        int32_t top = 0;
        SolidEntity* base = Box(&top);
        SolidEntity* feature = Feature(top, 2, gain);
        DynArray items;
        items.Append(Own(new LineEntity(Vec3{1, 5, 12}, Vec3{9, 5, 12})));
        items.Append(Own(new PointEntity(5, 8, 11)));
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisRegenDeformation(base, feature, &items), 1);
        ENTITY* face = AcisFindFaceById(feature->body, top, 0);
        ASSERT_NE(face, nullptr);
        // The face's height under the middle of the curve.
        const double height = 12 - DistanceTo(face, SPAposition(5, 5, 12));
        EXPECT_GT(height, last) << gain;
        EXPECT_LT(height, 12) << gain;
        last = height;
        EXPECT_LT(DistanceTo(face, SPAposition(5, 8, 11)), 1e-4) << gain;
        EXPECT_LT(HighestEdgeOf(feature->body, top), 10 + 1e-6);
    }
}

TEST_F(AcisDmFeatureTest, AFailedModelIsReportedOnceWithNoEntityAndTheFeatureKeepsItsBody) {
    const Pressed pressed = PressedBox();
    SolidEntity* feature = pressed.feature;
    // A face of no body has no deformable model.
    const SPAposition poles[4] = {SPAposition(0, 0, 0), SPAposition(0, 1, 0), SPAposition(1, 0, 0),
                                  SPAposition(1, 1, 0)};
    // With degree 1 and two poles each way, these knots give a flat unit square of a single span.
    const double knots[4] = {0, 0, 1, 1};
    FACE* bare = nullptr;
    ASSERT_TRUE(api_mk_fa_spl_ctrlpts(1, 0, 0, 0, 2, 1, 0, 0, 0, 2, poles, nullptr, 1e-6, 4, knots, 4, knots,
                                      1e-9, bare)
                    .ok());
    BODY* copy = nullptr;
    ASSERT_EQ(AcisCopyBody(pressed.base, &copy), 1);
    // Created after the setup, so that it watches only the failing call.
    OneReport report;
    EXPECT_EQ(AcisDmAddPressure(copy, bare, feature, 0), 0);
    EXPECT_TRUE(report.Came());
    String expected;
    // The box must carry the kernel's own message for this error, so the expected text is fetched
    // from the kernel and not written out here.
    expected.AssignNarrow(find_err_mess(KERN_WRONG_TYPE));
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Text(expected));
    EXPECT_EQ(feature->body, pressed.body);
    EXPECT_EQ(FaceIds(feature->body), pressed.ids);
    api_del_entity(bare);
}

TEST_F(AcisDmFeatureTest, HealingThatGivesNoBodyIsReportedOnceAndKeepsTheFeaturesBody) {
    const Pressed pressed = PressedBox();
    SolidEntity* feature = pressed.feature;
    // Healing nothing gives nothing.
    OneReport report;
    // The step that hands over the finished body is called directly with no body at all. The
    // feature must still hold the pressed one afterwards, so the old body may not be given up
    // before healing has succeeded.
    EXPECT_EQ(AcisDmBindDeformed(feature, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(report.Came());
    EXPECT_EQ(feature->body, pressed.body);
    EXPECT_EQ(FaceIds(feature->body), pressed.ids);
}

TEST_F(AcisDmFeatureTest, ASurfaceFeatureDeformsTheFaceItsSurfaceFaceIdNames) {
    BODY* sheet = FlatSheet(SPAposition(0, 0, 0), SPAposition(10, 0, 0), SPAposition(0, 10, 0));
    ASSERT_TRUE(
        api_stitch(sheet, FlatSheet(SPAposition(10, 0, 0), SPAposition(20, 0, 0), SPAposition(10, 10, 0)))
            .ok());
    SurfaceEntity* base = Holding(sheet);
    const std::vector<ENTITY*> faces = Faces(base->body);
    ASSERT_EQ(faces.size(), 2u);
    // The middle of each face, first face first.
    SPAposition middles[2];
    // The two squares span x from 0 to 10 and from 10 to 20, giving middles at x = 5 and x = 15.
    // They are taken from the boxes because the order of the faces in the sheet is not assumed.
    for (int i = 0; i < 2; ++i) {
        const SPAbox box = get_face_box(static_cast<FACE*>(faces[i]));
        middles[i] = SPAposition(0.5 * (box.low().x() + box.high().x()), 5, 0);
    }
    struct Case {
        int32_t named;
        int moved; // the face that rises
    };
    // An id of -1 names no face and falls back to the first one, so it must behave like the third
    // case.
    for (const Case& c : {Case{AcisGetId(faces[1]), 1}, Case{-1, 0}, Case{AcisGetId(faces[0]), 0}}) {
        SurfaceEntity* feature = Own(new SurfaceEntity);
        // A surface feature keeps the face id in bodyIndex, where a solid one uses refId1. The
        // value and stiffness use the same slots as on a solid, but the 20 goes into
        // paramValues[5] and not into an option word.
        feature->bodyIndex = c.named;
        feature->paramValues[0] = 5;
        feature->paramValues[1] = 100;
        feature->paramValues[2] = 100;
        feature->paramValues[5] = 20;
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisRegenDeformation(base, feature, nullptr), 1) << c.named;
        // The middles lie on the undeformed sheet, so a distance above 1e-3 means that face has
        // risen. Comparing with i == c.moved also requires the other face to stay put.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(DistanceTo(feature->body, middles[i]) > 1e-3, i == c.moved) << c.named << " " << i;
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisDmFeatureTest, OperationTwentyCoversTheFaceAgainInPlace) {
    int32_t top = 0;
    SolidEntity* base = Box(&top);
    SolidEntity* feature = Feature(top, 20, 0);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisRegenDeformation(base, feature, nullptr), 1);
    ASSERT_NE(feature->body, nullptr);
    ENTITY* face = AcisFindFaceById(feature->body, top, 0);
    ASSERT_NE(face, nullptr);
    // The box's top starts as a plane, so a spline type shows that its surface was replaced while
    // the face kept its id. The new surface only approximates the old one, hence the wide
    // tolerance of 1 on the volume.
    EXPECT_EQ(static_cast<FACE*>(face)->geometry()->identity(2), SPLINE_TYPE);
    EXPECT_NEAR(Volume(feature->body), 1000, 1);
}
