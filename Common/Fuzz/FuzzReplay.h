// The fuzz targets that the replay driver can run, made at configure time from the *Fuzz.cpp files.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzTarget {
    const char* name;
    int (*test)(const uint8_t* data, size_t size);
};

extern const FuzzTarget kFuzzTargets[];
extern const int kFuzzTargetCount;
