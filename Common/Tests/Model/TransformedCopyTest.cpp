// Transformed copies: the copy's subtype, points and link, reading back and composing the stored
// transform, when a copy may be made, and the text naming its transform.
#include "Model/TransformedCopy.h"

#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "TestEntity.h"

#include <gtest/gtest.h>

namespace {

// A kind that can be duplicated through a transform.
class CopyableEntity : public TestEntity {
public:
    explicit CopyableEntity(int kind) : TestEntity(kind) {}
    // Makes a new entity of the same kind with the same points, and moves those points only when a
    // transform is given; null gives an unmoved duplicate. The result is not put in any list here.
    DrawingEntity* Duplicate(const ::Transform* transform) override {
        auto* copy = new CopyableEntity(attributes.kind);
        copy->SetPoints(points, pointCount);
        if (transform)
            TransformPoints(copy->pointCount, copy->points, *transform);
        return copy;
    }
};

// The offset goes into the matrix and, separately, into the origin, and the kind is set by hand.
// The tests read all three back, so they have to agree.
Transform Translation(double x, double y, double z) {
    Transform t;
    t.Translate(t, x, y, z);
    t.SetKind(kTransformTranslation);
    t.SetOrigin(Vec3{x, y, z});
    return t;
}

class TransformedCopyTest : public ::testing::Test {
protected:
    // Every entity starts with the single point (1, 2, 3), which the expected coordinates below
    // build on. It goes into the list directly because fx.Add would make a plain TestEntity,
    // without the Duplicate above.
    CopyableEntity* Add(int kind) {
        auto* entity = new CopyableEntity(kind);
        Vec3 p{1, 2, 3};
        entity->SetPoints(&p, 1);
        fx.list.AddEntity(entity);
        return entity;
    }
    // The return value of MakeTransformedCopy is dropped, so a caller learns the outcome only from
    // the pointer, which starts as null.
    DrawingEntity* CopyOf(DrawingEntity* source, const Transform& t) {
        DrawingEntity* copy = nullptr;
        MakeTransformedCopy(source, copy, t, kLinkDependent, true);
        return copy;
    }

    DrawingFixture fx;
};

TEST_F(TransformedCopyTest, APointCopyKeepsItsPointAndASolidCopyHasNone) {
    DrawingEntity* point = CopyOf(Add(8), Translation(1, 0, 0));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->attributes.subtype, kPointCopySubtype);
    ASSERT_EQ(point->pointCount, 1);
    // The source point has x = 1 and the translation adds 1.
    EXPECT_DOUBLE_EQ(point->points[0].x, 2);

    CopyableEntity* solid = Add(4);
    DrawingEntity* copy = CopyOf(solid, Translation(1, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->attributes.subtype, kSolidCopySubtype);
    EXPECT_EQ(copy->pointCount, 0);

    Transform stored;
    DrawingEntity* source = nullptr;
    // One call returns the kind and fills in both the stored transform and the source.
    EXPECT_EQ(GetCopyTransformKind(copy, &stored, &source), kTransformTranslation);
    EXPECT_EQ(source, solid);
    EXPECT_DOUBLE_EQ(stored.m[3][0], 1);
    EXPECT_NE(FindLinkNode(solid, copy, kLinkCopy), nullptr);
}

TEST_F(TransformedCopyTest, AnEntityThatIsNoCopyAnswersTheIdentity) {
    CopyableEntity* plain = Add(4);
    // Starts away from the identity, so the check below passes only if the call overwrites it.
    Transform t = Translation(5, 5, 5);
    GetCopyTransform(t, plain);
    EXPECT_EQ(t.kind, kTransformIdentity);
    EXPECT_EQ(GetCopyTransformKind(plain, nullptr, nullptr), 0);
    EXPECT_EQ(UpdateCopyTransform(plain, Translation(1, 0, 0)), 0);
}

TEST_F(TransformedCopyTest, TranslationsComposeIntoOneTranslation) {
    DrawingEntity* copy = CopyOf(Add(15), Translation(1, 2, 3));
    // The offsets add up: x 1 + 10 = 11, y 2 + 20 = 22, z 3 + 30 = 33, in the origin as well as in
    // row 3 of the matrix.
    ASSERT_EQ(UpdateCopyTransform(copy, Translation(10, 20, 30)), 1);
    Transform stored;
    GetCopyTransform(stored, copy);
    EXPECT_EQ(stored.kind, kTransformTranslation);
    EXPECT_DOUBLE_EQ(stored.origin.x, 11);
    EXPECT_DOUBLE_EQ(stored.origin.z, 33);
    EXPECT_DOUBLE_EQ(stored.m[3][1], 22);
}

TEST_F(TransformedCopyTest, AGeneralTransformIntoAnIdentityTakesItsKind) {
    for (int16_t kind : {kTransformGeneral, kTransformAlign}) {
        DrawingEntity* copy = CopyOf(Add(15), Transform());
        Transform delta;
        delta.m[0][0] = 2;
        delta.SetKind(kind);
        UpdateCopyTransform(copy, delta);
        EXPECT_EQ(GetCopyTransformKind(copy, nullptr, nullptr), kind);
    }
    // Over a stored translation the general kind is not kept: the result is the align kind, unlike
    // the identity case above.
    DrawingEntity* moved = CopyOf(Add(15), Translation(1, 0, 0));
    Transform general;
    general.SetKind(kTransformGeneral);
    UpdateCopyTransform(moved, general);
    EXPECT_EQ(GetCopyTransformKind(moved, nullptr, nullptr), kTransformAlign);
}

TEST_F(TransformedCopyTest, ATranslatedCopyIsNotCopiedAgainByATranslation) {
    DrawingEntity* copy = CopyOf(Add(4), Translation(1, 0, 0));
    EXPECT_EQ(CanTransformCopy(copy, Translation(0, 1, 0)), 0);
    Transform rotation;
    rotation.SetCoordinateRotation(3, 30);
    EXPECT_EQ(CanTransformCopy(copy, rotation), 1);
    EXPECT_EQ(CanTransformCopy(Add(9), rotation), 0);
    // A plain surface agrees only when something was made from it.
    CopyableEntity* surface = Add(15);
    EXPECT_EQ(CanTransformCopy(surface, rotation), 0);
    // The new entity and its link are all that changes between the two calls, and they turn the
    // answer from 0 to 1.
    CreateLink(Add(9), surface, 40, 0, kLinkDependent);
    EXPECT_EQ(CanTransformCopy(surface, rotation), 1);
}

TEST_F(TransformedCopyTest, AnAssociativeCopyReplacesTheSelection) {
    CopyableEntity* solid = Add(4);
    solid->attributes.selected = 1;
    DrawingEntity* out = nullptr;
    ASSERT_EQ(MakeAssociativeCopy(solid, out, Translation(0, 0, 1), true, false, 1), 1);
    ASSERT_NE(out, solid);
    EXPECT_EQ(out->attributes.selected, 1);
    EXPECT_EQ(solid->attributes.selected, 0);
    EXPECT_NE(fx.list.FindNode(out), nullptr);

    DrawingEntity* curve = Add(9);
    // On refusal the result is 0 and out is set to the source itself, replacing the copy it still
    // held from the call above.
    EXPECT_EQ(MakeAssociativeCopy(curve, out, Translation(0, 0, 1), false, false, 1), 0);
    EXPECT_EQ(out, curve);
}

TEST_F(TransformedCopyTest, ACopyByScalingIsDescribedAsScaled) {
    String folder;
    folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
    StringTable* saved = gStringTable;
    // Has to be in place before the description and the StringRef lookup below. The checks that
    // follow are EXPECTs, which carry on after a failure, so the old table is still put back.
    gStringTable = new StringTable(u"Strings_English", folder);
    Transform scaling;
    scaling.ScaleUniform(scaling, 2);
    scaling.SetKind(kTransformScaling);
    scaling.SetScale(2);
    DrawingEntity* copy = CopyOf(Add(15), scaling);
    String text;
    DescribeCopyTransform(copy, text);
    EXPECT_TRUE(text.Equals(StringRef(3971).GetString()));
    // Without this, two empty strings would pass the comparison above.
    EXPECT_FALSE(text.IsEmpty());
    delete gStringTable;
    gStringTable = saved;
}

} // namespace
