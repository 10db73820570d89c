// The point tools: points spread along a curve (one at the start for a count of 1), a typed count clamped
// with a beep that rebuilds the last set only while the tool's undo step is the newest, face-grid counts
// refused below 2, and clicks on layer buttons that step the work layer unless Ctrl is held.
#include "Curves/PointTools.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Curves/PointTool.h"
#include "Model/LayerTree.h"
#include "Platform/SysSound.h"
#include "ToolFixture.h"
#include "Views/ViewRecord.h"

namespace {

class PointToolsTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        gPointCurves.clear();
        gPointsPerCurve = 5;
        line = new LineEntity(Vec3{0, 0, 0}, Vec3{8, 0, 0});
        drawing.AddEntity(line);
    }
    void TearDown() override {
        gPointCurves.clear();
        ToolFixture::TearDown();
    }
    // The plain points in the drawing that are not deleted.
    std::vector<Vec3> PlainPoints() const {
        std::vector<Vec3> found;
        for (EntityListNode* node = drawing.head; node; node = node->next) {
            DrawingEntity* e = node->entity;
            if (e->Kind() == 8 && e->attributes.subtype == kPointPlain && !e->IsErased() && e->points)
                found.push_back(e->points[0]);
        }
        return found;
    }
    static void TypeCount(const char16_t* text) {
        String texts[kPromptFields];
        texts[0] = String(text);
        PointCountTyped(texts, nullptr, 0, 0);
    }

    LineEntity* line = nullptr;
};

TEST_F(PointToolsTest, ACountOfOnePutsOnePointAtTheCurvesStart) {
    gPointCurves = {line};
    ASSERT_EQ(MakePointsAlongCurves(gPointCurves, 1, u"Points"), 1);
    const std::vector<Vec3> points = PlainPoints();
    ASSERT_EQ(points.size(), 1u);
    ExpectPoint(points[0], Vec3{0, 0, 0});
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(PointToolsTest, TypingThreeHundredBeepsAndRebuildsTheLastCurvesWith255Points) {
    gPointCurves = {line};
    MakePointsAlongCurves(gPointCurves, 5, u"Points");
    ASSERT_EQ(PlainPoints().size(), 5u);
    const int beeps = SYS_BeepCount();
    TypeCount(u"300");
    EXPECT_EQ(SYS_BeepCount(), beeps + 1);
    EXPECT_EQ(gPointsPerCurve, 255);
    const std::vector<Vec3> points = PlainPoints();
    ASSERT_EQ(points.size(), 255u) << "the five earlier points are taken back";
    ExpectPoint(points.back(), Vec3{8, 0, 0});
    EXPECT_EQ(undo.CountGroups(), 1);
    TypeCount(u"0");
    EXPECT_EQ(gPointsPerCurve, 1);
    EXPECT_EQ(PlainPoints().size(), 1u);
}

TEST_F(PointToolsTest, ATypedCountLeavesAnotherCommandsUndoStepAlone) {
    gPointCurves = {line};
    MakePointsAlongCurves(gPointCurves, 5, u"Points");
    // Another step after the tool's own: the count must not take it back.
    auto* other = new LineEntity(Vec3{0, 5, 0}, Vec3{3, 5, 0});
    drawing.AddEntity(other);
    BeginUndo(u"Line");
    other->RecordUndo(4, 0);
    EndUndo();
    TypeCount(u"3");
    EXPECT_FALSE(other->IsErased());
    EXPECT_EQ(PlainPoints().size(), 5u);
    EXPECT_EQ(undo.CountGroups(), 2);
    EXPECT_EQ(gPointsPerCurve, 3);
}

TEST_F(PointToolsTest, ATypedCountSkipsACurveDeletedSince) {
    auto* second = new LineEntity(Vec3{0, 2, 0}, Vec3{4, 2, 0});
    drawing.AddEntity(second);
    gPointCurves = {line, second};
    MakePointsAlongCurves(gPointCurves, 2, u"Points");
    ASSERT_EQ(PlainPoints().size(), 4u);
    // Deleted by the user: kept only for undo.
    second->attributes.erased = kErasedUndoable;
    TypeCount(u"3");
    EXPECT_EQ(PlainPoints().size(), 3u);
    EXPECT_EQ(gPointCurves.size(), 1u);
}

TEST_F(PointToolsTest, FaceGridCountsBelowTwoBeepAndChangeNothing) {
    gGridCountU = gGridCountV = 5;
    const struct {
        const char16_t *u, *v;
        double wantU, wantV;
    } cases[] = {{u"1", u"4", 5, 5}, {u"3", u"0", 5, 5}, {u"3", u"4", 3, 4}};
    for (const auto& c : cases) {
        String texts[kPromptFields];
        texts[0] = String(c.u);
        texts[1] = String(c.v);
        const int beeps = SYS_BeepCount();
        GridCountTyped(texts, nullptr, 0, 0);
        EXPECT_EQ(SYS_BeepCount(), beeps + (c.wantU == 5 ? 1 : 0));
        EXPECT_EQ(gGridCountU, c.wantU);
        EXPECT_EQ(gGridCountV, c.wantV);
    }
}

// A layer button at the origin of a view of 10 pixels an inch, the origin at pixel (200, 200).
TEST_F(PointToolsTest, AClickNearALayerButtonStepsTheWorkLayerUnlessCtrlIsHeld) {
    LayerTree layers(false);
    LayerTree* savedLayers = gLayers;
    gLayers = &layers;
    String first(u"One"), second(u"Two");
    const uint16_t one = layers.CreateLayer(&first, kRootLayer, false);
    const uint16_t two = layers.CreateLayer(&second, kRootLayer, false);
    layers.SetWorkLayer(one);
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 400, 400);
    view.SetViewWindow(Vec3{-20, -20, 0}, Vec3{20, 20, 0});
    ViewRecord* savedView = gCurrentView;
    gCurrentView = &view;
    const Vec3 at{0, 0, 0};
    auto* button = new PointEntity(&at);
    button->attributes.subtype = kPointNextLayer;
    button->SetLayer(one);
    drawing.AddEntity(button);
    int32_t x = 0, y = 0;
    view.WorldToScreen(0, 0, 0, &x, &y);

    EXPECT_EQ(HandleMarkerClick(x + 30, y), 0) << "30 pixels across is outside the button";
    EXPECT_EQ(HandleMarkerClick(x, y + 10), 0);
    state.ctrlTime = 5;
    EXPECT_EQ(HandleMarkerClick(x, y), 0) << "a Ctrl click is an ordinary point";
    EXPECT_EQ(layers.GetWorkLayer(), one);
    state.ctrlTime = 0;
    EXPECT_EQ(HandleMarkerClick(x + 29, y - 9), 1);
    EXPECT_EQ(layers.GetWorkLayer(), two);
    EXPECT_NE(gCommandState, 0) << "the running tool ends";

    gCurrentView = savedView;
    gLayers = savedLayers;
}

} // namespace
