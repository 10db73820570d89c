// Precise hidden lines: the pieces measured in the view plane against the engine's own hidden-line shapes
// of the same solids and projector, and what the pieces name.
#include "KernelTestSupport.h"

#include "Kernel/Polygon.h"
#include "Kernel/PreciseHiddenLine.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

// The length of a curve between two parameters from its derivative, with the component along `normal`
// removed (the curve projected onto the view plane): Gauss-Legendre over many spans.
double ProjectedLength(const std::function<gp_Vec(double)>& derivative, double t0, double t1,
                       const gp_Dir& normal) {
    static const double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                0.9061798459386640};
    static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};
    const int spans = 400;
    const double h = (t1 - t0) / spans;
    double total = 0;
    for (int s = 0; s < spans; ++s) {
        const double mid = t0 + h * (s + 0.5);
        for (int k = 0; k < 5; ++k) {
            gp_Vec d = derivative(mid + h / 2 * x[k]);
            d -= gp_Vec(normal) * d.Dot(gp_Vec(normal));
            total += w[k] * h / 2 * d.Magnitude();
        }
    }
    return std::fabs(total);
}

double CompoundLength(const TopoDS_Shape& compound) {
    double total = 0;
    if (compound.IsNull())
        return 0;
    for (TopExp_Explorer e(compound, TopAbs_EDGE); e.More(); e.Next()) {
        BRepAdaptor_Curve c(TopoDS::Edge(e.Current()));
        total += ProjectedLength(
            [&](double t) {
                gp_Pnt p;
                gp_Vec d;
                c.D1(t, p, d);
                return d;
            },
            c.FirstParameter(), c.LastParameter(), gp::DZ());
    }
    return total;
}

struct Lengths {
    double visible = 0;
    double hidden = 0;
};

// The engine's own visible and hidden lines: sharp edges, smooth edges and outlines.
Lengths EngineLengths(const TopoDS_Shape& shape, const HLRAlgo_Projector& projector) {
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo;
    algo->Add(shape);
    algo->Projector(projector);
    algo->Update();
    algo->Hide();
    HLRBRep_HLRToShape shapes(algo);
    Lengths out;
    out.visible = CompoundLength(shapes.VCompound()) + CompoundLength(shapes.Rg1LineVCompound()) +
                  CompoundLength(shapes.OutLineVCompound());
    out.hidden = CompoundLength(shapes.HCompound()) + CompoundLength(shapes.Rg1LineHCompound()) +
                 CompoundLength(shapes.OutLineHCompound());
    return out;
}

Lengths OurLengths(BODY* body, const SPAposition& eye, const SPAposition& target, const gp_Dir& normal) {
    ENTITY_LIST bodies, results;
    bodies.add(body);
    Lengths out;
    EXPECT_TRUE(api_phlv5_compute(bodies, nullptr, eye, target, 0, results, nullptr).ok());
    const SPAtransf place = body->transform() ? body->transform()->transform() : SPAtransf();
    for (int i = 0; i < results.count(); ++i) {
        const auto* result = static_cast<const PHLV5_EDGE*>(results[i]);
        CURVE* geometry = result->GetCurve();
        EXPECT_NE(geometry, nullptr);
        if (!geometry)
            continue;
        // The pieces lie on the curve in the body's own coordinates; its tangents are placed here.
        const curve& own = geometry->equation();
        for (const phlv5_segment& s : result->GetSegmentList()) {
            const double length = ProjectedLength(
                [&](double t) {
                    SPAposition p;
                    SPAvector d;
                    own.eval(t, p, d);
                    d = d * place;
                    return gp_Vec(d.x(), d.y(), d.z());
                },
                s.start, s.end, normal);
            if (s.visibility == 0 || s.visibility == 4)
                out.visible += length;
            else if (s.visibility == 1 || s.visibility == 5)
                out.hidden += length;
        }
    }
    for (int i = 0; i < results.count(); ++i)
        EXPECT_TRUE(api_del_entity(results[i]).ok());
    return out;
}

struct Case {
    const char* name;
    std::function<BODY*()> ours;
    std::function<TopoDS_Shape()> engines;
    SPAposition eye;
};

BODY* SmallCube() {
    BODY* b = nullptr;
    EXPECT_TRUE(api_make_cuboid(2, 2, 2, b).ok());
    return b;
}

BODY* DrilledCube() {
    BODY* cube = SmallCube();
    BODY* drill = nullptr;
    EXPECT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, -2), SPAposition(0, 0, 2), 0.5, 0.5, 0.5, nullptr, drill)
            .ok());
    EXPECT_TRUE(api_subtract(drill, cube).ok());
    return cube;
}

// The drilled cube placed by a turn about z, a doubling and a move: its curves keep their own
// parameters, the placement applied on the way out.
const double kTurn = 0.5;
BODY* PlacedDrilledCube() {
    BODY* body = DrilledCube();
    EXPECT_TRUE(api_apply_transf(body, rotate_transf(kTurn, SPAvector(0, 0, 1)) * scale_transf(2) *
                                           translate_transf(SPAvector(0.5, -0.25, 0.75)))
                    .ok());
    return body;
}

TopoDS_Shape EngineDrilledCube();
TopoDS_Shape EnginePlacedDrilledCube() {
    gp_Trsf turn, scale, move;
    turn.SetRotation(gp_Ax1(gp::Origin(), gp::DZ()), kTurn);
    scale.SetScale(gp::Origin(), 2);
    move.SetTranslation(gp_Vec(0.5, -0.25, 0.75));
    return BRepBuilderAPI_Transform(EngineDrilledCube(), move * scale * turn, Standard_True).Shape();
}

TopoDS_Shape EngineDrilledCube() {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), 2, 2, 2).Shape();
    const TopoDS_Shape drill = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -2), gp::DZ()), 0.5, 4).Shape();
    return BRepAlgoAPI_Cut(box, drill).Shape();
}

class PreciseHiddenLineLengths : public ::testing::TestWithParam<Case> {};

TEST_P(PreciseHiddenLineLengths, MatchTheEnginesOwnHiddenLineShapes) {
    const Case& c = GetParam();
    BODY* body = c.ours();
    ASSERT_NE(body, nullptr);
    const SPAposition target(0, 0, 0);
    const SPAvector sight = c.eye - target;
    const gp_Dir normal(sight.x(), sight.y(), sight.z());
    const Lengths ours = OurLengths(body, c.eye, target, normal);
    const Lengths engine = EngineLengths(c.engines(), HLRAlgo_Projector(gp_Ax2(gp::Origin(), normal)));
    EXPECT_GT(engine.visible, 0);
    EXPECT_NEAR(ours.visible, engine.visible, 1e-6 * engine.visible);
    EXPECT_NEAR(ours.hidden, engine.hidden, 1e-6 * std::max(engine.hidden, 1.0));
    api_del_entity(body);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PreciseHiddenLineLengths,
    ::testing::Values(
        Case{"CubeFront", SmallCube, [] { return BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), 2, 2, 2).Shape(); },
             SPAposition(0, -10, 0)},
        Case{"CubeOblique", SmallCube,
             [] { return BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), 2, 2, 2).Shape(); }, SPAposition(7, -5, 4)},
        Case{"DrilledCubeTop", DrilledCube, EngineDrilledCube, SPAposition(0, 0, 10)},
        Case{"DrilledCubeOblique", DrilledCube, EngineDrilledCube, SPAposition(6, -5, 3)},
        Case{"PlacedDrilledCube", PlacedDrilledCube, EnginePlacedDrilledCube, SPAposition(6, -5, 3)},
        Case{"Sphere",
             [] {
                 BODY* b = nullptr;
                 EXPECT_TRUE(api_solid_sphere(SPAposition(0, 0, 0), 1.5, b).ok());
                 return b;
             },
             [] { return BRepPrimAPI_MakeSphere(gp::Origin(), 1.5).Shape(); }, SPAposition(3, -4, 2)}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PreciseHiddenLine, FrontViewOfACubeGivesFourVisibleEdgesAndFourHiddenOnes) {
    BODY* cube = SmallCube();
    ENTITY_LIST bodies, results;
    bodies.add(cube);
    ASSERT_TRUE(
        api_phlv5_compute(bodies, nullptr, SPAposition(0, -10, 0), SPAposition(0, 0, 0), 0, results, nullptr)
            .ok());
    std::map<const ENTITY*, int> visible, hidden;
    for (int i = 0; i < results.count(); ++i) {
        const auto* r = static_cast<const PHLV5_EDGE*>(results[i]);
        EXPECT_EQ(r->GetBody(), cube);
        ASSERT_EQ(r->GetSegmentList().size(), 1u);
        const phlv5_segment& s = r->GetSegmentList()[0];
        ASSERT_NE(s.reference, nullptr) << "a cube has no outlines apart from its edges";
        EXPECT_TRUE(is_EDGE(s.reference));
        (s.visibility == 0 ? visible : hidden)[s.reference] += 1;
        EXPECT_GE(r->GetNPoints(), 2);
    }
    // The four edges round the front face are seen; those round the back face are behind it; the four
    // running towards the eye are seen end on and give nothing.
    EXPECT_EQ(visible.size(), 4u);
    EXPECT_EQ(hidden.size(), 4u);
    for (int i = 0; i < results.count(); ++i)
        api_del_entity(results[i]);
    api_del_entity(cube);
}

TEST(PreciseHiddenLine, RefusesNothingToComputeAndAZeroSight) {
    ENTITY_LIST none, results;
    EXPECT_FALSE(
        api_phlv5_compute(none, nullptr, SPAposition(0, 0, 5), SPAposition(0, 0, 0), 0, results, nullptr)
            .ok());
    BODY* cube = SmallCube();
    ENTITY_LIST bodies;
    bodies.add(cube);
    EXPECT_FALSE(
        api_phlv5_compute(bodies, nullptr, SPAposition(1, 1, 1), SPAposition(1, 1, 1), 0, results, nullptr)
            .ok());
    EXPECT_EQ(results.count(), 0);
    api_del_entity(cube);
}

TEST(PolygonBody, FaceNormalFollowsTheCornerOrderAndCollinearCornersAreRefused) {
    const SPAposition ccw[3] = {SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(0, 1, 0)};
    const SPAposition cw[3] = {ccw[0], ccw[2], ccw[1]};
    BODY* up = nullptr;
    BODY* down = nullptr;
    ASSERT_TRUE(api_make_polygon_body(3, ccw, up).ok());
    ASSERT_TRUE(api_make_polygon_body(3, cw, down).ok());
    ASSERT_EQ(Faces(up).size(), 1u);
    EXPECT_EQ(Edges(up).size(), 3u);
    EXPECT_NEAR(planar_face_normal(static_cast<FACE*>(Faces(up)[0])).z(), 1.0, 1e-12);
    EXPECT_NEAR(planar_face_normal(static_cast<FACE*>(Faces(down)[0])).z(), -1.0, 1e-12);
    const SPAposition quad[4] = {SPAposition(0, 0, 0), SPAposition(2, 0, 0), SPAposition(2, 1, 0),
                                 SPAposition(0, 1, 0)};
    BODY* rectangle = nullptr;
    ASSERT_TRUE(api_make_polygon_body(4, quad, rectangle).ok());
    double area = 0, accuracy = 0;
    ASSERT_TRUE(api_ent_area(rectangle, 1e-9, area, accuracy).ok());
    EXPECT_NEAR(area, 2.0, 1e-9);
    const SPAposition line[3] = {SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(2, 0, 0)};
    BODY* none = nullptr;
    EXPECT_FALSE(api_make_polygon_body(3, line, none).ok());
    EXPECT_EQ(none, nullptr);
    for (BODY* b : {up, down, rectangle})
        api_del_entity(b);
}

} // namespace
