// Single faces offset into new bare faces: where they land, what stays as it was, and the fit their edges
// keep.
#include "Kernel/OffsetFaces.h"

#include "Kernel/Law.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The face of the body whose box lies highest.
FACE* TopFace(BODY* body) {
    FACE* top = nullptr;
    for (ENTITY* f : Faces(body))
        if (!top || get_face_box(static_cast<FACE*>(f)).low().z() > get_face_box(top).low().z())
            top = static_cast<FACE*>(f);
    return top;
}

TEST(KernelOffsetFace, APlaneMovesAlongItsNormalOnANewFaceAndTheBodyStays) {
    BODY* block = nullptr;
    ASSERT_TRUE(api_make_cuboid(4, 4, 4, block).ok());
    // Placed two up: the offset lands where the face stands in model space.
    ASSERT_TRUE(api_apply_transf(block, translate_transf(SPAvector(0, 0, 2))).ok());
    FACE* top = TopFace(block);
    for (double distance : {1.5, -1.0}) {
        SCOPED_TRACE(distance);
        FACE* offset = nullptr;
        ASSERT_TRUE(api_offset_face(top, distance, offset).ok());
        ASSERT_NE(offset, nullptr);
        EXPECT_NE(offset, top);
        const SPAbox box = get_face_box(offset);
        EXPECT_NEAR(box.low().z(), 4 + distance, 1e-6);
        EXPECT_NEAR(box.high().z(), 4 + distance, 1e-6);
        EXPECT_NEAR(box.high().x() - box.low().x(), 4, 1e-6);
        api_del_entity(offset);
    }
    EXPECT_EQ(Faces(block).size(), 6u);
    EXPECT_NEAR(Volume(block), 64, 1e-6);
    api_del_entity(block);
}

TEST(KernelOffsetFace, ACylinderGrowsByTheDistance) {
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 3), 2, 2, 2, nullptr, cylinder).ok());
    FACE* side = nullptr;
    for (ENTITY* f : Faces(cylinder))
        if (static_cast<FACE*>(f)->geometry()->identity(2) != PLANE_TYPE)
            side = static_cast<FACE*>(f);
    ASSERT_NE(side, nullptr);
    FACE* offset = nullptr;
    ASSERT_TRUE(api_offset_face(side, 0.5, offset).ok());
    EXPECT_NEAR(get_face_box(offset).high().x(), 2.5, 1e-6);
    api_del_entity(offset);
    api_del_entity(cylinder);
}

TEST(KernelOffsetFace, NothingToOffsetOrNoFaceFails) {
    BODY* block = nullptr;
    ASSERT_TRUE(api_make_cuboid(4, 4, 4, block).ok());
    FACE* offset = nullptr;
    EXPECT_FALSE(api_offset_face(TopFace(block), 0, offset).ok());
    EXPECT_FALSE(api_offset_face(TopFace(block), std::nan(""), offset).ok());
    EXPECT_FALSE(api_offset_face(nullptr, 1, offset).ok());
    EXPECT_EQ(offset, nullptr);
    api_del_entity(block);
}

// A sheet rippled sharply enough that an offset of 0.1 leaves gaps of a few thousandths at its edges.
TEST(KernelOffsetFace, ARippledFaceNeedsACoarserFit) {
    law* ripple = nullptr;
    ASSERT_TRUE(api_str_to_law("vec(u,v,0.8*sin(6u)*cos(6v))", &ripple).ok());
    FACE* face = nullptr;
    ASSERT_TRUE(api_face_law(ripple, 0, 1, 0, 1, face).ok());
    ripple->remove();
    const double saved = SPAresfit;
    FACE* offset = nullptr;
    EXPECT_FALSE(api_offset_face(face, 0.1, offset).ok());
    EXPECT_EQ(offset, nullptr);
    SPAresfit = 0.005;
    const outcome coarse = api_offset_face(face, 0.1, offset);
    SPAresfit = saved;
    ASSERT_TRUE(coarse.ok());
    api_del_entity(offset);
    api_del_entity(face);
}

} // namespace
