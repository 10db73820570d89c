// N-sided patches over curves, faces covered again in place, and bodies made ready for covering.
#include "AcisGEI/AcisPatch.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/AdvancedCover.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The corners of the saddle z = x y over the square from -1 to 1, in order around it.
const std::vector<Vec3> kSaddle = {{-1, -1, 1}, {1, -1, -1}, {1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}};

class AcisPatchTest : public AcisTest {
protected:
    void TearDown() override {
        entities_.clear();
        AcisTest::TearDown();
    }
    template <class T>
    T* Keep(T* entity) {
        entities_.emplace_back(entity);
        return entity;
    }
    // Lines between the corners in order, into `list`.
    void AddLines(DynArray& list, const std::vector<Vec3>& corners) {
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            list.Append(Keep(new LineEntity(corners[i], corners[i + 1])));
    }

    std::vector<std::unique_ptr<DrawingEntity>> entities_;
};

// The largest distance from points along the straight lines between the corners to `e`.
double LargestGapToLines(ENTITY* e, const std::vector<Vec3>& corners) {
    double largest = 0;
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        for (int k = 0; k <= 10; ++k) {
            const Vec3& a = corners[i];
            const Vec3& b = corners[i + 1];
            const double t = k / 10.0;
            largest =
                std::max(largest, DistanceTo(e, SPAposition(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                                            a.z + (b.z - a.z) * t)));
        }
    return largest;
}

int SurfaceType(ENTITY* face) {
    return static_cast<FACE*>(face)->geometry()->identity(2);
}

// A one-face sheet copied from the body's first face of the surface type.
BODY* SheetOfFirst(BODY* body, int type) {
    for (ENTITY* f : Faces(body))
        if (SurfaceType(f) == type) {
            FACE* faces[1] = {static_cast<FACE*>(f)};
            BODY* sheet = nullptr;
            EXPECT_TRUE(api_sheet_from_ff(1, faces, sheet).ok());
            return sheet;
        }
    return nullptr;
}

BODY* Cylinder(double radius, double height) {
    BODY* body = nullptr;
    EXPECT_TRUE(api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, height), radius, radius,
                                        radius, nullptr, body)
                    .ok());
    return body;
}

} // namespace

// A guide point, or a guide arc over the middle from one side's middle to the other's, lifts the middle of
// the patch over the four saddle lines; the patch keeps to its boundary.
TEST_F(AcisPatchTest, SaddlePatchPassesItsGuideAndMeetsItsBoundary) {
    // The arc in the plane x = 0 through (0, -1, 0), (0, 0, 0.3) and (0, 1, 0).
    const double centre = -0.91 / 0.6, radius = 0.3 - centre;
    const double from = std::acos(1 / radius) * 180 / M_PI;
    DrawingEntity* guides[] = {
        Keep(new PointEntity(0, 0, 0.3)),
        Keep(new CircleEntity(Vec3{0, 0, centre}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, radius, from, 180 - from)),
    };
    for (DrawingEntity* guide : guides) {
        SCOPED_TRACE(guide->Kind());
        DynArray boundary, list;
        AddLines(boundary, kSaddle);
        list.Append(guide);
        SurfaceEntity target;
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisNSidedPatch(&boundary, &list, &target), 1);
        ASSERT_NE(target.body, nullptr);
        const std::vector<ENTITY*> faces = Faces(target.body);
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_EQ(static_cast<FACE*>(faces[0])->sides(), DOUBLE_SIDED);
        EXPECT_EQ(Edges(target.body).size(), 4u);
        EXPECT_LE(DistanceTo(target.body, SPAposition(0, 0, 0.3)), 0.0075);
        EXPECT_LE(LargestGapToLines(target.body, kSaddle), 0.001);
        SYS_EndScriptedAnswers();
    }
}

// Only the first 400 edges make the boundary: the 401st curve, which would not join it, is left out. A
// curve that gives no edge takes no place.
TEST_F(AcisPatchTest, FourHundredAndOneCurvesGiveFourHundredEdges) {
    std::vector<Vec3> ring;
    for (int i = 0; i <= 400; ++i) {
        const double a = 2 * M_PI * (i % 400) / 400;
        ring.push_back(Vec3{std::cos(a), std::sin(a), 0.1 * std::sin(2 * a)});
    }
    DynArray boundary, guides;
    boundary.Append(Keep(new LineEntity(Vec3{0, 0, 0}, Vec3{0, 0, 0})));
    AddLines(boundary, ring);
    boundary.Append(Keep(new LineEntity(Vec3{5, 5, 5}, Vec3{6, 5, 5})));
    ASSERT_EQ(boundary.GetCount(), 402);
    guides.Append(Keep(new PointEntity(0, 0, 0.2)));
    SurfaceEntity target;
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisNSidedPatch(&boundary, &guides, &target), 1);
    EXPECT_EQ(Edges(target.body).size(), 400u);
    EXPECT_LE(DistanceTo(target.body, SPAposition(0, 0, 0.2)), 0.0075);
}

// Without a closed boundary the patch fails: reported only when asked, the target keeping its body.
TEST_F(AcisPatchTest, PatchOfAnOpenBoundaryFailsAndReportsOnlyWhenAsked) {
    DynArray open;
    AddLines(open, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}, {0, 1, 0}});
    SurfaceEntity target;
    BODY* previous = BoxAt(0, 0, 0, 1, 1, 1);
    AcisAttachBody(&target, previous, 1);
    for (int16_t report : {0, 1}) {
        SCOPED_TRACE(report);
        BODY* body = nullptr;
        if (report) {
            OneReport one;
            EXPECT_EQ(AcisPatchCurves(&open, nullptr, &target, &body, report), 0);
            EXPECT_TRUE(one.Came());
        } else {
            NoBoxesFromHereOn();
            EXPECT_EQ(AcisPatchCurves(&open, nullptr, &target, &body, report), 0);
        }
        SYS_EndScriptedAnswers();
        EXPECT_EQ(body, nullptr);
        EXPECT_EQ(target.body, previous);
    }
    // No boundary at all: nothing to report.
    DynArray none;
    NoBoxesFromHereOn();
    EXPECT_EQ(AcisNSidedPatch(&none, &open, &target), 0);
}

// The patch of the last resort: its sheet comes back, and is bound when there is a target.
TEST_F(AcisPatchTest, PatchCurvesHandsBackTheSheet) {
    DynArray boundary, guides;
    AddLines(boundary, kSaddle);
    guides.Append(Keep(new LineEntity(Vec3{-1, 0, 0}, Vec3{1, 0, 0})));
    NoBoxesFromHereOn();
    BODY* body = nullptr;
    ASSERT_EQ(AcisPatchCurves(&boundary, &guides, nullptr, &body, 1), 1);
    ASSERT_NE(body, nullptr);
    // The line across the saddle lies on it: the patch passes it within its tolerance.
    EXPECT_LE(LargestGapToLines(body, {{-1, 0, 0}, {1, 0, 0}}), 0.001);
    EXPECT_LE(LargestGapToLines(body, kSaddle), 0.001);
    api_del_entity(body);
    SurfaceEntity target;
    ASSERT_EQ(AcisPatchCurves(&boundary, nullptr, &target, &body, 0), 1);
    EXPECT_EQ(body, target.body);
}

// A body of one spline face is left as it is; a lone cylinder face becomes the skin between its circles
// with the face's id.
TEST_F(AcisPatchTest, PreparedBodies) {
    DynArray boundary;
    AddLines(boundary, kSaddle);
    BODY* patch = nullptr;
    ASSERT_EQ(AcisPatchCurves(&boundary, nullptr, nullptr, &patch, 0), 1);
    const std::vector<ENTITY*> patchFaces = Faces(patch);
    int16_t cone = -1;
    EXPECT_EQ(AcisUnhookFacesToSpline(patch, &cone), patch);
    EXPECT_EQ(cone, 0);
    EXPECT_EQ(Faces(patch), patchFaces);
    api_del_entity(patch);

    SolidEntity cylinder;
    AcisAttachBody(&cylinder, Cylinder(1, 2), 1);
    BODY* side = SheetOfFirst(cylinder.body, CONE_TYPE);
    ASSERT_NE(side, nullptr);
    const int32_t id = AcisGetId(Faces(side)[0]);
    ASSERT_GT(id, 0);
    BODY* skin = AcisUnhookFacesToSpline(side, &cone);
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(skin, side);
    EXPECT_EQ(cone, 1);
    ASSERT_EQ(Faces(skin).size(), 1u);
    EXPECT_EQ(AcisGetId(Faces(skin)[0]), id);
    EXPECT_NEAR(Area(skin), 4 * M_PI, 4 * M_PI * 0.01);
    api_del_entity(skin);
    api_del_entity(side);
}

// The skin of a face between two circles stands in for it only when their areas agree within 5 %: a
// cylinder's side does, a sphere's zone does not.
TEST_F(AcisPatchTest, ReskinKeepsOnlyASkinOfTheSameArea) {
    BODY* cylinder = Cylinder(1, 2);
    BODY* zone = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(0, 0, 0), 1, zone).ok());
    ASSERT_TRUE(api_intersect(BoxAt(-2, -2, -0.9, 4, 4, 1.8), zone).ok());
    struct Case {
        BODY* body;
        int type;
        bool kept;
    } cases[] = {{cylinder, CONE_TYPE, true}, {zone, SPHERE_TYPE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        FACE* face = nullptr;
        for (ENTITY* f : Faces(c.body))
            if (SurfaceType(f) == c.type)
                face = static_cast<FACE*>(f);
        ASSERT_NE(face, nullptr);
        AcisSetId(face, 77);
        FACE* skinFace = nullptr;
        BODY* skin = AcisReskinConeFace(face, &skinFace);
        EXPECT_EQ(skin != nullptr, c.kept);
        if (skin) {
            EXPECT_EQ(AcisGetId(skinFace), 77);
            EXPECT_NEAR(Area(skinFace), Area(face), Area(face) * 0.01);
            api_del_entity(skin);
        } else {
            EXPECT_EQ(skinFace, nullptr);
        }
        api_del_entity(c.body);
    }
}

// A solid's faces all become splines through the entity's conversion; a spline sheet is not converted.
TEST_F(AcisPatchTest, ConvertingABodyToSplinesReplacesItOnlyWhenItChanges) {
    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    BODY* before = block.body;
    ASSERT_EQ(AcisConvertBodyToSpline(&block), 1);
    EXPECT_NE(block.body, before);
    for (ENTITY* f : Faces(block.body))
        EXPECT_EQ(SurfaceType(f), SPLINE_TYPE);
    EXPECT_NEAR(Volume(block.body), 8, 1e-6);

    DynArray boundary;
    AddLines(boundary, kSaddle);
    SurfaceEntity sheet;
    ASSERT_EQ(AcisPatchCurves(&boundary, nullptr, &sheet, nullptr, 0), 1);
    before = sheet.body;
    EXPECT_EQ(AcisConvertBodyToSpline(&sheet), 0);
    EXPECT_EQ(sheet.body, before);
}

// A surface refit with the four iso-curves of its face as guides keeps to them; a face whose iso-curves
// come in more pieces (a hole cuts them) is covered without guides.
TEST_F(AcisPatchTest, RefitUsesFourIsoCurvesAsGuides) {
    DynArray boundary, guides;
    AddLines(boundary, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}});
    guides.Append(Keep(new PointEntity(0.2, 0.3, 0.5)));
    SurfaceEntity source;
    ASSERT_EQ(AcisNSidedPatch(&boundary, &guides, &source), 1);
    FACE* sourceFace = static_cast<FACE*>(Faces(source.body)[0]);
    ENTITY_LIST isoCurves;
    ASSERT_TRUE(api_face_nu_nv_isolines(2, 2, sourceFace, SPAtransf(), isoCurves).ok());
    ASSERT_EQ(isoCurves.count(), 4);

    SurfaceEntity refit;
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisRefitFace(&source, &refit), 1);
    ASSERT_NE(refit.body, nullptr);
    ASSERT_NE(refit.body, source.body);
    // Unguided, the cover of the same square is flat: the guides are what keep the bulge.
    double largest = 0;
    for (int i = 0; i < isoCurves.count(); ++i) {
        const curve& c = static_cast<EDGE*>(isoCurves[i])->geometry()->equation();
        for (int k = 0; k <= 8; ++k)
            largest = std::max(
                largest, DistanceTo(refit.body, c.eval_position(c.param_start() +
                                                                (c.param_end() - c.param_start()) * k / 8)));
        api_del_entity(isoCurves[i]);
    }
    EXPECT_LE(largest, 0.01);
    EXPECT_LE(LargestGapToLines(refit.body, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}}), 0.001);
}

TEST_F(AcisPatchTest, RefitOfAFaceWithAHoleHasNoGuides) {
    // A bulged square with a round hole: the iso-curves through the hole come in pieces.
    BODY* plate = BoxAt(-1, -1, 0, 2, 2, 1);
    BODY* hole = Cylinder(0.5, 1);
    ASSERT_TRUE(api_subtract(hole, plate).ok());
    BODY* sheet = SheetOfFirst(plate, PLANE_TYPE);
    for (ENTITY* f : Faces(plate))
        if (DistanceTo(f, SPAposition(0.9, 0.9, 1)) < 1e-9) {
            FACE* faces[1] = {static_cast<FACE*>(f)};
            api_del_entity(sheet);
            ASSERT_TRUE(api_sheet_from_ff(1, faces, sheet).ok());
        }
    api_del_entity(plate);
    FACE* face = static_cast<FACE*>(Faces(sheet)[0]);
    BODY* lift = nullptr;
    const SPAposition corner(0.75, 0.75, 1.4);
    ASSERT_TRUE(api_make_wire(nullptr, 1, &corner, lift).ok());
    ENTITY_LIST liftGuides;
    api_get_vertices(lift, liftGuides);
    acovr_options bulge;
    bulge.set_guides(liftGuides, 0.01);
    ASSERT_TRUE(api_advanced_cover(face, &bulge).ok());
    api_del_entity(lift);
    ENTITY_LIST isoCurves;
    ASSERT_TRUE(api_face_nu_nv_isolines(2, 2, face, SPAtransf(), isoCurves).ok());
    EXPECT_GT(isoCurves.count(), 4);
    for (int i = 0; i < isoCurves.count(); ++i)
        api_del_entity(isoCurves[i]);
    SurfaceEntity source;
    AcisAttachBody(&source, sheet, 1);

    SurfaceEntity refit;
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisRefitFace(&source, &refit), 1);
    // The same cover without guides, made directly on a prepared copy.
    BODY* copy = nullptr;
    ASSERT_TRUE(api_copy_body(source.body, copy).ok());
    BODY* prepared = AcisUnhookFacesToSpline(copy, nullptr);
    acovr_options options;
    options.set_flattening(0.5);
    options.set_max_spans(60);
    ASSERT_TRUE(api_advanced_cover(static_cast<FACE*>(Faces(prepared)[0]), &options).ok());
    const surface& made = static_cast<FACE*>(Faces(refit.body)[0])->geometry()->equation();
    const surface& plain = static_cast<FACE*>(Faces(prepared)[0])->geometry()->equation();
    for (double u : {0.1, 0.5, 0.9})
        for (double v : {0.2, 0.7}) {
            const SPAposition a = made.eval_position(SPApar_pos(u, v));
            const SPAposition b = plain.eval_position(SPApar_pos(u, v));
            EXPECT_NEAR((a - b).len(), 0, 1e-9);
        }
    // Guided by its iso-curves the refit would have kept the bulge, which the plain cover loses.
    EXPECT_GT(DistanceTo(refit.body, corner), 0.1);
    if (prepared != copy)
        api_del_entity(prepared);
    api_del_entity(copy);
}

// A solid's face named by the feature's face id is covered again: the body stays closed and keeps its ids.
TEST_F(AcisPatchTest, RefitOfASolidFaceKeepsTheBodyAndItsIds) {
    SolidEntity block, feature;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
    for (ENTITY* f : Faces(block.body))
        if (DistanceTo(f, SPAposition(1, 1, 2)) < 1e-9)
            feature.refId1 = AcisGetId(f);
    ASSERT_GT(feature.refId1, 0);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisRefitFace(&block, &feature), 1);
    EXPECT_NEAR(Volume(feature.body), 8, 1e-3);
    const ENTITY* refitted = AcisFindFaceById(feature.body, feature.refId1, 0);
    ASSERT_NE(refitted, nullptr);
    EXPECT_EQ(SurfaceType(const_cast<ENTITY*>(refitted)), SPLINE_TYPE);
    std::vector<int32_t> before = FaceIds(block.body), after = FaceIds(feature.body);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

// A re-cover that fails: a surface made from a cylinder face still takes the prepared skin; a solid whose
// face cannot be covered reports once and keeps its body.
TEST_F(AcisPatchTest, FailedRefitBindsThePreparedSkinOfAConeOnlyForASurface) {
    SurfaceEntity tube;
    BODY* cylinder = Cylinder(1, 2);
    AcisAttachBody(&tube, SheetOfFirst(cylinder, CONE_TYPE), 1);
    api_del_entity(cylinder);
    SurfaceEntity surface;
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisRefitFace(&tube, &surface), 1);
    ASSERT_NE(surface.body, nullptr);
    EXPECT_NEAR(Area(surface.body), 4 * M_PI, 4 * M_PI * 0.01);
    SYS_EndScriptedAnswers();

    SolidEntity ball, feature;
    BODY* sphere = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(0, 0, 0), 1, sphere).ok());
    AcisAttachBody(&ball, sphere, 1);
    feature.refId1 = FaceIds(ball.body)[0];
    BODY* previous = BoxAt(0, 0, 0, 1, 1, 1);
    AcisAttachBody(&feature, previous, 1);
    OneReport one;
    EXPECT_EQ(AcisRefitFace(&ball, &feature), 0);
    EXPECT_TRUE(one.Came());
    EXPECT_EQ(feature.body, previous);
}
