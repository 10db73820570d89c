// Curve text files as File > Open reads them: whatever the text, the import ends with finite curves and
// points in the drawing, all in one undo group that takes them back.
#include "FuzzSupport.h"

#include "Curves/CurveTextFile.h"
#include "Files/DrawingFileName.h"
#include "Foundation/String.h"
#include "Model/DrawingEntity.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("in.spl", data, size);
    fuzz::AnsweredBoxes boxes;
    fuzz::KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    const DrawingFileName file = DrawingFileName::FromPath(fuzz::ScratchString("in.spl").Text());
    FUZZ_CHECK(ImportCurveTextFile(file) == 1, "a file that opens was not imported");
    FUZZ_CHECK(drawing.PointsFinite(), "an imported point is not finite");
    if (drawing.Shown() > 0) {
        FUZZ_CHECK(drawing.undo.CountGroups() == 1, "the import is not one undo group");
        drawing.undo.Undo(1, 0);
        FUZZ_CHECK(drawing.Shown() == 0, "undo left imported entities");
    }
    return 0;
}

// There is no writer of curve text files: the seeds are files as users write them.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("blocks.spl",
              "//## units mm\r\n//## color #FF8000\r\n//##layer=Parts\r\n0 0 0\r\n25.4 0 0\r\n"
              "25.4 25.4 2 # corner\r\nPOLYLINE\r\n0 0 0\r\n10 0 0\r\nNEWSPLINE\r\n0 10 0\r\n10 10\r\n"
              "POINTS\r\n1 1 1\r\nVECTORSPLINE\r\n0 0 0\r\n1 1 0\r\n2 0 0\r\n3 1 0\r\n");
    seeds.Add("attributes.spl",
              "//## scale 2*3\r\n//## color rgb(10,20,30)\r\n//## color=\r\n//## units cm\r\n"
              "THROUGHTOLERANCE\r\n0.01\r\nCURVE\r\n0 0\r\n1 2\r\n3 1\r\n//## eof\r\n9 9\r\n");
    seeds.Add("laws.spl",
              "LAWSPLINE\r\n0\r\n6.28\r\nvec(cos(x),sin(x),x/10)\r\nLAWSURFACE\r\n0\r\n1\r\n0\r\n1\r\n"
              "vec(u,v,u*v)\r\nLINE\r\n0 0 0\r\n1 0 0\r\n");
    // Curves that once froze or broke the import: a fit squared past the range of a double, a display
    // faceting that split a curve reaching 7e13 for minutes, a coordinate of 1e300, points on one.
    seeds.Add("regress-fit-beyond-double.spl", "0 0\r\n1 2e154\r\n2 0\r\n3 1\r\n");
    seeds.Add("regress-coordinate-near-7e13.spl", "0 0\r\n1 7e13\r\n2 0\r\n3 1\r\n");
    seeds.Add("regress-coordinate-1e300.spl", "VECTORSPLINE\r\n0 0 1e300\r\n1 1\r\n2 0\r\n3 1\r\n");
    seeds.Add("regress-points-coincide.spl", "POLYLINE\r\n5 5 5\r\n5 5 5\r\nCURVE\r\n1 1\r\n1 1\r\n1 1\r\n");
}
