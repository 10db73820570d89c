// The hatch entity: its record in both versions, frozen hatches, undo of a pattern change, following
// its boundary, and drawings whose hatch families are damaged.
#include "Drafting/HatchEntity.h"
#include "Curves/LineEntity.h"
#include "EntityFileSupport.h"
#include "Model/Regeneration.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds hatches from a two-family pattern and takes them through single records, whole saved
// drawings, undo and explosion. HatchedSquare puts a square and a hatch bounded by it in the
// drawing and regenerates the hatch, which fills floatPoints with two points per segment; most
// checks then look at those points or at the pattern. The fixture routes the global undo list to
// its own member for the length of a test. Record tests need no drawing contents and work on the
// bytes that RecordBytes returns.
class HatchEntityTest : public EntityFileFixture {
protected:
    void SetUp() override {
        EntityFileFixture::SetUp();
        savedUndo_ = gUndoList;
        gUndoList = &undo;
    }
    // The undo list is emptied before the base fixture tears down, and the global pointer is
    // restored because the member it points to dies with the test object.
    void TearDown() override {
        undo.ClearAll();
        gUndoList = savedUndo_;
        EntityFileFixture::TearDown();
    }
    // The two families differ on purpose: the second has twice the layer height, two lines per
    // layer and a dash specification, so families read in the wrong order or mixed up do not
    // compare equal.
    static HatchPattern Pattern(const char16_t* name, double height) {
        HatchPattern pattern;
        pattern.SetName(name);
        pattern.scale = 1.5;
        pattern.rotation = 30;
        HatchLineFamily first;
        first.LayerHeight = height;
        first.LayerRotation = 45;
        HatchLineFamily second;
        second.LayerHeight = height * 2;
        second.LineCnt = 2;
        second.LineSpacing = 0.05;
        second.SetDashSpec(u"DASHED, 0.25");
        pattern.AddFamily(first);
        pattern.AddFamily(second);
        return pattern;
    }
    // A closed square polyline in the drawing, bounding a new hatch of the pattern.
    HatchEntity* HatchedSquare(const HatchPattern& pattern) {
        // The fifth corner repeats the first, which closes the square. It spans x from 1 to 5 and
        // y from 1 to 4.
        const Vec3 corners[5] = {{1, 1, 0}, {5, 1, 0}, {5, 4, 0}, {1, 4, 0}, {1, 1, 0}};
        square = MakeLineEntity(corners, 5);
        auto* hatch = new HatchEntity(pattern);
        drawing.AddEntity(hatch);
        hatch->AddBoundary(square);
        hatch->Regenerate();
        return hatch;
    }
    static void ExpectSamePattern(const HatchPattern& a, const HatchPattern& b) {
        EXPECT_EQ(String(a.name), String(b.name));
        EXPECT_DOUBLE_EQ(a.scale, b.scale);
        EXPECT_DOUBLE_EQ(a.rotation, b.rotation);
        // The vectors must match bit for bit, so even 0.0 against -0.0 counts as a difference;
        // scale and rotation are allowed the few last-place units of EXPECT_DOUBLE_EQ.
        EXPECT_EQ(std::memcmp(&a.normal, &b.normal, sizeof(Vec3)), 0);
        EXPECT_EQ(std::memcmp(&a.xAxis, &b.xAxis, sizeof(Vec3)), 0);
        // Guards the loop, which indexes both patterns by the count of the first. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_EQ(a.FamilyCount(), b.FamilyCount());
        for (int i = 0; i < a.FamilyCount(); ++i) {
            const HatchLineFamily& f = *a.Family(i);
            const HatchLineFamily& g = *b.Family(i);
            EXPECT_EQ(std::memcmp(f.dashes, g.dashes, sizeof f.dashes), 0) << i;
            EXPECT_EQ(f.LayerHeight, g.LayerHeight);
            EXPECT_EQ(f.OrigXOffset, g.OrigXOffset);
            EXPECT_EQ(f.OrigYOffset, g.OrigYOffset);
            EXPECT_EQ(f.LayerRotation, g.LayerRotation);
            EXPECT_EQ(f.LineCnt, g.LineCnt);
            EXPECT_EQ(f.LineSpacing, g.LineSpacing);
        }
    }

    UndoList undo;
    LineEntity* square = nullptr;

private:
    UndoList* savedUndo_ = nullptr;
};

TEST_F(HatchEntityTest, RecordVersionsRoundTrip) {
    const String name = W("Fer \xC3\xA9tir\xC3\xA9");
    HatchEntity hatch(Pattern(name.Text(), 0.2));
    // 8 and 9 lie on either side of the change of record: file version 8 writes record version 1,
    // while 9 and 13 write version 2.
    for (int fileVersion : {8, 9, 13})
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            SCOPED_TRACE(fileVersion * 10 + encoding);
            const std::vector<uint8_t> bytes = RecordBytes(hatch, fileVersion, encoding);
            HatchEntity read;
            ASSERT_EQ(ReadRecord(read, bytes, encoding), kRecordDone);
            ExpectSamePattern(read.hatchPattern, hatch.hatchPattern);
            if (encoding == kFileBinaryDrawing) {
                // The version follows the 4-byte length; version 1 holds the name as UTF-8 bytes.
                EXPECT_EQ(bytes[5], fileVersion <= 8 ? 1 : 2);
                // The accented name shows which form was written: its 9 characters take 11 bytes
                // in UTF-8, since each é becomes C3 A9.
                const std::vector<uint8_t> utf8 = {'F', 'e', 'r', ' ', 0xC3, 0xA9, 't', 'i', 'r', 0xC3, 0xA9};
                const bool holdsUtf8 =
                    std::search(bytes.begin(), bytes.end(), utf8.begin(), utf8.end()) != bytes.end();
                EXPECT_EQ(holdsUtf8, fileVersion <= 8);
            }
        }
}

TEST_F(HatchEntityTest, UnknownVersionAndDamagedRecordsAreRefused) {
    HatchEntity hatch(Pattern(u"Iron", 0.2));
    std::vector<uint8_t> bytes = RecordBytes(hatch, 13, kFileBinaryDrawing);
    std::vector<uint8_t> third = bytes;
    // Changes the byte that holds the record version to one above the highest written, 2. The
    // answer must be "not this record", which is kept apart from a failed read.
    third[5] = 3;
    HatchEntity read;
    EXPECT_EQ(ReadRecord(read, third, kFileBinaryDrawing), kRecordNotThis);

    // A family count far beyond what the record holds, and a record cut short.
    std::vector<uint8_t> counted = bytes;
    // The families end the record, each with 13 doubles and a 4-byte integer: 13 * 8 + 4 = 108
    // bytes. Two of them take 216, and the 4-byte count stands before them, so it begins 220 bytes
    // from the end. A field added to the family record or after it moves this position.
    const size_t countAt = bytes.size() - 2 * (13 * 8 + 4) - 4;
    counted[countAt] = 0x7f;
    EXPECT_EQ(ReadRecord(read, counted, kFileBinaryDrawing), kRecordFailed);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    EXPECT_EQ(ReadRecord(read, cut, kFileBinaryDrawing), kRecordFailed);
    // The same object went through all three refused reads, so none of them may leave families
    // behind.
    EXPECT_EQ(read.hatchPattern.FamilyCount(), 0);
}

TEST_F(HatchEntityTest, LongNameIsCutWithRoomForItsEnd) {
    std::u16string longName(64, u'N');
    HatchEntity hatch;
    // Fills the whole name array. The source string must be at least as long as that array,
    // because the copy takes its full size.
    std::memcpy(hatch.hatchPattern.name, longName.data(), sizeof hatch.hatchPattern.name); // no terminator
    HatchEntity read;
    ASSERT_EQ(RoundTrip(hatch, 13, kFileBinaryDrawing, read), kRecordDone);
    EXPECT_EQ(String(read.hatchPattern.name).Length(), 63);
}

TEST_F(HatchEntityTest, FrozenHatchRoundTrips) {
    HatchEntity* hatch = HatchedSquare(Pattern(u"Iron", 0.25));
    ASSERT_GT(hatch->floatPointCount, 10);
    // Counts points, two to a segment. It is taken before the links are detached, because freezing
    // moves the segments into the entity's ordinary points and the count is compared with
    // pointCount.
    const int32_t segments = hatch->floatPointCount;
    hatch->DetachLinks(false, false);
    EXPECT_EQ(hatch->attributes.subtype, kHatchFrozen);
    ASSERT_EQ(hatch->pointCount, segments);
    const Vec3 first = hatch->points[0];
    // Copied by value, so the comparison after reopening does not depend on the hatch that was
    // saved.
    const HatchPattern pattern = hatch->hatchPattern;

    ASSERT_TRUE(SaveAndReopen());
    const auto hatches = OfKind(kHatchKind);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0]->attributes.subtype, kHatchFrozen);
    ASSERT_EQ(hatches[0]->pointCount, segments);
    EXPECT_NEAR(PointDistance(hatches[0]->points[0], first), 0, 1e-12);
    ExpectSamePattern(static_cast<HatchEntity*>(hatches[0])->hatchPattern, pattern);
}

TEST_F(HatchEntityTest, SavedHatchFollowsItsBoundaryAfterReopening) {
    HatchedSquare(Pattern(u"Iron", 0.25));
    ASSERT_TRUE(SaveAndReopen());
    ASSERT_EQ(OfKind(kHatchKind).size(), 1u);
    auto* hatch = static_cast<HatchEntity*>(OfKind(kHatchKind)[0]);
    auto* line = OfKind(9).at(0);
    hatch->Regenerate();
    const int32_t segments = hatch->floatPointCount;
    ASSERT_GT(segments, 10);
    // Moves the boundary 10 to the right, from x 1..5 to 11..15. Changing the points alone tells
    // the hatch nothing; regenerating the line marks it dirty.
    for (int32_t i = 0; i < line->pointCount; ++i)
        line->points[i].x += 10;
    line->Regenerate();
    EXPECT_TRUE(hatch->attributes.dirty);
    // The hatch is not regenerated directly here: the pass over the drawing has to pick it up by
    // its dirty flag.
    RegenerateDrawing(0);
    // Without this check a hatch that came out empty would pass the loop below without a single
    // comparison.
    ASSERT_GT(hatch->floatPointCount, 10);
    for (int32_t i = 0; i < hatch->floatPointCount; ++i) {
        EXPECT_GE(hatch->floatPoints[i].x, 11 - 1e-4);
        EXPECT_LE(hatch->floatPoints[i].x, 15 + 1e-4);
    }
}

TEST_F(HatchEntityTest, UndoRestoresPatternAndScale) {
    HatchEntity* hatch = HatchedSquare(Pattern(u"Iron", 0.25));
    const HatchPattern before = hatch->hatchPattern;
    undo.InitList(u"Hatch");
    // Must come before the changes, since it records the state that Undo brings back, and between
    // InitList and CloseList, so that pattern and scale are undone in one step.
    hatch->RecordUndo(7, 0);
    hatch->SetPattern(Pattern(u"Steel", 0.5));
    hatch->SetScale(4, true);
    hatch->Regenerate();
    undo.CloseList();
    undo.Undo(1, 0);
    EXPECT_EQ(String(hatch->hatchPattern.name), String(u"Iron"));
    EXPECT_DOUBLE_EQ(hatch->GetScale(true), before.scale);
    EXPECT_DOUBLE_EQ(hatch->hatchPattern.Family(0)->LayerHeight, 0.25);
    undo.Redo(1, 0);
    EXPECT_EQ(String(hatch->hatchPattern.name), String(u"Steel"));
    EXPECT_DOUBLE_EQ(hatch->GetScale(true), 4);
}

TEST_F(HatchEntityTest, DamagedFamiliesOpenWithoutHanging) {
    HatchPattern pattern = Pattern(u"Broken", 0.25);
    // Each family gets damage that could trap a fill loop: a step of 0 never crosses the boundary,
    // a step of -1 walks away from it, a billion lines per layer would not finish in reasonable
    // time, and dashes of no length make no progress along a line.
    pattern.Family(0)->LayerHeight = 0;
    pattern.Family(1)->LineCnt = 1000000000u;
    HatchPattern noDash = Pattern(u"NoDash", 0.25);
    std::fill(std::begin(noDash.Family(1)->dashes), std::end(noDash.Family(1)->dashes), 0.0);
    noDash.Family(0)->LayerHeight = -1;
    // Drops the points left by the Regenerate in HatchedSquare, so the hatch is saved without any.
    HatchedSquare(pattern)->SetFloatPoints(nullptr, 6, 0);
    HatchedSquare(noDash)->SetFloatPoints(nullptr, 6, 0);
    ASSERT_TRUE(SaveAndReopen());
    const auto hatches = OfKind(kHatchKind);
    ASSERT_EQ(hatches.size(), 2u);
    for (DrawingEntity* hatch : hatches) {
        // Regenerating still reports 1; the damaged families simply yield no segments.
        EXPECT_EQ(hatch->Regenerate(), 1);
        EXPECT_EQ(hatch->floatPointCount, 0);
    }
}

TEST_F(HatchEntityTest, ExplodeGivesOneLinePerSegment) {
    HatchEntity* hatch = HatchedSquare(Pattern(u"Iron", 0.5));
    DynArray lines;
    hatch->ExplodeToLines(lines);
    // Each line takes two float points, its start and its end, so 40 points would give 20 lines.
    EXPECT_EQ(lines.GetCount() * 2, hatch->floatPointCount);
    // The array holds bare pointers, and the exploded lines are the caller's to delete.
    for (int i = 0; i < lines.GetCount(); ++i)
        static_cast<DrawingEntity*>(lines.At(i))->DeleteThis(1);
}

} // namespace
