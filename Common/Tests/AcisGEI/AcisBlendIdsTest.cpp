// Face ids at an edge and chains of smoothly joined edges, as the blends pick and store them.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>
#include <set>
#include <vector>

namespace {

using AcisBlendIdsTest = AcisTest;

// The body edge whose middle lies nearest the point.
ENTITY* EdgeNear(ENTITY* body, double x, double y) {
    ENTITY* best = nullptr;
    double bestDistance = 1e9;
    for (ENTITY* e : Edges(body)) {
        Vec3 mid{0, 0, 0};
        EXPECT_EQ(AcisEvalEdgeAt(static_cast<EDGE*>(e), 0.5, &mid, nullptr), 1);
        const double d = std::hypot(mid.x - x, mid.y - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

TEST_F(AcisBlendIdsTest, AnEdgeGivesTheIdsOfItsFaces) {
    SolidEntity block;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    AcisAttachBody(&block, box, 0);
    EDGE* edge = static_cast<EDGE*>(Edges(box)[0]);
    ENTITY_LIST faces;
    api_get_faces(edge, faces);
    int32_t first = 0, second = 0;
    ASSERT_EQ(AcisFaceIdsOfEdge(&block, AcisGetId(edge), &first, &second), 1);
    EXPECT_EQ(first, AcisGetId(faces[0]));
    EXPECT_EQ(second, AcisGetId(faces[1]));
    EXPECT_NE(first, second);

    // A sheet's border edge: 0, with its one face's id first.
    SurfaceEntity sheet;
    BODY* single = nullptr;
    FACE* one[1] = {static_cast<FACE*>(Faces(box)[0])};
    ASSERT_TRUE(api_sheet_from_ff(1, one, single).ok());
    AcisAttachBody(&sheet, single, 0);
    first = second = 0;
    EXPECT_EQ(AcisEdgeFaceIds(static_cast<EDGE*>(Edges(single)[0]), &first, &second), 0);
    EXPECT_EQ(first, AcisGetId(Faces(single)[0]));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(AcisFaceIdsOfEdge(&sheet, AcisGetId(Edges(single)[0]), &first, &second), 0);
    EXPECT_EQ(AcisFaceIdsOfEdge(&block, 98765, &first, &second), 0);
}

TEST_F(AcisBlendIdsTest, ASmoothChainAppendsEachIdOnce) {
    // A plate whose outline runs along a line, round a quarter circle and up a line, all tangent, then
    // turns sharply at the other corners.
    std::vector<EDGE*> edges(5, nullptr);
    ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 0, 0), SPAposition(10, 0, 0), edges[0]).ok());
    ASSERT_TRUE(api_mk_ed_ellipse(SPAposition(10, 2, 0), SPAunit_vector(0, 0, 1), SPAvector(0, -2, 0), 1, 0,
                                  kPi / 2, edges[1])
                    .ok());
    ASSERT_TRUE(api_mk_ed_line(SPAposition(12, 2, 0), SPAposition(12, 10, 0), edges[2]).ok());
    ASSERT_TRUE(api_mk_ed_line(SPAposition(12, 10, 0), SPAposition(0, 10, 0), edges[3]).ok());
    ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 10, 0), SPAposition(0, 0, 0), edges[4]).ok());
    BODY* plate = nullptr;
    ASSERT_TRUE(api_make_ewire(5, edges.data(), plate).ok());
    for (EDGE* e : edges)
        api_del_entity(e);
    ENTITY_LIST covered;
    ASSERT_TRUE(api_cover_wires(plate, nullptr, covered).ok());
    SurfaceEntity sheet;
    AcisAttachBody(&sheet, plate, 0);

    const int32_t bottom = AcisGetId(EdgeNear(plate, 5, 0));
    const std::set<int32_t> chain = {bottom, AcisGetId(EdgeNear(plate, 11.4, 0.6)),
                                     AcisGetId(EdgeNear(plate, 12, 6))};
    DynArray ids(sizeof(int32_t), 10);
    ASSERT_EQ(AcisSmoothEdges(&sheet, 0, bottom, &ids), 1);
    ASSERT_EQ(AcisSmoothEdges(&sheet, 0, AcisGetId(EdgeNear(plate, 12, 6)), &ids), 1);
    ASSERT_EQ(ids.GetCount(), 3);
    std::set<int32_t> got;
    for (int i = 0; i < ids.GetCount(); ++i)
        got.insert(*static_cast<int32_t*>(ids.At(i)));
    EXPECT_EQ(got, chain);

    // The top edge meets its neighbours at right angles: a chain of itself alone.
    DynArray alone(sizeof(int32_t), 10);
    ASSERT_EQ(AcisSmoothEdges(&sheet, 0, AcisGetId(EdgeNear(plate, 6, 10)), &alone), 1);
    EXPECT_EQ(alone.GetCount(), 1);
    // No array, no drawing: only whether the chain exists.
    EXPECT_EQ(AcisSmoothEdges(&sheet, 0, bottom, nullptr), 1);
    EXPECT_EQ(AcisSmoothEdges(&sheet, 0, 98765, nullptr), 0);
}

} // namespace
