// Sweeps along paths (twisted, drafted, rigid, over a portion), sweeps stopped at a body or a surface, and
// the rigid and surface-bounded face sweeps; volumes are held against exact values and the engine's own.
#include "KernelTestSupport.h"

#include "Kernel/FaceOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The 2 x 3 rectangle centred at the origin in z = 0, counter-clockwise seen from +z, covered.
BODY* RectangleSheetAt(double z = 0) {
    const SPAposition points[] = {SPAposition(-1, -1.5, z), SPAposition(1, -1.5, z), SPAposition(1, 1.5, z),
                                  SPAposition(-1, 1.5, z), SPAposition(-1, -1.5, z)};
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, 5, points, sheet).ok());
    ENTITY_LIST faces;
    EXPECT_TRUE(api_cover_wires(sheet, nullptr, faces).ok());
    return sheet;
}

BODY* LinePath(const SPAposition& a, const SPAposition& b) {
    const SPAposition points[] = {a, b};
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, 2, points, wire).ok());
    return wire;
}

BODY* BoxBetween(double x0, double y0, double z0, double x1, double y1, double z1) {
    BODY* box = nullptr;
    EXPECT_TRUE(api_make_cuboid(x1 - x0, y1 - y0, z1 - z0, box).ok());
    SPAtransf move = translate_transf(SPAvector((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2));
    EXPECT_TRUE(api_apply_transf(box, move).ok());
    return box;
}

// A plane face of a one-face sheet through `root` facing along `normal`.
BODY* PlaneSheet(const SPAposition& root, const SPAunit_vector& normal) {
    FACE* disk = nullptr;
    EXPECT_TRUE(api_make_planar_disk(root, normal, 50, disk).ok());
    BODY* sheet = nullptr;
    FACE* faces[] = {disk};
    EXPECT_TRUE(api_mk_by_faces(nullptr, 1, faces, sheet).ok());
    return sheet;
}

// The box of the vertices of the body lying within 1e-6 of the height z.
SPAbox VerticesAtHeight(BODY* body, double z) {
    SPAbox box;
    for (ENTITY* v : Vertices(body)) {
        const SPAposition p = static_cast<VERTEX*>(v)->geometry()->coords();
        if (std::fabs(p.z() - z) <= 1e-6)
            box |= p;
    }
    EXPECT_FALSE(box.empty());
    return box;
}

} // namespace

TEST(KernelSweepPath, StraightPathsWithTwistDraftAndPortion) {
    const double kDegree = M_PI / 180;
    struct Case {
        const char* name;
        double twist, draft;
        bool portion;
        double volume;
    } cases[] = {
        {"plain", 0, 0, false, 60},
        // A twist turns the section without changing its area.
        {"quarter twist", 90 * kDegree, 0, false, 60},
        {"portion from 2 to 7", 0, 0, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* profile = RectangleSheetAt();
        BODY* path = LinePath(SPAposition(0, 0, 0), SPAposition(0, 0, 10));
        sweep_options options;
        options.set_twist_angle(c.twist);
        options.set_draft_angle(c.draft);
        if (c.portion)
            options.set_sweep_portion(3, SPAposition(0.2, 0, 2), SPAposition(0, 0.1, 7));
        BODY* made = nullptr;
        ASSERT_TRUE(api_sweep_with_options(profile, path, &options, made).ok());
        EXPECT_EQ(made, nullptr);
        EXPECT_NEAR(Volume(profile), c.volume, 1e-3 * c.volume);
        if (c.twist != 0) {
            // The end cap is the rectangle turned a quarter: 3 wide along x, 2 along y.
            const SPAbox end = VerticesAtHeight(profile, 10);
            EXPECT_NEAR(end.high().x() - end.low().x(), 3, 1e-3);
            EXPECT_NEAR(end.high().y() - end.low().y(), 2, 1e-3);
        }
        api_del_entity(profile);
        api_del_entity(path);
    }
}

TEST(KernelSweepPath, DraftAlongAPathGrowsACircleIntoAFrustum) {
    FACE* disk = nullptr;
    ASSERT_TRUE(api_make_planar_disk(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 1.0, disk).ok());
    BODY* profile = nullptr;
    FACE* faces[] = {disk};
    ASSERT_TRUE(api_mk_by_faces(nullptr, 1, faces, profile).ok());
    BODY* path = LinePath(SPAposition(0, 0, 0), SPAposition(0, 0, 10));
    sweep_options options;
    options.set_draft_angle(std::atan(0.1)); // the radius grows from 1 to 2 over the length 10
    BODY* made = nullptr;
    ASSERT_TRUE(api_sweep_with_options(profile, path, &options, made).ok());
    EXPECT_NEAR(Volume(profile), M_PI * 10 / 3 * (1 + 2 + 4), 0.01);
    api_del_entity(profile);
    api_del_entity(path);
}

TEST(KernelSweepPath, RigidProfileKeepsItsOrientationAlongAnArc) {
    // A sixty-degree arc of radius 10 rising from the origin and bending towards +x.
    const double r = 10, a = M_PI / 3;
    for (bool rigid : {false, true}) {
        SCOPED_TRACE(rigid ? "rigid" : "following the path");
        FACE* square = nullptr;
        ASSERT_TRUE(api_make_planar_disk(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 0.5, square).ok());
        BODY* profile = nullptr;
        FACE* faces[] = {square};
        ASSERT_TRUE(api_mk_by_faces(nullptr, 1, faces, profile).ok());
        EDGE* arc = nullptr;
        ASSERT_TRUE(api_curve_arc_3pt(SPAposition(0, 0, 0),
                                      SPAposition(r - r * std::cos(a / 2), 0, r * std::sin(a / 2)),
                                      SPAposition(r - r * std::cos(a), 0, r * std::sin(a)), 0, arc)
                        .ok());
        sweep_options options;
        options.set_rigid(rigid);
        BODY* made = nullptr;
        ASSERT_TRUE(api_sweep_with_options(profile, arc, &options, made).ok());
        const double area = M_PI * 0.25;
        // Following the path the section stays across it (Pappus); rigid, every horizontal slice is the disk.
        const double expected = rigid ? area * r * std::sin(a) : area * r * a;
        EXPECT_NEAR(Volume(profile), expected, 2e-3 * expected);
        api_del_entity(profile);
        api_del_entity(arc);
    }
}

TEST(KernelSweepPath, SweepsStopAtABodyOrASurface) {
    struct Case {
        const char* name;
        bool alongPath;
        int stop; // 0 a box from z 5 to 8, 1 the plane z = 4, 2 a plane tilted about x through (0, 0, 4)
        int boolType;
        double volume;
        double stopVolume; // the stop body's volume after, for a box
    } cases[] = {
        {"vector to a box", false, 0, -1, 30, 6 * 6 * 3},
        {"path to a box", true, 0, -1, 30, 6 * 6 * 3},
        {"vector into a box, united", false, 0, 0, 30, 6 * 6 * 3 + 30},
        {"vector to a plane", false, 1, -1, 24, 0},
        // The slant gains and loses the same across the rectangle's 3 along y.
        {"vector to a tilted plane", false, 2, -1, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* profile = RectangleSheetAt();
        BODY* box = nullptr;
        BODY* plane = nullptr;
        sweep_options options;
        if (c.stop == 0) {
            box = BoxBetween(-3, -3, 5, 3, 3, 8);
            options.set_sweep_to_body(box);
        } else {
            plane = PlaneSheet(SPAposition(0, 0, 4),
                               c.stop == 1 ? SPAunit_vector(0, 0, 1) : SPAunit_vector(0, 0.3, 1));
            options.set_to_face(static_cast<FACE*>(Faces(plane)[0]));
        }
        options.set_bool_type(c.boolType);
        BODY* made = nullptr;
        BODY* path = c.alongPath ? LinePath(SPAposition(0, 0, 0), SPAposition(0, 0, 20)) : nullptr;
        outcome result = path ? api_sweep_with_options(profile, path, &options, made)
                              : api_sweep_with_options(profile, SPAvector(0, 0, 1), &options, made);
        if (path)
            api_del_entity(path);
        ASSERT_TRUE(result.ok()) << result.error_number();
        EXPECT_NEAR(Volume(profile), c.volume, 1e-3 * c.volume);
        if (box) {
            EXPECT_NEAR(Volume(box), c.stopVolume, 1e-3 * c.stopVolume);
        }
        api_del_entity(profile);
        api_del_entity(box ? box : plane);
    }
}

TEST(KernelSweepPath, ASweepThatNeverMeetsItsStopFailsAndLeavesTheProfile) {
    BODY* profile = RectangleSheetAt();
    BODY* box = BoxBetween(-3, -3, -8, 3, 3, -5); // behind the profile
    sweep_options options;
    options.set_sweep_to_body(box);
    BODY* made = nullptr;
    EXPECT_FALSE(api_sweep_with_options(profile, SPAvector(0, 0, 1), &options, made).ok());
    EXPECT_EQ(Faces(profile).size(), 1u);
    EXPECT_NEAR(Volume(box), 108, 1e-6);
    api_del_entity(profile);
    api_del_entity(box);
}

TEST(KernelSweepPath, FaceSweepsRigidAndUpToASurface) {
    // The rigid sweep of a face by a vector.
    BODY* sheet = RectangleSheetAt();
    FACE* face = static_cast<FACE*>(Faces(sheet)[0]);
    ASSERT_TRUE(api_rsw_face_vec(face, 0, SPAvector(0, 0, 10), nullptr).ok());
    EXPECT_NEAR(Volume(sheet), 60, 1e-6);
    // The start cap keeps the face's handle.
    EXPECT_FALSE(face->is_dead());

    // Up to a plane along a path coedge: z = 7 from z = 0.
    BODY* second = RectangleSheetAt();
    BODY* path = LinePath(SPAposition(5, 5, 0), SPAposition(5, 5, 1));
    ENTITY_LIST coedges;
    ASSERT_TRUE(api_get_coedges(path, coedges).ok());
    ASSERT_GE(coedges.count(), 1);
    BODY* plane = PlaneSheet(SPAposition(0, 0, 7), SPAunit_vector(0, 0, -1));
    ASSERT_TRUE(api_sw_face_surface(static_cast<FACE*>(Faces(second)[0]), 0, static_cast<COEDGE*>(coedges[0]),
                                    static_cast<FACE*>(Faces(plane)[0]), 0.0, 2)
                    .ok());
    EXPECT_NEAR(Volume(second), 42, 1e-3);
    for (BODY* body : {sheet, second, path, plane})
        api_del_entity(body);
}

TEST(KernelSweepPath, AFaceOfASolidGrowsItOutwardOrCutsItInward) {
    struct Case {
        const char* name;
        bool rigid;
        double dz;
        double volume;
    } cases[] = {
        {"out of the top", false, 2, 8 + 4 * 2},
        {"into the top", false, -1, 8 - 4 * 1},
        {"out of the top, rigid", true, 2, 8 + 4 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* box = nullptr; // 2 x 2 x 2 about the origin
        ASSERT_TRUE(api_make_cuboid(2, 2, 2, box).ok());
        FACE* top = nullptr;
        for (ENTITY* f : Faces(box)) {
            bool atTop = true;
            for (ENTITY* v : Vertices(f))
                atTop = atTop && std::fabs(static_cast<VERTEX*>(v)->geometry()->coords().z() - 1) < 1e-9;
            if (atTop)
                top = static_cast<FACE*>(f);
        }
        ASSERT_NE(top, nullptr);
        const outcome result = c.rigid ? api_rsw_face_vec(top, 0, SPAvector(0, 0, c.dz), nullptr)
                                       : api_sw_face_vec(top, 0, SPAvector(0, 0, c.dz), 0.0, 2);
        ASSERT_TRUE(result.ok());
        EXPECT_NEAR(Volume(box), c.volume, 1e-6);
        api_del_entity(box);
    }
}
