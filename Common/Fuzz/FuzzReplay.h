// The fuzz targets that the replay driver can run, made at configure time from the *Fuzz.cpp files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {
class Seeds;
}

struct FuzzTarget {
    const char* name;
    int (*test)(const uint8_t* data, size_t size);
    void (*writeSeeds)(fuzz::Seeds& seeds); // the target's seeds, by the program's own writers
};

extern const FuzzTarget kFuzzTargets[];
extern const int kFuzzTargetCount;
