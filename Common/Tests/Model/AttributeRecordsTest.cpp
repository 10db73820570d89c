// The "FlagData", "vsLineFont" and "RGB8" groups: versions by file version, round trips, old records.
#include "Model/EntityAttributes.h"

#include "Files/FileValues.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Writes entity attributes to temporary files and reads them back in text and binary encoding,
// then feeds the reader hand-made and shortened records. Read is given the encoding but not the
// file version, so it has to find the layout from what is stored in the file. RoundTrip closes its
// own file, while FileOfBytes returns an open one, set to its start, for the caller to close.
// Several of Sample's values are chosen so that a wrong width or sign would change them.
EntityAttributes Sample() {
    EntityAttributes a;
    a.kind = 10;
    a.subtype = 4;
    a.resolutionLevel = 3;
    // Too large for 16 bits, so a narrower field would not bring it back.
    a.auxViewId = 1234567;
    a.ownerState = 2;
    a.entityId = 99;
    a.linkCount = 3;
    a.layer = 0xFFFF;
    a.erased = kErasedUndoable;
    a.selected = 5;
    a.auxState = 1;
    a.lineAttributes.penIndex = 7;
    a.lineAttributes.lineType = 200;
    // Above 127: read as a signed byte it would come back as -125 instead of 131.
    a.lineAttributes.startArrow = 0x83;
    a.lineAttributes.color.red = 250;
    a.lineAttributes.color.blue = 17;
    // A power of two is exact in a float and can be compared with EXPECT_EQ; 0.3f is not, and is
    // compared with EXPECT_FLOAT_EQ.
    a.lineAttributes.lineWidth = -0.125f;
    a.lineAttributes.arrowWidth = 0.3f;
    a.displayFlags = 9;
    a.stateBits = 0x08000001u;
    return a;
}

// Writes with the file version and reads back; answers whether the read succeeded.
bool RoundTrip(const EntityAttributes& written, int encoding, int fileVersion, EntityAttributes& read) {
    std::FILE* file = std::tmpfile();
    written.Write(file, static_cast<int16_t>(encoding), fileVersion);
    // Besides returning to the start, C requires a repositioning between writing to a stream and
    // reading from it.
    std::rewind(file);
    bool ok = read.Read(file, static_cast<int16_t>(encoding));
    std::fclose(file);
    return ok;
}

std::FILE* FileOfBytes(const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

} // namespace

TEST(AttributeRecords, RoundTripInBothEncodings) {
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        EntityAttributes read;
        ASSERT_TRUE(RoundTrip(Sample(), encoding, 13, read)) << encoding;
        EntityAttributes expected = Sample();
        EXPECT_EQ(read.kind, expected.kind);
        EXPECT_EQ(read.auxViewId, expected.auxViewId);
        EXPECT_EQ(read.entityId, 99);
        EXPECT_EQ(read.layer, 0xFFFF);
        EXPECT_EQ(read.erased, kErasedUndoable);
        EXPECT_EQ(read.selected, 0) << "selection is never read back";
        EXPECT_EQ(read.auxState, 1);
        EXPECT_EQ(read.lineAttributes.penIndex, 7);
        EXPECT_EQ(read.lineAttributes.lineType, 200);
        EXPECT_EQ(read.lineAttributes.startArrow, 0x83);
        EXPECT_TRUE(read.lineAttributes.color.Equals(expected.lineAttributes.color));
        EXPECT_EQ(read.lineAttributes.lineWidth, -0.125f);
        EXPECT_FLOAT_EQ(read.lineAttributes.arrowWidth, 0.3f);
        EXPECT_EQ(read.displayFlags, 9);
        EXPECT_EQ(read.stateBits, 0x08000001u);
    }
}

TEST(AttributeRecords, OlderFileVersionsDropPenAndStateBits) {
    // The pen is kept from file version 6 on and the state bits from 2 on; the pairs 6/5 and 2/1
    // stand on either side of those limits.
    struct Case {
        int fileVersion;
        bool keepsPen;
        bool keepsStateBits;
    } cases[] = {{13, true, true}, {6, true, true},   {5, false, true},
                 {2, false, true}, {1, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        EntityAttributes read;
        ASSERT_TRUE(RoundTrip(Sample(), kFileBinaryDrawing, c.fileVersion, read)) << c.fileVersion;
        EXPECT_EQ(read.lineAttributes.penIndex, c.keepsPen ? 7 : 0) << c.fileVersion;
        // Without state bits the entity counts as not scaled by its aux view.
        EXPECT_EQ(read.stateBits, c.keepsStateBits ? 0x08000001u : kStateUnscaled) << c.fileVersion;
        EXPECT_EQ(read.lineAttributes.lineType, 200) << c.fileVersion;
    }
}

TEST(AttributeRecords, UnknownGroupVersionFailsTheRead) {
    for (int16_t version : {0, 6, -1}) {
        // High byte first: 6 becomes 00 06 and -1 becomes FF FF.
        std::FILE* file = FileOfBytes({static_cast<uint8_t>(version >> 8), static_cast<uint8_t>(version)});
        EntityAttributes read;
        EXPECT_FALSE(read.Read(file, kFileBinaryDrawing)) << version;
        std::fclose(file);
    }
}

TEST(AttributeRecords, GroupCutShortFailsTheRead) {
    std::FILE* file = std::tmpfile();
    Sample().Write(file, kFileBinaryDrawing, 13);
    // Writing began at 0, so the position is the record's length.
    long size = std::ftell(file);
    std::rewind(file);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    // The cuts leave the two-byte version with one byte after it, half the record, and the record
    // less its last byte, so even a single missing byte must be noticed.
    for (size_t keep : {size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
        std::FILE* cut = FileOfBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + keep));
        EntityAttributes read;
        EXPECT_FALSE(read.Read(cut, kFileBinaryDrawing)) << keep;
        std::fclose(cut);
    }
}

TEST(AttributeRecords, VersionTwoHasByteAuxViewAndNoStateBits) {
    // Numbers of several bytes stand high byte first: 0, 0, 0, 42 is 42, and 0x40, 0, 0, 0 is the
    // float 2. One byte too many or too few here shifts every field after it.
    std::vector<uint8_t> bytes = {
        0,    2,                   // group version
        9,    1,    4,    0,       // kind, subtype, resolution level, group subtype
        0xFD,                      // aux-view id as a signed byte: -3
        1,    0,    0,             // dirty, flag byte, owner state
        0,    0,    0,    42,      // entity id
        0,    0,    0,    6,       // link count, layer
        1,    0,    0,    0,    0, // displayed, erased, selected, spare, aux state
        3,    1,    2,             // line type, start and end arrows (no pen index)
        10,   20,   30,            // colour
        0x3F, 0x80, 0,    0,       // line-type scale 1
        0x40, 0,    0,    0,       // line width 2
        0x3E, 0x80, 0,    0,       // arrow length 0.25
        0x3D, 0xCC, 0xCC, 0xCD,    // arrow width 0.1
        1,                         // display flags
    };
    std::FILE* file = FileOfBytes(bytes);
    EntityAttributes read;
    ASSERT_TRUE(read.Read(file, kFileBinaryDrawing));
    std::fclose(file);
    EXPECT_EQ(read.kind, 9);
    // 0xFD is 253 unsigned; as a signed byte it is 253 - 256 = -3.
    EXPECT_EQ(read.auxViewId, -3);
    EXPECT_EQ(read.entityId, 42);
    EXPECT_EQ(read.layer, 6);
    EXPECT_EQ(read.lineAttributes.color.blue, 30);
    EXPECT_EQ(read.lineAttributes.lineWidth, 2.0f);
    // The display flags are the last byte, so a right value here shows that the fields before them
    // took up the right number of bytes.
    EXPECT_EQ(read.displayFlags, 1);
    // The record holds no state bits, so the reader supplies the same default as for the oldest
    // file versions.
    EXPECT_EQ(read.stateBits, kStateUnscaled);
}
