// Images: BMP images inside open files written and read back, a table of damaged images that must
// fail cleanly, image files by type and premultiplied bitmap files.
#include "Platform/SysImages.h"

#include "Platform/QtApp.h"
#include "Platform/QtHandles.h"
#include "Platform/QtText.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Lets unique_ptr close the stream on each way out of a helper. The pointer calls it only when not
// null, so a failed tmpfile does not reach fclose. Closing also deletes the temporary file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Neighbouring pixels differ in colour, so shifted, mirrored or swapped rows show up in a
// comparison. For example, pixel (2, 5) is red 60, green 200, blue 70. In wider or taller images
// the values wrap, because qRgb keeps the low eight bits: x = 9 gives 270, stored as 14.
QImage TestImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 40, (x + y) * 10));
    return image;
}

// The file starts out empty, so the position after writing is the size of the image. It has to be
// taken before the rewind.
Bytes Written(const SysBitmap& bitmap) {
    File f(std::tmpfile());
    EXPECT_TRUE(SYS_WriteBitmapFile(f.get(), &bitmap));
    Bytes bytes(size_t(std::ftell(f.get())));
    std::rewind(f.get());
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f.get()), bytes.size());
    return bytes;
}

// Reads an image from bytes placed behind a prefix, as inside a drawing file; reports where the
// file stood afterwards.
bool ReadFrom(const Bytes& bytes, SysBitmap** out, long* endPosition = nullptr) {
    File f(std::tmpfile());
    const char prefix[5] = "HEAD";
    // Four bytes without the terminator. They put the image at offset 4, so a reader that takes
    // the offsets in the BMP header from the start of the file, not from the start of the image,
    // lands four bytes early.
    std::fwrite(prefix, 1, 4, f.get());
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    std::fseek(f.get(), 4, SEEK_SET);
    const bool ok = SYS_ReadBitmapFile(f.get(), out);
    // Taken while the stream is still open. After a good read the position is 4 plus the image
    // size, after a failed one it is 4 again.
    if (endPosition)
        *endPosition = std::ftell(f.get());
    return ok;
}

// Writes the low byte first, as BMP headers store numbers: 0x12345678 becomes 78 56 34 12. The
// four bytes from the given position must exist already; nothing is grown here.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// The same order for two bytes; the upper half of the value is dropped.
void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

TEST(SysImages, BmpWrittenAndReadBackIsIdentical) {
    EnsureGuiApplication();
    const SysBitmap original{TestImage(7, 5)};
    const Bytes bytes = Written(original);
    // A file header of 14 bytes, an information header of 40 and 140 bytes of pixels make 194.
    // Rows of four-byte pixels need no padding. With the prefix, the position after reading must
    // be 198.
    EXPECT_EQ(bytes.size(), 14u + 40u + 7u * 5u * 4u);
    SysBitmap* read = nullptr;
    long end = 0;
    ASSERT_TRUE(ReadFrom(bytes, &read, &end));
    EXPECT_EQ(end, long(4 + bytes.size()));
    EXPECT_EQ(read->image, original.image);
    // Writing the image that was read must give the same bytes again, which covers the header
    // fields that comparing pixels alone would miss.
    EXPECT_EQ(Written(*read), bytes);
    SYS_DeleteBitmap(&read);
    EXPECT_EQ(read, nullptr);
}

TEST(SysImages, IndexedBmpKeepsItsColourTable) {
    QImage indexed(9, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(1, 2, 3)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    const SysBitmap original{indexed};
    const Bytes bytes = Written(original);
    // The table is written with all 256 entries though only three are set, and BMP rows are padded
    // to a multiple of four, so nine pixels take 12 bytes: 54 + 1024 + 36 = 1114.
    EXPECT_EQ(bytes.size(), 14u + 40u + 256u * 4u + 12u * 3u);
    SysBitmap* read = nullptr;
    ASSERT_TRUE(ReadFrom(bytes, &read));
    // The reader resolves the indices through the table and delivers plain RGB32. The formats have
    // to agree as well, since QImage also compares those.
    EXPECT_EQ(read->image, indexed.convertToFormat(QImage::Format_RGB32));
    SYS_DeleteBitmap(&read);
}

TEST(SysImages, OlderHeaderWithThreeByteColoursReads) {
    // 2 x 2 pixels, 1 bit, the older 12-byte header: colours red and blue, rows bottom-up.
    Bytes b(14 + 12 + 6 + 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, 14 + 12 + 6);
    // The header size of 12 is what selects the older layout. Width and height are then 16-bit
    // values at 18 and 20, the bit depth is at 24 and the colours start at 26, where the newer
    // header would still have its own fields.
    Put32(b, 14, 12);
    Put16(b, 18, 2);
    Put16(b, 20, 2);
    Put16(b, 22, 1);
    Put16(b, 24, 1);
    const uint8_t colours[] = {0, 0, 255, 255, 0, 0}; // blue, green, red each
    std::copy(std::begin(colours), std::end(colours), b.begin() + 26);
    // One bit per pixel, highest bit first: 0x40 is 01 in its top two bits, so colour 0 and then
    // colour 1. The two bits are padded to four bytes, which puts the next row at 36.
    b[32] = 0x40; // bottom row: red, blue
    b[36] = 0x80; // top row: blue, red
    SysBitmap* read = nullptr;
    ASSERT_TRUE(ReadFrom(b, &read));
    // Row 0 of the image is the top one and so comes from the later bytes in the file.
    EXPECT_EQ(read->image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(read->image.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(read->image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(read->image.pixel(1, 1), qRgb(0, 0, 255));
    SYS_DeleteBitmap(&read);
}

// Every damaged image fails without a bitmap and leaves the file where the image began.
TEST(SysImages, DamagedBmpImagesFailCleanly) {
    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    indexed.fill(1);
    // The base image takes 14 + 40 + 1024 bytes and four rows of four, 1094 in all. Each damage
    // below is applied to a fresh copy of it, so only one thing is wrong at a time.
    const Bytes good = Written(SysBitmap{indexed});
    const uint32_t bitsOffset = 14 + 40 + 1024;
    // The fields changed are the whole size at 2, the bits offset at 10, the header size at 14,
    // width at 18, height at 22, bit depth at 28, compression at 30 and colours used at 46. Some
    // values are plausible alone and wrong only together: a whole size of 1078 + 8 leaves 8 bytes
    // for rows that need 16, and a width of 400 needs 1600.
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> damages = {
        {"wrong magic", [](Bytes& b) { b[1] = 'X'; }},
        {"cut in the file header", [](Bytes& b) { b.resize(10); }},
        {"cut in the information header", [](Bytes& b) { b.resize(30); }},
        {"cut in the colour table", [](Bytes& b) { b.resize(14 + 40 + 500); }},
        {"cut in the rows", [](Bytes& b) { b.resize(b.size() - 3); }},
        {"header size 0", [](Bytes& b) { Put32(b, 14, 0); }},
        {"header size huge", [](Bytes& b) { Put32(b, 14, 0xFFFFFFF0u); }},
        {"width 0", [](Bytes& b) { Put32(b, 18, 0); }},
        {"width negative", [](Bytes& b) { Put32(b, 18, uint32_t(-4)); }},
        {"width huge", [](Bytes& b) { Put32(b, 18, 100000); }},
        {"height 0", [](Bytes& b) { Put32(b, 22, 0); }},
        {"height huge", [](Bytes& b) { Put32(b, 22, 0x7FFFFFFF); }},
        {"height most negative", [](Bytes& b) { Put32(b, 22, 0x80000000u); }},
        {"bits per pixel 7", [](Bytes& b) { Put16(b, 28, 7); }},
        {"bits per pixel 0", [](Bytes& b) { Put16(b, 28, 0); }},
        {"compressed", [](Bytes& b) { Put32(b, 30, 1); }},
        {"more colours than 8 bits index", [](Bytes& b) { Put32(b, 46, 300); }},
        {"colours used huge", [](Bytes& b) { Put32(b, 46, 0xFFFFFFFFu); }},
        {"bits inside the header", [](Bytes& b) { Put32(b, 10, 20); }},
        {"bits beyond the file", [&](Bytes& b) { Put32(b, 10, bitsOffset + 4096); }},
        {"whole size below the bits", [&](Bytes& b) { Put32(b, 2, bitsOffset - 1); }},
        {"whole size too small for the rows", [&](Bytes& b) { Put32(b, 2, bitsOffset + 8); }},
        {"whole size huge", [](Bytes& b) { Put32(b, 2, 0xFFFFFFFFu); }},
        {"wider than the rows", [](Bytes& b) { Put32(b, 18, 400); }},
        {"older header cut",
         [](Bytes& b) {
             // The 12-byte header would end at 26, so cutting at 20 leaves the width but only part
             // of what follows it.
             Put32(b, 14, 12);
             b.resize(20);
         }},
        {"older header zero width",
         [](Bytes& b) {
             Put32(b, 14, 12);
             Put16(b, 18, 0);
         }},
    };
    for (const auto& [name, damage] : damages) {
        Bytes bytes = good;
        damage(bytes);
        // A value that is not null shows that the reader itself sets the pointer to null on
        // failure. It does not point to a bitmap, so the reader must neither use nor free what it
        // finds there.
        SysBitmap* read = reinterpret_cast<SysBitmap*>(&bytes); // must be cleared
        long end = 0;
        EXPECT_FALSE(ReadFrom(bytes, &read, &end)) << name;
        EXPECT_EQ(read, nullptr) << name;
        EXPECT_EQ(end, 4) << name;
    }
    // The undamaged bytes must still load. Without this check, a reader that refuses the base
    // image would pass the whole table.
    SysBitmap* read = nullptr;
    ASSERT_TRUE(ReadFrom(good, &read));
    SYS_DeleteBitmap(&read);
    EXPECT_FALSE(SYS_ReadBitmapFile(nullptr, &read));
}

TEST(SysImages, ImageFilesOfEachTypeAndNoOther) {
    EnsureGuiApplication();
    QTemporaryDir dir;
    const SysBitmap bitmap{TestImage(10, 8)};
    // The type number chooses the format written: 1 is BMP, 2 JPEG and 3 PNG. The names carry
    // matching endings, so the test does not show what happens when the two disagree.
    const struct {
        int16_t type;
        const char* name;
        const char* format;
    } cases[] = {{1, "a.bmp", "bmp"}, {2, "a.jpg", "jpeg"}, {3, "a.png", "png"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(SYS_SaveBitmapAs(&bitmap, ToString(path).Text(), c.type)) << c.name;
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        EXPECT_EQ(reader.size(), QSize(10, 8));
    }
    const QString other = dir.filePath(QStringLiteral("a.gif"));
    // Types just outside 1 to 3 on both sides are refused, and the refusal must come before the
    // file is created, so that no empty file stays behind.
    EXPECT_FALSE(SYS_SaveBitmapAs(&bitmap, ToString(other).Text(), 4));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_FALSE(SYS_SaveBitmapAs(&bitmap, ToString(other).Text(), 0));
    EXPECT_FALSE(SYS_SaveBitmapAs(nullptr, ToString(other).Text(), 1));
}

TEST(SysImages, LoadedBitmapFilesGetPremultipliedAlpha) {
    EnsureGuiApplication();
    QTemporaryDir dir;
    QImage image(2, 1, QImage::Format_ARGB32);
    // Half transparent, so premultiplying changes it: 200 * 128 / 255 is about 100, 100 gives 50
    // and 50 gives 25, while alpha stays 128. A loader that left the colours alone would return
    // 200, 100, 50.
    image.setPixel(0, 0, qRgba(200, 100, 50, 128));
    image.setPixel(1, 0, qRgba(10, 20, 30, 255));
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    ASSERT_TRUE(image.save(path));
    SysBitmap* loaded = SYS_LoadBitmapFile(ToString(path).Text());
    ASSERT_NE(loaded, nullptr);
    const QRgb p = reinterpret_cast<const QRgb*>(loaded->image.constScanLine(0))[0];
    EXPECT_EQ(qRed(p), 100);
    EXPECT_EQ(qGreen(p), 50);
    EXPECT_EQ(qBlue(p), 25);
    EXPECT_EQ(qAlpha(p), 128);
    int32_t width = 0, height = 0, bits = 0;
    EXPECT_TRUE(SYS_GetBitmapInfo(loaded, &width, &height, &bits));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(bits, 32);
    SYS_DeleteBitmap(&loaded);
    // An empty path and a missing file both give null, so callers have to test the result before
    // using it.
    EXPECT_EQ(SYS_LoadBitmapFile(u""), nullptr);
    EXPECT_EQ(SYS_LoadBitmapFile(ToString(dir.filePath(QStringLiteral("missing.png"))).Text()), nullptr);
}

// The copy is narrower than the source and taller: columns 3 to 5 are cut off, and rows 6 and 7,
// which the source does not have, are filled with black. The picture is not scaled, so pixel (2,
// 5) is the same in both.
TEST(SysImages, CopyKeepsTheTopLeftCorner) {
    const SysBitmap source{TestImage(6, 6)};
    SysBitmap* copy = SYS_CopyBitmap(&source, 3, 8);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->image.size(), QSize(3, 8));
    EXPECT_EQ(copy->image.pixel(2, 5), source.image.pixel(2, 5));
    EXPECT_EQ(copy->image.pixel(2, 7), qRgb(0, 0, 0));
    // SYS_DeleteObject takes the pointer by itself, without the address that SYS_DeleteBitmap
    // needs to clear it, so the copy must not be used after this.
    SYS_DeleteObject(copy);
    EXPECT_EQ(SYS_CopyBitmap(&source, 0, 8), nullptr);
}

} // namespace

#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"

namespace {

TEST(SysImages, ARectangleOfTheContextGoesToTheClipboard) {
    EnsureGuiApplication();
    SysDC* dc = SYS_CreateMemoryContext(20, 20);
    // The drawing and clipboard calls below name no context; the scope makes this one current for
    // them.
    DrawingContextScope scope(dc);
    SYS_SetColorRGB(RgbColor{0, 0, 255});
    SYS_SetPen(0, 1, 1);
    // Start and end coincide, which must still set the one pixel at (5, 5).
    SYS_DrawLine(5, 5, 5, 5);
    SYS_CopyScreenToClipboard(4, 4, 10, 12);
    EXPECT_TRUE(SYS_PasteClipboardBitmap(1));
    const QImage pasted = QGuiApplication::clipboard()->image();
    // The right and lower edges are not included: 10 - 4 gives 6 and 12 - 4 gives 8. The pixel at
    // (5, 5) lands at (1, 1), and its neighbour at (0, 0) shows the white ground of a new context.
    EXPECT_EQ(pasted.size(), QSize(6, 8));
    EXPECT_EQ(pasted.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(pasted.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    SYS_DeleteMemoryContext(dc);
}

TEST(SysImages, AnInvertedRectangleCapturesTheWholeScreen) {
    EnsureGuiApplication();
    const uint8_t grey[3] = {128, 128, 128};
    // The right edge, 5, lies left of the left edge, 10. Such a rectangle is not an error but
    // stands for the whole primary screen.
    SysBitmap* whole = SYS_CaptureScreenRect(10, 0, 5, 10, 0, 0, false, grey);
    // Null from this first capture is taken to mean that the screen cannot be read, and the test
    // is skipped. Later captures are asserted.
    if (!whole)
        GTEST_SKIP() << "this platform cannot read the screen";
    EXPECT_EQ(whole->image.size(), QGuiApplication::primaryScreen()->geometry().size());
    SYS_DeleteBitmap(&whole);
    // A 100 x 50 rectangle fitted into 40 x 40 keeps its proportions and becomes 40 x 20, which
    // leaves ten rows of grey above and ten below. Row 2 lies in the upper strip.
    SysBitmap* fitted = SYS_CaptureScreenRect(0, 0, 100, 50, 40, 40, true, grey);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->image.size(), QSize(40, 40));
    EXPECT_EQ(fitted->image.pixel(20, 2) & 0xFFFFFF, 0x808080u); // above the centred picture
    SYS_DeleteBitmap(&fitted);
}

} // namespace

namespace {

// With 32 bits the pixels hold their colours directly, so the table is only a hint for displays
// and has to be skipped. Its filler bytes would show up in the comparison if they were read as
// pixels.
TEST(SysImages, ADeepImageWithAPaletteForDisplaysReads) {
    const SysBitmap original{TestImage(3, 2)};
    Bytes bytes = Written(original);
    // Four table entries between the header and the rows, announced in colours used.
    bytes.insert(bytes.begin() + 54, 16, 0x7F);
    // The header has to follow the insertion: four colours used, rows starting at 70 and a whole
    // size of 94 bytes, made up of 54, the 16 inserted and 24 of pixels.
    Put32(bytes, 46, 4);
    Put32(bytes, 10, 54 + 16);
    Put32(bytes, 2, uint32_t(bytes.size()));
    SysBitmap* read = nullptr;
    ASSERT_TRUE(ReadFrom(bytes, &read));
    EXPECT_EQ(read->image, original.image);
    SYS_DeleteBitmap(&read);
}

} // namespace

// A run-length coded BMP of a few hundred bytes that announces 5000 x 4000 pixels: the platform's
// reader would decode it into 80 MB. It is refused before anything is decoded; a small coded image
// still loads.
TEST(SysImages, BitmapFilesAnnouncingHugeImagesAreRefused) {
    EnsureGuiApplication();
    QTemporaryDir dir;
    // Builds a coded file with the announced size as a free choice: the data stays the same, so a
    // small file can claim a huge image. The QFile closes when the lambda returns, so the loader
    // sees the complete file.
    const auto codedFile = [&](int32_t width, int32_t height, const char* name) {
        Bytes b(14 + 40 + 8, 0);
        b[0] = 'B';
        b[1] = 'M';
        // At this point the buffer holds only the headers and the two colours, 62 bytes, which is
        // where the coded data starts. It must be set before the runs are appended.
        Put32(b, 10, uint32_t(b.size()));
        Put32(b, 14, 40);
        Put32(b, 18, uint32_t(width));
        Put32(b, 22, uint32_t(height));
        Put16(b, 26, 1);
        Put16(b, 28, 8);
        Put32(b, 30, 1); // run-length coded, 8 bits
        Put32(b, 46, 2);
        Put32(b, 58, 0x00FFFFFF); // the second colour white
        // Sixty runs of two bytes and the two-byte end mark bring the file to 184 bytes, under the
        // 200 checked below. They cover 15300 pixels, while the huge header announces 20 million.
        for (int run = 0; run < 60; ++run) {
            b.push_back(255); // 255 pixels of colour 1
            b.push_back(1);
        }
        b.push_back(0);
        b.push_back(1); // end of the image
        // Patched last, since the whole size is known only after the runs are in.
        Put32(b, 2, uint32_t(b.size()));
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
        return path;
    };
    const QString huge = codedFile(5000, 4000, "huge.bmp");
    EXPECT_LT(QFileInfo(huge).size(), 200);
    EXPECT_EQ(SYS_LoadBitmapFile(ToString(huge).Text()), nullptr);
    // A top-down image taller than the program's 16-bit sizes, its rows missing: decoded small, still
    // refused.
    Bytes tall(14 + 40 + 64, 0);
    tall[0] = 'B';
    tall[1] = 'M';
    Put32(tall, 2, uint32_t(tall.size()));
    Put32(tall, 10, 54);
    Put32(tall, 14, 40);
    Put32(tall, 18, 10);
    // A negative height marks rows stored from the top down. Ten pixels of four bytes times 48650
    // rows come to about 2 MB, so a limit on memory alone would let this image through; the height
    // has to be checked against 32767 as well.
    Put32(tall, 22, uint32_t(-48650));
    Put16(tall, 26, 1);
    Put16(tall, 28, 32);
    QFile tallFile(dir.filePath(QStringLiteral("tall.bmp")));
    ASSERT_TRUE(tallFile.open(QIODevice::WriteOnly));
    tallFile.write(reinterpret_cast<const char*>(tall.data()), qint64(tall.size()));
    // Writes out the buffered bytes before the loader opens the same file by name.
    tallFile.close();
    EXPECT_EQ(SYS_LoadBitmapFile(ToString(tallFile.fileName()).Text()), nullptr);

    // The counterpart to the refusals: the same coding with a modest size loads, so run-length
    // coding as such is not what gets refused. Only the size is checked, not the decoded pixels.
    SysBitmap* small = SYS_LoadBitmapFile(ToString(codedFile(40, 30, "small.bmp")).Text());
    ASSERT_NE(small, nullptr);
    int32_t width = 0, height = 0, bits = 0;
    EXPECT_TRUE(SYS_GetBitmapInfo(small, &width, &height, &bits));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    SYS_DeleteBitmap(&small);
}
