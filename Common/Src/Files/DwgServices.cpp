// The drawing kit's host and system services.
#include "Files/DwgServices.h"

#include "Platform/DwgStreams.h"

#include "DwgKit/OdError.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Answers the drawing kit's requests for files, file status and message texts, and maps Windows
// code pages to the kit's numbers. DwgSystemServices settles its code page when constructed; its
// other methods keep no state between calls and ask the file system afresh each time. Failures
// come back as values such as -1 or false, except in createFile, which throws. The flag below is
// the one piece of state that outlives a services object.
bool gDwgModulesRegistered = false;

// The message table: our texts of the codes the kit and the streams raise.
const char* DwgMessageTableText(int code) {
    // Each text must suit formatMessage, which uses it as a printf format with one string
    // argument: at most one %s and no other percent sign. A null result means the code has no
    // text.
    switch (code) {
    case eOk:
        return "No error";
    case 1:
        return "Make me proxy";
    case 2:
        return "Invalid Drawing";
    case eInvalidInput:
        return "Invalid input";
    case eOutOfMemory:
        return "Out of memory";
    case eNullObjectPointer:
        return "Null object pointer";
    case eKeyNotFound:
        return "Key not found";
    case eEndOfFile:
        return "Unexpected end of file";
    case eCantOpenFile:
        return "Can't open file";
    case eFileWriteError:
        return "File write error";
    case eNoFileName:
        return "No filename";
    case eFileInternalError:
        return "File internal error";
    case eNotThatKindOfClass:
        return "Not that kind of class";
    case eDegenerateGeometry:
        return "Degenerate geometry";
    case eInvalidVersion:
        return "This file version is not written";
    case eDuplicateRecordName:
        return "Duplicate record name";
    case eNotInitializedYet:
        return "Not initialized yet";
    case 499:
        return "Cannot set %s to that value.";
    default:
        return nullptr;
    }
}

} // namespace

int DwgCodePageOfAnsi(int ansi) {
    // Pairs of Windows code page and kit number, searched in order: 1252 gives 30, and a page not
    // listed gives 0.
    static const int table[][2] = {{874, 37},  {932, 38},  {936, 39},  {949, 40},  {950, 41},
                                   {1200, 43}, {1250, 28}, {1251, 29}, {1252, 30}, {1253, 32},
                                   {1254, 33}, {1255, 34}, {1256, 35}, {1257, 36}};
    for (const auto& entry : table)
        if (entry[0] == ansi)
            return entry[1];
    return 0;
}

// The program writes and reads Windows-1252 text in the drawing files of earlier versions.
DwgSystemServices::DwgSystemServices() : mCodePage(DwgCodePageOfAnsi(1252)) {}

std::unique_ptr<OdStreamBuf> DwgSystemServices::createFile(const std::string& name, uint32_t access,
                                                           int shareMode, int creation) {
    if (name.empty())
        throw OdError_FileException(eNoFileName, name);
    // This tests for equality, not for a bit, so a request to read and write gets the write
    // stream. If open throws, the unique_ptr frees the stream.
    if (access == kDwgAccessRead) {
        auto stream = std::make_unique<DwgMappedReadStream>();
        stream->open(name, shareMode, access, creation);
        return stream;
    }
    auto stream = std::make_unique<DwgWriteStream>();
    stream->open(name, shareMode, access, creation);
    return stream;
}

bool DwgSystemServices::accessFile(const std::string& name, uint32_t access) {
    struct stat status;
    if (name.empty() || stat(name.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return false;
    // The kit's bits are translated to those of the system call. With neither bit set, F_OK asks
    // just whether the file exists.
    int mode = 0;
    if (access & kDwgAccessRead)
        mode |= R_OK;
    if (access & kDwgAccessWrite)
        mode |= W_OK;
    // The leading :: is needed because the parameter named access hides the system function.
    return ::access(name.c_str(), mode == 0 ? F_OK : mode) == 0;
}

long DwgSystemServices::getFileCTime(const std::string& name) {
    struct stat status;
    return stat(name.c_str(), &status) == 0 ? long(status.st_ctime) : -1;
}

long DwgSystemServices::getFileMTime(const std::string& name) {
    struct stat status;
    return stat(name.c_str(), &status) == 0 ? long(status.st_mtime) : -1;
}

int64_t DwgSystemServices::getFileSize(const std::string& name) {
    struct stat status;
    return stat(name.c_str(), &status) == 0 ? int64_t(status.st_size) : -1;
}

std::string DwgSystemServices::formatMessage(int code, const char* argument) const {
    char text[512];
    // Codes outside 0 to 499 are not looked up at all and get the "Unknown message" text, as do
    // gaps in the table.
    const char* format = code >= 0 && code < 500 ? DwgMessageTableText(code) : nullptr;
    if (!format) {
        std::snprintf(text, sizeof text, "Unknown message (code: %d)", code);
        return text;
    }
    // Without an argument the text is returned as it stands, so code 499 keeps its %s. With
    // "LTSCALE" it reads "Cannot set LTSCALE to that value." Formatted text is cut at 511
    // characters.
    if (!argument)
        return format;
    std::snprintf(text, sizeof text, format, argument);
    return text;
}

void RegisterDwgStaticModules() {
    gDwgModulesRegistered = true;
}

// Nothing clears the flag, so this stays true from the first registration until the program ends.
bool DwgStaticModulesRegistered() {
    return gDwgModulesRegistered;
}
