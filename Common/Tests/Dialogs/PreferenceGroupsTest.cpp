// The preference groups' keys: built-in defaults, values from the two files, and what each save writes
// to the user's file.
#include "Dialogs/PreferencesManager.h"
#include "Model/DrawingEntity.h"
#include "Model/SnapManager.h"
#include "PrefsTestSupport.h"
#include "Views/RenderOptions.h"

#include <filesystem>

namespace {

// Checks the settings groups by comparing their fields with text in the shipped and user files. A
// test writes the files first, because a group reads its values while it is being built, then
// makes the groups through CreatePreferencesManager or constructs one directly. It changes public
// fields, calls Save, and compares the user's file as UserKeys returns it. The groups are reached
// through gPrefsManager, and the snap settings live in gSnapManager, which exists as long as its
// snap group does.
class PreferenceGroupsTest : public PrefsTest {
protected:
    void TearDown() override {
        // Also runs after tests that built no manager or have already deleted theirs, so the call
        // must cope with there being none.
        DeletePreferencesManager();
        PrefsTest::TearDown();
    }
    // The user's file without the version lines the first save of each group adds.
    std::string UserKeys() {
        // Blank lines between sections are kept, and a last line without a newline gains one, so
        // the expected texts below end in a newline.
        std::string text = ReadText(UserFile());
        std::string out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // On a last line without a newline, end is npos and the count is huge; substr cuts it
            // to what is left.
            std::string line = text.substr(start, end - start);
            // rfind with position 0 can match only at the start of the line, so a version name
            // further along does not drop the line.
            if (line.rfind("PrefsGroupVersion", 0) != 0)
                out += line + "\n";
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }
    static void ExpectColor(const RgbColor& c, int r, int g, int b) {
        EXPECT_EQ(c.red, r);
        EXPECT_EQ(c.green, g);
        EXPECT_EQ(c.blue, b);
    }
};

} // namespace

// Neither file is written before the groups are built, so the values expected here are those in
// the groups' own code.
TEST_F(PreferenceGroupsTest, EveryGroupStartsFromTheBuiltInDefaults) {
    // An ASSERT, because the next line dereferences the manager.
    ASSERT_EQ(CreatePreferencesManager(), 1);
    PreferencesManager& m = *gPrefsManager;
    ExpectColor(m.colorGroup->foreground, 40, 140, 240);
    ExpectColor(m.colorGroup->background, 240, 240, 240);

    EXPECT_EQ(m.unitsGroup->unit, 1);
    EXPECT_EQ(m.unitsGroup->precision, 3);
    EXPECT_EQ(m.unitsGroup->GetDecimalAngles(), 1);
    EXPECT_EQ(m.unitsGroup->GetDisplayValueUnits(), 0);

    // The classes start from identical records. Mode 3 means that the record's own edgeColor is
    // used, as the edge colour test below shows.
    for (int c = 0; c < kEdgeClassCount; ++c) {
        const EdgeDisplayRecord& r = m.edgeGroup->current[c];
        EXPECT_EQ(r.resolution, 5);
        EXPECT_EQ(r.isoU, 0);
        EXPECT_EQ(r.isoV, 0);
        EXPECT_EQ(r.silhouette, 2);
        EXPECT_EQ(r.edgeMode, 3);
        ExpectColor(r.edgeColor, 255, 255, 255);
    }

    ASSERT_NE(gSnapManager, nullptr); // the snap group made it
    EXPECT_EQ(gSnapManager->hitRadius, 12);
    EXPECT_EQ(gSnapManager->percentFraction, 0.0);
    // The count is asserted before an entry is read, so a short list ends the test instead of
    // comparing an unfilled entry.
    ASSERT_EQ(gSnapManager->alignAngleCount, 2);
    EXPECT_EQ(gSnapManager->alignAngles[1], 90.0);
    ASSERT_EQ(gSnapManager->creationAngleCount, 2);
    EXPECT_EQ(gSnapManager->creationAngles[1], -45.0);
    ExpectColor(m.snapGroup->SnapTxtColor, 0, 0, 0);
    ExpectColor(m.snapGroup->SnapBGColor, 255, 255, 0);
    EXPECT_EQ(m.snapGroup->SnapBGTransPct, 80);

    GridPrefs& grid = *m.gridGroup;
    EXPECT_EQ(grid.gridDX, 1.0);
    // The snap spacing is the grid spacing split into four: 1.0 / 4 = 0.25.
    EXPECT_EQ(grid.snapDX, 0.25);
    EXPECT_EQ(grid.sizeX, 5);
    ExpectColor(grid.gridColor, 150, 150, 150);
    EXPECT_EQ(grid.displayAsDots, 0);
    EXPECT_EQ(grid.gridShown, 0);
    EXPECT_FALSE(gSnapManager->IsModeOn(SnapGridPoint));

    SelectionPrefs& sel = *m.selectionGroup;
    EXPECT_EQ(sel.pickBoxSize, 8);
    ExpectColor(sel.selectColor, 255, 0, 0);
    EXPECT_EQ(sel.ambiguityPopup, 1);
    EXPECT_EQ(sel.entireExtents, 1);
    ExpectColor(sel.fenceColor, 102, 128, 255);
    EXPECT_EQ(sel.fenceTransparency, 80);

    InterfacePrefs& ui = *m.interfaceGroup;
    EXPECT_EQ(ui.OpenDelay, 0u);
    EXPECT_EQ(ui.UseSmallIcons, 0);
    EXPECT_EQ(ui.UseSmallCursors, 1);
    ExpectColor(ui.PseudoWhite, 150, 150, 150);
    ExpectColor(ui.PseudoBlack, 120, 120, 120);
    EXPECT_EQ(Narrow(ui.Skin), "sys");
    EXPECT_EQ(m.numberEntryGroup->CommaAsDecimal, 0);
    EXPECT_EQ(m.generalGroup->AerospaceViewDefs, 0);

    // Saving what was read writes no value: only the versions.
    for (int i = 0; PrefsGroup* group = m.GetGroup(i); ++i) {
        // These two write keys even when nothing has changed, so saving them would break the check
        // below. The loop ends when GetGroup returns null past the last group.
        if (group != m.selectionGroup && group != m.snapGroup)
            group->Save();
    }
    // The bare "=" is searched for as it stands and rules out any key at all; the names get "="
    // appended, as in "Foreground=".
    std::string keys = UserKeys();
    for (const char* key : {"=", "Foreground", "UnitType", "Resolution", "GridDX", "OpenDelay"})
        EXPECT_EQ(keys.find(std::string(key) + (key[0] == '=' ? "" : "=")), std::string::npos) << keys;
}

TEST_F(PreferenceGroupsTest, ShippedAndUserValuesAreReadAndChangesWrittenAlone) {
    // UnitType appears in both files, and the user's 257 wins over the shipped 4. Foreground and
    // Skin are in the shipped file alone and are still read.
    WriteText(ShippedFile(), "[Colors]\nForeground=11,12,13\n[Units]\nUnitType=4\n[Interface]\nSkin=Blue\n"
                             "[Number Entry]\nCommaAsDecimal=TRUE\n");
    WriteText(UserFile(), "[Units]\nUnitType=257\nDisplayDecimalDigits=2\n[Selection]\nFenceTransPct=95\n");
    CreatePreferencesManager();
    PreferencesManager& m = *gPrefsManager;
    ExpectColor(m.colorGroup->foreground, 11, 12, 13);
    EXPECT_EQ(m.unitsGroup->unit, 1); // 257 keeps its low 8 bits
    EXPECT_EQ(m.unitsGroup->precision, 2);
    EXPECT_EQ(Narrow(m.interfaceGroup->Skin), "Blue");
    EXPECT_EQ(m.numberEntryGroup->CommaAsDecimal, 1);
    // The stored 95 is brought down to the upper limit of 90 in memory, while the file keeps 95
    // until this group is saved.
    EXPECT_EQ(m.selectionGroup->fenceTransparency, 90);

    m.colorGroup->background = RgbColor{10, 20, 30};
    m.colorGroup->Save();
    // Only valueUnits differs from what was read. The unit is still 1, so the text UnitType=257
    // stays in the file as it was.
    m.unitsGroup->valueUnits = 1;
    m.unitsGroup->Save();
    m.interfaceGroup->OpenDelay = 5;
    m.interfaceGroup->Save();
    // The shipped file says TRUE, so FALSE has to be written out; without the key, the shipped
    // value would come back at the next start.
    m.numberEntryGroup->CommaAsDecimal = 0;
    m.numberEntryGroup->Save();
    m.generalGroup->NudgeDistance = 0.5;
    m.generalGroup->Save();
    // The whole text is compared, so order counts: a new key goes to the end of its existing
    // section, and new sections follow in the order of the saves. Foreground and Skin, which came
    // from the shipped file, are not copied.
    EXPECT_EQ(UserKeys(), "[Units]\nUnitType=257\nDisplayDecimalDigits=2\nDisplayValueUnits=TRUE\n\n"
                          "[Selection]\nFenceTransPct=95\n\n[Colors]\nBackground=10,20,30\n\n"
                          "[Interface]\nOpenDelay=5\n\n[Number Entry]\nCommaAsDecimal=FALSE\n\n"
                          "[General]\nNudgeDistance=0.5000000000000000\n");

    // The selection group writes every key on each save.
    m.selectionGroup->Save();
    std::string keys = UserKeys();
    // FenceTransPct is replaced where it stands, 95 becoming 90, and the keys that were absent
    // follow it.
    EXPECT_NE(keys.find("[Selection]\nFenceTransPct=90\nSelectColor=255,0,0\nAmbPopup=TRUE\n"
                        "EntireExtents=TRUE\nPickBoxSize=8\nFenceColor=102,128,255\n"),
              std::string::npos)
        << keys;
}

TEST_F(PreferenceGroupsTest, SelectionTransparencyIsClampedOnLoad) {
    WriteText(UserFile(), "[Selection]\nFenceTransPct=5\n");
    // The lower limit: 5 is raised to 10. The group is built alone, as it needs no manager to read
    // its keys.
    EXPECT_EQ(SelectionPrefs().fenceTransparency, 10);
}

TEST_F(PreferenceGroupsTest, EdgeRecordsUseStoredNamesPerClass) {
    // The prefix selects the record: Curves is 0, Surfaces 1 and Solids 2. Names are turned into
    // numbers, so "lowest" becomes resolution 1 and "Object Color" becomes edge mode 2.
    WriteText(UserFile(), "[Edge Display]\nCurves_Resolution=lowest\nSurfaces_Silhouette=OUTLINE\n"
                          "Solids_EdgeMode=Object Color\nSolids_IsoU=4\nSurfaces_Resolution=nonsense\n");
    EdgePrefs edges;
    EXPECT_EQ(edges.current[0].resolution, 1);
    EXPECT_EQ(edges.current[1].silhouette, 1);
    EXPECT_EQ(edges.current[1].resolution, 5); // no name matches: the default
    EXPECT_EQ(edges.current[2].edgeMode, 2);
    EXPECT_EQ(Narrow(edges.MakeKey(2, u"IsoU")), "Solids_IsoU");
    // Index 3 lies past the three classes, and the key then has no prefix.
    EXPECT_EQ(Narrow(edges.MakeKey(3, u"IsoU")), "IsoU");

    // Kinds 1, 9 and 17 use the curve record, 15 the surface record and 4 the solid record. Kinds
    // 13 and 3 match none of them and get the fixed answers 2, 0 and 2.
    const struct {
        int kind;
        int resolution, isoU, silhouette;
    } kinds[] = {{1, 1, 0, 2},  {9, 1, 0, 2}, {17, 1, 0, 2}, {13, 2, 0, 2},
                 {15, 5, 0, 1}, {4, 5, 4, 2}, {3, 2, 0, 2}};
    for (const auto& k : kinds) {
        EXPECT_EQ(edges.GetResolution(k.kind), k.resolution) << k.kind;
        EXPECT_EQ(edges.GetIsoU(k.kind), k.isoU) << k.kind;
        EXPECT_EQ(edges.GetSilhouette(k.kind), k.silhouette) << k.kind;
    }

    edges.current[0].resolution = 4;
    edges.current[1].edgeColor = RgbColor{1, 2, 3};
    edges.Save();
    // Two keys change: the curve resolution in place, as 4 is stored as "High", and the surface
    // colour at the end. "nonsense" was read as 5 and is still 5, so its text is left alone.
    EXPECT_EQ(UserKeys(), "[Edge Display]\nCurves_Resolution=High\nSurfaces_Silhouette=OUTLINE\n"
                          "Solids_EdgeMode=Object Color\nSolids_IsoU=4\nSurfaces_Resolution=nonsense\n"
                          "Surfaces_EdgeColor=1,2,3\n");
}

TEST_F(PreferenceGroupsTest, EdgeColourFollowsTheModeAndTheDisplayMode) {
    CreatePreferencesManager();
    EdgePrefs& edges = *gPrefsManager->edgeGroup;
    RenderOptions options{RenderOptions::NoSettingsFile()};
    // The global points to a local object, so it must be cleared before the test returns.
    gRenderOptions = &options;
    // In this shaded mode the class's edge mode decides the colour.
    options.DrawingMode = kModePhong;
    DrawingEntity surface;
    surface.attributes.kind = 15;
    surface.attributes.lineAttributes.color = RgbColor{7, 8, 9};
    DrawingEntity solid;
    solid.attributes.kind = 4;
    DrawingEntity curve;
    curve.attributes.kind = 1;

    RgbColor out{0, 0, 0};
    EXPECT_EQ(edges.GetEdgeColor(&surface, out), 1);
    ExpectColor(out, 255, 255, 255); // mode 3, the edge colour
    edges.current[1].edgeMode = 0;
    edges.GetEdgeColor(&surface, out);
    ExpectColor(out, 40, 140, 240); // the foreground
    // Mode 1 takes the background from the colour group, as mode 0 took the foreground.
    edges.current[1].edgeMode = 1;
    edges.GetEdgeColor(&surface, out);
    ExpectColor(out, 240, 240, 240);
    edges.current[1].edgeMode = 2;
    edges.GetEdgeColor(&surface, out);
    ExpectColor(out, 7, 8, 9);
    // A curve gets no edge colour here: the call returns 0 and must leave the caller's value
    // alone, which the 1,1,1 makes visible.
    out = RgbColor{1, 1, 1};
    EXPECT_EQ(edges.GetEdgeColor(&curve, out), 0);
    ExpectColor(out, 1, 1, 1);
    // In the wireframe and hidden-line modes every entity shows its own colour.
    for (uint8_t mode : {kModeWireframe, kModeHidden, kModeHiddenDimmed, uint8_t(12)}) {
        // The solid record still has edge mode 3, yet the entity's own colour is returned: the
        // display mode takes precedence over the edge mode.
        options.DrawingMode = mode;
        EXPECT_EQ(edges.GetEdgeColor(&solid, out), 1);
        ExpectColor(out, solid.attributes.lineAttributes.color.red,
                    solid.attributes.lineAttributes.color.green, solid.attributes.lineAttributes.color.blue);
    }
    gRenderOptions = nullptr;
}

TEST_F(PreferenceGroupsTest, SnapAngleListsAndTheirRewrite) {
    WriteText(ShippedFile(), "[Snaps]\nCreationAngle00=1\nCreationAngle01=2\nCreationAngle02=3\n"
                             "CreationAngle03=4\n");
    // The align list ends at 999, so it holds three angles and the 50 after it is not reached.
    // HitRadius keeps its low 8 bits: 300 - 256 = 44.
    WriteText(UserFile(), "[Snaps]\nHitRadius=300\nPercentPoint=25\nAlignAngle00=10\nAlignAngle01=20\n"
                          "AlignAngle02=30\nAlignAngle03=999\nAlignAngle04=50\nCreationAngle00=7\n"
                          "CreationAngle01=8\n");
    {
        // Building the group creates gSnapManager and leaving the block destroys it, so the
        // reference taken next must not be used outside.
        SnapPrefs snaps;
        SnapManager& m = *gSnapManager;
        EXPECT_EQ(m.hitRadius, 300 & 0xff);
        EXPECT_DOUBLE_EQ(m.percentFraction, 0.25);
        ASSERT_EQ(m.alignAngleCount, 3);
        EXPECT_EQ(m.alignAngles[2], 30.0);
        // Each key is read from both files: the user's two, then the shipped third and fourth.
        ASSERT_EQ(m.creationAngleCount, 4);
        EXPECT_EQ(m.creationAngles[0], 7.0);
        EXPECT_EQ(m.creationAngles[3], 4.0);

        m.alignAngleCount = 2;
        // The align keys are rewritten from the shortened list, so 02 goes, and so does 04, which
        // was never loaded. HitRadius stays at 300 because 44 is what was read.
        snaps.Save();
        std::string keys = UserKeys();
        EXPECT_NE(keys.find("HitRadius=300\nPercentPoint=25\n"), std::string::npos) << keys;
        EXPECT_NE(keys.find("AlignAngle00=10.0000000000000000\nAlignAngle01=20.0000000000000000\n"),
                  std::string::npos)
            << keys;
        EXPECT_EQ(keys.find("AlignAngle02"), std::string::npos) << keys;
        EXPECT_EQ(keys.find("AlignAngle04"), std::string::npos) << keys;
        // These three keys are written although the test did not change them.
        EXPECT_NE(keys.find("SnapTxtColor=0,0,0\nSnapBGColor=255,255,0\nSnapBGTransPct=80\n"),
                  std::string::npos)
            << keys;

        // The file holds a percentage and the manager a fraction: 0.5 is written as 50.
        m.percentFraction = 0.5;
        snaps.Save();
        EXPECT_NE(UserKeys().find("PercentPoint=50.0000000000000000"), std::string::npos);
    }
    EXPECT_EQ(gSnapManager, nullptr);

    // Builds AlignAngle00 to AlignAngle10, with two digits in each name. That is one more than the
    // list holds, so the eleventh is dropped.
    std::string eleven = "[Snaps]\n";
    for (int i = 0; i < 11; ++i)
        eleven += "AlignAngle" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=" +
                  std::to_string(i) + "\n";
    WriteText(UserFile(), eleven);
    SnapPrefs snaps;
    EXPECT_EQ(gSnapManager->alignAngleCount, 10);
}

TEST_F(PreferenceGroupsTest, GridSpacingsFollowTheUnitAndAreNeverZero) {
    // GridDX=2 gives a snap spacing of 2 / 4 = 0.5. A spacing of 0 is replaced by the default 1.0,
    // which gives 0.25.
    WriteText(UserFile(), "[Grid]\nGridDX=2\nGridDY=0\nGridOnAtStart=TRUE\nSnapOnAtStart=TRUE\n");
    CreatePreferencesManager();
    GridPrefs& grid = *gPrefsManager->gridGroup;
    EXPECT_EQ(grid.gridDX, 2.0);
    EXPECT_EQ(grid.snapDX, 0.5);
    EXPECT_EQ(grid.gridDY, 1.0);
    EXPECT_EQ(grid.snapDY, 0.25);
    EXPECT_EQ(grid.gridShown, 1);
    EXPECT_TRUE(gSnapManager->IsModeOn(SnapGridPoint));
    // Returns the new state. The toggle does not reach the file: after the save below,
    // GridOnAtStart is still TRUE.
    EXPECT_EQ(grid.ToggleGrid(), 0);

    grid.gridColor = RgbColor{1, 2, 3};
    grid.Save();
    // GridDY was corrected on reading, not changed: only the colour is written.
    EXPECT_EQ(UserKeys(), "[Grid]\nGridDX=2\nGridDY=0\nGridOnAtStart=TRUE\nSnapOnAtStart=TRUE\n"
                          "GridColor=1,2,3\n");
    // The old groups must go before the files are replaced, as the new settings are read only when
    // a manager is created.
    DeletePreferencesManager();

    // A metric drawing: 100 mm with 10 divisions.
    std::filesystem::remove(UserFile());
    WriteText(ShippedFile(), "[Units]\nUnitType=4\n");
    CreatePreferencesManager();
    // Spacings are held in inches whatever the unit: 100 / 25.4 is about 3.937, and one of ten
    // divisions is about 0.394.
    EXPECT_NEAR(gPrefsManager->gridGroup->gridDX, 100 / 25.4, 1e-12);
    EXPECT_NEAR(gPrefsManager->gridGroup->snapDX, 10 / 25.4, 1e-12);
}
