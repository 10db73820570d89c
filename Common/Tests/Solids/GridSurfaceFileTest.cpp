// Grid surface files: the reader's table of good and damaged files, and File > Open's import of one as a
// fitted plain surface.
#include "Solids/GridSurfaceFile.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisPick.h"
#include "Files/DrawingFileName.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Six points of a gently curved 3 x 2 grid, with blank and comment lines between them.
const char kSixPoints[] = "3 2\r\n"
                          "0 0 0\r\n"
                          "0 10 0.5\r\n"
                          "\r\n"
                          "# the middle row\r\n"
                          "10 0 1\r\n"
                          "10 10 1.5\r\n"
                          "20 0 0\r\n"
                          "   \r\n"
                          "20 10 0.5\r\n";

// One row of the reader's table. The text is the whole file, result is the return value and
// failure the reason code, 0 when the grid is read. Rows and columns are not compared when the
// first line is unreadable, and found is compared only on success or a wrong point count, so the
// zeros elsewhere in those fields are fillers.
struct GridCase {
    const char* label;
    std::string text;
    int16_t result;
    int32_t failure;
    int32_t rows, columns, found;
};

// Makes n point lines without the line of counts, which the caller puts in front. For i = 3 the
// line is "3.5 1.25 0", since 3 % 2 = 1.
std::string Points(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += std::to_string(i) + ".5 " + std::to_string(i % 2) + ".25 0\n";
    return text;
}

class GridReadTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridReadTest, ReadsOrRefuses) {
    // The text goes through a byte range, so an empty text gives an empty file and no terminating
    // zero is added.
    const GridCase& c = GetParam();
    std::FILE* file = FileOf(Bytes(c.text.begin(), c.text.end()));
    // No row of the table expects -7, so an output that the reader leaves unset fails its
    // comparison below.
    int32_t rows = -7, columns = -7, failure = -7, found = -7;
    Vec3* points = nullptr;
    EXPECT_EQ(ReadSurfacePointGrid(file, &rows, &columns, &points, &failure, &found), c.result);
    std::fclose(file);
    EXPECT_EQ(failure, c.failure);
    if (c.failure != kGridFirstLineUnreadable) {
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(columns, c.columns);
    }
    // For the other failures the number of points found is left out of the contract, for instance
    // when the counts are refused.
    if (c.failure == 0 || c.failure == kGridPointCountWrong) {
        EXPECT_EQ(found, c.found);
    }
    // The point array is handed to the caller only together with result 1. A refused file must
    // leave the pointer null, so there is nothing for a failing caller to release.
    EXPECT_EQ(points != nullptr, c.result == 1);
    FreeBlock(points);
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The row "overflow" is built to catch a narrowed count: 4294967299 is 2^32 + 3,
// which would wrap to 3 and then fit the six points that follow. In "notPoints" four lines are
// skipped without ending the read, so the four good ones after them still make the 2 x 2 grid.
INSTANTIATE_TEST_SUITE_P(
    Files, GridReadTest,
    ::testing::Values(
        GridCase{"six", kSixPoints, 1, 0, 3, 2, 6},
        GridCase{"sevenPoints", std::string(kSixPoints) + "30 0 0\r\n", 0, kGridPointCountWrong, 3, 2, 7},
        GridCase{"fivePoints", "3 2\n" + Points(5), 0, kGridPointCountWrong, 3, 2, 5},
        GridCase{"trailingWords", "2 2 rows and columns\n" + Points(4), 1, 0, 2, 2, 4},
        GridCase{"signedCounts", "+2 +2\n" + Points(4), 1, 0, 2, 2, 4},
        GridCase{"pointsWithTails", "2 2\n1 2 3 # a\n4 5 6e0\n7 8 9,\n1 1 1 1\n", 1, 0, 2, 2, 4},
        // Two numbers, words and points at infinity are no point lines.
        GridCase{"notPoints", "2 2\n1 2\nx 1 2 3\nnan 1 2\n1 inf 2\n" + Points(4), 1, 0, 2, 2, 4},
        GridCase{"empty", "", 0, kGridFirstLineUnreadable, 0, 0, 0},
        GridCase{"oneCount", "6\n" + Points(6), 0, kGridFirstLineUnreadable, 0, 0, 0},
        GridCase{"words", "three two\n" + Points(6), 0, kGridFirstLineUnreadable, 0, 0, 0},
        // A first line longer than 256 bytes is read up to there: no counts in it.
        GridCase{"longFirstLine", std::string(300, ' ') + "3 2\n" + Points(6), 0, kGridFirstLineUnreadable, 0,
                 0, 0},
        GridCase{"negative", "-3 2\n" + Points(6), 0, kGridCountsOutOfRange, -3, 2, 0},
        GridCase{"zero", "0 2\n" + Points(6), 0, kGridCountsOutOfRange, 0, 2, 0},
        // Beyond 32 bits: the count does not wrap into a small one.
        GridCase{"overflow", "4294967299 2\n" + Points(6), 0, kGridCountsOutOfRange, 0, 2, 0},
        GridCase{"farOverflow", "3 99999999999999999999999999\n" + Points(6), 0, kGridCountsOutOfRange, 3, 0,
                 0},
        // A product that wraps 32 bits to 6 and a grid larger than the file are refused
        // before anything is allocated.
        GridCase{"productWraps", "65538 65539\n" + Points(6), 0, kGridCountsOutOfRange, 65538, 65539, 0},
        GridCase{"largerThanFile", "1000 1000\n" + Points(6), 0, kGridCountsOutOfRange, 1000, 1000, 0}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.label); });

TEST(GridReadPoints, KeepsThePointsInFileOrder) {
    // The minus 1 leaves out the array's terminating zero, which would otherwise be a last byte of
    // the file.
    std::FILE* file = FileOf(Bytes(kSixPoints, kSixPoints + sizeof(kSixPoints) - 1));
    int32_t rows = 0, columns = 0;
    Vec3* points = nullptr;
    ASSERT_EQ(ReadSurfacePointGrid(file, &rows, &columns, &points), 1);
    std::fclose(file);
    // The index is row * columns + column, so with two columns points[2] opens the second row and
    // points[5] ends the third. Blank and comment lines take no index; the comment line before "10
    // 0 1" would otherwise shift points[2].
    EXPECT_EQ(points[1].y, 10);
    EXPECT_EQ(points[1].z, 0.5);
    EXPECT_EQ(points[2].x, 10);
    EXPECT_EQ(points[5].x, 20);
    EXPECT_EQ(points[5].z, 0.5);
    FreeBlock(points);
}

class GridImportTest : public SolidTest {
protected:
    // The import records its undo step in the global list, so the global is pointed at this
    // fixture's own list before a test runs.
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Within one process the tests take turns, and each removes the folder when it
        // ends.
        folder = std::filesystem::temp_directory_path() / ("grid-import-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the list is emptied while the global still
        // points at it and the base fixture with its drawing is still up.
        undo.ClearAll();
        gUndoList = nullptr;
        std::filesystem::remove_all(folder);
        SolidTest::TearDown();
    }
    // Writes the text into the test's folder and returns its name in the form the import takes.
    DrawingFileName Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        // Binary mode keeps the "\r\n" line ends exactly as given. The stream is a temporary that
        // closes at the end of this statement, so the file is complete before its name is
        // returned.
        std::ofstream(path, std::ios::binary) << text;
        return DrawingFileName::FromPath(std::u16string(path.u16string()).c_str());
    }
    // Counts the entities that are not erased. An undone entity may stay in the list with its
    // erased mark, so the length of the list would not tell whether the import was taken back.
    int Count() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->IsErased() ? 0 : 1;
        return n;
    }
    UndoList undo;
    std::filesystem::path folder;
};

TEST_F(GridImportTest, SixPointsGiveOneFittedPlainSurface) {
    ASSERT_EQ(ImportGridSurfaceFile(Write("six.dat", kSixPoints)), 1);
    ASSERT_EQ(Count(), 1);
    auto* surface = dynamic_cast<SurfaceEntity*>(drawing.head->entity);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->attributes.subtype, 225);
    // The same bytes are read a second time to get the input points, against which the fitted
    // surface is measured.
    std::FILE* file = FileOf(Bytes(kSixPoints, kSixPoints + sizeof(kSixPoints) - 1));
    int32_t rows = 0, columns = 0;
    Vec3* points = nullptr;
    ASSERT_EQ(ReadSurfacePointGrid(file, &rows, &columns, &points), 1);
    std::fclose(file);
    // The surface is fitted, so it need not pass through the points: each may lie up to 0.1 from
    // its nearest place on the surface.
    for (int i = 0; i < rows * columns; ++i) {
        Vec3 nearest;
        double u = 0, v = 0;
        int32_t face = -1;
        ASSERT_EQ(AcisPickEntity(surface, points[i], nearest, &u, &v, &face), 1);
        EXPECT_LT(std::hypot(nearest.x - points[i].x, nearest.y - points[i].y, nearest.z - points[i].z), 0.1)
            << "point " << i;
    }
    FreeBlock(points);
    // One undo group takes the import back.
    undo.Undo(1, 0);
    EXPECT_EQ(Count(), 0);
}

TEST_F(GridImportTest, WrongPointCountAddsNothingAndSaysWhy) {
    // The refusal shows a message box, so its answer has to be queued before the import is called.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ImportGridSurfaceFile(Write("seven.dat", std::string(kSixPoints) + "30 0 0\r\n")), 0);
    EXPECT_EQ(Count(), 0);
    const String& text = SYS_LastScriptedBox().text;
    // FindText gives a position, and 0 is a match at the very start, hence the comparison with >=
    // 0. The message has to name both sides of the mismatch: 7 points against 3 rows of 2.
    EXPECT_GE(text.FindText(u"7 points"), 0);
    EXPECT_GE(text.FindText(u"3 rows of 2"), 0);
}

TEST_F(GridImportTest, PointBeyondTheModelRangeAddsNothingAndNamesFileAndPoint) {
    // Finite but absurd, then as large as a double can be written: neither reaches the kernel.
    for (const char* far : {"1e300", "1e12", "-4.6e9"}) {
        SYS_ScriptBoxAnswer(SysButtonOk);
        // The far value is the z of the third point line, and the message counts points from one,
        // so it says "Point 3 ". The space after the digit keeps "Point 30" from matching.
        const std::string text = std::string("3 2\r\n0 0 0\r\n0 10 0.5\r\n10 0 ") + far +
                                 "\r\n10 10 1.5\r\n20 0 0\r\n20 10 0.5\r\n";
        EXPECT_EQ(ImportGridSurfaceFile(Write("far.dat", text)), 0) << far;
        EXPECT_EQ(Count(), 0) << far;
        const String& shown = SYS_LastScriptedBox().text;
        EXPECT_GE(shown.FindText(u"Point 3 "), 0) << far;
        EXPECT_GE(shown.FindText(u"far.dat"), 0) << far;
    }
    // A coordinate just inside the largest model size is read.
    std::FILE* file = std::fopen((folder / "near.dat").string().c_str(), "wb");
    ASSERT_TRUE(file);
    std::fputs("1 2\r\n0 0 4.5e9\r\n1 0 0\r\n", file);
    // Closing flushes the text to disk before the file is opened again for reading.
    std::fclose(file);
    file = std::fopen((folder / "near.dat").string().c_str(), "rb");
    int32_t rows = 0, columns = 0, failure = 0;
    Vec3* points = nullptr;
    // This goes through the reader alone, without the import. With -4.6e9 refused above and 4.5e9
    // accepted here, the limit is held between those two magnitudes. A single row of two points is
    // also enough for the reader.
    EXPECT_EQ(ReadSurfacePointGrid(file, &rows, &columns, &points, &failure), 1);
    std::fclose(file);
    EXPECT_EQ(failure, 0);
    FreeBlock(points);
}

TEST_F(GridImportTest, MissingFileAddsNothing) {
    // No test writes none.dat, so the import meets a name that is well formed but has no file
    // behind it.
    EXPECT_EQ(ImportGridSurfaceFile(DrawingFileName::FromPath((folder / "none.dat").u16string().c_str())), 0);
    EXPECT_EQ(Count(), 0);
}

} // namespace
