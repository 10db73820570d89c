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
    eAlreadyInDb = 143,
};

class OdError : public std::exception {
public:
    explicit OdError(int code, std::string detail = std::string())
        : mCode(code), mDetail(std::move(detail)) {}
    int code() const { return mCode; }
    // What was wrong, where the kit can say it ("line 12: ..."); empty otherwise.
    const std::string& detail() const { return mDetail; }
    const char* what() const noexcept override { return "drawing kit error"; }

private:
    int mCode;
    std::string mDetail;
};

// A stream error: the code and the file it happened on.
class OdError_FileException : public OdError {
public:
    OdError_FileException(int code, std::string fileName, std::string detail = std::string())
        : OdError(code, std::move(detail)), mFileName(std::move(fileName)) {}
    const std::string& fileName() const { return mFileName; }

private:
    std::string mFileName;
};
