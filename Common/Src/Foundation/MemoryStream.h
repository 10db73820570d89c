// C streams over memory, for writers and readers that work through FILE*: the packed blocks of the
// drawing file (kernel bodies, facet lists) are made and read through them rather than through a scratch
// file on the disk for every block.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A stream that reads the `size` bytes at `bytes`, which must outlive it; close it with fclose. Null for
// no bytes, or when none can be made.
std::FILE* OpenMemoryForReading(const void* bytes, size_t size);

// A stream that writes into memory; Take ends the writing and hands over every byte written.
class MemoryWriter {
public:
    MemoryWriter();
    ~MemoryWriter();
    MemoryWriter(const MemoryWriter&) = delete;
    MemoryWriter& operator=(const MemoryWriter&) = delete;
    // Null when the stream could not be made.
    std::FILE* Stream() const { return file_; }
    // The bytes written; false when there was no stream or it failed.
    bool Take(std::string& bytes);

private:
    std::FILE* file_ = nullptr;
    char* buffer_ = nullptr;
    size_t size_ = 0;
};
