// The primitive solids' bodies: one kernel call makes the body at the kernel's origin (or, for the sphere
// and the cylinder or cone, where its points lie), the solid's frame places it, and it is bound.
#include "AcisGEI/AcisSol.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFrame.h"
#include "Foundation/SafeMath.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"

#include "Kernel/Law.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Moves a body made about the kernel's origin onto the centre in the solid's frame. Its outcome is not
// looked at: the body was made, and a placement the kernel cannot take leaves it where it is.
void PlaceInSolidFrame(BODY* body, const SolidEntity& solid, const Vec3& centre) {
    const Vec3& x = solid.xAxis;
    const Vec3& y = solid.yAxis;
    api_apply_transf(body, coordinate_transf(AcisPosition(centre), SPAunit_vector(x.x, x.y, x.z),
                                             SPAunit_vector(y.x, y.y, y.z)));
}

// Binds a body made about the origin after placing it, or reports the failure.
int16_t PlaceAndBind(const outcome& result, BODY* body, SolidEntity* solid, const Vec3& centre) {
    if (result.ok() && body)
        PlaceInSolidFrame(body, *solid, centre);
    return AcisBindOrReport(result, solid, body);
}

// A number as the law parser reads it: six decimals, no exponent.
std::string LawNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// A sheet body of one law face over the parameter box; the bare face is deleted once copied.
outcome LawSheet(law* surface, double minV, double maxV, BODY*& sheet) {
    FACE* face = nullptr;
    outcome result = api_face_law(surface, 0.0, kTwoPi, minV, maxV, face, 0, nullptr);
    if (!result.ok())
        return result;
    FACE* faces[1] = {face};
    result = api_sheet_from_ff(1, faces, sheet);
    api_del_entity(face);
    return result;
}

} // namespace

int16_t AcisLawSolid(SolidEntity* solid) {
    if (!solid)
        return 0;
    Vec3 centre;
    double v[3];
    GetEllipsoidPlacement(solid, v, centre);
    // x = a sin v, y = b cos u cos v, z = c sin u cos v: the semi-axes a, b, c lie along x, y and z.
    const std::string text = "vec(" + LawNumber(v[0]) + "sin(v)," + LawNumber(v[1]) + "cos(u)*cos(v)," +
                             LawNumber(v[2]) + "sin(u)*cos(v))";
    law* surface = nullptr;
    // A text that does not parse leaves no law, and the face call below then fails and is reported.
    api_str_to_law(text.c_str(), &surface, nullptr, 0);

    BODY* upper = nullptr;
    BODY* lower = nullptr;
    outcome result = LawSheet(surface, 0.0, kHalfPi, upper);
    if (result.ok())
        result = LawSheet(surface, 0.0, -kHalfPi, lower);
    if (result.ok()) {
        // The stitch uses up the lower sheet; the upper one becomes the solid.
        result = api_stitch(upper, lower, 0);
        lower = nullptr;
    }
    if (surface)
        surface->remove();
    if (lower)
        api_del_entity(lower);
    return PlaceAndBind(result, upper, solid, centre);
}

int16_t AcisMakeSphere(SolidEntity* solid) {
    if (!solid)
        return 0;
    double radius = 0.0;
    Vec3 centre;
    GetSpherePlacement(solid, radius, centre);
    BODY* body = nullptr;
    const outcome result = api_solid_sphere(AcisPosition(centre), radius, body);
    return AcisBindOrReport(result, solid, body);
}

int16_t AcisMakeCuboid(SolidEntity* solid) {
    if (!solid)
        return 0;
    double sides[3];
    Vec3 centre;
    GetBlockPlacement(solid, sides, centre);
    BODY* body = nullptr;
    const outcome result =
        api_make_cuboid(std::fabs(sides[0]), std::fabs(sides[1]), std::fabs(sides[2]), body);
    return PlaceAndBind(result, body, solid, centre);
}

int16_t AcisMakeCylinderCone(SolidEntity* solid) {
    if (!solid)
        return 0;
    Vec3 ends[2];
    double radii[3], height = 0;
    GetCylinderConePlacement(solid, ends[0], ends[1], radii, height);
    // The major axis of an elliptic base points one unit along the solid's x axis.
    const SPAposition xPoint = AcisPosition(ends[0] + solid->xAxis);
    BODY* body = nullptr;
    const outcome result = api_solid_cylinder_cone(AcisPosition(ends[0]), AcisPosition(ends[1]), radii[0],
                                                   radii[1], radii[2], &xPoint, body);
    return AcisBindOrReport(result, solid, body);
}

int16_t AcisMakePyramid(SolidEntity* solid) {
    if (!solid)
        return 0;
    Vec3 centre;
    double sizes[4];
    int16_t sides = 0;
    GetPyramidPlacement(solid, centre, sizes, sides);
    BODY* body = nullptr;
    const outcome result = api_make_pyramid(std::fabs(sizes[0]), sizes[1], sizes[2], sizes[3], sides, body);
    return PlaceAndBind(result, body, solid, centre);
}

int16_t AcisMakePrism(SolidEntity* solid) {
    if (!solid)
        return 0;
    Vec3 centre;
    double sizes[4];
    int16_t sides = 0;
    GetPrismPlacement(solid, centre, sizes, sides);
    BODY* body = nullptr;
    const outcome result = api_make_prism(std::fabs(sizes[0]), sizes[1], sizes[2], sides, body);
    return PlaceAndBind(result, body, solid, centre);
}

int16_t AcisMakeTorus(SolidEntity* solid) {
    if (!solid)
        return 0;
    Vec3 centre;
    double radii[2];
    GetTorusPlacement(solid, radii[0], radii[1], centre);
    BODY* body = nullptr;
    const outcome result = api_solid_torus(SPAposition(0, 0, 0), radii[0], std::fabs(radii[1]), body);
    return PlaceAndBind(result, body, solid, centre);
}
