// The soundness check of shapes of many faces, whose faces are checked side by side: it answers as the
// engine's checker on the whole shape, for sound shapes and for faults in a face, in how the faces of a
// solid's shell are turned, in a solid's shell that does not close, and with parts that lie in no face.
// Plane faces bounded by straight edges are judged directly: that judgement may only say sound where the
// engine's checker does, on plain faces and on faces with each kind of fault, made at random.
#include "KernelTestSupport.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The square with the corner and the two sides given, as a face; with a gap, its last side stops short of
// its first corner.
TopoDS_Face CheckedSquare(const gp_Pnt& corner, const gp_Vec& u, const gp_Vec& v, double gap = 0) {
    BRepBuilderAPI_MakePolygon outline(corner, corner.Translated(u), corner.Translated(u + v),
                                       corner.Translated(v));
    outline.Add(corner.Translated(v * gap));
    if (gap == 0)
        outline.Close();
    const gp_Pln plane(corner, gp_Dir(u.Crossed(v)));
    return BRepBuilderAPI_MakeFace(plane, outline.Wire(), Standard_True).Face();
}

// The sewn faces: the sides of a cube of side 3, each cut into unit squares and turned outward (54 faces),
// or a flat sheet of 5 x 5 unit squares.
TopoDS_Shape CheckedSewn(bool cube) {
    BRepBuilderAPI_Sewing sew(1e-6);
    if (!cube) {
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                sew.Add(CheckedSquare(gp_Pnt(i, j, 0), gp_Vec(1, 0, 0), gp_Vec(0, 1, 0)));
    } else {
        for (int axis = 0; axis < 3; ++axis)
            for (const bool high : {false, true}) {
                gp_XYZ u(0, 0, 0), v(0, 0, 0), base(0, 0, 0);
                u.SetCoord((axis + 1) % 3 + 1, 1);
                v.SetCoord((axis + 2) % 3 + 1, 1);
                base.SetCoord(axis + 1, high ? 3 : 0);
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        const gp_Pnt corner(base + u * i + v * j);
                        // u x v points along the axis: the low side runs the other way round.
                        if (high)
                            sew.Add(CheckedSquare(corner, gp_Vec(u), gp_Vec(v)));
                        else
                            sew.Add(CheckedSquare(corner, gp_Vec(v), gp_Vec(u)));
                    }
            }
    }
    sew.Perform();
    TopExp_Explorer shell(sew.SewedShape(), TopAbs_SHELL);
    return shell.More() ? shell.Current() : TopoDS_Shape();
}

TopoDS_Solid CheckedSolidOf(const TopoDS_Shape& shell) {
    TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(TopoDS::Shell(shell)).Solid();
    BRepLib::OrientClosedSolid(solid);
    return solid;
}

// The shell again with its first face turned over.
TopoDS_Shape CheckedFirstFaceTurned(const TopoDS_Shape& shell) {
    BRep_Builder builder;
    TopoDS_Shell turned;
    builder.MakeShell(turned);
    bool first = true;
    for (TopExp_Explorer ex(shell, TopAbs_FACE); ex.More(); ex.Next(), first = false)
        builder.Add(turned, first ? ex.Current().Reversed() : ex.Current());
    turned.Closed(Standard_True);
    return turned;
}

// The sheet's faces in a compound, with a gapped square or a loose edge beside them when asked.
TopoDS_Shape CheckedLoose(bool gappedFace, bool looseEdge) {
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (TopExp_Explorer ex(CheckedSewn(false), TopAbs_FACE); ex.More(); ex.Next())
        builder.Add(all, ex.Current());
    if (gappedFace)
        builder.Add(all, CheckedSquare(gp_Pnt(0, 0, 5), gp_Vec(1, 0, 0), gp_Vec(0, 1, 0), 0.005));
    if (looseEdge)
        builder.Add(all, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 9), gp_Pnt(1, 0, 9)).Edge());
    return all;
}

// The sides of 20 cylinders side by side, which only the engine's checker judges, with a gapped square
// among them when asked.
TopoDS_Shape CheckedCurved(bool gappedFace) {
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (int i = 0; i < 20; ++i) {
        const gp_Ax2 axis(gp_Pnt(3 * i, 0, 0), gp::DZ());
        for (TopExp_Explorer ex(BRepPrimAPI_MakeCylinder(axis, 1, 2).Shape(), TopAbs_FACE); ex.More();
             ex.Next())
            if (BRep_Tool::Surface(TopoDS::Face(ex.Current()))->DynamicType() != STANDARD_TYPE(Geom_Plane)) {
                builder.Add(all, ex.Current());
                break;
            }
    }
    if (gappedFace)
        builder.Add(all, CheckedSquare(gp_Pnt(0, 0, 5), gp_Vec(1, 0, 0), gp_Vec(0, 1, 0), 0.005));
    return all;
}

TEST(KernelShapeIsSound, AnswersAsTheWholeCheck) {
    struct Case {
        const char* what;
        std::function<TopoDS_Shape()> make;
        bool sound;
    };
    const Case cases[] = {
        {"an open sheet", [] { return CheckedSewn(false); }, true},
        {"a closed shell", [] { return CheckedSewn(true); }, true},
        {"a solid", [] { return CheckedSolidOf(CheckedSewn(true)); }, true},
        {"loose faces", [] { return CheckedLoose(false, false); }, true},
        {"a face with a gap among them", [] { return CheckedLoose(true, false); }, false},
        {"a loose edge beside them", [] { return CheckedLoose(false, true); }, true},
        {"curved faces", [] { return CheckedCurved(false); }, true},
        {"a face with a gap among curved faces", [] { return CheckedCurved(true); }, false},
        // The checker judges how a shell's faces are turned only within a solid.
        {"a shell with a face turned over", [] { return CheckedFirstFaceTurned(CheckedSewn(true)); }, true},
        {"a solid with a face turned over",
         [] {
             return BRepBuilderAPI_MakeSolid(TopoDS::Shell(CheckedFirstFaceTurned(CheckedSewn(true))))
                 .Solid();
         },
         false},
        {"a solid of an open sheet",
         [] { return BRepBuilderAPI_MakeSolid(TopoDS::Shell(CheckedSewn(false))).Solid(); }, false},
        {"a closed shell beside a solid of one face and the same face turned over",
         [] {
             BRep_Builder builder;
             TopoDS_Shell twice;
             builder.MakeShell(twice);
             const TopoDS_Face face = CheckedSquare(gp_Pnt(0, 0, 9), gp_Vec(1, 0, 0), gp_Vec(0, 1, 0));
             builder.Add(twice, face);
             builder.Add(twice, face.Reversed());
             TopoDS_Compound both;
             builder.MakeCompound(both);
             builder.Add(both, CheckedSewn(true));
             builder.Add(both, BRepBuilderAPI_MakeSolid(twice).Solid());
             return TopoDS_Shape(both);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TopoDS_Shape shape = c.make();
        ASSERT_FALSE(shape.IsNull());
        EXPECT_EQ(BRepCheck_Analyzer(shape).IsValid() == Standard_True, c.sound);
        EXPECT_EQ(ShapeIsSound(shape), c.sound);
    }
    EXPECT_FALSE(ShapeIsSound(TopoDS_Shape()));
}

// A face of the plane through `origin` across `normal` bounded by the polygon of the corners, given on the
// plane's own axes, with its edges' curves on the plane kept as a sewn face keeps them.
TopoDS_Face DirectPolygon(const gp_Pnt& origin, const gp_Dir& normal, const std::vector<gp_Pnt2d>& corners) {
    const gp_Pln plane(origin, normal);
    BRepBuilderAPI_MakePolygon outline;
    for (const gp_Pnt2d& c : corners)
        outline.Add(ElSLib::Value(c.X(), c.Y(), plane));
    outline.Close();
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(plane, outline.Wire(), Standard_True).Face();
    TopTools_ListOfShape edges;
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
        edges.Append(ex.Current());
    BRepLib::BuildPCurveForEdgesOnPlane(edges, face);
    return face;
}

std::vector<gp_Pnt2d> DirectStar(std::mt19937& random, int corners) {
    std::uniform_real_distribution<double> turn(0, 2 * M_PI), reach(0.3, 1.5);
    std::vector<double> angles;
    for (int i = 0; i < corners; ++i)
        angles.push_back(turn(random));
    std::sort(angles.begin(), angles.end());
    std::vector<gp_Pnt2d> out;
    for (double a : angles) {
        const double r = reach(random);
        out.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return out;
}

TopoDS_Edge DirectEdge(const TopoDS_Face& face, int index) {
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(face, TopAbs_EDGE, edges);
    return TopoDS::Edge(edges(index % edges.Extent() + 1));
}

// The ways a face is spoiled, each by `amount` times the tolerance of the part it touches.
enum class Spoil {
    none,
    moveVertex,
    shiftCurveOnPlane,
    shrinkEdgeTolerance,
    swapCorners,
    turnLoop,
    dropSameParameter
};

void SpoilFace(TopoDS_Face& face, Spoil spoil, double amount, int which) {
    BRep_Builder builder;
    switch (spoil) {
    case Spoil::none:
    case Spoil::swapCorners:
        break;
    case Spoil::moveVertex: {
        TopoDS_Vertex first, last;
        TopExp::Vertices(DirectEdge(face, which), first, last);
        const double tolerance = BRep_Tool::Tolerance(first);
        const gp_Pnt moved = BRep_Tool::Pnt(first).Translated(gp_Vec(0.6, -0.48, 0.64) * amount * tolerance);
        auto* tvertex = static_cast<BRep_TVertex*>(first.TShape().get());
        tvertex->Pnt(moved);
        break;
    }
    case Spoil::shiftCurveOnPlane: {
        const TopoDS_Edge edge = DirectEdge(face, which);
        double from = 0, to = 0;
        const Handle(Geom2d_Curve) trace = BRep_Tool::CurveOnSurface(edge, face, from, to);
        const Handle(Geom2d_Curve) shifted = Handle(Geom2d_Curve)::DownCast(
            trace->Translated(gp_Vec2d(0.8, 0.6) * amount * BRep_Tool::Tolerance(edge)));
        builder.UpdateEdge(edge, shifted, face, BRep_Tool::Tolerance(edge));
        builder.Range(edge, face, from, to);
        break;
    }
    case Spoil::shrinkEdgeTolerance: {
        // Every edge and vertex far tighter than the rounding of the plane's placement.
        for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
            static_cast<BRep_TEdge*>(ex.Current().TShape().get())->Tolerance(1e-18 * amount);
        for (TopExp_Explorer ex(face, TopAbs_VERTEX); ex.More(); ex.Next())
            static_cast<BRep_TVertex*>(ex.Current().TShape().get())->Tolerance(1e-18 * amount);
        break;
    }
    case Spoil::turnLoop: {
        TopoDS_Shape turned = face.EmptyCopied();
        for (TopExp_Explorer ex(face, TopAbs_WIRE); ex.More(); ex.Next())
            builder.Add(turned, ex.Current().Reversed());
        face = TopoDS::Face(turned);
        break;
    }
    case Spoil::dropSameParameter:
        builder.SameParameter(DirectEdge(face, which), Standard_False);
        break;
    }
}

TEST(KernelPlaneFaceSurelySound, SaysSoundOnlyWhereTheEngineDoes) {
    const std::vector<gp_Pnt2d> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<gp_Pnt2d> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<gp_Pnt2d> bowTie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    const gp_Pnt far(120, -40, 7);
    const gp_Dir tilted(0.2, -0.5, 0.84);
    struct Case {
        const char* what;
        std::function<TopoDS_Face()> make;
        bool direct; // judged directly
    };
    const Case cases[] = {
        {"a unit square", [&] { return DirectPolygon(gp::Origin(), gp::DZ(), square); }, true},
        {"an L on a tilted plane far out", [&] { return DirectPolygon(far, tilted, ell); }, true},
        {"the L turned over", [&] { return TopoDS::Face(DirectPolygon(far, tilted, ell).Reversed()); }, true},
        {"a bow tie", [&] { return DirectPolygon(gp::Origin(), gp::DZ(), bowTie); }, false},
        {"a square with a gap",
         [] { return CheckedSquare(gp::Origin(), gp_Vec(1, 0, 0), gp_Vec(0, 1, 0), 0.01); }, false},
        {"a cylinder's side",
         [] {
             TopExp_Explorer side(BRepPrimAPI_MakeCylinder(1, 2).Shape(), TopAbs_FACE);
             return TopoDS::Face(side.Current());
         },
         false},
        {"a face with a hole",
         [&] {
             TopoDS_Face face = DirectPolygon(gp::Origin(), gp::DZ(), {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
             const TopoDS_Face hole = DirectPolygon(gp::Origin(), gp::DZ(), square);
             BRep_Builder builder;
             for (TopExp_Explorer ex(hole, TopAbs_WIRE); ex.More(); ex.Next())
                 builder.Add(face, ex.Current().Reversed());
             return face;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TopoDS_Face face = c.make();
        EXPECT_EQ(PlaneFaceSurelySound(face), c.direct);
        if (c.direct) {
            EXPECT_TRUE(BRepCheck_Analyzer(face).IsValid());
        }
    }
    // The faces of a sewn shell all keep what the direct judgement needs.
    const TopoDS_Shape sewn = CheckedSewn(true);
    int faces = 0, direct = 0;
    for (TopExp_Explorer ex(sewn, TopAbs_FACE); ex.More(); ex.Next(), ++faces)
        direct += PlaneFaceSurelySound(TopoDS::Face(ex.Current())) ? 1 : 0;
    EXPECT_EQ(direct, faces);

    // Faces spoiled at random, each by a little or by far more than its tolerance.
    std::mt19937 random(20261230);
    std::uniform_real_distribution<double> unit(-1, 1), amount(0, 4);
    std::uniform_int_distribution<int> corners(3, 12), which(0, 11);
    const Spoil spoils[] = {
        Spoil::none,        Spoil::moveVertex, Spoil::shiftCurveOnPlane, Spoil::shrinkEdgeTolerance,
        Spoil::swapCorners, Spoil::turnLoop,   Spoil::dropSameParameter};
    int judged = 0, plainJudged = 0, plain = 0;
    for (int run = 0; run < 280; ++run) {
        const Spoil spoil = spoils[run % 7];
        SCOPED_TRACE("run " + std::to_string(run));
        std::vector<gp_Pnt2d> outline = DirectStar(random, corners(random));
        if (spoil == Spoil::swapCorners && outline.size() > 3)
            std::swap(outline[0], outline[2]);
        const gp_Dir normal(unit(random), unit(random), unit(random) + 1.5);
        TopoDS_Face face =
            DirectPolygon(gp_Pnt(unit(random) * 50, unit(random) * 50, unit(random) * 50), normal, outline);
        SpoilFace(face, spoil, amount(random), which(random));
        const bool surely = PlaneFaceSurelySound(face);
        if (surely) {
            ++judged;
            EXPECT_TRUE(BRepCheck_Analyzer(face).IsValid());
        }
        if (spoil == Spoil::none) {
            ++plain;
            plainJudged += surely ? 1 : 0;
        }
    }
    // Plain faces are judged directly, all of them but slivers.
    EXPECT_GE(plainJudged, plain * 9 / 10);
    EXPECT_GT(judged, plainJudged);
}

} // namespace
