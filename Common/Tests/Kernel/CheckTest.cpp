// The soundness check of shapes of many faces, whose faces are checked side by side: it answers as the
// engine's checker on the whole shape, for sound shapes and for faults in a face, in how the faces of a
// solid's shell are turned, in a solid's shell that does not close, and with parts that lie in no face.
#include "KernelTestSupport.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

} // namespace
