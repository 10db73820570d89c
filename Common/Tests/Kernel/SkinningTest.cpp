// Skins through circles and lines, take-off angles measured on the made surface, nets through crossing
// curves, lofts between faces and copies of a face.
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Everything the tests make, deleted after each.
std::vector<ENTITY*> gMade;

template <class T>
T* Own(T* made) {
    gMade.push_back(made);
    return made;
}

BODY* CircleAtHeight(double z, double radius) {
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_ellipse(SPAposition(0, 0, z), SPAunit_vector(0, 0, 1), SPAvector(radius, 0, 0), 1.0,
                                  0.0, 2 * kPi, edge)
                    .ok());
    EDGE* edges[] = {Own(edge)};
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_ewire(1, edges, wire).ok());
    return Own(wire);
}

BODY* OwnedPolyline(const std::vector<SPAposition>& points) {
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, int(points.size()), points.data(), wire).ok());
    return Own(wire);
}

// A curve through the points as a wire body.
BODY* Through(const std::vector<SPAposition>& points) {
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_cubic(int(points.size()), points.data(), SPAunit_vector(0, 0, 0),
                                SPAunit_vector(0, 0, 0), 0, edge)
                    .ok());
    EDGE* edges[] = {Own(edge)};
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_ewire(1, edges, wire).ok());
    return Own(wire);
}

// The unit normal of the body's face nearest to the point, at the foot of the point.
SPAunit_vector NormalNear(BODY* body, const SPAposition& point) {
    FACE* best = nullptr;
    double nearest = 1e300;
    for (ENTITY* f : Faces(body)) {
        SPAposition foot;
        double distance = 0;
        if (api_entity_point_distance(f, point, foot, distance).ok() && distance < nearest) {
            nearest = distance;
            best = static_cast<FACE*>(f);
        }
    }
    EXPECT_NE(best, nullptr);
    const surface& s = best->geometry()->equation();
    return s.eval_normal(s.param(point));
}

double DistanceToBody(BODY* body, const SPAposition& point) {
    SPAposition foot;
    double distance = 1e300;
    EXPECT_TRUE(api_entity_point_distance(body, point, foot, distance).ok());
    return distance;
}

// The body's face that lies `distance` from the point.
FACE* FaceAtDistance(BODY* body, const SPAposition& point, double distance) {
    for (ENTITY* f : Faces(body)) {
        SPAposition foot;
        double d = -1;
        api_entity_point_distance(f, point, foot, d);
        if (std::fabs(d - distance) < 1e-9)
            return static_cast<FACE*>(f);
    }
    return nullptr;
}

class Skinning : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(api_start_modeller(0).ok()); }
    void TearDown() override {
        for (ENTITY* e : gMade)
            if (e)
                api_del_entity(e);
        gMade.clear();
        api_stop_modeller();
    }
};

TEST_F(Skinning, CirclesSkinIntoAClosedSolidOrATubeSheet) {
    BODY* wires[] = {CircleAtHeight(0, 1), CircleAtHeight(1, 2), CircleAtHeight(2, 1)};
    skin_options options;
    BODY* solid = nullptr;
    ASSERT_TRUE(api_skin_wires(3, wires, solid, &options).ok());
    Own(solid);
    // Bulging from radius 1 to 2 and back: more than the cylinder of radius 1, less than that of 2.
    const double volume = Volume(solid);
    EXPECT_GT(volume, 2 * kPi * 1.5);
    EXPECT_LT(volume, 2 * kPi * 4);
    EXPECT_EQ(Faces(solid).size(), 3u);

    options.set_solid(0);
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_skin_wires(3, wires, sheet, &options).ok());
    Own(sheet);
    EXPECT_EQ(Faces(sheet).size(), 1u);
    // The tube runs through each circle.
    EXPECT_LT(DistanceToBody(sheet, SPAposition(2, 0, 1)), 1e-4);
    EXPECT_LT(DistanceToBody(sheet, SPAposition(0, 1, 2)), 1e-4);
}

TEST_F(Skinning, TwoEqualCirclesMakeTheCylinder) {
    BODY* wires[] = {CircleAtHeight(0, 1), CircleAtHeight(3, 1)};
    BODY* body = nullptr;
    ENTITY_LIST list;
    list.add(wires[0]);
    list.add(wires[1]);
    ASSERT_TRUE(api_skin_wires(2, list, nullptr, body, 1, 1, 1, 1, 0, 1).ok());
    Own(body);
    EXPECT_NEAR(Volume(body), 3 * kPi, 1e-3);
    // A skin along a path is not made.
    BODY* path = OwnedPolyline({SPAposition(0, 0, 0), SPAposition(0, 0, 3)});
    EXPECT_EQ(api_skin_wires(2, list, path, body, 1, 1, 1, 1, 0, 1).error_number(), KERN_NOT_AVAILABLE);
}

TEST_F(Skinning, TakeOffAnglesLeaveTheEndSectionsAtThoseAngles) {
    struct Case {
        double startDegrees, endDegrees;
    } cases[] = {{30, 0}, {-10, 20}, {0, 45}};
    for (const Case& c : cases) {
        BODY* wires[] = {CircleAtHeight(0, 1), CircleAtHeight(2, 1)};
        BODY* body = nullptr;
        ASSERT_TRUE(api_skin_wires(2, wires, c.startDegrees * kPi / 180, c.endDegrees * kPi / 180, 1, 1, body,
                                   0, 1, 1, 1, 0)
                        .ok());
        Own(body);
        // The normal at the section leans from the horizontal by the angle: its height is the angle's sine.
        for (const SPAposition& p : {SPAposition(1, 0, 0), SPAposition(0, -1, 0)})
            EXPECT_NEAR(std::fabs(NormalNear(body, p).z()), std::fabs(std::sin(c.startDegrees * kPi / 180)),
                        0.03)
                << c.startDegrees << " at the first section";
        EXPECT_NEAR(std::fabs(NormalNear(body, SPAposition(-1, 0, 2)).z()),
                    std::fabs(std::sin(c.endDegrees * kPi / 180)), 0.03)
            << c.endDegrees << " at the last section";
        // Leaning outwards: the body is wider just above the first section when the angle is positive.
        if (c.startDegrees > 0) {
            EXPECT_GT(DistanceToBody(body, SPAposition(0, 0, 0.05)), 1.0);
        }
    }
}

TEST_F(Skinning, PerpendicularSectionsAreLeftAlongTheirNormals) {
    // Circles of different radii: a plain skin would leave them aslant.
    BODY* wires[] = {CircleAtHeight(0, 1), CircleAtHeight(1, 2), CircleAtHeight(2, 1)};
    skin_options options;
    options.set_perpendicular(1);
    options.set_solid(0);
    BODY* body = nullptr;
    ASSERT_TRUE(api_skin_wires(3, wires, body, all_normal, &options).ok());
    Own(body);
    for (const SPAposition& p : {SPAposition(1, 0, 0), SPAposition(2, 0, 1), SPAposition(0, 1, 2)})
        EXPECT_LT(std::fabs(NormalNear(body, p).z()), 0.03);
}

TEST_F(Skinning, ClosedSkinRunsBackToTheFirstSection) {
    // Eight squares round the z axis, each in a vertical plane: closed round, a ring.
    std::vector<BODY*> wires;
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4, c = std::cos(a), s = std::sin(a);
        auto at = [&](double r, double z) { return SPAposition(r * c, r * s, z); };
        wires.push_back(OwnedPolyline({at(3, 0), at(4, 0), at(4, 1), at(3, 1), at(3, 0)}));
    }
    skin_options options;
    options.set_closed(2);
    options.set_periodic(1);
    BODY* body = nullptr;
    // As a solid it is refused, clearly.
    EXPECT_EQ(api_skin_wires(8, wires.data(), body, &options).error_number(), KERN_NOT_AVAILABLE);
    // Around the ring as a sheet: flat on its bottom all the way round, between the sections too, and
    // nowhere near the middle.
    options.set_solid(0);
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_skin_wires(8, wires.data(), sheet, &options).ok());
    Own(sheet);
    for (double a : {0.0, kPi / 8, kPi, 15 * kPi / 8})
        EXPECT_LT(DistanceToBody(sheet, SPAposition(3.5 * std::cos(a), 3.5 * std::sin(a), 0)), 0.02) << a;
    EXPECT_NEAR(DistanceToBody(sheet, SPAposition(0, 0, 0.5)), 3.0, 0.1);
}

TEST_F(Skinning, CirclesCarriedRoundARingSkinATorus) {
    // Twenty circles of radius 1 about the ring of radius 6, each in its vertical plane: the sections turn
    // all the way round, so each must run the same way as the one before it, not as the first.
    std::vector<BODY*> wires;
    for (int k = 0; k < 20; ++k) {
        const double a = k * kPi / 10, c = std::cos(a), s = std::sin(a);
        EDGE* edge = nullptr;
        ASSERT_TRUE(api_mk_ed_ellipse(SPAposition(6 * c, 6 * s, 0), SPAunit_vector(-s, c, 0),
                                      SPAvector(-c, -s, 0), 1.0, 0.0, 2 * kPi, edge)
                        .ok());
        EDGE* edges[] = {Own(edge)};
        BODY* wire = nullptr;
        ASSERT_TRUE(api_make_ewire(1, edges, wire).ok());
        wires.push_back(Own(wire));
    }
    skin_options options;
    options.set_closed(2);
    options.set_periodic(1);
    options.set_solid(0);
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_skin_wires(20, wires.data(), sheet, &options).ok());
    Own(sheet);
    double area = 0, accuracy = 0;
    ASSERT_TRUE(api_ent_area(sheet, 0.0001, area, accuracy).ok());
    EXPECT_NEAR(area, 4 * kPi * kPi * 6, 0.001 * 4 * kPi * kPi * 6);
    for (int k = 0; k < 9; ++k) {
        const double a = (k + 0.5) * 2 * kPi / 9;
        EXPECT_LT(DistanceToBody(sheet, SPAposition(7 * std::cos(a), 7 * std::sin(a), 0)), 0.001) << a;
    }
}

TEST_F(Skinning, TooFewOrBrokenSectionsFailClearly) {
    BODY* one[] = {CircleAtHeight(0, 1)};
    BODY* body = nullptr;
    EXPECT_EQ(api_skin_wires(1, one, body, nullptr).error_number(), KERN_BAD_SIZE);
    BODY* withNull[] = {CircleAtHeight(0, 1), nullptr};
    EXPECT_NE(api_skin_wires(2, withNull, body, nullptr).error_number(), 0);
    BODY* mixed[] = {CircleAtHeight(0, 1), OwnedPolyline({SPAposition(0, 0, 1), SPAposition(1, 0, 1)})};
    EXPECT_NE(api_skin_wires(2, mixed, 0.5, 0.5, 1, 1, body, 0, 1, 1, 1, 1).error_number(), 0);
    BODY* two[] = {CircleAtHeight(0, 1), CircleAtHeight(1, 1)};
    EXPECT_EQ(api_skin_wires(2, two, 2.0, 0, 1, 1, body, 0, 1, 1, 1, 1).error_number(), KERN_BAD_SIZE);
}

// A quarter conic from (1, 0, z) to (0, 1, z), its tangents meeting at (1, 1, z), as a wire body: rho 0.5
// is a parabola with no weights, any other rho a rational curve whose middle weight is rho / (1 - rho).
BODY* ConicAtHeight(double z, double rho) {
    EDGE* edge = nullptr;
    EXPECT_TRUE(api_mk_ed_conic(SPAposition(1, 0, z), SPAunit_vector(0, 1, 0), SPAposition(0, 1, z),
                                SPAunit_vector(1, 0, 0), rho, edge)
                    .ok());
    EDGE* edges[] = {Own(edge)};
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_ewire(1, edges, wire).ok());
    return Own(wire);
}

// Conic sections of different shapes skin through each of them, or, where the engine cannot fit its
// smooth surface through their weights, fail as any skin that cannot be made does: that case used to
// bring the program down.
TEST_F(Skinning, ConicSectionsOfDifferentRhoSkinThroughEachOrFailClearly) {
    struct Case {
        std::vector<double> rhos;
        bool made;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0.5}, true}, {{0.7, 0.7, 0.7}, true},      {{0.5, 0.7, 0.5}, true},
        {{0.3, 0.5, 0.8}, true}, {{0.4, 0.002, 0.002}, false}, {{0.002, 0.4, 0.4}, true},
    };
    for (const Case& c : cases) {
        std::vector<BODY*> wires;
        for (size_t i = 0; i < c.rhos.size(); ++i)
            wires.push_back(ConicAtHeight(4.0 * double(i), c.rhos[i]));
        skin_options options;
        options.set_solid(0);
        options.set_arc_length(1);
        options.set_no_twist(0);
        options.set_align(0);
        BODY* sheet = nullptr;
        const outcome made = api_skin_wires(int(wires.size()), wires.data(), sheet, &options);
        ASSERT_EQ(made.ok(), c.made) << c.rhos[0] << " " << c.rhos[1];
        if (!c.made) {
            EXPECT_EQ(made.error_number(), KERN_SHEET_FAILED);
            EXPECT_EQ(sheet, nullptr);
            continue;
        }
        Own(sheet);
        // Each section's shoulder lies on the skin: for rho r the conic passes a fraction r of the way
        // from its chord's middle to the tangents' crossing.
        for (size_t i = 0; i < c.rhos.size(); ++i) {
            const double t = 0.5 + 0.5 * c.rhos[i];
            EXPECT_LT(DistanceToBody(sheet, SPAposition(t, t, 4.0 * double(i))), 1e-5)
                << c.rhos[i] << " at " << i;
        }
    }
}

TEST_F(Skinning, BranchesSkinFromTheTrunksLastSection) {
    BODY* trunk[] = {CircleAtHeight(0, 1), CircleAtHeight(1, 1)};
    BODY* branch[] = {CircleAtHeight(2, 0.5)};
    BODY** groups[] = {branch};
    const int counts[] = {1};
    skin_options options;
    BODY* body = nullptr;
    ASSERT_TRUE(api_skin_wires(2, trunk, 1, counts, groups, body, ends_normal, &options).ok());
    Own(body);
    EXPECT_LT(DistanceToBody(body, SPAposition(0.5, 0, 2)), 1e-3);
    EXPECT_LT(DistanceToBody(body, SPAposition(1, 0, 0)), 1e-3);
    const int negative[] = {-1};
    EXPECT_EQ(api_skin_wires(2, trunk, 1, negative, groups, body, ends_normal, &options).error_number(),
              KERN_BAD_SIZE);
}

// Three u curves along x and three v curves along y crossing at the grid points of a gently curved patch.
double Height(double x, double y) {
    return 0.1 * x * x - 0.05 * y * y + 0.02 * x * y;
}

TEST_F(Skinning, NetPassesThroughEveryCurve) {
    std::vector<BODY*> u, v;
    std::vector<std::vector<SPAposition>> uPoints, vPoints;
    for (int i = 0; i < 3; ++i) {
        std::vector<SPAposition> along, across;
        for (int k = 0; k <= 8; ++k) {
            const double t = -2 + 0.5 * k, fixed = -2 + 2.0 * i;
            along.push_back(SPAposition(t, fixed, Height(t, fixed)));
            across.push_back(SPAposition(fixed, t, Height(fixed, t)));
        }
        uPoints.push_back(along);
        vPoints.push_back(across);
        u.push_back(Through(along));
        v.push_back(Through(across));
    }
    BODY* body = nullptr;
    ASSERT_TRUE(api_net_wires(3, u.data(), 3, v.data(), body, 0, 0, 2.0).ok());
    Own(body);
    for (const auto& curve : {uPoints, vPoints})
        for (const auto& points : curve)
            for (const SPAposition& p : points)
                EXPECT_LT(DistanceToBody(body, p), 1e-3);
    // In the middle of a cell the sheet stays near the patch the curves were taken from.
    EXPECT_LT(DistanceToBody(body, SPAposition(1, 1, Height(1, 1))), 0.02);

    // Curves that do not meet make no net.
    BODY* apart = Through({SPAposition(-2, 0, 5), SPAposition(0, 0.1, 5), SPAposition(2, 0, 5)});
    BODY* withApart[] = {u[0], u[1], apart};
    EXPECT_NE(api_net_wires(3, withApart, 3, v.data(), body, 0, 0, 2.0).error_number(), 0);
}

// A ring of six curves round the z axis (the first again at the end) from a nose at the origin out to a
// paraboloid's rim, and closed sections across it: the net closes round the ring through every curve and
// comes to the nose.
TEST_F(Skinning, NetRoundARingOfCurvesClosesThroughItsSectionsAndItsNose) {
    auto onParaboloid = [](double angle, double r) {
        return SPAposition(r * std::cos(angle), r * std::sin(angle), r * r);
    };
    std::vector<BODY*> ring;
    for (int i = 0; i <= 6; ++i) {
        std::vector<SPAposition> along;
        for (int k = 0; k <= 6; ++k)
            along.push_back(onParaboloid(2 * kPi * (i % 6) / 6, k / 6.0));
        ring.push_back(Through(along));
    }
    const SPAposition nose(0, 0, 0);
    std::vector<BODY*> sections{OwnedPolyline({nose})};
    for (double r : {0.5, 1.0}) {
        // The closed section through the ring's points, starting and ending on the first curve.
        std::vector<SPAposition> round;
        for (int i = 0; i <= 6; ++i)
            round.push_back(onParaboloid(2 * kPi * (i % 6) / 6, r));
        EDGE* edge = nullptr;
        const SPAvector across = round[1] - round[5];
        const SPAunit_vector seam = normalise(across);
        ASSERT_TRUE(api_mk_ed_cubic(int(round.size()), round.data(), seam, seam, 0, edge).ok());
        EDGE* edges[] = {Own(edge)};
        BODY* wire = nullptr;
        ASSERT_TRUE(api_make_ewire(1, edges, wire).ok());
        sections.push_back(Own(wire));
    }
    BODY* body = nullptr;
    ASSERT_TRUE(
        api_net_wires(int(ring.size()), ring.data(), int(sections.size()), sections.data(), body, 0, 0, 2.0)
            .ok());
    Own(body);
    EXPECT_LT(DistanceToBody(body, nose), 1e-3);
    for (int i = 0; i < 6; ++i)
        for (double r : {0.25, 0.5, 0.75, 1.0})
            EXPECT_LT(DistanceToBody(body, onParaboloid(2 * kPi * i / 6, r)), 1e-3) << i << " " << r;
    // Halfway between two ring curves the sheet stays near the paraboloid they lie on, across the seam
    // (between the last curve and the first) too.
    for (int i = 0; i < 6; ++i)
        EXPECT_LT(DistanceToBody(body, onParaboloid(2 * kPi * (i + 0.5) / 6, 0.75)), 0.006) << i;

    // A closed curve that the family's first and last curves do not meet in one point makes no net.
    BODY* open[] = {ring[0], ring[1], ring[2]};
    EXPECT_NE(
        api_net_wires(3, open, int(sections.size()) - 1, sections.data() + 1, body, 0, 0, 2.0).error_number(),
        0);
}

TEST_F(Skinning, NetOfSectionRecordsTakesTheirCoedges) {
    // A 2 x 2 net of straight edges: the bilinear patch through its four sides.
    auto coedgeOf = [](BODY* wire) {
        ENTITY_LIST list;
        api_get_coedges(wire, list);
        return static_cast<COEDGE*>(list[0]);
    };
    BODY* u0 = OwnedPolyline({SPAposition(0, 0, 0), SPAposition(1, 0, 0)});
    BODY* u1 = OwnedPolyline({SPAposition(0, 1, 1), SPAposition(1, 1, 0)});
    BODY* v0 = OwnedPolyline({SPAposition(0, 0, 0), SPAposition(0, 1, 1)});
    BODY* v1 = OwnedPolyline({SPAposition(1, 0, 0), SPAposition(1, 1, 0)});
    COEDGE* c[] = {coedgeOf(u0), coedgeOf(u1), coedgeOf(v0), coedgeOf(v1)};
    Loft_Connected_Coedge_List us[2], vs[2];
    for (int i = 0; i < 2; ++i) {
        us[i].n_list = vs[i].n_list = 1;
        us[i].coedge_list = &c[i];
        vs[i].coedge_list = &c[2 + i];
    }
    BODY* body = nullptr;
    ASSERT_TRUE(api_net_sections(2, us, 2, vs, body, 0, SPAresfit).ok());
    Own(body);
    // The bilinear patch's middle: the mean of the corners.
    EXPECT_LT(DistanceToBody(body, SPAposition(0.5, 0.5, 0.25)), 1e-3);
    Loft_Connected_Coedge_List empty[2];
    EXPECT_EQ(api_net_sections(2, empty, 2, vs, body, 0, SPAresfit).error_number(), KERN_EMPTY_LIST);
}

TEST_F(Skinning, LoftBetweenTwoBoxFacesClosesIntoASolid) {
    BODY* lower = nullptr;
    BODY* upper = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, lower).ok());
    Own(lower);
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, upper).ok());
    Own(upper);
    ASSERT_TRUE(api_apply_transf(upper, translate_transf(SPAvector(0, 0, 5))).ok());
    // The lower box's top (z = 1) and the upper box's bottom (z = 4).
    FACE* top = FaceAtDistance(lower, SPAposition(0, 0, 1.5), 0.5);
    FACE* bottom = FaceAtDistance(upper, SPAposition(0, 0, 3.5), 0.5);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    BODY* loft = nullptr;
    ASSERT_TRUE(api_loft_faces(top, 1.0, bottom, 1.0, loft, 0, 1, 1, 1, 1).ok());
    Own(loft);
    // The box's sides carried on straight between the faces: the 2 x 2 x 3 block between them.
    EXPECT_NEAR(Volume(loft), 12.0, 0.1);
    EXPECT_EQ(Faces(lower).size(), 6u);
}

TEST_F(Skinning, CopyOfAFaceIsAOneFaceSheetWithItsAttributes) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, box).ok());
    Own(box);
    NumberBody(box);
    FACE* face = static_cast<FACE*>(Faces(box)[2]);
    ENTITY* copy = nullptr;
    ASSERT_TRUE(api_copy_entity_contents(face, copy, translate_transf(SPAvector(0, 0, 10))).ok());
    Own(copy);
    ASSERT_TRUE(is_BODY(copy));
    const std::vector<ENTITY*> faces = Faces(copy);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(IdOf(faces[0]), IdOf(face));
    EXPECT_EQ(Faces(box).size(), 6u);
    std::vector<int> ids;
    for (ENTITY* e : Edges(copy))
        ids.push_back(IdOf(e));
    EXPECT_EQ(ids.size(), 4u);
    for (int id : ids)
        EXPECT_GT(id, 100);
}

} // namespace
