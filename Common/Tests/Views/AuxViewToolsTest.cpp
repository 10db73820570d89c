// The auxiliary view tools' shared operations: the next label after the callouts, the placement
// constraint, the model view made from two sheet corners, the frame moves and resizes that placing and
// editing share, section lines 10 % beyond the cut, and the detail view's scale and box. The callouts'
// letters need the fonts of a running application.
#include "Views/AuxViewTools.h"

#include "Drafting/DimensionStyle.h"
#include "Drafting/SectionLineDimension.h"
#include "Drafting/TextEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Platform/QtApp.h"
#include "ViewTestSupport.h"
#include "Views/AuxViewEditing.h"
#include "Views/AuxViewEntity.h"
#include "Views/ChangeViewDialog.h"

#include <cmath>
#include <memory>

namespace {

class AuxViewToolsTest : public ViewFixture {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        ViewFixture::SetUp();
        // The sheet seen head-on: 10 pixels a unit, the origin at pixel (200, 150).
        Aim(window, Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 400, 300);
        window.SetViewWindow(Vec3{-20, -15, -1000}, Vec3{20, 15, 1000});
        gWindowView = gCurrentView = &window;
        savedDrawing = gDrawing;
        gDrawing = &drawing;
        gAppState->activeAuxView = nullptr;
    }
    void TearDown() override {
        gAppState->activeAuxView = nullptr;
        drawing.Clear(true);
        gDrawing = savedDrawing;
        ViewFixture::TearDown();
    }
    // A callout of the subtype labelled `label`, in the drawing.
    DimensionEntity* AddCallout(int subtype, const char16_t* label, bool erased = false) {
        auto* d = new SectionLineDimension(gDefaultDimStyle);
        d->attributes.subtype = uint8_t(subtype);
        d->SetSubText(0, label);
        if (erased)
            d->attributes.erased = 2;
        drawing.AddEntity(d);
        return d;
    }
    AuxViewEntity* AddModelView(double x0, double y0, double x1, double y1) {
        const Vec3 corners[2] = {Vec3{x0, y0, 0}, Vec3{x1, y1, 0}};
        AuxViewEntity* view = CreateModelView(corners);
        drawing.AddEntity(view);
        return view;
    }

    ViewRecord window;
    EntityList drawing;
    EntityList* savedDrawing = nullptr;
};

TEST_F(AuxViewToolsTest, PlacementConstraintsHoldTheCursorToTheirAxisOrLine) {
    struct Case {
        Vec3 constraint;
        int32_t x, y, ex, ey;
    };
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    const Case cases[] = {
        {{0, 0, 0}, 37, 81, 37, 81},   // free
        {{1, 0, 0}, 37, 81, 10, 81},   // vertical movement: x stays the last one
        {{0, 1, 0}, 37, 81, 37, 20},   // horizontal movement: y stays the last one
        {{c30, s30, 0}, 100, 0, 0, 0}, // along 30 degrees up from the start (0, 0) in screen terms
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        ConstrainPlacement(c.constraint, 0, 0, 10, 20, x, y);
        if (c.constraint.x == c30) {
            // The closest point on the line through the start with screen direction (cos, -sin).
            const double t = 100 * c30;
            EXPECT_EQ(x, int32_t(t * c30));
            EXPECT_EQ(y, int32_t(-t * s30));
        } else {
            EXPECT_EQ(x, c.ex);
            EXPECT_EQ(y, c.ey);
        }
    }
    EXPECT_EQ(PlacementCode(Vec3{1, 0, 0}).y, 1.0); // a horizontal direction is the horizontal code
    EXPECT_EQ(PlacementCode(Vec3{0, 1, 0}).x, 1.0);
}

TEST_F(AuxViewToolsTest, AModelViewIsAFramedFrontViewOfTheDraggedCorners) {
    AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->attributes.subtype, kAuxModelView);
    EXPECT_EQ(view->settings.scale, 1.0);
    EXPECT_EQ(view->settings.flatten, 1);
    ExpectNear(view->settings.sheetNormal, Vec3{0, 0, -1}, "sheet normal along the window's view");
    ASSERT_EQ(view->pointCount, 2);
    ExpectNear(view->points[0], Vec3{-5, 4, 0}, "first corner");
    ExpectNear(view->points[1], Vec3{3, -2, 0}, "second corner");
    ViewRecord* own = view->settings.ownView;
    ASSERT_NE(own, nullptr);
    ExpectNear(own->eye, Vec3{0, -500, 0}, "front eye");
    ExpectNear(own->up, Vec3{0, 0, 1}, "front up");
    EXPECT_EQ(std::u16string(view->GetNameText().Text()), std::u16string(Text(566).Text()));
    // The frame on screen: 10 pixels a unit about (200, 150).
    // The frame on screen: 10 pixels a unit about (200, 150), to the pixel.
    EXPECT_NEAR(own->SMinX, 150, 1);
    EXPECT_NEAR(own->SMaxX, 230, 1);
    EXPECT_NEAR(own->SMinY, 110, 1);
    EXPECT_NEAR(own->SMaxY, 170, 1);
}

TEST_F(AuxViewToolsTest, FrameMovesKeepTheirAxisAndResizesKeepTheOppositeCorner) {
    struct Case {
        int mode;
        int dx, dy;
        Vec3 first, second; // the corners afterwards
    };
    const Case cases[] = {
        {9, 30, -20, {-5, 6, 0}, {3, 0, 0}},   // top side: only up and down
        {10, 30, -20, {-2, 4, 0}, {6, -2, 0}}, // right side: only sideways
        {13, 30, -20, {-2, 6, 0}, {6, 0, 0}},  // free
        {1, 20, -10, {-3, 5, 0}, {3, -2, 0}},  // top-left handle: the bottom-right corner stays
        {6, 10, 50, {-5, 4, 0}, {4, -2, 0}},   // right handle: only the right side
    };
    for (const Case& c : cases) {
        drawing.Clear(true);
        AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
        ASSERT_NE(view, nullptr);
        MoveAuxViewFrame(view, 100, 100, 100 + c.dx, 100 + c.dy, c.mode);
        // Moves are exact; a resize puts the corners on the pixels of the frame (0.1 units a pixel).
        const double tolerance = c.mode >= 9 ? 1e-9 : 0.1 + 1e-9;
        for (int i = 0; i < 2; ++i) {
            const Vec3& want = i == 0 ? c.first : c.second;
            EXPECT_NEAR(view->points[i].x, want.x, tolerance) << c.mode << " corner " << i;
            EXPECT_NEAR(view->points[i].y, want.y, tolerance) << c.mode << " corner " << i;
        }
    }
}

TEST_F(AuxViewToolsTest, AProjectedViewTurnsAQuarterAboutTheSourcesScreenAxisOnItsSide) {
    // The front view (screen right +X, up +Z), the copy dropped on each side of it.
    struct Case {
        int dx, dy;  // the copy's frame moved by these pixels (y down)
        Vec3 eyeDir; // the copy's line of sight from the origin to its eye
        Vec3 up;
    };
    const Case cases[] = {
        {100, -20, {1, 0, 0}, {0, 0, 1}},   // right and a little up: +90 degrees about screen up
        {-100, 0, {-1, 0, 0}, {0, 0, 1}},   // left: -90 about screen up
        {0, -100, {0, 0, 1}, {0, 1, 0}},    // above: -90 about screen right, looking down from the top
        {0, 100, {0, 0, -1}, {0, -1, 0}},   // below: +90 about screen right
        {100, -100, {0, -1, 0}, {0, 0, 1}}, // at 45 degrees: no turn
    };
    for (const Case& c : cases) {
        drawing.Clear(true);
        AuxViewEntity* source = AddModelView(-5, 4, 3, -2);
        ASSERT_NE(source, nullptr);
        auto* copy = AsAuxView(source->Duplicate(nullptr));
        drawing.AddEntity(copy);
        MoveAuxViewFrame(copy, 0, 0, c.dx, c.dy, 13);
        copy->UpdateScreenFrame();
        OrientProjectedView(source, copy);
        const ViewRecord* own = copy->settings.ownView;
        Vec3 d = own->eye - own->ref;
        d = (1.0 / d.Length()) * d;
        ExpectNear(d, c.eyeDir, "line of sight");
        Vec3 up = own->up;
        up = (1.0 / up.Length()) * up;
        ExpectNear(up, c.up, "up");
    }
}

TEST_F(AuxViewToolsTest, APointIsInAViewOnlyWhileTheSheetIsSeenHeadOn) {
    AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
    ASSERT_NE(view, nullptr);
    view->UpdateScreenFrame();
    EXPECT_TRUE(IsPointInActiveView(view, 190, 140));
    EXPECT_FALSE(IsPointInActiveView(view, 240, 140)) << "right of the frame";
    // A sheet direction a rounding error off the window's own still counts as head-on.
    view->settings.sheetNormal = Vec3{1e-9, 0, -1};
    EXPECT_TRUE(IsPointInActiveView(view, 190, 140));
    // Turned away, the window no longer shows the view's frame where the box says.
    Aim(window, Vec3{0, -100, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 400, 300);
    EXPECT_FALSE(IsPointInActiveView(view, 190, 140));
}

TEST_F(AuxViewToolsTest, ResizingAViewOfScaleTwoChangesItsWindowByTwiceTheFrame) {
    AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
    ASSERT_NE(view, nullptr);
    view->settings.scale = 2;
    view->UpdateScreenFrame();
    MoveAuxViewFrame(view, 0, 0, 0, 0, 6); // the window as the frame gives it now
    const double was = view->settings.windowXMax - view->settings.windowXMin;
    ViewRecord* own = view->settings.ownView;
    const double frameGrowth = 20 / own->xScale; // the right side 20 pixels out, in view-plane units
    MoveAuxViewFrame(view, 230, 150, 250, 150, 6);
    const double now = view->settings.windowXMax - view->settings.windowXMin;
    EXPECT_NEAR(now - was, 2 * frameGrowth, 1e-6);
}

TEST_F(AuxViewToolsTest, LabelsFollowTheHighestCalloutAndRunOnPastZ) {
    struct Case {
        std::vector<std::u16string> labels;
        const char16_t* expected;
    };
    const Case cases[] = {
        {{}, u"A"},           {{u"A"}, u"B"},
        {{u"A", u"C"}, u"D"}, // gaps are never filled
        {{u"Z"}, u"AA"},      {{u"Z", u"AB"}, u"AC"},
        {{u"AZ"}, u"BA"},     {{u"B", u"long", u"7"}, u"C"}, // only labels of capital letters count
    };
    for (const Case& c : cases) {
        drawing.Clear(true);
        int subtype = 99;
        for (const std::u16string& l : c.labels)
            AddCallout(subtype++ > 102 ? 99 : subtype - 1, l.c_str());
        NextViewLabel();
        EXPECT_EQ(std::u16string(gViewLabel.Text()), std::u16string(c.expected)) << c.labels.size();
    }
}

TEST_F(AuxViewToolsTest, ErasedCalloutsAndOtherDimensionsDoNotCount) {
    AddCallout(100, u"F", true);
    AddCallout(50, u"K");
    AddCallout(101, u"B");
    NextViewLabel();
    EXPECT_EQ(std::u16string(gViewLabel.Text()), u"C");
}

TEST_F(AuxViewToolsTest, SectionLinesRunTenPercentBeyondTheCut) {
    AuxViewEntity* parent = AddModelView(-10, 10, 10, -10);
    ASSERT_NE(parent, nullptr);
    gAppState->activeAuxView = parent;
    parent->UpdateScreenFrame();
    const Vec3 points[2] = {Vec3{0, 0, 0}, Vec3{0, 0, 0}};
    Vec3 right, up;
    gViewLabel = String(u"A");
    AuxViewEntity* view = CreateSectionView(0, points, &right, &up);
    ASSERT_NE(view, nullptr);
    drawing.AddEntity(view);
    EXPECT_EQ(view->attributes.subtype, kAuxSectionView);
    EXPECT_EQ(view->settings.directionMode, 0);
    ASSERT_EQ(view->pointCount, 4);
    // A vertical cut: the second point one screen-up from the first.
    ExpectNear(view->points[3] - view->points[2], up, "cut direction");
    CreateSectionLine(parent, view, 0);
    DimensionEntity* line = nullptr;
    for (EntityListNode* n = drawing.head; n; n = n->next)
        if (n->entity->Kind() == kDimensionKind)
            line = static_cast<DimensionEntity*>(n->entity);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->attributes.subtype, 100);
    ASSERT_EQ(line->pointCount, 3);
    // The parent's frame inset by 20 pixels gives the cut's ends; the line runs 10 % beyond each.
    ViewRecord* own = parent->settings.ownView;
    Vec3 top, bottom;
    own->ScreenToWorld(own->SMinX + 20, own->SMinY + 20, &top.x, &top.y, &top.z);
    own->ScreenToWorld(own->SMinX + 20, own->SMaxY - 20, &bottom.x, &bottom.y, &bottom.z);
    const double cut = std::fabs(top.z - bottom.z);
    const Vec3 e0 = line->points[0], e1 = line->points[2];
    EXPECT_NEAR((e1 - e0).Length(), 1.2 * cut, 1e-6);
    ExpectNear(line->points[1], 0.5 * (e0 + e1), "midpoint");
    EXPECT_EQ(std::u16string(line->GetSubEntity(0)->GetText()), u"A");
    EXPECT_EQ(std::u16string(line->GetSubEntity(1)->GetText()), u"A");
}

TEST_F(AuxViewToolsTest, ADetailViewTakesTheFactorTimesItsParentsScale) {
    AuxViewEntity* parent = AddModelView(-10, 10, 10, -10);
    ASSERT_NE(parent, nullptr);
    gAppState->activeAuxView = parent;
    parent->UpdateScreenFrame();
    gDetailScaleFactor = 2.0;
    const Vec3 circle[2] = {Vec3{0, 0, 0}, Vec3{1, 0, 0}};
    AuxViewEntity* view = CreateDetailView(circle);
    ASSERT_NE(view, nullptr);
    drawing.AddEntity(view);
    EXPECT_EQ(view->attributes.subtype, kAuxDetailView);
    EXPECT_EQ(view->settings.scale, 2.0);
    ASSERT_EQ(view->pointCount, 4);
    ExpectNear(view->points[2], circle[0], "centre");
    ExpectNear(view->points[3], circle[1], "rim point");
    // The circle's box (radius 1 seen at scale 1) enlarged twice by the factor and twice by the scale.
    const double width = std::fabs(view->points[1].x - view->points[0].x);
    EXPECT_NEAR(width, 2 * 2 * 2.0, 0.2);
}

TEST(ChangeViewRows, CodesAndRowsMapBothWays) {
    // Code 1, unknown codes and the separator's 90 preselect row 0; named views count on from 100.
    const int32_t codes[][2] = {{1, 0},  {4, 1},   {2, 2},   {5, 3},   {3, 4},   {6, 5},   {31, 7}, {30, 8},
                                {35, 9}, {34, 10}, {33, 11}, {32, 12}, {37, 13}, {36, 14}, {38, 15}};
    for (const auto& c : codes) {
        EXPECT_EQ(ChangeViewRowOfCode(c[0]), c[1]) << c[0];
        EXPECT_EQ(ChangeViewCodeOfRow(c[1]), c[0]) << c[1];
    }
    for (int32_t code : {0, 7, 90, 99, 100, -5})
        EXPECT_EQ(ChangeViewRowOfCode(code), 0) << code;
    EXPECT_EQ(ChangeViewCodeOfRow(6), 90);
    EXPECT_EQ(ChangeViewCodeOfRow(16), 100);
    EXPECT_EQ(ChangeViewCodeOfRow(17), 101);
}

} // namespace
