// Shells and offsets of bodies and faces: volumes against their closed forms, face handles that follow
// the moved faces, and refusals that leave the body as it was.
#include "KernelTestSupport.h"

#include "Kernel/Shelling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Passed for both position arguments of every hollow and offset call below.
const SPAposition kO(0, 0, 0);

// The 10 block centred at the origin, faces numbered.
BODY* NumberedCube() {
    // The block spans -5 to 5 on each axis, so the tests find its top with FaceAt(body, 5) and its
    // bottom with FaceAt(body, -5).
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_cuboid(10, 10, 10, body).ok());
    NumberBody(body);
    return body;
}

// The face of the body whose vertices all lie at height z (in the body's geometry); null when none.
FACE* FaceAt(BODY* body, double z) {
    for (ENTITY* face : Faces(body)) {
        // Starts true and is cleared by the first vertex off the height: a side face of the cube
        // has vertices at both -5 and 5, so it matches neither.
        bool all = true;
        std::vector<ENTITY*> vertices = Vertices(face);
        for (ENTITY* v : vertices)
            all = all && std::fabs(static_cast<VERTEX*>(v)->geometry()->coords().z() - z) < 1e-6;
        // A face without vertices leaves the flag true and would match any height, hence the test
        // for an empty list.
        if (all && !vertices.empty())
            return static_cast<FACE*>(face);
    }
    return nullptr;
}

// Compares pointers only and never reads through the face, so it can be asked about a handle whose
// face may be gone.
bool Alive(BODY* body, ENTITY* face) {
    for (ENTITY* f : Faces(body))
        if (f == face)
            return true;
    return false;
}

class ShellingTest : public ::testing::Test {
protected:
    void TearDown() override {
        api_set_int_option("lop_repair_self_int", 0);
        api_set_int_option("lop_check_invert", 0);
    }
};

TEST_F(ShellingTest, HollowingLeavesWallsOfTheThicknessAndKeepsTheOuterFaces) {
    struct Case {
        const char* what;
        double bottomWall; // 0: the common wall
        double volume;
    };
    // With the top open and walls of 1, the cavity is 8 x 8 across and 9 deep, leaving 1000 - 576
    // = 424; a bottom of 2 cuts the depth to 8 and leaves 488.
    const Case cases[] = {
        {"one wall thickness", 0, 1000 - 8 * 8 * 9},
        {"a thicker bottom", 2, 1000 - 8 * 8 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BODY* body = NumberedCube();
        FACE* open[] = {FaceAt(body, 5)};
        FACE* bottom = FaceAt(body, -5);
        ASSERT_TRUE(open[0] && bottom);
        // Read before the call, so that the check afterwards shows the number survived the
        // hollowing on the same face.
        const int bottomId = IdOf(bottom);
        if (c.bottomWall == 0) {
            ASSERT_TRUE(api_hollow_body(body, 1, open, -1.0, kO, kO).ok());
        } else {
            // The two arrays run in parallel: the wall at an index takes the offset at that index
            // in place of the common -1.0.
            FACE* walls[] = {bottom};
            double offsets[] = {-c.bottomWall};
            ASSERT_TRUE(api_hollow_body_specific(body, 1, open, -1.0, 0.0, 1, walls, offsets, 0, nullptr,
                                                 nullptr, kO, kO)
                            .ok());
        }
        EXPECT_NEAR(Volume(body), c.volume, 1e-6);
        EXPECT_EQ(Faces(body).size(), 11u); // five outer, five inner, the rim
        EXPECT_TRUE(Alive(body, bottom));
        EXPECT_EQ(IdOf(bottom), bottomId);
        api_del_entity(body);
    }
}

TEST_F(ShellingTest, WithoutAnOpenFaceTheWallEnclosesACavity) {
    // The sign picks the side: -1 keeps the 10 block as the outside and leaves 1000 - 512 = 488,
    // while 1 keeps it as the cavity inside a 12 block, 1728 - 1000 = 728.
    for (double wall : {-1.0, 1.0}) {
        SCOPED_TRACE(wall);
        BODY* body = NumberedCube();
        ASSERT_TRUE(api_hollow_body(body, 0, nullptr, wall, kO, kO).ok());
        EXPECT_NEAR(Volume(body), wall < 0 ? 1000 - 8 * 8 * 8 : 12 * 12 * 12 - 1000, 1e-6);
        // Six outer faces and six inner ones; with nothing open there is no rim.
        EXPECT_EQ(Faces(body).size(), 12u);
        api_del_entity(body);
    }
}

TEST_F(ShellingTest, AScaledPlacementTakesTheThicknessInModelUnits) {
    BODY* body = nullptr;
    ASSERT_TRUE(api_make_cuboid(5, 5, 5, body).ok());
    // FaceAt reads untransformed coordinates, so the top is at 2.5 here although the scaled block
    // reaches 5.
    FACE* open[] = {FaceAt(body, 2.5)};
    ASSERT_TRUE(api_apply_transf(body, scale_transf(2.0)).ok());
    ASSERT_TRUE(api_hollow_body(body, 1, open, -1.0, kO, kO).ok());
    // Same result as the unscaled 10 block. A thickness taken before scaling would give walls of 2
    // and a volume of 1000 - 6 * 6 * 8 = 712.
    EXPECT_NEAR(Volume(body), 1000 - 8 * 8 * 9, 1e-6);
    api_del_entity(body);
}

TEST_F(ShellingTest, OffsetsMoveFacesAndTheirHandlesFollow) {
    struct Case {
        const char* what;
        bool wholeBody;
        double distance;
        double volume;
        double topAt; // where the top face's handle lies afterwards
    };
    const Case cases[] = {
        {"a block grown by 1 is a 12 block", true, 1, 12 * 12 * 12, 6},
        {"a block shrunk by 1 is an 8 block", true, -1, 8 * 8 * 8, 4},
        {"the top face moved up", false, 2, 1200, 7},
        {"the top face moved down", false, -3, 700, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BODY* body = NumberedCube();
        FACE* top = FaceAt(body, 5);
        const int topId = IdOf(top);
        FACE* faces[] = {top};
        // Only the chosen call runs. Moving just the top by 2 gives 10 * 10 * 12 = 1200 with the
        // top at 7, whereas growing the whole body by 1 puts it at 6.
        ASSERT_TRUE((c.wholeBody ? api_offset_body(body, c.distance, kO, kO)
                                 : api_offset_faces(1, faces, c.distance, kO, kO))
                        .ok());
        EXPECT_NEAR(Volume(body), c.volume, 1e-6);
        EXPECT_EQ(Faces(body).size(), 6u);
        // Fatal on failure, because the number is read through this handle below.
        ASSERT_TRUE(Alive(body, top));
        // Looks the face up by its new height and expects the very same pointer, so a replacement
        // face in the right place would still fail.
        EXPECT_EQ(FaceAt(body, c.topAt), top);
        EXPECT_EQ(IdOf(top), topId);
        api_del_entity(body);
    }
}

TEST_F(ShellingTest, RefusedCallsSayWhyAndLeaveTheBodyAsItWas) {
    BODY* body = NumberedCube();
    BODY* other = NumberedCube();
    FACE* top = FaceAt(body, 5);
    FACE* foreign[] = {FaceAt(other, 5)};
    FACE* own[] = {top};
    struct Case {
        const char* what;
        outcome result;
        err_mess_type expected;
    };
    // The calls run while this array is being filled, one after another on the same body; the loop
    // only compares their stored outcomes.
    const Case cases[] = {
        {"a wall of no thickness", api_hollow_body(body, 1, own, 0.0, kO, kO), KERN_BAD_SIZE},
        {"an open face of another body", api_hollow_body(body, 1, foreign, -1.0, kO, kO), KERN_WRONG_TYPE},
        {"walls outside",
         api_hollow_body_specific(body, 1, own, -1.0, 1.0, 0, nullptr, nullptr, 0, nullptr, nullptr, kO, kO),
         KERN_NOT_AVAILABLE},
        {"a wall list without its offsets",
         api_hollow_body_specific(body, 0, nullptr, -1.0, 0.0, 1, own, nullptr, 0, nullptr, nullptr, kO, kO),
         KERN_NULL_ENTITY},
        {"no faces to offset", api_offset_faces(0, nullptr, 1.0, kO, kO), KERN_EMPTY_LIST},
        {"faces offset by nothing", api_offset_faces(1, own, 0.0, kO, kO), KERN_BAD_SIZE},
        {"a distance that is no number", api_offset_body(body, std::nan(""), kO, kO), KERN_BAD_SIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.error_number(), c.expected);
    }
    // Checked once after all the refusals, so a change made by any of them would show here.
    EXPECT_NEAR(Volume(body), 1000, 1e-6);
    EXPECT_TRUE(Alive(body, top));
    EXPECT_EQ(Faces(body).size(), 6u);
    api_del_entity(body);
    api_del_entity(other);
}

TEST_F(ShellingTest, ASheetIsNotHollowed) {
    BODY* wire = nullptr;
    // The first corner is repeated as the fifth point to close the square, so that it can be
    // covered.
    const SPAposition square[] = {SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(1, 1, 0),
                                  SPAposition(0, 1, 0), SPAposition(0, 0, 0)};
    ASSERT_TRUE(api_make_wire(nullptr, 5, square, wire).ok());
    ENTITY_LIST faces;
    ASSERT_TRUE(api_cover_wires(wire, nullptr, faces).ok());
    // The thickness is not zero, so the refusal comes from the kind of body and not from the size,
    // which would give KERN_BAD_SIZE.
    EXPECT_EQ(api_hollow_body(wire, 0, nullptr, -0.1, kO, kO).error_number(), KERN_WRONG_TYPE);
    api_del_entity(wire);
}

} // namespace
