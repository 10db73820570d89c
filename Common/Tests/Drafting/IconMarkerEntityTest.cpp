// The icon marker: its record with the embedded BMP in both record versions, damaged records, the
// 20 x 20 pixel pick box, copies sharing one bitmap, and its drawing by mode.
#include "Drafting/IconMarkerEntity.h"

#include "EntityFileSupport.h"
#include "Foundation/Memory.h"
#include "Foundation/Transform.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysBitmapPlanes.h"
#include "Platform/SysDraw.h"
#include "Platform/SysImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 3 x 2 bitmap of distinct colours.
SysBitmap* SmallBitmap() {
    // Each plane lists its pixels row by row, so the first pixel is (10, 1, 9). The lengths go in
    // as -6, the byte count with its sign turned, which is the form that Reds gets back from the
    // encoder.
    const uint8_t red[6] = {10, 20, 30, 40, 50, 60}, green[6] = {1, 2, 3, 4, 5, 6},
                  blue[6] = {9, 9, 9, 8, 8, 8};
    SysBitmap* bitmap = nullptr;
    int16_t kind = 0;
    DecodeBitmapPlanes(red, green, blue, -6, -6, -6, 3, 2, &bitmap, &kind);
    return bitmap;
}

// The red values of a bitmap, row by row.
std::vector<uint8_t> Reds(const SysBitmap* bitmap) {
    uint8_t* planes[3] = {};
    int32_t lengths[3] = {}, width = 0, height = 0;
    std::vector<uint8_t> out;
    // An encoder that fails gives an empty vector, which no comparison with the six expected reds
    // can pass.
    if (!EncodeBitmapPlanes(bitmap, &planes[0], &planes[1], &planes[2], &lengths[0], &lengths[1], &lengths[2],
                            &width, &height))
        return out;
    // The length comes back negative for planes like these, so its negation is the number of
    // bytes: -6 gives six reds.
    for (int32_t i = 0; i < -lengths[0]; ++i)
        out.push_back(planes[0][i]);
    // The encoder allocates the planes and leaves them to the caller, so all three are freed
    // though only the red one is read.
    for (uint8_t* plane : planes)
        FreeBlock(plane);
    return out;
}

class IconMarkerEntityTest : public EntityFileFixture {
protected:
    // The caller owns the marker: the tests either hold it in a unique_ptr or hand it to the
    // drawing.
    static IconMarkerEntity* Marker() {
        auto* marker = new IconMarkerEntity;
        // The window shows 10 units of height at 10 pixels a unit with y pointing down, so y = 8
        // lies 2 units, or 20 pixels, below the top.
        const Vec3 at{2, 8, 0}; // window pixel (20, 20)
        marker->SetPoints(&at, 1);
        marker->SetBitmap(SmallBitmap());
        marker->fileName.SetPath(u"/icons/flag.bmp");
        // The flag and the byte count are set by hand, apart from the bitmap, so that reading them
        // back shows they were stored and not worked out again.
        marker->iconFlag = 3;
        marker->bitmapBytes = 77;
        return marker;
    }
    int16_t PickAt(DrawingEntity& entity, int32_t x, int32_t y) {
        SelectRequest request;
        // The box reaches one pixel to each side of (x, y), so a point within a pixel of the
        // marker's edge can still hit.
        PickBox box = PickBoxFromScreenRect(x - 1, y - 1, x + 1, y + 1);
        PickRecord record;
        return entity.PickTest(&request, &box, &record);
    }
};

} // namespace

TEST_F(IconMarkerEntityTest, TheRecordKeepsTheBitmapInBothVersions) {
    const std::vector<uint8_t> reds = {10, 20, 30, 40, 50, 60};
    for (int version : {8, 9}) {
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            SCOPED_TRACE(testing::Message() << version << " " << encoding);
            std::unique_ptr<IconMarkerEntity> marker(Marker());
            const std::vector<uint8_t> bytes = RecordBytes(*marker, version, encoding);
            // Byte 5 of a binary record holds its version: drawing version 8 writes version 1 and
            // drawing version 9 writes version 2.
            if (encoding == kFileBinaryDrawing) {
                EXPECT_EQ(bytes[5], version == 8 ? 1 : 2);
            }
            IconMarkerEntity read;
            ASSERT_EQ(ReadRecord(read, bytes, encoding), kRecordDone);
            EXPECT_EQ(Reds(read.GetBitmap()), reds);
            // The path was set with its folder; the check is on the name part.
            EXPECT_EQ(std::u16string(read.fileName.name.Text()), u"flag.bmp");
            EXPECT_EQ(read.iconFlag, 3);
            EXPECT_EQ(read.bitmapBytes, 77);
        }
    }
}

TEST_F(IconMarkerEntityTest, AMarkerWithoutBitmapAndDamagedRecords) {
    IconMarkerEntity bare;
    const Vec3 point{1, 1, 0};
    bare.SetPoints(&point, 1);
    const std::vector<uint8_t> bytes = RecordBytes(bare, 9, kFileBinaryDrawing);
    IconMarkerEntity read;
    ASSERT_EQ(ReadRecord(read, bytes, kFileBinaryDrawing), kRecordDone);
    EXPECT_EQ(read.GetBitmap(), nullptr);

    std::vector<uint8_t> version3 = bytes;
    // Versions 1 and 2 are the known ones, so a record that claims 3 must be refused and not read
    // as the latest.
    version3[5] = 3;
    EXPECT_EQ(ReadRecord(read, version3, kFileBinaryDrawing), kRecordNotThis);
    EXPECT_EQ(ReadRecord(read, bytes, kFileRawBytes), kRecordNotThis);

    // The image's header claims more than the record holds.
    std::unique_ptr<IconMarkerEntity> marker(Marker());
    std::vector<uint8_t> claiming = RecordBytes(*marker, 9, kFileBinaryDrawing);
    size_t at = 0;
    // The letters BM open a BMP file, so the search finds where the embedded image starts; the
    // assertion after it catches a record without one.
    while (at + 1 < claiming.size() && !(claiming[at] == 'B' && claiming[at + 1] == 'M'))
        ++at;
    ASSERT_LT(at + 6, claiming.size());
    // Bytes 2 to 5 of a BMP hold its size with the lowest byte first. Setting the highest to 0x7F
    // makes the claim more than 2 billion bytes, far beyond the record.
    claiming[at + 5] = 0x7F;
    EXPECT_EQ(ReadRecord(read, claiming, kFileBinaryDrawing), kRecordNotThis);
}

TEST_F(IconMarkerEntityTest, PickedThroughATwentyPixelBoxBelowAndRightOfItsPoint) {
    // The same window over a view whose origin is not the world's: the pick box is in view coordinates.
    view.SetCamera(Vec3{5, 5, 10}, Vec3{5, 5, 0}, Vec3{0, 1, 0});
    // Around a camera at (5, 5) this window again shows x from 0 to 20 and y from 0 to 10, so the
    // marker's point stays at pixel (20, 20) though its view coordinates are now (-3, 3).
    view.SetViewWindow(Vec3{-5, -5, -100}, Vec3{15, 5, 100});
    std::unique_ptr<IconMarkerEntity> marker(Marker());
    // The box covers pixels 20 to 40 both ways. The first two picks fall inside, one at the middle
    // and one near the lower left corner; x = 45 is past the right edge and y = 10 is above the
    // point, each by more than the pick box's one pixel.
    EXPECT_TRUE(PickAt(*marker, 30, 30));
    EXPECT_TRUE(PickAt(*marker, 21, 38));
    EXPECT_FALSE(PickAt(*marker, 45, 30));
    EXPECT_FALSE(PickAt(*marker, 30, 10));
}

TEST_F(IconMarkerEntityTest, CopiesShareOneBitmapThatOutlivesAnyOfThem) {
    auto* marker = Marker();
    drawing.AddEntity(marker);
    ::Transform move;
    move.Translate(move, 1, 0, 0);
    DrawingEntity* copy = marker->Duplicate(&move);
    ASSERT_NE(copy, nullptr);
    drawing.AddEntity(copy);
    auto* twin = static_cast<IconMarkerEntity*>(copy);
    // The same pointer and not just equal pixels: Duplicate shares the bitmap.
    EXPECT_EQ(twin->GetBitmap(), marker->GetBitmap());
    EXPECT_DOUBLE_EQ(twin->points[0].x, 3.0);
    EXPECT_EQ(twin->iconFlag, 3);
    // The marker is taken out of the drawing before it is deleted, so that the drawing keeps no
    // pointer to it; the twin's bitmap must still be readable afterwards.
    drawing.RemoveEntity(marker);
    marker->DeleteThis(1);
    EXPECT_EQ(Reds(twin->GetBitmap()), (std::vector<uint8_t>{10, 20, 30, 40, 50, 60}));

    ASSERT_TRUE(SaveAndReopen());
    const std::vector<DrawingEntity*> read = OfKind(kIconMarkerKind);
    // Only the twin was left to save, and the bitmap read back shows that it writes the shared
    // image into its own record.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(Reds(static_cast<IconMarkerEntity*>(read[0])->GetBitmap()),
              (std::vector<uint8_t>{10, 20, 30, 40, 50, 60}));
}

TEST_F(IconMarkerEntityTest, DrawsItsBoxOnlyWhileRubberBandingOrErasing) {
    std::unique_ptr<IconMarkerEntity> marker(Marker());
    SysDC* dc = SYS_CreateMemoryContext(200, 100);
    {
        // The scope ends before the context is deleted, so that nothing draws into a context that
        // is gone.
        DrawingContextScope scope(dc);
        for (int mode : {1, 2, 0}) {
            SCOPED_TRACE(mode);
            // The recording is emptied for each mode, so that the count below belongs to one Draw
            // call.
            SYS_ClearRecordedCalls(dc);
            marker->Draw(mode);
            int filled = 0;
            for (const std::string& call : SYS_RecordedCalls(dc))
                filled += call.rfind("FillRect", 0) == 0;
            EXPECT_EQ(filled, mode == 1 ? 0 : 1);
        }
    }
    SYS_DeleteMemoryContext(dc);
}
