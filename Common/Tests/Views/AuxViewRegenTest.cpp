// Regenerating auxiliary views through the kernel: a model view's curves keep their identity through a
// change of the model, frozen views, section views with their hatches and the body behind the cut, the
// detail clip, and the failures that keep the old contents.
#include "Views/AuxViewEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/HatchEntity.h"
#include "Foundation/Transform.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "ViewTestSupport.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The link kind that stands in for a dimension's link. The same value must be used to create the
// link and to look it up from the follower's side.
constexpr int kFollowerLink = 70;

// Each test runs against a started kernel with its own drawing. The window view looks straight
// down on the sheet. The front view looks along +Y, with X to the right and Z up, so positions in
// a model view's picture are read from x and z. Both show 40 by 30 units on 400 by 300 pixels.
class AuxViewRegenTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        ASSERT_EQ(AcisStartModeller(), 1);
        // Tests work on the global drawing, so the previous pointer is kept for TearDown to put
        // back.
        savedDrawing = gDrawing;
        gDrawing = &drawing;
        Aim(window, Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 400, 300);
        window.SetViewWindow(Vec3{-20, -15, -1000}, Vec3{20, 15, 1000});
        Aim(front, Vec3{0, -100, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 400, 300);
        front.SetViewWindow(Vec3{-20, -15, -1000}, Vec3{20, 15, 1000});
        gWindowView = gCurrentView = &window;
        gCommandState = 0;
    }
    // The order matters: the solids carry kernel bodies, so the drawing is emptied while gDrawing
    // still points at it and the modeller is still running. Scripted answers end first, so an
    // unused one can't reach a later test.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        drawing.Clear(true);
        gDrawing = savedDrawing;
        AcisStopModeller();
        ViewFixture::TearDown();
    }
    // The kernel makes a cuboid centred on the origin, so `at` is the box's centre: w, d and h run
    // along x, y and z, and AddBox(4, 2, 2) spans x -2 to 2 and z -1 to 1. The drawing holds the
    // solid, and callers must not delete it.
    SolidEntity* AddBox(double w, double d, double h, const Vec3& at = Vec3{0, 0, 0}) {
        BODY* body = nullptr;
        EXPECT_TRUE(api_make_cuboid(w, d, h, body).ok());
        if (at.Length() > 0) {
            EXPECT_TRUE(api_apply_transf(body, translate_transf(SPAvector(at.x, at.y, at.z))).ok());
        }
        auto* solid = new SolidEntity;
        EXPECT_EQ(AcisAttachBody(solid, body, 1), 1);
        drawing.AddEntity(solid);
        return solid;
    }
    // A view of the source view framed round the sheet origin, in the drawing.
    AuxViewEntity* AddView(uint8_t subtype, ViewRecord* source, int mode = 7) {
        auto* view = new AuxViewEntity(source, Vec3{-6, 4, 0}, Vec3{6, -4, 0}, 1.0);
        drawing.AddEntity(view);
        view->attributes.subtype = subtype;
        view->settings.displayMode = int16_t(mode);
        return view;
    }
    // A model view's sources are the solids themselves, linked from solid to view. Section, arrow
    // and detail views are linked from their parent view instead and reach the solids through it.
    AuxViewEntity* ModelViewOf(std::initializer_list<DrawingEntity*> sources, int mode = 7) {
        AuxViewEntity* view = AddView(kAuxModelView, &front, mode);
        for (DrawingEntity* source : sources)
            CreateLink(source, view, kLinkAuxSource, 0, kLinkPlain);
        return view;
    }
    // Returns the entities linked to the view under one link kind, in the order the links give.
    // The vector is a snapshot of pointers: a later regeneration changes the links but not this
    // list, so tests can compare before and after.
    static std::vector<DrawingEntity*> Members(AuxViewEntity* view, int kind) {
        DynArray list;
        CollectLinkedTo(view, kind, list);
        std::vector<DrawingEntity*> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(static_cast<DrawingEntity*>(list.At(i)));
        return out;
    }

    EntityList drawing;
    ViewRecord window, front;
    EntityList* savedDrawing = nullptr;
};

// Gives 0 for anything that is not a CurveEntity, so stray members would collapse into one value
// in a set of ids.
int32_t EdgeIdOf(DrawingEntity* e) {
    auto* curve = dynamic_cast<CurveEntity*>(e);
    return curve ? curve->edgeId : 0;
}

TEST_F(AuxViewRegenTest, AModelViewShowsTheVisibleEdgesAndTheirCurvesFollowAChangeOfTheBox) {
    SolidEntity* box = AddBox(4, 2, 2);
    AuxViewEntity* view = ModelViewOf({box});
    ASSERT_EQ(view->Regenerate(), 1);
    const std::vector<DrawingEntity*> first = Members(view, kLinkAuxView);
    // Of the box's twelve edges, the four round the near face show. The four round the far face
    // lie hidden behind them, and the four running in depth are seen end on.
    ASSERT_EQ(first.size(), 4u);
    std::set<int32_t> ids;
    for (DrawingEntity* curve : first) {
        EXPECT_EQ(FamilyOfKind(curve->Kind()), 1);
        EXPECT_EQ(curve->attributes.auxViewId, view->attributes.entityId);
        // The stored id must be found on the box itself, since it is what matches a curve with its
        // edge after the model changes.
        EXPECT_TRUE(AcisEntityHasId(EdgeIdOf(curve), box, 2, 0)) << EdgeIdOf(curve);
        ids.insert(EdgeIdOf(curve));
    }
    EXPECT_EQ(ids.size(), 4u);
    // Each curve knows its view and the solid whose edge it shows.
    EXPECT_TRUE(IsGeneratedByAuxView(first[0]));
    EXPECT_EQ(GetEntityViewRecord(first[0]), view->settings.ownView);
    EXPECT_EQ(FindSourceSolid(first[0]), box);
    EXPECT_FALSE(IsGeneratedByAuxView(box));
    EXPECT_EQ(FindSourceSolid(box), box);
    // Something that depends on the first curve, as a dimension on it would.
    auto* follower = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    drawing.AddEntity(follower);
    CreateLink(first[0], follower, kFollowerLink, 0, kLinkDependent);
    // Noted before the move, as the dependent must end up on a curve of this same edge.
    const int32_t followedId = EdgeIdOf(first[0]);

    ::Transform move;
    move.SetIdentity();
    // The fourth row of the matrix holds the translation, so this is three units along x.
    move.m[3][0] = 3.0;
    move.SetKind(kTransformTranslation);
    box->Transform(2, move, nullptr);
    ASSERT_EQ(view->Regenerate(), 1);
    const std::vector<DrawingEntity*> second = Members(view, kLinkAuxView);
    ASSERT_EQ(second.size(), 4u);
    // Starts as null so that a lost link stops the test at the assertion below.
    DrawingEntity* followed = nullptr;
    FindLinkedFrom(follower->links, kFollowerLink, 1, &followed);
    ASSERT_NE(followed, nullptr);
    EXPECT_NE(std::find(second.begin(), second.end(), followed), second.end()) << "the dependent follows";
    EXPECT_EQ(EdgeIdOf(followed), followedId);
    // The followed curve lies where the moved edge is seen: three units to the right of where it was.
    Vec3 before[2] = {first[0]->points[0], first[0]->points[first[0]->pointCount - 1]};
    // The old curve is read after the second regeneration and must still have its old points. If
    // the followed curve were the same object, the difference would be 0, so the link has to have
    // passed to a new curve.
    Vec3 after[2] = {followed->points[0], followed->points[followed->pointCount - 1]};
    // Midpoints are compared so that a curve running the other way still matches. The right side's
    // midpoint, for example, goes from x = 2 to x = 5.
    EXPECT_NEAR((after[0].x + after[1].x) / 2 - (before[0].x + before[1].x) / 2, 3.0, 1e-6);
}

TEST_F(AuxViewRegenTest, ACopyOfAModelViewShowsTheSameSourcesAndIsLive) {
    SolidEntity* box = AddBox(4, 2, 2);
    AuxViewEntity* view = ModelViewOf({box});
    // Both settings differ from what a new view has, to tell what a copy takes over: the scale is
    // kept, while the frozen state is reset to 0 so that the copy can regenerate.
    view->settings.frozen = 2;
    view->settings.scale = 2.5;
    ::Transform move;
    move.SetIdentity();
    // Only the frame on the sheet moves by 20. The box stays put and becomes the source of both
    // views.
    move.m[3][0] = 20;
    move.SetKind(kTransformTranslation);
    auto* copy = AsAuxView(view->Duplicate(&move));
    ASSERT_NE(copy, nullptr);
    drawing.AddEntity(copy);
    EXPECT_NE(copy->attributes.entityId, view->attributes.entityId);
    EXPECT_EQ(copy->settings.frozen, 0.0);
    EXPECT_EQ(copy->settings.scale, 2.5);
    EXPECT_NE(copy->settings.ownView, view->settings.ownView);
    EXPECT_NEAR(copy->points[0].x, view->points[0].x + 20, 1e-9);
    DynArray sources;
    CollectLinkedFrom(copy, kLinkAuxSource, sources);
    ASSERT_EQ(sources.GetCount(), 1);
    EXPECT_EQ(sources.At(0), box);
    // Nothing here regenerates the original, which is frozen as well, so these four curves can't
    // be copies of its members.
    EXPECT_EQ(Members(copy, kLinkAuxView).size(), 4u) << "the copy is regenerated";
}

TEST_F(AuxViewRegenTest, AFrozenViewIsNotRegenerated) {
    SolidEntity* box = AddBox(4, 2, 2);
    AuxViewEntity* view = ModelViewOf({box});
    view->settings.frozen = 1;
    view->attributes.dirty = 1;
    EXPECT_EQ(view->Regenerate(), 1);
    // A view marked 1 goes to 2 at its next regeneration. The call reports success and clears the
    // dirty mark, though nothing is drawn.
    EXPECT_EQ(view->settings.frozen, 2.0);
    EXPECT_EQ(view->attributes.dirty, 0);
    EXPECT_TRUE(Members(view, kLinkAuxView).empty());
}

// A missing source counts as success with no members, for every subtype, and not as a failure.
TEST_F(AuxViewRegenTest, AViewWithoutItsSourceRegeneratesToNothing) {
    for (uint8_t subtype : {kAuxDetailView, kAuxSectionView, kAuxArrowView, kAuxModelView}) {
        AuxViewEntity* view = AddView(subtype, &front);
        EXPECT_EQ(view->Regenerate(), 1) << int(subtype);
        EXPECT_TRUE(Members(view, kLinkAuxView).empty()) << int(subtype);
    }
}

TEST_F(AuxViewRegenTest, AFailedHiddenLineRunKeepsTheOldMembersAndShowsOneBox) {
    SolidEntity* box = AddBox(4, 2, 2);
    AuxViewEntity* view = ModelViewOf({box});
    ASSERT_EQ(view->Regenerate(), 1);
    const std::vector<DrawingEntity*> before = Members(view, kLinkAuxView);
    ASSERT_FALSE(before.empty());
    // An eye on its target gives no direction to look along: the kernel refuses.
    view->settings.ownView->SetCamera(Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    // The answer must be queued before the failing call, because the message box opens inside
    // Regenerate.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(view->Regenerate(), 0);
    EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
    // The vectors compare pointers in order, so the very same entities must still be linked, not
    // equal replacements.
    EXPECT_EQ(Members(view, kLinkAuxView), before);
}

// mode and sectionOnly go into the view's settings; bodyBehind is the expected result, whether
// curves beyond the cut appear as well.
struct SectionCase {
    int mode;
    int16_t sectionOnly;
    bool bodyBehind;
};

// Three boxes side by side in depth, all cut by the plane x = 0 that a vertical line in the front view
// gives: three profiles of four curves each.
TEST_F(AuxViewRegenTest, ASectionViewCutsEachSourceAndHatchesEachProfile) {
    // Only mode 7 without sectionOnly shows the body behind the cut. Modes 1 and 8 give the bare
    // profiles even with sectionOnly at 0.
    const SectionCase cases[] = {{7, 0, true}, {7, 1, false}, {1, 0, false}, {8, 0, false}};
    for (const SectionCase& c : cases) {
        // Boxes of earlier cases stay in the drawing. They don't disturb the counts, because each
        // parent is linked to its own three boxes only.
        std::vector<DrawingEntity*> boxes;
        for (double z : {-6.0, 0.0, 6.0})
            boxes.push_back(AddBox(2, 2, 2, Vec3{0, 0, z}));
        AuxViewEntity* parent = ModelViewOf({boxes[0], boxes[1], boxes[2]});
        AuxViewEntity* section = AddView(kAuxSectionView, &front, c.mode);
        section->settings.hatch = 1;
        section->settings.sectionOnly = c.sectionOnly;
        // The parent is never regenerated here: the section cuts the parent's source solids and
        // doesn't need the parent's curves.
        CreateLink(parent, section, kLinkAuxSource, 0, kLinkPlain);
        // Points 0 and 1 stay the frame's corners, and points 2 and 3 are the cut line. Running
        // from z = -10 to 10, it passes all three boxes, which reach from -7 to 7.
        const Vec3 pts[4] = {section->points[0], section->points[1], Vec3{0, 0, -10}, Vec3{0, 0, 10}};
        section->SetPoints(pts, 4);
        ASSERT_EQ(section->Regenerate(), 1);
        const size_t generated = Members(section, kLinkAuxView).size();
        if (c.bodyBehind)
            EXPECT_GT(generated, 12u) << c.mode;
        else
            EXPECT_EQ(generated, 12u) << c.mode << " section only " << c.sectionOnly;
        std::vector<double> angles;
        // Hatches are looked up under kLinkAuxMember; the curve counts above come from
        // kLinkAuxView and leave them out.
        for (DrawingEntity* e : Members(section, kLinkAuxMember))
            if (e->Kind() == kHatchKind)
                angles.push_back(static_cast<HatchEntity*>(e)->GetRotation());
        ASSERT_EQ(angles.size(), 3u) << c.mode;
        // Each further profile turns its hatch by another 90 degrees. Measuring from the first
        // leaves the pattern's own angle open: a first of 45 would give 135 and 225.
        EXPECT_NEAR(angles[1], angles[0] + 90, 1e-9);
        EXPECT_NEAR(angles[2], angles[0] + 180, 1e-9);
        for (DrawingEntity* curve : Members(section, kLinkAuxView))
            EXPECT_EQ(curve->attributes.auxViewId, section->attributes.entityId);
    }
}

TEST_F(AuxViewRegenTest, AnArrowViewLooksAcrossItsArrowAtTheParentsSources) {
    SolidEntity* box = AddBox(4, 2, 2);
    AuxViewEntity* parent = ModelViewOf({box});
    AuxViewEntity* arrow = AddView(kAuxArrowView, &front);
    CreateLink(parent, arrow, kLinkAuxSource, 0, kLinkPlain);
    // An arrow drawn along x in the front view: the view looks down on the box from above.
    auto* line = new LineEntity(Vec3{-5, 0, 0}, Vec3{5, 0, 0});
    drawing.AddEntity(line);
    CreateLink(line, arrow, kLinkAuxCallout, 0, kLinkPlain);
    ASSERT_EQ(arrow->Regenerate(), 1);
    // Regenerating appends the callout's two points to the two frame corners.
    ASSERT_EQ(arrow->pointCount, 4) << "the arrow's points join the frame's";
    const Vec3 look = arrow->settings.ownView->ref - arrow->settings.ownView->eye;
    EXPECT_NEAR(look.x, 0, 1e-9);
    EXPECT_NEAR(look.y, 0, 1e-9);
    EXPECT_LT(look.z, 0);
    const std::vector<DrawingEntity*> curves = Members(arrow, kLinkAuxView);
    ASSERT_EQ(curves.size(), 4u) << "the top face's four edges";
    // The curves lie on the model's edges and are not projected to the sheet: the box is 2 high
    // about the origin, so its top is at z = 1.
    for (DrawingEntity* curve : curves)
        for (int32_t i = 0; i < curve->pointCount; ++i)
            EXPECT_NEAR(curve->points[i].z, 1.0, 1e-6);
}

TEST_F(AuxViewRegenTest, AFlattenedSectionViewPutsItsCurvesAndHatchBoundaryOnTheSheet) {
    SolidEntity* box = AddBox(2, 2, 2);
    AuxViewEntity* parent = ModelViewOf({box});
    AuxViewEntity* section = AddView(kAuxSectionView, &front, 1);
    section->settings.hatch = 1;
    // The window is given the frame's own size, 12 by 8, so the cut appears at true size and its 2
    // by 2 square must stay within 1 of the centre.
    section->settings.windowXMin = -6, section->settings.windowXMax = 6;
    section->settings.windowYMin = -4, section->settings.windowYMax = 4;
    CreateLink(parent, section, kLinkAuxSource, 0, kLinkPlain);
    const Vec3 pts[4] = {section->points[0], section->points[1], Vec3{0, 0, -10}, Vec3{0, 0, 10}};
    section->SetPoints(pts, 4);
    ASSERT_EQ(section->Regenerate(), 1);
    const size_t membersBefore = Members(section, kLinkAuxView).size();
    DynArray flat;
    section->FlattenToSheet(flat);
    int groups = 0, curves = 0;
    for (int i = 0; i < flat.GetCount(); ++i) {
        auto* e = static_cast<DrawingEntity*>(flat.At(i));
        // Flattened entities are copies that belong to no view.
        EXPECT_EQ(e->attributes.auxViewId, 0);
        groups += e->Kind() == kGroupKind;
        if (FamilyOfKind(e->Kind()) == 1) {
            ++curves;
            // The 2-inch cut square, centred on the frame at the sheet's origin, flat on the sheet.
            for (int32_t k = 0; k < e->pointCount; ++k) {
                EXPECT_NEAR(e->points[k].z, 0, 1e-6);
                EXPECT_LE(std::fabs(e->points[k].x), 1 + 1e-6);
                EXPECT_LE(std::fabs(e->points[k].y), 1 + 1e-6);
            }
        }
    }
    EXPECT_EQ(groups, 1) << "the hatch's boundary as one group";
    // The hatch's boundary copies are listed singly as well as through their group, hence 4 + 4.
    EXPECT_EQ(curves, 8) << "the four section curves and the hatch's four boundary copies";
    EXPECT_EQ(Members(section, kLinkAuxView).size(), membersBefore) << "the view is left as it was";
    // The flat list's entities are the caller's to delete.
    for (int i = flat.GetCount() - 1; i >= 0; --i)
        static_cast<DrawingEntity*>(flat.At(i))->DeleteThis(1);
}

TEST_F(AuxViewRegenTest, ADetailViewShowsTheParentsCurvesClippedToItsCircle) {
    SolidEntity* box = AddBox(8, 2, 4);
    AuxViewEntity* parent = ModelViewOf({box});
    // Needed first, unlike for a section or arrow view: an unshaded detail clips the curves its
    // parent already has.
    ASSERT_EQ(parent->Regenerate(), 1);
    AuxViewEntity* detail = AddView(kAuxDetailView, &front);
    CreateLink(parent, detail, kLinkAuxSource, 0, kLinkPlain);
    // The callout: centre on the box's top right corner, radius 1.5.
    auto* callout = new LineEntity(Vec3{4, 0, 2}, Vec3{5.5, 0, 2});
    drawing.AddEntity(callout);
    CreateLink(callout, detail, kLinkAuxCallout, 0, kLinkPlain);
    ASSERT_EQ(detail->Regenerate(), 1);
    // The parent's left side is 8 units from the centre and its bottom 4, so neither reaches the
    // circle of radius 1.5.
    const std::vector<DrawingEntity*> kept = Members(detail, kLinkAuxView);
    ASSERT_EQ(kept.size(), 2u) << "the top and the right side reach into the circle";
    for (DrawingEntity* curve : kept) {
        EXPECT_EQ(curve->attributes.auxViewId, detail->attributes.entityId);
        for (int32_t i = 0; i < curve->pointCount; ++i) {
            const Vec3 d = curve->points[i] - Vec3{4, 0, 2};
            // Distance is taken across the line of sight only. The near edges lie at y = -1 and
            // the centre at y = 0, so counting y would put a point on the rim at about 1.8.
            EXPECT_LE(std::hypot(d.x, d.z), 1.5 + 1e-6);
        }
    }
}

TEST_F(AuxViewRegenTest, AShadedDetailViewCutsTheParentsBodiesToItsCircle) {
    SolidEntity* box = AddBox(8, 2, 4);
    AuxViewEntity* parent = ModelViewOf({box}, 4);
    ASSERT_EQ(parent->Regenerate(), 1);
    AuxViewEntity* detail = AddView(kAuxDetailView, &front, 4);
    CreateLink(parent, detail, kLinkAuxSource, 0, kLinkPlain);
    // Centred on the box's top right edge, seen end on: a quarter of the cylinder through the circle.
    auto* callout = new LineEntity(Vec3{4, 0, 2}, Vec3{5.5, 0, 2});
    drawing.AddEntity(callout);
    CreateLink(callout, detail, kLinkAuxCallout, 0, kLinkPlain);
    // The second pass shows that regenerating replaces the cut body and doesn't add another.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(detail->Regenerate(), 1);
        std::vector<DrawingEntity*> bodies;
        for (DrawingEntity* e : Members(detail, kLinkAuxView))
            if (e->Kind() == kSurfaceKind)
                bodies.push_back(e);
        ASSERT_EQ(bodies.size(), 1u) << "pass " << pass << ": the old cut body goes";
        double volume = 0;
        ASSERT_EQ(AcisGetBodyVolume(static_cast<BODY*>(AcisGetEntity(bodies[0])), &volume), 1);
        // The box fills only the quadrant below and left of the centre and is 2 deep, so the
        // volume is a quarter of pi * 2.25 * 2, about 3.534.
        EXPECT_NEAR(volume, M_PI * 1.5 * 1.5 * 2 / 4, 1e-3);
    }
}

} // namespace
