// Primitive solids against closed forms, and the arguments they refuse.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Builds solids through the modelling calls and compares volume, face and edge counts, boxes and
// mass properties with values worked out from formulas. Valid shapes are table rows: a callable
// that makes the body and the figures it must match, where -1 edges means the count is not
// compared. A second table feeds bad arguments and expects a given error code with the body
// pointer left null. The last tests read inertia through a small helper and lower the global
// resolution around one call. Bodies that were built are deleted by the test that made them.
struct PrimitiveCase {
    const char* name;
    std::function<outcome(BODY*&)> make;
    double volume;
    int faces;
    int edges;
};

// Adds up n triangles that meet at the centre, each with apex angle 2π/n. With n = 4, rx = 2, ry =
// 1 the sine is 1 and the area is 0.5 * 4 * 2 * 1 = 4, the rhombus with half-diagonals 2 and 1.
double PolygonArea(int n, double rx, double ry) {
    return 0.5 * n * rx * ry * std::sin(2 * M_PI / n);
}

// Frustum and truncated pyramid use h/3 * (A + B + sqrt(A * B)) for end areas A and B. The
// truncated pyramid has A = 8, B = 2 and h = 3, so its volume is 8 + 2 + 4 = 14.
const PrimitiveCase kCases[] = {
    {"cuboid", [](BODY*& b) { return api_make_cuboid(2, 3, 4, b); }, 24, 6, 12},
    {"sphere", [](BODY*& b) { return api_solid_sphere(SPAposition(1, 2, 3), 2, b); }, 4.0 / 3 * M_PI * 8, 1,
     -1},
    {"cylinder",
     [](BODY*& b) {
         // The last three numbers are the two base radii and the top radius along the first of
         // them: equal to it for a cylinder, 0 for a cone, in between for a frustum.
         return api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 5), 2, 2, 2, nullptr, b);
     },
     M_PI * 4 * 5, 3, -1},
    {"cone",
     [](BODY*& b) {
         // The axis runs along y from y = 1 to y = 4, so this row also covers a solid that is
         // neither at the origin nor upright in z.
         return api_solid_cylinder_cone(SPAposition(1, 1, 1), SPAposition(1, 4, 1), 2, 2, 0, nullptr, b);
     },
     M_PI * 4 * 3 / 3, 2, -1},
    {"frustum",
     [](BODY*& b) {
         return api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 3), 2, 2, 1, nullptr, b);
     },
     M_PI * 3 / 3 * (4 + 2 + 1), 3, -1},
    {"elliptic cylinder",
     [](BODY*& b) {
         return api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 3, 1, 3, nullptr, b);
     },
     M_PI * 3 * 1 * 2, 3, -1},
    {"torus", [](BODY*& b) { return api_solid_torus(SPAposition(0, 0, 0), 5, 1, b); }, 2 * M_PI* M_PI * 5, 1,
     -1},
    {"prism", [](BODY*& b) { return api_make_prism(2, 1, 1, 6, b); }, PolygonArea(6, 1, 1) * 2, 8, 18},
    {"pyramid", [](BODY*& b) { return api_make_pyramid(3, 2, 1, 0, 4, b); }, PolygonArea(4, 2, 1) * 3 / 3, 5,
     8},
    {"truncated pyramid", [](BODY*& b) { return api_make_pyramid(3, 2, 2, 1, 4, b); },
     3.0 / 3 *
         (PolygonArea(4, 2, 2) + PolygonArea(4, 1, 1) +
          std::sqrt(PolygonArea(4, 2, 2) * PolygonArea(4, 1, 1))),
     6, 12},
};

TEST(KernelPrimitives, VolumesAndCountsMatchClosedForms) {
    for (const PrimitiveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        BODY* body = nullptr;
        // A failed assertion leaves the whole test, so the rows after it are not tried; the name
        // traced above tells which row it was.
        ASSERT_TRUE(c.make(body).ok());
        ASSERT_NE(body, nullptr);
        // The tolerance is relative: the cuboid of volume 24 may be off by 0.0024.
        EXPECT_NEAR(Volume(body), c.volume, c.volume * 1e-4);
        EXPECT_EQ(static_cast<int>(Faces(body).size()), c.faces);
        if (c.edges >= 0) {
            EXPECT_EQ(static_cast<int>(Edges(body).size()), c.edges);
        }
        api_del_entity(body);
    }
}

TEST(KernelPrimitives, CuboidIsCentredAtTheOrigin) {
    BODY* body = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 4, 6, body).ok());
    SPAbox box = get_body_box(body);
    // Each side reaches half its length from the origin: 2, 4 and 6 give 1, 2 and 3.
    EXPECT_NEAR(box.low().x(), -1, 1e-6);
    EXPECT_NEAR(box.high().y(), 2, 1e-6);
    EXPECT_NEAR(box.high().z(), 3, 1e-6);
    api_del_entity(body);
}

TEST(KernelPrimitives, BadArgumentsGiveAnErrorAndNoBody) {
    struct Bad {
        const char* name;
        std::function<outcome(BODY*&)> make;
        err_mess_type error;
    };
    const Bad cases[] = {
        {"zero width", [](BODY*& b) { return api_make_cuboid(0, 1, 1, b); }, KERN_BAD_SIZE},
        {"negative radius", [](BODY*& b) { return api_solid_sphere(SPAposition(), -1, b); }, KERN_BAD_SIZE},
        {"not a number", [](BODY*& b) { return api_solid_sphere(SPAposition(), NAN, b); }, KERN_BAD_SIZE},
        {"coincident ends",
         [](BODY*& b) { return api_solid_cylinder_cone(SPAposition(), SPAposition(), 1, 1, 1, nullptr, b); },
         KERN_ZERO_VECTOR},
        {"centre not a number", [](BODY*& b) { return api_solid_sphere(SPAposition(NAN, 0, 0), 1, b); },
         KERN_BAD_SIZE},
        {"endless top",
         [](BODY*& b) {
             return api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, INFINITY), 1, 1, 1, nullptr, b);
         },
         KERN_BAD_SIZE},
        {"fat torus", [](BODY*& b) { return api_solid_torus(SPAposition(), 1, 2, b); }, KERN_BAD_SIZE},
        {"two-sided prism", [](BODY*& b) { return api_make_prism(1, 1, 1, 2, b); }, KERN_BAD_SIZE},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts null, so the last check of the loop fails if a refused call hands out a body.
        BODY* body = nullptr;
        outcome r = c.make(body);
        EXPECT_EQ(r.error_number(), c.error);
        // The code must have a message of its own and not the fallback text, so an error added
        // without a message fails here.
        EXPECT_STRNE(find_err_mess(r.error_number()), "unknown kernel error");
        EXPECT_EQ(body, nullptr);
    }
}

TEST(KernelPrimitives, ConeMajorAxisFollowsTheXPoint) {
    BODY* body = nullptr;
    // This point turns the major radius 3 onto y and leaves the minor radius 1 on x, which the box
    // shows as its reach along each axis.
    SPAposition x(0, 1, 0);
    ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 1), 3, 1, 3, &x, body).ok());
    SPAbox box = get_body_box(body, nullptr, 1);
    EXPECT_NEAR(box.high().y(), 3, 1e-3);
    EXPECT_NEAR(box.high().x(), 1, 1e-3);
    api_del_entity(body);
}

} // namespace

namespace {

struct MassProperties {
    double volume = -1;
    SPAposition centroid;
    tensor inertia;
};

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. On
// failure the caller goes on with the initial volume of -1, which no solid has, so its volume
// check fails too.
MassProperties MassOf(BODY* body) {
    MassProperties m;
    double moments[3], accuracy;
    SPAunit_vector axes[3];
    EXPECT_TRUE(api_body_mass_pr(body, SPAposition(), z_axis, 0, 0.001, m.volume, m.centroid, m.inertia,
                                 moments, axes, accuracy)
                    .ok());
    return m;
}

TEST(KernelPrimitives, MassPropertiesOfAUnitCubeAndAConeMatchTheFormulas) {
    BODY* cube = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, cube).ok());
    MassProperties m = MassOf(cube);
    EXPECT_NEAR(m.volume, 1, 1e-9);
    EXPECT_NEAR((m.centroid - SPAposition()).len(), 0, 1e-9);
    // About the centroid: V (a² + b²) / 12 on each axis, no products of inertia.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m.inertia.element(i, i), 1.0 / 6, 1e-9);
        // The index pairs run (0,1), (1,2), (2,0), which covers each product of inertia once.
        EXPECT_NEAR(m.inertia.element(i, (i + 1) % 3), 0, 1e-9);
    }
    api_del_entity(cube);

    // A cone of radius r and height h standing on the origin along z: centroid h/4 above the base,
    // 3/10 V r² about its axis and V (3/20 r² + 3/80 h²) across it through the centroid.
    const double r = 2, h = 3, volume = M_PI * r * r * h / 3;
    BODY* cone = nullptr;
    ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, h), r, r, 0, nullptr, cone).ok());
    m = MassOf(cone);
    EXPECT_NEAR(m.volume, volume, volume * 1e-4);
    EXPECT_NEAR(m.centroid.x(), 0, 1e-6);
    EXPECT_NEAR(m.centroid.y(), 0, 1e-6);
    EXPECT_NEAR(m.centroid.z(), h / 4, 1e-4);
    EXPECT_NEAR(m.inertia.element(2, 2), 0.3 * volume * r * r, 1e-3);
    const double across = volume * (3.0 / 20 * r * r + 3.0 / 80 * h * h);
    // Here the volume is 4π and the expected value about 11.78. Taken about the origin it would be
    // larger by V (h/4)², about 7.07, so this tells the two reference points apart.
    EXPECT_NEAR(m.inertia.element(0, 0), across, 1e-3);
    EXPECT_NEAR(m.inertia.element(1, 1), across, 1e-3);
    api_del_entity(cone);
}

// An error the geometry engine raises itself never leaves the layer: it comes back as a failed outcome
// with the engine's complaint. A resolution finer than the engine's own lets a frustum through whose
// two radii the engine takes as equal, and the engine refuses such a cone by raising.
TEST(KernelPrimitives, AnErrorTheEngineRaisesComesBackAsAnOutcome) {
    // The resolution is a global that other tests share. It is put back straight after the call
    // and before the checks, and the no-throw macro catches an exception, so the restoring line
    // runs even then.
    const double resabs = SPAresabs;
    SPAresabs = 1e-12;
    BODY* body = nullptr;
    outcome result(0);
    EXPECT_NO_THROW(
        result = api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 1), 1, 1, 1 + 1e-9, nullptr, body));
    SPAresabs = resabs;
    EXPECT_EQ(result.error_number(), KERN_OCCT_FAILURE);
    EXPECT_STRNE(find_err_mess(result.error_number()), "unknown kernel error");
    EXPECT_EQ(body, nullptr);
}

} // namespace
