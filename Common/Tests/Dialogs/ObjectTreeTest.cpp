// The object tree pane: the rows of a solid's part and history, their icons, marks and remembered
// expansion, the limits of a rebuild, link graphs with cycles, renaming, and selecting a row.
#include "ObjectTreeFixture.h"

#include "Curves/ACurveEntity.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectTreeCommands.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingPasses.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/SysImages.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/UndoList.h"

#include <filesystem>
#include <set>

namespace {

using ObjectTreePaneTest = ObjectTreeTest;

// Checks the object tree by building entities in the fixture's drawing, rebuilding the tree and
// comparing its rows with what was built. RefreshObjectTree(0) rebuilds from the entities marked
// selected, 1 updates the marks on the rows that stand, and 2 leaves the tree empty. The two icon
// tests need no open tree: they ask GetTreeBitmap directly. Rows found before a rebuild are looked
// up again after it, while those kept across a mark update or a row selection remain the same
// objects.
size_t EntityCount(const EntityList& list) {
    size_t count = 0;
    for (EntityListNode* node = list.head; node; node = node->next)
        ++count;
    return count;
}

// A null row or a row without an icon gives an empty string, as a std::string must not be made
// from a null pointer.
std::string Icon(const TreeItem* row) {
    const char* icon = row ? row->ShownIcon() : nullptr;
    return icon ? icon : "";
}

} // namespace

// The features of one history are siblings: the part row is at depth 0, and the cone and the hole
// cut from it are both at depth 1, in the order they were made.
TEST_F(ObjectTreePaneTest, ASelectedHoleShowsItsPartWithTheConeAndTheHoleOnce) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    // Counted before the tree opens, so that any entity added by the listing shows up as a
    // difference.
    const size_t entities = EntityCount(drawing);
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(hole);

    std::vector<ShownRow> rows = Rows();
    // Fatal, because the lines below index three rows.
    ASSERT_EQ(rows.size(), 3u) << "a part row, the cone and the hole";
    EXPECT_EQ(rows[0].depth, 0);
    EXPECT_TRUE(rows[0].row->IsPartRow());
    EXPECT_EQ(Icon(rows[0].row), "DE_PART.bmp");
    EXPECT_EQ(rows[1].row->Entity(), cone);
    EXPECT_EQ(rows[1].depth, 1);
    EXPECT_EQ(Icon(rows[1].row), "CONEUIO_1PT.bmp");
    EXPECT_EQ(rows[2].row->Entity(), hole);
    EXPECT_EQ(rows[2].depth, 1);
    EXPECT_EQ(Icon(rows[2].row), "HOLE_SIMPLE.bmp");
    EXPECT_EQ(Label(rows[2].row), Narrow(hole->GetNameText()));
    EXPECT_EQ(EntityCount(drawing), entities) << "listing a solid makes no result solid";
    EXPECT_EQ(Groups(), 0);

    // Two free solids of one history both selected (as the two pieces of a split are): the part is listed
    // once, the second part row stays empty.
    cone->attributes.ownerState = 0;
    // The rebuild goes by this flag, so setting it is enough to list the cone beside the hole
    // without the selection set.
    cone->attributes.selected = 1;
    RefreshObjectTree(0);
    rows = Rows();
    int parts = 0, holes = 0;
    for (const ShownRow& shown : rows) {
        parts += shown.row->IsPartRow() ? 1 : 0;
        holes += shown.row->Entity() == hole ? 1 : 0;
    }
    EXPECT_EQ(parts, 2);
    EXPECT_EQ(holes, 1);
    // Both part rows stand for the same history, so the second to be listed, the last row, finds
    // its features already shown.
    EXPECT_FALSE(rows.back().row->HasChildren()) << Label(rows.back().row);
}
// The expansion has to be remembered apart from the rows: the empty selection in between drops
// them all, and the new part row must still open as the old one was left.
TEST_F(ObjectTreePaneTest, ACollapsedRowStaysCollapsedAfterAReselectAndAnExpandedOneOpen) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(hole);
    ObjectTreeRow* part = Rows().at(0).row;
    EXPECT_FALSE(part->IsExpanded()) << "a part never expanded starts collapsed";
    part->SetExpanded(true, false, nullptr);
    SelectOnly(nullptr);
    EXPECT_TRUE(Rows().empty()) << "an empty selection shows an empty tree";
    SelectOnly(hole);
    // Fetched again, as the row expanded above went when the tree was emptied.
    part = Rows().at(0).row;
    EXPECT_TRUE(part->IsExpanded());
    part->SetExpanded(false, false, nullptr);
    SelectOnly(hole);
    EXPECT_FALSE(Rows().at(0).row->IsExpanded());
}

// The container is selected together with a line. The single row left is the line's, so the
// container is passed over without stopping the listing of the others.
TEST_F(ObjectTreePaneTest, AContainerSolidAddsNoRowOfItsOwn) {
    auto* container = new SolidEntity;
    container->attributes.subtype = 237;
    container->SetLayer(layer);
    drawing.AddEntity(container);
    DrawingEntity* line = AddLine(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(container);
    line->attributes.selected = 1;
    RefreshObjectTree(0);
    const std::vector<ShownRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].row->Entity(), line);
}

TEST_F(ObjectTreePaneTest, RowMarksFollowTheEntitysState) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    // Never added to the drawing, so the test deletes it itself.
    auto* surface = new SurfaceEntity;
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(hole);
    ObjectTreeRow* row = RowOf(hole);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Marker(), kRowMarkNone);
    struct Case {
        uint8_t dirty, flags;
        int16_t mark;
    };
    // The order of precedence: a dirty solid is marked for regeneration, but suppressed or failed
    // wins over dirty, as {1, kSolidSuppressed} gives kRowMarkSuppressed. The last case, with
    // nothing set, shows that an old mark is also taken off.
    for (const Case& c : {Case{1, 0, kRowMarkRegenerate}, Case{1, kSolidSuppressed, kRowMarkSuppressed},
                          Case{0, kSolidRegenFailed, kRowMarkFailed},
                          Case{1, kSolidRegenFailed, kRowMarkFailed}, Case{0, 0, kRowMarkNone}}) {
        hole->attributes.dirty = c.dirty;
        hole->solidFlags = c.flags;
        // A regeneration pass updates the marks from the row table without a rebuild.
        RefreshObjectTree(1);
        EXPECT_EQ(row->Marker(), c.mark) << int(c.dirty) << " " << int(c.flags);
    }
    surface->bodyState = kSurfaceBodyLost;
    // A row outside the tree: SetRowMark needs only the entity and a row, so the surface does not
    // have to be listed.
    ObjectTreeRow probe(surface, nullptr);
    SetRowMark(surface, &probe);
    EXPECT_EQ(probe.Marker(), kRowMarkFailed);
    delete surface;
}

// Sweeps the kinds 0 to 41 with all 256 subtypes through GetTreeBitmap, then loads each distinct
// icon from the skin. The set drops repeats, so a file is loaded once however many entities share
// it.
TEST_F(ObjectTreePaneTest, EveryRowIconIsAToolIconOfTheSkin) {
    std::set<std::string> names;
    auto add = [&](DrawingEntity* entity) {
        names.insert(GetTreeBitmap(entity));
        delete entity;
    };
    names.insert(GetTreeBitmap(nullptr));
    const int16_t words[] = {0, 1, 2, 3, 4, 5, 6, 10, 21, 22, 24, 40, 51};
    for (int kind = 0; kind <= 41; ++kind)
        for (int subtype = 0; subtype <= 255; ++subtype) {
            // Solids need their real class, because their icon can depend on the option words as
            // well as on the subtype.
            if (kind == 4) {
                for (int16_t w : words) {
                    auto* solid = new SolidEntity;
                    solid->attributes.subtype = uint8_t(subtype);
                    // Every word gets the same value, so whichever one decides the icon of a
                    // subtype takes each of the 13 values in turn.
                    for (int16_t& word : solid->optionWords)
                        word = w;
                    add(solid);
                }
                continue;
            }
            if (kind == 15) {
                // Surfaces are tried with and without a guide linked to them, since the link can
                // change the icon.
                for (bool guided : {false, true}) {
                    auto* surface = new SurfaceEntity;
                    surface->attributes.subtype = uint8_t(subtype);
                    surface->optionA = 1;
                    DrawingEntity guide;
                    if (guided)
                        CreateLink(&guide, surface, 108, 0, kLinkDependent);
                    names.insert(GetTreeBitmap(surface));
                    // The guide is a local that ends with this pass of the loop, so the link
                    // between the two is taken off before either is destroyed. That is why this
                    // branch does not use add, which deletes at once.
                    DetachAllLinks(surface, false, false);
                    delete surface;
                }
                continue;
            }
            auto* entity = new DrawingEntity;
            entity->attributes.kind = uint8_t(kind);
            entity->attributes.subtype = uint8_t(subtype);
            add(entity);
        }
    // The sweep makes no ACurveEntity, so the icons of this class are gathered separately.
    for (int16_t helix : {0, 2, 3}) {
        auto* curve = new ACurveEntity;
        curve->attributes.subtype = 10;
        curve->s2 = helix;
        add(curve);
    }
    // Guards the sweep itself: if it missed a special branch, the loading below would pass with
    // too few names.
    EXPECT_TRUE(names.count("SPLINE_SPIRAL.bmp") && names.count("PATH_HELIX.bmp") &&
                names.count("COONS_GUIDES.bmp") && names.count("BLEND_VARIABLE.bmp") &&
                names.count("ASSEMBLY_INSERT.bmp") && names.count("DE_PART.bmp"));
    // And the two pictures of rows that are not entities.
    names.insert("DE_CHILD.bmp");
    for (const std::string& name : names) {
        String path;
        ToolIconPath(name.c_str(), 24, path);
        const std::filesystem::path file =
            std::filesystem::path(MORVELTA_RESOURCES) / "Skins" / "sys" / Narrow(path);
        SysBitmap* bitmap = SYS_LoadBitmapFile(String(file.u16string().c_str()).Text());
        // Not fatal, so one run reports every icon that does not load.
        EXPECT_NE(bitmap, nullptr) << name << " does not load from " << file;
        SYS_DeleteBitmap(&bitmap);
    }
}

TEST_F(ObjectTreePaneTest, IconsFollowKindSubtypeAndOptionWords) {
    struct Case {
        int kind, subtype, word0, word1;
        const char* icon;
    };
    // Pairs that differ in one value show what decides: 4/50 turns from SOLID_BEND to
    // SOLID_CENTERBEND with the first word at 1, and 4/175 from constant to variable with the
    // second at 40. Combinations without a picture, such as 4/250 and 41/4, get DE_TREE_UNKNOWN.
    const Case cases[] = {
        {10, 3, 0, 0, "CIRCLE_3.bmp"},           {10, 0, 0, 0, "CIRCLE_1.bmp"},
        {13, 6, 0, 0, "ELLIPSE_CENTER.bmp"},     {4, 160, 0, 0, "CONEUIO_1PT.bmp"},
        {4, 50, 1, 0, "SOLID_CENTERBEND.bmp"},   {4, 50, 0, 0, "SOLID_BEND.bmp"},
        {4, 175, 0, 40, "CHAMFER_VARIABLE.bmp"}, {4, 175, 0, 0, "CHAMFER_CONSTANT.bmp"},
        {4, 220, 0, 0, "BLOCKUIO_3PT.bmp"},      {4, 250, 0, 0, "DE_TREE_UNKNOWN.bmp"},
        {33, 86, 0, 0, "DIM_BALLON_3.bmp"},      {7, 10, 0, 0, "POLYGON_DIAGONALS.bmp"},
        {41, 4, 0, 0, "DE_TREE_UNKNOWN.bmp"},    {22, 0, 0, 0, "DE_GROUP.bmp"},
    };
    for (const Case& c : cases) {
        DrawingEntity* entity = nullptr;
        if (c.kind == 4) {
            auto* solid = new SolidEntity;
            solid->optionWords[0] = int16_t(c.word0);
            solid->optionWords[1] = int16_t(c.word1);
            entity = solid;
        } else {
            entity = new DrawingEntity;
            entity->attributes.kind = uint8_t(c.kind);
        }
        entity->attributes.subtype = uint8_t(c.subtype);
        // Compares the text, not the pointers, of the two C strings.
        EXPECT_STREQ(GetTreeBitmap(entity), c.icon) << c.kind << "/" << c.subtype;
        delete entity;
    }
}

// The links run a to b to c and back to a, so a walk that did not notice where it had been would
// never end.
TEST_F(ObjectTreePaneTest, ACycleOfLinksIsListedOnceRound) {
    DrawingEntity* a = AddLine(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    DrawingEntity* b = AddLine(Vec3{1, 0, 0}, Vec3{1, 1, 0});
    DrawingEntity* c = AddLine(Vec3{1, 1, 0}, Vec3{0, 0, 0});
    ASSERT_TRUE(CreateLink(a, b, 70, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(b, c, 70, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(c, a, 70, 0, kLinkDependent));
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(a);
    const std::vector<ShownRow> rows = Rows();
    EXPECT_GE(rows.size(), 3u);
    // The exact number of rows is left open; the bound only rules out going round again and again.
    EXPECT_LT(rows.size(), 20u);
    EXPECT_EQ(rows[0].row->Entity(), a);
}

// Each line is a root of its own, so 1400 of them pass both limits. The rows shown and the rows
// recorded are limited separately: a row can stand in the tree without being in the table that a
// mark update works from.
TEST_F(ObjectTreePaneTest, ARebuildListsAtMost1350RootsAndRecords1000Rows) {
    for (int i = 0; i < 1400; ++i) {
        DrawingEntity* line = AddLine(Vec3{double(i), 0, 0}, Vec3{double(i), 1, 0});
        line->attributes.selected = 1;
    }
    ASSERT_NE(OpenTree(), nullptr);
    RefreshObjectTree(0);
    EXPECT_EQ(gObjectTreePane->List()->Root().Count(), kMostTreeRoots);
    EXPECT_EQ(TreeRowCount(), kMostTreeRows);
}

// Whichever row is selected, the face marks go on the hole, because it is the solid shown for this
// history and the cone is consumed. The rows in before stay usable throughout, as selecting does
// not rebuild.
TEST_F(ObjectTreePaneTest, SelectingRowsSelectsTheirEntityAndMarksTheFeaturesFaces) {
    SolidEntity* cone = AddCone();
    HoleSolid* hole = AddHole(cone, FaceInPlane(cone, 0), 0.5, 1);
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(hole);
    const std::vector<ShownRow> before = Rows();
    ASSERT_EQ(before.size(), 3u);

    // The hole: its own faces (the wall and the bottom of the hole) are marked on it, as the shown solid.
    RowOf(hole)->SetSelected(true);
    // The record is replaced, not added to: there is one entity however many rows are chosen in
    // turn.
    EXPECT_EQ(gSelection->recordCount, 1);
    EXPECT_EQ(gSelection->Record(0).entity, hole);
    EXPECT_EQ(hole->attributes.selected, 1);
    EXPECT_EQ(hole->vertexMarkCount, 2);
    for (int32_t i = 0; i < hole->vertexMarkCount; ++i)
        EXPECT_FALSE(ListContainsId(hole->vertexMarks[i].vertex, 1, cone)) << "a mark on a face of the cone";
    EXPECT_EQ(state.treeRefresh, 1);
    EXPECT_EQ(Rows().size(), before.size());
    EXPECT_EQ(Rows()[2].row, before[2].row) << "selecting a row does not rebuild the tree";

    // The cone: its faces, which the hole carries on, are marked on the hole.
    RowOf(hole)->SetSelected(false);
    before[1].row->SetSelected(true);
    EXPECT_EQ(gSelection->Record(0).entity, cone);
    // One mark for each face of the cone, found on the hole's body by the cone's face ids.
    EXPECT_EQ(hole->vertexMarkCount, cone->faceIds.GetCount());
    EXPECT_EQ(cone->previouslySelected, 0);
    EXPECT_EQ(hole->previouslySelected, 1) << "the hole was selected when the row was chosen";

    // The part: the history's shown solid.
    before[1].row->SetSelected(false);
    before[0].row->SetSelected(true);
    EXPECT_EQ(gSelection->Record(0).entity, hole);
    // The part stands for the whole solid, so no single faces are marked.
    EXPECT_EQ(hole->vertexMarkCount, 0);
}

// Rename reports success for an unchanged text too, but stores nothing. Otherwise opening and
// closing the edit would turn a default name into a given one.
TEST_F(ObjectTreePaneTest, RenamingARowRenamesItsEntityOnlyWhenTheTextChanged) {
    DrawingEntity* line = AddLine(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(line);
    ObjectTreeRow* row = RowOf(line);
    ASSERT_NE(row, nullptr);
    const String name = line->GetNameText();
    EXPECT_TRUE(row->Rename(name));
    EXPECT_TRUE(line->HasNoName()) << "the default name stays a default name";
    EXPECT_TRUE(row->Rename(String(u"Edge of the plate")));
    EXPECT_EQ(Narrow(line->GetNameText()), "Edge of the plate");
    // Read from the same row without a rebuild, so the rename has to reach the label as well as
    // the entity.
    EXPECT_EQ(Label(row), "Edge of the plate");
    EXPECT_EQ(row->GetRenameMaxLength(), 64);
}

TEST_F(ObjectTreePaneTest, NoRowOutlivesTheEntityItShows) {
    DrawingEntity* line = AddLine(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    DrawingEntity* other = AddLine(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    ASSERT_NE(OpenTree(), nullptr);
    SelectOnly(line);
    // A second selected line, so that the tree still has an entity to show once the first is
    // purged.
    other->attributes.selected = 1;
    RefreshObjectTree(0);
    ASSERT_EQ(Rows().size(), 2u);
    line->attributes.erased = kErasedPurge;
    PurgeErasedEntities(nullptr);
    // The purge's end of selection rebuilds the tree; a mark update walks what is left.
    RefreshObjectTree(1);
    // After the purge the pointer to the line is only compared, never followed.
    for (const ShownRow& shown : Rows())
        EXPECT_NE(shown.row->Entity(), line);
    RefreshObjectTree(2);
    EXPECT_TRUE(Rows().empty());
    // The row table must be emptied along with the list, or a later mark update would reach rows
    // that are gone.
    EXPECT_EQ(TreeRowCount(), 0);
}
