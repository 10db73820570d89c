// The common entity record by record version, and the placeholder that keeps records of unknown kinds:
// layouts, round trips in both encodings, and damaged records.
#include "Model/EntityRecord.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Model/SnapManager.h"
#include "Model/UnknownKindEntity.h"
#include "RecordFiles.h"
#include "TestEntity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Gives a value to each part the common record carries, so a part lost on the way shows. The é
// lies outside ASCII, which tests the narrow names of older versions, and 255 is the top of the
// byte range.
void Fill(DrawingEntity& e) {
    // 1e-3 has no exact binary form, yet the round trip compares it with ==, so the text encoding
    // must write enough digits to restore the same double.
    Vec3 points[2] = {{1, 2, 3}, {-4.5, 0, 1e-3}};
    e.SetPoints(points, 2);
    e.ReserveByteData(3);
    e.byteData[0] = 7, e.byteData[1] = 0, e.byteData[2] = 255;
    e.SetName(String(u"Ab\u00e9"));
    e.displayOption = 3;
    e.attributes.layer = 12;
    e.attributes.entityId = 4321;
    // The third vector is the yAxis; its x of -1 is what the round trip looks for.
    EntityFrame frame{{1, 1, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    e.SetFrame(true, &frame);
}

// Returns the bytes of the common part alone, without the kind's own data. The file version
// decides the layout.
Bytes Record(DrawingEntity& e, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    WriteEntityCommon(file, static_cast<int16_t>(encoding), &e, fileVersion);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

} // namespace

TEST(EntityRecord, RecordVersionByFileVersion) {
    // The rows hold both ends of each range: file versions 2 to 5 give record 3, 6 to 8 give 4, 9
    // and 10 give 5, 11 to 13 give 6. A shifted boundary fails on one side or the other.
    struct Case {
        int fileVersion;
        int16_t record;
    } cases[] = {{0, 2}, {1, 2}, {2, 3}, {5, 3}, {6, 4}, {8, 4}, {9, 5}, {10, 5}, {11, 6}, {13, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(EntityRecordVersion(c.fileVersion), c.record) << c.fileVersion;
}

// Compares with bytes spelled out by hand. A round trip cannot notice a layout change made alike
// in writer and reader; this does.
TEST(EntityRecord, GoldenBinaryLayout) {
    DrawingFixture drawing;
    TestEntity e;
    Vec3 point{1, 0, 0};
    e.SetPoints(&point, 1);
    e.ReserveByteData(1);
    e.byteData[0] = 0xAB;
    e.SetName(String(u"AB"));
    e.displayOption = 2;
    SaveVersion version(13);
    std::FILE* group = std::tmpfile();
    // The attributes are written on their own and spliced into the expected bytes, so this test
    // fixes their place in the record but not their inner layout.
    e.attributes.Write(group, kFileBinaryDrawing, 13);
    Bytes flagData = Contents(group);
    std::fclose(group);

    // Numbers are stored high byte first: record version 6 in two bytes, then a point count of 1
    // and a byte count of 1 in four bytes each. The damaged records below overwrite these fields
    // at offsets 0, 2 and 6.
    Bytes expected = {0, 6, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    expected.insert(expected.end(), flagData.begin(), flagData.end());
    // 3F F0 followed by six zero bytes is the double 1.0, high byte first. The name's length of 3
    // counts the closing zero as well as A and B.
    Bytes rest = {
        0x3F, 0xF0, 0, 0,   0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // point (1, 0, 0)
        0xAB,                                                                             // byte data
        0,    0,    0, 0,   0, 0,   0, 0,                                                 // reserved
        0,    3,    0, 'A', 0, 'B', 0, 0,                                                 // name: 3 wide
        2,                                                                                // display option
        0,    0,    0, 0,                                                                 // no frame
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(Record(e, kFileBinaryDrawing, 13), expected);

    // Version 4 (file version 8): the name as three bytes, no frame reference.
    SaveVersion older(8);
    Bytes v4 = Record(e, kFileBinaryDrawing, 8);
    // Six bytes: a two-byte length of 3, then A, B and the closing zero in one byte each, then the
    // display option. Nothing may follow it in this version.
    Bytes tail(v4.end() - 6, v4.end());
    EXPECT_EQ(tail, (Bytes{0, 3, 'A', 'B', 0, 2}));
    EXPECT_EQ(v4[1], 4);
}

TEST(EntityRecord, EntityWithoutNameWritesLengthZero) {
    DrawingFixture drawing;
    TestEntity e;
    SaveVersion version(13);
    // A missing name is a bare length of 0 with no closing zero after it, so the tail is 2 + 1 + 4
    // = 7 bytes.
    Bytes bytes = Record(e, kFileBinaryDrawing, 13);
    // name length, display option, frame reference
    EXPECT_EQ(Bytes(bytes.end() - 7, bytes.end()), (Bytes{0, 0, 0, 0, 0, 0, 0}));
}

TEST(EntityRecord, RoundTripByVersionInBothEncodings) {
    DrawingFixture drawing;
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        // These file versions map to record versions 2, 3, 4, 5 and 6, so each layout the writer
        // is tested for is read back once per encoding.
        for (int fileVersion : {1, 5, 8, 10, 13}) {
            SaveVersion version(static_cast<int16_t>(fileVersion));
            TestEntity written;
            Fill(written);
            std::FILE* file = std::tmpfile();
            WriteEntityCommon(file, static_cast<int16_t>(encoding), &written, fileVersion);
            // The stream was just written; C requires a repositioning before the same stream is
            // read.
            std::rewind(file);
            TestEntity read;
            ASSERT_EQ(ReadEntityCommon(file, static_cast<int16_t>(encoding), &read), 1)
                << encoding << " " << fileVersion;
            std::fclose(file);
            int record = EntityRecordVersion(fileVersion);
            // ASSERT, because the next lines index points[1]; the byte count below guards
            // byteData[2] in the same way.
            ASSERT_EQ(read.pointCount, 2);
            EXPECT_EQ(read.points[1].x, -4.5);
            EXPECT_EQ(read.points[1].z, 1e-3);
            ASSERT_EQ(read.byteCount, 3);
            EXPECT_EQ(read.byteData[2], 255);
            EXPECT_EQ(read.attributes.entityId, 4321);
            EXPECT_EQ(read.attributes.layer, 12);
            String name;
            EXPECT_TRUE(read.GetName(name).EqualsWide(u"Ab\u00e9")) << encoding << " " << fileVersion;
            // The display option exists from record version 4 on. File versions 1 and 5 therefore
            // read back 0, the others the 3 set by Fill.
            EXPECT_EQ(read.displayOption, record >= 4 ? 3 : 0);
            EntityFrame frame{};
            // Of the versions tried, only file version 13 reaches record 6 and brings a frame.
            EXPECT_EQ(read.frame != nullptr, record >= 6);
            if (read.frame) {
                read.GetFrame(&frame);
                EXPECT_EQ(frame.yAxis.x, -1);
            }
            // Written again, the record is the same.
            EXPECT_EQ(Record(read, encoding, fileVersion), Record(written, encoding, fileVersion));
        }
    }
}

// The kind's data reader goes by the entity's kind to know its class: a record naming another kind than
// the class it is read into fails before that reader runs.
TEST(EntityRecord, ARecordOfAnotherKindThanItsClassFails) {
    DrawingFixture drawing;
    SaveVersion version(13);
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        TestEntity written(4);
        Fill(written);
        const Bytes record = Record(written, encoding, 13);
        // The same kind 4 record is read into an entity of its own kind and into one built as kind
        // 15; only the first may succeed.
        for (int classKind : {4, 15}) {
            std::FILE* file = FileOf(record);
            TestEntity read(classKind);
            EXPECT_EQ(read.Read(file, static_cast<int16_t>(encoding)),
                      classKind == 4 ? kRecordDone : kRecordFailed)
                << encoding << " " << classKind;
            // The record's kind replaces the entity's even when the read fails, so after a failure
            // Kind() no longer tells which class was built.
            EXPECT_EQ(read.Kind(), 4);
            CloseTextDrawingFile(file);
        }
    }
}

TEST(EntityRecord, VersionOneEndsAfterTheReservedReferences) {
    DrawingFixture drawing;
    TestEntity source;
    std::FILE* file = std::tmpfile();
    // Built field by field, because the file versions tested above never yield record version 1.
    // The order is version, point count, byte count, a short, the attributes and two references.
    WriteShortValue(file, kFileBinaryDrawing, 1);
    WriteLongValue(file, kFileBinaryDrawing, 0);
    WriteLongValue(file, kFileBinaryDrawing, 0);
    WriteShortValue(file, kFileBinaryDrawing, 0);
    source.attributes.Write(file, kFileBinaryDrawing, 1);
    WriteReferenceValue(file, kFileBinaryDrawing, 0);
    WriteReferenceValue(file, kFileBinaryDrawing, 0);
    WriteByteValue(file, kFileBinaryDrawing, 0x5A); // the kind's own data follows
    std::rewind(file);
    TestEntity read;
    // Old values are set first, so the checks below can tell a field that was reset from one that
    // was merely never touched.
    read.SetName(String(u"old"));
    read.displayOption = 9;
    ASSERT_EQ(ReadEntityCommon(file, kFileBinaryDrawing, &read), 1);
    // Reading the marker back proves that the common reader stopped exactly at the end of its
    // part. Had it looked for a name or display option, it would have consumed this byte.
    EXPECT_EQ(ReadByteValue(file, kFileBinaryDrawing), 0x5A);
    std::fclose(file);
    EXPECT_TRUE(read.HasNoName());
    EXPECT_EQ(read.displayOption, 0);
    EXPECT_EQ(read.frame, nullptr);
}

TEST(EntityRecord, ReadingIntoAnEntityLetsGoOfWhatItHeld) {
    DrawingFixture drawing;
    SaveVersion version(13);
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        TestEntity bare;
        // This record has no points, bytes, name or frame, so anything still on the entity after
        // the read must be left over from before.
        const Bytes record = Record(bare, encoding, 13);
        TestEntity* held = drawing.Add();
        TestEntity* partner = drawing.Add();
        Fill(*held);
        const Vec3 display[3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
        held->SetFloatPoints(display, 1, 3);
        // The cache is built by hand, its count matching the two entries allocated. The test frees
        // neither, leaving both to the entity.
        held->snapPoints = new SnapPointCache;
        held->snapPoints->count = 2;
        held->snapPoints->entries = static_cast<Vec3*>(AllocBlock(2 * sizeof(Vec3)));
        // Without a link made here, the checks that both link lists are empty would pass while
        // testing nothing.
        ASSERT_TRUE(CreateLink(held, partner, 52, 0, 0));
        std::FILE* file = FileOf(record);
        ASSERT_EQ(ReadEntityCommon(file, static_cast<int16_t>(encoding), held), 1) << encoding;
        std::fclose(file);
        EXPECT_EQ(held->points, nullptr);
        EXPECT_EQ(held->pointCount, 0);
        EXPECT_EQ(held->floatPoints, nullptr);
        EXPECT_EQ(held->floatPointCount, 0);
        EXPECT_EQ(held->byteData, nullptr);
        EXPECT_EQ(held->byteCount, 0);
        EXPECT_EQ(held->snapPoints, nullptr);
        EXPECT_TRUE(held->HasNoName());
        EXPECT_EQ(held->frame, nullptr);
        EXPECT_EQ(held->displayOption, 0);
        // The link goes from both ends.
        EXPECT_EQ(held->links, nullptr);
        EXPECT_EQ(partner->links, nullptr) << encoding;
        EXPECT_EQ(Record(*held, encoding, 13), record);
    }
}

TEST(EntityRecord, FileCanHoldWhatIsLeftOfTheFileAndNoMore) {
    // 100 bytes, 10 of them read: 90 left, all of them in the stream's buffer once it has read.
    std::FILE* file = FileOf(Bytes(100, 7));
    // Binary counts the bytes per item, text the chars: 3 x 30 = 90 just fits and 4 x 24 = 96 does
    // not, while in text 15 x 6 = 90 fits though 15 x 24 would not. A count of 0 fits and a
    // negative one fails. The count 1 << 40, cut to 32 bits, would become 0 and wrongly fit.
    struct Case {
        int16_t encoding;
        int64_t count;
        int bytes;
        int chars;
        bool fits;
    } cases[] = {
        {kFileBinaryDrawing, 0, 24, 6, true},          {kFileBinaryDrawing, -1, 24, 6, false},
        {kFileBinaryDrawing, 90, 1, 2, true},          {kFileBinaryDrawing, 91, 1, 2, false},
        {kFileBinaryDrawing, 3, 30, 1, true},          {kFileBinaryDrawing, 4, 24, 1, false},
        {kFileTextDrawing, 15, 24, 6, true},           {kFileTextDrawing, 16, 24, 6, false},
        {kFileBinaryDrawing, 1LL << 40, 24, 6, false},
    };
    for (bool buffered : {false, true}) {
        std::rewind(file);
        if (buffered) {
            uint8_t head[10];
            ASSERT_EQ(std::fread(head, 1, sizeof head, file), sizeof head);
        } else {
            // Nothing read yet: the buffer is empty and the file is measured.
            ASSERT_EQ(std::fseek(file, 10, SEEK_SET), 0);
        }
        // The rows share one stream, so FileCanHold must leave the position at 10; if it moved,
        // later rows would be measured against another remainder.
        for (const Case& c : cases)
            EXPECT_EQ(FileCanHold(file, c.encoding, c.count, c.bytes, c.chars), c.fits)
                << buffered << " " << c.count << " x " << c.bytes;
    }
    std::fclose(file);
}

TEST(EntityRecord, DamagedRecordsFail) {
    DrawingFixture drawing;
    SaveVersion version(13);
    TestEntity written;
    Fill(written);
    Bytes whole = Record(written, kFileBinaryDrawing, 13);
    // Tries every proper prefix, the empty file included. The full size is left out because the
    // whole record reads successfully.
    for (size_t keep = 0; keep < whole.size(); ++keep) {
        std::FILE* file = FileOf(Bytes(whole.begin(), whole.begin() + keep));
        TestEntity read;
        EXPECT_EQ(ReadEntityCommon(file, kFileBinaryDrawing, &read), 0) << keep;
        std::fclose(file);
    }
    // Text: a cut in a number can still read as a number, but a record that lost whole lines fails.
    Bytes text = Record(written, kFileTextDrawing, 13);
    for (size_t keep = 0; keep < text.size(); ++keep) {
        std::FILE* file = FileOf(Bytes(text.begin(), text.begin() + keep));
        TestEntity read;
        int16_t result = ReadEntityCommon(file, kFileTextDrawing, &read);
        // Only cuts at a line end are judged; elsewhere the result is ignored, as 4321 cut to 43
        // is still a number. Testing keep == 0 first also keeps text[keep - 1] within the buffer.
        if (keep == 0 || text[keep - 1] == '\n') {
            EXPECT_EQ(result, 0) << keep;
        }
        CloseTextDrawingFile(file); // a reader that fails leaves its groups open
    }
    // Each row overwrites one header field in place, leaving the record's size unchanged. Version
    // 7 is one past the newest, and FF FF FF FE reads as -2.
    struct Case {
        size_t offset;
        Bytes bytes;
        const char* what;
    } cases[] = {
        {0, {0, 0}, "record version 0"},
        {0, {0, 7}, "record version 7"},
        {2, {0x7F, 0xFF, 0xFF, 0xFF}, "a point count the file cannot hold"},
        {2, {0xFF, 0xFF, 0xFF, 0xFE}, "a negative point count"},
        {6, {0x40, 0, 0, 0}, "a byte count the file cannot hold"},
    };
    for (const Case& c : cases) {
        Bytes damaged = whole;
        std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<long>(c.offset));
        std::FILE* file = FileOf(damaged);
        TestEntity read;
        EXPECT_EQ(ReadEntityCommon(file, kFileBinaryDrawing, &read), 0) << c.what;
        EXPECT_EQ(read.Read(file, kFileBinaryDrawing), kRecordFailed) << c.what;
        std::fclose(file);
    }
    TestEntity none;
    // A null file gives 100, distinct from 1 for success and 0 for a damaged record.
    EXPECT_EQ(ReadEntityCommon(nullptr, 4, &none), 100);
}

// --- Placeholder ---

namespace {

// A whole record of a kind: the common part, then the length L and raw bytes.
Bytes KindRecord(int kind, int encoding, int32_t length, const Bytes& raw) {
    TestEntity e(kind);
    Fill(e);
    std::FILE* file = std::tmpfile();
    WriteEntityCommon(file, static_cast<int16_t>(encoding), &e, 13);
    // The length is written as given and never checked against raw, which lets callers build
    // records whose length does not match their data.
    WriteLongValue(file, encoding, length);
    if (!raw.empty())
        WriteRawBytes(file, encoding, raw.data(), static_cast<int>(raw.size()));
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// Writes the whole record, not just the common part as Record does, so the result can be compared
// with KindRecord.
Bytes Saved(UnknownKindEntity& e, int encoding) {
    std::FILE* file = std::tmpfile();
    e.Write(file, static_cast<int16_t>(encoding), 13);
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// The bytes run 1, 8, 15 and wrap at 256: entry 36 is 253, entry 37 is 4. Values repeat only after
// 256 entries, so a dropped or shifted byte shows.
Bytes Sequence(size_t n) {
    Bytes raw(n);
    for (size_t i = 0; i < n; ++i)
        raw[i] = static_cast<uint8_t>(i * 7 + 1);
    return raw;
}

} // namespace

TEST(UnknownKindEntity, UnknownKindSurvivesReadAndSaveByteForByte) {
    DrawingFixture drawing;
    SaveVersion version(13);
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        Bytes raw = Sequence(45);
        // The length field counts its own four bytes, so 45 bytes of data need 49 and rawLength
        // comes out as 45.
        Bytes record = KindRecord(42, encoding, 4 + 45, raw);
        std::FILE* file = FileOf(record);
        UnknownKindEntity placeholder;
        ASSERT_EQ(placeholder.Read(file, static_cast<int16_t>(encoding)), kRecordDone) << encoding;
        std::fclose(file);
        // In memory the entity takes the placeholder's kind; the 42 from the file is kept in
        // storedKind, so saving can write the record under its own kind again.
        EXPECT_EQ(placeholder.Kind(), kUnknownKind);
        EXPECT_EQ(placeholder.storedKind, 42);
        EXPECT_EQ(placeholder.wasPlaceholder, 0);
        EXPECT_EQ(placeholder.rawLength, 45);
        EXPECT_EQ(Saved(placeholder, encoding), record) << encoding;
    }
}

TEST(UnknownKindEntity, LengthForms) {
    DrawingFixture drawing;
    SaveVersion version(13);
    // Plain rows keep the length less 4: 10 gives 6. A length of 0 is accepted as no data and
    // written back as 4, the size of the field itself. In the extended row, length 18 covers 14
    // bytes and the value 100 after them counts a further 100, itself included: 14 + 100 = 114.
    // The minus sign of -114 marks that form, so saving writes 18 again and not 118.
    struct Case {
        int kind;
        int32_t length;
        size_t rawBytes; // bytes that follow the length in the record
        int32_t kept;    // rawLength after reading
        int32_t written; // the length field written back
    } cases[] = {
        {35, 18, 114, -114, 18}, // extended: the value 14 bytes on is 100 (set below)
        {35, 10, 6, 6, 10},
        {42, 0, 0, 0, 4},
        {18, 8, 4, 4, 8},
    };
    for (const Case& c : cases) {
        Bytes raw = Sequence(c.rawBytes);
        if (c.kept < 0) {
            // Stores 100 high byte first, right after the 14 bytes the length field accounts for.
            raw[14] = 0, raw[15] = 0, raw[16] = 0, raw[17] = 100;
        }
        Bytes record = KindRecord(c.kind, kFileBinaryDrawing, c.length, raw);
        std::FILE* file = FileOf(record);
        UnknownKindEntity placeholder;
        ASSERT_EQ(placeholder.Read(file, kFileBinaryDrawing), kRecordDone) << c.kind << " " << c.length;
        std::fclose(file);
        EXPECT_EQ(placeholder.rawLength, c.kept);
        EXPECT_EQ(placeholder.wasPlaceholder, c.kind == kUnknownKind);
        Bytes saved = Saved(placeholder, kFileBinaryDrawing);
        // Built from the length expected on saving, which differs from the one read only in the
        // row with length 0.
        Bytes expected = KindRecord(c.kind, kFileBinaryDrawing, c.written, raw);
        EXPECT_EQ(saved, expected) << c.kind << " " << c.length;
        // Read again, the form is kept.
        std::FILE* again = FileOf(saved);
        UnknownKindEntity second;
        ASSERT_EQ(second.Read(again, kFileBinaryDrawing), kRecordDone);
        std::fclose(again);
        EXPECT_EQ(second.rawLength, c.kept);
    }
}

TEST(UnknownKindEntity, BadLengthsFail) {
    DrawingFixture drawing;
    SaveVersion version(13);
    // With 8 bytes of data the matching length would be 12. Lengths 1 and 3 are smaller than the
    // field itself, -5 is negative, and the two large ones ask for more than the file holds.
    for (int32_t length : {1, 3, -5, 1000, 0x7FFFFFFF}) {
        std::FILE* file = FileOf(KindRecord(42, kFileBinaryDrawing, length, Sequence(8)));
        UnknownKindEntity placeholder;
        EXPECT_EQ(placeholder.Read(file, kFileBinaryDrawing), kRecordFailed) << length;
        // A failed read must not leave a data block behind.
        EXPECT_EQ(placeholder.rawData, nullptr);
        std::fclose(file);
    }
    // A kind-35 record of length 18 at the end of the file has no extension to read.
    std::FILE* file = FileOf(KindRecord(35, kFileBinaryDrawing, 18, Sequence(14)));
    UnknownKindEntity placeholder;
    // Still a success: the read falls back to the plain form, 18 - 4 = 14, with a positive
    // rawLength.
    EXPECT_EQ(placeholder.Read(file, kFileBinaryDrawing), kRecordDone);
    EXPECT_EQ(placeholder.rawLength, 14);
    std::fclose(file);
}

TEST(UnknownKindEntity, NeitherDrawnNorPicked) {
    DrawingFixture drawing;
    UnknownKindEntity placeholder;
    EXPECT_EQ(placeholder.Kind(), kUnknownKind);
    // Regenerate reports 1 although there is nothing to draw, and PickTest returns 0 even with
    // null arguments.
    EXPECT_EQ(placeholder.Regenerate(), 1);
    EXPECT_EQ(placeholder.PickTest(nullptr, nullptr, nullptr), 0);
    // The factory hands over a new object through the base class pointer, and the caller deletes
    // it.
    DrawingEntity* made = CreateUnknownKindEntity();
    EXPECT_EQ(made->Kind(), kUnknownKind);
    delete made;
}
