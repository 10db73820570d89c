// The IGES and STEP translators and their frame: the drawing exported and read by the geometry engine's
// own readers, files of the engine's writers imported with names, colours and layers, the export scope
// and what an export leaves behind, the IGES options, the STEP header and log, damaged files, and the
// CATIA v4 and Pro/E refusals.
#include "Files/CadTranslators.h"

#include "../Foundation/TextTestSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolygonEntity.h"
#include "Exchange/XdeModels.h"
#include "Files/CadFormats.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatPanels.h"
#include "Files/KernelTranslator.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/Progress.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Translators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Carries solids, curves and points through IGES and STEP files and compares what arrives with
// what was sent, mostly by volume, name, colour and layer. The fixture puts its own drawing, layer
// tree and application state in place of the globals and starts the kernel, so the translators
// work on those. A typical test adds entities, calls Export, then reads the file with the engine
// through xde::ReadSummary or back into an emptied drawing with Import. Message boxes are answered
// from a script that must be filled before the call that shows them. The suites share one fixture
// and differ in the formats they are instantiated with.
const double kCylinderVolume = M_PI * 1.5 * 1.5 * 5;

// One UTF-16 unit for each char, which holds for the ASCII names and paths used here.
std::u16string WidePath(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The stream buffer iterators skip no white space, and binary mode changes no line ends, so the
// text compares byte for byte. A file that cannot be opened gives an empty string.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives -1 when the entity has no body or the kernel cannot measure it, a value that no expected
// volume is near, so the caller's check fails with a readable number.
double VolumeOf(DrawingEntity* entity) {
    ENTITY* body = AcisGetEntity(entity);
    if (!is_BODY(body))
        return -1;
    double volume = 0, accuracy = 0;
    SPAposition centroid;
    tensor inertia;
    double moments[3];
    SPAunit_vector axes[3];
    // The 1e-9 asked of the kernel is much finer than the one part in a million the tests allow,
    // so the measuring itself does not use up their tolerance.
    if (!api_body_mass_pr(static_cast<BODY*>(body), SPAposition(), SPAunit_vector(0, 0, 1), 2, 1e-9, volume,
                          centroid, inertia, moments, axes, accuracy)
             .ok())
        return -1;
    return volume;
}

// The parameter of the suites: it picks the translator that Export and Import call and the layer
// name to look for, such as "IGES_part" for part.igs.
struct FormatCase {
    xde::Format format;
    const char* extension;
    const char* layerPrefix; // the import layer's name before the file's
};

const FormatCase kIges{xde::Format::Iges, ".igs", "IGES_"};
const FormatCase kStep{xde::Format::Step, ".stp", "STEP_"};

class CadTranslatorsTest : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override {
        // The empty u"" in front makes the joined literal UTF-16. The folder must be set before
        // the string table is loaded from it.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        // Saved before the next lines overwrite them; TearDown puts them back.
        saved_ = {gDrawing, gLayers, gAppState, gPrefsManager};
        gAppState = &state_;
        gDrawing = &drawing_;
        gLayers = &layers_;
        // Without preferences the STEP header falls back on a text from the string table; the
        // header test sets its own preferences.
        gPrefsManager = nullptr;
        gCommandState = 0;
        ASSERT_EQ(AcisStartModeller(), 1);
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name ends in "/Iges" or "/Step". Left as it is, the slash would
        // split the directory's name into two levels.
        for (char& c : test)
            if (c == '/')
                c = '-';
        dir_ = fs::temp_directory_path() / ("cadtranslators-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Answers left over from a failed test must not reach the next one.
        SYS_EndScriptedAnswers();
        // The solids' bodies live in the kernel, so the drawing is emptied while the modeller
        // still runs, and the globals are put back after that.
        drawing_.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        gDrawing = saved_.drawing;
        gLayers = saved_.layers;
        gAppState = saved_.state;
        gPrefsManager = saved_.prefs;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The ending follows the format, so the same stem gives part.igs in one run and part.stp in
    // the other.
    fs::path Path(const std::string& stem) const {
        return dir_ / (stem + (GetParam().format == xde::Format::Step ? ".stp" : ".igs"));
    }
    DrawingFileName File(const fs::path& path) const {
        return DrawingFileName::FromPath(WidePath(path.string()).c_str());
    }

    // Makes the layer directly under the root. The id matters beyond the drawing: an export writes
    // it as the layer's number in the file.
    uint16_t Layer(const char16_t* name) {
        const String text(name);
        const uint16_t id = layers_.CreateLayer(&text, kRootLayer, false);
        EXPECT_NE(id, kNoLayer);
        return id;
    }

    // Regenerate needs the body, so it follows the attaching. The drawing holds the solid
    // afterwards, and the pointer returned is good only until the drawing is cleared.
    SolidEntity* AddSolid(BODY* body, const char16_t* name, const RgbColor& colour, uint16_t layer) {
        auto* solid = new SolidEntity;
        AcisAttachBody(solid, body, 1);
        solid->attributes.subtype = 16;
        solid->Regenerate();
        solid->SetName(String(name));
        solid->SetColor(colour);
        solid->SetLayer(layer);
        drawing_.AddEntity(solid);
        return solid;
    }
    // A 2 x 3 x 4 box from (10, 0, 0) and an upright cylinder of radius 1.5 and height 5 on the origin.
    SolidEntity* AddBox(const char16_t* name, const RgbColor& colour, uint16_t layer) {
        BODY* box = nullptr;
        EXPECT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
        // The kernel makes the cuboid about the origin, from -1 to 1, -1.5 to 1.5 and -2 to 2. The
        // move brings it to 10 to 12, 0 to 3 and 0 to 4; its volume is 24.
        EXPECT_TRUE(api_apply_transf(box, translate_transf(SPAvector(11, 1.5, 2))).ok());
        return AddSolid(box, name, colour, layer);
    }
    SolidEntity* AddCylinder(const char16_t* name, const RgbColor& colour, uint16_t layer) {
        BODY* cylinder = nullptr;
        // The same radius three times, for both axes of the base and for the top, gives a cylinder
        // and not a cone.
        EXPECT_TRUE(api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 5), 1.5, 1.5, 1.5,
                                            nullptr, cylinder)
                        .ok());
        return AddSolid(cylinder, name, colour, layer);
    }

    // The red box and the blue cylinder written to a STEP file, and the drawing emptied.
    fs::path ExportedBoxAndCylinder(const std::string& stem) {
        // Calls the STEP export whatever the parameter is, so it suits only the suites that run
        // with kStep. Clearing the drawing makes sure that what a test finds later came from the
        // file.
        AddBox(u"Box", RgbColor{200, 40, 10}, 1);
        AddCylinder(u"Cylinder", RgbColor{0, 128, 255}, 1);
        const fs::path path = Path(stem);
        EXPECT_EQ(ExportStepFile(File(path), 2), 1);
        drawing_.Clear(true);
        return path;
    }

    // The tests use scope 2 to export all they have added, without selecting it, and scope 3 for
    // the selection. The format reaches the IGES export only; for STEP it is ignored.
    int16_t Export(const fs::path& path, int16_t scope, FormatDescriptor* format = nullptr) {
        return GetParam().format == xde::Format::Step ? ExportStepFile(File(path), scope)
                                                      : ExportIgesFile(File(path), scope, format);
    }
    // A null format leaves each translator at its defaults.
    int16_t Import(const fs::path& path) {
        return GetParam().format == xde::Format::Step ? ImportStepFile(File(path), nullptr)
                                                      : IgesTranslate(File(path), nullptr);
    }

    // A copy of the list in its own order, so a test can count and index it. The pointers do not
    // outlive a Clear.
    std::vector<DrawingEntity*> Entities() const {
        std::vector<DrawingEntity*> out;
        for (EntityListNode* node = drawing_.head; node; node = node->next)
            out.push_back(node->entity);
        return out;
    }
    // Gives the first entity of that name and passes over those without one, so a test that
    // imports twice must clear the drawing in between.
    DrawingEntity* Named(const std::string& name) const {
        for (DrawingEntity* e : Entities())
            if (e->name && Narrow(*e->name) == name)
                return e;
        return nullptr;
    }
    std::string LayerName(uint16_t id) const {
        String name;
        return Narrow(layers_.GetLayerName(id, name));
    }

    // The globals as they were before SetUp, in the order its assignment lists them.
    struct {
        EntityList* drawing;
        LayerTree* layers;
        AppState* state;
        PreferencesManager* prefs;
    } saved_{};
    AppState state_;
    EntityList drawing_;
    LayerTree layers_{true};
    fs::path dir_;
};

// Becomes the end of the test's name, which Google Test limits to letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) {
    return info.param.format == xde::Format::Step ? "Step" : "Iges";
}

// The pointer goes into the summary's own list and is void once the summary is read again or goes
// out of scope.
const xde::Item* ItemNamed(const xde::Summary& summary, const std::string& name) {
    for (const xde::Item& item : summary.items)
        if (item.name == name)
            return &item;
    return nullptr;
}

} // namespace

TEST_P(CadTranslatorsTest, ExportedSolidsKeepVolumesNamesColoursAndLayersAndComeBackSo) {
    const uint16_t parts = Layer(u"Parts");
    const uint16_t shafts = Layer(u"Shafts");
    AddBox(u"Box", RgbColor{200, 40, 10}, parts);
    AddCylinder(u"Cylinder", RgbColor{0, 128, 255}, shafts);
    const fs::path path = Path("part");
    ASSERT_EQ(Export(path, 2), 1);

    xde::Summary summary;
    ASSERT_TRUE(xde::ReadSummary(path.string(), GetParam().format, &summary));
    ASSERT_EQ(summary.items.size(), 2u);
    const xde::Item* box = ItemNamed(summary, "Box");
    const xde::Item* cylinder = ItemNamed(summary, "Cylinder");
    ASSERT_TRUE(box && cylinder);
    // 2 x 3 x 4 = 24 cubic inches, within one part in a million.
    EXPECT_NEAR(box->volume, 24, 24e-6);
    EXPECT_NEAR(cylinder->volume, kCylinderVolume, kCylinderVolume * 1e-6);
    // The file holds colours from 0 to 1: 200 / 255 is about 0.784.
    EXPECT_NEAR(box->red, 200 / 255.0, 1e-4);
    EXPECT_NEAR(cylinder->blue, 1, 1e-4);
    // The layer's id in the tree is written as text; its name "Parts" does not reach the file.
    EXPECT_EQ(box->layers, std::vector<std::string>{std::to_string(parts)});
    EXPECT_EQ(cylinder->layers, std::vector<std::string>{std::to_string(shafts)});

    // Imported into a fresh drawing twice: each import a layer of its own with one sub-layer a number.
    drawing_.Clear(true);
    // The layers of the first turn stay in the tree, so the name "IGES_part" or "STEP_part" is
    // taken the second time and the import adds a 0.
    for (const char* layerName : {"part", "part0"}) {
        ASSERT_EQ(Import(path), 1);
        const uint16_t top = layers_.FindLayerByNameAny(
            String(WidePath(GetParam().layerPrefix + std::string(layerName)).c_str()), false, -1);
        ASSERT_NE(top, kNoLayer) << layerName;
        EXPECT_EQ(layers_.GetParentId(top), kRootLayer);
        DrawingEntity* boxIn = Named("Box");
        DrawingEntity* cylinderIn = Named("Cylinder");
        ASSERT_TRUE(boxIn && cylinderIn);
        EXPECT_EQ(boxIn->Kind(), 4);
        EXPECT_NEAR(VolumeOf(boxIn), 24, 24e-6);
        EXPECT_NEAR(VolumeOf(cylinderIn), kCylinderVolume, kCylinderVolume * 1e-6);
        RgbColor colour;
        boxIn->GetColor(colour);
        // Compared exactly: a colour must survive the way to a fraction and back to a whole number
        // without losing a step.
        EXPECT_EQ(colour.red, 200);
        EXPECT_EQ(colour.green, 40);
        EXPECT_EQ(colour.blue, 10);
        EXPECT_EQ(LayerName(boxIn->GetLayer()), "Layers " + std::to_string(parts));
        EXPECT_EQ(layers_.GetParentId(boxIn->GetLayer()), top);
        EXPECT_EQ(LayerName(cylinderIn->GetLayer()), "Layers " + std::to_string(shafts));
        EXPECT_EQ(layers_.GetParentId(cylinderIn->GetLayer()), top);
        // Only the entities go. Otherwise Named could find the first import's box in the second
        // turn.
        drawing_.Clear(true);
    }
}

// A body that healing joins with the others of the file comes back as the one it was: a hollow keeps its
// void, a sheet of one face stays a surface of its own.
TEST_P(CadTranslatorsTest, RepairedImportsKeepEachBodyBesideTheOthersAsItWas) {
    // The cube's 8 less the ring's 2 x pi squared x R x r squared, with R = 0.5 and r = 0.2: about
    // 8 - 0.395 = 7.605. A healing that lost the void would give 8.
    const double hollow = 8 - 2 * M_PI * M_PI * 0.5 * 0.2 * 0.2;
    struct Case {
        const char* name;
        bool sheet; // one face of a 2-inch cube, else the cube with a ring taken out of its middle
        int kind;
        double volume;
    };
    for (const Case& c : {Case{"Hollow", false, 4, hollow}, Case{"Sheet", true, 15, -1}}) {
        SCOPED_TRACE(c.name);
        BODY* cube = nullptr;
        ASSERT_TRUE(api_make_cuboid(2, 2, 2, cube).ok());
        BODY* body = cube;
        if (c.sheet) {
            ENTITY_LIST faces;
            ASSERT_TRUE(api_get_faces(cube, faces).ok());
            // The first face of the cube becomes a sheet body of its own, so the cube can be
            // deleted before the sheet is moved and attached.
            FACE* one[1] = {static_cast<FACE*>(faces[0])};
            ASSERT_TRUE(api_sheet_from_ff(1, one, body).ok());
            api_del_entity(cube);
        } else {
            BODY* ring = nullptr;
            // The ring reaches 0.7 from the centre and 0.2 up and down, well inside the cube's 1,
            // so it leaves a closed void that touches no outer face.
            ASSERT_TRUE(api_solid_torus(SPAposition(0, 0, 0), 0.5, 0.2, ring).ok());
            // The first body is the tool and is used up; the result stays in the cube, which is
            // what body points to.
            ASSERT_TRUE(api_subtract(ring, cube).ok());
        }
        // Moves the body to x from -11 to -9, far from the box at 10 to 12, so that healing has
        // two separate bodies to keep apart.
        ASSERT_TRUE(api_apply_transf(body, translate_transf(SPAvector(-10, 0, 0))).ok());
        // The cast gives both branches of the choice a common pointer type.
        DrawingEntity* made = c.sheet ? static_cast<DrawingEntity*>(new SurfaceEntity) : new SolidEntity;
        AcisAttachBody(made, body, 1);
        made->attributes.subtype = c.sheet ? 225 : 16;
        made->Regenerate();
        made->SetName(String(WidePath(c.name).c_str()));
        drawing_.AddEntity(made);
        AddBox(u"Box", RgbColor{0, 128, 255}, 1);
        const fs::path path = Path(c.name);
        ASSERT_EQ(Export(path, 2), 1);
        drawing_.Clear(true);

        // Both formats repair what they read: IGES by default, STEP when its format asks.
        StepFormat step(nullptr);
        step.autoRepair = 1;
        ASSERT_EQ(GetParam().format == xde::Format::Step ? ImportStepFile(File(path), &step) : Import(path),
                  1);
        EXPECT_EQ(Entities().size(), 2u);
        DrawingEntity* boxIn = Named("Box");
        DrawingEntity* other = Named(c.name);
        ASSERT_TRUE(boxIn && other);
        EXPECT_EQ(boxIn->Kind(), 4);
        EXPECT_NEAR(VolumeOf(boxIn), 24, 24e-6);
        EXPECT_EQ(other->Kind(), c.kind);
        // The sheet's case carries -1 because it has no volume to compare; its kind is the check.
        if (c.volume > 0) {
            EXPECT_NEAR(VolumeOf(other), c.volume, c.volume * 1e-6);
        }
        drawing_.Clear(true);
    }
}

TEST_P(CadTranslatorsTest, AnotherWritersFileImportsWithNamesColoursCurvesAndPoints) {
    std::vector<xde::Part> parts = xde::SampleParts();
    xde::Part minus;
    // The other fields keep their defaults, so this is a cube of side 1 from x = -10, clear of the
    // sample parts.
    minus.x = -10, minus.name = "Minus", minus.layer = "-3";
    parts.push_back(minus);
    const fs::path path = Path("parts");
    ASSERT_TRUE(xde::WriteParts(path.string(), GetParam().format, parts));
    xde::Summary summary;
    ASSERT_TRUE(xde::ReadSummary(path.string(), GetParam().format, &summary));
    double blockVolume = 0;
    for (const xde::Item& item : summary.items)
        if (item.type == "solid" && item.volume > 20)
            blockVolume = item.volume;

    ASSERT_EQ(Import(path), 1);
    // A kind not seen before starts at 0, so a missing kind reads as 0 below and fails its check.
    std::map<int, int> kinds;
    for (DrawingEntity* e : Entities())
        ++kinds[e->Kind()];
    EXPECT_EQ(kinds[4], 3) << "the block, the roller and the box";
    EXPECT_EQ(kinds[9], 1) << "the line";
    EXPECT_EQ(kinds[10], 1) << "the arc, simplified from its spline";
    EXPECT_EQ(kinds[8], 1) << "the point";
    DrawingEntity* roller = Named("Roller");
    ASSERT_NE(roller, nullptr);
    EXPECT_NEAR(VolumeOf(roller), kCylinderVolume, kCylinderVolume * 1e-6);
    RgbColor colour;
    roller->GetColor(colour);
    // The sample's fractions times 255: 0.2 gives 51, 0.6 gives 153 and 0.4 gives 102.
    EXPECT_EQ(colour.red, 51);
    EXPECT_EQ(colour.green, 153);
    EXPECT_EQ(colour.blue, 102);
    bool blockFound = false;
    for (DrawingEntity* e : Entities())
        if (e->Kind() == 4 && std::fabs(VolumeOf(e) - blockVolume) < blockVolume * 1e-6)
            blockFound = true;
    EXPECT_TRUE(blockFound) << "no solid has the filleted block's volume " << blockVolume;
    // IGES levels cannot be negative; in STEP a negative layer number goes to layer 0.
    if (GetParam().format == xde::Format::Step) {
        DrawingEntity* minus = Named("Minus");
        ASSERT_NE(minus, nullptr);
        EXPECT_EQ(LayerName(minus->GetLayer()), "Layers 0");
    }
}

TEST_P(CadTranslatorsTest, ScopeThreeTakesTheSelectedPickablesAndLeavesTheDrawingAsItWas) {
    SolidEntity* box = AddBox(u"Box", RgbColor{255, 0, 0}, 1);
    SolidEntity* cylinder = AddCylinder(u"Cylinder", RgbColor{0, 255, 0}, 1);
    // Four corners left open make three lines. The way back to the first corner is not drawn,
    // which the count of four curves below relies on.
    const Vec3 corners[4] = {{0, 20, 0}, {4, 20, 0}, {4, 24, 0}, {0, 24, 0}};
    auto* polygon = new PolygonEntity;
    polygon->attributes.subtype = kPolygonArbitrary;
    polygon->SetPoints(corners, 4);
    polygon->SetName(String(u"Square"));
    drawing_.AddEntity(polygon);
    DrawingEntity* group = nullptr;
    int32_t status = 0;
    MakeGroupEntity(&status, u"Pair", &group);
    ASSERT_EQ(status, 0);
    drawing_.AddEntity(group);
    // The line goes into the drawing first and is then tied to the group. It is not selected
    // itself: it must reach the file through the selected group.
    auto* member = new LineEntity(Vec3{0, -5, 0}, Vec3{6, -5, 0});
    member->SetName(String(u"Member"));
    drawing_.AddEntity(member);
    AttachToOwnerEntity(&status, member, group);
    ASSERT_EQ(status, 0);
    // Selected but hidden: not pickable, so not exported.
    SolidEntity* hidden = AddBox(u"Hidden", RgbColor{0, 0, 255}, 1);
    hidden->attributes.selected = 1;
    hidden->attributes.displayed = 0;
    box->attributes.selected = 1;
    polygon->attributes.selected = 1;
    group->attributes.selected = 1;
    cylinder->attributes.selected = 0;
    // Taken after the last entity is added, and the modified flag is cleared after that, so that a
    // change found below was made by the export.
    const size_t before = Entities().size();
    state_.modified = 0;

    const fs::path path = Path("scope");
    ASSERT_EQ(Export(path, 3), 1);
    xde::Summary summary;
    ASSERT_TRUE(xde::ReadSummary(path.string(), GetParam().format, &summary));
    int solids = 0, curves = 0;
    for (const xde::Item& item : summary.items) {
        // The comparison adds 1 when it is true and 0 when it is not.
        solids += item.type == "solid";
        curves += item.type == "curve";
    }
    EXPECT_EQ(solids, 1) << "the selected box only";
    EXPECT_EQ(curves, 4) << "the square's three lines and the group's member";
    EXPECT_NE(ItemNamed(summary, "Member"), nullptr);
    EXPECT_EQ(ItemNamed(summary, "Cylinder"), nullptr);
    EXPECT_EQ(ItemNamed(summary, "Hidden"), nullptr);

    // No helper line is left in the drawing, nor an exchange attribute on the solids' bodies.
    EXPECT_EQ(Entities().size(), before);
    // The count alone would not show an entity that was marked erased but still stood in the list.
    for (DrawingEntity* e : Entities())
        EXPECT_FALSE(e->IsErased());
    EXPECT_EQ(state_.modified, 0);
    EXPECT_EQ(box->attributes.selected, 1);
    EXPECT_EQ(cylinder->attributes.selected, 0);
    EXPECT_EQ(hidden->attributes.displayed, 0);
    // Looks at the exported box and at the two solids left out. The search itself succeeds when
    // there is no such attribute and then leaves the pointer null, so both results are checked.
    for (SolidEntity* solid : {box, cylinder, hidden}) {
        ATTRIB_GEN_NAME* attribute = nullptr;
        EXPECT_TRUE(api_find_named_attribute(AcisGetEntity(solid), kXacisNameAttrib, attribute).ok());
        EXPECT_EQ(attribute, nullptr);
        EXPECT_TRUE(api_find_named_attribute(AcisGetEntity(solid), kXacisLayerAttrib, attribute).ok());
        EXPECT_EQ(attribute, nullptr);
    }
}

TEST_P(CadTranslatorsTest, QuotesInANameBecomeBlanks) {
    AddBox(u"Say \"hi\" it's", RgbColor{10, 20, 30}, 1);
    const fs::path path = Path("quotes");
    ASSERT_EQ(Export(path, 2), 1);
    xde::Summary summary;
    ASSERT_TRUE(xde::ReadSummary(path.string(), GetParam().format, &summary));
    ASSERT_EQ(summary.items.size(), 1u);
    // One blank for each quote, double or single, so the blanks beside the words stay and two come
    // together on both sides of "hi".
    EXPECT_EQ(summary.items[0].name, "Say  hi  it s");
}

TEST_P(CadTranslatorsTest, ADamagedFileGivesOneMessageAndLeavesNoLayerAndNoEntity) {
    AddBox(u"Box", RgbColor{1, 2, 3}, 1);
    AddCylinder(u"Cylinder", RgbColor{4, 5, 6}, 1);
    const fs::path whole = Path("whole");
    ASSERT_EQ(Export(whole, 2), 1);
    drawing_.Clear(true);
    const std::string bytes = FileBytes(whole);
    // Counted before the first damaged import; a layer made for the file and not taken away again
    // would raise the count.
    const int layersBefore = layers_.CountLayers(kAllLayerTypes, true, -1);
    // The first fifth of a good file starts like a real one and then breaks off; the other text is
    // no model from its first byte.
    for (const std::string& damaged : {bytes.substr(0, bytes.size() / 5), std::string("no model here\n")}) {
        const fs::path path = Path("cut");
        std::ofstream(path, std::ios::binary) << damaged;
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk); // a second box would find this one
        EXPECT_EQ(Import(path), 0);
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), find_err_mess(KERN_XLATE_NOT_READ));
        // Drops the unused second answer, so the next turn starts with a script of its own.
        SYS_EndScriptedAnswers();
        EXPECT_TRUE(Entities().empty());
        EXPECT_EQ(layers_.CountLayers(kAllLayerTypes, true, -1), layersBefore);
    }
}

TEST_P(CadTranslatorsTest, AnUnopenableFileIsReportedAndAFailedExportKeepsTheOldFile) {
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(Import(dir_ / "missing"), 0);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), find_err_mess(KERN_XLATE_NO_FILE));
    SYS_EndScriptedAnswers();

    // Nothing to write: the old file stays as it was, and no part file is left beside it.
    const fs::path path = Path("kept");
    std::ofstream(path, std::ios::binary) << "the user's file";
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The drawing is still empty, as the import above failed, so the export has nothing to put in
    // place of the old file.
    EXPECT_EQ(Export(path, 2), 0);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), find_err_mess(KERN_XLATE_NOTHING));
    SYS_EndScriptedAnswers();
    EXPECT_EQ(FileBytes(path), "the user's file");
    // The directory belongs to this test, so its one entry must be the kept file; a partly written
    // file under another name would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, CadTranslatorsTest, ::testing::Values(kIges, kStep), CaseName);

// ---- IGES ----

using IgesTranslatorTest = CadTranslatorsTest;

// Writes the same box to the same path in each turn and reads back the unit name and the receiving
// system that the options lead to.
TEST_P(IgesTranslatorTest, UnitsAndTargetSystemsReachTheFile) {
    AddBox(u"Box", RgbColor{1, 2, 3}, 1);
    IgesFormat format(nullptr);
    struct Case {
        int16_t units;
        uint32_t target;
        const char* unit;
        const char* receiver;
    };
    // Pro/E (3) and Alias (4) take the generic flavour.
    for (const Case& c : {Case{2, 3, "MM", ""}, Case{0, 0, "INCH", ""}, Case{1, 1, "FT", "AutoCAD"},
                          Case{4, 2, "M", "SolidWorks"}, Case{3, 4, "CM", ""}}) {
        format.exportUnits = c.units;
        format.exportTarget = c.target;
        const fs::path path = Path("units");
        ASSERT_EQ(ExportIgesFile(File(path), 2, &format), 1);
        xde::Summary summary;
        ASSERT_TRUE(xde::ReadSummary(path.string(), xde::Format::Iges, &summary));
        EXPECT_EQ(summary.igesUnit, c.unit);
        EXPECT_EQ(summary.igesReceiver, c.receiver) << "target " << c.target;
        ASSERT_EQ(summary.items.size(), 1u);
        // The engine's reading is in inches whatever the file's unit. The same 24 each time shows
        // that the lengths were converted to the unit and not just labelled with it.
        EXPECT_NEAR(summary.items[0].volume, 24, 24e-6);
    }
}

TEST_P(IgesTranslatorTest, ReadIgesEntitiesFillsTheArrayAndTouchesNeitherDrawingNorLayers) {
    const uint16_t layer = Layer(u"Parts");
    AddBox(u"Box", RgbColor{1, 2, 3}, layer);
    const fs::path path = Path("entities");
    ASSERT_EQ(ExportIgesFile(File(path), 2, nullptr), 1);
    drawing_.Clear(true);
    const int layersBefore = layers_.CountLayers(kAllLayerTypes, true, -1);
    DynArray target;
    ASSERT_EQ(ReadIgesEntities(File(path), &target), 1);
    ASSERT_EQ(target.GetCount(), 1);
    // The array holds plain pointers, so the type has to be given back here.
    auto* box = static_cast<DrawingEntity*>(target.At(0));
    EXPECT_NEAR(VolumeOf(box), 24, 24e-6);
    EXPECT_TRUE(box->GetNameText().EqualsWide(u"Box"));
    EXPECT_TRUE(Entities().empty());
    EXPECT_EQ(layers_.CountLayers(kAllLayerTypes, true, -1), layersBefore);
    // The entity was never in the drawing, so the Clear in TearDown would not reach it; the test
    // deletes it while the modeller still runs.
    box->DeleteThis(1);
}

TEST_P(IgesTranslatorTest, AFileOfWiresGivesOneMessageWithTheirCount) {
    std::vector<xde::Part> parts(3);
    for (int i = 0; i < 3; ++i) {
        parts[i].kind = xde::Part::Polyline;
        // Three separate corners at y = 0, 3 and 6, each 2 along x and then 1 along y.
        parts[i].y = 3.0 * i, parts[i].a = 2, parts[i].b = 1;
    }
    const fs::path path = Path("wires");
    ASSERT_TRUE(xde::WriteParts(path.string(), xde::Format::Iges, parts));
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The file could be read, so the answer is 1, although no entity comes of it; the message
    // tells the user why.
    EXPECT_EQ(IgesTranslate(File(path), nullptr), 1);
    const std::string text = Narrow(SYS_LastScriptedBox().text);
    EXPECT_NE(text.find(Narrow(StringRef(829).GetString())), std::string::npos) << text;
    // The count is of wires and not of their lines, which would be 6.
    EXPECT_NE(text.find(Narrow(StringRef(823).GetString()) + ": 3"), std::string::npos) << text;
    SYS_EndScriptedAnswers();
    EXPECT_TRUE(Entities().empty());
}

// Only IGES, as these tests call the IGES functions directly and not through Import and Export.
INSTANTIATE_TEST_SUITE_P(Iges, IgesTranslatorTest, ::testing::Values(kIges), CaseName);

// ---- STEP ----

using StepTranslatorTest = CadTranslatorsTest;

TEST_P(StepTranslatorTest, TheHeaderNamesTheUserOrTextSevenFortyFive) {
    AddBox(u"Box", RgbColor{1, 2, 3}, 1);
    const fs::path path = Path("header");
    ASSERT_EQ(ExportStepFile(File(path), 2), 1);
    xde::Summary summary;
    ASSERT_TRUE(xde::ReadSummary(path.string(), xde::Format::Step, &summary));
    // SetUp left the preferences null, so author and organization must both show this text.
    const std::string unknown = Narrow(StringRef(745).GetString());
    EXPECT_EQ(summary.author, unknown);
    EXPECT_EQ(summary.organization, unknown);
    EXPECT_EQ(summary.fileName, "header.stp");
    EXPECT_EQ(summary.implementationLevel, "2;1");
    EXPECT_EQ(summary.lengthUnit, "millimetre");
    EXPECT_NE(summary.originatingSystem.find("Morvelta"), std::string::npos);

    PreferencesManager prefs;
    prefs.userName = String(u"Ann Smith");
    prefs.company = String(u"Wing Works");
    gPrefsManager = &prefs;
    ASSERT_EQ(ExportStepFile(File(path), 2), 1);
    // Taken back before prefs goes out of scope, since the global would otherwise point at a dead
    // object.
    gPrefsManager = nullptr;
    ASSERT_TRUE(xde::ReadSummary(path.string(), xde::Format::Step, &summary));
    EXPECT_EQ(summary.author, "Ann Smith");
    EXPECT_EQ(summary.organization, "Wing Works");
}

TEST_P(StepTranslatorTest, TheLogHoldsOnlyTheLastImportsMessages) {
    // Both lists hold unit cubes by default. The second cube of the first file stands at x = 5,
    // apart from the one at the origin, so the solids count as two.
    std::vector<xde::Part> two(2), one(1);
    two[1].x = 5;
    const fs::path first = Path("two"), second = Path("one");
    ASSERT_TRUE(xde::WriteParts(first.string(), xde::Format::Step, two));
    ASSERT_TRUE(xde::WriteParts(second.string(), xde::Format::Step, one));
    String logPath;
    ASSERT_NE(GetFolderFilePath(-6, u"stepLogFile.log", &logPath), nullptr);
    const fs::path log(Narrow(logPath));
    ASSERT_EQ(ImportStepFile(File(first), nullptr), 1);
    EXPECT_NE(FileBytes(log).find("read: 2 solids"), std::string::npos) << FileBytes(log);
    ASSERT_EQ(ImportStepFile(File(second), nullptr), 1);
    const std::string logged = FileBytes(log);
    EXPECT_NE(logged.find("read: 1 solids"), std::string::npos) << logged;
    // Shows that the second import started the log afresh; a log that was added to would still
    // hold the first file's line.
    EXPECT_EQ(logged.find("read: 2 solids"), std::string::npos) << logged;
}

TEST_P(StepTranslatorTest, RepairHealsOnlyWhenTheFormatAsksAndKeepsNamesAndColours) {
    const fs::path path = ExportedBoxAndCylinder("heal");
    StepFormat format(nullptr);
    format.autoRepair = 1;
    // With repair on, the bodies pass through healing before they enter the drawing, and names,
    // colours and shapes must still belong together afterwards.
    ASSERT_EQ(ImportStepFile(File(path), &format), 1);
    DrawingEntity* box = Named("Box");
    DrawingEntity* cylinder = Named("Cylinder");
    ASSERT_TRUE(box && cylinder);
    EXPECT_NEAR(VolumeOf(box), 24, 24e-6);
    EXPECT_NEAR(VolumeOf(cylinder), kCylinderVolume, kCylinderVolume * 1e-6);
    RgbColor colour;
    cylinder->GetColor(colour);
    EXPECT_EQ(colour.blue, 255);
}

TEST_P(StepTranslatorTest, ABrokenReferenceGivesOneMessageAndReadsTheRest) {
    const fs::path path = ExportedBoxAndCylinder("broken");
    // The first solid's shell points at an entity the file does not have.
    std::string text = FileBytes(path);
    const size_t solid = text.find("MANIFOLD_SOLID_BREP(");
    ASSERT_NE(solid, std::string::npos);
    // The first reference after the keyword is the solid's shell. Replacing up to the closing
    // bracket turns ('Box', #15) into ('Box', #987654) and leaves the rest of the file untouched.
    const size_t hash = text.find('#', solid);
    text.replace(hash, text.find(')', hash) - hash, "#987654");
    std::ofstream(path, std::ios::binary) << text;
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_ScriptBoxAnswer(SysButtonOk); // a second box would find this one
    // A partly read file still counts as imported, unlike the damaged files above that answer 0.
    EXPECT_EQ(ImportStepFile(File(path), nullptr), 1);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), find_err_mess(KERN_XLATE_DAMAGED));
    SYS_EndScriptedAnswers();
    ASSERT_EQ(Entities().size(), 1u);
    // The other solid comes in whole, with its name.
    DrawingEntity* left = Entities()[0];
    ASSERT_NE(left->name, nullptr);
    const std::string name = Narrow(*left->name);
    // Which solid stands first in the file is not taken for granted, so the name found decides the
    // volume expected.
    ASSERT_TRUE(name == "Box" || name == "Cylinder") << name;
    const double volume = name == "Box" ? 24 : kCylinderVolume;
    EXPECT_NEAR(VolumeOf(left), volume, volume * 1e-6);
}

// Entities that refer to themselves: the engine's checks and transfer followed them until the stack ran out.
TEST_P(StepTranslatorTest, AnEntityThatRefersToItselfIsRefusedWithOneMessage) {
    const std::string whole = FileBytes(ExportedBoxAndCylinder("whole"));
    // The entity that starts at `kind`, given `body` with its own id for "@".
    const auto selfReferring = [&](const std::string& kind, const std::string& body) {
        std::string text = whole;
        // The "= " before and the bracket after make the keyword match as a whole, so LINE is not
        // found inside POLYLINE.
        const size_t at = text.find("= " + kind + "(");
        // The empty text is caught before the import, so a file without such an entity fails there
        // instead of testing nothing.
        if (at == std::string::npos)
            return std::string();
        // Back from the keyword to the "#" that opens the definition; the id runs from there to
        // the next blank.
        const size_t start = text.rfind('#', at);
        const std::string id = text.substr(start, text.find(' ', start) - start);
        std::string made = body;
        // Ends because an id holds no "@", so each turn leaves one mark fewer.
        for (size_t mark = made.find('@'); mark != std::string::npos; mark = made.find('@'))
            made.replace(mark, 1, id);
        // Replaces the definition up to its semicolon, which stays. With id #57, LINE becomes #57
        // = TRIMMED_CURVE('', #57, ...), and entities that used the line now reach the loop.
        text.replace(start, text.find(';', at) - start, id + " = " + made);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a curve that is its own basis",
         selfReferring(
             "LINE", "TRIMMED_CURVE('', @, (PARAMETER_VALUE(0.)), (PARAMETER_VALUE(1.)), .T., .PARAMETER.)")},
        {"an oriented edge of itself", selfReferring("ORIENTED_EDGE", "ORIENTED_EDGE('', *, *, @, .T.)")},
    };
    const int layersBefore = layers_.CountLayers(kAllLayerTypes, true, -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty());
        const fs::path path = Path("loop");
        std::ofstream(path, std::ios::binary) << c.text;
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk); // a second box would find this one
        EXPECT_EQ(ImportStepFile(File(path), nullptr), 0);
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), find_err_mess(KERN_XLATE_NOT_READ));
        SYS_EndScriptedAnswers();
        EXPECT_TRUE(Entities().empty());
        EXPECT_EQ(layers_.CountLayers(kAllLayerTypes, true, -1), layersBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Step, StepTranslatorTest, ::testing::Values(kStep), CaseName);

// ---- The frame ----

using TranslatorFrameTest = CadTranslatorsTest;

TEST_P(TranslatorFrameTest, CancelCallsTheAbortAndAnswersAbort) {
    // Static because the abort is set as a lambda without captures, which cannot reach a local
    // variable. Set to 0 apart from its definition, since it keeps its value when the test is run
    // again in one process.
    static int aborts;
    aborts = 0;
    SetTranslatorAbort([] {
        ++aborts;
        return outcome();
    });
    SetTranslatorReadUnit(String(u"Reading"), 1);
    ASSERT_NE(gTranslatorProgress, nullptr);
    // Starts at a value the callback does not give, so the 0 below shows that it was really
    // written.
    int answer = -1;
    TranslatorProgressCallback(0.25, answer);
    EXPECT_EQ(answer, 0);
    // The fraction is turned into a position out of 100.
    EXPECT_EQ(gTranslatorProgress->Position1(), 25);
    // Stands in for the user's cancel; the callback sees it at its next call, runs the abort once
    // and answers 1.
    gTranslatorProgress->cancelled = 1;
    TranslatorProgressCallback(0.5, answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(aborts, 1);
    // Must take down the progress, the abort and the kernel's hook together, so that a later
    // report finds no pointer to a progress that is gone.
    ClearTranslatorReadUnit();
    EXPECT_EQ(gTranslatorProgress, nullptr);
    EXPECT_EQ(gTranslatorAbort, nullptr);
    EXPECT_EQ(SPAXProgressReport_fct, nullptr);
}

TEST_P(TranslatorFrameTest, AnEmptyListSaysSoAndMakesNothing) {
    ENTITY_LIST empty;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(TransferNameLayerAttribs(empty, String(u"IGES"), File(dir_ / "none.igs"), 0, nullptr));
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(5251).GetString()));
    // A fresh tree already counts three layers, so three means that none was made for the file.
    EXPECT_EQ(layers_.CountLayers(kAllLayerTypes, true, -1), 3);
}

// Runs without the fixture and without the kernel, so it loads the string table and swaps the
// drawing itself.
TEST(CatiaProeImport, BothRefuseNamingTheirFormatAndChangeNothing) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    EntityList drawing;
    EntityList* saved = gDrawing;
    gDrawing = &drawing;
    // No file of this name is needed: both functions refuse before its contents could matter.
    const DrawingFileName file = DrawingFileName::FromPath(u"/nowhere/part.model");
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ImportCatiaFile(file), 0);
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("CATIA v4"), std::string::npos);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ImportProeFile(file, nullptr), 0);
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("Pro/E"), std::string::npos);
    SYS_EndScriptedAnswers();
    EXPECT_EQ(drawing.head, nullptr);
    // The global must let go of the local drawing before the function ends.
    gDrawing = saved;
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

// One format is enough, since these tests look at the parts both translators share and do not use
// the parameter.
INSTANTIATE_TEST_SUITE_P(Frame, TranslatorFrameTest, ::testing::Values(kStep), CaseName);
