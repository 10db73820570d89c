// The instance pages: the one instance's transform shown, a changed value composed into the transform on
// its link and rebuilt from the source, undone in one step; zero factors and directions refused.
#include "Dialogs/InstancePages.h"
#include "Dialogs/DisplayPage.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/TransformedCopy.h"
#include "PageTestSupport.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"

#include <cmath>

namespace {

// Makes instances of a unit block through translation, scaling, mirror and rotation transforms,
// edits them on the property pages and checks what was kept. Instance builds the linked copy, Fill
// or Offer puts it on the pages, and Type followed by ApplyChanges carries the edit. Stored reads
// the transform on the link and Centroid the rebuilt solid; the two are separate results, so a
// test that checks both catches a transform stored without a rebuild.
class InstancePagesTest : public PageTest {
protected:
    // A unit block standing on the origin and its instance through the transform.
    SolidEntity* Instance(const Transform& transform) {
        auto* block = Add(new BlockSolid(Vec3{0, 0, 0}, 1, 1, 1));
        DrawingEntity* copy = nullptr;
        MakeTransformedCopy(block, copy, transform, kLinkOwned, true);
        auto* instance = dynamic_cast<SolidEntity*>(copy);
        EXPECT_NE(instance, nullptr);
        // The function returns a value, so a fatal assertion cannot be used here; the test for
        // null keeps a failed copy from being dereferenced, and the caller then gets null.
        if (instance) {
            // Regenerating here lets a test read the centroid before a page has changed anything.
            EXPECT_GT(instance->Regenerate(), 0);
        }
        return instance;
    }
    static Transform Stored(const DrawingEntity* instance) {
        Transform stored;
        GetCopyTransformKind(instance, &stored, nullptr);
        return stored;
    }
    static Vec3 Centroid(SolidEntity* solid) {
        Vec3 centroid;
        return solid->GetCentroid(centroid);
    }
    static void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-6) << what;
        EXPECT_NEAR(a.y, b.y, 1e-6) << what;
        EXPECT_NEAR(a.z, b.z, 1e-6) << what;
    }
};

// The offset goes into the matrix and also into the origin, which is where the translation test
// reads it back. The kind decides which page takes the instance.
Transform Translation(const Vec3& by) {
    Transform t;
    t.Translate(t, by.x, by.y, by.z);
    t.SetOrigin(by);
    t.SetKind(kTransformTranslation);
    return t;
}

// The diagonal holds the three factors, while SetScale gets only the first. The callers pass the
// origin as centre, which needs no offset in the matrix.
Transform Scaling(double sx, double sy, double sz, const Vec3& centre) {
    Transform t;
    t.m[0][0] = sx;
    t.m[1][1] = sy;
    t.m[2][2] = sz;
    t.SetScale(sx);
    t.SetOrigin(centre);
    t.SetKind(kTransformScaling);
    return t;
}

// The rotation is described by its angle in degrees and its axis, which is kept as the x axis; no
// matrix entry is written here.
Transform Turn(double degrees, const Vec3& axis) {
    Transform t;
    t.SetAngle(degrees);
    t.SetXAxis(axis);
    t.SetKind(kTransformRotation);
    return t;
}

TEST_F(InstancePagesTest, ATranslationWithANewYMovesThereAndOneUndoMovesItBack) {
    SolidEntity* instance = Instance(Translation(Vec3{1, 2, 3}));
    EXPECT_EQ(Fill({instance}),
              (std::vector<int32_t>{kInstanceTransPageCode, kDisplayPageCode, kEntDataPageCode}));
    // The block's own centroid is (0, 0, 0.5), so moving it by (1, 2, 3) gives z 3.5.
    ExpectNear(Centroid(instance), Vec3{1, 2, 3.5}, "made");
    Type(2153, u"5");
    dialog->ApplyChanges();
    ExpectNear(Stored(instance).origin, Vec3{1, 5, 3}, "stored translation");
    ExpectNear(Centroid(instance), Vec3{1, 5, 3.5}, "rebuilt");
    ASSERT_EQ(UndoGroups(), 1);
    gUndoList->Undo(1, 0);
    ExpectNear(Stored(instance).origin, Vec3{1, 2, 3}, "undone");
    gUndoList->Redo(1, 0);
    ExpectNear(Stored(instance).origin, Vec3{1, 5, 3}, "redone");
}

TEST_F(InstancePagesTest, ScaleFactorsStayWhenOnlyTheCentreMoves) {
    SolidEntity* instance = Instance(Scaling(2, 3, 4, Vec3{0, 0, 0}));
    auto* page = PageOf<InstanceScaleEditPage>(kInstanceScalePageCode);
    ASSERT_TRUE(Offer(page, {instance}));
    EXPECT_FALSE(page->IsUniform());
    // Edit 2207 is the centre's x. With it at 1, the centroid's x becomes 1 + 2 * (0 - 1) = -1,
    // while z stays 4 * 0.5 = 2.
    Type(2207, u"1");
    dialog->ApplyChanges();
    const Transform stored = Stored(instance);
    EXPECT_NEAR(stored.m[0][0], 2, 1e-12);
    EXPECT_NEAR(stored.m[1][1], 3, 1e-12);
    EXPECT_NEAR(stored.m[2][2], 4, 1e-12);
    ExpectNear(stored.origin, Vec3{1, 0, 0}, "centre");
    // The block's centroid (0, 0, 0.5) scaled about (1, 0, 0).
    ExpectNear(Centroid(instance), Vec3{-1, 0, 2}, "rebuilt");
}

TEST_F(InstancePagesTest, AUniformInstanceShowsOneFactorRowThatScalesAllThree) {
    SolidEntity* instance = Instance(Scaling(2, 2, 2, Vec3{0, 0, 0}));
    auto* page = PageOf<InstanceScaleEditPage>(kInstanceScalePageCode);
    ASSERT_TRUE(Offer(page, {instance}));
    EXPECT_TRUE(page->IsUniform());
    // The page is shown first, since a hidden row proves nothing on a page that is itself hidden.
    page->Show(true, false);
    EXPECT_EQ(Narrow(TextOf(2200)), Narrow(StringRef(873).GetString()));
    EXPECT_FALSE(SYS_IsWindowVisible(dialog->FindControl(2203)->Window()));
    // A negative factor is accepted; the refusal tested below concerns zero.
    Type(2201, u"-3");
    dialog->ApplyChanges();
    const Transform stored = Stored(instance);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(stored.m[i][i], -3, 1e-12) << i;
}

TEST_F(InstancePagesTest, AZeroFactorOrDirectionIsRefusedWithABoxAndChangesNothing) {
    struct Case {
        const char* what;
        Transform made;
        int32_t page;
        std::vector<std::pair<int32_t, const char16_t*>> typed;
        uint32_t text;
    } cases[] = {
        {"scale factor 0", Scaling(2, 3, 4, Vec3{0, 0, 0}), kInstanceScalePageCode, {{2203, u"0"}}, 2387},
        {"mirror normal 0, 0, 0",
         [] {
             // The mirror normal is kept as the x axis. Only its x is nonzero, so one typed 0
             // makes the whole normal zero.
             Transform t;
             t.SetXAxis(Vec3{1, 0, 0});
             t.SetKind(kTransformMirror);
             return t;
         }(),
         kInstanceMirrorPageCode,
         {{2257, u"0"}},
         2389},
        {"rotation axis 0, 0, 0",
         Turn(30, Vec3{0, 0, 1}),
         kInstanceRotatePageCode,
         {{2301, u"45"}, {2313, u"0"}},
         2389},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolidEntity* instance = Instance(c.made);
        ASSERT_TRUE(Offer(dialog->FindPage(c.page), {instance}));
        for (const auto& [id, text] : c.typed)
            Type(id, text);
        // Clearing the list makes the later count of zero speak for ApplyChanges alone, not for
        // steps left by building the instance or by earlier cases.
        gUndoList->ClearAll();
        // The answer has to be waiting before ApplyChanges, because the box opens inside that
        // call.
        SYS_ScriptBoxAnswer(SysButtonOk);
        dialog->ApplyChanges();
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Narrow(StringRef(c.text).GetString()));
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Narrow(StringRef(2388).GetString()));
        EXPECT_EQ(UndoGroups(), 0);
        const Transform stored = Stored(instance);
        // The matrix is compared exactly, without a tolerance, because a refused edit must not
        // even recompute it.
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(stored.m[r][k], c.made.m[r][k]);
        ExpectNear(stored.xAxis, c.made.xAxis, "axis kept");
        // The rotation case also typed a valid angle of 45; reading 30 here shows that the edit is
        // refused as a whole and not field by field.
        EXPECT_EQ(stored.angle, c.made.angle);
    }
}

TEST_F(InstancePagesTest, ARotationAngleTypedInDegreesMinutesAndSecondsIsStoredInDegrees) {
    SolidEntity* instance = Instance(Turn(30, Vec3{0, 0, 1}));
    ASSERT_TRUE(Offer(PageOf<InstanceRotateEditPage>(kInstanceRotatePageCode), {instance}));
    Type(2301, u"12d30'36\"");
    dialog->ApplyChanges();
    // 12 + 30/60 + 36/3600 = 12.51 degrees.
    EXPECT_NEAR(Stored(instance).angle, 12.51, 1e-9);
    ASSERT_EQ(UndoGroups(), 1);
    gUndoList->Undo(1, 0);
    EXPECT_NEAR(Stored(instance).angle, 30, 1e-9);
}

TEST_F(InstancePagesTest, APageShowsExactlyOneInstanceOfItsKind) {
    SolidEntity* first = Instance(Turn(30, Vec3{0, 0, 1}));
    SolidEntity* second = Instance(Turn(60, Vec3{0, 0, 1}));
    EXPECT_EQ(Fill({first}),
              (std::vector<int32_t>{kInstanceRotatePageCode, kDisplayPageCode, kEntDataPageCode}));
    // Both instances are rotations, yet the rotation page drops out as soon as two are selected.
    EXPECT_EQ(Fill({first, second}), (std::vector<int32_t>{kDisplayPageCode, kEntDataPageCode}));
    SolidEntity* moved = Instance(Translation(Vec3{1, 0, 0}));
    EXPECT_FALSE(Offer(dialog->FindPage(kInstanceRotatePageCode), {moved}));
}

} // namespace
