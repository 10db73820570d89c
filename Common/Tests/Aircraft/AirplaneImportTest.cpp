// The airplane configuration import: planes and versions of the file, wings skinned through their
// airfoil sections, bodies through their cross-sections, mirroring, and the questions of a damaged file.
#include "Aircraft/AirplaneImport.h"

#include "AcisGEI/AcisGei.h"
#include "Aircraft/SailvaneTools.h"
#include "AircraftFixture.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SurfaceEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The macro has to expand to a string literal, since it is joined to the folder at compile time.
// The trailing slash lets a bare file name be appended.
const std::string kGeoData = MORVELTA_TEST_DATA "/Aircraft/";
// The kind of conic curves.
constexpr int kConicCurveKind = 11;

// Binary mode hands over the bytes as stored, so tests that find and replace pieces of a file
// match its exact text. A file that does not open gives an empty string, and an edit whose text is
// then not found throws from replace.
std::string ReadGeoData(const std::string& name) {
    std::ifstream in(kGeoData + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One row of the plane table. The scale applies to the origin alone: "0, 0, 10;Z" at scale 2
// expects the origin at z = 20 but a normal still of length 1.
struct GeoPlaneCase {
    const char* text;
    double scale;
    Vec3 origin, normal;
};

class GeoPlaneCases : public ::testing::TestWithParam<GeoPlaneCase> {};

TEST_P(GeoPlaneCases, ReadAsTheFileWrites) {
    const GeoPlaneCase& c = GetParam();
    GeoPlane plane;
    // Neither starting value is a default of the parser, so a half left alone can be told from one
    // that was reset. The rows with text that does not parse expect exactly these numbers back.
    plane.origin = Vec3{7, 7, 7};
    plane.normal = Vec3{0, -1, 0};
    ParseGeoPlane(W(c.text), c.scale, plane);
    EXPECT_LT(PointDistance(plane.origin, c.origin), 1e-12) << c.text;
    EXPECT_LT(PointDistance(plane.normal, c.normal), 1e-12) << c.text;
}

// A text with a single part gives only the normal, and the origin then becomes zero rather than
// staying at 7, 7, 7. Two axis letters name the plane they span, in either order, so "xz" gives y
// and "zy" gives +x. The characters ; | and : all divide origin from normal, and 0, 0, -4 comes
// back at unit length as 0, 0, -1.
INSTANTIATE_TEST_SUITE_P(Planes, GeoPlaneCases,
                         ::testing::Values(GeoPlaneCase{"Y", 2, {0, 0, 0}, {0, 1, 0}},
                                           GeoPlaneCase{"0, 1, 0", 2, {0, 0, 0}, {0, 1, 0}},
                                           GeoPlaneCase{"xz", 2, {0, 0, 0}, {0, 1, 0}},
                                           GeoPlaneCase{"zy", 2, {0, 0, 0}, {1, 0, 0}},
                                           GeoPlaneCase{"0, 0, 10;Z", 2, {0, 0, 20}, {0, 0, 1}},
                                           GeoPlaneCase{"1, 2, 3 | 0, 0, -4", 1, {1, 2, 3}, {0, 0, -1}},
                                           // A half that does not parse keeps what the plane had.
                                           GeoPlaneCase{"1, 2, 3:up", 1, {1, 2, 3}, {0, -1, 0}},
                                           GeoPlaneCase{"sideways", 1, {7, 7, 7}, {0, -1, 0}},
                                           // A normal of no length has no direction: the previous one stays.
                                           GeoPlaneCase{"0, 0, 0", 1, {0, 0, 0}, {0, -1, 0}}));

TEST(GeoFormatVersion, HeldAsWholePartAndFirstDecimal) {
    const struct {
        double value;
        uint32_t held;
    } cases[] = {{2.0, 0x20000}, {1.5, 0x10005}, {1.0, 0x10000},
                 {0, 0x10000},   {-3, 0x10000},  {2.75, 0x20007}};
    for (const auto& c : cases)
        EXPECT_EQ(GeoFormatVersion(c.value), c.held) << c.value;
}

// Runs the import against a real modeller, an undo list and a layer tree of the test's own. Tests
// write or pick a configuration file, import it, then read the result back from the drawing list,
// the entity links and the layers.
class AirplaneImportTest : public AircraftUndoFixture {
protected:
    void SetUp() override {
        AircraftUndoFixture::SetUp();
        // Saved before anything here can fail: TearDown runs even when the assertion on the
        // modeller stops the test, and it puts this pointer back.
        savedLayers_ = gLayers;
        gLayers = &layers;
        ASSERT_EQ(AcisStartModeller(), 1);
    }
    // Undo records and entities are cleared while the layer tree and the modeller they were made
    // under are still in place. The modeller stops last, after the base fixture is done.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        undo.ClearAll();
        drawing.Clear(true);
        // The global must leave this tree before the fixture is destroyed, or it would point at a
        // member that no longer exists.
        gLayers = savedLayers_;
        AircraftUndoFixture::TearDown();
        AcisStopModeller();
    }

    // The import in an undo group of its own, as the command runs it.
    int16_t Import(const std::string& path) {
        // The group is closed whatever the import returns, so a failed import cannot leave it open
        // for the next one. The result is 1 for an import and 0 when the file gave nothing.
        undo.InitList(u"Import");
        const int16_t done = ImportAirplaneFile(W(path).Text());
        undo.CloseList();
        return done;
    }
    // The entities not erased, in drawing order.
    std::vector<DrawingEntity*> Shown() const {
        // An erased entity can still stand in the list, so the flag has to be asked. The list
        // order is kept because tests pair curves with skins by their index.
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && !node->entity->IsErased())
                out.push_back(node->entity);
        return out;
    }
    // A negative subtype, the default, accepts every subtype of the kind. The result keeps the
    // drawing order of Shown().
    std::vector<DrawingEntity*> OfKind(int kind, int subtype = -1) const {
        std::vector<DrawingEntity*> out;
        for (DrawingEntity* e : Shown())
            if (e->Kind() == kind && (subtype < 0 || e->attributes.subtype == subtype))
                out.push_back(e);
        return out;
    }
    // The curves a skin or cover is made through, in link order.
    static std::vector<DrawingEntity*> Inputs(DrawingEntity* surface, int kind) {
        // Links are numbered from 1, and the first number without an entity ends the search.
        // Callers ask for link kind 61 on skins and 43 on covers.
        std::vector<DrawingEntity*> out;
        DrawingEntity* input = nullptr;
        for (int n = 1; FindLinkedFrom(surface->links, kind, n, &input) && input; ++n)
            out.push_back(input);
        return out;
    }
    // The names from the top layer down are joined by a colon, which gives the configuration's
    // layer and then the component's.
    std::string LayerPath(const DrawingEntity* e) const {
        String path;
        return Utf8(layers.GetLayerPathName(e->attributes.layer, path, u":"));
    }
    // A configuration file in the scratch folder; its airfoils come from the airfoil library.
    std::string WriteGeo(const std::string& name, const std::string& text) {
        // Both airfoils are put in the library folder before the configuration is written, so a
        // test can name either one by its bare file name.
        WriteInstallFile("Airfoil/geo-section.dat", ReadGeoData("geo-section.dat"));
        WriteInstallFile("Airfoil/geo-contour.dat", ReadGeoData("geo-contour.dat"));
        return WriteInstallFile(name, text);
    }
    // A wing of one panel with its root chord from x = 0 to 4 at y = 0 and its tip chord from x =
    // 1 to 4 at y = 5, the same airfoil at both ends. Mirroring is off, so whatever is counted
    // belongs to one side. The extra text comes last and therefore adds keys to the [C:W] section.
    static std::string OnePanel(const std::string& foil, const std::string& extra) {
        return "[Header]\nFormatVersion=2.0\n[Configurations]\nC=Glider\n[C]\nW=Wing\n[C:W]\n"
               "CompType=LiftingSurface\nIsMirrored=FALSE\nPanelCnt=1\nP1_LERoot=0,0,0\nP1_TERoot=4,0,0\n"
               "P1_LETip=1,5,0\nP1_TETip=4,5,0\nP1_RAirfoil=" +
               foil + "\nP1_TAirfoil=" + foil + "\n" + extra;
    }

    LayerTree layers{true};

private:
    LayerTree* savedLayers_ = nullptr;
};

TEST_F(AirplaneImportTest, TwoPanelWingGivesTwoUpperTwoLowerAndATipSkinMirrored) {
    ASSERT_EQ(Import(kGeoData + "two-panel-wing.geo"), 1);
    // Two panels with a root and a tip chord each make the four lines. The inner panel's tip and
    // the outer panel's root are drawn separately, although they meet.
    const auto chords = OfKind(kLineKind);
    ASSERT_EQ(chords.size(), 4u);
    const auto skins = OfKind(kSurfaceKind, 13);
    ASSERT_EQ(skins.size(), 5u);
    // Each panel adds its two chord lines, then root upper, root lower, tip upper, tip lower.
    std::vector<DrawingEntity*> upper, lower;
    std::vector<DrawingEntity*> curves;
    // Section curves are picked out as the curve family without its lines, which leaves the chords
    // out. Two panels with two sections of two curves make eight.
    for (DrawingEntity* e : Shown())
        if (e->GetFamily() == 1 && e->Kind() != kLineKind)
            curves.push_back(e);
    ASSERT_EQ(curves.size(), 8u);
    // Upper and lower alternate, so curves 0 and 2 become upper[0] and upper[1], the root and tip
    // of the first panel, and curves 1 and 3 become the matching lower pair.
    for (size_t i = 0; i < curves.size(); ++i)
        (i % 2 == 0 ? upper : lower).push_back(curves[i]);
    // The order is part of what is checked: upper skins panel by panel, then the lower ones, then
    // the tip. The tip skin joins the upper and lower curves of the outermost section, which stand
    // at index 3 of each list.
    const std::vector<std::vector<DrawingEntity*>> expected = {{upper[0], upper[1]},
                                                               {upper[2], upper[3]},
                                                               {lower[0], lower[1]},
                                                               {lower[2], lower[3]},
                                                               {upper[3], lower[3]}};
    for (size_t i = 0; i < skins.size(); ++i)
        EXPECT_EQ(Inputs(skins[i], 61), expected[i]) << "skin " << i;
    // Version 1.0 mirrors about y = 0 by default: five copies on the other side.
    const auto copies = OfKind(kSurfaceKind, 225);
    ASSERT_EQ(copies.size(), 5u);
    for (DrawingEntity* copy : copies) {
        // The box starts inside out, so the first extents added replace both corners.
        Vec3 low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
        copy->AccumulateExtents(0, low, high);
        // Every copy has to lie wholly at or below y = 0 and reach no further than the half span
        // of 8. The looser 0.001 at the far end leaves room for extents that are not exact.
        EXPECT_LT(high.y, 1e-6);
        EXPECT_GT(low.y, -8 - 1e-3);
    }
    // The root chord: the file's points as they stand, with the sections on the wing's chord.
    EXPECT_LT(PointDistance(chords[0]->points[0], Vec3{0, 0, 0}), 1e-12);
    EXPECT_LT(PointDistance(chords[0]->points[1], Vec3{4, 0, 0}), 1e-12);
    for (DrawingEntity* e : Shown())
        EXPECT_EQ(LayerPath(e), "Test Plane [two-panel-wing.geo]:Main Wing");
    String name;
    // After the import the configuration's layer is the work layer, one level above the
    // component's layer on which the entities lie.
    EXPECT_EQ(Utf8(layers.GetLayerName(layers.GetWorkLayer(), name)), "Test Plane [two-panel-wing.geo]");
    for (DrawingEntity* e : Shown())
        EXPECT_TRUE(layers.IsLayerVisible(e->attributes.layer));
}

TEST_F(AirplaneImportTest, SymmetricBodyIsMirroredOnceAboutItsPlaneWithScaledSections) {
    ASSERT_EQ(Import(kGeoData + "body-sections.geo"), 1);
    // Three conics and three lines: the third curve of section 2 is left out.
    EXPECT_EQ(OfKind(kLineKind).size(), 3u);
    // In drawing order the conics follow the sections, so index 2 is the conic of section 3 and
    // the whole list can be compared with a skin's inputs below.
    const auto conics = OfKind(kConicCurveKind);
    ASSERT_EQ(conics.size(), 3u);
    Vec3 start;
    ASSERT_TRUE(static_cast<CurveEntity*>(conics[2])->Evaluate(1, 0, &start, nullptr));
    EXPECT_LT(PointDistance(start, Vec3{8, 0, 2}), 1e-9) << "two inches a unit";
    const auto skins = OfKind(kSurfaceKind, 13);
    ASSERT_EQ(skins.size(), 2u);
    // Each skin runs lengthwise through one curve of each section: the conics make one side of the
    // body and the lines the other.
    EXPECT_EQ(Inputs(skins[0], 61), conics);
    EXPECT_EQ(Inputs(skins[1], 61), OfKind(kLineKind));
    // Mirrored about y = 0 by the component and not again by the configuration: no coincident copies.
    EXPECT_EQ(OfKind(kSurfaceKind, 225).size(), 2u);
    for (DrawingEntity* e : Shown())
        EXPECT_EQ(LayerPath(e), TextOf(5038) + " [body-sections.geo]:Fuselage");
}

TEST_F(AirplaneImportTest, PointSectionIsOneEntityOnBothSides) {
    std::string text = ReadGeoData("body-sections.geo");
    // Takes everything from the key of section 1 up to that of section 2, so the data file must
    // keep the two sections in this order.
    const std::string first =
        text.substr(text.find("S1_CrvCnt"), text.find("S2_CrvCnt") - text.find("S1_CrvCnt"));
    // The whole section becomes a single curve of type Point, as at the tip of a nose.
    text.replace(text.find(first), first.size(), "S1_CrvCnt=1\nSC1.1_Type=Point\nSC1.1_Pnt1=-1, 0, 0\n");
    ASSERT_EQ(Import(WriteGeo("nose.geo", text)), 1);
    const auto points = OfKind(kPointKind);
    ASSERT_EQ(points.size(), 1u);
    // The file's x of -1 becomes -2 at two inches a unit, so points are scaled like the other
    // section curves.
    EXPECT_LT(PointDistance(points[0]->points[0], Vec3{-2, 0, 0}), 1e-12);
    // Section 1 has lost its conic and its line, so two of each remain from sections 2 and 3.
    EXPECT_EQ(OfKind(kConicCurveKind).size(), 2u);
    EXPECT_EQ(OfKind(kLineKind).size(), 2u);
    // The sides start at the point: a skin the kernel makes through it starts there on both sides.
    for (DrawingEntity* skin : OfKind(kSurfaceKind, 13))
        EXPECT_EQ(Inputs(skin, 61).front(), points[0]);
}

// This airfoil yields one curve a section instead of an upper and a lower one. That leaves one
// skin along the wing, and the tip is closed by a cover over its single curve because there is no
// second curve to skin to.
TEST_F(AirplaneImportTest, ContourAirfoilGivesUpperSkinAndTipCover) {
    const std::string geo = WriteGeo("contour.geo", OnePanel("geo-contour.dat", ""));
    ASSERT_EQ(Import(geo), 1);
    const auto skins = OfKind(kSurfaceKind, 13);
    ASSERT_EQ(skins.size(), 1u);
    const auto covers = OfKind(kSurfaceKind, 14);
    ASSERT_EQ(covers.size(), 1u);
    const auto over = Inputs(covers[0], 43);
    ASSERT_EQ(over.size(), 1u);
    // Input 0 of the skin is the root section and input 1 the tip. The cover must use that same
    // tip entity, not a second curve made in its place.
    EXPECT_EQ(over[0], Inputs(skins[0], 61)[1]) << "the cover closes the tip section";
    EXPECT_TRUE(OfKind(kSurfaceKind, 225).empty());
}

TEST_F(AirplaneImportTest, MirrorPlaneOfTheComponentAndTheSymmetryBothApply) {
    const std::string geo = WriteGeo(
        "twice.geo", "[Header]\nFormatVersion=2.0\n[Configurations]\nC=\n[Header:C]\nIsSymetric=1\n"
                     "SymPlane=0,0,0|Y\n[C]\nW=Fin\n[C:W]\nCompType=LiftingSurface\nMirrorPlane=1,0,0;X\n"
                     "PanelCnt=1\nP1_LERoot=0,0,0\nP1_TERoot=4,0,0\nP1_LETip=1,5,0\nP1_TETip=4,5,0\n"
                     "P1_RAirfoil=geo-section.dat\nP1_TAirfoil=geo-section.dat\n");
    ASSERT_EQ(Import(geo), 1);
    // Upper, lower and tip skin of the one panel, before any mirroring.
    EXPECT_EQ(OfKind(kSurfaceKind, 13).size(), 3u);
    // Mirrored about x = 1, then the four about y = 0.
    EXPECT_EQ(OfKind(kSurfaceKind, 225).size(), 9u);
}

TEST_F(AirplaneImportTest, AFileWithoutConfigurationsImportsNothing) {
    const std::string geo = WriteGeo("empty.geo", "[Header]\nInchesPerUnit=1\n");
    // Counted after the file is written and before the import, to show that not even an empty
    // configuration layer is left behind.
    const int before = layers.CountLayers(kAllLayerTypes, true, -1);
    EXPECT_EQ(Import(geo), 0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(layers.CountLayers(kAllLayerTypes, true, -1), before);
}

// The command on a file whose questions are answered: No removes every layer and entity the import
// made, Yes goes on without the item.
class AirplaneImportAnswers : public AirplaneImportTest {
protected:
    // Both answers have to be queued before the command starts, as it asks for the file and then
    // puts its question without returning in between. The box's text can be read afterwards from
    // the last scripted box.
    void RunCommand(const std::string& geo, SysBoxButton answer) {
        SYS_ScriptFileDialogAnswer(W(geo).Text(), 1);
        SYS_ScriptBoxAnswer(answer);
        ImportAirplaneCommand();
    }
};

TEST_F(AirplaneImportAnswers, ConicOfRhoZeroAsksAndNoLeavesTheDrawingAsBefore) {
    std::string text = ReadGeoData("body-sections.geo");
    const std::string rho = "SC2.1_Rho=0.5";
    // Only section 2's conic is spoiled. The rest of the file stays good, so the same file can
    // show both what No takes back and what Yes keeps.
    text.replace(text.find(rho), rho.size(), "SC2.1_Rho=0");
    const std::string geo = WriteGeo("rho.geo", text);
    // An entity from before the import, to show that No removes what the import made and nothing
    // else.
    auto* before = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 1, 0});
    drawing.AddEntity(before);
    const int layersBefore = layers.CountLayers(kAllLayerTypes, true, -1);
    const uint16_t workBefore = layers.GetWorkLayer();

    RunCommand(geo, SysButtonNo);
    // Found at position 0, so the question opens with the path to the item: configuration,
    // component, section, curve.
    EXPECT_EQ(Utf8(SYS_LastScriptedBox().text).find("Cfg:Body:Section2:Upper failed"), 0u)
        << Utf8(SYS_LastScriptedBox().text);
    EXPECT_EQ(Shown(), std::vector<DrawingEntity*>{before});
    EXPECT_EQ(layers.CountLayers(kAllLayerTypes, true, -1), layersBefore);
    EXPECT_EQ(layers.GetWorkLayer(), workBefore);
    // The refused import leaves no undo group, so the user has no empty step to undo.
    EXPECT_EQ(undo.CountGroups(), 0);

    // The same file again, now from a drawing known to be back in its first state, so the counts
    // below belong to this run alone.
    RunCommand(geo, SysButtonYes);
    // The conic left out: the body's upper side runs through sections 1 and 3 only.
    EXPECT_EQ(OfKind(kConicCurveKind).size(), 2u);
    // A missing curve costs its skin one input, not the skin itself: both sides of the body are
    // still made.
    EXPECT_EQ(OfKind(kSurfaceKind, 13).size(), 2u);
    // The layers, curves and skins of the whole import form a single undo step.
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(AirplaneImportAnswers, MissingAirfoilAsksNamingTheFile) {
    const std::string geo = WriteGeo("missing.geo", OnePanel("no-such-foil.dat", ""));
    const int before = layers.CountLayers(kAllLayerTypes, true, -1);
    RunCommand(geo, SysButtonNo);
    const std::string asked = Utf8(SYS_LastScriptedBox().text);
    // The question has to name the component as well as the quoted file, because several wings may
    // use different airfoils.
    EXPECT_NE(asked.find("C:W: "), std::string::npos) << asked;
    EXPECT_NE(asked.find("'no-such-foil.dat'"), std::string::npos) << asked;
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(layers.CountLayers(kAllLayerTypes, true, -1), before);
}

TEST_F(AirplaneImportAnswers, MissingEdgePointAsksAndYesSkipsThePanel) {
    std::string text = OnePanel("geo-section.dat", "");
    // The 15 characters are the key, its value and the line end, so the key is absent rather than
    // present with an empty value.
    text.replace(text.find("P1_TETip=4,5,0\n"), 15, "");
    const std::string geo = WriteGeo("point.geo", text);
    const int before = layers.CountLayers(kAllLayerTypes, true, -1);
    RunCommand(geo, SysButtonYes);
    const std::string asked = Utf8(SYS_LastScriptedBox().text);
    // The message gives section and key as they are spelled in the file, so the user can search
    // for them.
    EXPECT_NE(asked.find("[C:W] P1_TETip"), std::string::npos) << asked;
    // The other three corner points are good, yet not even the root chord line is drawn: the
    // points are needed before anything of the panel is made.
    EXPECT_TRUE(Shown().empty()) << "the panel is left out whole";
    // The two layers are the configuration's and the component's. Yes skips only the panel, so
    // they are not taken back.
    EXPECT_EQ(layers.CountLayers(kAllLayerTypes, true, -1), before + 2) << "the layers stay";
}

} // namespace
