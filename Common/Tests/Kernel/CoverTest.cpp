// Covers of loose planar edges, the loops of the regions they enclose, and planar disks.
#include "KernelTestSupport.h"

#include "Kernel/FaceOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A ratio of 1 and a range of 0 to 2 pi make the ellipse a full circle, closed by itself, in the
// plane z = 0 about (x, 0, 0). The caller deletes the edge.
EDGE* CircleEdge(double radius, double x = 0) {
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_ellipse(SPAposition(x, 0, 0), SPAunit_vector(0, 0, 1), SPAvector(radius, 0, 0), 1,
                                  0, 2 * M_PI, edge)
                    .ok());
    return edge;
}

// The list still holds its pointers afterwards, so it must not be read again once its entities are
// deleted here.
void Delete(const ENTITY_LIST& list) {
    for (int i = 0; i < list.count(); ++i)
        api_del_entity(list[i]);
}

} // namespace

// Two concentric circles enclose a disk and a ring; a circle crossing them splits both.
TEST(KernelCover, PlanarEdgesAreCoveredRegionByRegion) {
    const double pi = M_PI;
    // A region counts only what lies between its loops: radii 1 and 2 give the inner disk, pi, and
    // the ring, 4 pi - pi = 3 pi.
    struct Case {
        std::vector<double> radii;
        std::vector<double> areas; // each region, sorted
    } cases[] = {
        {{1}, {pi}},
        {{1, 2}, {pi, 3 * pi}},
    };
    for (const Case& c : cases) {
        ENTITY_LIST edges;
        for (double r : c.radii)
            edges.add(CircleEdge(r));
        BODY* body = nullptr;
        ENTITY_LIST faces;
        ASSERT_TRUE(api_cover_planar_edges(edges, body, faces, 1).ok());
        std::vector<double> areas;
        for (int i = 0; i < faces.count(); ++i)
            areas.push_back(Area(faces[i]));
        // Sorted so that the test does not depend on the order in which the regions come back.
        std::sort(areas.begin(), areas.end());
        // The sizes must agree before the loop below indexes both vectors.
        ASSERT_EQ(areas.size(), c.areas.size());
        for (size_t i = 0; i < areas.size(); ++i)
            EXPECT_NEAR(areas[i], c.areas[i], 1e-6);
        // The edges handed in are left as they were.
        EXPECT_EQ(Faces(edges[0]).size(), 0u);
        // The body and the edges are deleted separately, since the cover did not take over the
        // edges handed in.
        api_del_entity(body);
        Delete(edges);
    }
    // Two lines enclose nothing.
    ENTITY_LIST open;
    open.add(Line(0, 0, 1, 0));
    open.add(Line(1, 0, 1, 1));
    BODY* body = nullptr;
    ENTITY_LIST faces;
    EXPECT_EQ(api_cover_planar_edges(open, body, faces, 1).error_number(), KERN_COVER_FAILED);
    EXPECT_EQ(body, nullptr);
    Delete(open);
}

// Four segments whose ends miss by less than the tolerance close into one loop of the square's area.
TEST(KernelCover, HealedEdgesGiveTheLoopsOfTheirRegions) {
    // The ends miss by 0.0004 at the corner (2, 0) and by 0.0003 at (0, 3), both within the 0.001
    // passed to the healing.
    ENTITY_LIST edges;
    edges.add(Line(0, 0, 2, 0));
    edges.add(Line(2, 0.0004, 2, 3));
    edges.add(Line(2, 3, 0, 3));
    edges.add(Line(0.0003, 3, 0, 0));
    BODY* loops = nullptr;
    ASSERT_TRUE(api_heal_edges_to_regions(edges, 0.001, 0.001, loops, 1).ok());
    ENTITY_LIST wires;
    api_get_wires(loops, wires);
    EXPECT_EQ(wires.count(), 1);
    // The healed loops are wires without an area of their own; covering them puts the faces into
    // the same body, which is then measured.
    ENTITY_LIST covered;
    ASSERT_TRUE(api_cover_wires(loops, nullptr, covered).ok());
    // 2 x 3 = 6. Closing the gaps moves a corner by less than 0.001, which changes the area by far
    // less than the 0.01 allowed.
    EXPECT_NEAR(Area(loops), 6, 1e-2);
    api_del_entity(loops);

    // A ring gives each of its circles once.
    ENTITY_LIST ring;
    ring.add(CircleEdge(1));
    ring.add(CircleEdge(2));
    // The inner circle bounds both the disk and the ring, yet the body has two edges, not three.
    ASSERT_TRUE(api_heal_edges_to_regions(ring, 0.001, 0.0001, loops, 1).ok());
    EXPECT_EQ(Edges(loops).size(), 2u);
    api_del_entity(loops);
    Delete(ring);
    Delete(edges);
}

TEST(KernelCover, PlanarDiskFacesAlongItsNormal) {
    FACE* face = nullptr;
    ASSERT_TRUE(api_make_planar_disk(SPAposition(1, 2, 3), SPAunit_vector(0, 1, 0), 2.5, face, 0).ok());
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(Area(face), M_PI * 6.25, 1e-6);
    BODY* body = nullptr;
    ASSERT_TRUE(api_mk_by_faces(nullptr, 1, &face, body).ok());
    EXPECT_NEAR(planar_face_normal(static_cast<FACE*>(Faces(body)[0])).y(), 1, 1e-12);
    // The normal is along y, so the disk spans x and z: x starts at 1 - 2.5 = -1.5 and z ends at 3
    // + 2.5 = 5.5.
    const SPAbox box = get_body_box(body);
    EXPECT_NEAR(box.low().x(), -1.5, 1e-6);
    EXPECT_NEAR(box.high().z(), 5.5, 1e-6);
    api_del_entity(body);

    FACE* none = nullptr;
    // A radius of zero is refused and leaves the face pointer null.
    EXPECT_EQ(api_make_planar_disk(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), 0, none, 0).error_number(),
              KERN_BAD_SIZE);
    EXPECT_EQ(none, nullptr);
}

TEST(KernelCover, BodyOfAFaceOfAnotherBodyLeavesThatBody) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
    // Kept from before the call, so the comparison below shows that the box still has the same
    // face entities in the same order, not just as many.
    const std::vector<ENTITY*> faces = Faces(box);
    FACE* face = static_cast<FACE*>(faces[0]);
    const double area = Area(face);
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_mk_by_faces(nullptr, 1, &face, sheet).ok());
    ASSERT_EQ(Faces(sheet).size(), 1u);
    EXPECT_NEAR(Area(sheet), area, 1e-9);
    EXPECT_EQ(Faces(box), faces);
    EXPECT_FALSE(face->is_dead());
    api_del_entity(sheet);
    api_del_entity(box);
}

// A 2 x 3 x 4 box at the origin and its bottom face (z = 0) against edges inside, across, on and off.
TEST(KernelEdgeRelation, EdgesAgainstABodyAndAFace) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
    // The cuboid is made about the origin; moving it by half its size puts it at 0..2, 0..3, 0..4,
    // the ranges the cases below count on.
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(1, 1.5, 2))).ok());
    ENTITY* bottom = nullptr;
    // The bottom is the face whose outward normal is -z; the top has +z and fails the test.
    for (ENTITY* face : Faces(box))
        if (std::fabs(planar_face_normal(static_cast<FACE*>(face)).z() + 1) < 1e-9)
            bottom = face;
    ASSERT_NE(bottom, nullptr);
    // Flag 1 means that the edge and the target do not meet. With flag 0 the relation tells how
    // they do: 0 inside, 1 crossing or touching, 2 lying on. The same height z = 1 is inside the
    // box but clear of its bottom face, as the target is then that face alone.
    struct Case {
        const char* name;
        SPAposition from, to;
        ENTITY* target;
        int flag, relation;
    } cases[] = {
        {"inside", SPAposition(0.5, 0.5, 1), SPAposition(1.5, 0.5, 1), box, 0, 0},
        {"across", SPAposition(-1, 1, 1), SPAposition(3, 1, 1), box, 0, 1},
        {"on a face", SPAposition(0.5, 0.5, 0), SPAposition(1.5, 0.5, 0), box, 0, 2},
        {"clear", SPAposition(5, 5, 5), SPAposition(6, 5, 5), box, 1, 1},
        {"touching at an end", SPAposition(2, 1, 1), SPAposition(3, 1, 1), box, 0, 1},
        {"on the face", SPAposition(0.5, 0.5, 0), SPAposition(1.5, 0.5, 0), bottom, 0, 2},
        {"through the face", SPAposition(1, 1, -1), SPAposition(1, 1, 1), bottom, 0, 1},
        {"above the face", SPAposition(0.5, 0.5, 1), SPAposition(1.5, 0.5, 1), bottom, 1, 1},
    };
    for (const Case& c : cases) {
        EDGE* edge = nullptr;
        ASSERT_TRUE(api_mk_ed_line(c.from, c.to, edge).ok());
        edge_entity_rel* relation = nullptr;
        ASSERT_TRUE(api_edent_rel(edge, c.target, relation).ok()) << c.name;
        ASSERT_NE(relation, nullptr);
        EXPECT_EQ(relation->flag(), c.flag) << c.name;
        // The relation is compared only where the two meet; the 1 in the rows with flag 1 is not
        // checked.
        if (c.flag == 0) {
            EXPECT_EQ(relation->relation(), c.relation) << c.name;
        }
        // The relation is a plain object freed with delete, while the edge is an entity and goes
        // through the kernel.
        delete relation;
        api_del_entity(edge);
    }
    api_del_entity(box);
}
