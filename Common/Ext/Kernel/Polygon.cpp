// Sheet bodies of one planar polygon: a triangle or quadrilateral face made straight from its corners.
#include "Kernel/Polygon.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Pln.hxx>

// Validates the corners, derives the plane from the first three, closes a wire through the corners
// in order and bounds one face with it. Each step relies on the checks before it, and `body` is
// assigned only in the last statement, after all of them.
outcome api_make_polygon_body(int count, const SPAposition points[], BODY*& body) {
    return Guarded([&] {
        if (!points || count < 3 || count > 4)
            Fail(KERN_BAD_SIZE, "a polygon body has three or four corners");
        for (int i = 0; i < count; ++i) {
            CheckFinite(points[i], "corner");
            // The modulo brings in the closing side: with four corners, i = 3 compares the last
            // corner with the first.
            if ((points[(i + 1) % count] - points[i]).len() <= SPAresabs)
                Fail(KERN_ZERO_VECTOR, "two corners of the polygon coincide");
        }
        const SPAvector side1 = normalise(points[1] - points[0]);
        const SPAvector side2 = normalise(points[2] - points[0]);
        const SPAvector n = side1 * side2;
        // Both sides have unit length, so this length is the sine of the angle at the first corner
        // and the limit does not depend on the polygon's size.
        if (n.len() <= 1e-10)
            Fail(KERN_ZERO_VECTOR, "the first three corners are collinear");
        const SPAunit_vector normal = normalise(n);
        BRepBuilderAPI_MakePolygon polygon;
        for (int i = 0; i < count; ++i)
            polygon.Add(gp_Pnt(points[i].x(), points[i].y(), points[i].z()));
        polygon.Close();
        if (!polygon.IsDone())
            Fail(KERN_SHEET_FAILED, "the polygon's sides could not be made");
        const gp_Pln plane(gp_Pnt(points[0].x(), points[0].y(), points[0].z()),
                           gp_Dir(normal.x(), normal.y(), normal.z()));
        BRepBuilderAPI_MakeFace face(plane, polygon.Wire(), Standard_True);
        if (!face.IsDone())
            Fail(KERN_SHEET_FAILED, "the polygon's face could not be made");
        body = NewBody(OneFaceSheet(face.Face()));
    });
}
