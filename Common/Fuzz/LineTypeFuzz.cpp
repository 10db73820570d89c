// The line-type file read at start-up: any file builds a table of at most 75 patterns, each with a
// sane dash count and finite dash values.
#include "FuzzSupport.h"

#include "Drafting/LinePatterns.h"
#include "Foundation/String.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratch("TRAX.LIN", data, size);
    // The start-up check names a line of the file, or none.
    const int damaged = LinePatternFileDamage(fuzz::ScratchString("TRAX.LIN").Text());
    FUZZ_CHECK(damaged >= 0 && size_t(damaged) <= size + 1, "a damaged line past the file's end");
    LoadLinePatternsFrom(fuzz::ScratchString("TRAX.LIN").Text());
    FUZZ_CHECK(gLinePatterns && gLinePatternCount >= 1 && gLinePatternCount <= kMaxLinePatterns,
               "the pattern table is missing or overfull");
    for (int i = 0; i < gLinePatternCount; ++i) {
        const LinePatternEntry& entry = gLinePatterns[i];
        FUZZ_CHECK(entry.dashCount >= 0 && entry.dashCount <= kMaxDashValues, "a dash count out of range");
        for (int k = 0; k < kMaxDashValues; ++k)
            FUZZ_CHECK(std::isfinite(entry.dashValues[k]), "a dash value that is not finite");
    }
    FreeLinePatterns();
    return 0;
}

// The line-type file the program ships.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("shipped", fuzz::ReadResource("Environ/TRAX.LIN"));
}
