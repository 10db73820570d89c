// C streams over memory: blocks written in turn through one stream.
#include "Foundation/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each block comes back exactly as written, whatever came before it: empty, small, with zero bytes, and
// larger than the stream's own buffer.
TEST(BlockWriterTest, EachTakeHandsOverTheBlockWrittenSinceTheLast) {
    std::string large(100000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7 % 251);
    const std::vector<std::string> blocks = {"header", "", std::string("a\0b", 3), large, "x", large + "y"};
    BlockWriter writer;
    for (const std::string& block : blocks) {
        std::FILE* stream = writer.Stream();
        ASSERT_NE(stream, nullptr);
        // Half in one write, the rest byte by byte, as the kernel's writers mix them.
        const size_t half = block.size() / 2;
        ASSERT_EQ(std::fwrite(block.data(), 1, half, stream), half);
        for (size_t i = half; i < block.size(); ++i)
            ASSERT_NE(std::fputc(static_cast<unsigned char>(block[i]), stream), EOF);
        std::string taken = "left over";
        ASSERT_TRUE(writer.Take(taken));
        EXPECT_EQ(taken, block);
    }
}

TEST(BlockWriterTest, TakeBeforeAnyStreamFails) {
    BlockWriter writer;
    std::string taken;
    EXPECT_FALSE(writer.Take(taken));
}

} // namespace
