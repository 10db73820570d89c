// Safe replacement of a settings file: the new content goes into a scratch file in the same folder,
// which is flushed to the disk and then renamed over the file in one step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// One replacement in progress. A writer that is destroyed without a successful Commit removes its
// scratch file and leaves the target untouched.
class ScratchFile {
public:
    ScratchFile() = default;
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Creates the scratch file `scratchName` in the folder of `targetPath` (the current folder when
    // the path names none). A file or link already bearing that name is removed first and the new one
    // is created exclusively, so that a planted link cannot redirect the write.
    bool Create(const char16_t* targetPath, const char16_t* scratchName);

    // Appends bytes; a failed write is remembered and fails the Commit.
    bool Write(const void* bytes, size_t count);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }

    // Flushes the scratch file to the disk, gives it the target's permissions when the target exists,
    // and renames it over the target in one step (a read-only target is not replaced). False, with the
    // target unchanged and the scratch file removed, when any step fails.
    bool Commit();

    // Removes the scratch file without touching the target.
    void Abandon();

    bool IsOpen() const { return mFile != nullptr; }

private:
    std::FILE* mFile = nullptr;
    std::u16string mTarget;
    std::u16string mScratch;
    std::string mNativeTarget;
    std::string mNativeScratch;
    bool mFailed = false;
};

// Creates a new file for binary writing at the native path, only for the user (0600): a file or link
// already bearing the name is removed first and the new one is created exclusively, so that a link
// planted in between cannot redirect the write. Null when it cannot be made.
std::FILE* CreateFileExclusively(const std::string& nativePath);

// The native form of a UTF-16 path (UTF-8 here); empty for a null or empty path or one without a form.
std::string NativePath(const char16_t* path);

// Opens a file for writing (and, with `readBack`, reading too), replacing its content. A link planted
// under the name is not followed: the open fails. Null on failure.
std::FILE* OpenFileNoFollow(const char16_t* path, bool readBack);
