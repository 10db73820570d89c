// The drawing kit's file streams over Qt's files; the read stream maps the file with QFile::map.
#include "Platform/DwgStreams.h"

#include "DwgKit/OdError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {
// Counts down the bytes that writes may still put out, shared by every stream of the process;
// while it is negative, writes are not limited.
int64_t gDwgWriteBudget = -1;
} // namespace

// Kept out of the header, so that code including the stream classes does not need QFile.
struct DwgFileStream::File {
    QFile file;
};

DwgFileStream::DwgFileStream() : mFile(std::make_unique<File>()) {}

// By the time this runs, a derived stream's own part is gone, so a class with bytes of its own to
// write must close in its own destructor. The stream is then no longer open here and nothing is
// done twice.
DwgFileStream::~DwgFileStream() {
    if (isOpen())
        DwgFileStream::close();
}

void DwgFileStream::FailWritesAfter(int64_t bytes) {
    gDwgWriteBudget = bytes;
}

// Reports mName, so it must be called before the name is cleared; open, which clears it on
// failure, throws with its argument instead.
void DwgFileStream::Raise(int code) const {
    throw OdError_FileException(code, mName);
}

bool DwgFileStream::isOpen() const {
    return mFile->file.isOpen();
}

// Translates access bits and creation mode into a Qt open mode, collecting reasons to refuse on
// the way. Mode, existence and open failures all end in the same error, with the name already
// cleared.
void DwgFileStream::open(const std::string& name, int shareMode, uint32_t access, int creation) {
    if (name.empty())
        throw OdError_FileException(eNoFileName, name);
    mName = name;
    // Share modes have no meaning for files here: other programs are not kept out.
    QFile& file = mFile->file;
    file.setFileName(QString::fromUtf8(name.c_str()));
    const bool read = access & kDwgAccessRead, write = access & kDwgAccessWrite;
    const bool exists = QFileInfo::exists(file.fileName());
    QIODevice::OpenMode mode;
    if (read)
        mode |= QIODevice::ReadOnly;
    // Writes go to the file at once: the write stream keeps its own buffer.
    if (write)
        mode |= QIODevice::WriteOnly | QIODevice::Unbuffered;
    // Access with neither the read nor the write bit leaves the mode at NotOpen and is refused
    // whatever the creation mode.
    bool refuse = mode == QIODevice::NotOpen;
    switch (creation) {
    case kDwgCreateNew:
        refuse = refuse || exists;
        // NewOnly makes the open itself fail if the file has appeared since the check above.
        if (write)
            mode |= QIODevice::NewOnly;
        break;
    case kDwgCreateAlways:
        if (write)
            mode |= QIODevice::Truncate;
        break;
    case kDwgOpenExisting:
        refuse = refuse || !exists;
        if (write)
            mode |= QIODevice::ExistingOnly;
        break;
    case kDwgOpenAlways:
        break;
    case kDwgTruncateExisting:
        refuse = refuse || !exists || !write;
        // No test for write is needed here, because access without it has just been refused.
        mode |= QIODevice::Truncate | QIODevice::ExistingOnly;
        break;
    default:
        refuse = true;
    }
    if (refuse || QFileInfo(file.fileName()).isDir() || !file.open(mode)) {
        mName.clear();
        throw OdError_FileException(eCantOpenFile, name);
    }
    mShareMode = shareMode;
    mWritten = mError = false;
}

uint64_t DwgFileStream::FilePosition() const {
    return uint64_t(mFile->file.pos());
}

uint64_t DwgFileStream::FileSize() const {
    return uint64_t(mFile->file.size());
}

// Returns null for an empty file as well as for a failed mapping; the mapped stream takes both as
// the sign to read directly.
void* DwgFileStream::MapWhole(uint64_t size) {
    return size > 0 ? mFile->file.map(0, qint64(size), QFileDevice::NoOptions) : nullptr;
}

bool DwgFileStream::isEof() {
    return FilePosition() >= FileSize();
}

// Gives the low 32 bits only: position 4,294,967,300 is told as 4. isEof and seek work with the
// full values instead.
uint64_t DwgFileStream::tell() {
    return FilePosition() & 0xFFFFFFFFu;
}

uint64_t DwgFileStream::length() {
    return FileSize() & 0xFFFFFFFFu;
}

void DwgFileStream::truncate() {
    if (!mFile->file.resize(mFile->file.pos()))
        Raise(eFileInternalError);
}

// Origin 1 counts from the current position and 2 from the end; any other value counts from the
// start. In a 100-byte file, offset -10 with origin 2 gives 90.
uint64_t DwgFileStream::seek(int64_t offset, int origin) {
    int64_t target = offset;
    if (origin == 1)
        target += int64_t(FilePosition());
    else if (origin == 2)
        target += int64_t(FileSize());
    if (target < 0 || !mFile->file.seek(target))
        Raise(eFileInternalError);
    return uint64_t(target);
}

uint8_t DwgFileStream::getByte() {
    char c = 0;
    const qint64 n = mFile->file.read(&c, 1);
    if (n < 0)
        Raise(eFileInternalError);
    if (n == 0)
        Raise(eEndOfFile);
    return uint8_t(c);
}

// A short read raises the end-of-file error after the bytes that were there have been put in the
// buffer and the position has moved past them.
void DwgFileStream::getBytes(void* buffer, uint32_t count) {
    const qint64 n = mFile->file.read(static_cast<char*>(buffer), count);
    if (n < 0)
        Raise(eFileInternalError);
    if (uint64_t(n) < count)
        Raise(eEndOfFile);
}

// The one way by which bytes reach the file, so the budget and the two state flags are kept here.
// An empty write returns first and touches none of them.
void DwgFileStream::WriteFile(const void* bytes, uint64_t count) {
    if (count == 0)
        return;
    bool failed = false;
    if (gDwgWriteBudget >= 0) {
        // With a budget of 10, a write of 8 leaves 2; a write of 3 then fails without writing
        // anything and sets 0, so later writes fail too.
        failed = int64_t(count) > gDwgWriteBudget;
        gDwgWriteBudget = failed ? 0 : gDwgWriteBudget - int64_t(count);
    }
    if (failed || mFile->file.write(static_cast<const char*>(bytes), qint64(count)) != qint64(count)) {
        // Set before raising and kept until the stream is closed or opened again;
        // DwgWriteStream::close reads it to decide whether to flush.
        mError = true;
        Raise(eFileWriteError);
    }
    mWritten = true;
}

void DwgFileStream::putByte(uint8_t value) {
    WriteFile(&value, 1);
}

void DwgFileStream::putBytes(const void* buffer, uint32_t count) {
    WriteFile(buffer, count);
}

void DwgFileStream::copyDataTo(OdStreamBuf* target, uint64_t from, uint64_t to) {
    // Two zeros stand for the rest of the file, from the current position to the end.
    if (from == 0 && to == 0)
        from = FilePosition(), to = FileSize();
    if (to <= from)
        return;
    if (!mFile->file.seek(qint64(from)))
        Raise(eEndOfFile);
    // The whole range is read before the target gets a byte, so a failed read hands nothing over.
    std::vector<uint8_t> block;
    try {
        block.assign(size_t(to - from), 0);
    } catch (const std::bad_alloc&) {
        mFile->file.seek(qint64(from));
        Raise(eOutOfMemory);
    }
    getBytes(block.data(), uint32_t(block.size()));
    if (!target)
        Raise(eNullObjectPointer);
    target->putBytes(block.data(), uint32_t(block.size()));
}

void DwgFileStream::close() {
    if (mWritten)
        mFile->file.flush();
    mFile->file.close();
    mName.clear();
    mShareMode = 0;
    mWritten = mError = false;
}

// --- write stream ---

DwgWriteStream::~DwgWriteStream() {
    if (isOpen())
        DwgWriteStream::close();
}

void DwgWriteStream::open(const std::string& name, int shareMode, uint32_t access, int creation) {
    if (access == kDwgAccessRead)
        throw OdError_FileException(eCantOpenFile, name);
    mCount = 0;
    DwgFileStream::open(name, shareMode, access, creation);
}

// Empties the count before writing: if WriteFile raises, the same bytes are not tried again by a
// later flush.
void DwgWriteStream::FlushBuffer() {
    if (mCount == 0)
        return;
    const uint32_t count = mCount;
    mCount = 0;
    WriteFile(mBuffer, count);
}

// Buffered bytes count as written: with the file at 8,192 and 100 bytes waiting, the position is
// 8,292.
uint64_t DwgWriteStream::tell() {
    return FilePosition() + mCount;
}

// Waiting bytes lengthen the file only where they reach past its end. In a 1,000-byte file, 100
// bytes waiting at 200 leave 1,000; at 950 they make 1,050.
uint64_t DwgWriteStream::length() {
    return std::max(FileSize(), FilePosition() + mCount);
}

// The waiting bytes belong at the file's present position, so they must go out before it moves.
// The reads and copyDataTo flush first for the same reason.
uint64_t DwgWriteStream::seek(int64_t offset, int origin) {
    FlushBuffer();
    return DwgFileStream::seek(offset, origin);
}

uint8_t DwgWriteStream::getByte() {
    FlushBuffer();
    return DwgFileStream::getByte();
}

void DwgWriteStream::getBytes(void* buffer, uint32_t count) {
    FlushBuffer();
    DwgFileStream::getBytes(buffer, count);
}

void DwgWriteStream::putByte(uint8_t value) {
    // A full buffer waits until the next byte comes, so mCount may equal kBufferSize between
    // calls.
    if (mCount == kBufferSize)
        FlushBuffer();
    mBuffer[mCount++] = value;
}

void DwgWriteStream::putBytes(const void* buffer, uint32_t count) {
    // A block larger than the buffer goes straight to the file, after the waiting bytes so that
    // the order holds. One of exactly 8,192 bytes is still buffered.
    if (count > kBufferSize) {
        FlushBuffer();
        WriteFile(buffer, count);
        return;
    }
    // With 8,000 bytes waiting and 300 coming, the 8,000 are written and the 300 start a new
    // buffer. An empty buffer has room for whatever gets this far.
    if (mCount > 0 && mCount + count > kBufferSize)
        FlushBuffer();
    std::memcpy(mBuffer + mCount, buffer, count);
    mCount += count;
}

void DwgWriteStream::copyDataTo(OdStreamBuf* target, uint64_t from, uint64_t to) {
    FlushBuffer();
    DwgFileStream::copyDataTo(target, from, to);
}

// If the flush raises, the file stays open with mError set; a second close then skips the flush
// and completes.
void DwgWriteStream::close() {
    // A failed write has already been reported; the bytes behind it are not written after it.
    if (!mError)
        FlushBuffer();
    mCount = 0;
    DwgFileStream::close();
}

// --- mapped read stream ---

void DwgMappedReadStream::open(const std::string& name, int shareMode, uint32_t access, int creation) {
    if (access & kDwgAccessWrite)
        throw OdError_FileException(eCantOpenFile, name);
    // Cleared before opening, so that a failed open leaves no view or position of an earlier file.
    mView = nullptr;
    mSize = mPosition = 0;
    DwgFileStream::open(name, shareMode, access, creation);
    // Other creation modes leave mView null. Every method that reads or moves tests mView and
    // falls back to the plain file stream, so mSize and mPosition count only while there is a
    // view.
    if (creation == kDwgOpenExisting || creation == kDwgOpenAlways) {
        mSize = FileSize();
        mView = static_cast<const uint8_t*>(MapWhole(mSize));
    }
}

bool DwgMappedReadStream::isEof() {
    return mView ? mPosition >= mSize : DwgFileStream::isEof();
}

uint64_t DwgMappedReadStream::tell() {
    return mView ? mPosition : DwgFileStream::tell();
}

uint64_t DwgMappedReadStream::length() {
    return mView ? mSize : DwgFileStream::length();
}

void DwgMappedReadStream::truncate() {
    Raise(eFileWriteError);
}

// Unlike the plain stream, an unknown origin leaves the position as it is, and a target past the
// end raises. The end itself is allowed.
uint64_t DwgMappedReadStream::seek(int64_t offset, int origin) {
    if (!mView)
        return DwgFileStream::seek(offset, origin);
    int64_t target;
    if (origin == 0)
        target = offset;
    else if (origin == 1)
        target = int64_t(mPosition) + offset;
    else if (origin == 2)
        target = int64_t(mSize) + offset;
    else
        return mPosition;
    if (target < 0 || uint64_t(target) > mSize)
        Raise(eFileInternalError);
    mPosition = uint64_t(target);
    return mPosition;
}

uint8_t DwgMappedReadStream::getByte() {
    if (!mView)
        return DwgFileStream::getByte();
    if (mPosition >= mSize) {
        // The position moves on even when the read fails, as in getBytes.
        ++mPosition;
        Raise(eEndOfFile);
    }
    return mView[mPosition++];
}

void DwgMappedReadStream::getBytes(void* buffer, uint32_t count) {
    if (!mView) {
        DwgFileStream::getBytes(buffer, count);
        return;
    }
    // At position 90 of 100, a request for 20 copies 10 bytes, moves to 110 and raises. Positions
    // past the end are therefore possible, and count as nothing available.
    const uint64_t available = mPosition < mSize ? mSize - mPosition : 0;
    std::memcpy(buffer, mView + mPosition, size_t(std::min<uint64_t>(available, count)));
    mPosition += count;
    if (count > available)
        Raise(eEndOfFile);
}

void DwgMappedReadStream::putByte(uint8_t) {
    Raise(eFileWriteError);
}

void DwgMappedReadStream::putBytes(const void*, uint32_t) {
    Raise(eFileWriteError);
}

void DwgMappedReadStream::copyDataTo(OdStreamBuf* target, uint64_t from, uint64_t to) {
    if (!mView) {
        DwgFileStream::copyDataTo(target, from, to);
        return;
    }
    if (!target)
        Raise(eNullObjectPointer);
    if (from == 0 && to == 0)
        from = mPosition, to = mSize;
    if (to <= from)
        return;
    if (to > mSize)
        Raise(eEndOfFile);
    // The target reads directly from the mapping, without a block in between. The position moves
    // only once it has taken the bytes.
    target->putBytes(mView + from, uint32_t(to - from));
    mPosition = to;
}

void DwgMappedReadStream::close() {
    // Closing a QFile does not end its mappings, so the view is released here while mView still
    // holds its address.
    if (mView)
        mFile->file.unmap(const_cast<uint8_t*>(mView));
    mView = nullptr;
    mSize = mPosition = 0;
    DwgFileStream::close();
}
