// The conic and ellipse tools: the previews build the curve the picks describe and show none for picks
// that make none, typed fields make or edit the curves in one undo step each, and a typed ellipse that
// cannot be made leaves nothing behind.
#include "Curves/ConicEllipseHooks.h"
#include "Curves/ConicEntity.h"
#include "Curves/ConicTools.h"
#include "Curves/EllipseEntity.h"
#include "Curves/EllipseTools.h"
#include "Platform/SysSound.h"
#include "ToolFixture.h"
#include "UserIo/InputContext.h"
#include "Views/CoordSystem.h"

#include <vector>

namespace {

class ConicEllipseToolsTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        savedPlane = gCurrentCoordSystem;
        gCurrentCoordSystem = &plane;
        gConicRho = 0.707;
    }
    void TearDown() override {
        gLastConic = nullptr;
        gLastEllipse = nullptr;
        gCurrentCoordSystem = savedPlane;
        ToolFixture::TearDown();
    }
    static std::vector<String> Texts(std::initializer_list<double> values) {
        std::vector<String> texts(kPromptFields);
        int i = 0;
        for (double value : values)
            texts[i++].Format(u"%.12g", value);
        return texts;
    }
    int Count() const {
        int count = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            ++count;
        return count;
    }
    // Each pick accepted in turn, then the cursor moved to `cursor`.
    static void Drive(InputContext& context, const std::vector<Vec3>& picks, const Vec3& cursor) {
        for (const Vec3& p : picks) {
            context.points[context.count] = p;
            context.AppendPoint();
            context.callback(&context, p, kPreviewPress);
        }
        context.callback(&context, cursor, kPreviewMove);
    }

    CoordSystem plane;
    CoordSystem* savedPlane = nullptr;
};

} // namespace

TEST_F(ConicEllipseToolsTest, TwoPointEllipsesTakeTheirRadiiFromTheBoxAndShowNoneWhileItIsEmpty) {
    struct Case {
        int cell;
        Vec3 first, corner;
        uint8_t subtype;
        Vec3 centre;
        double major, minor;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, {3, 1, 0}, kEllipseCentreCorner, {0, 0, 0}, 3, 1},
        {1, {0, 0, 0}, {4, 2, 0}, kEllipseCorners, {2, 1, 0}, 2, 1},
    };
    for (const Case& c : cases) {
        InputContext context(2, 2);
        context.callerValue = c.cell;
        context.callback = EllipsePreview;
        Drive(context, {c.first}, Vec3{c.corner.x, c.first.y + 0.00005, 0});
        auto* ellipse = static_cast<EllipseEntity*>(context.previewEntity);
        ASSERT_NE(ellipse, nullptr);
        EXPECT_EQ(ellipse->pointCount, 0) << "no preview while the corner lies on the first point's X line";
        Drive(context, {c.corner}, c.corner);
        EXPECT_EQ(ellipse->attributes.subtype, c.subtype);
        ExpectPoint(ellipse->center, c.centre);
        EXPECT_NEAR(ellipse->GetMajorRadius(), c.major, 1e-9) << c.cell;
        EXPECT_NEAR(ellipse->GetMinorRadius(), c.minor, 1e-9) << c.cell;
        EXPECT_NEAR(gQuickBar->values[3], c.major, 1e-9) << "the fields follow the preview";
        context.previewEntity = nullptr;
        ASSERT_EQ(FinishEllipse(ellipse), 1);
        EXPECT_EQ(gLastEllipse, ellipse);
    }
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(undo.CountGroups(), 2);
    EXPECT_EQ(FinishEllipse(nullptr), 0);
}

TEST_F(ConicEllipseToolsTest, CollinearPicksGiveTheThreePointEllipsesNoPreview) {
    for (int cell : {2, 3, 4}) {
        InputContext context(3, 3);
        context.callerValue = cell;
        context.callback = EllipsePreview;
        Drive(context, {Vec3{0, 0, 0}, Vec3{2, 0, 0}}, Vec3{5, 0, 0});
        auto* ellipse = static_cast<EllipseEntity*>(context.previewEntity);
        ASSERT_NE(ellipse, nullptr);
        EXPECT_EQ(ellipse->pointCount, 0) << cell;
        Drive(context, {}, Vec3{3, 1, 0});
        EXPECT_GT(ellipse->pointCount, 0) << cell;
        delete ellipse;
    }
}

TEST_F(ConicEllipseToolsTest, TypedRadiiEditTheAttachedEllipseOrMakeANewOne) {
    SetPromptEntity(nullptr);
    const auto made = Texts({1, 2, 0, 3, 1});
    EllipseFieldsTyped(made.data(), nullptr, 3, 0);
    ASSERT_EQ(Count(), 1);
    auto* ellipse = static_cast<EllipseEntity*>(drawing.head->entity);
    EXPECT_EQ(ellipse->attributes.subtype, kEllipseCentreCorner);
    ExpectPoint(ellipse->center, Vec3{1, 2, 0});
    EXPECT_NEAR(ellipse->GetMajorRadius(), 3, 1e-9);
    EXPECT_NEAR(ellipse->GetMinorRadius(), 1, 1e-9);
    EXPECT_EQ(undo.CountGroups(), 1);

    AttachEllipseToPromptBar(ellipse);
    const auto edit = Texts({0, 0, 0, 5, 2});
    EllipseFieldsTyped(edit.data(), nullptr, 3, 0);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(undo.CountGroups(), 2) << "the edit is one undo step";
    ExpectPoint(ellipse->center, Vec3{0, 0, 0});
    EXPECT_NEAR(ellipse->GetMajorRadius(), 5, 1e-9);
    EXPECT_NEAR(ellipse->GetMinorRadius(), 2, 1e-9);
    undo.Undo(1, 0);
    ellipse->Regenerate();
    ExpectPoint(ellipse->center, Vec3{1, 2, 0});
    EXPECT_NEAR(ellipse->GetMajorRadius(), 3, 1e-9);
}

TEST_F(ConicEllipseToolsTest, ATypedEllipseThatCannotBeMadeLeavesNothingAndBeeps) {
    SetPromptEntity(nullptr);
    const int beeps = SYS_BeepCount();
    const auto texts = Texts({0, 0, 0, 0, 1});
    EllipseFieldsTyped(texts.data(), nullptr, 3, 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_EQ(SYS_BeepCount(), beeps + 1);
}

TEST_F(ConicEllipseToolsTest, ATypedRhoIsLimitedAndChangesTheAttachedConicInOneUndoStep) {
    const Vec3 points[3] = {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}};
    ConicEntity* conic = MakeConicRho(points, 0.7);
    ASSERT_NE(conic, nullptr);
    drawing.AddEntity(conic);
    AttachConicToPromptBar(conic);
    const auto texts = Texts({0.4});
    ConicRhoTyped(texts.data(), nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(gConicRho, 0.501);
    EXPECT_NEAR(conic->rho, 0.501, 1e-12);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_NEAR(conic->rho, 0.7, 1e-12);
}

TEST_F(ConicEllipseToolsTest, TheFourPointRhoFieldFollowsTheShoulder) {
    ShowConicField(nullptr, 0);
    InputContext context(4, 4);
    context.callback = ConicFourPointPreview;
    Drive(context, {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{2, 2, 0}}, Vec3{2, 0.9, 0});
    auto* conic = static_cast<ConicEntity*>(context.previewEntity);
    ASSERT_NE(conic, nullptr);
    const double near = gQuickBar->values[0];
    EXPECT_NEAR(near, conic->rho, 1e-9);
    Drive(context, {}, Vec3{2, 1.5, 0});
    EXPECT_NEAR(gQuickBar->values[0], conic->rho, 1e-9);
    EXPECT_GT(gQuickBar->values[0], near + 0.1) << "a shoulder nearer the apex is a fuller conic";
    delete conic;
}

TEST_F(ConicEllipseToolsTest, ATwoPointConicEndingOnTheStartTangentIsNoConic) {
    ConicEntity conic;
    EXPECT_EQ(IsTwoPointConicValid(&conic, Vec3{0, 0, 0}, Vec3{5, 0, 0}), 0);
    EXPECT_EQ(IsTwoPointConicValid(&conic, Vec3{0, 0, 0}, Vec3{5, 0.00001, 0}), 0);
    EXPECT_EQ(IsTwoPointConicValid(&conic, Vec3{0, 0, 0}, Vec3{4, 3, 0}), 1);
    InputContext context(2, 2);
    context.callback = ConicTwoPointPreview;
    Drive(context, {Vec3{0, 0, 0}}, Vec3{5, 0, 0});
    auto* preview = static_cast<ConicEntity*>(context.previewEntity);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pointCount, 0);
    delete preview;
}
