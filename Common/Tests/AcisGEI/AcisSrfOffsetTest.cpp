// Offset surfaces: the faces of a surface or one face of a solid offset into a new sheet, the copy at
// distance 0, the retry at a coarser fit tolerance and the reports on the way.
#include "AcisGEI/AcisSrfOffset.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/FaceOps.h"
#include "Kernel/Law.h"

#include <memory>
#include <vector>

namespace {

class AcisSrfOffsetTest : public AcisTest {
protected:
    // A surface holding a sheet of the faces of a 2 x 3 x 4 box at the origin whose places in the box's
    // face order are given.
    SurfaceEntity* BoxSheet(const std::vector<int>& which) {
        BODY* box = BoxAt(0, 0, 0, 2, 3, 4);
        std::vector<FACE*> faces;
        for (int i : which)
            faces.push_back(static_cast<FACE*>(Faces(box)[i]));
        BODY* sheet = nullptr;
        EXPECT_TRUE(api_sheet_from_ff(int(faces.size()), faces.data(), sheet).ok());
        api_del_entity(box);
        return Holding(sheet);
    }
    // A surface holding a one-face sheet rippled sharply enough that its offset by 0.1 leaves gaps of a
    // few thousandths at its edges.
    SurfaceEntity* Rippled() {
        law* ripple = nullptr;
        EXPECT_TRUE(api_str_to_law("vec(u,v,0.8*sin(6u)*cos(6v))", &ripple).ok());
        FACE* face = nullptr;
        EXPECT_TRUE(api_face_law(ripple, 0, 1, 0, 1, face).ok());
        ripple->remove();
        BODY* sheet = nullptr;
        EXPECT_TRUE(api_mk_by_faces(nullptr, 1, &face, sheet).ok());
        return Holding(sheet);
    }
    SurfaceEntity* Holding(BODY* body) {
        auto* surface = new SurfaceEntity;
        entities_.emplace_back(surface);
        if (body)
            AcisAttachBody(surface, body, 0);
        return surface;
    }
    SurfaceEntity* Target(double distance, double faceId = 0) {
        SurfaceEntity* target = Holding(nullptr);
        target->paramValues[0] = distance;
        target->paramValues[1] = faceId;
        return target;
    }
    void TearDown() override {
        entities_.clear();
        AcisTest::TearDown();
    }
    std::vector<std::unique_ptr<DrawingEntity>> entities_;
};

SPAbox BoxOf(DrawingEntity* entity) {
    return get_body_box(BodyOf(entity));
}

TEST_F(AcisSrfOffsetTest, DistanceZeroCopiesTheFacesIntoADoubleSidedSheet) {
    SurfaceEntity* source = BoxSheet({0, 2, 4});
    SurfaceEntity* target = Target(0);
    MarkBoxes();
    ASSERT_EQ(AcisOffsetSurface(source, target), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    const std::vector<ENTITY*> faces = Faces(BodyOf(target));
    ASSERT_EQ(faces.size(), 3u);
    for (ENTITY* face : faces)
        EXPECT_EQ(static_cast<FACE*>(face)->sides(), DOUBLE_SIDED);
    EXPECT_NE(BodyOf(target), BodyOf(source));
    EXPECT_EQ(Faces(BodyOf(source)).size(), 3u);
}

TEST_F(AcisSrfOffsetTest, EachFaceMovesOutAlongItsNormal) {
    // The whole box's faces, each pointing out of the box: offset by 1 every side moves out by 1.
    SurfaceEntity* source = BoxSheet({0, 1, 2, 3, 4, 5});
    SurfaceEntity* target = Target(1);
    ASSERT_EQ(AcisOffsetSurface(source, target), 1);
    EXPECT_EQ(Faces(BodyOf(target)).size(), 6u);
    const SPAbox box = BoxOf(target);
    EXPECT_NEAR(box.low().x(), -1, 1e-6);
    EXPECT_NEAR(box.high().y(), 4, 1e-6);
    EXPECT_NEAR(box.high().z(), 5, 1e-6);
}

TEST_F(AcisSrfOffsetTest, ASolidGivesTheFaceWithTheIdOrNothing) {
    auto* solid = new SolidEntity;
    entities_.emplace_back(solid);
    AcisAttachBody(solid, BoxAt(0, 0, 0, 2, 3, 4), 0);
    ENTITY* top = nullptr;
    for (ENTITY* face : Faces(BodyOf(solid)))
        if (FaceAtHeight(face, 4))
            top = face;
    ASSERT_NE(top, nullptr);
    SurfaceEntity* target = Target(-0.5, AcisGetId(top));
    ASSERT_EQ(AcisOffsetSurface(solid, target), 1);
    ASSERT_EQ(Faces(BodyOf(target)).size(), 1u);
    EXPECT_NEAR(BoxOf(target).low().z(), 3.5, 1e-6);
    EXPECT_NEAR(BoxOf(target).high().z(), 3.5, 1e-6);
    EXPECT_EQ(Faces(BodyOf(solid)).size(), 6u);

    // No face of that id: nothing, silently, and the target keeps its sheet.
    BODY* kept = BodyOf(target);
    target->paramValues[1] = 99999;
    MarkBoxes();
    EXPECT_EQ(AcisOffsetSurface(solid, target), 0);
    EXPECT_TRUE(NoBoxSinceMark());
    EXPECT_EQ(BodyOf(target), kept);
}

TEST_F(AcisSrfOffsetTest, AnOffsetThatFailsAtTheDefaultFitIsRetriedAndMadeTolerant) {
    SurfaceEntity* source = Rippled();
    SurfaceEntity* target = Target(0.1);
    const double fit = SPAresfit;
    MarkBoxes();
    ASSERT_EQ(AcisOffsetSurface(source, target), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    EXPECT_EQ(SPAresfit, fit);
    ENTITY_LIST tolerant;
    ASSERT_TRUE(api_get_tedges(BodyOf(target), tolerant).ok());
    EXPECT_GT(tolerant.count(), 0);
}

TEST_F(AcisSrfOffsetTest, AnOffsetThatFailsTwiceIsReportedOnceAndChangesNothing) {
    SurfaceEntity* source = Rippled();
    SurfaceEntity* target = Target(0);
    ASSERT_EQ(AcisOffsetSurface(source, target), 1);
    BODY* kept = BodyOf(target);
    target->paramValues[0] = 0.3;
    const double fit = SPAresfit;
    MarkBoxes();
    EXPECT_EQ(AcisOffsetSurface(source, target), 0);
    // The marker's answer was taken by the one report; a second box would have had none.
    EXPECT_FALSE(NoBoxSinceMark());
    EXPECT_EQ(SPAresfit, fit);
    EXPECT_EQ(BodyOf(target), kept);
}

TEST_F(AcisSrfOffsetTest, ASheetOfMoreThan200FacesTakesTheFirst200) {
    ENTITY_LIST faces;
    std::vector<BODY*> boxes;
    for (int i = 0; i < 35; ++i) {
        boxes.push_back(BoxAt(3 * i, 0, 0, 1, 1, 1));
        for (ENTITY* face : Faces(boxes.back()))
            faces.add(face);
    }
    ASSERT_EQ(faces.count(), 210);
    SurfaceEntity* target = Target(0);
    ASSERT_EQ(AcisSheetFromFaces(faces, target), 1);
    EXPECT_EQ(Faces(BodyOf(target)).size(), 200u);
    for (BODY* box : boxes)
        api_del_entity(box);
}

} // namespace
