// Revolves, path sweeps and pipes of feature solids, the circle wire and the placing of profiles, the
// sheets swept from curves, the rib, the edge-path sweep and the region classification: volumes and areas
// against exact values, and the boxes the user sees.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisRib.h"
#include "AcisGEI/AcisSol.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/SweepOps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using AcisSolSweepTest = AcisTest;

double BodyVolumeOrZero(DrawingEntity* entity) {
    BODY* body = static_cast<BODY*>(AcisGetEntity(entity));
    return body ? Volume(body) : 0;
}

double BodyArea(DrawingEntity* entity) {
    double area = 0;
    AcisGetEntityArea(entity, &area);
    return area;
}

// Lines through the points in order (closed back to the first when asked), owned by the caller.
std::vector<std::unique_ptr<LineEntity>> Lines(const std::vector<Vec3>& points, bool close) {
    std::vector<std::unique_ptr<LineEntity>> lines;
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n + (close ? 1 : 0); ++i)
        lines.push_back(std::make_unique<LineEntity>(points[i], points[(i + 1) % n]));
    return lines;
}

DynArray Pointers(const std::vector<std::unique_ptr<LineEntity>>& lines) {
    DynArray list;
    for (const auto& l : lines)
        list.Append(l.get());
    return list;
}

// The 2 x 1 rectangle spanning 3 to 5 from the z axis, in the plane y = 0.
std::vector<Vec3> RingSection() {
    return {{3, 0, 0}, {5, 0, 0}, {5, 0, 1}, {3, 0, 1}};
}

} // namespace

TEST_F(AcisSolSweepTest, RevolvedRectangleHasThePappusVolume) {
    // Option word 0 sweeps the covered face; 1 (as for a text) sweeps the profile's body with the
    // settings at once; both profile directions come out with a positive volume.
    struct Case {
        std::vector<Vec3> points;
        int16_t option;
        double angle;
        double volume;
    };
    std::vector<Vec3> reversed = RingSection();
    std::swap(reversed[1], reversed[3]);
    for (const Case& c : {Case{RingSection(), 0, 360, 16 * M_PI}, Case{reversed, 0, 360, 16 * M_PI},
                          Case{RingSection(), 0, 90, 4 * M_PI}}) {
        std::vector<Vec3> closed = c.points;
        closed.push_back(c.points[0]);
        LineEntity outline(closed.data(), int32_t(closed.size()));
        SolidEntity feature;
        feature.optionWords[0] = c.option;
        feature.paramValues[0] = c.angle;
        ASSERT_EQ(AcisRevolveFace(&outline, Vec3{0, 0, 1}, Vec3{0, 0, 0}, &feature), 1) << c.angle;
        EXPECT_NEAR(BodyVolumeOrZero(&feature), c.volume, 1e-6 * c.volume) << c.angle;
    }
    // The retry with sweep settings sweeps a copy of the profile's whole body: a covered surface here.
    SurfaceEntity holder;
    BODY* sheet = nullptr;
    ASSERT_EQ(AcisMakeWireFromPoints(RingSection().data(), 4, 1, &sheet), 1);
    FACE* face = nullptr;
    ASSERT_EQ(AcisCoverWires(sheet, Vec3{0, -1, 0}, &face), 1);
    ASSERT_EQ(AcisAttachBody(&holder, sheet, 0), 1);
    SolidEntity text;
    text.optionWords[0] = 1;
    text.paramValues[0] = 180;
    ASSERT_EQ(AcisRevolveFace(&holder, Vec3{0, 0, 1}, Vec3{0, 0, 0}, &text), 1);
    EXPECT_NEAR(std::fabs(BodyVolumeOrZero(&text)), 8 * M_PI, 1e-5);
    EXPECT_NE(AcisGetEntity(&holder), AcisGetEntity(&text));
}

TEST_F(AcisSolSweepTest, CircleWireSnapsANormalNearAnAxis) {
    BODY* circle = nullptr;
    ASSERT_EQ(AcisMakeCircleWire(Vec3{1, 2, 3}, Vec3{0, 0.0000005, 0.9999995}, 2.0, &circle), 1);
    EDGE* edge = static_cast<EDGE*>(Edges(circle)[0]);
    const curve& c = edge->geometry()->equation();
    for (double t : {0.0, 1.0, 2.5, 4.0}) {
        const SPAposition p = c.eval_position(t);
        EXPECT_EQ(p.z(), 3.0) << t;
        EXPECT_NEAR(std::hypot(p.x() - 1, p.y() - 2), 2.0, 1e-9) << t;
    }
    api_del_entity(circle);
    NoBoxesFromHereOn();
    BODY* none = reinterpret_cast<BODY*>(1);
    EXPECT_EQ(AcisMakeCircleWire(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 0.0, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(AcisSolSweepTest, PipeVolumesAndItsBore) {
    struct Case {
        int lines;
        double outer, inner;
        double volume;
    };
    // A path of 150 unit lines builds along its first 100; a bore at or above the outer radius leaves the
    // solid pipe.
    for (const Case& c : {Case{1, 1, 0.5, 7.5 * M_PI}, Case{1, 1, 1, 10 * M_PI}, Case{1, 1, 2, 10 * M_PI},
                          Case{150, 0.5, 0, 0.25 * M_PI * 100}}) {
        std::vector<Vec3> points;
        const double step = c.lines == 1 ? 10.0 : 1.0;
        for (int i = 0; i <= c.lines; ++i)
            points.push_back(Vec3{0, 0, i * step});
        auto lines = Lines(points, false);
        DynArray path = Pointers(lines);
        SolidEntity pipe;
        pipe.paramValues[0] = c.outer;
        pipe.paramValues[1] = c.inner;
        ASSERT_EQ(AcisSweepPipe(&path, &pipe), 1) << c.lines << " " << c.inner;
        EXPECT_NEAR(BodyVolumeOrZero(&pipe), c.volume, 1e-3 * c.volume) << c.lines << " " << c.inner;
    }
    DynArray empty;
    SolidEntity pipe;
    EXPECT_EQ(AcisSweepPipe(&empty, &pipe), 0);
}

TEST_F(AcisSolSweepTest, PathSweepsOfEveryForm) {
    // A unit square profile at the origin is placed at the path start facing along it.
    struct Case {
        const char* name;
        std::vector<Vec3> path;
        double twist, draft;
        int16_t option;
        double volume;
    };
    const double bent = 4 * (10 + 10);
    for (const Case& c :
         {Case{"one line: the chain sweep", {{0, 0, 0}, {0, 0, 10}}, 0, 0, 0, 40},
          Case{"a polyline: the face-wire sweep", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 0, 0, 0, bent},
          Case{"a twist: the general sweep", {{0, 0, 0}, {0, 0, 10}}, 90, 0, 0, 40},
          Case{"kept in place: the general sweep", {{0, 0, 0}, {0, 0, 10}}, 0, 0, 1, 40},
          Case{"a bent path out of any plane",
               {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 10, 10}},
               0,
               0,
               0,
               4 * 30}}) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> outline = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}};
        LineEntity profile(outline.data(), 5);
        auto lines = Lines(c.path, false);
        DynArray path = Pointers(lines);
        SolidEntity feature;
        feature.paramValues[0] = c.twist;
        feature.paramValues[1] = c.draft;
        feature.optionWords[0] = c.option;
        ASSERT_EQ(AcisSweepAlongPath(&profile, &path, &feature, nullptr, nullptr), 1);
        EXPECT_NEAR(std::fabs(BodyVolumeOrZero(&feature)), c.volume, 0.02 * c.volume);
    }
}

TEST_F(AcisSolSweepTest, ACompositeProfileTooLargeForThePlacesIsRefused) {
    PolygonEntity composite;
    composite.attributes.subtype = 6;
    std::vector<std::unique_ptr<LineEntity>> members;
    for (int i = 0; i < 200; ++i) {
        members.push_back(std::make_unique<LineEntity>(Vec3{double(i), 0, 0}, Vec3{double(i + 1), 0, 0}));
        ASSERT_TRUE(CreateLink(members.back().get(), &composite, 27, 0, 1));
    }
    DrawingEntity* placed[200] = {};
    int16_t count = 5;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisPlaceProfileOnPath(0, &composite, Vec3{0, 0, 0}, Vec3{0, 0, 1}, nullptr, placed, &count),
              0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Numbered(5925));
    EXPECT_EQ(placed[0], nullptr);
}

TEST_F(AcisSolSweepTest, SheetsSweptFromCurves) {
    // A tube of radius 0 fails without a box.
    LineEntity spine(Vec3{0, 0, 0}, Vec3{0, 0, 10});
    SurfaceEntity tube;
    NoBoxesFromHereOn();
    EXPECT_EQ(AcisSweepChainAlongWire(&spine, &tube), 0);
    EXPECT_EQ(AcisGetEntity(&tube), nullptr);
    tube.paramValues[0] = 1;
    ASSERT_EQ(AcisSweepChainAlongWire(&spine, &tube), 1);
    EXPECT_NEAR(BodyArea(&tube), 20 * M_PI, 1e-3);

    // Four lines of a rectangle extrude into one sheet, turned round with option word 0; lines that do not
    // join are swept one by one and united.
    SPAunit_vector normals[2];
    for (int16_t option : {0, 1}) {
        auto rectangle = Lines({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}}, true);
        DynArray curves = Pointers(rectangle);
        SurfaceEntity sheet;
        sheet.xAxis = Vec3{0, 0, 1};
        sheet.paramValues[0] = 4;
        sheet.optionA = option;
        ASSERT_EQ(AcisExtrudeCurves(&curves, &sheet), 1);
        EXPECT_NEAR(BodyArea(&sheet), 40, 1e-6);
        ENTITY* first = Faces(AcisGetEntity(&sheet))[0];
        normals[option] = static_cast<FACE*>(first)->sense() == REVERSED ? SPAunit_vector(0, 0, -1)
                                                                         : SPAunit_vector(0, 0, 1);
    }
    EXPECT_NE(normals[0].z(), normals[1].z());
    auto apart = Lines({{0, 0, 0}, {1, 0, 0}}, false);
    auto other = Lines({{0, 2, 0}, {1, 2, 0}}, false);
    DynArray both;
    both.Append(apart[0].get());
    both.Append(other[0].get());
    SurfaceEntity separate;
    separate.xAxis = Vec3{0, 0, 1};
    separate.paramValues[0] = 2;
    ASSERT_EQ(AcisExtrudeCurves(&both, &separate), 1);
    EXPECT_NEAR(BodyArea(&separate), 4, 1e-6);
}

TEST_F(AcisSolSweepTest, RevolvedCurveAndTheAxisCrossing) {
    // A segment touching the axis at one end revolves into a disk; one crossing it in its middle shows
    // warning 39 and the surface gets no body.
    struct Case {
        Vec3 a, b;
        int16_t result;
        double area;
    };
    NoBoxesFromHereOn();
    for (const Case& c :
         {Case{{0, 0, 1}, {2, 0, 1}, 1, 4 * M_PI}, Case{{3, 0, 0}, {5, 0, 0}, 1, 16 * M_PI}}) {
        LineEntity profile(c.a, c.b);
        SurfaceEntity sheet;
        const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 5}};
        sheet.SetPoints(axis, 2);
        sheet.paramValues[0] = 360;
        ASSERT_EQ(AcisRevolveCurve(&profile, &sheet), c.result);
        EXPECT_NEAR(BodyArea(&sheet), c.area, 1e-3);
    }
    LineEntity crossing(Vec3{-2, 0, 1}, Vec3{2, 0, 1});
    SurfaceEntity sheet;
    const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 5}};
    sheet.SetPoints(axis, 2);
    sheet.paramValues[0] = 360;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisRevolveCurve(&crossing, &sheet), 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Numbered(39));
    EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(40));
    EXPECT_EQ(AcisGetEntity(&sheet), nullptr);
}

namespace {

std::unique_ptr<SolidEntity> BoxSolid(double x, double y, double z, double w, double d, double h) {
    auto solid = std::make_unique<SolidEntity>();
    EXPECT_EQ(AcisAttachBody(solid.get(), BoxAt(x, y, z, w, d, h), 1), 1);
    return solid;
}

} // namespace

TEST_F(AcisSolSweepTest, RibKeepsThePieceOnItsProfileAndReachesAcrossLargeTargets) {
    struct Case {
        const char* name;
        double size;     // the target's side; it is 2 high
        double height;   // of the profile line above the target's base
        double expected; // the rib's added volume
    };
    for (const Case& c : {Case{"a small target", 10, 5, 6 * 3 * 1},
                          Case{"a large target far below the profile", 40, 40, 20 * 38 * 1}}) {
        SCOPED_TRACE(c.name);
        auto target = BoxSolid(0, 0, 0, c.size, c.size, 2);
        const double mid = c.size / 2;
        auto profile = Lines(
            {{mid - (c.size == 10 ? 3 : 10), mid, c.height}, {mid + (c.size == 10 ? 3 : 10), mid, c.height}},
            false);
        DynArray curves = Pointers(profile);
        SolidEntity rib;
        rib.paramValues[0] = 1;
        ASSERT_EQ(AcisThickenSheet(target.get(), &rib, &curves, Vec3{0, 0, -1}), 1);
        EXPECT_NEAR(BodyVolumeOrZero(&rib), c.size * c.size * 2 + c.expected, 1e-3);
        EXPECT_NEAR(BodyVolumeOrZero(target.get()), c.size * c.size * 2, 1e-6);
    }
    // 201 curves: the sheet is made of the first 200 edges, swept 30 x the direction as stored.
    std::vector<Vec3> points;
    for (int i = 0; i <= 201; ++i)
        points.push_back(Vec3{0.1 * i, 0, 0});
    auto many = Lines(points, false);
    DynArray curves = Pointers(many);
    BODY* sheet = nullptr;
    ASSERT_EQ(AcisMakeRibSheet(&curves, Vec3{0, 0, 2}, &sheet), 1);
    double area = 0;
    AcisKernelEntityArea(sheet, &area);
    EXPECT_NEAR(area, 200 * 0.1 * 60, 1e-6);
    api_del_entity(sheet);
}

TEST_F(AcisSolSweepTest, EdgePathSweepCutsOrAddsAlongAnEdge) {
    // A circle of radius 0.5 swept along the box's edge from (0, 0, 10) to (10, 0, 10): a quarter of the
    // cylinder lies inside the box.
    const double cylinder = M_PI * 0.25 * 10;
    for (int16_t unite : {0, 1}) {
        auto target = BoxSolid(0, 0, 0, 10, 10, 10);
        BODY* body = static_cast<BODY*>(AcisGetEntity(target.get()));
        int32_t id = 0;
        const std::vector<ENTITY*> edges = Edges(body);
        const std::vector<int32_t> ids = EdgeIds(body);
        for (size_t i = 0; i < edges.size(); ++i) {
            const SPAposition a = static_cast<EDGE*>(edges[i])->start()->geometry()->coords();
            const SPAposition b = static_cast<EDGE*>(edges[i])->end()->geometry()->coords();
            if (a.y() == 0 && b.y() == 0 && a.z() == 10 && b.z() == 10)
                id = ids[i];
        }
        ASSERT_NE(id, 0);
        CircleEntity circle(Vec3{20, 20, 0}, 0.5, Vec3{0, 0, 1});
        DynArray curves;
        curves.Append(&circle);
        SolidEntity feature;
        feature.optionWords[0] = unite;
        feature.xAxis = Vec3{0, 0, 1};
        FeatureItem item{Vec3{5, 0, 10}, id};
        feature.itemList.Append(&item);
        Vec3 reference{20, 20, 0};
        ASSERT_EQ(AcisSweepProfileAlongEdges(target.get(), &feature, &curves, &reference), 1) << unite;
        EXPECT_NEAR(BodyVolumeOrZero(&feature), unite ? 1000 + 0.75 * cylinder : 1000 - 0.25 * cylinder, 1e-3)
            << unite;

        // A path none of whose edges is left gives 0 without a box.
        SolidEntity lost;
        FeatureItem gone{Vec3{0, 0, 0}, 99999};
        lost.itemList.Append(&gone);
        NoBoxesFromHereOn();
        EXPECT_EQ(AcisSweepProfileAlongEdges(target.get(), &lost, &curves, &reference), 0);
        EXPECT_EQ(AcisGetEntity(&lost), nullptr);
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisSolSweepTest, RegionClassesAndRegionBLeftAsItWas) {
    auto region = [](std::vector<Vec3> square) {
        auto surface = std::make_unique<SurfaceEntity>();
        BODY* wire = nullptr;
        EXPECT_EQ(AcisMakeWireFromPoints(square.data(), int32_t(square.size()), 1, &wire), 1);
        ENTITY_LIST faces;
        EXPECT_TRUE(api_cover_wires(wire, nullptr, faces).ok());
        EXPECT_EQ(AcisAttachBody(surface.get(), wire, 0), 1);
        return surface;
    };
    auto b = region({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    struct Case {
        const char* name;
        std::vector<Vec3> a;
        int16_t expected;
    };
    for (const Case& c : {Case{"inside B", {{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}}, 2},
                          Case{"across B's edge", {{8, 2, 0}, {12, 2, 0}, {12, 4, 0}, {8, 4, 0}}, 2}}) {
        SCOPED_TRACE(c.name);
        auto a = region(c.a);
        const int sides = static_cast<FACE*>(Faces(AcisGetEntity(b.get()))[0])->sides();
        int16_t regionClass = -1;
        ASSERT_EQ(AcisClassifyRegionEdges(a.get(), b.get(), &regionClass), 1);
        EXPECT_EQ(regionClass, c.expected);
        EXPECT_EQ(static_cast<FACE*>(Faces(AcisGetEntity(b.get()))[0])->sides(), sides);
    }
    SurfaceEntity empty;
    int16_t regionClass = -1;
    EXPECT_EQ(AcisClassifyRegionEdges(&empty, b.get(), &regionClass), 0);
}
