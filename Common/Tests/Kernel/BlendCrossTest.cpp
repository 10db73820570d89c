// The further blend kinds: constant, two-end, elliptic and spline radii, blend sheets, cross blends
// between the faces of united bodies and of sheets that cross, the mark that find_attrib finds, the
// holdline blend that is not available, and sheets united with solids.
#include "KernelTestSupport.h"

#include "Kernel/Blends.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The entity's area, measured finely.
double FineArea(ENTITY* e) {
    double area = 0, accuracy = 0;
    EXPECT_TRUE(api_ent_area(e, 1e-6, area, accuracy).ok());
    return area;
}

// The face of the body whose surface is a plane through the point square to the axis (0 x, 1 y, 2 z).
FACE* PlaneFaceAt(ENTITY* body, int axis, double at) {
    for (ENTITY* f : Faces(body)) {
        SURFACE* s = static_cast<FACE*>(f)->geometry();
        if (!s || s->identity(2) != PLANE_TYPE)
            continue;
        bool on = true;
        for (ENTITY* v : Vertices(f)) {
            const SPAposition p = static_cast<VERTEX*>(v)->geometry()->coords();
            on = on && std::fabs((axis == 0 ? p.x() : axis == 1 ? p.y() : p.z()) - at) < 1e-7;
        }
        if (on)
            return static_cast<FACE*>(f);
    }
    return nullptr;
}

// The area that a round of radius r along a straight edge of length l between faces at a right angle
// takes away, and the area of the ellipse's spandrel in general.
double Spandrel(double a, double b) {
    return (1 - kPi / 4) * a * b;
}

// A one-face sheet of the cube's face square to the axis at the place, its faces one-sided.
BODY* CubeFaceSheet(int axis, double at, const SPAvector& move = SPAvector(0, 0, 0)) {
    BODY* cube = NumberedCube();
    FACE* face[1] = {PlaneFaceAt(cube, axis, at)};
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_sheet_from_ff(1, face, sheet).ok());
    api_del_entity(cube);
    EXPECT_TRUE(api_apply_transf(sheet, translate_transf(move)).ok());
    EXPECT_TRUE(api_change_body_trans(sheet, nullptr).ok());
    return sheet;
}

TEST(KernelCrossBlend, AMarkIsFoundAsAFaceFaceBlend) {
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    EDGE* other = EdgeWithMiddleAt(cube, 0, 5, 5);
    var_radius* made = nullptr;
    ASSERT_TRUE(api_make_radius_constant(1.0, made).ok());
    std::unique_ptr<var_radius> radius(made);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({edge}), radius.get(), nullptr, nullptr, nullptr, edge, edge,
                                   nullptr, nullptr, 1, 1, 0.0, 0.0, other, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    ATTRIB* found = find_attrib(edge, ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_FFBLEND_TYPE, -1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, find_blend_attrib(edge));
    EXPECT_EQ(find_blend_attrib(edge)->reference_edge, other);
    EXPECT_EQ(find_attrib(other, ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_FFBLEND_TYPE, -1), nullptr);
    // A corner mark is a blend too, but no face-face one.
    ASSERT_TRUE(api_set_vblend(edge->start(), 1.0, 0.0, 2, 0).ok());
    EXPECT_NE(find_attrib(edge->start(), ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE), nullptr);
    EXPECT_EQ(find_attrib(edge->start(), ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_FFBLEND_TYPE), nullptr);
    api_del_entity(cube);
}

TEST(KernelCrossBlend, ConstantTwoEndAndSplineRadii) {
    // A constant radius is the plain round.
    BODY* constant = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(constant, 0, -5, 5);
    var_radius* made = nullptr;
    ASSERT_TRUE(api_make_radius_constant(1.5, made).ok());
    std::unique_ptr<var_radius> one(made);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({edge}), one.get(), nullptr, nullptr, nullptr, edge, edge,
                                   nullptr, nullptr, 1, 1, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    ASSERT_TRUE(api_fix_blends(EntityListOf({constant})).ok());
    EXPECT_NEAR(Volume(constant), 1000 - Spandrel(1.5, 1.5) * 10, 1e-6);

    // From 1 to 2 along the edge: about the mean of the squares, (1 + 2 + 4) / 3, of section.
    BODY* ends = NumberedCube();
    edge = EdgeWithMiddleAt(ends, 0, -5, 5);
    ASSERT_TRUE(api_make_radius_two_ends(1.0, 2.0, made).ok());
    std::unique_ptr<var_radius> two(made);
    EXPECT_EQ(two->start, 1.0);
    EXPECT_EQ(two->end, 2.0);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({edge}), two.get(), nullptr, nullptr, nullptr, edge, edge,
                                   nullptr, nullptr, 1, 1, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    ASSERT_TRUE(api_fix_blends(EntityListOf({edge})).ok());
    const double twoEnds = Volume(ends);
    EXPECT_NEAR(twoEnds, 1000 - (1 - kPi / 4) * 10 * 7 / 3, 0.05);

    // A spline from (0, 1) to (4, 2): the radius y at the fraction x / 4 along the edge, the same round.
    EDGE* line = nullptr;
    const SPAposition points[3] = {{0, 1, 0}, {2, 1.5, 0}, {4, 2, 0}};
    ASSERT_TRUE(
        api_mk_ed_cubic(3, points, SPAunit_vector(1, 0.25, 0), SPAunit_vector(1, 0.25, 0), 1e-6, line).ok());
    std::unique_ptr<curve> copy(line->geometry()->equation().trans_curve());
    ASSERT_EQ(copy->type(), intcurve_type);
    ASSERT_TRUE(api_make_radius_spline_rad(static_cast<intcurve*>(copy.get())->cur(), made, nullptr, 0).ok());
    std::unique_ptr<var_radius> law(made);
    ASSERT_EQ(law->kind, var_radius::kFractions);
    EXPECT_NEAR(law->params.front(), 0, 1e-9);
    EXPECT_NEAR(law->params.back(), 1, 1e-9);
    EXPECT_NEAR(law->radii.front(), 1, 1e-6);
    EXPECT_NEAR(law->radii.back(), 2, 1e-6);
    BODY* sampled = NumberedCube();
    edge = EdgeWithMiddleAt(sampled, 0, -5, 5);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({edge}), law.get(), nullptr, nullptr, nullptr, edge, edge,
                                   nullptr, nullptr, 1, 1, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    ASSERT_TRUE(api_fix_blends(EntityListOf({edge})).ok());
    EXPECT_NEAR(Volume(sampled), twoEnds, 0.05);
    api_del_entity(line);

    // A spline that falls to 0 or runs nowhere along x gives no radius.
    EDGE* down = nullptr;
    const SPAposition falling[2] = {{0, 1, 0}, {1, -1, 0}};
    ASSERT_TRUE(
        api_mk_ed_cubic(2, falling, SPAunit_vector(1, -2, 0), SPAunit_vector(1, -2, 0), 1e-6, down).ok());
    std::unique_ptr<curve> falls(down->geometry()->equation().trans_curve());
    EXPECT_EQ(api_make_radius_spline_rad(static_cast<intcurve*>(falls.get())->cur(), made).error_number(),
              KERN_BAD_SIZE);
    EXPECT_EQ(made, nullptr);
    api_del_entity(down);
    EXPECT_FALSE(api_make_radius_two_ends(1.0, 0.0, made).ok());
    for (BODY* b : {constant, ends, sampled})
        api_del_entity(b);
}

TEST(KernelCrossBlend, AnEllipticRoundTakesAwayItsQuarterEllipse) {
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    ENTITY_LIST around;
    api_get_faces(edge, around);
    ASSERT_EQ(around.count(), 2);
    const double firstArea = FineArea(around[0]), secondArea = FineArea(around[1]);
    var_radius* made = nullptr;
    ASSERT_TRUE(api_make_radius_rot_ellipse(2.0, 2.0, 1.0, 1.0, 0.0, 0.0, 1, made).ok());
    std::unique_ptr<var_radius> ellipse(made);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({edge}), ellipse.get(), nullptr, nullptr, nullptr, edge, edge,
                                   nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    ENTITY_LIST graph;
    ASSERT_TRUE(api_blend_graph(edge, graph).ok());
    ASSERT_TRUE(api_fix_blends(graph).ok());
    EXPECT_NEAR(Volume(cube), 1000 - Spandrel(2, 1) * 10, 1e-3);
    EXPECT_TRUE(edge->is_dead());
    // The first face gives up 2 of its width, the other 1; the faces keep their handles.
    EXPECT_NEAR(FineArea(around[0]), firstArea - 2 * 10, 1e-6);
    EXPECT_NEAR(FineArea(around[1]), secondArea - 1 * 10, 1e-6);
    EXPECT_EQ(Faces(cube).size(), 7u);
    // Round the rim of a cylinder the sections follow the circle: the spandrel swept round the axis
    // inside the rim.
    BODY* pin = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 5), 3, 3, 3, nullptr, pin).ok());
    EDGE* rim = nullptr;
    for (ENTITY* e : Edges(pin))
        if (std::fabs(EdgeMiddle(e).z() - 5) < 1e-7)
            rim = static_cast<EDGE*>(e);
    ASSERT_NE(rim, nullptr);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({rim}), ellipse.get(), nullptr, nullptr, nullptr, rim, rim,
                                   nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    ASSERT_TRUE(api_fix_blends(EntityListOf({rim})).ok());
    const double loss = kPi * 9 * 5 - Volume(pin);
    EXPECT_LT(loss, Spandrel(2, 1) * 2 * kPi * 3);
    EXPECT_GT(loss, Spandrel(2, 1) * 2 * kPi * 1);
    api_del_entity(pin);
    // A rotated ellipse is not available; nor is an ellipse filling a concave corner.
    EXPECT_EQ(api_make_radius_rot_ellipse(2, 2, 1, 1, 0.3, 0.3, 1, made).error_number(), KERN_NOT_AVAILABLE);
    EXPECT_FALSE(api_make_radius_rot_ellipse(2, 2, 0, 1, 0, 0, 1, made).ok());
    // Wider than the faces beside the edge: no round.
    BODY* narrow = NumberedCube();
    EDGE* side = EdgeWithMiddleAt(narrow, 0, -5, 5);
    var_radius* wide = nullptr;
    ASSERT_TRUE(api_make_radius_rot_ellipse(12, 12, 1, 1, 0, 0, 1, wide).ok());
    std::unique_ptr<var_radius> tooWide(wide);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({side}), tooWide.get(), nullptr, nullptr, nullptr, side, side,
                                   nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    EXPECT_EQ(api_fix_blends(EntityListOf({side})).error_number(), KERN_BAD_SIZE);
    EXPECT_NEAR(Volume(narrow), 1000, 1e-9);
    api_del_entity(narrow);
    BODY* notched = NumberedCube();
    BODY* notch = Box(4, 4, 4, SPAvector(5, 5, 5));
    ASSERT_TRUE(api_subtract(notch, notched).ok());
    const double notchedVolume = Volume(notched);
    EDGE* inner = EdgeWithMiddleAt(notched, 3, 3, 5 - 1);
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({inner}), ellipse.get(), nullptr, nullptr, nullptr, inner,
                                   inner, nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    EXPECT_EQ(api_fix_blends(EntityListOf({inner})).error_number(), KERN_NOT_AVAILABLE);
    EXPECT_NEAR(Volume(notched), notchedVolume, 1e-9);
    api_del_entity(notched);
    api_del_entity(cube);
}

// The body to round and the edge: the cube's edge along x at the top (for a radius of 0), else the rim at
// the foot of a cone from semi-axes `radius` and `minor` at z = 0 to `top` at `height` (a cylinder when
// `top` is `radius`).
BODY* RoundedBody(double radius, double minor, double height, double top, EDGE*& edge) {
    if (radius == 0) {
        BODY* cube = NumberedCube();
        edge = EdgeWithMiddleAt(cube, 0, -5, 5);
        return cube;
    }
    BODY* body = nullptr;
    EXPECT_TRUE(api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, height), radius, minor, top,
                                        nullptr, body)
                    .ok());
    edge = nullptr;
    for (ENTITY* e : Edges(body))
        if (std::fabs(EdgeMiddle(e).z()) < 1e-9 * height)
            edge = static_cast<EDGE*>(e);
    return body;
}

// The length of the ellipse of semi-axes a and b (Simpson's rule, far finer than any tolerance here).
double EllipseLength(double a, double b) {
    const int n = 2000;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double t = 2 * kPi * i / n;
        sum += (i == 0 || i == n ? 1 : i % 2 ? 4 : 2) * std::hypot(a * std::sin(t), b * std::cos(t));
    }
    return sum * 2 * kPi / n / 3;
}

// Rounds the edge with a quarter ellipse of the semi-axes along its flat face (the first of two flat ones)
// and along the other.
outcome RoundWithSemiAxes(EDGE* edge, double flat, double side) {
    ENTITY_LIST around;
    api_get_faces(edge, around);
    const bool firstFlat =
        around.count() > 0 && static_cast<FACE*>(around[0])->geometry()->identity(2) == PLANE_TYPE;
    const double first = firstFlat ? flat : side, second = firstFlat ? side : flat;
    var_radius* made = nullptr;
    outcome result = api_make_radius_rot_ellipse(first, first, second, second, 0.0, 0.0, 1, made);
    std::unique_ptr<var_radius> ellipse(made);
    if (result.ok())
        result =
            api_set_abh_blends(EntityListOf({edge}), ellipse.get(), nullptr, nullptr, nullptr, edge, edge,
                               nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
    return result.ok() ? api_fix_blends(EntityListOf({edge})) : result;
}

TEST(KernelCrossBlend, AnEllipticRoundTakesAwayItsSpandrelSweptAlongTheEdge) {
    // The spandrel's centroid lies this far along each semi-axis from the corner.
    const double k = (10 - 3 * kPi) / (12 - 3 * kPi);
    struct Case {
        double radius, minor, height, top; // of the cone; a radius of 0 for the cube's edge
        double flat, side;                 // the semi-axes along the flat face and along the other
        double tolerance;                  // relative to the volume taken away
    } cases[] = {
        {0, 0, 0, 0, 2, 1, 0.01},
        {3, 3, 5, 3, 2, 1, 0.01},
        {3, 3, 5, 3, 1, 2, 0.01},
        {3, 3, 5, 3, 0.2, 0.1, 0.01},
        {3, 3, 5, 3, 2.9, 4.9, 0.01},
        {3, 3, 5, 3, 0.1, 2.9, 0.01},
        {30, 30, 5, 30, 1, 1, 0.01},
        {3e-4, 3e-4, 5e-4, 3e-4, 2e-4, 1e-4, 0.01},
        {1e5, 1e5, 1e5, 1e5, 1e4, 5e4, 0.01},
        {4, 4, 6, 1, 1.5, 2, 0.01},
        {4, 4, 6, 1, 2, 1.5, 0.01},
        {3, 2, 5, 3, 0.5, 1, 0.01},
        {3, 2, 5, 3, 1, 0.5, 0.01},
        {3, 3, 5, 3, 0.001, 2.9, 0.01},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.radius) + " " + std::to_string(c.minor) + " " +
                                 std::to_string(c.flat) + " " + std::to_string(c.side);
        EDGE* edge = nullptr;
        BODY* body = RoundedBody(c.radius, c.minor, c.height, c.top, edge);
        ASSERT_NE(edge, nullptr) << name;
        double expected = 0;
        if (c.radius == 0) {
            expected = Spandrel(c.flat, c.side) * 10;
        } else if (c.minor != c.radius) {
            // A straight side: the spandrel swept along the rim, less what the rim's turn (2 pi) gathers at
            // the centroid's distance inside it.
            expected = Spandrel(c.flat, c.side) * (EllipseLength(c.radius, c.minor) - 2 * kPi * k * c.flat);
        } else {
            // Pappus: the spandrel (an affine image of a quarter circle's, between the foot and the slant
            // side) swept round the axis at its centroid.
            const double slant = std::hypot(c.radius - c.top, c.height);
            const double inward = (c.radius - c.top) / slant, up = c.height / slant;
            expected =
                2 * kPi * (c.radius - k * c.flat - k * c.side * inward) * Spandrel(c.flat, c.side) * up;
        }
        const double before = Volume(body);
        const outcome fixed = RoundWithSemiAxes(edge, c.flat, c.side);
        EXPECT_TRUE(fixed.ok()) << name << ": " << Why(fixed);
        EXPECT_NEAR(before - Volume(body), expected, c.tolerance * expected) << name;
        api_del_entity(body);
    }

    // Along the spline arch of a prism, from (-4, 0) up through (0, 3) and down to (4, 0), square to its
    // foot at both ends: the spandrel swept along the arch, less what its half turn gathers at the centroid;
    // or, where the round cannot be fitted along the arch, no round and the body as it was.
    for (const auto& [flat, side] : {std::make_pair(0.5, 1.0), std::make_pair(1.0, 0.5)}) {
        EDGE* arch = nullptr;
        const SPAposition through[3] = {{-4, 0, 0}, {0, 3, 0}, {4, 0, 0}};
        ASSERT_TRUE(
            api_mk_ed_cubic(3, through, SPAunit_vector(0, 1, 0), SPAunit_vector(0, -1, 0), 0, arch).ok());
        double from = 0, to = 0;
        arch->geometry()->equation().param_range(from, to);
        const double length = arch->geometry()->equation().length(from, to);
        EDGE* profile[2] = {arch, Line(4, 0, -4, 0)};
        BODY* body = nullptr;
        ASSERT_TRUE(api_make_ewire(2, profile, body).ok());
        for (EDGE* e : profile)
            api_del_entity(e);
        ENTITY_LIST covered;
        ASSERT_TRUE(api_cover_wires(body, nullptr, covered).ok());
        BODY* made = nullptr;
        ASSERT_TRUE(api_sweep_with_options(body, 5.0, nullptr, made).ok());
        EDGE* edge = nullptr;
        for (ENTITY* e : Edges(body))
            if (std::fabs(EdgeMiddle(e).z()) < 1e-9 && EdgeMiddle(e).y() > 1)
                edge = static_cast<EDGE*>(e);
        ASSERT_NE(edge, nullptr);
        const double expected = Spandrel(flat, side) * (length - kPi * k * flat);
        const double before = Volume(body);
        const outcome fixed = RoundWithSemiAxes(edge, flat, side);
        if (fixed.ok()) {
            EXPECT_NEAR(before - Volume(body), expected, 0.01 * expected) << flat << " " << side;
        } else {
            EXPECT_EQ(fixed.error_number(), KERN_NOT_AVAILABLE) << flat << " " << side << ": " << Why(fixed);
            EXPECT_EQ(Volume(body), before) << flat << " " << side;
        }
        api_del_entity(body);
    }

    // Wider across the foot than the rim's radius, the round would pass the axis: none is made.
    for (const double across : {3.5, 4.9}) {
        EDGE* edge = nullptr;
        BODY* body = RoundedBody(3, 3, 5, 3, edge);
        const double before = Volume(body);
        const outcome fixed = RoundWithSemiAxes(edge, across, 1);
        EXPECT_EQ(fixed.error_number(), KERN_BAD_SIZE) << across << ": " << Why(fixed);
        EXPECT_EQ(Volume(body), before) << across;
        api_del_entity(body);
    }
}

TEST(KernelCrossBlend, ABlendSheetIsTheRoundsFacesAndLeavesTheBody) {
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    ASSERT_TRUE(api_set_const_rounds(EntityListOf({edge}), 0.0, 1.0, 1.0, 0.0, 0.0, 1, 1, 0.0, 0.0, 0).ok());
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_make_blend_sheet(EntityListOf({edge}), sheet).ok());
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(Faces(sheet).size(), 1u);
    EXPECT_NEAR(FineArea(sheet), kPi / 2 * 10, 1e-6);
    EXPECT_NEAR(Volume(cube), 1000, 1e-9);
    EXPECT_FALSE(edge->is_dead());
    api_del_entity(sheet);
    EDGE* unmarked = EdgeWithMiddleAt(cube, 0, 5, -5);
    EXPECT_EQ(api_make_blend_sheet(EntityListOf({unmarked}), sheet).error_number(), KERN_EMPTY_LIST);
    EXPECT_EQ(sheet, nullptr);
    api_del_entity(cube);
}

TEST(KernelCrossBlend, AHoldlineBlendIsNotAvailable) {
    BODY* cube = NumberedCube();
    ENTITY_LIST holdlines;
    EXPECT_EQ(
        api_blend_holdline(EntityListOf({EdgeWithMiddleAt(cube, 0, -5, 5)}), holdlines, 1, 1).error_number(),
        KERN_NOT_AVAILABLE);
    api_del_entity(cube);
}

// A cylinder of radius 2 standing in the cube's top, reaching from 5 below it to 5 above.
BODY* CubeWithPin() {
    BODY* cube = NumberedCube();
    BODY* pin = nullptr;
    EXPECT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 10), 2, 2, 2, nullptr, pin).ok());
    NumberBody(pin);
    EXPECT_TRUE(api_unite(pin, cube).ok());
    return cube;
}

FACE* CylinderFace(ENTITY* body) {
    for (ENTITY* f : Faces(body))
        if (static_cast<FACE*>(f)->geometry()->identity(2) == CONE_TYPE)
            return static_cast<FACE*>(f);
    return nullptr;
}

// The ring of a round of radius r at the foot of a pin of radius R: its section's spandrel swept round the
// axis at the distance of its centroid (Pappus).
double FootRing(double r, double R) {
    return Spandrel(r, r) * 2 * kPi * (R + r * (10 - 3 * kPi) / (12 - 3 * kPi));
}

TEST(KernelCrossBlend, ACrossBlendRoundsTheConcaveSeamNearTheHelpPoint) {
    BODY* body = CubeWithPin();
    const double before = 1000 + kPi * 4 * 5;
    ASSERT_NEAR(Volume(body), before, 1e-6);
    FACE* side = CylinderFace(body);
    FACE* top = PlaneFaceAt(body, 2, 5);
    ASSERT_TRUE(side && top);
    // The seam is concave: asked convex there is none.
    const SPAposition help(2.5, 0, 5.5);
    EXPECT_FALSE(api_set_ee_cr_blend(body, side, top, bl_convex, &help, 0.5).ok());
    ASSERT_TRUE(api_set_ee_cr_blend(body, side, top, bl_concave, &help, 0.5).ok());
    ASSERT_TRUE(api_fix_blends(EntityListOf({body})).ok());
    EXPECT_NEAR(Volume(body), before + FootRing(0.5, 2), 1e-4);
    api_del_entity(body);

    // An edge stands for its faces; without a help point every seam is marked.
    BODY* again = CubeWithPin();
    EDGE* rim = nullptr;
    for (ENTITY* e : Edges(again))
        if (std::fabs(EdgeMiddle(e).z() - 10) < 1e-7)
            rim = static_cast<EDGE*>(e);
    ASSERT_NE(rim, nullptr);
    ASSERT_TRUE(api_set_ee_cr_blend(again, rim, PlaneFaceAt(again, 2, 5), bl_concave, nullptr, 0.5).ok());
    ASSERT_TRUE(api_fix_blends(EntityListOf({again})).ok());
    EXPECT_NEAR(Volume(again), before + FootRing(0.5, 2), 1e-4);
    api_del_entity(again);
}

TEST(KernelCrossBlend, SheetsThatCrossAreTrimmedToTheQuadrantTheConvexityAsks) {
    struct Case {
        bl_convexity convexity;
        double side; // where the round lies in x and z
    } cases[] = {{bl_concave, 1}, {bl_convex, -1}};
    for (const Case& c : cases) {
        // The cube's bottom face moved up to z = 0 (facing down) and its left face moved to x = 0 (facing
        // -x): two sheets crossing along the y axis.
        BODY* sheets = CubeFaceSheet(2, -5, SPAvector(0, 0, 5));
        BODY* other = CubeFaceSheet(0, -5, SPAvector(5, 0, 0));
        ASSERT_TRUE(api_combine_body(other, sheets).ok());
        std::vector<ENTITY*> faces = Faces(sheets);
        ASSERT_EQ(faces.size(), 2u);
        ASSERT_TRUE(api_set_ee_cr_blend(sheets, faces[0], faces[1], c.convexity, nullptr, 1.0).ok());
        ASSERT_TRUE(api_fix_blends(EntityListOf({sheets})).ok());
        std::vector<ENTITY*> after = Faces(sheets);
        ASSERT_EQ(after.size(), 3u) << c.convexity;
        double total = 0;
        for (ENTITY* f : after)
            total += FineArea(f);
        EXPECT_NEAR(total, 2 * (5 - 1) * 10 + kPi / 2 * 10, 1e-5) << c.convexity;
        // Both normals face -x and -z: the concave round lies on that side, the convex one behind.
        for (ENTITY* f : after) {
            if (IdOf(f) > 0)
                continue;
            const SPAbox box = get_face_box(static_cast<FACE*>(f), nullptr, 1);
            EXPECT_LT(c.side * box.mid().x(), 0) << c.convexity;
            EXPECT_LT(c.side * box.mid().z(), 0) << c.convexity;
        }
        api_del_entity(sheets);
    }
}

TEST(KernelCrossBlend, AFailedFixTakesTheSheetsSplitBack) {
    BODY* sheets = CubeFaceSheet(2, -5, SPAvector(0, 0, 5));
    BODY* other = CubeFaceSheet(0, -5, SPAvector(5, 0, 0));
    ASSERT_TRUE(api_combine_body(other, sheets).ok());
    std::vector<ENTITY*> faces = Faces(sheets);
    // A round wider than the pieces it would lie on cannot be made: the sheets stay whole.
    ASSERT_TRUE(api_set_ee_cr_blend(sheets, faces[0], faces[1], bl_concave, nullptr, 6.0).ok());
    EXPECT_EQ(Faces(sheets).size(), 2u);
    EXPECT_FALSE(api_fix_blends(EntityListOf({sheets})).ok());
    EXPECT_EQ(Faces(sheets), faces);
    EXPECT_NEAR(FineArea(sheets), 200, 1e-6);
    // The other convexity, asked again, is made.
    ASSERT_TRUE(api_set_ee_cr_blend(sheets, faces[0], faces[1], bl_convex, nullptr, 1.0).ok());
    ASSERT_TRUE(api_fix_blends(EntityListOf({sheets})).ok());
    EXPECT_EQ(Faces(sheets).size(), 3u);
    EXPECT_NEAR(FineArea(sheets), 80 + kPi / 2 * 10, 1e-5);
    api_del_entity(sheets);
}

// The cube's top and the side of a cylinder of radius 2 from z = 3 to 8 with its top, as a sheet of
// one-sided faces facing out.
BODY* CapSheet() {
    BODY* pin = nullptr;
    EXPECT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 3), SPAposition(0, 0, 8), 2, 2, 2, nullptr, pin).ok());
    NumberBody(pin);
    std::vector<FACE*> kept;
    for (ENTITY* f : Faces(pin)) {
        if (get_face_box(static_cast<FACE*>(f), nullptr, 1).high().z() > 3.5)
            kept.push_back(static_cast<FACE*>(f));
    }
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_sheet_from_ff(static_cast<int>(kept.size()), kept.data(), sheet).ok());
    for (ENTITY* f : Faces(sheet))
        static_cast<FACE*>(f)->set_sides(SINGLE_SIDED);
    api_del_entity(pin);
    return sheet;
}

TEST(KernelCrossBlend, AOneSidedSheetUnitedWithASolidAddsWhatItCloses) {
    BODY* cube = NumberedCube();
    BODY* cap = CapSheet();
    ASSERT_TRUE(api_unite(cap, cube).ok());
    EXPECT_NEAR(Volume(cube), 1000 + kPi * 4 * 3, 1e-6);
    EXPECT_EQ(Faces(cube).size(), 8u);
    // The seam where the cap meets the top is new; the top keeps its handle.
    int fresh = 0;
    for (ENTITY* e : Edges(cube))
        fresh += IdOf(e) < 0 && std::fabs(EdgeMiddle(e).z() - 5) < 1e-7;
    EXPECT_GT(fresh, 0);
    api_del_entity(cube);

    // A flat sheet closes nothing against the cube: no union.
    BODY* block = NumberedCube();
    BODY* flat = CubeFaceSheet(2, 5, SPAvector(3, 3, 0));
    for (ENTITY* f : Faces(flat))
        static_cast<FACE*>(f)->set_sides(SINGLE_SIDED);
    EXPECT_EQ(api_unite(flat, block).error_number(), KERN_BOOLEAN_FAILED);
    EXPECT_NEAR(Volume(block), 1000, 1e-9);
    api_del_entity(flat);
    api_del_entity(block);
}

} // namespace

// Round the rim of a cylinder a hundred thousand across, a round a thousandth wide: the engine's loft
// through sections so small beside their path used to bring the program down, and its cut of such a sliver
// takes minutes. Such a round is not available and leaves the body as it was.
TEST(KernelCrossBlend, AnEllipticRoundTheEngineCannotLoftIsNotAvailable) {
    const double radius = 1e5, round = 1e-3;
    BODY* pin = nullptr;
    ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, radius), radius, radius,
                                        radius, nullptr, pin)
                    .ok());
    EDGE* rim = nullptr;
    for (ENTITY* e : Edges(pin))
        if (std::fabs(EdgeMiddle(e).z() - radius) < 1e-7 * radius)
            rim = static_cast<EDGE*>(e);
    ASSERT_NE(rim, nullptr);
    const double before = Volume(pin);
    var_radius* made = nullptr;
    ASSERT_TRUE(api_make_radius_rot_ellipse(round, round, round, round, 0.0, 0.0, 1, made).ok());
    std::unique_ptr<var_radius> ellipse(made);
    ASSERT_TRUE(api_set_abh_blends(EntityListOf({rim}), ellipse.get(), nullptr, nullptr, nullptr, rim, rim,
                                   nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0)
                    .ok());
    const outcome fixed = api_fix_blends(EntityListOf({rim}));
    EXPECT_EQ(fixed.error_number(), KERN_NOT_AVAILABLE) << Why(fixed);
    EXPECT_EQ(Volume(pin), before);
    EXPECT_FALSE(rim->is_dead());
    api_del_entity(pin);
}
