// C streams over memory, for writers and readers that work through FILE*: the packed blocks of the
// drawing file (kernel bodies, facet lists) are made and read through them rather than through a scratch
// file on the disk for every block.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#if defined(__GLIBC__)
#include <sys/types.h>
#endif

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

// A stream that writes many blocks into memory in turn, each only by appending: Take hands over the bytes
// written since the last Take, and the same stream serves the next block. Making and closing a stream
// for every small block costs more than writing it.
class BlockWriter {
public:
    BlockWriter();
    ~BlockWriter();
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;
    // Null when the stream could not be made.
    std::FILE* Stream();
    // The block written; false when there was no stream or writing it failed (the next block then
    // starts on a stream of its own).
    bool Take(std::string& bytes);

private:
#if defined(__GLIBC__)
    static ssize_t Append(void* cookie, const char* bytes, size_t size);
    std::FILE* file_ = nullptr;
    std::string block_;
#else
    std::unique_ptr<MemoryWriter> writer_;
#endif
};
