// The curve text-file importer: a file of every block kind with units, colour and layer, attribute
// values, the keyword rules, and bad input (an unopenable file, a short point line, a law whose numbers
// do not parse), each import one undo group.
#include "Curves/CurveTextFile.h"

#include "CurveFixture.h"
#include "Curves/BSplineEntity.h"
#include "Files/DrawingFileName.h"
#include "Foundation/StringTable.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The unit names come from the shipped texts: loaded for these tests, unloaded after them.
class StringsLoaded {
public:
    StringsLoaded() : loaded_(!gStringTable) {
        if (loaded_) {
            SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
            LoadStringTable();
        }
    }
    ~StringsLoaded() {
        if (loaded_)
            UnloadStringTable();
    }
    StringsLoaded(const StringsLoaded&) = delete;
    StringsLoaded& operator=(const StringsLoaded&) = delete;

private:
    bool loaded_;
};

class Import : public CurveFixture {
public:
    Import() : savedLayers_(gLayers), savedUndo_(gUndoList) {
        gLayers = &layers;
        gUndoList = &undo;
    }
    ~Import() {
        gLayers = savedLayers_;
        gUndoList = savedUndo_;
        fs::remove(path);
    }
    // Writes the text (lines ending in CR LF) and imports it.
    int16_t Run(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        return ImportCurveTextFile(DrawingFileName::FromPath(String(path.u16string().c_str()).Text()));
    }
    std::vector<DrawingEntity*> Entities() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (!node->entity->IsErased())
                out.push_back(node->entity);
        return out;
    }

    StringsLoaded strings;
    LayerTree layers{true};
    UndoList undo;
    fs::path path = fs::temp_directory_path() / ("curves-" + std::to_string(::getpid()) + ".spl");

private:
    LayerTree* savedLayers_;
    UndoList* savedUndo_;
};

bool Same(const RgbColor& a, const RgbColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

TEST(CurveTextFile, EveryBlockKindWithUnitsColourAndLayerInOneUndo) {
    Import import;
    const uint16_t before = import.layers.CountLayers(0xFF, true, -1);
    ASSERT_EQ(import.Run("//## units mm\r\n"
                         "//## color #FF8000\r\n"
                         "  //##layer=Parts\r\n"
                         "0 0 0\r\n"
                         "25.4 0 0\r\n"
                         "25.4 25.4 2.54 # a corner\r\n"
                         "\r\n"
                         "POLYLINE\r\n"
                         "0 0 0\r\n"
                         "254 0 0\r\n"
                         "NEWSPLINE\r\n"
                         "0 254 25.4\r\n"
                         "254 254\r\n"
                         "POINTS // markers\r\n"
                         "25.4 25.4 25.4\r\n"
                         "50.8 50.8 50.8\r\n"
                         "VECTORSPLINE\r\n"
                         "0 0 0\r\n"
                         "1 1 0\r\n"
                         "2 0 0\r\n"),
              1);
    const std::vector<DrawingEntity*> made = import.Entities();
    const std::vector<int> kinds = {17, 9, 9, 8, 8};
    ASSERT_EQ(made.size(), kinds.size());
    const uint16_t parts = import.layers.FindLayerByNameAny(String(u"Parts"), true, -1);
    ASSERT_NE(parts, kNoLayer);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->Kind(), kinds[i]) << i;
        RgbColor c;
        made[i]->GetColor(c);
        EXPECT_TRUE(Same(c, RgbColor{255, 128, 0})) << i;
        EXPECT_EQ(made[i]->GetLayer(), parts) << i;
    }
    auto* spline = static_cast<BSplineEntity*>(made[0]);
    ExpectPoint(spline->points[1], {1, 0, 0});
    ExpectPoint(spline->points[2], {1, 1, 0.1});
    // A line of two numbers keeps the z the line before it gave.
    ExpectPoint(made[2]->points[1], {10, 10, 1});
    ExpectPoint(made[4]->points[0], {2, 2, 2});

    EXPECT_EQ(import.undo.CountGroups(), 1);
    import.undo.Undo(1, 0);
    EXPECT_TRUE(import.Entities().empty());
    EXPECT_EQ(import.layers.CountLayers(0xFF, true, -1), before);
}

TEST(CurveTextFile, AttributeValues) {
    CurveFixture fixture;
    StringsLoaded strings;
    CurveTextReader reader(nullptr);
    struct ColourCase {
        const char16_t* value;
        bool parses;
        RgbColor color;
    } colours[] = {{u"#FF8000", true, {255, 128, 0}},
                   {u"rgb(10,20,30)", true, {10, 20, 30}},
                   {u"rgb[10 20 30]", true, {10, 20, 30}},
                   {u"rgb(266,20,30)", true, {10, 20, 30}},
                   {u"rgb(10,20)", false, {}},
                   {u"#FF80", false, {}},
                   {u"#GG8000", false, {}},
                   {u"no such colour", false, {}}};
    for (const ColourCase& c : colours) {
        RgbColor out{1, 2, 3};
        EXPECT_EQ(reader.ParseRgb(String(c.value), &out), c.parses) << String(c.value).Text()[0];
        EXPECT_TRUE(Same(out, c.parses ? c.color : RgbColor{1, 2, 3}));
    }

    struct LineCase {
        const char16_t* line;
        double scale;
        const char16_t* layer;
    } lines[] = {{u"//## scale 0", 1.0, u""},          {u"//##scale=2.5", 2.5, u""},
                 {u"//## scale nonsense", 1.0, u""},   {u"//## units inch", 1.0, u""},
                 {u"//## units cm", 1 / 2.54, u""},    {u"//## units furlongs", 1.0, u""},
                 {u"//## layer=Parts", 1.0, u"Parts"}, {u"//## layer = Parts", 1.0, u"= Parts"},
                 {u"//## LAYER", 1.0, u"LAYER"},       {u"// a comment", 1.0, u""}};
    for (const LineCase& c : lines) {
        CurveTextReader r(nullptr);
        EXPECT_EQ(r.ReadAttributeLine(String(c.line)), String(c.line).FindText(u"//##") == 0);
        EXPECT_NEAR(r.scale, c.scale, 1e-12) << String(c.line).Length();
        EXPECT_TRUE(r.layerName.EqualsWide(c.layer)) << String(c.line).Length();
    }
    // "color=" goes back to the current colour; "color" alone looks up a colour named "color".
    CurveTextReader r(nullptr);
    r.color = RgbColor{9, 9, 9};
    r.ReadAttributeLine(String(u"//## color"));
    EXPECT_TRUE(Same(r.color, RgbColor{9, 9, 9}));
    r.ReadAttributeLine(String(u"//## color="));
    EXPECT_TRUE(Same(r.color, RgbColor{0, 0, 0}));
    r.ReadAttributeLine(String(u"//## eof"));
    EXPECT_TRUE(r.eof);
}

TEST(CurveTextFile, KeywordsAndWhereTheImportEnds) {
    struct Case {
        const char* text;
        std::vector<int> kinds;
    } cases[] = {
        // A one-number line ends the import; the block so far is still made.
        {"0 0\r\n1 1\r\n2 0\r\n5\r\n3 3\r\n4 4\r\n", {17}},
        // "CURVE" in the middle of a line is no keyword, "LINE" only at its start.
        {"0 0\r\n1 1\r\nA CURVE\r\n3 3\r\n", {17}},
        {"LINE\r\n0 0\r\n1 1\r\nTHROUGHSPLINE here\r\n0 0\r\n1 1\r\n2 0\r\n", {9, 17}},
        {"0 0\r\n1 1\r\n//##eof\r\n2 2\r\n", {17}},
        // Too few points make nothing.
        {"0 0\r\nPOLYLINE\r\n1 1\r\nVECTORSPLINE\r\n0 0\r\n1 1\r\n2 2\r\n", {}},
        // A law whose numbers do not parse is skipped; a good one gives a curve.
        {"LAWSPLINE\r\nzero\r\n0 0\r\n1 1\r\n", {17}},
        {"LAWSPLINE\r\n0\r\n1\r\nvec(x,2*x,0)\r\n", {-1}},
    };
    for (const Case& c : cases) {
        Import import;
        ASSERT_EQ(import.Run(c.text), 1);
        std::vector<int> kinds;
        for (DrawingEntity* e : import.Entities())
            kinds.push_back(c.kinds == std::vector<int>{-1} ? -1 : e->Kind());
        EXPECT_EQ(kinds, c.kinds) << c.text;
    }
}

TEST(CurveTextFile, LineEndsAndOverlongLines) {
    // CR, LF and CR LF all end a line; a line of 2,047 bytes is one line, a longer one goes on as the
    // next (here a line that is no point, which ends the import).
    const std::string full(2046, 'x'), over(3000, 'x');
    struct Case {
        std::string text;
        int32_t points;
    } cases[] = {
        {"POLYLINE\r0 0\n1 1\r\n2 2\r3 3", 4},
        {"POLYLINE\n\n\r\r0 0\r\r\n1 1\n\r2 2\n", 3},
        {"POLYLINE\r\n0 0\r\n#" + full + "\r\n1 1\r\n2 2\r\n", 3},
        {"POLYLINE\r\n0 0\r\n1 1\r\n#" + over + "\r\n2 2\r\n", 2},
    };
    for (const Case& c : cases) {
        Import import;
        ASSERT_EQ(import.Run(c.text), 1);
        const std::vector<DrawingEntity*> made = import.Entities();
        ASSERT_EQ(made.size(), 1u) << c.text.substr(0, 40);
        EXPECT_EQ(made[0]->pointCount, c.points) << c.text.substr(0, 40);
    }
}

TEST(CurveTextFile, NumbersReadAlikeWithAndWithoutComments) {
    // Plain point lines and the same lines behind a comment give the same points.
    const std::string plain = "POINTS\r\n+1.5 -2e1 .5\r\n  3\t4 1e-1 9\r\n7 8e\r\n";
    const std::string commented = "POINTS\r\n+1.5 -2e1 .5 #\r\n  3\t4 1e-1 9 //\r\n7 8e #\r\n";
    const Vec3 expected[3] = {{1.5, -20, 0.5}, {3, 4, 0.1}, {7, 8, 0.1}};
    for (const std::string& text : {plain, commented}) {
        Import import;
        ASSERT_EQ(import.Run(text), 1);
        const std::vector<DrawingEntity*> made = import.Entities();
        ASSERT_EQ(made.size(), 3u) << text;
        for (int i = 0; i < 3; ++i)
            ExpectPoint(made[size_t(i)]->points[0], expected[i]);
    }
}

TEST(CurveTextFile, ToleranceLongBlocksAndAMissingFile) {
    Import import;
    std::string text = "THROUGHTOLERANCE\r\n# from the next line\r\n0.01\r\n";
    for (int i = 0; i < 5000; ++i)
        text += std::to_string(i * 0.01) + " " + std::to_string((i % 7) * 0.01) + " 0\r\n";
    ASSERT_EQ(import.Run(text), 1);
    const std::vector<DrawingEntity*> made = import.Entities();
    ASSERT_EQ(made.size(), 1u);
    auto* spline = static_cast<BSplineEntity*>(made[0]);
    EXPECT_EQ(spline->r7, 0.01);
    Vec3 end;
    spline->Evaluate(1, 1, &end, nullptr);
    EXPECT_NEAR(end.x, 49.99, 1e-6);

    Import missing;
    EXPECT_EQ(ImportCurveTextFile(DrawingFileName::FromPath(u"/nonexistent/folder/none.spl")), 0);
    EXPECT_TRUE(missing.Entities().empty());
    EXPECT_EQ(missing.undo.CountGroups(), 0);
}

TEST(CurveTextFile, NumbersReadExactlyAsTheCLibraryReadsThem) {
    std::vector<std::string> numbers = {"0",
                                        "-0",
                                        "5.",
                                        ".5",
                                        "+.25",
                                        "0.1",
                                        "-3.01299963",
                                        "0.0999902002",
                                        "5.e3",
                                        "1e22",
                                        "1e23",
                                        "7e-22",
                                        "7e-23",
                                        "9007199254740992",
                                        "9007199254740993",
                                        "1234567890123456789",
                                        "12345678901234567890123",
                                        "0.000000000000000000000000123",
                                        "1.7976931348623157e308",
                                        "4.9e-324",
                                        "2.2250738585072011e-308"};
    // Values as a file would print them, to 9 and to 17 significant digits.
    uint64_t state = 12345;
    for (int i = 0; i < 300; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double v = (double(state >> 11) / double(1ull << 53) - 0.5) * std::pow(10.0, i % 13 - 4);
        char text[40];
        std::snprintf(text, sizeof text, i % 2 ? "%.9g" : "%.17g", v);
        numbers.emplace_back(text);
    }
    std::string file = "POINTS\r\n";
    for (size_t i = 0; i + 1 < numbers.size(); ++i)
        file += numbers[i] + " " + numbers[i + 1] + " " + numbers[0] + "\r\n";
    Import import;
    ASSERT_EQ(import.Run(file), 1);
    const std::vector<DrawingEntity*> made = import.Entities();
    ASSERT_EQ(made.size(), numbers.size() - 1);
    for (size_t i = 0; i < made.size(); ++i) {
        const double x = std::strtod(numbers[i].c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&made[i]->points[0].x, &x, sizeof x), 0) << numbers[i];
    }
}

TEST(CurveTextFile, LongThroughSplinesBetweenOtherBlocksKeepFileOrderColourAndLayer) {
    // Long through splines are fitted while the file is read on; what the file says between them still
    // applies to each block as read.
    auto run = [](int first, int count) {
        std::string text;
        for (int i = first; i < first + count; ++i)
            text += std::to_string(0.1 * i) + " " + std::to_string(std::sin(0.1 * i)) + " 0\r\n";
        return text;
    };
    Import import;
    // A block takes the colour and layer in force where it ends.
    ASSERT_EQ(import.Run("//## color #FF0000\r\nTHROUGHSPLINE\r\n" + run(0, 300) +
                         "POLYLINE\r\n//## color #00FF00\r\n//## layer=Parts\r\n" + run(0, 3) +
                         "THROUGHSPLINE\r\n//## color #0000FF\r\n" + run(100, 400) +
                         "THROUGHSPLINE\r\n//## color #FFFF00\r\n" + run(50, 200) +
                         "LAWSPLINE\r\n0\r\n1\r\nvec(x,2*x,0)\r\nTHROUGHSPLINE\r\n" + run(7, 150)),
              1);
    const std::vector<DrawingEntity*> made = import.Entities();
    struct Expected {
        int kind;
        RgbColor color;
        bool parts;
        int first, count;
    } expected[] = {{17, {255, 0, 0}, false, 0, 300},  {9, {0, 255, 0}, true, 0, 3},
                    {17, {0, 0, 255}, true, 100, 400}, {17, {255, 255, 0}, true, 50, 200},
                    {0, {255, 255, 0}, true, 0, 0},    {17, {255, 255, 0}, true, 7, 150}};
    ASSERT_EQ(made.size(), std::size(expected));
    const uint16_t parts = import.layers.FindLayerByNameAny(String(u"Parts"), true, -1);
    for (size_t i = 0; i < made.size(); ++i) {
        const Expected& e = expected[i];
        if (e.kind > 0) {
            EXPECT_EQ(made[i]->Kind(), e.kind) << i;
        }
        RgbColor c;
        made[i]->GetColor(c);
        EXPECT_TRUE(Same(c, e.color)) << i;
        EXPECT_EQ(made[i]->GetLayer() == parts, e.parts) << i;
        if (e.kind != 17)
            continue;
        // The spline runs through its own block's points, end to end.
        auto* spline = static_cast<BSplineEntity*>(made[i]);
        Vec3 start, end;
        ASSERT_TRUE(spline->Evaluate(1, 0, &start, nullptr));
        ASSERT_TRUE(spline->Evaluate(1, 1, &end, nullptr));
        const int last = e.first + e.count - 1;
        ExpectPoint(start, {0.1 * e.first, std::sin(0.1 * e.first), 0}, 1e-5);
        ExpectPoint(end, {0.1 * last, std::sin(0.1 * last), 0}, 1e-5);
        // Its display points are those the spline makes again on its own.
        const std::vector<Vec3f> shown(spline->floatPoints, spline->floatPoints + spline->floatPointCount);
        spline->RegenGeometry(1, 0, 0);
        ASSERT_EQ(spline->floatPointCount, int32_t(shown.size())) << i;
        EXPECT_GT(shown.size(), 20u);
        EXPECT_EQ(std::memcmp(shown.data(), spline->floatPoints, shown.size() * sizeof(Vec3f)), 0) << i;
    }
    EXPECT_EQ(import.undo.CountGroups(), 1);
    import.undo.Undo(1, 0);
    EXPECT_TRUE(import.Entities().empty());
}

TEST(CurveTextFile, PointLinesOfAnyNumberLikeTextReadAsTheCLibraryReadsThem) {
    // Lines of signs, points, exponents, digits and blanks in any order: each line of two or three
    // numbers (as strtod takes them one after another) is a point, the first other line ends the import.
    const std::string alphabet = "0123456789.+-eE \t";
    uint64_t state = 99;
    auto next = [&](uint64_t n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % n;
    };
    for (int round = 0; round < 20; ++round) {
        std::string file = "POINTS\r\n";
        std::vector<Vec3> expected;
        bool ended = false;
        for (int line = 0; line < 200; ++line) {
            std::string text;
            const uint64_t length = next(30);
            for (uint64_t i = 0; i < length; ++i)
                text += next(3) ? alphabet[next(10)] : alphabet[next(alphabet.size())];
            file += text + "\r\n";
            if (ended)
                continue;
            double v[3] = {0, 0, expected.empty() ? 0 : expected.back().z};
            int n = 0;
            const char* p = text.c_str();
            while (n < 3) {
                char* end = nullptr;
                const double value = std::strtod(p, &end);
                if (end == p || !std::isfinite(value))
                    break;
                v[n++] = value;
                p = end;
            }
            if (n >= 2)
                expected.push_back({v[0], v[1], v[2]});
            else if (text.find_first_not_of(" \t") != std::string::npos)
                ended = true;
        }
        Import import;
        ASSERT_EQ(import.Run(file), 1);
        const std::vector<DrawingEntity*> made = import.Entities();
        ASSERT_EQ(made.size(), expected.size()) << round;
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(std::memcmp(&made[i]->points[0], &expected[i], sizeof(Vec3)), 0) << round << " " << i;
    }
}

// Curves no arithmetic can make (a coordinate beyond the largest model, one that a fit squares past the
// range of a double, all points on one) are left out with one box that names the file and the curve;
// the curves around them are made.
TEST(CurveTextFile, CurvesBeyondTheModelRangeOrOfOnePointAreLeftOutAndNamed) {
    struct Case {
        const char* text;
        const char16_t* named; // in the box
    };
    const Case cases[] = {
        {"0 0\r\n1 2e154\r\n2 0\r\n", u"point 2 is not finite or lies farther"},
        {"0 0 0\r\n1 1 1e300\r\n", u"point 2 is not finite or lies farther"},
        {"//## scale 1e5\r\n0 0\r\n1 1e5\r\n", u"point 2 is not finite or lies farther"},
        {"VECTORSPLINE\r\n0 0\r\n1 1\r\n2 0\r\n3 7e13\r\n", u"(VECTORSPLINE)"},
        {"POLYLINE\r\n5 5 5\r\n5 5 5\r\n5 5 5.0000001\r\n", u"all its points coincide"},
    };
    for (const Case& c : cases) {
        Import import;
        SYS_ScriptBoxAnswer(SysButtonOk);
        ASSERT_EQ(import.Run(std::string("LINE\r\n0 0\r\n1 0\r\nCURVE\r\n") + c.text), 1) << c.text;
        SYS_EndScriptedAnswers();
        // The line before the bad curve is made, the bad curve is not.
        ASSERT_EQ(import.Entities().size(), 1u) << c.text;
        EXPECT_EQ(import.Entities()[0]->Kind(), 9) << c.text;
        const String& shown = SYS_LastScriptedBox().text;
        EXPECT_GE(shown.FindText(u"Curve block 2 "), 0) << c.text;
        EXPECT_GE(shown.FindText(import.path.filename().u16string().c_str()), 0) << c.text;
        EXPECT_GE(shown.FindText(c.named), 0) << c.text;
    }
}

TEST(CurveTextFile, ManyCurvesLeftOutAreToldInOneBox) {
    Import import;
    SYS_ScriptBoxAnswer(SysButtonOk);
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "CURVE\r\n0 0\r\n1 1e300\r\n";
    ASSERT_EQ(import.Run(text), 1);
    SYS_EndScriptedAnswers();
    EXPECT_TRUE(import.Entities().empty());
    EXPECT_GE(SYS_LastScriptedBox().text.FindText(u"49 more curve blocks"), 0);
}
