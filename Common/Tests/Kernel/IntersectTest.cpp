// Where a curve meets a face, and cleaning the wire bodies that sections give.
#include "Kernel/Intersect.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The points where a line meets each face of a 2 x 2 x 2 block placed (by its transform) about
// (10, 0, 0), face by face.
std::vector<SPAposition> LineThroughPlacedBlock(const SPAposition& from, const SPAposition& to) {
    BODY* block = Box(2, 2, 2, SPAvector(10, 0, 0));
    EDGE* line = nullptr;
    EXPECT_TRUE(api_mk_ed_line(from, to, line).ok());
    std::vector<SPAposition> points;
    for (ENTITY* face : Faces(block)) {
        ENTITY_LIST hits;
        EXPECT_TRUE(api_edfa_int(line, static_cast<FACE*>(face), hits).ok());
        for (int i = 0; i < hits.count(); ++i) {
            EXPECT_EQ(hits[i]->identity(1), VERTEX_TYPE);
            points.push_back(static_cast<VERTEX*>(hits[i])->geometry()->coords());
            EXPECT_TRUE(api_del_entity(hits[i]).ok());
        }
    }
    api_del_entity(line);
    api_del_entity(block);
    return points;
}

TEST(IntersectTest, ACurveMeetsTheFacesOfAPlacedBodyWithinTheEdge) {
    struct Case {
        const char* name;
        SPAposition from, to;
        std::vector<double> xs; // the hits' x, all on the line y = z = 0
    };
    const Case cases[] = {
        {"right through", {5, 0, 0}, {15, 0, 0}, {9, 11}},
        {"ending inside", {5, 0, 0}, {10, 0, 0}, {9}},
        {"stopping short", {5, 0, 0}, {8, 0, 0}, {}},
        // Where the block would be without its placement: nothing there.
        {"at the unplaced block", {-5, 0, 0}, {5, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SPAposition> points = LineThroughPlacedBlock(c.from, c.to);
        ASSERT_EQ(points.size(), c.xs.size());
        std::vector<double> xs;
        for (const SPAposition& p : points) {
            xs.push_back(p.x());
            EXPECT_NEAR(p.y(), 0, 1e-7);
            EXPECT_NEAR(p.z(), 0, 1e-7);
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-7);
    }
}

TEST(IntersectTest, WrongArgumentsAreRefused) {
    BODY* block = Box(2, 2, 2, SPAvector(0, 0, 0));
    FACE* face = static_cast<FACE*>(Faces(block)[0]);
    EDGE* edge = static_cast<EDGE*>(Edges(block)[0]);
    ENTITY_LIST hits;
    EXPECT_FALSE(api_edfa_int(nullptr, face, hits).ok());
    EXPECT_FALSE(api_edfa_int(edge, nullptr, hits).ok());
    EXPECT_FALSE(api_edfa_int(reinterpret_cast<EDGE*>(face), face, hits).ok());
    EXPECT_EQ(hits.count(), 0);
    EXPECT_FALSE(api_clean_wire(nullptr).ok());
    api_del_entity(block);
}

TEST(IntersectTest, CleaningAWireJoinsEdgesOnOneLine) {
    const SPAposition points[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    BODY* wire = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 4, points, wire).ok());
    ASSERT_EQ(Edges(wire).size(), 3u);
    ASSERT_TRUE(api_clean_wire(wire).ok());
    EXPECT_EQ(Edges(wire).size(), 2u);
    api_del_entity(wire);
}

} // namespace
