// Primitive solids: cuboid, sphere, cylinder or cone, torus, pyramid and prism.
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Elips.hxx>

#include <cmath>

namespace {

// Each solid is made the same way inside Guarded: check the arguments, have the modelling library
// build a shape, and hand it to NewBody as the last step. The cuboid, pyramid and prism are
// centred on the origin with their height along z, while the sphere, torus and cylinder or cone
// are placed by the points given. Polygon and Ellipse supply flat profiles at a given z, which are
// then extruded, or lofted to a scaled top or an apex.
void CheckSize(double v, const char* what) {
    // The negated comparison also refuses NaN, for which `v > SPAresabs` is false; infinity passes
    // it and is caught by isfinite.
    if (!(v > SPAresabs) || !std::isfinite(v))
        Fail(KERN_BAD_SIZE, what);
}

// A closed polygon of `sides` corners at height z, radius rx along x and ry along y, the first on +x.
TopoDS_Wire Polygon(int sides, double rx, double ry, double z) {
    BRepBuilderAPI_MakePolygon polygon;
    // Corners run counterclockwise seen from +z: 4 sides with rx 2 and ry 1 give (2, 0), (0, 1),
    // (-2, 0), (0, -1). The first is not repeated, as Close adds the last side.
    for (int i = 0; i < sides; ++i) {
        double a = 2 * M_PI * i / sides;
        polygon.Add(gp_Pnt(rx * std::cos(a), ry * std::sin(a), z));
    }
    polygon.Close();
    return polygon.Wire();
}

// An ellipse at height z with radius rx along x and ry along y.
TopoDS_Wire Ellipse(double rx, double ry, double z) {
    // The engine's ellipse wants its major radius first.
    gp_Elips e = rx >= ry ? gp_Elips(gp_Ax2(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0)), rx, ry)
                          : gp_Elips(gp_Ax2(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1), gp_Dir(0, 1, 0)), ry, rx);
    // The curve starts on +x when rx >= ry and on +y otherwise. Two ellipses of the same
    // proportions therefore start on the same side, which keeps a loft between them untwisted.
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(e).Edge()).Wire();
}

void CheckSides(int sides) {
    if (sides < 3 || sides > 1000)
        Fail(KERN_BAD_SIZE, "a polygon needs 3 to 1000 sides");
}

} // namespace

outcome api_make_cuboid(double width, double depth, double height, BODY*& body) {
    return Guarded([&] {
        CheckSize(width, "width");
        CheckSize(depth, "depth");
        CheckSize(height, "height");
        // The box is given by its lowest corner, so a width of 4 spans x from -2 to 2.
        BRepPrimAPI_MakeBox box(gp_Pnt(-width / 2, -depth / 2, -height / 2), width, depth, height);
        body = NewBody(box.Shape());
    });
}

outcome api_solid_sphere(const SPAposition& centre, double radius, BODY*& body) {
    return Guarded([&] {
        CheckSize(radius, "radius");
        CheckFinite(centre, "centre");
        BRepPrimAPI_MakeSphere sphere(Pnt(centre), radius);
        body = NewBody(sphere.Shape());
    });
}

// `major_radius` lies along the direction to the x point and `minor_radius` square to it;
// `top_radius` is the top's radius along the major direction. Equal base radii take the direct
// route through a cylinder or cone primitive, others are built at the origin and moved.
outcome api_solid_cylinder_cone(const SPAposition& base, const SPAposition& top, double major_radius,
                                double minor_radius, double top_radius, const SPAposition* x_point,
                                BODY*& body) {
    return Guarded([&] {
        CheckFinite(base, "base centre");
        CheckFinite(top, "top centre");
        if (x_point)
            CheckFinite(*x_point, "x-axis point");
        SPAvector axis = top - base;
        if (axis.len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "base and top coincide");
        CheckSize(major_radius, "major radius");
        CheckSize(minor_radius, "minor radius");
        // Unlike the base radii, the top may be zero, which gives a pointed cone.
        if (!(top_radius >= 0) || !std::isfinite(top_radius))
            Fail(KERN_BAD_SIZE, "top radius");
        SPAunit_vector z(axis);
        // The major axis points at the x point, made square to the axis; any square direction without one.
        SPAvector x;
        if (x_point) {
            SPAvector d = *x_point - base;
            // Removes the part of d along the axis: with z = (0, 0, 1), d = (3, 0, 5) becomes (3,
            // 0, 0).
            x = d - (d % z) * z;
        }
        // An x point lying on the axis also ends up here. World x serves unless the axis is within
        // about 26 degrees of it, then world y, so the projected vector is never close to zero
        // length.
        if (x.len() <= SPAresabs)
            x = std::fabs(z.x()) < 0.9 ? SPAvector(1, 0, 0) - z.x() * z : SPAvector(0, 1, 0) - z.y() * z;
        SPAunit_vector ux(x);
        double h = axis.len();
        bool straight = std::fabs(top_radius - major_radius) <= SPAresabs;
        if (std::fabs(minor_radius - major_radius) <= SPAresabs) {
            // Made where it stands: placing a finished solid would copy all of its geometry once more.
            const gp_Ax2 placed(Pnt(base), gp_Dir(z.x(), z.y(), z.z()), gp_Dir(ux.x(), ux.y(), ux.z()));
            if (straight)
                body = NewBody(BRepPrimAPI_MakeCylinder(placed, major_radius, h).Shape());
            else
                body = NewBody(BRepPrimAPI_MakeCone(placed, major_radius, top_radius, h).Shape());
            return;
        }
        // An elliptical base: exact ellipses, extruded or ruled to the scaled top, then placed.
        TopoDS_Shape shape;
        const TopoDS_Wire ellipse = Ellipse(major_radius, minor_radius, 0);
        if (straight)
            shape = BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(ellipse), gp_Vec(0, 0, h)).Shape();
        else {
            // The flags ask for a solid and for ruled sides, straight from base to top.
            BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
            loft.AddWire(ellipse);
            // Scales both radii alike: a 4 by 2 base with top radius 1 gives k = 0.25 and a 1 by
            // 0.5 top.
            double k = top_radius / major_radius;
            if (top_radius > SPAresabs)
                loft.AddWire(Ellipse(k * major_radius, k * minor_radius, h));
            else
                loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, h)).Vertex());
            loft.Build();
            if (!loft.IsDone())
                Fail(KERN_FAILED, "the cone could not be made");
            shape = loft.Shape();
        }
        gp_Trsf place;
        // Takes coordinates in the frame at `base` to world coordinates, so the local origin lands
        // on `base` and (0, 0, h) on `top`.
        place.SetTransformation(
            gp_Ax3(Pnt(base), gp_Dir(z.x(), z.y(), z.z()), gp_Dir(ux.x(), ux.y(), ux.z())), gp_Ax3());
        body = NewBody(BRepBuilderAPI_Transform(shape, place, Standard_True).Shape());
    });
}

outcome api_solid_torus(const SPAposition& centre, double major_radius, double minor_radius, BODY*& body) {
    return Guarded([&] {
        CheckSize(major_radius, "major radius");
        CheckSize(minor_radius, "minor radius");
        CheckFinite(centre, "centre");
        // A tube that meets itself at the axis would make a self-intersecting body.
        if (minor_radius >= major_radius)
            Fail(KERN_BAD_SIZE, "the minor radius must be below the major radius");
        gp_Ax2 axes(Pnt(centre), gp_Dir(0, 0, 1));
        // The ring lies flat about the z direction: radii 5 and 2 reach from 3 to 7 off the axis
        // and 2 above and below the centre.
        body = NewBody(BRepPrimAPI_MakeTorus(axes, major_radius, minor_radius).Shape());
    });
}

// `radius1` and `radius2` are the base's corner radii along x and y, and `top` is the upper
// polygon's radius along x. Nothing limits `top` to the base's size, so the solid may widen
// upwards.
outcome api_make_pyramid(double height, double radius1, double radius2, double top, int sides, BODY*& body) {
    return Guarded([&] {
        CheckSize(height, "height");
        CheckSize(radius1, "radius");
        CheckSize(radius2, "radius");
        CheckSides(sides);
        if (!(top >= 0) || !std::isfinite(top))
            Fail(KERN_BAD_SIZE, "top radius");
        BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
        loft.AddWire(Polygon(sides, radius1, radius2, -height / 2));
        // The top keeps the base's proportions: radii 4 and 2 with top 1 give 1 by 0.5. Matching
        // corners share an angle, so each side face stays flat. A top within SPAresabs of zero
        // becomes a single apex vertex.
        if (top > SPAresabs)
            loft.AddWire(Polygon(sides, top, top * radius2 / radius1, height / 2));
        else
            loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, height / 2)).Vertex());
        loft.Build();
        if (!loft.IsDone())
            Fail(KERN_FAILED, "the pyramid could not be made");
        body = NewBody(loft.Shape());
    });
}

// The radii reach to the corners, not the flats: a regular hexagon of radius 2 has its flats about
// 1.73 from the axis.
outcome api_make_prism(double height, double radius1, double radius2, int sides, BODY*& body) {
    return Guarded([&] {
        CheckSize(height, "height");
        CheckSize(radius1, "radius");
        CheckSize(radius2, "radius");
        CheckSides(sides);
        TopoDS_Face base =
            BRepBuilderAPI_MakeFace(Polygon(sides, radius1, radius2, -height / 2), Standard_True);
        // The base sits at -height / 2, so sweeping it by the full height centres the prism on the
        // origin.
        body = NewBody(BRepPrimAPI_MakePrism(base, gp_Vec(0, 0, height)).Shape());
    });
}
