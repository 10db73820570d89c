// Memory blocks: the 16-byte minimum and the failure status in the application state.
#include "Foundation/Memory.h"

#include "Model/AppState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// Under the address sanitizer an impossible allocation must return null, as the C heap does,
// instead of stopping the test program.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

namespace {

// Puts an application state in place for one test.
class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override { gAppState = &state; }
    void TearDown() override { gAppState = nullptr; }
    AppState state;
};

} // namespace

TEST_F(MemoryTest, TinyRequestsGetSixteenBytes) {
    void* block = AllocBlock(0);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 16); // the sanitizer build catches a shorter block
    FreeBlock(block);

    block = ReallocBlock(nullptr, 4, 7);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xCD, 16);
    block = ReallocBlock(block, 40, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(block)[15], 0xCD);
    FreeBlock(block);
    FreeBlock(nullptr);
    EXPECT_EQ(state.errorCode, 0);
}

TEST_F(MemoryTest, FailureIsRecordedAndKeepsTheBlock) {
    EXPECT_EQ(AllocBlock(SIZE_MAX / 2), nullptr);
    EXPECT_EQ(state.errorCode, -100);

    state.errorCode = 0;
    void* block = AllocBlock(16);
    std::memset(block, 0x5A, 16);
    EXPECT_EQ(ReallocBlock(block, SIZE_MAX / 2, 0), nullptr);
    EXPECT_EQ(state.errorCode, -100);
    EXPECT_EQ(static_cast<unsigned char*>(block)[15], 0x5A);
    FreeBlock(block);

    gAppState = nullptr;
    EXPECT_EQ(AllocBlock(SIZE_MAX / 2), nullptr);
}
