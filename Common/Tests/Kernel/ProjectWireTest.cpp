// Wires projected onto a planar sheet are imprinted on it: a closed shadow splits its face, an open one lies
// in it, and what falls off the sheet is dropped.
#include "KernelTestSupport.h"

#include "Kernel/CurveOps.h"
#include "Kernel/FaceOps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The 10 x 10 square sheet about the origin in z = 0.
BODY* SquareSheet() {
    const SPAposition points[] = {SPAposition(-5, -5, 0), SPAposition(5, -5, 0), SPAposition(5, 5, 0),
                                  SPAposition(-5, 5, 0), SPAposition(-5, -5, 0)};
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, 5, points, sheet).ok());
    ENTITY_LIST faces;
    EXPECT_TRUE(api_cover_wires(sheet, nullptr, faces).ok());
    return sheet;
}

} // namespace

TEST(KernelProjectWire, ShadowsAreImprintedOnTheSheet) {
    struct Case {
        const char* name;
        std::vector<SPAposition> wire; // lifted 3 above the sheet
        size_t faces, edges;
        double firstArea; // of the one face, when the shadow splits nothing
    } cases[] = {
        // A closed 2 x 2 square splits the sheet into it and the ring around it.
        {"closed", {{0, 0, 3}, {2, 0, 3}, {2, 2, 3}, {0, 2, 3}, {0, 0, 3}}, 2, 8, 0},
        // An open line lies in the face, which stays whole.
        {"open", {{-1, 0, 3}, {1, 0, 3}}, 1, 5, 100},
        // Half of this line hangs off the sheet: the half over it stays, reaching the border and splitting
        // its edge there, without cutting the face in two.
        {"half off", {{0, 1, 3}, {9, 1, 3}}, 1, 6, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* sheet = SquareSheet();
        BODY* wire = nullptr;
        ASSERT_TRUE(api_make_wire(nullptr, int(c.wire.size()), c.wire.data(), wire).ok());
        ASSERT_TRUE(api_project_wire(wire, sheet, SPAunit_vector(0, 0, -1), 10).ok());
        const std::vector<ENTITY*> faces = Faces(sheet);
        EXPECT_EQ(faces.size(), c.faces);
        EXPECT_EQ(Edges(sheet).size(), c.edges);
        double total = 0;
        for (ENTITY* f : faces)
            total += Area(f);
        EXPECT_NEAR(total, 100, 1e-6);
        if (c.faces == 1) {
            EXPECT_NEAR(Area(faces[0]), c.firstArea, 1e-6);
        }
        api_del_entity(wire);
        api_del_entity(sheet);
    }
}
