// Interactive hidden lines made into line entities: one line per seen body edge, its pieces gathered.
#include "AcisGEI/AcisHiddenLine.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/LineEntity.h"
#include "Drafting/LineStyleTable.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <set>

namespace {

// Gives each test its own view and drawing by pointing gCurrentView and gDrawing at its members,
// and puts the old pointers back afterwards. Tests add solids to the drawing and collect the made
// entities in lines.
class AcisHiddenLineTest : public AcisTest {
protected:
    void SetUp() override {
        AcisTest::SetUp();
        // The window is 16 by 12 units on a 160 by 120 screen, ten to the unit both ways. The
        // camera looks down from +x, -y and +z, so the corner of a centred box at -x, +y, -z is
        // the hidden one.
        view.SetScreenRect(0, 0, 160, 120);
        view.SetCamera(Vec3{30, -40, 50}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
        view.SetViewWindow(Vec3{-8, -6, -50}, Vec3{8, 6, 50});
        savedView = gCurrentView;
        savedDrawing = gDrawing;
        gCurrentView = &view;
        gDrawing = &drawing;
    }
    void TearDown() override {
        // The lines and solids go before the base class's TearDown, in the reverse order of SetUp,
        // because the solids still hold kernel bodies.
        for (int i = 0; i < lines.GetCount(); ++i)
            delete static_cast<DrawingEntity*>(lines.At(i));
        drawing.Clear(true);
        gDrawing = savedDrawing;
        gCurrentView = savedView;
        AcisTest::TearDown();
    }
    // The drawing owns the solid, which lives until Clear(true) in TearDown; callers must not
    // delete it.
    SolidEntity* AddSolid(BODY* body) {
        auto* solid = new SolidEntity;
        EXPECT_EQ(AcisAttachBody(solid, body, 1), 1);
        drawing.AddEntity(solid);
        return solid;
    }
    // Also false when the query fails or the entity carries no colour; found is compared only once
    // both are ruled out.
    static bool HasColour(ENTITY* e, const rgb_color& c) {
        rgb_color found;
        logical has = 0;
        return api_rh_get_entity_rgb(e, found, 0, has).ok() && has &&
               std::fabs(found.red() - c.red()) < 1e-9 && std::fabs(found.green() - c.green()) < 1e-9 &&
               std::fabs(found.blue() - c.blue()) < 1e-9;
    }
    // The summed length of a line's segments (pairs of points for subtype 2, else a polyline).
    static double Length(const LineEntity* line) {
        // Stepping by two leaves out the gaps between pairs. Points at x = -6, -1, 1, 6 give 5 + 5
        // = 10 as pairs, but 12 as a polyline.
        double total = 0;
        const int step = line->attributes.subtype == kLineSegmentPairs ? 2 : 1;
        for (int i = 0; i + 1 < line->pointCount; i += step) {
            const Vec3 d = line->points[i + 1] - line->points[i];
            total += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
        return total;
    }
    // An entry that is not a line comes out as null, so the results stay aligned with the array.
    std::vector<LineEntity*> Lines() const {
        std::vector<LineEntity*> out;
        for (int i = 0; i < lines.GetCount(); ++i)
            out.push_back(dynamic_cast<LineEntity*>(static_cast<DrawingEntity*>(lines.At(i))));
        return out;
    }

    ViewRecord view;
    EntityList drawing;
    DynArray lines;
    ViewRecord* savedView = nullptr;
    EntityList* savedDrawing = nullptr;
};

// One cube is drawn three ways. Of its 12 edges, the three meeting at (-3, 3, -3) are hidden,
// which leaves 9 in mode 7 without styles.
TEST_F(AcisHiddenLineTest, CubeGivesALinePerSeenEdgeWithItsId) {
    AddSolid(BoxAt(-3, -3, -3, 6, 6, 6));
    ASSERT_EQ(AcisInteractiveHiddenLine(&view, 7, 0, 0, nullptr, &lines, nullptr, 0), 1);
    std::set<int32_t> ids;
    for (LineEntity* line : Lines()) {
        ASSERT_NE(line, nullptr);
        // The view is oblique, yet each line has the full edge length of 6: the points are in
        // model space, not projected onto the screen.
        EXPECT_NEAR(Length(line), 6.0, 1e-6);
        ids.insert(line->edgeId);
    }
    EXPECT_EQ(lines.GetCount(), 9) << "the three edges at the far corner are hidden";
    // Nine different ids for nine lines show that no edge was given two lines.
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(ids.count(0), 0u) << "every line names its body edge";

    for (LineEntity* line : Lines())
        delete line;
    // The deleted lines must leave the array as well, or TearDown would delete them a second time.
    lines.RemoveAll();
    ASSERT_EQ(AcisInteractiveHiddenLine(&view, 8, 0, 0, nullptr, &lines, nullptr, 0), 1);
    EXPECT_EQ(lines.GetCount(), 12) << "the dimmed mode keeps the hidden edges too";

    for (LineEntity* line : Lines())
        delete line;
    lines.RemoveAll();
    // Mode 7 gave 9 lines above; only the styles differ now, so the three extra lines come from
    // the hidden pen.
    HiddenLineStyles styles;
    styles.hidden = 255;
    ASSERT_EQ(AcisInteractiveHiddenLine(&view, 7, 0, 0, nullptr, &lines, &styles, 0), 1);
    EXPECT_EQ(lines.GetCount(), 12) << "a hidden pen brings the hidden edges back";
}

// Lines with edge id 0 are outlines of the curved side, which belong to no body edge. The camera
// is above, so the top circle is seen whole and the bottom one in part, and each must arrive as a
// single line.
TEST_F(AcisHiddenLineTest, PiecesOfACircleGatherIntoOneLineOfSegments) {
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, -2), SPAposition(0, 0, 2), 2, 2, 2, nullptr, cylinder)
            .ok());
    AddSolid(cylinder);
    ASSERT_EQ(AcisInteractiveHiddenLine(&view, 7, 0, 0, nullptr, &lines, nullptr, 0), 1);
    int circles = 0;
    for (LineEntity* line : Lines()) {
        if (line->edgeId == 0)
            continue; // an outline piece of the side
        ++circles;
        EXPECT_EQ(line->attributes.subtype, kLineSegmentPairs);
        EXPECT_GT(line->pointCount, 4);
        // Segments are stored as pairs of points, so an odd count would leave a point without a
        // partner.
        EXPECT_EQ(line->pointCount % 2, 0);
        EXPECT_EQ(line->attributes.linkCount, 1) << "pieces of an ellipse edge";
    }
    EXPECT_EQ(circles, 2) << "the top circle and the seen half of the bottom one";
}

// A selected solid without marks is coloured red throughout. Once an edge is marked, the body and
// its other edges go back to the solid's own green and only the marked edge is red.
TEST_F(AcisHiddenLineTest, SelectionColourGoesToTheWholeSolidOrToItsMarkedEdge) {
    SolidEntity* solid = AddSolid(BoxAt(-3, -3, -3, 6, 6, 6));
    solid->SetColorRgb(0, 255, 0);
    solid->attributes.selected = 1;
    BODY* body = static_cast<BODY*>(AcisGetEntity(solid));
    const rgb_color selection(1, 0, 0), own(0, 1, 0);
    AcisSetBodyColours(solid, &solid->silhouetteCurves, body);
    EXPECT_TRUE(HasColour(body, selection));
    for (ENTITY* edge : Edges(body))
        EXPECT_TRUE(HasColour(edge, selection));

    ENTITY* marked = Edges(body)[3];
    // The mark names the edge by its kernel id, not by its place in the list. The colouring after
    // it must overwrite the red left on every edge by the first call.
    solid->AddVertexMark(AcisGetId(marked), 5);
    AcisSetBodyColours(solid, &solid->silhouetteCurves, body);
    EXPECT_TRUE(HasColour(body, own));
    for (ENTITY* edge : Edges(body))
        EXPECT_TRUE(HasColour(edge, edge == marked ? selection : own));
}

// The bar spans x from -6 to 6 and the post covers -1 to 1 in front of it. The post also reaches
// above and below the bar, so it cuts both front edges, leaving two pieces of 5 each.
TEST_F(AcisHiddenLineTest, TwoPiecesOfAnEdgeBecomeOneLineOfFourPoints) {
    // A long bar seen from the front with a post in front of the middle of its front edges.
    AddSolid(BoxAt(-6, 0, -1, 12, 2, 2));
    AddSolid(BoxAt(-1, -4, -3, 2, 2, 6));
    // Replaces the fixture's oblique camera with a straight front view, so that the post hides
    // exactly its own width.
    view.SetCamera(Vec3{0, -40, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    ASSERT_EQ(AcisInteractiveHiddenLine(&view, 7, 0, 0, nullptr, &lines, nullptr, 0), 1);
    int split = 0;
    for (LineEntity* line : Lines()) {
        // Four points stored as pairs and a length of 10 identify a cut edge; an uncut one would
        // measure 12.
        if (line->pointCount == 4 && line->attributes.subtype == kLineSegmentPairs &&
            std::fabs(Length(line) - 10.0) < 1e-6)
            ++split;
    }
    EXPECT_EQ(split, 2) << "the bar's top and bottom front edges, each cut by the post";
}

// The second cube is in the drawing but not in the given list, so a list that is passed in takes
// the place of the whole drawing. The 12 lines are the given cube's 9 seen edges and 3 hidden
// ones.
TEST_F(AcisHiddenLineTest, GivenEntitiesAndAHiddenPenInModeSeven) {
    LineStyleTable pens;
    LineStyleTable* savedPens = gLineStyleTable;
    gLineStyleTable = &pens;
    SolidEntity* cube = AddSolid(BoxAt(-3, -3, -3, 6, 6, 6));
    AddSolid(BoxAt(10, 10, 10, 1, 1, 1));
    DynArray given;
    given.Append(cube);
    HiddenLineStyles styles;
    styles.visible = 255;
    styles.hidden = 3;
    ASSERT_EQ(AcisInteractiveHiddenLine(&view, 7, 0, 0, &given, &lines, &styles, 0), 1);
    int hidden = 0;
    // Adds 1 for each line drawn with pen 3, the one set for hidden edges.
    for (LineEntity* line : Lines())
        hidden += line->attributes.lineAttributes.penIndex == 3;
    EXPECT_EQ(lines.GetCount(), 12) << "only the given cube";
    EXPECT_EQ(hidden, 3);
    gLineStyleTable = savedPens;
}

// Without a given list the solids come from gDrawing, which is empty here: the answer is 0 and no
// line is added.
TEST_F(AcisHiddenLineTest, NothingToDrawAnswersZero) {
    EXPECT_EQ(AcisInteractiveHiddenLine(&view, 7, 0, 0, nullptr, &lines, nullptr, 0), 0);
    EXPECT_EQ(lines.GetCount(), 0);
}

} // namespace
