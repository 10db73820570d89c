// Memory blocks over the C heap, reporting a failed allocation to the application state.
#include "Foundation/Memory.h"

#include "Model/AppState.h"

#include <cstdlib>

namespace {

// Wraps the C heap in two ways: AllocBlock and ReallocBlock raise small requests to this size and
// note a failure in the application state, while MemAlloc and MemFree pass straight through.
constexpr size_t kMinimumBlock = 16;

void ReportFailure() {
    if (gAppState)
        gAppState->errorCode = -100;
}

} // namespace

void* AllocBlock(size_t size) {
    // Size 0 also becomes 16, so a null result can only mean failure.
    void* block = std::malloc(size < kMinimumBlock ? kMinimumBlock : size);
    if (!block)
        ReportFailure();
    return block;
}

void* ReallocBlock(void* block, size_t size, int tag) {
    (void)tag;
    void* moved = std::realloc(block, size < kMinimumBlock ? kMinimumBlock : size);
    if (!moved)
        ReportFailure();
    return moved;
}

void FreeBlock(void* block) {
    std::free(block);
}

void* MemAlloc(size_t size) {
    return std::malloc(size);
}

void MemFree(void* block) {
    std::free(block);
}
