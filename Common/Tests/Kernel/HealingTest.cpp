// Joining bodies for healing: copies with their placements folded in and their handles' data, in the
// order of the list, leaving the inputs as they were.
#include "KernelTestSupport.h"

#include "Kernel/Healing.h"
#include "Kernel/KernelPrivate.h"
#include "Kernel/Separate.h"

#include <BRep_Builder.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

outcome Join(ENTITY_LIST& bodies, BODY*& joined) {
    API_BEGIN
    hh_make_single_body(bodies, joined);
    API_END
    return result;
}

struct Inputs {
    BODY* box = nullptr;   // placed 10 along x, numbered, with an id of its own
    BODY* sheet = nullptr; // one double-sided face of another box, id 50
    BODY* ball = nullptr;  // unplaced, numbered
};

Inputs MakeInputs() {
    Inputs in;
    EXPECT_TRUE(api_make_cuboid(1, 1, 1, in.box).ok());
    NumberBody(in.box);
    new TestId(in.box, 7);
    EXPECT_TRUE(api_apply_transf(in.box, translate_transf(SPAvector(10, 0, 0))).ok());
    BODY* other = nullptr;
    EXPECT_TRUE(api_make_cuboid(2, 2, 2, other).ok());
    FACE* one[1] = {static_cast<FACE*>(Faces(other)[0])};
    EXPECT_TRUE(api_sheet_from_ff(1, one, in.sheet).ok());
    api_del_entity(other);
    auto* face = static_cast<FACE*>(Faces(in.sheet)[0]);
    face->set_sides(DOUBLE_SIDED);
    new TestId(face, 50);
    EXPECT_TRUE(api_solid_sphere(SPAposition(0, 0, 5), 1, in.ball).ok());
    NumberBody(in.ball);
    return in;
}

TEST(KernelHealing, JoiningCopiesEachBodyPlacedWithItsHandlesData) {
    Inputs in = MakeInputs();
    const std::vector<ENTITY*> boxFaces = Faces(in.box);
    ENTITY_LIST list;
    list.add(in.box);
    list.add(in.sheet);
    list.add(in.ball);
    BODY* joined = nullptr;
    ASSERT_TRUE(Join(list, joined).ok());
    ASSERT_NE(joined, nullptr);

    // One face list in the order of the inputs, each face carrying its source's id and flags.
    const std::vector<ENTITY*> faces = Faces(joined);
    const std::vector<int> ballFaceIds = Ids(Faces(in.ball));
    std::vector<int> expected = {1, 2, 3, 4, 5, 6, 50};
    expected.insert(expected.end(), ballFaceIds.begin(), ballFaceIds.end());
    EXPECT_EQ(Ids(faces), expected);
    ASSERT_EQ(faces.size(), expected.size());
    EXPECT_EQ(static_cast<FACE*>(faces[6])->sides(), DOUBLE_SIDED);
    EXPECT_EQ(static_cast<FACE*>(faces[0])->sides(), SINGLE_SIDED);
    const std::vector<int> edgeIds = Ids(Edges(joined));
    ASSERT_GE(edgeIds.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(edgeIds[i], 101 + i);
    EXPECT_EQ(IdOf(joined), 7);

    // The box's placement is in the joined geometry, and the joined body has none of its own.
    EXPECT_EQ(joined->transform(), nullptr);
    const SPAbox boxPart = get_face_box(static_cast<FACE*>(faces[0]));
    EXPECT_NEAR(boxPart.mid().x(), 10, 0.6);
    const SPAbox all = get_body_box(joined);
    EXPECT_NEAR(all.high().x(), 10.5, 1e-6);
    EXPECT_NEAR(all.high().z(), 6, 1e-6);

    // The inputs are untouched and share nothing with the joined body.
    EXPECT_NE(in.box->transform(), nullptr);
    EXPECT_EQ(Faces(in.box), boxFaces);
    EXPECT_EQ(Ids(boxFaces), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (ENTITY* f : faces)
        EXPECT_EQ(std::count(boxFaces.begin(), boxFaces.end(), f), 0);
    EXPECT_NEAR(get_body_box(in.box).high().x(), 0.5, 1e-6);

    // Healing the joined body leaves the inputs' ids where they were.
    EXPECT_TRUE(api_simplify_body(joined).ok());
    EXPECT_EQ(Ids(Faces(in.box)), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    for (BODY* b : {joined, in.box, in.sheet, in.ball})
        api_del_entity(b);
}

TEST(KernelHealing, JoiningOneBodyGivesItsCopy) {
    Inputs in = MakeInputs();
    ENTITY_LIST list;
    list.add(in.ball);
    BODY* joined = nullptr;
    ASSERT_TRUE(Join(list, joined).ok());
    ASSERT_NE(joined, nullptr);
    EXPECT_NE(joined, in.ball);
    EXPECT_EQ(Ids(Faces(joined)), Ids(Faces(in.ball)));
    EXPECT_EQ(Ids(Edges(joined)), Ids(Edges(in.ball)));
    EXPECT_NEAR(Volume(joined), Volume(in.ball), 1e-3);
    for (BODY* b : {joined, in.box, in.sheet, in.ball})
        api_del_entity(b);
}

TEST(KernelHealing, APlacementTheEngineCannotApplyStopsTheJoin) {
    Inputs in = MakeInputs();
    // A shear: the engine places only rotations, reflections, uniform scales and moves.
    TRANSFORM shear(restore_transf(SPAmatrix(SPAvector(1, 0.5, 0), SPAvector(0, 1, 0), SPAvector(0, 0, 1)),
                                   SPAvector(), 1, 0, 0, 1));
    ASSERT_TRUE(api_change_body_trans(in.sheet, &shear, 0).ok());
    ENTITY_LIST list;
    list.add(in.box);
    list.add(in.sheet);
    BODY* joined = nullptr;
    const outcome result = Join(list, joined);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(joined, nullptr);
    EXPECT_EQ(Ids(Faces(in.box)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (BODY* b : {in.box, in.sheet, in.ball})
        api_del_entity(b);
}

TEST(KernelHealing, ListsWithoutBodiesJoinNothing) {
    ENTITY_LIST empty;
    BODY* joined = nullptr;
    EXPECT_TRUE(Join(empty, joined).ok());
    EXPECT_EQ(joined, nullptr);
}

} // namespace

namespace {

template <class T>
std::vector<T> Sorted(std::vector<T> items) {
    std::sort(items.begin(), items.end());
    return items;
}

// The six faces of a unit box as loose sheets joined into one body: face i+1 carries id i+1 and its edges
// 10 * (i + 1) + k, in the kernel's order.
BODY* JoinedBoxSheets() {
    BODY* box = nullptr;
    EXPECT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    ENTITY_LIST sheets;
    const std::vector<ENTITY*> boxFaces = Faces(box);
    for (size_t i = 0; i < boxFaces.size(); ++i) {
        FACE* one[1] = {static_cast<FACE*>(boxFaces[i])};
        BODY* sheet = nullptr;
        EXPECT_TRUE(api_sheet_from_ff(1, one, sheet).ok());
        new TestId(Faces(sheet)[0], static_cast<int>(i) + 1);
        const std::vector<ENTITY*> edges = Edges(sheet);
        for (size_t k = 0; k < edges.size(); ++k)
            new TestId(edges[k], static_cast<int>(10 * (i + 1) + k));
        sheets.add(sheet);
    }
    api_del_entity(box);
    BODY* joined = nullptr;
    EXPECT_TRUE(Join(sheets, joined).ok());
    for (int i = 0; i < sheets.count(); ++i)
        api_del_entity(sheets[i]);
    return joined;
}

TEST(KernelHealing, SewingKeepsEveryFaceHandleAndOneHandleOfEachPairOfSewnEdges) {
    hh_set_stitch_opt_callback(nullptr);
    hh_set_geombuild_opt_callback(nullptr);
    BODY* body = JoinedBoxSheets();
    ASSERT_NE(body, nullptr);
    const std::vector<ENTITY*> faces = Faces(body);
    const std::vector<ENTITY*> edges = Edges(body);
    ASSERT_EQ(faces.size(), 6u);
    ASSERT_EQ(edges.size(), 24u);
    ASSERT_TRUE(api_hh_init_body_for_healing(body).ok());
    ASSERT_TRUE(api_hh_stitch_auto(body).ok());

    // The sewn faces are the same handles, with their ids; of each pair of edges sewn into one, the same
    // one handle lives on, and the other is gone.
    EXPECT_EQ(Sorted(Faces(body)), Sorted(faces));
    EXPECT_EQ(Sorted(Ids(Faces(body))), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const std::vector<ENTITY*> sewn = Edges(body);
    ASSERT_EQ(sewn.size(), 12u);
    for (ENTITY* e : sewn)
        EXPECT_EQ(std::count(edges.begin(), edges.end(), e), 1);
    EXPECT_EQ(Sorted(Ids(sewn)), (std::vector<int>{10, 11, 12, 13, 20, 21, 22, 23, 30, 32, 40, 42}));
    EXPECT_EQ(Vertices(body).size(), 8u);

    // Fixing the geometry and closing the shell into a solid keep the same handles.
    ASSERT_TRUE(api_hh_geombuild_auto(body).ok());
    ASSERT_TRUE(api_hh_postprocess(body).ok());
    ASSERT_TRUE(api_hh_end_body_for_healing(body).ok());
    EXPECT_NEAR(Volume(body), 1, 1e-9);
    EXPECT_EQ(Sorted(Faces(body)), Sorted(faces));
    EXPECT_EQ(Sorted(Edges(body)), Sorted(sewn));
    api_del_entity(body);
}

TEST(KernelHealing, ClosedSewnSheetsBecomeASolidFacingOutwardWhicheverWayTheyFaced) {
    hh_set_stitch_opt_callback(nullptr);
    hh_set_geombuild_opt_callback(nullptr);
    struct Case {
        bool reversed;
        bool fixGeometry;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "reversed " << c.reversed << ", geometry fixed " << c.fixGeometry);
        BODY* body = JoinedBoxSheets();
        ASSERT_NE(body, nullptr);
        if (c.reversed) {
            ASSERT_TRUE(api_reverse_body(body).ok());
        }
        ASSERT_TRUE(api_hh_init_body_for_healing(body).ok());
        ASSERT_TRUE(api_hh_stitch_auto(body).ok());
        if (c.fixGeometry) {
            ASSERT_TRUE(api_hh_geombuild_auto(body).ok());
        }
        ASSERT_TRUE(api_hh_postprocess(body).ok());
        EXPECT_NEAR(Volume(body), 1, 1e-9);
        api_del_entity(body);
    }
}

// A sewn shell with one face turned against its neighbours has that face turned back by the geometry step,
// and a shell whose faces all agree comes out the same; either way the solid holds the box.
TEST(KernelHealing, TheGeometryStepTurnsBackAFaceTurnedAgainstItsNeighbours) {
    hh_set_stitch_opt_callback(nullptr);
    hh_set_geombuild_opt_callback(nullptr);
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(testing::Message() << "one face turned " << turned);
        BODY* body = JoinedBoxSheets();
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(api_hh_init_body_for_healing(body).ok());
        ASSERT_TRUE(api_hh_stitch_auto(body).ok());
        const TopoDS_Shape sewn = Data(body).shape;
        ASSERT_EQ(sewn.ShapeType(), TopAbs_SHELL);
        if (turned) {
            BRep_Builder builder;
            TopoDS_Shell shell;
            builder.MakeShell(shell);
            bool first = true;
            for (TopoDS_Iterator it(sewn); it.More(); it.Next(), first = false)
                builder.Add(shell, first ? it.Value().Reversed() : it.Value());
            API_BEGIN
            Commit(body, shell, nullptr);
            API_END
            ASSERT_TRUE(result.ok());
        }
        ASSERT_TRUE(api_hh_geombuild_auto(body).ok());
        ASSERT_TRUE(api_hh_postprocess(body).ok());
        ASSERT_TRUE(api_hh_end_body_for_healing(body).ok());
        EXPECT_NEAR(Volume(body), 1, 1e-9);
        EXPECT_TRUE(ShapeIsSound(Data(body).shape));
        api_del_entity(body);
    }
}

// Making a body tolerant keeps every tolerance from the engine's confusion to 1: a vertex made far looser
// comes back to 1, and the box's other parts stay within.
TEST(KernelHealing, MakingTolerantLimitsEveryTolerance) {
    for (const double loose : {0.5, 5.0}) {
        SCOPED_TRACE(testing::Message() << "one vertex at " << loose);
        BODY* box = nullptr;
        ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
        const TopoDS_Vertex corner = TopoDS::Vertex(Data(Vertices(box).at(0)).shape);
        static_cast<BRep_TVertex*>(corner.TShape().get())->Tolerance(loose);
        ASSERT_TRUE(api_hh_make_tolerant(box).ok());
        double most = 0, least = 1e9;
        for (TopExp_Explorer ex(Data(box).shape, TopAbs_VERTEX); ex.More(); ex.Next()) {
            most = std::max(most, BRep_Tool::Tolerance(TopoDS::Vertex(ex.Current())));
            least = std::min(least, BRep_Tool::Tolerance(TopoDS::Vertex(ex.Current())));
        }
        for (TopExp_Explorer ex(Data(box).shape, TopAbs_EDGE); ex.More(); ex.Next()) {
            most = std::max(most, BRep_Tool::Tolerance(TopoDS::Edge(ex.Current())));
            least = std::min(least, BRep_Tool::Tolerance(TopoDS::Edge(ex.Current())));
        }
        EXPECT_DOUBLE_EQ(most, std::min(loose, 1.0));
        EXPECT_GE(least, 1e-7);
        api_del_entity(box);
    }
}

} // namespace

// Bodies joined for healing come out as the solids they were: a ball or a ring is one face closed on
// itself, which sewing leaves outside any shell, and a hollow's face lies inside the solid round it.
TEST(KernelHealing, ClosedFacesBecomeSolidsOrTheVoidsOfTheSolidsRoundThem) {
    hh_set_stitch_opt_callback(nullptr);
    hh_set_geombuild_opt_callback(nullptr);
    const double ring = 2 * M_PI * M_PI * 0.5 * 0.2 * 0.2, ball = 4 * M_PI * 0.125 / 3;
    struct Case {
        const char* what;
        bool torus;    // the closed face a ring, else a ball (radius 0.5)
        bool hollow;   // the face taken out of a 2-inch cube, else a solid of its own
        double volume; // of that cube or of the face's solid
    };
    const Case cases[] = {
        {"a ring taken out of a cube", true, true, 8 - ring},
        {"a ball taken out of a cube", false, true, 8 - ball},
        {"a ring", true, false, ring},
        {"a ball", false, false, ball},
    };
    for (const Case& c : cases)
        for (const bool fixGeometry : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << ", geometry fixed " << fixGeometry);
            BODY* closed = nullptr;
            ASSERT_TRUE((c.torus ? api_solid_torus(SPAposition(0, 0, 0), 0.5, 0.2, closed)
                                 : api_solid_sphere(SPAposition(0, 0, 0), 0.5, closed))
                            .ok());
            BODY* first = closed;
            if (c.hollow) {
                ASSERT_TRUE(api_make_cuboid(2, 2, 2, first).ok());
                ASSERT_TRUE(api_subtract(closed, first).ok());
            }
            BODY* box = nullptr;
            ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
            ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(5, 0, 0))).ok());
            ENTITY_LIST bodies;
            bodies.add(first);
            bodies.add(box);
            BODY* body = nullptr;
            ASSERT_TRUE(Join(bodies, body).ok());
            ASSERT_NE(body, nullptr);
            ASSERT_TRUE(api_hh_init_body_for_healing(body).ok());
            ASSERT_TRUE(api_hh_stitch_auto(body).ok());
            if (fixGeometry) {
                ASSERT_TRUE(api_hh_geombuild_auto(body).ok());
            }
            ASSERT_TRUE(api_hh_postprocess(body).ok());
            ASSERT_TRUE(api_hh_end_body_for_healing(body).ok());
            int count = 0;
            BODY** pieces = nullptr;
            ASSERT_TRUE(api_separate_body(body, count, pieces).ok());
            std::vector<double> volumes;
            for (int i = 0; i < count; ++i) {
                volumes.push_back(Volume(pieces[i]));
                api_del_entity(pieces[i]);
            }
            delete[] pieces;
            std::sort(volumes.begin(), volumes.end());
            const std::vector<double> expected =
                c.volume < 1 ? std::vector<double>{c.volume, 1} : std::vector<double>{1, c.volume};
            ASSERT_EQ(volumes.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(volumes[i], expected[i], expected[i] * 1e-6);
            api_del_entity(first);
            api_del_entity(box);
        }
}
