// The auxiliary view tools' shared operations: the next label after the callouts, the placement
// constraint, the model view made from two sheet corners, the frame moves and resizes that placing and
// editing share, section lines 10 % beyond the cut, and the detail view's scale and box. The callouts'
// letters need the fonts of a running application.
#include "Views/AuxViewTools.h"

#include "Curves/LineEntity.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/SectionLineDimension.h"
#include "Drafting/TextEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Platform/QtApp.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysFrame.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "ViewTestSupport.h"
#include "Views/AuxView.h"
#include "Views/AuxViewEditing.h"
#include "Views/AuxViewEntity.h"
#include "Views/ChangeViewDialog.h"
#include "Views/NamedViews.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
        SYS_EndScriptedAnswers();
        gCommandState = 0;
        gAppState->activeAuxView = nullptr;
        undo.ClearAll();
        gUndoList = nullptr;
        drawing.Clear(true);
        if (ownFrame) {
            SYS_DestroyFrameWindow();
            SYS_UnregisterWindowClasses();
        }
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

    // A named view of the drawing; CreateView makes it the window's view, which the sheet keeps.
    ViewRecord* AddNamedView(const char16_t* name, Vec3 eye, bool displayed = true) {
        ViewRecord* named = CreateView(eye, Vec3{0, 0, 0}, Vec3{0, 0, 1}, kViewSubtypeSaved, String(name));
        named->attributes.displayed = displayed ? 1 : 0;
        gWindowView = gCurrentView = &window;
        return named;
    }
    // The model line from (10, 0, 10) to (14, 0, 12) pasted into the view: seen from the front it spans
    // 4 by 2 view units about (12, 11).
    LineEntity* PasteLineInto(AuxViewEntity* view) {
        const Vec3 ends[2] = {Vec3{10, 0, 10}, Vec3{14, 0, 12}};
        LineEntity* line = MakeLineEntity(ends, 2);
        line->UpdateExtents(17);
        EntityList clipboard;
        DrawingEntity* entry = line->Duplicate(nullptr);
        entry->sourceId = line->attributes.entityId;
        clipboard.AddEntity(entry);
        // The paste command holds an undo group open around the paste.
        BeginUndo(u"Paste");
        PasteIntoAuxView(view, &clipboard, Transform());
        EndUndo();
        clipboard.Clear(true);
        return line;
    }
    // Dialogs stand over the program's frame window.
    void OpenFrame() {
        if (SYS_FrameExists())
            return;
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        ownFrame = true;
    }
    // Properties chosen from the view menu: `fill` edits the dialog, then `button` is pressed. False when no
    // dialog opened.
    bool EditPropertiesOf(AuxViewEntity* view, int32_t button, std::function<void(DialogBase*)> fill) {
        bool shown = false;
        SYS_ScriptDialogAnswer(button, [&](SysWindow* window) {
            for (DialogBase* dialog : gDialogs)
                if (dialog && dialog->Window() == window) {
                    shown = true;
                    fill(dialog);
                }
        });
        const bool menu = ChooseFromViewMenu(view, 1);
        SYS_EndScriptedAnswers();
        return menu && shown;
    }
    // Recording into the fixture's undo list; without one nothing is recorded.
    void RecordUndo() { gUndoList = &undo; }
    static Vec3 WindowCentre(const AuxViewEntity* view) {
        const AuxViewSettings& s = view->settings;
        return Vec3{(s.windowXMin + s.windowXMax) / 2, (s.windowYMin + s.windowYMax) / 2, 0};
    }
    // The view menu opened on the view's tab, closed with the item.
    bool ChooseFromViewMenu(AuxViewEntity* view, int item) {
        view->UpdateScreenFrame();
        SYS_ScriptMenuAnswer(33 * 256 + item);
        const ViewRecord* own = view->settings.ownView;
        return AuxViewMenuAt(view, own->SMinX + 5, own->SMinY + 5);
    }

    ViewRecord window;
    EntityList drawing;
    EntityList* savedDrawing = nullptr;
    UndoList undo;
    bool ownFrame = false;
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

// The sheet is seen along -z: a rim point is measured from the centre once it is brought across the view,
// so one straight behind the centre is as good as on it.
TEST_F(AuxViewToolsTest, ADetailCircleWhoseRimLiesWithinAHundredThousandthOfItsCentreMakesNothing) {
    AuxViewEntity* parent = AddModelView(-10, 10, 10, -10);
    ASSERT_NE(parent, nullptr);
    gAppState->activeAuxView = parent;
    parent->UpdateScreenFrame();
    const Vec3 centre{1, 2, 0};
    const struct {
        Vec3 rim;
        bool makesDetail;
    } cases[] = {
        {centre, false},
        {centre + Vec3{0.000009, 0, 0}, false},
        {centre + Vec3{0, -0.000007, 0.000007}, false},
        {centre + Vec3{0, 0, 5}, false},
        {centre + Vec3{0.000011, 0, 0}, true},
        {centre + Vec3{0, 0.5, 3}, true},
    };
    for (const auto& c : cases) {
        Vec3 circle[2] = {centre, c.rim};
        EXPECT_EQ(TakeDetailCircle(circle), c.makesDetail) << c.rim.x << " " << c.rim.y << " " << c.rim.z;
        ExpectNear(circle[0], centre, "centre");
        ExpectNear(circle[1], Vec3{c.rim.x, c.rim.y, centre.z}, "rim across the view");
        if (!c.makesDetail)
            continue;
        AuxViewEntity* view = CreateDetailView(circle);
        ASSERT_NE(view, nullptr);
        drawing.AddEntity(view);
        EXPECT_EQ(view->attributes.subtype, kAuxDetailView);
        ASSERT_EQ(view->pointCount, 4);
        ExpectNear(view->points[3], circle[1], "the view's rim point");
    }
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

// What the Change View dialog showed and how it was left, for one run.
struct ChangeViewRun {
    bool shown = false;
    int32_t rows = 0, preselected = -1;
    std::u16string firstNamed;
    std::vector<std::u16string> texts; // of every row
};

// Answers the next Change View dialog: notes its rows and preselection, chooses `row` (none for -1), runs
// `during` with the dialog and presses `button`.
void AnswerChangeView(ChangeViewRun* run, int32_t row, int32_t button,
                      std::function<void(ChangeViewDialog*)> during = nullptr) {
    SYS_ScriptDialogAnswer(button, [=](SysWindow* window) {
        for (DialogBase* dialog : gDialogs) {
            auto* change = dynamic_cast<ChangeViewDialog*>(dialog);
            if (!change || dialog->Window() != window)
                continue;
            run->shown = true;
            SysWindow* list = dialog->FindControl(101)->Window();
            SYS_ComboGetCount(list, &run->rows);
            if (!SYS_ComboGetCurSel(list, &run->preselected, nullptr, 0, nullptr))
                run->preselected = -1;
            for (int32_t i = 0; i < run->rows; ++i) {
                char16_t text[64] = {};
                int32_t length = 0;
                SYS_ComboGetText(list, i, text, 64, &length);
                run->texts.emplace_back(text, size_t(std::max(length, 0)));
            }
            if (run->rows > 16)
                run->firstNamed = run->texts[16];
            if (row >= 0)
                static_cast<ValueControl*>(dialog->FindControl(101))->NativeSelectIndex(row);
            if (during)
                during(change);
        }
    });
}

TEST_F(AuxViewToolsTest, ChangeViewAnswersByTheRowAndTheButton) {
    OpenFrame();
    struct Case {
        const char* what;
        int16_t code;   // passed in
        bool named;     // the drawing has the named views Bench and Deck (and a hidden one)
        int32_t row;    // chosen in the list, -1 none
        int32_t button; // pressed
        bool result;
        int16_t codeOut;
        int32_t preselected;
    };
    const Case cases[] = {
        {"code 1", 1, false, -1, kIdOk, true, 1, 0},
        {"a code without a row", 77, false, -1, kIdOk, true, 1, 0},
        {"Top", 3, false, -1, kIdOk, true, 3, 4},
        {"a pictorial code", 33, false, -1, kIdOk, true, 33, 11},
        {"no code and no row", -1, false, -1, kIdOk, false, -1, -1},
        {"define a view", 5, false, -1, 102, true, -2, 3},
        {"the first named view", -1, true, 16, kIdOk, true, 100, -1},
        {"the second named view", 1, true, 17, kIdOk, true, 101, 0},
        {"a row chosen, then Cancel", 3, false, 2, kIdCancel, false, 3, 4},
    };
    for (const Case& c : cases) {
        views.Clear(true);
        if (c.named) {
            AddNamedView(u"Bench", Vec3{1, 2, 3});
            AddNamedView(u"Hidden", Vec3{3, 2, 1}, false);
            AddNamedView(u"Deck", Vec3{4, 5, 6});
        }
        ChangeViewRun run;
        AnswerChangeView(&run, c.row, c.button);
        int16_t code = c.code;
        const bool result = RunChangeViewDialog(u"Change View", code);
        SYS_EndScriptedAnswers();
        ASSERT_TRUE(run.shown) << c.what;
        EXPECT_EQ(run.rows, c.named ? 18 : 16) << c.what;
        EXPECT_EQ(run.preselected, c.preselected) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(code, c.codeOut) << c.what;
        if (c.named) {
            EXPECT_EQ(run.firstNamed, u"Bench") << c.what;
        }
    }
}

TEST_F(AuxViewToolsTest, ChangeViewRowsShowTheMenuTextsWithoutTheirAccessKeyMarks) {
    OpenFrame();
    views.Clear(true);
    AddNamedView(u"Fore & Aft", Vec3{1, 2, 3});
    ChangeViewRun run;
    AnswerChangeView(&run, -1, kIdCancel);
    int16_t code = 1;
    RunChangeViewDialog(u"Change View", code);
    SYS_EndScriptedAnswers();
    ASSERT_EQ(run.texts.size(), 17u);
    EXPECT_EQ(run.texts[15], u"Dimetric") << "the view menu's \"&Dimetric\"";
    EXPECT_EQ(run.texts[6], u"~") << "the row between the two groups";
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(run.texts[size_t(row)].find(u'&'), std::u16string::npos) << row;
    EXPECT_EQ(run.texts[16], u"Fore & Aft") << "a view's own name is shown as it stands";
}

TEST_F(AuxViewToolsTest, ApplyTurnsTheActiveViewAndNamesItAfterTheChoiceWithTheDialogOpen) {
    OpenFrame();
    AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
    ASSERT_NE(view, nullptr);
    gAppState->activeAuxView = view;
    AddNamedView(u"Bench", Vec3{1, 2, 3});
    ViewRecord* own = view->settings.ownView;
    struct Seen {
        std::u16string name;
        Vec3 sight;
        bool open = false;
    } top, bench;
    auto apply = [&](ChangeViewDialog* dialog, int32_t row, Seen* seen) {
        static_cast<ValueControl*>(dialog->FindControl(101))->NativeSelectIndex(row);
        vekEvent click(kEventButtonClick, 0, dialog->FindControl(103));
        dialog->OnEvent(103, click);
        seen->name = view->GetNameText().Text();
        const Vec3 d = own->ref - own->eye;
        seen->sight = (1.0 / d.Length()) * d;
        seen->open = !dialog->IsEnded();
    };
    ChangeViewRun run;
    AnswerChangeView(&run, -1, kIdCancel, [&](ChangeViewDialog* dialog) {
        apply(dialog, 4, &top);    // Top, a standard view
        apply(dialog, 16, &bench); // the named view
    });
    int16_t code = 2;
    EXPECT_FALSE(RunChangeViewDialog(u"Change View", code)) << "Cancel after Apply";
    ASSERT_TRUE(run.shown);
    Vec3 eye, ref, up;
    ASSERT_TRUE(GetStandardCamera(3, eye, ref, up));
    int topCode = -1;
    uint32_t topName = 0;
    ClassifyCamera(eye, ref, up, topCode, topName);
    EXPECT_EQ(top.name, std::u16string(Text(topName).Text()));
    ExpectNear(top.sight, (1.0 / (ref - eye).Length()) * (ref - eye), "Top's line of sight");
    EXPECT_TRUE(top.open);
    EXPECT_EQ(bench.name, u"Bench");
    ExpectNear(bench.sight, (-1.0 / std::sqrt(14.0)) * Vec3{1, 2, 3}, "the named view's line of sight");
    EXPECT_TRUE(bench.open);
}

TEST_F(AuxViewToolsTest, AnArrowViewMovesAcrossItsArrowOnly) {
    // The parent is a front view: screen right is +X, screen up +Z.
    AuxViewEntity* parent = AddModelView(-10, 10, 10, -10);
    ASSERT_NE(parent, nullptr);
    parent->UpdateScreenFrame();
    struct Case {
        Vec3 along;     // the arrow's direction in the model
        int32_t ex, ey; // where a pointer moved from (10, 20) to (37, 81) is held
    };
    const Case cases[] = {
        {{1, 0, 0}, 10, 81},  // drawn across the screen: the view moves vertically only
        {{-1, 0, 0}, 10, 81}, // the other way round too
        {{0, 0, 1}, 37, 20},  // drawn up the screen: horizontally only
    };
    for (const Case& c : cases) {
        const Vec3 arrow[2] = {Vec3{0, 0, 0}, c.along};
        const Vec3 code = ArrowViewDragDirection(parent, arrow);
        int32_t x = 37, y = 81;
        ConstrainPlacement(code, 10, 20, 10, 20, x, y);
        EXPECT_EQ(x, c.ex) << c.along.x << " " << c.along.z;
        EXPECT_EQ(y, c.ey) << c.along.x << " " << c.along.z;
    }
    // An oblique arrow: a unit screen direction at right angles to it (up-right arrow, up-left movement).
    const Vec3 oblique[2] = {Vec3{0, 0, 0}, Vec3{1, 0, 1}};
    const Vec3 d = ArrowViewDragDirection(parent, oblique);
    EXPECT_NEAR(std::hypot(d.x, d.y), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(d.x), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(d.x * d.y, -0.5, 1e-9) << "the direction runs along the arrow, not across it";
}

TEST_F(AuxViewToolsTest, AProjectedViewsDragKeepsToItsLongerAxisAndATieGoesUp) {
    struct Case {
        int32_t x, y, ex, ey;
    };
    const Case cases[] = {
        {100, -20, 100, 0}, {-30, 50, 0, 50}, {100, -100, 0, -100}, {-7, 7, 0, 7}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        LockToDominantAxis(0, 0, x, y);
        EXPECT_EQ(x, c.ex) << c.x << "," << c.y;
        EXPECT_EQ(y, c.ey) << c.x << "," << c.y;
    }
    // Dropped up and to the right at 45 degrees, the copy goes straight up and looks down from the top.
    AuxViewEntity* source = AddModelView(-5, 4, 3, -2);
    ASSERT_NE(source, nullptr);
    auto* copy = AsAuxView(source->Duplicate(nullptr));
    drawing.AddEntity(copy);
    int32_t x = 100, y = -100;
    LockToDominantAxis(0, 0, x, y);
    MoveAuxViewFrame(copy, 0, 0, x, y, 13);
    copy->UpdateScreenFrame();
    EXPECT_EQ(copy->settings.ownView->SMinX, source->settings.ownView->SMinX);
    OrientProjectedView(source, copy);
    const ViewRecord* own = copy->settings.ownView;
    const Vec3 d = own->eye - own->ref;
    ExpectNear((1.0 / d.Length()) * d, Vec3{0, 0, 1}, "looking down");
    ExpectNear((1.0 / own->up.Length()) * own->up, Vec3{0, 1, 0}, "up");
}

TEST_F(AuxViewToolsTest, PastingIntoAViewLinksCurvesAndCopiesTexts) {
    RecordUndo();
    AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
    ASSERT_NE(view, nullptr);
    LineEntity* line = PasteLineInto(view);
    DynArray curves;
    CollectLinkedFrom(view, kLinkAuxOwnCurve, curves);
    ASSERT_EQ(curves.GetCount(), 1);
    EXPECT_EQ(EntityAt(&curves, 0), line);
    // The first member centres the view on it.
    ExpectNear(WindowCentre(view), Vec3{12, 11, 0}, "centred on the line");

    auto* text = new TextEntity(Vec3{1, 2, 0}, u"Note");
    drawing.AddEntity(text);
    const int groups = undo.CountGroups();
    EntityList clipboard;
    DrawingEntity* entry = text->Duplicate(nullptr);
    entry->sourceId = text->attributes.entityId;
    clipboard.AddEntity(entry);
    BeginUndo(u"Paste");
    PasteIntoAuxView(view, &clipboard, Transform());
    EndUndo();
    clipboard.Clear(true);
    DynArray pasted;
    CollectLinkedTo(view, kLinkAuxPasted, pasted);
    ASSERT_EQ(pasted.GetCount(), 1);
    DrawingEntity* copy = EntityAt(&pasted, 0);
    ASSERT_NE(copy, text) << "the text itself joined the view";
    EXPECT_EQ(copy->attributes.auxViewId, view->attributes.entityId);
    EXPECT_EQ(copy->GetLayer(), view->GetLayer());
    EXPECT_EQ(std::u16string(static_cast<TextEntity*>(copy)->GetText()), u"Note");
    EXPECT_EQ(text->attributes.auxViewId, 0);
    EXPECT_FALSE(text->IsErased());
    EXPECT_EQ(view->CountMembers(), 2);
    // An entry whose entity has gone since it was copied adds nothing.
    EntityList gone;
    entry = text->Duplicate(nullptr);
    entry->sourceId = 987654;
    gone.AddEntity(entry);
    BeginUndo(u"Paste");
    PasteIntoAuxView(view, &gone, Transform());
    EndUndo();
    gone.Clear(true);
    EXPECT_EQ(view->CountMembers(), 2);

    ASSERT_GE(undo.CountGroups(), groups + 1);
    while (undo.CountGroups() > groups)
        undo.Undo(1, 0);
    EXPECT_TRUE(copy->IsErased()) << "undoing the paste takes the copy away";
    EXPECT_FALSE(text->IsErased());
}

TEST_F(AuxViewToolsTest, TheViewMenuCentresFitsTheFrameAndFitsTheScale) {
    OpenFrame();
    RecordUndo();
    // The frame is 8 x 6 units at scale 1; its contents, the line, 4 x 2 about (12, 11).
    struct Case {
        int item;
        double scale;          // afterwards
        double frameW, frameH; // the frame on the sheet afterwards
    };
    const Case cases[] = {
        {4, 1, 8, 6},             // Centre: only the window moves
        {6, 1, 4 * 1.3, 2 * 1.3}, // Fit Frame: the contents and 15 % on each side
        {8, 0.85 * 2, 8, 6},      // Fit Scale: the tighter side, here 8 / 4 against 6 / 2, to 85 %
    };
    for (const Case& c : cases) {
        undo.ClearAll();
        drawing.Clear(true);
        AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
        ASSERT_NE(view, nullptr);
        view->settings.showLabel = 0;
        PasteLineInto(view);
        // Off centre, so that every item has something to mend.
        AuxViewSettings& s = view->settings;
        s.windowXMin += 3, s.windowXMax += 3, s.windowYMin -= 1, s.windowYMax -= 1;
        const double before[4] = {s.windowXMin, s.windowXMax, s.windowYMin, s.windowYMax};
        const int groups = undo.CountGroups();
        ASSERT_TRUE(ChooseFromViewMenu(view, c.item)) << c.item;
        EXPECT_NEAR(s.scale, c.scale, 1e-9) << c.item;
        ExpectNear(WindowCentre(view), Vec3{12, 11, 0}, "the window about the contents");
        EXPECT_NEAR(std::fabs(view->points[1].x - view->points[0].x), c.frameW, 1e-6) << c.item;
        EXPECT_NEAR(std::fabs(view->points[1].y - view->points[0].y), c.frameH, 1e-6) << c.item;
        if (c.item == 8) {
            // What the frame shows: the contents fill 85 % of its width.
            Vec3 a, b;
            view->GetModelWindow(a, b);
            EXPECT_NEAR(std::fabs(b.x - a.x), 4 / 0.85, 1e-6);
        }
        EXPECT_EQ(undo.CountGroups(), groups + 1) << c.item;
        undo.Undo(1, 0);
        EXPECT_NEAR(s.windowXMin, before[0], 1e-9) << "undo of " << c.item;
        EXPECT_NEAR(s.windowYMax, before[3], 1e-9) << "undo of " << c.item;
        EXPECT_NEAR(s.scale, 1, 1e-9) << "undo of " << c.item;
    }
}

TEST_F(AuxViewToolsTest, TheViewMenuOpensOnlyOnItsTwentyByTenTab) {
    OpenFrame();
    AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
    ASSERT_NE(view, nullptr);
    view->UpdateScreenFrame();
    const ViewRecord* own = view->settings.ownView;
    struct Case {
        int32_t x, y;
        bool menu;
    };
    const Case cases[] = {
        {own->SMinX, own->SMinY, true},           {own->SMinX + 20, own->SMinY + 10, true},
        {own->SMinX + 21, own->SMinY + 5, false}, {own->SMinX + 5, own->SMinY + 11, false},
        {own->SMinX - 1, own->SMinY, false},
    };
    for (const Case& c : cases) {
        SYS_ScriptMenuAnswer(0); // dismissed
        EXPECT_EQ(AuxViewMenuAt(view, c.x, c.y), c.menu) << c.x - own->SMinX << "," << c.y - own->SMinY;
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AuxViewToolsTest, PropertiesTakeTheDialogsValuesOnOkAndNothingOnCancel) {
    OpenFrame();
    RecordUndo();
    for (int32_t button : {kIdOk, kIdCancel}) {
        undo.ClearAll();
        drawing.Clear(true);
        AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
        ASSERT_NE(view, nullptr);
        AuxViewSettings& s = view->settings;
        const double xMin = s.windowXMin, xMax = s.windowXMax;
        s.fitFrame = 1;
        s.showFrame = 1;
        ASSERT_TRUE(EditPropertiesOf(view, button, [](DialogBase* dialog) {
            dialog->SetControlText(102, u"Plan");
            dialog->SetControlText(106, u"2");
            dialog->SetControlText(109, u"-4"); // the frame's left side one inch right
            static_cast<CheckBox*>(dialog->FindControl(117))->SetCheck(false); // no frame
        }));
        if (button == kIdCancel) {
            EXPECT_EQ(std::u16string(view->GetNameText().Text()), std::u16string(Text(566).Text()));
            EXPECT_EQ(s.scale, 1.0);
            EXPECT_EQ(s.showFrame, 1);
            EXPECT_EQ(s.windowXMin, xMin);
            EXPECT_NEAR(view->points[0].x, -5, 1e-9);
            EXPECT_EQ(undo.CountGroups(), 0);
            continue;
        }
        EXPECT_EQ(std::u16string(view->GetNameText().Text()), u"Plan");
        EXPECT_EQ(s.scale, 2.0);
        EXPECT_EQ(s.showFrame, 0);
        EXPECT_EQ(s.fitFrame, 0);
        EXPECT_NEAR(s.windowXMin, xMin + 1, 1e-9);
        EXPECT_NEAR(s.windowXMax, xMax, 1e-9);
        EXPECT_NEAR(view->points[0].x, -4, 1e-9);
        EXPECT_NEAR(view->points[1].x, 3, 1e-9);
        EXPECT_EQ(undo.CountGroups(), 1);
        undo.Undo(1, 0);
        EXPECT_EQ(s.scale, 1.0) << "undone";
        EXPECT_EQ(s.showFrame, 1) << "undone";
    }
}

TEST_F(AuxViewToolsTest, APropertiesModeChangeToAShadedModeMakesTheViewOpaqueAndKeepsItsFrame) {
    OpenFrame();
    struct Case {
        int16_t from, to;
        uint8_t opaque; // afterwards; every view starts see-through
    };
    const Case cases[] = {{7, 2, 1}, {2, 5, 1}, {2, 7, 0}};
    for (const Case& c : cases) {
        drawing.Clear(true);
        AuxViewEntity* view = AddModelView(-5, 4, 3, -2);
        ASSERT_NE(view, nullptr);
        AuxViewSettings& s = view->settings;
        s.displayMode = c.from;
        s.needsRefit = 1;
        s.opaque = 0;
        // The see-through box stays checked: only the mode may make the view opaque.
        ASSERT_TRUE(EditPropertiesOf(view, kIdOk, [&](DialogBase* dialog) {
            auto* methods = static_cast<ValueControl*>(dialog->FindControl(104));
            methods->SelectByData(c.to);
            vekEvent changed(kEventListSelChange, 0, methods);
            dialog->OnEvent(104, changed);
        }));
        EXPECT_EQ(s.displayMode, c.to) << c.from << " to " << c.to;
        EXPECT_EQ(s.opaque, c.opaque) << c.from << " to " << c.to;
        EXPECT_EQ(s.needsRefit, 1) << "the refit byte is held only during the regeneration";
        EXPECT_NEAR(view->points[0].x, -5, 1e-9) << c.from << " to " << c.to;
        EXPECT_NEAR(view->points[1].y, -2, 1e-9) << c.from << " to " << c.to;
    }
}

} // namespace
