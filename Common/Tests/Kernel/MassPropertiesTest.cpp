// The kernel's mass properties against OCCT's own integration of the very same shape.
#include "KernelTestSupport.h"

#include "Kernel/FaceOps.h"
#include "Kernel/KernelPrivate.h"
#include "Kernel/SkinApi.h"
#include "Kernel/SweepOps.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

void ExpectRelative(double actual, double expected, const char* what) {
    EXPECT_LE(std::fabs(actual - expected), 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(MassProperties, CylinderMatchesTheEngineCalledDirectly) {
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cylinder).ok());
    double volume = 0, accuracy = 0, moments[3];
    SPAposition centroid;
    tensor inertia;
    SPAunit_vector axes[3];
    ASSERT_TRUE(api_body_mass_pr(cylinder, SPAposition(0, 0, 1), SPAunit_vector(0, 0, 1), 0, 0.001, volume,
                                 centroid, inertia, moments, axes, accuracy, 0.0)
                    .ok());

    GProp_GProps direct;
    BRepGProp::VolumeProperties(ShapeOf(cylinder), direct);
    ExpectRelative(volume, direct.Mass(), "volume");
    EXPECT_NEAR(volume, 2 * M_PI, 2 * M_PI * 1e-6);
    const gp_Pnt c = direct.CentreOfMass();
    ExpectRelative(centroid.x(), c.X(), "x");
    ExpectRelative(centroid.y(), c.Y(), "y");
    ExpectRelative(centroid.z(), c.Z(), "z");
    const gp_Mat m = direct.MatrixOfInertia();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            ExpectRelative(inertia.element(i, j), m(i + 1, j + 1), "inertia");
    // About the centroid: I_zz = m r^2 / 2 and I_xx = m (3 r^2 + h^2) / 12 with m = 2 pi.
    EXPECT_NEAR(inertia.element(2, 2), M_PI, 1e-6);
    EXPECT_NEAR(inertia.element(0, 0), 2 * M_PI * 7 / 12, 1e-6);
    api_del_entity(cylinder);
}

// A profile in the plane y = 0 turned once about the z axis into a solid, its faces and edges then made
// splines when asked: the spandrel between the corner at (x, 0) and the quarter ellipse (a rational spline)
// of semi-axes `across` along x and `up` along z that meets the corner's sides at (x - across, 0) and
// (x, up); or the rectangle of those sides from (x, 0) outwards.
BODY* TurnedProfile(double x, bool spandrel, double across, double up, bool splines) {
    std::vector<EDGE*> edges;
    const SPAposition corner(x, 0, 0), high(x, 0, up);
    const SPAposition foot = spandrel ? SPAposition(x - across, 0, 0) : SPAposition(x + across, 0, 0);
    if (spandrel) {
        EDGE* arc = nullptr;
        EXPECT_TRUE(api_mk_ed_conic(foot, SPAunit_vector(1, 0, 0), high, SPAunit_vector(0, 0, -1),
                                    std::sqrt(2.0) - 1, arc)
                        .ok());
        edges.push_back(arc);
    } else {
        const SPAposition far(x + across, 0, up);
        for (const auto& [from, to] : {std::make_pair(foot, far), std::make_pair(far, high)}) {
            EDGE* side = nullptr;
            EXPECT_TRUE(api_mk_ed_line(from, to, side).ok());
            edges.push_back(side);
        }
    }
    for (const auto& [from, to] : {std::make_pair(high, corner), std::make_pair(corner, foot)}) {
        EDGE* side = nullptr;
        EXPECT_TRUE(api_mk_ed_line(from, to, side).ok());
        edges.push_back(side);
    }
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_ewire(int(edges.size()), edges.data(), body).ok());
    for (EDGE* e : edges)
        api_del_entity(e);
    ENTITY_LIST covered;
    EXPECT_TRUE(api_cover_wires(body, nullptr, covered).ok());
    sweep_options options;
    options.set_sweep_angle(2 * kPi);
    BODY* made = nullptr;
    EXPECT_TRUE(api_sweep_with_options(body, SPAposition(0, 0, 0), SPAvector(0, 0, 1), &options, made).ok());
    ENTITY* converted = nullptr;
    if (splines) {
        EXPECT_TRUE(api_convert_to_spline(body, converted).ok());
    }
    return body;
}

// The skin from the ellipse of semi-axes a1 (along x) and b1 at z = 0 to that of a2 and b2 at z = h.
BODY* SkinnedEllipses(double a1, double b1, double a2, double b2, double h) {
    BODY* wires[2] = {nullptr, nullptr};
    const double sections[2][3] = {{a1, b1, 0}, {a2, b2, h}};
    for (int i = 0; i < 2; ++i) {
        EDGE* edge = nullptr;
        EXPECT_TRUE(api_mk_ed_ellipse(SPAposition(0, 0, sections[i][2]), SPAunit_vector(0, 0, 1),
                                      SPAvector(sections[i][0], 0, 0), sections[i][1] / sections[i][0], 0,
                                      2 * kPi, edge)
                        .ok());
        EXPECT_TRUE(api_make_ewire(1, &edge, wires[i]).ok());
        api_del_entity(edge);
    }
    skin_options options;
    BODY* body = nullptr;
    EXPECT_TRUE(api_skin_wires(2, wires, body, &options).ok());
    for (BODY* wire : wires)
        api_del_entity(wire);
    return body;
}

TEST(MassProperties, ThinBodiesAreMeasuredToTheAccuracyReported) {
    // Each face's share of a thin body's volume is far larger than the volume itself: a small error on
    // each is a large one on the whole. The spandrel's area and its centroid's distance from the corner
    // along each semi-axis, over the semi-axes:
    const double area = 1 - kPi / 4, along = (10 - 3 * kPi) / (12 - 3 * kPi);
    const double tube = kPi * (3.001 * 3.001 - 9) * 2;
    struct Case {
        std::string name;
        BODY* body;
        double volume;
        double izz; // about the z axis through the centroid; 0 where not checked
    } cases[] = {
        {"the spandrel of a quarter ellipse a thousandth across turned about the axis",
         TurnedProfile(3, true, 0.001, 2.9, false), 2 * kPi * (3 - along * 0.001) * area * 0.001 * 2.9, 0},
        {"a tube's wall a thousandth thick as splines", TurnedProfile(3, false, 0.001, 2, true), tube,
         tube * (3.001 * 3.001 + 9) / 2},
        // The area between two ellipses goes as the product of the semi-axes, each linear in the height.
        {"a skin between flat ellipses", SkinnedEllipses(2, 0.001, 1, 0.002, 3),
         kPi * 3 * (2 * 2 * 0.001 + 2 * 0.002 + 1 * 0.001 + 2 * 1 * 0.002) / 6, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.body, nullptr) << c.name;
        for (const double requested : {1e-3, 1e-6}) {
            double volume = 0, achieved = 0, moments[3];
            SPAposition mid;
            tensor inertia;
            SPAunit_vector axes[3];
            ASSERT_TRUE(api_body_mass_pr(c.body, SPAposition(), SPAunit_vector(0, 0, 1), 0, requested, volume,
                                         mid, inertia, moments, axes, achieved, 0.0)
                            .ok())
                << c.name;
            // The program asks for 0.001; finer, the estimate may not be able to show it.
            if (requested >= 1e-3) {
                EXPECT_LE(achieved, requested) << c.name;
            }
            EXPECT_LE(std::fabs(volume - c.volume), achieved * c.volume) << c.name << " at " << requested;
            if (c.izz > 0) {
                EXPECT_NEAR(inertia.element(2, 2), c.izz, requested * c.izz) << c.name;
            }
        }
        api_del_entity(c.body);
    }
}

} // namespace
