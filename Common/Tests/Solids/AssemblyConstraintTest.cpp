// Assembly constraints: the placements by kind on real bodies, what a failed or unknown kind leaves, the
// move of constraint links between solids, and a constrained part following its fixed part after the
// drawing is saved and opened again.
#include "Solids/AssemblyConstraint.h"

#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/UndoList.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using AssemblyConstraintTest = SolidTest;

const Vec3 kMiddle{1000.5, 1000.5, 0};

// The id of the solid's planar face whose normal at its middle is the direction; -1 when none is.
int32_t FaceFacing(SolidEntity* solid, const Vec3& direction) {
    DynArray ids(sizeof(int32_t), 10);
    AcisCollectIds(solid, kIdFaces, &ids);
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(ids.At(i));
        Vec3 point, normal;
        if (AcisEvalEntityFace(solid, id, kMiddle.x, kMiddle.y, point, normal) &&
            Dot(normal, direction) > 0.9999)
            return id;
    }
    return -1;
}

int32_t CylindricalFace(SolidEntity* solid) {
    DynArray ids(sizeof(int32_t), 10);
    AcisCollectIds(solid, kIdFaces, &ids);
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(ids.At(i));
        Vec3 point, direction;
        double r1 = 0, r2 = 0;
        if (AcisGetFaceGeometry(solid, id, &point, &direction, &r1, &r2, nullptr) == kFaceCone)
            return id;
    }
    return -1;
}

Vec3 Centroid(SolidEntity* solid) {
    Vec3 centre;
    return solid->GetCentroid(centre);
}

// A constraint on the two parts, linked as the assembly command links them: the moving part first.
AssemblyConstraint* Constrain(EntityList& drawing, SolidEntity* moving, SolidEntity* fixed, int16_t kind) {
    auto* constraint = new AssemblyConstraint;
    constraint->SetKind(kind);
    CreateLink(moving, constraint, kLinkConstraint, 0, kLinkOwned);
    CreateLink(fixed, constraint, kLinkConstraint, 0, kLinkDependent);
    drawing.AddEntity(constraint);
    return constraint;
}

// The handedness of the body: the determinant of the normals of the faces that faced +x, +y and +z on the
// moving part; 1 after rotations and moves, -1 after a mirror.
double Handedness(SolidEntity* placed, SolidEntity* moving) {
    Vec3 normals[3];
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        Vec3 point;
        if (!AcisEvalEntityFace(placed, FaceFacing(moving, axes[i]), kMiddle.x, kMiddle.y, point, normals[i]))
            return 0;
    }
    return Dot(Cross(normals[0], normals[1]), normals[2]);
}

// A mate of the moving part's bottom face onto the fixed part's top.
AssemblyConstraint* MateBottomOnTop(EntityList& drawing, SolidEntity* moving, SolidEntity* fixed) {
    AssemblyConstraint* constraint = Constrain(drawing, moving, fixed, kConstraintMate);
    constraint->SetFirstReference(FaceFacing(moving, Vec3{0, 0, -1}), kMiddle.x, kMiddle.y);
    constraint->SetSecondReference(FaceFacing(fixed, Vec3{0, 0, 1}), kMiddle.x, kMiddle.y);
    return constraint;
}

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.z, b.z, 1e-6);
}

TEST_F(AssemblyConstraintTest, MateAndAlignPutTheMovingFaceOnTheFixedPlane) {
    // The fixed block's top lies at z = 2; the moving block stands apart, 1 x 2 x 3, so that a turn shows.
    struct Case {
        const char* what;
        int16_t kind;
        Vec3 movingNormal;
        double offset;
        bool onlyMoved;
    };
    const Case cases[] = {
        {"faces already facing, offset 2", kConstraintMate, {0, 0, -1}, 2, true},
        {"faces pointing the same way turn over", kConstraintMate, {0, 0, 1}, 0, false},
        {"side face turned down, offset 2", kConstraintMate, {1, 0, 0}, 2, false},
        {"align of faces already parallel", kConstraintPlanarAlign, {0, 0, 1}, 0, true},
        {"align of a side face", kConstraintPlanarAlign, {0, -1, 0}, 0, false},
    };
    auto* fixed = new BlockSolid(Vec3{0, 0, 0}, 4, 4, 2);
    auto* moving = new BlockSolid(Vec3{10, 5, 0}, 1, 2, 3);
    drawing.AddEntity(fixed);
    drawing.AddEntity(moving);
    const int32_t fixedTop = FaceFacing(fixed, Vec3{0, 0, 1});
    ASSERT_NE(fixedTop, -1);
    const Vec3 before = Centroid(moving);
    const double volume = BodyVolume(moving);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t movingFace = FaceFacing(moving, c.movingNormal);
        ASSERT_NE(movingFace, -1);
        AssemblyConstraint* constraint = Constrain(drawing, moving, fixed, c.kind);
        constraint->SetFirstReference(movingFace, kMiddle.x, kMiddle.y);
        constraint->SetSecondReference(fixedTop, 1000.25, 1000.75);
        constraint->SetOffset(c.offset);
        ASSERT_EQ(constraint->Recompute(), 1);

        Vec3 point, normal;
        ASSERT_TRUE(AcisEvalEntityFace(constraint, movingFace, kMiddle.x, kMiddle.y, point, normal));
        EXPECT_NEAR(point.z, 2 + c.offset, 1e-6);
        EXPECT_NEAR(normal.z, c.kind == kConstraintMate ? -1 : 1, 1e-6);
        // A turn is a rotation, never a mirror.
        EXPECT_NEAR(BodyVolume(constraint), volume, 1e-6);
        EXPECT_NEAR(Handedness(constraint, moving), 1, 1e-6);
        const Vec3 after = Centroid(constraint);
        if (c.onlyMoved) {
            EXPECT_NEAR(after.x, before.x, 1e-6);
            EXPECT_NEAR(after.y, before.y, 1e-6);
        }
        // The moving part itself never moves.
        ExpectNear(Centroid(moving), before);
    }
}

TEST_F(AssemblyConstraintTest, AxialAlignKeepsThePartTheWayItPoints) {
    auto* fixed = new CylinderSolid(Vec3{0, 0, 0}, Vec3{0, 0, 4}, 1, 1);
    // Pointing down, its axis tilted a little off the fixed one's, beside it.
    auto* moving = new CylinderSolid(Vec3{6, 2, 0}, Vec3{6.3, 2, -3}, 0.5, 0.5);
    drawing.AddEntity(fixed);
    drawing.AddEntity(moving);
    AssemblyConstraint* constraint = Constrain(drawing, moving, fixed, kConstraintAxialAlign);
    constraint->SetFirstReference(CylindricalFace(moving), 0, 0);
    constraint->SetSecondReference(CylindricalFace(fixed), 0, 0);
    ASSERT_EQ(constraint->Recompute(), 1);

    Vec3 point, direction;
    double r1 = 0, r2 = 0;
    ASSERT_EQ(AcisGetFaceGeometry(constraint, constraint->refId1, &point, &direction, &r1, &r2, nullptr),
              kFaceCone);
    EXPECT_NEAR(point.x, 0, 1e-6);
    EXPECT_NEAR(point.y, 0, 1e-6);
    EXPECT_NEAR(direction.z, -1, 1e-6);
    // Still hanging below its base: not turned over onto the fixed axis's way.
    EXPECT_LT(Centroid(constraint).z, -1);
}

TEST_F(AssemblyConstraintTest, APlanarFaceForAnAxisOrCentreFailsAndChangesNothing) {
    auto* fixed = new CylinderSolid(Vec3{0, 0, 0}, Vec3{0, 0, 4}, 1, 1);
    auto* moving = new BlockSolid(Vec3{10, 0, 0}, 1, 1, 1);
    drawing.AddEntity(fixed);
    drawing.AddEntity(moving);
    AssemblyConstraint* constraint = MateBottomOnTop(drawing, moving, fixed);
    ASSERT_EQ(constraint->Recompute(), 1);
    const Vec3 placed = Centroid(constraint);
    for (int16_t kind : {kConstraintAxialAlign, kConstraintCentreAlign}) {
        SCOPED_TRACE(kind);
        constraint->SetKind(kind);
        // The moving part's planar face, then the fixed part's.
        constraint->SetSecondReference(CylindricalFace(fixed), 0, 0);
        EXPECT_EQ(constraint->Recompute(), 0);
        constraint->SetFirstReference(CylindricalFace(moving), 0, 0);
        constraint->SetSecondReference(FaceFacing(fixed, Vec3{0, 0, 1}), 0, 0);
        EXPECT_EQ(constraint->Recompute(), 0);
        ExpectNear(Centroid(constraint), placed);
        constraint->SetFirstReference(FaceFacing(moving, Vec3{0, 0, -1}), kMiddle.x, kMiddle.y);
    }
}

TEST_F(AssemblyConstraintTest, UnknownKindsKeepTheirBodyWhereItIs) {
    auto* fixed = new BlockSolid(Vec3{0, 0, 0}, 2, 2, 2);
    auto* moving = new BlockSolid(Vec3{10, 0, 0}, 1, 1, 1);
    drawing.AddEntity(fixed);
    drawing.AddEntity(moving);
    AssemblyConstraint* constraint = MateBottomOnTop(drawing, moving, fixed);
    ASSERT_GT(constraint->Regenerate(), 0);
    const Vec3 placed = Centroid(constraint);
    for (int16_t kind : {0, 7}) {
        SCOPED_TRACE(kind);
        constraint->SetKind(kind);
        EXPECT_GT(constraint->Regenerate(), 0);
        ExpectNear(Centroid(constraint), placed);
    }
    // Without a body there is nothing to stand on.
    AssemblyConstraint* empty = Constrain(drawing, moving, fixed, 0);
    EXPECT_EQ(empty->Regenerate(), 0);
}

TEST_F(AssemblyConstraintTest, ConstraintLinksMoveOnlyToPlainSolids) {
    auto* fixed = new BlockSolid(Vec3{0, 0, 0}, 2, 2, 2);
    auto* moving = new BlockSolid(Vec3{10, 0, 0}, 1, 1, 1);
    drawing.AddEntity(fixed);
    drawing.AddEntity(moving);
    AssemblyConstraint* constraint = Constrain(drawing, moving, fixed, kConstraintMate);
    auto* other = new AssemblyConstraint;
    drawing.AddEntity(other);
    for (int subtype : {200, 201, 202, 203, 204, 205}) {
        auto* pattern = new SolidEntity;
        pattern->attributes.subtype = uint8_t(subtype);
        drawing.AddEntity(pattern);
        TransferConstraintLinks(fixed, pattern, 0);
        EXPECT_EQ(FindLinkNode(constraint, pattern, kLinkConstraint), nullptr) << subtype;
    }
    TransferConstraintLinks(fixed, other, 0);
    EXPECT_EQ(FindLinkNode(constraint, other, kLinkConstraint), nullptr);
    DrawingEntity* second = nullptr;
    ASSERT_TRUE(FindLinkedFrom(constraint->links, kLinkConstraint, 2, &second));
    EXPECT_EQ(second, fixed);

    auto* replacement = new BlockSolid(Vec3{0, 0, 0}, 2, 2, 3);
    drawing.AddEntity(replacement);
    TransferConstraintLinks(fixed, replacement, 0);
    EXPECT_EQ(FindLinkNode(constraint, fixed, kLinkConstraint), nullptr);
    EXPECT_EQ(FindLinkNode(fixed, constraint, kLinkConstraint), nullptr);
    DrawingEntity* first = nullptr;
    ASSERT_TRUE(FindLinkedFrom(constraint->links, kLinkConstraint, 1, &first));
    EXPECT_EQ(first, moving);
    ASSERT_TRUE(FindLinkedFrom(constraint->links, kLinkConstraint, 2, &second));
    EXPECT_EQ(second, replacement);
}

// The id of the solid's circular edge whose centre lies at the height.
int32_t CircleEdgeAt(SolidEntity* solid, double z) {
    DynArray ids(sizeof(int32_t), 10);
    AcisCollectIds(solid, kIdEdges, &ids);
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(ids.At(i));
        Vec3 centre, normal;
        double radius = 0, sweep = 0;
        if (AcisCircleEdgeById(solid, id, &centre, &radius, &sweep, &normal) &&
            std::fabs(centre.z - z) < 1e-6)
            return id;
    }
    return -1;
}

TEST_F(AssemblyConstraintTest, ConnectMovesAnEdgePointOntoASphereCentre) {
    auto* fixed = new SphereSolid(Vec3{5, 5, 5}, 1);
    auto* moving = new CylinderSolid(Vec3{0, 0, 0}, Vec3{0, 0, 2}, 1, 1);
    drawing.AddEntity(fixed);
    drawing.AddEntity(moving);
    DynArray sphereFaces(sizeof(int32_t), 10);
    AcisCollectIds(fixed, kIdFaces, &sphereFaces);
    ASSERT_GT(sphereFaces.GetCount(), 0);
    const int32_t sphere = *static_cast<const int32_t*>(sphereFaces.At(0));
    const int32_t topEdge = CircleEdgeAt(moving, 2);
    ASSERT_NE(topEdge, -1);
    AssemblyConstraint* connect = Constrain(drawing, moving, fixed, kConstraintConnect);
    connect->SetSecondReference(sphere, 0, 1);

    // Only the reference mode the connect command sets is accepted.
    connect->SetFirstReference(topEdge, 0, 0);
    EXPECT_EQ(connect->Recompute(), 0);
    connect->SetReferenceMode(1);
    // v at most 0.5: the circle's centre goes onto the sphere's centre.
    ASSERT_EQ(connect->Recompute(), 1);
    ExpectNear(Centroid(connect), Vec3{5, 5, 4});
    // v above 0.5: the curve's point at u does (its start, on the circle), so the axis passes one radius
    // from the centre. (u, v) = (0, 1) would name a sphere face instead.
    connect->SetFirstReference(topEdge, 0, 0.75);
    ASSERT_EQ(connect->Recompute(), 1);
    const Vec3 centre = Centroid(connect);
    EXPECT_NEAR(std::hypot(centre.x - 5, centre.y - 5), 1, 1e-6);
    EXPECT_NEAR(centre.z, 4, 1e-6);
}

TEST_F(AssemblyConstraintTest, InsertPutsAPegOnTheAxisAndItsEndOnTheFace) {
    auto* fixed = new CylinderSolid(Vec3{0, 0, 0}, Vec3{0, 0, 4}, 1, 1);
    auto* peg = new CylinderSolid(Vec3{10, 3, 0}, Vec3{10.5, 3, 2}, 0.5, 0.5);
    drawing.AddEntity(fixed);
    drawing.AddEntity(peg);
    AssemblyConstraint* insert = Constrain(drawing, peg, fixed, kConstraintInsert);
    insert->paramValues[5] = CylindricalFace(peg);
    insert->paramValues[6] = CylindricalFace(fixed);
    // The peg's base (its normal along the peg's axis, pointing away) onto the fixed cylinder's top.
    Vec3 axis = Vec3{-0.5, 0, -2};
    axis.Normalize(axis);
    insert->SetFirstReference(FaceFacing(peg, axis), kMiddle.x, kMiddle.y);
    insert->SetSecondReference(FaceFacing(fixed, Vec3{0, 0, 1}), kMiddle.x, kMiddle.y);
    insert->SetOffset(0.25);
    ASSERT_EQ(insert->Recompute(), 1);
    ExpectNear(Centroid(insert), Vec3{0, 0, 4 + 0.25 + std::hypot(0.5, 2) / 2});
    // The references are the caller's again afterwards.
    int32_t id = 0;
    double u = 0, v = 0;
    insert->GetFirstReference(&id, &u, &v);
    EXPECT_EQ(id, FaceFacing(peg, axis));
    EXPECT_EQ(u, kMiddle.x);
}

TEST_F(AssemblyConstraintTest, UndoingALinkTransferGivesTheConstraintBack) {
    UndoList undo;
    gUndoList = &undo;
    auto* fixed = new BlockSolid(Vec3{0, 0, 0}, 2, 2, 2);
    auto* moving = new BlockSolid(Vec3{10, 0, 0}, 1, 1, 1);
    auto* replacement = new BlockSolid(Vec3{0, 0, 0}, 2, 2, 3);
    drawing.AddEntity(fixed);
    drawing.AddEntity(moving);
    drawing.AddEntity(replacement);
    AssemblyConstraint* constraint = MateBottomOnTop(drawing, moving, fixed);
    ASSERT_GT(constraint->Regenerate(), 0);
    undo.InitList(u"Replace");
    TransferConstraintLinks(fixed, replacement, 1);
    undo.CloseList();
    DrawingEntity* second = nullptr;
    ASSERT_TRUE(FindLinkedFrom(constraint->links, kLinkConstraint, 2, &second));
    EXPECT_EQ(second, replacement);
    undo.Undo(1, 0);
    ASSERT_TRUE(FindLinkedFrom(constraint->links, kLinkConstraint, 2, &second));
    EXPECT_EQ(second, fixed);
    EXPECT_EQ(FindLinkNode(constraint, replacement, kLinkConstraint), nullptr);
    drawing.Clear(true);
    gUndoList = nullptr;
}

// The drawing written to a scratch file and read back into the cleared drawing.
bool SaveAndReopen(EntityList& drawing) {
    const std::string name = (std::filesystem::temp_directory_path() / "assembly-reopen.mvu").string();
    const std::u16string path(name.begin(), name.end());
    SetSaveFileVersion(13);
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, path.c_str(), nullptr);
    if (!file)
        return false;
    DrawingFileName written = DrawingFileName::FromPath(path.c_str());
    if (!WriteDrawingFile(written, false, file, kFileBinaryDrawing)) {
        CloseDrawingFile(file, kFileBinaryDrawing);
        return false;
    }
    drawing.Clear(true);
    double version = 0;
    file = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, path.c_str(), &version);
    if (!file)
        return false;
    DrawingFileName read = DrawingFileName::FromPath(path.c_str());
    read.stream = file;
    const bool ok = ReadDrawingEntities(read, kFileBinaryDrawing, nullptr, version, 101, 1, 1);
    CloseDrawingFile(file, kFileBinaryDrawing);
    std::filesystem::remove(name);
    return ok;
}

SolidEntity* SolidAt(EntityList& drawing, int index) {
    int i = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        if (auto* solid = dynamic_cast<SolidEntity*>(node->entity); solid && i++ == index)
            return solid;
    return nullptr;
}

TEST_F(AssemblyConstraintTest, AfterReopeningTheConstrainedPartFollowsItsFixedPart) {
    LayerTree layers{true};
    LayerTree* savedLayers = gLayers;
    gLayers = &layers;
    auto* fixed = new BlockSolid(Vec3{0, 0, 0}, 4, 4, 2);
    auto* moving = new BlockSolid(Vec3{10, 5, 0}, 1, 2, 3);
    drawing.AddEntity(fixed);
    drawing.AddEntity(moving);
    AssemblyConstraint* constraint = Constrain(drawing, moving, fixed, kConstraintMate);
    const int32_t movingFace = FaceFacing(moving, Vec3{1, 0, 0});
    constraint->SetFirstReference(movingFace, kMiddle.x, kMiddle.y);
    constraint->SetSecondReference(FaceFacing(fixed, Vec3{0, 0, 1}), kMiddle.x, kMiddle.y);
    constraint->SetOffset(0.5);
    ASSERT_GT(constraint->Regenerate(), 0);

    ASSERT_TRUE(SaveAndReopen(drawing));
    SolidEntity* fixedAgain = SolidAt(drawing, 0);
    SolidEntity* placed = SolidAt(drawing, 2);
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->attributes.subtype, kAssemblyConstraintSubtype);
    Vec3 point, normal;
    ASSERT_TRUE(AcisEvalEntityFace(placed, movingFace, kMiddle.x, kMiddle.y, point, normal));
    EXPECT_NEAR(point.z, 2.5, 1e-6);

    Transform lift;
    lift.Translate(lift, 0, 0, 1.5);
    lift.SetOrigin(Vec3{0, 0, 1.5});
    lift.SetKind(kTransformTranslation);
    fixedAgain->Transform(2, lift, nullptr);
    EXPECT_EQ(RegenerateDrawing(1), 1);
    ASSERT_TRUE(AcisEvalEntityFace(placed, movingFace, kMiddle.x, kMiddle.y, point, normal));
    EXPECT_NEAR(point.z, 4, 1e-6);
    EXPECT_NEAR(normal.z, -1, 1e-6);
    drawing.Clear(true);
    gLayers = savedLayers;
}

} // namespace
