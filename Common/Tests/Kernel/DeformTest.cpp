// Deformable models: refinement keeps the shape, pressure bulges a held face, links between faces, commit.
#include "KernelTestSupport.h"

#include "Kernel/Deform.h"
#include "Kernel/DeformPrivate.h"
#include "Kernel/FaceOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A flat bilinear spline face over [x0, x0 + w] x [0, h] at z = 0, parameters 0 to 1 each way, as a bare
// face.
FACE* FlatFace(double x0, double w, double h) {
    // Poles run with v fastest: index 1 is u = 0, v = 1 at (x0, h). So u follows x and v follows
    // y, which the edge and slope checks below rely on.
    const SPAposition poles[4] = {SPAposition(x0, 0, 0), SPAposition(x0, h, 0), SPAposition(x0 + w, 0, 0),
                                  SPAposition(x0 + w, h, 0)};
    // Degree 1 with two poles needs four knots; doubling both end values clamps the surface to its
    // corner poles.
    const double knots[4] = {0, 0, 1, 1};
    FACE* face = nullptr;
    EXPECT_TRUE(api_mk_fa_spl_ctrlpts(1, 0, 0, 0, 2, 1, 0, 0, 0, 2, poles, nullptr, 1e-6, 4, knots, 4, knots,
                                      1e-9, face)
                    .ok());
    return face;
}

// Wraps one bare face into a sheet body. Callers fetch the face again through Faces(body)[0]
// instead of going on with the pointer they passed in.
BODY* SheetOf(FACE* face) {
    BODY* body = nullptr;
    FACE* faces[1] = {face};
    EXPECT_TRUE(api_mk_by_faces(nullptr, 1, faces, body).ok());
    return body;
}

// A bicubic face with a wavy middle, one Bezier patch over [0, 10] x [0, 10].
BODY* WavySheet() {
    // Poles are evenly spaced in x and y, so x = 10u and y = 10v hold exactly and the waviness is
    // in z alone. The poles at i = 1 and 2, j = 1 stand at 2.5; the others follow 0.3ij, such as
    // 2.7 at the far corner.
    SPAposition poles[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            poles[i * 4 + j] =
                SPAposition(10.0 * i / 3, 10.0 * j / 3, (i == 1 || i == 2) && j == 1 ? 2.5 : 0.3 * i * j);
    const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    FACE* face = nullptr;
    EXPECT_TRUE(api_mk_fa_spl_ctrlpts(3, 0, 0, 0, 4, 3, 0, 0, 0, 4, poles, nullptr, 1e-6, 8, knots, 8, knots,
                                      1e-9, face)
                    .ok());
    return SheetOf(face);
}

// Evaluates the surface under the face at the surface's own parameters, ignoring the face's
// boundary. The geometry is looked up on each call, so a call after a commit sees the new shape.
// The cast is unchecked: the entity must be a FACE.
SPAposition At(ENTITY* face, double u, double v) {
    return static_cast<FACE*>(face)->geometry()->equation().eval_position(SPApar_pos(u, v));
}

// The model of the body's only face, split into n x n elements, with the gains.
ATTRIB_DM2ACIS* Model(FACE* face, int n, double alpha, double beta) {
    ATTRIB_DM2ACIS* dm = nullptr;
    EXPECT_TRUE(api_dm_get_attrib_dm2acis(face, dm).ok());
    // A split point cuts in u and in v at once, so n - 1 points on the diagonal give n x n
    // elements. With n = 4 they are 0.25, 0.5 and 0.75. They are given on the unit square,
    // whatever range the face's own parameters have.
    std::vector<SPApar_pos> points;
    for (int k = 1; k < n; ++k)
        points.emplace_back(double(k) / n, double(k) / n);
    int error = 0, counts[2];
    // The return value is the dimension of the domain, 2 for a face and 1 for an edge; Split_dmod
    // needs it to know how many numbers make up a point.
    const int dim = dm->Get_elem_count(error, counts, 2);
    dm->Split_dmod(dim, static_cast<int>(points.size()), points.data(), 2);
    // Equal first and second entries make the sheet resist alike along u and v, which the
    // comparison with Poisson's equation on a square depends on.
    const double a[3] = {alpha, alpha, 0}, b[3] = {beta, beta, 0};
    dm->Set_alpha(Domain_dim(1), a, 1);
    dm->Set_beta(Domain_dim(1), b, 1);
    return dm;
}

// The middle of a held 10 x 10 face after a pressure, and the largest drift of its border.
struct Bulge {
    double middle = 0, quarter = 0, border = 0;
};

// Builds, loads, solves, commits and measures one square from scratch, so results for different
// pressures and gains can be compared directly.
Bulge PressFlatFace(double pressure, double beta) {
    // This switch belongs to no body or model, so it outlasts both. Each test that turns it on
    // turns it off again, because the splitting and edge tests check exact degrees with it off.
    api_dm_auto_elevate(1);
    BODY* body = SheetOf(FlatFace(0, 10, 10));
    NumberBody(body);
    ENTITY* face = Faces(body)[0];
    ATTRIB_DM2ACIS* dm = Model(static_cast<FACE*>(face), 8, 100, beta);
    dm->Add_dist_press(pressure, nullptr, nullptr, 1, -1);
    // The order matters: solving changes the model, committing writes the result to the face, and
    // the model may be removed once that is done. Heights are read from the face afterwards, so
    // they test the commit as well as the solve.
    dm->Solve_dmod(1, 1);
    EXPECT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    EXPECT_TRUE(api_dm_remove_attrib_dm2acis(dm).ok());
    // The commit must change the geometry under the face, not the face itself: pointer and number
    // stay the same, so references held elsewhere remain good.
    EXPECT_EQ(Faces(body)[0], face);
    EXPECT_EQ(IdOf(face), 1);
    Bulge b;
    b.middle = At(face, 0.5, 0.5).z();
    b.quarter = At(face, 0.25, 0.5).z();
    // Takes 21 points on each of the four sides and keeps the largest distance from z = 0,
    // whichever way the border moved.
    for (int k = 0; k <= 20; ++k) {
        const double t = k / 20.0;
        for (const SPAposition& p : {At(face, t, 0), At(face, t, 1), At(face, 0, t), At(face, 1, t)})
            b.border = std::max(b.border, std::fabs(p.z()));
    }
    // The face goes with its body, so the heights are copied into the result before this.
    api_del_entity(body);
    api_dm_auto_elevate(0);
    return b;
}

} // namespace

TEST(KernelDeform, PressureBulgesAHeldFaceMostAtTheMiddleMoreUnderMoreAndLessWhenStiffer) {
    // The reference case: the loop below changes either the pressure or the stiffness, one at a
    // time, and compares the middle with this one.
    const Bulge base = PressFlatFace(1, 100);
    EXPECT_GT(base.middle, 1e-3);
    EXPECT_GT(base.middle, base.quarter);
    EXPECT_GT(base.quarter, 0);
    EXPECT_LT(base.border, 1e-6);
    struct Case {
        double pressure, beta;
        // True when the middle must end above the reference. Pressure 2 or 10 at the same gain
        // must raise it; beta 1000 or 10000 at the same pressure must not.
        bool more;
    };
    for (const Case& c :
         {Case{2, 100, true}, Case{10, 100, true}, Case{1, 1000, false}, Case{1, 10000, false}}) {
        const Bulge b = PressFlatFace(c.pressure, c.beta);
        EXPECT_EQ(b.middle > base.middle, c.more) << c.pressure << " " << c.beta;
        EXPECT_LT(b.border, 1e-6);
    }
    // Stretch alone is a membrane: alpha times the Laplacian balances the pressure on the 100 square units
    // the unit domain stands for, so the middle rises 0.0736713 (Poisson's on the unit square) x 100 / alpha.
    EXPECT_NEAR(PressFlatFace(1, 0).middle, 0.0736713, 0.001 * 0.0736713);
    // A negative pressure pushes the other way.
    EXPECT_LT(PressFlatFace(-1, 100).middle, 0);
}

TEST(KernelDeform, SplittingAndElevationKeepTheShape) {
    BODY* body = WavySheet();
    ENTITY* face = Faces(body)[0];
    // A 7 x 7 grid of points on the untouched surface, v fastest. The comparison at the end walks
    // the grid in the same order, so both loops must change together.
    std::vector<SPAposition> before;
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j)
            before.push_back(At(face, i / 6.0, j / 6.0));
    ATTRIB_DM2ACIS* dm = nullptr;
    ASSERT_TRUE(api_dm_get_attrib_dm2acis(face, dm).ok());
    int error = 0, counts[2] = {0, 0}, degrees[2] = {0, 0};
    // The patch tag 2 names the model's own face. A single Bezier patch counts as one element each
    // way.
    EXPECT_EQ(dm->Get_elem_count(error, counts, 2), 2);
    EXPECT_EQ(counts[0], 1);
    const SPApar_pos points[3] = {SPApar_pos(0.25, 0.25), SPApar_pos(0.5, 0.5), SPApar_pos(0.75, 0.75)};
    dm->Split_dmod(2, 3, points, 2);
    dm->Get_elem_count(error, counts, 2);
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[1], 4);
    // A point on the domain's border adds nothing that way.
    const SPApar_pos border[1] = {SPApar_pos(0, 1)};
    dm->Split_dmod(2, 1, border, 2);
    dm->Get_elem_count(error, counts, 2);
    EXPECT_EQ(counts[0], 4);
    // One step up from the bicubic start, so both degrees must read 4.
    dm->Elevate_dmod_degree(1, 0);
    dm->Get_degree(degrees, 1);
    EXPECT_EQ(degrees[0], 4);
    EXPECT_EQ(degrees[1], 4);
    // There is no load here, so the solve itself must leave the shape alone. The wavy face would
    // flatten if the gains worked against its starting shape instead of against the change from
    // it.
    dm->Solve_dmod(1, 1);
    ASSERT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    api_dm_remove_attrib_dm2acis(dm);
    // The surface handed back belongs to the caller, hence the delete two lines down.
    bs3_surface s = spline_sur(static_cast<FACE*>(face)->geometry()->equation());
    EXPECT_EQ(bs3_surface_degree_u(s), 4);
    bs3_surface_delete(s);
    size_t k = 0;
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j, ++k) {
            const SPAposition p = At(face, i / 6.0, j / 6.0);
            EXPECT_LT((p - before[k]).len(), 1e-9);
        }
    api_del_entity(body);
}

TEST(KernelDeform, UnknownTagsAndBadGainsAreRefused) {
    BODY* body = SheetOf(FlatFace(0, 10, 10));
    ATTRIB_DM2ACIS* dm = nullptr;
    ASSERT_TRUE(api_dm_get_attrib_dm2acis(Faces(body)[0], dm).ok());
    int error = 0, counts[2];
    // An unknown tag is reported through the error argument, so this call needs no API_BEGIN
    // block, unlike the bad gain below.
    dm->Get_elem_count(error, counts, 7);
    EXPECT_EQ(error, -1);
    const double bad[3] = {-1, 100, 0};
    // Set_alpha has no error argument: it raises its error, which this block catches and turns
    // into the outcome named result.
    API_BEGIN
    dm->Set_alpha(Domain_dim(1), bad, 1);
    API_END
    EXPECT_EQ(result.error_number(), KERN_BAD_SIZE);
    // A model is made for a face or an edge. Given a whole body, the call must fail and leave the
    // caller's pointer null.
    ATTRIB_DM2ACIS* none = nullptr;
    EXPECT_FALSE(api_dm_get_attrib_dm2acis(body, none).ok());
    EXPECT_EQ(none, nullptr);
    api_del_entity(body);
}

namespace {

// Three 10 x 10 faces side by side along x, sewn into one sheet; the middle one first in the list given.
BODY* Strip(ENTITY*& left, ENTITY*& middle, ENTITY*& right) {
    // The middle face's body comes first and the other two are stitched into it, so it ends up
    // with all three faces. The two other bodies are not used after that.
    BODY* body = SheetOf(FlatFace(10, 10, 10));
    middle = Faces(body)[0];
    BODY* a = SheetOf(FlatFace(0, 10, 10));
    BODY* b = SheetOf(FlatFace(20, 10, 10));
    EXPECT_TRUE(api_stitch(body, a).ok());
    EXPECT_TRUE(api_stitch(body, b).ok());
    EXPECT_EQ(Faces(body).size(), 3u);
    // Three squares have twelve sides, and the two joins each merge a pair: 12 - 2 = 10. An unsewn
    // join would leave more edges and no shared edge to carry a link.
    EXPECT_EQ(Edges(body).size(), 10u);
    // Finds the faces by where they lie, not by list order: their centres are at x = 5, 15 and 25,
    // on clear sides of the limits 10 and 20.
    for (ENTITY* f : Faces(body)) {
        const double x = At(f, 0.5, 0.5).x();
        (x < 10 ? left : x > 20 ? right : middle) = f;
    }
    return body;
}

// Heights and slopes measured along y = 5 where the left and middle faces meet, as dz/dx in model
// units.
struct Kink {
    double shared = 0; // the height of the shared edge's middle
    double step = 0;   // the difference of the slopes either side of it
    double slope = 0;  // the middle face's slope there
    double left = 0;   // the left face's middle height
};

// Presses the strip with the middle face as the model's first patch and its neighbours linked in.
// The behaviour value goes to both links; holdNeighbours fixes the whole of both side faces, so
// the middle is left to move alone.
Kink PressStrip(int behaviour, bool holdNeighbours) {
    api_dm_auto_elevate(1);
    ENTITY *left = nullptr, *middle = nullptr, *right = nullptr;
    BODY* body = Strip(left, middle, right);
    ATTRIB_DM2ACIS* dm = Model(static_cast<FACE*>(middle), 6, 10, 10);
    int tag = 0, links = 0;
    for (ENTITY* f : {left, right}) {
        // Adding a neighbour returns the tag of its new patch and the number of edges linked. Each
        // side face shares one edge with the middle, so one link is expected each time.
        EXPECT_TRUE(api_dm_add_multi_face(dm, static_cast<FACE*>(f), tag, links).ok());
        EXPECT_EQ(links, 1);
        // One split at the centre makes the neighbour 2 x 2 elements. The temporary vector lives
        // until the call returns, so its pointer is good for the call.
        dm->Split_dmod(2, 1, std::vector<SPApar_pos>{SPApar_pos(0.5, 0.5)}.data(), tag);
        if (holdNeighbours)
            dm->Add_area_cstrn(SPApar_pos(0, 0), SPApar_pos(1, 1), 1, tag, -1);
    }
    // Links are stored as attributes on the shared edges, so they are reached by looking through
    // the body's edges. Exactly two of the ten should have one.
    int linkCount = 0;
    for (ENTITY* e : Edges(body))
        if (auto* link = static_cast<ATTRIB_LINK_CSTRN*>(find_attrib(e, ATTRIB_LINK_CSTRN_TYPE))) {
            dm->Set_cstrn_behavior(link->tag(), behaviour);
            ++linkCount;
        }
    EXPECT_EQ(linkCount, 2);
    dm->Add_dist_press(1, nullptr, nullptr, -1, -1);
    dm->Solve_dmod(1, 1);
    EXPECT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    // Clears the whole body instead of one model, because the links sit on edges; the loop after
    // it confirms that none is left.
    EXPECT_TRUE(api_dm_remove_dm_attributes(body).ok());
    for (ENTITY* e : Edges(body))
        EXPECT_EQ(find_attrib(e, ATTRIB_LINK_CSTRN_TYPE), nullptr);
    Kink k;
    // Parameter step for the slopes. The faces are 10 long over a parameter range of 1, so a step
    // of 0.001 is 0.01 in x, hence the division by 10h.
    const double h = 1e-3;
    // The shared edge is x = 10: the left face's u = 1, the middle face's u = 0.
    k.shared = At(middle, 0, 0.5).z();
    // One-sided differences taken from within each face: backward from u = 1 on the left one,
    // forward from u = 0 on the middle one. Neither steps past its own surface.
    const double inLeft = (At(left, 1, 0.5).z() - At(left, 1 - h, 0.5).z()) / (10 * h);
    k.slope = (At(middle, h, 0.5).z() - At(middle, 0, 0.5).z()) / (10 * h);
    k.step = std::fabs(inLeft - k.slope);
    k.left = At(left, 0.5, 0.5).z();
    // Position is checked for every behaviour tried: the two faces must still meet, so that a
    // difference in slope is a crease and not a gap.
    EXPECT_LT(std::fabs(At(left, 1, 0.5).z() - k.shared), 1e-6);
    api_del_entity(body);
    api_dm_auto_elevate(0);
    return k;
}

} // namespace

TEST(KernelDeform, HeldNeighboursKeepTheirShapeAndLinkedOnesFollowWithOrWithoutATangentJoin) {
    // With the neighbours fixed, the shared edge and the left face stay flat while the middle face
    // still leaves the edge at a slope. This shows that the load acts and that the hold is what
    // stops the others.
    const Kink held = PressStrip(0x248, true);
    EXPECT_LT(std::fabs(held.shared), 1e-6);
    EXPECT_LT(std::fabs(held.left), 1e-9);
    EXPECT_GT(held.slope, 1e-3);

    // Same links with free neighbours: everything lifts, but the join may crease. The step must
    // exceed a fifth of the slope, otherwise the tangent case would have nothing to improve on.
    const Kink joined = PressStrip(0x248, false);
    EXPECT_GT(joined.shared, 1e-3);
    EXPECT_GT(joined.left, 1e-3);
    EXPECT_GT(joined.step, 0.2 * std::fabs(joined.slope));

    // The value differs from the one above in bit 0x100 alone. With it set, the crease must shrink
    // to less than a twentieth: a step of 0.1 would have to fall below 0.005.
    const Kink tangent = PressStrip(0x348, false);
    EXPECT_GT(tangent.shared, 1e-3);
    EXPECT_LT(tangent.step, 0.05 * joined.step);
}

TEST(KernelDeform, AnEdgeModelRefinesItsCurveInPlace) {
    const SPAposition points[4] = {SPAposition(0, 0, 0), SPAposition(1, 1, 0), SPAposition(2, 0, 1),
                                   SPAposition(3, 1, 0)};
    EDGE* edge = nullptr;
    ASSERT_TRUE(api_mk_ed_cubic(4, points, SPAunit_vector(), SPAunit_vector(), 0, edge).ok());
    // This reference is used for the samples before the commit only. The commit may replace the
    // edge's geometry, so the curve is fetched afresh as `after` below.
    const curve& c = edge->geometry()->equation();
    std::vector<SPAposition> before;
    for (int k = 0; k <= 10; ++k)
        before.push_back(c.eval_position(c.param_start() + (c.param_end() - c.param_start()) * k / 10));
    ATTRIB_DM2ACIS* dm = nullptr;
    ASSERT_TRUE(api_dm_get_attrib_dm2acis(edge, dm).ok());
    int error = 0, counts[2], degrees[2];
    EXPECT_EQ(dm->Get_elem_count(error, counts, 1), 1);
    // The starting number of spans is read, not assumed; the check after the commit is relative to
    // it.
    const int spans = counts[0];
    // For an edge a split point is a single number in 0 to 1. Each of these must fall inside a
    // span, not on an existing knot, to add a span.
    const double params[2] = {0.1, 0.9};
    dm->Split_dmod(1, 2, params, 1);
    dm->Elevate_dmod_degree(1, 0);
    dm->Solve_dmod(1, 1);
    ASSERT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    // The model still answers after the commit, but not after its removal, so both counts are read
    // before that.
    dm->Get_elem_count(error, counts, 1);
    EXPECT_EQ(counts[0], spans + 2);
    dm->Get_degree(degrees, 1);
    api_dm_remove_attrib_dm2acis(dm);
    const curve& after = edge->geometry()->equation();
    ASSERT_EQ(after.type(), intcurve_type);
    // trans_curve returns a new curve that the caller must delete. The type check above makes the
    // cast valid.
    intcurve* copy = static_cast<intcurve*>(after.trans_curve());
    EXPECT_EQ(bs3_curve_degree(copy->cur()), degrees[0]);
    EXPECT_EQ(degrees[0], 4);
    delete copy;
    // Points are matched by their fraction of the range, so this checks that the curve keeps its
    // parametrisation as well as its path.
    for (int k = 0; k <= 10; ++k) {
        const SPAposition p =
            after.eval_position(after.param_start() + (after.param_end() - after.param_start()) * k / 10);
        EXPECT_LT((p - before[k]).len(), 1e-9);
    }
    api_del_entity(edge);
}

TEST(KernelDeform, TrimmingABoxFaceGivesItASplineOfTheSameShape) {
    BODY* box = Box(10, 20, 30, SPAvector(0, 0, 0));
    NumberBody(box);
    const double volume = Volume(box);
    // The first face is converted alone, then the whole body, so the second call also has to cope
    // with a face that is a spline already.
    ENTITY* face = Faces(box)[0];
    trim_face(static_cast<FACE*>(face));
    EXPECT_EQ(Faces(box)[0], face);
    EXPECT_EQ(IdOf(face), 1);
    // Level 2 of the type chain is where a spline is told apart from a plane or other surface.
    EXPECT_EQ(static_cast<FACE*>(face)->geometry()->identity(2), SPLINE_TYPE);
    trim_body_faces(box);
    for (ENTITY* f : Faces(box))
        EXPECT_EQ(static_cast<FACE*>(f)->geometry()->identity(2), SPLINE_TYPE);
    EXPECT_NEAR(Volume(box), volume, 1e-6 * volume);
    ENTITY_LIST problems;
    EXPECT_TRUE(api_check_entity(box, &problems, nullptr).ok());
    EXPECT_EQ(problems.count(), 0);
    api_del_entity(box);
}

TEST(KernelDeform, ABoundaryPcurveConstraintHoldsAFaceOfASolid) {
    api_dm_auto_elevate(1);
    BODY* box = Box(10, 10, 10, SPAvector(0, 0, 0));
    FACE* top = nullptr;
    // A side face's box reaches down to the bottom of the solid, so the top alone has its low
    // corner above 4.9.
    for (ENTITY* f : Faces(box))
        if (get_face_box(static_cast<FACE*>(f)).low().z() > 4.9)
            top = static_cast<FACE*>(f);
    ASSERT_NE(top, nullptr);
    const double volume = Volume(box);
    ATTRIB_DM2ACIS* dm = Model(top, 5, 100, 100);
    ENTITY_LIST coedges;
    api_get_coedges(top, coedges);
    ASSERT_GE(coedges.count(), 4);
    // Every coedge of the top gets a constraint on its parameter curve. One left out would free
    // that side, and the top would pull away from its neighbour there.
    for (int i = 0; i < coedges.count(); ++i) {
        PCURVE* pc = coedge_pcurve(static_cast<COEDGE*>(coedges[i]));
        ASSERT_NE(pc, nullptr);
        dm->Add_crv_cstrn(Domain_dim(1), &pc->equation(0), 32, 1, -1);
    }
    dm->Add_dist_press(5, nullptr, nullptr, 1, -1);
    dm->Solve_dmod(1, 1);
    ASSERT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    api_dm_remove_attrib_dm2acis(dm);
    // The top bulges outward: the solid grows and still checks.
    EXPECT_GT(Volume(box), volume + 1e-3);
    ENTITY_LIST problems;
    api_check_entity(box, &problems, nullptr);
    EXPECT_EQ(problems.count(), 0);
    api_del_entity(box);
    api_dm_auto_elevate(0);
}

namespace {

// The angle in degrees between the two faces' normals at the point (either way round).
double NormalAngle(ENTITY* a, ENTITY* b, const SPAposition& p) {
    auto normal = [&](ENTITY* face) {
        const surface& s = static_cast<FACE*>(face)->geometry()->equation();
        // The point is first turned into parameters on each surface, so it should lie on or very
        // near both of them.
        return s.eval_normal(s.param(p));
    };
    const SPAunit_vector na = normal(a), nb = normal(b);
    // The absolute value drops the direction of the normals, so angles range from 0 to 90 degrees.
    // The limit of 1 in the next line matters because rounding can push the cosine of parallel
    // normals just over 1, where acos gives NaN.
    const double cosine = std::fabs(na.x() * nb.x() + na.y() * nb.y() + na.z() * nb.z());
    return std::acos(std::min(1.0, cosine)) * 180 / 3.14159265358979323846;
}

} // namespace

// The flat top of a cone cut off at radius 1 (base radius 2, height 2: the side rises at 63.4 degrees),
// held tangent along its rim, becomes a dome that meets the side's tangent plane all round: held by a
// tangent curve constraint on its rim (the side not in the model), or by a tangent link to the side held
// still.
TEST(KernelDeform, ATangentHoldMakesTheFrustumTopMeetItsSide) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link to the held side" : "tangent curve constraint");
        api_dm_auto_elevate(1);
        BODY* body = nullptr;
        ASSERT_TRUE(
            api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 2, 2, 1, nullptr, body).ok());
        NumberBody(body);
        ENTITY* top = nullptr;
        ENTITY* side = nullptr;
        // Picks the faces by a point on each: (0, 0, 2) is the centre of the top, and (1.5, 0, 1)
        // lies halfway up the side, where the radius has shrunk from 2 to 1.5.
        for (ENTITY* f : Faces(body)) {
            SPAposition foot;
            double d = 0;
            api_entity_point_distance(f, SPAposition(0, 0, 2), foot, d);
            if (d < 1e-9)
                top = f;
            api_entity_point_distance(f, SPAposition(1.5, 0, 1), foot, d);
            if (d < 1e-9)
                side = f;
        }
        ASSERT_NE(top, nullptr);
        ASSERT_NE(side, nullptr);
        ATTRIB_DM2ACIS* dm = Model(static_cast<FACE*>(top), 10, 100, 100);
        if (link) {
            int tag = 0, links = 0;
            ASSERT_TRUE(api_dm_add_multi_face(dm, static_cast<FACE*>(side), tag, links).ok());
            // The rim comes in two arcs.
            EXPECT_EQ(links, 2);
            // Fixes the side over its whole domain, so the top has to adapt to the side and not
            // the reverse.
            dm->Add_area_cstrn(SPApar_pos(0, 0), SPApar_pos(1, 1), 1, tag, -1);
            for (ENTITY* e : Edges(body))
                if (auto* l = static_cast<ATTRIB_LINK_CSTRN*>(find_attrib(e, ATTRIB_LINK_CSTRN_TYPE)))
                    dm->Set_cstrn_behavior(l->tag(), 0x348);
        } else {
            ENTITY_LIST coedges;
            api_get_coedges(top, coedges);
            ASSERT_GT(coedges.count(), 0);
            for (int i = 0; i < coedges.count(); ++i) {
                PCURVE* pc = coedge_pcurve(static_cast<COEDGE*>(coedges[i]));
                ASSERT_NE(pc, nullptr);
                dm->Add_crv_cstrn(Domain_dim(1), &pc->equation(0), DM_POSITION_HELD | DM_TANGENT_BIT, 1, -1);
            }
        }
        // No pressure is applied in this test: the tangent condition alone lifts the top.
        dm->Solve_dmod(1, 1);
        ASSERT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
        api_dm_remove_dm_attributes(body);
        // A dome over the cut: its middle rises, the rim stays where it was.
        SPAposition foot;
        double d = 0;
        // The closest point to one high on the axis is the crown of the dome. It must have risen
        // more than 0.15 from z = 2.
        api_entity_point_distance(top, SPAposition(0, 0, 10), foot, d);
        EXPECT_GT(foot.z(), 2.15);
        for (int k = 0; k < 12; ++k) {
            // Twelve places round the rim, at 15, 45 and so on to 345 degrees. A top left flat
            // would fail the angle check by far, since it meets the side at 63.4 degrees.
            const double a = (15 + 30 * k) * 3.14159265358979323846 / 180;
            const SPAposition rim(std::cos(a), std::sin(a), 2);
            api_entity_point_distance(top, rim, foot, d);
            EXPECT_LT(d, 1e-4) << k;
            EXPECT_LT(NormalAngle(top, side, rim), 0.75) << k;
        }
        ENTITY_LIST problems;
        api_check_entity(body, &problems, nullptr);
        EXPECT_EQ(problems.count(), 0);
        api_del_entity(body);
        api_dm_auto_elevate(0);
    }
}

TEST(KernelDeform, TrimmingACylinderKeepsItsFacesOnTheirEdges) {
    BODY* body = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 5), 2, 2, 2, nullptr, body).ok());
    const double volume = Volume(body);
    trim_body_faces(body);
    for (ENTITY* f : Faces(body))
        EXPECT_EQ(static_cast<FACE*>(f)->geometry()->identity(2), SPLINE_TYPE);
    // The volume is 20 pi, about 62.83, so the tolerance allows a change of about 0.0006.
    EXPECT_NEAR(Volume(body), volume, 1e-5 * volume);
    ENTITY_LIST problems;
    api_check_entity(body, &problems, nullptr);
    EXPECT_EQ(problems.count(), 0);
    api_del_entity(body);
}

TEST(KernelDeform, ARationalFaceBulgesEvenlyAcrossTheDirectionItsWeightsKeep) {
    api_dm_auto_elevate(1);
    // Weights that change along v only: the face is the flat square, symmetric about u = 0.5.
    const SPAposition poles[4] = {SPAposition(0, 0, 0), SPAposition(0, 10, 0), SPAposition(10, 0, 0),
                                  SPAposition(10, 10, 0)};
    // Unequal weights shift the parametrisation: at v = 0.5 the point is at y = 10 x 2 / 3, about
    // 6.67, not 5. So symmetry is expected, and checked, across u alone.
    const double weights[4] = {1, 2, 1, 2};
    const double knots[4] = {0, 0, 1, 1};
    FACE* face = nullptr;
    ASSERT_TRUE(api_mk_fa_spl_ctrlpts(1, 1, 0, 0, 2, 1, 1, 0, 0, 2, poles, weights, 1e-6, 4, knots, 4, knots,
                                      1e-9, face)
                    .ok());
    BODY* body = SheetOf(face);
    ENTITY* f = Faces(body)[0];
    ATTRIB_DM2ACIS* dm = Model(static_cast<FACE*>(f), 6, 100, 100);
    dm->Add_dist_press(1, nullptr, nullptr, 1, -1);
    dm->Solve_dmod(1, 1);
    ASSERT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
    api_dm_remove_attrib_dm2acis(dm);
    EXPECT_GT(At(f, 0.5, 0.5).z(), 1e-3);
    EXPECT_NEAR(At(f, 0.25, 0.5).z(), At(f, 0.75, 0.5).z(), 1e-9);
    // Samples the sides v = 0 and u = 0. Adding both heights as absolute values keeps opposite
    // errors from cancelling.
    for (int k = 0; k <= 10; ++k)
        EXPECT_LT(std::fabs(At(f, k / 10.0, 0).z()) + std::fabs(At(f, 0, k / 10.0).z()), 1e-6);
    api_del_entity(body);
    api_dm_auto_elevate(0);
}

namespace {

// A flat bilinear face over [0, 10] x [0, 10] at z = 0 whose u runs from 0 to 4 and v from 0 to 1, as a
// numbered sheet; its model split 8 x 8 with the default gains.
struct WideSheet {
    // The body owns the face and carries the model. The constructor turns degree elevation on and
    // the destructor turns it off, so sheets should live one at a time, as in the tests' loops.
    BODY* body = nullptr;
    FACE* face = nullptr;
    ATTRIB_DM2ACIS* dm = nullptr;

    WideSheet() {
        api_dm_auto_elevate(1);
        const SPAposition poles[4] = {SPAposition(0, 0, 0), SPAposition(0, 10, 0), SPAposition(10, 0, 0),
                                      SPAposition(10, 10, 0)};
        // The u range of 4 differs from the model's unit square on purpose of the checks: a mix-up
        // of the two kinds of parameters would show as a wrong place.
        const double knotsU[4] = {0, 0, 4, 4}, knotsV[4] = {0, 0, 1, 1};
        EXPECT_TRUE(api_mk_fa_spl_ctrlpts(1, 0, 0, 0, 2, 1, 0, 0, 0, 2, poles, nullptr, 1e-6, 4, knotsU, 4,
                                          knotsV, 1e-9, face)
                        .ok());
        body = SheetOf(face);
        // Replaces the bare face's pointer with the one read back from the sheet, which the model
        // and the checks then use.
        face = static_cast<FACE*>(Faces(body)[0]);
        NumberBody(body);
        dm = Model(face, 8, 100, 100);
    }
    ~WideSheet() {
        api_del_entity(body);
        api_dm_auto_elevate(0);
    }
    // Ends the model's life: dm must not be used after this call. A test that does not need the
    // result can skip it and let the destructor delete the body.
    void Finish() {
        dm->Solve_dmod(1, 1);
        EXPECT_TRUE(api_dm_commit_attrib_dm2acis(dm).ok());
        EXPECT_TRUE(api_dm_remove_attrib_dm2acis(dm).ok());
    }
    double Border() const {
        double most = 0;
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            for (const SPAposition& p :
                 {At(face, 4 * t, 0), At(face, 4 * t, 1), At(face, 0, t), At(face, 4, t)})
                most = std::max(most, std::fabs(p.z()));
        }
        return most;
    }
};

double Separation(const SPAposition& a, const SPAposition& b) {
    return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y()) +
                     (a.z() - b.z()) * (a.z() - b.z()));
}

} // namespace

TEST(KernelDeform, APointConstraintTakesTheFaceThroughItsPlace) {
    struct Case {
        SPApar_pos at; // the face's own parameters
        SPAposition place;
    };
    for (const Case& c :
         {Case{SPApar_pos(2, 0.5), SPAposition(5, 5, 1)}, Case{SPApar_pos(1, 0.3), SPAposition(2.5, 3, -0.5)},
          Case{SPApar_pos(3, 0.6), SPAposition(7, 6.5, 0.8)}}) {
        WideSheet sheet;
        // The conversion works in place, so it gets a copy and the original stays for evaluating
        // the face. For example (1, 0.3) becomes (0.25, 0.3).
        SPApar_pos unit = c.at;
        sheet.dm->Scale_par_pos_from_dmod(Domain_dim(2), unit, 1);
        EXPECT_NEAR(unit.u, c.at.u / 4, 1e-12);
        EXPECT_NEAR(unit.v, c.at.v, 1e-12);
        const int tag = sheet.dm->Add_pt_cstrn(Domain_dim(2), unit, nullptr, DM_POSITION_BIT, 2, -1);
        // Index 0 is the constraint's position. The target may lie sideways too: (3, 0.6) starts
        // at (7.5, 6, 0) and must go to (7, 6.5, 0.8).
        sheet.dm->Set_pt_xyz(tag, 0, c.place, NULL_REF, 0, 1);
        sheet.Finish();
        EXPECT_LT(Separation(At(sheet.face, c.at.u, c.at.v), c.place), 1e-4);
        EXPECT_LT(sheet.Border(), 1e-6);
    }
}

TEST(KernelDeform, APointConstraintWithoutAPlaceHoldsTheFaceWhereItLiesUnderPressure) {
    WideSheet sheet;
    // The unit point (0.5, 0.5) is the face's (2, 0.5). With no place set, the target is where the
    // face lies now, z = 0. The check at u = 1 shows that the pressure still lifts the rest.
    sheet.dm->Add_pt_cstrn(Domain_dim(2), SPApar_pos(0.5, 0.5), nullptr, DM_POSITION_BIT, 2, -1);
    sheet.dm->Add_dist_press(5, nullptr, nullptr, 1, -1);
    sheet.Finish();
    EXPECT_LT(std::fabs(At(sheet.face, 2, 0.5).z()), 1e-4);
    EXPECT_GT(At(sheet.face, 1, 0.5).z(), 1e-3);
}

TEST(KernelDeform, BadPointConstraintsAreRefused) {
    WideSheet sheet;
    // A valid constraint, so that the wrong index below is tried on a real tag and tag + 50 is one
    // not given out.
    const int tag =
        sheet.dm->Add_pt_cstrn(Domain_dim(2), SPApar_pos(0.5, 0.5), nullptr, DM_POSITION_BIT, 2, -1);
    struct Case {
        const char* what;
        // The calls are stored and run later inside the error block. They capture by reference,
        // which works because sheet and tag outlive the table.
        std::function<void()> call;
    };
    const Case cases[] = {
        {"outside", [&] { sheet.dm->Add_pt_cstrn(Domain_dim(2), SPApar_pos(1.5, 0.5), nullptr, 8, 2, -1); }},
        {"unknown tag", [&] { sheet.dm->Set_pt_xyz(tag + 50, 0, SPAposition(0, 0, 1)); }},
        {"not a position", [&] { sheet.dm->Set_pt_xyz(tag, 1, SPAposition(0, 0, 1)); }},
        {"unknown patch",
         [&] { sheet.dm->Add_pt_cstrn(Domain_dim(2), SPApar_pos(0.5, 0.5), nullptr, 8, 9, -1); }},
    };
    for (const Case& c : cases) {
        API_BEGIN
        c.call();
        API_END
        EXPECT_FALSE(result.ok()) << c.what;
    }
}

namespace {

// The pcurve through `count` pairs along v = 0.5 from u = 0.4 to 3.6, over 0 to 1.
pcurve* AcrossPcurve(int count) {
    // Needs a count of at least 2, as count - 1 divides and the end directions come from the first
    // and last two pairs. With 20 pairs the step is 3.2 / 19, about 0.168.
    std::vector<SPApar_pos> pairs;
    for (int k = 0; k < count; ++k)
        pairs.emplace_back(0.4 + 3.2 * k / (count - 1), 0.5);
    bs2_curve spline = bs2_curve_interp(count, pairs.data(), pairs[1] - pairs[0],
                                        pairs[count - 1] - pairs[count - 2], 0, NULL_REF);
    EXPECT_NE(spline, nullptr);
    bs2_curve_reparam(0, 1, spline);
    // The pcurve takes over the spline and clears the pointer, as the next line checks, so nothing
    // here deletes it. The caller owns the returned object.
    auto* made = new pcurve(spline, 0, NULL_REF, -1, -1, -1, -1, 1, -1.0);
    EXPECT_EQ(spline, nullptr);
    return made;
}

// The middle height of the wide sheet loaded along v = 0.5 towards a line 2 above it by the gain.
double LoadedMiddle(double gain) {
    WideSheet sheet;
    std::unique_ptr<pcurve> along(AcrossPcurve(20));
    EDGE* line = nullptr;
    // Lies straight above the pcurve: x = 10u / 4, so u = 0.4 and 3.6 give x = 1 and 9, and v =
    // 0.5 gives y = 5. The load therefore pulls upward, not sideways.
    EXPECT_TRUE(api_mk_ed_line(SPAposition(1, 5, 2), SPAposition(9, 5, 2), line).ok());
    EDGE* spline = nullptr;
    EXPECT_TRUE(api_edge_to_spline(line, spline).ok());
    // The load wants the spline inside the curve, which is borrowed from this copy. The copy must
    // stay alive while the target is in use.
    std::unique_ptr<curve> copy(spline->geometry()->equation().trans_curve());
    const bs3_curve target = static_cast<intcurve*>(copy.get())->cur();
    sheet.dm->Add_crv_load(along.get(), target, NULL_REF, NULL_REF, NULL_REF, 1, gain, 1, -1);
    sheet.Finish();
    EXPECT_LT(sheet.Border(), 1e-6);
    const double middle = At(sheet.face, 2, 0.5).z();
    api_del_entity(spline);
    api_del_entity(line);
    return middle;
}

} // namespace

TEST(KernelDeform, ACurveLoadPullsTheFaceTowardsItsCurveTheMoreTheGreaterTheGain) {
    double last = 0;
    // Gains must be listed in rising order, as each middle is compared with the one before. The
    // load pulls like a spring, so the face nears the height 2 without reaching it.
    for (double gain : {10.0, 100.0, 1000.0, 100000.0}) {
        const double middle = LoadedMiddle(gain);
        EXPECT_GT(middle, last) << gain;
        EXPECT_LT(middle, 2.0) << gain;
        last = middle;
    }
    EXPECT_GT(last, 1.8);
    EXPECT_NEAR(LoadedMiddle(0), 0, 1e-9);
}

TEST(KernelDeform, InterpolatedPcurvesPassTheirPairsAtTheirKnotsAndTakeTheNewRange) {
    std::vector<SPApar_pos> pairs;
    for (int k = 0; k < 20; ++k)
        pairs.emplace_back(0.1 * k, std::sin(0.3 * k));
    bs2_curve spline = bs2_curve_interp(20, pairs.data(), SPApar_vec(1, 1), SPApar_vec(0, -1), 0, NULL_REF);
    ASSERT_NE(spline, nullptr);
    bs2_curve_reparam(0, 1, spline);
    const Handle(Geom2d_BSplineCurve) c = spline->curve;
    // One distinct knot for each pair; the kernel's knots count from 1, hence k + 1 in the loop.
    // The loop thus also checks that the change of range kept the knots on their pairs.
    ASSERT_EQ(c->NbKnots(), 20);
    EXPECT_DOUBLE_EQ(c->FirstParameter(), 0);
    EXPECT_DOUBLE_EQ(c->LastParameter(), 1);
    for (int k = 0; k < 20; ++k) {
        const gp_Pnt2d p = c->Value(c->Knot(k + 1));
        EXPECT_NEAR(p.X(), pairs[k].u, 1e-9) << k;
        EXPECT_NEAR(p.Y(), pairs[k].v, 1e-9) << k;
    }
    gp_Pnt2d p;
    gp_Vec2d start, end;
    c->D1(0, p, start);
    c->D1(1, p, end);
    // Compares directions alone, because changing the parameter range rescales the length of the
    // derivative.
    EXPECT_NEAR(start.Angle(gp_Vec2d(1, 1)), 0, 1e-9);
    EXPECT_NEAR(end.Angle(gp_Vec2d(0, -1)), 0, 1e-9);
    bs2_curve_delete(spline);
    EXPECT_EQ(spline, nullptr);

    // Two equal pairs in a row leave no distance between their knots, and a single pair makes no
    // curve. Both must return null instead of a spline.
    const SPApar_pos twice[3] = {SPApar_pos(0, 0), SPApar_pos(0, 0), SPApar_pos(1, 1)};
    EXPECT_EQ(bs2_curve_interp(3, twice, SPApar_vec(1, 0), SPApar_vec(1, 0)), nullptr);
    EXPECT_EQ(bs2_curve_interp(1, twice, SPApar_vec(1, 0), SPApar_vec(1, 0)), nullptr);
}
