// Laws from text, faces from laws, and a closed solid stitched from two law faces.
#include "Kernel/Law.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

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

} // namespace
