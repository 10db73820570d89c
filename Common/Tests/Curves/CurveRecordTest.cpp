// Curve records: a drawing's polyline, construction line and point written in both encodings and read
// back identical, the edge-id sub-record by record version, and damaged sub-records.
#include "Curves/CurveEntity.h"

#include "CurveFixture.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Model/EntityRecord.h"
#include "Model/UnknownKindEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Sets the save version and the binary character width that goes with it for one scope. The
// destructor restores the version found at the start, but sets the width to 3 whatever it was
// before, so 3 is the width the other tests have to expect.
class SaveVersion {
public:
    explicit SaveVersion(int16_t version) : saved_(GetSaveFileVersion()) {
        SetSaveFileVersion(version);
        // The width must match the version being written: file versions 1 and 4 give 2, version 13
        // gives 3.
        SetBinaryCharWidth(version >= 9 ? 3 : 2);
    }
    ~SaveVersion() {
        SetSaveFileVersion(saved_);
        SetBinaryCharWidth(3);
    }

private:
    int16_t saved_;
};

// The entities in the drawing's order, each behind its kind code, as the drawing body stores them.
Bytes WriteAll(const std::vector<DrawingEntity*>& entities, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    for (DrawingEntity* e : entities) {
        // The kind goes first because Write does not store it where ReadAll needs it: ReadAll has
        // to know the class before it can create the entity that reads the rest.
        WriteShortValue(file, encoding, e->attributes.kind);
        EXPECT_EQ(e->Write(file, static_cast<int16_t>(encoding), fileVersion), kRecordDone);
    }
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

// Nothing in the bytes marks the end, so count must be the number of entities written. Each kind
// other than 8 is read as a line, which limits this reader to lists of lines and points.
std::vector<std::unique_ptr<DrawingEntity>> ReadAll(const Bytes& bytes, int encoding, size_t count) {
    std::vector<std::unique_ptr<DrawingEntity>> read;
    std::FILE* file = FileOf(bytes);
    for (size_t i = 0; i < count; ++i) {
        int16_t kind = ReadShortValue(file, encoding);
        std::unique_ptr<DrawingEntity> e;
        if (kind == 8)
            e = std::make_unique<PointEntity>();
        else
            e = std::make_unique<LineEntity>();
        EXPECT_EQ(e->Read(file, static_cast<int16_t>(encoding)), kRecordDone) << i;
        read.push_back(std::move(e));
    }
    std::fclose(file);
    return read;
}

} // namespace

TEST(CurveRecord, DrawingOfLinesAndPointReopensIdentical) {
    CurveFixture fixture;
    const Vec3 polyline[3] = {{0, 0, 0}, {1.25, -2, 3}, {4, 4, 1e-7}};
    LineEntity* line = MakeLineEntity(polyline, 3);
    line->edgeId = 77;
    line->SetName(String(u"Rail"));
    const Vec3 ends[2] = {{-1, 0, 0}, {1, 0.5, 0}};
    LineEntity* construction = MakeLineEntity(ends, 2);
    construction->MakeConstructionLine();
    auto* point = new PointEntity(2, 3, 4);
    point->attributes.lineAttributes.SetStartArrow(13);
    fixture.list.AddEntity(point);
    const std::vector<DrawingEntity*> drawing{line, construction, point};

    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        // Versions 1 and 4 are written with character width 2 and version 13 with 3, so the name
        // is tried with both widths.
        for (int fileVersion : {1, 4, 13}) {
            SaveVersion version(static_cast<int16_t>(fileVersion));
            const Bytes written = WriteAll(drawing, encoding, fileVersion);
            auto read = ReadAll(written, encoding, drawing.size());
            // Writing the read entities again and comparing the bytes covers the whole record
            // without naming its members; the checks that follow make sure that a few values
            // really arrived and were not lost in the same way twice.
            EXPECT_EQ(WriteAll({read[0].get(), read[1].get(), read[2].get()}, encoding, fileVersion), written)
                << encoding << " " << fileVersion;
            auto* readLine = static_cast<LineEntity*>(read[0].get());
            ASSERT_EQ(readLine->pointCount, 3);
            // Compared exactly, since the text encoding must keep enough digits for 1e-7 to come
            // back as the same double.
            EXPECT_EQ(readLine->points[2].z, 1e-7);
            // Record version 2 (file version 1) carries no edge id; later ones do, for lines only.
            EXPECT_EQ(readLine->edgeId, fileVersion >= 2 ? 77 : 0);
            EXPECT_EQ(read[1]->attributes.subtype, kLineConstruction);
            EXPECT_EQ(read[2]->attributes.lineAttributes.GetStartArrow(), 13);
            EXPECT_EQ(read[2]->points[0].z, 4);
        }
    }
}

TEST(CurveRecord, EdgeIdSubRecordOnlyForTheCurveFamily) {
    CurveFixture fixture;
    SaveVersion version(13);
    LineEntity line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    PointEntity point(1, 1, 1);
    // Writes the common part alone and measures it, so that the difference between two entities
    // shows just what one of them stores in addition.
    auto size = [](DrawingEntity& e) {
        std::FILE* file = std::tmpfile();
        WriteEntityCommon(file, kFileBinaryDrawing, &e, 13);
        size_t n = Contents(file).size();
        std::fclose(file);
        return n;
    };
    // The line's second vertex (24 bytes) and the sub-record (size 4, version 2, edge id 4); a point
    // writes none.
    EXPECT_EQ(size(line) - size(point), 24u + 10u);

    std::FILE* file = std::tmpfile();
    WriteEdgeIdRecord(file, kFileBinaryDrawing, -1);
    // Big-endian, and the size counts its own four bytes: 4 + 2 + 4 = 10. Version 1 follows, then
    // the id -1 as four 0xFF bytes.
    EXPECT_EQ(Contents(file), (Bytes{0, 0, 0, 10, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
    std::fclose(file);
}

TEST(CurveRecord, EdgeIdOfAnotherVersionIsSteppedOver) {
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        std::FILE* file = std::tmpfile();
        // Two longs under version 2, where WriteEdgeIdRecord stores one long under version 1. In
        // binary the size comes to 4 + 2 + 4 + 4 = 14, and this size is all the reader has for
        // finding the end.
        long start = BeginSizedRecord(file, encoding);
        WriteShortValue(file, encoding, 2);
        WriteLongValue(file, encoding, 99);
        WriteLongValue(file, encoding, 98);
        EndSizedRecord(file, encoding, start);
        // A marker behind the sub-record: reading 1234 back proves that the reader stopped exactly
        // at the end, neither at the second long nor beyond it.
        WriteLongValue(file, encoding, 1234);
        std::rewind(file);
        // 9 occurs nowhere in the record, so finding it unchanged shows that an id of another
        // version is not stored.
        int32_t id = 9;
        EXPECT_EQ(ReadEdgeIdRecord(file, encoding, &id), kRecordNotThis) << encoding;
        EXPECT_EQ(id, 9);
        EXPECT_EQ(ReadLongValue(file, encoding), 1234) << encoding;
        std::fclose(file);
    }
}

namespace {

// A line whose edge-id sub-record is of a later version: two longs, under `size` when one is given
// (binary only), else under its true size.
class LaterEdgeIdLine : public LineEntity {
public:
    explicit LaterEdgeIdLine(int32_t size = 0) : LineEntity(Vec3{0, 0, 0}, Vec3{1, 2, 3}), size_(size) {}
    int16_t WriteEdgeId(FILE* file, int16_t encoding, int) override {
        // A given size is written as a plain long, so nothing has to be patched at the end and
        // start stays an unused -1.
        long start = size_ == 0 ? BeginSizedRecord(file, encoding) : -1;
        if (size_ != 0)
            WriteLongValue(file, encoding, size_);
        WriteShortValue(file, encoding, 2);
        WriteLongValue(file, encoding, 99);
        WriteLongValue(file, encoding, 98);
        if (size_ == 0)
            EndSizedRecord(file, encoding, start);
        return kRecordDone;
    }

private:
    int32_t size_;
};

} // namespace

TEST(CurveRecord, LaterEdgeIdInsideTheEntityRecordKeepsTheRestInStep) {
    CurveFixture fixture;
    SaveVersion version(13);
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        LaterEdgeIdLine written;
        written.SetName(String(u"Rail"));
        written.displayOption = 3;
        // The origin followed by the axes, turned a quarter about z: x points along +y and y along
        // -x, which is the -1 looked for in yAxis.x after reading.
        const EntityFrame frame{{1, 1, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
        written.SetFrame(true, &frame);
        std::FILE* file = std::tmpfile();
        WriteShortValue(file, encoding, 9); // the buffer holds the record when it is read
        WriteEntityCommon(file, static_cast<int16_t>(encoding), &written, 13);
        WriteLongValue(file, encoding, 1234);
        std::rewind(file);
        ASSERT_EQ(ReadShortValue(file, encoding), 9);
        LineEntity read;
        // Neither the default nor 99 or 98, so the check for 5 catches both an id taken from the
        // later record and one that was reset.
        read.edgeId = 5;
        // The result is 1 for success and 0 for failure here, not one of the kRecord codes. The
        // display option, the name and the frame read afterwards only come out right if the
        // sub-record was stepped over exactly.
        ASSERT_EQ(ReadEntityCommon(file, static_cast<int16_t>(encoding), &read), 1) << encoding;
        EXPECT_EQ(read.edgeId, 5) << encoding;
        EXPECT_EQ(read.displayOption, 3) << encoding;
        ASSERT_NE(read.frame, nullptr) << encoding;
        EXPECT_EQ(read.frame->yAxis.x, -1);
        String name;
        EXPECT_TRUE(read.GetName(name).EqualsWide(u"Rail"));
        EXPECT_EQ(ReadLongValue(file, encoding), 1234) << encoding;
        std::fclose(file);
    }
    // A later sub-record whose size reaches past the file, or back into itself, is damage.
    for (int32_t size : {0x7FFFFFF0, 3}) {
        // A size of 3 would end the record inside its own four-byte size field, and 0x7FFFFFF0
        // ends it far beyond the file. Both must make the whole common record fail.
        LaterEdgeIdLine written(size);
        std::FILE* file = std::tmpfile();
        WriteShortValue(file, kFileBinaryDrawing, 9);
        WriteEntityCommon(file, kFileBinaryDrawing, &written, 13);
        std::rewind(file);
        ASSERT_EQ(ReadShortValue(file, kFileBinaryDrawing), 9);
        LineEntity read;
        EXPECT_EQ(ReadEntityCommon(file, kFileBinaryDrawing, &read), 0) << size;
        std::fclose(file);
    }
}

TEST(CurveRecord, DamagedEdgeIdRecordsFail) {
    std::FILE* file = std::tmpfile();
    WriteEdgeIdRecord(file, kFileBinaryDrawing, 5);
    const Bytes good = Contents(file);
    std::fclose(file);
    // Every cut fails cleanly.
    for (size_t n = 0; n < good.size(); ++n) {
        // The good record has ten bytes, so the cuts of 0 to 9 bytes break off in the size, the
        // version or the id.
        std::FILE* cut = FileOf(Bytes(good.begin(), good.begin() + static_cast<long>(n)));
        int32_t id = 9;
        EXPECT_EQ(ReadEdgeIdRecord(cut, kFileBinaryDrawing, &id), kRecordFailed) << n;
        EXPECT_EQ(id, 9);
        std::fclose(cut);
    }
    // Another version with a wild size is damage, not a seek into nowhere.
    for (Bytes wild : {Bytes{0x7F, 0xFF, 0xFF, 0xFF, 0, 2, 0, 0, 0, 5},
                       Bytes{0x80, 0, 0, 0, 0, 2, 0, 0, 0, 5}, Bytes{0, 0, 0, 2, 0, 2, 0, 0, 0, 5}}) {
        // The sizes are the largest positive long, a negative one (0x80000000) and 2, which is
        // less than the size field itself. The version is 2 in all three, so the reader has to
        // rely on the size to get past the record.
        std::FILE* damaged = FileOf(wild);
        EXPECT_EQ(ReadEdgeIdRecord(damaged, kFileBinaryDrawing, nullptr), kRecordFailed);
        std::fclose(damaged);
    }
}

TEST(CurveRecord, PlaceholderOfACurveKindKeepsItsEdgeId) {
    CurveFixture fixture;
    SaveVersion version(13);
    LineEntity line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    line.attributes.kind = 12; // a kind not built here: read as a placeholder
    line.edgeId = 31;
    std::FILE* file = std::tmpfile();
    // No kind code is written ahead of the record, unlike in WriteAll, because the placeholder is
    // created directly and its Read starts behind the code.
    line.Write(file, kFileBinaryDrawing, 13);
    WriteLongValue(file, kFileBinaryDrawing, 0); // an empty kind record for the placeholder
    const Bytes written = Contents(file);
    std::fclose(file);
    std::FILE* in = FileOf(written);
    std::unique_ptr<DrawingEntity> placeholder(CreateUnknownKindEntity());
    ASSERT_EQ(placeholder->Read(in, kFileBinaryDrawing), kRecordDone);
    std::fclose(in);
    EXPECT_EQ(static_cast<UnknownKindEntity*>(placeholder.get())->edgeId, 31);
}
