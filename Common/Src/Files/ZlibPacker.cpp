// One zlib compressor for many small blocks.
#include "Files/ZlibPacker.h"

#include <zlib.h>

#include <limits>
#include <new>

struct ZlibPacker::Stream {
    z_stream z{};
    bool ready = false;
};

ZlibPacker::ZlibPacker() : stream_(new Stream) {}

ZlibPacker::~ZlibPacker() {
    if (stream_->ready)
        deflateEnd(&stream_->z);
}

const std::vector<unsigned char>* ZlibPacker::Pack(const void* data, size_t size) {
    if (size > std::numeric_limits<uInt>::max())
        return nullptr;
    z_stream& z = stream_->z;
    if (!stream_->ready) {
        z = z_stream{};
        if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
            return nullptr;
        stream_->ready = true;
    } else if (deflateReset(&z) != Z_OK) {
        return nullptr;
    }
    try {
        output_.resize(deflateBound(&z, static_cast<uLong>(size)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    z.avail_in = static_cast<uInt>(size);
    z.next_out = output_.data();
    z.avail_out = static_cast<uInt>(output_.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        return nullptr;
    output_.resize(z.total_out);
    return &output_;
}

ZlibPacker& ZlibPacker::OfThisThread() {
    thread_local ZlibPacker packer;
    return packer;
}
