// 3DM files as the 3DM import reads them: whatever the bytes, the reader keeps only objects that are
// there, and the import either refuses the file, adding nothing, or adds entities of finite points.
#include "FuzzSupport.h"

#include "../Tests/Exchange/Rhino3dmWriter.h"

#include "Files/DrawingFileName.h"
#include "Files/RhinoImport.h"
#include "Files/RhinoModel.h"
#include "Foundation/String.h"

#include <string>

// Reads the same scratch file twice: first with the reader alone, to look at the objects it keeps,
// then through the whole import, to look at the drawing it leaves.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("in.3dm", data, size);
    // The reader alone: every object it keeps is present.
    ReadRhinoModel(fuzz::ScratchString("in.3dm"), gRhinoModel);
    for (const RhinoModelObject& object : gRhinoModel.objects)
        FUZZ_CHECK(object.object != nullptr, "an object record was kept without its object");
    // The model is global. Emptied here, it cannot pass objects of the first reading to the
    // import, and the last check then speaks for the import alone.
    gRhinoModel.Clear();
    // The whole import: a refused file adds nothing, an accepted one only finite points.
    fuzz::AnsweredBoxes boxes;
    fuzz::KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    const DrawingFileName file = DrawingFileName::FromPath(fuzz::ScratchString("in.3dm").Text());
    const int16_t imported = ImportRhinoFile(file, nullptr);
    // Only 1 counts as success; with any other result the drawing must show nothing.
    FUZZ_CHECK(imported == 1 || drawing.Shown() == 0, "a refused file added to the drawing");
    FUZZ_CHECK(drawing.PointsFinite(), "the import made a point that is not finite");
    // Objects left in the global model would outlive this input and could mix with the next one.
    FUZZ_CHECK(gRhinoModel.objects.empty(), "the import left the model filled");
    return 0;
}

// Builds two files that differ in version and unit: curves, points and a user table in the first;
// a light, surfaces, solids and annotations in the second.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    using namespace rhino3dm_test;
    File curves(4, ON::millimeters);
    curves.Layer("Default", 0, 0, 0);
    curves.Layer("Blue", 0, 0, 255);
    curves.Object(ON_ClassCode::LineCurve, LineData(0, 0, 0, 25.4, 0, 0), {"line", 0, 255, 0, 0, 1});
    curves.Object(ON_ClassCode::ArcCurve, ArcData(0, 0, 0, 10, 0, 6.283185307179586), {"", 1});
    // The twelve numbers are three control points of x, y, z and weight. The middle weight is 0,
    // so dividing that point by its weight gives nothing finite.
    curves.Object(ON_ClassCode::NurbsCurve,
                  NurbsCurveData(3, true, {0, 0, 1, 1}, {0, 0, 0, 1, 5, 5, 0, 0, 10, 0, 0, 1}));
    Fields poly;
    // The count comes first and must match the segments nested after it. The line ends at (1, 0,
    // 0), where the arc about (1, 1, 0) with radius 1 starts at minus a quarter turn; the arc ends
    // at (2, 1, 0).
    poly.Int(2)
        .Nested(ON_ClassCode::LineCurve, LineData(0, 0, 0, 1, 0, 0))
        .Nested(ON_ClassCode::ArcCurve, ArcData(1, 1, 0, 1, -1.5707963267948966, 0));
    curves.Object(ON_ClassCode::PolyCurve, poly);
    curves.Object(ON_ClassCode::PointCloud, PointsData({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}));
    curves.UserTable("user");
    seeds.Add("curves-v4.3dm", curves.Bytes());

    File shapes(8, ON::centimeters);
    Light spot;
    spot.location = {25.4, 0, 0};
    shapes.AddLight(spot);
    // Twelve coordinates give four vertices of a unit square, and the one face names them as 0 to
    // 3.
    shapes.Object(ON_ClassCode::Mesh, MeshData({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 3}));
    shapes.Object(ON_ClassCode::NurbsSurface,
                  NurbsSurfaceData(2, 2, 2, 2, false, {0, 1}, {0, 1}, {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0}));
    shapes.Object(ON_ClassCode::Brep, BoxBrepData(1, 2, 3));
    // A record of a known class with no data in it, so the reader meets an object it cannot fill
    // from the file.
    shapes.Object(ON_ClassCode::RevSurface, Fields());
    ON_Plane plane;
    plane.origin = {1, 2, 0};
    shapes.Object(ON_ClassCode::AnnotationArrow, Fields().Point(1, 0, 0).Point(0, 0, 0));
    shapes.Object(ON_ClassCode::Annotation2, Annotation2Data(dtLeader, 0, plane, {{0, 0}, {1, 1}}, ""));
    shapes.Object(ON_ClassCode::TextEntity, AnnotationData(dtTextBlock, "text", plane, 0.5, "Arial"));
    shapes.Object(ON_ClassCode::AnnotationTextDot, Fields().Point(3, 3, 0).Text("dot"));
    seeds.Add("shapes-v8.3dm", shapes.Bytes());
}
