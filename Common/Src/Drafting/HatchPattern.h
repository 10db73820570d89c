// Hatch patterns: the line family and the pattern record, their dash texts, their native-file
// form, the loading of one pattern from a library file and the default pattern of the hatch command.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>

constexpr int kHatchNameChars = 64; // the terminator included
constexpr int kHatchDashSlots = 8;

// One family of parallel lines. Plain data: patterns copy their families byte for byte.
struct HatchLineFamily {
    double dashes[kHatchDashSlots];
    double LayerHeight;
    double OrigXOffset;
    double OrigYOffset;
    double LayerRotation; // degrees
    uint32_t LineCnt;
    double LineSpacing;

    // The dashes of "SOLID" (one dash of 1.0), layer height 1, one line a group.
    HatchLineFamily();

    // Reads a family section of a library file; 1 only when every rule holds and the dash
    // text parses.
    int16_t Load(const char16_t* section, const char16_t* path);
    // Parses a dash text ("SOLID" when none is given); the dashes are replaced whole. The
    // result is that of the last item processed.
    int16_t SetDashSpec(const char16_t* spec);
    // Appends a dash length when it is above 0 and fewer than eight are set.
    bool AddDash(double length);
    // The dash length at index (0.0 past the last slot); whether it is above 0.
    bool GetDash(int index, double* out) const;
    // The number of leading positive dash lengths.
    int DashCount() const;
    // The sum of all eight dash slots.
    double Period() const;
    // Exactly one dash, of 1.0: whole lines, not cut into dashes.
    bool IsSolid() const;
    double GetLineSpacing() const { return LineSpacing; }
    // Whether the family can be drawn at all: a positive layer height, and a positive dash when it
    // is cut into dashes. A family read from a damaged drawing may break either.
    bool IsDrawable() const;

    // One family in the native form; 1.
    int16_t Write(std::FILE* file, int16_t encoding) const;
    int16_t Read(std::FILE* file, int16_t encoding);

    // Cuts the inside spans of a scan line (points taken in pairs, sorted along the line) into the
    // family's dashes anchored at the projection of `origin`; appends the visible pieces to out.
    int16_t ClipDashes(const Vec3& origin, double scale, const Vec3* points, int count, DynArray& out) const;
    // Whether position t lies in a drawn dash; `end` gets where that dash or gap ends, `index` its slot.
    int16_t DashPhase(double t, double& end, unsigned& index, double scale, double period) const;
};

// One pattern: plain record copied by value, families included.
class HatchPattern {
public:
    HatchPattern();
    HatchPattern(const HatchPattern& other) = default;
    HatchPattern& operator=(const HatchPattern& other) = default;

    void SetName(const char16_t* text);
    bool HasName() const { return name[0] != 0; }
    int FamilyCount() const { return families.GetCount(); }
    HatchLineFamily* Family(int index) const { return static_cast<HatchLineFamily*>(families.At(index)); }
    bool AddFamily(const HatchLineFamily& family) { return families.Append(&family) != 0; }
    void ClearFamilies() { families.RemoveAll(); }

    // Generation (the plane fields are written; scale, rotation and families only read).
    // Appends the segment end points, two by two, for the boundary entities.
    void GenerateLines(const DynArray& boundaries, DynArray& out);
    int16_t SetUpPlane(const DynArray& boundaries);
    int16_t GenerateFamily(const HatchLineFamily& family, DynArray& out, const DynArray& boundaries);
    void FamilyAxes(const HatchLineFamily& family, Vec3& a, Vec3& b) const;
    // The given axes when both are given, else the family's.
    void GivenOrFamilyAxes(const HatchLineFamily& family, const Vec3* givenA, const Vec3* givenB, Vec3& a,
                           Vec3& b) const;
    void BoundaryExtents(const HatchLineFamily& family, Vec3& d, Vec3& e, const DynArray& boundaries,
                         const Vec3* a, const Vec3* b) const;
    void FamilyCentre(const HatchLineFamily& family, Vec3& c, const DynArray* boundaries, const Vec3* a,
                      const Vec3* b, const Vec3* d, const Vec3* e) const;

    char16_t name[kHatchNameChars];
    Vec3 origin;
    Vec3 normal;
    Vec3 xAxis;
    Vec3 yAxis;
    double scale;
    double rotation;   // degrees
    DynArray families; // HatchLineFamily by value
};

// The plane of the boundary list: its normal (a negative world axis turned positive) and a point on
// the first boundary; 0 when there is none.
int16_t GetBoundaryPlane(const DynArray& boundaries, Vec3& normal, Vec3& point);
// Sorts the points along the line through p with unit direction a; 1 when two neighbours lie closer
// than 0.0001.
int16_t SortCrossings(const Vec3& p, const Vec3& a, Vec3* points, int count);

// The count, then every family.
int16_t WriteHatchFamilies(const DynArray& families, std::FILE* file, int16_t encoding);
// Reads the count and that many families, appending each; stops at the first that cannot be appended.
// A count that the file cannot hold is refused (0) before anything is read.
int16_t ReadHatchFamilies(DynArray& families, std::FILE* file, int16_t encoding);

// The given path, or the library file named after the key in the installation's hatch folder.
String HatchFileName(const char16_t* key, const char16_t* path);
// Reads the pattern of section `key` (its families, scale and rotation); 1 when a family loaded.
int16_t LoadHatchPattern(HatchPattern& pattern, const char16_t* key, const char16_t* path);
// Appends every family of the "HatchLayers" list of section key that loads; 1 when one did.
int16_t HatchLayerList(HatchPattern& pattern, const char16_t* key, const char16_t* path);
// Fills gDefaultHatchPattern from section "DefPenHatch" of the user's preferences, once.
void LoadDefaultHatch();
// The user's preferences file that holds "DefPenHatch".
String DefaultHatchSettingsFile();

extern HatchPattern gDefaultHatchPattern;
extern String gDefaultHatchFile;
