// Local operations on faces: tapers, removal, tweaks, moves, detaching, merging, the space warp, imprints
// and point containment, measured on blocks whose volumes are known.
#include "KernelTestSupport.h"

#include "Kernel/Law.h"
#include "Kernel/LocalOps.h"

#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

const SPAposition kOrigin(0, 0, 0);
const double kFive = 5 * M_PI / 180;

// A block from `low` with the sides given, faces and edges numbered.
BODY* Block(double dx, double dy, double dz, const SPAvector& low = SPAvector(0, 0, 0)) {
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_cuboid(dx, dy, dz, body).ok());
    api_apply_transf(body, translate_transf(low + SPAvector(dx / 2, dy / 2, dz / 2)));
    api_change_body_trans(body, nullptr, 0);
    NumberBody(body);
    return body;
}

// The planar face whose outward normal is `normal` and whose box middle lies furthest along it.
FACE* FaceFacing(BODY* body, const SPAvector& normal) {
    FACE* best = nullptr;
    double furthest = -1e300;
    for (ENTITY* f : Faces(body)) {
        FACE* face = static_cast<FACE*>(f);
        const SPAunit_vector n = planar_face_normal(face);
        if ((n - SPAunit_vector(normal)).len() > 1e-6)
            continue;
        const SPAposition mid = get_face_box(face).mid();
        const double along = mid.x() * normal.x() + mid.y() * normal.y() + mid.z() * normal.z();
        if (along > furthest) {
            furthest = along;
            best = face;
        }
    }
    return best;
}

SPAvector Size(BODY* body) {
    const SPAbox box = get_body_box(body);
    return box.high() - box.low();
}

// A body read from the engine's own BREP text of the shape.
BODY* FromShape(const TopoDS_Shape& shape) {
    std::ostringstream text;
    BRepTools::Write(shape, text);
    FILE* f = std::tmpfile();
    std::fputs(text.str().c_str(), f);
    std::rewind(f);
    ENTITY_LIST list;
    EXPECT_TRUE(api_restore_entity_list(f, 1, list).ok());
    std::fclose(f);
    return list.count() == 1 ? static_cast<BODY*>(list[0]) : nullptr;
}

TEST(KernelLocalOps, TaperTiltsASideFaceAboutTheNeutralPlane) {
    struct Case {
        double angle;
        double volume;
    } cases[] = {{kFive, 1000 - 500 * std::tan(kFive)}, {-kFive, 1000 + 500 * std::tan(kFive)}};
    for (const Case& c : cases) {
        BODY* block = Block(10, 10, 10);
        FACE* side = FaceFacing(block, SPAvector(1, 0, 0));
        const int id = IdOf(side);
        FACE* faces[] = {side};
        ASSERT_TRUE(
            api_taper_faces(1, faces, kOrigin, SPAunit_vector(0, 0, 1), c.angle, kOrigin, kOrigin).ok());
        EXPECT_NEAR(Volume(block), c.volume, 1e-6) << c.angle;
        // The tapered face keeps its handle and id; the block keeps six faces.
        EXPECT_EQ(IdOf(side), id);
        EXPECT_EQ(Faces(block).size(), 6u);
        api_del_entity(block);
    }
}

TEST(KernelLocalOps, BadTapersFailAndLeaveTheBody) {
    BODY* block = Block(10, 10, 10);
    BODY* other = Block(1, 1, 1);
    FACE* side = FaceFacing(block, SPAvector(1, 0, 0));
    FACE* top = FaceFacing(block, SPAvector(0, 0, 1));
    FACE* elsewhere = FaceFacing(other, SPAvector(1, 0, 0));
    FACE* one[] = {side};
    FACE* mixed[] = {side, elsewhere};
    FACE* flat[] = {top};
    const SPAunit_vector up(0, 0, 1);
    EXPECT_FALSE(api_taper_faces(1, one, kOrigin, up, M_PI / 2, kOrigin, kOrigin).ok());
    EXPECT_FALSE(api_taper_faces(0, one, kOrigin, up, kFive, kOrigin, kOrigin).ok());
    EXPECT_FALSE(api_taper_faces(2, mixed, kOrigin, up, kFive, kOrigin, kOrigin).ok());
    EXPECT_FALSE(api_taper_faces(1, one, kOrigin, SPAunit_vector(0, 0, 0), kFive, kOrigin, kOrigin).ok());
    // A face that lies along the neutral plane has no line to turn about.
    EXPECT_FALSE(api_taper_faces(1, flat, SPAposition(0, 0, 10), up, kFive, kOrigin, kOrigin).ok());
    EXPECT_NEAR(Volume(block), 1000, 1e-9);
    api_del_entity(block);
    api_del_entity(other);
}

// A 10 block split by a tool at z = 5: the new edges there are the parting line.
struct PartedBlock {
    BODY* block = Block(10, 10, 10);
    std::vector<EDGE*> parting;
    std::vector<FACE*> above;
    PartedBlock() {
        BODY* tool = Block(20, 20, 10, SPAvector(-5, -5, 5));
        EXPECT_TRUE(api_imprint(block, tool).ok());
        api_del_entity(tool);
        for (ENTITY* e : Edges(block)) {
            const SPAbox box = get_edge_box(static_cast<EDGE*>(e));
            if (std::fabs(box.low().z() - 5) > 1e-6 || std::fabs(box.high().z() - 5) > 1e-6)
                continue;
            parting.push_back(static_cast<EDGE*>(e));
            ENTITY_LIST faces;
            api_get_faces(e, faces);
            for (int i = 0; i < faces.count(); ++i)
                if (get_face_box(static_cast<FACE*>(faces[i])).mid().z() > 5)
                    above.push_back(static_cast<FACE*>(faces[i]));
        }
    }
    ~PartedBlock() { api_del_entity(block); }
};

TEST(KernelLocalOps, ImprintSplitsTheFacesWhereTheToolCuts) {
    PartedBlock parted;
    EXPECT_EQ(Faces(parted.block).size(), 10u);
    EXPECT_EQ(parted.parting.size(), 4u);
    EXPECT_NEAR(Volume(parted.block), 1000, 1e-9);
    // A tool that misses the body leaves it as it was.
    BODY* far = Block(1, 1, 1, SPAvector(50, 50, 50));
    EXPECT_TRUE(api_imprint(parted.block, far).ok());
    EXPECT_EQ(Faces(parted.block).size(), 10u);
    api_del_entity(far);
}

TEST(KernelLocalOps, EdgeTaperTiltsTheFacesAboveThePartingLine) {
    PartedBlock parted;
    ASSERT_EQ(parted.above.size(), 4u);
    ASSERT_TRUE(api_edge_taper_faces(4, parted.above.data(), parted.parting.data(), SPAunit_vector(0, 0, 1),
                                     kFive, kOrigin, kOrigin)
                    .ok());
    // The upper half narrows into a frustum over the parting square; the lower half is as it was.
    const double top = 10 - 2 * 5 * std::tan(kFive);
    const double frustum = 5.0 / 3 * (100 + top * top + 10 * top);
    EXPECT_NEAR(Volume(parted.block), 500 + frustum, 1e-6);
}

TEST(KernelLocalOps, EdgeTaperNeedsAPlanarPartingLine) {
    BODY* block = Block(10, 10, 10);
    // Two skew edges: a top edge along x and a vertical edge at the far corner.
    std::vector<EDGE*> skew;
    for (ENTITY* e : Edges(block)) {
        const SPAbox b = get_edge_box(static_cast<EDGE*>(e));
        const bool topAlongX = b.low().z() > 9.9 && b.low().y() < 0.1 && b.high().y() < 0.1;
        const bool farVertical = b.low().x() > 9.9 && b.low().y() > 9.9 && b.high().z() - b.low().z() > 9.9;
        if (topAlongX || farVertical)
            skew.push_back(static_cast<EDGE*>(e));
    }
    ASSERT_EQ(skew.size(), 2u);
    FACE* faces[] = {FaceFacing(block, SPAvector(1, 0, 0)), FaceFacing(block, SPAvector(0, -1, 0))};
    const outcome result =
        api_edge_taper_faces(2, faces, skew.data(), SPAunit_vector(0, 0, 1), kFive, kOrigin, kOrigin);
    EXPECT_EQ(result.error_number(), KERN_NOT_AVAILABLE);
    EXPECT_NEAR(Volume(block), 1000, 1e-9);
    api_del_entity(block);
}

TEST(KernelLocalOps, RemovingAFilletFaceGivesTheSharpBlock) {
    BRepPrimAPI_MakeBox box(10, 10, 10);
    BRepFilletAPI_MakeFillet fillet(box.Shape());
    fillet.Add(2, TopoDS::Edge(TopExp_Explorer(box.Shape(), TopAbs_EDGE).Current()));
    BODY* block = FromShape(fillet.Shape());
    ASSERT_NE(block, nullptr);
    NumberBody(block);
    ASSERT_EQ(Faces(block).size(), 7u);
    ASSERT_LT(Volume(block), 1000 - 1);
    FACE* round = nullptr;
    for (ENTITY* f : Faces(block))
        if (static_cast<FACE*>(f)->geometry()->identity(2) == CONE_TYPE)
            round = static_cast<FACE*>(f);
    ASSERT_NE(round, nullptr);
    const FACE* kept = static_cast<FACE*>(Faces(block)[0] == round ? Faces(block)[1] : Faces(block)[0]);
    const int keptId = IdOf(kept);
    FACE* faces[] = {round};
    ASSERT_TRUE(api_remove_faces(1, faces, kOrigin, kOrigin).ok());
    EXPECT_NEAR(Volume(block), 1000, 1e-6);
    EXPECT_EQ(Faces(block).size(), 6u);
    EXPECT_EQ(IdOf(kept), keptId);
    api_del_entity(block);
}

TEST(KernelLocalOps, RemovingEveryFaceIsRefused) {
    BODY* block = Block(10, 10, 10);
    std::vector<FACE*> all;
    for (ENTITY* f : Faces(block))
        all.push_back(static_cast<FACE*>(f));
    EXPECT_FALSE(api_remove_faces(static_cast<int>(all.size()), all.data(), kOrigin, kOrigin).ok());
    EXPECT_EQ(Faces(block).size(), 6u);
    EXPECT_NEAR(Volume(block), 1000, 1e-9);
    api_del_entity(block);
}

TEST(KernelLocalOps, PointInBody) {
    BODY* block = Block(10, 10, 10);
    api_apply_transf(block, translate_transf(SPAvector(100, 0, 0)));
    const struct {
        SPAposition point;
        point_containment expected;
    } cases[] = {{SPAposition(105, 5, 5), point_inside},
                 {SPAposition(110, 5, 5), point_boundary},
                 {SPAposition(5, 5, 5), point_outside}};
    for (const auto& c : cases) {
        point_containment got = point_unknown;
        ASSERT_TRUE(api_point_in_body(c.point, block, got).ok());
        EXPECT_EQ(got, c.expected) << c.point.x();
    }
    api_del_entity(block);
}

TEST(KernelLocalOps, MovingTheTopFaceUpRaisesTheBlock) {
    BODY* block = Block(10, 10, 10);
    FACE* top = FaceFacing(block, SPAvector(0, 0, 1));
    std::vector<int> ids;
    for (ENTITY* f : Faces(block))
        ids.push_back(IdOf(f));
    FACE* faces[] = {top};
    const outcome moved = api_move_faces(1, faces, translate_transf(SPAvector(0, 0, 2)), kOrigin, kOrigin);
    ASSERT_TRUE(moved.ok()) << Why(moved);
    EXPECT_NEAR(Size(block).z(), 12, 1e-6);
    EXPECT_NEAR(Volume(block), 1200, 1e-6);
    // Every face, the moved one included, keeps its handle and id.
    std::vector<int> after;
    for (ENTITY* f : Faces(block))
        after.push_back(IdOf(f));
    EXPECT_EQ(after, ids);
    EXPECT_EQ(FaceFacing(block, SPAvector(0, 0, 1)), top);
    api_del_entity(block);
}

TEST(KernelLocalOps, MovingAFrustumsTopUpExtendsTheCone) {
    // Radius 2 at the base, 1 at height 4: raised 2, straight or aslant, the side runs on to radius 0.5 at
    // height 6.
    for (const SPAvector& move : {SPAvector(0, 0, 2), SPAvector(0.5, 0, 2)}) {
        BODY* frustum = nullptr;
        ASSERT_TRUE(
            api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 4), 2, 2, 1, nullptr, frustum)
                .ok());
        FACE* top = FaceFacing(frustum, SPAvector(0, 0, 1));
        ASSERT_NE(top, nullptr);
        const int id = IdOf(top);
        FACE* faces[] = {top};
        const outcome moved = api_move_faces(1, faces, translate_transf(move), kOrigin, kOrigin);
        ASSERT_TRUE(moved.ok()) << Why(moved);
        EXPECT_NEAR(Volume(frustum), M_PI * 6 / 3 * (4 + 1 + 0.25), 1e-4) << move.x();
        EXPECT_EQ(IdOf(FaceFacing(frustum, SPAvector(0, 0, 1))), id);
        api_del_entity(frustum);
    }
}

TEST(KernelLocalOps, MovingTwoFacesAndMovingInTheirPlane) {
    const struct {
        std::vector<SPAvector> normals;
        SPAvector move;
        double volume;
    } cases[] = {{{SPAvector(0, 0, 1), SPAvector(1, 0, 0)}, SPAvector(1, 0, 1), 11 * 10 * 11},
                 {{SPAvector(0, 0, 1)}, SPAvector(3, 0, 0), 1000},
                 {{SPAvector(1, 0, 0)}, SPAvector(-4, 0, 0), 600}};
    for (const auto& c : cases) {
        BODY* block = Block(10, 10, 10);
        std::vector<FACE*> faces;
        for (const SPAvector& n : c.normals)
            faces.push_back(FaceFacing(block, n));
        ASSERT_TRUE(api_move_faces(static_cast<int>(faces.size()), faces.data(), translate_transf(c.move),
                                   kOrigin, kOrigin)
                        .ok());
        EXPECT_NEAR(Volume(block), c.volume, 1e-6);
        api_del_entity(block);
    }
    // Moving a face through the opposite one turns the body inside out: refused, nothing changed.
    BODY* block = Block(10, 10, 10);
    FACE* top[] = {FaceFacing(block, SPAvector(0, 0, 1))};
    EXPECT_FALSE(api_move_faces(1, top, translate_transf(SPAvector(0, 0, -15)), kOrigin, kOrigin).ok());
    EXPECT_NEAR(Volume(block), 1000, 1e-9);
    api_del_entity(block);
}

TEST(KernelLocalOps, TweakTakesAnotherFacesSurfaceWithTheRightReverseFlag) {
    // The top face takes the plane z = 12, once as the top of a block (facing up, as the face does) and
    // once as the bottom of a block (facing down): only the matching reverse flag works.
    const struct {
        SPAvector low;
        SPAvector facing;
        int works;
    } cases[] = {{SPAvector(0, 0, 2), SPAvector(0, 0, 1), 0}, {SPAvector(0, 0, 12), SPAvector(0, 0, -1), 1}};
    for (const auto& c : cases) {
        BODY* block = Block(10, 10, 10);
        BODY* tool = Block(10, 10, 10, c.low);
        FACE* faces[] = {FaceFacing(block, SPAvector(0, 0, 1))};
        SURFACE* surfaces[] = {FaceFacing(tool, c.facing)->geometry()};
        int wrong[] = {1 - c.works};
        EXPECT_FALSE(api_tweak_faces(1, faces, surfaces, wrong, kOrigin, kOrigin).ok());
        EXPECT_NEAR(Volume(block), 1000, 1e-9);
        int right[] = {c.works};
        const outcome tweaked = api_tweak_faces(1, faces, surfaces, right, kOrigin, kOrigin);
        ASSERT_TRUE(tweaked.ok()) << Why(tweaked);
        EXPECT_NEAR(Volume(block), 1200, 1e-6);
        api_del_entity(block);
        api_del_entity(tool);
    }
}

TEST(KernelLocalOps, UnhookTakesTheFaceOut) {
    BODY* block = Block(10, 10, 10);
    BODY* sheet = nullptr;
    const outcome unhooked = api_unhook_face(FaceFacing(block, SPAvector(0, 0, 1)), sheet);
    ASSERT_TRUE(unhooked.ok()) << Why(unhooked);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Faces(block).size(), 5u);
    EXPECT_EQ(Faces(sheet).size(), 1u);
    EXPECT_NEAR(Size(sheet).z(), 0, 1e-6);
    EXPECT_NEAR(get_body_box(sheet).low().z(), 10, 1e-6);
    api_del_entity(sheet);
    api_del_entity(block);
}

TEST(KernelLocalOps, MergeFacesMergesOnlyTheKindAsked) {
    const struct {
        int type;
        size_t faces;
    } cases[] = {{CONE_TYPE, 10}, {PLANE_TYPE, 6}};
    for (const auto& c : cases) {
        BODY* left = Block(1, 1, 1);
        BODY* right = Block(1, 1, 1, SPAvector(1, 0, 0));
        ASSERT_TRUE(api_unite(right, left).ok());
        ASSERT_EQ(Faces(left).size(), 10u);
        ASSERT_TRUE(api_merge_faces(left, c.type).ok());
        EXPECT_EQ(Faces(left).size(), c.faces);
        EXPECT_NEAR(Volume(left), 2, 1e-9);
        api_del_entity(left);
    }
}

TEST(KernelLocalOps, SpaceWarpByAScaleLaw) {
    BODY* block = Block(1, 1, 1);
    law* scale = nullptr;
    ASSERT_TRUE(api_str_to_law("vec(2.000000x,1.000000y,0.500000z)", &scale).ok());
    EXPECT_EQ(scale->takes_size(), 3);
    ASSERT_TRUE(api_space_warp(block, scale).ok());
    const SPAvector size = Size(block);
    EXPECT_NEAR(size.x(), 2, 1e-6);
    EXPECT_NEAR(size.y(), 1, 1e-6);
    EXPECT_NEAR(size.z(), 0.5, 1e-6);
    EXPECT_NEAR(Volume(block), 1, 1e-6);
    EXPECT_EQ(Faces(block).size(), 6u);
    scale->remove();
    // A law of one value, or one that flattens the body, is refused.
    for (const char* text : {"x", "vec(x,y,0z)"}) {
        law* bad = nullptr;
        ASSERT_TRUE(api_str_to_law(text, &bad).ok());
        EXPECT_FALSE(api_space_warp(block, bad).ok()) << text;
        bad->remove();
    }
    EXPECT_NEAR(Volume(block), 1, 1e-6);
    api_del_entity(block);
}

} // namespace
