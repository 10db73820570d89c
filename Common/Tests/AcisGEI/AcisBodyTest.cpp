// Kernel entities of drawing entities: where they live, binding, copying, deleting, and drawing entities
// made from bodies that come from outside.
#include "AcisGEI/AcisBody.h"

#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using AcisBodyTest = AcisTest;

// AcisSetEntity and AcisGetEntity choose the field by the entity's kind. The test reads the fields
// directly as well, since a set and a get that shared a wrong field would still agree.
TEST_F(AcisBodyTest, EachKindKeepsItsKernelEntityInItsOwnField) {
    DrawingEntity text;
    // This kind has no kernel entity, so the answer is null, the same as for a null entity.
    text.attributes.kind = 20;
    EXPECT_EQ(AcisGetEntity(&text), nullptr);
    EXPECT_EQ(AcisGetEntity(nullptr), nullptr);

    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    AcisSetEntity(&solid, box);
    EXPECT_EQ(solid.body, box);
    EXPECT_EQ(AcisGetEntity(&solid), box);

    // A polyline's kernel edge; null until one is built.
    CurveEntity polyline;
    polyline.attributes.kind = 9;
    EXPECT_EQ(AcisGetEntity(&polyline), nullptr);
    EDGE* edge = nullptr;
    // The polyline gets an edge made from the box's edge and not that edge itself, which still
    // belongs to the solid's body.
    ASSERT_TRUE(api_edge(static_cast<EDGE*>(Edges(box)[0]), edge).ok());
    AcisSetEntity(&polyline, edge);
    EXPECT_EQ(polyline.kernelEdge, edge);

    // Kinds 16 and 17 use their own field, not the curve's kernel edge.
    ACurveEntity nurb;
    BODY* wire = nullptr;
    EDGE* edges[1] = {static_cast<EDGE*>(Edges(box)[1])};
    ASSERT_TRUE(api_make_ewire(1, edges, wire).ok());
    AcisSetEntity(&nurb, wire);
    EXPECT_EQ(nurb.kernelEntity, wire);
    EXPECT_EQ(nurb.kernelEdge, nullptr);
    EXPECT_EQ(AcisGetEntity(&nurb), wire);
}

// With flag 0 the faces of a new box are numbered from the counter, here 1 to 6. Attaching the
// same body again must neither free it nor number it afresh.
TEST_F(AcisBodyTest, AttachingTheBodyHeldAlreadyOnlySeparatesRepeatedIds) {
    gNextEntityId = 1;
    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    AcisAttachBody(&solid, box, 0);
    // The fifth face had id 5 and now repeats the second one's 2. The second attach leaves the
    // earlier face alone and gives the later one 2 + 100000 = 100002.
    AcisSetId(Faces(box)[4], 2);
    EXPECT_EQ(AcisAttachBody(&solid, box, 0), 1);
    EXPECT_EQ(AcisGetEntity(&solid), box);
    EXPECT_EQ(FaceIds(box), (std::vector<int32_t>{1, 2, 3, 4, 100002, 6}));
    EXPECT_NEAR(Volume(box), 1, 1e-9);
}

TEST_F(AcisBodyTest, RenumberFlagGivesEveryFaceAFreshId) {
    gNextEntityId = 30;
    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    // An id set beforehand does not survive flag 1: this face goes from 4 to 30, the counter's
    // first value.
    AcisSetId(Faces(box)[0], 4);
    AcisAttachBody(&solid, box, 1);
    EXPECT_EQ(FaceIds(box), (std::vector<int32_t>{30, 31, 32, 33, 34, 35}));
}

TEST_F(AcisBodyTest, DeletingFreesTheBodyAndClearsTheField) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 0);
    // Set away from 1 so that the check below shows the delete putting it back.
    solid.facetMode = 0;
    AcisDeleteBody(&solid);
    EXPECT_EQ(solid.body, nullptr);
    EXPECT_EQ(solid.facetMode, 1);
    // Deleting again with no body held, or with no entity at all, does nothing.
    AcisDeleteBody(&solid);
    AcisDeleteBody(nullptr);
}

TEST_F(AcisBodyTest, CopyingNumbersTheCopyAndAFailureIsReportedOnce) {
    gNextEntityId = 1;
    SolidEntity source, target, empty;
    AcisAttachBody(&source, BoxAt(0, 0, 0, 1, 2, 3), 0);
    // The target gets a body of its own with the same ids. Ids need only differ within one body
    // here, so the copy is not numbered afresh.
    AcisCopyEntityTo(&source, &target, 0);
    ASSERT_NE(target.body, nullptr);
    EXPECT_NE(target.body, source.body);
    // The copy keeps the ids it carried.
    EXPECT_EQ(FaceIds(target.body), FaceIds(source.body));
    EXPECT_NEAR(Volume(target.body), 6, 1e-9);

    BODY* copy = nullptr;
    EXPECT_EQ(AcisCopyBody(&source, &copy), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(FaceIds(copy), FaceIds(source.body));
    // AcisCopyBody gives the copy to the caller without binding it to an entity, so the caller has
    // to delete it.
    api_del_entity(copy);

    SYS_ScriptBoxAnswer(SysButtonOk);
    // The source has no body, so the copy fails with a message box, whose answer was set
    // beforehand. The target keeps the body from the first copy.
    AcisCopyEntityTo(&empty, &target, 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), std::u16string(u"no entity was given"));
    EXPECT_NE(target.body, nullptr);
    EXPECT_EQ(AcisCopyBody(&empty, &copy), 0);
}

TEST_F(AcisBodyTest, SheetFromTheFirstFaceThatCanBeOne) {
    gNextEntityId = 1;
    SolidEntity solid;
    SurfaceEntity sheet, byId;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 0);
    // With -1 no particular face is asked for, and the first one that can become a sheet is taken.
    int32_t any = -1;
    EXPECT_EQ(AcisMakeSheetFromFaces(&solid, &any, &sheet), 1);
    ASSERT_NE(sheet.body, nullptr);
    EXPECT_EQ(Faces(sheet.body).size(), 1u);
    EXPECT_EQ(static_cast<FACE*>(Faces(sheet.body)[0])->sides(), DOUBLE_SIDED);
    // The faces were numbered from 1, so 3 names the third of them, and the sheet's face carries
    // the same id. No face has 99, so that call fails and leaves its surface without a body.
    int32_t third = 3;
    EXPECT_EQ(AcisMakeSheetFromFaces(&solid, &third, &byId), 1);
    EXPECT_EQ(FaceIds(byId.body), std::vector<int32_t>{3});
    int32_t missing = 99;
    SurfaceEntity none;
    EXPECT_EQ(AcisMakeSheetFromFaces(&solid, &missing, &none), 0);
    EXPECT_EQ(none.body, nullptr);
}

// The body itself decides what is made: a box gives a solid, a sheet a surface and a wire a curve.
// The result comes back through the matching pointer.
TEST_F(AcisBodyTest, BodiesFromOutsideBecomeSolidsSurfacesOrCurves) {
    SolidEntity* solid = nullptr;
    SurfaceEntity* surface = nullptr;
    ACurveEntity* curve = nullptr;

    ASSERT_EQ(AcisMakeEntitiesFromBodies(BoxAt(0, 0, 0, 1, 1, 1), &solid, &surface, &curve), 1);
    // The caller owns the entity that was made, so it goes into a unique_ptr at once and is freed
    // even if a later assertion ends the test.
    std::unique_ptr<SolidEntity> madeSolid(solid);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->attributes.subtype, 16);
    EXPECT_NE(AcisGetId(Faces(solid->body)[0]), -1);

    FACE* face[1] = {static_cast<FACE*>(Faces(solid->body)[0])};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, face, sheet).ok());
    // Pointers for kinds that are not wanted may be null. The surface takes over the sheet itself,
    // so the test must not delete it.
    ASSERT_EQ(AcisMakeEntitiesFromBodies(sheet, nullptr, &surface, nullptr), 1);
    std::unique_ptr<SurfaceEntity> madeSurface(surface);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->attributes.subtype, 225);
    EXPECT_EQ(surface->body, sheet);

    EDGE* edges[1] = {static_cast<EDGE*>(Edges(solid->body)[0])};
    BODY* wire = nullptr;
    ASSERT_TRUE(api_make_ewire(1, edges, wire).ok());
    ASSERT_EQ(AcisMakeEntitiesFromBodies(wire, nullptr, nullptr, &curve), 1);
    std::unique_ptr<ACurveEntity> madeCurve(curve);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->kernelEntity, wire);

    EXPECT_EQ(AcisMakeEntitiesFromBodies(nullptr, &solid, &surface, &curve), 0);
}

TEST_F(AcisBodyTest, ImportTakesAFileOfExactlyOneBody) {
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "acis-import";
    std::filesystem::create_directories(folder);
    // Saves the given number of boxes into one file and returns its path. The boxes are deleted
    // afterwards, so what the import gives can only come from the file.
    auto write = [&](const char* name, int bodies) {
        std::filesystem::path path = folder / name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ENTITY_LIST list;
        std::vector<BODY*> made;
        for (int i = 0; i < bodies; ++i) {
            // The boxes lie 3 apart and are 1 wide, the first from 0 to 1 and the second from 3 to
            // 4, so they stay separate bodies.
            made.push_back(BoxAt(3 * i, 0, 0, 1, 1, 1));
            list.add(made.back());
        }
        EXPECT_TRUE(api_save_entity_list(file, 1, list).ok());
        std::fclose(file);
        for (BODY* b : made)
            api_del_entity(b);
        return path.u16string();
    };
    std::u16string one = write("one.sat", 1), two = write("two.sat", 2);

    SolidEntity* solid = nullptr;
    ASSERT_EQ(AcisImportBodyFile(one.c_str(), &solid, nullptr, nullptr), 1);
    std::unique_ptr<SolidEntity> made(solid);
    ASSERT_NE(solid, nullptr);
    EXPECT_NEAR(Volume(solid->body), 1, 1e-9);

    // The first solid belongs to made by now. Clearing the pointer lets the check below show that
    // a refused file leaves it untouched.
    solid = nullptr;
    EXPECT_EQ(AcisImportBodyFile(two.c_str(), &solid, nullptr, nullptr), 0);
    EXPECT_EQ(solid, nullptr);
    EXPECT_EQ(AcisImportBodyFile((folder / "missing.sat").u16string().c_str(), &solid, nullptr, nullptr), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
