// The drawing kit's errors: a numbered code (the kit's message table gives its text) and, for file
// errors, the name of the file.
#pragma once

#include <exception>
#include <string>

// Codes the kit and its host raise.
enum OdResult : int {
    eOk = 0,
    eOutOfMemory = 7,
    eNullObjectPointer = 13,
    eInvalidInput = 5,
    eDuplicateRecordName = 86,
    eKeyNotFound = 21,
    eEndOfFile = 29,
    eCantOpenFile = 30,
    eFileWriteError = 32,
    eNoFileName = 33,
    eFileInternalError = 34,
    eNotThatKindOfClass = 44,
    eNotInitializedYet = 116,
    eDegenerateGeometry = 59,
    eInvalidVersion = 60,
};

class OdError : public std::exception {
public:
    explicit OdError(int code) : mCode(code) {}
    int code() const { return mCode; }
    const char* what() const noexcept override { return "drawing kit error"; }

private:
    int mCode;
};

// A stream error: the code and the file it happened on.
class OdError_FileException : public OdError {
public:
    OdError_FileException(int code, std::string fileName) : OdError(code), mFileName(std::move(fileName)) {}
    const std::string& fileName() const { return mFileName; }

private:
    std::string mFileName;
};
