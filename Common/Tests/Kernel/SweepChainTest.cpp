// Sweeps about an axis, face and chain sweeps along wires, straight sweeps of wires into sheets and the
// thickening of sheets; volumes and areas are held against exact values.
#include "KernelTestSupport.h"

#include "Kernel/FaceOps.h"
#include "Kernel/SweepOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

BODY* Wire(const std::vector<SPAposition>& points) {
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, int(points.size()), points.data(), wire).ok());
    return wire;
}

// The 2 x 1 rectangle spanning 3 to 5 along x and 0 to 1 along z, in the plane y = 0.
std::vector<SPAposition> RingSection() {
    return {SPAposition(3, 0, 0), SPAposition(5, 0, 0), SPAposition(5, 0, 1), SPAposition(3, 0, 1),
            SPAposition(3, 0, 0)};
}

// The 2 x 3 rectangle centred at the origin in z = 0.
std::vector<SPAposition> Rectangle() {
    return {SPAposition(-1, -1.5, 0), SPAposition(1, -1.5, 0), SPAposition(1, 1.5, 0),
            SPAposition(-1, 1.5, 0), SPAposition(-1, -1.5, 0)};
}

BODY* Sheet(const std::vector<SPAposition>& points) {
    BODY* sheet = Wire(points);
    ENTITY_LIST faces;
    EXPECT_TRUE(api_cover_wires(sheet, nullptr, faces).ok());
    return sheet;
}

FACE* FirstFace(BODY* body) {
    return static_cast<FACE*>(Faces(body)[0]);
}

COEDGE* Chain(BODY* wire) {
    COEDGE* chain = nullptr;
    EXPECT_TRUE(api_wire_to_chain(wire, chain).ok());
    return chain;
}

double PreciseArea(ENTITY* e) {
    double area = 0, achieved = 0;
    EXPECT_TRUE(api_ent_area(e, 1e-6, area, achieved).ok());
    return area;
}

BODY* Circle(const SPAposition& centre, const SPAunit_vector& normal, double radius) {
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_ellipse(centre, normal, SPAvector(radius, 0, 0), 1.0, 0.0, 2 * M_PI, edge).ok());
    EDGE* edges[] = {edge};
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_ewire(1, edges, wire).ok());
    api_del_entity(edge);
    return wire;
}

} // namespace

TEST(KernelSweepAxis, FaceRevolvesByPappus) {
    struct Case {
        double angle;
        double volume;
    };
    for (const Case c :
         {Case{2 * M_PI, 16 * M_PI}, Case{M_PI, 8 * M_PI}, Case{-M_PI / 2, 4 * M_PI}, Case{7.0, 16 * M_PI}}) {
        BODY* sheet = Sheet(RingSection());
        FACE* face = FirstFace(sheet);
        ASSERT_TRUE(
            api_sw_face_axis(face, 1, SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), c.angle, 0, 0.0, 2).ok())
            << c.angle;
        EXPECT_NEAR(std::fabs(Volume(sheet)), c.volume, 1e-6 * c.volume) << c.angle;
        // A part turn keeps the profile face as its start cap.
        if (std::fabs(c.angle) < 2 * M_PI) {
            EXPECT_FALSE(face->is_dead()) << c.angle;
        }
        api_del_entity(sheet);
    }
}

TEST(KernelSweepAxis, OptionsRevolveWiresAndTwist) {
    struct Case {
        double angle;
        double twist;
        bool solid;
        double expected; // volume of a solid, area of a sheet
        double tolerance;
    };
    for (const Case c :
         {Case{M_PI / 2, 0, true, 4 * M_PI, 1e-6}, Case{M_PI / 2, M_PI / 2, true, 4 * M_PI, 0.03},
          Case{2 * M_PI, 0, false, 2 * M_PI * 4 * 6, 1e-6}}) {
        BODY* wire = Wire(RingSection());
        sweep_options options;
        options.set_sweep_angle(c.angle);
        options.set_twist_angle(c.twist);
        options.set_solid(c.solid);
        BODY* made = reinterpret_cast<BODY*>(1);
        ASSERT_TRUE(
            api_sweep_with_options(wire, SPAposition(0, 0, 0), SPAvector(0, 0, 2), &options, made).ok())
            << c.angle << " " << c.twist;
        EXPECT_EQ(made, nullptr);
        const double measured = c.solid ? std::fabs(Volume(wire)) : PreciseArea(wire);
        EXPECT_NEAR(measured, c.expected, c.tolerance * c.expected) << c.angle << " " << c.twist;
        api_del_entity(wire);
    }
}

TEST(KernelSweepAxis, RefusesWhatCannotTurn) {
    BODY* sheet = Sheet(RingSection());
    const SPAposition origin(0, 0, 0);
    EXPECT_EQ(
        api_sw_face_axis(FirstFace(sheet), 1, origin, SPAunit_vector(0, 0, 1), 0.0, 0, 0.0, 2).error_number(),
        KERN_BAD_SIZE);
    sweep_options options;
    BODY* made = nullptr;
    EXPECT_EQ(api_sweep_with_options(sheet, origin, SPAvector(0, 0, 0), &options, made).error_number(),
              KERN_ZERO_VECTOR);
    EXPECT_EQ(Faces(sheet).size(), 1u);
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    EXPECT_FALSE(api_sw_face_axis(FirstFace(box), 1, origin, SPAunit_vector(0, 0, 1), 1.0, 0, 0.0, 2).ok());
    api_del_entity(box);
    api_del_entity(sheet);
}

TEST(KernelSweepWire, FaceAndChainSweepsAlongPaths) {
    // One straight path of 10 through the chain sweep, a bent one through the face-wire sweep.
    BODY* sheet = Sheet(Rectangle());
    BODY* line = Wire({SPAposition(0, 0, 0), SPAposition(0, 0, 10)});
    ENTITY_LIST loops, coedges, pathCoedges;
    ASSERT_TRUE(api_get_coedges(sheet, coedges).ok());
    ASSERT_TRUE(api_get_coedges(line, pathCoedges).ok());
    ASSERT_TRUE(
        api_sw_chain_path(static_cast<COEDGE*>(coedges[0]), 0, static_cast<COEDGE*>(pathCoedges[0]), 0.0)
            .ok());
    EXPECT_NEAR(Volume(sheet), 60, 1e-6);

    BODY* second = Sheet(Rectangle());
    BODY* bent = Wire({SPAposition(0, 0, 0), SPAposition(0, 0, 10), SPAposition(10, 0, 10)});
    ASSERT_TRUE(api_sw_face_wire(FirstFace(second), 0, bent, 0.0, 0).ok());
    EXPECT_NEAR(std::fabs(Volume(second)), 120, 1.0);
    for (BODY* b : {sheet, line, second, bent})
        api_del_entity(b);
}

TEST(KernelSweepWire, ChainsSweepIntoSheets) {
    BODY* circle = Circle(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 1.0);
    BODY* line = Wire({SPAposition(0, 0, 0), SPAposition(0, 0, 10)});
    ASSERT_TRUE(api_sw_chain_wire(Chain(circle), line, 0.0, 0).ok());
    EXPECT_NEAR(PreciseArea(circle), 20 * M_PI, 1e-4);

    BODY* segment = Wire({SPAposition(3, 0, 0), SPAposition(5, 0, 0)});
    ASSERT_TRUE(
        api_sw_chain_axis(Chain(segment), SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 2 * M_PI, 0, 0.0, 0)
            .ok());
    EXPECT_NEAR(PreciseArea(segment), 16 * M_PI, 1e-4);

    BODY* rectangle = Wire(Rectangle());
    ASSERT_TRUE(api_rsw_wire_vec(rectangle, SPAvector(0, 0, 3), nullptr).ok());
    EXPECT_NEAR(PreciseArea(rectangle), 30, 1e-6);
    EXPECT_EQ(Faces(rectangle).size(), 4u);

    // A sheet has no chain; a wire is not swept along itself.
    BODY* sheet = Sheet(Rectangle());
    COEDGE* none = nullptr;
    EXPECT_EQ(api_wire_to_chain(sheet, none).error_number(), KERN_WRONG_TYPE);
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(api_sw_chain_wire(Chain(line), line, 0.0, 0).ok());
    EXPECT_EQ(api_rsw_wire_vec(line, SPAvector(0, 0, 0), nullptr).error_number(), KERN_ZERO_VECTOR);
    for (BODY* b : {circle, line, segment, rectangle, sheet})
        api_del_entity(b);
}

TEST(KernelSheetThicken, ThickensOnOneOrBothSides) {
    struct Case {
        logical both;
        double low, high;
    };
    for (const Case c : {Case{1, -0.25, 0.25}, Case{0, 0.0, 0.5}}) {
        BODY* sheet = Sheet(Rectangle());
        ASSERT_TRUE(
            api_sheet_thicken(sheet, 0.5, c.both, SPAposition(0, 0, 0), SPAposition(0, 0, 0), 1, nullptr)
                .ok());
        EXPECT_NEAR(Volume(sheet), 3, 1e-6);
        const SPAbox box = get_body_box(sheet);
        EXPECT_NEAR(box.low().z(), c.low, 1e-6) << c.both;
        EXPECT_NEAR(box.high().z(), c.high, 1e-6) << c.both;
        api_del_entity(sheet);
    }
    BODY* sheet = Sheet(Rectangle());
    EXPECT_EQ(api_sheet_thicken(sheet, 0.0, 1, SPAposition(0, 0, 0), SPAposition(0, 0, 0)).error_number(),
              KERN_BAD_SIZE);
    BODY* wire = Wire(Rectangle());
    EXPECT_EQ(api_sheet_thicken(wire, 1.0, 1, SPAposition(0, 0, 0), SPAposition(0, 0, 0)).error_number(),
              KERN_EMPTY_BODY);
    api_del_entity(sheet);
    api_del_entity(wire);
}

TEST(KernelSheetThicken, AWallOfFacesMeetingAtCornersIsJoinedThere) {
    // The 2 x 3 rectangle swept 3 high: a perimeter of 10 by 3, 0.1 thick; the faces of the anticlockwise
    // wire face in, so a positive thickness goes inside and loses the four corner squares that the outside
    // gains, and both sides split them.
    struct Case {
        double thickness;
        logical both;
        double volume;
    };
    for (const Case c : {Case{0.1, 0, 3 - 4 * 0.01 * 3}, Case{-0.1, 0, 3 + 4 * 0.01 * 3}, Case{0.1, 1, 3}}) {
        BODY* wall = Wire(Rectangle());
        ASSERT_TRUE(api_rsw_wire_vec(wall, SPAvector(0, 0, 3), nullptr).ok());
        ASSERT_TRUE(api_sheet_thicken(wall, c.thickness, c.both, SPAposition(0, 0, 0), SPAposition(0, 0, 0),
                                      1, nullptr)
                        .ok());
        EXPECT_NEAR(Volume(wall), c.volume, 1e-4) << c.thickness << " " << c.both;
        api_del_entity(wall);
    }
}
