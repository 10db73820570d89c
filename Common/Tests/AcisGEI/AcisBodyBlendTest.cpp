// Blends between bodies: a surface and a solid united and their seam rounded, cross blends tried concave
// then convex, point radii retried at a tenth of the scale, a round whose radius a curve gives, and forms
// that make nothing.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "BlendTestSupport.h"
#include "Curves/LineEntity.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Blends.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

using AcisBodyBlendTest = AcisEntitiesTest;

constexpr double kBodyPi = 3.14159265358979323846;

// The ring a round of radius r adds at the foot of a pin of radius R standing on a face (Pappus).
double PinFootRing(double r, double R) {
    return (1 - kBodyPi / 4) * r * r * 2 * kBodyPi * (R + r * (10 - 3 * kBodyPi) / (12 - 3 * kBodyPi));
}

FACE* FaceOfType(ENTITY* body, int type) {
    for (ENTITY* f : Faces(body))
        if (static_cast<FACE*>(f)->geometry()->identity(2) == type)
            return static_cast<FACE*>(f);
    return nullptr;
}

// A feature of subtype 236 and form linked to the two entities (link kind 53, first and second).
SolidEntity* BodyBlendOf(DrawingEntity* first, DrawingEntity* second, int form, double radius) {
    auto* feature = new SolidEntity;
    feature->attributes.subtype = 236;
    feature->optionWords[0] = int16_t(form);
    feature->paramValues[0] = radius;
    EXPECT_TRUE(CreateLink(first, feature, 53, 0, 0));
    if (second) {
        EXPECT_TRUE(CreateLink(second, feature, 53, 0, 0));
    }
    return feature;
}

double BodyArea(ENTITY* e) {
    double area = 0, accuracy = 0;
    EXPECT_TRUE(api_ent_area(e, 1e-6, area, accuracy).ok());
    return area;
}

TEST_F(AcisBodyBlendTest, ASurfaceAndASolidAreUnitedAndTheSeamRoundedFirst) {
    // A cap (a pin's side from z = 8 and its top) standing in the block's top.
    auto* block = Own(new SolidEntity);
    AcisAttachBody(block, BoxAt(0, 0, 0, 10, 10, 10), 1);
    BODY* pin = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(5, 5, 8), SPAposition(5, 5, 13), 2, 2, 2, nullptr, pin).ok());
    std::vector<FACE*> kept;
    for (ENTITY* f : Faces(pin))
        if (get_face_box(static_cast<FACE*>(f), nullptr, 1).high().z() > 8.5)
            kept.push_back(static_cast<FACE*>(f));
    BODY* cap = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(int(kept.size()), kept.data(), cap).ok());
    api_del_entity(pin);
    ASSERT_TRUE(api_body_to_2d(cap).ok());
    SurfaceEntity* surface = Holding(cap);
    SolidEntity* feature = Own(BodyBlendOf(block, surface, 1, 0.5));
    // The seam is the cap's side face; the first id names no edge, so a cross blend could not be made.
    feature->refId1 = 987654;
    feature->refId2 = AcisGetId(FaceOfType(AcisGetEntity(surface), CONE_TYPE));
    ASSERT_EQ(RegenerateBlendOrLocalFeature(feature), 1);
    EXPECT_NEAR(Volume(BodyOf(feature)), 1000 + kBodyPi * 4 * 3 + PinFootRing(0.5, 2), 1e-3);

    // With the cap reversed by its flag it closes the pin's inside from below: reversed once, not twice.
    BODY* inward = nullptr;
    ASSERT_EQ(AcisCopyBody(surface, &inward), 1);
    ASSERT_TRUE(api_reverse_body(inward).ok());
    SurfaceEntity* flipped = Holding(inward);
    flipped->reversed = 1;
    SolidEntity* again = Own(BodyBlendOf(block, flipped, 1, 0.5));
    again->refId1 = 987654;
    again->refId2 = AcisGetId(FaceOfType(AcisGetEntity(flipped), CONE_TYPE));
    ASSERT_EQ(RegenerateBlendOrLocalFeature(again), 1);
    EXPECT_NEAR(Volume(BodyOf(again)), 1000 + kBodyPi * 4 * 3 + PinFootRing(0.5, 2), 1e-3);
}

TEST_F(AcisBodyBlendTest, TwoSolidsAreCrossBlendedAtTheirConcaveSeam) {
    auto* block = Own(new SolidEntity);
    AcisAttachBody(block, BoxAt(0, 0, 0, 10, 10, 10), 1);
    auto* pin = Own(new SolidEntity);
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(5, 5, 5), SPAposition(5, 5, 15), 2, 2, 2, nullptr, cylinder)
            .ok());
    AcisAttachBody(pin, cylinder, 1);
    SolidEntity* feature = Own(BodyBlendOf(block, pin, 2, 0.5));
    feature->refId1 = AcisGetId(FaceOfType(AcisGetEntity(pin), CONE_TYPE));
    for (ENTITY* f : Faces(AcisGetEntity(block)))
        if (FaceAtHeight(f, 10))
            feature->refId2 = AcisGetId(f);
    const Vec3 help{7.5, 5, 10.5};
    feature->SetPoints(&help, 1);
    ASSERT_EQ(AcisBodyBlend(feature), 1);
    EXPECT_NEAR(Volume(BodyOf(feature)), 1000 + kBodyPi * 4 * 5 + PinFootRing(0.5, 2), 1e-3);
}

// Two sheets crossing along the y axis: one in z = 0 from x = -5 to `a`, facing +z, one in x = 0 from
// z = -5 to `b`, facing +x.
struct AcisBodyBlendSheets : AcisBodyBlendTest {
    std::pair<SurfaceEntity*, SurfaceEntity*> Sheets(double a, double b) {
        return {Holding(FlatSheet(SPAposition(-5, 0, 0), SPAposition(a, 0, 0), SPAposition(-5, 10, 0))),
                Holding(FlatSheet(SPAposition(0, 0, -5), SPAposition(0, 10, -5), SPAposition(0, 0, b)))};
    }
};

TEST_F(AcisBodyBlendSheets, ACrossBlendIsConcaveFirstThenConvex) {
    struct Case {
        double a, b;
        double kept; // the width of each piece kept beside the round
    } cases[] = {
        // Both sides can be rounded: the concave side (where the normals face) is.
        {3, 3, 3 - 1},
        // The concave side is narrower than the round: the convex side behind the normals is rounded.
        {0.5, 0.5, 5 - 1},
    };
    for (const Case& c : cases) {
        const auto sheets = Sheets(c.a, c.b);
        SolidEntity* feature = Own(BodyBlendOf(sheets.first, sheets.second, 2, 1.0));
        feature->refId1 = AcisGetId(Faces(AcisGetEntity(sheets.first))[0]);
        feature->refId2 = AcisGetId(Faces(AcisGetEntity(sheets.second))[0]);
        ASSERT_EQ(AcisBodyBlend(feature), 1) << c.a;
        EXPECT_EQ(Faces(BodyOf(feature)).size(), 3u) << c.a;
        EXPECT_NEAR(BodyArea(BodyOf(feature)), 2 * c.kept * 10 + kBodyPi / 2 * 10, 1e-5) << c.a;
    }
}

TEST_F(AcisBodyBlendSheets, OnlyTheLastAttemptIsReportedAndTheFeatureKeepsItsBody) {
    // Two blocks apart: no seam either way.
    auto* one = Own(new SolidEntity);
    AcisAttachBody(one, BoxAt(0, 0, 0, 1, 1, 1), 1);
    auto* two = Own(new SolidEntity);
    AcisAttachBody(two, BoxAt(5, 0, 0, 1, 1, 1), 1);
    SolidEntity* feature = Own(BodyBlendOf(one, two, 2, 0.2));
    feature->refId1 = AcisGetId(Faces(AcisGetEntity(one))[0]);
    feature->refId2 = AcisGetId(Faces(AcisGetEntity(two))[0]);
    BODY* old = BoxAt(20, 0, 0, 1, 1, 1);
    AcisAttachBody(feature, old, 1);
    OneReport report;
    EXPECT_EQ(AcisBodyBlend(feature), 0);
    EXPECT_TRUE(report.Came());
    EXPECT_NE(Text(SYS_LastScriptedBox().text).find(u':'), std::u16string::npos);
    EXPECT_EQ(BodyOf(feature), old);
}

int gBodyBlendPolls = 0;

TEST_F(AcisBodyBlendTest, PointRadiiAreRetriedAtATenthUnderLooserResolutions) {
    Blend b(236, 0);
    b.feature.optionWords[0] = 3;
    const int32_t along = EdgeIdAt(&b.base, 5, 0, 10);
    b.AddPoint(1, along, 1, 0);
    b.AddPoint(2, along, 2, 0.5);
    b.AddPoint(3, along, 1, 1);
    const double resabs = SPAresabs, resfit = SPAresfit;
    // Every kernel poll fails until the resolutions are loosened.
    set_acis_interrupt_checker([](const char*) {
        ++gBodyBlendPolls;
        if (SPAresabs < 0.0004)
            sys_error(KERN_OCCT_FAILURE);
    });
    const int16_t made = AcisBodyBlend(&b.feature);
    set_acis_interrupt_checker(AcisInterruptChecker);
    ASSERT_EQ(made, 1);
    EXPECT_GT(gBodyBlendPolls, 0);
    EXPECT_EQ(SPAresabs, resabs);
    EXPECT_EQ(SPAresfit, resfit);
    const double volume = Volume(BodyOf(&b.feature));
    EXPECT_LT(volume, 1000 - RoundLoss(1, 10) - 0.1);
    EXPECT_GT(volume, 1000 - RoundLoss(2, 10) + 0.1);
}

TEST_F(AcisBodyBlendTest, OtherFormsMakeNothingAndShowNothing) {
    for (int form : {4, 0, 7}) {
        Blend b(236, 0);
        b.feature.optionWords[0] = int16_t(form);
        b.AddEdgeAt(5, 0, 10, 1.0);
        MarkBoxes();
        EXPECT_EQ(RegenerateBlendOrLocalFeature(&b.feature), 0) << form;
        EXPECT_TRUE(NoBoxSinceMark()) << form;
        EXPECT_EQ(BodyOf(&b.feature), nullptr) << form;
    }
    // Point radii without a base solid: nothing tried.
    SolidEntity orphan;
    orphan.attributes.subtype = 236;
    orphan.optionWords[0] = 3;
    MarkBoxes();
    EXPECT_EQ(AcisBodyBlend(&orphan), 0);
    EXPECT_TRUE(NoBoxSinceMark());
}

TEST_F(AcisBodyBlendTest, ACurveGivesTheRadiusAlongTheEdge) {
    struct Case {
        double start, end;
        double volume, tolerance;
    } cases[] = {
        {1, 1, 1000 - RoundLoss(1, 10), 1e-3},
        // From 1 to 2 along the edge: about the mean of the squares.
        {1, 2, 1000 - (1 - kBodyPi / 4) * 10 * 7 / 3, 0.05},
    };
    for (const Case& c : cases) {
        Blend b(236, 0);
        b.feature.optionWords[0] = 6;
        b.feature.refId1 = EdgeIdAt(&b.base, 5, 0, 10);
        // The line's x runs along the edge from its start to its end, its y is the radius there.
        LineEntity law(Vec3{0, c.start, 0}, Vec3{4, c.end, 0});
        ASSERT_TRUE(CreateLink(&law, &b.feature, 53, 0, 0));
        bs3_curve spline = nullptr;
        ASSERT_EQ(AcisCurveToSpline(&law, &spline), 1);
        bs3_curve_delete(spline);
        ASSERT_EQ(AcisBodyBlend(&b.feature), 1) << c.end;
        EXPECT_NEAR(Volume(BodyOf(&b.feature)), c.volume, c.tolerance) << c.end;
    }
    // An edge id the base no longer has: nothing, and nothing shown.
    Blend gone(236, 0);
    gone.feature.optionWords[0] = 6;
    gone.feature.refId1 = 987654;
    LineEntity law(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    ASSERT_TRUE(CreateLink(&law, &gone.feature, 53, 0, 0));
    MarkBoxes();
    EXPECT_EQ(AcisBodyBlend(&gone.feature), 0);
    EXPECT_TRUE(NoBoxSinceMark());
}

} // namespace
