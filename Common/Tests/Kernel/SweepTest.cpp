// Wires through points, covers of planar wires, reversal and straight sweeps with a draft.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A closed square of side 2 about the origin in the plane z = 0, counter-clockwise seen from +z.
BODY* SquareWire(bool clockwise = false) {
    std::vector<SPAposition> points = {SPAposition(-1, -1, 0), SPAposition(1, -1, 0), SPAposition(1, 1, 0),
                                       SPAposition(-1, 1, 0), SPAposition(-1, -1, 0)};
    if (clockwise)
        std::swap(points[1], points[3]);
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, static_cast<int>(points.size()), points.data(), wire).ok());
    return wire;
}

FACE* Cover(BODY* wire) {
    ENTITY_LIST faces;
    EXPECT_TRUE(api_cover_wires(wire, nullptr, faces).ok());
    EXPECT_EQ(faces.count(), 1);
    return faces.count() ? static_cast<FACE*>(faces[0]) : nullptr;
}

TEST(KernelSweep, AClosedWireIsCoveredInPlaceWithItsEdgesKept) {
    BODY* wire = SquareWire();
    std::vector<ENTITY*> edges = Edges(wire);
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(Vertices(wire).size(), 4u); // the last point closed it on the first vertex
    FACE* face = Cover(wire);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(Edges(wire), edges);
    EXPECT_EQ(face->geometry()->identity(2), PLANE_TYPE);
    EXPECT_NEAR(planar_face_normal(face).z(), 1, 1e-12);
    double area = 0, accuracy = 0;
    ASSERT_TRUE(api_ent_area(wire, 0.001, area, accuracy).ok());
    EXPECT_NEAR(area, 4, 1e-9);

    ASSERT_TRUE(api_reverse_face(face).ok());
    EXPECT_FALSE(face->is_dead());
    EXPECT_NEAR(planar_face_normal(face).z(), -1, 1e-12);
    api_del_entity(wire);
}

TEST(KernelSweep, OpenOrBentWiresAreNotCovered) {
    const SPAposition open[] = {SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(1, 1, 0)};
    const SPAposition bent[] = {SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(1, 1, 0),
                                SPAposition(0, 1, 1), SPAposition(0, 0, 0)};
    for (const auto& [points, count] : {std::pair{open, 3}, std::pair{bent, 5}}) {
        BODY* wire = nullptr;
        ASSERT_TRUE(api_make_wire(nullptr, count, points, wire).ok());
        const std::vector<ENTITY*> edges = Edges(wire);
        ENTITY_LIST faces;
        EXPECT_EQ(api_cover_wires(wire, nullptr, faces).error_number(), KERN_COVER_FAILED);
        EXPECT_EQ(faces.count(), 0);
        EXPECT_EQ(Edges(wire), edges);
        api_del_entity(wire);
    }
    BODY* none = nullptr;
    const SPAposition same[] = {SPAposition(0, 0, 0), SPAposition(0, 0, 0)};
    EXPECT_FALSE(api_make_wire(nullptr, 2, same, none).ok());
    EXPECT_EQ(none, nullptr);
}

// Volumes of a square of side 2 swept 3 along z, and with a draft of atan(1/6): the outline grows or
// shrinks by 0.5 on each side over the height, a frustum of sides 2 and 3 (or 1).
TEST(KernelSweep, SweptSquareHasThePrismOrFrustumVolume) {
    auto frustum = [](double a, double b, double h) { return h / 3 * (a * a + b * b + a * b); };
    const double draft = std::atan(1.0 / 6);
    struct Case {
        const char* name;
        bool clockwise;
        SPAvector path;
        double draft;
        double volume;
    };
    const Case cases[] = {
        {"prism along the normal", false, SPAvector(0, 0, 3), 0, 12},
        {"prism against the normal", false, SPAvector(0, 0, -3), 0, 12},
        {"drafted along the normal widens", false, SPAvector(0, 0, 3), draft, frustum(2, 3, 3)},
        {"negative draft along the normal narrows", false, SPAvector(0, 0, 3), -draft, frustum(2, 1, 3)},
        {"drafted against the normal narrows", true, SPAvector(0, 0, 3), draft, frustum(2, 1, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* body = SquareWire(c.clockwise);
        FACE* face = Cover(body);
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(api_sw_face_vec(face, 0, c.path, c.draft, 2).ok());
        double volume = Volume(body);
        // A sweep against the face's normal may come out inside out; turning it round mends that.
        if (volume < 0) {
            ASSERT_TRUE(api_reverse_body(body).ok());
            volume = Volume(body);
        }
        EXPECT_NEAR(volume, c.volume, 1e-6);
        EXPECT_EQ(Faces(body).size(), 6u);
        if (c.draft == 0) {
            EXPECT_FALSE(face->is_dead());
        }
        api_del_entity(body);
    }
}

TEST(KernelSweep, BadSweepsChangeNothing) {
    BODY* body = SquareWire();
    FACE* face = Cover(body);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(api_sw_face_vec(face, 0, SPAvector(0, 0, 0), 0, 2).error_number(), KERN_ZERO_VECTOR);
    EXPECT_EQ(api_sw_face_vec(face, 0, SPAvector(0, 0, 1), M_PI / 2, 2).error_number(), KERN_BAD_SIZE);
    // Shrinking by more than the outline holds leaves nothing to sweep to.
    EXPECT_FALSE(api_sw_face_vec(face, 0, SPAvector(0, 0, 3), -std::atan(1.0), 2).ok());
    EXPECT_EQ(Faces(body).size(), 1u);
    EXPECT_FALSE(face->is_dead());
    api_del_entity(body);

    // A face of a several-face sheet is not swept on its own.
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    FACE* two[] = {static_cast<FACE*>(Faces(box)[0]), static_cast<FACE*>(Faces(box)[1])};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(2, two, sheet).ok());
    EXPECT_EQ(
        api_sw_face_vec(static_cast<FACE*>(Faces(sheet)[0]), 0, SPAvector(0, 0, 1), 0, 2).error_number(),
        KERN_NOT_AVAILABLE);
    EXPECT_EQ(Faces(sheet).size(), 2u);
    api_del_entity(sheet);
    api_del_entity(box);
}

} // namespace

namespace {

TEST(KernelCheck, SoundBodyLogsNoErrorAndAFaultyOneIsListed) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 2, 3, box).ok());
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    ENTITY_LIST problems;
    ASSERT_TRUE(api_check_entity(box, &problems, log).ok());
    EXPECT_EQ(problems.count(), 0);
    std::rewind(log);
    char line[512];
    while (std::fgets(line, sizeof line, log))
        EXPECT_EQ(std::strstr(line, "rror"), nullptr) << line;
    std::fclose(log);
    api_del_entity(box);

    // A wire through a bow tie crosses itself; covered, its face is not sound.
    const SPAposition bow[] = {SPAposition(0, 0, 0), SPAposition(2, 2, 0), SPAposition(2, 0, 0),
                               SPAposition(0, 2, 0), SPAposition(0, 0, 0)};
    BODY* wire = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 5, bow, wire).ok());
    ENTITY_LIST faces;
    ASSERT_TRUE(api_cover_wires(wire, nullptr, faces).ok());
    ASSERT_TRUE(api_check_entity(wire, &problems, nullptr).ok());
    EXPECT_GT(problems.count(), 0);
    api_del_entity(wire);
}

} // namespace
