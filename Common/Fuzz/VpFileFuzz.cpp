// Faceted VP files as File > Import reads them: refused with the drawing as it was, or read into a mesh
// whose faces name its own points and point entities for the marks and points, every point finite.
#include "MeshFiles.h"

#include "Files/DrawingFileName.h"
#include "Files/MeshTranslators.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadMeshInput(
        data, size, ".vp", [](const DrawingFileName& file) { return ImportVpFile(file, 0); }, "VP", true);
    return 0;
}

// A file the export writes (a square with a landmark and a scan point) and one cut short of its end.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    const std::string square =
        "-----------------------------\r\n        Object: 0\r\n        ObjRev: 3\r\n       ObjName: "
        "square\r\n"
        "      Moveable: 1\r\n MarksMoveable: 0\r\nPointsMoveable: 0\r\n          OPal: 0\r\n"
        "          IPal: 1\r\n       RefType: 1\r\n        RefOff: 1\r\n     ChangeInc: 0.050\r\n"
        "       TopoInc: 0.082\r\n       ObjRect: 0\r\n VerticeOffset: 0\r\n VerticeFormat: 0\r\n"
        "   VerticeMask: 1\r\n        Ref_p0: -1\r\n        Ref_p1: -1\r\n        Ref_p2: -1\r\n\r\n"
        "      Vertices: 6\r\n  0.0000   0.0000   0.0000\r\n  1.0000   0.0000   0.0000\r\n"
        "  1.0000   1.0000   0.0000\r\n  0.0000   1.0000   0.0000\r\n  0.5000   0.5000   0.0000\r\n"
        "  0.2500   0.2500   0.0000\r\n\r\n      Marks: 1\r\n4 CS\r\n\r\n      Points: 1\r\n5 Sc1\r\n\r\n"
        "     QPolygons: 2\r\n0 1 2\r\n2 3 0\r\n\r\n     Polygons: 2\r\n0 1 2\r\n2 3 0\r\n\r\n"
        "     ObjectEnd: \r\n";
    seeds.Add("square.vp", square);
    seeds.Add("cut.vp", square.substr(0, square.find("     Polygons")));
}
