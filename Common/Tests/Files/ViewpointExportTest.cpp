// The Viewpoint export: a box's scene placed, scaled and lifted, its quality handed to the writer, a
// surface seen from both sides, a quad mesh's triangles, every scene valid against the shipped schema
// (xmllint), a drawing without meshes refused in the log, and the web page from the shipped and from
// made templates, with every placeholder replaced and escaped and its files beside it.
#include "Files/ViewpointExport.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/TextEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/FilesFromOutside.h"
#include "Files/MeshTranslators.h"
#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Model/EntityList.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Platform/SysShell.h"
#include "Shell/MessageLog.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Viewpoint/Viewpoint.h"

#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kViewpointSchema = MORVELTA_RESOURCES "/Exe/ViewpointScene.xsd";

// A file that cannot be opened reads as empty, so a page that was not written shows up as an empty
// string.
std::string ViewpointFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One element of a scene file: its attributes and its text.
struct SceneElement {
    std::map<std::string, std::string> attributes;
    std::string text;
    double Number(const std::string& name) const {
        const auto found = attributes.find(name);
        // A missing attribute gives a number far from each expected one, so the check fails
        // without a throw. A value that is no number does throw, out of std::stod.
        return found == attributes.end() ? -1e30 : std::stod(found->second);
    }
    std::vector<double> Numbers() const {
        std::istringstream in(text);
        std::vector<double> out;
        for (double v; in >> v;)
            out.push_back(v);
        return out;
    }
};

// The elements named `tag` in file order (the writer puts each on its own, without nesting a tag in
// itself).
std::vector<SceneElement> SceneElements(const std::string& xml, const std::string& tag) {
    std::vector<SceneElement> out;
    const std::regex attribute("([A-Za-z]+)=\"([^\"]*)\"");
    // The blank after the tag keeps a longer tag that begins alike from matching, and means that
    // an element without attributes is not found.
    for (size_t at = xml.find("<" + tag + " "); at != std::string::npos;
         at = xml.find("<" + tag + " ", at + 1)) {
        // The first > ends the head even when a name holds that sign, because the writer escapes
        // it inside attributes.
        const size_t end = xml.find('>', at);
        const std::string head = xml.substr(at, end - at);
        SceneElement element;
        for (std::sregex_iterator m(head.begin(), head.end(), attribute), last; m != last; ++m)
            element.attributes[(*m)[1]] = (*m)[2];
        if (xml[end - 1] != '/') {
            const size_t close = xml.find("</" + tag + ">", end);
            element.text = xml.substr(end + 1, close - end - 1);
        }
        out.push_back(element);
    }
    return out;
}

std::string SchemaReport(const fs::path& scene) {
    // xmllint reports on standard error, which ToolOutput does not read, hence the redirection.
    // The tests look for "validates" with its s: a bad scene is reported as "fails to validate".
    return ToolOutput("xmllint --noout --schema '" + kViewpointSchema + "' '" + scene.string() + "' 2>&1");
}

class ViewpointExportTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        ASSERT_EQ(AcisStartModeller(), 1);
        dir_ = fs::temp_directory_path() / ("viewpoint-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "user");
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        // The message log is made by the user's settings: a folder of its own that asks for it.
        const std::string user = (dir_ / "user").string() + "/";
        // Set before the settings folder is made, so that msglog.ini lands under the test's
        // directory and not in the settings of whoever runs it.
        SYS_OverrideBaseFolder(1, std::u16string(user.begin(), user.end()).c_str());
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        String settings;
        ASSERT_TRUE(GetFolderFilePath(3, u"msglog.ini", &settings));
        std::ofstream(Narrow(settings), std::ios::binary)
            << "[Message Log]\r\nForceCreate=1\r\nMaxItems=0\r\n";
        // Drops a log that an earlier test may have left, so that the next one is built from the
        // settings just written.
        DestroyMessageLog();
        // From here on nothing is opened; the requests are kept for SYS_RecordedShellRequests to
        // return.
        SYS_RecordShellRequestsOnly(true);
    }
    void TearDown() override {
        SYS_RecordShellRequestsOnly(false);
        SYS_EndScriptedAnswers();
        DestroyMessageLog();
        SYS_OverrideBaseFolder(1, nullptr);
        SYS_OverrideBaseFolder(0, nullptr);
        // Solids and surfaces carry kernel bodies, so they are cleared away before the modeller
        // stops.
        list.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }

    DrawingFileName File(const fs::path& path) const {
        const std::string text = path.string();
        String wide;
        wide.FromUtf8(text.c_str());
        return DrawingFileName::FromPath(wide.Text());
    }
    SolidEntity* AddBox(double x, double y, double z, const RgbColor& colour) {
        BODY* box = nullptr;
        // EXPECT, not ASSERT: the ASSERT macros return without a value and so need a void
        // function, which a helper that returns the entity is not.
        EXPECT_TRUE(api_make_cuboid(x, y, z, box).ok());
        // Away from the origin, so that the scene's centring shows.
        EXPECT_TRUE(api_apply_transf(box, translate_transf(SPAvector(7, -3, 12))).ok());
        auto* solid = new SolidEntity;
        AcisAttachBody(solid, box, 1);
        solid->attributes.subtype = 16;
        solid->Regenerate();
        solid->SetColor(colour);
        list.AddEntity(solid);
        return solid;
    }
    // A flat 2 x 1 sheet named `name`.
    SurfaceEntity* AddSheet(const char16_t* name) {
        BODY* wire = nullptr;
        // The fifth point repeats the first: the wire must be closed before it can be covered by a
        // face.
        const SPAposition square[] = {SPAposition(0, 0, 0), SPAposition(2, 0, 0), SPAposition(2, 1, 0),
                                      SPAposition(0, 1, 0), SPAposition(0, 0, 0)};
        EXPECT_TRUE(api_make_wire(nullptr, 5, square, wire).ok());
        ENTITY_LIST faces;
        // Covering adds the face to the wire's own body, so wire is what the surface entity gets;
        // the faces list is not used further.
        EXPECT_TRUE(api_cover_wires(wire, nullptr, faces).ok());
        auto* surface = new SurfaceEntity;
        AcisAttachBody(surface, wire, 1);
        surface->Regenerate();
        surface->SetName(String(name));
        list.AddEntity(surface);
        return surface;
    }
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        for (int i = 0; gMessageLog && i < gMessageLog->LineCount(); ++i)
            lines.push_back(Narrow(gMessageLog->LineText(i)));
        return lines;
    }
    // The shipped Web/Viewpoint folder copied into an installation of the test's own, for templates that
    // the test changes.
    fs::path OwnInstallation() {
        const fs::path root = dir_ / "install";
        fs::create_directories(root / "Web");
        // The copy is taken from the shipped folder by its fixed path, and folder 0 moves
        // afterwards. From the override on, whatever is looked up there must be in this copy,
        // which holds nothing but Web/Viewpoint.
        fs::copy(fs::path(MORVELTA_RESOURCES) / "Web" / "Viewpoint", root / "Web" / "Viewpoint",
                 fs::copy_options::recursive);
        const std::string text = root.string() + "/";
        SYS_OverrideBaseFolder(0, std::u16string(text.begin(), text.end()).c_str());
        return root / "Web" / "Viewpoint";
    }

    fs::path dir_;
};

TEST_F(ViewpointExportTest, ABoxIsCentredScaledAndLiftedInARedMaterialAndTheSceneIsValid) {
    AddBox(10, 4, 2, RgbColor{255, 0, 0});
    {
        ViewpointScene scene;
        ASSERT_TRUE(scene.Build(false));
        // The longest side is brought to 1: 1 / 10 = 0.1.
        EXPECT_NEAR(scene.scale, 0.1, 1e-6);
        // Margin plus half the scaled height: 0.1 x 0.1 + 0.1 x 2 / 2 = 0.11.
        EXPECT_NEAR(scene.sizeZ, 0.11, 1e-6) << "the lift replaces the height";
    }
    const fs::path path = dir_ / "box.mtx";
    const DrawingFileName file = File(path);
    ASSERT_EQ(ExportViewpointFile(0.9, u"Ann Author", 0, &file, 0, 0), 1);
    const std::string xml = ViewpointFileBytes(path);
    EXPECT_NE(SchemaReport(path).find("validates"), std::string::npos) << SchemaReport(path);

    const std::vector<SceneElement> materials = SceneElements(xml, "material");
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0].Number("red"), 1);
    EXPECT_EQ(materials[0].Number("green"), 0);
    EXPECT_EQ(materials[0].Number("blue"), 0);
    EXPECT_EQ(SceneElements(xml, "writer").at(0).attributes["author"], "Ann Author");
    EXPECT_EQ(SceneElements(xml, "instance").size(), 1u) << "a solid has one side";

    // The view mapping turns the drawing's up (z) into the scene's y and mirrors x: the box spans
    // 1 x 0.2 x 0.4 about the origin, standing on the margin of 0.1 x the scale.
    const std::vector<SceneElement> points = SceneElements(xml, "points");
    // One mesh, two point sets: vertices first, then normals.
    ASSERT_EQ(points.size(), 2u);
    const std::vector<double> xyz = points[0].Numbers();
    ASSERT_GE(xyz.size(), 24u);
    double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
    for (size_t k = 0; k < xyz.size(); ++k)
        low[k % 3] = std::min(low[k % 3], xyz[k]), high[k % 3] = std::max(high[k % 3], xyz[k]);
    // From 10 x 4 x 2 at scale 0.1: x spans 1 about 0, y takes the height 0.2 from the margin 0.01
    // up to 0.21, and z takes the depth 0.4 about 0. The box's offset (7, -3, 12) must leave no
    // trace.
    const double expectLow[3] = {-0.5, 0.01, -0.2}, expectHigh[3] = {0.5, 0.21, 0.2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(low[k], expectLow[k], 1e-5) << k;
        EXPECT_NEAR(high[k], expectHigh[k], 1e-5) << k;
    }
    const SceneElement target = SceneElements(xml, "target").at(0);
    // The camera aims at the box's middle: (0.01 + 0.21) / 2 = 0.11.
    EXPECT_NEAR(target.Number("y"), 0.11, 1e-6);
    EXPECT_NEAR(target.Number("x"), 0, 1e-6);
    EXPECT_NEAR(target.Number("z"), 0, 1e-6);
    // 0.85 x the scale x the root of 10², 4² and the lift's square.
    EXPECT_NEAR(SceneElements(xml, "camera").at(0).Number("distance"),
                0.85 * 0.1 * std::sqrt(100 + 16 + 0.11 * 0.11), 1e-6);
}

TEST_F(ViewpointExportTest, TheQualityIsClampedAndHandedToTheWriterAsItsGeometrySetting) {
    AddBox(1, 1, 1, RgbColor{0, 0, 255});
    // The geometry setting is 0.1 + 1.5 x quality, with the quality first clamped to 0..1: 0.9
    // gives 1.45, 3 counts as 1 and gives 1.6, -2 counts as 0 and gives 0.1.
    const struct { double quality, geometry; } cases[] = {{0.9, 1.45}, {3, 1.6}, {-2, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        const fs::path path = dir_ / "quality.mtx";
        const DrawingFileName file = File(path);
        ASSERT_EQ(ExportViewpointFile(c.quality, nullptr, 0, &file, 0, 0), 1);
        const SceneElement compression = SceneElements(ViewpointFileBytes(path), "compression").at(0);
        EXPECT_NEAR(compression.Number("geometry"), c.geometry, 1e-9);
        EXPECT_EQ(compression.Number("imageQuality"), 80);
    }
}

TEST_F(ViewpointExportTest, ASurfaceIsSeenFromBothSidesAndAQuadMeshSplitsIntoTwoTriangles) {
    AddSheet(u"Skin");
    auto* mesh = new MeshEntity;
    // Four corners as x, y, z triples, the far edge raised by 0.5, so the quad is flat but tilted.
    const double corners[] = {0, 0, 0, 2, 0, 0, 2, 1, 0.5, 0, 1, 0.5};
    mesh->AddPolygon(4, corners, 0);
    mesh->SetName(String(u"Deck & <rail>\u0001")); // a control character XML cannot hold
    mesh->Regenerate();
    list.AddEntity(mesh);
    const fs::path path = dir_ / "skin.mtx";
    const DrawingFileName file = File(path);
    ASSERT_EQ(ExportViewpointFile(0.9, nullptr, 0, &file, 0, 0), 1);
    const std::string xml = ViewpointFileBytes(path);
    EXPECT_NE(SchemaReport(path).find("validates"), std::string::npos) << SchemaReport(path);

    std::vector<std::string> meshNames, instanceNames;
    for (const SceneElement& e : SceneElements(xml, "mesh"))
        meshNames.push_back(e.attributes.at("name"));
    for (const SceneElement& e : SceneElements(xml, "instance"))
        instanceNames.push_back(e.attributes.at("name"));
    // A surface gives two meshes, the second with _Flip; the mesh entity gives one. The control
    // character comes out as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(meshNames,
              (std::vector<std::string>{"Skin", "Skin_Flip", "Deck &amp; &lt;rail&gt;\xEF\xBF\xBD"}));
    EXPECT_EQ(instanceNames, (std::vector<std::string>{"Skin_Instance", "Skin_Flip_Instance",
                                                       "Deck &amp; &lt;rail&gt;\xEF\xBF\xBD_Instance"}));

    // Each mesh's point sets, then its index sets 0, 2 and 3.
    const std::vector<SceneElement> points = SceneElements(xml, "points");
    const std::vector<SceneElement> indices = SceneElements(xml, "indices");
    // Three meshes x 2 point sets, and 3 x 3 index sets, in mesh order: indices 0 to 2 are the
    // front's, 3 to 5 the back's, 6 to 8 the quad's.
    ASSERT_EQ(points.size(), 6u);
    ASSERT_EQ(indices.size(), 9u);
    // Each of the back's triangles is the front's with its corners reversed, its normal indices alike.
    for (int set : {0, 1}) {
        const std::vector<double> front = indices[set].Numbers(), back = indices[3 + set].Numbers();
        ASSERT_EQ(front.size(), back.size());
        ASSERT_GE(front.size(), 3u);
        // Writing the bound as t + 2 < size keeps the unsigned arithmetic from wrapping and stops
        // at the last whole triangle.
        for (size_t t = 0; t + 2 < front.size(); t += 3) {
            EXPECT_EQ(back[t], front[t + 2]) << set << " " << t;
            EXPECT_EQ(back[t + 1], front[t + 1]) << set << " " << t;
            EXPECT_EQ(back[t + 2], front[t]) << set << " " << t;
        }
    }
    // One material index per triangle, hence a third of the vertex index count, each 0.
    EXPECT_EQ(indices[2].Numbers(), std::vector<double>(indices[0].Numbers().size() / 3, 0));
    EXPECT_EQ(points[0].text, points[2].text) << "the back's vertices are the front's";
    // The sheet's normals (0, 0, 1) point along the scene's up, y, or against it; the back's oppose them.
    const std::vector<double> front = points[1].Numbers(), back = points[3].Numbers();
    ASSERT_EQ(front.size(), back.size());
    ASSERT_GE(front.size(), 3u);
    // Index 1 is the first normal's y; its sign is left open, and the loop below checks the back
    // against the front.
    EXPECT_NEAR(std::fabs(front[1]), 1, 1e-6);
    for (size_t k = 0; k < front.size(); ++k)
        EXPECT_NEAR(back[k], -front[k], 1e-6) << k;
    // The quad (i0, i1, i2, i3) gives (i2, i1, i0) and (i0, i3, i2), with its normal indices alike.
    const std::vector<double> quad = indices[6].Numbers(), quadNormals = indices[7].Numbers();
    ASSERT_EQ(quad.size(), 6u);
    EXPECT_EQ(quad, (std::vector<double>{2, 1, 0, 0, 3, 2}));
    ASSERT_EQ(quadNormals.size(), 6u);
    // Both triangles use corners i2 and i0: i2 is at places 0 and 5 of the six, i0 at places 2 and
    // 3. A shared corner must carry the same normal index in both.
    EXPECT_EQ(quadNormals[0], quadNormals[5]);
    EXPECT_EQ(quadNormals[2], quadNormals[3]);
}

TEST_F(ViewpointExportTest, ADrawingOfLinesAndTextsOnlyWritesNoSceneAndSaysSoInTheLog) {
    list.AddEntity(new LineEntity(Vec3{0, 0, 0}, Vec3{3, 1, 0}));
    list.AddEntity(new TextEntity(Vec3{1, 2, 0}, u"Note"));
    const fs::path path = dir_ / "nothing.mtx";
    const DrawingFileName file = File(path);
    // The last two arguments are 1, as in the tests that get a page, so the missing page and shell
    // request follow from the failed scene alone.
    EXPECT_EQ(ExportViewpointFile(0.9, nullptr, 0, &file, 1, 1), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(dir_ / "nothing.html"));
    EXPECT_TRUE(SYS_RecordedShellRequests().empty());
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("vpmd.Initialize() failed") != std::string::npos;
                            }),
              1)
        << lines.size() << " log lines";
}

TEST_F(ViewpointExportTest, ThePageOfTheShippedTemplateHasEveryPlaceholderEscapedItsFilesBesideAndOpens) {
    AddBox(2, 2, 2, RgbColor{0, 128, 0});
    // A name a page must escape, and one that holds a placeholder's text.
    const fs::path path = dir_ / "R&D <@TITLE@>.mtx";
    // The web publishing asks for the file, proposing the untitled name.
    const std::string text = path.string();
    String wide;
    wide.FromUtf8(text.c_str());
    // Queued before PublishWebPage, which asks for the file while it runs and then writes the
    // scene, the page and its files under the answered name.
    SYS_ScriptFileDialogAnswer(wide.Text(), 1);
    PublishWebPage();
    EXPECT_EQ(Narrow(SYS_LastScriptedFileDialog().name), "Untitled") << "shown without its extension";
    ASSERT_TRUE(fs::exists(path));
    const fs::path page = dir_ / "R&D <@TITLE@>.html";
    const std::string html = ViewpointFileBytes(page);
    ASSERT_FALSE(html.empty());
    for (const char* name : {"viewpoint.css", "viewpoint-logo.svg", "vekstdwin.css"})
        EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    EXPECT_EQ(ViewpointFileBytes(dir_ / "viewpoint-logo.svg"),
              ViewpointFileBytes(fs::path(MORVELTA_RESOURCES) / "Web/Viewpoint/shared/viewpoint-logo.svg"));
    EXPECT_NE(html.find("<title>Vek Morvelta - Viewpoint Export</title>"), std::string::npos);
    // The file name is escaped once and not searched again after being put in, so the @TITLE@
    // inside it survives as text.
    EXPECT_NE(html.find("data=\"R&amp;D &lt;@TITLE@&gt;.mtx\""), std::string::npos) << html;
    EXPECT_NE(html.find("width=\"480\" height=\"400\""), std::string::npos);
    EXPECT_EQ(html.find("R&D"), std::string::npos) << "the name unescaped";
    const std::string css = ViewpointFileBytes(dir_ / "viewpoint.css");
    EXPECT_NE(css.find("width: 520px"), std::string::npos) << css;
    // Outside the escaped name no placeholder is left, in any case.
    std::string rest = html + css;
    // The escaped name goes out before the upper-casing, which would turn its lt and gt into LT
    // and GT and hide it from this search. 15 is the length of the searched text: 4 + 7 + 4.
    for (size_t at; (at = rest.find("&lt;@TITLE@&gt;")) != std::string::npos;)
        rest.erase(at, 15);
    // Taking unsigned char matters: toupper is undefined for negative values, which bytes above
    // 127 can be as plain char.
    std::transform(rest.begin(), rest.end(), rest.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const char* name : {"@APPNAME@", "@TITLE@", "@MTXFILE@", "@DISPLAYWD@", "@DISPLAYHT@", "@PAGEWD@"})
        EXPECT_EQ(rest.find(name), std::string::npos) << name;

    const std::vector<SysShellRequest>& opened = SYS_RecordedShellRequests();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(Narrow(opened[0].target), page.string());
}

TEST_F(ViewpointExportTest, LowerCasePlaceholdersAreReplacedAndAFailedCopyKeepsTheSceneWithoutOpening) {
    const fs::path web = OwnInstallation();
    AddBox(2, 1, 1, RgbColor{10, 20, 30});
    // The placeholders come in lower and mixed case, and two of them are joined by a bare x, so
    // matching must ignore case and need no blanks around.
    std::ofstream(web / "vekstdwin" / "vekstdwin.html", std::ios::binary)
        << "<p>@mtxfile@ by @AppName@, @displaywd@x@displayht@ in @pagewd@: @title@</p>\r\n";
    // gone.css is the entry that fails. kept.txt stands after it in the same section and
    // vekstdwin.css in the next, so the checks below can tell how far the copying got.
    std::ofstream(web / "vekstdwin" / "vekstdwin.ini", std::ios::binary)
        << "[copy_parse]\r\nmissing=gone.css\r\nkept=kept.txt\r\n[copy_only]\r\nstyle=vekstdwin.css\r\n";
    std::ofstream(web / "vekstdwin" / "kept.txt", std::ios::binary) << "@MtxFile@";

    const fs::path path = dir_ / "part.mtx";
    const DrawingFileName file = File(path);
    EXPECT_EQ(ExportViewpointFile(0.9, nullptr, 0, &file, 1, 1), 1) << "the scene was written";
    EXPECT_EQ(ViewpointFileBytes(dir_ / "part.html"),
              "<p>part.mtx by Morvelta, 480x400 in 520: Vek Morvelta - "
              "Viewpoint Export</p>\r\n");
    EXPECT_TRUE(fs::exists(dir_ / "viewpoint.css")) << "the shared files come first";
    EXPECT_EQ(ViewpointFileBytes(dir_ / "kept.txt"), "part.mtx") << "the section goes on past a failure";
    EXPECT_FALSE(fs::exists(dir_ / "vekstdwin.css")) << "a failed copy_parse skips copy_only";
    EXPECT_TRUE(SYS_RecordedShellRequests().empty()) << "a failed page is not opened";

    // Without its template page no page is made, and the scene stays.
    std::ofstream(web / "templates.ini", std::ios::binary) << "[default]\r\ndefaultwin=nosuch\r\n";
    // A new name, since part.html from the first export is still in the folder and could pass for
    // a page of the second.
    const fs::path second = dir_ / "second.mtx";
    const DrawingFileName secondFile = File(second);
    EXPECT_EQ(ExportViewpointFile(0.9, nullptr, 0, &secondFile, 1, 1), 1);
    EXPECT_TRUE(fs::exists(second));
    EXPECT_FALSE(fs::exists(dir_ / "second.html"));
    EXPECT_TRUE(SYS_RecordedShellRequests().empty());
}

TEST_F(ViewpointExportTest, AnUnwritableSceneFileIsReportedOnceAndNoPageIsMade) {
    AddBox(1, 1, 1, RgbColor{0, 0, 0});
    const fs::path path = dir_ / "no-folder" / "part.mtx";
    const DrawingFileName file = File(path);
    // One scripted answer: a second box would stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ExportViewpointFile(0.9, nullptr, 0, &file, 1, 1), 0);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), "Saving of mtx/mts file failed!");
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), "Error");
    EXPECT_FALSE(fs::exists(dir_ / "no-folder"));
    EXPECT_TRUE(SYS_RecordedShellRequests().empty());
}

// The writer's mesh takes only sets that agree: a face naming a point the mesh lacks leaves it unfinished,
// and the writer then leaves its instance out of the file.
TEST(ViewpointMeshTest, AMeshIsFinishedOnlyWhenItsIndexSetsAgreeWithItsPoints) {
    using Viewpoint::Point3;
    // Three points allow the vertex indices 0 to 2. The mesh gets one normal below, so 0 is the
    // sole valid normal index.
    const std::vector<Point3> three = {Point3{0, 0, 0}, Point3{1, 0, 0}, Point3{0, 1, 0}};
    // Each failing case departs from the agreeing one in its index sets: four indices, for
    // example, are one triangle and a rest, and a single triangle needs exactly one material
    // index, which must be 0.
    const struct {
        const char* what;
        std::vector<int32_t> vertices, normals, materials;
        bool finished;
    } cases[] = {
        {"agreeing", {0, 1, 2}, {0, 0, 0}, {0}, true},
        {"a vertex index past the points", {0, 1, 3}, {0, 0, 0}, {0}, false},
        {"a negative vertex index", {0, -1, 2}, {0, 0, 0}, {0}, false},
        {"a normal index past the normals", {0, 1, 2}, {0, 0, 1}, {0}, false},
        {"fewer normal indices", {0, 1, 2}, {0, 0}, {0}, false},
        {"a partial triangle", {0, 1, 2, 0}, {0, 0, 0, 0}, {0}, false},
        {"no material index", {0, 1, 2}, {0, 0, 0}, {}, false},
        {"a second material", {0, 1, 2}, {0, 0, 0}, {1}, false},
    };
    // Must come before the factory is used: once the library has stopped, CreateInstance returns
    // null, as the last check shows.
    ASSERT_TRUE(Viewpoint::StartComponents());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, and declared before the scene so that they are destroyed after it,
        // as the scene is handed pointers to both.
        Viewpoint::IMTS_Repository repository;
        Viewpoint::ComponentFactory factory;
        Viewpoint::IMTS_Scene scene;
        scene.SetRepository(&repository);
        scene.SetFactory(&factory);
        ASSERT_TRUE(scene.Initialize());
        namespace Ids = Viewpoint::Ids;
        auto* mesh = scene.CreateObject<Viewpoint::MeshGeometry>(Ids::kMesh, Ids::kMesh);
        auto* material = scene.CreateObject<Viewpoint::Material>(Ids::kMaterial, Ids::kMaterial);
        auto* instance = scene.CreateObject<Viewpoint::SceneInstance>(Ids::kInstance, Ids::kInstance);
        ASSERT_TRUE(mesh && material && instance);
        // The id must agree with the type asked for: a material id asked for as a mesh gives null,
        // not a wrongly typed pointer.
        EXPECT_EQ(scene.CreateObject<Viewpoint::MeshGeometry>(Ids::kMaterial, Ids::kMaterial), nullptr);
        mesh->SetPointSet(0, three);
        mesh->SetPointSet(1, {Point3{0, 0, 1}});
        // Sets 0, 2 and 3 are the vertex, normal and material indices; Finish reports whether they
        // agree with the point sets.
        mesh->SetIndexSet(0, c.vertices);
        mesh->SetIndexSet(2, c.normals);
        mesh->SetIndexSet(3, c.materials);
        EXPECT_EQ(mesh->Finish(), c.finished);
        instance->SetName("Part_Instance");
        instance->SetMesh(mesh);
        instance->SetMaterial(material);
        // Added to the root even when the mesh is unfinished; the writer is what leaves it out.
        scene.AddToRoot(instance);
        const std::string text = Viewpoint::SceneWriter().Text(scene);
        EXPECT_EQ(text.find("Part_Instance") != std::string::npos, c.finished);
    }
    Viewpoint::StopComponents();
    EXPECT_EQ(Viewpoint::ComponentFactory().CreateInstance(Viewpoint::Ids::kMesh, Viewpoint::Ids::kMesh),
              nullptr)
        << "nothing is made once the library has stopped";
}

} // namespace
