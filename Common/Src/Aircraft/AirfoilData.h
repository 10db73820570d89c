// Airfoil sections in chord units: the airfoil library (the files of the installation's airfoil folder),
// the reader of the three airfoil file layouts and the section record with its preview drawing.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

struct IntRect;

// The most points a side holds.
// The folder kind of the airfoil library.
constexpr int16_t kAirfoilFolderKind = 0;
constexpr int kAirfoilSidePoints = 400;

// One side of a section: its point count and a fixed room of points (not initialised).
struct AirfoilSide {
    int16_t count;
    Vec3 points[kAirfoilSidePoints];
};

// The section previewed by the Airfoil Wizard, from a file or from the NACA generator.
class AirfoilData {
public:
    AirfoilData();

    // Both counts 0, the message empty.
    void Reset();
    // Reads an airfoil file; on failure the message is text 5865 and the result false.
    bool LoadFile(const char16_t* path);
    // Generates a NACA section; on failure the message is the generator's text and the result false.
    bool Generate(int16_t series, int16_t spacing, int16_t pointCount, const char16_t* designation);
    // The message's characters, or null when it is empty; `text` (when given) gets a copy.
    const char16_t* GetMessage(String* text) const;
    // Draws the upper, then the lower side into the window rectangle of the current drawing context;
    // `markers` adds a dot at every point.
    void DrawPreview(const IntRect& rect, int16_t markers) const;

    String message;
    AirfoilSide upper;
    AirfoilSide lower;
};

// The layout of an airfoil file: 1 a "FORMAT 1" percent thickness table, 2 counted sides, 3 one
// contour, 0 not an airfoil file (or not readable).
int16_t DetectAirfoilLayout(const char16_t* path);
// Reads a file of any layout into the two arrays of kAirfoilSidePoints points. False, with both counts
// 0, for a missing argument, an unknown layout, a file that cannot be opened or a damaged file.
bool ReadAirfoilFile(const char16_t* path, Vec3* upper, Vec3* lower, int16_t* upperCount,
                     int16_t* lowerCount);

// The sorted list of the airfoil folder's files, made on first use and kept until Release.
namespace AirfoilLibrary {
// Makes the list when it does not exist yet; false, after a warning, when it cannot be made.
bool Ensure();
// The number of files; the list must exist.
int Count();
// The index-th name (ensuring the list): with fullPath the folder and name (false when either is
// missing), else the bare name (false and empty outside the list).
bool GetName(int index, String& name, bool fullPath);
// Destroys the list; the next use scans the folder again.
void Release();
} // namespace AirfoilLibrary
