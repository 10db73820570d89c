// The file streams through which the drawing kit reads and writes drawings and reports: a plain file
// stream, a write stream that gathers its bytes in an 8,192-byte buffer, and a read stream that maps the
// whole file into memory. Failures raise the kit's file errors with the file's name.
#pragma once

#include "DwgKit/OdStreamBuf.h"

#include <cstdint>
#include <memory>
#include <string>

// Access bits, share modes and creation modes as the kit passes them.
constexpr uint32_t kDwgAccessRead = 0x80000000u;
constexpr uint32_t kDwgAccessWrite = 0x40000000u;
constexpr int kDwgShareDenyReadWrite = 16;
constexpr int kDwgShareDenyWrite = 32;
constexpr int kDwgShareDenyRead = 48;
constexpr int kDwgShareDenyNo = 64;
constexpr int kDwgCreateNew = 1;
constexpr int kDwgCreateAlways = 2;
constexpr int kDwgOpenExisting = 3;
constexpr int kDwgOpenAlways = 4;
constexpr int kDwgTruncateExisting = 5;

class DwgFileStream : public OdStreamBuf {
public:
    DwgFileStream();
    ~DwgFileStream() override;

    // Opens the file (name in UTF-8); error 33 for an empty name, 30 when it does not open.
    virtual void open(const std::string& name, int shareMode, uint32_t access, int creation);

    std::string fileName() override { return mName; }
    bool isEof() override;
    uint64_t tell() override;
    uint64_t length() override;
    void truncate() override;
    uint64_t seek(int64_t offset, int origin) override;
    uint8_t getByte() override;
    void getBytes(void* buffer, uint32_t count) override;
    void putByte(uint8_t value) override;
    void putBytes(const void* buffer, uint32_t count) override;
    void copyDataTo(OdStreamBuf* target, uint64_t from, uint64_t to) override;
    void close() override;

    bool isOpen() const;
    int shareMode() const { return mShareMode; }
    bool written() const { return mWritten; }
    bool writeFailed() const { return mError; }

    // Tests only: every write after this many more bytes fails as a full disk does; -1 never.
    static void FailWritesAfter(int64_t bytes);

protected:
    [[noreturn]] void Raise(int code) const;
    // The file's own operations, without buffer or mapping.
    void WriteFile(const void* bytes, uint64_t count);
    uint64_t FilePosition() const;
    uint64_t FileSize() const;
    void* MapWhole(uint64_t size);

    struct File;
    std::unique_ptr<File> mFile;
    std::string mName;
    int mShareMode = 0;
    bool mWritten = false;
    bool mError = false;
};

class DwgWriteStream : public DwgFileStream {
public:
    static constexpr uint32_t kBufferSize = 8192;
    ~DwgWriteStream() override;
    // Refuses read-only access (error 30).
    void open(const std::string& name, int shareMode, uint32_t access, int creation) override;
    uint64_t tell() override;
    uint64_t length() override;
    uint64_t seek(int64_t offset, int origin) override;
    uint8_t getByte() override;
    void getBytes(void* buffer, uint32_t count) override;
    void putByte(uint8_t value) override;
    void putBytes(const void* buffer, uint32_t count) override;
    void copyDataTo(OdStreamBuf* target, uint64_t from, uint64_t to) override;
    void close() override;
    uint32_t buffered() const { return mCount; }

private:
    void FlushBuffer();
    uint8_t mBuffer[kBufferSize];
    uint32_t mCount = 0;
};

class DwgMappedReadStream : public DwgFileStream {
public:
    // Refuses write access (error 30). Maps the file for creation modes 3 and 4; a file that cannot be
    // mapped is read directly.
    void open(const std::string& name, int shareMode, uint32_t access, int creation) override;
    bool isEof() override;
    uint64_t tell() override;
    uint64_t length() override;
    void truncate() override;
    uint64_t seek(int64_t offset, int origin) override;
    uint8_t getByte() override;
    void getBytes(void* buffer, uint32_t count) override;
    void putByte(uint8_t value) override;
    void putBytes(const void* buffer, uint32_t count) override;
    void copyDataTo(OdStreamBuf* target, uint64_t from, uint64_t to) override;
    void close() override;
    bool isMapped() const { return mView != nullptr; }

private:
    const uint8_t* mView = nullptr;
    uint64_t mSize = 0;
    uint64_t mPosition = 0;
};
