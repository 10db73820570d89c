// Topology queries in the fixed order, sheets made from faces, dead handles and empty results.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int Count(outcome (*query)(ENTITY*, ENTITY_LIST&), ENTITY* e) {
    ENTITY_LIST list;
    EXPECT_TRUE(query(e, list).ok());
    return list.count();
}

TEST(KernelTopology, QueriesAroundACuboid) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    ENTITY* face = Faces(box)[0];
    ENTITY* edge = Edges(box)[0];
    ENTITY* vertex = Vertices(box)[0];
    EXPECT_EQ(Count(api_get_edges, face), 4);
    EXPECT_EQ(Count(api_get_vertices, face), 4);
    EXPECT_EQ(Count(api_get_faces, edge), 2);
    EXPECT_EQ(Count(api_get_coedges, edge), 2);
    EXPECT_EQ(Count(api_get_edges, vertex), 3);
    EXPECT_EQ(Count(api_get_faces, vertex), 3);
    EXPECT_EQ(Count(api_get_coedges, box), 24);
    ENTITY* owner = nullptr;
    ASSERT_TRUE(api_get_owner(vertex, owner).ok());
    EXPECT_EQ(owner, box);
    EXPECT_EQ(face->identity(), FACE_TYPE);
    EXPECT_EQ(face->identity(1), FACE_TYPE);
    EXPECT_EQ(face->identity(2), -1);
    EXPECT_EQ(Faces(box), Faces(box)); // one fixed order
    api_del_entity(box);
}

TEST(KernelTopology, SheetFromAFaceIsOpenAndCarriesItsAttributes) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 2, 3, box).ok());
    NumberBody(box);
    FACE* face = static_cast<FACE*>(Faces(box)[3]);
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, &face, sheet).ok());
    std::vector<ENTITY*> faces = Faces(sheet);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(IdOf(faces[0]), 4);
    EXPECT_EQ(Edges(sheet).size(), 4u);
    for (ENTITY* e : Edges(sheet))
        EXPECT_EQ(Count(api_get_coedges, e), 1);
    FACE* f = static_cast<FACE*>(faces[0]);
    EXPECT_EQ(f->sides(), SINGLE_SIDED);
    ASSERT_TRUE(api_body_to_2d(sheet).ok());
    EXPECT_EQ(f->sides(), DOUBLE_SIDED);
    EXPECT_EQ(f->cont(), BOTH_OUTSIDE);
    EXPECT_EQ(api_del_entity(face).error_number(), KERN_WRONG_TYPE); // a part goes with its body
    api_del_entity(box);
    api_del_entity(sheet);
}

TEST(KernelTopology, DeadHandlesAreRefusedAndEmptyResultsMeasureZero) {
    BODY* a = nullptr;
    BODY* b = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, a).ok());
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, b).ok());
    ASSERT_TRUE(api_apply_transf(b, translate_transf(SPAvector(5, 0, 0))).ok());
    ENTITY* face = Faces(a)[0];
    ASSERT_TRUE(api_intersect(b, a).ok());
    EXPECT_TRUE(face->is_dead());
    EXPECT_TRUE(Faces(a).empty());
    ENTITY_LIST list;
    EXPECT_EQ(api_get_edges(face, list).error_number(), KERN_DEAD_ENTITY);
    EXPECT_EQ(Volume(a), 0);
    api_del_entity(a);
}

TEST(KernelTopology, ShearedPlacementIsRefused) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    SPAtransf shear = restore_transf(SPAmatrix(SPAvector(1, 0, 0), SPAvector(0.5, 1, 0), SPAvector(0, 0, 1)),
                                     SPAvector(), 1, 0, 0, 1);
    EXPECT_EQ(api_apply_transf(box, shear).error_number(), KERN_TRANSFORM_FAILED);
    EXPECT_EQ(box->transform(), nullptr);
    api_del_entity(box);
}

} // namespace

namespace {

TEST(KernelTopology, GeometryPointersStayValidAcrossQueries) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, box).ok());
    VERTEX* v = static_cast<VERTEX*>(Vertices(box)[0]);
    FACE* f = static_cast<FACE*>(Faces(box)[0]);
    EDGE* e = static_cast<EDGE*>(Edges(box)[0]);
    APOINT* p = v->geometry();
    SURFACE* s = f->geometry();
    CURVE* c = e->geometry();
    EXPECT_EQ(v->geometry(), p);
    EXPECT_EQ(f->geometry(), s);
    EXPECT_EQ(e->geometry(), c);
    EXPECT_NEAR(std::fabs(p->coords().x()), 1, 1e-12);
    EXPECT_EQ(s->equation().type(), plane_type);
    EXPECT_EQ(c->equation().type(), straight_type);
    api_del_entity(box);
}

} // namespace
