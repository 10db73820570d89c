// C streams over memory: the C library's memory streams, or an anonymous scratch file where it has none.
#include "Foundation/MemoryStream.h"

#include <cstdlib>
#include <new>
#include <utility>

// Gives code that works through FILE* a stream over memory, backed by a temporary file on Windows.
// MemoryWriter serves one run of output and closes its stream in Take. BlockWriter hands over
// block after block: under glibc it keeps one stream whose write function appends to a string,
// elsewhere it uses a new MemoryWriter for each block.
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
    // The stream must be closed first, as open_memstream may still update the buffer until then;
    // afterwards the buffer is the caller's to free.
    std::free(buffer_);
}

bool MemoryWriter::Take(std::string& bytes) {
    if (!file_)
        return false;
    const bool failed = std::ferror(file_) != 0;
#ifdef _WIN32
    bool read = !failed && std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_END) == 0;
    // A length of -1 carries any earlier failure on, leaving the result empty.
    const long length = read ? std::ftell(file_) : -1;
    read = length >= 0 && std::fseek(file_, 0, SEEK_SET) == 0;
    bytes.assign(read ? size_t(length) : 0, '\0');
    read = read && std::fread(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    std::fclose(file_);
    file_ = nullptr;
    return read;
#else
    // Closing brings buffer_ and size_ up to date, so they are read only afterwards; the error
    // flag had to be read before.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed || !closed)
        return false;
    bytes.assign(buffer_ ? buffer_ : "", size_);
    return true;
#endif
}

#if defined(__GLIBC__)

BlockWriter::BlockWriter() = default;

BlockWriter::~BlockWriter() {
    if (file_)
        std::fclose(file_);
}

ssize_t BlockWriter::Append(void* cookie, const char* bytes, size_t size) {
    // An exception must not pass through the C library's stream code, so lack of memory is
    // reported as a failed write.
    try {
        static_cast<BlockWriter*>(cookie)->block_.append(bytes, size);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<ssize_t>(size);
}

std::FILE* BlockWriter::Stream() {
    if (!file_) {
        cookie_io_functions_t calls{};
        calls.write = &BlockWriter::Append;
        file_ = fopencookie(this, "w", calls);
    }
    return file_;
}

bool BlockWriter::Take(std::string& bytes) {
    if (!file_)
        return false;
    // The flush pushes buffered bytes through Append; without it the tail of this block would land
    // in the next one.
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!written) {
        std::fclose(file_);
        file_ = nullptr;
    }
    bytes = written ? std::move(block_) : std::string();
    // A moved-from string has no guaranteed content, so it is emptied before the next block.
    block_.clear();
    return written;
}

#else

BlockWriter::BlockWriter() = default;
BlockWriter::~BlockWriter() = default;

std::FILE* BlockWriter::Stream() {
    if (!writer_)
        writer_.reset(new MemoryWriter);
    return writer_->Stream();
}

bool BlockWriter::Take(std::string& bytes) {
    const bool written = writer_ && writer_->Take(bytes);
    writer_.reset();
    return written;
}

#endif
