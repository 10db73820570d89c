// Off-screen pictures of faceted solids and surfaces for the software renderers' tests: entities built
// straight from facets, a memory canvas seen through a view, and pictures compared with stored references.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "Platform/SysDraw.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "ViewTestSupport.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace RenderTest {

constexpr uint32_t kWhite = 0xFFFFFF;

// One face: points with a normal each, and facets as corner indices (the fourth -1 for a triangle).
struct Face {
    std::vector<Vec3> points;
    std::vector<Vec3> normals;
    std::vector<std::array<int, 4>> facets;
};

inline void AddFace(DrawingEntity& entity, int32_t id, const Face& face) {
    FaceListClass* list = FaceListOf(&entity);
    list->BeginFace(id, int(face.points.size()), int(face.normals.size()), int(face.facets.size()));
    for (const Vec3& p : face.points)
        list->AddPoint(id, Vec3f{float(p.x), float(p.y), float(p.z)});
    for (const Vec3& n : face.normals)
        list->AddNormal(id, Vec3f{float(n.x), float(n.y), float(n.z)});
    for (const auto& f : face.facets) {
        const int32_t corners[4] = {f[0], f[1], f[2], f[3]};
        list->AddFacet(id, corners, corners);
    }
}

// A quadrilateral with one normal for all corners.
inline Face Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    return Face{{a, b, c, d}, {n, n, n, n}, {{0, 1, 2, 3}}};
}

// The solid or surface kinds start with an empty face list; resolution level 3 keeps printing from
// faceting them again.
template <class Entity>
Entity* NewFaceted(RgbColor colour) {
    auto* entity = new Entity;
    if (!entity->faceList)
        entity->faceList = new FaceListClass;
    entity->attributes.lineAttributes.color = colour;
    entity->attributes.resolutionLevel = 3;
    return entity;
}

// An axis-aligned box between the corners, outward normals, one quad face each.
inline SolidEntity* Box(Vec3 lo, Vec3 hi, RgbColor colour) {
    SolidEntity* box = NewFaceted<SolidEntity>(colour);
    const double x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    AddFace(*box, 1, Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1}));
    AddFace(*box, 2, Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, {0, 0, -1}));
    AddFace(*box, 3, Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0}));
    AddFace(*box, 4, Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {-1, 0, 0}));
    AddFace(*box, 5, Quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, {0, 1, 0}));
    AddFace(*box, 6, Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}));
    return box;
}

// A sphere of quads between latitude and longitude lines (triangles at the poles), smooth normals.
inline SolidEntity* Sphere(Vec3 centre, double radius, RgbColor colour, int bands = 12, int sectors = 24) {
    SolidEntity* sphere = NewFaceted<SolidEntity>(colour);
    Face face;
    const double pi = std::acos(-1.0);
    for (int i = 0; i <= bands; ++i)
        for (int j = 0; j <= sectors; ++j) {
            const double theta = pi * i / bands, phi = 2 * pi * j / sectors;
            const Vec3 n{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
            face.normals.push_back(n);
            face.points.push_back(centre + radius * n);
        }
    auto at = [sectors](int i, int j) { return i * (sectors + 1) + j; };
    for (int i = 0; i < bands; ++i)
        for (int j = 0; j < sectors; ++j) {
            if (i == 0)
                face.facets.push_back({at(0, j), at(1, j), at(1, j + 1), -1});
            else if (i == bands - 1)
                face.facets.push_back({at(i, j), at(i + 1, j), at(i, j + 1), -1});
            else
                face.facets.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    AddFace(*sphere, 1, face);
    return sphere;
}

// A drawing, a view and a white memory canvas of its own, made current for the test.
class RenderFixture : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        savedDrawing_ = gDrawing;
        gDrawing = &drawing;
        Look(Vec3{40, -60, 50}, 160, 120);
    }
    void TearDown() override {
        scope_.reset();
        if (dc)
            SYS_DeleteMemoryContext(dc);
        drawing.Clear(true);
        gDrawing = savedDrawing_;
        ViewFixture::TearDown();
    }

    // Looks from the eye direction at the origin, showing `across` model units across a width x height
    // canvas.
    void Look(Vec3 eye, int width, int height, double across = 12) {
        const Vec3 up = std::fabs(eye.x) < 1e-9 && std::fabs(eye.y) < 1e-9 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
        Aim(view, eye, Vec3{0, 0, 0}, up, width - 1, height - 1);
        const double high = across * height / width;
        view.SetViewWindow(Vec3{-across / 2, -high / 2, -1000}, Vec3{across / 2, high / 2, 1000});
        gCurrentView = &view;
        scope_.reset();
        if (dc)
            SYS_DeleteMemoryContext(dc);
        dc = SYS_CreateMemoryContext(width, height);
        scope_ = std::make_unique<DrawingContextScope>(dc);
        this->width = width;
        this->height = height;
    }

    uint32_t Pixel(int x, int y) const { return uint32_t(SYS_GetContextPixel(dc, x, y)); }

    int CountPainted() const {
        int painted = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                painted += Pixel(x, y) != kWhite;
        return painted;
    }

    std::vector<uint32_t> Picture() const {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }

    // Compares the canvas with the stored picture (a binary PPM under Data/Views/Render): a pixel matches
    // when each channel lies within 12, and at most 1 % of them may differ. MORVELTA_UPDATE_RENDERINGS=1
    // stores the canvas instead.
    void ExpectMatchesReference(const std::string& name) const {
        const std::string path = std::string(MORVELTA_TEST_DATA) + "/Views/Render/" + name + ".ppm";
        const std::vector<uint32_t> pixels = Picture();
        if (std::getenv("MORVELTA_UPDATE_RENDERINGS")) {
            FILE* file = std::fopen(path.c_str(), "wb");
            ASSERT_NE(file, nullptr) << path;
            std::fprintf(file, "P6\n%d %d\n255\n", width, height);
            for (uint32_t p : pixels) {
                const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
                std::fwrite(rgb, 1, 3, file);
            }
            std::fclose(file);
            return;
        }
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr) << path;
        int w = 0, h = 0, depth = 0;
        ASSERT_EQ(std::fscanf(file, "P6 %d %d %d", &w, &h, &depth), 3);
        std::fgetc(file);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        std::vector<unsigned char> stored(size_t(w) * size_t(h) * 3);
        ASSERT_EQ(std::fread(stored.data(), 1, stored.size(), file), stored.size());
        std::fclose(file);
        int differing = 0, painted = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int got[3] = {int(pixels[i] >> 16 & 255), int(pixels[i] >> 8 & 255), int(pixels[i] & 255)};
            bool same = true;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(got[c] - int(stored[3 * i + c])) <= 12;
            differing += !same;
            painted += pixels[i] != kWhite;
        }
        EXPECT_GT(painted, 0) << name;
        EXPECT_LE(differing, int(pixels.size()) / 100) << name << ": pixels that differ from the reference";
    }

    EntityList drawing;
    ViewRecord view;
    SysDC* dc = nullptr;
    int width = 0, height = 0;

private:
    EntityList* savedDrawing_ = nullptr;
    std::unique_ptr<DrawingContextScope> scope_;
};

} // namespace RenderTest
