// Many blocks of saved binary data restored one after another, with the engine data of the blocks ahead
// read on worker threads meanwhile: reading the engine's data is most of a restore's work, and each
// block's is independent of the others'.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

#include <functional>
#include <memory>
#include <string>

class RestoreBatch {
public:
    // Gives a block's bytes, as api_restore_entity_list would read them from a binary stream; false when
    // it has none (the block's restore then fails). A worker thread may call it, once.
    using BlockSource = std::function<bool(std::string& bytes)>;

    // `threads`: how many worker threads read ahead besides the caller's (-1: as many as gain on this
    // machine, which may be none).
    explicit RestoreBatch(int threads = -1);
    ~RestoreBatch();
    RestoreBatch(const RestoreBatch&) = delete;
    RestoreBatch& operator=(const RestoreBatch&) = delete;

    // Adds a block after those added; every block is added before the first restore.
    void add(BlockSource source);
    // Restores the entities of the next block in the order added into the list, with the outcome and the
    // entities that api_restore_entity_list gives for the same bytes; fails once every block is restored.
    outcome restore_next(ENTITY_LIST& list);

private:
    struct Work;
    std::unique_ptr<Work> work_;
};
