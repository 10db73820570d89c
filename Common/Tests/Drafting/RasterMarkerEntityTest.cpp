// The raster marker: its colour planes and record versions in the file, outside BMP files, the repair of
// a collapsed extent, drawing edge-on, picking, copies, undo and damaged records.
#include "Drafting/RasterMarkerEntity.h"

#include "../Foundation/GeometryTestSupport.h"
#include "Dialogs/FilePrefs.h"
#include "EntityFileSupport.h"
#include "Foundation/Memory.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Model/UnknownKindEntity.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysBitmapPlanes.h"
#include "Platform/SysDraw.h"
#include "Platform/SysImages.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using Rgb = std::array<uint8_t, 3>;

// A bitmap of the pixels, row by row from the top.
SysBitmap* MakeBitmap(int width, int height, const std::vector<Rgb>& pixels) {
    // The colours are split into one plane each, because that is the form the decoder takes.
    std::vector<uint8_t> planes[3];
    for (const Rgb& p : pixels)
        for (int c = 0; c < 3; ++c)
            planes[c].push_back(p[size_t(c)]);
    SysBitmap* bitmap = nullptr;
    int16_t kind = 0;
    // A negative length marks a plane as plain bytes, one for each pixel; a positive one would
    // announce count and value pairs. Four pixels give -4.
    const int32_t n = -int32_t(pixels.size());
    DecodeBitmapPlanes(planes[0].data(), planes[1].data(), planes[2].data(), n, n, n, width, height, &bitmap,
                       &kind);
    return bitmap;
}

// The bitmap's pixels, row by row from the top; empty without a bitmap.
std::vector<Rgb> PixelsOf(const SysBitmap* bitmap) {
    uint8_t* planes[3] = {};
    int32_t lengths[3] = {}, width = 0, height = 0;
    // Without a bitmap the encoder reports failure, which is how a null pointer ends up as an
    // empty list.
    if (!EncodeBitmapPlanes(bitmap, &planes[0], &planes[1], &planes[2], &lengths[0], &lengths[1], &lengths[2],
                            &width, &height))
        return {};
    std::vector<Rgb> pixels(size_t(width) * size_t(height));
    for (int c = 0; c < 3; ++c) {
        // Each plane starts again at the first pixel and fills in its own colour component, so the
        // three passes together complete the pixels.
        size_t at = 0;
        if (lengths[c] < 0) {
            for (int32_t i = 0; i < -lengths[c]; ++i)
                pixels[at++][size_t(c)] = planes[c][i];
        } else {
            // Pairs of count and value: the bytes 6, 9 stand for six pixels of value 9. Testing i
            // + 1 keeps the value's index inside the plane.
            for (int32_t i = 0; i + 1 < lengths[c]; i += 2)
                for (int k = 0; k < planes[c][i]; ++k)
                    pixels[at++][size_t(c)] = planes[c][i + 1];
        }
        // The encoder allocates the planes and leaves them to the caller.
        FreeBlock(planes[c]);
    }
    return pixels;
}

// Numbers in a binary record have their high byte first, whatever the machine's own order is.
uint32_t Long(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
// The counterpart of Long, used to damage single fields: 0x7FFFFFF0 is stored as 7F FF FF F0.
void PutLong(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

// Where the fields of a binary record of version 4 with an empty file reference lie.
constexpr size_t kSizeAt = 0, kHeightAt = 24, kRawBytesAt = 32, kEmbeddedAt = 40, kPlaneLengthAt = 44,
                 kPlanesAt = 104;

class RasterMarkerEntityTest : public EntityFileFixture {
protected:
    // Returns the saved drawing file as it is on disk; binary mode keeps line ends from being
    // translated, so offsets found in the string are valid file offsets.
    std::string ScratchFolderBytes() const {
        std::ifstream in(DrawingPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A marker of the pixels with P0 at (1, 9) and P1 at (7, 5), in its own plane.
    RasterMarkerEntity* Marker(int width, int height, const std::vector<Rgb>& pixels) {
        // P0 is the upper left corner and P1 the lower right, hence the falling y. The result is a
        // plain pointer: the caller wraps it in a unique_ptr or hands it to the drawing.
        auto* marker = RasterMarkerEntity::Create(MakeBitmap(width, height, pixels), 4, kRasterBitmap,
                                                  nullptr, int16_t(width), int16_t(height), kRasterShowImage);
        const Vec3 corners[2] = {Vec3{1, 9, 0}, Vec3{7, 5, 0}};
        marker->SetPoints(corners, 2);
        return marker;
    }
    // A pick box of a few pixels round the window pixel.
    int16_t PickAt(DrawingEntity& entity, int32_t x, int32_t y) {
        SelectRequest request;
        // The rectangle reaches two pixels to each side, so a pixel within two of an edge counts
        // as on it.
        PickBox box = PickBoxFromScreenRect(x - 2, y - 2, x + 2, y + 2);
        PickRecord record;
        return entity.PickTest(&request, &box, &record);
    }
};

// Red and blue stay constant and compress well, while green rises by 20 from 10 and never repeats
// for the few pixels used here, so both plane codings occur in one picture.
std::vector<Rgb> Gradient(int n) {
    std::vector<Rgb> pixels;
    for (int i = 0; i < n; ++i)
        pixels.push_back(Rgb{uint8_t(9), uint8_t(10 + 20 * i), uint8_t(200)});
    return pixels;
}

} // namespace

TEST_F(RasterMarkerEntityTest, PlanesAreRunLengthCodedOnlyWhenThatIsShorter) {
    std::unique_ptr<RasterMarkerEntity> marker(Marker(6, 1, Gradient(6)));
    const std::vector<uint8_t> bytes = RecordBytes(*marker, 9, kFileBinaryDrawing);
    // Guards the direct indexing of the plane bytes below.
    ASSERT_GT(bytes.size(), kPlanesAt + 6);
    EXPECT_EQ(int32_t(Long(bytes, kPlaneLengthAt)), 2) << "six equal reds are one pair";
    // As pairs, six different values would need 12 bytes against 6 plain ones, so the plane is
    // stored plain and its length is written as a negative number.
    EXPECT_EQ(int32_t(Long(bytes, kPlaneLengthAt + 4)), -6) << "six different greens stay plain";
    EXPECT_EQ(int32_t(Long(bytes, kPlaneLengthAt + 8)), 2);
    // Within a pair the count comes first: six times the red value 9. The green plane follows
    // directly, without padding.
    EXPECT_EQ(bytes[kPlanesAt], 6);
    EXPECT_EQ(bytes[kPlanesAt + 1], 9);
    EXPECT_EQ(bytes[kPlanesAt + 2], 10);
    // The planes end the record: 104 bytes in front of them, then 2 + 6 + 2 makes 114.
    EXPECT_EQ(bytes.size(), kPlanesAt + 2 + 6 + 2);
}

// The version of the drawing file decides the record version: 7 writes 1, 8 writes 2, and 9 and 13
// write 4. All of them keep the pixels, the name, the mode and the stretching, but version 1 has
// no axes.
TEST_F(RasterMarkerEntityTest, EachFileVersionWritesItsRecordVersionAndReadsBack) {
    const struct {
        int fileVersion;
        int16_t recordVersion;
    } cases[] = {{7, 1}, {8, 2}, {9, 4}, {13, 4}};
    const std::vector<Rgb> pixels = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {250, 0, 128}};
    for (const auto& c : cases) {
        for (int encoding : {kFileBinaryDrawing, kFileTextDrawing}) {
            SCOPED_TRACE(testing::Message() << c.fileVersion << " " << encoding);
            std::unique_ptr<RasterMarkerEntity> marker(Marker(2, 2, pixels));
            // A letter outside ASCII shows that the name survives both encodings; the path is kept
            // split into folder and name.
            marker->fileName.SetPath(u"/pictures/Ärger.bmp");
            marker->stretched = 0;
            marker->displayMode = kRasterShowIcon;
            // Turned by 90°, so that axes which were read can be told from the default ones.
            marker->xAxis = Vec3{0, 1, 0};
            marker->yAxis = Vec3{-1, 0, 0};
            const std::vector<uint8_t> bytes = RecordBytes(*marker, c.fileVersion, encoding);
            if (encoding == kFileBinaryDrawing) {
                // The record version is the 16-bit number right after the four bytes of the record
                // size.
                EXPECT_EQ(int16_t(bytes[4] << 8 | bytes[5]), c.recordVersion);
            }
            RasterMarkerEntity read;
            ASSERT_EQ(ReadRecord(read, bytes, encoding), kRecordDone);
            EXPECT_EQ(PixelsOf(read.GetBitmap()), pixels);
            EXPECT_EQ(read.pixelWidth, 2);
            EXPECT_EQ(read.stretched, 0);
            EXPECT_EQ(read.displayMode, kRasterShowIcon);
            EXPECT_EQ(std::u16string(read.fileName.name.Text()), u"Ärger.bmp");
            EXPECT_EQ(std::u16string(read.fileName.folder.Text()), u"/pictures/");
            // A version 1 record cannot bring back the turned axis, so the reader is left with the
            // default (1, 0, 0).
            const Vec3 x = c.recordVersion == 1 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
            EXPECT_DOUBLE_EQ(read.xAxis.x, x.x);
            EXPECT_DOUBLE_EQ(read.xAxis.y, x.y);
        }
    }
}

// With this preference the record is still written and can be read, but its three planes have
// length 0. The pixel size stays, so the marker still knows how large its picture was.
TEST_F(RasterMarkerEntityTest, NativeOnlyKeepsNoPicture) {
    prefs.fileGroup->NativeOnly = 1;
    std::unique_ptr<RasterMarkerEntity> marker(Marker(6, 1, Gradient(6)));
    const std::vector<uint8_t> bytes = RecordBytes(*marker, 9, kFileBinaryDrawing);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Long(bytes, kPlaneLengthAt + 4 * i), 0u);
    RasterMarkerEntity read;
    ASSERT_EQ(ReadRecord(read, bytes, kFileBinaryDrawing), kRecordDone);
    EXPECT_EQ(read.GetBitmap(), nullptr);
    EXPECT_EQ(read.pixelWidth, 6);
    prefs.fileGroup->NativeOnly = 0;
}

TEST_F(RasterMarkerEntityTest, AnOutsideBmpLoadsAndKeepsEveryPixelThroughTheFile) {
    // Written by the Python imaging library: 6 x 4, 24 bits, rows bottom up.
    std::vector<Rgb> expected;
    // The list runs from the top row down while the file stores the bottom row first, so a loader
    // that forgot to flip would fail. Six pixels of three bytes are 18, which BMP pads to 20, so
    // skipping the row padding is tested as well.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            expected.push_back(
                Rgb{uint8_t(40 * x + 7), uint8_t(60 * y + 3), uint8_t((x * 31 + y * 17) % 256)});
    const String path = W(MORVELTA_TEST_DATA "/Drafting/pil-6x4.bmp");
    auto* marker = new RasterMarkerEntity(path.Text());
    // A marker made from a file lies at the origin with one unit for each pixel: P0 is the upper
    // left (0, 4) and P1 the lower right (6, 0).
    ASSERT_EQ(marker->pointCount, 2);
    ExpectPoint(marker->points[0], 0, 4, 0);
    ExpectPoint(marker->points[1], 6, 0, 0);
    EXPECT_EQ(std::u16string(marker->fileName.name.Text()), u"pil-6x4.bmp");
    EXPECT_EQ(PixelsOf(marker->GetBitmap()), expected);
    // The drawing takes over the marker, which is why nothing here deletes it.
    drawing.AddEntity(marker);

    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(SaveAndReopen(type));
        // The marker is looked up by kind after each reopening; the pointer from before the save
        // is not used again.
        const std::vector<DrawingEntity*> markers = OfKind(kRasterMarkerKind);
        ASSERT_EQ(markers.size(), 1u);
        auto* read = static_cast<RasterMarkerEntity*>(markers[0]);
        EXPECT_EQ(PixelsOf(read->GetBitmap()), expected);
        ExpectPoint(read->points[1], 6, 0, 0);
    }
}

TEST_F(RasterMarkerEntityTest, AFileThatIsNoPictureLeavesAnEmptyMarker) {
    // The two letters of the BMP signature are right, but 16 bytes leave no room for the headers,
    // so the loader has to look further than the signature.
    const std::string bytes = "BM not a picture";
    const std::string path = WriteInstallFile("broken.bmp", bytes);
    RasterMarkerEntity marker(W(path.c_str()).Text());
    EXPECT_EQ(marker.GetBitmap(), nullptr);
    EXPECT_EQ(marker.pointCount, 0);
    // No path at all is also answered with 0.
    EXPECT_EQ(marker.LoadBitmapFile(nullptr), 0);
}

TEST_F(RasterMarkerEntityTest, ACollapsedMarkerGetsItsExtentBackFromItsPixelSize) {
    RasterMarkerEntity marker;
    marker.pixelWidth = 32;
    marker.pixelHeight = 16;
    marker.xAxis = Vec3{0, 1, 0};
    marker.yAxis = Vec3{0, 0, 1};
    const Vec3 same[2] = {Vec3{1, 2, 3}, Vec3{1, 2, 3}};
    // Both corners coincide, so the marker has no extent left to draw or pick.
    marker.SetPoints(same, 2);
    marker.RepairExtent();
    // P1 is P0 plus 32 along the x axis and minus 16 along the y axis: (1, 2, 3) becomes (1, 34,
    // -13). The minus keeps P0 as the upper left corner.
    ExpectPoint(marker.points[1], 1, 2 + 32, 3 - 16);
    // A marker with room is left alone.
    marker.RepairExtent();
    ExpectPoint(marker.points[1], 1, 34, -13);
}

// The plane is spanned by x and z here. Corner 1 takes its x from P1 and its z from P0, corner 3
// the other way round, so the four corners run round the rectangle. Working in world x and y would
// collapse it, because both points have y = 5.
TEST_F(RasterMarkerEntityTest, CornersLieInThePicturesPlane) {
    std::unique_ptr<RasterMarkerEntity> marker(Marker(2, 2, Gradient(4)));
    marker->xAxis = Vec3{1, 0, 0};
    marker->yAxis = Vec3{0, 0, 1};
    const Vec3 corners[2] = {Vec3{0, 5, 4}, Vec3{3, 5, 0}};
    marker->SetPoints(corners, 2);
    Vec3 c[4];
    ASSERT_TRUE(marker->GetCorners(c));
    ExpectPoint(c[1], 3, 5, 4);
    ExpectPoint(c[3], 0, 5, 0);
    RasterMarkerEntity empty;
    // A marker without points has no corners and must say so instead of filling the array.
    EXPECT_FALSE(empty.GetCorners(c));
}

TEST_F(RasterMarkerEntityTest, SeenEdgeOnItDrawsOnlyThroughOpenGL) {
    std::unique_ptr<RasterMarkerEntity> marker(Marker(2, 2, Gradient(4)));
    // Even when selected, the marker may not record a single call while it is seen edge-on.
    marker->attributes.selected = 1;
    marker->yAxis = Vec3{0, 0, 1}; // its plane stands across the top view
    SysDC* dc = SYS_CreateMemoryContext(200, 100);
    {
        // The scope ends with the inner block, so the context is no longer in use when it is
        // deleted below.
        DrawingContextScope scope(dc);
        state->somethingDrawn = 0;
        marker->Draw(1);
        EXPECT_TRUE(SYS_RecordedCalls(dc).empty());
        EXPECT_EQ(state->somethingDrawn, 0);
        // With direct drawing the same edge-on marker does count as drawn. The flag belongs to the
        // shared state and is taken back before the ordinary drawing is tried again.
        state->directDraw = 1;
        marker->Draw(1);
        EXPECT_EQ(state->somethingDrawn, 1);
        state->directDraw = 0;
        // Facing the view it draws its picture into its screen rectangle.
        marker->yAxis = Vec3{0, 1, 0};
        marker->attributes.selected = 0;
        // Starts from an empty record, so that the blit found below belongs to this Draw.
        SYS_ClearRecordedCalls(dc);
        marker->Draw(1);
        bool blitted = false;
        for (const std::string& call : SYS_RecordedCalls(dc))
            blitted |= call.rfind("DrawBitmap", 0) == 0;
        EXPECT_TRUE(blitted);
    }
    SYS_DeleteMemoryContext(dc);
}

// One unit is 10 pixels and y runs downwards from 10, so the outline spans (10, 10) to (70, 50). A
// picture is hit by its edges only, an icon by its whole box.
TEST_F(RasterMarkerEntityTest, PicksByIconBoxOrByOutline) {
    // P0 (1, 9) is window pixel (10, 10); P1 (7, 5) is (70, 50).
    std::unique_ptr<RasterMarkerEntity> marker(Marker(2, 2, Gradient(4)));
    EXPECT_FALSE(PickAt(*marker, 40, 30)) << "the inside of a stretched picture is no hit";
    EXPECT_TRUE(PickAt(*marker, 40, 10)) << "its top edge is";
    EXPECT_TRUE(PickAt(*marker, 70, 30)) << "its right edge is";
    marker->displayMode = kRasterShowIcon;
    // The box begins at P0 and reaches from (10, 10) to (30, 30), so (25, 25) is well inside it.
    // The other two pixels miss it, although (40, 40) lies within the picture's rectangle.
    EXPECT_TRUE(PickAt(*marker, 25, 25)) << "inside the 20 x 20 box at P0";
    EXPECT_FALSE(PickAt(*marker, 40, 40));
    EXPECT_FALSE(PickAt(*marker, 5, 45));
}

TEST_F(RasterMarkerEntityTest, ADuplicateHasItsOwnPictureAndNoRawPixels) {
    std::unique_ptr<RasterMarkerEntity> marker(Marker(2, 2, Gradient(4)));
    marker->fileName.SetPath(u"/p/a.bmp");
    ::Transform move;
    move.Translate(move, 10, 0, 0);
    std::unique_ptr<DrawingEntity> copy(marker->Duplicate(&move));
    ASSERT_TRUE(copy);
    auto* twin = static_cast<RasterMarkerEntity*>(copy.get());
    ExpectPoint(twin->points[0], 11, 9, 0);
    // Different bitmaps with the same pixels: the copy must not share the picture, or deleting one
    // marker would take it from the other.
    EXPECT_NE(twin->GetBitmap(), marker->GetBitmap());
    EXPECT_EQ(PixelsOf(twin->GetBitmap()), Gradient(4));
    EXPECT_NE(twin->attributes.entityId, marker->attributes.entityId);
    EXPECT_EQ(std::u16string(twin->fileName.name.Text()), u"a.bmp");

    // Twelve bytes are 2 x 2 pixels of three bytes.
    auto* raw = static_cast<uint8_t*>(AllocBlock(12));
    std::unique_ptr<RasterMarkerEntity> stored(
        RasterMarkerEntity::Create(raw, 12, kRasterRawPixels, nullptr, 2, 2, kRasterShowImage));
    stored->SetPoints(marker->points, 2);
    std::unique_ptr<DrawingEntity> rawCopy(stored->Duplicate(nullptr));
    ASSERT_TRUE(rawCopy);
    // Raw pixels are not taken along by a copy; the pointer is left null and not shared with the
    // source.
    EXPECT_EQ(static_cast<RasterMarkerEntity*>(rawCopy.get())->rawPixels, nullptr);
}

TEST_F(RasterMarkerEntityTest, UndoOfItsDataRestoresSizeModeAndAxes) {
    UndoList undo;
    // The undo list is global, so the test puts its own in place and restores the former one at
    // the end.
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    RasterMarkerEntity* marker = Marker(2, 2, Gradient(4));
    drawing.AddEntity(marker);
    undo.InitList(u"Picture");
    // Recorded before the changes below, because undo can only bring back the values held at this
    // moment.
    marker->RecordUndo(7, 0);
    undo.CloseList();
    marker->displayMode = kRasterShowIcon;
    marker->stretched = 0;
    marker->xAxis = Vec3{0, 0, 1};
    marker->points[1] = Vec3{3, 3, 3};
    undo.Undo(1, 0);
    EXPECT_EQ(marker->displayMode, kRasterShowImage);
    EXPECT_EQ(marker->stretched, 1);
    // Back to the default x axis. The size goes back as well: P1 returns from (3, 3, 3) to (7, 5).
    EXPECT_DOUBLE_EQ(marker->xAxis.x, 1.0);
    ExpectPoint(marker->points[1], 7, 5, 0);
    // Emptied before the global pointer is put back and the local list goes out of scope.
    undo.ClearAll();
    gUndoList = saved;
}

TEST_F(RasterMarkerEntityTest, DamagedRecordsAreNotRead) {
    std::unique_ptr<RasterMarkerEntity> marker(Marker(6, 1, Gradient(6)));
    const std::vector<uint8_t> good = RecordBytes(*marker, 9, kFileBinaryDrawing);
    // Confirms that the offsets fit the record before it is damaged by them: the picture is 6 x 1,
    // so the height must read 1.
    ASSERT_EQ(int16_t(good[kHeightAt] << 8 | good[kHeightAt + 1]), 1);

    // Each case starts from a fresh copy of the good record and breaks one thing, so that a
    // refusal can be traced to its cause.
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    std::vector<uint8_t> bytes = good;
    PutLong(bytes, kPlaneLengthAt, 0x7FFFFFF0u);
    cases.push_back({"a plane longer than the record", bytes});
    bytes = good;
    PutLong(bytes, kRawBytesAt, 0x7FFFFFFFu);
    cases.push_back({"raw pixel bytes past the record", bytes});
    bytes = good;
    // The high bit alone: read as a signed 32-bit number this is the lowest negative value, so a
    // test for lengths that are too large would not catch it.
    PutLong(bytes, kRawBytesAt, 0x80000000u);
    cases.push_back({"raw pixel bytes 2^31", bytes});
    bytes = good;
    // A height of 2 asks for 12 pixels, while the three planes still hold 6 each. The lengths
    // themselves fit the record, so only the comparison with the pixel size can show the damage.
    bytes[kHeightAt + 1] = 2;
    cases.push_back({"planes shorter than width x height", bytes});
    // An embedded picture whose header claims far more than the record holds.
    bytes.assign(good.begin(), good.begin() + long(kPlanesAt));
    // The record is cut off in front of its planes, so their lengths have to be 0 as well.
    for (size_t i = 0; i < 3; ++i)
        PutLong(bytes, kPlaneLengthAt + 4 * i, 0);
    PutLong(bytes, kEmbeddedAt, 1);
    // The size field of a BMP header has its low byte first, so F0 FF FF 7F claims 0x7FFFFFF0
    // bytes. The pixel offset of 54 is the usual one, 14 plus 40 bytes of headers.
    const uint8_t header[14] = {'B', 'M', 0xF0, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 54, 0, 0, 0};
    bytes.insert(bytes.end(), header, header + 14);
    // The record's own size is corrected to 104 + 14 = 118, which leaves the claim inside the BMP
    // header as the only thing wrong.
    PutLong(bytes, kSizeAt, uint32_t(bytes.size()));
    cases.push_back({"an embedded BMP claiming too much", bytes});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        RasterMarkerEntity read;
        // A refused record also leaves no half-built picture behind.
        EXPECT_EQ(ReadRecord(read, c.second, kFileBinaryDrawing), kRecordNotThis);
        EXPECT_EQ(read.GetBitmap(), nullptr);
    }
    RasterMarkerEntity read;
    // The undamaged bytes are read, so the refusals above come from the damage. The same bytes are
    // refused when the encoding is raw bytes.
    EXPECT_EQ(ReadRecord(read, good, kFileBinaryDrawing), kRecordDone);
    EXPECT_EQ(ReadRecord(read, good, kFileRawBytes), kRecordNotThis);
}

TEST_F(RasterMarkerEntityTest, ADrawingWithADamagedPictureStillOpens) {
    RasterMarkerEntity* marker = Marker(2, 1, Gradient(2));
    marker->pixelWidth = 0x1234; // a mark to find the record by
    drawing.AddEntity(marker);
    // A second, intact marker follows the damaged one and shows that reading goes on behind it.
    drawing.AddEntity(new RasterMarkerEntity(W(MORVELTA_TEST_DATA "/Drafting/pil-6x4.bmp").Text()));
    ASSERT_TRUE(SaveDrawing());
    std::string bytes = ScratchFolderBytes();
    // The width 0x1234 and the height 1 lie next to each other with the high byte first. The
    // length 4 is given because the pattern contains a zero byte, which would otherwise end the
    // string.
    const size_t at = bytes.find(std::string("\x12\x34\x00\x01", 4));
    ASSERT_NE(at, std::string::npos);
    // The match starts at the width, two bytes before the height and so at 22 in the record. Ten
    // further on is 32, the field of the raw pixel bytes.
    bytes.replace(at + 10, 4, "\x7F\xFF\xFF\xFF"); // raw pixel bytes far past the record
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is opened again.
    std::ofstream(DrawingPath(), std::ios::binary) << bytes;

    ASSERT_TRUE(OpenDrawing());
    EXPECT_EQ(OfKind(kUnknownKind).size(), 1u) << "the damaged record is kept unread";
    const std::vector<DrawingEntity*> markers = OfKind(kRasterMarkerKind);
    ASSERT_EQ(markers.size(), 1u);
    // The width 6 identifies the survivor as the marker loaded from the BMP file.
    EXPECT_EQ(static_cast<RasterMarkerEntity*>(markers[0])->pixelWidth, 6);
}

// The print scale counts only while printing: 2.0 is ignored on the screen and the 4 x 3 picture
// stays as it is. With 2.5 it becomes 10 x 7, because 7.5 is cut and not rounded up.
TEST_F(RasterMarkerEntityTest, APictureAtItsOwnSizeIsScaledWhilePrinting) {
    std::unique_ptr<RasterMarkerEntity> marker(Marker(4, 3, std::vector<Rgb>(12, Rgb{1, 2, 3})));
    marker->stretched = 0;
    const struct {
        uint8_t printing;
        float scale;
        const char* size; // of the blit, after its corner
    } cases[] = {{0, 2.0f, " 4 3"}, {1, 2.5f, " 10 7"}};
    SysDC* dc = SYS_CreateMemoryContext(200, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        DrawingContextScope scope(dc);
        SYS_ClearRecordedCalls(dc);
        state->printing = c.printing;
        state->printScale = c.scale;
        marker->Draw(1);
        std::vector<std::string> blits;
        for (const std::string& call : SYS_RecordedCalls(dc))
            if (call.rfind("DrawBitmap", 0) == 0)
                blits.push_back(call);
        // Exactly one blit, checked before the first element is used.
        ASSERT_EQ(blits.size(), 1u);
        const std::string size = c.size;
        // Compares the end of the recorded call. The leading space in the expected text keeps a
        // width such as 14 from passing for 4.
        EXPECT_EQ(blits[0].substr(blits[0].size() - size.size()), size) << blits[0];
    }
    state->printing = 0;
    SYS_DeleteMemoryContext(dc);
}

TEST_F(RasterMarkerEntityTest, TransformsTurnThePlaneAndMoveMarkedCornersOnly) {
    std::unique_ptr<RasterMarkerEntity> marker(Marker(2, 2, Gradient(4)));
    ::Transform turn;
    MakeRotationAboutLine(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 90.0, turn);
    // Mode 2 moves the whole marker regardless of marks: P0 (1, 9) turns to (-9, 1) and P1 (7, 5)
    // to (-5, 7). The axes turn along, since otherwise the corners would no longer fit the plane.
    marker->Transform(2, turn, nullptr);
    ExpectPoint(marker->xAxis, 0, 1, 0);
    ExpectPoint(marker->yAxis, -1, 0, 0);
    ExpectPoint(marker->points[0], -9, 1, 0);

    ::Transform move;
    move.Translate(move, 1, 1, 0);
    // Marks P1 alone, so mode 1 shifts it from (-5, 7) to (-4, 8) while P0 stays.
    marker->AddVertexMark(1, 1);
    marker->Transform(1, move, nullptr);
    ExpectPoint(marker->points[0], -9, 1, 0);
    ExpectPoint(marker->points[1], -4, 8, 0);
    // Moving a corner resizes the picture within its plane and must not touch the axes.
    ExpectPoint(marker->xAxis, 0, 1, 0);
}
