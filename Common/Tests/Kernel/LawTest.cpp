// Laws from text, faces from laws, a closed solid stitched from two law faces, and curve laws as bend paths.
#include "Kernel/Law.h"

#include "Kernel/CurveOps.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

TEST(KernelLaw, TextsEvaluate) {
    struct Case {
        const char* text;
        double u, v, expected;
    };
    const Case cases[] = {
        {"2sin(v)", 0, M_PI / 2, 2}, {"1+2*3", 0, 0, 7},          {"-u^2", 3, 0, -9},
        {"2^3^2", 0, 0, 512},        {"(u+v)/2", 3, 5, 4},        {"x*y", 2, 3, 6},
        {"3cos(u)*cos(v)", 0, 0, 3}, {"sqrt(abs(-16))", 0, 0, 4}, {"2pi", 0, 0, 2 * M_PI},
        {"cos(t)", M_PI, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        law* l = nullptr;
        ASSERT_TRUE(api_str_to_law(c.text, &l).ok());
        double x[2] = {c.u, c.v}, out = 0;
        l->evaluate(x, &out);
        EXPECT_NEAR(out, c.expected, 1e-12);
        l->remove();
    }
}

TEST(KernelLaw, ADomainIsKeptUntilCleared) {
    law* l = nullptr;
    ASSERT_TRUE(api_str_to_law("vec(cos(t),sin(t),0)", &l).ok());
    EXPECT_EQ(l->domain(), nullptr);
    const SPAinterval turn(0, 2 * M_PI);
    l->set_domain(&turn, 0);
    ASSERT_NE(l->domain(), nullptr);
    EXPECT_DOUBLE_EQ(l->domain()->end_pt(), 2 * M_PI);
    const SPAinterval none;
    l->set_domain(&none, 0);
    EXPECT_EQ(l->domain(), nullptr);
    l->remove();
}

TEST(KernelLaw, BadTextsAreRefused) {
    for (const char* text : {"", "sin(", "2+", "foo(u)", "vec(1,2)", "u)", "sin(1,2)", "((((u"}) {
        SCOPED_TRACE(text);
        law* l = reinterpret_cast<law*>(1);
        EXPECT_EQ(api_str_to_law(text, &l).error_number(), KERN_BAD_SIZE);
        EXPECT_EQ(l, nullptr);
    }
    for (std::string deep : {std::string(100000, '('), std::string(100000, '-') + "u"}) {
        law* l = nullptr;
        EXPECT_EQ(api_str_to_law(deep.c_str(), &l).error_number(), KERN_BAD_SIZE);
    }
}

TEST(KernelLaw, EllipsoidFromTwoLawHalvesIsAClosedSolid) {
    const double a = 1, b = 2, c = 3;
    char text[200];
    std::snprintf(text, sizeof text, "vec(%lfsin(v),%lfcos(u)*cos(v),%lfsin(u)*cos(v))", a, b, c);
    law* l = nullptr;
    ASSERT_TRUE(api_str_to_law(text, &l).ok());
    FACE* upper = nullptr;
    FACE* lower = nullptr;
    ASSERT_TRUE(api_face_law(l, 0, 6.283185307179586, 0, 1.5707963267948966, upper).ok());
    ASSERT_TRUE(api_face_law(l, 0, 6.283185307179586, 0, -1.5707963267948966, lower).ok());
    l->remove();
    BODY* top = nullptr;
    BODY* bottom = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, &upper, top).ok());
    ASSERT_TRUE(api_sheet_from_ff(1, &lower, bottom).ok());
    api_del_entity(upper);
    api_del_entity(lower);
    ASSERT_TRUE(api_stitch(top, bottom, 0).ok());
    EXPECT_NEAR(Volume(top), 4.0 / 3 * M_PI * a * b * c, 4.0 / 3 * M_PI * a * b * c * 1e-3);
    SPAbox box = get_body_box(top, nullptr, 1);
    EXPECT_NEAR(box.high().x() - box.low().x(), 2 * a, 1e-2);
    EXPECT_NEAR(box.high().y() - box.low().y(), 2 * b, 1e-2);
    EXPECT_NEAR(box.high().z() - box.low().z(), 2 * c, 1e-2);
    EXPECT_EQ(Faces(top).size(), 2u);
    api_del_entity(top);
}

// Points along the body's first edge at the fractions.
std::vector<SPAposition> EdgePoints(BODY* body, std::initializer_list<double> fractions) {
    std::vector<SPAposition> points;
    const std::vector<ENTITY*> edges = Edges(body);
    if (edges.empty())
        return points;
    auto* edge = static_cast<EDGE*>(edges.front());
    const curve& c = edge->geometry()->equation();
    const double a = edge->start_param(), b = edge->end_param();
    for (double f : fractions)
        points.push_back(c.eval_position(a + (b - a) * f));
    return points;
}

// A wire laid along a curve law: the straight wire one unit off the neutral line up the z axis, bent along
// a path twice as long up the x axis, lies one unit below it and twice as long. A law of a text is not a
// path: the bend is refused and the wire stays.
TEST(KernelLaw, AWireBendsAlongACurveLawOnly) {
    EDGE* pathEdge = nullptr;
    ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 0, 0), SPAposition(10, 0, 0), pathEdge).ok());
    auto* data =
        new curve_law_data(pathEdge->geometry()->equation(), pathEdge->start_param(), pathEdge->end_param());
    auto* path = new curve_law(data);
    data->remove();
    double x[2] = {pathEdge->start_param(), 0}, at[3] = {0, 0, 0};
    path->evaluate(x, at);
    EXPECT_NEAR(at[0], 0, 1e-12);

    EDGE* line = nullptr;
    ASSERT_TRUE(api_mk_ed_line(SPAposition(1, 0, 0), SPAposition(1, 0, 5), line).ok());
    BODY* wire = nullptr;
    EDGE* edges[1] = {line};
    ASSERT_TRUE(api_make_ewire(1, edges, wire).ok());

    law* text = nullptr;
    ASSERT_TRUE(api_str_to_law("vec(u,0,0)", &text).ok());
    EXPECT_FALSE(
        api_bend_to_curve_entity(wire, SPAposition(0, 0, 0), SPAposition(0, 0, 5), SPAvector(0, 1, 0), text)
            .ok());
    EXPECT_NEAR(EdgePoints(wire, {1.0}).front().z(), 5, 1e-9) << "the refused bend changed the wire";

    ASSERT_TRUE(
        api_bend_to_curve_entity(wire, SPAposition(0, 0, 0), SPAposition(0, 0, 5), SPAvector(0, 1, 0), path)
            .ok());
    const std::vector<SPAposition> bent = EdgePoints(wire, {0.0, 0.5, 1.0});
    ASSERT_EQ(bent.size(), 3u);
    const double expectedX[3] = {0, 5, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(bent[size_t(i)].x(), expectedX[i], 1e-6) << i;
        EXPECT_NEAR(bent[size_t(i)].y(), 0, 1e-6) << i;
        EXPECT_NEAR(bent[size_t(i)].z(), -1, 1e-6) << i;
    }
    text->remove();
    path->remove();
    api_del_entity(wire);
    api_del_entity(line);
    api_del_entity(pathEdge);
}

} // namespace
