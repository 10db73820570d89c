// The file form of vectors and transforms: sizes, exact round trips, old records and damaged input.
#include "Files/FileValues.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Stores the bytes and rewinds, so the caller starts at byte 0 whether it reads or writes next.
// Without an argument the stream is empty. The caller closes it, and the temporary file disappears
// with that close.
std::FILE* TempStream(const std::string& bytes = std::string()) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Takes the whole stream from its start, wherever the position was, and leaves it rewound, so a
// test can check the bytes and then read the record back from the same stream.
std::string ContentsOf(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string bytes;
    // The character is kept as an int so that a data byte 0xFF stays distinct from EOF; binary
    // records may hold one.
    for (int c = std::getc(f); c != EOF; c = std::getc(f))
        bytes.push_back(static_cast<char>(c));
    std::clearerr(f);
    std::rewind(f);
    return bytes;
}

// Fills the transform with values that rounding would betray: 1.0 / 3 needs the full mantissa,
// 5e-300 is far below the range of float, and -0.0 differs from 0.0 in its sign bit alone.
Transform SampleTransform() {
    Transform t;
    MakeRotationAboutLine({1, 2, 3}, {0.3, -0.4, 0.8}, 37.5, t);
    t.Translate(t, 0.1, -1e-7, 1e9);
    t.SetYAxis({-0.0, 1.0 / 3, 5e-300});
    return t;
}

// Compares bits instead of using ==, since -0.0 == 0.0 would hide a lost sign. It goes member by
// member, so padding between members has no say.
bool SameBits(const Transform& a, const Transform& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0 && a.kind == b.kind &&
           std::memcmp(&a.scale, &b.scale, sizeof a.scale) == 0 &&
           std::memcmp(&a.angle, &b.angle, sizeof a.angle) == 0 &&
           std::memcmp(&a.xAxis, &b.xAxis, sizeof a.xAxis) == 0 &&
           std::memcmp(&a.yAxis, &b.yAxis, sizeof a.yAxis) == 0 &&
           std::memcmp(&a.origin, &b.origin, sizeof a.origin) == 0;
}

} // namespace

// The size adds up as 16 matrix doubles (128), the kind as a short (2), scale and angle (16) and
// three vectors of three doubles (72): 218 bytes.
TEST(GeometryFile, BinaryTransformIs218BytesAndRoundTripsExactly) {
    const Transform t = SampleTransform();
    std::FILE* f = TempStream();
    EXPECT_EQ(t.WriteChunks(f, kFileBinaryDrawing), 1);
    const std::string bytes = ContentsOf(f);
    ASSERT_EQ(bytes.size(), 218u);
    // The kind follows the 16 matrix doubles, with bit 15 set.
    EXPECT_EQ(static_cast<uint8_t>(bytes[128]), 0x80);
    // The low byte comes second, so the short is stored high byte first, whatever the machine's
    // own order.
    EXPECT_EQ(static_cast<uint8_t>(bytes[129]), kTransformRotation);

    Transform back;
    EXPECT_EQ(back.ReadChunks(f, kFileBinaryDrawing), 1);
    EXPECT_TRUE(SameBits(back, t));
    std::fclose(f);
}

TEST(GeometryFile, TextTransformRoundTrips) {
    // Values that sixteen decimals hold exactly.
    Transform t;
    MakeRotationAboutLine({1, 2, 3}, {0, 0, 1}, 90, t);
    t.Translate(t, 1.5, -2.25, 3);
    t.SetScale(2);
    std::FILE* f = TempStream();
    EXPECT_EQ(t.WriteChunk(f, kFileTextDrawing, u"Placement"), 1);
    const std::string text = ContentsOf(f);
    EXPECT_EQ(text.substr(0, 30), "\r\n# Placement\r\n\r\n  # row 1\r\n  ");
    EXPECT_NE(text.find("  # row 4\r\n"), std::string::npos);
    // -32766 is 0x8002 read as a signed short: bit 15 plus kind 2, the same mark as in the binary
    // form.
    EXPECT_NE(text.find("  # type, scalar, angle\r\n  -32766 "), std::string::npos);
    EXPECT_NE(text.find("  # Origin\r\n"), std::string::npos);

    Transform back;
    EXPECT_EQ(back.ReadChunk(f, kFileTextDrawing), 1);
    EXPECT_TRUE(SameBits(back, t));
    // The reader must also take the record's last line end; otherwise whatever follows in a
    // drawing would be read from the wrong place.
    EXPECT_EQ(std::getc(f), EOF);
    std::fclose(f);
}

// An old record ends after the angle, at 128 + 2 + 16 = 146 bytes, and its kind lacks bit 15. That
// bit tells the reader whether the vectors follow.
TEST(GeometryFile, RecordWithoutVectorsKeepsThem) {
    std::FILE* f = TempStream();
    Transform old;
    old.Translate(old, 4, 5, 6);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            WriteDoubleValue(f, kFileBinaryDrawing, old.m[r][c]);
    WriteShortValue(f, kFileBinaryDrawing, kTransformTranslation);
    WriteDoubleValue(f, kFileBinaryDrawing, 1.0);
    WriteDoubleValue(f, kFileBinaryDrawing, 0.0);
    // If the reader took this record for a new one, it would swallow this short and run into the
    // end of the file.
    WriteShortValue(f, kFileBinaryDrawing, 777); // the next record
    std::rewind(f);

    Transform t;
    // A value unlike the default shows that the read leaves the vectors alone and does not reset
    // them.
    t.SetXAxis({7, 8, 9});
    EXPECT_EQ(t.ReadChunks(f, kFileBinaryDrawing), 1);
    EXPECT_EQ(t.GetKind(), kTransformTranslation);
    EXPECT_EQ(t.m[3][1], 5.0);
    EXPECT_EQ(t.xAxis.y, 8.0);
    EXPECT_EQ(ReadShortValue(f, kFileBinaryDrawing), 777);
    std::fclose(f);
}

// The three records lie one behind another in one stream, so each reader must consume exactly what
// its writer produced. ReadVectorGroup is the partner of WriteChunk with a name, Read that of
// Write.
TEST(GeometryFile, VectorsRoundTripInBothEncodings) {
    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        std::FILE* f = TempStream();
        const Vec3 v{0.5, -1.25, 1e6};
        const Vec3f w{0.5f, -3.0f, 7.125f};
        EXPECT_EQ(v.WriteChunk(f, type, u"XAxis"), 1);
        EXPECT_EQ(v.Write(f, type), 1);
        EXPECT_EQ(w.Write(f, type), 1);
        std::rewind(f);
        Vec3 a{}, b{};
        Vec3f c{};
        EXPECT_EQ(ReadVectorGroup(f, type, a), 1);
        EXPECT_EQ(b.Read(f, type), 1);
        EXPECT_EQ(c.Read(f, type), 1);
        EXPECT_EQ(a.z, 1e6);
        EXPECT_EQ(b.y, -1.25);
        EXPECT_EQ(c.z, 7.125f);
        std::fclose(f);
    }
    Vec3 v{1, 2, 3};
    EXPECT_EQ(v.Write(nullptr, kFileBinaryDrawing), 0);
    EXPECT_EQ(v.Read(nullptr, kFileBinaryDrawing), 0);
    EXPECT_EQ(ReadVectorGroup(nullptr, kFileTextDrawing, v), 0);
    EXPECT_EQ(Transform().WriteChunks(nullptr, kFileTextDrawing), 0);
}

// Reading is all or nothing: a failed read must not leave half a matrix behind, so the target is
// compared with a fresh Transform after each failure.
TEST(GeometryFile, DamagedTransformLeavesTheTransformAsItWas) {
    const Transform sample = SampleTransform();
    std::FILE* whole = TempStream();
    sample.WriteChunks(whole, kFileBinaryDrawing);
    const std::string binary = ContentsOf(whole);
    std::fclose(whole);
    whole = TempStream();
    sample.WriteChunks(whole, kFileTextDrawing);
    const std::string text = ContentsOf(whole);
    std::fclose(whole);

    // Every cut of the binary record, then a table of damaged texts.
    for (size_t cut = 0; cut < binary.size(); ++cut) {
        std::FILE* f = TempStream(binary.substr(0, cut));
        Transform t;
        EXPECT_EQ(t.ReadChunks(f, kFileBinaryDrawing), 0) << cut;
        EXPECT_TRUE(SameBits(t, Transform())) << cut;
        std::fclose(f);
    }
    std::string garbled = text;
    // From the '#', the label takes 7 characters, the line end 2 and the indent 2, so index 12
    // falls among the row's values and not in its label.
    garbled[garbled.find("# row 3") + 12] = 'x';
    const std::string damaged[] = {
        "",      text.substr(0, text.size() / 2), text.substr(0, text.size() - 4),
        garbled, std::string(300, '\n'),          std::string(4000, '9'),
    };
    // Reading text keeps a nesting depth outside the stream. It is reset at the end of each round,
    // or a cut-off text would disturb the next one.
    for (const std::string& bytes : damaged) {
        std::FILE* f = TempStream(bytes);
        Transform t;
        EXPECT_EQ(t.ReadChunks(f, kFileTextDrawing), 0) << bytes.size();
        EXPECT_TRUE(SameBits(t, Transform()));
        std::fclose(f);
        CloseTextDrawingFile(nullptr); // the depth of a cut-off read
    }
}
