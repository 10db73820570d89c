// The airfoil file reader: any file gives a layout from 0 to 3 and either a refusal with both counts 0
// or sides of at most 400 finite points in the plane.
#include "FuzzSupport.h"

#include "Aircraft/AirfoilData.h"
#include "Foundation/String.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings(); // a refusal's message is a shipped text
    fuzz::WriteScratch("foil.dat", data, size);
    const String path = fuzz::ScratchString("foil.dat");
    const int16_t layout = DetectAirfoilLayout(path.Text());
    FUZZ_CHECK(layout >= 0 && layout <= 3, "a layout outside 0 to 3");
    AirfoilData section;
    const bool read = section.LoadFile(path.Text());
    FUZZ_CHECK(read || (section.upper.count == 0 && section.lower.count == 0),
               "a refused file that left points");
    FUZZ_CHECK(read != (section.GetMessage(nullptr) != nullptr), "a message that does not match the result");
    for (const AirfoilSide* side : {&section.upper, &section.lower}) {
        FUZZ_CHECK(side->count >= 0 && side->count <= kAirfoilSidePoints, "a side count out of range");
        for (int i = 0; i < side->count; ++i)
            FUZZ_CHECK(std::isfinite(side->points[i].x) && std::isfinite(side->points[i].y) &&
                           side->points[i].z == 0,
                       "a point that is not finite or not in the plane");
    }
    FUZZ_CHECK(layout != 3 || section.lower.count == 0, "a contour with a lower side");
    return 0;
}

// The shipped airfoil files, one of each layout.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("format1", fuzz::ReadResource("Airfoil/naca0012.dat"));
    seeds.Add("counted", fuzz::ReadResource("Airfoil/naca2412.dat"));
    seeds.Add("contour", fuzz::ReadResource("Airfoil/naca23012.dat"));
}
