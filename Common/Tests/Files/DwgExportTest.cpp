// The DXF export: a fixture drawing's file read back group by group, the same files read and audited by
// Debian's ezdxf, the curve and polygon writers' kit entities, the kit's file streams and messages, the
// audit report, and failures that keep the user's file.
#include "Files/DwgExport.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/PolygonEntity.h"
#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/DwgServices.h"
#include "Files/DxfAnnotations.h"
#include "Files/SystemFolders.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/HotspotEntity.h"
#include "Model/LayerTree.h"
#include "Platform/DwgStreams.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"

#include "DwgKit/DxfGroupReader.h"
#include "DwgKit/OdError.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace dwgexporttest {

// Reals are written with 16 significant digits: a coordinate of a few hundred reads back within this.
constexpr double kTolerance = 1e-9;

// Binary mode keeps line ends and byte counts as they lie on disk, which the size and offset
// checks need. A file that can't be opened gives an empty string and no error, so a missing file
// reads like an empty one.
std::string DxfFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stands in for the exporter's clock through gDwgExportClock, so the creation and update times in
// the header can be compared with numbers worked out beforehand.
time_t FixedClock() {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 2026 is stored as 126 and March as 2.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2; // March
    t.tm_mday = 14;
    t.tm_hour = 9;
    t.tm_min = 30;
    t.tm_sec = 0;
    // A negative value lets mktime work out for itself whether daylight saving applies on that
    // date, so 09:30 stays 09:30 local time wherever the test runs.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The groups of one section entity: its name and its pairs up to the next code 0.
struct DxfObject {
    std::string name;
    std::vector<DxfGroup> groups;
    // Gathers the values of a code that repeats, in file order. A value that DxfReal refuses is
    // left out, so callers check the size before they index: the DASHED line type has two groups
    // 49 and gives {12.7, -6.35}.
    std::vector<double> Reals(int code) const {
        std::vector<double> out;
        for (const DxfGroup& g : groups) {
            double v = 0;
            if (g.code == code && DxfReal(g, &v))
                out.push_back(v);
        }
        return out;
    }
    // Takes the first value of the code. When there is none it records a failure and returns NAN
    // instead of stopping, and the caller's EXPECT_NEAR then fails as well, since no comparison
    // with NAN holds.
    double Real(int code) const {
        const auto all = Reals(code);
        EXPECT_FALSE(all.empty()) << name << " has no group " << code;
        return all.empty() ? NAN : all.front();
    }
    // Gives the first value of the code, or an empty string when the group is absent. The tests
    // rely on this to show that a group was not written, as with the visibility and line-type
    // scale groups.
    std::string Text(int code) const {
        for (const DxfGroup& g : groups)
            if (g.code == code)
                return g.value;
        return std::string();
    }
};

// The objects of the file in order, with the section each lies in.
std::vector<std::pair<std::string, DxfObject>> ReadObjects(const std::string& text) {
    // The flat list of groups is cut into objects at each code 0. A read error is recorded as a
    // failure, but the loop still goes through whatever groups were read.
    std::vector<DxfGroup> groups;
    std::string error;
    EXPECT_TRUE(ReadDxfGroups(text, groups, &error)) << error;
    std::vector<std::pair<std::string, DxfObject>> out;
    std::string section;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].code != 0)
            continue;
        DxfObject object;
        object.name = groups[i].value;
        // Collects up to the next code 0 or the end of the file. The outer loop then walks over
        // the same groups again and skips them, because their code is not 0.
        for (size_t k = i + 1; k < groups.size() && groups[k].code != 0; ++k)
            object.groups.push_back(groups[k]);
        // The section changes before the object is stored, so a SECTION object carries its own
        // name. Later objects inherit it until the next SECTION, which includes the closing
        // ENDSEC.
        if (object.name == "SECTION")
            section = object.Text(2);
        out.push_back({section, object});
    }
    return out;
}

// Copies the matches in file order, so index 0 is the object written first. Names match exactly,
// and a polyline's VERTEX objects are found apart from their POLYLINE, because each begins with
// its own code 0.
std::vector<DxfObject> Named(const std::vector<std::pair<std::string, DxfObject>>& objects,
                             const std::string& section, const std::string& name) {
    std::vector<DxfObject> out;
    for (const auto& entry : objects)
        if (entry.first == section && entry.second.name == name)
            out.push_back(entry.second);
    return out;
}

// Finds the code 9 group that names the variable, then looks for the wanted code before the next
// code 9, so that a value of the following variable is not taken for this one. A missing variable
// or code gives an empty string.
std::string HeaderText(const std::string& text, const std::string& variable, int code) {
    std::vector<DxfGroup> groups;
    ReadDxfGroups(text, groups, nullptr);
    // The sum stands on the left so that an empty list ends the loop at once; size() - 1 would
    // wrap around to a huge number.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 9 && groups[i].value == variable)
            for (size_t k = i + 1; k < groups.size() && groups[k].code != 9; ++k)
                if (groups[k].code == code)
                    return groups[k].value;
    return std::string();
}

// Puts the header text into a group of its own so that it goes through the same DxfReal as entity
// values. A missing variable arrives here as empty text, and a failed conversion is reported with
// the variable's name and code.
double HeaderReal(const std::string& text, const std::string& variable, int code) {
    DxfGroup group;
    group.value = HeaderText(text, variable, code);
    double v = NAN;
    EXPECT_TRUE(DxfReal(group, &v)) << variable << " " << code;
    return v;
}

// The export functions take no drawing or layer tree as an argument, so the fixture points the
// program's globals at its own objects for the length of a test and puts the old ones back
// afterwards.
class DwgExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The u prefix also covers the plain literal beside it, so MORVELTA_RESOURCES has to
        // expand to a string literal. TearDown clears the same slot with a null pointer.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        saved_ = {gDrawing, gLayers, gAppState};
        gAppState = &state_;
        gDrawing = &drawing_;
        gLayers = &layers_;
        ASSERT_EQ(AcisStartModeller(), 1);
        LoadLinePatternsFrom(nullptr);
        // Positive lengths are dashes and negative ones gaps, in inches. The pattern is 0.5 + 0.25
        // = 0.75 long, which the millimetre file must hold as 19.05.
        const double dashed[] = {0.5, -0.25};
        AddLinePattern(String(u"DASHED"), String(u"Dashed __ __"), 2, dashed);
        // A length of zero is a dot. The gap here is 0.3, yet the export test expects 0.125 inch
        // in the file, so the written dot pattern does not follow this number.
        const double dot[] = {0.0, -0.3};
        AddLinePattern(String(u"DOT"), String(u"Dots . . ."), 2, dot);
        // A pattern with a single length, which the export test expects to be missing from the
        // file's line types.
        const double single[] = {0.4};
        AddLinePattern(String(u"ONEDASH"), String(u"One dash"), 1, single);
        gDwgExportClock = FixedClock;
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test's name keep runs that go on at the same time, and tests
        // within one run, out of each other's files.
        dir_ = fs::temp_directory_path() / ("dwgexport-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(dir_);
    }
    // Runs after a failed assertion too, so it also switches off whatever a test left on, such as
    // scripted answers or forced write failures. The drawing is emptied while the modeller is
    // running and the globals still point at the fixture's objects; only then are the old pointers
    // put back.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        DwgFileStream::FailWritesAfter(-1);
        gDwgExportClock = nullptr;
        drawing_.Clear(true);
        FreeLinePatterns();
        AcisStopModeller();
        gDrawing = saved_.drawing;
        gLayers = saved_.layers;
        gAppState = saved_.state;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        // With an error code remove_all does not throw for a file system error, so a folder that
        // can't be removed leaves the test's result alone.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Records a failure if no layer was made, but still returns the id. The name is held in a
    // local String because CreateLayer takes a pointer to one.
    uint16_t Layer(const char16_t* name, uint16_t parent = kRootLayer) {
        const String text(name);
        const uint16_t id = layers_.CreateLayer(&text, parent, false);
        EXPECT_NE(id, kNoLayer);
        return id;
    }
    // Returns the pointer with its own type so that a test can go on setting fields after the
    // entity is in the drawing. The tests don't delete what they add here; clearing the drawing in
    // TearDown deals with it.
    template <typename T>
    T* Add(T* entity, uint16_t layer) {
        entity->SetLayer(layer);
        drawing_.AddEntity(entity);
        return entity;
    }
    // Widens the path one byte at a time, which is right for ASCII paths such as the names the
    // tests build.
    DrawingFileName File(const fs::path& path) const {
        const std::string text = path.string();
        return DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str());
    }
    // Exports the drawing as DXF with the format's version and units item (0 inch .. 4 metre).
    bool Export(const fs::path& path, int16_t version, int16_t units) {
        // Goes through the whole DXF_Write path, with its file, messages and report, unlike the
        // tests that call DwgWriteDrawing or DwgWriteEntity on a database in memory.
        DwgDxfFormat format(nullptr);
        format.exportKind = 1;
        format.exportVersion = version;
        format.units = units;
        return DXF_Write(File(path), 0, 2, 1, &format) != 0;
    }

    // Layers Walls, walls, Site:Level 1 and 0, each with an entity; a dashed line, a circle, an arc, a
    // polyline and a filled square.
    void BuildFixture() {
        // The layers are chosen for names that can't go into the file as they are, and the order
        // in which the entities are added matters: the tests index the polylines and vertices in
        // that order, the hidden polyline before the square.
        const uint16_t walls = Layer(u"Walls");
        // Differs from the first layer by case alone. The file's names must differ by more than
        // that, so this one gets a number: walls_ and the layer name counter.
        const uint16_t lower = Layer(u"walls");
        const uint16_t site = Layer(u"Site");
        // A sub-layer with a blank in its name. The file has a flat layer list, so it is expected
        // as Site_Level_1, made from the parent's name and its own.
        const uint16_t level = Layer(u"Level 1", site);
        // The file has a layer 0 of its own, so the drawing's layer of that name is expected as
        // 0_.
        const uint16_t zero = Layer(u"0");
        auto* line = Add(new LineEntity(Vec3{1, 2, 0}, Vec3{4, 6, 0}), walls);
        // The entity refers to its line type by number, so the pattern must already be in the
        // table that SetUp fills when this looks it up.
        line->attributes.lineAttributes.lineType = uint8_t(FindLinePatternByName(u"DASHED"));
        Add(new CircleEntity(Vec3{10, 0, 0}, 2.5, Vec3{0, 0, 1}), lower);
        Add(new CircleEntity(Vec3{0, 10, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 3.0, 0.0, 90.0), level);
        // The last corner is the one point off the plane z = 0. It shows that heights are written
        // and scaled: 1 inch becomes 25.4 in group 30.
        const Vec3 corners[3] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 1}};
        DrawingEntity* polyline = nullptr;
        int32_t status = 0;
        MakePolylineEntity(&status, corners, 3, &polyline);
        ASSERT_NE(polyline, nullptr);
        // Hidden: written, and invisible in the file.
        polyline->attributes.displayed = 0;
        // A width other than 1 would show up in group 48 if it were written as a scale.
        polyline->attributes.lineAttributes.lineWidth = 3.0f;
        Add(polyline, zero);
        auto* square = new PolygonEntity;
        square->attributes.subtype = kPolygonArbitrary;
        const Vec3 quad[4] = {{20, 0, 0}, {22, 0, 0}, {22, 2, 0}, {20, 2, 0}};
        square->SetPoints(quad, 4);
        square->fillPattern = 1;
        square->fillColor = RgbColor{255, 0, 0};
        square->Regenerate();
        Add(square, walls);
    }

    struct Saved {
        EntityList* drawing;
        LayerTree* layers;
        AppState* state;
    } saved_{};
    // These are plain members, and GoogleTest builds a new fixture object for each test, so each
    // test starts with an empty drawing and its own layer tree. They are destroyed after TearDown,
    // when the globals no longer point at them.
    AppState state_;
    EntityList drawing_;
    LayerTree layers_;
    fs::path dir_;
};

// Writes the same drawing in inches and in millimetres. Lengths in the second file are checked
// against the fixture's numbers times 25.4, and the extents of the two files against each other.
TEST_F(DwgExportTest, MillimetreFileHoldsTheFixtureGroupByGroup) {
    BuildFixture();
    // Read before either export, because each of them uses up one number. If it is 5 here, the
    // inch file gets walls_5 and the millimetre file, which is the one examined, walls_6.
    const int32_t counter = gDwgLayerNameCounter;
    const fs::path inches = dir_ / "inches.dxf", millimetres = dir_ / "mm.dxf";
    ASSERT_TRUE(Export(inches, 23, 0));
    ASSERT_TRUE(Export(millimetres, 23, 2));
    const std::string text = DxfFileBytes(millimetres);
    EXPECT_EQ(HeaderText(text, "$ACADVER", 1), "AC1015");
    const auto objects = ReadObjects(text);

    std::vector<std::string> layerNames;
    for (const DxfObject& layer : Named(objects, "TABLES", "LAYER"))
        if (!layer.Text(2).empty())
            layerNames.push_back(layer.Text(2));
    const std::vector<std::string> expected = {"0", "Walls", "walls_" + std::to_string(counter + 1),
                                               "Site_Level_1", "0_"};
    // The second export's suffix comes from the counter the first one left.
    // Site holds nothing itself but its sub-layer does: it is written too.
    EXPECT_EQ(layerNames.size(), 6u);
    // Looks for the names in whatever order they were written. Six names that all differ, together
    // with the count of six above, leave no room for a further layer.
    for (const std::string& name : {std::string("0"), std::string("Walls"), std::string("Site"),
                                    std::string("Site_Level_1"), std::string("0_"), expected[2]})
        EXPECT_NE(std::find(layerNames.begin(), layerNames.end(), name), layerNames.end()) << name;

    // Indexing a map adds an empty entry for a missing key, so the presence of a line type is
    // asserted with count before it is indexed.
    std::map<std::string, DxfObject> linetypes;
    for (const DxfObject& ltype : Named(objects, "TABLES", "LTYPE"))
        linetypes[ltype.Text(2)] = ltype;
    ASSERT_TRUE(linetypes.count("DASHED"));
    EXPECT_NEAR(linetypes["DASHED"].Real(40), 19.05, kTolerance);
    ASSERT_EQ(linetypes["DASHED"].Reals(49).size(), 2u);
    // 0.5 inch of dash is 12.7 mm and 0.25 inch of gap is -6.35; the sign that marks a gap must
    // survive the scaling.
    EXPECT_NEAR(linetypes["DASHED"].Reals(49)[0], 12.7, kTolerance);
    EXPECT_NEAR(linetypes["DASHED"].Reals(49)[1], -6.35, kTolerance);
    ASSERT_TRUE(linetypes.count("DOT"));
    ASSERT_EQ(linetypes["DOT"].Reals(49).size(), 2u);
    EXPECT_NEAR(linetypes["DOT"].Reals(49)[0], 0.0, kTolerance);
    EXPECT_NEAR(linetypes["DOT"].Reals(49)[1], -0.125 * 25.4, kTolerance);
    EXPECT_FALSE(linetypes.count("ONEDASH"));
    EXPECT_FALSE(linetypes.count("SOLID"));

    const auto lines = Named(objects, "ENTITIES", "LINE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text(8), "Walls");
    EXPECT_EQ(lines[0].Text(6), "DASHED");
    // Pairs of group code and inches. Codes 10 and 20 are the start, 11 and 21 the end, so the
    // end's y is 6 * 25.4 = 152.4. The codes are stored as doubles and cast back for the lookup.
    const double lineExpected[][2] = {{10, 1}, {20, 2}, {11, 4}, {21, 6}};
    for (const auto& c : lineExpected)
        EXPECT_NEAR(lines[0].Real(int(c[0])), c[1] * 25.4, kTolerance) << "group " << c[0];
    const auto circles = Named(objects, "ENTITIES", "CIRCLE");
    ASSERT_EQ(circles.size(), 1u);
    // The entity must name the layer by its changed name, the same one as in the layer table, or
    // it would refer to a layer the file does not have.
    EXPECT_EQ(circles[0].Text(8), expected[2]);
    EXPECT_NEAR(circles[0].Real(40), 2.5 * 25.4, kTolerance);
    EXPECT_NEAR(circles[0].Real(10), 10 * 25.4, kTolerance);
    const auto arcs = Named(objects, "ENTITIES", "ARC");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].Text(8), "Site_Level_1");
    EXPECT_NEAR(arcs[0].Real(40), 3 * 25.4, kTolerance);
    // Angles are in degrees and must not be scaled with the units; an arc to 90 degrees stays at
    // 90 in a millimetre file.
    EXPECT_NEAR(arcs[0].Real(50), 0.0, 1e-9);
    EXPECT_NEAR(arcs[0].Real(51), 90.0, 1e-9);
    const auto vertices = Named(objects, "ENTITIES", "VERTEX");
    // Three of the polyline, four of the square's outline.
    ASSERT_EQ(vertices.size(), 7u);
    // Vertices 0 to 2 belong to the polyline and 3 to 6 to the square, so index 2 is the corner
    // {5, 5, 1}.
    EXPECT_NEAR(vertices[2].Real(30), 25.4, kTolerance);
    EXPECT_EQ(vertices[0].Text(8), "0_");
    const auto polylines = Named(objects, "ENTITIES", "POLYLINE");
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0].Text(60), "1") << "the hidden polyline is written visible";
    EXPECT_EQ(polylines[1].Text(60), "") << "the square's outline is written invisible";
    // The line width is no line-type scale: every entity keeps the pattern's own size.
    for (const auto& entry : objects)
        if (entry.first == "ENTITIES") {
            EXPECT_EQ(entry.second.Text(48), "") << entry.second.name << " has a line-type scale";
        }
    const auto solids = Named(objects, "ENTITIES", "SOLID");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].Text(62), "1"); // the fill colour, red
    // A DXF SOLID lists its corners in a zigzag, not around the edge, so the last two change
    // places. The square's fourth corner (20, 2) is in groups 12 and 22, and its third (22, 2) in
    // 13 and 23. Written around the edge, the fill would look like a bow tie.
    const double solidExpected[][2] = {{10, 20}, {11, 22}, {12, 20}, {13, 22}, {21, 0}, {22, 2}, {23, 2}};
    for (const auto& c : solidExpected)
        EXPECT_NEAR(solids[0].Real(int(c[0])), c[1] * 25.4, kTolerance) << "group " << c[0];

    const std::string inchText = DxfFileBytes(inches);
    for (const char* variable : {"$EXTMIN", "$EXTMAX"})
        for (int code : {10, 20, 30})
            EXPECT_NEAR(HeaderReal(text, variable, code), 25.4 * HeaderReal(inchText, variable, code), 1e-9)
                << variable << " " << code;
    // The right edge of the square at x = 22 is the farthest point of the fixture; the circle
    // about x = 10 reaches 12.5.
    EXPECT_NEAR(HeaderReal(inchText, "$EXTMAX", 10), 22.0, 1e-6);
    // 14 March 2026 09:30 is Julian day 2461114 and 0.3958333 of a day.
    EXPECT_NEAR(HeaderReal(text, "$TDCREATE", 40), 2461113.5 + 0.5 + 9.5 / 24, 1e-7);
    // The update time must lie one millisecond after the creation time. That is about 1.16e-8 of a
    // day, so the tolerance of 1e-9 still tells it from no difference at all.
    EXPECT_NEAR(HeaderReal(text, "$TDUPDATE", 40) - HeaderReal(text, "$TDCREATE", 40), 0.001 / 86400, 1e-9);
}

// Every version the panel offers reads in ezdxf, whose audit finds nothing to mend.
TEST_F(DwgExportTest, EzdxfReadsAndAuditsEveryVersion) {
    // Only a missing interpreter skips the test. With Python there but no ezdxf, the import fails,
    // the script ends with an error and the test fails.
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no python3";
    BuildFixture();
    // A full and a half ellipse: an ellipse and a spline from R13 on, 3D polylines in R12.
    Add(new EllipseEntity(Vec3{0, -10, 0}, Vec3{4, 0, 0}, Vec3{0, 0, 1}, 0.5, 0.0, 360.0, 2), kRootLayer);
    Add(new EllipseEntity(Vec3{10, -10, 0}, Vec3{3, 0, 0}, Vec3{0, 0, 1}, 0.5, 0.0, 180.0, 2), kRootLayer);
    const fs::path script = dir_ / "read.py";
    // The stream is a temporary that closes at the end of the statement, so the whole script is on
    // disk before the interpreter is started.
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "a = doc.audit()\n"
                             "print('version', doc.dxfversion)\n"
                             "print('errors', len(a.errors))\n"
                             "for e in doc.modelspace():\n"
                             "    print(e.dxftype(), e.dxf.layer)\n";
    for (int version : {16, 19, 21, 23, 25, 27}) {
        const fs::path path = dir_ / ("v" + std::to_string(version) + ".dxf");
        ASSERT_TRUE(Export(path, int16_t(version), 0)) << version;
        // Both output streams go into the text file, so that a Python traceback appears in the
        // failure message below.
        const std::string command =
            "/usr/bin/python3 " + script.string() + " " + path.string() + " > " + path.string() + ".txt 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << version << ": " << DxfFileBytes(path.string() + ".txt");
        const std::string out = DxfFileBytes(path.string() + ".txt");
        EXPECT_EQ(HeaderText(DxfFileBytes(path), "$ACADVER", 1), DwgVersionText(version));
        // ezdxf takes R13 and R14 files up to R2000 as it loads them.
        const char* loaded = version == 19 || version == 21 ? "AC1015" : DwgVersionText(version);
        EXPECT_NE(out.find(std::string("version ") + loaded), std::string::npos) << out;
        EXPECT_NE(out.find("errors 0"), std::string::npos) << version << ": " << out;
        // The circle's layer is matched by its beginning alone, because the number after walls_
        // goes up with each export in the loop.
        for (const char* line :
             {"LINE Walls", "CIRCLE walls_", "ARC Site_Level_1", "POLYLINE 0_", "SOLID Walls"})
            EXPECT_NE(out.find(line), std::string::npos) << version << ": " << line << "\n" << out;
        // Compares two truths: the curve is in the list exactly when the version is not 16. This
        // catches both a curve entity in an R12 file and a missing one in a later file.
        for (const char* curve : {"ELLIPSE", "SPLINE"})
            EXPECT_EQ(out.find(curve) != std::string::npos, version != 16) << version << ": " << curve << "\n"
                                                                           << out;
    }
}

// One row of the curve test. make returns a new entity that the loop deletes, and check looks at
// the database it was written to. An ASSERT inside check ends that lambda alone, so the loop still
// deletes the entity and goes on to the next row.
struct CurveCase {
    const char* name;
    int version;
    std::function<DrawingEntity*()> make;
    std::function<void(const OdDbDatabase&)> check;
};

// Returns the entity at the index and does not require it to be the sole one; rows that care check
// the size themselves. A short list records a failure and gives null, which dynamic_cast passes on
// as null. The pointer is good for as long as the database lives.
const OdDbEntity* Only(const OdDbDatabase& database, size_t index = 0) {
    EXPECT_GT(database.modelSpace().size(), index);
    return database.modelSpace().size() > index ? database.modelSpace()[index].get() : nullptr;
}

TEST_F(DwgExportTest, CurvesBecomeTheKitEntitiesOfTheirShape) {
    const std::vector<CurveCase> cases = {
        {"two-point polyline", 21,
         [] {
             return new LineEntity(Vec3{0, 0, 0}, Vec3{3, 0, 0});
         },
         [](const OdDbDatabase& db) {
             ASSERT_EQ(db.modelSpace().size(), 1u);
             auto* line = dynamic_cast<const OdDbLine*>(Only(db));
             ASSERT_NE(line, nullptr);
             EXPECT_NEAR(line->end.x, 3, kTolerance);
         }},
        {"segments of five points", 21,
         [] {
             const Vec3 p[5] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
             DrawingEntity* e = nullptr;
             int32_t status = 0;
             MakePolylineEntity(&status, p, 5, &e);
             // With this subtype the points are taken in pairs as separate segments: 0 to 1 and 2
             // to 3. The fifth point has no partner and gives no line, so two entities are
             // expected.
             e->attributes.subtype = 2;
             return e;
         },
         [](const OdDbDatabase& db) {
             ASSERT_EQ(db.modelSpace().size(), 2u);
             auto* second = dynamic_cast<const OdDbLine*>(Only(db, 1));
             ASSERT_NE(second, nullptr);
             EXPECT_NEAR(second->start.x, 2, kTolerance);
             EXPECT_NEAR(second->end.x, 3, kTolerance);
         }},
        {"sweep 359.9995", 21,
         [] {
             auto* c = new CircleEntity(Vec3{0, 0, 0}, 2.0, Vec3{0, 0, 1});
             // 0.0005 degrees short of a full turn still counts as a circle, while the next row,
             // 0.01 degrees short, must stay an arc. The writer's limit lies between the two.
             c->data.angle = 359.9995;
             return c;
         },
         [](const OdDbDatabase& db) {
             ASSERT_EQ(db.modelSpace().size(), 1u);
             EXPECT_STREQ(Only(db)->dxfName(), "CIRCLE");
         }},
        {"sweep 359.99", 21,
         [] {
             return new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2.0, 0.0, 359.99);
         },
         [](const OdDbDatabase& db) {
             ASSERT_EQ(db.modelSpace().size(), 1u);
             EXPECT_STREQ(Only(db)->dxfName(), "ARC");
         }},
        {"arc about -z", 21,
         [] {
             return new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, 2.0, 0.0, 90.0);
         },
         [](const OdDbDatabase& db) {
             auto* arc = dynamic_cast<const OdDbArc*>(Only(db));
             ASSERT_NE(arc, nullptr);
             // The arc was made about -z, but it has to come out with its normal turned to +z and
             // its two ends fitted to that.
             EXPECT_EQ(arc->normal.z, 1.0);
             // About -z from +x through 90 degrees ends at -y: about +z it runs from 270 to 360.
             EXPECT_NEAR(std::cos(arc->startAngle) * 2, 0.0, 1e-9);
             // The ends are compared by sine and cosine times the radius, so 270 and -90 degrees,
             // or 0 and 360, count as the same direction.
             EXPECT_NEAR(std::sin(arc->startAngle) * 2, -2.0, 1e-9);
             EXPECT_NEAR(std::cos(arc->endAngle) * 2, 2.0, 1e-9);
             EXPECT_NEAR(std::sin(arc->endAngle) * 2, 0.0, 1e-9);
         }},
        {"full ellipse", 21,
         [] {
             return new EllipseEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{0, 0, 1}, 0.5, 0.0, 360.0, 2);
         },
         [](const OdDbDatabase& db) {
             auto* ellipse = dynamic_cast<const OdDbEllipse*>(Only(db));
             ASSERT_NE(ellipse, nullptr);
             // The kit's ellipse takes its angles in radians, so a full turn runs from 0 to 2 pi.
             EXPECT_NEAR(ellipse->startAngle, 0.0, 1e-12);
             EXPECT_NEAR(ellipse->endAngle, 2 * M_PI, 1e-12);
             EXPECT_NEAR(ellipse->majorAxis.x, 4.0, 1e-9);
             EXPECT_NEAR(ellipse->radiusRatio, 0.5, 1e-9);
         }},
        {"half ellipse", 21,
         [] {
             return new EllipseEntity(Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{0, 0, 1}, 0.5, 0.0, 180.0, 2);
         },
         [](const OdDbDatabase& db) {
             ASSERT_EQ(db.modelSpace().size(), 1u);
             EXPECT_STREQ(Only(db)->dxfName(), "SPLINE");
         }},
        {"B-spline in R12", 16,
         [] {
             const Vec3 p[6] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {0.5, 0.5, 0}, {3.5, 1.5, 0}};
             auto* spline = new BSplineEntity(p, 6, 1);
             spline->SetPoints(p, 6);
             return spline;
         },
         [](const OdDbDatabase& db) {
             auto* polyline = dynamic_cast<const OdDb3dPolyline*>(Only(db));
             ASSERT_NE(polyline, nullptr);
             // Six points go in and four vertices are expected, so the points of the entity are
             // not simply copied as vertices.
             EXPECT_EQ(polyline->vertices.size(), 4u);
             EXPECT_TRUE(polyline->isSplineFit());
             // In DXF a polyline's curve type 6 marks a cubic B-spline.
             EXPECT_EQ(polyline->curveType(), 6);
         }},
        {"filled rectangle", 21,
         [] {
             auto* square = new PolygonEntity;
             square->attributes.subtype = kPolygonArbitrary;
             const Vec3 quad[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
             square->SetPoints(quad, 4);
             square->fillPattern = 1;
             // Fill and line get different colours so that a mix-up of the two shows. The solid
             // must come out blue and first, the outline green and after it.
             square->fillColor = RgbColor{0, 0, 255};
             square->attributes.lineAttributes.color = RgbColor{0, 255, 0};
             square->Regenerate();
             return square;
         },
         [](const OdDbDatabase& db) {
             ASSERT_EQ(db.modelSpace().size(), 2u);
             auto* solid = dynamic_cast<const OdDbSolid*>(Only(db, 0));
             ASSERT_NE(solid, nullptr);
             EXPECT_EQ(solid->color().blue, 255);
             EXPECT_EQ(solid->color().green, 0);
             EXPECT_NEAR(solid->corners[2].y, 1.0, kTolerance); // corner 2 is the fourth
             EXPECT_NEAR(solid->corners[2].x, 0.0, kTolerance);
             auto* outline = dynamic_cast<const OdDb3dPolyline*>(Only(db, 1));
             ASSERT_NE(outline, nullptr);
             EXPECT_EQ(outline->color().green, 255);
         }},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // DwgWriteEntity takes units and version from these globals, so they are set before each
        // row is written. With units at 1 coordinates pass through unchanged, as the line end at 3
        // shows.
        gDwgExportUnits = 1;
        gDwgExportVersion = c.version;
        DrawingEntity* entity = c.make();
        ASSERT_NE(entity, nullptr);
        OdDbDatabase database;
        EXPECT_TRUE(DwgWriteEntity(entity, database, true));
        c.check(database);
        // The filled rectangle is the row this is meant for. One entity is written in two colours,
        // and its own line colour must be the same afterwards as before.
        if (entity->Kind() == 7) {
            EXPECT_EQ(entity->attributes.lineAttributes.color.green, 255) << "the polygon keeps its colour";
        }
        // The entity was never added to a drawing, so nothing else would free it.
        entity->DeleteThis(1);
    }
}

TEST_F(DwgExportTest, SelectionScopeAndLayerStates) {
    const uint16_t locked = Layer(u"Locked");
    const uint16_t hidden = Layer(u"Hidden");
    const uint16_t coloured = Layer(u"Coloured");
    layers_.SetLayerLocked(locked, true);
    layers_.SetLayerVisible(hidden, false);
    layers_.SetLayerColor(coloured, RgbColor{10, 20, 30});
    // The colour counts only with the override switched on. Locked has no override, and the check
    // at the end expects it in white.
    layers_.SetColorOverride(coloured, true);
    // Each line has a y of its own (0, 1, 2 and 5), so a start point tells which line was written.
    auto* selected = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0}), locked);
    Add(new LineEntity(Vec3{0, 1, 0}, Vec3{1, 1, 0}), hidden);
    Add(new LineEntity(Vec3{0, 2, 0}, Vec3{1, 2, 0}), coloured);
    DrawingEntity* group = nullptr;
    int32_t status = 0;
    MakeGroupEntity(&status, u"Pair", &group);
    drawing_.AddEntity(group);
    // The member is put into the drawing's list like the rest and then attached to the group, so
    // the writer meets it both in the list and through its owner.
    auto* member = Add(new LineEntity(Vec3{0, 5, 0}, Vec3{1, 5, 0}), coloured);
    AttachToOwnerEntity(&status, member, group);
    ASSERT_EQ(status, 0);
    selected->attributes.selected = 1;
    member->attributes.selected = 1;
    // DwgWriteDrawing is called directly here, with no format object to supply the units and
    // version, so the test sets them.
    gDwgExportUnits = 1;
    gDwgExportVersion = 23;

    OdDbDatabase selection;
    // Scope 3 writes the selection and scope 2, used further down, the whole drawing.
    DwgWriteDrawing(selection, 3);
    // The selected member is owned by its group, so it is not written on its own.
    ASSERT_EQ(selection.modelSpace().size(), 1u);
    auto* line = dynamic_cast<const OdDbLine*>(selection.modelSpace()[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->start.y, 0.0);

    OdDbDatabase whole;
    // The line on the hidden layer is written as well, and the group's member counts once although
    // it is reachable in two ways.
    DwgWriteDrawing(whole, 2);
    EXPECT_EQ(whole.modelSpace().size(), 4u) << "three lines and the group's member";
    std::map<std::string, OdDbLayerTableRecord> written;
    for (const auto& record : whole.layers())
        written[record.name] = record;
    ASSERT_TRUE(written.count("Locked") && written.count("Hidden") && written.count("Coloured"));
    EXPECT_TRUE(written["Locked"].locked);
    EXPECT_FALSE(written["Locked"].off);
    // A hidden layer is switched off in the file but not frozen, and a locked one stays on. The
    // three states must not run into one another.
    EXPECT_TRUE(written["Hidden"].off);
    EXPECT_FALSE(written["Hidden"].frozen);
    EXPECT_EQ(written["Coloured"].color.red, 10);
    EXPECT_EQ(written["Coloured"].color.blue, 30);
    EXPECT_EQ(written["Locked"].color.red, 255) << "a layer that overrides no colour is white";
}

TEST_F(DwgExportTest, StreamsBufferMapAndSizeAsTheKitAsks) {
    const std::string path = (dir_ / "stream.bin").string();
    {
        DwgWriteStream stream;
        stream.open(path, kDwgShareDenyNo, kDwgAccessWrite, kDwgCreateAlways);
        const std::string first(100, 'a'), second(10000, 'b');
        stream.putBytes(first.data(), 100);
        // The file exists but is still empty, because 100 bytes fit in the stream's buffer and
        // nothing has been flushed yet.
        EXPECT_EQ(fs::file_size(path), 0u);
        stream.putBytes(second.data(), 10000);
        // The 100 buffered bytes went out first, then the 10,000 directly.
        EXPECT_EQ(stream.buffered(), 0u);
        EXPECT_EQ(fs::file_size(path), 10100u);
        // Bytes 98 to 101 lie across the join at offset 100. Had the large block overtaken the
        // buffered one, the file would have the right size but the wrong order here.
        EXPECT_EQ(DxfFileBytes(path).substr(98, 4), "aabb");
        stream.putByte('c');
        // Position and length must count the last byte whether or not it has reached the disk.
        EXPECT_EQ(stream.tell(), 10101u);
        EXPECT_EQ(stream.length(), 10101u);
        stream.close();
    }
    EXPECT_EQ(fs::file_size(path), 10101u);
    DwgMappedReadStream read;
    read.open(path, kDwgShareDenyWrite, kDwgAccessRead, kDwgOpenExisting);
    EXPECT_TRUE(read.isMapped());
    // The second argument is the origin, 0 for the start and 2 for the end, and the result is the
    // new position from the start.
    EXPECT_EQ(read.seek(0, 2), 10101u);
    EXPECT_TRUE(read.isEof());
    // The ADD_FAILURE after the call is reached when nothing is thrown. Without it a stream that
    // quietly accepted the seek would pass.
    try {
        read.seek(1, 2);
        ADD_FAILURE() << "a seek past the end was allowed";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), 34);
    }
    // An absolute seek after the refused one: the stream must still be usable, and it reads the
    // last 'a' at 99 and the first 'b' at 100.
    read.seek(99, 0);
    EXPECT_EQ(read.getByte(), 'a');
    EXPECT_EQ(read.getByte(), 'b');
    try {
        read.putByte(1);
        ADD_FAILURE() << "a mapped read stream took a write";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), 32);
    }
    DwgServices services;
    // A missing file is answered with -1 and not with an exception.
    EXPECT_EQ(services.getFileSize((dir_ / "missing.dxf").string()), -1);
    EXPECT_EQ(services.getFileSize(path), 10101);
    EXPECT_EQ(services.formatMessage(500), "Unknown message (code: 500)");
    EXPECT_EQ(services.formatMessage(499, "LTSCALE"), "Cannot set LTSCALE to that value.");
    EXPECT_EQ(services.codePage(), 30);
    EXPECT_EQ(DwgCodePageOfAnsi(437), 0);
    try {
        services.createFile("", kDwgAccessRead, kDwgShareDenyNo, kDwgOpenExisting);
        ADD_FAILURE() << "an empty name was opened";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), 33);
    }
}

TEST_F(DwgExportTest, AuditReportHoldsOnlyTheLastExportAndTheDrawingStaysAsItWas) {
    BuildFixture();
    DrawingEntity* group = nullptr;
    int32_t status = 0;
    MakeGroupEntity(&status, u"Pair", &group);
    drawing_.AddEntity(group);
    auto* member = new LineEntity(Vec3{0, -5, 0}, Vec3{6, -5, 0});
    // BuildFixture keeps its layer ids to itself, so the layer is found again by name.
    member->SetLayer(layers_.FindLayerByName(String(u"Walls"), kAllLayerTypes, true, -1));
    drawing_.AddEntity(member);
    AttachToOwnerEntity(&status, member, group);
    ASSERT_EQ(status, 0);
    // Set beforehand so that an export that cleared the mark of unsaved changes would be noticed.
    state_.modified = 1;
    const uint8_t memberState = member->attributes.ownerState;
    int before = 0;
    for (EntityListNode* node = drawing_.head; node; node = node->next)
        ++before;
    String temp;
    ASSERT_TRUE(GetInstallFolder(-6, temp));
    // Narrows the folder's 16-bit text one character at a time. The file name is then appended
    // directly, so the folder has to end with its separator.
    std::string report(temp.Length(), ' ');
    for (int i = 0; i < temp.Length(); ++i)
        report[size_t(i)] = char(temp.Text()[i]);
    report += "Audit report.txt";
    // A kind the kit has no writer for: counted in the report.
    drawing_.AddEntity(new HotspotEntity);
    // The hotspot was added after the entities were counted, so the count is brought up by hand.
    ++before;
    ASSERT_TRUE(Export(dir_ / "first.dxf", 23, 2));
    // Leaves a mark in the first export's report. If the second export added to the file instead
    // of starting it anew, the mark would still be there.
    std::ofstream(report, std::ios::app) << "LINE OF THE FIRST EXPORT\n";
    ASSERT_TRUE(Export(dir_ / "second.dxf", 23, 2));
    const std::string lines = DxfFileBytes(report);
    EXPECT_EQ(lines.find("LINE OF THE FIRST EXPORT"), std::string::npos);
    EXPECT_NE(lines.find("1 entities of kinds without a DXF form were left out"), std::string::npos) << lines;
    int after = 0;
    for (EntityListNode* node = drawing_.head; node; node = node->next)
        ++after;
    EXPECT_EQ(after, before);
    EXPECT_EQ(state_.modified, 1);
    EXPECT_EQ(member->attributes.ownerState, memberState);
    // The member is written once, through its group, scaled with it.
    const auto objects = ReadObjects(DxfFileBytes(dir_ / "second.dxf"));
    // The member starts at y = -5 inches, which is -127 in the millimetre file; the fixture's own
    // line starts at y = 2. Two hits would mean it was written on its own as well as through its
    // group.
    int memberLines = 0;
    for (const DxfObject& line : Named(objects, "ENTITIES", "LINE"))
        if (std::fabs(line.Real(20) + 5 * 25.4) < 1e-9)
            ++memberLines;
    EXPECT_EQ(memberLines, 1);
}

TEST_F(DwgExportTest, FailuresReportOnceAndKeepTheOldFile) {
    BuildFixture();
    const fs::path path = dir_ / "kept.dxf";
    const std::string old = "the user's old file\n";
    // arrange brings the failure about once the old file is in place, and undo takes it back
    // before the next round writes that file again.
    struct Failure {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    const std::vector<Failure> failures = {
        {"read-only target", [&] { fs::permissions(path, fs::perms::owner_read); },
         [&] { fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write); }},
        {"write failure", [] { DwgFileStream::FailWritesAfter(5000); },
         [] { DwgFileStream::FailWritesAfter(-1); }},
        {"kit error",
         [] {
             // The kit keeps "ByLayer" for itself and refuses a line type of that name.
             const double dashes[] = {0.2, -0.1};
             // The pattern is not taken out again, so an export after this row would fail for the
             // same reason. That is why the row stands last.
             AddLinePattern(String(u"BYLAYER"), String(u"Taken"), 2, dashes);
         },
         [] {}},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        std::ofstream(path, std::ios::binary) << old;
        failure.arrange();
        // The export puts up a message box when it fails, so the answer has to be in place before
        // the call.
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(Export(path, 23, 0));
        failure.undo();
        EXPECT_EQ(DxfFileBytes(path), old);
        EXPECT_NE(SYS_LastScriptedBox().text.Length(), 0);
        // The progress pointer must be cleared on the failing paths too, or it would outlive the
        // export.
        EXPECT_EQ(gDwgProgress, nullptr);
        SYS_EndScriptedAnswers();
        // The temporary file written beside the target must be gone after a failure.
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename().string().find(".saving"), std::string::npos);
    }
    // DWG is refused with a message that offers DXF.
    SYS_ScriptBoxAnswer(SysButtonOk);
    DwgDxfFormat format(nullptr);
    EXPECT_EQ(DXF_Write(File(dir_ / "drawing.dwg"), 0, 2, 0, &format), 0);
    EXPECT_FALSE(fs::exists(dir_ / "drawing.dwg"));
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(5656).GetString());
}

// --- texts and dimensions ---

namespace {

// Keeps the order of writing and passes over entities of other kinds. The pointers belong to the
// database and must not outlive it.
std::vector<const OdDbText*> KitTexts(const OdDbDatabase& database) {
    std::vector<const OdDbText*> out;
    for (const auto& entity : database.modelSpace())
        if (auto* text = dynamic_cast<const OdDbText*>(entity.get()))
            out.push_back(text);
    return out;
}

std::vector<const OdDbDimension*> KitDimensions(const OdDbDatabase& database) {
    std::vector<const OdDbDimension*> out;
    for (const auto& entity : database.modelSpace())
        if (auto* dimension = dynamic_cast<const OdDbDimension*>(entity.get()))
            out.push_back(dimension);
    return out;
}

} // namespace

// 200 letters and as many escapes of seven bytes as fit in 511 bytes.
std::string EscapedCut() {
    std::string out(200, 'y');
    // 44 escapes fit: 200 + 44 * 7 = 508, and one more would make 515. The text in the test has 54
    // such letters, so ten are cut off and the last three bytes stay unused.
    while (out.size() + 7 <= 511)
        out += "\\U+00e9";
    return out;
}

TEST_F(DwgExportTest, TextsBecomeSevenBitKitTextsWithAStyleEach) {
    using namespace dxfannotations;
    struct Case {
        std::u16string text;
        float angle;
        // Style 4 is written with DXF's underline code %%u in front of the text. Style 5 gives no
        // such code but a bold style record.
        uint8_t style;
        std::vector<std::string> written; // one kit text a line
        bool bold;
    };
    const std::vector<Case> cases = {
        {u"\u00D8 20 \u00B10.1", 0, 0, {"\\U+00d8 20 \\U+00b10.1"}, false},
        {u"Note", 0, 4, {"%%uNote"}, false},
        {u"Note", 0, 5, {"Note"}, true},
        {u"Up", 90, 0, {"Up"}, false},
        // Past 511 bytes the text is cut between characters, never inside an escape.
        {std::u16string(200, u'y') + std::u16string(54, u'\u00E9'), 0, 0, {EscapedCut()}, false},
        {u"One\rTwo", 0, 0, {"One", "Two"}, false},
    };
    std::vector<TextEntity*> made;
    // The texts stand 2 apart in y, so the line each case should produce can be told by its place.
    for (size_t i = 0; i < cases.size(); ++i)
        made.push_back(AddText(drawing_, Vec3{1, 2.0 * double(i), 0}, cases[i].text.c_str(), 0.25,
                               cases[i].angle, cases[i].style));
    OdDbDatabase database(0);
    gDwgExportUnits = 1;
    DwgWriteDrawing(database, 2);
    const auto texts = KitTexts(database);
    // Runs over the kit texts apart from the case number, because a text with a line break gives
    // two of them. The comparison after the loop then catches texts too many.
    size_t at = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        for (size_t line = 0; line < cases[i].written.size(); ++line, ++at) {
            ASSERT_LT(at, texts.size());
            const OdDbText& kit = *texts[at];
            EXPECT_EQ(kit.textString, cases[i].written[line]) << "case " << i;
            // Kit angles are in radians: 90 degrees must come out as about 1.5707963.
            EXPECT_NEAR(kit.rotation, cases[i].angle * M_PI / 180, 1e-7) << "case " << i;
            EXPECT_NEAR(kit.height, 0.25, 1e-7);
            EXPECT_NEAR(kit.position.x, 1, 1e-9);
            // Each further line lies one text height below the last.
            EXPECT_NEAR(kit.position.y, 2.0 * double(i) - 0.25 * double(line), 1e-6) << "case " << i;
            // The style is named after the entity's id, so both lines of a split text share one.
            // Seven kit texts therefore need six styles.
            const std::string style = "text" + std::to_string(made[i]->attributes.entityId);
            EXPECT_EQ(kit.textStyle, style) << "case " << i;
            const OdDbTextStyleTableRecord* record = database.textStyle(style);
            ASSERT_NE(record, nullptr) << style;
            EXPECT_EQ(record->bold, cases[i].bold) << "case " << i;
            String font;
            EXPECT_EQ(record->typeface, DwgUtf8(FontIdToName(int16_t(kStrokeFontId), font)));
        }
    }
    EXPECT_EQ(at, texts.size());
    // One style a text, however many share a font.
    EXPECT_EQ(database.textStyles().size(), cases.size());
}

TEST_F(DwgExportTest, DimensionsBecomeKitDimensionsWithAStyleAndBlockEach) {
    using namespace dxfannotations;
    // The # stands for the measured value. On its own it becomes an empty text, which in DXF means
    // the plain measurement; with other words around it, it becomes <>.
    AddDimension(drawing_, kDimHorizontal, {{0, 0, 0}, {3, 0, 0}, {1.5, 1, 0}}, u"#");
    DimensionEntity* prefixed =
        AddDimension(drawing_, kDimHorizontal, {{0, 3, 0}, {3, 3, 0}, {1.5, 4, 0}}, u"2x #");
    // The one dimension with settings of its own: the table below expects text placement and the
    // first extension line to differ for index 1 alone.
    prefixed->SetTextPlacement(3);
    prefixed->SetWitnessStart(0);
    prefixed->Regenerate();
    AddDimension(drawing_, kDimVertical, {{6, 0, 0}, {6, 3, 0}, {7, 1.5, 0}}, u"#");
    AddDimension(drawing_, kDimParallel, {{0, 6, 0}, {3, 9, 0}, {1, 8, 0}}, u"#");
    AddDimension(drawing_, kDimAngular,
                 {{0, 12, 0}, {2, 12, 0}, {0, 12, 0}, {0, 14, 0}, {1, 13, 0}, {0.7, 12.7, 0}}, u"#");
    AddDimension(drawing_, kDimRadialFirst, {{10, 10, 0}, {12, 10, 0}, {13, 11, 0}}, u"R # TYP");
    AddDimension(drawing_, kDimDiameter, {{10, 0, 0}, {12, 0, 0}, {13, 1, 0}}, u"\u00D8#");

    // Read before the export, because the style names are numbered from this value on.
    const int32_t first = gDwgDimStyleCounter;
    OdDbDatabase database(0);
    gDwgExportUnits = 1;
    DwgWriteDrawing(database, 2);
    const auto dimensions = KitDimensions(database);
    ASSERT_EQ(dimensions.size(), 7u);
    struct Expected {
        OdDbDimension::Kind kind;
        const char* style;
        const char* text;
        double rotation;
    };
    // In the order the dimensions were added. The R and the diameter sign in front of the value
    // are not expected in the text, while TYP after it is kept as <> TYP. The angular dimension's
    // style name begins with OrdinateDim.
    const Expected expected[7] = {
        {OdDbDimension::kRotated, "RotatedDim", "", 0},
        {OdDbDimension::kRotated, "RotatedDim", "2x <>", 0},
        {OdDbDimension::kRotated, "RotatedDim", "", M_PI / 2},
        {OdDbDimension::kAligned, "AlignedDim", "", 0},
        {OdDbDimension::kAngular3Point, "OrdinateDim", "", 0},
        {OdDbDimension::kRadial, "RadialDim", "<> TYP", 0},
        {OdDbDimension::kDiametric, "DiametricDim", "", 0},
    };
    for (size_t i = 0; i < 7; ++i) {
        const OdDbDimension& kit = *dimensions[i];
        EXPECT_EQ(kit.kind, expected[i].kind) << i;
        // The counter runs on from dimension to dimension, whatever their kinds.
        EXPECT_EQ(kit.dimStyle, expected[i].style + std::to_string(first + int(i))) << i;
        EXPECT_EQ(kit.text, expected[i].text) << i;
        EXPECT_NEAR(kit.rotation, expected[i].rotation, 1e-12) << i;
        const OdDbDimStyleTableRecord* style = database.dimStyle(kit.dimStyle);
        ASSERT_NE(style, nullptr) << kit.dimStyle;
        // A 1 in kDimTad puts the text above the line, and a 1 in kDimSe1 leaves out the first
        // extension line.
        EXPECT_EQ(style->var(kDimTad), i == 1 ? 1 : 0) << i;
        EXPECT_EQ(style->var(kDimSe1), i == 1 ? 1 : 0) << i;
        EXPECT_NEAR(style->var(kDimAsz), 0.18, 1e-12);
        EXPECT_NEAR(style->var(kDimTxt), 0.125, 1e-12);
        EXPECT_EQ(style->var(kDimDec), 2);
        // Its drawn form is its block, which holds its lines and texts.
        const auto& blocks = database.writtenBlocks();
        // The block is found by the name the dimension carries, so this also proves that the name
        // leads to a written block.
        const auto block = std::find_if(blocks.begin(), blocks.end(),
                                        [&](const OdDbBlockTableRecord& b) { return b.name == kit.block; });
        ASSERT_NE(block, blocks.end()) << kit.block;
        EXPECT_GE(block->entities.size(), 2u) << kit.block;
    }
    // Angular: the vertex where the two lines meet, the arc point and the text point.
    const OdDbDimension& angular = *dimensions[4];
    EXPECT_NEAR(angular.point15.x, 0, 1e-9);
    EXPECT_NEAR(angular.point15.y, 12, 1e-9);
    EXPECT_NEAR(angular.point14.y, 14, 1e-9);
    // Diametric: the far chord point mirrors the chord point through the centre.
    EXPECT_NEAR(dimensions[6]->defPoint.x, 8, 1e-9);
    // The centre is (10, 0) and the chord point (12, 0), so the point opposite has x = 2 * 10 - 12
    // = 8.
    EXPECT_NEAR(dimensions[6]->point15.x, 12, 1e-9);
}

TEST_F(DwgExportTest, GroupWritesEveryMember) {
    auto* first = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    auto* second = new LineEntity(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    auto* third = new LineEntity(Vec3{0, 2, 0}, Vec3{1, 2, 0});
    DrawingEntity* group = nullptr;
    int32_t status = 0;
    MakeGroupEntity(&status, u"three", &group);
    ASSERT_NE(group, nullptr);
    // Here the members enter the drawing before their group; the selection test adds the group
    // first. Both orders must give each member once.
    for (DrawingEntity* line : {first, second, third}) {
        drawing_.AddEntity(line);
        AttachToOwnerEntity(&status, line, group);
    }
    drawing_.AddEntity(group);
    OdDbDatabase database(0);
    gDwgExportUnits = 1;
    DwgWriteDrawing(database, 2);
    std::vector<double> ys;
    for (const auto& entity : database.modelSpace())
        if (auto* line = dynamic_cast<const OdDbLine*>(entity.get()))
            ys.push_back(line->start.y);
    // Sorted because the order of the members is not what is tested. A member written twice would
    // make the list longer and fail the comparison.
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<double>{0, 1, 2}));
}

TEST_F(DwgExportTest, EzdxfReadsTextsAndDimensionsWithTheirBlocks) {
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no python3";
    using namespace dxfannotations;
    AddText(drawing_, Vec3{1, 1, 0}, u"\u00D8 20 \u00B10.1", 0.25);
    AddText(drawing_, Vec3{1, 2, 0}, u"Up", 0.25, 90);
    AddDimension(drawing_, kDimHorizontal, {{0, 0, 0}, {3, 0, 0}, {1.5, 1, 0}}, u"2x #");
    AddDimension(drawing_, kDimAngular,
                 {{0, 12, 0}, {2, 12, 0}, {0, 12, 0}, {0, 14, 0}, {1, 13, 0}, {0.7, 12.7, 0}}, u"#");
    AddDimension(drawing_, kDimRadialFirst, {{10, 10, 0}, {12, 10, 0}, {13, 11, 0}}, u"R # TYP");
    const fs::path script = dir_ / "read.py";
    // The script turns the rotation into radians, so the upright text is recognised by
    // 1.570796327. For each text and dimension it also prints whether the style exists, and for a
    // dimension whether its block has content.
    std::ofstream(script)
        << "import sys, math, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "a = doc.audit()\n"
           "print('errors', len(a.errors))\n"
           "for e in doc.modelspace():\n"
           "    if e.dxftype() == 'TEXT':\n"
           "        print('TEXT', e.dxf.text, '%.9f' % math.radians(e.dxf.rotation), e.dxf.style,\n"
           "              doc.styles.has_entry(e.dxf.style))\n"
           "    elif e.dxftype() == 'DIMENSION':\n"
           "        b = doc.blocks.get(e.dxf.geometry)\n"
           "        print('DIM', e.dimtype, '[%s]' % e.dxf.text, doc.dimstyles.has_entry(e.dxf.dimstyle),\n"
           "              b is not None and len(b) > 0)\n";
    for (int version : {16, 23, 27}) {
        const fs::path path = dir_ / ("v" + std::to_string(version) + ".dxf");
        ASSERT_TRUE(Export(path, int16_t(version), 0)) << version;
        const std::string command =
            "/usr/bin/python3 " + script.string() + " " + path.string() + " > " + path.string() + ".txt 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << version << ": " << DxfFileBytes(path.string() + ".txt");
        const std::string out = DxfFileBytes(path.string() + ".txt");
        EXPECT_NE(out.find("errors 0"), std::string::npos) << version << ": " << out;
        // The dimension types are DXF's numbers: 0 is linear, 5 angular by three points and 4
        // radial. The second text is matched by its angle alone, as its style name holds an entity
        // id.
        for (const std::string line :
             {"TEXT \\U+00d8 20 \\U+00b10.1 0.000000000", "1.570796327", "DIM 0 [2x <>] True True",
              "DIM 5 [] True True", "DIM 4 [<> TYP] True True"})
            EXPECT_NE(out.find(line), std::string::npos) << version << ": " << line << "\n" << out;
        // The script prints False for a missing style or a missing or empty block, so one
        // occurrence anywhere in the output is enough to fail.
        EXPECT_EQ(out.find("False"), std::string::npos) << version << ": " << out;
    }
}

} // namespace dwgexporttest
