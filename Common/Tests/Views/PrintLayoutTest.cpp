// The print layout record: defaults by unit, accessors and the file record in both encodings.
#include "Views/PrintLayout.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Model/DrawingEntity.h"
#include "Platform/SysPrint.h"

#include "../Model/RecordFiles.h"

#include <gtest/gtest.h>

namespace {

// Checks PrintLayout's defaults, its page arithmetic and its file record. Unusual supplies a
// layout with hand-set fields, the round trip writes it to a temporary file and rewinds that
// before reading, and ExpectSame compares the two field by field. A negative width or height marks
// an automatic size: the getters return it signed when passed false and as a magnitude when passed
// true.
PrintLayout Unusual() {
    PrintLayout layout(false);
    layout.origin = Vec3{1.5, -2.25, 3.0};
    layout.sizeChoice = 2;
    layout.sizeValue = 4.0;
    layout.showSheet = 1;
    layout.multiPage = 0;
    layout.printBackground = 1;
    layout.fitSelection = 1;
    layout.overlap = 0.25;
    layout.printFlags.flags[1] = 0;
    layout.printFlags.flags[4] = 0;
    layout.landscape = 1;
    layout.height = 17.0;
    layout.width = -22.5;
    layout.scale = 0.125;
    return layout;
}

// Compares doubles exactly, without a tolerance. That works for the text encoding too, because the
// values in Unusual, such as 0.125 and -22.5, are exact in binary and short in decimal.
void ExpectSame(const PrintLayout& a, const PrintLayout& b) {
    EXPECT_EQ(a.origin.x, b.origin.x);
    EXPECT_EQ(a.origin.y, b.origin.y);
    EXPECT_EQ(a.origin.z, b.origin.z);
    EXPECT_EQ(a.sizeChoice, b.sizeChoice);
    EXPECT_EQ(a.sizeValue, b.sizeValue);
    EXPECT_EQ(a.showSheet, b.showSheet);
    EXPECT_EQ(a.multiPage, b.multiPage);
    EXPECT_EQ(a.printBackground, b.printBackground);
    EXPECT_EQ(a.fitSelection, b.fitSelection);
    EXPECT_EQ(a.overlap, b.overlap);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.printFlags.flags[i], b.printFlags.flags[i]) << i;
    EXPECT_EQ(a.landscape, b.landscape);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.scale, b.scale);
}

} // namespace

TEST(PrintLayoutTest, InchAndMetricDrawingsGetLetterAndA4AutomaticSheets) {
    const PrintLayout inch(false);
    EXPECT_DOUBLE_EQ(inch.GetHeight(false), -8.0);
    EXPECT_DOUBLE_EQ(inch.GetWidth(false), -10.5);
    EXPECT_EQ(inch.sizeChoice, 0);
    EXPECT_EQ(inch.multiPage, 1);
    EXPECT_EQ(inch.scale, 1.0);

    const PrintLayout metric(true);
    // Sizes are held in inches even for a metric drawing, hence the division of A4's 210 and 297
    // mm by 25.4.
    EXPECT_DOUBLE_EQ(metric.GetHeight(false), -210.0 / 25.4);
    EXPECT_DOUBLE_EQ(metric.GetWidth(false), -297.0 / 25.4);
    EXPECT_TRUE(metric.IsWidthAutomatic());
    EXPECT_TRUE(metric.IsHeightAutomatic());
    EXPECT_DOUBLE_EQ(metric.GetWidth(true), 297.0 / 25.4);
}

TEST(PrintLayoutTest, RoundTripsInTextAndBinary) {
    const PrintLayout written = Unusual();
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        std::FILE* file = std::tmpfile();
        ASSERT_EQ(written.Write(file, static_cast<int16_t>(type), 2), kRecordDone);
        std::rewind(file);
        // Starts from the metric defaults, so a width that Read skipped would stay at about -11.69
        // instead of -22.5.
        PrintLayout read(true);
        // The failure count is a running total, so it is taken before the read and compared
        // afterwards.
        const uint32_t failures = ValueReadFailureCount();
        EXPECT_EQ(read.Read(file, static_cast<int16_t>(type)), kRecordDone) << type;
        EXPECT_EQ(ValueReadFailureCount(), failures) << type;
        ExpectSame(read, written);
        std::fclose(file);
    }
}

TEST(PrintLayoutTest, PassCodesZeroAndOneWriteNothing) {
    for (int pass : {0, 1}) {
        std::FILE* file = std::tmpfile();
        // A pass that writes nothing still returns kRecordDone, so the return value alone does not
        // show that a record was written.
        EXPECT_EQ(Unusual().Write(file, kFileBinaryDrawing, pass), kRecordDone);
        EXPECT_TRUE(Contents(file).empty()) << pass;
        std::fclose(file);
    }
}

TEST(PrintLayoutTest, AnotherRecordVersionStopsTheReadAndKeepsTheFields) {
    std::FILE* file = std::tmpfile();
    // The record opens with its version as a short. Version 2 is refused, and the 99.0 behind it
    // must not reach a field.
    WriteShortValue(file, kFileBinaryDrawing, 2);
    WriteDoubleValue(file, kFileBinaryDrawing, 99.0);
    std::rewind(file);
    PrintLayout read(false);
    EXPECT_EQ(read.Read(file, kFileBinaryDrawing), kRecordNotThis);
    ExpectSame(read, PrintLayout(false));
    std::fclose(file);
}

TEST(PrintLayoutTest, AnotherFlagsVersionKeepsWhatWasReadBeforeIt) {
    const PrintLayout written = Unusual();
    std::FILE* file = std::tmpfile();
    written.Write(file, kFileBinaryDrawing, 2);
    Bytes bytes = Contents(file);
    std::fclose(file);
    // The flags' version is the short before the last five flag bytes.
    ASSERT_GE(bytes.size(), 7u);
    // With a size of 20, the flags fill bytes 15 to 19 and their version bytes 13 and 14; this
    // changes byte 14, which alters the version in either byte order.
    bytes[bytes.size() - 6] = 3;
    file = FileOf(bytes);
    PrintLayout read(false);
    EXPECT_EQ(read.Read(file, kFileBinaryDrawing), kRecordNotThis);
    EXPECT_EQ(read.scale, written.scale);
    EXPECT_EQ(read.width, written.width);
    // Still the default 1, not the 0 that was written: the read stopped before the flags but after
    // the scale and width.
    EXPECT_EQ(read.printFlags.flags[1], 1);
    std::fclose(file);
}

TEST(PrintLayoutTest, PageSizeAtScaleUsesTheLayoutScaleWhenNotPositive) {
    PrintLayout layout(false);
    layout.scale = 0.5;
    double w = 0.0, h = 0.0;
    // A scale of 0 falls back to the layout's 0.5, which is also returned: 10.5 / 0.5 = 21 and 8 /
    // 0.5 = 16. The automatic sizes enter as magnitudes. A given scale of 2 yields 10.5 / 2 =
    // 5.25.
    EXPECT_EQ(layout.PageSizeAtScale(w, h, 0.0), 0.5);
    EXPECT_DOUBLE_EQ(w, 21.0);
    EXPECT_DOUBLE_EQ(h, 16.0);
    EXPECT_EQ(layout.PageSizeAtScale(w, h, 2.0), 2.0);
    EXPECT_DOUBLE_EQ(w, 5.25);
}

TEST(PrintLayoutTest, CopyFromKeepsTheSizeChoiceAndLandscapeSetsThePrinter) {
    PrintLayout target(true);
    target.sizeChoice = 3;
    target.CopyFrom(Unusual());
    EXPECT_EQ(target.sizeChoice, 3);
    EXPECT_EQ(target.scale, 0.125);
    EXPECT_EQ(target.width, -22.5);

    // Reaches beyond the object to the printer's own orientation, which the last call here leaves
    // as not landscape.
    target.SetLandscape(true);
    EXPECT_EQ(target.landscape, 1);
    EXPECT_TRUE(SYS_IsPrintLandscape());
    target.SetLandscape(false);
    EXPECT_FALSE(SYS_IsPrintLandscape());
}
