// The display of a plain surface: nothing drawn in the hidden-line modes, transforms that move the facets
// once or stop when the command is stopped, faces picked by their edge curves, and control points that
// rebuild the face when moved.
#include "Solids/SurfaceEntity.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysDraw.h"
#include "Solids/FaceList.h"
#include "Solids/SurfacePointGrid.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A record the test frees whatever happens.
struct Grid : SurfacePointGrid {
    // Clearing first gives the destructor a valid record to free even when a failed assertion ends
    // the test before anything is filled in.
    Grid() { Clear(); }
    ~Grid() { Free(); }
};

// Gives each test a view, render options and a memory context that records the drawing calls, all
// reached through globals as the display code expects.
class SurfaceDisplayTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gRenderOptions = &options;
        view.SetScreenRect(0, 0, 400, 400);
        // The camera stands straight above the middle of the patch, (1.5, 1.5), and looks down the
        // z axis with y upward.
        view.SetCamera(Vec3{1.5, 1.5, 50}, Vec3{1.5, 1.5, 0}, Vec3{0, 1, 0});
        view.SetViewWindow(Vec3{-3, -3, -50}, Vec3{3, 3, 50});
        gCurrentView = &view;
        dc = SYS_CreateMemoryContext(400, 400);
        SYS_SetDrawingContext(dc);
    }
    void TearDown() override {
        // The context goes first, then the globals let go of the fixture's members before these
        // are destroyed.
        SYS_DeleteMemoryContext(dc);
        gCurrentView = nullptr;
        gRenderOptions = nullptr;
        SolidTest::TearDown();
    }

    // A bicubic plain surface of 4 x 4 poles over the square (0, 0) to (3, 3), gently curved, in the drawing.
    SurfaceEntity* MakePatch() {
        // Four poles of degree 3 need 4 + 3 + 1 = 8 knots. With four equal knots at each end the
        // patch is a single span that starts and ends on its corner poles.
        static double knots[] = {0, 0, 0, 0, 1, 1, 1, 1};
        std::vector<Vec3> poles;
        // The second index runs fastest, so pole (i, j) is number 4 * i + j. Number 5 is (1, 1)
        // with z = 0.2 + 0.1 = 0.3. Over all poles z runs from 0 to 0.5.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                poles.push_back(Vec3{double(i), double(j), 0.2 * (i % 2) + 0.1 * j});
        // A plain record, not the freeing Grid: its arrays are borrowed from the static knots and
        // the local poles, and both knot pointers share one array, so Free must not run on it.
        SurfacePointGrid grid;
        grid.Clear();
        grid.dimension = 3;
        grid.countU = grid.countV = 4;
        grid.degreeU = grid.degreeV = 3;
        grid.knotCountU = grid.knotCountV = 8;
        grid.knotsU = grid.knotsV = knots;
        grid.controlPoints = poles.data();
        auto* surface = new SurfaceEntity;
        surface->attributes.subtype = kSurfacePlain;
        EXPECT_EQ(AcisSurfaceFromControlPoints(&grid, surface), 1);
        drawing.AddEntity(surface);
        return surface;
    }
    size_t Recorded() const { return SYS_RecordedCalls(dc).size(); }

    RenderOptions options{RenderOptions::NoSettingsFile{}};
    ViewRecord view;
    SysDC* dc = nullptr;
};

TEST_F(SurfaceDisplayTest, HiddenLineModesDrawNothing) {
    SurfaceEntity* surface = MakePatch();
    // The wireframe comes first as a control: it shows that this surface has something to draw and
    // that the context records it, so a count of 0 later is due to the mode.
    options.DrawingMode = 1;
    surface->Draw(1);
    EXPECT_GT(Recorded(), 0u) << "the wireframe drew nothing";
    ASSERT_GT(surface->edgeCurves.GetCount(), 0);
    for (const uint8_t mode : {7, 8}) {
        // Calls add up in the context, so the wireframe's must be cleared before counting again.
        SYS_ClearRecordedCalls(dc);
        options.DrawingMode = mode;
        surface->Draw(1);
        EXPECT_EQ(Recorded(), 0u) << "drawing mode " << int(mode);
    }
}

TEST_F(SurfaceDisplayTest, MirrorMovesTheFacetPointsOnceAndLeavesTheNormals) {
    SurfaceEntity* surface = MakePatch();
    ASSERT_TRUE(surface->Facet());
    FaceListClass* list = surface->faceList;
    ASSERT_GT(list->GetFaceCount(), 0);
    const int n = list->GetPointCount(0);
    // Copies, because the transform changes the list's own arrays in place.
    const std::vector<Vec3f> points(list->GetFacePoints(0), list->GetFacePoints(0) + n);
    const std::vector<Vec3f> normals(list->GetFaceNormals(0),
                                     list->GetFaceNormals(0) + list->GetNormalCount(0));
    // With regeneration off the rebuild that follows a mirror keeps the facets, so that they can be seen.
    state.RegenerationSwitch() = 0;
    Transform mirror;
    // The matrix alone is not all that is passed on: the kind, axis and origin of the mirror are
    // set on the transform as well.
    MakeMirrorTransform(Vec3{1, 0, 0}, mirror);
    mirror.SetKind(kTransformMirror);
    mirror.SetXAxis(Vec3{1, 0, 0});
    mirror.SetOrigin(Vec3{0, 0, 0});
    surface->Transform(2, mirror, nullptr);
    state.RegenerationSwitch() = 1;
    // The same list with the same point count shows that the old facets were moved, not replaced
    // by new ones.
    ASSERT_EQ(list, surface->faceList);
    ASSERT_EQ(list->GetPointCount(0), n);
    for (int i = 0; i < n; ++i) {
        // A point at x = 3 must land at -3. Mirrored twice it would be back at 3, so this also
        // catches a double move.
        EXPECT_FLOAT_EQ(list->GetFacePoints(0)[i].x, -points[size_t(i)].x) << i;
        EXPECT_FLOAT_EQ(list->GetFacePoints(0)[i].y, points[size_t(i)].y) << i;
    }
    for (size_t i = 0; i < normals.size(); ++i) {
        // The x part is the one a mirror across x would turn, so it has to keep its sign here.
        EXPECT_FLOAT_EQ(list->GetFaceNormals(0)[i].x, normals[i].x) << i;
        EXPECT_FLOAT_EQ(list->GetFaceNormals(0)[i].z, normals[i].z) << i;
    }
}

TEST_F(SurfaceDisplayTest, StoppedTransformDoesNotRebuild) {
    SurfaceEntity* surface = MakePatch();
    // Curves and facets are built beforehand, so that there is something a rebuild would replace.
    ASSERT_EQ(surface->EnsureDisplayData(), 1);
    ASSERT_TRUE(surface->Facet());
    // Kept only to compare addresses; it is not followed after the transform, since a rebuild
    // could have replaced the curve.
    const DrawingEntity* firstEdge = *static_cast<DrawingEntity**>(surface->edgeCurves.At(0));
    const Vec3f before = surface->faceList->GetFacePoints(0)[0];
    Transform move;
    move.Translate(move, 0, 0, 5);
    move.SetKind(kTransformTranslation);
    // The stop is in force for this one call and is taken back right after it, as the second move
    // has to run.
    state.interruptCode = 333;
    surface->Transform(2, move, nullptr);
    state.interruptCode = 0;
    // Nothing was rebuilt: the same facets where they were, the same curves, the display data still built.
    ASSERT_GT(surface->faceList->GetFaceCount(), 0);
    EXPECT_FLOAT_EQ(surface->faceList->GetFacePoints(0)[0].z, before.z);
    EXPECT_EQ(*static_cast<DrawingEntity**>(surface->edgeCurves.At(0)), firstEdge);
    EXPECT_EQ(surface->displayState, kSurfaceDisplayBuilt);
    // Unstopped, the same move takes the facets with it in place.
    surface->Transform(2, move, nullptr);
    ASSERT_GT(surface->faceList->GetFaceCount(), 0);
    // The rise is 5 from the first position; 10 would mean that the stopped move had counted too.
    EXPECT_FLOAT_EQ(surface->faceList->GetFacePoints(0)[0].z, before.z + 5);
}

TEST_F(SurfaceDisplayTest, WindowAroundAllEdgesPicksTheFaceWithAMark) {
    SurfaceEntity* surface = MakePatch();
    ASSERT_EQ(surface->EnsureDisplayData(), 1);
    ASSERT_GT(surface->edgeCurves.GetCount(), 0);
    // This array holds the ids themselves, so its element size is that of int32_t and At gives a
    // pointer to one.
    DynArray ids(sizeof(int32_t), 4);
    AcisCollectIds(surface, kIdFaces, &ids);
    ASSERT_EQ(ids.GetCount(), 1);
    const int32_t faceId = *static_cast<int32_t*>(ids.At(0));
    SelectRequest request;
    request.partFlags = 4;
    PickRecord record;
    // Far wider than the patch, so every edge curve lies inside it.
    PickBox all{-50, -50, 50, 50};
    ASSERT_EQ(surface->PickTest(&request, &all, &record), 1);
    EXPECT_EQ(record.pickKind, kPickFace);
    ASSERT_EQ(record.hitCount, 1);
    EXPECT_EQ(record.hitItems[0], faceId);
    EXPECT_TRUE(std::any_of(surface->vertexMarks, surface->vertexMarks + surface->vertexMarkCount,
                            [&](const VertexMark& m) { return m.vertex == faceId && m.kind == 6; }));
    // A window that holds no edge curve picks no face.
    surface->SetVertexMarks(0, nullptr, 0);
    ResetPickRecord(record);
    Vec3 middle{1.5, 1.5, 0.2};
    // Projects the point in place. The window of 0.02 around it lies inside the face but far from
    // its boundary, so a miss shows that edge curves decide the pick, not the area they enclose.
    view.ProjectPoints(1, &middle);
    PickBox inside{middle.x - 0.01, middle.y - 0.01, middle.x + 0.01, middle.y + 0.01};
    EXPECT_EQ(surface->PickTest(&request, &inside, &record), 0);
    EXPECT_EQ(surface->vertexMarkCount, 0);
}

TEST_F(SurfaceDisplayTest, MovingAControlPointRebuildsTheFace) {
    SurfaceEntity* surface = MakePatch();
    surface->attributes.displayFlags |= 1;
    ASSERT_EQ(surface->LoadControlPoints(), 1);
    ASSERT_NE(surface->controlGrid, nullptr);
    ASSERT_EQ(surface->pointCount, 16);
    const int32_t moved = 5;
    // Copied by value, as the transform moves the surface's own point.
    const Vec3 before = surface->points[moved];
    // The mark chooses which control point moves. The transform is then called with 1, not the 2
    // the other tests use to move the whole surface.
    surface->SetVertexMarks(1, &moved, 1);
    Transform lift;
    lift.Translate(lift, 0, 0, 2);
    lift.SetKind(kTransformTranslation);
    surface->Transform(1, lift, nullptr);
    Grid dumped;
    // The poles are read back from the surface's spline, not from its point array, so the check
    // shows that the face itself was rebuilt.
    ASSERT_EQ(AcisDumpSplineSurface(surface, &dumped), 1);
    ASSERT_EQ(dumped.countU * dumped.countV, 16);
    // Pole 5 goes from z = 0.3 to 2.3, while pole 0, which has no mark, stays at 0.
    EXPECT_NEAR(dumped.controlPoints[moved].z, before.z + 2, 1e-9);
    EXPECT_NEAR(dumped.controlPoints[moved].x, before.x, 1e-9);
    EXPECT_NEAR(dumped.controlPoints[0].z, 0, 1e-9);
}

TEST_F(SurfaceDisplayTest, MovedCopyTakesTheFacetsAlongAsAPlainSurface) {
    SurfaceEntity* surface = MakePatch();
    // Given another subtype than plain, so that the plain subtype of the copy is seen to come from
    // the duplication.
    surface->attributes.subtype = 28;
    ASSERT_EQ(surface->EnsureDisplayData(), 1);
    ASSERT_TRUE(surface->Facet());
    const Vec3f first = surface->faceList->GetFacePoints(0)[0];
    Transform move;
    move.Translate(move, 10, 0, 0);
    move.SetKind(kTransformTranslation);
    auto* copy = static_cast<SurfaceEntity*>(surface->Duplicate(&move));
    ASSERT_NE(copy, nullptr);
    // The duplicate comes back outside the drawing, so the caller adds it.
    drawing.AddEntity(copy);
    EXPECT_EQ(copy->attributes.subtype, kSurfacePlain);
    EXPECT_NE(copy->attributes.entityId, surface->attributes.entityId);
    ASSERT_NE(copy->body, nullptr);
    // The copy needs a body of its own; with a shared one, a change to either surface would reach
    // the other.
    EXPECT_NE(copy->body, surface->body);
    // The facets and curves came across moved, without faceting again.
    EXPECT_EQ(copy->facetMode, 0);
    ASSERT_GT(copy->faceList->GetFaceCount(), 0);
    EXPECT_FLOAT_EQ(copy->faceList->GetFacePoints(0)[0].x, first.x + 10);
    EXPECT_EQ(copy->edgeCurves.GetCount(), surface->edgeCurves.GetCount());
    // The source stays where it was.
    EXPECT_FLOAT_EQ(surface->faceList->GetFacePoints(0)[0].x, first.x);
}

TEST_F(SurfaceDisplayTest, PointUnderTheCursorLiesOnTheFaceWithItsNormal) {
    SurfaceEntity* surface = MakePatch();
    Vec3 point{0, 0, 0}, normal{0, 0, 0};
    ASSERT_EQ(SurfaceEntity::PointUnderCursor(surface, Vec3{1.5, 1.5, 5}, &point, &normal), 1);
    // The nearest point of the face: the pick point lies along the face's unit normal from it.
    const Vec3 pick{1.5, 1.5, 5};
    const Vec3 away = pick - point;
    EXPECT_NEAR(normal.Length(), 1.0, 1e-9);
    // At the nearest point the way to the pick point runs along the normal, so the dot product
    // equals the full distance. The absolute value allows for a normal on either side of the face.
    EXPECT_NEAR(std::fabs(Dot(away, normal)), away.Length(), 1e-4);
    // The poles' z runs from 0 to 0.5 and the face stays within their range; at its middle z is
    // 0.1 + 0.15 = 0.25. A point left at its starting 0 would fail here.
    EXPECT_GT(point.z, 0.0);
    EXPECT_LT(point.z, 0.7);
    EXPECT_EQ(SurfaceEntity::PointUnderCursor(nullptr, Vec3{1.5, 1.5, 5}, &point, &normal), 0);
}

} // namespace
