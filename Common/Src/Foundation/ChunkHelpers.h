// Threads that share a long loop with the thread that runs it: the loop is cut into chunks, and idle
// helpers take chunks beside the caller.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class ChunkHelpers {
public:
    // work(chunk, worker): `worker` is 0 on the calling thread and 1 to Helpers() on the helpers; the chunks
    // of one worker run one after another, so a worker may keep its own sums. Work must not throw.
    using Work = std::function<void(int32_t chunk, int32_t worker)>;

    // The program's helpers, one fewer than the processor's cores and at most `kMaxHelpers`, started on
    // the first call and kept, idle, until the program ends.
    static ChunkHelpers& Shared();
    static constexpr int32_t kMaxHelpers = 3;

    // Runs work for every chunk below `chunks` and returns when all are done. The caller takes chunks as
    // well, so a helper that has no processor to run on only leaves its chunks to the caller; the caller
    // waits for no helper but those busy with a chunk. One run at a time.
    void Run(int32_t chunks, const Work& work);
    int32_t Helpers() const { return mHelpers; }

    ChunkHelpers(const ChunkHelpers&) = delete;
    ChunkHelpers& operator=(const ChunkHelpers&) = delete;

private:
    explicit ChunkHelpers(int32_t helpers);
    // A helper's life: it waits for each new run and takes chunks of it.
    void Serve(int32_t worker);
    // Takes chunks of run `run` until none are left or another run has begun.
    void TakeChunks(uint32_t run, int32_t chunks, const Work& work, int32_t worker);

    int32_t mHelpers = 0;
    std::mutex mRunning; // one run at a time
    std::mutex mMutex;
    std::condition_variable mBegun;
    std::condition_variable mFinished;
    // Guarded by mMutex: the current run, its chunk count and work (null between runs).
    uint32_t mRun = 0;
    int32_t mChunks = 0;
    const Work* mWork = nullptr;
    // The run in the high half and its next chunk in the low half, so that a helper that woke late can
    // never take a chunk of a later run.
    std::atomic<uint64_t> mNext{0};
    std::atomic<int32_t> mDone{0};
};
