// The hatch library files read when the Cross Hatch palette first opens: any file builds a library
// whose names are terminated, whose patterns each hold a family the rules accept, and whose patterns
// can be generated over a square without running away.
#include "FuzzSupport.h"

#include "Curves/LineEntity.h"
#include "Drafting/HatchLibrary.h"
#include "Drafting/HatchPattern.h"
#include "Foundation/String.h"

#include <cmath>

namespace {

// The depth counts the levels from this list down to the patterns. The harness starts at 3, each
// child list gets one less, and at 1 the entries must hold patterns instead of children.
void CheckList(const HatchLibraryList* list, int depth, const DynArray& square) {
    FUZZ_CHECK(depth >= 1 && depth <= 3, "the library is deeper than three levels");
    for (int i = 0; i < list->Count(); ++i) {
        const HatchLibraryEntry* entry = list->Entry(i);
        // A zero in the last slot bounds both names, even one that fills its array.
        FUZZ_CHECK(entry->key[kHatchNameChars - 1] == 0 && entry->displayName[kHatchNameChars - 1] == 0,
                   "a name without its terminator");
        if (depth > 1) {
            FUZZ_CHECK(entry->children && !entry->pattern, "a collection or group without its list");
            // The link back is checked as well as the link down: the child must name this very
            // list and the entry's own index i in it.
            FUZZ_CHECK(entry->children->parent == list && entry->children->indexInParent == i,
                       "a child list that does not know its place");
            CheckList(entry->children, depth - 1, square);
            continue;
        }
        FUZZ_CHECK(entry->pattern && !entry->children, "a pattern entry without its pattern");
        // Lines are generated from a local copy, not through the library's own object.
        HatchPattern pattern = *entry->pattern;
        FUZZ_CHECK(pattern.FamilyCount() > 0, "a pattern without a family");
        for (int k = 0; k < pattern.FamilyCount(); ++k)
            FUZZ_CHECK(pattern.Family(k)->LayerHeight > 0 && pattern.Family(k)->DashCount() > 0,
                       "a family that breaks the rules");
        // The element size must be that of Vec3, because the cast below reads each element as one.
        // A new array for each pattern keeps earlier points out of the check.
        DynArray points(int(sizeof(Vec3)), 100);
        pattern.GenerateLines(square, points);
        for (int k = 0; k < points.GetCount(); ++k) {
            const Vec3* p = static_cast<const Vec3*>(points.At(k));
            FUZZ_CHECK(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z),
                       "a hatch point that is not finite");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("XHatch/Fuzz.mvux", data, size);
    // Local, so each input is loaded into a new library.
    HatchLibraryList library;
    LoadHatchLibraryFrom(&library, fuzz::ScratchString("XHatch").Text(), false);
    // The first corner is repeated as the fifth point to close the outline, which is 2 wide and 1
    // high.
    const Vec3 corners[5] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    LineEntity square(corners, 5);
    DynArray boundaries;
    boundaries.Append(&square);
    CheckList(&library, 3, boundaries);
    return 0;
}

// The library files the program ships.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    // ReadResource gives an empty string for a missing file, so a wrong name here would produce an
    // empty seed, not an error.
    seeds.Add("iso", fuzz::ReadResource("XHatch/ISOIron.mvux"));
    seeds.Add("standard", fuzz::ReadResource("XHatch/Standard.mvux"));
}
