// One zlib compressor used for many small blocks in turn, as the drawing file packs its solids' kernel
// data and face lists: setting one up costs more than packing a small block.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class ZlibPacker {
public:
    ZlibPacker();
    ~ZlibPacker();
    ZlibPacker(const ZlibPacker&) = delete;
    ZlibPacker& operator=(const ZlibPacker&) = delete;

    // The packed bytes, byte for byte what zlib's compress makes of the same bytes, valid until the next
    // call; null when zlib failed.
    const std::vector<unsigned char>* Pack(const void* data, size_t size);

    // The packer of the calling thread.
    static ZlibPacker& OfThisThread();

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    std::vector<unsigned char> output_;
};
