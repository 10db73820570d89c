// Helpers of the file-record tests: files made of bytes, their bytes, and the save version in force.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The whole file, read from its start.
Bytes Contents(std::FILE* file);
// A temporary file holding the bytes, positioned at its start.
std::FILE* FileOf(const Bytes& bytes);

// Sets the save version (and the 8-bit character width of binary files that goes with it) for a scope.
class SaveVersion {
public:
    explicit SaveVersion(int16_t version);
    ~SaveVersion();
    SaveVersion(const SaveVersion&) = delete;
    SaveVersion& operator=(const SaveVersion&) = delete;

private:
    int16_t saved_;
};
