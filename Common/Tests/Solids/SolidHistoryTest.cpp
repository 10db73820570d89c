// Solid histories and the data solids keep beside their values: undo snapshots with their tables, chains
// of a history, items of result solids, display-curve lists in files, edge curves of copied bodies, and
// primitives placed and extruded from their definitions.
#include "Solids/SolidHistory.h"
#include "AcisGEI/AcisBody.h"
#include "Curves/LineEntity.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/LinkRecords.h"
#include "Model/TransformedCopy.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"
#include "Views/ShadedDisplay.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using SolidHistoryTest = SolidTest;

// A cone, a feature of subtype 160 made on it (no body until regenerated) and on top a taper by no angle,
// whose rebuild copies the middle's body, linked as a history.
void MakeThreeSolidHistory(EntityList& drawing, SolidEntity** base, SolidEntity** middle, SolidEntity** top) {
    *base = MakeCone(drawing);
    *middle = new SolidEntity;
    (*middle)->attributes.subtype = 160;
    (*middle)->SetPoints((*base)->points, 1);
    (*middle)->paramValues[0] = 1;
    (*middle)->paramValues[1] = 1;
    (*middle)->paramValues[3] = 2;
    *top = new SolidEntity;
    (*top)->attributes.subtype = 231;
    (*top)->SetPoints((*base)->points, 1);
    (*top)->xAxis = Vec3{0, 0, 1};
    AcisCopyEntityTo(*base, *top, 0);
    drawing.AddEntity(*middle);
    drawing.AddEntity(*top);
    CreateLink(*base, *middle, 80, 0, kLinkOwned);
    CreateLink(*middle, *top, 80, 0, kLinkOwned);
}

// A unit block and its transformed copy, moved 3 along X and tied to it as a history successor.
DrawingEntity* MakeMovedCopy(EntityList& drawing, BlockSolid** block) {
    *block = new BlockSolid(Vec3{0, 0, 0}, 1, 1, 1);
    drawing.AddEntity(*block);
    // Translations carry their offset as their origin as well.
    Transform move;
    move.Translate(move, 3, 0, 0);
    move.SetOrigin(Vec3{3, 0, 0});
    move.SetKind(kTransformTranslation);
    DrawingEntity* made = nullptr;
    MakeTransformedCopy(*block, made, move, kLinkOwned, true);
    return made;
}

int32_t IdAt(const DynArray& ids, int i) {
    return *static_cast<const int32_t*>(ids.At(i));
}

bool Holds(const DynArray& ids, int32_t id) {
    for (int i = 0; i < ids.GetCount(); ++i)
        if (IdAt(ids, i) == id)
            return true;
    return false;
}

TEST_F(SolidHistoryTest, ExtrudedPolygonGetsItsBodyFromTheOutline) {
    // A 2 x 2 square on the ground, closed by the constructor, extruded 3 along the negated normal.
    const Vec3 square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    ExtrudedPolygonSolid slab(4, square, 3, 0);
    ASSERT_NE(slab.body, nullptr);
    EXPECT_EQ(slab.pointCount, 5);
    EXPECT_NEAR(BodyVolume(&slab), 12, 1e-6);
    // A new length rebuilds through the same rule.
    slab.paramValues[0] = 1.5;
    ASSERT_GT(slab.Regenerate(), 0);
    EXPECT_NEAR(BodyVolume(&slab), 6, 1e-6);
}

TEST_F(SolidHistoryTest, PlacementsFollowTheInputForms) {
    // A three-point ellipsoid stands on its rectangle and reaches up to its third point.
    const Vec3 axes[2] = {{1, 0, 0}, {0, 1, 0}};
    EllipsoidSolid ellipsoid(Vec3{0, 0, 0}, Vec3{2, 4, 0}, Vec3{2, 4, 6}, axes);
    double semi[3];
    Vec3 centre;
    GetEllipsoidPlacement(&ellipsoid, semi, centre);
    EXPECT_NEAR(semi[0], 1, 1e-12);
    EXPECT_NEAR(semi[1], 2, 1e-12);
    EXPECT_NEAR(semi[2], 3, 1e-12);
    EXPECT_NEAR(centre.x, 1, 1e-12);
    EXPECT_NEAR(centre.y, 2, 1e-12);
    EXPECT_NEAR(centre.z, 3, 1e-12);
    EXPECT_NEAR(BodyVolume(&ellipsoid), 4.0 / 3 * kPi * 6, 1e-3);

    // A one-point cylinder: base at its point, top the height along the normal, the minor radius the ratio.
    CylinderSolid cylinder(Vec3{1, 1, 1}, 2, 2, 5);
    cylinder.paramValues[1] = 0.5;
    Vec3 base, top;
    double radii[3], height = 0;
    GetCylinderConePlacement(&cylinder, base, top, radii, height);
    EXPECT_NEAR(top.z - base.z, 5, 1e-12);
    EXPECT_NEAR(radii[1], 1, 1e-12);
    EXPECT_EQ(height, 5);

    // A block's centre sits half its height over its base centre.
    BlockSolid block(Vec3{1, 2, 3}, 1, 2, 4);
    double sides[3];
    GetBlockPlacement(&block, sides, centre);
    EXPECT_NEAR(centre.z, 5, 1e-12);
    EXPECT_EQ(sides[2], 4);
}

TEST_F(SolidHistoryTest, UndoBringsBackTablesReferenceGeometryAndIds) {
    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    // A feature kind that refers to faces and keeps its reference geometry: a taper of a cone by no angle,
    // whose rebuild is a copy of the cone with the cone's ids.
    SolidEntity* made = MakeCone(drawing);
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 231;
    AcisCopyEntityTo(made, cone, 0);
    cone->SetPoints(made->points, 1);
    cone->xAxis = Vec3{0, 0, 1};
    cone->UpdateIdLists(false);
    cone->paramValues[3] = 3;
    drawing.AddEntity(cone);
    CreateLink(made, cone, 80, 0, kLinkOwned);
    // Value 2 of the tables: their value 1 would be the faces' taper angle.
    SetSolidParam(cone, 2, 7, 2.5);
    const int faces = cone->faceIds.GetCount();
    ASSERT_GT(faces, 0);
    const int32_t firstFace = IdAt(cone->faceIds, 0);

    undo.InitList(u"Edit");
    cone->RecordUndo(7, 0);
    undo.CloseList();
    SetSolidParam(cone, 2, 7, 9);
    SetSolidParam(cone, 2, 8, 1);
    cone->refGeometry = new DynArray(sizeof(ReferenceGeometry), 10);
    ReferenceGeometry record;
    record.Init();
    cone->refGeometry->Append(&record);
    cone->faceIds.RemoveAll();
    cone->paramValues[3] = 6;

    undo.Undo(1, 0);
    ASSERT_NE(cone->paramTables, nullptr);
    EXPECT_EQ(cone->paramTables->GetCount(), 1);
    EXPECT_EQ(FindSolidParamTable(cone, 7)->Get(2), 2.5);
    EXPECT_EQ(cone->refGeometry, nullptr);
    ASSERT_EQ(cone->faceIds.GetCount(), faces);
    EXPECT_EQ(IdAt(cone->faceIds, 0), firstFace);
    EXPECT_EQ(cone->paramValues[3], 3);

    // Redo gives the edited tables back, taken when the undo replaced them.
    undo.Redo(1, 0);
    ASSERT_NE(cone->paramTables, nullptr);
    EXPECT_EQ(cone->paramTables->GetCount(), 2);
    EXPECT_EQ(FindSolidParamTable(cone, 7)->Get(2), 9);
    // The drawing's regeneration after Redo records the references anew from the tables: no key of
    // theirs is a face of the cone, so there is nothing to record.
    EXPECT_EQ(cone->refGeometry, nullptr);
    // Freeing the groups hands every copy back (the leak checker watches).
    undo.ClearAll();
    gUndoList = saved;
}

TEST_F(SolidHistoryTest, ChainsAndResultItemsFollowTheHistory) {
    SolidEntity* base = MakeCone(drawing);
    auto* second = new SolidEntity;
    auto* third = new SolidEntity;
    drawing.AddEntity(second);
    drawing.AddEntity(third);
    CreateLink(base, second, 53, 0, kLinkOwned);
    CreateLink(second, third, 53, 0, kLinkOwned);
    DynArray chain;
    ASSERT_TRUE(CollectSolidChain(base, &chain));
    ASSERT_EQ(chain.GetCount(), 2);
    EXPECT_EQ(chain.At(0), second);
    EXPECT_EQ(chain.At(1), third);
    DynArray none;
    EXPECT_FALSE(CollectSolidChain(third, &none));

    // An item that a history member carries moves to the result solid made for the history.
    auto* item = new DrawingEntity;
    item->attributes.kind = 36;
    drawing.AddEntity(item);
    CreateLink(second, item, 99, 0, kLinkDependent);
    auto* result = GetResultSolid(third, true);
    ASSERT_NE(result, nullptr);
    DrawingEntity* holder = nullptr;
    ASSERT_TRUE(FindLinkedFrom(item->links, 99, 1, &holder));
    EXPECT_EQ(holder, result);
    EXPECT_EQ(CountLinks(item, false), 1);
}

TEST_F(SolidHistoryTest, CurveListsRoundTripAndSkipWhatIsNoCurve) {
    const Vec3 a[2] = {{0, 0, 0}, {1, 2, 3}}, b[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    DynArray list(sizeof(DrawingEntity*), 10);
    DrawingEntity* first = new LineEntity(a, 2);
    DrawingEntity* empty = nullptr;
    DrawingEntity* last = new LineEntity(b, 3);
    list.Append(&first);
    list.Append(&empty);
    list.Append(&last);
    for (int16_t encoding : {int16_t(kFileBinaryDrawing), int16_t(kFileTextDrawing)}) {
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(WriteCurveList(&list, file, encoding, 13), 1);
        // An entry of a kind that is no curve carries nothing after its code.
        WriteLongValue(file, encoding, 2);
        WriteShortValue(file, encoding, 14 * 256);
        DrawingEntity* again = first;
        WriteShortValue(file, encoding, int16_t(again->Kind() * 256));
        again->Write(file, encoding, 13);
        std::rewind(file);
        DynArray read(sizeof(DrawingEntity*), 10);
        ASSERT_TRUE(ReadCurveList(file, encoding, &read));
        ASSERT_TRUE(ReadCurveList(file, encoding, &read));
        ASSERT_EQ(read.GetCount(), 3);
        auto* line = *static_cast<DrawingEntity**>(read.At(1));
        ASSERT_EQ(line->pointCount, 3);
        EXPECT_EQ(line->points[2].y, 1);
        EXPECT_EQ((*static_cast<DrawingEntity**>(read.At(2)))->points[1].z, 3);
        for (int i = 0; i < read.GetCount(); ++i)
            delete *static_cast<DrawingEntity**>(read.At(i));
        std::fclose(file);
    }
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(WriteCurveList(nullptr, file, kFileBinaryDrawing, 13), 0);
    std::rewind(file);
    EXPECT_EQ(ReadLongValue(file, kFileBinaryDrawing), 0);
    std::fclose(file);
    delete first;
    delete last;
}

TEST_F(SolidHistoryTest, DisplayCurvesAreNotRebuiltWhileKept) {
    BlockSolid block(Vec3{0, 0, 0}, 1, 2, 3);
    block.ClearEdgeCurves();
    block.ClearSilhouetteCurves();
    state.keepDisplayCurves = 1;
    block.EnsureDisplayCurves();
    EXPECT_EQ(block.edgeCurves.GetCount(), 0);
    state.keepDisplayCurves = 0;
    block.EnsureDisplayCurves();
    EXPECT_EQ(block.edgeCurves.GetCount(), 12);
}

TEST_F(SolidHistoryTest, BodyWireframeIsDrawnStraightFromTheBody) {
    BlockSolid block(Vec3{0, 0, 0}, 1, 2, 3);
    EXPECT_EQ(DrawBodyWireframe(&block), 1);
    EXPECT_EQ(state.wireframeState, 1);
    SolidEntity empty;
    EXPECT_EQ(DrawBodyWireframe(&empty), 1) << "nothing to draw is no failure";
}

TEST_F(SolidHistoryTest, CopiedEdgeCurvesTakeTheIdsOfTheCopiedEdges) {
    BlockSolid block(Vec3{0, 0, 0}, 1, 2, 3);
    auto* plain = new SolidEntity;
    plain->attributes.subtype = 16;
    AcisCopyEntityTo(&block, plain, 0);
    drawing.AddEntity(plain);
    ASSERT_GT(plain->Regenerate(), 0);
    plain->RegenGeometry(1, 0, 0);
    ASSERT_EQ(plain->edgeCurves.GetCount(), 12);
    // Curves whose ids were lost: the copy's curves must find theirs again on the copied body.
    for (int i = 0; i < plain->edgeCurves.GetCount(); ++i)
        static_cast<CurveEntity*>(*static_cast<DrawingEntity**>(plain->edgeCurves.At(i)))->edgeId = -5;
    Transform move;
    move.Translate(move, 4, 0, 0);
    move.SetKind(kTransformTranslation);
    auto* copy = static_cast<SolidEntity*>(plain->Duplicate(&move));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->edgeCurves.GetCount(), 12);
    for (int i = 0; i < copy->edgeCurves.GetCount(); ++i) {
        auto* curve = static_cast<CurveEntity*>(*static_cast<DrawingEntity**>(copy->edgeCurves.At(i)));
        EXPECT_TRUE(Holds(copy->edgeIds, curve->edgeId)) << i;
        EXPECT_TRUE(Holds(copy->faceIds, curve->firstFaceId)) << i;
        EXPECT_TRUE(Holds(copy->faceIds, curve->secondFaceId)) << i;
    }
    delete copy;
}

} // namespace

namespace {

TEST_F(SolidHistoryTest, CentroidComesFromTheBodysMassProperties) {
    BlockSolid block(Vec3{1, 2, 3}, 2, 2, 4);
    Vec3 centroid;
    block.GetCentroid(centroid);
    EXPECT_NEAR(centroid.x, 1, 1e-6);
    EXPECT_NEAR(centroid.y, 2, 1e-6);
    EXPECT_NEAR(centroid.z, 5, 1e-6);
    // Regenerating leaves the notice on.
    EXPECT_EQ(state.regenerationState, 1);
    SolidEntity empty;
    centroid.Set(7, 7, 7);
    empty.GetCentroid(centroid);
    EXPECT_EQ(centroid.x, 0);
    EXPECT_EQ(centroid.z, 0);
}

TEST_F(SolidHistoryTest, FeatureFacesAreTheFacesTheParentDidNotHave) {
    SolidEntity* parent = MakeCone(drawing);
    BlockSolid other(Vec3{5, 0, 0}, 1, 1, 1);
    // A feature whose body kept the parent's faces adds none; one with faces of its own adds them all.
    auto* same = new SolidEntity;
    auto* added = new SolidEntity;
    same->attributes.subtype = added->attributes.subtype = 16;
    AcisCopyEntityTo(parent, same, 0);
    AcisCopyEntityTo(&other, added, 0);
    drawing.AddEntity(same);
    drawing.AddEntity(added);
    CreateLink(parent, same, 53, 0, kLinkOwned);
    CreateLink(parent, added, 53, 0, kLinkOwned);
    same->ForEachLinkedItem();
    EXPECT_EQ(same->vertexMarkCount, 0);
    EXPECT_EQ(same->attributes.selected, 0);
    added->ForEachLinkedItem();
    ASSERT_EQ(added->vertexMarkCount, 6);
    EXPECT_EQ(added->vertexMarks[0].kind, 6);
    EXPECT_EQ(added->attributes.selected, 1);
    // A solid made from nothing: every face.
    DynArray ids(sizeof(int32_t), 10);
    CollectFeatureFaceIds(&other, &ids);
    EXPECT_EQ(ids.GetCount(), 6);
}

} // namespace

namespace {

TEST_F(SolidHistoryTest, ShellThicknessesVaryOnlyBetweenNonZeroUnflaggedFaces) {
    SolidEntity* shell = MakeCone(drawing);
    shell->paramValues[0] = 0.25;
    EXPECT_FALSE(ShellHasVaryingThickness(shell)); // no tables
    ASSERT_GE(shell->faceIds.GetCount(), 3);
    const int32_t a = IdAt(shell->faceIds, 0), b = IdAt(shell->faceIds, 1), c = IdAt(shell->faceIds, 2);
    // Face a is open (0); face b has the solid's own 0.25 in its table; the untabled face c takes it too.
    SetShellFaceParams(shell, a, 0, 0);
    SetShellFaceParams(shell, b, 0.25, 0);
    EXPECT_FALSE(ShellHasVaryingThickness(shell));
    // A different thickness on a flagged face does not count; unflagged, it does.
    SetShellFaceParams(shell, c, 0.5, 1);
    EXPECT_FALSE(ShellHasVaryingThickness(shell));
    SetShellFaceParams(shell, c, 0.5, 0);
    EXPECT_TRUE(ShellHasVaryingThickness(shell));
    double thickness = 0;
    int16_t flag = 7;
    ASSERT_EQ(GetShellFaceParams(shell, c, &thickness, &flag), 1);
    EXPECT_EQ(thickness, 0.5);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(GetShellFaceParams(shell, -3, &thickness, &flag), 0);
}

TEST_F(SolidHistoryTest, MeshOfASolidsFacetsIsItsFlatFacets) {
    BlockSolid block(Vec3{0, 0, 0}, 1, 2, 3);
    MeshEntity* mesh = nullptr;
    EXPECT_EQ(MakeMeshFromFacets(&block, &mesh), 0); // not faceted yet
    EXPECT_EQ(mesh, nullptr);
    ASSERT_TRUE(block.Facet());
    ASSERT_EQ(MakeMeshFromFacets(&block, &mesh), 1);
    ASSERT_NE(mesh, nullptr);
    int32_t points = 0, facets = 0, normals = 0;
    Vec3f *flatPoints = nullptr, *flatNormals = nullptr;
    int32_t* flatFacets = nullptr;
    block.faceList->CopyFacets(&points, &facets, &normals, &flatPoints, &flatNormals, &flatFacets);
    EXPECT_EQ(mesh->meshPointCount, points);
    EXPECT_EQ(mesh->facetCount, facets);
    EXPECT_GE(facets, 12);

    // The mesh's own arrays are its facets, as stored; reversing twice gives them back.
    int32_t* meshFacets = nullptr;
    Vec3f* meshPoints = nullptr;
    int32_t count = 0, total = 0, pointTotal = 0;
    GetEntityFacets(mesh, &meshFacets, &pointTotal, &count, nullptr, &meshPoints, nullptr, 0);
    EXPECT_EQ(meshFacets, mesh->facets);
    EXPECT_EQ(count, facets);
    EXPECT_EQ(pointTotal, points);
    GetEntityFacetsByFace(mesh, &pointTotal, &total);
    EXPECT_EQ(total, facets);
    const int32_t first[3] = {mesh->facets[0], mesh->facets[1], mesh->facets[2]};
    const float nz = mesh->normals[0].z;
    ReverseEntityFacets(mesh);
    EXPECT_EQ(mesh->facets[0], first[2]);
    EXPECT_EQ(mesh->normals[0].z, -nz);
    ReverseEntityFacets(mesh);
    EXPECT_EQ(mesh->facets[0], first[0]);
    EXPECT_EQ(mesh->facets[2], first[2]);
    delete mesh;
}

} // namespace

namespace {

TEST_F(SolidHistoryTest, SolidsThatRebuildFromTheirOwnValuesStayThemselvesWhenOrphaned) {
    SolidEntity* cone = MakeCone(drawing);
    // The regeneration marks the solid as regenerated since the drawing's pass began.
    EXPECT_EQ(cone->attributes.linkCount, 1);
    auto* orphan = new SolidEntity;
    orphan->attributes.subtype = 231;
    AcisCopyEntityTo(cone, orphan, 0);
    drawing.AddEntity(orphan);
    ReleaseOrphanResults(drawing.NextNodeAfter(nullptr), false);
    EXPECT_EQ(cone->attributes.subtype, 160);
    EXPECT_EQ(orphan->attributes.subtype, 16);

    // Display values pass between solids with their common properties.
    cone->displayStyle = 101;
    cone->isoU = 3;
    cone->isoV = 4;
    CopyEntityProperties(cone, orphan);
    EXPECT_EQ(orphan->displayStyle, 101);
    EXPECT_EQ(orphan->isoU, 3);
    EXPECT_EQ(orphan->isoV, 4);

    // Refreshing the shaded body facets it again.
    cone->FreeFacets();
    RefreshShadedBody(cone);
    EXPECT_EQ(cone->facetMode, 0);
    EXPECT_GT(cone->faceList->GetFaceCount(), 0);
}

} // namespace

namespace {

TEST_F(SolidHistoryTest, HistoryRegeneratesItsMarkedSolidsAndStopsAtAFailure) {
    SolidEntity *base = nullptr, *middle = nullptr, *top = nullptr;
    MakeThreeSolidHistory(drawing, &base, &middle, &top);
    auto* result = static_cast<SolidEntity*>(GetResultSolid(top, true));
    ASSERT_NE(result, nullptr);

    // A marked base and a middle without a body: both rebuilt in order, then the result solid.
    base->attributes.dirty = 1;
    base->attributes.linkCount = 0;
    ASSERT_EQ(middle->body, nullptr);
    ASSERT_EQ(RegenerateSolidHistory(top, 0), 1);
    EXPECT_EQ(base->attributes.dirty, 0);
    EXPECT_EQ(base->attributes.linkCount, 1);
    ASSERT_NE(middle->body, nullptr);
    EXPECT_NEAR(BodyVolume(middle), kPi * 2 / 3, 1e-3);
    EXPECT_NEAR(BodyVolume(top), BodyVolume(middle), 1e-9);
    EXPECT_NEAR(BodyVolume(result), BodyVolume(top), 1e-9);

    // A middle whose values the kernel refuses: one message naming it, the marked rest failed.
    middle->paramValues[0] = -1;
    middle->attributes.dirty = 1;
    top->attributes.dirty = 1;
    SYS_ScriptBoxAnswer(SysButtonOk); // the kernel's own report
    SYS_ScriptBoxAnswer(SysButtonOk); // the history's message
    EXPECT_EQ(RegenerateSolidHistory(base, 0), 0);
    EXPECT_EQ(SYS_LastScriptedBox().caption, String(u"Model"));
    EXPECT_EQ(top->attributes.dirty, 0);
    EXPECT_TRUE(top->RegenerationFailed());
    EXPECT_TRUE(middle->RegenerationFailed());
    SYS_EndScriptedAnswers();
    EXPECT_EQ(IsInHistoryChain(top, middle), middle);
    EXPECT_EQ(IsInHistoryChain(base, top), base);
}

} // namespace

namespace {

TEST_F(SolidHistoryTest, PlainBodiesStandOnTheirBodyAndUnrebuildableSubtypesFail) {
    SolidEntity plain;
    plain.attributes.subtype = 16;
    EXPECT_EQ(plain.Regenerate(), 0);
    EXPECT_TRUE(plain.RegenerationFailed());
    BlockSolid block(Vec3{0, 0, 0}, 1, 1, 1);
    SolidEntity fixed;
    fixed.attributes.subtype = 208;
    AcisCopyEntityTo(&block, &fixed, 0);
    EXPECT_EQ(fixed.Regenerate(), 0);
    ASSERT_NE(fixed.body, nullptr);
    EXPECT_NEAR(BodyVolume(&fixed), 1, 1e-9);
    EXPECT_TRUE(fixed.RegenerationFailed());

    // A transparent solid's duplicate stays transparent.
    block.displayOption = 1;
    Transform move;
    move.Translate(move, 2, 0, 0);
    move.SetKind(kTransformTranslation);
    DrawingEntity* copy = block.Duplicate(&move);
    EXPECT_EQ(copy->displayOption, 1);
    delete copy;

    // A container keeps three layer ids; other solids none.
    SolidEntity container;
    container.attributes.subtype = 237;
    container.optionWords[3] = 12;
    ASSERT_NE(SolidStoredLayerIds(&container), nullptr);
    EXPECT_EQ(SolidStoredLayerIds(&container)[2], 12);
    EXPECT_EQ(SolidStoredLayerIds(&block), nullptr);
}

} // namespace

namespace {

TEST_F(SolidHistoryTest, TransformedCopiesFollowTheirSourceAndTheirOwnMoves) {
    BlockSolid* block = nullptr;
    DrawingEntity* made = MakeMovedCopy(drawing, &block);
    auto* copy = dynamic_cast<SolidEntity*>(made);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->attributes.subtype, 220);
    Vec3 centre;
    EXPECT_NEAR(copy->GetCentroid(centre).x, 3, 1e-6);

    // The copy's own move goes into its transform; a rebuild from the source keeps it.
    Transform further;
    further.Translate(further, 0, 2, 0);
    further.SetOrigin(Vec3{0, 2, 0});
    further.SetKind(kTransformTranslation);
    copy->Transform(2, further, nullptr);
    copy->GetCentroid(centre);
    EXPECT_NEAR(centre.x, 3, 1e-6);
    EXPECT_NEAR(centre.y, 2, 1e-6);
    // The source grows: the copy follows where it stands.
    block->paramValues[2] = 3;
    ASSERT_GT(block->Regenerate(), 0);
    ASSERT_GT(copy->Regenerate(), 0);
    EXPECT_NEAR(BodyVolume(copy), 3, 1e-9);
    copy->GetCentroid(centre);
    EXPECT_NEAR(centre.x, 3, 1e-6);
    EXPECT_NEAR(centre.y, 2, 1e-6);
    EXPECT_NEAR(centre.z, 1.5, 1e-6);
}

} // namespace

namespace {

TEST_F(SolidHistoryTest, DisplayBuffersLiveWithTheFacetsAndAreNeverCopied) {
    SolidEntity* cone = MakeCone(drawing);
    ASSERT_TRUE(cone->Facet());
    VertexArrayCache* cache = VertexArrayCacheOf(cone);
    ASSERT_EQ(cache, &cone->vertexCache);
    ASSERT_TRUE(BuildVertexArrayCache(cone, *cache));
    EXPECT_GT(cache->count, 0);
    EnsureAnalysisArrays(8, cone->faceList->GetFacePoints(0), cone);
    EXPECT_NE(AnalysisArraysOf(cone)->colours, nullptr);
    EXPECT_EQ(VertexArrayCacheOf(nullptr), nullptr);

    // A move maps the facets: the analysis arrays go and the vertex arrays are to be rebuilt.
    Transform move;
    move.Translate(move, 1, 0, 0);
    move.SetOrigin(Vec3{1, 0, 0});
    move.SetKind(kTransformTranslation);
    cone->Transform(2, move, nullptr);
    EXPECT_EQ(cone->analysisArrays.colours, nullptr);
    EXPECT_EQ(cache->count, 0);

    // A duplicate starts without them; freeing the facets frees them.
    ASSERT_TRUE(BuildVertexArrayCache(cone, *cache));
    DrawingEntity* copy = cone->Duplicate(&move);
    EXPECT_EQ(static_cast<SolidEntity*>(copy)->vertexCache.vertices, nullptr);
    delete copy;
    cone->FreeFacets();
    EXPECT_EQ(cache->vertices, nullptr);
    EXPECT_EQ(cache->count, 0);
}

} // namespace

namespace {

DrawingEntity* Copied(const DynArray& copies, int i) {
    return static_cast<DrawingEntity*>(copies.At(i));
}

int CountEntities(const EntityList& drawing) {
    int count = 0;
    for (EntityListNode* node = drawing.head; node; node = node->next)
        ++count;
    return count;
}

TEST_F(SolidHistoryTest, HistoryCopiesAreLinkedAsTheirMembersAndOnlyTheTopIsFree) {
    SolidEntity *base = nullptr, *middle = nullptr, *top = nullptr;
    MakeThreeSolidHistory(drawing, &base, &middle, &top);
    ASSERT_GT(middle->Regenerate(), 0);
    ASSERT_GT(top->Regenerate(), 0);

    // Asked from the middle, the whole history is copied, base first.
    DynArray copies;
    ASSERT_TRUE(SolidChainCopies(middle, &copies));
    ASSERT_EQ(copies.GetCount(), 3);
    const SolidEntity* members[3] = {base, middle, top};
    for (int i = 0; i < 3; ++i) {
        auto* copy = dynamic_cast<SolidEntity*>(Copied(copies, i));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, members[i]);
        EXPECT_EQ(copy->attributes.subtype, members[i]->attributes.subtype) << i;
        EXPECT_EQ(copy->attributes.ownerState, i < 2 ? 1 : 0) << i;
        ASSERT_NE(copy->body, nullptr) << i;
        EXPECT_NEAR(BodyVolume(copy), BodyVolume(const_cast<SolidEntity*>(members[i])), 1e-6) << i;
    }
    EXPECT_EQ(FindHistorySuccessor(Copied(copies, 0), 1, false), Copied(copies, 1));
    EXPECT_EQ(FindHistorySuccessor(Copied(copies, 1), 1, false), Copied(copies, 2));
    EXPECT_EQ(FindBaseSolid(Copied(copies, 2)), Copied(copies, 0));
    // The members keep their own links and nothing is in the drawing yet.
    EXPECT_EQ(FindHistorySuccessor(base, 1, false), middle);
    EXPECT_EQ(FindHistorySuccessor(middle, 2, false), nullptr);
    EXPECT_EQ(CountEntities(drawing), 3);
    for (int i = 0; i < copies.GetCount(); ++i)
        drawing.AddEntity(Copied(copies, i));

    // A curve has no history to copy.
    auto* line = new LineEntity;
    drawing.AddEntity(line);
    DynArray none;
    EXPECT_FALSE(SolidChainCopies(line, &none));
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(SolidHistoryTest, ATransformedCopysHistoryCopyFollowsItsOwnSourceCopy) {
    BlockSolid* block = nullptr;
    DrawingEntity* made = MakeMovedCopy(drawing, &block);
    ASSERT_NE(made, nullptr);

    DynArray copies;
    ASSERT_TRUE(SolidChainCopies(made, &copies));
    ASSERT_EQ(copies.GetCount(), 2);
    auto* source = dynamic_cast<SolidEntity*>(Copied(copies, 0));
    auto* copy = dynamic_cast<SolidEntity*>(Copied(copies, 1));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(source->attributes.ownerState, 1);
    EXPECT_EQ(copy->attributes.ownerState, 0);
    ASSERT_EQ(copy->attributes.subtype, 220);
    DrawingEntity* from = nullptr;
    Transform stored;
    EXPECT_EQ(GetCopyTransformKind(copy, &stored, &from), kTransformTranslation);
    EXPECT_EQ(from, source);
    for (int i = 0; i < copies.GetCount(); ++i)
        drawing.AddEntity(Copied(copies, i));

    // The separated pair stands apart: growing the copied source moves nothing of the original pair.
    source->paramValues[2] = 4;
    ASSERT_GT(source->Regenerate(), 0);
    ASSERT_GT(copy->Regenerate(), 0);
    Vec3 centre;
    EXPECT_NEAR(copy->GetCentroid(centre).x, 3, 1e-6);
    EXPECT_NEAR(centre.z, 2, 1e-6);
    EXPECT_NEAR(BodyVolume(copy), 4, 1e-9);
    EXPECT_NEAR(BodyVolume(static_cast<SolidEntity*>(made)), 1, 1e-9);
}

} // namespace
