// Airfoil files of the three layouts, the section record and its preview, and the airfoil library.
#include "Aircraft/AirfoilData.h"

#include "AircraftFixture.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Feeds short airfoil texts through real files in the scratch folder and checks what the readers
// report. ReadText writes one text, detects its layout and reads its points, and the reading tests
// compare the result with counts and points worked out by hand. The later tests use AirfoilData
// for loading, generating and previewing, with the preview drawn into a recording context, and
// AirfoilLibrary for listing the folder. The library's list is shared static state, so a change in
// the folder is not seen until Release.
class AirfoilDataTest : public AircraftFixture {
protected:
    // The counts start at -1, which tells a reader that reports 0 points from one that never sets
    // the counts.
    struct Read {
        bool ok = false;
        int16_t layout = 0;
        int16_t upperCount = -1;
        int16_t lowerCount = -1;
        Vec3 upper[kAirfoilSidePoints];
        Vec3 lower[kAirfoilSidePoints];
    };
    // Writes the text as an airfoil file with CR LF line ends and reads it back.
    std::unique_ptr<Read> ReadText(const std::string& text) {
        // WriteInstallFile keeps line ends as they are, so the CR is added here. Texts passed in
        // must use a bare LF, or each line would end in two CRs.
        std::string crlf;
        for (char c : text) {
            if (c == '\n')
                crlf += '\r';
            crlf += c;
        }
        const String path = W(WriteInstallFile("Airfoil/test.dat", crlf));
        auto read = std::make_unique<Read>();
        // The layout is detected separately from the read, so it can be checked for a file whose
        // read fails.
        read->layout = DetectAirfoilLayout(path.Text());
        read->ok =
            ReadAirfoilFile(path.Text(), read->upper, read->lower, &read->upperCount, &read->lowerCount);
        return read;
    }
};

// One line for each i from `from` up to but not including `to`, with y a tenth of x. Points(0, 17,
// 0.0625) gives 17 points, from 0 0 to 1.0 0.1.
std::string Points(int from, int to, double scale) {
    std::string text;
    for (int i = from; i < to; ++i)
        text += std::to_string(i * scale) + "  " + std::to_string(i * scale * 0.1) + "\n";
    return text;
}

TEST_F(AirfoilDataTest, PercentTableIsMirroredAndCappedAt400) {
    auto read =
        ReadText("Airfoil data FORMAT 1, percent\nthickness table\n" + Points(0, 410, 0.25) + "end\n");
    EXPECT_EQ(read->layout, 1);
    ASSERT_TRUE(read->ok);
    EXPECT_EQ(read->upperCount, 400);
    EXPECT_EQ(read->lowerCount, 400);
    EXPECT_DOUBLE_EQ(read->upper[8].x, 0.02);
    EXPECT_DOUBLE_EQ(read->upper[8].y, 0.002);
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(read->lower[i].x, read->upper[i].x);
        EXPECT_EQ(read->lower[i].y, -read->upper[i].y);
        EXPECT_EQ(read->upper[i].z, 0);
    }
}

TEST_F(AirfoilDataTest, ContourFromTheTrailingEdgeIsOneList) {
    auto read = ReadText("NACA 0012 contour\n1.0000 0.0013\n0.9500 0.0080\n0.9000 0.0120\n0.5000 0.0530\n"
                         "0.0000 0.0000\n\n0.5000 -0.0530\n1.0000 -0.0013\n");
    EXPECT_EQ(read->layout, 3);
    ASSERT_TRUE(read->ok);
    // Five points stand before the blank line and two after it. The blank line does not start a
    // lower list, so all seven are in upper.
    EXPECT_EQ(read->upperCount, 7);
    EXPECT_EQ(read->lowerCount, 0);
    EXPECT_DOUBLE_EQ(read->upper[6].y, -0.0013);
}

struct CountedCase {
    const char* name;
    std::string text;
    int16_t upper;
    int16_t lower;
};

TEST_F(AirfoilDataTest, CountedSides) {
    const CountedCase cases[] = {
        {"17. 17. with a blank line between the lists",
         "Section\n17.  17.\n\n" + Points(0, 17, 0.0625) + "\n" + Points(0, 17, 0.0625), 17, 17},
        {"0 5: every point into the lower list", "Section\n0 5\n\n" + Points(0, 34, 0.03), 0, 5},
        // The file ends after 10 of the 17 announced lower points: the points given are reported.
        {"a lower list cut short", "Section\n17. 17.\n\n" + Points(0, 17, 0.0625) + Points(0, 10, 0.1), 17,
         10},
    };
    // The cut-short file still reads as a success, so a caller has to go by the reported counts
    // and not by the announced ones. With "0 5", 34 points follow but 5 are taken.
    for (const CountedCase& c : cases) {
        auto read = ReadText(c.text);
        EXPECT_EQ(read->layout, 2) << c.name;
        ASSERT_TRUE(read->ok) << c.name;
        EXPECT_EQ(read->upperCount, c.upper) << c.name;
        EXPECT_EQ(read->lowerCount, c.lower) << c.name;
    }
    auto read = ReadText(cases[0].text);
    // Point 16 is the last of 17: x = 16 * 0.0625 = 1.0 and y = 0.1. The lower list starts again
    // at x = 0, so no upper point has slipped into it.
    EXPECT_DOUBLE_EQ(read->upper[16].x, 1.0);
    EXPECT_DOUBLE_EQ(read->lower[0].x, 0.0);
    EXPECT_DOUBLE_EQ(read->lower[16].y, 0.1);
}

TEST_F(AirfoilDataTest, DamagedFilesFailWhole) {
    const std::pair<const char*, std::string> cases[] = {
        {"three lines", "Section\n0.0 0.0\n0.5 0.05\n"},
        {"fourth line without numbers", "Section\n0.0 0.0\n0.5 0.05\nnot a point\n"},
        {"a counted point line that is text",
         "Section\n3 3\n\n0 0\n0.5 0.05\nx y\n1 0\n0 0\n0.5 -0.05\n1 0\n"},
        {"a counted line 2 that is text", "Section\nthree three\n\n0 0\n0.5 0.05\n"},
        {"a contour line that is text", "Contour\n1 0\n0.9 0.01\n0.5 0.05\n0 0\nnan nan\n1 0\n"},
    };
    // Points read before the bad line are not reported: both counts must go from -1 to 0, even
    // where two good points come first.
    for (const auto& [name, text] : cases) {
        auto read = ReadText(text);
        EXPECT_FALSE(read->ok) << name;
        EXPECT_EQ(read->upperCount, 0) << name;
        EXPECT_EQ(read->lowerCount, 0) << name;
    }
    // This call also leaves the three-line text in test.dat, which the LoadFile below needs in
    // order to fail.
    EXPECT_EQ(ReadText(cases[0].second)->layout, 0);

    AirfoilData data;
    EXPECT_FALSE(data.LoadFile(W(InstallPath("Airfoil/test.dat")).Text()));
    String message;
    ASSERT_NE(data.GetMessage(&message), nullptr);
    EXPECT_EQ(Utf8(message), TextOf(5865));
    EXPECT_FALSE(data.LoadFile(W(InstallPath("Airfoil/missing.dat")).Text()));
    EXPECT_FALSE(ReadAirfoilFile(nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(AirfoilDataTest, GenerateFillsBothSidesOrKeepsTheMessage) {
    AirfoilData data;
    ASSERT_TRUE(data.Generate(1, 2, 20, u"2412"));
    EXPECT_EQ(data.upper.count, 20);
    EXPECT_EQ(data.lower.count, 20);
    EXPECT_EQ(data.GetMessage(nullptr), nullptr);
    // Three digits are refused for this series. The 20 points of the successful call before it
    // must not survive the failure.
    EXPECT_FALSE(data.Generate(1, 2, 20, u"241"));
    EXPECT_EQ(data.upper.count, 0);
    EXPECT_EQ(Utf8(data.message), TextOf(99));
}

TEST_F(AirfoilDataTest, PreviewDrawsSidesOfThreePointsOrMore) {
    AirfoilData data;
    // The upper side has points but one too few, so the lines expected below come from the lower
    // side alone.
    data.upper.count = 2;
    data.upper.points[0] = Vec3{0, 0, 0};
    data.upper.points[1] = Vec3{1, 0, 0};
    data.lower.count = 3;
    data.lower.points[0] = Vec3{0, 0, 0};
    data.lower.points[1] = Vec3{0.5, -0.1, 0};
    data.lower.points[2] = Vec3{1, 0, 0};
    SysDC* dc = SYS_CreateMemoryContext(200, 100);
    {
        DrawingContextScope scope(dc);
        data.DrawPreview(IntRect{10, 20, 116, 80}, 0);
    }
    // Inset by 3: 100 pixels a chord, y = 0 on row 50.
    const std::vector<std::string> lines = {"DrawLine 13 50 63 60", "DrawLine 63 60 113 50"};
    // The middle point (0.5, -0.1) lands on x = 13 + 50 = 63 and row 50 + 10 = 60, since rows grow
    // downward.
    EXPECT_EQ(SYS_RecordedCalls(dc), lines);
    // Without this the two lines of the first preview would still be in the record and the
    // emptiness check would fail.
    SYS_ClearRecordedCalls(dc);
    data.lower.count = 2;
    {
        DrawingContextScope scope(dc);
        data.DrawPreview(IntRect{10, 20, 116, 80}, 1);
    }
    EXPECT_TRUE(SYS_RecordedCalls(dc).empty()) << "two-point sides preview nothing";
    SYS_DeleteMemoryContext(dc);
}

TEST_F(AirfoilDataTest, LibraryListsTheFolderByName) {
    // Created out of order, so that the order of creation cannot pass for the order by name.
    WriteInstallFile("Airfoil/b.dat", "x");
    WriteInstallFile("Airfoil/A.dat", "x");
    WriteInstallFile("Airfoil/c.dat", "x");
    String name;
    ASSERT_TRUE(AirfoilLibrary::GetName(0, name, false));
    EXPECT_EQ(Utf8(name), "A.dat");
    EXPECT_EQ(AirfoilLibrary::Count(), 3);
    // With true the name comes back as a full path, with false as the bare file name.
    ASSERT_TRUE(AirfoilLibrary::GetName(2, name, true));
    EXPECT_EQ(Utf8(name), InstallPath("Airfoil/c.dat"));
    // An index past the end also empties the string, which still held the path of c.dat.
    EXPECT_FALSE(AirfoilLibrary::GetName(3, name, false));
    EXPECT_TRUE(name.IsEmpty());
    // The list is made once: a file added later appears only after the list is released.
    WriteInstallFile("Airfoil/d.dat", "x");
    EXPECT_EQ(AirfoilLibrary::Count(), 3);
    AirfoilLibrary::Release();
    EXPECT_TRUE(AirfoilLibrary::Ensure());
    EXPECT_EQ(AirfoilLibrary::Count(), 4);
}

TEST_F(AirfoilDataTest, MissingFolderGivesAnEmptyLibrary) {
    std::filesystem::remove_all(InstallPath("Airfoil"));
    // Ensure succeeds without a folder, so its result does not tell whether there are files; Count
    // does.
    EXPECT_TRUE(AirfoilLibrary::Ensure());
    EXPECT_EQ(AirfoilLibrary::Count(), 0);
    String name;
    EXPECT_FALSE(AirfoilLibrary::GetName(0, name, false));
}

} // namespace
