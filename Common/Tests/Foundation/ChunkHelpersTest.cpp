// The helper threads that share a long loop: every chunk of every run is worked once, each worker's chunks
// one after another, and nothing of a run is touched once it has returned.
#include "Foundation/ChunkHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

TEST(ChunkHelpers, EveryChunkOfEveryRunIsWorkedOnceByOneWorker) {
    ChunkHelpers& helpers = ChunkHelpers::Shared();
    const int32_t workers = helpers.Helpers() + 1;
    // Runs back to back, each with state of its own that is freed as soon as it returns: a helper that
    // woke late and touched an ended run would read freed memory.
    for (int repeat = 0; repeat < 50; ++repeat)
        for (const int32_t chunks : {1, 2, 3, 17, 200}) {
            auto hits = std::make_unique<std::vector<std::atomic<int32_t>>>(size_t(chunks));
            // Plain sums a worker: only its own chunks add to them.
            auto sums = std::make_unique<std::vector<int64_t>>(size_t(workers), 0);
            helpers.Run(chunks, [&](int32_t chunk, int32_t worker) {
                ASSERT_GE(worker, 0);
                ASSERT_LT(worker, workers);
                (*hits)[size_t(chunk)].fetch_add(1);
                (*sums)[size_t(worker)] += chunk + 1;
            });
            int64_t total = 0;
            for (const int64_t sum : *sums)
                total += sum;
            ASSERT_EQ(total, int64_t(chunks) * (chunks + 1) / 2) << chunks << " chunks, repeat " << repeat;
            for (int32_t chunk = 0; chunk < chunks; ++chunk)
                ASSERT_EQ((*hits)[size_t(chunk)].load(), 1) << "chunk " << chunk << " of " << chunks;
        }
}

TEST(ChunkHelpers, ARunOfNoChunksDoesNothing) {
    bool called = false;
    ChunkHelpers::Shared().Run(0, [&](int32_t, int32_t) { called = true; });
    EXPECT_FALSE(called);
}
