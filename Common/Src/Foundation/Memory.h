// The program's memory wrappers: blocks of at least 16 bytes whose failure is recorded in the
// application state, and plain allocation.
#pragma once

#include <cstddef>

// A block of max(size, 16) bytes; null on failure, with the application state's errorCode -100.
void* AllocBlock(size_t size);
// The block moved or grown to max(size, 16) bytes (a null block is allocated anew); null on
// failure, with errorCode -100, and the block left as it was. The tag is not used.
void* ReallocBlock(void* block, size_t size, int tag);
// Frees a block of AllocBlock or ReallocBlock; null does nothing.
void FreeBlock(void* block);
// Plain allocation and release, without rounding or status.
void* MemAlloc(size_t size);
void MemFree(void* block);
