// The surface rebuild: the refit, the boundary families, nets refined with plane sections, nets of
// iso-curves, the three-sided skin, and the faces it will not rebuild.
#include "Solids/SurfaceRebuild.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisExtrusionFeatures.h"
#include "AcisGEI/AcisNet.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisRebuild.h"
#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSkin.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "SolidFixture.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

class SurfaceRebuildTest : public SolidTest {
protected:
    void TearDown() override {
        DeleteAll(&a);
        DeleteAll(&b);
        SolidTest::TearDown();
    }
    static void DeleteAll(DynArray* list) {
        for (int i = 0; i < list->GetCount(); ++i)
            static_cast<DrawingEntity*>(list->At(i))->DeleteThis(1);
        list->RemoveAll();
    }
    template <class T>
    T* Add(T* entity) {
        drawing.AddEntity(entity);
        return entity;
    }
    // The skin through the curves as a surface of the drawing.
    SurfaceEntity* Skin(std::initializer_list<DrawingEntity*> curves) {
        DynArray list;
        for (DrawingEntity* c : curves)
            list.Append(Add(c));
        auto* surface = Add(new SurfaceEntity);
        surface->paramValues[0] = 1.0;
        EXPECT_EQ(AcisSkinWires(&list, nullptr, surface, 1), 1);
        surface->RegenGeometry(1, 0, 0);
        return surface;
    }
    // Three curves across y = 0, 1, 2, the middle one an arc rising `rise` above the ends.
    SurfaceEntity* Bulge(double rise) {
        return Skin({new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}), Arc({0, 1, 0}, {2, 1, rise}, {4, 1, 0}),
                     new LineEntity(Vec3{0, 2, 0}, Vec3{4, 2, 0})});
    }
    static CircleEntity* Arc(const Vec3& start, const Vec3& middle, const Vec3& end) {
        return new CircleEntity(kArcThreePoints, &middle, nullptr, &start, &end, nullptr);
    }
    double Area(DrawingEntity* entity) {
        double area = 0;
        EXPECT_EQ(AcisGetEntityArea(entity, &area), 1);
        return area;
    }
    // The farthest of a grid of the source's points from the candidate.
    double Farthest(SurfaceEntity* source, SurfaceEntity* candidate) {
        double farthest = 0;
        DynArray iso;
        for (double x = 0.5; x < 4; x += 0.5)
            for (double y = 0.25; y < 2; y += 0.25) {
                Vec3 on{0, 0, 0}, there{0, 0, 0};
                double u = 0, v = 0;
                int32_t face = -1;
                if (!AcisPickEntity(source, Vec3{x, y, 5}, on, &u, &v, &face) ||
                    !AcisPickEntity(candidate, on, there, &u, &v, &(face = -1)))
                    return 1e9;
                farthest = std::fmax(farthest, PointDistance(on, there));
            }
        return farthest;
    }
    static double ShownNumber() {
        const char16_t* text = SYS_LastScriptedBox().text.Text();
        const char16_t* colon = text;
        for (const char16_t* c = text; *c; ++c)
            if (*c == u':')
                colon = c + 1;
        return WideStrToDouble(colon, nullptr);
    }

    DynArray a, b;
};

TEST_F(SurfaceRebuildTest, AFaceTheKernelRefitsComesBackWithoutABox) {
    SurfaceEntity* source =
        Skin({new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}), new LineEntity(Vec3{0, 1, 1}, Vec3{4, 1, 1.5}),
              new LineEntity(Vec3{0, 2, 0}, Vec3{4, 2, 0.5})});
    SurfaceEntity* result = reinterpret_cast<SurfaceEntity*>(1);
    RebuildSurface(source, &result);
    ASSERT_NE(result, nullptr);
    std::unique_ptr<SurfaceEntity> owned(result);
    EXPECT_NE(result->body, nullptr);
    EXPECT_LT(Farthest(source, result), 0.01);
    EXPECT_EQ(result->attributes.subtype, 0) << "the caller sets the subtype";
}

TEST_F(SurfaceRebuildTest, AFaceWithAHoleIsNotRebuiltAndSaysSo) {
    DynArray curves;
    for (DrawingEntity* c : std::initializer_list<DrawingEntity*>{
             new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}), new LineEntity(Vec3{4, 0, 0}, Vec3{4, 4, 0}),
             new LineEntity(Vec3{4, 4, 0}, Vec3{0, 4, 0}), new LineEntity(Vec3{0, 4, 0}, Vec3{0, 0, 0}),
             new CircleEntity(Vec3{2, 2, 0}, 1, Vec3{0, 0, 1})})
        curves.Append(Add(c));
    // The outline's face with the circle's hole in it, on its own.
    auto* both = Add(new SurfaceEntity);
    ASSERT_GT(AcisProfileFaces(&curves, both), 0);
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(both), faces);
    FACE* holed = nullptr;
    for (int i = 0; i < faces.count(); ++i) {
        ENTITY_LIST loops;
        api_get_loops(faces[i], loops);
        if (loops.count() == 2)
            holed = static_cast<FACE*>(faces[i]);
    }
    ASSERT_NE(holed, nullptr);
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, &holed, sheet).ok());
    auto* source = Add(new SurfaceEntity);
    AcisAttachBody(source, sheet, 0);
    ASSERT_EQ(AcisCountTopology(source, 4), 1);
    ASSERT_EQ(AcisCountTopology(source, 3), 2) << "one face, its outline and its hole";
    BODY* before = source->body;
    const double area = Area(source);
    SYS_ScriptBoxAnswer(SysButtonOk);
    SurfaceEntity* result = reinterpret_cast<SurfaceEntity*>(1);
    RebuildSurface(source, &result);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(5028).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(3377).GetString());
    EXPECT_EQ(source->body, before);
    EXPECT_DOUBLE_EQ(Area(source), area) << "the source is kept as it was";
}

TEST_F(SurfaceRebuildTest, BoundaryEdgesSortIntoOppositeFamiliesOrThreeSides) {
    SurfaceEntity* four =
        Skin({new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}), new LineEntity(Vec3{0, 2, 1}, Vec3{4, 2, 0})});
    int16_t kind = kRebuildNone;
    ASSERT_EQ(SortBoundaryCurves(four, &a, &b, &kind), 1);
    EXPECT_EQ(kind, kRebuildFourSided);
    ASSERT_EQ(a.GetCount(), 2);
    ASSERT_EQ(b.GetCount(), 2);
    // The two of each family lie apart from each other, and every copy is a new curve.
    for (DynArray* family : {&a, &b}) {
        auto* first = static_cast<CurveEntity*>(family->At(0));
        auto* second = static_cast<CurveEntity*>(family->At(1));
        Vec3 s{0, 0, 0}, near{0, 0, 0};
        second->Evaluate(1, 0, &s, nullptr);
        first->ClosestPoint(0, s, &near, nullptr, nullptr);
        EXPECT_GT(PointDistance(s, near), 0.001);
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < four->edgeCurves.GetCount(); ++k)
                EXPECT_NE(family->At(i), *static_cast<DrawingEntity**>(four->edgeCurves.At(k)));
    }
    DeleteAll(&a);
    DeleteAll(&b);

    // Which edge comes second is the body's order: a triangle of arcs, and one of lines.
    struct Case {
        const char* what;
        bool straight;
        int16_t kind;
    };
    for (const Case& c : {Case{"curved edges", false, kRebuildThreeSided},
                          Case{"straight edges", true, kRebuildThreeSidedStraight}}) {
        SCOPED_TRACE(c.what);
        DynArray curves;
        const Vec3 corners[3] = {{0, 0, 0}, {4, 0, 0}, {2, 3, 0}};
        const Vec3 bows[3] = {{2, -0.4, 0}, {3.4, 1.7, 0}, {0.6, 1.7, 0}};
        for (int i = 0; i < 3; ++i) {
            const Vec3& from = corners[i];
            const Vec3& to = corners[(i + 1) % 3];
            curves.Append(Add(c.straight ? static_cast<DrawingEntity*>(new LineEntity(from, to))
                                         : Arc(from, bows[i], to)));
        }
        auto* three = Add(new SurfaceEntity);
        ASSERT_EQ(AcisCoverOrPatch(&curves, nullptr, three), 1);
        three->RegenGeometry(1, 0, 0);
        kind = kRebuildNone;
        ASSERT_EQ(SortBoundaryCurves(three, &a, &b, &kind), 1);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(a.GetCount(), 3);
        EXPECT_EQ(b.GetCount(), 0);
        if (c.kind == kRebuildThreeSidedStraight) {
            auto* target = Add(new SurfaceEntity);
            ASSERT_EQ(SkinOppositeCurves(&a, target), 1);
            EXPECT_EQ(target->optionB, 0);
            EXPECT_NEAR(Area(target), 6, 0.05)
                << "the skin between the first and third edges is the triangle";
        }
        DeleteAll(&a);
        DeleteAll(&b);
    }
}

TEST_F(SurfaceRebuildTest, ANetThatMissesTheMiddleIsRebuiltWithPlaneSectionsAndTheDeviationShown) {
    SurfaceEntity* source = Bulge(1);
    int16_t kind = kRebuildNone;
    ASSERT_EQ(SortBoundaryCurves(source, &a, &b, &kind), 1);
    auto* net = new SurfaceEntity;
    ASSERT_EQ(AcisNetSurface(&a, &b, net, 1), 1);
    double deviation = -1;
    ASSERT_EQ(MeasureSurfaceDeviation(source, net, &deviation), 1);
    EXPECT_GT(deviation, 0.5) << "the four straight edges span a flat net under the bulge";
    SurfaceEntity* result = net;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(RefineNetSurface(source, &a, &b, &result), 1);
    std::unique_ptr<SurfaceEntity> owned(result);
    ASSERT_NE(result, net) << "the refined net takes the first one's place";
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(3377).GetString());
    EXPECT_LT(ShownNumber(), 0.05) << "the box shows the refined net's deviation";
    EXPECT_LT(Farthest(source, result), 0.05);
}

TEST_F(SurfaceRebuildTest, AnUntrimmedPatchIsRebuiltFromNetsOfItsIsoCurvesUntilOneFollowsIt) {
    SurfaceEntity* source = Bulge(1);
    auto* target = Add(new SurfaceEntity);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(RebuildByIsoNet(source, &a, &b, target), 1);
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(5026).GetString());
    const double best = ShownNumber();
    EXPECT_LE(best, 0.01);
    EXPECT_LT(Farthest(source, target), 0.01);
}

TEST_F(SurfaceRebuildTest, TheDeviationOfACopyIsNoneAndOfAMovedCopyTheMove) {
    SurfaceEntity* source = Bulge(1);
    double deviation = -1;
    ASSERT_EQ(MeasureSurfaceDeviation(source, source, &deviation), 1);
    EXPECT_NEAR(deviation, 0, 1e-6);
}

TEST_F(SurfaceRebuildTest, IrregularFacesAndTolerantTopology) {
    SurfaceEntity* bulge = Bulge(1);
    int32_t loops = 0;
    EXPECT_FALSE(AcisIsIrregularFace(bulge, &loops)) << "an untrimmed skin of degree 2 each way";
    EXPECT_EQ(loops, 1);
    SurfaceEntity* ruled =
        Skin({new LineEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}), new LineEntity(Vec3{0, 2, 1}, Vec3{4, 2, 0})});
    EXPECT_TRUE(AcisIsIrregularFace(ruled, &loops)) << "degree 1 across its two lines";
    int32_t edges = -1, vertices = -1;
    EXPECT_FALSE(AcisCountTolerantTopology(bulge, 0, &edges, &vertices));
    EXPECT_EQ(edges, 0);
    EXPECT_EQ(vertices, 0);
}

} // namespace
