// Precise hidden lines made into curve entities: which curves a view gives, the ids they carry, the pens
// the styles give them, and what a run leaves on the bodies.
#include "AcisGEI/AcisPreciseHiddenLine.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisHiddenLine.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/LineStyleTable.h"
#include "Foundation/DynArray.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Runs the precise hidden-line computation on small solids and checks the curve entities it hands
// back: their number, edge ids, pens, line types and positions, and the state the bodies are left
// in. The fixture points the global view, drawing and line style table at its own objects and puts
// the old ones back afterwards. A test adds solids to the drawing, sets the eye if the front view
// doesn't suit, and runs Compute. The curves then stay in one shared array until the next run or
// the teardown deletes them.
class AcisPreciseHiddenLineTest : public AcisTest {
protected:
    void SetUp() override {
        AcisTest::SetUp();
        // The old globals must be saved before they are replaced, or TearDown would have nothing
        // to restore.
        savedView = gCurrentView;
        savedDrawing = gDrawing;
        savedStyles = gLineStyleTable;
        gCurrentView = &view;
        gDrawing = &drawing;
        gLineStyleTable = &styles;
        LookFrom(Vec3{0, -40, 0});
    }
    void TearDown() override {
        // The curves and the drawing are cleared while the globals still point at the test's own
        // objects; the old values come back only after that.
        ClearCurves();
        drawing.Clear(true);
        gLineStyleTable = savedStyles;
        gDrawing = savedDrawing;
        gCurrentView = savedView;
        AcisTest::TearDown();
    }
    void LookFrom(const Vec3& eye) {
        // The 160 by 120 screen and the 16 by 12 window have the same proportions, ten screen
        // units to one model unit both ways.
        view.SetScreenRect(0, 0, 160, 120);
        // The up vector must not run along the line of sight. An eye straight above or below the
        // origin therefore takes y as up, while other eyes, such as (0, -40, 0), take z.
        view.SetCamera(eye, Vec3{0, 0, 0},
                       std::fabs(eye.z) > 1 && eye.x == 0 && eye.y == 0 ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
        view.SetViewWindow(Vec3{-8, -6, -50}, Vec3{8, 6, 50});
    }
    SolidEntity* AddSolid(BODY* body, uint8_t red = 0) {
        auto* solid = new SolidEntity;
        EXPECT_EQ(AcisAttachBody(solid, body, 1), 1);
        solid->SetColorRgb(red, 0, 0);
        // The solid stays in the drawing until TearDown clears it; the returned pointer is for
        // reading and changing it, not for deleting.
        drawing.AddEntity(solid);
        return solid;
    }
    void ClearCurves() {
        // The array holds plain pointers, so the entities are deleted first and the pointers
        // dropped after, which lets this be called again at once.
        for (int i = 0; i < curves.GetCount(); ++i)
            static_cast<DrawingEntity*>(curves.At(i))->DeleteThis(1);
        curves.RemoveAll();
    }
    int16_t Compute(int mode, const HiddenLineStyles* styles, double hiddenWidth = 0.25) {
        // Deletes the curves of the run before, so pointers taken from Curves() are no longer
        // valid after another Compute. The styles parameter hides the member of that name, which
        // is the line style table and not the pens.
        ClearCurves();
        return AcisComputeHiddenLines(&view, mode, hiddenWidth, 0, nullptr, &curves, styles, 0);
    }
    std::vector<CurveEntity*> Curves() const {
        std::vector<CurveEntity*> out;
        for (int i = 0; i < curves.GetCount(); ++i)
            out.push_back(dynamic_cast<CurveEntity*>(static_cast<DrawingEntity*>(curves.At(i))));
        return out;
    }
    // The box from -1 to 1 on every axis with a hole of radius 0.5 along z.
    BODY* DrilledBox() {
        BODY* box = BoxAt(-1, -1, -1, 2, 2, 2);
        BODY* drill = nullptr;
        // The drill runs from z = -2 to 2, past the box at -1 and 1, so the hole goes right
        // through and leaves a rim at each end.
        EXPECT_TRUE(api_solid_cylinder_cone(SPAposition(0, 0, -2), SPAposition(0, 0, 2), 0.5, 0.5, 0.5,
                                            nullptr, drill)
                        .ok());
        // The first body is the tool and is used up; the second is changed and carries the result.
        EXPECT_TRUE(api_subtract(drill, box).ok());
        return box;
    }
    // The ids of the body's full-circle edges.
    static std::set<int32_t> CircleEdgeIds(BODY* body) {
        std::set<int32_t> ids;
        for (ENTITY* e : Edges(body)) {
            auto* edge = static_cast<EDGE*>(e);
            // A circle is an ellipse to ACIS, so the type alone would also let arcs in. A full
            // turn spans about 6.2832 and passes the limit of 6.28; a half circle spans about 3.14
            // and doesn't.
            if (edge->geometry() && edge->geometry()->equation().type() == ellipse_type &&
                std::fabs(edge->end_param() - edge->start_param()) > 6.28)
                ids.insert(AcisGetId(edge));
        }
        return ids;
    }

    ViewRecord view;
    EntityList drawing;
    LineStyleTable styles;
    DynArray curves;
    ViewRecord* savedView = nullptr;
    EntityList* savedDrawing = nullptr;
    LineStyleTable* savedStyles = nullptr;
};

TEST_F(AcisPreciseHiddenLineTest, FrontViewOfABoxGivesFourCurvesThatKeepTheirEdgeIdsThroughACut) {
    SolidEntity* solid = AddSolid(BoxAt(-1, -1, -1, 2, 2, 2));
    BODY* body = static_cast<BODY*>(AcisGetEntity(solid));
    ASSERT_EQ(Compute(7, nullptr), 1);
    // Seen from the front, the outline of the front face hides the back one, and the four edges
    // running along y shrink to points.
    ASSERT_EQ(curves.GetCount(), 4);
    std::set<int32_t> ids;
    const std::vector<int32_t> bodyIds = EdgeIds(body);
    for (CurveEntity* curve : Curves()) {
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(curve->GetLength(0, 1), 2.0, 1e-9);
        EXPECT_NE(std::find(bodyIds.begin(), bodyIds.end(), curve->edgeId), bodyIds.end());
        ids.insert(curve->edgeId);
    }
    EXPECT_EQ(ids.size(), 4u);

    // A notch out of the top back corner leaves the front face's bottom edge as it was.
    BODY* notch = BoxAt(-2, 0, 0.5, 4, 2, 1);
    ASSERT_TRUE(api_subtract(notch, body).ok());
    ASSERT_EQ(Compute(7, nullptr), 1);
    // Stays -1 if no edge has both ends at y = -1 and z = -1; the assertion on the ids then fails.
    int32_t bottomId = -1;
    for (ENTITY* e : Edges(body)) {
        auto* edge = static_cast<EDGE*>(e);
        const SPAposition a = edge->start()->geometry()->coords(), b = edge->end()->geometry()->coords();
        if (std::fabs(a.y() + 1) < 1e-9 && std::fabs(b.y() + 1) < 1e-9 && std::fabs(a.z() + 1) < 1e-9 &&
            std::fabs(b.z() + 1) < 1e-9)
            bottomId = AcisGetId(edge);
    }
    // The ids are still those of the first run, so this shows that the edge kept its id through
    // the cut.
    ASSERT_TRUE(ids.count(bottomId));
    int found = 0;
    for (CurveEntity* curve : Curves())
        found += curve->edgeId == bottomId;
    EXPECT_EQ(found, 1);
}

TEST_F(AcisPreciseHiddenLineTest, HiddenPenGivesHiddenLineTypeWidthAndBodyColour) {
    AddSolid(BoxAt(-1, -1, -1, 2, 2, 2), 200);
    HiddenLineStyles pens;
    // Pen 255 for both kinds takes the colour from the body, so the line type is what tells hidden
    // curves from seen ones below.
    pens.visible = 255;
    pens.hidden = 255;
    ASSERT_EQ(Compute(8, &pens, 0.25), 1);
    int hidden = 0;
    for (CurveEntity* curve : Curves()) {
        RgbColor colour;
        curve->GetColor(colour);
        EXPECT_EQ(colour.red, 200) << "pen 255 takes the body's colour";
        auto* line = dynamic_cast<LineEntity*>(curve);
        ASSERT_NE(line, nullptr);
        const bool isHidden = curve->attributes.lineAttributes.lineType == gHiddenLineType;
        if (isHidden) {
            ++hidden;
            EXPECT_DOUBLE_EQ(curve->attributes.lineAttributes.GetWidth(), 0.25);
        }
        // Hidden lines of a front view lie flat in the plane through the origin; seen ones where they are.
        for (int i = 0; i < line->pointCount; ++i)
            EXPECT_NEAR(line->points[i].y, isHidden ? 0.0 : -1.0, 1e-9);
    }
    EXPECT_EQ(hidden, 4) << "the edges round the back face";
    // Four seen edges round the front face and four hidden ones round the back.
    EXPECT_EQ(curves.GetCount(), 8);

    ASSERT_EQ(Compute(8, nullptr), 1);
    EXPECT_EQ(curves.GetCount(), 4) << "without styles hidden lines are only drawn, never handed back";
}

TEST_F(AcisPreciseHiddenLineTest, HolePenKeepsOnlyTheHiddenFullCircles) {
    SolidEntity* solid = AddSolid(DrilledBox());
    const std::set<int32_t> circles = CircleEdgeIds(static_cast<BODY*>(AcisGetEntity(solid)));
    ASSERT_EQ(circles.size(), 2u);
    HiddenLineStyles pens;
    pens.visible = 3;
    // Pen 0 drops the ordinary hidden edges, while the hole pen 5 still lets hidden full circles
    // through. The tangent pen equals the visible one, so 3 and 5 are the only pens to expect.
    pens.hidden = 0;
    pens.hiddenHole = 5;
    pens.tangent = 3;
    // From above at a slant the rim at the bottom of the hole is hidden by the box.
    LookFrom(Vec3{20, -25, 30});
    ASSERT_EQ(Compute(7, &pens), 1);
    std::set<int32_t> holeIds;
    int outlines = 0;
    for (CurveEntity* curve : Curves()) {
        const uint8_t pen = curve->attributes.lineAttributes.penIndex;
        ASSERT_TRUE(pen == 3 || pen == 5) << int(pen);
        if (pen == 5 && curve->edgeId != -1)
            holeIds.insert(curve->edgeId);
        // An edge id of -1 marks a curve that comes from no edge of the body, as the outline of a
        // round wall does. The comparison adds 1 or 0.
        outlines += pen == 5 && curve->edgeId == -1;
    }
    ASSERT_EQ(holeIds.size(), 1u) << "the hidden box edges are dropped, the bottom rim kept";
    EXPECT_EQ(circles.count(*holeIds.begin()), 1u);
    EXPECT_GT(outlines, 0) << "the hidden outline of the hole's wall";
}

TEST_F(AcisPreciseHiddenLineTest, TangentPenDropsOrStylesSmoothEdges) {
    // A box with a half cylinder on its front: the cylinder meets the box's sides tangentially.
    BODY* body = BoxAt(-1, 0, -1, 2, 2, 2);
    BODY* round = nullptr;
    // The point lies on the box's side of the axis, which puts the cylinder's seam at y = 1,
    // inside the box, where uniting removes it. On the front it could show up as one more line.
    const SPAposition seamSide(0, 2, -1);
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, -1), SPAposition(0, 0, 1), 1, 1, 1, &seamSide, round).ok());
    ASSERT_TRUE(api_unite(round, body).ok());
    // The box's top and bottom meet the cylinder's caps in plane: merged, they leave no edge there.
    ASSERT_TRUE(api_clean_body(body).ok());
    AddSolid(body);
    // Seen from the front right: the right tangent line is in sight, not on the outline; the left one is
    // hidden.
    LookFrom(Vec3{20, -40, 10});
    struct Case {
        uint8_t visible;
        uint8_t tangent;
        int tangentCurves;
        bool othersShown;
    };
    // The cases are tangent edges dropped, tangent edges in their own pen, and tangent edges
    // alone. The last shows that visible pen 0 doesn't take them away too.
    for (const Case& c : {Case{3, 0, 0, true}, Case{3, 4, 1, true}, Case{0, 4, 1, false}}) {
        HiddenLineStyles pens;
        pens.visible = c.visible;
        pens.tangent = c.tangent;
        ASSERT_EQ(Compute(7, &pens), 1);
        int tangent = 0, others = 0;
        for (CurveEntity* curve : Curves()) {
            // Pen 4 is given to tangent edges alone, so the pen index is enough to count them.
            tangent += curve->attributes.lineAttributes.penIndex == 4;
            others += curve->attributes.lineAttributes.penIndex != 4;
        }
        EXPECT_EQ(tangent, c.tangentCurves)
            << "visible pen " << int(c.visible) << ", tangent pen " << int(c.tangent);
        EXPECT_EQ(others > 0, c.othersShown) << "visible pen " << int(c.visible);
    }
}

TEST_F(AcisPreciseHiddenLineTest, FlatteningMovesEveryPointOfAPolylineInFrontViewsOnly) {
    const Vec3 points[3] = {Vec3{0, 2, 0}, Vec3{1, 3, 1}, Vec3{2, 4, 0}};
    struct Case {
        Vec3 eye;
        bool flat;
    };
    // In the front view the y values 2, 3 and 4 must all become 0, the middle point included; the
    // slanted view must leave them alone.
    for (const Case& c : {Case{Vec3{0, -40, 0}, true}, Case{Vec3{20, -25, 30}, false}}) {
        LookFrom(c.eye);
        LineEntity line(points, 3);
        CurveEntity* out = nullptr;
        ASSERT_EQ(FlattenCurveToViewPlane(&line, &view, &out), 1);
        // The line is changed in place and handed back itself, so there is no second entity to
        // delete.
        EXPECT_EQ(out, &line);
        ASSERT_EQ(line.pointCount, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(line.points[i].y, c.flat ? 0.0 : points[i].y, 1e-12) << "point " << i;
    }
}

TEST_F(AcisPreciseHiddenLineTest, NothingToComputeAnswersMinusOne) {
    // An empty drawing answers -1, apart from 1 for a finished run and 0 for a failed one.
    EXPECT_EQ(Compute(7, nullptr), -1);
    EXPECT_EQ(curves.GetCount(), 0);
}

TEST_F(AcisPreciseHiddenLineTest, AFailedComputationIsReportedOnceAndMakesNoCurves) {
    // With a solid in the drawing the answer can't be the -1 of an empty one.
    AddSolid(BoxAt(-1, -1, -1, 2, 2, 2));
    // A view whose eye sits on its target has no direction to look along.
    view.SetCamera(Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    // The answer has to be waiting before the run starts, because the failure puts up its message
    // box while Compute is still going.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(Compute(7, nullptr), 0);
    EXPECT_EQ(curves.GetCount(), 0);
    EXPECT_FALSE(Text(SYS_LastScriptedBox().text).empty());
}

TEST_F(AcisPreciseHiddenLineTest, ARunLeavesThePlacementAndColoursOfTheBodies) {
    SolidEntity* solid = AddSolid(BoxAt(-1, -1, -1, 2, 2, 2), 90);
    BODY* body = static_cast<BODY*>(AcisGetEntity(solid));
    ASSERT_TRUE(api_apply_transf(body, translate_transf(SPAvector(0.5, 0, 0))).ok());
    // The body's own colour differs from the entity's red of 90. If the run left the entity's
    // colour behind, blue would read 0 instead of 0.3.
    ASSERT_TRUE(api_rh_set_entity_rgb(body, rgb_color(0.1, 0.2, 0.3)).ok());
    ASSERT_NE(body->transform(), nullptr);
    for (int perspective : {0, 1}) {
        // Called directly because Compute always passes the curve array; here each projection is
        // also run with no array to fill.
        for (DynArray* out : {&curves, static_cast<DynArray*>(nullptr)}) {
            ClearCurves();
            AcisComputeHiddenLines(&view, 7, 0.1, int16_t(perspective), nullptr, out, nullptr, 0);
            ASSERT_NE(body->transform(), nullptr);
            EXPECT_NEAR(body->transform()->transform().translation().x(), 0.5, 1e-12);
            rgb_color colour;
            logical found = 0;
            ASSERT_TRUE(api_rh_get_entity_rgb(body, colour, 0, found).ok());
            EXPECT_TRUE(found);
            EXPECT_NEAR(colour.blue(), 0.3, 1e-12);
            for (ENTITY* edge : Edges(body)) {
                // The 0 asks for a colour set on the edge itself. With inheritance the body's
                // colour would be found and the check would fail.
                ASSERT_TRUE(api_rh_get_entity_rgb(edge, colour, 0, found).ok());
                EXPECT_FALSE(found) << "the run's own edge colours are taken away again";
            }
        }
    }
}

} // namespace
