// C streams over memory: the C library's memory streams, or an anonymous scratch file where it has none.
#include "Foundation/MemoryStream.h"

#include <cstdlib>

std::FILE* OpenMemoryForReading(const void* bytes, size_t size) {
    if (size == 0)
        return nullptr;
#ifdef _WIN32
    std::FILE* file = std::tmpfile();
    if (file && (std::fwrite(bytes, 1, size, file) != size || std::fseek(file, 0, SEEK_SET) != 0)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
#else
    return fmemopen(const_cast<void*>(bytes), size, "rb");
#endif
}

MemoryWriter::MemoryWriter() {
#ifdef _WIN32
    file_ = std::tmpfile();
#else
    file_ = open_memstream(&buffer_, &size_);
#endif
}

MemoryWriter::~MemoryWriter() {
    if (file_)
        std::fclose(file_);
    std::free(buffer_);
}

bool MemoryWriter::Take(std::string& bytes) {
    if (!file_)
        return false;
    const bool failed = std::ferror(file_) != 0;
#ifdef _WIN32
    bool read = !failed && std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_END) == 0;
    const long length = read ? std::ftell(file_) : -1;
    read = length >= 0 && std::fseek(file_, 0, SEEK_SET) == 0;
    bytes.assign(read ? size_t(length) : 0, '\0');
    read = read && std::fread(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    std::fclose(file_);
    file_ = nullptr;
    return read;
#else
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed || !closed)
        return false;
    bytes.assign(buffer_ ? buffer_ : "", size_);
    return true;
#endif
}
