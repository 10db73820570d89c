// The byte stream through which the kit reads and writes files; its host supplies the implementations.
#pragma once

#include <cstdint>
#include <string>

class OdStreamBuf {
public:
    virtual ~OdStreamBuf() = default;
    virtual std::string fileName() { return std::string(); }
    virtual bool isEof() = 0;
    virtual uint64_t tell() = 0;
    virtual uint64_t length() = 0;
    virtual void truncate() = 0;
    virtual void rewind() { seek(0, 0); }
    // origin 0 start, 1 current position, 2 end.
    virtual uint64_t seek(int64_t offset, int origin) = 0;
    virtual uint8_t getByte() = 0;
    virtual void getBytes(void* buffer, uint32_t count) = 0;
    virtual void putByte(uint8_t value) = 0;
    virtual void putBytes(const void* buffer, uint32_t count) = 0;
    // The bytes from `from` to `to` put to the target; from = to = 0 copies from the position to the end.
    virtual void copyDataTo(OdStreamBuf* target, uint64_t from, uint64_t to) = 0;
    virtual void close() = 0;

    void putText(const std::string& text) { putBytes(text.data(), static_cast<uint32_t>(text.size())); }
};

// A stream that collects what the kit writes in memory (the reader takes the text itself).
class OdTextStream : public OdStreamBuf {
public:
    bool isEof() override { return true; }
    uint64_t tell() override { return text.size(); }
    uint64_t length() override { return text.size(); }
    void truncate() override { text.clear(); }
    uint64_t seek(int64_t, int) override { return text.size(); }
    uint8_t getByte() override { return 0; }
    void getBytes(void*, uint32_t) override {}
    void putByte(uint8_t value) override { text += char(value); }
    void putBytes(const void* buffer, uint32_t count) override {
        text.append(static_cast<const char*>(buffer), count);
    }
    void copyDataTo(OdStreamBuf*, uint64_t, uint64_t) override {}
    void close() override {}
    std::string text;
};
