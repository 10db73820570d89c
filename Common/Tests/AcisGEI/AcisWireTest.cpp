// Wireframes of kernel entities kept in the entity's float display list: polylines per edge with the
// sample counts of each curve kind and resolution level, placement, iso-lines and silhouettes.
#include "AcisGEI/AcisWire.h"

#include "AcisGEI/AcisBody.h"
#include "AcisTestSupport.h"
#include "Drafting/FloatPolylines.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ViewRecord.h"

#include <algorithm>

namespace {

using AcisWireTest = AcisTest;

// The point counts of the polylines held in the entity's float display list.
std::vector<int> Polylines(const DrawingEntity& entity) {
    // Element 0 holds the number of polylines in its x. Each polyline is then a header element,
    // with its point count in x, followed by its points. Polylines of 3 and 2 points have headers
    // at 1 and 5 and points at 2 to 4 and 6 to 7. Nothing here checks bounds, so the entity must
    // have a well-formed list.
    std::vector<int> counts;
    int lines = static_cast<int>(entity.floatPoints[0].x);
    int at = 1;
    for (int i = 0; i < lines; ++i) {
        int n = static_cast<int>(entity.floatPoints[at].x);
        counts.push_back(n);
        at += 1 + n;
    }
    return counts;
}

// The zero point becomes element 0, so the list exists but counts no polylines. Drawing keeps
// nothing in an entity without such a list, so this has to come before AcisDrawWireframe.
void StartDisplayList(DrawingEntity& entity) {
    Vec3 none{0, 0, 0};
    entity.SetFloatPoints(&none, 5, 1);
}

TEST_F(AcisWireTest, SampleCountsFollowCurveKindAndResolution) {
    struct Case {
        int type;
        int level; // 0: no entity
        int expected;
    };
    // The counts do not grow in proportion to the level: an ellipse gets 16 points at level 1, 64
    // at level 3 and 96 at level 4, and an intcurve 21 at level 1 but 126, six times as many, at
    // level 5. A straight edge needs just its two ends at any level listed, and a type that is
    // none of the three gets 0.
    const Case cases[] = {
        {straight_type, 0, 2},
        {straight_type, 1, 2},
        {straight_type, 5, 2},
        {ellipse_type, 0, 32},
        {ellipse_type, 1, 16},
        {ellipse_type, 3, 64},
        {ellipse_type, 4, 96},
        {intcurve_type, 1, 21},
        {intcurve_type, 2, 42},
        {intcurve_type, 5, 126},
        {7, 2, 0},
        {7, 0, 0},
    };
    for (const Case& c : cases) {
        SolidEntity solid;
        solid.attributes.resolutionLevel = static_cast<uint8_t>(c.level);
        EXPECT_EQ(CurveSampleCount(c.type, c.level ? &solid : nullptr), c.expected)
            << c.type << " " << c.level;
    }
}

TEST_F(AcisWireTest, BoxEdgesAreTwoPointPolylinesAtTheBodysPlacement) {
    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    // The shift sits in the body's own transform while the drawing call gets an identity
    // transform, so points at x = 5 or more show that the body's placement was applied.
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(5, 0, 0))).ok());
    AcisAttachBody(&solid, box, 1);
    StartDisplayList(solid);
    AcisDrawWireframe(box, SPAtransf(), &solid, 0);
    EXPECT_EQ(Polylines(solid), std::vector<int>(12, 2));
    // Twelve polylines of one header and two points fill elements 1 to 36, with the headers at 1,
    // 4, 7 and so on. The stride of 3 holds only while each edge has two points, as expected just
    // above.
    for (int i = 1; i < 1 + 12 * 3; ++i)
        if (i % 3 != 1) { // header elements hold counts
            EXPECT_GE(solid.floatPoints[i].x, 5 - 1e-5);
        }
}

TEST_F(AcisWireTest, CircleEdgesUseTheResolutionLevel) {
    SolidEntity solid;
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cylinder).ok());
    AcisAttachBody(&solid, cylinder, 1);
    solid.attributes.resolutionLevel = 1;
    StartDisplayList(solid);
    AcisDrawWireframe(cylinder, SPAtransf(), &solid, 0);
    std::vector<int> counts = Polylines(solid);
    // The two end circles take the 16 points of level 1. Whatever else is drawn must be straight
    // with 2 points, so the two counts together make up the whole list.
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 16), 2);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 16) + std::count(counts.begin(), counts.end(), 2),
              static_cast<long>(counts.size()));
}

TEST_F(AcisWireTest, SurfaceIsoLinesAreAddedToItsEdges) {
    SurfaceEntity surface;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    AcisAttachBody(&surface, box, 1);
    StartDisplayList(surface);
    AcisDrawWireframe(box, SPAtransf(), &surface, 0);
    size_t edgesOnly = Polylines(surface).size();
    surface.isoLinesU = 2;
    StartDisplayList(surface);
    // Setting the count back to 0 makes the second drawing start from an empty list, so that
    // Polylines does not count the first drawing's edges again.
    surface.floatPoints[0].x = 0;
    AcisDrawWireframe(box, SPAtransf(), &surface, 0);
    // Two iso-lines on each of the box's six faces add 12 polylines, flat faces included.
    EXPECT_EQ(Polylines(surface).size(), edgesOnly + 6 * 2);
}

TEST_F(AcisWireTest, SilhouetteModeOneDrawsOnlyOnCurvedFaces) {
    ViewRecord view;
    // The camera stands at y = -10 and looks along +y with z up, so the cylinder's axis lies
    // across the view and its outline has a line on either side.
    view.SetCamera(Vec3{0, -10, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    ViewRecord* previous = gCurrentView;
    gCurrentView = &view;

    SolidEntity box;
    AcisAttachBody(&box, BoxAt(0, 0, 0, 1, 1, 1), 1);
    box.displayStyle = 101; // mode 1 with the triangle mark
    StartDisplayList(box);
    AcisDrawWireframe(box.body, SPAtransf(), &box, 0);
    // Flat faces have no silhouette, so only the box's 12 edges are drawn.
    EXPECT_EQ(Polylines(box).size(), 12u);

    SolidEntity cylinder;
    BODY* cylinderBody = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cylinderBody)
            .ok());
    AcisAttachBody(&cylinder, cylinderBody, 1);
    cylinder.displayStyle = 0;
    StartDisplayList(cylinder);
    AcisDrawWireframe(cylinderBody, SPAtransf(), &cylinder, 0);
    // The cylinder is drawn first without silhouettes to get its own edge count, so the later
    // check does not depend on how many edges the kernel gives it.
    size_t without = Polylines(cylinder).size();
    cylinder.displayStyle = 1;
    StartDisplayList(cylinder);
    cylinder.floatPoints[0].x = 0;
    AcisDrawWireframe(cylinderBody, SPAtransf(), &cylinder, 0);
    // The two side lines of the cylinder seen from the side.
    EXPECT_EQ(Polylines(cylinder).size(), without + 2);
    // gCurrentView points at a local view record, so the earlier view must be back before that
    // record goes out of scope.
    gCurrentView = previous;
}

// The writer gets only a count and the points, so what it records has to live outside the test; a
// test must clear it before drawing.
std::vector<int> gDrawnCounts;
void CountDrawn(int count, const Vec3*) {
    gDrawnCounts.push_back(count);
}

// Without a drawing entity every edge is drawn at once, as a polyline in the current view.
TEST_F(AcisWireTest, WithoutAnEntityEdgesAreDrawnAtOnce) {
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 400, 400);
    // The unit box lies well inside this window, so each edge should arrive whole, as one polyline
    // of 2 points.
    view.SetViewWindow(Vec3{-10, -10, -100}, Vec3{10, 10, 100});
    ViewRecord* previous = gCurrentView;
    gCurrentView = &view;
    // Capture and the writer work together: with both set, the drawn polylines reach CountDrawn.
    // Both are put back afterwards, since later tests share them.
    state_->penStreamCapture = 1;
    gDrawnCounts.clear();
    PolylineWriter before = SetPenStreamWriter(CountDrawn);
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    AcisDrawWireframe(box, SPAtransf(), nullptr, 0);
    EXPECT_EQ(gDrawnCounts, std::vector<int>(12, 2));
    SetPenStreamWriter(before);
    state_->penStreamCapture = 0;
    gCurrentView = previous;
    // No entity holds this box, so the test deletes it itself.
    api_del_entity(box);
}

TEST_F(AcisWireTest, WithoutADisplayListNothingIsKept) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 1, 1), 1);
    AcisDrawWireframe(solid.body, SPAtransf(), &solid, 0);
    // StartDisplayList was left out on purpose: drawing adds to a list that exists but does not
    // create one.
    EXPECT_EQ(solid.floatPoints, nullptr);
    EXPECT_EQ(AcisDrawEdge(nullptr, SPAtransf(), &solid), 0);
}

TEST_F(AcisWireTest, AppendingGrowsTheListAndRefusesADamagedOne) {
    DrawingEntity entity;
    StartDisplayList(entity);
    Vec3 points[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    ASSERT_NE(AppendPolylineToFloatPoints(&entity, points, 3), nullptr);
    ASSERT_NE(AppendPolylineToFloatPoints(&entity, points, 2), nullptr);
    EXPECT_EQ(Polylines(entity), (std::vector<int>{3, 2}));
    // Elements 1 to 4 are the first polyline's header and its three points, so element 4 is the
    // point (7, 8, 9).
    EXPECT_FLOAT_EQ(entity.floatPoints[4].z, 9);
    // The first append needs 1 + 4 = 5 elements and gets 505; the second takes 3 more, 8 in all,
    // and fits without growing.
    EXPECT_EQ(entity.floatPointCount, 1 + 4 + 500); // grown once, by 500 beyond the first need
    entity.floatPoints[1].x = 1e9f;                 // a header that claims more than the array holds
    EXPECT_EQ(AppendPolylineToFloatPoints(&entity, points, 1), nullptr);
    DrawingEntity none;
    // An entity that has no list is refused in the same way as one whose list is damaged.
    EXPECT_EQ(AppendPolylineToFloatPoints(&none, points, 1), nullptr);
}

} // namespace
