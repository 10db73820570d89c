// Drawings written through memory: sized records, nested or larger than the memory held at a time, end
// with the same bytes as when they are written straight to a file, and the position is the file's.
#include "Files/StagedWrites.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Contents(std::FILE* file) {
    std::string bytes;
    std::rewind(file);
    char block[65536];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, n);
    return bytes;
}

// Records of the given sizes, each of them holding the next one inside it after `before` bytes of its
// own; a short value behind each record, and positions checked against the file's as they go.
void WriteNested(std::FILE* file, int type, const std::vector<int>& sizes, size_t record,
                 std::vector<long>& positions) {
    if (record == sizes.size())
        return;
    const std::vector<char> bytes(static_cast<size_t>(sizes[record]), static_cast<char>('a' + record));
    positions.push_back(TellDrawingFile(file));
    const long start = BeginSizedRecord(file, type);
    WriteRawBytes(file, type, bytes.data(), sizes[record] / 2);
    WriteNested(file, type, sizes, record + 1, positions);
    WriteRawBytes(file, type, bytes.data(), sizes[record] - sizes[record] / 2);
    EndSizedRecord(file, type, start);
    WriteShortValue(file, type, static_cast<int16_t>(record));
    positions.push_back(TellDrawingFile(file));
}

} // namespace

TEST(StagedWrites, SizedRecordsEndAsOnTheFileItself) {
    constexpr int kMiB = 1 << 20;
    // Records inside the stream's buffer, across its fills, in the window, and (for the outer ones of
    // large nests) wholly behind it.
    const std::vector<std::vector<int>> nests = {{0},
                                                 {10},
                                                 {5000, 17},
                                                 {70000, 3, 65536},
                                                 {kMiB - 7, 9},
                                                 {kMiB, 1},
                                                 {40, kMiB + 123, 2, 300000},
                                                 {3 * kMiB, kMiB / 2, 20, 0}};
    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        for (const std::vector<int>& sizes : nests) {
            SCOPED_TRACE(std::to_string(type) + " with an outer record of " + std::to_string(sizes[0]));
            std::FILE* plain = std::tmpfile();
            std::FILE* file = std::tmpfile();
            ASSERT_TRUE(plain && file);
            std::FILE* staged = StageWrites(file);
            ASSERT_NE(staged, file);
            std::vector<long> expected, positions;
            WriteLongValue(plain, type, 7);
            WriteLongValue(staged, type, 7);
            WriteNested(plain, type, sizes, 0, expected);
            WriteNested(staged, type, sizes, 0, positions);
            EXPECT_EQ(positions, expected);
            ASSERT_TRUE(FlushDrawingFile(staged));
            const std::string written = Contents(file);
            const std::string wanted = Contents(plain);
            ASSERT_EQ(written.size(), wanted.size());
            EXPECT_TRUE(written == wanted);
            // The outer record's length is read back as the bytes it spans.
            std::rewind(file);
            ReadLongValue(file, type);
            const long start = std::ftell(file);
            const int32_t length = ReadRecordSize(file, type);
            EXPECT_EQ(start + length, expected.back() - (type == kFileTextDrawing ? 3 : 2));
            std::fclose(staged);
            std::fclose(plain);
        }
    }
}

// A window that fails on its way to the file fails the stream while it is still being written, so that a
// save stops, and its flush, with the system's cause of the failure.
TEST(StagedWrites, AWindowThatFailsFailsTheStreamWithItsCause) {
    std::FILE* file = std::fopen("/dev/full", "wb");
    ASSERT_NE(file, nullptr);
    std::FILE* staged = StageWrites(file);
    ASSERT_NE(staged, file);
    TakeStagedWriteError();
    const std::vector<char> block(1 << 16, 'x');
    for (int i = 0; i < 48; ++i)
        WriteRawBytes(staged, kFileBinaryDrawing, block.data(), static_cast<int>(block.size()));
    EXPECT_TRUE(std::ferror(staged));
    EXPECT_FALSE(FlushDrawingFile(staged));
    EXPECT_EQ(TakeStagedWriteError(), ENOSPC);
    std::fclose(staged);
}
