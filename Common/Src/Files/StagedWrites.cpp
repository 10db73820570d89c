// The staged stream a drawing is written through (see StagedWrites.h).
#include "Files/StagedWrites.h"

#include "Files/FileValueState.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A drawing is assembled in memory and reaches its file in large blocks: its sized records and its entity
// count go back to patch their lengths, and on a file each return would empty the stream's buffer into a
// system call. The memory is a window of bounded size over the end of the file, where the records being
// written and patched lie; what falls out of it is written to the file, and a patch behind it (the header's
// count) goes to the file directly. Positions are those in the file.
//
// A window that falls out is written by a thread of the file's own while the next one fills: handing the
// bytes to the system (which copies them into its pages) takes about as long as making them, and done in
// turn the two would add up. Everything else that reaches the file waits until that thread is done, so
// the file takes its bytes in the order they were written.
constexpr size_t kStageWindow = size_t{1} << 20;

struct StagedFile {
    std::FILE* memory = nullptr;
    std::FILE* file = nullptr;
    std::unique_ptr<char[]> window{new char[kStageWindow]};
    long long base = 0;  // the file position of the window's first byte
    size_t used = 0;     // the bytes the window holds
    size_t position = 0; // where the stream stands
    size_t end = 0;      // the furthest byte written: the file's size once everything is out
    long long filePosition = -1;
    bool failed = false;

    // The window the writing thread holds, and what it is to write of it; the file, its position and the
    // failure are that thread's while it writes.
    std::unique_ptr<char[]> spare;
    std::thread writer;
    std::mutex mutex;
    std::condition_variable changed;
    bool writing = false;
    bool stopping = false;
    long long spareAt = 0;
    size_t spareUsed = 0;
    int writerCause = 0; // errno of the writing thread's failure
};
std::vector<StagedFile*> gStaged;
int gStagedError = 0; // errno of the last failure, for the message that says why a save failed

bool StagedFailure(StagedFile& staged, int cause) {
    if (!staged.failed)
        gStagedError = cause != 0 ? cause : EIO;
    staged.failed = true;
    return false;
}

bool StagedFailure(StagedFile& staged) {
    return StagedFailure(staged, errno);
}

StagedFile* FindStaged(std::FILE* memory) {
    for (StagedFile* staged : gStaged)
        if (staged->memory == memory)
            return staged;
    return nullptr;
}

// Bytes to the file at a position, by whichever thread holds the file; the file's own position is
// remembered to save its seeks. The errno of a failure, 0 when the bytes went out.
int PutOnFile(StagedFile& staged, long long at, const char* bytes, size_t n) {
    if (staged.filePosition != at && std::fseek(staged.file, static_cast<long>(at), SEEK_SET) != 0)
        return errno != 0 ? errno : EIO;
    staged.filePosition = at;
    if (std::fwrite(bytes, 1, n, staged.file) != n)
        return errno != 0 ? errno : EIO;
    staged.filePosition = at + static_cast<long long>(n);
    return 0;
}

void WriteWindows(StagedFile* staged) {
    std::unique_lock<std::mutex> lock(staged->mutex);
    for (;;) {
        staged->changed.wait(lock, [staged] { return staged->writing || staged->stopping; });
        if (!staged->writing)
            return;
        lock.unlock();
        const int cause = PutOnFile(*staged, staged->spareAt, staged->spare.get(), staged->spareUsed);
        lock.lock();
        staged->writerCause = cause;
        staged->writing = false;
        staged->changed.notify_all();
        // After a failure nothing more is handed over.
        if (cause != 0)
            staged->stopping = true;
    }
}

// Once the writing thread is done with its window: the file is this thread's again, and a failure of that
// window is the stream's.
bool WaitForWriter(StagedFile& staged) {
    if (!staged.writer.joinable())
        return !staged.failed;
    std::unique_lock<std::mutex> lock(staged.mutex);
    staged.changed.wait(lock, [&staged] { return !staged.writing; });
    if (staged.writerCause != 0) {
        StagedFailure(staged, staged.writerCause);
        staged.writerCause = 0;
    }
    return !staged.failed;
}

void StopWriter(StagedFile& staged) {
    if (!staged.writer.joinable())
        return;
    WaitForWriter(staged);
    {
        const std::lock_guard<std::mutex> lock(staged.mutex);
        staged.stopping = true;
    }
    staged.changed.notify_all();
    staged.writer.join();
}

// Bytes straight to the file at a position, after the window being written.
bool WriteToFile(StagedFile& staged, long long at, const char* bytes, size_t n) {
    if (!WaitForWriter(staged))
        return false;
    const int cause = PutOnFile(staged, at, bytes, n);
    return cause == 0 || StagedFailure(staged, cause);
}

// Writes what the window holds to the file and empties it, so that it goes on from `next`: when more is
// to come, through the writing thread (where one is to be had), else straight.
bool Spill(StagedFile& staged, long long next, bool moreToCome) {
    bool ok = true;
    if (staged.used > 0 && !moreToCome) {
        ok = WriteToFile(staged, staged.base, staged.window.get(), staged.used);
    } else if (staged.used > 0 && WaitForWriter(staged)) {
        if (!staged.spare)
            staged.spare.reset(new char[kStageWindow]);
        std::swap(staged.window, staged.spare);
        {
            const std::lock_guard<std::mutex> lock(staged.mutex);
            staged.spareAt = staged.base;
            staged.spareUsed = staged.used;
            staged.writing = true;
        }
        if (!staged.writer.joinable()) {
            try {
                staged.writer = std::thread(WriteWindows, &staged);
            } catch (const std::system_error&) {
                staged.writing = false;
            }
        }
        if (staged.writer.joinable()) {
            staged.changed.notify_all();
        } else {
            const int cause = PutOnFile(staged, staged.spareAt, staged.spare.get(), staged.spareUsed);
            ok = cause == 0 || StagedFailure(staged, cause);
        }
    } else if (staged.used > 0) {
        ok = false;
    }
    staged.used = 0;
    staged.base = next;
    return ok;
}

// Everything written so far, on the file.
bool WriteStaged(StagedFile& staged) {
    // A drawing that fits in one window never starts the thread.
    if (!Spill(staged, staged.base + static_cast<long long>(staged.used), false) || !WaitForWriter(staged))
        return false;
    return std::fflush(staged.file) == 0 || StagedFailure(staged);
}

// Places n bytes at the stream's position, as a file takes them: writing past the end extends it, writing
// before the end overwrites.
bool StageBytes(StagedFile& staged, const char* bytes, size_t n) {
    auto at = static_cast<long long>(staged.position);
    // A patch behind the window goes to the file.
    if (at < staged.base) {
        const size_t behind = std::min(n, static_cast<size_t>(staged.base - at));
        if (!WriteToFile(staged, at, bytes, behind))
            return false;
        bytes += behind;
        n -= behind;
        at += static_cast<long long>(behind);
    }
    const auto limit = staged.base + static_cast<long long>(staged.used);
    if (n > 0 &&
        (at > limit || at + static_cast<long long>(n) > staged.base + static_cast<long long>(kStageWindow))) {
        // Beyond the window: what it holds goes out first, and a block as large as the window goes
        // straight after it.
        if (!Spill(staged, at, true))
            return false;
        if (n >= kStageWindow) {
            if (!WriteToFile(staged, at, bytes, n))
                return false;
            staged.base = at + static_cast<long long>(n);
            n = 0;
        }
    }
    if (n > 0) {
        const auto offset = static_cast<size_t>(at - staged.base);
        std::memcpy(staged.window.get() + offset, bytes, n);
        staged.used = std::max(staged.used, offset + n);
    }
    return true;
}

#if defined(__GLIBC__)
ssize_t StagedWrite(void* cookie, const char* bytes, size_t n) {
    auto* staged = static_cast<StagedFile*>(cookie);
    if (!StageBytes(*staged, bytes, n))
        return -1;
    staged->position += n;
    staged->end = std::max(staged->end, staged->position);
    return static_cast<ssize_t>(n);
}

int StagedSeek(void* cookie, off64_t* offset, int whence) {
    auto* staged = static_cast<StagedFile*>(cookie);
    long long to = *offset;
    if (!file_values::SeekInMemory(staged->position, staged->end, to, whence))
        return -1;
    *offset = static_cast<off64_t>(to);
    return 0;
}

// Closing the stream, by whichever call, writes what its file does not hold yet and closes the file.
int StagedClose(void* cookie) {
    auto* staged = static_cast<StagedFile*>(cookie);
    bool ok = WriteStaged(*staged);
    StopWriter(*staged);
    if (std::fclose(staged->file) != 0 && ok) {
        StagedFailure(*staged);
        ok = false;
    }
    gStaged.erase(std::find(gStaged.begin(), gStaged.end(), staged));
    delete staged;
    return ok ? 0 : EOF;
}
#endif

// The bytes the stream's own buffer holds that it has not handed to the window yet.
size_t Unflushed(std::FILE* stream) {
#if defined(__GLIBC__)
    return stream->_IO_write_ptr > stream->_IO_write_base
               ? static_cast<size_t>(stream->_IO_write_ptr - stream->_IO_write_base)
               : 0;
#else
    (void)stream;
    return 0;
#endif
}

} // namespace

std::FILE* StageWrites(std::FILE* file) {
#if defined(__GLIBC__)
    if (!file)
        return nullptr;
    auto staged = std::make_unique<StagedFile>();
    staged->file = file;
    cookie_io_functions_t io{};
    io.write = StagedWrite;
    io.seek = StagedSeek;
    io.close = StagedClose;
    staged->memory = fopencookie(staged.get(), "w", io);
    if (!staged->memory)
        return file;
    gStaged.push_back(staged.release());
    return gStaged.back()->memory;
#else
    return file;
#endif
}

bool WriteStagedBytes(std::FILE* stream) {
    StagedFile* staged = FindStaged(stream);
    return !staged || WriteStaged(*staged);
}

long StagedPosition(std::FILE* stream) {
    const StagedFile* staged = FindStaged(stream);
    return staged ? static_cast<long>(staged->position + Unflushed(stream)) : -1;
}

bool PatchStagedBytes(std::FILE* stream, long position, const void* bytes, size_t n) {
    StagedFile* staged = FindStaged(stream);
    if (!staged || position < 0)
        return false;
    const auto* from = static_cast<const char*>(bytes);
    const auto at = static_cast<long long>(position);
    const auto end = at + static_cast<long long>(n);
    const auto buffered = static_cast<long long>(staged->position);
    if (end > buffered + static_cast<long long>(Unflushed(stream)))
        return false;
    // What the stream's buffer holds goes out over whatever the window or the file hold at those
    // positions, so it is patched there; the bytes before it are in the window or, behind it, in the file.
    const long long low = std::min(end, buffered);
    const long long windowStart = std::max(at, std::min(staged->base, low));
    if (at < windowStart && !WriteToFile(*staged, at, from, static_cast<size_t>(windowStart - at)))
        return false;
    if (windowStart < low) {
        const auto offset = static_cast<size_t>(windowStart - staged->base);
        const auto held = static_cast<size_t>(low - windowStart);
        if (offset + held > staged->used)
            return false;
        std::memcpy(staged->window.get() + offset, from + (windowStart - at), held);
    }
#if defined(__GLIBC__)
    if (end > buffered) {
        const long long first = std::max(at, buffered);
        std::memcpy(stream->_IO_write_base + (first - buffered), from + (first - at),
                    static_cast<size_t>(end - first));
    }
#endif
    return true;
}

int TakeStagedWriteError() {
    const int cause = gStagedError;
    gStagedError = 0;
    return cause;
}
