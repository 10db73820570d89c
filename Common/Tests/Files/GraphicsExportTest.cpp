// The graphics exports of the window's view: EPS rendered by Ghostscript, whose bbox device must find
// every mark inside the declared box, with the coordinates of a known line and circle read back off the
// file as numbers; unwritable targets refused with one message.
#include "Files/EpsOutput.h"
#include "Files/MeshTranslators.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/TextEntity.h"
#include "Files/DrawingFileName.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include "CgmElements.h"
#include "DxfAnnotations.h"
#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CGM octets and line ends exactly as written. A file that cannot be opened
// gives an empty string rather than an error, so a test that depends on the content must check for
// it.
std::string GraphicsFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 86400 * 365 = 31,536,000 seconds after the epoch, which is midnight UTC on 1 January 1971, a
// Friday. The date strings the EPS, CGM and Illustrator tests search for are this moment, so
// changing it means changing them too.
time_t FixedGraphicsClock() {
    return 86400 * 365;
}

// Fixture shared by all the export tests. Each test gets its own folder, a fixed clock and helpers
// that put regenerated entities into the drawing's list, from which the exporters then read.
class GraphicsExportTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        options.StaticMode = 1;
        // The clock is a global hook, so TearDown must set it back to null; otherwise later tests
        // in the same process would go on seeing the fixed date.
        gGraphicsExportClock = FixedGraphicsClock;
        // The process id and the test name together keep the folders apart when several test
        // processes run at once, and stop one test from reading a file left by another.
        dir_ = fs::temp_directory_path() / ("graphicsexport-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Called here as well as in the tests themselves, because a failed ASSERT leaves a test
        // early and would otherwise leave the scripted message boxes switched on for the next one.
        SYS_EndScriptedAnswers();
        gGraphicsExportClock = nullptr;
        list.Clear(true);
        // With an error code, a failing removal is ignored instead of throwing out of TearDown and
        // skipping the base class's own clean-up below.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    // Widens the path one byte to one UTF-16 unit, which is right for ASCII only. The folder and
    // file names used in these tests keep to that.
    DrawingFileName File(const fs::path& path) const {
        const std::string text = path.string();
        return DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str());
    }
    // Counts every node of the list, erased entities included, whereas AiEntities leaves those
    // out. The tests compare the count before and after a refused export, or expect zero after an
    // import that must add nothing.
    int EntityCount() const {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            ++n;
        return n;
    }
    // Returns the pointer it was given, in its own type, so that a caller can create, add and go
    // on configuring an entity in one expression. The tests do not delete what they add; they
    // empty the list instead.
    template <typename T>
    T* Add(T* entity) {
        list.AddEntity(entity);
        return entity;
    }
    LineEntity* AddSegment(const Vec3& a, const Vec3& b) {
        auto* line = Add(new LineEntity(a, b));
        line->Regenerate();
        return line;
    }
    CircleEntity* AddCircle(const Vec3& centre, double radius, const Vec3& normal = Vec3{0, 0, 1}) {
        auto* circle = Add(new CircleEntity(centre, radius, normal));
        circle->Regenerate();
        return circle;
    }
    // Subtype, points and fill are all set before Regenerate, and the polygon joins the list last,
    // already complete. Corners are given once each, without repeating the first: three for a
    // triangle. The tests use fill 1 for solid colour and higher numbers for patterns.
    PolygonEntity* AddFilledPolygon(const std::vector<Vec3>& corners, uint8_t fill, const RgbColor& colour) {
        auto* polygon = new PolygonEntity;
        polygon->attributes.subtype = kPolygonArbitrary;
        polygon->SetPoints(corners.data(), int32_t(corners.size()));
        polygon->fillPattern = fill;
        polygon->fillColor = colour;
        polygon->Regenerate();
        return Add(polygon);
    }
    TextEntity* AddText(const Vec3& at, const char16_t* text, double height) {
        auto* entity = Add(new TextEntity(at, text));
        entity->SetHeight(height, true);
        entity->Regenerate();
        return entity;
    }
    // A drawing of a line, a full circle, a filled and a pattern-7 polygon and a text.
    void AddKnownDrawing() {
        // The tests find these shapes by their relative positions: the circle's centre (100, 100)
        // lies 80 right of and 80 above the line's start (20, 20), and the line is 100 long.
        // Moving either shape breaks the EPS and CGM checks that use these distances.
        AddSegment({20, 20, 0}, {120, 20, 0});
        AddCircle({100, 100, 0}, 30);
        AddFilledPolygon({{130, 130, 0}, {170, 130, 0}, {170, 170, 0}}, 1, RgbColor{200, 0, 0});
        AddFilledPolygon({{30, 130, 0}, {70, 130, 0}, {70, 170, 0}, {30, 170, 0}}, 7, RgbColor{0, 0, 0});
        // The parentheses are there on purpose: they delimit strings in PostScript, so the EPS
        // must escape them, while the CGM must carry them unchanged.
        AddText({40, 60, 0}, u"a(b)c", 12);
    }
    std::string ExportEps(const std::string& name) {
        const fs::path path = dir_ / name;
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void. After a failure the caller goes on with whatever the file holds, perhaps
        // nothing.
        EXPECT_EQ(ExportEpsFile(File(path)), 1);
        return GraphicsFileBytes(path);
    }

    std::vector<CgmElementRead> ExportCgm(const std::string& name) {
        const fs::path path = dir_ / name;
        EXPECT_EQ(ExportCgmFile(File(path), 2), 1);
        const std::string bytes = GraphicsFileBytes(path);
        return CgmElements(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }

    fs::path dir_;
};

// Picks out elements by CGM class and id, keeping file order. The tests use class 4 for drawn
// shapes (1 polyline, 4 text, 7 polygon, 12 circle), class 5 for attributes (4 line colour, 23
// fill colour), 1/2 for the metafile description and 2/6 for the VDC extent.
std::vector<CgmElementRead> CgmOf(const std::vector<CgmElementRead>& elements, int elementClass, int id) {
    std::vector<CgmElementRead> out;
    for (const CgmElementRead& e : elements)
        if (e.elementClass == elementClass && e.id == id)
            out.push_back(e);
    return out;
}

// A TEXT element's string: after x, y and the final flag, the one-octet count of a short string.
std::string CgmTextString(const CgmElementRead& e) {
    // x, y and the flag take two octets each, so the count sits at index 6 and the text starts at
    // 7. For "a(b)c" the count is 5 and at least 12 octets are needed. The size is tested first so
    // that index 6 exists, and a count of 255 is refused because it announces the long string
    // form.
    if (e.parameters.size() < 7 || e.parameters[6] == 255 || e.parameters.size() < 7u + e.parameters[6])
        return "<no short string>";
    return std::string(e.parameters.begin() + 7, e.parameters.begin() + 7 + e.parameters[6]);
}

// Joins each pair of octets into one 16-bit value, so a two-point polyline gives four numbers: x0,
// y0, x1, y1. A single octet left at the end is dropped.
std::vector<int> CgmWords(const CgmElementRead& e) {
    std::vector<int> out;
    for (size_t i = 0; i + 1 < e.parameters.size(); i += 2)
        out.push_back(CgmWordAt(e.parameters, i));
    return out;
}

// Every number of the lines that end with the operator, in file order.
std::vector<std::vector<double>> OperandsOf(const std::string& text, const std::string& op) {
    std::vector<std::vector<double>> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;)
            parts.push_back(w);
        // An operator counts only as the last word of its line. Blank lines, and lines where it is
        // followed by something else, are skipped.
        if (parts.empty() || parts.back() != op)
            continue;
        std::vector<double> numbers;
        // atof turns a word that is no number into 0 instead of failing, so a line with extra
        // words gives extra entries. That is why the tests check the size of an operand list
        // before they index into it.
        for (size_t i = 0; i + 1 < parts.size(); ++i)
            numbers.push_back(std::atof(parts[i].c_str()));
        out.push_back(numbers);
    }
    return out;
}

// The flag tells a box that was never found from one whose corners really are zero.
struct GsBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool found = false;
};

// The box of the marks that Ghostscript's bbox device finds on the page.
GsBox GsInkBox(const fs::path& eps) {
    // The bbox device reports on standard error, hence the redirection; without it the output
    // would hold no box to match.
    const std::string out =
        ToolOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + eps.string() + "' 2>&1");
    GsBox box;
    std::smatch m;
    // Reads the high-resolution line instead of the rounded one, so that the comparison with the
    // declared box is made on fractions of a point.
    const std::regex hires("%%HiResBoundingBox: ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)");
    if (std::regex_search(out, m, hires)) {
        box = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), true};
    }
    return box;
}

GsBox DeclaredBox(const std::string& text) {
    GsBox box;
    std::smatch m;
    // The two spaces after the colon and the whole-number coordinates are part of what is being
    // tested. A header in another layout does not match and leaves the box unfound.
    const std::regex declared("%%BoundingBox:  ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+)\n");
    if (std::regex_search(text, m, declared))
        box = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), true};
    return box;
}

// The number of pixels of the PNG that Ghostscript renders with the EPS crop that are not white.
long GsInkPixels(const fs::path& eps, const fs::path& png) {
    // At 72 dots per inch one pixel is one point, and the EPS crop limits the page to the declared
    // box, so marks outside that box would not be counted.
    ToolOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -dEPSCrop -sDEVICE=pnggray -r72 -sOutputFile='" +
               png.string() + "' '" + eps.string() + "' 2>&1");
    // Counts grey values below 128, so only dark pixels score and pale tints or soft edges do not.
    // Python's isolated mode keeps the environment and the user's own modules from influencing the
    // count.
    const std::string counted = ToolOutput("/usr/bin/python3 -I -c \"import sys; from PIL import Image; "
                                           "im = Image.open(sys.argv[1]).convert('L'); "
                                           "print(sum(1 for v in im.getdata() if v < 128))\" '" +
                                           png.string() + "' 2>/dev/null");
    // Error output is discarded, so a failure in Python or in reading the image shows up as empty
    // output. It becomes -1, which can't pass a check for more than some number of pixels.
    return counted.empty() ? -1 : std::atol(counted.c_str());
}

} // namespace

TEST_F(GraphicsExportTest, EpsOfAKnownDrawingRendersInsideItsBoxWithTheLineAndCircleWhereTheyLie) {
    AddKnownDrawing();
    const std::string eps = ExportEps("known.eps");
    ASSERT_FALSE(eps.empty());
    // rfind with position 0 can match only at the very start, which makes this a "begins with"
    // test: the signature must be the first bytes of the file.
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
    EXPECT_NE(eps.find("%%BeginProlog\n%%EndProlog\n"), std::string::npos);
    EXPECT_NE(eps.find("%%CreationDate: Fri Jan  1 "), std::string::npos) << "the injected clock's date";
    EXPECT_NE(eps.find("(a\\(b\\)c) show\n"), std::string::npos);
    // PostScript works out the last operand itself: 300 / 32 = 9.375, then 72 / 9.375 = 7.68. The
    // test compares the text, so an exporter that wrote the result directly would fail.
    EXPECT_NE(eps.find("pat7 8 1 72 300 32 div div setpattern\nfill\n"), std::string::npos);
    // The red component 200 becomes 200 / 255 = 0.784 at three decimals.
    EXPECT_NE(eps.find("0.784 0.000 0.000 setrgbcolor\nfill\n"), std::string::npos);

    // The line: 100 pixels long at one pixel a unit, level; the full circle one arc of radius 30 whose
    // centre lies 80 right and 80 above the line's start.
    const auto moves = OperandsOf(eps, "moveto");
    const auto lines = OperandsOf(eps, "lineto");
    const auto arcs = OperandsOf(eps, "arc");
    // These two must be fatal: the lines below index the first arc and its five operands, which
    // are centre x, centre y, radius, start angle and end angle.
    ASSERT_EQ(arcs.size(), 1u);
    ASSERT_EQ(arcs[0].size(), 5u);
    EXPECT_NEAR(arcs[0][2], 30, 1.0);
    EXPECT_EQ(arcs[0][3], 0);
    EXPECT_EQ(arcs[0][4], 360);
    bool lineFound = false;
    // Tries every moveto with every lineto, because other outlines are in the file as well. Only
    // differences are compared, so the test needs no knowledge of where the exporter puts the
    // page's origin: from a start at (x, y) the line must end at (x + 100, y) and the arc's centre
    // be at (x + 80, y + 80).
    for (const auto& m : moves)
        for (const auto& l : lines)
            if (m.size() == 2 && l.size() == 2 && std::fabs(l[0] - m[0] - 100) < 1e-3 &&
                std::fabs(l[1] - m[1]) < 1e-3 && std::fabs(arcs[0][0] - m[0] - 80) < 1e-3 &&
                std::fabs(arcs[0][1] - m[1] - 80) < 1e-3)
                lineFound = true;
    EXPECT_TRUE(lineFound) << eps.substr(eps.find("4 setmiterlimit"));

    const GsBox declared = DeclaredBox(eps);
    ASSERT_TRUE(declared.found);
    const GsBox ink = GsInkBox(dir_ / "known.eps");
    ASSERT_TRUE(ink.found) << "Ghostscript's bbox device found no marks";
    // The marks must lie within the declared box on all four sides, since a program that places
    // the EPS may clip to that box.
    EXPECT_GE(ink.x0, declared.x0);
    EXPECT_GE(ink.y0, declared.y0);
    EXPECT_LE(ink.x1, declared.x1);
    EXPECT_LE(ink.y1, declared.y1);
    // A low bar that only shows the page isn't blank; the positions have been checked above.
    EXPECT_GT(GsInkPixels(dir_ / "known.eps", dir_ / "known.png"), 100);
}

TEST_F(GraphicsExportTest, EveryEpsExportCarriesThePatternsAndAnEmptyDrawingAnEmptyPage) {
    // This export must come before anything is added, as it checks that an empty list draws no
    // path yet still gives a complete page.
    const std::string empty = ExportEps("empty.eps");
    EXPECT_EQ(empty.find("newpath"), std::string::npos) << empty.substr(empty.find("4 setmiterlimit"));
    EXPECT_NE(empty.find("showpage\n%%EOF\n"), std::string::npos);
    AddKnownDrawing();
    // The prologue defines no pattern 45. The expected result is a plain fill in the polygon's own
    // blue, with no reference to an undefined name.
    AddFilledPolygon({{130, 30, 0}, {170, 30, 0}, {170, 70, 0}}, 45, RgbColor{0, 0, 255});
    // Two exports in a row, because a prologue written only the first time in a process would pass
    // with one file and leave the second without its patterns.
    for (const char* name : {"first.eps", "second.eps"}) {
        const std::string eps = ExportEps(name);
        EXPECT_NE(eps.find("/setpattern\n { setpatterndict begin"), std::string::npos) << name;
        EXPECT_NE(eps.find("/pat7  <eeddbb77eeddbb77> def\n"), std::string::npos) << name;
        EXPECT_NE(eps.find("/pat39 <0000000000000000> def\n"), std::string::npos) << name;
        EXPECT_NE(eps.find("pat7 8 1 72 300 32 div div setpattern"), std::string::npos) << name;
        EXPECT_EQ(eps.find("pat45"), std::string::npos) << "a pattern the prologue does not define";
        EXPECT_NE(eps.find("0.000 0.000 1.000 setrgbcolor\nfill\n"), std::string::npos) << name;
    }
    // Ghostscript renders the page, the undefined pattern's polygon included, without an error.
    const std::string log = ToolOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" +
                                       (dir_ / "second.eps").string() + "' 2>&1");
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

TEST_F(GraphicsExportTest, AShadedBoxGoesOutAsFilledTrianglesInsideTheBox) {
    // The modeller has to be running before any kernel call, such as making the cuboid below.
    ASSERT_EQ(AcisStartModeller(), 1);
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(60, 40, 20, box).ok());
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(100, 100, 0))).ok());
    auto* solid = new SolidEntity;
    AcisAttachBody(solid, box, 1);
    solid->attributes.subtype = 16;
    solid->Regenerate();
    solid->SetColor(RgbColor{0, 160, 0});
    list.AddEntity(solid);
    // Replaces the mode 1 that SetUp chose. It has to be in place before the export, which is
    // expected to write filled triangles under it.
    options.StaticMode = 3;
    const std::string eps = ExportEps("shaded.eps");
    // The order matters: the solid leaves the list while the modeller still runs, and only then
    // are the modeller and its delta state taken down. Doing this before the checks means that a
    // failed one can't leave the modeller running.
    list.Clear(true);
    AcisStopModeller();
    DeleteKernelDeltaState();
    size_t triangles = 0;
    // Each triangle ends in "fill stroke", so counting that text counts triangles. Searching again
    // from one past the last hit keeps the loop moving forward.
    for (size_t at = eps.find("fill stroke\n"); at != std::string::npos;
         at = eps.find("fill stroke\n", at + 1))
        ++triangles;
    // A rectangular face needs two triangles, so fewer would mean that even the top face was
    // incomplete.
    EXPECT_GE(triangles, 2u) << "the face towards the viewer, at least";
    const GsBox declared = DeclaredBox(eps);
    const GsBox ink = GsInkBox(dir_ / "shaded.eps");
    ASSERT_TRUE(ink.found);
    EXPECT_GE(ink.x0, declared.x0);
    EXPECT_GE(ink.y0, declared.y0);
    EXPECT_LE(ink.x1, declared.x1);
    EXPECT_LE(ink.y1, declared.y1);
    // The box spans 60 by 40 pixels seen from above.
    EXPECT_NEAR(ink.x1 - ink.x0, 60, 2);
    // The triangles are stroked as well as filled, so the ink may reach slightly past the
    // geometry; the tolerance of 2 allows for that.
    EXPECT_NEAR(ink.y1 - ink.y0, 40, 2);
}

TEST_F(GraphicsExportTest, EpsFontNamesByFaceAndStyle) {
    // The rows show the style as bits: 1 bold, 2 italic, 3 both. They also show that the slanted
    // form is called Oblique for Helvetica but Italic for Times, and that a face without a
    // counterpart, here Wingdings, falls back to Helvetica.
    const struct {
        const char* face;
        int style;
        const char* base;
    } cases[] = {{"Arial", 3, "Helvetica-BoldOblique"},
                 {"Wingdings", 0, "Helvetica"},
                 {"Times New Roman", 2, "Times-Italic"},
                 {"Courier New", 1, "Courier-Bold"},
                 {"Symbol", 0, "Symbol"}};
    for (const auto& c : cases)
        EXPECT_STREQ(EpsFontName(c.face, c.style), c.base) << c.face;
}

TEST_F(GraphicsExportTest, AnObliqueCircleIsNoArcButItsPolyline) {
    // The normal (1, 0, 1) tilts the circle by 45 degrees, so from above it is an ellipse with
    // half-axes of 30 and about 21.2 (30 times cos 45°). A circular arc operator can't describe
    // that, so line segments must.
    AddCircle({100, 100, 0}, 30, Vec3{1, 0, 1});
    const std::string eps = ExportEps("oblique.eps");
    EXPECT_TRUE(OperandsOf(eps, "arc").empty());
    EXPECT_GT(OperandsOf(eps, "lineto").size(), 8u);
}

TEST_F(GraphicsExportTest, AnUnwritableTargetGivesOneMessageAndLeavesTheDrawing) {
    AddKnownDrawing();
    const int before = EntityCount();
    // One answer: a second box would stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The folder is never created, so opening the file fails whatever rights the test runs with.
    EXPECT_EQ(ExportEpsFile(File(dir_ / "no-such-folder" / "x.eps")), 0);
    // The text of the box is read before the scripted answers are ended. It must give both the
    // reason and the path, so the user knows which file was refused.
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("could not be written"), std::string::npos);
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("no-such-folder/x.eps"), std::string::npos);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(EntityCount(), before);
    // A refused export must leave neither an open file nor the EPS output flag behind, or later
    // drawing could still be treated as an export.
    EXPECT_FALSE(gEpsFile);
    EXPECT_FALSE(state.epsOutput);
}

TEST_F(GraphicsExportTest, CgmOfAKnownDrawingHasTheLineAndTheFacingCircleAtTheirPixels) {
    AddKnownDrawing();
    const auto elements = ExportCgm("known.cgm");
    const auto circles = CgmOf(elements, 4, 12);
    ASSERT_EQ(circles.size(), 1u);
    // The words of a CIRCLE are centre x, centre y and radius.
    const std::vector<int> circle = CgmWords(circles[0]);
    EXPECT_EQ(circle[2], 30);
    bool lineFound = false;
    for (const auto& e : CgmOf(elements, 4, 1)) {
        const std::vector<int> w = CgmWords(e);
        // Once found, the flag stays set, so later polylines cannot clear it. Coordinates are
        // whole numbers here, so distances may be off by 1 from rounding, but the two ends of a
        // level line must have exactly the same y.
        lineFound =
            lineFound || (w.size() == 4 && std::abs(w[2] - w[0] - 100) <= 1 && w[3] == w[1] &&
                          std::abs(circle[0] - w[0] - 80) <= 1 && std::abs(circle[1] - w[1] - 80) <= 1);
    }
    EXPECT_TRUE(lineFound)
        << "no POLYLINE of the line 100 pixels long, 80 left and below the circle's centre";
    // Three corners of the filled triangle (its outline closes on the first) and four of the square.
    const auto polygons = CgmOf(elements, 4, 7);
    ASSERT_EQ(polygons.size(), 2u);
    // Two words a point: 6 words are the triangle's three corners and 8 the square's four. A
    // repeated closing corner would add two to either.
    EXPECT_EQ(CgmWords(polygons[0]).size(), 6u);
    EXPECT_EQ(CgmWords(polygons[1]).size(), 8u);
    const auto texts = CgmOf(elements, 4, 4);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(CgmTextString(texts[0]), "a(b)c");
    const auto description = CgmOf(elements, 1, 2);
    ASSERT_EQ(description.size(), 1u);
    // The first octet is the string's length and is skipped. The rest is compared as a whole, so
    // the fixed clock must supply the time and year too.
    EXPECT_EQ(std::string(description[0].parameters.begin() + 1, description[0].parameters.end()),
              "'Source:Morvelta''Build:6.54''Platform:Linux''Date: Fri Jan  1 00:00:00 1971'");
}

TEST_F(GraphicsExportTest, CgmColoursCirclesSeenObliquelyAndLargePictures) {
    // A white line draws in black (the default index 1: no colour element); a white fill keeps white.
    AddSegment({20, 20, 0}, {120, 20, 0})->SetColor(RgbColor{255, 255, 255});
    AddFilledPolygon({{130, 130, 0}, {170, 130, 0}, {170, 170, 0}}, 1, RgbColor{255, 255, 255});
    AddCircle({100, 100, 0}, 30, Vec3{1, 0, 1});
    auto elements = ExportCgm("colours.cgm");
    // The loop may run zero times, which is fine: a file that sets no line colour draws with the
    // default. If the element does occur, it must name index 1.
    for (const auto& e : CgmOf(elements, 5, 4))
        EXPECT_EQ(e.parameters[0], 1) << "a line colour other than black";
    const auto fills = CgmOf(elements, 5, 23);
    ASSERT_EQ(fills.size(), 1u);
    // Index 0 is the white entry. Unlike a line, a white area must not turn black, since it may be
    // there to cover what lies beneath.
    EXPECT_EQ(fills[0].parameters[0], 0);
    EXPECT_TRUE(CgmOf(elements, 4, 12).empty()) << "a circle seen obliquely is no CIRCLE";
    EXPECT_EQ(CgmOf(elements, 4, 1).size(), 2u) << "the line and the oblique circle's polyline";

    // A drawing 2,000 times wider than the window still fits the 16-bit VDC, in proportion.
    list.Clear(true);
    // The two lines span 40000 by 20000, more than a signed 16-bit coordinate can hold (32767), so
    // the exporter has to scale them down.
    AddSegment({0, 0, 0}, {40000, 0, 0});
    AddSegment({0, 0, 0}, {0, 20000, 0});
    elements = ExportCgm("large.cgm");
    const auto extent = CgmOf(elements, 2, 6);
    ASSERT_EQ(extent.size(), 1u);
    const std::vector<int> box = CgmWords(extent[0]);
    EXPECT_GT(box[2], 30000);
    EXPECT_LE(box[2], 32767);
    // The extent must keep the drawing's proportions: 20000 / 40000 = 0.5.
    EXPECT_NEAR(double(box[3]) / box[2], 0.5, 1e-3);
    const auto lines = CgmOf(elements, 4, 1);
    ASSERT_EQ(lines.size(), 2u);
    // The extent is 1.2 times the drawing's width, so the line of 40000 covers 40000 / 48000 =
    // 0.833 of it. With an extent of 32767 that is about 27306 units.
    EXPECT_NEAR(double(CgmWords(lines[0])[2] - CgmWords(lines[0])[0]) / box[2], 1 / 1.2, 1e-3);
}

// A dimension goes into the picture as its drawn parts: its text and its dimension and extension lines.
TEST_F(GraphicsExportTest, ACgmDimensionIsWrittenAsItsTextAndLines) {
    // The measured points lie at x = 20 and x = 120, and the "#" in the text stands for the
    // measured value, so the written text must begin with 100. Only the beginning is compared,
    // which leaves whatever follows the number open.
    dxfannotations::AddDimension(list, kDimHorizontal, {{20, 20, 0}, {120, 20, 0}, {70, 40, 0}}, u"#");
    const auto elements = ExportCgm("dimension.cgm");
    const auto texts = CgmOf(elements, 4, 4);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(CgmTextString(texts[0]).rfind("100", 0), 0u);
    EXPECT_GE(CgmOf(elements, 4, 1).size(), 3u) << "the dimension line and both extension lines";
}

TEST_F(GraphicsExportTest, CgmOpensInLibreOfficeImpressWhosePdfShowsTheDrawing) {
    // LibreOffice fits the picture's width to its wide slide and cuts off the lower part of a square
    // picture, so the text sits in the upper half.
    AddSegment({20, 20, 0}, {120, 20, 0});
    AddCircle({100, 100, 0}, 30);
    AddFilledPolygon({{130, 130, 0}, {170, 130, 0}, {170, 170, 0}}, 1, RgbColor{200, 0, 0});
    AddText({40, 150, 0}, u"a(b)c", 12);
    ExportCgm("exported.cgm");
    // The one byte changed: LibreOffice reads the one-octet MAXIMUM COLOUR INDEX as signed, takes the 255
    // the file declares (room for the 256 table entries) for -1 and refuses the whole file. Its copy says
    // 127 there, above every index this drawing uses; every other byte is the export's.
    std::string bytes = GraphicsFileBytes(dir_ / "exported.cgm");
    // The length is given explicitly because the sequence ends in a zero byte, which a plain C
    // string would lose. Two header octets come first, so the value to replace is at offset 2.
    const std::string maximum("\x11\x21\xFF\x00", 4);
    const size_t at = bytes.find(maximum);
    ASSERT_NE(at, std::string::npos) << "no MAXIMUM COLOUR INDEX 255";
    bytes[at + 2] = '\x7F';
    std::ofstream(dir_ / "shown.cgm", std::ios::binary) << bytes;
    // HOME points at the test's folder, so LibreOffice builds its profile there and leaves the
    // user's own untouched, and the timeout ends a conversion that hangs. The converter's own
    // output is discarded; the listing at the end is what tells whether the PDF exists.
    const std::string converted = ToolOutput(
        "cd '" + dir_.string() + "' && HOME='" + dir_.string() +
        "' timeout 120 soffice --headless --convert-to pdf shown.cgm >/dev/null 2>&1; ls shown.pdf");
    ASSERT_NE(converted.find("shown.pdf"), std::string::npos) << "LibreOffice did not convert the CGM";
    ToolOutput("pdftoppm -r 36 -gray -png '" + (dir_ / "shown.pdf").string() + "' '" +
               (dir_ / "page").string() + "'");
    fs::path page;
    // pdftoppm adds a page number and an extension to the prefix, so the picture is found by how
    // its name begins rather than by a full name.
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().rfind("page", 0) == 0)
            page = entry.path();
    ASSERT_FALSE(page.empty()) << "pdftoppm rendered no page";
    const std::string dark = ToolOutput("/usr/bin/python3 -I -c \"import sys; from PIL import Image; "
                                        "im = Image.open(sys.argv[1]).convert('L'); "
                                        "print(sum(1 for v in im.getdata() if v < 128))\" '" +
                                        page.string() + "' 2>/dev/null");
    // At 36 dots per inch the page is small, and thin lines may fade below the dark threshold, so
    // only a few dark pixels are asked for.
    EXPECT_GT(std::atol(dark.c_str()), 20) << "the page LibreOffice made is blank";
    // The text reaches the page: LibreOffice refuses the whole file over a TEXT string it cannot read.
    const std::string words = ToolOutput("pdftotext '" + (dir_ / "shown.pdf").string() + "' - 2>/dev/null");
    EXPECT_NE(words.find("a(b)c"), std::string::npos) << "the PDF has no text a(b)c: " << words;
}

TEST_F(GraphicsExportTest, AnUnwritableCgmTargetGivesOneMessage) {
    AddKnownDrawing();
    const int before = EntityCount();
    // As in the EPS test, exactly one answer is scripted, so a second message box would not go
    // unnoticed.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ExportCgmFile(File(dir_ / "no-such-folder" / "x.cgm"), 2), 0);
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("could not be written"), std::string::npos);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(EntityCount(), before);
}

// ---- Illustrator ----

namespace {

// Selects by kind in list order and skips erased entities, which stay in the list but no longer
// belong to the drawing. The order matters where a test takes the first and last piece of a curve.
std::vector<DrawingEntity*> AiEntities(EntityList& list, int kind) {
    std::vector<DrawingEntity*> out;
    for (EntityListNode* node = list.head; node; node = node->next)
        if (node->entity->Kind() == kind && !node->entity->IsErased())
            out.push_back(node->entity);
    return out;
}

// The file's body lines after the setup, as the scanner reads them.
std::string AiFile(const std::string& body) {
    // The body has to follow the end-of-setup line, since the import reads no drawing commands
    // before it; the last check of the import table shows this.
    return "%!PS-Adobe-3.0\n%%EndSetup\n" + body + "%%EOF\n";
}

} // namespace

TEST_F(GraphicsExportTest, IllustratorColoursWidthsAndLayers) {
    LineEntity* red = AddSegment({20, 20, 0}, {120, 20, 0});
    red->SetColor(RgbColor{255, 0, 0});
    red->attributes.lineAttributes.lineWidth = 36;
    LineEntity* wide = AddSegment({20, 40, 0}, {120, 40, 0});
    wide->attributes.lineAttributes.lineWidth = -0.5;
    const String hidden(u"Hidden"), empty(u"Empty"), second(u"Second");
    const uint16_t hiddenLayer = layers.CreateLayer(&hidden, kRootLayer, false);
    layers.CreateLayer(&empty, kRootLayer, false);
    const uint16_t secondLayer = layers.CreateLayer(&second, kRootLayer, false);
    layers.SetLayerVisible(hiddenLayer, false);
    // The hidden layer does hold a line, so if it is missing from the file, that is because it is
    // invisible and not because it is empty. The layer named Empty covers the other case.
    AddSegment({20, 60, 0}, {120, 60, 0})->SetLayer(hiddenLayer);
    AddSegment({20, 80, 0}, {120, 80, 0})->SetLayer(secondLayer);
    const fs::path path = dir_ / "layers.ai";
    ASSERT_EQ(ExportIllustratorFile(File(path), 2), 1);
    const std::string ai = GraphicsFileBytes(path);
    // RGB 255, 0, 0 becomes cyan 0, magenta 1, yellow 1 and black 0.
    EXPECT_NE(ai.find("\n 0.000000 1.000000 1.000000 0 K\n"), std::string::npos);
    EXPECT_NE(ai.find("\n 1.000000 w \n"), std::string::npos);
    EXPECT_NE(ai.find("\n 18.000000 w \n"), std::string::npos);
    // Two layers are counted: the one holding the first two lines, and Second. Hidden is switched
    // off and Empty has no entities, so neither is written.
    EXPECT_NE(ai.find("\n%AI5_NumLayers: 2\n%AI5_OpenViewLayers: 77\n"), std::string::npos)
        << ai.substr(ai.find("%AI5_NumLayers"), 60);
    EXPECT_NE(ai.find("(Second) Ln\n"), std::string::npos);
    EXPECT_EQ(ai.find("(Hidden) Ln\n"), std::string::npos);
    EXPECT_NE(ai.find("%%CreationDate: Fri Jan  1 "), std::string::npos);
}

TEST_F(GraphicsExportTest, IllustratorExportThenImportGivesBackThePointsFillsAndText) {
    ASSERT_EQ(AcisStartModeller(), 1);
    AddSegment({20, 20, 0}, {120, 20, 0});
    AddFilledPolygon({{130, 130, 0}, {170, 130, 0}, {170, 170, 0}}, 1, RgbColor{200, 0, 0});
    // A quarter circle from 0 to 90 degrees around (100, 100) with radius 30, starting along x, so
    // it runs from (130, 100) to (100, 130). The import is checked against these two ends.
    CircleEntity* arc = Add(new CircleEntity(Vec3{100, 100, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 30, 0, 90));
    arc->Regenerate();
    AddText({40, 60, 0}, u"a(b)", 12);
    const fs::path path = dir_ / "round.ai";
    ASSERT_EQ(ExportIllustratorFile(File(path), 2), 1);
    const std::string ai = GraphicsFileBytes(path);
    EXPECT_NE(ai.find("(a\\(b\\)) Tx\n"), std::string::npos);
    // The page mapping: 72/85 of a pixel a point, the drawing's lower left corner at the page's origin.
    const double minX = 20, minY = 20;
    // Gives the place where a drawing point should be after the round trip. The lower left corner
    // (20, 20) moves to the origin, a pixel is written as 72/85 of a point, and the import takes
    // 72 points as one unit, which leaves 1/85. At a scale of 1, (120, 20) comes back as (100/85,
    // 0), about (1.176, 0).
    auto imported = [&](const Vec3& p) {
        return Vec3{(p.x - minX) * view.xScale / 85, (p.y - minY) * view.yScale / 85, 0};
    };
    // The drawing is emptied first, so that whatever is found afterwards can only have come from
    // the file.
    list.Clear(true);
    ImportIllustratorFile(File(path), nullptr);

    const auto lines = AiEntities(list, kLineKind);
    ASSERT_EQ(lines.size(), 1u);
    const Vec3 lineEnds[2] = {imported({20, 20, 0}), imported({120, 20, 0})};
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(lines[0]->points[k].x, lineEnds[k].x, 1e-4);
        EXPECT_NEAR(lines[0]->points[k].y, lineEnds[k].y, 1e-4);
    }
    const auto polygons = AiEntities(list, kPolygonKind);
    ASSERT_EQ(polygons.size(), 1u);
    auto* polygon = static_cast<PolygonEntity*>(polygons[0]);
    EXPECT_EQ(polygon->attributes.subtype, kPolygonArbitrary);
    // The colour goes through six decimals of CMYK and back down to whole steps.
    EXPECT_NEAR(polygon->fillColor.red, 200, 1);
    EXPECT_EQ(polygon->fillColor.green, 0);
    // At least three, not exactly three, since a closed outline may repeat its first corner at the
    // end.
    ASSERT_GE(polygon->pointCount, 3);
    const Vec3 corners[3] = {imported({130, 130, 0}), imported({170, 130, 0}), imported({170, 170, 0})};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(polygon->points[k].x, corners[k].x, 1e-4) << k;
        EXPECT_NEAR(polygon->points[k].y, corners[k].y, 1e-4) << k;
    }
    // The arc comes back as Bezier pieces whose ends are the arc's ends.
    const auto curves = AiEntities(list, 17);
    ASSERT_FALSE(curves.empty());
    const Vec3 first = imported({130, 100, 0}), last = imported({100, 130, 0});
    EXPECT_NEAR(curves.front()->points[0].x, first.x, 1e-4);
    EXPECT_NEAR(curves.front()->points[0].y, first.y, 1e-4);
    // A curve keeps its two ends in points 0 and 1, with control points after them, so the arc's
    // far end is point 1 of the last piece.
    EXPECT_NEAR(curves.back()->points[1].x, last.x, 1e-3);
    EXPECT_NEAR(curves.back()->points[1].y, last.y, 1e-3);
    const auto texts = AiEntities(list, kTextKind);
    ASSERT_EQ(texts.size(), 1u);
    // The backslashes the export put before the parentheses must be gone again.
    EXPECT_EQ(Narrow(static_cast<TextEntity*>(texts[0])->GetText()), "a(b)");
    list.Clear(true);
    AcisStopModeller();
    DeleteKernelDeltaState();
}

TEST_F(GraphicsExportTest, IllustratorImportTable) {
    ASSERT_EQ(AcisStartModeller(), 1);
    // Each row is a small file body and a check run after its import. Coordinates are in points
    // and 72 of them make one unit, so "72 36" must arrive as (1, 0.5). The last two rows hold
    // commands with missing, overlong or huge operands, which must be dropped without adding an
    // entity or stopping the import.
    const struct {
        const char* what;
        std::string body;
        std::function<void()> check;
    } cases[] = {
        {"f fills without closing", "0 0 m\n72 0 L\n72 72 L\nf\n",
         [&] {
             const auto p = AiEntities(list, kPolygonKind);
             ASSERT_EQ(p.size(), 1u);
             // Three points, because a lowercase f leaves the outline as it was drawn. It only
             // paints the inside, so the edges must be off.
             EXPECT_EQ(p[0]->pointCount, 3);
             EXPECT_EQ(static_cast<PolygonEntity*>(p[0])->showEdges, 0);
         }},
        {"F closes first", "0 0 m\n72 0 L\n72 72 L\nF\n",
         [&] {
             const auto p = AiEntities(list, kPolygonKind);
             ASSERT_EQ(p.size(), 1u);
             // An uppercase F closes the path, which adds the starting point again as a fourth
             // point.
             ASSERT_EQ(p[0]->pointCount, 4);
             EXPECT_NEAR(p[0]->points[3].x, 0, 1e-12);
             EXPECT_NEAR(p[0]->points[2].y, 1, 1e-12);
         }},
        {"cmyk 0 0 0 1 is black, grey 0.5 is 127", "0 0 0 1 k\n0.5 G\n0 0 m\n72 0 L\n72 72 L\nf\n",
         [&] {
             const auto p = AiEntities(list, kPolygonKind);
             ASSERT_EQ(p.size(), 1u);
             // Lowercase k sets the fill and uppercase G the stroke, and the two must stay apart:
             // the fill is black, while the entity's own colour is the grey 0.5 * 255 = 127.5, cut
             // to 127.
             EXPECT_TRUE(static_cast<PolygonEntity*>(p[0])->fillColor.Equals(RgbColor{0, 0, 0}));
             RgbColor c;
             p[0]->GetColor(c);
             EXPECT_TRUE(c.Equals(RgbColor{127, 127, 127}));
         }},
        {"a collinear v is a line", "0 0 m\n36 18 72 36 v\nS\n",
         [&] {
             // The v operator uses the current point as its first control point. Here (0, 0), (36,
             // 18) and (72, 36) all lie on y = x / 2, so the curve is straight and must become a
             // line ending at (1, 0.5).
             const auto l = AiEntities(list, kLineKind);
             ASSERT_EQ(l.size(), 1u);
             EXPECT_NEAR(l[0]->points[1].x, 1, 1e-12);
             EXPECT_NEAR(l[0]->points[1].y, 0.5, 1e-12);
         }},
        {"a bent v is a quadratic curve", "0 0 m\n36 36 72 36 v\nS\n",
         [&] {
             // The control point (36, 36) is off the chord from (0, 0) to (72, 36), so this one
             // must stay a curve.
             EXPECT_TRUE(AiEntities(list, kLineKind).empty());
             EXPECT_EQ(AiEntities(list, 16).size(), 1u);
         }},
        {"nested groups are separate", "u\nu\n0 0 m\n72 0 L\n72 72 L\nf\nU\nU\n",
         [&] { EXPECT_EQ(AiEntities(list, kGroupKind).size(), 2u); }},
        {"a text", "0 To\n1 0 0 1 144 72 0 Tp\n/_Helvetica 24 Tf\n(x\\(y) Tx\nTO\n",
         [&] {
             const auto t = AiEntities(list, kTextKind);
             ASSERT_EQ(t.size(), 1u);
             // The text matrix moves by 144 and 72 points, giving (2, 1), and the 24-point font
             // gives a height of 24 / 72 = 1/3.
             EXPECT_NEAR(t[0]->points[0].x, 2, 1e-9);
             EXPECT_NEAR(t[0]->points[0].y, 1, 1e-9);
             EXPECT_NEAR(static_cast<TextEntity*>(t[0])->GetHeight(nullptr, true), 1.0 / 3, 1e-6);
             EXPECT_EQ(Narrow(static_cast<TextEntity*>(t[0])->GetText()), "x(y");
         }},
        {"escaped layer name", "(a\\(b\\)) Ln\n0 0 m\n72 0 L\nS\n",
         [&] {
             const auto l = AiEntities(list, kLineKind);
             ASSERT_EQ(l.size(), 1u);
             String name;
             // The line refers to its layer by number, so the name is looked up in the layer
             // table, where the escaping must already have been removed.
             EXPECT_EQ(Narrow(layers.GetLayerName(l[0]->GetLayer(), name)), "a(b)");
         }},
        {"missing operands and a 300-byte line add nothing",
         "0 0 m\n72 L\n" + std::string(290, '1') + " 0 L\n72 72 c\nS\n",
         [&] { EXPECT_EQ(EntityCount(), 0); }},
        {"a point beyond the largest model adds nothing", "0 0 m\n1e99 0 L\n144 72 1e99 0 72 72 c\nS\n",
         [&] { EXPECT_EQ(EntityCount(), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir_ / "case.ai";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the import opens it. Every case overwrites the same file.
        std::ofstream(path, std::ios::binary) << AiFile(c.body);
        ImportIllustratorFile(File(path), nullptr);
        // An ASSERT that fails inside a check leaves only that check, so the list is still cleared
        // and the remaining cases run.
        c.check();
        list.Clear(true);
    }
    // Without the end of the setup nothing is read.
    std::ofstream(dir_ / "nosetup.ai", std::ios::binary) << "%!PS\n0 0 m\n72 0 L\nS\n";
    // The path here would give a line if it followed the end-of-setup mark, so an empty drawing
    // shows that the mark is required.
    ImportIllustratorFile(File(dir_ / "nosetup.ai"), nullptr);
    EXPECT_EQ(EntityCount(), 0);
    AcisStopModeller();
    DeleteKernelDeltaState();
}

TEST_F(GraphicsExportTest, IllustratorFilesOfPstoeditImportAtTheirPoints) {
    ASSERT_EQ(AcisStartModeller(), 1);
    // A filled triangle, a stroked curve and a text, written as plain PostScript and turned into
    // an Illustrator file by pstoedit, so the import is also tried on files the exporter did not
    // write.
    std::ofstream(dir_ / "drawn.ps")
        << "%!PS\nnewpath 36 36 moveto 108 36 lineto 108 108 lineto closepath fill\n"
           "newpath 0 0 moveto 36 72 72 72 108 0 curveto stroke\n"
           "/Helvetica findfont 24 scalefont setfont 144 72 moveto (ab) show\n"
           "showpage\n";
    ToolOutput("pstoedit -q -f ps2ai '" + (dir_ / "drawn.ps").string() + "' '" +
               (dir_ / "drawn.ai").string() + "' 2>/dev/null");
    ASSERT_TRUE(fs::exists(dir_ / "drawn.ai")) << "pstoedit is part of the set-up";
    ImportIllustratorFile(File(dir_ / "drawn.ai"), nullptr);
    const auto polygons = AiEntities(list, kPolygonKind);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->attributes.subtype, kPolygonArbitrary);
    // The corners in points divided by 72: 36 gives 0.5 and 108 gives 1.5.
    const double corners[3][2] = {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}};
    ASSERT_GE(polygons[0]->pointCount, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(polygons[0]->points[k].x, corners[k][0], 1e-9);
        EXPECT_NEAR(polygons[0]->points[k].y, corners[k][1], 1e-9);
    }
    const auto curves = AiEntities(list, 17);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->attributes.subtype, 4);
    // Point 1 is the curve's end, 108 / 72 = 1.5, and point 2 its first control point, whose
    // height is 72 / 72 = 1.
    EXPECT_NEAR(curves[0]->points[1].x, 1.5, 1e-9);
    EXPECT_NEAR(curves[0]->points[2].y, 1.0, 1e-9);
    const auto texts = AiEntities(list, kTextKind);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(static_cast<TextEntity*>(texts[0])->GetHeight(nullptr, true), 24.0 / 72, 1e-6);
    EXPECT_NEAR(texts[0]->points[0].x, 2, 1e-9);
    list.Clear(true);
    AcisStopModeller();
    DeleteKernelDeltaState();
}

// Illustrator counterpart of the EPS and CGM refusals: the export returns 0 and reports the
// failure in the one message box that has an answer scripted.
TEST_F(GraphicsExportTest, AnUnwritableIllustratorTargetGivesOneMessage) {
    AddKnownDrawing();
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ExportIllustratorFile(File(dir_ / "no-such-folder" / "x.ai"), 2), 0);
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("could not be written"), std::string::npos);
    SYS_EndScriptedAnswers();
}
