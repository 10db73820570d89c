// IGES and STEP files made and read with the geometry engine's own exchange calls, as a small program
// outside our code would: tests write models with them for our translators to import, and read back the
// files our translators export, and the engine's shape text that our kernel data wraps. The header holds
// no engine type.
#pragma once

#include <string>
#include <vector>

namespace xde {

enum class Format { Iges, Step };

// A shape to write: placed at (x, y, z); sizes by kind.
struct Part {
    enum Kind {
        Box,           // a, b, c the sides along x, y and z
        Cylinder,      // a the radius, b the height along z
        FilletedBlock, // a, b, c the sides, d the radius of the rounds of its twelve edges
        Line,          // to (x + a, y + b, z + c)
        Arc,           // a half circle of radius a about (x, y, z) in the xy plane
        Polyline,      // a wire of two lines: to (x + a, y, z), then to (x + a, y + b, z)
        Point,
    };
    Kind kind = Box;
    double x = 0, y = 0, z = 0, a = 1, b = 1, c = 1, d = 0;
    std::string name;      // none when empty
    bool coloured = false; // red, green and blue in 0 to 1 (display values)
    double red = 0, green = 0, blue = 0;
    std::string layer; // none when empty
};

// A filleted 4 x 3 x 2 block with rounds of 0.25 at the origin; a cylinder "Roller" of radius 1.5 and
// height 5 at (10, 0, 0), coloured (0.2, 0.6, 0.4); a line from (0, 10, 0) to (3, 11, 0); a half circle
// of radius 2 about (0, 20, 0); a point at (5, 6, 7).
std::vector<Part> SampleParts();

// Writes the parts as free shapes with their names, colours and layers, in the file unit ("MM", "INCH")
// from parts in inches. False when the engine cannot write the file.
bool WriteParts(const std::string& path, Format format, const std::vector<Part>& parts,
                const char* fileUnit = "MM");

// One free shape of a file as the engine's reader gives it (compounds taken apart), in inches.
struct Item {
    std::string type; // "solid", "sheet", "curve", "wire", "point"
    double volume = 0;
    double centre[3] = {0, 0, 0}; // of the shape's box
    std::string name;
    bool hasColour = false;
    double red = 0, green = 0, blue = 0;
    // The layers of the shape's label and of its faces' labels, each once.
    std::vector<std::string> layers;
};

struct Summary {
    std::vector<Item> items;
    // STEP: the header's fields and the first length unit's name.
    std::string fileName, author, organization, preprocessor, originatingSystem, authorisation, description,
        implementationLevel, lengthUnit;
    // IGES: the global section's unit name and receiving system.
    std::string igesUnit, igesReceiver;
};

// False when the engine cannot read the file.
bool ReadSummary(const std::string& path, Format format, Summary* out);

// The faces of an IGES file as the engine's plain IGES reader makes them: each face's area and the number
// of edges of its outer wire. False when the reader refuses the file or transfers nothing.
struct FaceSummary {
    double area = 0;
    int outerEdges = 0;
};
bool ReadIgesFaces(const std::string& path, std::vector<FaceSummary>* out);

// The engine's own BREP text form of a shape, read by its plain BRep reader: the shapes it gives, compounds
// taken apart, each with its type, volume and box centre. False when the reader refuses the text or gives
// no shape.
bool ReadBrepText(const std::string& text, std::vector<Item>* out);

// The triangles of the face sets of a VRML 2.0 file's shapes as the engine's VRML reader gives them, each
// polygon of n corners counted as n - 2; -1 when the reader refuses the file.
int VrmlTriangleCount(const std::string& path);

} // namespace xde
