// The program's answers to the drawing kit: its files (the streams of the platform layer), message
// texts, code page and progress meter, for the length of one import or export.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class OdStreamBuf;

// The kit's code page identifier of a Windows ANSI code page; 0 (undefined) for one it does not know.
int DwgCodePageOfAnsi(int ansiCodePage);

class DwgSystemServices {
public:
    DwgSystemServices();
    virtual ~DwgSystemServices() = default;
    int codePage() const { return mCodePage; }

    // A stream on the file (name in UTF-8): read access alone maps it for reading, any other a buffered
    // write stream. Error 33 for an empty name, 30 when the file does not open.
    std::unique_ptr<OdStreamBuf> createFile(const std::string& name, uint32_t access, int shareMode,
                                            int creation);
    // Whether the file exists, is not a folder and allows the access (read bit 31, write bit 30).
    bool accessFile(const std::string& name, uint32_t access);
    // Seconds of the file's creation (status change here) and modification times; -1 without a status.
    long getFileCTime(const std::string& name);
    long getFileMTime(const std::string& name);
    // -1 when no file of that name is found.
    int64_t getFileSize(const std::string& name);
    // The kit's message text of a code, formatted with one argument where the text takes one.
    std::string formatMessage(int code, const char* argument = nullptr) const;

private:
    int mCodePage = 0;
};

// The kit's progress meter: it counts and shows nothing (the drivers' progress dialog does).
class DwgProgressMeter {
public:
    void start(const std::string&) {}
    void stop() {}
    void setLimit(int32_t max) { limit = max, current = lastReported = 0; }
    void meterProgress() { ++current; }
    std::string prefix;
    int32_t limit = 0, current = 0, lastReported = 0;
    uint8_t outputOff = 0;
};

class DwgHostServices {
public:
    virtual ~DwgHostServices() = default;
    DwgProgressMeter* newProgressMeter() { return &meter; }
    void releaseProgressMeter(DwgProgressMeter*) {}
    // Kit warnings are not shown.
    void warning(int) {}
    DwgProgressMeter meter;
};

// One lives on the stack of each import or export call.
class DwgServices : public DwgSystemServices, public DwgHostServices {};

// Hands the kit modules that are linked into the program to the kit, once per run.
void RegisterDwgStaticModules();
bool DwgStaticModulesRegistered();
