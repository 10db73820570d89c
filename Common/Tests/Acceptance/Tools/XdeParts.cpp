// A STEP file written as a small program over the geometry engine's own exchange calls would write it,
// outside our code: a named red box and a named blue cylinder. Prints the volume of each solid the
// engine's own reader finds in the file, one a line.
//   AcceptanceXdeParts <file.stp>
#include "Exchange/XdeModels.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: AcceptanceXdeParts <file.stp>\n");
        return 2;
    }
    std::vector<xde::Part> parts(2);
    parts[0].kind = xde::Part::Box;
    parts[0].a = 4, parts[0].b = 3, parts[0].c = 2;
    parts[0].name = "Red block";
    parts[0].coloured = true, parts[0].red = 0.85, parts[0].green = 0.1, parts[0].blue = 0.1;
    parts[1].kind = xde::Part::Cylinder;
    parts[1].x = 8, parts[1].y = 1.5, parts[1].a = 1.5, parts[1].b = 3;
    parts[1].name = "Blue roller";
    parts[1].coloured = true, parts[1].red = 0.1, parts[1].green = 0.2, parts[1].blue = 0.9;
    if (!xde::WriteParts(argv[1], xde::Format::Step, parts)) {
        std::fprintf(stderr, "AcceptanceXdeParts: the engine did not write %s\n", argv[1]);
        return 1;
    }
    xde::Summary summary;
    if (!xde::ReadSummary(argv[1], xde::Format::Step, &summary)) {
        std::fprintf(stderr, "AcceptanceXdeParts: the engine cannot read %s back\n", argv[1]);
        return 1;
    }
    for (const xde::Item& item : summary.items)
        if (item.type == "solid")
            std::printf("%.17g\n", item.volume);
    return 0;
}
