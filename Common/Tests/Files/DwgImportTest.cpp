// The DXF import: drawings written by Debian's ezdxf in R12, R2000 and R2018 read through the kit into
// the drawing (curves, colours, layers, layouts, units), damaged files that leave the drawing as it was,
// the palette and the converter registry.
#include "Files/DwgImport.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/Fonts.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "DwgKit/OdDbBlockReference.h"
#include "DwgKit/OdStreamBuf.h"
#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/DwgExport.h"
#include "Files/DxfAnnotations.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "UserIo/UndoList.h"
#include "Views/AuxViewEntity.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace dwgimporttest {

// ezdxf writes reals with up to 16 significant digits.
constexpr double kTolerance = 1e-9;

// Google Test builds a new fixture object for each test, so each starts with its own empty
// drawing, layer tree and state. The import code reaches them through the globals gDrawing,
// gLayers and gAppState, which SetUp points at these members and TearDown points back.
class DwgImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The u prefix on the first literal carries over to the plain literal the macro supplies,
        // so the joined path is UTF-16. The macro must therefore expand to a string literal and
        // not to a variable.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        // The old pointers are kept before any of the three is overwritten, because TearDown
        // restores them from here.
        saved_ = {gDrawing, gLayers, gAppState};
        gAppState = &state_;
        gDrawing = &drawing_;
        gLayers = &layers_;
        ASSERT_EQ(AcisStartModeller(), 1);
        LoadLinePatternsFrom(nullptr);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test's name make the folder unique, so test processes running
        // side by side do not overwrite each other's drawings, and files of the same name in two
        // tests stay apart.
        dir_ = fs::temp_directory_path() / ("dwgimport-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(dir_);
    }
    // Works backwards through SetUp. The drawing is emptied first, while the modeller, the line
    // patterns and the test's own globals are still in place for its entities, and the globals go
    // back before the members they pointed at are destroyed.
    void TearDown() override {
        // A test that stopped at a failed assertion may have left a scripted answer waiting.
        // Ending the script here keeps it from answering a box of the next test.
        SYS_EndScriptedAnswers();
        drawing_.Clear(true);
        FreeLinePatterns();
        AcisStopModeller();
        gDrawing = saved_.drawing;
        gLayers = saved_.layers;
        gAppState = saved_.state;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        // With an error code, remove_all reports trouble here instead of throwing, so a folder
        // that cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Runs an ezdxf script that saves `doc` as the file; the script sees `ver`, `doc` and `msp`.
    fs::path Ezdxf(const std::string& name, const std::string& version, const std::string& body) {
        const fs::path path = dir_ / name;
        const fs::path script = dir_ / (name + ".py");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the shell starts Python. The body runs after doc and msp are set and may replace
        // both, but it must leave in doc the document to be saved.
        std::ofstream(script) << "import ezdxf\nver = '" << version << "'\ndoc = ezdxf.new(ver)\n"
                              << "msp = doc.modelspace()\n"
                              << body << "\ndoc.saveas(r'" << path.string() << "')\n";
        // The command line is not quoted, so the file name and the temporary folder must hold no
        // blanks or shell characters. Whatever Python prints goes into a text file beside the
        // script.
        const std::string command =
            "/usr/bin/python3 " + script.string() + " > " + script.string() + ".txt 2>&1";
        // This is EXPECT rather than ASSERT because a fatal assertion needs a function returning
        // void. When the script fails, the test goes on with a path that may have no file, and
        // Python's own message stands in the log.
        EXPECT_EQ(std::system(command.c_str()), 0) << std::ifstream(script.string() + ".txt").rdbuf();
        return path;
    }
    // Widens the path byte by byte, which is correct for ASCII paths alone; a UTF-8 name would
    // come out as one character per byte.
    DrawingFileName File(const fs::path& path) const {
        const std::string text = path.string();
        return DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str());
    }
    // With units 0 the tests expect the file's numbers unchanged; with units 2 they expect them
    // divided by 25.4, so a 3 in the file becomes 0.11811. The result is true when the import
    // reports anything but 0.
    bool Import(const fs::path& path, int16_t units = 0, int16_t layouts = 1) {
        DwgDxfFormat format(nullptr);
        format.units = units;
        format.includeLayouts = layouts;
        return ImportDwgDxfFile(File(path), &format) != 0;
    }
    // Collects the entities in list order. The tests index the result and so depend on the import
    // adding entities in the order of the file. The pointers still belong to the drawing and
    // dangle once it is cleared.
    std::vector<DrawingEntity*> Entities() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing_.head; node; node = node->next)
            out.push_back(node->entity);
        return out;
    }
    // The top-level entities of a kind (group members stand beside their groups in the list).
    std::vector<DrawingEntity*> OfKind(int kind) const {
        // The test on ownerState keeps parts of groups out of the counts. A polyline's half
        // circle, for example, is of kCircleKind but belongs to a group, so it does not add to the
        // number of circles.
        std::vector<DrawingEntity*> out;
        for (DrawingEntity* e : Entities())
            if (e->Kind() == kind && e->attributes.ownerState == kOwnerFree)
                out.push_back(e);
        return out;
    }
    String LayerName(uint16_t id) const {
        String name;
        return layers_.GetLayerName(id, name);
    }
    // The result is kNoLayer when the name is not found. The tests pass 0 as root to look for the
    // layer an import made for its file, and that layer's id to look below it.
    uint16_t Find(const char16_t* name, int root = -1) const {
        return layers_.FindLayerByNameAny(String(name), true, root);
    }
    // Compares each axis by its absolute difference, strictly below 1e-9. A coordinate that is not
    // a number fails too, since comparisons with it are false.
    static bool Near(const Vec3& p, double x, double y, double z) {
        return std::fabs(p.x - x) < kTolerance && std::fabs(p.y - y) < kTolerance &&
               std::fabs(p.z - z) < kTolerance;
    }
    // Counts from index 0 until GroupMemberAt returns null, so it gives 0 for a group without
    // members.
    static int Members(DrawingEntity* group) {
        int n = 0;
        while (GroupMemberAt(group, n))
            ++n;
        return n;
    }

    // Holds what the globals pointed at before the test. The test does not own these objects and
    // only puts the pointers back.
    struct Saved {
        EntityList* drawing;
        LayerTree* layers;
        AppState* state;
    } saved_{};
    AppState state_;
    EntityList drawing_;
    LayerTree layers_;
    fs::path dir_;
};

// One file a version: what each curve becomes.
TEST_F(DwgImportTest, CurvesOfEveryVersion) {
    for (const char* version : {"R12", "R2000", "R2018"}) {
        SCOPED_TRACE(version);
        // An import adds to the drawing, so without this the counts of the second version would
        // include the entities of the first.
        drawing_.Clear(true);
        const bool r12 = std::string(version) == "R12";
        std::string body = "msp.add_line((3,4,0),(3,4,0))\n"
                           "msp.add_arc((0,0),2,30,30)\n"
                           "msp.add_circle((1,2),3)\n"
                           "msp.add_point((7,8,9))\n";
        // Lightweight polylines, rays, construction lines and hatches do not exist in the R12
        // format, so they are added for the later versions alone.
        if (!r12)
            body += "msp.add_lwpolyline([(0,0),(1,0),(1,1),(0,1)])\n"
                    "msp.add_lwpolyline([(10,0),(11,0),(11,1),(10,1)], close=True)\n"
                    "msp.add_lwpolyline([(20,0,0,0,1),(22,0,0,0,0),(22,5)], format='xyseb', "
                    "dxfattribs={'const_width':0.5})\n"
                    "msp.add_ray((0,0,0),(1,0,0))\n"
                    "msp.add_xline((0,0,0),(1,0,0))\n"
                    "h = msp.add_hatch()\n"
                    "h.paths.add_polyline_path([(0,0),(4,0),(4,3),(0,3)], is_closed=True)\n";
        // The 2 asks for millimetres, so the expected values below are the file's numbers times 1
        // / 25.4.
        ASSERT_TRUE(Import(Ezdxf("curves.dxf", version, body), 2));
        const double mm = 1 / 25.4;
        // The zero-length line is a point; the arc of equal angles nothing.
        const auto points = OfKind(kPointKind);
        ASSERT_EQ(points.size(), 2u);
        // The point at index 0 comes from the line whose two ends are both (3,4,0), and the one at
        // index 1 from the real point entity, in the order of the script.
        EXPECT_TRUE(Near(points[0]->points[0], 3 * mm, 4 * mm, 0));
        EXPECT_TRUE(Near(points[1]->points[0], 7 * mm, 8 * mm, 9 * mm));
        const auto circles = OfKind(kCircleKind);
        // The count is 1 for the later versions as well. Their third polyline also contains a
        // circle entity, but as a group member it is left out by OfKind.
        ASSERT_EQ(circles.size(), r12 ? 1u : 1u);
        EXPECT_NEAR(static_cast<CircleEntity*>(circles[0])->data.radius, 3 * mm, kTolerance);
        // An R12 file has none of the entities checked from here on.
        if (r12)
            continue;
        const auto groups = OfKind(kGroupKind);
        ASSERT_EQ(groups.size(), 3u);
        // Four vertices make three segments when the polyline is open and four when it is closed,
        // because closing adds the side from the last vertex back to the first.
        EXPECT_EQ(Members(groups[0]), 3);
        EXPECT_EQ(Members(groups[1]), 4);
        // A bulge of 1 is a half circle; the width is in drawing units.
        ASSERT_EQ(Members(groups[2]), 2);
        DrawingEntity* half = GroupMemberAt(groups[2], 0);
        ASSERT_EQ(half->Kind(), kCircleKind);
        // The bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. The
        // chord runs from x = 20 to x = 22, a length of 2, which makes it the diameter and the
        // radius 1.
        EXPECT_NEAR(static_cast<CircleEntity*>(half)->data.radius, 1 * mm, 1e-9);
        // The expected width is negative: 0.5 in the file becomes -0.5 / 25.4, about -0.019685. A
        // change of sign here would change how the width is understood, not just its size.
        EXPECT_NEAR(half->attributes.lineAttributes.lineWidth, -0.5 / 25.4, 1e-7);
        // The ray and the construction line, and the hatch's rectangle as a closed polyline.
        const auto lines = OfKind(kLineKind);
        ASSERT_EQ(lines.size(), 3u);
        // An endless ray has to become a line with two ends. From (0,0,0) along x it is expected
        // to stop at 20001 file units, about 787.44 after the conversion, while the construction
        // line runs from -10000 to 10001.
        EXPECT_TRUE(Near(lines[0]->points[1], 20001 * mm, 0, 0));
        EXPECT_TRUE(Near(lines[1]->points[0], -10000 * mm, 0, 0));
        EXPECT_TRUE(Near(lines[1]->points[1], 10001 * mm, 0, 0));
        // The rectangle has four corners but the line five points, since the first corner is
        // repeated at the end to close it.
        ASSERT_EQ(lines[2]->pointCount, 5);
        EXPECT_TRUE(Near(lines[2]->points[4], 0, 0, 0));
        EXPECT_TRUE(Near(lines[2]->points[2], 4 * mm, 3 * mm, 0));
    }
}

// Thickness, splines, the polyline kinds, hatch edges and line types.
TEST_F(DwgImportTest, SurfacesSplinesAndPolylines) {
    // One script covers many entity kinds, and the checks below find the results by kind and
    // index. Adding an entity in the middle shifts the indices, above all those of the lines,
    // where the hidden one is expected last.
    const fs::path path =
        Ezdxf("more.dxf", "R2000",
              "doc.linetypes.add('DASHED', pattern=[0.75, 0.5, -0.25], description='Dashed')\n"
              "doc.layers.add('Hidden', color=1, linetype='DASHED')\n"
              "msp.add_circle((0,0),1, dxfattribs={'thickness':2})\n"
              "msp.add_circle((5,0),1)\n"
              "msp.add_open_spline([(0,0),(1,2),(3,1),(4,4)])\n"
              "msp.add_polyline2d([(0,0),(1,0),(1,1),(0,1)], close=True)\n"
              "msp.add_polyline2d([(0,5),(1,5),(1,5),(2,6)])\n"
              "msp.add_polyline3d([(0,0,0),(1,1,1),(2,0,2),(3,3,3)], "
              "dxfattribs={'flags':4|8, 'smooth_type':5})\n"
              "h = msp.add_hatch()\n"
              "e = h.paths.add_edge_path()\n"
              "e.add_line((0,0),(2,0))\n"
              "e.add_ellipse((1,0),(1,0),0.5,0,180)\n"
              "h2 = msp.add_hatch()\n"
              "h2.paths.add_polyline_path([(10,0,1),(12,0,0),(12,2,0),(10,2,0)], is_closed=True)\n"
              "msp.add_line((0,9),(1,9), dxfattribs={'layer':'Hidden'})\n");
    // ezdxf does not write the invisible flag: it goes in by hand, after the line's layer.
    std::ifstream in(path, std::ios::binary);
    // The file is read whole and in binary, so the text written back differs from it only by the
    // inserted group.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The search begins at ENTITIES so that earlier sections, where the layer is defined, cannot
    // match. If either search fails the result is npos, which the next line catches.
    const size_t layer = text.find("\n  8\nHidden\n", text.find("ENTITIES"));
    ASSERT_NE(layer, std::string::npos);
    // The marker is 12 characters long: a line break, three for the code, a line break, six for
    // the name and a last line break. Adding 12 lands at the start of the next group, so code 60
    // with value 1, which marks an entity invisible, goes in as a whole pair.
    text.insert(layer + 12, " 60\n1\n");
    // The temporary stream closes the file at the end of the statement, before the import opens
    // it.
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(Import(path, 2));
    const double mm = 1 / 25.4;
    // The thick circle gets a sheet linked to it; the thin one none.
    std::vector<DrawingEntity*> sheets;
    // This goes through the whole list and not through OfKind, so a sheet would be counted
    // whatever its owner state. Two circles are in the file, and just the one with thickness 2 may
    // produce a sheet.
    for (DrawingEntity* e : Entities())
        if (e->Kind() == kSurfaceKind)
            sheets.push_back(e);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->attributes.subtype, 28);
    DrawingEntity* swept = nullptr;
    // Follows the link from the sheet back to the curve it was made from. The pointer stays null
    // when there is no such link, which the next assertion reports.
    FindLinkedFrom(sheets[0]->links, 45, 1, &swept);
    ASSERT_NE(swept, nullptr);
    EXPECT_EQ(swept->Kind(), kCircleKind);
    EXPECT_EQ(OfKind(16).size(), 1u); // the spline, a kernel NURB curve
    // The seven lines add up as two 2D polylines, one straight hatch edge, three straight sides of
    // the second hatch and the line on layer Hidden. Unlike the lightweight polylines of the test
    // above, these 2D polylines come in as single line entities.
    const auto lines = OfKind(kLineKind);
    // The closed polyline ends where it starts; the open one loses a repeated vertex; the quadratic 3D
    // polyline adds nothing; the edge loop's line and the bulged loop's three straight sides.
    ASSERT_EQ(lines.size(), 7u);
    ASSERT_EQ(lines[0]->pointCount, 5);
    EXPECT_TRUE(Near(lines[0]->points[4], 0, 0, 0));
    // The script gives (0,5), (1,5), (1,5) and (2,6). The second (1,5) is dropped, which leaves
    // three points.
    EXPECT_EQ(lines[1]->pointCount, 3);
    // The elliptical hatch edge, and the bulge of the polyline loop as an arc.
    EXPECT_EQ(OfKind(kEllipseKind).size(), 1u);
    const auto circles = OfKind(kCircleKind);
    // The three are the thick circle, the thin one and the arc of the second hatch. The arc's
    // chord runs from x = 10 to x = 12 with a bulge of 1, so its radius is 1.
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_NEAR(static_cast<CircleEntity*>(circles[2])->data.radius, 1 * mm, 1e-9);
    // The hidden line is present but not shown, dashed as its layer; the dashes are in inches.
    EXPECT_EQ(lines[6]->attributes.displayed, 0);
    String name;
    GetLinePatternName(lines[6]->attributes.lineAttributes.lineType, name);
    EXPECT_EQ(name, String(u"DASHED"));
    // The pattern was not in the drawing's settings before: the import must take it from the
    // file's line type table and register it under the same name.
    const int16_t dashed = FindLinePatternByName(String(u"DASHED"));
    ASSERT_GT(dashed, 0);
    // The first element receives the number of dashes and the lengths follow it. The file's list
    // starts with the total length 0.75, which is not among the results, so 0.5 and -0.25 give a
    // count of 2.
    double dashes[12] = {};
    GetLinePatternDashes(dashed, 1.0, dashes);
    ASSERT_EQ(dashes[0], 2);
    EXPECT_NEAR(dashes[1], 0.5 * mm, 1e-6);
    // A gap keeps its minus sign through the unit conversion: -0.25 / 25.4 is about -0.00984.
    EXPECT_NEAR(dashes[2], -0.25 * mm, 1e-6);
}

// Checks how an entity's colour is settled between its own number and its layer's, and how frozen,
// switched-off and unused layers end up in the tree. The file's name matters too, since the root
// layer is named from it.
TEST_F(DwgImportTest, ColoursAndLayers) {
    const fs::path path = Ezdxf("Plan.dxf", "R2000",
                                "doc.layers.add('Walls', color=1)\n"
                                "doc.layers.add('Doors', color=7)\n"
                                "doc.layers.add('Green', color=3)\n"
                                "doc.layers.add('Ice', color=2).freeze()\n"
                                "doc.layers.add('Dark', color=4).off()\n"
                                "doc.layers.add('Empty', color=5)\n"
                                "msp.add_line((0,0),(1,0), dxfattribs={'layer':'Doors','color':7})\n"
                                "msp.add_line((0,1),(1,1), dxfattribs={'layer':'Green'})\n"
                                "msp.add_line((0,2),(1,2), dxfattribs={'layer':'Green','color':1})\n"
                                "msp.add_line((0,3),(1,3), dxfattribs={'layer':'walls'})\n"
                                "msp.add_line((0,4),(1,4), dxfattribs={'layer':'Ice'})\n"
                                "msp.add_line((0,5),(1,5), dxfattribs={'layer':'Dark'})\n");
    ASSERT_TRUE(Import(path));
    const uint16_t root = Find(u"DXF_Plan", 0);
    ASSERT_NE(root, kNoLayer);
    const auto lines = OfKind(kLineKind);
    ASSERT_EQ(lines.size(), 6u);
    RgbColor c;
    // Colour 7 is white in the palette, yet an entity that uses it is expected to be black.
    // PaletteRows checks the table itself, where row 7 stays 255, 255, 255.
    EXPECT_TRUE(lines[0]->attributes.lineAttributes.color.Equals(RgbColor{0, 0, 0}));
    // This line has no colour of its own and takes the green of its layer. The next one lies on
    // the same layer but carries colour 1, and its own red wins.
    EXPECT_TRUE(lines[1]->attributes.lineAttributes.color.Equals(RgbColor{0, 255, 0}));
    EXPECT_TRUE(lines[2]->attributes.lineAttributes.color.Equals(RgbColor{255, 0, 0}));
    // "walls" finds the record of Walls, whose red stays; white Doors leaves entities their colours.
    EXPECT_EQ(LayerName(lines[3]->GetLayer()), String(u"walls"));
    RgbColor own;
    // The layer must hand out red although the line names it in lower case and the table defines
    // it with a capital: the lookup of layer records ignores case.
    EXPECT_TRUE(layers_.GetLayerColor(lines[3]->GetLayer(), c, &own).Equals(RgbColor{255, 0, 0}));
    EXPECT_TRUE(layers_.UsesLayerColor(lines[3]->GetLayer()));
    EXPECT_FALSE(layers_.UsesLayerColor(lines[0]->GetLayer()));
    // The frozen layer lies under the hidden, locked "Frozen"; the off layer is hidden.
    const uint16_t frozen = layers_.GetParentId(lines[4]->GetLayer());
    EXPECT_EQ(LayerName(frozen), String(u"Frozen"));
    // The tree is three deep here: DXF_Plan, below it Frozen, and below that Ice. Hiding the one
    // layer Frozen is how frozen layers are kept out of sight.
    EXPECT_EQ(layers_.GetParentId(frozen), root);
    EXPECT_FALSE(layers_.IsLayerVisible(frozen));
    EXPECT_TRUE(layers_.IsLayerLocked(frozen));
    // A layer that is off is hidden itself and does not move below Frozen.
    EXPECT_FALSE(layers_.IsLayerVisible(lines[5]->GetLayer()));
    EXPECT_TRUE(layers_.IsLayerVisible(lines[1]->GetLayer()));
    // Layers no entity uses are not kept.
    EXPECT_EQ(Find(u"Empty", root), kNoLayer);
    // A second import makes a second root layer.
    ASSERT_TRUE(Import(path));
    std::vector<uint16_t> tops;
    layers_.CollectLayers(tops, kAllLayerTypes, false, kRootLayer);
    // FindText gives the position of a match, so 0 means that the name begins with DXF_Plan. The
    // second root layer is counted whether or not something has been added to its name.
    int roots = 0;
    for (uint16_t id : tops)
        roots += LayerName(id).FindText(u"DXF_Plan") == 0;
    EXPECT_EQ(roots, 2);
}

// Within one undo group, Undo takes out the layers the import made; a millimetre file's tiny circle is
// left for the purge.
TEST_F(DwgImportTest, UndoTakesOutTheLayers) {
    // The test brings its own undo list, so the steps it records and takes back are those of this
    // one import.
    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    const fs::path path = Ezdxf("Undo.dxf", "R2000",
                                "doc.layers.add('Walls', color=1)\n"
                                "msp.add_line((0,0),(1,0), dxfattribs={'layer':'Walls'})\n"
                                "msp.add_circle((0,0),1e-13)\n");
    // The count is taken before the undo group opens. It is the number the tree must return to
    // after Undo.
    const int32_t before = layers_.CountLayers(kAllLayerTypes, true, -1);
    // The import records its changes in the group that is open when it runs, so it has to stand
    // between BeginUndo and EndUndo to be undone in one step.
    BeginUndo(u"Import");
    ASSERT_TRUE(Import(path, 2));
    EndUndo();
    EXPECT_GT(layers_.CountLayers(kAllLayerTypes, true, -1), before);
    const auto circles = OfKind(kCircleKind);
    ASSERT_EQ(circles.size(), 1u);
    // A circle of radius 1e-13 in a millimetre file is about 4e-15 after the conversion. It still
    // stands in the list, but with the erased state kErasedPurge.
    EXPECT_EQ(circles[0]->attributes.erased, kErasedPurge);
    undo.Undo(1, 2);
    EXPECT_EQ(layers_.CountLayers(kAllLayerTypes, true, -1), before);
    EXPECT_EQ(Find(u"DXF_Undo", 0), kNoLayer);
    gUndoList = saved;
}

// Names in the file's code page before R2007, with escapes for what it lacks, and in UTF-8 from R2007.
TEST_F(DwgImportTest, LayerNamesInEveryCodePage) {
    for (const char* version : {"R2000", "R2018"}) {
        SCOPED_TRACE(version);
        // Both the layers and the entities are cleared, so the names found in the second round can
        // only come from the second file.
        layers_.Reset(false, false);
        drawing_.Clear(true);
        // The single backslash makes the C++ compiler resolve the escapes, so the script holds the
        // letters themselves. The a with two dots exists in the Western code page of an R2000 file
        // and the omega does not, so the two names cover both ways a name can be stored.
        ASSERT_TRUE(Import(Ezdxf("names.dxf", version,
                                 "doc.layers.add('W\u00e4nde', color=1)\n"
                                 "doc.layers.add('\u03a9mega', color=2)\n"
                                 "msp.add_line((0,0),(1,0), dxfattribs={'layer':'W\u00e4nde'})\n"
                                 "msp.add_line((0,1),(1,1), dxfattribs={'layer':'\u03a9mega'})\n")));
        const auto lines = OfKind(kLineKind);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(LayerName(lines[0]->GetLayer()), String(u"W\u00e4nde"));
        EXPECT_EQ(LayerName(lines[1]->GetLayer()), String(u"\u03a9mega"));
    }
}

TEST_F(DwgImportTest, RootLayerNames) {
    // The prefix is DXF_ only for the extension dxf, in either case; every other name here, even
    // one without an extension, gets DWG_. Just the last extension is cut off, so x.y.DXF keeps
    // its inner dot and becomes DXF_x.y.
    const struct {
        const char16_t* file;
        const char16_t* layer;
    } cases[] = {{u"/a/Plan.dxf", u"DXF_Plan"},
                 {u"/a/Plan.dwg", u"DWG_Plan"},
                 {u"/a/Plan.backup", u"DWG_Plan"},
                 {u"/a/Plan", u"DWG_Plan"},
                 {u"/a/x.y.DXF", u"DXF_x.y"}};
    for (const auto& c : cases)
        EXPECT_EQ(DwgImportLayerName(String(c.file)), String(c.layer));
}

TEST_F(DwgImportTest, LayoutsBecomeLayers) {
    // $TILEMODE 0 says that the file was left showing a layout and not the model, and Layout2 is
    // set as the active one. Together they decide which layer is expected to be visible.
    const std::string body = "doc.layouts.new('Layout2')\n"
                             "doc.layouts.set_active_layout('Layout2')\n"
                             "doc.header['$TILEMODE'] = 0\n"
                             "msp.add_line((0,0),(1,0))\n";
    for (int16_t included : {1, 0}) {
        SCOPED_TRACE(included);
        // The layers of the first round have to go, because the second import reads a file of the
        // same name and the test looks its root layer up by that name.
        layers_.Reset(false, false);
        drawing_.Clear(true);
        ASSERT_TRUE(Import(Ezdxf("Sheets.dxf", "R2018", body), 0, included));
        const uint16_t root = Find(u"DXF_Sheets", 0);
        std::vector<uint16_t> layouts;
        layers_.CollectLayers(layouts, kAllLayerTypes, false, root);
        // With layouts included there is one layer each for Model, Layout1 and Layout2; without
        // them Model is the only one.
        ASSERT_EQ(layouts.size(), included ? 3u : 1u);
        EXPECT_EQ(LayerName(layouts[0]), String(u"Model"));
        // Just one of these layers is shown at a time. With the layouts in, the active Layout2 is
        // visible and Model hidden; without them Model has to be visible, or nothing would be
        // seen.
        EXPECT_EQ(layers_.IsLayerVisible(layouts[0]), !included);
        if (included) {
            EXPECT_EQ(LayerName(layouts[1]), String(u"Layout1"));
            EXPECT_FALSE(layers_.IsLayerVisible(layouts[1]));
            EXPECT_EQ(LayerName(layouts[2]), String(u"Layout2"));
            EXPECT_TRUE(layers_.IsLayerVisible(layouts[2]));
        }
        ASSERT_EQ(OfKind(kLineKind).size(), 1u);
        // The line's own layer lies below Model, so the path is DXF_Sheets, Model, then the layer
        // named in the file.
        EXPECT_EQ(layers_.GetParentId(OfKind(kLineKind)[0]->GetLayer()), layouts[0]);
    }
}

// Damaged files: one message naming the file, the drawing as it was, and the next import works.
TEST_F(DwgImportTest, DamagedFilesChangeNothing) {
    // The damaged files are all cut from this good one, so each differs from a file that imports
    // by a single fault.
    const fs::path good = Ezdxf("good.dxf", "R2000", "msp.add_circle((0,0),1)\n");
    std::ifstream in(good, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t entities = text.find("ENTITIES");
    ASSERT_NE(entities, std::string::npos);
    // The marker is five characters long, so radius + 5 is the first character of the circle's
    // radius. It begins with the line break before the code, which is why the odd code goes in at
    // radius and the text resumes at radius + 1.
    const size_t radius = text.find("\n 40\n", entities);
    const size_t endsec = text.find("ENDSEC", entities);
    // Each case breaks another step of the reading: the file ends halfway, a group code is not a
    // number, a radius is the word one, a section has no end, and a file named dxf starts with the
    // signature of a DWG. That last string is built with an explicit length of 12, since its zero
    // bytes would otherwise end it after AC1015.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut", text.substr(0, text.size() / 2)},
        {"odd code", text.substr(0, radius) + "\nxyz\n1\n" + text.substr(radius + 1)},
        {"no number", text.substr(0, radius + 5) + "one\n" + text.substr(text.find('\n', radius + 5) + 1)},
        {"no ENDSEC", text.substr(0, endsec) + "SECTION" + text.substr(endsec + 6)},
        {"dwg", std::string("AC1015\0\0\0\0\0\0", 12) + "binary"},
    };
    // The drawing is filled first. With an empty one, an import that threw away the existing
    // entities would look the same as one that changed nothing.
    ASSERT_TRUE(Import(good));
    // The good import may have set the flag. It is cleared so that a failed import that marks the
    // drawing as modified can be noticed.
    state_.modified = 0;
    const size_t before = Entities().size();
    const size_t layersBefore = layers_.CountLayers(kAllLayerTypes, true, -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / (std::string(c.name) + ".dxf");
        std::ofstream(path, std::ios::binary) << c.bytes;
        // The answer must be in place before the import runs, because the message box opens inside
        // the call and would otherwise have nobody to close it.
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(Import(path));
        // FindText returns -1 when there is no match, so the message has to contain the full path
        // of the file that was refused.
        EXPECT_NE(SYS_LastScriptedBox().text.FindText(File(path).GetFullPathText().Text()), -1);
        // Ends the script after the box has been examined, so that each case starts with its own
        // answer.
        SYS_EndScriptedAnswers();
        EXPECT_EQ(Entities().size(), before);
        EXPECT_EQ(size_t(layers_.CountLayers(kAllLayerTypes, true, -1)), layersBefore);
        EXPECT_EQ(state_.modified, 0);
    }
    ASSERT_TRUE(Import(good));
    // One circle comes from each of the two good imports. A third would be left over from a
    // damaged file, as these contain the same circle.
    EXPECT_EQ(OfKind(kCircleKind).size(), 2u);
}

TEST_F(DwgImportTest, PaletteRows) {
    // From 10 to 249 the tens step the hue by 15 degrees and the last digit picks the shade. Row
    // 20 is at 15 degrees, so its green is 255 * 15 / 60 = 63.75, rounded to 64. An odd digit
    // mixes in half white: row 11 is 255, 128, 128. Row 40, at 45 degrees, has 191.25, stored as
    // 191.
    const struct {
        int index;
        RgbColor colour;
    } rows[] = {{1, {255, 0, 0}},      {7, {255, 255, 255}}, {8, {128, 128, 128}}, {10, {255, 0, 0}},
                {11, {255, 128, 128}}, {13, {166, 83, 83}},  {19, {38, 19, 19}},   {20, {255, 64, 0}},
                {21, {255, 159, 128}}, {30, {255, 128, 0}},  {40, {255, 191, 0}},  {50, {255, 255, 0}},
                {90, {0, 255, 0}},     {130, {0, 255, 255}}, {170, {0, 0, 255}},   {210, {255, 0, 255}},
                {240, {255, 0, 64}},   {249, {38, 19, 24}},  {250, {84, 84, 84}},  {255, {255, 255, 255}}};
    // The row's index is added to the message, because the comparison alone would say only that it
    // was false.
    for (const auto& row : rows)
        EXPECT_TRUE(gAciPalette[row.index].Equals(row.colour)) << row.index;
}

TEST_F(DwgImportTest, CoincidentPointsAndRegistry) {
    // The first two points are 5e-7 apart and count as one, so a single point is left of the pair
    // and (1,0,0) moves from index 2 to index 1. The vector is changed in place.
    std::vector<Vec3> points{{0, 0, 0}, {0, 0, 5e-7}, {1, 0, 0}};
    RemoveCoincidentPoints(points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(Near(points[1], 1, 0, 0));

    // The class registry is looked up through static calls and is shared by the whole process. The
    // test therefore has to take out again what it installs.
    DwgImportConverters converters;
    converters.Install();
    EXPECT_NE(OdRxClass::named("OdDbEntity_Dumper"), nullptr);
    // Registering the class twice must throw. Reaching the line after the call means that it did
    // not, which ADD_FAILURE reports; the catch then checks that it is the expected error.
    try {
        CreateDumperClass();
        ADD_FAILURE() << "a second class";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), 143);
    }
    // A dimension class without a converter of its own finds the empty one of its ancestor.
    EXPECT_NE(OdRxClass::named("OdDbArcDimension")->getX(gDumperClass), nullptr);
    converters.Uninstall();
    EXPECT_EQ(OdRxClass::named("OdDbEntity_Dumper"), nullptr);
    // With the converters gone the kit's own class is still registered, but asking it for the
    // dumper protocol gives null again.
    EXPECT_EQ(OdRxClass::named("OdDbLine")->getX(gDumperClass), nullptr);
    try {
        DeleteDumperClass();
        ADD_FAILURE() << "deleted twice";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), 116);
    }
}

// --- texts and dimensions ---

namespace {

// The kit member holds bytes as the kit delivers them, with codes still in place; wide is the text
// expected in the drawing, and underline is the value the translation returns.
struct CleanUpCase {
    const char* kit;
    std::u16string wide;
    int underline;
};

} // namespace

TEST_F(DwgImportTest, TextCleanUpTranslatesCodesAndTheCodePage) {
    // In %%065 the digits are a decimal character code, and 65 is A. In \M+18140 the 1 picks the
    // Japanese code page and 8140 is the character's code there, which gives the wide blank
    // U+3000. Codes such as \L and \H2.5; disappear without leaving a trace in the text.
    const CleanUpCase cases[] = {
        {"%%c25", u"\u00D825", 0},
        {"45%%d", u"45\u00B0", 0},
        {"100%%%", u"100%", 0},
        {"%%065", u"A", 0},
        {"%%uNote", u"Note", 4},
        {"%%p0.1", u"\u00B10.1", 0},
        {"\\U+00E9t\\U+00E9", u"\u00E9t\u00E9", 0},
        {"{\\fArial|b1|i0;Note}", u"Note", 0},
        {"\\H2.5;Big", u"Big", 0},
        {"a\\Lb\\Cc", u"abc", 0},
        {"\\M+18140x", u"\u3000x", 0},
        // Accents, degree and plus-minus of the file's code page are single characters.
        {"caf\xE9 20\xB0 \xB1", u"caf\u00E9 20\u00B0 \u00B1", 0},
        // Cut codes stay as they are.
        {"%%", u"%%", 0},
        {"\\U+12", u"\\U+12", 0},
        {"\\M+1", u"", 0},
    };
    // The order matters: the codes are translated first, on the bytes and in place, and what
    // remains is converted to UTF-16 by the file's code page. The return value is 4 for the text
    // that starts with %%u and 0 for the others.
    for (const auto& c : cases) {
        std::string text = c.kit;
        EXPECT_EQ(TranslateTextControlCodes(text, nullptr), c.underline) << c.kit;
        String wide;
        DwgTextToWide(wide, text);
        // Text() can be null for a string without characters, and a std::u16string must not be
        // built from a null pointer.
        EXPECT_EQ(std::u16string(wide.Text() ? wide.Text() : u""), c.wide) << c.kit;
    }
    // A Japanese file's bytes are Shift_JIS pairs; the same bytes of a Western file are four characters.
    String wide;
    // The code page is a global that outlives the test, and it is set to 1252 again below. In code
    // page 932 the bytes 93 FA and 96 7B are pairs for one character each, while B1 stands alone
    // as a narrow katakana letter, so five bytes give three characters.
    gDwgTextCodePage = 932;
    DwgTextToWide(wide, "\x93\xfa\x96\x7b\xB1");
    EXPECT_EQ(std::u16string(wide.Text()), u"\u65E5\u672C\uFF71");
    gDwgTextCodePage = 1252;
    DwgTextToWide(wide, "\x93\xfa\x96\x7b");
    EXPECT_EQ(wide.Length(), 4);

    EXPECT_EQ(ShiftJisToUnicode(0x8140), u'\u3000');
    EXPECT_EQ(ShiftJisToUnicode(0x96FF), u'\uFF5E');
    // A code without a row in the table comes back unchanged, so 0x1234 gives U+1234 and not an
    // error value.
    EXPECT_EQ(ShiftJisToUnicode(0x1234), u'\u1234');
    int pairs = 0;
    // The table ends with a row whose first number is 0. Counting up to it shows a lost or doubled
    // row that the single lookups above would miss.
    while (gShiftJisTable[pairs][0] != 0)
        ++pairs;
    EXPECT_EQ(pairs, 6943);

    // A code with a value, such as \A1;, is removed up to and including its semicolon, while \L
    // and \P are two characters long. \X is not among the codes the function strips, so that text
    // stays whole.
    const std::pair<const char*, const char*> leading[] = {
        {"\\A1;Text", "Text"}, {"\\LTitle", "Title"}, {"\\Pnext", "next"}, {"\\Xplain", "\\Xplain"}};
    for (const auto& c : leading) {
        std::string text = c.first;
        StripLeadingFormatCode(text);
        EXPECT_EQ(text, c.second);
    }
}

namespace {

// Returns the first text with exactly this string, or null. Callers pass the full entity list, so
// texts inside groups are found as well.
TextEntity* TextOf(const std::vector<DrawingEntity*>& entities, const std::u16string& string) {
    for (DrawingEntity* e : entities)
        if (e->Kind() == kTextKind && std::u16string(static_cast<TextEntity*>(e)->GetText()) == string)
            return static_cast<TextEntity*>(e);
    return nullptr;
}

// Reads one of a dimension's text parts. A missing part and a part without text both give an empty
// string, so callers need not tell them apart. The tests use 6 for the prefix and 5 for the
// suffix.
std::u16string Slot(DimensionEntity* d, int slot) {
    const TextEntity* text = d->GetSubEntity(slot);
    return text && text->GetText() ? std::u16string(text->GetText()) : std::u16string();
}

} // namespace

TEST_F(DwgImportTest, TextsAndMultiLineTexts) {
    const fs::path path =
        Ezdxf("texts.dxf", "R2000",
              "s = doc.styles.new('Bold', dxfattribs={'font': 'arial.ttf'})\n"
              "s.set_extended_font_data('Arial', italic=False, bold=True)\n"
              "doc.styles.new('Shape', dxfattribs={'font': 'simplex.shx'})\n"
              "msp.add_text('%%c25', dxfattribs={'insert': (1, 2), 'height': 0.5, 'rotation': 30})\n"
              "msp.add_text('caf\\u00e9', dxfattribs={'insert': (0, 4)})\n"
              "msp.add_text(' leading', dxfattribs={'insert': (0, 5)})\n"
              "msp.add_text('   ', dxfattribs={'insert': (0, 6)})\n"
              "msp.add_text('', dxfattribs={'insert': (0, 7)})\n"
              "msp.add_text('Strong', dxfattribs={'insert': (0, 8), 'style': 'Bold'})\n"
              "msp.add_text('Shaped', dxfattribs={'insert': (0, 9), 'style': 'Shape'})\n"
              "msp.add_text('Lost', dxfattribs={'insert': (0, 10), 'style': 'Nowhere'})\n"
              "doc.styles.new('Bare', dxfattribs={'font': ''})\n"
              "msp.add_text('Bare', dxfattribs={'insert': (0, 11), 'style': 'Bare'})\n"
              "msp.add_mtext('{\\\\fArial|b1|i0;Note}', dxfattribs={'insert': (3, 3)})\n"
              "msp.add_mtext('\\\\LTitle', dxfattribs={'insert': (3, 4)})\n"
              "msp.add_mtext('\\\\U+00E9t\\\\U+00E9', dxfattribs={'insert': (3, 5)})\n"
              "msp.add_mtext('M' * 300, dxfattribs={'insert': (3, 6)})\n");
    ASSERT_TRUE(Import(path));
    const auto all = Entities();
    TextEntity* diameter = TextOf(all, u"\u00D825");
    ASSERT_NE(diameter, nullptr);
    EXPECT_TRUE(Near(diameter->points[0], 1, 2, 0));
    float height = 0;
    diameter->GetHeight(&height, true);
    EXPECT_NEAR(height, 0.5, 1e-6);
    // The angle is in degrees, as in the file.
    EXPECT_NEAR(diameter->GetAngle(), 30, 1e-4);
    EXPECT_EQ(diameter->GetFont(), kStrokeFontId);
    EXPECT_NE(TextOf(all, u"caf\u00E9"), nullptr);
    // Only texts of blanks are dropped.
    EXPECT_NE(TextOf(all, u" leading"), nullptr);
    // The text of three blanks and the empty one make no entity at all, while a leading blank
    // before other characters is kept, as checked above.
    EXPECT_EQ(TextOf(all, u"   "), nullptr);
    EXPECT_EQ(TextOf(all, u""), nullptr);
    TextEntity* strong = TextOf(all, u"Strong");
    ASSERT_NE(strong, nullptr);
    EXPECT_EQ(strong->GetFont(), uint16_t(FontNameToId(u"Arial")));
    // The mask takes the two low bits of the style. Bold without italic is expected as 1, and the
    // italic flag of the style's font data is False.
    EXPECT_EQ(strong->GetFontStyle() & 3, 1);
    ASSERT_NE(TextOf(all, u"Shaped"), nullptr);
    // A style whose font is an shx file gets the stroke font, as does the style without any font
    // name below. A style that does not exist must not cost the text itself.
    EXPECT_EQ(TextOf(all, u"Shaped")->GetFont(), kStrokeFontId);
    EXPECT_NE(TextOf(all, u"Lost"), nullptr);
    ASSERT_NE(TextOf(all, u"Bare"), nullptr);
    EXPECT_EQ(TextOf(all, u"Bare")->GetFont(), kStrokeFontId);
    TextEntity* note = TextOf(all, u"Note");
    ASSERT_NE(note, nullptr);
    // The font code inside the braces is removed from the text but not obeyed: the note gets the
    // system font and not the Arial it names.
    EXPECT_EQ(note->GetFont(), uint16_t(FontNameToId(GetSystemFontName(0))));
    EXPECT_NE(TextOf(all, u"Title"), nullptr);
    EXPECT_NE(TextOf(all, u"\u00E9t\u00E9"), nullptr);
    // The script writes 300 letters, and 254 of them are kept.
    EXPECT_NE(TextOf(all, std::u16string(254, u'M')), nullptr);
}

TEST_F(DwgImportTest, DimensionsOfEveryMappedKind) {
    // The document is made anew with setup=True to have the dimension styles. msp must be fetched
    // again then, because the one from the helper belongs to the document just replaced.
    const fs::path path = Ezdxf(
        "dims.dxf", "R2000",
        "doc = ezdxf.new(ver, setup=True)\nmsp = doc.modelspace()\n"
        "msp.add_linear_dim(dimstyle='Standard', base=(0, 2), p1=(0, 0), p2=(3, 0), text='<> TYP').render()\n"
        "msp.add_linear_dim(dimstyle='Standard', base=(5, 0), p1=(4, 0), p2=(4, 2), angle=90).render()\n"
        "msp.add_aligned_dim(dimstyle='Standard', p1=(0, 5), p2=(3, 9), distance=1).render()\n"
        "msp.add_radius_dim(dimstyle='Standard', center=(10, 10), radius=2, angle=45).render()\n"
        "msp.add_diameter_dim(dimstyle='Standard', center=(10, 0), radius=1.5, angle=30).render()\n"
        "msp.add_angular_dim_3p(dimstyle='Standard', base=(1, 13), center=(0, 12), p1=(2, 12), p2=(0, "
        "14)).render()\n"
        "msp.add_linear_dim(dimstyle='Standard', base=(0, 22), p1=(0, 20), p2=(3, 20), text='12.5', "
        "override={'dimtol': 1, "
        "'dimgap': -0.09, 'dimscale': 2, 'dimasz': 0.18, 'dimblk': 'ARCHTICK'}).render()\n"
        "msp.add_linear_dim(dimstyle='Standard', base=(0, 32), p1=(0, 30), p2=(3, 30), override={'dimlfac': "
        "2, 'dimdec': 2}).render()\n"
        "d = msp.add_linear_dim(dimstyle='Standard', base=(0, 42), p1=(0, 40), p2=(3, 40))\nd.render()\n"
        "d.dimension.dxf.dimstyle = 'Missing'\n"
        "msp.add_line((50, 0), (51, 0))\n");
    ASSERT_TRUE(Import(path));
    std::vector<DimensionEntity*> dimensions;
    for (DrawingEntity* e : OfKind(kDimensionKind))
        dimensions.push_back(static_cast<DimensionEntity*>(e));
    ASSERT_EQ(dimensions.size(), 9u);
    // The aligned dimension from (0,5) to (3,9) is 5 long, but turned towards the vertical it
    // measures only 9 - 5 = 4. The diameter is twice the radius 1.5. With a length factor of 2 the
    // eighth one shows 6.0 as fixed text, while its measurement stays 3.
    const struct {
        int subtype;
        double value;
        std::u16string prefix, main, suffix;
    } expected[9] = {
        {kDimHorizontal, 3, u"", u"#", u" TYP"},
        {kDimVertical, 2, u"", u"#", u""},
        // ezdxf writes an aligned dimension as a turned one.
        {kDimVertical, 4, u"", u"#", u""},
        {kDimRadialFirst, 2, u"R ", u"#", u""},
        {kDimDiameter, 3, u"\u00D8 ", u"#", u""},
        {kDimAngular, 90, u"", u"#", u""},
        {kDimHorizontal, 3, u"", u"12.5", u""},
        {kDimHorizontal, 3, u"", u"6.0", u""},
        {kDimHorizontal, 3, u"", u"#", u""},
    };
    for (size_t i = 0; i < dimensions.size(); ++i) {
        DimensionEntity* d = dimensions[i];
        EXPECT_EQ(d->attributes.subtype, expected[i].subtype) << i;
        EXPECT_NEAR(d->GetMeasurement(), expected[i].value, 1e-6) << i;
        EXPECT_EQ(Slot(d, 6), expected[i].prefix) << i;
        EXPECT_EQ(Slot(d, 5), expected[i].suffix) << i;
        char16_t buffer[3 * kValueTextChars] = {};
        const std::u16string text(d->GetText(buffer));
        // Looks for the main part anywhere in the full text, which also contains the prefix and
        // suffix. The # stands where the measured value is filled in.
        EXPECT_NE(text.find(expected[i].main), std::u16string::npos)
            << i << " " << std::string(text.begin(), text.end());
        // A dimension whose text was typed, such as 12.5, is exempt, since it need not show its
        // measured value.
        if (expected[i].main == u"#") {
            EXPECT_EQ(d->style.showMeasuredValue, 1) << i;
        }
    }
    DimensionEntity* styled = dimensions[6];
    EXPECT_EQ(styled->GetToleranceType(), 6);
    // The style's arrow size is multiplied by its overall scale: 0.18 * 2 = 0.36. The expected
    // height is 0.3 of that, 0.108.
    EXPECT_NEAR(styled->GetArrowLength(true), 0.36, 1e-9);
    EXPECT_NEAR(styled->GetArrowHeight(true), 0.108, 1e-9);
    EXPECT_EQ(styled->GetArrowType(), 6);
    EXPECT_EQ(dimensions[0]->GetToleranceType(), 1);
    // ezdxf draws every rendered dimension into a block of its own. Those lines must not appear as
    // free lines beside the dimension, so the plain line at x = 50 is the only one.
    EXPECT_EQ(OfKind(kLineKind).size(), 1u);
}

TEST_F(DwgImportTest, DamagedTextAndDimensionRecordsLeaveTheRest) {
    // Each record is followed by a line, which must come in whatever the record does.
    const struct {
        const char* what;
        // Pairs of group code and value, one per line. Each string ends with a line break, so the
        // next entity can be appended directly.
        const char* groups;
    } records[] = {
        {"its points missing", "0\nDIMENSION\n70\n0\n10\n0\n20\n0\n"},
        {"no known kind", "0\nDIMENSION\n70\n9\n10\n0\n20\n0\n13\n0\n23\n0\n14\n1\n24\n0\n"},
        {"nothing to measure",
         "0\nDIMENSION\n70\n0\n10\n0\n20\n0\n13\n1\n23\n1\n14\n1\n24\n1\n11\n1\n21\n1\n"},
        {"radius 0", "0\nDIMENSION\n70\n4\n10\n2\n20\n2\n15\n2\n25\n2\n11\n2\n21\n2\n"},
        {"one point", "0\nDIMENSION\n70\n5\n10\n0\n20\n0\n13\n0\n23\n0\n14\n0\n24\n0\n15\n0\n25\n0\n"},
        {"parallel lines",
         "0\nDIMENSION\n70\n2\n10\n0\n20\n1\n13\n0\n23\n0\n14\n1\n24\n0\n15\n0\n25\n1\n16\n1\n26\n1\n"},
        {"a lone <, no style", "0\nDIMENSION\n70\n3\n1\n<\n3\nNope\n10\n0\n20\n0\n15\n1\n25\n0\n"},
        {"no string", "0\nTEXT\n10\n0\n20\n0\n40\n-5\n"},
        {"a cut percent code", "0\nTEXT\n10\n0\n20\n0\n40\n1e300\n1\n%%\n"},
        {"a lone backslash", "0\nTEXT\n10\n0\n20\n0\n40\n1\n1\n\\\n"},
        {"a cut font code", "0\nMTEXT\n10\n0\n20\n0\n40\n1\n1\n{\\f\n"},
        {"a size code without size", "0\nMTEXT\n10\n0\n20\n0\n40\n1\n1\n\\pt\n"},
    };
    // The file consists of an entities section alone, without header or tables, so every style and
    // layer a record names is missing as well.
    std::string file = "0\nSECTION\n2\nENTITIES\n";
    for (const auto& record : records)
        file += std::string(record.groups) + "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";
    file += "0\nENDSEC\n0\nEOF\n";
    const fs::path path = dir_ / "damaged.dxf";
    std::ofstream(path, std::ios::binary) << file;
    ASSERT_TRUE(Import(path));
    // Each record is followed by one line, so the number of lines shows whether reading went on
    // after every one of them.
    EXPECT_EQ(OfKind(kLineKind).size(), std::size(records));
    // The test does not say which records become dimensions. It demands that those that do have
    // real coordinates, as a division by a zero length or the crossing of parallel lines would
    // leave infinities or values that are not numbers.
    for (DrawingEntity* e : OfKind(kDimensionKind))
        for (int32_t i = 0; i < e->pointCount; ++i)
            EXPECT_TRUE(std::isfinite(e->points[i].x) && std::isfinite(e->points[i].y));
    // The heights in the records include -5 and 1e300. The second does not fit a float, whose
    // largest value is about 3.4e38, so storing it unchecked would give infinity.
    for (DrawingEntity* e : OfKind(kTextKind)) {
        float height = 0;
        static_cast<TextEntity*>(e)->GetHeight(&height, true);
        EXPECT_TRUE(std::isfinite(height) && height > 0) << height;
    }
}

// The texts of a file in a Japanese code page are Shift_JIS; those of a Western one the same bytes.
TEST_F(DwgImportTest, TextsOfTheFilesCodePage) {
    for (const char* page : {"ANSI_932", "ANSI_1252"}) {
        SCOPED_TRACE(page);
        drawing_.Clear(true);
        // The file is put together by hand because its text has to hold raw bytes of the chosen
        // code page. Nothing but the $DWGCODEPAGE entry differs between the two rounds.
        const std::string file =
            std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\n") + page +
            "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n0\n20\n0\n40\n1\n1\n"
            "\x93\xfa\x96\x7b\xB1\n0\nENDSEC\n0\nEOF\n";
        const fs::path path = dir_ / (std::string(page) + ".dxf");
        std::ofstream(path, std::ios::binary) << file;
        ASSERT_TRUE(Import(path));
        const auto texts = OfKind(kTextKind);
        ASSERT_EQ(texts.size(), 1u);
        const std::u16string read(static_cast<TextEntity*>(texts[0])->GetText());
        // In code page 932 the five bytes are two pairs and a single byte, so three characters. In
        // 1252 each byte is a character of its own, which gives five: 93 is an opening quotation
        // mark and 7B a brace.
        EXPECT_EQ(read,
                  std::string(page) == "ANSI_932" ? u"\u65E5\u672C\uFF71" : u"\u201C\u00FA\u2013{\u00B1");
    }
}

// Builds texts and dimensions, writes them with the exporter, clears the drawing and imports the
// file again. A mistake made alike in both directions stays hidden here, which is why the tests
// above use files written by another program.
TEST_F(DwgImportTest, TextsAndDimensionsTravelThereAndBack) {
    using namespace dxfannotations;
    AddText(drawing_, Vec3{1, 2, 0}, u"\u00D8 20 \u00B10.1", 0.25, 30);
    AddText(drawing_, Vec3{1, 5, 0}, u"Plain", 0.5);
    AddDimension(drawing_, kDimHorizontal, {{0, 0, 0}, {3, 0, 0}, {1.5, 1, 0}}, u"2x #");
    AddDimension(drawing_, kDimVertical, {{6, 0, 0}, {6, 3, 0}, {7, 1.5, 0}}, u"#");
    AddDimension(drawing_, kDimParallel, {{0, 6, 0}, {3, 10, 0}, {1, 9, 0}}, u"# TYP");
    // The first two pairs of points are the two sides of the angle, from (0,12) to the right and
    // from (0,12) upwards, so the measurement is 90 degrees.
    AddDimension(drawing_, kDimAngular,
                 {{0, 12, 0}, {2, 12, 0}, {0, 12, 0}, {0, 14, 0}, {1, 13, 0}, {0.7, 12.7, 0}}, u"#");
    AddDimension(drawing_, kDimRadialFirst, {{10, 10, 0}, {12, 10, 0}, {13, 11, 0}}, u"R #");
    AddDimension(drawing_, kDimDiameter, {{10, 0, 0}, {12, 0, 0}, {13, 1, 0}}, u"\u00D8 #");
    // A copy of the values to compare, because clearing the drawing deletes the dimensions. The
    // text is a string of its own for the same reason and does not point into the buffer it was
    // read from.
    struct Before {
        int subtype;
        double value;
        std::u16string text;
    };
    std::vector<Before> before;
    for (DrawingEntity* e : OfKind(kDimensionKind)) {
        auto* d = static_cast<DimensionEntity*>(e);
        char16_t buffer[3 * kValueTextChars] = {};
        before.push_back({d->attributes.subtype, d->GetMeasurement(), d->GetText(buffer)});
    }
    DwgDxfFormat format(nullptr);
    format.exportKind = 1;
    format.exportVersion = 23;
    // The export uses the same units setting as the import below, so lengths have to come back
    // without a factor.
    format.units = 0;
    const fs::path path = dir_ / "there.dxf";
    ASSERT_NE(DXF_Write(File(path), 0, 2, 1, &format), 0);
    // Without this the entities built above would still be found, and the comparison would pass
    // even if the import brought in nothing.
    drawing_.Clear(true);
    ASSERT_TRUE(Import(path));

    const auto all = Entities();
    const struct {
        std::u16string text;
        double x, y, height, angle;
    } texts[] = {{u"\u00D8 20 \u00B10.1", 1, 2, 0.25, 30}, {u"Plain", 1, 5, 0.5, 0}};
    // The texts are found by their string and not by position in the list, so a wrongly converted
    // character already shows up as a missing text.
    for (const auto& t : texts) {
        TextEntity* back = nullptr;
        for (DrawingEntity* e : OfKind(kTextKind))
            if (std::u16string(static_cast<TextEntity*>(e)->GetText()) == t.text)
                back = static_cast<TextEntity*>(e);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(Near(back->points[0], t.x, t.y, 0));
        float height = 0;
        back->GetHeight(&height, true);
        EXPECT_NEAR(height, t.height, 1e-6);
        EXPECT_NEAR(back->GetAngle(), t.angle, 1e-4);
    }
    const auto dimensions = OfKind(kDimensionKind);
    ASSERT_EQ(dimensions.size(), before.size());
    // Dimensions are compared by index, so the export and the import together must keep their
    // order. Equal counts are asserted first, since the loop uses one index for both lists.
    for (size_t i = 0; i < before.size(); ++i) {
        auto* d = static_cast<DimensionEntity*>(dimensions[i]);
        char16_t buffer[3 * kValueTextChars] = {};
        EXPECT_EQ(d->attributes.subtype, before[i].subtype) << i;
        EXPECT_NEAR(d->GetMeasurement(), before[i].value, 1e-6) << i;
        EXPECT_EQ(std::u16string(d->GetText(buffer)), before[i].text) << i;
    }
}

// --- block references, attributes, images and viewports ---

namespace {

// Reads a file byte for byte. A file that cannot be opened gives an empty string, on which the
// searches of the callers then fail.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Unlike OfKind this ignores who owns an entity, so it also returns the lines inside groups. The
// content of placed blocks is found this way.
std::vector<DrawingEntity*> LinesOf(const std::vector<DrawingEntity*>& all) {
    std::vector<DrawingEntity*> out;
    for (DrawingEntity* e : all)
        if (e->Kind() == kLineKind)
            out.push_back(e);
    return out;
}

} // namespace

// The converter alone, on the kit's reading of an ezdxf file: a reference's scale, mirror bits, rotation,
// placement (the kit's matrix transposed) and its attribute texts, with a one-blank value dropped.
TEST_F(DwgImportTest, BlockReferencesBecomePlacedSymbols) {
    const fs::path path = Ezdxf("refs.dxf", "R2000",
                                "b = doc.blocks.new('B')\n"
                                "b.add_line((0, 0), (1, 0))\n"
                                "r = msp.add_blockref('B', (1, 2), dxfattribs={'xscale': -2, 'yscale': 3, "
                                "'zscale': 0, 'rotation': -90})\n"
                                "r.add_attrib('PART', '123', insert=(1, 2))\n"
                                "r.add_attrib('NOTE', ' ', insert=(1, 3))\n"
                                "r.add_attrib('KEPT', ' A', insert=(1, 4))\n"
                                "msp.add_blockref('Missing', (0, 0))\n");
    // ezdxf leaves a z factor of 0 out: the file gets it afterwards.
    std::string text = ReadText(path);
    // The search starts at the first block reference and stops at the line break before its
    // rotation group. Inserting one character later puts the group 43, the z factor, right before
    // the rotation and leaves both pairs whole.
    const size_t rotation = text.find("\n 50", text.find("AcDbBlockReference"));
    ASSERT_NE(rotation, std::string::npos);
    text.insert(rotation + 1, " 43\n0.0\n");
    OdDbDatabase database;
    database.readDxf(text, path.string());
    // The converters look up blocks and layers in the database this global points at, so it must
    // be set before the first entity is converted. It is cleared again below, since the database
    // is local to the test.
    gImportDatabase = &database;
    DwgImportConverters converters;
    converters.Install();
    // Only the records of the model space are converted. The line inside the definition of B
    // belongs to another record and must not appear in the drawing by itself.
    for (const auto& record : database.blockRecords)
        if (record.name == "*Model_Space")
            for (const auto& entity : record.entities)
                DwgImportEntity(entity.get());
    converters.Uninstall();
    gImportDatabase = nullptr;

    const auto symbols = OfKind(kSymbolKind);
    ASSERT_EQ(symbols.size(), 1u) << "a reference to a missing block makes nothing";
    auto* symbol = static_cast<SymbolInstanceEntity*>(symbols[0]);
    EXPECT_EQ(symbol->attributes.subtype, kSymbolInstance);
    EXPECT_EQ(std::u16string(symbol->GetNameText().Text()), u"B");
    ASSERT_EQ(symbol->pointCount, 1);
    EXPECT_TRUE(Near(symbol->points[0], 1, 2, 0));
    // The factors are kept without their sign, and the z factor of 0 is replaced by 3. A factor of
    // 0 would flatten the symbol and leave its placement without an inverse.
    EXPECT_TRUE(Near(symbol->scale, 2, 3, 3));
    // The minus sign of the x factor is kept here, as a mirror bit.
    EXPECT_EQ(symbol->mirror, kMirrorX);
    // The angle is brought into the range of a full turn: -90 + 360 = 270.
    EXPECT_NEAR(symbol->angles.z, 270, kTolerance);
    // The block's x axis, scaled by -2 and turned by -90 degrees, points along +y.
    Vec3 end;
    // Step by step, (1,0,0) scaled by -2 is (-2,0,0), turned by -90 degrees it is (0,2,0), and
    // moved to (1,2) it is (1,4,0). Mixing up rows and columns of the matrix, or the order of the
    // steps, gives another point.
    TransformPoint(end, Vec3{1, 0, 0}, symbol->placement);
    EXPECT_TRUE(Near(end, 1, 4, 0)) << end.x << " " << end.y;
    Vec3 back;
    TransformPoint(back, end, symbol->inversePlacement);
    // Three attributes are in the file. NOTE holds a single blank and is dropped, while ' A' has a
    // letter after its blank and stays, so KEPT moves up to index 1.
    ASSERT_EQ(symbol->extraEntities.size(), 2u);
    EXPECT_EQ(std::u16string(symbol->extraEntities[0]->GetNameText().Text()), u"PART");
    EXPECT_EQ(std::u16string(static_cast<TextEntity*>(symbol->extraEntities[0])->GetText()), u"123");
    EXPECT_EQ(std::u16string(symbol->extraEntities[1]->GetNameText().Text()), u"KEPT");
    EXPECT_TRUE(OfKind(kTextKind).empty()) << "attribute texts stay with their reference";
}

// The whole import: each reference becomes a group named after its block holding the block's content
// placed (relative to the block's base point) and its attribute texts in their definition's colour and
// layer; no placeholder is left.
TEST_F(DwgImportTest, BlocksArePlacedWhereTheirReferencesStand) {
    // The base point is deliberately not the origin. The block's line from x = 10 to x = 20
    // therefore lies at 0 to 10 relative to it, and forgetting to subtract the base would shift
    // every placed line by 10.
    const fs::path path = Ezdxf("blocks.dxf", "R2000",
                                "doc.layers.add('A')\n"
                                "b = doc.blocks.new('B', base_point=(10, 0, 0))\n"
                                "b.add_line((10, 0), (20, 0))\n"
                                "b.add_attdef('PART', (10, 1), dxfattribs={'color': 1, 'layer': 'A'})\n"
                                "r = msp.add_blockref('B', (0, 0))\n"
                                "r.add_attrib('PART', '123', insert=(0, 1))\n"
                                "r.add_attrib('OTHER', 'x', insert=(0, 2))\n"
                                "msp.add_blockref('B', (30, 5), dxfattribs={'xscale': -1})\n");
    ASSERT_TRUE(Import(path));
    const auto all = Entities();
    EXPECT_TRUE(OfKind(kSymbolKind).empty());
    const auto groups = OfKind(kGroupKind);
    ASSERT_EQ(groups.size(), 2u);
    for (DrawingEntity* group : groups)
        EXPECT_EQ(std::u16string(group->GetNameText().Text()), u"B");
    // The lines are members of the groups, which OfKind leaves out, so they are collected from the
    // full list.
    const auto lines = LinesOf(all);
    ASSERT_EQ(lines.size(), 2u);
    auto* first = static_cast<LineEntity*>(lines[0]);
    auto* mirrored = static_cast<LineEntity*>(lines[1]);
    EXPECT_TRUE(Near(first->points[0], 0, 0, 0));
    EXPECT_TRUE(Near(first->points[first->pointCount - 1], 10, 0, 0));
    // The mirrored reference turns the relative range 0 to 10 into 0 to -10 and moves it to
    // (30,5), so the line runs from x = 30 back to x = 20.
    EXPECT_TRUE(Near(mirrored->points[0], 30, 5, 0));
    EXPECT_TRUE(Near(mirrored->points[mirrored->pointCount - 1], 20, 5, 0));
    EXPECT_EQ(first->attributes.ownerState, kOwnerGroupMember);

    TextEntity* part = TextOf(all, u"123");
    ASSERT_NE(part, nullptr);
    RgbColor colour;
    part->GetColor(colour);
    // The attributes in the file have no colour or layer of their own. Red and layer A come from
    // the block's definition with the same tag, PART.
    EXPECT_TRUE(colour.Equals(RgbColor{255, 0, 0}));
    EXPECT_EQ(LayerName(part->GetLayer()), String(u"A"));
    // No definition in the block has the tag OTHER, so there is nothing to take a colour or layer
    // from.
    TextEntity* other = TextOf(all, u"x");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetLayer(), groups[0]->GetLayer())
        << "a text without definition takes the reference's layer";
}

// A block placed inside another block comes in placed by both references, as a group inside the outer
// block's group; the reference it was made from is gone from the drawing.
TEST_F(DwgImportTest, NestedBlocksArePlacedThroughBothReferences) {
    const fs::path path =
        Ezdxf("nested.dxf", "R2018",
              "inner = doc.blocks.new('Inner')\n"
              "inner.add_line((0, 0), (1, 0))\n"
              "outer = doc.blocks.new('Outer')\n"
              "r = outer.add_blockref('Inner', (5, 0), dxfattribs={'rotation': 90})\n"
              "r.add_attrib('TAG', 'inner', insert=(5, 1))\n"
              "outer.add_circle((0, 0), 1)\n"
              "msp.add_blockref('Outer', (0, 10), dxfattribs={'xscale': 2, 'yscale': 2})\n");
    ASSERT_TRUE(Import(path));
    const auto all = Entities();
    // This covers members of groups as well, since a reference left inside the outer group would
    // not be seen by OfKind.
    for (DrawingEntity* e : all)
        EXPECT_NE(e->Kind(), kSymbolKind) << "a reference was left in the drawing";
    const auto lines = LinesOf(all);
    ASSERT_EQ(lines.size(), 1u);
    auto* line = static_cast<LineEntity*>(lines[0]);
    // Inside Outer the line starts at (5,0) and, turned by 90 degrees, ends at (5,1). The outer
    // reference doubles this and adds (0,10), which gives (10,10) and (10,12).
    EXPECT_TRUE(Near(line->points[0], 10, 10, 0));
    EXPECT_TRUE(Near(line->points[line->pointCount - 1], 10, 12, 0));
    const auto outer = OfKind(kGroupKind);
    // The inner block's group is a member of the outer one, so a single group is free.
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(std::u16string(outer[0]->GetNameText().Text()), u"Outer");
    int groups = 0, circles = 0;
    for (int i = 0; DrawingEntity* member = GroupMemberAt(outer[0], i); ++i) {
        // Adds one for each member that is a group. The inner block must be a single nested group
        // here, not its line lying directly in the outer group.
        groups += IsGroupEntity(member);
        circles += member->Kind() == kCircleKind;
    }
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(circles, 1);
    // The inner reference's attribute text, placed by the outer reference.
    TextEntity* tag = TextOf(all, u"inner");
    ASSERT_NE(tag, nullptr);
    // The attribute's position (5,1) is already given in the coordinates of Outer, so just the
    // outer reference applies: (10, 2 + 10). Applying the inner one too would move the text away.
    EXPECT_TRUE(Near(tag->points[0], 10, 12, 0)) << tag->points[0].x << " " << tag->points[0].y;
}

// Damaged values in a reference, an attribute or an image refuse the file with one message naming it and
// leave the drawing as it was.
TEST_F(DwgImportTest, DamagedReferencesChangeNothing) {
    const fs::path good = Ezdxf("refgood.dxf", "R2000",
                                "b = doc.blocks.new('B')\n"
                                "b.add_line((0, 0), (1, 0))\n"
                                "r = msp.add_blockref('B', (1, 2), dxfattribs={'xscale': 2})\n"
                                "r.add_attrib('PART', '123', insert=(1, 2), dxfattribs={'height': 0.5})\n"
                                "d = doc.add_image_def(filename='pic.png', size_in_pixel=(10, 10))\n"
                                "i = msp.add_image(image_def=d, insert=(0, 0), size_in_units=(1, 1))\n"
                                "i.set_boundary_path([(0, 0), (5, 0), (5, 5)])\n");
    const std::string text = ReadText(good);
    // The value after a group code, found after a marker.
    auto replaced = [&](const char* marker, const char* code, const char* value) {
        // Finds the first group with this code after the marker. The code string includes the line
        // breaks on both sides, so a value that happens to contain the same digits does not match.
        const size_t at = text.find(code, text.find(marker));
        EXPECT_NE(at, std::string::npos) << marker << code;
        // The value starts right after the code's line break and ends before the next one. Only
        // these characters are exchanged and the rest of the file stays as it was.
        const size_t start = at + std::strlen(code), end = text.find('\n', start);
        return text.substr(0, start) + value + text.substr(end);
    };
    // The value 1e999 has the form of a number but is beyond the largest double, about 1.8e308. It
    // tests the check for the range of a value, where the damaged files further above test the
    // form.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"scale", replaced("AcDbBlockReference", "\n 41\n", "1e999")},
        {"attribute", replaced("ATTRIB", "\n 40\n", "1e999")},
        {"clip", replaced("AcDbRasterImage", "\n 14\n", "1e999")},
    };
    // An accepted import of the same file comes first. It shows that the unchanged text is valid,
    // so each refusal below is due to the replaced value.
    ASSERT_TRUE(Import(good));
    state_.modified = 0;
    const size_t before = Entities().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / (std::string(c.name) + ".dxf");
        std::ofstream(path, std::ios::binary) << c.bytes;
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(Import(path));
        EXPECT_NE(SYS_LastScriptedBox().text.FindText(File(path).GetFullPathText().Text()), -1);
        SYS_EndScriptedAnswers();
        EXPECT_EQ(Entities().size(), before);
        EXPECT_EQ(state_.modified, 0);
    }
}

// An image: its outline as four lines and its file name in Courier New sized to the outline's width.
TEST_F(DwgImportTest, ImagesBecomeTheirOutlineAndName) {
    const fs::path path = Ezdxf("image.dxf", "R2000",
                                "d = doc.add_image_def(filename='abcdefgh', size_in_pixel=(100, 50))\n"
                                "msp.add_image(image_def=d, insert=(0, 0), size_in_units=(10, 5))\n");
    ASSERT_TRUE(Import(path));
    const auto groups = OfKind(kGroupKind);
    ASSERT_EQ(groups.size(), 1u);
    // The group's name starts with a text from the string table, so the expected name is built
    // from the same entry and the test holds for any language of the table.
    String expected = StringRef(kDwgImageGroupText).GetString();
    expected += u"_abcdefgh";
    EXPECT_EQ(std::u16string(groups[0]->GetNameText().Text()), std::u16string(expected.Text()));
    int lines = 0;
    TextEntity* name = nullptr;
    for (int i = 0; DrawingEntity* member = GroupMemberAt(groups[0], i); ++i) {
        lines += member->Kind() == kLineKind;
        if (member->Kind() == kTextKind)
            name = static_cast<TextEntity*>(member);
    }
    EXPECT_EQ(lines, 4);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::u16string(name->GetText()), u"abcdefgh");
    float height = 0;
    name->GetHeight(&height, true);
    // The outline is 10 wide and the name has eight letters. The expected height is 1.6 * 10 / 9,
    // about 1.778, where 9 is one more than the number of letters; a longer name would come out
    // smaller.
    EXPECT_NEAR(height, 1.6 * 10 / 9, 1e-6);
    EXPECT_EQ(name->GetFont(), uint16_t(FontNameToId(u"Courier New")));
}

// Most type numbers stand for a fixed factor, such as 9 for 1 / 30. For 0, 1 and 33 the function
// returns the viewport's own factor passed as its second argument, here 0.1.
TEST_F(DwgImportTest, StandardScales) {
    const struct {
        int type;
        double factor;
    } cases[] = {{2, 1},    {32, 1},        {3, 0.5}, {12, 0.01}, {9, 1.0 / 30},
                 {17, 100}, {29, 1.0 / 12}, {0, 0.1}, {1, 0.1},   {33, 0.1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StandardScaleFactor(c.type, 0.1), c.factor) << c.type;
}

// A layout's viewports 2 and 3 become two views named from the layout's label, each on the viewport's
// sheet rectangle, each linked to every visible model entity; the paper-space viewport gives none.
TEST_F(DwgImportTest, ViewportsBecomeAuxiliaryViews) {
    // The import of viewports needs a window view, so the test supplies one. It looks from
    // (0,0,100) at the origin with y upwards, and its box of 40 by 32 has the same proportion,
    // 1.25, as the screen rectangle of 1000 by 800.
    ViewRecord window;
    window.SetScreenRect(0, 0, 1000, 800);
    window.SetCamera(Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    window.SetViewBox(-20, -16, -1000, 20, 16, 1000);
    ViewRecord* savedWindow = gWindowView;
    gWindowView = &window;
    const fs::path path =
        Ezdxf("views.dxf", "R2000",
              "msp.add_line((0, 0), (4, 0))\n"
              "msp.add_circle((0, 0), 1)\n"
              "sheet = doc.layouts.get('Layout1')\n"
              "sheet.page_setup()\n"
              "v = sheet.add_viewport(center=(5, 4), size=(6, 2), view_center_point=(0, 0), "
              "view_height=20)\n"
              "v.dxf.id = 2\n"
              "v = sheet.add_viewport(center=(15, 4), size=(4, 4), view_center_point=(1, 1), "
              "view_height=8)\n"
              "v.dxf.id = 3\n");
    // The result is kept instead of being asserted at once. A failed assertion would leave the
    // test before the next line, and gWindowView would go on pointing at a local object that no
    // longer exists.
    const bool imported = Import(path);
    gWindowView = savedWindow;
    ASSERT_TRUE(imported);
    const auto views = OfKind(kAuxViewKind);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(std::u16string(views[0]->GetNameText().Text()), u"001:_01");
    EXPECT_EQ(std::u16string(views[1]->GetNameText().Text()), u"001:_02");
    auto* first = static_cast<AuxViewEntity*>(views[0]);
    ASSERT_EQ(first->pointCount, 2);
    // The viewport is 6 by 2 around (5,4), so its corners are (5 - 3, 4 - 1) = (2,3) and (5 + 3, 4
    // + 1) = (8,5).
    EXPECT_TRUE(Near(first->points[0], 2, 3, 0));
    EXPECT_TRUE(Near(first->points[1], 8, 5, 0));
    // The first viewport is 2 high on the sheet and shows 20 units of the model, so the scale is 2
    // / 20 = 0.1.
    EXPECT_NEAR(first->settings.scale, 0.1, kTolerance) << "the sheet's height over the view's";
    for (int kind : {kLineKind, kCircleKind}) {
        const auto shown = OfKind(kind);
        ASSERT_EQ(shown.size(), 1u);
        for (DrawingEntity* view : views) {
            bool linked = false;
            // An entity can have links to several partners, here to both views. The list is
            // followed to its end, and the link counts only if both the partner and the kind
            // match.
            for (const EntityLink* link = shown[0]->links; link; link = link->next)
                linked |= link->other == view && link->kind == kLinkAuxOwnCurve;
            EXPECT_TRUE(linked) << kind;
        }
    }
}

// Our kit writes these entities and reads them back as it wrote them, in R12 (references and definitions)
// and R2000 (with the image and a model viewport).
TEST_F(DwgImportTest, ReferencesTravelThroughTheKitsDxf) {
    // This test stays inside the kit: one database is written to text and another reads it,
    // without the drawing or the converters.
    for (int version : {kDwgVersionR12, kDwgVersionR2000}) {
        SCOPED_TRACE(version);
        OdDbDatabase written;
        // The block is addressed by the index returned here. Its origin is not zero, so a base
        // point lost on the way is noticed.
        const size_t block = written.addBlock("Bolt", OdGePoint3d{1, 2, 0});
        auto definition = std::make_unique<OdDbAttributeDefinition>();
        definition->tag = "SIZE", definition->prompt = "Size?", definition->height = 0.2;
        // Ownership passes to the database with the move, so the local pointer is empty
        // afterwards. All members must be set before this call.
        written.appendToBlock(block, std::move(definition));
        auto reference = std::make_unique<OdDbBlockReference>();
        reference->blockName = "Bolt";
        reference->position = {3, 4, 0};
        reference->scale = {-1, 2, 1};
        reference->rotation = 0.5;
        // Both attributes have the same tag on purpose. They must both survive, in this order, and
        // not replace each other.
        for (const char* value : {"M8", "long"}) {
            auto attribute = std::make_unique<OdDbAttribute>();
            attribute->tag = "SIZE", attribute->textString = value, attribute->height = 0.25;
            attribute->position = {3, 5, 0};
            reference->attributes.push_back(std::move(attribute));
        }
        written.appendToModelSpace(std::move(reference));
        // The image and the viewport are left out for R12, matching the checks at the end of the
        // loop.
        if (version != kDwgVersionR12) {
            auto image = std::make_unique<OdDbRasterImage>();
            image->imageDefId = written.addImageDefinition("photo.png", 64, 32);
            // The vectors u and v give the size of one pixel, so 64 by 32 pixels of 0.5 make an
            // image of 32 by 16 units.
            image->u = {0.5, 0, 0}, image->v = {0, 0.5, 0}, image->width = 64, image->height = 32;
            written.appendToModelSpace(std::move(image));
            auto viewport = std::make_unique<OdDbViewport>();
            viewport->number = 2, viewport->center = {5, 4, 0}, viewport->width = 6, viewport->height = 2;
            viewport->viewHeight = 20, viewport->viewTarget = {1, 1, 0};
            written.appendToPaperSpace(std::move(viewport));
        }
        OdTextStream out;
        written.writeDxf(out, version, 16);
        OdDbDatabase read;
        read.readDxf(out.text, "kit.dxf");
        // These four point into the database that was read and are valid as long as it lives,
        // which is to the end of this round. They stay null when the entity was not found.
        const OdDbBlockTableRecord* bolt = nullptr;
        const OdDbBlockReference* placed = nullptr;
        const OdDbRasterImage* image = nullptr;
        const OdDbViewport* viewport = nullptr;
        for (const auto& record : read.blockRecords) {
            if (record.name == "Bolt")
                bolt = &record;
            for (const auto& e : record.entities) {
                // The first reference and the first image are kept. The viewport is chosen by its
                // number, because the paper space may hold others, such as the one of the sheet
                // itself.
                if (!placed)
                    placed = dynamic_cast<const OdDbBlockReference*>(e.get());
                if (!image)
                    image = dynamic_cast<const OdDbRasterImage*>(e.get());
                if (auto* v = dynamic_cast<const OdDbViewport*>(e.get()); v && v->number == 2)
                    viewport = v;
            }
        }
        ASSERT_NE(bolt, nullptr);
        EXPECT_NEAR(bolt->origin.x, 1, kTolerance);
        EXPECT_NEAR(bolt->origin.y, 2, kTolerance);
        // The block contains its attribute definition and nothing else; the values belong to the
        // reference and must not have slipped into the block.
        ASSERT_EQ(bolt->entities.size(), 1u);
        auto* readDefinition = dynamic_cast<const OdDbAttributeDefinition*>(bolt->entities[0].get());
        ASSERT_NE(readDefinition, nullptr);
        EXPECT_EQ(readDefinition->tag, "SIZE");
        EXPECT_EQ(readDefinition->prompt, "Size?");
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->blockName, "Bolt");
        EXPECT_NEAR(placed->scale.x, -1, kTolerance);
        EXPECT_NEAR(placed->rotation, 0.5, kTolerance);
        ASSERT_EQ(placed->attributes.size(), 2u);
        EXPECT_EQ(placed->attributes[1]->textString, "long");
        EXPECT_TRUE(
            Near(Vec3{placed->attributes[0]->position.x, placed->attributes[0]->position.y, 0}, 3, 5, 0));
        if (version == kDwgVersionR12)
            continue;
        ASSERT_NE(image, nullptr);
        // The image stores an id and not the file name. Looking it up in the new database shows
        // that the link between image and definition was written and read consistently.
        const OdDbRasterImageDef* picture = read.imageDefinition(image->imageDefId);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sourceFileName, "photo.png");
        const auto outline = image->getVertices();
        // The outline repeats its first corner and so has five points. Index 2 is the corner
        // opposite the start, at 64 * 0.5 = 32 and 32 * 0.5 = 16.
        ASSERT_EQ(outline.size(), 5u);
        EXPECT_NEAR(outline[2].x, 32, kTolerance);
        EXPECT_NEAR(outline[2].y, 16, kTolerance);
        ASSERT_NE(viewport, nullptr);
        // The factor follows from the heights that were read back, 2 on the sheet over 20 in the
        // model.
        EXPECT_NEAR(viewport->customScale(), 0.1, kTolerance);
        EXPECT_NEAR(viewport->viewTarget.x, 1, kTolerance);
    }
}

} // namespace dwgimporttest
