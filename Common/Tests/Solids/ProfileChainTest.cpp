// Profile chaining: which curves close, which form chains, and the sheet with holes that covers them; the
// open-end markers of the closure test; the profile surface rebuilt from its curves.
#include "Solids/ProfileChain.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Model/EntityLink.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDraw.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"
#include "Kernel/Outcome.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace {

// Chains curves into closed profiles, covers them with a sheet and measures the result by its
// faces and area. The curves are made through Keep and stay outside the drawing, so whatever
// appears in the drawing's list during such a test was put there by the chaining or by the test
// itself. List wraps the curves in the DynArray that CheckProfileClosed, SplitIntoChains and
// ChainProfileCurves take, and Faces and Area read the covered surface. TearDown deletes the kept
// curves before the base class clears up, so a curve linked to a surface in the drawing must be
// detached first.
class ProfileChainTest : public SolidTest {
protected:
    void TearDown() override {
        for (DrawingEntity* entity : made)
            delete entity;
        SolidTest::TearDown();
    }
    // Curves that the test owns (not in the drawing), so that they outlive nothing they belong to.
    template <typename Curve>
    Curve* Keep(Curve* curve) {
        made.push_back(curve);
        return curve;
    }
    CircleEntity* Circle(double x, double y, double radius) {
        return Keep(new CircleEntity(Vec3{x, y, 0}, radius, Vec3{0, 0, 1}));
    }
    LineEntity* Line(Vec3 a, Vec3 b) { return Keep(new LineEntity(a, b)); }
    // The rectangle's four sides from the corner (x, y), in order round it.
    std::vector<DrawingEntity*> Rectangle(double x, double y, double w, double h) {
        // The corners run counterclockwise, and the modulo brings the last side back to the first
        // corner. The tests index the sides by this order: 0 bottom, 1 right, 2 top, 3 left.
        const Vec3 c[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
        std::vector<DrawingEntity*> sides;
        for (int i = 0; i < 4; ++i)
            sides.push_back(Line(c[i], c[(i + 1) % 4]));
        return sides;
    }
    // The array holds bare pointers and does not own the curves; they must stay alive as long as
    // the list is used.
    static DynArray List(const std::vector<DrawingEntity*>& entities) {
        DynArray list;
        for (DrawingEntity* e : entities)
            list.Append(e);
        return list;
    }
    static int Faces(SurfaceEntity* surface) {
        ENTITY_LIST faces;
        // A surface without a body counts as 0 faces. A hole does not add a face while a separate
        // loop does, so this number tells a ring (1) from two discs (2).
        if (surface->body)
            api_get_faces(surface->body, faces);
        return faces.count();
    }
    static double Area(SurfaceEntity* surface) {
        double area = 0;
        // -1 can't be mistaken for a real area, so a failed measurement fails the comparison that
        // follows.
        return AcisGetEntityArea(surface, &area) ? area : -1;
    }
    int Erased() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->IsErased() ? 1 : 0;
        return n;
    }

    std::vector<DrawingEntity*> made;
};

TEST_F(ProfileChainTest, ChainsCoverAsOneSheetWithHoles) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vec3, double>> circles; // centre (x, y) and radius
        int chains;
        int faces;
        double area;
    };
    // The chain count takes in each loop, the face count only the outer ones. Areas subtract holes
    // and add separate loops: 4 pi - pi = 3 pi for the ring, pi + 4 pi = 5 pi for two discs, 16 pi
    // - 2 pi = 14 pi for two holes. The inner-first row has its hole off centre by 0.3, so it
    // reaches 1.3 and stays inside the radius of 2.
    const Case cases[] = {
        {"one closed circle", {{{0, 0, 0}, 1}}, 1, 1, kPi},
        {"nested circles, outer first", {{{0, 0, 0}, 2}, {{0, 0, 0}, 1}}, 2, 1, 3 * kPi},
        {"nested circles, inner first", {{{0.3, 0, 0}, 1}, {{0, 0, 0}, 2}}, 2, 1, 3 * kPi},
        {"two separate loops", {{{0, 0, 0}, 1}, {{5, 0, 0}, 2}}, 2, 2, 5 * kPi},
        {"two holes in one loop", {{{0, 0, 0}, 4}, {{-2, 0, 0}, 1}, {{2, 0, 0}, 1}}, 3, 1, 14 * kPi},
    };
    for (const Case& c : cases) {
        std::vector<DrawingEntity*> curves;
        for (const auto& circle : c.circles)
            curves.push_back(Circle(circle.first.x, circle.first.y, circle.second));
        DynArray list = List(curves);
        DynArray chains;
        // Starts at a value no split gives, so that a count never written can't pass for 0.
        int16_t count = -1;
        SplitIntoChains(&list, 0, &chains, &count, 0);
        EXPECT_EQ(count, c.chains) << c.what;
        // Each chain is a DynArray on the heap that the caller has to delete; the curves in it
        // belong to the fixture and are left alone.
        for (int i = 0; i < chains.GetCount(); ++i)
            delete static_cast<DynArray*>(chains.At(i));

        SurfaceEntity target;
        int32_t status = -1;
        ASSERT_TRUE(ChainProfileCurves(&list, &target, &status, 0)) << c.what;
        EXPECT_EQ(target.attributes.subtype, 36) << c.what;
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_EQ(Faces(&target), c.faces) << c.what;
        EXPECT_NEAR(Area(&target), c.area, 1e-3) << c.what;
        EXPECT_NEAR(target.xAxis.z, 1.0, 1e-9) << c.what << ": the profile's normal";
    }
}

TEST_F(ProfileChainTest, TheWorkSheetsStayErasedInTheDrawing) {
    DynArray list = List({Circle(0, 0, 2), Circle(0, 0, 1)});
    SurfaceEntity target;
    ASSERT_TRUE(ChainProfileCurves(&list, &target, nullptr, 0));
    // One sheet for each of the two discs. The circles themselves are not in the drawing, so the
    // list walked below holds only the work sheets. The status pointer may be null, as here.
    EXPECT_EQ(Erased(), 2);
    for (EntityListNode* node = drawing.head; node; node = node->next)
        EXPECT_EQ(node->entity->attributes.ownerState, kOwnerConsumed);
}

TEST_F(ProfileChainTest, TheOneCallCoverNeedsNoWorkSheets) {
    DynArray list = List(Rectangle(0, 0, 4, 3));
    SurfaceEntity target;
    // These two values, set before the call, choose the cover in one kernel call; a surface left
    // at its defaults goes through the work sheets instead.
    target.attributes.subtype = 36;
    target.optionA = 10;
    ASSERT_TRUE(ChainProfileCurves(&list, &target, nullptr, 0));
    EXPECT_EQ(Faces(&target), 1);
    EXPECT_NEAR(Area(&target), 12, 1e-6);
    EXPECT_EQ(drawing.head, nullptr) << "no work sheets: the cover was one kernel call";
}

TEST_F(ProfileChainTest, ClosureAsksEveryEndToMeetAnother) {
    struct Case {
        const char* what;
        std::vector<DrawingEntity*> curves;
        bool closed;
        int chains;
        int chained; // curves in the first chain
    };
    std::vector<DrawingEntity*> rectangle = Rectangle(0, 0, 4, 3);
    // The last side stops 0.00007 short of the first corner: apart for the closure test, which joins ends
    // nearer than 0.00005, though the chaining's 0.0001 takes them as one run.
    std::vector<DrawingEntity*> gap = Rectangle(10, 0, 4, 3);
    static_cast<LineEntity*>(gap[3])->points[1].y = 0.00007;
    // The end point was written directly, so the line has to be regenerated before its changed end
    // is used.
    static_cast<LineEntity*>(gap[3])->Regenerate();
    std::vector<DrawingEntity*> dangling = Rectangle(20, 0, 4, 3);
    // The extra line starts at the rectangle's corner (24, 3), where three ends then meet, and
    // runs out to (26, 5), where nothing meets it. That one free end makes the profile open.
    dangling.push_back(Line(Vec3{24, 3, 0}, Vec3{26, 5, 0}));
    // A half circle: its ends (1, 0) and (-1, 0) lie 2 apart, so it can't close on itself.
    auto* arc = Keep(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 180));
    // An empty list counts as closed but has no chain, so a true answer from the closure test
    // alone does not mean there is something to cover.
    const Case cases[] = {
        {"four lines meeting at the corners", rectangle, true, 1, 4},
        // The test goes end by end: the two sides away from the gap still join at both ends.
        {"ends 0.00007 apart", gap, false, 1, 2},
        {"a loop with a dangling line", dangling, false, 1, 4},
        {"an open arc", {arc}, false, 0, 0},
        {"nothing", {}, true, 0, 0},
    };
    for (const Case& c : cases) {
        DynArray list = List(c.curves);
        EXPECT_EQ(CheckProfileClosed(&list, false), c.closed) << c.what;
        DynArray chains;
        int16_t count = -1;
        SplitIntoChains(&list, 0, &chains, &count, 0);
        EXPECT_EQ(count, c.chains) << c.what;
        // With no chain there is no first element to read, which is the case for the open arc and
        // the empty list.
        if (count > 0) {
            EXPECT_EQ(static_cast<DynArray*>(chains.At(0))->GetCount(), c.chained) << c.what;
        }
        for (int i = 0; i < chains.GetCount(); ++i)
            delete static_cast<DynArray*>(chains.At(i));
    }
    DynArray gapList = List(gap);
    DynArray run;
    // Called directly, the chaining works with its own wider tolerance and without the end test
    // first, so it takes all four sides where SplitIntoChains kept two.
    ChainCurves(&gapList, &run, 0, kLoneCurveClosed, 1);
    EXPECT_EQ(run.GetCount(), 4) << "the chaining joins the gap";
    // The dangling line is left out with its chain mark set; the loop's sides are taken.
    DynArray danglingList = List(dangling);
    DynArray taken;
    EXPECT_FALSE(CollectClosedCurves(&danglingList, &taken, false));
    EXPECT_EQ(taken.GetCount(), 4);
    EXPECT_EQ(dangling[4]->attributes.linkCount, 1);
}

TEST_F(ProfileChainTest, AnOpenProfileLeavesTheStatusAlone) {
    auto* arc = Keep(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 180));
    DynArray list = List({arc});
    SurfaceEntity target;
    int32_t status = -1;
    EXPECT_FALSE(ChainProfileCurves(&list, &target, &status, 0));
    // The status is written on success only, so a caller must go by the returned value and not by
    // a status left from before.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(target.body, nullptr);
}

TEST_F(ProfileChainTest, ACurveClosedOnItselfCountsInALongerList) {
    // A closed polyline of four pieces beside a rectangle of lines.
    const Vec3 square[5] = {{10, 0, 0}, {12, 0, 0}, {12, 2, 0}, {10, 2, 0}, {10, 0, 0}};
    // Five points with the first repeated at the end make the polyline closed on itself. It lies
    // at x 10 to 12, clear of the rectangle, so its 2 x 2 area is added as a second face.
    auto* polyline = Keep(new LineEntity(square, 5));
    std::vector<DrawingEntity*> curves = Rectangle(0, 0, 4, 3);
    curves.push_back(polyline);
    DynArray list = List(curves);
    EXPECT_TRUE(CheckProfileClosed(&list, false));
    SurfaceEntity target;
    ASSERT_TRUE(ChainProfileCurves(&list, &target, nullptr, 0));
    EXPECT_EQ(Faces(&target), 2);
    EXPECT_NEAR(Area(&target), 12 + 4, 1e-6);
}

TEST_F(ProfileChainTest, APolygonIsCoveredAfterTheCurveChains) {
    auto* polygon = Keep(new PolygonEntity);
    const Vec3 square[4] = {{5, 0, 0}, {7, 0, 0}, {7, 2, 0}, {5, 2, 0}};
    // Four corners without the first one repeated: the polygon closes by itself. It stands first
    // in the list, so its place there must not matter to the result.
    polygon->SetPoints(square, 4);
    DynArray list = List({polygon, Circle(0, 0, 1)});
    SurfaceEntity target;
    ASSERT_TRUE(ChainProfileCurves(&list, &target, nullptr, 0));
    EXPECT_EQ(Faces(&target), 2);
    EXPECT_NEAR(Area(&target), 4 + kPi, 1e-3);
}

TEST_F(ProfileChainTest, AFailedBooleanFailsTheProfile) {
    DynArray list = List({Circle(0, 0, 2), Circle(0, 0, 1)});
    SurfaceEntity target;
    int32_t status = -1;
    // Every boolean stops at once, as if the user had interrupted it.
    set_acis_interrupt_checker([](const char*) { sys_error(KERN_INTERRUPTED); });
    SYS_ScriptBoxAnswer(SysButtonOk);
    const bool made = ChainProfileCurves(&list, &target, &status, 0);
    // Cleared before the checks, so that neither they nor later tests run with a kernel that stops
    // at once.
    set_acis_interrupt_checker(nullptr);
    EXPECT_FALSE(made) << "the hole was dropped and the outer disc taken for the profile";
    EXPECT_EQ(target.body, nullptr);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(drawing.head, nullptr) << "no work sheet is left behind";
    EXPECT_TRUE(SYS_LastScriptedBox().text.Length() > 0) << "the kernel's failure was reported";
}

TEST_F(ProfileChainTest, TheClosureTestMarksOnlyTheFreeEnds) {
    ViewRecord view;
    view.SetScreenRect(0, 0, 400, 400);
    // The camera looks straight down at the plane of the T, so its points fall on distinct pixels
    // in the 400 x 400 picture.
    view.SetCamera(Vec3{0, 0, 50}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetViewWindow(Vec3{-3, -3, -50}, Vec3{3, 3, 50});
    gCurrentView = &view;
    SysDC* dc = SYS_CreateMemoryContext(400, 400);
    // The markers are drawn into a memory context whose calls are recorded as text, which lets the
    // test find them without a window.
    SYS_SetDrawingContext(dc);
    // A T: the bar in two pieces meeting the stem at (0, 1).
    DynArray list = List({Line(Vec3{-1, 1, 0}, Vec3{0, 1, 0}), Line(Vec3{0, 1, 0}, Vec3{1, 1, 0}),
                          Line(Vec3{0, 1, 0}, Vec3{0, -1, 0})});
    EXPECT_FALSE(CheckProfileClosed(&list, true));
    // Each marker's stroke above the point runs from 4 to 8 pixels away: its centre is the marked point.
    std::set<std::pair<int, int>> marked;
    for (const std::string& call : SYS_RecordedCalls(dc)) {
        int x1, y1, x2, y2;
        // Picks out one stroke of each marker: vertical, 4 pixels long and drawn upwards. For a
        // point at y 200 it runs from 196 to 192, so y1 + 4 gives 200 back.
        if (std::sscanf(call.c_str(), "DrawLine %d %d %d %d", &x1, &y1, &x2, &y2) == 4 && x1 == x2 &&
            y1 - y2 == 4)
            marked.insert({x1, y1 + 4});
    }
    std::set<std::pair<int, int>> expected;
    // The three outer ends of the T. Because the two sets must be equal, a marker at the junction
    // (0, 1) would fail the test as surely as a missing one.
    for (const Vec3& end : {Vec3{-1, 1, 0}, Vec3{1, 1, 0}, Vec3{0, -1, 0}}) {
        int32_t x = 0, y = 0;
        view.WorldToScreen(end.x, end.y, end.z, &x, &y);
        expected.insert({x, y});
    }
    EXPECT_EQ(marked, expected);
    SYS_DeleteMemoryContext(dc);
    // The view is a local, so the global must let go of it before the test returns.
    gCurrentView = nullptr;
}

TEST_F(ProfileChainTest, TheProfileSurfaceRebuildsFromItsCurves) {
    auto* surface = new SurfaceEntity;
    surface->attributes.subtype = 36;
    surface->optionA = 10;
    drawing.AddEntity(surface);
    std::vector<DrawingEntity*> sides = Rectangle(0, 0, 4, 3);
    // The surface finds its curves through links of kind 77; nothing else passed to the rebuild
    // names them.
    for (DrawingEntity* side : sides)
        ASSERT_TRUE(CreateLink(side, surface, 77, 0, 1));
    ASSERT_TRUE(RegenerateProfileSurface(surface));
    EXPECT_NEAR(Area(surface), 12, 1e-6);
    // A side moved out: the rebuild follows it.
    static_cast<LineEntity*>(sides[1])->points[0].x = 6;
    static_cast<LineEntity*>(sides[1])->points[1].x = 6;
    sides[1]->Regenerate();
    // The neighbours' ends have to move with the right side, the bottom's end and the top's start,
    // or the corners would open and there would be no profile. The rectangle is then 6 x 3, hence
    // 18.
    static_cast<LineEntity*>(sides[0])->points[1].x = 6;
    sides[0]->Regenerate();
    static_cast<LineEntity*>(sides[2])->points[0].x = 6;
    sides[2]->Regenerate();
    ASSERT_TRUE(RegenerateProfileSurface(surface));
    EXPECT_NEAR(Area(surface), 18, 1e-6);
    // The sides belong to the fixture and the surface to the drawing, so the links are cut before
    // either is deleted.
    for (DrawingEntity* side : sides)
        DetachAllLinks(side, false, false);
    SurfaceEntity bare;
    bare.attributes.subtype = 36;
    EXPECT_FALSE(RegenerateProfileSurface(&bare)) << "no curves, no profile";
}

TEST_F(ProfileChainTest, AnAnchoredProfileFollowsItsFace) {
    // The profile lies on the block's top face (z = 10); the face is then anchored at its middle.
    SolidEntity* block = MakeTenBlock(drawing);
    Vec3 top, normal;
    int32_t topFace = 0;
    ENTITY_LIST faces;
    api_get_faces(block->body, faces);
    // Face id 0 stands for not found and keeps the loop going; it stops at the first face whose
    // normal points up.
    for (int i = 0; i < faces.count() && !topFace; ++i) {
        const int32_t id = AcisGetId(faces[i]);
        if (AcisEvalEntityFace(block, id, 1000.5, 1000.5, top, normal) && normal.z > 0.99)
            topFace = id;
    }
    ASSERT_NE(topFace, 0);
    auto* surface = new SurfaceEntity;
    surface->attributes.subtype = 36;
    surface->optionA = 1;
    // The anchor is the face's id together with the same parameter pair that gave the point in
    // top, so top is where the profile must end up. The xAxis set below is the profile's normal
    // before the move.
    surface->bodyIndex = topFace;
    surface->paramValues[0] = surface->paramValues[1] = 1000.5;
    surface->xAxis = Vec3{0, 0, 1};
    const Vec3 foot{0, 0, 2};
    surface->SetPoints(&foot, 1);
    drawing.AddEntity(surface);
    // The block is linked under the same kind 77 as the profile's curve, and ahead of it.
    ASSERT_TRUE(CreateLink(block, surface, 77, 0, 1));
    auto* circle = new CircleEntity(Vec3{1, 1, 2}, 1, Vec3{0, 0, 1});
    drawing.AddEntity(circle);
    ASSERT_TRUE(CreateLink(circle, surface, 77, 0, 1));
    ASSERT_TRUE(RegenerateProfileSurface(surface));
    // The circle moved rigidly from its plane z = 2 onto the top face's plane.
    Vec3 start;
    circle->Evaluate(1, 0.0, &start, nullptr);
    EXPECT_NEAR(start.z, top.z, 1e-9);
    // The move is along z only, by 8 from z 2 to z 10, so the circle's x must still be 1.
    EXPECT_NEAR(circle->points ? circle->points[0].x : 1, 1, 1e-9);
    EXPECT_NEAR(Area(surface), kPi, 1e-3);
    EXPECT_NEAR(surface->points[0].z, top.z, 1e-9);
    EXPECT_NEAR(surface->yAxis.z, 1, 1e-9);
}

} // namespace
