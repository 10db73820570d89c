// Geometry building in healing: faces the check finds sound are left as they are, and a face that is not
// sound still has its geometry built.
#include "KernelTestSupport.h"

#include "Kernel/Healing.h"
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <gp_Pln.hxx>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The problems the kernel's check lists for the body, and whether its log names an error.
int Problems(BODY* body, bool* logged) {
    std::FILE* log = std::tmpfile();
    EXPECT_NE(log, nullptr);
    ENTITY_LIST problems;
    EXPECT_TRUE(api_check_entity(body, &problems, log).ok());
    std::rewind(log);
    std::string text;
    char line[512];
    while (std::fgets(line, sizeof line, log))
        text += line;
    std::fclose(log);
    *logged = text.find("Error") != std::string::npos;
    return problems.count();
}

// A unit square on the plane z = 0 whose last side stops short of its first corner: a gap well inside the
// step's largest tolerance, which the geometry has to close.
BODY* SquareWithGap(double gap) {
    BRepBuilderAPI_MakePolygon outline(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0));
    outline.Add(gp_Pnt(0, gap, 0));
    return NewBody(BRepBuilderAPI_MakeFace(gp_Pln(), outline.Wire(), Standard_True).Face());
}

TEST(KernelHealingGeometry, AFaceTheCheckFindsUnsoundStillHasItsGeometryBuilt) {
    hh_set_geombuild_opt_callback(nullptr);
    struct Case {
        double gap;
        bool sound;
    };
    for (const Case& c : {Case{0, true}, Case{0.005, false}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap);
        BODY* body = SquareWithGap(c.gap);
        ASSERT_NE(body, nullptr);
        bool logged = false;
        // The check names the faulty parts of an unsound body, and nothing of a sound one.
        if (c.sound) {
            EXPECT_EQ(Problems(body, &logged), 0);
            EXPECT_FALSE(logged);
        } else {
            EXPECT_GT(Problems(body, &logged), 0);
            EXPECT_TRUE(logged);
        }
        ENTITY* face = Faces(body).at(0);
        ASSERT_TRUE(api_hh_init_body_for_healing(body).ok());
        ASSERT_TRUE(api_hh_geombuild_auto(body).ok());
        ASSERT_TRUE(api_hh_end_body_for_healing(body).ok());
        EXPECT_EQ(Problems(body, &logged), 0);
        EXPECT_FALSE(logged);
        ASSERT_EQ(Faces(body).size(), 1u);
        EXPECT_EQ(Faces(body)[0], face);
        api_del_entity(body);
    }
}

// Bodies given up to the join are taken as they are, not copied; two that share their face are joined with
// the face once for each, each keeping its id.
TEST(KernelHealingGeometry, SpentBodiesJoinWithAPartOfTheirOwnForEach) {
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(testing::Message() << "shared " << shared);
        BODY* first = SquareWithGap(0);
        BODY* second = shared ? NewBody(Data(first).shape) : SquareWithGap(0);
        new TestId(Faces(first).at(0), 1);
        new TestId(Faces(second).at(0), 2);
        ENTITY_LIST spent;
        spent.add(first);
        spent.add(second);
        BODY* joined = nullptr;
        API_BEGIN
        hh_make_single_body_of_spent(spent, joined);
        API_END
        ASSERT_TRUE(result.ok());
        ASSERT_NE(joined, nullptr);
        EXPECT_EQ(Ids(Faces(joined)), (std::vector<int>{1, 2}));
        EXPECT_EQ(Edges(joined).size(), 8u);
        EXPECT_EQ(Vertices(joined).size(), 8u);
        for (BODY* b : {joined, first, second})
            api_del_entity(b);
    }
}

} // namespace
