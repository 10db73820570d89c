// Blend sheets between two entities: form 1 binds the whole blended body, form 0 the new faces all as one
// sheet; a solid gives only its stored face; the help point picks the side; resolutions come back and only
// the last attempt is reported.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "BlendTestSupport.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Blends.h"

#include <cmath>

namespace {

constexpr double kSheetPi = 3.14159265358979323846;

double SheetArea(ENTITY* e) {
    double area = 0, accuracy = 0;
    EXPECT_TRUE(api_ent_area(e, 1e-6, area, accuracy).ok());
    return area;
}

struct AcisBlendSheetTest : AcisEntitiesTest {
    // Two sheets crossing along the y axis, one in z = 0 (x from -5 to 5), one in x = 0 (z from -5 to 5),
    // facing +z and +x, and a blend sheet of radius 1 between them with the help point given.
    DrawingEntity* first = nullptr;
    DrawingEntity* second = nullptr;
    SurfaceEntity* sheet = nullptr;

    void Make(int16_t form, const Vec3* help) {
        first = Holding(FlatSheet(SPAposition(-5, 0, 0), SPAposition(5, 0, 0), SPAposition(-5, 10, 0)));
        second = Holding(FlatSheet(SPAposition(0, 0, -5), SPAposition(0, 10, -5), SPAposition(0, 0, 5)));
        sheet = Holding(nullptr);
        sheet->attributes.subtype = 30;
        sheet->optionA = form;
        sheet->paramValues[0] = 1.0;
        EXPECT_TRUE(CreateLink(first, sheet, 69, 0, 0));
        EXPECT_TRUE(CreateLink(second, sheet, 69, 0, 0));
        if (help) {
            // Two stored points whose midpoint is the help point.
            const Vec3 points[2] = {*help + Vec3{0, -1, 0}, *help + Vec3{0, 1, 0}};
            sheet->SetPoints(points, 2);
        }
    }
};

// Where the middle of the body's box lies.
Vec3 BoxMiddle(ENTITY* e) {
    SPAposition mid;
    if (is_FACE(e))
        mid = get_face_box(static_cast<FACE*>(e), nullptr, 1).mid();
    else
        mid = get_body_box(static_cast<BODY*>(e), nullptr, 1).mid();
    return Vec3{mid.x(), mid.y(), mid.z()};
}

TEST_F(AcisBlendSheetTest, FormOneBindsTheWholeBlendedBodyOnTheHelpPointsSide) {
    struct Case {
        Vec3 help;
        double x, z; // the side the round lies on
    } cases[] = {{{2, 5, 2}, 1, 1}, {{-2, 5, 2}, -1, 1}, {{-2, 5, -2}, -1, -1}};
    for (const Case& c : cases) {
        Make(1, &c.help);
        ASSERT_EQ(AcisMakeBlendSheet(first, second, sheet), 1);
        BODY* body = BodyOf(sheet);
        ASSERT_EQ(Faces(body).size(), 3u);
        EXPECT_NEAR(SheetArea(body), 2 * 4 * 10 + kSheetPi / 2 * 10, 1e-5);
        for (ENTITY* f : Faces(body)) {
            const Vec3 m = BoxMiddle(f);
            EXPECT_GT(m.x * c.x, -1e-9) << c.help.x << " " << c.help.z;
            EXPECT_GT(m.z * c.z, -1e-9) << c.help.x << " " << c.help.z;
        }
        // Double-sided, as every sheet result.
        EXPECT_EQ(static_cast<FACE*>(Faces(body)[0])->sides(), DOUBLE_SIDED);
    }
}

TEST_F(AcisBlendSheetTest, FormZeroBindsTheNewFacesAsOneSheet) {
    const Vec3 help{2, 5, 2};
    Make(0, &help);
    ASSERT_GT(sheet->Regenerate(), 0);
    BODY* body = BodyOf(sheet);
    ASSERT_EQ(Faces(body).size(), 1u);
    EXPECT_NEAR(SheetArea(body), kSheetPi / 2 * 10, 1e-5);
    const Vec3 m = BoxMiddle(body);
    EXPECT_GT(m.x, 0);
    EXPECT_GT(m.z, 0);
    // The inputs are left as they were.
    EXPECT_EQ(Faces(AcisGetEntity(first)).size(), 1u);
    EXPECT_NEAR(SheetArea(AcisGetEntity(second)), 100, 1e-6);
}

TEST_F(AcisBlendSheetTest, SeveralNewFacesAreBoundTogether) {
    // A block rounded along two edges: two faces without ids.
    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 10, 10, 10), 1);
    BODY* body = nullptr;
    ASSERT_EQ(AcisCopyBody(&block, &body), 1);
    ENTITY_LIST edges;
    edges.add(EdgeAt(body, 5, 0, 10));
    edges.add(EdgeAt(body, 5, 10, 0));
    ASSERT_TRUE(api_blend_edges(edges, 1.0).ok());
    SurfaceEntity* holder = Holding(nullptr);
    ASSERT_EQ(AcisAttachNewFaces(body, holder), 1);
    ASSERT_EQ(Faces(BodyOf(holder)).size(), 2u);
    EXPECT_NEAR(SheetArea(BodyOf(holder)), 2 * kSheetPi / 2 * 10, 1e-5);
    api_del_entity(body);
}

TEST_F(AcisBlendSheetTest, ASolidGivesOnlyItsStoredFace) {
    // The block's top and a sheet standing on it across its middle, reaching into it.
    auto* block = Own(new SolidEntity);
    AcisAttachBody(block, BoxAt(0, 0, 0, 10, 10, 10), 1);
    first = block;
    second = Holding(FlatSheet(SPAposition(5, 0, 5), SPAposition(5, 10, 5), SPAposition(5, 0, 15)));
    sheet = Holding(nullptr);
    sheet->attributes.subtype = 30;
    sheet->optionA = 1;
    sheet->paramValues[0] = 1.0;
    for (ENTITY* f : Faces(AcisGetEntity(block)))
        if (FaceAtHeight(f, 10))
            sheet->paramValues[2] = AcisGetId(f);
    const Vec3 points[2] = {{7, 4, 12}, {7, 6, 12}};
    sheet->SetPoints(points, 2);
    ASSERT_EQ(AcisMakeBlendSheet(first, second, sheet), 1);
    BODY* body = BodyOf(sheet);
    // The top's piece on the help point's side, the standing sheet's upper piece and the round.
    ASSERT_EQ(Faces(body).size(), 3u);
    EXPECT_NEAR(SheetArea(body), (5 - 1) * 10 + (5 - 1) * 10 + kSheetPi / 2 * 10, 1e-5);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(block))), 1000, 1e-9);
}

TEST_F(AcisBlendSheetTest, WithOneStoredPointTheBlendIsAskedWithoutAHelpPoint) {
    Make(1, nullptr);
    const Vec3 one{2, 5, 2};
    sheet->SetPoints(&one, 1);
    ASSERT_EQ(AcisMakeBlendSheet(first, second, sheet), 1);
    // The normals (+z and +x) choose the side alone.
    for (ENTITY* f : Faces(BodyOf(sheet))) {
        const Vec3 m = BoxMiddle(f);
        EXPECT_GT(m.x, -1e-9);
        EXPECT_GT(m.z, -1e-9);
    }
}

TEST_F(AcisBlendSheetTest, SheetsThatDoNotMeetAreReportedOnceAndTheResolutionsComeBack) {
    first = Holding(FlatSheet(SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(0, 1, 0)));
    second = Holding(FlatSheet(SPAposition(5, 0, 5), SPAposition(6, 0, 5), SPAposition(5, 1, 5)));
    sheet = Holding(nullptr);
    sheet->attributes.subtype = 30;
    sheet->paramValues[0] = 0.2;
    const double resabs = SPAresabs, resfit = SPAresfit;
    OneReport report;
    EXPECT_EQ(AcisMakeBlendSheet(first, second, sheet), 0);
    EXPECT_TRUE(report.Came());
    EXPECT_EQ(SPAresabs, resabs);
    EXPECT_EQ(SPAresfit, resfit);
    EXPECT_EQ(BodyOf(sheet), nullptr);
}

TEST_F(AcisBlendSheetTest, PickPointNormalGivesTheNearestFacesPointAndNormal) {
    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 10, 10, 10), 1);
    Vec3 point{0, 0, 0}, normal{0, 0, 0};
    ASSERT_EQ(PickPointNormal(&block, Vec3{3, 4, 12}, &point, &normal), 1);
    EXPECT_NEAR(PointDistance(point, Vec3{3, 4, 10}), 0, 1e-9);
    EXPECT_NEAR(normal.z, 1, 1e-9);
    SolidEntity empty;
    EXPECT_EQ(PickPointNormal(&empty, Vec3{0, 0, 0}, &point, &normal), 0);
}

} // namespace
