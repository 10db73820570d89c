// Threads that share a long loop with the thread that runs it.
#include "Foundation/ChunkHelpers.h"

#include <algorithm>
#include <system_error>
#include <thread>

ChunkHelpers& ChunkHelpers::Shared() {
    // Never destroyed: its helpers wait on it until the program ends.
    static ChunkHelpers* const helpers = new ChunkHelpers(
        std::min(kMaxHelpers, std::max(1, int32_t(std::thread::hardware_concurrency())) - 1));
    return *helpers;
}

ChunkHelpers::ChunkHelpers(int32_t helpers) {
    for (int32_t worker = 1; worker <= helpers; ++worker) {
        try {
            std::thread(&ChunkHelpers::Serve, this, worker).detach();
        } catch (const std::system_error&) {
            break; // no more threads to be had: the caller does the rest
        }
        mHelpers = worker;
    }
}

void ChunkHelpers::Run(int32_t chunks, const Work& work) {
    if (chunks <= 0)
        return;
    std::lock_guard<std::mutex> running(mRunning);
    uint32_t run = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        run = ++mRun;
        mChunks = chunks;
        mWork = &work;
        mDone.store(0, std::memory_order_relaxed);
        mNext.store(uint64_t(run) << 32, std::memory_order_release);
    }
    mBegun.notify_all();
    TakeChunks(run, chunks, work, 0);
    std::unique_lock<std::mutex> lock(mMutex);
    // Every chunk is taken; wait for those still being worked on. The last one's release makes all the
    // helpers' writes visible here.
    mFinished.wait(lock, [this, chunks] { return mDone.load(std::memory_order_acquire) == chunks; });
    mWork = nullptr;
}

void ChunkHelpers::TakeChunks(uint32_t run, int32_t chunks, const Work& work, int32_t worker) {
    uint64_t next = mNext.load(std::memory_order_acquire);
    for (;;) {
        if (uint32_t(next >> 32) != run || int32_t(uint32_t(next)) >= chunks)
            return;
        if (!mNext.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel,
                                         std::memory_order_acquire))
            continue;
        // The chunk is ours and the run cannot end before it is done, so `work` is still alive.
        work(int32_t(uint32_t(next)), worker);
        if (mDone.fetch_add(1, std::memory_order_acq_rel) + 1 == chunks) {
            std::lock_guard<std::mutex> lock(mMutex);
            mFinished.notify_all();
        }
        next = mNext.load(std::memory_order_acquire);
    }
}

void ChunkHelpers::Serve(int32_t worker) {
    uint32_t seen = 0;
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mBegun.wait(lock, [this, seen] { return mRun != seen; });
        seen = mRun;
        const Work* work = mWork;
        const int32_t chunks = mChunks;
        if (!work)
            continue; // that run has ended already
        lock.unlock();
        // The run may end before this helper takes anything; then `work` is never called.
        TakeChunks(seen, chunks, *work, worker);
        lock.lock();
    }
}
