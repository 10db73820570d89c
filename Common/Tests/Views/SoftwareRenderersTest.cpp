// The software renderers drawn into a memory canvas: the scan-line renderer (lit and striped) and the
// sorted-triangle renderer of printing, compared with stored pictures and checked on the cases that break
// them: quadrilateral splits, back faces, black entities, very wide windows and faces far larger than the
// view.
#include "Views/ScanlineRenderer.h"
#include "Views/SortedTriangles.h"

#include "Foundation/DynArray.h"
#include "Views/ZebraSettings.h"

#include "RenderTestSupport.h"

namespace {

using namespace RenderTest;

const RgbColor kBlue{60, 110, 200};

enum class Renderer { Lit, Stripes, Sorted };

void Render(Renderer renderer) {
    switch (renderer) {
    case Renderer::Lit:
        RenderScanlines(5);
        break;
    case Renderer::Stripes:
        RenderScanlines(33);
        break;
    case Renderer::Sorted:
        RenderSortedTriangles(5);
        break;
    }
}

const char* NameOf(Renderer renderer) {
    return renderer == Renderer::Lit ? "Lit" : renderer == Renderer::Stripes ? "Stripes" : "Sorted";
}

class SoftwareRenderers : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        gZebraSettings = ZebraSettings();
    }
};

TEST_F(SoftwareRenderers, BoxAndSphereMatchTheirReferencePictures) {
    const Renderer renderers[] = {Renderer::Lit, Renderer::Stripes, Renderer::Sorted};
    for (bool sphere : {false, true}) {
        for (Renderer renderer : renderers) {
            drawing.Clear(true);
            Look(Vec3{40, -60, 50}, 160, 120);
            drawing.AddEntity(sphere ? static_cast<DrawingEntity*>(Sphere(Vec3{0, 0, 0}, 4, kBlue))
                                     : Box(Vec3{-3, -3, -3}, Vec3{3, 3, 3}, kBlue));
            Render(renderer);
            ExpectMatchesReference(std::string(sphere ? "Sphere" : "Box") + NameOf(renderer));
        }
    }
}

// A dart whose reflex corner is 2: split as (0, 1, 2) and (2, 3, 0) the notch stays empty, split the other
// way it would be filled.
TEST_F(SoftwareRenderers, QuadrilateralFillsAsTrianglesZeroOneTwoAndTwoThreeZero) {
    Look(Vec3{0, 0, 50}, 160, 120);
    SurfaceEntity* dart = NewFaceted<SurfaceEntity>(kBlue);
    AddFace(*dart, 1, Quad({-5, -4, 0}, {5, -4, 0}, {0, -1, 0}, {0, 4, 0}, {0, 0, 1}));
    drawing.AddEntity(dart);
    int32_t inside[2], notch[2];
    view.WorldToScreen(-1, -3, 0, &inside[0], &inside[1]);
    view.WorldToScreen(2, -1, 0, &notch[0], &notch[1]);
    for (Renderer renderer : {Renderer::Lit, Renderer::Sorted}) {
        SYS_FillRect(1, 0, 0, width, height, 0);
        Render(renderer);
        EXPECT_NE(Pixel(inside[0], inside[1]), kWhite) << NameOf(renderer);
        EXPECT_EQ(Pixel(notch[0], notch[1]), kWhite) << NameOf(renderer);
    }
}

TEST_F(SoftwareRenderers, SortedTrianglesPaintASurfacesBackFacesButNotASolids) {
    Look(Vec3{0, 0, 50}, 160, 120);
    // The facet's normals point away from the viewer.
    const Face away = Quad({-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}, {0, 0, -1});
    SolidEntity* solid = NewFaceted<SolidEntity>(kBlue);
    AddFace(*solid, 1, away);
    drawing.AddEntity(solid);
    RenderSortedTriangles(5);
    EXPECT_EQ(CountPainted(), 0);

    drawing.Clear(true);
    SurfaceEntity* surface = NewFaceted<SurfaceEntity>(kBlue);
    AddFace(*surface, 1, away);
    drawing.AddEntity(surface);
    RenderSortedTriangles(5);
    EXPECT_GT(CountPainted(), 1000);
    // Lit from the front: turned towards the viewer, not left dark.
    EXPECT_GT(Pixel(80, 60) & 0xFF, 60u);
}

TEST_F(SoftwareRenderers, BlackEntityPrintsMidGrey) {
    Look(Vec3{0, 0, 50}, 160, 120);
    uint32_t shades[2] = {};
    const RgbColor colours[2] = {RgbColor{0, 0, 0}, RgbColor{128, 128, 128}};
    for (int i = 0; i < 2; ++i) {
        drawing.Clear(true);
        SurfaceEntity* square = NewFaceted<SurfaceEntity>(colours[i]);
        AddFace(*square, 1, Quad({-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}, {0, 0, 1}));
        drawing.AddEntity(square);
        RenderSortedTriangles(5);
        shades[i] = Pixel(80, 60);
    }
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int(shades[0] >> shift & 255), int(shades[1] >> shift & 255), 2) << shift;
    EXPECT_NE(shades[0], 0u);
}

// A square leaning back: each row lies deeper than the one above, so a depth row kept from the row
// before would hide it.
TEST_F(SoftwareRenderers, WindowWiderThanThe16BitLimitClearsEveryRow) {
    Look(Vec3{0, 0, 50}, 40000, 40, 3000);
    SurfaceEntity* slope = NewFaceted<SurfaceEntity>(kBlue);
    AddFace(*slope, 1, Quad({-20, -1, -1}, {20, -1, -1}, {20, 1, 1}, {-20, 1, 1}, {0, -0.7, 0.7}));
    drawing.AddEntity(slope);
    RenderScanlines(5);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    view.WorldToScreen(-20, 1, 1, &left, &top);
    view.WorldToScreen(20, -1, -1, &right, &bottom);
    ASSERT_GT(bottom - top, 4);
    for (int y = top + 1; y < bottom; ++y)
        EXPECT_NE(Pixel((left + right) / 2, y), kWhite) << "row " << y;
}

TEST_F(SoftwareRenderers, DepthRowThatCannotBeHadGivesNoPicture) {
    drawing.AddEntity(Box(Vec3{-3, -3, -3}, Vec3{3, 3, 3}, kBlue));
    // A pixel rectangle no window can have: its depth row is refused, nothing is drawn, nothing breaks.
    view.SetScreenRect(0, 0, 2000000000, 119);
    float* before = options.RowDepth;
    RenderScanlines(5);
    EXPECT_EQ(options.RowDepth, before);
    EXPECT_EQ(CountPainted(), 0);
}

// An "infinite" plane seen at deep zoom: its facets are millions of view widths long.
TEST_F(SoftwareRenderers, FaceManyViewWidthsLongFillsTheWindow) {
    Look(Vec3{0, 0, 50}, 80, 60, 0.001);
    const double far = 1e7;
    for (Renderer renderer : {Renderer::Lit, Renderer::Sorted}) {
        drawing.Clear(true);
        SYS_FillRect(1, 0, 0, width, height, 0);
        SurfaceEntity* plane = NewFaceted<SurfaceEntity>(kBlue);
        AddFace(*plane, 1,
                Face{{{-far, -far, 0}, {far, -far, 0}, {0, far, 0}},
                     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                     {{0, 1, 2, -1}}});
        drawing.AddEntity(plane);
        Render(renderer);
        // Painted triangles may leave the window's last row or column to their neighbour.
        EXPECT_GE(CountPainted(), (width - 1) * (height - 1)) << NameOf(renderer);
    }
}

TEST_F(SoftwareRenderers, EntityListOfAnAuxiliaryViewIsPaintedAlone) {
    SolidEntity* listed = Box(Vec3{-5, -5, -1}, Vec3{-1, -1, 1}, kBlue);
    drawing.AddEntity(listed);
    drawing.AddEntity(Box(Vec3{1, 1, -1}, Vec3{5, 5, 1}, kBlue));
    DynArray entities(int(sizeof(DrawingEntity*)), 0);
    DrawingEntity* entry = listed;
    entities.Append(&entry);
    RenderEntityListSortedTriangles(entities, 5);
    int32_t a[2], b[2];
    view.WorldToScreen(-3, -3, 1, &a[0], &a[1]);
    view.WorldToScreen(3, 3, 1, &b[0], &b[1]);
    EXPECT_NE(Pixel(a[0], a[1]), kWhite);
    EXPECT_EQ(Pixel(b[0], b[1]), kWhite);
}

TEST_F(SoftwareRenderers, TriangleListOfOneEntityComesFarthestFirst) {
    SolidEntity* box = Box(Vec3{-3, -3, -3}, Vec3{3, 3, 3}, kBlue);
    drawing.AddEntity(box);
    int32_t count = 0;
    const SortedTriangle* triangles = BuildEntityTriangleList(box, 4, &count);
    ASSERT_NE(triangles, nullptr);
    // Three faces of the box face the eye; their pieces are at most 5 % of the view width.
    ASSERT_GT(count, 6);
    for (int32_t i = 1; i < count; ++i)
        ASSERT_LE(triangles[i - 1].depth, triangles[i].depth) << i;
    const double longest = 0.05 * (view.viewMax.x - view.viewMin.x) + 1e-9;
    for (int32_t i = 0; i < count; ++i) {
        const SortedTriangle& t = triangles[i];
        EXPECT_LE(std::hypot(t.x1 - t.x0, t.y1 - t.y0), longest);
        EXPECT_LE(std::hypot(t.x2 - t.x1, t.y2 - t.y1), longest);
    }
    EXPECT_EQ(CountPainted(), 0) << "the list is not painted";
}

// A damaged face list with a corner that is not a number: the facets that use it give nothing, the others
// paint.
TEST_F(SoftwareRenderers, FacetWithACornerThatIsNotANumberIsLeftOut) {
    Look(Vec3{0, 0, 50}, 160, 120);
    const double nan = std::nan("");
    SurfaceEntity* surface = NewFaceted<SurfaceEntity>(kBlue);
    AddFace(*surface, 1,
            Face{{{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {nan, 0, 0}},
                 {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                 {{0, 1, 2, -1}, {0, 2, 3, -1}, {2, 3, 1, -1}}});
    drawing.AddEntity(surface);
    int32_t count = 0;
    const SortedTriangle* triangles = BuildEntityTriangleList(surface, 4, &count);
    ASSERT_NE(triangles, nullptr);
    ASSERT_GT(count, 0);
    for (int32_t i = 0; i < count; ++i)
        for (double v : {triangles[i].x0, triangles[i].y0, triangles[i].x1, triangles[i].y1, triangles[i].x2,
                         triangles[i].y2, triangles[i].depth})
            ASSERT_TRUE(std::isfinite(v)) << i;
    for (Renderer renderer : {Renderer::Lit, Renderer::Sorted}) {
        SYS_FillRect(1, 0, 0, width, height, 0);
        Render(renderer);
        EXPECT_GT(CountPainted(), 500) << NameOf(renderer);
    }
}

} // namespace
