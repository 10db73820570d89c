// IGES and STEP files as a small program over the geometry engine's own exchange calls writes and reads
// them, outside our code.
//   AcceptanceXdeParts <file.stp>         writes a named red box and a named blue cylinder, and prints
//                                          the volume of each solid the engine's reader finds in the file
//   AcceptanceXdeParts --boxes <n> <file.stp>
//                                          writes n green unit boxes in rows of 20, 2 apart
//   AcceptanceXdeParts --read <file>      prints each shape the engine's reader finds in the IGES (.igs)
//                                          or STEP file: "<type> <volume> <red> <green> <blue> <name>", the
//                                          colour in 0 to 1 (-1 when none)
#include "Exchange/XdeModels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int PrintShapes(const std::string& path) {
    const bool iges = path.size() > 4 && path.compare(path.size() - 4, 4, ".igs") == 0;
    xde::Summary summary;
    if (!xde::ReadSummary(path, iges ? xde::Format::Iges : xde::Format::Step, &summary)) {
        std::fprintf(stderr, "AcceptanceXdeParts: the engine cannot read %s\n", path.c_str());
        return 1;
    }
    for (const xde::Item& item : summary.items)
        std::printf("%s %.17g %.6f %.6f %.6f %s\n", item.type.c_str(), item.volume,
                    item.hasColour ? item.red : -1, item.hasColour ? item.green : -1,
                    item.hasColour ? item.blue : -1, item.name.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--read")
        return PrintShapes(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--boxes") {
        std::vector<xde::Part> boxes(std::max(1, std::atoi(argv[2])));
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i].x = 2.0 * (i % 20), boxes[i].y = 2.0 * (i / 20);
            boxes[i].coloured = true, boxes[i].red = 0.1, boxes[i].green = 0.8, boxes[i].blue = 0.1;
        }
        return xde::WriteParts(argv[3], xde::Format::Step, boxes) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: AcceptanceXdeParts <file.stp> | --boxes <n> <file.stp> | --read <file>\n");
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
