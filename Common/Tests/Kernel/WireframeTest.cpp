// Curves for wireframes: edge sampling data, iso-lines and silhouettes of faces.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a unit cylinder or a small sphere with the modelling API and checks the curves that
// describe it. The first test reads the body's own edges and surfaces; the others hand a face to
// an iso-line or silhouette call, which puts new edges into an ENTITY_LIST. AsEdges turns that
// list into typed pointers, and the tests sample the curves between start_param and end_param. The
// new edges do not belong to the body, so they are deleted one by one before it.
std::vector<EDGE*> AsEdges(const ENTITY_LIST& list) {
    std::vector<EDGE*> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(static_cast<EDGE*>(list[i]));
    return out;
}

// Returns the first face whose surface is not a plane, or null when all are planar. On the
// cylinder this skips the caps and finds the side.
FACE* CurvedFace(BODY* body) {
    for (ENTITY* f : Faces(body))
        if (static_cast<FACE*>(f)->geometry()->equation().type() != plane_type)
            return static_cast<FACE*>(f);
    return nullptr;
}

TEST(KernelWireframe, CurveAndSurfaceKindsOfACylinder) {
    BODY* cyl = nullptr;
    ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cyl).ok());
    int lines = 0, circles = 0;
    for (ENTITY* e : Edges(cyl)) {
        CURVE* c = static_cast<EDGE*>(e)->geometry();
        ASSERT_NE(c, nullptr);
        lines += c->equation().type() == straight_type;
        circles += c->equation().type() == ellipse_type;
        // Level 1 answers the general kind, the same for lines and circles; level 2, asked of the
        // side surface below, answers the specific one.
        EXPECT_EQ(c->identity(1), CURVE_TYPE);
    }
    EXPECT_EQ(lines, 1); // the seam
    EXPECT_EQ(circles, 2);
    FACE* side = CurvedFace(cyl);
    ASSERT_NE(side, nullptr);
    // A cylinder counts as a cone whose radius does not change, here 1 at both ends.
    EXPECT_EQ(side->geometry()->equation().type(), cone_type);
    EXPECT_EQ(side->geometry()->identity(2), CONE_TYPE);
    api_del_entity(cyl);
}

TEST(KernelWireframe, IsoLinesOfACylinderSideLieOnIt) {
    BODY* cyl = nullptr;
    ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cyl).ok());
    ENTITY_LIST list;
    SPAtransf up = translate_transf(SPAvector(0, 0, 10));
    ASSERT_TRUE(api_face_nu_nv_isolines(4, 3, CurvedFace(cyl), up, list).ok());
    std::vector<EDGE*> edges = AsEdges(list);
    // 4 lines in one parameter direction and 3 in the other.
    EXPECT_EQ(edges.size(), 7u);
    for (EDGE* e : edges) {
        for (double f : {0.0, 0.5, 1.0}) {
            double t = e->start_param() + f * (e->end_param() - e->start_param());
            SPAposition p = e->geometry()->equation().eval_position(t);
            // The shift runs along the axis, so the distance from the z axis stays 1 while z moves
            // from 0..2 to 10..12.
            EXPECT_NEAR(std::hypot(p.x(), p.y()), 1, 1e-9);
            EXPECT_GE(p.z(), 10 - 1e-9);
            EXPECT_LE(p.z(), 12 + 1e-9);
        }
        api_del_entity(e);
    }
    api_del_entity(cyl);
}

TEST(KernelWireframe, SilhouetteOfACylinderSeenSideOnIsTwoLines) {
    BODY* cyl = nullptr;
    ASSERT_TRUE(api_solid_cylinder_cone(SPAposition(), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cyl).ok());
    ENTITY_LIST list;
    ASSERT_TRUE(api_silhouette_edges(CurvedFace(cyl), SPAtransf(), SPAposition(10, 0, 1),
                                     SPAposition(0, 0, 1), 0, list)
                    .ok());
    std::vector<EDGE*> edges = AsEdges(list);
    ASSERT_EQ(edges.size(), 2u);
    for (EDGE* e : edges) {
        SPAposition a = e->geometry()->equation().eval_position(e->start_param());
        SPAposition b = e->geometry()->equation().eval_position(e->end_param());
        EXPECT_NEAR(std::fabs(a.y()), 1, 1e-3);
        // An x near 0 means parallel sight lines: from an eye 10 away, perspective lines would
        // touch the unit circle at x = 1/10, far outside the tolerance.
        EXPECT_NEAR(a.x(), 0, 1e-3);
        EXPECT_NEAR(std::fabs(b.z() - a.z()), 2, 0.05);
        api_del_entity(e);
    }
    ENTITY_LIST none;
    EXPECT_TRUE(api_silhouette_edges(static_cast<FACE*>(Faces(cyl)[1]), SPAtransf(), SPAposition(10, 0, 1),
                                     SPAposition(0, 0, 1), 0, none)
                    .ok());
    // Eye and target coincide, which leaves no view direction.
    EXPECT_EQ(api_silhouette_edges(CurvedFace(cyl), SPAtransf(), SPAposition(), SPAposition(), 0, none)
                  .error_number(),
              KERN_ZERO_VECTOR);
    api_del_entity(cyl);
}

// Seen from a corner, a sphere's outline is the great circle square to the view: every point of its
// silhouette lies on the sphere and on that circle's plane, far from nowhere (the poles, where the
// surface's normal vanishes, once gave curves reaching off into the distance).
TEST(KernelWireframe, SilhouetteOfASphereSeenFromACornerIsItsGreatCircle) {
    BODY* ball = nullptr;
    const SPAposition centre(2, 3, 0), eye(12, 13, 10);
    ASSERT_TRUE(api_solid_sphere(centre, 0.5, ball).ok());
    const SPAvector view = centre - eye;
    int edges = 0;
    for (ENTITY* f : Faces(ball)) {
        ENTITY_LIST list;
        ASSERT_TRUE(api_silhouette_edges(static_cast<FACE*>(f), SPAtransf(), eye, centre, 0, list).ok());
        for (EDGE* e : AsEdges(list)) {
            ++edges;
            for (int i = 0; i <= 20; ++i) {
                const double t = e->start_param() + i / 20.0 * (e->end_param() - e->start_param());
                const SPAposition p = e->geometry()->equation().eval_position(t);
                EXPECT_NEAR((p - centre).len(), 0.5, 0.01) << i;
                // % is the dot product; divided by the view's length, about 17.3, it gives the
                // point's distance from the plane through the centre.
                EXPECT_NEAR((p - centre) % view / view.len(), 0, 0.02) << i;
            }
            api_del_entity(e);
        }
    }
    EXPECT_GE(edges, 1);
    api_del_entity(ball);
}

} // namespace
