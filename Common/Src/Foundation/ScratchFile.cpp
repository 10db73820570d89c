// Safe replacement of a settings file through a scratch file in its folder.
#include "Foundation/ScratchFile.h"

#include "Foundation/String.h"
#include "Platform/SysFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// Turns UTF-16 paths into native ones and opens files through them, either directly or as a
// scratch file that replaces a target. A ScratchFile goes through Create, any number of Write
// calls and one Commit. Until then mNativeScratch names the file that Abandon has to remove, and
// Abandon also runs from the destructor and at the start of Create.
std::string NativePath(const char16_t* path) {
    if (!path || !*path)
        return std::string();
    try {
        const String text(path);
        BufferHolder utf8(&text);
        return utf8.Get();
    } catch (const StrException&) {
        return std::string();
    }
}

std::FILE* CreateFileExclusively(const std::string& nativePath) {
    if (nativePath.empty())
        return nullptr;
    std::remove(nativePath.c_str());
#ifdef _WIN32
    const int fd =
        _open(nativePath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "wb");
#else
    const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
#endif
    // A descriptor without a stream has to be closed by hand, and the empty file just created goes
    // with it.
    if (fd >= 0 && !file) {
#ifdef _WIN32
        _close(fd);
#else
        ::close(fd);
#endif
        std::remove(nativePath.c_str());
    }
    return file;
}

std::FILE* OpenFileNoFollow(const char16_t* path, bool readBack) {
    const std::string native = NativePath(path);
    if (native.empty())
        return nullptr;
#ifdef _WIN32
    const int fd = _open(native.c_str(), (readBack ? _O_RDWR : _O_WRONLY) | _O_CREAT | _O_TRUNC | _O_BINARY,
                         _S_IREAD | _S_IWRITE);
    return fd < 0 ? nullptr : _fdopen(fd, readBack ? "w+b" : "wb");
#else
    const int fd = ::open(native.c_str(),
                          (readBack ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, readBack ? "w+b" : "wb");
    if (!file)
        ::close(fd);
    return file;
#endif
}

ScratchFile::~ScratchFile() {
    Abandon();
}

// An unfinished replacement is dropped first, so one object can serve several files in turn. The
// scratch name is put after the last separator of the target, which keeps both in one folder as
// the rename in Commit needs.
bool ScratchFile::Create(const char16_t* targetPath, const char16_t* scratchName) {
    Abandon();
    mTarget = targetPath ? targetPath : u"";
    size_t cut = mTarget.find_last_of(u'/');
#ifdef _WIN32
    cut = mTarget.find_last_of(u"/\\");
#endif
    mScratch = (cut == std::u16string::npos ? std::u16string() : mTarget.substr(0, cut + 1)) + scratchName;
    mNativeTarget = NativePath(mTarget.c_str());
    mNativeScratch = NativePath(mScratch.c_str());
    mFailed = false;
    if (mNativeTarget.empty() || mNativeScratch.empty())
        return false;

    // A scratch file left by an interrupted write, or anything planted under its name, goes first.
    mFile = CreateFileExclusively(mNativeScratch);
    return mFile != nullptr;
}

bool ScratchFile::Write(const void* bytes, size_t count) {
    if (!mFile || mFailed)
        return false;
    // A count of 0 succeeds without looking at bytes. After one short write all later ones are
    // refused, so nothing is appended behind a gap.
    if (count && std::fwrite(bytes, 1, count, mFile) != count)
        mFailed = true;
    return !mFailed;
}

bool ScratchFile::Commit() {
    if (!mFile)
        return false;
    bool ok = !mFailed && std::fflush(mFile) == 0;
#ifdef _WIN32
    ok = ok && _commit(_fileno(mFile)) == 0;
#else
    // On the disk before the rename, so that a crash leaves the old file or the whole new one.
    ok = ok && ::fsync(::fileno(mFile)) == 0;
    // The settings file keeps its permissions; a new one gets the usual ones for the user.
    if (ok) {
        struct stat target {};
        mode_t mode;
        if (::stat(mNativeTarget.c_str(), &target) == 0) {
            mode = target.st_mode & 07777;
        } else {
            // umask can be read only by setting it, so it is set to 0 and put straight back. A
            // mask of 022 gives a new file 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        // The scratch file was created as 0600, and the rename would carry that mode over to the
        // target.
        ok = ::fchmod(::fileno(mFile), mode) == 0;
    }
#endif
    // fclose stands first so that it runs even after an earlier failure. It can itself report a
    // late write error.
    ok = std::fclose(mFile) == 0 && ok;
    mFile = nullptr;
    ok = ok && SYS_RenameFile(mScratch.c_str(), mTarget.c_str());
    if (!ok)
        std::remove(mNativeScratch.c_str());
    // Cleared after success too, so that a later Abandon does not remove a file under this name.
    mNativeScratch.clear();
    return ok;
}

void ScratchFile::Abandon() {
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    if (!mNativeScratch.empty()) {
        std::remove(mNativeScratch.c_str());
        mNativeScratch.clear();
    }
}
