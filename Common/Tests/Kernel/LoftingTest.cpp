// Lofts through coedge sections: through every section, leaving them freely, along their planes' normals,
// across the faces beside them or along a law, and closing on a point.
#include "Kernel/Lofting.h"

#include "Kernel/Law.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A wire body of the circle of the radius about (0, 0, z), facing +z.
BODY* CircleWire(double radius, double z) {
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_ellipse(SPAposition(0, 0, z), SPAunit_vector(0, 0, 1), SPAvector(radius, 0, 0), 1,
                                  0, 2 * M_PI, edge)
                    .ok());
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_ewire(1, &edge, wire).ok());
    api_del_entity(edge);
    return wire;
}

COEDGE* FirstCoedge(ENTITY* e) {
    ENTITY_LIST coedges;
    EXPECT_TRUE(api_get_coedges(e, coedges).ok());
    return coedges.count() ? static_cast<COEDGE*>(coedges[0]) : nullptr;
}

// Owns the section bodies and the records made of them.
struct Sections {
    ~Sections() {
        for (BODY* b : bodies)
            api_del_entity(b);
    }
    void Add(BODY* body, int orient = 0, double magnitude = 1, law* rule = nullptr) {
        bodies.push_back(body);
        AddCoedge(FirstCoedge(body), orient, magnitude, rule);
    }
    void AddCoedge(COEDGE* coedge, int orient = 0, double magnitude = 1, law* rule = nullptr) {
        coedges.push_back(std::make_unique<COEDGE*>(coedge));
        laws.push_back(std::make_unique<law*>(rule));
        Loft_Connected_Coedge_List record;
        record.n_list = 1;
        record.coedge_list = coedges.back().get();
        record.coedge_orient = orient;
        record.cross_tg_attr = magnitude;
        record.law_list = rule ? laws.back().get() : nullptr;
        records.push_back(record);
    }
    std::vector<BODY*> bodies;
    std::vector<std::unique_ptr<COEDGE*>> coedges;
    std::vector<std::unique_ptr<law*>> laws;
    std::vector<Loft_Connected_Coedge_List> records;
};

BODY* Loft(Sections& s, int perpendicular = 0) {
    BODY* sheet = nullptr;
    const outcome made =
        api_loft_coedges(int(s.records.size()), s.records.data(), sheet, 0, 1, 1, perpendicular, 0, 0, 0);
    EXPECT_TRUE(made.ok()) << made.error_number() << " "
                           << (made.get_error_info() ? made.get_error_info()->detail() : "");
    return sheet;
}

const surface& SurfaceOf(BODY* sheet) {
    return static_cast<FACE*>(Faces(sheet).at(0))->geometry()->equation();
}

// The unit direction in which the loft runs across its sections at the point (from the first section
// towards the last).
SPAvector Across(BODY* sheet, const SPAposition& at) {
    const surface& s = SurfaceOf(sheet);
    SPAposition p;
    SPAvector d[2];
    s.eval(s.param(at), p, d);
    EXPECT_LT((p - at).len(), 1e-3);
    return (1 / d[1].len()) * d[1];
}

double DistanceTo(BODY* sheet, const SPAposition& point) {
    SPAposition closest;
    double distance = 1e9;
    EXPECT_TRUE(api_entity_point_distance(sheet, point, closest, distance).ok());
    return distance;
}

TEST(KernelLoftCoedges, PassesThroughEverySection) {
    Sections s;
    s.Add(CircleWire(1, 0));
    s.Add(CircleWire(2, 1));
    s.Add(CircleWire(1.5, 3));
    BODY* sheet = Loft(s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Faces(sheet).size(), 1u);
    for (double a : {0.0, 1.0, 2.5, 4.0})
        for (auto [r, z] : {std::pair{1.0, 0.0}, {2.0, 1.0}, {1.5, 3.0}})
            EXPECT_LT(DistanceTo(sheet, SPAposition(r * std::cos(a), r * std::sin(a), z)), 1e-4) << r;
    const SPAbox box = get_body_box(sheet);
    EXPECT_NEAR(box.low().z(), 0, 1e-6);
    EXPECT_NEAR(box.high().z(), 3, 1e-6);
    api_del_entity(sheet);
}

TEST(KernelLoftCoedges, OrientedSectionsLeaveAlongTheirPlanesNormals) {
    struct Case {
        int first, last, perpendicular;
        bool firstUp, lastUp;
    };
    const Case cases[] = {
        {1, 0, 0, true, false}, {0, 1, 0, false, true}, {0, 0, 1, true, true}, {0, 0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << c.last << c.perpendicular);
        Sections s;
        s.Add(CircleWire(1, 0), c.first);
        s.Add(CircleWire(2, 1));
        s.Add(CircleWire(1.2, 2), c.last);
        BODY* sheet = Loft(s, c.perpendicular);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(std::fabs(Across(sheet, SPAposition(1, 0, 0)).z()) > 0.9999, c.firstUp);
        EXPECT_EQ(std::fabs(Across(sheet, SPAposition(0, 1.2, 2)).z()) > 0.9999, c.lastUp);
        api_del_entity(sheet);
    }
}

TEST(KernelLoftCoedges, AnOrientedSectionOnAFaceContinuesTheFace) {
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 3), 1, 1, 1, nullptr, cylinder).ok());
    FACE* side = nullptr;
    for (ENTITY* f : Faces(cylinder))
        if (static_cast<FACE*>(f)->geometry()->identity(2) != PLANE_TYPE)
            side = static_cast<FACE*>(f);
    ASSERT_NE(side, nullptr);
    BODY* sideSheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, &side, sideSheet).ok());
    EDGE* top = nullptr;
    for (ENTITY* e : Edges(sideSheet))
        if (get_edge_box(static_cast<EDGE*>(e)).low().z() > 2.9)
            top = static_cast<EDGE*>(e);
    ASSERT_NE(top, nullptr);
    Sections s;
    s.AddCoedge(FirstCoedge(top), 1);
    s.Add(CircleWire(2, 5));
    BODY* sheet = Loft(s);
    ASSERT_NE(sheet, nullptr);
    // Up out of the cylinder's side, as the side itself runs.
    const SPAvector up = Across(sheet, SPAposition(0, 1, 3));
    EXPECT_GT(up.z(), 0.9999);
    api_del_entity(sheet);
    api_del_entity(sideSheet);
    api_del_entity(cylinder);
}

TEST(KernelLoftCoedges, ALawLoftClosesOnItsApex) {
    const SPAposition apex(0, 0, 1);
    BODY* point = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 1, &apex, point).ok());
    law* around = nullptr;
    ASSERT_TRUE(api_str_to_law("vec(cos(t),sin(t),0)", &around).ok());
    const SPAinterval turn(0, 2 * M_PI);
    around->set_domain(&turn, 0);
    Sections s;
    s.Add(CircleWire(2, 0));
    s.Add(point, 0, 1, around);
    BODY* sheet = Loft(s, 1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NEAR(get_body_box(sheet).high().z(), 1, 1e-6);
    const surface& dome = SurfaceOf(sheet);
    const SPAinterval u = dome.param_range_u(SPAbox()), v = dome.param_range_v(SPAbox());
    for (double f : {0.0, 0.3, 0.7}) {
        SPAposition top;
        dome.eval(SPApar_pos(u.start_pt() + f * (u.end_pt() - u.start_pt()), v.end_pt()), top);
        EXPECT_LT((top - apex).len(), 1e-9);
    }
    // Level at the apex, upright at the ring.
    SPAposition near;
    SPAvector d[2];
    dome.eval(SPApar_pos(u.start_pt(), v.end_pt()), near, d);
    EXPECT_LT(std::fabs(d[1].z()), 1e-6 * d[1].len());
    EXPECT_GT(Across(sheet, SPAposition(2, 0, 0)).z(), 0.9999);
    api_del_entity(sheet);
    around->remove();
}

TEST(KernelLoftCoedges, WhatCannotBeLoftedFailsClearly) {
    Sections one;
    one.Add(CircleWire(1, 0));
    BODY* sheet = nullptr;
    EXPECT_EQ(api_loft_coedges(1, one.records.data(), sheet, 0, 1, 1, 0, 0, 0, 0).error_number(),
              KERN_EMPTY_LIST);

    Sections mixed;
    mixed.Add(CircleWire(1, 0));
    EDGE* line = nullptr;
    ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 0, 1), SPAposition(1, 0, 1), line).ok());
    BODY* open = nullptr;
    ASSERT_TRUE(api_make_ewire(1, &line, open).ok());
    api_del_entity(line);
    mixed.Add(open);
    EXPECT_FALSE(api_loft_coedges(2, mixed.records.data(), sheet, 0, 1, 1, 0, 0, 0, 0).ok());

    Sections two;
    two.Add(CircleWire(1, 0));
    two.Add(CircleWire(1, 1));
    EXPECT_EQ(api_loft_coedges(2, two.records.data(), sheet, 0, 1, 1, 0, 0, 0, 1).error_number(),
              KERN_NOT_AVAILABLE);
    skin_options options;
    options.set_solid(0);
    EXPECT_TRUE(api_loft_coedges(2, two.records.data(), 0, nullptr, sheet, &options).ok());
    api_del_entity(sheet);
}

TEST(KernelLoftCoedges, GuidesShapeTheLoftBetweenOpenSections) {
    // Two straight sections joined by a bowed guide at each end: the loft bows out with them.
    auto line = [](const SPAposition& a, const SPAposition& b) {
        EDGE* edge = nullptr;
        EXPECT_TRUE(api_mk_ed_line(a, b, edge).ok());
        BODY* wire = nullptr;
        EXPECT_TRUE(api_make_ewire(1, &edge, wire).ok());
        api_del_entity(edge);
        return wire;
    };
    Sections s;
    s.Add(line(SPAposition(0, 0, 0), SPAposition(2, 0, 0)));
    s.Add(line(SPAposition(0, 0, 2), SPAposition(2, 0, 2)));
    EDGE* guides[2] = {nullptr, nullptr};
    ASSERT_TRUE(
        api_curve_arc_3pt(SPAposition(0, 0, 0), SPAposition(-0.5, 0, 1), SPAposition(0, 0, 2), 0, guides[0])
            .ok());
    ASSERT_TRUE(
        api_curve_arc_3pt(SPAposition(2, 0, 0), SPAposition(2.5, 0, 1), SPAposition(2, 0, 2), 0, guides[1])
            .ok());
    skin_options options;
    BODY* sheet = nullptr;
    const outcome made = api_loft_coedges(2, s.records.data(), 2, guides, sheet, &options);
    ASSERT_TRUE(made.ok()) << made.error_number();
    const SPAbox box = get_body_box(sheet);
    EXPECT_NEAR(box.low().x(), -0.5, 1e-2);
    EXPECT_NEAR(box.high().x(), 2.5, 1e-2);
    api_del_entity(sheet);
    for (EDGE* guide : guides)
        api_del_entity(guide);
}

} // namespace
