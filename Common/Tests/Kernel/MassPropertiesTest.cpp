// The kernel's mass properties against OCCT's own integration of the very same shape.
#include "KernelTestSupport.h"

#include "Kernel/KernelPrivate.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
