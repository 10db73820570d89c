// The start of a libFuzzer target: the scratch folder before the first input, or the target's seeds.
#include "FuzzSupport.h"

#include <cstdlib>

// libFuzzer calls this once before the first input. With MORVELTA_FUZZ_SEEDS set the target writes its
// seeds into that folder instead, and ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpScratch();
    if (const char* folder = std::getenv("MORVELTA_FUZZ_SEEDS")) {
        fuzz::Seeds seeds(folder);
        WriteFuzzSeeds(seeds);
        std::exit(0);
    }
    return 0;
}
