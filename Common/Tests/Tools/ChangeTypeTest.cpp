// The Change Type conversions (what each gives, where it is placed, what happens to the sources and
// their links) and the dialog (the class it collects, its caption, the remembered choice).
#include "Tools/ChangeType.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/StrokeFont.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Tools/ChangeTypeDialog.h"
#include "ToolsFixture.h"
#include "UserIo/Buttons.h"

#include <cmath>
#include <vector>

namespace {

// The tests share one pattern: put entities on the drawing's list, hand them to a conversion in a
// DynArray, then judge by which entities of a kind are live afterwards. Loops over several cases
// call Empty() at the end of each pass, so that one case's results are not counted in the next.
class ChangeTypeTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // The cones are built by the modeller, so it must run first. A fatal failure in SetUp
        // makes gtest skip the test body.
        ASSERT_EQ(AcisStartModeller(), 1);
        // This is a global that outlives a test, and the symbol test turns it off, so it is set
        // again here for each test.
        gChangeTypeOnWorkLayer = 1;
    }
    // Returns the pointer it was given, so an entity can be created and added in one expression.
    // Dependents of a link are added with selected = false, which keeps them out of the selection.
    template <class Entity>
    Entity* Add(Entity* entity, bool selected = true) {
        entity->SetLayer(layers.GetWorkLayer());
        list.AddEntity(entity);
        if (selected)
            selection.SelectEntity(entity, false, 1, false);
        return entity;
    }
    // Erased entities can still be on the list, because undo may bring them back, so they are
    // filtered out here. Pass the source as except when it has the same kind as the results;
    // otherwise a surviving source is counted as a new entity.
    std::vector<DrawingEntity*> Live(int kind, const DrawingEntity* except = nullptr) const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity != except && !node->entity->IsErased() && node->entity->attributes.kind == kind)
                out.push_back(node->entity);
        return out;
    }
    // A selected cone of the drawing at (x, 0, 0); null when it cannot be built.
    SolidEntity* Cone(double x) {
        auto* cone = new SolidEntity;
        cone->attributes.subtype = 160;
        const Vec3 base{x, 0, 0};
        cone->SetPoints(&base, 1);
        // The silhouette test relies on the 2, 0.5 and 3 set here: its expected end points are (2,
        // 0, 0) and (0.5, 0, 3). Change them together.
        cone->paramValues[0] = 2;
        cone->paramValues[1] = 1;
        cone->paramValues[2] = 0.5;
        cone->paramValues[3] = 3;
        // The cone is not on the list yet when it fails to build, so nothing else would delete it.
        if (cone->Regenerate() <= 0) {
            delete cone;
            return nullptr;
        }
        return Add(cone);
    }
    static DynArray Of(DrawingEntity* entity) {
        DynArray one;
        one.Append(entity);
        return one;
    }
    // The undo records and the selection can refer to entities on the list, so both are emptied
    // before the list itself. Pointers obtained from Add or Live must not be used after this call.
    void Empty() {
        undo.ClearAll();
        selection.DeselectAll(false);
        list.Clear(true);
    }
};

// Compares axis by axis rather than by distance. Because the test is <=, a tolerance of 0 demands
// exactly equal coordinates.
bool Same(const Vec3& a, const Vec3& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

} // namespace

TEST_F(ChangeTypeTest, PolylinesExplodeIntoTheirSegments) {
    // A connected polyline of n points gives n - 1 lines, so 5 points give 4; segment pairs give n
    // / 2, so 6 points give 3. A polyline of 2 points is already a single line: nothing is made
    // and it stays, although deletion was asked for.
    struct Case {
        int points;
        uint8_t subtype;
        size_t lines; // new two-point lines
        bool deleted;
    };
    const Case cases[] = {
        {2, kLinePolyline, 0, false}, {5, kLinePolyline, 4, true}, {6, kLineSegmentPairs, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        std::vector<Vec3> points;
        // The y values alternate between 0 and 1, so neighbouring segments never lie on one
        // straight line.
        for (int i = 0; i < c.points; ++i)
            points.push_back(Vec3{double(i), double(i % 2), 0});
        auto* polyline = Add(new LineEntity(points.data(), c.points));
        polyline->attributes.subtype = c.subtype;
        DynArray one = Of(polyline);
        ConvertToLines(&one, true, 1);
        // The source is of the same kind as its segments, and in the two-point case it survives,
        // so it is left out of the count.
        const std::vector<DrawingEntity*> lines = Live(kLineKind, polyline);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(polyline->IsErased(), c.deleted);
        for (DrawingEntity* line : lines) {
            EXPECT_EQ(line->pointCount, 2);
        }
        // In pairs, the second line joins points 2 and 3; in a connected polyline it would join 1
        // and 2. The check relies on the new lines standing in the list in the order of their
        // segments.
        if (c.subtype == kLineSegmentPairs) {
            EXPECT_TRUE(Same(lines[1]->points[0], points[2], 0) && Same(lines[1]->points[1], points[3], 0));
        }
        Empty();
    }
}

TEST_F(ChangeTypeTest, AnArcAsOnePolylineEndsExactlyAtTheArcsEnds) {
    auto* arc = Add(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 5, 0, 90));
    ASSERT_GT(arc->Regenerate(), 0);
    // The ends are taken from the arc's own evaluation, not worked out as (5, 0, 0) and (0, 5, 0),
    // because they are compared below with tolerance 0 and rounding would break that.
    Vec3 start, end;
    arc->Evaluate(1, 0.0, &start, nullptr);
    arc->Evaluate(1, 1.0, &end, nullptr);
    DynArray one = Of(arc);
    // With 2 as the last argument the result is one polyline; with 1, as in the test above, it is
    // separate lines. The false keeps the arc.
    ConvertToLines(&one, false, 2);
    const std::vector<DrawingEntity*> made = Live(kLineKind);
    ASSERT_EQ(made.size(), 1u);
    const DrawingEntity* polyline = made[0];
    ASSERT_GT(polyline->pointCount, 2);
    EXPECT_TRUE(Same(polyline->points[0], start, 0));
    EXPECT_TRUE(Same(polyline->points[polyline->pointCount - 1], end, 0));
    EXPECT_FALSE(arc->IsErased());
}

TEST_F(ChangeTypeTest, ACircleTurnedIntoANurbCurveKeepsItsLinksUntilUndone) {
    auto* circle = Add(new CircleEntity(Vec3{0, 0, 0}, 3, Vec3{0, 0, 1}));
    ASSERT_GT(circle->Regenerate(), 0);
    auto* dependent = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0}), false);
    // The circle is the source of the link and the line its dependent, so deleting the circle
    // would leave the line without its source unless the new curve takes over.
    ASSERT_TRUE(CreateLink(circle, dependent, 9, 0, 0));
    DynArray one = Of(circle);
    ConvertToSplines(&one, true, 2);
    const std::vector<DrawingEntity*> nurbs = Live(16);
    ASSERT_EQ(nurbs.size(), 1u);
    EXPECT_TRUE(circle->IsErased());
    // The link is looked up from the dependent's side: it must still exist and now lead to the new
    // curve instead of the erased circle.
    DrawingEntity* linked = nullptr;
    EXPECT_TRUE(FindLinkedFrom(dependent->links, 9, 1, &linked));
    EXPECT_EQ(linked, nurbs[0]);

    // A single undo step has to take back both halves of the conversion, the new curve and the
    // erasing of the circle.
    undo.Undo(1, 0);
    EXPECT_FALSE(circle->IsErased());
    EXPECT_TRUE(Live(16).empty());
}

TEST_F(ChangeTypeTest, DecliningToLoseLinksChangesNothing) {
    auto* polyline = Add(new LineEntity(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}.data(), 3));
    auto* dependent = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0}), false);
    ASSERT_TRUE(CreateLink(polyline, dependent, 9, 0, 0));
    // Taken before the conversion, to show that declining leaves no undo group behind, not even an
    // empty one.
    const int32_t groups = undo.CountGroups();
    // The answer must be queued before the conversion starts, since the box is asked and answered
    // inside that call.
    SYS_ScriptBoxAnswer(SysButtonNo);
    DynArray one = Of(polyline);
    ConvertToLines(&one, true, 1);
    // The two live lines are the polyline and its dependent. Had the conversion gone ahead, there
    // would be three: two segments and the dependent.
    EXPECT_EQ(Live(kLineKind).size(), 2u);
    EXPECT_FALSE(polyline->IsErased());
    EXPECT_TRUE(polyline->links);
    EXPECT_EQ(undo.CountGroups(), groups);
}

TEST_F(ChangeTypeTest, AQuadFaceOffItsPlaneBecomesTwoSurfaces) {
    struct Case {
        double lift;
        size_t surfaces;
    };
    for (const Case& c : {Case{0.0, 1}, Case{0.01, 2}}) {
        SCOPED_TRACE(c.lift);
        // Four corners as x, y, z triples: a square of side 4 whose last corner is raised by lift.
        // At 0 the face is flat and one surface covers it; at 0.01 the four corners no longer
        // share a plane, so it takes two.
        const double corners[12] = {0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, c.lift};
        auto* mesh = Add(new MeshEntity(corners, 4, Vec3{0, 0, 1}));
        DynArray one = Of(mesh);
        ConvertToSurfaces(&one, true);
        EXPECT_EQ(Live(kSurfaceKind).size(), c.surfaces);
        EXPECT_TRUE(mesh->IsErased());
        Empty();
    }
}

TEST_F(ChangeTypeTest, ASolidOfOneLumpWarnsAndStays) {
    SolidEntity* cone = Cone(0);
    ASSERT_NE(cone, nullptr);
    SYS_ScriptBoxAnswer(SysButtonOk);
    DynArray one = Of(cone);
    // Deletion is asked for, yet the cone must stay: a single lump cannot be split any further, so
    // there is no result to replace it.
    ConvertToSolids(&one, true);
    EXPECT_TRUE(SYS_LastScriptedBox().text == NumberedText(StringNo(2943)));
    EXPECT_FALSE(cone->IsErased());
    EXPECT_EQ(Live(kSolidKind).size(), 1u);
}

TEST_F(ChangeTypeTest, ASolidBecomesItsEdgesAndTheSilhouettesOfTheCurrentView) {
    // The cone: radius 2 at z = 0, 0.5 at z = 3, its seam in the plane y = 0 at x > 0.
    struct Case {
        Vec3 eye;  // seen from there towards (0, 0, 1)
        Vec3 side; // the unit direction, across the view, of one silhouette's foot
    };
    // The first view looks along +y and has its silhouettes at x = 2 and x = -2, the first of them
    // on the cone's seam. The second looks along -x and has them at y = 2 and y = -2, away from
    // the seam. Eye and target are both at z = 1, so the view is level.
    for (const Case& c : {Case{{0, -100, 1}, {1, 0, 0}}, Case{{100, 0, 1}, {0, 1, 0}}}) {
        SCOPED_TRACE(c.side.x);
        SolidEntity* cone = Cone(0);
        ASSERT_NE(cone, nullptr);
        view.eye = c.eye;
        view.ref = Vec3{0, 0, 1};
        DynArray one = Of(cone);
        ConvertToCurves(&one, false);
        const std::vector<DrawingEntity*> curves = Live(kLineKind);
        // Matches a curve by its two ends, in either direction, because the direction in which an
        // edge is converted does not matter here.
        auto runs = [&](const Vec3& from, const Vec3& to) {
            for (const DrawingEntity* curve : curves) {
                const Vec3 a = curve->points[0], b = curve->points[curve->pointCount - 1];
                if ((Same(a, from, 1e-6) && Same(b, to, 1e-6)) || (Same(a, to, 1e-6) && Same(b, from, 1e-6)))
                    return true;
            }
            return false;
        };
        // A full circle starts and ends at the seam, so both ends are the same point: (2, 0, 0) at
        // the base and (0.5, 0, 3) at the top.
        EXPECT_TRUE(runs(Vec3{2, 0, 0}, Vec3{2, 0, 0})) << "the base circle";
        EXPECT_TRUE(runs(Vec3{0.5, 0, 3}, Vec3{0.5, 0, 3})) << "the top circle";
        // For side (1, 0, 0) the two runs are (2, 0, 0) to (0.5, 0, 3) and (-2, 0, 0) to (-0.5, 0,
        // 3).
        for (double sign : {1.0, -1.0})
            EXPECT_TRUE(runs((2 * sign) * c.side, (0.5 * sign) * c.side + Vec3{0, 0, 3}))
                << "the silhouette on side " << sign;
        Empty();
    }
}

TEST_F(ChangeTypeTest, TheDialogCollectsTheFirstClassAndNamesItsCount) {
    // The circle is added first because the first entity's class decides what is collected. The
    // circle and the two polylines below share that class, which makes the count 3.
    auto* circle = Add(new CircleEntity(Vec3{0, 0, 0}, 3, Vec3{0, 0, 1}));
    circle->Regenerate();
    // A text after the circle is of another class: it is left out.
    Add(new TextEntity(Vec3{5, 5, 0}, u"Left out"));
    Add(new LineEntity(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}.data(), 3));
    Add(new LineEntity(std::vector<Vec3>{{0, 2, 0}, {1, 2, 0}, {1, 3, 0}}.data(), 3));
    String caption;
    bool radio102Checked = false;
    // A choice the class cannot restore (radio 105) is remembered: radio 102 is checked instead.
    ChangeTypeDialog probe(nullptr);
    // Written after the dialog is constructed, because the dialog supplies the settings file, and
    // before RunModal, so that the dialog finds the choice when it opens. The choice is stored as
    // the text of its string, not as a number.
    IniPutString(u"Change Type", u"CurSelection", NumberedText(StringNo(2171)).Text(),
                 probe.GetSettingsFile().Text());
    // The controls are inspected while the dialog is open, so the callback copies what the test
    // needs into locals. It looks the dialog up by type in gDialogs.
    SYS_ScriptDialogAnswer(kIdCancel, [&](SysWindow*) {
        for (DialogBase* dialog : gDialogs)
            if (auto* change = dynamic_cast<ChangeTypeDialog*>(dialog)) {
                change->GetControlText(101, caption);
                auto* radio = dynamic_cast<RadioButton*>(change->FindControl(102));
                // If control 102 is missing or is not a radio button, this stays false and the
                // test fails without dereferencing null.
                radio102Checked = radio && radio->IsChecked();
            }
    });
    const int16_t result = probe.RunModal();
    EXPECT_EQ(result, 1);
    String expected;
    expected.Format(u"%ld %s%s", 3L, NumberedText(StringNo(2167)).Text(), u"s");
    EXPECT_TRUE(caption == expected);
    EXPECT_TRUE(radio102Checked);
    EXPECT_EQ(probe.GetEntities().GetCount(), 3);
    EXPECT_EQ(probe.GetClass(), 1);
}

TEST_F(ChangeTypeTest, APolylineBecomesASplineFromEndToEnd) {
    // Two points are the smallest polyline; three add a bend. The expected end is the last point
    // used: (4, 1, 0) for two and (6, 5, 0) for three.
    for (int points : {2, 3}) {
        SCOPED_TRACE(points);
        const std::vector<Vec3> at{{0, 0, 0}, {4, 1, 0}, {6, 5, 0}};
        auto* polyline = Add(new LineEntity(at.data(), points));
        DynArray one = Of(polyline);
        ConvertToSplines(&one, true, 1);
        const std::vector<DrawingEntity*> splines = Live(17);
        ASSERT_EQ(splines.size(), 1u);
        auto* spline = static_cast<CurveEntity*>(splines[0]);
        Vec3 start, end;
        spline->Evaluate(1, 0.0, &start, nullptr);
        spline->Evaluate(1, 1.0, &end, nullptr);
        EXPECT_TRUE(Same(start, at[0], 1e-9));
        EXPECT_TRUE(Same(end, at[points - 1], 1e-9));
        EXPECT_TRUE(polyline->IsErased());
        Empty();
    }
}

TEST_F(ChangeTypeTest, TwoSolidsAskForTheMeshParametersOnceThenWhetherToKeepThem) {
    struct Case {
        SysBoxButton keep; // the answer to whether the parameters stay for the rest
        int dialogs;       // Mesh Parameters dialogs answered OK
    };
    // With Yes, the parameters of the first dialog also serve the second cone, so one dialog is
    // enough; with No, the second cone brings up its own. Either way the question is answered
    // once.
    for (const Case& c : {Case{SysButtonYes, 1}, Case{SysButtonNo, 2}}) {
        SCOPED_TRACE(c.dialogs);
        DynArray cones;
        // Cones of base radius 2 placed 10 apart do not touch each other.
        for (double x : {0.0, 10.0}) {
            SolidEntity* cone = Cone(x);
            ASSERT_NE(cone, nullptr);
            cones.Append(cone);
        }
        int shown = 0;
        // Exactly as many answers are queued as dialogs are expected, and each one adds to shown,
        // so a dialog that never appears leaves the count short.
        for (int i = 0; i < c.dialogs; ++i)
            SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow*) { ++shown; });
        SYS_ScriptBoxAnswer(c.keep);
        ConvertToMeshes(&cones, false);
        EXPECT_EQ(shown, c.dialogs);
        EXPECT_EQ(Live(kMeshKind).size(), 2u);
        EXPECT_EQ(Live(kSolidKind).size(), 2u) << "the solids were to stay";
        // Ends this case's script before the next one queues its own answers.
        SYS_EndScriptedAnswers();
        Empty();
    }
}

TEST_F(ChangeTypeTest, CancellingTheMeshParametersSkipsThatSolidOnly) {
    DynArray cones;
    for (double x : {0.0, 10.0}) {
        SolidEntity* cone = Cone(x);
        ASSERT_NE(cone, nullptr);
        cones.Append(cone);
    }
    // Dialog answers are used in order: Cancel goes to the first cone and OK to the second.
    SYS_ScriptDialogAnswer(kIdCancel);
    SYS_ScriptDialogAnswer(kIdOk);
    SYS_ScriptBoxAnswer(SysButtonNo);
    ConvertToMeshes(&cones, true);
    EXPECT_EQ(Live(kMeshKind).size(), 1u);
    // Deletion was asked for, but it may apply only to a solid that gave a mesh. The array keeps
    // the order in which the cones were appended, so index 0 is the cancelled one.
    EXPECT_FALSE(EntityAt(&cones, 0)->IsErased()) << "the skipped solid was deleted";
    EXPECT_TRUE(EntityAt(&cones, 1)->IsErased());
}

TEST_F(ChangeTypeTest, TheMeshParametersShowTheSolidAloneWithItsFacetEdgesUntilAnswered) {
    for (int32_t answer : {kIdOk, kIdCancel}) {
        SCOPED_TRACE(answer);
        // One line is displayed and one is hidden beforehand, so that restoring the earlier state
        // can be told apart from simply displaying everything.
        LineStandIn* shown = Line(1);
        LineStandIn* hidden = Line(2, false);
        SolidEntity* cone = Cone(0);
        ASSERT_NE(cone, nullptr);
        DynArray cones = Of(cone);
        options.FacetEdges = 0;
        // Starting at -1, a value the flags do not take here, reveals a callback that never ran.
        int lineShown = -1, coneShown = -1, edges = -1;
        SYS_ScriptDialogAnswer(answer, [&](SysWindow*) {
            lineShown = shown->attributes.displayed;
            coneShown = cone->attributes.displayed;
            edges = options.FacetEdges;
        });
        ConvertToMeshes(&cones, false);
        SYS_EndScriptedAnswers();
        EXPECT_EQ(lineShown, 0);
        EXPECT_EQ(coneShown, 1);
        EXPECT_EQ(edges, 1);
        // After OK and Cancel alike, the displayed line is back, the hidden one is still hidden
        // and the facet edge option has its old value of 0.
        EXPECT_EQ(shown->attributes.displayed, 1);
        EXPECT_EQ(hidden->attributes.displayed, 0);
        EXPECT_EQ(options.FacetEdges, 0);
        Empty();
    }
}

TEST_F(ChangeTypeTest, ASymbolOfScaleTwoExplodesWithDoubleTextAndDimensionSizesOnTheWorkLayer) {
    String other(u"Other");
    // The text is put on a layer other than the work layer, so a part that merely kept its own
    // layer would fail the layer check below.
    const uint16_t otherLayer = layers.CreateLayer(&other, kRootLayer, false);
    auto* definition = new SymbolInstanceEntity;
    definition->attributes.subtype = kSymbolDefinition;
    const Vec3 base{0, 0, 0};
    definition->SetPoints(&base, 1);
    definition->symbolName = String(u"Tag");
    list.AddEntity(definition);
    auto* text = new TextEntity(Vec3{1, 0, 0}, u"A");
    text->SetHeight(0.25, false);
    text->SetLayer(otherLayer);
    list.AddEntity(text);
    // Links run from member to definition and, further down, from definition to instance. They
    // must be in place before the instance is regenerated.
    CreateLink(text, definition, kLinkSymbolMember, 0, kLinkDependent);
    auto* dimension = new DimensionEntity;
    dimension->attributes.subtype = 80; // no family rebuilds its texts
    dimension->style.arrowLength = 0.25;
    dimension->style.fontHeight = 0.125;
    list.AddEntity(dimension);
    CreateLink(dimension, definition, kLinkSymbolMember, 0, kLinkDependent);
    auto* instance = new SymbolInstanceEntity;
    instance->attributes.subtype = kSymbolInstance;
    const Vec3 at{10, 0, 0};
    instance->SetPoints(&at, 1);
    // Scale 2 in x and y doubles the sizes: text height 0.25 becomes 0.5, arrow length 0.25
    // becomes 0.5 and dimension font height 0.125 becomes 0.25.
    instance->scale = Vec3{2, 2, 1};
    list.AddEntity(instance);
    CreateLink(definition, instance, kLinkSymbolInstance, 0, kLinkDependent);
    instance->Regenerate();
    // The layer box off: exploded parts go on the work layer all the same.
    gChangeTypeOnWorkLayer = 0;
    DynArray one = Of(instance);
    ExplodeSymbols(&one, false);
    // The definition's own text is still live after the explosion, so it is left out and the copy
    // remains; the dimension is treated the same way below.
    std::vector<DrawingEntity*> texts = Live(kTextKind, text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(static_cast<TextEntity*>(texts[0])->GetHeight(nullptr, false), 0.5, 1e-9);
    EXPECT_EQ(texts[0]->GetLayer(), layers.GetWorkLayer());
    std::vector<DrawingEntity*> dimensions = Live(kDimensionKind, dimension);
    ASSERT_EQ(dimensions.size(), 1u);
    EXPECT_NEAR(static_cast<DimensionEntity*>(dimensions[0])->style.arrowLength, 0.5, 1e-9);
    EXPECT_NEAR(static_cast<DimensionEntity*>(dimensions[0])->style.fontHeight, 0.25, 1e-9);
    EXPECT_FALSE(instance->IsErased());
}

TEST_F(ChangeTypeTest, ATextOutOfAFontWithoutOutlinesKeepsItsFontAfterTheConversion) {
    LoadStrokeFontFrom(u"" MORVELTA_RESOURCES "/Environ/plotter.txt");
    // Font 7 is in no font list: it has no outlines, and the stroke font stands in for the conversion.
    auto* text = Add(new TextEntity(Vec3{0, 0, 0}, u"AB"));
    text->SetFont(7);
    text->SetHeight(1.0, false);
    text->Regenerate();
    DynArray one = Of(text);
    ConvertToLines(&one, false, 1);
    // The stroke font is loaded globally, so it is freed before the checks, once the conversion no
    // longer needs it.
    FreeStrokeFont();
    EXPECT_FALSE(Live(kLineKind).empty()) << "the stroke font gave no lines";
    EXPECT_EQ(text->GetFont(), 7);
    EXPECT_FALSE(text->IsErased());
}
