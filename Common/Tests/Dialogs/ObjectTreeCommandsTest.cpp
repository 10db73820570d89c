// The object tree's row commands: the menu a row offers, suppressing and unsuppressing features, moving a
// feature after another, deleting, relocating a hole, and the curves of skins and nets, each in one undo
// group that a failure takes back.
#include "ObjectTreeFixture.h"

#include "AcisGEI/AcisBody.h"
#include "Curves/CircleEntity.h"
#include "Dialogs/ObjectTreeCommands.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <cmath>

namespace {

using ObjectTreeCommandTest = ObjectTreeTest;

// Expected volumes are plain cylinder volumes, pi times radius squared times depth. A test may
// subtract them in full only while its holes stay inside the cone and do not overlap.
constexpr double kHoleVolume = kTreePi * 0.25; // radius 0.5, depth 1
// Radius 0.2, depth 0.5: the hole drilled into the bottom of the first one.
constexpr double kSmallHoleVolume = kTreePi * 0.04 * 0.5;
constexpr double kShallowHoleVolume = kTreePi * 0.09 * 0.3; // radius 0.3, depth 0.3

// Expected captions and messages are read from the string table by number, so the checks compare
// with the same text the commands show and do not depend on its wording.
std::string Text(uint32_t number) {
    return Narrow(StringRef(number).GetString());
}

// Title of the newest undo group, taken from the tail of the undo list. With no list or no group
// it is an empty string, so a comparison fails instead of dereferencing null.
std::string LastGroupName() {
    return gUndoList && gUndoList->undoTail ? Narrow(gUndoList->undoTail->name) : std::string();
}

// Reduces menu entries to their item numbers in order, so a whole menu can be compared at once.
// The 0 entries are kept and take up an index like the others.
std::vector<int16_t> Items(const std::vector<TreeMenuEntry>& entries) {
    std::vector<int16_t> items;
    for (const TreeMenuEntry& entry : entries)
        items.push_back(entry.item);
    return items;
}

// Returns 0 both when the surface has no body and when the kernel call fails, so a comparison with
// a positive expected area fails in either case.
double Area(DrawingEntity* surface) {
    double area = 0, accuracy = 0;
    ENTITY* body = AcisGetEntity(surface);
    return body && api_ent_area(body, 0.001, area, accuracy).ok() ? area : 0;
}

// Counts the inputs of one link kind by asking for the 1st, 2nd, 3rd and so on until the lookup
// fails. Places start at 1, not 0.
int InputCount(DrawingEntity* entity, int kind) {
    int count = 0;
    DrawingEntity* other = nullptr;
    for (int n = 1; FindLinkedFrom(entity->links, kind, n, &other); ++n)
        ++count;
    return count;
}

// Place of an input among the links of one kind, counted from 1; 0 means it is not an input. Skins
// and nets depend on this order, so tests check the place and not just that the link exists.
int InputPlace(DrawingEntity* entity, DrawingEntity* input, int kind) {
    DrawingEntity* other = nullptr;
    for (int n = 1; FindLinkedFrom(entity->links, kind, n, &other); ++n)
        if (other == input)
            return n;
    return 0;
}

} // namespace

TEST_F(ObjectTreeCommandTest, TheMenuOffersWhatTheRowsEntityAllows) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    EXPECT_EQ(Items(TreeMenuEntries(hole)),
              (std::vector<int16_t>{kTreeRename, kTreeProperties, 0, kTreeSuppress, kTreeMoveAfter,
                                    kTreeDelete, kTreeRelocate, 0, kTreeRegenerate}));
    // Index 3 is the suppress entry: rename, properties and the 0 entry come before it.
    EXPECT_EQ(TreeMenuEntries(hole)[3].text, 4050u);
    // The flag is set directly, without a command or a rebuild, because the menu text depends on
    // the flag alone.
    hole->solidFlags |= kSolidSuppressed;
    EXPECT_EQ(TreeMenuEntries(hole)[3].text, 4049u) << "a suppressed feature offers Unsuppress";
    EXPECT_EQ(Items(TreeMenuEntries(cone)),
              (std::vector<int16_t>{kTreeRename, kTreeProperties, 0, kTreeRegenerate}))
        << "the first solid of a history has no history commands";

    // A local solid that is not added to the drawing is enough here, since the menu is built from
    // the entity itself.
    SolidEntity container;
    container.attributes.subtype = 237;
    const std::vector<TreeMenuEntry> entries = TreeMenuEntries(&container);
    ASSERT_EQ(Items(entries),
              (std::vector<int16_t>{kTreeRename, kTreeProperties, 0, kTreeContainerItem, kTreeRegenerate}));
    EXPECT_FALSE(entries[3].enabled) << "item 15 has no command: it is offered disabled";

    DrawingEntity* curve = AddLine(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    EXPECT_EQ(Items(TreeMenuEntries(curve)),
              (std::vector<int16_t>{kTreeRename, kTreeProperties, 0, kTreeRegenerate}));
    SurfaceEntity skin;
    skin.attributes.subtype = 13;
    // The same line gets the three curve commands once it is an input of a skin; before this link
    // its menu had just the general ones.
    ASSERT_TRUE(CreateLink(curve, &skin, 61, 0, kLinkDependent));
    EXPECT_EQ(Items(TreeMenuEntries(curve)),
              (std::vector<int16_t>{kTreeRename, kTreeProperties, 0, kTreeReplaceCurve, kTreeInsertCurve,
                                    kTreeRemoveCurve, 0, kTreeRegenerate}));
    // The skin lives on this function's stack, while the curve it is linked to was made by the
    // fixture. The link has to go before the skin does, or the curve would keep a link to a
    // destroyed object.
    DetachAllLinks(&skin, false, false);
}

TEST_F(ObjectTreeCommandTest, SuppressFromTheRowMenuRebuildsWithoutTheHoleAndUndoBringsItBack) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    ASSERT_NEAR(Volume(hole), kConeVolume - kHoleVolume, 1e-6);
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(hole);
    ObjectTreeRow* row = RowOf(hole);
    ASSERT_NE(row, nullptr);
    // The answer has to be queued before the menu opens. A menu command is coded as group * 256 +
    // item, so the group sits above the low byte that holds the item.
    SYS_ScriptMenuAnswer(kTreeMenuGroup * 256 + kTreeSuppress);
    OnTreeItemMenu(row, 10, 10);

    EXPECT_TRUE(hole->solidFlags & kSolidSuppressed);
    EXPECT_NEAR(Volume(hole), kConeVolume, 1e-6) << "the shown solid has the cone's volume";
    EXPECT_EQ(Groups(), 1);
    EXPECT_EQ(LastGroupName(), Text(4645));
    // The command rebuilds the tree, so the row is looked up again; the pointer taken before the
    // command must not be used from here on.
    ObjectTreeRow* shown = RowOf(hole);
    ASSERT_NE(shown, nullptr) << "the tree was rebuilt with the hole";
    EXPECT_EQ(shown->Marker(), kRowMarkSuppressed);

    gUndoList->Undo(1, 0);
    EXPECT_FALSE(hole->solidFlags & kSolidSuppressed);
    EXPECT_NEAR(Volume(hole), kConeVolume - kHoleVolume, 1e-6);
}

// The inner hole sits on the face at -1, the bottom of the first hole, which is 1 deep. That face
// exists only while the first hole is cut, which makes the inner hole dependent on it and not
// merely later in the history.
TEST_F(ObjectTreeCommandTest, SuppressingAFeatureSuppressesTheFeaturesBuiltOnIt) {
    SolidEntity* cone = AddCone();
    HoleSolid* first = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    HoleSolid* inside = AddHole(first, FaceInPlane(first, -1), 0.2, 0.5);
    ASSERT_NEAR(Volume(inside), kConeVolume - kHoleVolume - kSmallHoleVolume, 1e-6);
    ASSERT_EQ(FindFeatureSourceSolid(inside), first);

    // The inner hole alone: the first one stays.
    ASSERT_TRUE(TreeSuppressCommand(inside));
    EXPECT_FALSE(first->solidFlags & kSolidSuppressed);
    EXPECT_NEAR(Volume(inside), kConeVolume - kHoleVolume, 1e-6);
    // Takes the first suppression back so that the next part starts with both holes live. It also
    // brings the group count to 0, so the count of 1 below proves that two features were
    // suppressed in a single group.
    gUndoList->Undo(1, 0);

    ASSERT_TRUE(TreeSuppressCommand(first));
    EXPECT_TRUE(first->solidFlags & kSolidSuppressed);
    EXPECT_TRUE(inside->solidFlags & kSolidSuppressed) << "the hole in the first hole's bottom goes with it";
    EXPECT_NEAR(Volume(inside), kConeVolume, 1e-6);
    EXPECT_EQ(Groups(), 1);

    // Its input suppressed, the inner hole cannot come back on its own.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(TreeUnsuppressCommand(inside));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Text(4643));
    // rfind with start 0 and result 0 means "begins with": the message starts with the table text,
    // and the name of the suppressed input follows somewhere after it.
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text).rfind(Text(4642), 0), 0u);
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find(Narrow(first->GetNameText())), std::string::npos);
    EXPECT_TRUE(inside->solidFlags & kSolidSuppressed);
    EXPECT_EQ(Groups(), 1) << "a refusal records nothing";

    ASSERT_TRUE(TreeUnsuppressCommand(first));
    EXPECT_FALSE(first->solidFlags & kSolidSuppressed);
    EXPECT_EQ(LastGroupName(), Text(4644));
}

TEST_F(ObjectTreeCommandTest, MoveAfterRefusesWhatCannotBeAndReordersTheHistoryInOneUndoStep) {
    SolidEntity* cone = AddCone();
    const int32_t base = FaceInPlane(cone, 0);
    HoleSolid* first = AddHole(cone, base, 0.5, 1);
    // Both holes are placed on the cone's base face, so neither needs the other and their order
    // can be swapped. Their volumes are both subtracted in full below, so they must not overlap.
    HoleSolid* second = AddHole(first, base, 0.3, 0.3, 0.25, 0.25);
    DrawingEntity* line = AddLine(Vec3{5, 0, 0}, Vec3{6, 0, 0});
    const double volume = Volume(second);
    ASSERT_NEAR(volume, kConeVolume - kHoleVolume - kShallowHoleVolume, 1e-6);

    SYS_ScriptBoxAnswer(SysButtonOk);
    // Two refusals with different messages: second already follows first, and a line is not a
    // solid of any history. Both come before a group is recorded, and the order of the history
    // stays as it was.
    EXPECT_FALSE(MoveFeatureAfter(second, first));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Text(4634));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Text(4633));
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(MoveFeatureAfter(second, line));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text).rfind(Text(4632), 0), 0u);
    EXPECT_EQ(Groups(), 0);
    EXPECT_EQ(FindHistorySuccessor(first, 1, true), second);

    // The chain goes from cone, first, second to cone, second, first. The top of the history
    // changes with it, so the shown and the consumed solid swap roles, while the volume stays
    // equal because the cuts are independent.
    ASSERT_TRUE(MoveFeatureAfter(first, second));
    EXPECT_EQ(FindHistorySuccessor(cone, 1, true), second);
    EXPECT_EQ(FindHistorySuccessor(second, 1, true), first);
    EXPECT_EQ(FindTopSolid(cone), first);
    EXPECT_EQ(first->attributes.ownerState, kOwnerFree) << "the new top shows";
    EXPECT_EQ(second->attributes.ownerState, kOwnerConsumed);
    EXPECT_NEAR(Volume(first), volume, 1e-6);
    EXPECT_EQ(Groups(), 1);
    EXPECT_EQ(LastGroupName(), Text(4636));

    gUndoList->Undo(1, 0);
    EXPECT_EQ(FindHistorySuccessor(cone, 1, true), first);
    EXPECT_EQ(FindHistorySuccessor(first, 1, true), second);
    EXPECT_EQ(FindTopSolid(cone), second);
    EXPECT_NEAR(Volume(second), volume, 1e-6);
}

TEST_F(ObjectTreeCommandTest, AMoveThatCannotBeMadeIsTakenBackWholeAndTold) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    // A solid of a history of its own: the hole has nowhere to go after it.
    SolidEntity* other = AddCone(Vec3{10, 0, 0});
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(MoveFeatureAfter(hole, other));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Text(4633));
    EXPECT_EQ(Groups(), 0) << "the half-made move's group is gone";
    // An ordinary undo would leave the group available for redo. A move that failed must not be
    // repeatable, so the redo list has to be empty too.
    EXPECT_EQ(gUndoList->redoTail, nullptr);
    EXPECT_EQ(FindHistoryPredecessor(hole), cone) << "the hole's links are as they were";
    EXPECT_EQ(FindHistorySuccessor(cone, 1, true), hole);
    EXPECT_EQ(FindHistorySuccessor(other, 1, true), nullptr);
    EXPECT_NEAR(Volume(hole), kConeVolume - kHoleVolume, 1e-6);
}

TEST_F(ObjectTreeCommandTest, RegenerateRebuildsTheHistoryAndSelectsTheRootsAgain) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(hole);
    // Changes the height parameter without regenerating, so the bodies stay out of date until the
    // command runs. With base radius 2 the new cone has pi * 4 * 5 / 3, about 20.94, and the hole
    // takes away about 0.79.
    cone->paramValues[3] = 5;
    ObjectTreeRow* coneRow = RowOf(cone);
    ASSERT_NE(coneRow, nullptr);
    // The command is given the cone's row, yet the check is on the hole: the rebuild has to run up
    // the history to its top, not stop at the entity of the row.
    RunTreeCommand(kTreeRegenerate, coneRow);
    EXPECT_NEAR(Volume(hole), kTreePi * 5 * 4 / 3 - kHoleVolume, 1e-6) << "the taller cone's hole";
    EXPECT_EQ(hole->attributes.selected, 1) << "the top of the listed part is selected again";
    EXPECT_EQ(Groups(), 0) << "regenerating records no undo step";
    EXPECT_NE(RowOf(hole), nullptr);
}

// The counterpart of the reordering test: here the inner hole is placed on the first hole's
// bottom, so moving it directly after the cone would leave it without its face. The message names
// the solid that stands in the way.
TEST_F(ObjectTreeCommandTest, AFeatureCannotMoveBeforeTheSolidItIsBuiltOn) {
    SolidEntity* cone = AddCone();
    HoleSolid* first = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    HoleSolid* inside = AddHole(first, FaceInPlane(first, -1), 0.2, 0.5);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(MoveFeatureAfter(inside, cone));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Text(4635) + ":" + Narrow(first->GetNameText()));
    EXPECT_EQ(FindHistorySuccessor(first, 1, true), inside);
    EXPECT_EQ(Groups(), 0);
}

TEST_F(ObjectTreeCommandTest, DeletingTheTopFeatureGivesItsLayerToThePreviousSolid) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    const String name(u"Holes");
    const uint16_t holes = gLayers->CreateLayer(&name, kRootLayer, false);
    // The hole gets a layer different from the cone's, so that the handover of the layer on
    // delete, and its return on undo, can be seen.
    hole->SetLayer(holes);
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(hole);

    ASSERT_TRUE(TreeDeleteCommand(hole));
    // Deleting marks the entity as erased and keeps the object. The pointer therefore stays
    // usable, and the undo below brings back this same object with its links.
    EXPECT_TRUE(hole->IsErased());
    EXPECT_EQ(cone->GetLayer(), holes);
    EXPECT_EQ(cone->attributes.ownerState, kOwnerFree) << "the cone shows again";
    EXPECT_EQ(FindTopSolid(cone), cone);
    // The selection held the hole, which is gone; it passes to the solid that now tops the
    // history.
    EXPECT_EQ(gSelection->Record(0).entity, cone);
    EXPECT_NEAR(Volume(cone), kConeVolume, 1e-6);
    EXPECT_EQ(LastGroupName(), Text(1099));
    EXPECT_EQ(RowOf(hole), nullptr);

    gUndoList->Undo(1, 0);
    EXPECT_FALSE(hole->IsErased());
    EXPECT_EQ(cone->GetLayer(), layer);
    EXPECT_EQ(FindHistorySuccessor(cone, 1, true), hole);
    EXPECT_NEAR(Volume(hole), kConeVolume - kHoleVolume, 1e-6);
}

TEST_F(ObjectTreeCommandTest, ADeleteWhoseRebuildFailsTellsTheUserAndLeavesNoStep) {
    SolidEntity* cone = AddCone();
    const int32_t base = FaceInPlane(cone, 0);
    HoleSolid* first = AddHole(cone, base, 0.5, 1);
    HoleSolid* second = AddHole(first, base, 0.3, 0.3, 0.25, 0.25);
    // A solid made from the history's top that drills into the bottom of the first hole: without the
    // first hole it cannot be rebuilt. It comes first in the drawing, so that it is rebuilt last.
    auto* drill = new HoleSolid(212, 0);
    drill->paramValues[0] = 0.2;
    drill->paramValues[1] = 0.5;
    drill->paramValues[5] = drill->paramValues[6] = 1000.5;
    drill->refId1 = FaceInPlane(first, -1);
    drill->SetLayer(layer);
    drawing.AddEntity(drill);
    MoveEntityToFront(drill);
    // The link supplies the solid to drill into, so it must exist before Regenerate is called.
    ASSERT_TRUE(CreateLink(second, drill, 55, 0, kLinkDependent));
    ASSERT_GT(drill->Regenerate(), 0);
    const double drilled = Volume(drill);
    // More than one box may come up while the rebuild fails and is taken back, so several answers
    // are queued. The checks below look at the last box shown.
    for (int i = 0; i < 4; ++i)
        SYS_ScriptBoxAnswer(SysButtonOk);
    // The deleted hole is in the middle of the history. The second hole could do without it, being
    // on the cone's base, but the drill loses the face it refers to, and that one failure has to
    // undo the whole delete.
    EXPECT_FALSE(TreeDeleteCommand(first));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Text(4637));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Text(4638));
    EXPECT_EQ(Groups(), 0) << "the failed delete's group is gone";
    EXPECT_EQ(gUndoList->redoTail, nullptr) << "and no redo step is left";
    EXPECT_FALSE(first->IsErased());
    EXPECT_EQ(FindHistorySuccessor(cone, 1, true), first);
    EXPECT_EQ(FindHistorySuccessor(first, 1, true), second);
    EXPECT_NEAR(Volume(second), kConeVolume - kHoleVolume - kShallowHoleVolume, 1e-6);
    EXPECT_NEAR(Volume(drill), drilled, 1e-6) << "the drill is back in the first hole's bottom";
}

TEST_F(ObjectTreeCommandTest, RelocateMovesTheHoleAndRefusesAPointOverNoFace) {
    SolidEntity* cone = AddCone();
    const int32_t base = FaceInPlane(cone, 0);
    HoleSolid* hole = AddHole(cone, base, 0.3, 0.3);
    ASSERT_NE(hole->points, nullptr);
    // A copy, not a reference: relocating changes the hole's points, and the old position is
    // needed to check the undo.
    const Vec3 placed = hole->points[0];

    // Typed coordinates away from the cone: no face lies under them, and nothing changes.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(RelocateFeature(hole, Vec3{40, 40, 40}));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Text(1105));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Text(1104));
    EXPECT_EQ(hole->refId1, base);
    EXPECT_EQ(Groups(), 0);

    // The point lies in the base plane y = 0, about 1.12 from the axis. With radius 0.3 the hole
    // reaches 1.42, inside the base radius of 2, so the face stays the same and the full hole
    // volume is still cut.
    ASSERT_TRUE(RelocateFeature(hole, Vec3{1, 0, 0.5}));
    EXPECT_NEAR(hole->points[0].x, 1, 1e-6);
    EXPECT_NEAR(hole->points[0].z, 0.5, 1e-6);
    EXPECT_EQ(hole->refId1, base);
    EXPECT_NEAR(Volume(hole), kConeVolume - kShallowHoleVolume, 1e-6);
    EXPECT_EQ(LastGroupName(), Text(1102));
    Vec3 centre;
    hole->GetCentroid(centre);
    EXPECT_LT(centre.x, -1e-4) << "the hole went to +x: the centre of mass moved the other way";

    gUndoList->Undo(1, 0);
    EXPECT_NEAR(hole->points[0].x, placed.x, 1e-6);
    EXPECT_NEAR(hole->points[0].z, placed.z, 1e-6);
    // The centroid is read again from the rebuilt body. It is back at x = 0 because the hole was
    // first placed on the cone's axis.
    hole->GetCentroid(centre);
    EXPECT_NEAR(centre.x, 0, 1e-6);
}

class ObjectTreeSkinTest : public ObjectTreeTest {
protected:
    // A skin through circles along -y, 3 apart, of the radii given.
    SurfaceEntity* Skin(std::initializer_list<double> radii) {
        // The order of the radii becomes the order of the links, and so of the sections. Links are
        // made before Regenerate, which needs them to build the surface.
        auto* skin = new SurfaceEntity;
        skin->attributes.subtype = 13;
        skin->SetLayer(layer);
        int i = 0;
        for (double radius : radii) {
            // The index goes up inside the constructor call, so the circles lie at y = 0, -3, -6
            // and so on.
            auto* circle =
                new CircleEntity(Vec3{0, -3.0 * i++, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, radius, 0, 360);
            circle->SetLayer(layer);
            drawing.AddEntity(circle);
            circles.push_back(circle);
            EXPECT_TRUE(CreateLink(circle, skin, 61, 0, kLinkDependent));
        }
        drawing.AddEntity(skin);
        EXPECT_EQ(skin->Regenerate(), 1);
        return skin;
    }
    // Grows with each call to Skin and is not cleared there. A test that builds a second skin
    // clears it first, so that its indexes refer to the new sections.
    std::vector<DrawingEntity*> circles;
};

// A skin needs two sections to exist, so removing one is allowed from three upwards. With two, the
// command returns false and leaves links, area and undo list as they were.
TEST_F(ObjectTreeSkinTest, RemovingASectionNeedsThreeLiveOnesAndRebuildsTheSkin) {
    SurfaceEntity* two = Skin({2, 2});
    const double area = Area(two);
    EXPECT_FALSE(TreeRemoveCurveCommand(circles[1]));
    EXPECT_EQ(InputCount(two, 61), 2);
    EXPECT_NEAR(Area(two), area, 1e-6);
    EXPECT_EQ(Groups(), 0);

    circles.clear();
    SurfaceEntity* three = Skin({2, 3, 2});
    const double bulged = Area(three);
    ASSERT_TRUE(TreeRemoveCurveCommand(circles[1]));
    EXPECT_EQ(InputCount(three, 61), 2);
    // The remaining circles of radius 2 lie at y = 0 and y = -6, giving a tube of 2 * pi * 2 * 6,
    // about 75.4. Without the middle circle of radius 3 the bulge is gone.
    EXPECT_NEAR(Area(three), 2 * kTreePi * 2 * 6, 0.05) << "a straight tube through the two left";
    EXPECT_EQ(LastGroupName(), Text(5285));
    gUndoList->Undo(1, 0);
    // Undo has to put the section back at place 2, between the others; appended at the end, it
    // would give a different surface.
    EXPECT_EQ(InputPlace(three, circles[1], 61), 2);
    EXPECT_NEAR(Area(three), bulged, 0.05);
}

TEST_F(ObjectTreeSkinTest, ReplaceRedirectsTheLinksAndUndoRestoresThem) {
    SurfaceEntity* skin = Skin({2, 2});
    // Same plane and axis as the circle it replaces, only wider, so the expected area follows from
    // the radii and the distance of 3.
    auto* wider = new CircleEntity(Vec3{0, -3, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, 3, 0, 360);
    wider->SetLayer(layer);
    drawing.AddEntity(wider);
    ASSERT_TRUE(ReplaceCurve(circles[1], wider));
    EXPECT_EQ(InputPlace(skin, wider, 61), 2);
    EXPECT_EQ(InputPlace(skin, circles[1], 61), 0);
    EXPECT_EQ(LastGroupName(), Text(4004));
    // Lateral area of a frustum: pi * (2 + 3) times the slant height, the root of 1 squared plus 3
    // squared, about 49.7. The tube before the change had about 37.7.
    EXPECT_NEAR(Area(skin), kTreePi * (2 + 3) * std::sqrt(1.0 + 9.0), 0.05)
        << "a cone frustum to the wider circle";
    gUndoList->Undo(1, 0);
    EXPECT_EQ(InputPlace(skin, circles[1], 61), 2);
    EXPECT_EQ(InputPlace(skin, wider, 61), 0);
    EXPECT_NEAR(Area(skin), 2 * kTreePi * 2 * 3, 0.05);
}

class ObjectTreeNetTest : public ObjectTreeTest {
protected:
    // A net of lines: the first direction along x at the ys given, the second along y at the xs given.
    SurfaceEntity* Net(std::initializer_list<double> ys, std::initializer_list<double> xs) {
        auto* net = new SurfaceEntity;
        net->attributes.subtype = 251;
        // Both directions share one list of links, and optionA tells how many of the first links
        // belong to the first direction. For three ys and two xs it is 3: places 1 to 3 run along
        // x, places 4 and 5 along y. The loops below must therefore add the ys first.
        net->optionA = int16_t(ys.size());
        net->SetLayer(layer);
        for (double y : ys)
            Add(net, AddLine(Vec3{-1, y, 0}, Vec3{2, y, 0}));
        for (double x : xs)
            Add(net, AddLine(Vec3{x, -1, 0}, Vec3{x, 2, 0}));
        drawing.AddEntity(net);
        EXPECT_EQ(net->Regenerate(), 1);
        return net;
    }
    // Keeps lines in the same order as the links, so lines[i] is the input at place i + 1 of a net
    // built after lines was empty.
    void Add(SurfaceEntity* net, DrawingEntity* line) {
        lines.push_back(line);
        EXPECT_TRUE(CreateLink(line, net, 76, 0, kLinkDependent));
    }
    std::vector<DrawingEntity*> lines;
};

TEST_F(ObjectTreeNetTest, ANetNeverDropsBelowTwoCurvesInADirection) {
    SurfaceEntity* net = Net({0, 1}, {0, 1});
    // Four curves are not enough to remove one: the limit holds for each direction separately, and
    // both have exactly two.
    for (DrawingEntity* line : std::vector<DrawingEntity*>(lines))
        EXPECT_FALSE(TreeRemoveCurveCommand(line));
    EXPECT_EQ(InputCount(net, 76), 4);
    EXPECT_EQ(net->optionA, 2);
    EXPECT_EQ(Groups(), 0) << "nothing removed, nothing recorded";

    lines.clear();
    SurfaceEntity* wider = Net({0, 0.5, 1}, {0, 1});
    // lines[1] is the curve at y = 0.5 in the first direction. Removing it takes the inputs from 5
    // to 4 and must also lower optionA from 3 to 2, or the first curve along y would be counted in
    // the wrong direction.
    ASSERT_TRUE(TreeRemoveCurveCommand(lines[1]));
    EXPECT_EQ(wider->optionA, 2);
    EXPECT_EQ(InputCount(wider, 76), 4);
    EXPECT_EQ(InputPlace(wider, lines[1], 76), 0);
    EXPECT_EQ(LastGroupName(), Text(5285));
    EXPECT_FALSE(TreeRemoveCurveCommand(lines[0])) << "now at two curves again";
}

TEST_F(ObjectTreeNetTest, InsertingBeforeTheFirstCurveOfTheSecondDirectionAsksAndPutsItThere) {
    SurfaceEntity* net = Net({0, 1}, {0, 1});
    // Runs along y at x = -0.5, so it crosses both lines of the first direction, which reach from
    // x = -1 to 2.
    DrawingEntity* extra = AddLine(Vec3{-0.5, -1, 0}, Vec3{-0.5, 2, 0});
    SYS_ScriptBoxAnswer(SysButtonYes);
    // lines[2] is at place 3, the border between the directions. A curve put there could end the
    // first direction or begin the second, and the place alone cannot tell, so the command asks.
    // Yes leaves optionA at 2 and makes the places 3 to 5 the second direction.
    ASSERT_TRUE(InsertCurve(lines[2], extra));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Text(4630));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Text(4627));
    EXPECT_EQ(InputPlace(net, extra, 76), 3) << "before the second direction's first curve";
    EXPECT_EQ(InputPlace(net, lines[2], 76), 4);
    EXPECT_EQ(net->optionA, 2) << "it belongs to the second direction";
    EXPECT_EQ(LastGroupName(), Text(5286));
    EXPECT_EQ(net->bodyState, kSurfaceBodyNormal);

    gUndoList->Undo(1, 0);
    EXPECT_EQ(InputPlace(net, extra, 76), 0);
    EXPECT_EQ(InputCount(net, 76), 4);
}
