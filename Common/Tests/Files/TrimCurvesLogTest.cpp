// The trim-curve IGES file: the file a trimmed plane writes, byte for byte; the number and line rules of
// the parameter section; one-curve loops and the preferred representation; the file as the geometry
// engine's own IGES reader takes it; and the writes that must fail.
#include "Files/TrimCurvesLog.h"

#include "TrimLogPlane.h"

#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Exchange/XdeModels.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so a comparison with it fails
// by content.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The directory entries' types, in order (every other D line).
std::vector<int> DirectoryTypes(const std::vector<std::string>& lines) {
    std::vector<int> types;
    // IGES gives each entity two directory lines that both begin with its type; the flag takes the
    // first of each pair so that no type is counted twice. Column 73 holds the section letter.
    bool first = true;
    for (const std::string& line : lines)
        if (line.size() == 80 && line[72] == 'D') {
            if (first)
                types.push_back(std::stoi(line.substr(0, 8)));
            first = !first;
        }
    return types;
}

// The parameters of the entity whose directory entry is the number, joined.
std::string ParametersOf(const std::vector<std::string>& lines, int entry) {
    // Columns 65 to 72 of a parameter line point back to the entity's directory entry, and the
    // columns before them hold data. Dropping the blanks takes away number padding and line fill,
    // so that the result compares with a short string.
    std::string text;
    for (const std::string& line : lines)
        if (line.size() == 80 && line[72] == 'P' && std::stoi(line.substr(64, 8)) == entry)
            text += line.substr(0, 64);
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The plane, freed at the end.
struct PlaneGrid {
    SurfacePointGrid grid;
    PlaneGrid() { FillTrimLogPlane(grid); }
    ~PlaneGrid() { grid.Free(); }
};

// The four sides of the square from (low, low) to (high, high) in z = 0, end to start.
struct Square {
    std::vector<std::unique_ptr<LineEntity>> sides;
    // Bare pointers into sides, which owns the lines; the square must outlive each write that gets
    // its list.
    DynArray list;
    Square(double low, double high) {
        const Vec3 corners[4] = {{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}};
        for (int i = 0; i < 4; ++i) {
            sides.push_back(std::make_unique<LineEntity>(corners[i], corners[(i + 1) % 4]));
            list.Append(sides.back().get());
        }
    }
};

class TrimCurvesLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        // The globals point at the fixture's own objects while a test runs; TearDown puts the
        // saved ones back before those members are destroyed.
        savedDrawing_ = gDrawing, savedState_ = gAppState;
        gAppState = &state_;
        gDrawing = &drawing_;
        ASSERT_EQ(AcisStartModeller(), 1);
        dir_ = fs::temp_directory_path() / ("trimcurveslog-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // The writer puts its trim.log into base folder 5, so the override brings it to where
        // Log() looks.
        SYS_OverrideBaseFolder(5, (dir_.u16string() + u"/").c_str());
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // The surface and the drawing go before the modeller stops, because a surface carries a
        // body that the modeller made.
        delete surface_;
        drawing_.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        gDrawing = savedDrawing_, gAppState = savedState_;
        UnloadStringTable();
        SYS_OverrideBaseFolder(5, nullptr);
        SYS_OverrideBaseFolder(0, nullptr);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path Log() const { return dir_ / "trim.log"; }

    AppState state_;
    EntityList drawing_;
    EntityList* savedDrawing_ = nullptr;
    AppState* savedState_ = nullptr;
    fs::path dir_;
    SurfaceEntity* surface_ = nullptr;
};

TEST_F(TrimCurvesLogTest, ATrimmedPlaneWritesTheHandWrittenFileAndComesBackAsOneSurface) {
    PlaneGrid plane;
    // The plane maps a parameter u to 10 u, so the square 0.25 to 0.75 in parameters is the square
    // 2.5 to 7.5 in space. Its area is 5 x 5 = 25, against 100 for the untrimmed plane.
    Square parameters(0.25, 0.75), model(2.5, 7.5);
    ASSERT_EQ(WriteTrimCurvesLog(&plane.grid, &parameters.list, &model.list, &surface_, 1), 1);
    ASSERT_NE(surface_, nullptr);
    EXPECT_EQ(surface_->Kind(), kSurfaceKind);
    double area = 0;
    ASSERT_EQ(AcisGetEntityArea(surface_, &area), 1);
    EXPECT_NEAR(area, 25.0, 1e-6) << "the surface came back trimmed to the square";
    const std::string written = FileText(Log());
    EXPECT_EQ(written, FileText(MORVELTA_TEST_DATA "/Files/trim-square.log"));
    const std::vector<std::string> lines = Lines(written);
    // In IGES terms: the surface (128), four parameter-space curves (126) and their composite
    // (102), the same again for model space, the curve on the surface (142) and the trimmed
    // surface (144).
    EXPECT_EQ(DirectoryTypes(lines),
              (std::vector<int>{128, 126, 126, 126, 126, 102, 126, 126, 126, 126, 102, 142, 144}));
    // The terminate record counts directory lines: 13 entities x 2 = 26.
    EXPECT_EQ(lines.back().substr(16, 8), "D     26");

    std::vector<xde::FaceSummary> faces;
    ASSERT_TRUE(xde::ReadIgesFaces(Log().string(), &faces));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].outerEdges, 4);
    EXPECT_NEAR(faces[0].area, 25.0, 1e-6);
}

TEST_F(TrimCurvesLogTest, RealsAreWrittenByTheirThreeRules) {
    struct Case {
        double value;
        const char* text;
    };
    // 1 and 0 get short forms. Other values take 15 columns with 8 decimals, so 0.5 is led by five
    // blanks; 1234567.125 needs 16 and goes out unpadded, not cut.
    for (const Case& c : {Case{1, "1.0,"}, Case{0, "0.0,"}, Case{0.5, "     0.50000000,"},
                          Case{-2.25, "    -2.25000000,"}, Case{1234567.125, "1234567.12500000,"}})
        EXPECT_EQ(FormatIgesReal(c.value), c.text) << c.value;
}

TEST_F(TrimCurvesLogTest, ParameterLinesHoldWholeTokensOfAtMost62Characters) {
    std::vector<std::string> tokens{"126,"};
    // Token lengths of 4, 48 and 2 make the lines fill unevenly. The first five tokens add up to 4
    // + 4 + 48 + 2 + 4 = 62, exactly the limit.
    for (int i = 0; i < 40; ++i)
        tokens.push_back(i % 3 == 0   ? "1.0,"
                         : i % 3 == 1 ? "     0.50000000,     0.25000000,     0.12500000,"
                                      : "7,");
    tokens.push_back("     1.00000000;");
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // In and out: the number of the next parameter line, moved on by the lines written, so that
    // the next entity can carry on the count.
    int32_t sequence = 5;
    const int32_t count = WriteIgesParameterLines(file, tokens, 17, &sequence);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += char(c);
    std::fclose(file);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(int(lines.size()), count);
    EXPECT_EQ(sequence, 5 + count);
    std::string joined, expected;
    for (const std::string& token : tokens)
        expected += token;
    size_t next = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        ASSERT_EQ(line.size(), 80u) << line;
        char tail[32];
        std::snprintf(tail, sizeof tail, "%8dP%7d", 17, int(5 + i));
        EXPECT_EQ(line.substr(64), tail);
        const std::string body = line.substr(0, 64);
        const size_t end = body.find_last_not_of(' ') + 1;
        EXPECT_LE(end, 62u) << line;
        // A line ends where a token ends: its text is the next whole tokens.
        std::string run;
        // Takes whole tokens until the line's length is reached. Had a token been split, run would
        // come out longer than the line and the comparison would fail.
        while (next < tokens.size() && run.size() < end)
            run += tokens[next++];
        EXPECT_EQ(body.substr(0, end), run) << line;
        joined += body.substr(0, end);
    }
    // Catches tokens lost after the last line, which the loop above would not notice.
    EXPECT_EQ(joined, expected);
}

TEST_F(TrimCurvesLogTest, AOneCurveLoopIsItsOwnReferenceAndThePreferenceEndsEachCurveOnSurface) {
    PlaneGrid plane;
    CircleEntity parameter(Vec3{0.5, 0.5, 0}, 0.25, Vec3{0, 0, 1}), model(Vec3{5, 5, 0}, 2.5, Vec3{0, 0, 1});
    DynArray a, b;
    a.Append(&parameter);
    b.Append(&model);
    for (int16_t preference : {1, 0}) {
        ASSERT_EQ(WriteTrimCurvesLog(&plane.grid, &a, &b, nullptr, preference), 1);
        const std::vector<std::string> lines = Lines(FileText(Log()));
        // One curve needs no composite (102), so the 142 names the curves directly. Entries have
        // odd numbers, as each takes two lines: surface 1, curves 3 and 5, curve on the surface 7,
        // trimmed surface 9.
        EXPECT_EQ(DirectoryTypes(lines), (std::vector<int>{128, 126, 126, 142, 144}));
        // The last parameter is the preferred representation: 1 for the parameter-space curve, 2
        // for the model-space one. The argument 0 gives 2.
        EXPECT_EQ(ParametersOf(lines, 7), preference ? "142,1,1,3,5,1;" : "142,1,1,3,5,2;");
        EXPECT_EQ(ParametersOf(lines, 9), "144,1,1,0,7;");
    }
}

// Each boundary is a curve on the surface, with no model-space curve when there is none; what a reader
// makes of such a file is the reader's business.
TEST_F(TrimCurvesLogTest, LoopsWithoutModelCurvesStillGetTheirCurvesOnTheSurface) {
    PlaneGrid plane;
    Square parameters(0.25, 0.75);
    ASSERT_EQ(WriteTrimCurvesLog(&plane.grid, &parameters.list, nullptr, nullptr, 1), 1);
    const std::vector<std::string> lines = Lines(FileText(Log()));
    EXPECT_EQ(DirectoryTypes(lines), (std::vector<int>{128, 126, 126, 126, 126, 102, 142, 144}));
    // Entry 11 is the composite of the four curves at 3, 5, 7 and 9; the 0 after it stands for the
    // absent model-space curve.
    EXPECT_EQ(ParametersOf(lines, 13), "142,1,1,11,0,1;");
    EXPECT_EQ(ParametersOf(lines, 15), "144,1,1,0,13;");
    EXPECT_EQ(FileText(Log()).find("xxxxxxxx"), std::string::npos);
}

TEST_F(TrimCurvesLogTest, WritesThatCannotBeCompletedGiveNoSurface) {
    PlaneGrid plane;
    Square parameters(0.25, 0.75), model(2.5, 7.5);
    // A curve that gives no B-spline would leave its entry's placeholders in the file.
    LineEntity point(Vec3{1, 1, 0}, Vec3{1, 1, 0});
    DynArray degenerate;
    degenerate.Append(&point);
    // A non-null start value makes the null check below prove that the writer cleared the pointer
    // itself. TearDown deletes whatever surface_ holds, so null is needed there too.
    surface_ = reinterpret_cast<SurfaceEntity*>(1);
    EXPECT_EQ(WriteTrimCurvesLog(&plane.grid, &degenerate, &degenerate, &surface_, 1), 0);
    EXPECT_EQ(surface_, nullptr);
    EXPECT_NE(FileText(Log()).find("xxxxxxxx"), std::string::npos);

    SYS_OverrideBaseFolder(5, (dir_.u16string() + u"/missing/").c_str());
    surface_ = reinterpret_cast<SurfaceEntity*>(1);
    EXPECT_EQ(WriteTrimCurvesLog(&plane.grid, &parameters.list, &model.list, &surface_, 1), 0);
    EXPECT_EQ(surface_, nullptr);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

} // namespace
