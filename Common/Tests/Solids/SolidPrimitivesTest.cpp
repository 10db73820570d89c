// Primitive solids: made from their parameters and input forms, saved and reopened, moved, scaled,
// mirrored, stretched, duplicated and created under undo; result solids of a history.
#include "Solids/SolidPrimitives.h"
#include "Foundation/SafeMath.h"

#include "AcisGEI/AcisBody.h"
#include "Files/DrawingBody.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Solids/FaceList.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include "SolidFixture.h"

#include "Kernel/Api.h"
#include "Platform/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The centre of the placed body's box.
Vec3 BodyCentre(SolidEntity* solid) {
    // The kernel keeps a body's geometry in its own space with a separate placement. The placement
    // therefore goes into the box call, so that the centre comes out in drawing coordinates and
    // follows a moved solid.
    ENTITY* body = AcisGetEntity(solid);
    SPAtransf placement;
    // A body may have no transform at all; placement then stays as constructed, the identity.
    if (static_cast<BODY*>(body)->transform())
        placement = static_cast<BODY*>(body)->transform()->transform();
    const SPAbox box = get_body_box(static_cast<BODY*>(body), &placement);
    return Vec3{(box.low().x() + box.high().x()) / 2, (box.low().y() + box.high().y()) / 2,
                (box.low().z() + box.high().z()) / 2};
}

using SolidPrimitivesTest = SolidTest;

TEST_F(SolidPrimitivesTest, ConeFromItsParametersSavesAndReopensAtFileVersion13) {
    auto* cone = new ConeSolid(Vec3{1, 2, 3}, 2, 3);
    drawing.AddEntity(cone);
    ASSERT_NE(cone->body, nullptr);
    EXPECT_NEAR(BodyVolume(cone), kPi * 4 * 3 / 3, 1e-3) << "a pointed cone: pi r^2 h / 3";
    // The point of a cone is the centre of its base, so the middle of the box lies half the height
    // above it: 3 + 3 / 2 = 4.5.
    ExpectPoint(BodyCentre(cone), 1, 2, 4.5, 1e-6);
    // Faceting comes before the save, so that there is a packed face list to write. The face and
    // facet counts are compared after reading.
    ASSERT_TRUE(cone->Facet());

    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        SaveVersion version{13};
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(cone->Write(file, int16_t(encoding), 13), kRecordDone);
        // Writing leaves the stream at its end; reading has to start again from the first byte.
        std::rewind(file);
        EntityList reopened;
        // The reader adds the solid to the list gDrawing points at. A separate list keeps the
        // reopened cone apart from the one it is compared with, and the fixture's drawing is put
        // back after the read.
        gDrawing = &reopened;
        ASSERT_EQ(CreateSolidEntityForRead(file, int16_t(encoding), 4), kRecordDone) << encoding;
        std::fclose(file);
        gDrawing = &drawing;
        ASSERT_NE(reopened.NextNodeAfter(nullptr), nullptr);
        auto* read = static_cast<SolidEntity*>(reopened.NextNodeAfter(nullptr)->entity);
        EXPECT_EQ(read->attributes.subtype, 160);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(read->paramValues[i], cone->paramValues[i]) << i;
        ExpectPoint(read->points[0], 1, 2, 3);
        // The body came with the record, and the packed face list with it: nothing was rebuilt.
        ASSERT_NE(read->body, nullptr);
        EXPECT_NEAR(BodyVolume(read), BodyVolume(cone), 1e-9);
        EXPECT_EQ(read->faceList->GetFaceCount(), cone->faceList->GetFaceCount());
        EXPECT_EQ(read->faceList->GetFacetCount(0), cone->faceList->GetFacetCount(0));
        reopened.Clear(true);
    }
}

TEST_F(SolidPrimitivesTest, ConstructorsFollowTheirInputForms) {
    // Default blocks keep the points of their form.
    BlockSolid oneBlock(120), threeBlock(122);
    // The default size is half a unit in each direction, hence 0.5 * 0.5 * 0.5 = 0.125. The second
    // point of the three-point form below shows the same 0.5.
    EXPECT_EQ(oneBlock.pointCount, 1);
    EXPECT_NEAR(BodyVolume(&oneBlock), 0.125, 1e-9);
    ASSERT_EQ(threeBlock.pointCount, 3);
    ExpectPoint(threeBlock.points[1], 0.5, 0, 0);

    // A two-point block takes its height from the points.
    BlockSolid twoPoint(Vec3{0, 0, 0}, Vec3{0, 0, 3}, 1, 2);
    EXPECT_EQ(twoPoint.paramValues[0], 1);
    EXPECT_EQ(twoPoint.paramValues[1], 2);
    EXPECT_EQ(twoPoint.paramValues[2], 3);
    EXPECT_NEAR(BodyVolume(&twoPoint), 6, 1e-9);

    // A three-point cone raises its third point over the second; the rebuilder derives its base from the
    // rectangle of the first two.
    // (Its base rectangle is flat, so the kernel refuses the body, once.)
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The third point is the second one raised by the height 2 along the cross product of the
    // axes, here +z: (1, 0, 0) becomes (1, 0, 2). The rectangle from (0, 0, 0) to (1, 0, 0) has no
    // extent in y, which leaves one base radius at zero.
    ConeSolid threePoint(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 2, Vec3{1, 0, 0}, Vec3{0, 1, 0});
    EXPECT_TRUE(threePoint.RegenerationFailed());
    ASSERT_EQ(threePoint.pointCount, 3);
    ExpectPoint(threePoint.points[2], 1, 0, 2);
    ExpectPoint(threePoint.xAxis, 1, 0, 0);
    ExpectPoint(threePoint.yAxis, 0, 1, 0);
    EXPECT_EQ(threePoint.paramValues[3], 2);
    // With a real rectangle of 2 by 2 the same constructor succeeds: both radii are 1, and the
    // volume is pi * 1 * 1 * 3 / 3 = pi.
    ConeSolid square(Vec3{0, 0, 0}, Vec3{2, 2, 0}, 3, Vec3{1, 0, 0}, Vec3{0, 1, 0});
    EXPECT_NEAR(square.paramValues[0], 1, 1e-9) << "half the rectangle's extent";
    EXPECT_NEAR(square.paramValues[1], 1, 1e-9);
    EXPECT_NEAR(BodyVolume(&square), kPi * 3 / 3, 1e-3);

    // Coinciding points build nothing.
    CylinderSolid nothing(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 2, 2);
    // With no axis to be had from two equal points, the constructor leaves the subtype at 0 and
    // makes no body. A caller can tell the failure by either, or by the 0 that SetFromTwoPoints
    // returns.
    EXPECT_EQ(nothing.attributes.subtype, 0);
    EXPECT_EQ(nothing.body, nullptr);
    EXPECT_EQ(nothing.SetFromTwoPoints(Vec3{0, 0, 0}, Vec3{0, 0, 0}, 1, 1, 1), 0);
    CylinderSolid upright(Vec3{0, 0, 0}, Vec3{0, 0, 2}, 1, 1);
    EXPECT_NEAR(BodyVolume(&upright), 2 * kPi, 1e-3);

    // Radii that are zero or negative are replaced by 1, while a positive one is kept: 2, 0, -1
    // becomes 2, 1, 1.
    EllipsoidSolid ellipsoid(Vec3{0, 0, 0}, 2, 0, -1);
    EXPECT_EQ(ellipsoid.paramValues[0], 2);
    EXPECT_EQ(ellipsoid.paramValues[1], 1);
    EXPECT_EQ(ellipsoid.paramValues[2], 1);

    // The expected ratios fit the 4 passed to the constructor over the divisor: 4 / 2 = 2 and 4 /
    // 4 = 1. A divisor of 0 gives 1 instead of a division by zero.
    const struct { double divisor, ratio; } prisms[] = {{2, 2}, {0, 1}, {4, 1}};
    for (const auto& p : prisms) {
        PrismSolid prism(Vec3{0, 0, 0}, 4, p.divisor, 1, 6);
        EXPECT_EQ(prism.paramValues[2], p.ratio) << p.divisor;
        EXPECT_EQ(prism.GetPrimitiveOption(), 6);
    }
    // The size is passed as a radius and read back as a diameter, 2 * 1.5 = 3.
    PyramidSolid pyramid(Vec3{0, 0, 0}, 1.5, 2, 4);
    EXPECT_EQ(pyramid.GetDiameter(), 3);
    EXPECT_GT(pyramid.regenerationResult, 0);

    // A polygon is closed in a copy of its own.
    const Vec3 closed[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    // The last point equals the first, so the ring is already closed and gets no extra point.
    ExtrudedPolygonSolid keeps(4, closed, 1, 0);
    EXPECT_EQ(keeps.pointCount, 4);
    // A gap of 0.01 counts as open: the first point is appended as a fifth one, and the near miss
    // at (0.01, 0, 0) stays in the ring.
    const Vec3 open[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.01, 0, 0}};
    ExtrudedPolygonSolid grows(4, open, 1, 0);
    ASSERT_EQ(grows.pointCount, 5);
    ExpectPoint(grows.points[4], 0, 0, 0);
}

TEST_F(SolidPrimitivesTest, MovingMapsTheFacetsWithoutRebuilding) {
    auto* cone = new ConeSolid(Vec3{0, 0, 0}, 2, 3);
    drawing.AddEntity(cone);
    ASSERT_TRUE(cone->Facet());
    // Taken before the move, as the reference for the facet check after it. A shift of exactly 5
    // in the same point shows that the old facets were mapped.
    const float firstX = cone->faceList->GetFacePoints(0)[0].x;
    ASSERT_EQ(cone->EnsureBody(), 1);
    const int curves = cone->edgeCurves.GetCount();
    ASSERT_GT(curves, 0);
    // At gives the address of the slot, so it is dereferenced once to reach the curve. Comparing
    // this pointer after the move tells a kept curve object from a newly made one.
    DrawingEntity* firstCurve = *static_cast<DrawingEntity**>(cone->edgeCurves.At(0));

    Transform move;
    move.Translate(move, 5, 0, 0);
    move.SetKind(kTransformTranslation);
    // Mode 2 applies the transform to the whole solid. Mode 1, used in the stretching test, moves
    // just the marked points.
    cone->Transform(2, move, nullptr);
    ExpectPoint(cone->points[0], 5, 0, 0);
    ExpectPoint(BodyCentre(cone), 5, 0, 1.5, 1e-6);
    EXPECT_FLOAT_EQ(cone->faceList->GetFacePoints(0)[0].x, firstX + 5) << "facets mapped, not rebuilt";
    EXPECT_EQ(*static_cast<DrawingEntity**>(cone->edgeCurves.At(0)), firstCurve) << "curves mapped, kept";

    // A uniform scale scales the length values and the placement.
    Transform scale;
    scale.ScaleUniform(scale, 2);
    scale.SetKind(kTransformScaling);
    scale.SetScale(2);
    cone->Transform(2, scale, nullptr);
    // Radius 2 and height 3 double to 4 and 6, and the placement scales about the origin from x =
    // 5 to 10. The volume grows by 2 cubed, from 4 pi to 32 pi.
    EXPECT_EQ(cone->paramValues[0], 4);
    EXPECT_EQ(cone->paramValues[3], 6);
    ExpectPoint(cone->points[0], 10, 0, 0);
    EXPECT_NEAR(BodyVolume(cone), kPi * 16 * 6 / 3, 1e-2);

    // A mirror keeps the placement right-handed and rebuilds.
    Transform mirror;
    MakeMirrorTransform(Vec3{0, 0, 1}, mirror);
    mirror.SetKind(kTransformMirror);
    mirror.SetXAxis(Vec3{0, 0, 1});
    cone->Transform(2, mirror, nullptr);
    // Mirroring in the plane z = 0 leaves vectors in that plane as they are, so mapping both axes
    // alone would keep their cross product at +z. The height runs along that product, so it has to
    // become -z for the cone of height 6 to hang below the plane, with its centre at -3.
    const Vec3 normal = Cross(cone->xAxis, cone->yAxis);
    EXPECT_NEAR(normal.z, -1, 1e-9);
    EXPECT_NEAR(BodyCentre(cone).z, -3, 1e-6);
    EXPECT_FALSE(cone->RegenerationFailed());

    // Any other mode only rebuilds.
    cone->Transform(7, move, nullptr);
    ExpectPoint(cone->points[0], 10, 0, 0);
}

TEST_F(SolidPrimitivesTest, StretchingPointTwoOfAThreePointBlock) {
    BlockSolid block(Vec3{0, 0, 0}, Vec3{2, 1, 0}, 3, Vec3{1, 0, 0}, Vec3{0, 1, 0});
    ASSERT_EQ(block.pointCount, 3);
    ExpectPoint(block.points[2], 2, 1, 3);
    const int32_t marked = 2;
    // The mark holds a point index: 2 is the raised corner over the rectangle. Stretching applies
    // to marked points, so points 0 and 1 stay and the base remains 2 by 1.
    block.SetVertexMarks(1, &marked, 1);
    Transform sideways;
    sideways.Translate(sideways, 1, 0, 0);
    sideways.SetKind(kTransformTranslation);
    block.Transform(1, sideways, nullptr);
    ExpectPoint(block.points[2], 2, 1, 3); // off the line through points 1 and 2: refused
    Transform up;
    up.Translate(up, 0, 0, 1);
    up.SetKind(kTransformTranslation);
    // Along the line the point moves from z = 3 to 4, the height value is taken from it again, and
    // the volume becomes 2 * 1 * 4 = 8.
    block.Transform(1, up, nullptr);
    ExpectPoint(block.points[2], 2, 1, 4);
    EXPECT_NEAR(block.paramValues[2], 4, 1e-9);
    EXPECT_NEAR(BodyVolume(&block), 8, 1e-9);
}

TEST_F(SolidPrimitivesTest, DuplicatesOfPrimitivesRebuildAndOthersBecomePlainBodies) {
    auto* cone = new ConeSolid(Vec3{0, 0, 0}, 1, 2);
    drawing.AddEntity(cone);
    Transform scale;
    scale.ScaleUniform(scale, 3);
    scale.SetKind(kTransformScaling);
    scale.SetScale(3);
    // The copy is not added to the drawing, so the unique_ptr is what deletes it. Its values are
    // scaled and the body rebuilt from them, which makes the volume 3 cubed = 27 times as large.
    std::unique_ptr<DrawingEntity> copy(cone->Duplicate(&scale));
    auto* scaled = static_cast<SolidEntity*>(copy.get());
    EXPECT_EQ(scaled->attributes.subtype, 160);
    EXPECT_NE(scaled->attributes.entityId, cone->attributes.entityId);
    EXPECT_EQ(scaled->paramValues[0], 3);
    EXPECT_EQ(scaled->paramValues[3], 6);
    EXPECT_NEAR(BodyVolume(scaled), 27 * BodyVolume(cone), 1e-2);

    // A solid that only its history could rebuild: the copy is a plain body moved into place.
    auto* feature = new SolidEntity;
    // This subtype gets a body but no parameters or points here, so Duplicate cannot rebuild it
    // from values and has to copy and move the body itself.
    feature->attributes.subtype = 211;
    AcisCopyEntityTo(cone, feature, 0);
    drawing.AddEntity(feature);
    // Without facets on the source there would be no face list for the copy to take along and
    // transform.
    ASSERT_TRUE(feature->Facet());
    Transform move;
    move.Translate(move, 0, 4, 0);
    move.SetKind(kTransformTranslation);
    std::unique_ptr<DrawingEntity> moved(feature->Duplicate(&move));
    auto* plain = static_cast<SolidEntity*>(moved.get());
    EXPECT_EQ(plain->attributes.subtype, 16);
    ASSERT_NE(plain->body, nullptr);
    ExpectPoint(BodyCentre(plain), 0, 4, 1, 1e-6);
    EXPECT_EQ(plain->facetMode, 0) << "the transformed face list came along";
    EXPECT_NEAR(plain->faceList->GetFacePoints(0)[0].y, feature->faceList->GetFacePoints(0)[0].y + 4, 1e-5);

    // Copying into another solid keeps the receiver's subtype and id.
    SolidEntity receiver;
    receiver.attributes.subtype = 140;
    const int32_t id = receiver.attributes.entityId;
    // The values arrive, such as the cone's height 2 in value 3, but the identity of the receiver
    // is left alone so that whatever refers to it by id still finds it.
    EXPECT_GT(receiver.CopyFrom(cone), 0);
    EXPECT_EQ(receiver.attributes.subtype, 140);
    EXPECT_EQ(receiver.attributes.entityId, id);
    EXPECT_EQ(receiver.paramValues[3], 2);
}

TEST_F(SolidPrimitivesTest, UndoingTheCreationOfASolid) {
    UndoList undo;
    UndoList* saved = gUndoList;
    // Undo records go to the list this global points at. The test puts its own in place and must
    // put the old one back before the local list goes out of scope.
    gUndoList = &undo;
    undo.InitList(u"Cone");
    auto* cone = new ConeSolid(Vec3{0, 0, 0}, 1, 2);
    drawing.AddEntity(cone);
    // The creation is recorded between InitList and CloseList, which makes it one undo step.
    // Undoing it marks the cone erased without deleting it, so the pointer stays valid and Redo
    // only has to clear the mark.
    cone->RecordUndo(4, 0);
    undo.CloseList();
    undo.Undo(1, 0);
    EXPECT_EQ(cone->attributes.erased, kErasedUndoable);
    undo.Redo(1, 0);
    EXPECT_EQ(cone->attributes.erased, kErasedNone);
    EXPECT_NE(cone->body, nullptr);

    // An edit of its values undone and redone through its snapshot.
    undo.InitList(u"Height");
    // The snapshot must be taken before the value is changed: it holds height 2, which Undo
    // restores. Redo brings back 5, so the edited state is kept as well when the step is undone.
    cone->RecordUndo(7, 0);
    undo.CloseList();
    cone->paramValues[3] = 5;
    ASSERT_GT(cone->Regenerate(), 0);
    undo.Undo(1, 0);
    EXPECT_EQ(cone->paramValues[3], 2);
    // Rebuilt from the restored values (by the undo's regeneration pass, or when it is next needed).
    if (cone->attributes.dirty)
        cone->Regenerate();
    EXPECT_NEAR(BodyVolume(cone), kPi * 2 / 3, 1e-3);
    undo.Redo(1, 0);
    EXPECT_EQ(cone->paramValues[3], 5);
    undo.ClearAll();
    gUndoList = saved;
}

TEST_F(SolidPrimitivesTest, ResultSolidCarriesTheTopBody) {
    auto* block = new BlockSolid(Vec3{0, 0, 0}, 1, 1, 1);
    drawing.AddEntity(block);
    // The result solid is a separate entity, found from any solid of the history. Passing true
    // makes it if there is none yet; passing false is enough once it exists.
    auto* result = static_cast<SolidEntity*>(GetResultSolid(block, true));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->attributes.subtype, 53);
    EXPECT_EQ(result->attributes.ownerState, 1);
    EXPECT_EQ(GetResultSolid(block, true), result) << "made once";
    EXPECT_EQ(GetResultSolid(result, false), result);
    EXPECT_NEAR(BodyVolume(result), 1, 1e-9);

    // A feature made on the block is the top solid; the result follows its body.
    auto* feature = new SolidEntity;
    feature->attributes.subtype = 211;
    BlockSolid bigger(Vec3{0, 0, 0}, 2, 2, 2);
    AcisCopyEntityTo(&bigger, feature, 0);
    drawing.AddEntity(feature);
    // The owned link from block to feature is what forms the history. FindTopSolid follows it
    // forward to the feature, FindBaseSolid back to the block.
    ASSERT_TRUE(CreateLink(block, feature, 53, 0, kLinkOwned));
    EXPECT_EQ(FindTopSolid(block), feature);
    EXPECT_EQ(FindBaseSolid(feature), block);
    // The result has no shape of its own to build. Regenerate takes over the body of the current
    // top solid, so the volume goes from 1 to 2 * 2 * 2 = 8.
    EXPECT_EQ(result->Regenerate(), 1);
    EXPECT_NEAR(BodyVolume(result), 8, 1e-9);

    // Erased for undo, it comes back when asked for.
    result->attributes.erased = kErasedUndoable;
    // Asked for through the feature instead of the block, the same entity is found and its erased
    // mark cleared; no second result is made.
    EXPECT_EQ(GetResultSolid(feature, false), result);
    EXPECT_EQ(result->attributes.erased, kErasedNone);
    EXPECT_EQ(GetResultSolid(nullptr, true), nullptr);
}

} // namespace

namespace {

// A solid of the subtype with the default points of its form laid out on the work plane.
SolidEntity* SolidOfForm(EntityList& drawing, int subtype, int form) {
    auto* solid = new SolidEntity;
    solid->attributes.subtype = uint8_t(subtype);
    // SetPoints reads just the first form points. Two points stand above each other to give an
    // axis; three give a rectangle's opposite corners and a point raised over the second. They are
    // distinct, because coinciding points would build nothing.
    const Vec3 points[3] = {{0, 0, 0}, form == 2 ? Vec3{0, 0, 1} : Vec3{1, 1, 0}, {1, 1, 1}};
    solid->SetPoints(points, form);
    drawing.AddEntity(solid);
    return solid;
}

// In the forms with several points a rebuild derives sizes from the points, as the cone on a
// rectangle shows. A setter must therefore place the points to match its values, or Regenerate
// would overwrite them with the old sizes.
TEST_F(SolidPrimitivesTest, ValueSettersGiveTheirSizesBackThroughTheRebuild) {
    const Vec3 at{1, 2, 3};
    struct Case {
        const char* name;
        int subtype, form;
        void (*set)(SolidEntity*, const Vec3&);
        std::vector<double> values; // expected values 0.. after the rebuild
        double volume;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case and hide
    // the setters' different parameter lists. The cone's second value is a ratio: radii 2 and 2 *
    // 0.5 = 1 with height 3 give 2 pi. The pyramid stands on a square inscribed in a unit circle,
    // area 2, so 2 * 3 / 3 = 2.
    const Case cases[] = {
        {"sphere, two points",
         101,
         2,
         [](SolidEntity* s, const Vec3& p) { SetSphereFromValues(s, p, 2); },
         {2},
         4.0 / 3 * kPi * 8},
        {"sphere, rectangle",
         102,
         3,
         [](SolidEntity* s, const Vec3& p) { SetSphereFromValues(s, p, 2); },
         {2},
         4.0 / 3 * kPi * 8},
        {"block, two points",
         121,
         2,
         [](SolidEntity* s, const Vec3& p) { SetBlockFromValues(s, p, 1, 2, 3); },
         {1, 2, 3},
         6},
        {"block, rectangle",
         122,
         3,
         [](SolidEntity* s, const Vec3& p) { SetBlockFromValues(s, p, 1, 2, 3); },
         {1, 2, 3},
         6},
        {"cone, rectangle",
         162,
         3,
         [](SolidEntity* s, const Vec3& p) { SetConeFromValues(s, p, 2, 0.5, 0, 3); },
         {2, 0.5, 0, 3},
         kPi * 2 * 1 * 3 / 3},
        {"cylinder, two points",
         141,
         2,
         [](SolidEntity* s, const Vec3& p) { SetCylinderFromValues(s, p, 1, 1, 1, 2); },
         {1, 1, 1, 2},
         2 * kPi},
        {"pyramid, rectangle",
         132,
         3,
         [](SolidEntity* s, const Vec3& p) { SetPyramidFromValues(s, p, 3, 1, 1, 0, 4); },
         {3, 1, 1, 0},
         2},
        {"torus, rectangle",
         152,
         3,
         [](SolidEntity* s, const Vec3& p) { SetTorusFromValues(s, p, 3, 1); },
         {3, 1},
         2 * kPi * kPi * 3},
        {"ellipsoid, rectangle",
         165,
         3,
         [](SolidEntity* s, const Vec3& p) { SetEllipsoidFromValues(s, p, 1, 2, 3); },
         {1, 2, 3},
         4.0 / 3 * kPi * 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity* solid = SolidOfForm(drawing, c.subtype, c.form);
        c.set(solid, at);
        ASSERT_GT(solid->Regenerate(), 0);
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(solid->paramValues[i], c.values[i], 1e-9) << i;
        // The tolerance is relative, 0.2 percent of the expected volume, since the cases run from
        // 2 to about 59.
        EXPECT_NEAR(BodyVolume(solid), c.volume, c.volume * 2e-3);
    }
}

} // namespace

namespace {

TEST_F(SolidPrimitivesTest, ResultPropertiesPointsAndPlainCopies) {
    auto* source = new BlockSolid(Vec3{0, 0, 0}, 1, 1, 1);
    auto* target = new BlockSolid(Vec3{5, 0, 0}, 1, 1, 1);
    drawing.AddEntity(source);
    drawing.AddEntity(target);
    auto* from = static_cast<SolidEntity*>(GetResultSolid(source, true));
    from->SetName(String(u"Part A"));
    from->SetMassCategory(3);
    from->SetDensity(2.5);
    const int32_t all = 7;
    // The target has no result solid yet; the copy makes one, which is why the next call finds it
    // with false. The name then also shows as the label of the target block itself.
    CopyResultSolidProperties(source, target, &all);
    auto* to = static_cast<SolidEntity*>(GetResultSolid(target, false));
    ASSERT_NE(to, nullptr);
    String label;
    EXPECT_EQ(std::u16string(target->GetLabel(label).Text()), u"Part A");
    EXPECT_EQ(to->GetMassCategory(), 3);
    EXPECT_EQ(to->GetDensity(), 2.5);

    // Moving a placement point by an offset rebuilds the primitive there.
    EXPECT_EQ(MoveSolidPoint(source, 2, 0, Vec3{0, 0, 2}), 1);
    ExpectPoint(source->points[0], 0, 0, 2);
    ExpectPoint(BodyCentre(source), 0, 0, 2.5, 1e-6);
    // A hole placed on that point moves instead, onto the block's face there, and the block keeps its
    // point.
    auto* hole = new SolidEntity;
    hole->attributes.subtype = 212;
    const Vec3 at{0, 0, 2};
    hole->SetPoints(&at, 1);
    drawing.AddEntity(hole);
    // The two are linked both ways: a plain link from the hole to its block, and an owned one from
    // the block to the hole. FindHoleAtPoint starts from the block and tells the hole by its
    // position.
    ASSERT_TRUE(CreateLink(hole, source, 7, 0, kLinkPlain));
    ASSERT_TRUE(CreateLink(source, hole, 55, 0, kLinkOwned));
    EXPECT_EQ(FindHoleAtPoint(source, at), hole);
    // The same call as before, but now a hole sits on point 0, so the hole takes the offset: (0,
    // 0, 2) becomes (0.2, 0.1, 2) on the bottom face.
    MoveSolidPoint(source, 2, 0, Vec3{0.2, 0.1, 0});
    ExpectPoint(source->points[0], 0, 0, 2);
    ExpectPoint(hole->points[0], 0.2, 0.1, 2, 1e-7);
    // The index works both ways. Starting at -1 it asks for the nearest face and receives that
    // face's index; the block spans z from 2 to 3, so from a point at z = 1 this is the bottom.
    int32_t bottom = -1;
    Vec3 foot;
    ASSERT_EQ(PickEntityFace(source, Vec3{0.2, 0.1, 1}, foot, nullptr, nullptr, &bottom), 1);
    EXPECT_EQ(hole->refId1, bottom);
    // Off the block, the hole lands on the nearest face; a face that is not there is not found.
    ASSERT_EQ(MoveHole(hole, 1, Vec3{2, 0.1, 2.5}), 1);
    ExpectPoint(hole->points[0], 0.5, 0.1, 2.5, 1e-7);
    EXPECT_NE(hole->refId1, bottom);
    int32_t missing = 17000;
    EXPECT_EQ(PickEntityFace(source, Vec3{2, 0, 2.5}, foot, nullptr, nullptr, &missing), 0);
    EXPECT_EQ(missing, 17000);

    SolidEntity* plain = nullptr;
    EXPECT_GT(MakePlainSolidCopy(target, &plain), 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->attributes.subtype, 16);
    EXPECT_NEAR(BodyVolume(plain), 1, 1e-9);
    // The copy was never added to the drawing, so it belongs to the caller.
    delete plain;
}

} // namespace

namespace {

// A plain body has no parameters to rebuild from, unlike the cone above, so the undo record has to
// bring back the body itself.
TEST_F(SolidPrimitivesTest, UndoingAChangeOfAPlainBodyBringsItsBodyBack) {
    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    BlockSolid small(Vec3{0, 0, 0}, 1, 1, 1), big(Vec3{0, 0, 0}, 2, 2, 2);
    auto* plain = new SolidEntity;
    plain->attributes.subtype = 16;
    AcisCopyEntityTo(&small, plain, 0);
    drawing.AddEntity(plain);
    undo.InitList(u"Change");
    plain->RecordUndo(7, 0);
    undo.CloseList();
    // The first body is replaced only after its record is closed. The check for 8 proves the
    // change took place, so the 1 measured later can only come from Undo.
    AcisCopyEntityTo(&big, plain, 0);
    ASSERT_NEAR(BodyVolume(plain), 8, 1e-9);
    undo.Undo(1, 0);
    EXPECT_NEAR(BodyVolume(plain), 1, 1e-9);
    EXPECT_EQ(plain->attributes.subtype, 16);
    undo.ClearAll();
    gUndoList = saved;
}

} // namespace
