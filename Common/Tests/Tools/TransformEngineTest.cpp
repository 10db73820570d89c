// The transform engine: solids carried by a selected dependent, circles under a non-uniform scale,
// marked vertices, the layer of copies, an interrupted transform undone as a whole, and the directions of
// extrusions turned with their profiles.
#include "Tools/TransformEngine.h"

#include "Curves/CircleEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/StoredDirection.h"
#include "Solids/SurfaceEntity.h"
#include "Tools/XFormTools.h"
#include "ToolsFixture.h"

#include <cmath>
#include <vector>

namespace {

// Points that transform and duplicate, recorded as points for undo; can break off the operation.
class PointEntity : public DrawingEntity {
public:
    // The engine goes by attributes.kind and not by the C++ class, so this one class can play a
    // solid (4), a polyline (9), a surface (15) or a group (22).
    PointEntity(int kind, std::vector<Vec3> pts) {
        attributes.kind = static_cast<uint8_t>(kind);
        SetPoints(pts.data(), int32_t(pts.size()));
    }
    // Item kind 7 saves just the points. Other kinds, and a call with no undo list, go to the base
    // class.
    void RecordUndo(int itemKind, intptr_t mode) override {
        if (itemKind == 7 && gUndoList)
            gUndoList->RecordPoints(this);
        else
            DrawingEntity::RecordUndo(itemKind, mode);
    }
    // The member function Transform hides the type of that name inside this class, so the type is
    // written ::Transform. A null transform gives a plain copy. Kind, subtype, layer and points
    // are taken over; links, vertex marks and selection are not, and the caller has to add the
    // copy to the drawing.
    DrawingEntity* Duplicate(const ::Transform* transform) override {
        auto* copy = new PointEntity(attributes.kind, {});
        copy->attributes.subtype = attributes.subtype;
        copy->SetLayer(GetLayer());
        copy->SetPoints(points, pointCount);
        if (transform)
            TransformPoints(copy->pointCount, copy->points, *transform);
        return copy;
    }
    // The points are moved before the interrupt is raised, so the entity that breaks off the
    // operation has itself changed and needs restoring too.
    void Transform(int mode, const ::Transform& transform, void* unused) override {
        DrawingEntity::Transform(mode, transform, unused);
        if (interruptHere && gAppState)
            gAppState->interruptCode = kErrorInterrupted;
    }
    bool interruptHere = false;
};

class TransformEngineTest : public ToolsFixture {
protected:
    PointEntity* Add(int kind, std::vector<Vec3> pts, uint8_t subtype = 0) {
        auto* entity = new PointEntity(kind, std::move(pts));
        entity->attributes.subtype = subtype;
        entity->SetLayer(layers.GetWorkLayer());
        list.AddEntity(entity);
        return entity;
    }
    // Everything is deselected first, so what an earlier operation left selected does not join the
    // next one.
    void SelectOnly(std::vector<DrawingEntity*> entities) {
        selection.DeselectAll(false);
        for (DrawingEntity* e : entities)
            selection.SelectEntity(e, false, 1, false);
    }
    // Erased entities stay in the list so that undo can bring them back, and have to be skipped
    // here.
    std::vector<DrawingEntity*> Present() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (!node->entity->IsErased())
                out.push_back(node->entity);
        return out;
    }
};

// A solid of subtype 16 moves in place rather than through a transformed instance.
constexpr uint8_t kPlainSolid = 16;

TEST_F(TransformEngineTest, ASolidCarriedByASelectedDependentStaysUnlessCopied) {
    PointEntity* solid = Add(4, {{1, 0, 0}}, kPlainSolid);
    PointEntity* dependent = Add(9, {{0, 0, 0}, {1, 1, 0}});
    // The link makes the second entity a dependent of the solid, and both are selected below.
    ASSERT_TRUE(CreateLink(solid, dependent, 52, 0, kLinkDependent));
    SelectOnly({solid, dependent});
    // The second argument is the copy flag: a selected dependent holds the solid back in a move
    // but not in a copy.
    EXPECT_TRUE(HasSelectedDependent(solid, 0));
    EXPECT_FALSE(HasSelectedDependent(solid, 1));

    CollectTransformTargets();
    ASSERT_EQ(gXformTargets->GetCount(), 2);
    const Transform move = TranslationTransform(Vec3{5, 0, 0});
    EXPECT_EQ(TransformTargets(gXformTargets, move, 0, u"Move", 0, nullptr), 1);
    // The solid is a target and yet keeps x = 1, while the dependent's second point goes from 1 to
    // 6.
    EXPECT_DOUBLE_EQ(solid->points[0].x, 1);
    EXPECT_DOUBLE_EQ(dependent->points[1].x, 6);

    // The targets are gathered anew from the selection before each operation.
    CollectTransformTargets();
    DynArray added;
    EXPECT_EQ(TransformTargets(gXformTargets, move, 1, u"Copy", 0, &added), 1);
    ASSERT_EQ(added.GetCount(), 2);
    // The copies are listed in the order of their sources, so the solid's comes first.
    auto* solidCopy = static_cast<DrawingEntity*>(added.At(0));
    EXPECT_EQ(solidCopy->attributes.kind, 4);
    EXPECT_DOUBLE_EQ(solidCopy->points[0].x, 6);
    EXPECT_DOUBLE_EQ(solid->points[0].x, 1);
    // After a copy the selection passes from the sources to the copies, so a following command
    // acts on the new entities.
    EXPECT_FALSE(solid->attributes.selected);
    EXPECT_TRUE(solidCopy->attributes.selected);
}

TEST_F(TransformEngineTest, ASolidUnderABoundedSurfaceFollowsTheSurfacesSelectedGroup) {
    PointEntity* solid = Add(4, {{0, 0, 0}}, kPlainSolid);
    PointEntity* surface = Add(15, {{0, 0, 0}}, 36);
    PointEntity* member = Add(9, {{0, 0, 0}});
    PointEntity* group = Add(22, {{0, 0, 0}});
    // The links form a chain from the solid over the surface and its member to the group. The
    // question about the solid must be answered from the far end of it.
    ASSERT_TRUE(CreateLink(solid, surface, 52, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(surface, member, 52, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(member, group, kLinkGroupMember, 0, kLinkMembership));
    member->attributes.ownerState = 2;
    SelectOnly({solid});
    EXPECT_FALSE(HasSelectedDependent(solid, 0));
    // Set directly, so that the group alone is marked and the surface and its member remain
    // unselected; the answer can then come only from the group.
    group->attributes.selected = 1;
    EXPECT_TRUE(HasSelectedDependent(solid, 0)) << "the member's group is selected";
    // The member leads to the same selected group, but its kind is neither solid nor surface.
    EXPECT_FALSE(HasSelectedDependent(member, 0)) << "only solids and surfaces are carried";
}

TEST_F(TransformEngineTest, ANonUniformScaleTurnsACircleIntoANurbCurveAndUndoBringsItBack) {
    auto* circle = new CircleEntity(Vec3{0, 0, 0}, 1.0, Vec3{0, 0, 1});
    circle->SetLayer(layers.GetWorkLayer());
    list.AddEntity(circle);
    // A second entity linked to the circle shows which curve the link leads to after each step.
    PointEntity* follower = Add(9, {{3, 3, 0}});
    ASSERT_TRUE(CreateLink(circle, follower, 11, 0, kLinkPlain));

    SelectOnly({circle});
    CollectTransformTargets();
    // Equal factors keep a circle a circle: the same entity stays, still of kind 10.
    EXPECT_EQ(
        TransformTargets(gXformTargets, ScaleAboutPoint(Vec3{0, 0, 0}, 2, 2, 2), 0, u"Scale", 0, nullptr), 1);
    EXPECT_FALSE(circle->IsErased());
    EXPECT_EQ(circle->attributes.kind, 10);
    // Back to radius 1, so that the next scale starts from the original circle.
    undo.Undo(1, 0);

    CollectTransformTargets();
    // Doubling x alone makes an ellipse, which a circle entity cannot hold, so a curve of kind 16
    // takes its place.
    EXPECT_EQ(
        TransformTargets(gXformTargets, ScaleAboutPoint(Vec3{0, 0, 0}, 2, 1, 1), 0, u"Scale", 0, nullptr), 1);
    EXPECT_TRUE(circle->IsErased());
    std::vector<DrawingEntity*> present = Present();
    ASSERT_EQ(present.size(), 2u);
    // The erased circle is skipped, and the follower was in the list before the curve was made, so
    // the curve is second.
    DrawingEntity* curve = present[1];
    EXPECT_EQ(curve->attributes.kind, 16);
    EXPECT_TRUE(curve->attributes.selected);
    // The link moves to the replacement; otherwise the follower would depend on an erased entity.
    EXPECT_NE(FindLinkNodeTo(follower, curve), nullptr);
    // The box starts inside out, with the low corner at the largest value and the high corner at
    // the smallest, so the first point sets both.
    Vec3 lo{kUnsetExtent, kUnsetExtent, kUnsetExtent}, hi{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
    curve->AccumulateExtents(0, lo, hi);
    // The circle is 2 across: doubled in x that gives a width of 4, while the height stays 2.
    EXPECT_NEAR(hi.x - lo.x, 4.0, 0.05);
    EXPECT_NEAR(hi.y - lo.y, 2.0, 0.05);

    // Erasing the circle, adding the curve and moving the link form one undo step, so a single
    // undo reverses all three.
    undo.Undo(1, 0);
    EXPECT_FALSE(circle->IsErased());
    EXPECT_TRUE(curve->IsErased());
    EXPECT_NE(FindLinkNodeTo(follower, circle), nullptr);

    // A copy under the same scale is a NURB curve beside the circle, which stays as it is.
    SelectOnly({circle});
    CollectTransformTargets();
    DynArray added;
    EXPECT_EQ(TransformTargets(gXformTargets, ScaleAboutPoint(Vec3{0, 0, 0}, 2, 1, 1), 1, u"Copy", 0, &added),
              1);
    ASSERT_EQ(added.GetCount(), 1);
    auto* copy = static_cast<DrawingEntity*>(added.At(0));
    EXPECT_EQ(copy->attributes.kind, 16);
    EXPECT_FALSE(circle->IsErased());
    EXPECT_EQ(circle->attributes.kind, 10);
    // A copy must not take links away from its source, as the replacement above does.
    EXPECT_NE(FindLinkNodeTo(follower, circle), nullptr);
    lo = Vec3{kUnsetExtent, kUnsetExtent, kUnsetExtent};
    hi = Vec3{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
    copy->AccumulateExtents(0, lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 4.0, 0.05);
}

TEST_F(TransformEngineTest, OnlyMarkedVerticesMoveAndACopyLeavesTheSourceAlone) {
    // A quarter turn about the Z axis, which takes (1, 0, 0) to (0, 1, 0).
    const Transform turn = [] {
        Transform t;
        return MakeRotationAboutLine(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 90, t);
    }();
    struct Case {
        Transform transform;
        int16_t copy;
        Vec3 marked; // where the marked point (1, 0, 0) ends
    };
    const Case cases[] = {
        {TranslationTransform(Vec3{0, 2, 0}), 0, {1, 2, 0}},
        {turn, 0, {0, 1, 0}},
        {turn, 1, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty drawing and an empty undo list, so the counts and the
        // undo below belong to this case alone.
        list.Clear(true);
        undo.ClearAll();
        PointEntity* polyline = Add(9, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        const int32_t marks[] = {1, 7}; // 7 lies outside the point array
        // Only the first of the two marks can be applied; the other has to be passed over without
        // touching memory beyond the three points.
        polyline->SetVertexMarks(2, marks, 0);
        // Nothing is selected here: having marked vertices is enough to make the polyline a
        // target.
        CollectTransformTargets();
        ASSERT_EQ(gXformTargets->GetCount(), 1);
        ASSERT_EQ(TransformTargets(gXformTargets, c.transform, c.copy, u"Move", 0, nullptr), 1);
        std::vector<DrawingEntity*> present = Present();
        ASSERT_EQ(present.size(), c.copy ? 2u : 1u);
        // For a copy this is the new entity, which follows its source in the list; for a move it
        // is the polyline itself.
        DrawingEntity* moved = present.back();
        EXPECT_NEAR(moved->points[1].x, c.marked.x, 1e-12);
        EXPECT_NEAR(moved->points[1].y, c.marked.y, 1e-12);
        // The point next to the marked one has no mark and stays at x = 2.
        EXPECT_DOUBLE_EQ(moved->points[2].x, 2);
        if (c.copy) {
            EXPECT_DOUBLE_EQ(polyline->points[1].x, 1);
        }
        // For a move this brings the point back; for a copy the source must read the same before
        // and after.
        undo.Undo(1, 0);
        EXPECT_DOUBLE_EQ(polyline->points[1].x, 1);
        EXPECT_DOUBLE_EQ(polyline->points[1].y, 0);
    }
}

TEST_F(TransformEngineTest, CopiesGoOnTheWorkLayerButDuplicatesKeepTheirSourceLayer) {
    String other(u"Other");
    const uint16_t otherLayer = layers.CreateLayer(&other, kRootLayer, false);
    PointEntity* line = Add(9, {{0, 0, 0}, {1, 0, 0}});
    line->SetLayer(otherLayer);
    SelectOnly({line});
    CollectTransformTargets();
    DynArray added;
    ASSERT_EQ(TransformTargets(gXformTargets, TranslationTransform(Vec3{1, 0, 0}), 1, u"Copy", 0, &added), 1);
    ASSERT_EQ(added.GetCount(), 1);
    // The source lies on the other layer, so a copy that merely kept its layer would fail here.
    EXPECT_EQ(static_cast<DrawingEntity*>(added.At(0))->GetLayer(), layers.GetWorkLayer());

    DynArray sources;
    // The array's elements are read back as DrawingEntity pointers, so the address is stored as
    // one and not as a PointEntity pointer.
    DrawingEntity* source = line;
    sources.Append(source);
    // DuplicateTargets is given no step name, so its caller opens and closes the undo group;
    // TransformTargets takes the name as an argument.
    BeginUndo(u"Duplicate");
    DuplicateTargets(&sources, TranslationTransform(Vec3{0, 3, 0}), 0, 1);
    EndUndo();
    // The list now holds the line, its copy and then the duplicate, so the newest is last.
    DrawingEntity* duplicate = Present().back();
    EXPECT_EQ(duplicate->GetLayer(), otherLayer);
    EXPECT_DOUBLE_EQ(duplicate->points[0].y, 3);
}

TEST_F(TransformEngineTest, BreakingOffAManySolidTransformRestoresEveryOneAndLeavesNoUndoGroup) {
    std::vector<PointEntity*> solids;
    for (int i = 0; i < 4; ++i)
        solids.push_back(Add(4, {{double(i), 0, 0}}, kPlainSolid));
    // The third of four breaks off, so there are solids already moved as well as one not yet
    // reached when the operation stops.
    solids[2]->interruptHere = true;
    // The stand-in solids carry no kernel body for the shaded redraw that follows the undo.
    state.redrawEnabled = 0;
    SelectOnly({solids[0], solids[1], solids[2], solids[3]});
    const int32_t groupsBefore = undo.CountGroups();

    CollectTransformTargets();
    // The result 0 tells the caller that the transform did not go through; the other tests get 1.
    EXPECT_EQ(TransformTargets(gXformTargets, TranslationTransform(Vec3{0, 10, 0}), 0, u"Move", 0, nullptr),
              0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(solids[size_t(i)]->points[0].x, i);
        EXPECT_DOUBLE_EQ(solids[size_t(i)]->points[0].y, 0);
    }
    // Rolling back leaves no trace: the count is as before, and the redo list is empty, so the
    // broken move cannot be brought back by redo.
    EXPECT_EQ(undo.CountGroups(), groupsBefore);
    EXPECT_EQ(undo.redoHead, nullptr);
    // The interrupt has been dealt with and is cleared; left set, it could stop the next operation
    // as well.
    EXPECT_EQ(state.interruptCode, 0);
}

} // namespace

TEST_F(TransformEngineTest, ARotationTurnsAnExtrusionsDirectionOnceAndUndoRestoresIt) {
    // The stand-in profiles have no body to rebuild the extrusion from: only its data is looked at.
    ASSERT_NE(prefs.generalGroup, nullptr);
    prefs.generalGroup->AutoRegen = 0;
    // Two profile curves make one bounded surface, which an extrusion sweeps along its own direction.
    PointEntity* first = Add(9, {{0, 0, 0}, {1, 0, 0}});
    PointEntity* second = Add(9, {{1, 0, 0}, {1, 1, 0}});
    auto* surface = new SurfaceEntity();
    surface->attributes.subtype = 36;
    surface->SetLayer(layers.GetWorkLayer());
    list.AddEntity(surface);
    auto* extrusion = new SolidEntity();
    extrusion->attributes.subtype = 4;
    extrusion->SetLayer(layers.GetWorkLayer());
    // Stored with the extrusion itself and not as one of its points, so a transform has to turn it
    // in a separate step.
    SetStoredDirection(extrusion, Vec3{1, 0, 0});
    list.AddEntity(extrusion);
    // Each curve leads through the surface to the extrusion, so selecting both curves gives two
    // paths to the same stored direction.
    ASSERT_TRUE(CreateLink(first, surface, 115, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(second, surface, 115, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(surface, extrusion, 31, 0, kLinkDependent));
    // Reads the stored value at each call, so every check sees the state of that moment.
    auto direction = [&] {
        Vec3 d;
        GetStoredDirection(extrusion, &d);
        return d;
    };

    SelectOnly({first, second});
    CollectTransformTargets();
    Transform quarter;
    // The axis passes through (5, 5, 0), but a direction has no position: only the quarter turn
    // counts, and (1, 0, 0) becomes (0, 1, 0).
    MakeRotationAboutLine(Vec3{5, 5, 0}, Vec3{0, 0, 1}, 90, quarter);
    ASSERT_EQ(TransformTargets(gXformTargets, quarter, 0, u"Rotate", 0, nullptr), 1);
    // Both curves reach the extrusion; a second turn would have left it at (-1, 0, 0).
    EXPECT_NEAR(direction().x, 0, 1e-12);
    EXPECT_NEAR(direction().y, 1, 1e-12);
    EXPECT_NEAR(direction().z, 0, 1e-12);

    // The next operation turns it again: the marks of the last one do not hold it back.
    CollectTransformTargets();
    ASSERT_EQ(TransformTargets(gXformTargets, quarter, 0, u"Rotate", 0, nullptr), 1);
    // From (0, 1, 0) a further quarter turn gives (-1, 0, 0).
    EXPECT_NEAR(direction().x, -1, 1e-12);
    EXPECT_NEAR(direction().y, 0, 1e-12);

    // Undo rebuilds the drawing whatever the preference says, and without a profile body that fails.
    SYS_ScriptBoxAnswer(SysButtonOk);
    undo.Undo(1, 0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The two rotations are separate steps, so it takes two undos to get back to (1, 0, 0).
    undo.Undo(1, 0);
    EXPECT_DOUBLE_EQ(direction().x, 1);
    EXPECT_DOUBLE_EQ(direction().y, 0);

    CollectTransformTargets();
    ASSERT_EQ(TransformTargets(gXformTargets, TranslationTransform(Vec3{3, 4, 5}), 0, u"Move", 0, nullptr),
              1);
    // A move shifts the profiles but must leave the direction alone; treated as a point it would
    // become (4, 4, 5).
    EXPECT_DOUBLE_EQ(direction().x, 1);
    EXPECT_DOUBLE_EQ(direction().y, 0);
    EXPECT_DOUBLE_EQ(direction().z, 0);
}

TEST_F(TransformEngineTest, AMirrorParallelToXyThroughZFiveMapsZToTenMinusZ) {
    const Transform mirror = MirrorThroughPlane(Vec3{0, 0, 5}, Vec3{0, 0, 1});
    for (double z : {0.0, 2.5, 5.0, 12.0}) {
        Vec3 out;
        TransformPoint(out, Vec3{1, 2, z}, mirror);
        // A point and its mirror image lie equally far from the plane, so z becomes 2 * 5 - z: 0
        // goes to 10, 5 stays, and 12 goes to -2.
        EXPECT_NEAR(out.z, 10 - z, 1e-12);
        EXPECT_NEAR(out.x, 1, 1e-12);
    }
    EXPECT_EQ(mirror.kind, kTransformMirror);
}

TEST_F(TransformEngineTest, ATypedValueReplacesOnlyTheToolsOwnNewestGroup) {
    PointEntity* line = Add(9, {{0, 0, 0}, {1, 0, 0}});
    SelectOnly({line});
    CollectTransformTargets();
    // ApplyXform is passed no targets, so they must be collected before each call.
    ASSERT_EQ(ApplyXform(TranslationTransform(Vec3{1, 0, 0}), 0, StringNo(951)), 1);
    EXPECT_DOUBLE_EQ(line->points[0].x, 1);
    // The tool's group is the newest one, so it may be undone to make room for another value.
    EXPECT_TRUE(UndoLastXform());
    EXPECT_DOUBLE_EQ(line->points[0].x, 0);

    CollectTransformTargets();
    ASSERT_EQ(ApplyXform(TranslationTransform(Vec3{1, 0, 0}), 0, StringNo(951)), 1);
    // Another change recorded since: its group is not the tool's to undo.
    PointEntity* other = Add(9, {{5, 5, 0}});
    BeginUndo(u"Other");
    // Recorded before the change, so that the group holds the old coordinates.
    other->RecordUndo(2, 0);
    other->points[0].x = 6;
    EndUndo();
    // Refusing matters here: undoing the newest group would take back the other entity's change
    // and leave the tool's move in place.
    EXPECT_FALSE(UndoLastXform());
    EXPECT_DOUBLE_EQ(other->points[0].x, 6);
    EXPECT_DOUBLE_EQ(line->points[0].x, 1);
}

TEST_F(TransformEngineTest, ThreeRotationPointsTurnTheFirstDirectionOntoTheSecond) {
    struct Case {
        Vec3 p[3];
        double angle;
    };
    // The first point is the centre, the second gives the direction to turn, and the third the
    // direction to reach. Angles count anticlockwise about Z from 0 to 360, so a target along -Y
    // is 270. Three points on one line do not fix an axis by themselves.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 90},
        {{{0, 0, 0}, {1, 0, 0}, {0, -2, 0}}, 270},
        {{{0, 0, 0}, {1, 0, 0}, {-3, 0, 0}}, 180}, // on one line: about the work plane's normal
    };
    for (const Case& c : cases) {
        Transform t;
        double angle = 0;
        Vec3 axis;
        ASSERT_TRUE(RotationFromThreePoints(c.p, t, &angle, &axis));
        Vec3 turned;
        // The centre is the origin in every case, so the turned point is already the direction
        // from it.
        TransformPoint(turned, c.p[1], t);
        const Vec3 want = c.p[2] - c.p[0];
        // A zero cross product means that the two directions are parallel, and the positive dot
        // product below rules out opposite ones. Lengths are left out, since the targets are up to
        // 3 long and the turned point stays 1 long.
        EXPECT_NEAR(turned.x * want.y - turned.y * want.x, 0, 1e-9);
        EXPECT_GT(turned.x * want.x + turned.y * want.y, 0);
        // The same turn can be described about either end of the axis: 90 degrees about -Z is 360
        // - 90 = 270 about +Z. The remainder below makes 360 count as 0.
        const double aboutZ = axis.z < 0 ? 360 - angle : angle;
        EXPECT_NEAR(std::fmod(aboutZ, 360), c.angle, 1e-9);
    }
}

TEST_F(TransformEngineTest, CoincidentRotationPointsAndADegenerateMirrorLineWarnAndGiveNothing) {
    // The first two points coincide, so there is no direction to start from.
    const Vec3 same[3] = {{1, 1, 0}, {1, 1, 0}, {2, 0, 0}};
    Transform t;
    double angle = 0;
    Vec3 axis;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(RotationFromThreePoints(same, t, &angle, &axis));
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(StringNo(2042)).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(StringNo(2043)).GetString());

    Vec3 normal;
    SYS_ScriptBoxAnswer(SysButtonOk);
    // This line runs along Z, square to the work plane, so it has no direction within the plane to
    // take a mirror normal from.
    EXPECT_FALSE(MirrorNormalFromLine(Vec3{0, 0, 0}, Vec3{0, 0, 4}, normal));
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(StringNo(996)).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(StringNo(997)).GetString());
    EXPECT_TRUE(MirrorNormalFromLine(Vec3{0, 0, 0}, Vec3{0, 3, 0}, normal));
    // For a line along Y the mirror normal lies along X; either sign describes the same mirror, so
    // the absolute value is compared.
    EXPECT_NEAR(std::fabs(normal.x), 1, 1e-12);
}
