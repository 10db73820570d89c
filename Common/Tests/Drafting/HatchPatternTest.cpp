// Hatch patterns: dash specifications, family sections, the library's merging of files and the
// default pattern.
#include "Drafting/HatchPattern.h"
#include "../Foundation/TextTestSupport.h"
#include "Drafting/HatchLibrary.h"
#include "DraftingFixture.h"
#include "Foundation/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Reads hatch patterns from text and checks what is kept, from single dash specifications through
// family sections to whole folders of library files. Most tests write small files into the
// installation's hatch folder, load them and look at the resulting families or library tree. In
// such a file each section names the sections below it: groups lead to patterns, and a pattern's
// HatchLayers to its families. The default pattern and the library are globals, so TearDown resets
// both. ReadBytes serves the test that loading leaves a file untouched.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The dashes are expected even when parses is false: a failed parse keeps the lengths it read
// before it stopped.
struct SpecCase {
    const char16_t* spec;
    bool parses;
    std::vector<double> dashes;
};

class HatchPatternTest : public DraftingFixture {
protected:
    void TearDown() override {
        // Both are global and would otherwise carry a loaded pattern into the next test.
        gDefaultHatchPattern = HatchPattern();
        gHatchLibrary.Clear();
        DraftingFixture::TearDown();
    }
    // A library file in the installation's hatch folder.
    std::string WriteLibrary(const std::string& name, const std::string& text) {
        return WriteInstallFile("XHatch/" + name, text);
    }
};

TEST_F(HatchPatternTest, DashSpecifications) {
    // A name puts its lengths in place and numbers may follow, so DASHED, 0.25 gives 0.5, 0.5,
    // 0.25. PHANTOM has six lengths; twice would make twelve, but eight is the limit, so the parse
    // fails with the first eight kept. A zero before the first length is skipped, while one after
    // a length ends the parse as a failure, as an unknown word does, and the 3 after BOGUS is not
    // read.
    const SpecCase cases[] = {
        {u"SOLID", true, {1.0}},
        {u"solid", true, {1.0}},
        {u"DASHED, 0.25", true, {0.5, 0.5, 0.25}},
        {u"PHANTOM", true, {0.5, 0.1, 0.1, 0.1, 0.1, 0.1}},
        {u"PHANTOM PHANTOM", false, {0.5, 0.1, 0.1, 0.1, 0.1, 0.1, 0.5, 0.1}},
        {u"2,0", false, {2.0}},
        {u"0,2", true, {2.0}},
        {u"2 BOGUS 3", false, {2.0}},
        {u"1/4, 1/8", true, {0.25, 0.125}},
    };
    for (const SpecCase& c : cases) {
        SCOPED_TRACE(Narrow(c.spec));
        HatchLineFamily family;
        EXPECT_EQ(family.SetDashSpec(c.spec) != 0, c.parses);
        ASSERT_EQ(family.DashCount(), int(c.dashes.size()));
        double sum = 0;
        for (size_t i = 0; i < c.dashes.size(); ++i) {
            EXPECT_DOUBLE_EQ(family.dashes[i], c.dashes[i]);
            sum += c.dashes[i];
        }
        // The period is the sum of the lengths kept, for the specifications that failed as well.
        EXPECT_DOUBLE_EQ(family.Period(), sum);
    }
    HatchLineFamily dashed;
    dashed.SetDashSpec(u"DASHED, 0.25");
    EXPECT_DOUBLE_EQ(dashed.Period(), 1.25);
    EXPECT_FALSE(dashed.IsSolid());
    HatchLineFamily solid;
    // A null specification is not an error; it counts as parsed and leaves the family solid.
    EXPECT_TRUE(solid.SetDashSpec(nullptr));
    EXPECT_TRUE(solid.IsSolid());
}

TEST_F(HatchPatternTest, FamilySectionRules) {
    // Spaced is refused because it asks for three lines to a layer without a LineSpacing, while
    // Paired gives one and loads. A height of 0 is refused, but a line count of 0 is accepted.
    // BadDash fails through its specification, the 2,0 that SetDashSpec rejects.
    const std::string path = WriteLibrary("Rules.mvux", "[Spaced]\n"
                                                        "LayerHeight=1\nLineCnt=3\n"
                                                        "[Paired]\n"
                                                        "LayerHeight=1\nLineCnt=2\nLineSpacing=0.1\n"
                                                        "[Flat]\n"
                                                        "LayerHeight=0\n"
                                                        "[NoLines]\n"
                                                        "LayerHeight=0.5\nLineCnt=0\n"
                                                        "[BadDash]\n"
                                                        "LayerHeight=0.5\nPatternSpec=2,0\n");
    const String file = W(path.c_str());
    struct {
        const char16_t* section;
        bool loads;
    } cases[] = {
        {u"Spaced", false}, {u"Paired", true}, {u"Flat", false}, {u"NoLines", true}, {u"BadDash", false}};
    for (const auto& c : cases) {
        // A new family for each section, so that no value from an earlier load can stand in for a
        // missing key.
        HatchLineFamily family;
        EXPECT_EQ(family.Load(c.section, file.Text()) != 0, c.loads) << Narrow(c.section);
    }
    HatchLineFamily paired;
    ASSERT_TRUE(paired.Load(u"Paired", file.Text()));
    EXPECT_EQ(paired.LineCnt, 2u);
    EXPECT_DOUBLE_EQ(paired.GetLineSpacing(), 0.1);
}

TEST_F(HatchPatternTest, FilesMergeAndTheFirstFileKeepsItsPattern) {
    const std::string common = "[Standards]\nStd=Standard\n[Std]\nLines=Lines\n";
    // The chain runs from Standards to Std, from there to Lines and then to the patterns. Both
    // files use the same first two steps, so their patterns must end up in one group.
    WriteLibrary("A.mvux", common + "[Lines]\nWide=Wide\nShared=Shared\n"
                                    "[Wide]\nHatchLayers=WideFamily\n[WideFamily]\nLayerHeight=2\n"
                                    "[Shared]\nHatchLayers=SharedA\n[SharedA]\nLayerHeight=0.5\n");
    WriteLibrary("B.mvux", common + "[Lines]\nNarrow=Narrow\nShared=Shared\n"
                                    "[Narrow]\nName=Close Lines\nHatchLayers=NarrowFamily\n"
                                    "[NarrowFamily]\nLayerHeight=0.1\n"
                                    "[Shared]\nHatchLayers=SharedB\n[SharedB]\nLayerHeight=0.75\n");
    HatchLibraryList library;
    EXPECT_TRUE(LoadHatchLibraryFrom(&library, W(InstallPath("XHatch").c_str()).Text(), false));
    ASSERT_EQ(library.Count(), 1);
    HatchLibraryList* groups = library.Entry(0)->children;
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->Count(), 1);
    HatchLibraryList* patterns = groups->Entry(0)->children;
    ASSERT_NE(patterns, nullptr);
    // The files name four patterns between them, but Shared occurs in both and is kept once: Wide
    // and Shared from the first file, then Narrow from the second.
    ASSERT_EQ(patterns->Count(), 3);
    EXPECT_EQ(patterns->parent, groups);
    // Entry 2 is Narrow, added after the patterns of the first file; its Name key gives the
    // displayed name in place of the section's.
    EXPECT_EQ(String(patterns->Entry(2)->displayName), String(u"Close Lines"));

    HatchLibraryEntry shared{};
    // The search starts at the top of the tree and goes down to the patterns, and it ignores case:
    // SHARED finds Shared.
    ASSERT_TRUE(HatchLibraryList::FindPattern(&library, u"SHARED", shared));
    ASSERT_NE(shared.pattern, nullptr);
    ASSERT_EQ(shared.pattern->FamilyCount(), 1);
    EXPECT_DOUBLE_EQ(shared.pattern->Family(0)->LayerHeight, 0.5); // from A.mvux, which sorts first
}

TEST_F(HatchPatternTest, LoadingLeavesTheLibraryFileAsItWas) {
    // Missing has no section of its own; it is dropped and the pattern still loads with the one
    // family that exists.
    const std::string path = WriteLibrary("Plain.mvux", "[Plain]\nHatchLayers=PlainLines, Missing\n"
                                                        "[PlainLines]\nLayerHeight=0.25\n");
    const std::string before = ReadBytes(path);
    HatchPattern pattern;
    ASSERT_TRUE(LoadHatchPattern(pattern, u"Plain", W(path.c_str()).Text()));
    EXPECT_EQ(pattern.FamilyCount(), 1);
    // The file gives neither scale nor rotation nor name, so these are the defaults: 1, 0 and the
    // name of the section.
    EXPECT_DOUBLE_EQ(pattern.scale, 1.0);
    EXPECT_DOUBLE_EQ(pattern.rotation, 0.0);
    EXPECT_EQ(String(pattern.name), String(u"Plain"));
    // Compared byte by byte, so that a default written back into the file, or even a changed line
    // end, would show.
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(HatchPatternTest, DefaultPatternFallsBackToItsOwnFile) {
    std::filesystem::create_directories(InstallPath("XHatch"));
    std::filesystem::copy_file(MORVELTA_RESOURCES "/XHatch/ISOIron.mvux", InstallPath("XHatch/ISOIron.mvux"));
    MakeUserSettingsFolder();
    const String settings = DefaultHatchSettingsFile();
    // The settings name a pattern that no file holds, which forces LoadDefaultHatch to fall back.
    ASSERT_TRUE(IniPutString(u"DefPenHatch", u"Name", u"NoSuchPattern", settings.Text()));
    LoadDefaultHatch();
    // The section is removed before the checks, so it is gone whether or not they hold.
    IniDeleteSection(u"DefPenHatch", settings.Text());
    EXPECT_EQ(String(gDefaultHatchPattern.name), String(u"ISOIron"));
    EXPECT_GT(gDefaultHatchPattern.FamilyCount(), 0);
    // Without a second argument the name becomes a file in the hatch folder; the file need not
    // exist, as Other.mvux is never written.
    EXPECT_EQ(HatchFileName(u"Other", nullptr), W(InstallPath("XHatch/Other.mvux").c_str()));
}

TEST_F(HatchPatternTest, ShippedLibraryLoads) {
    HatchLibraryList library;
    // The u prefix on the empty literal makes the whole joined literal char16_t, since a plain
    // literal next to it takes on its prefix.
    ASSERT_TRUE(LoadHatchLibraryFrom(&library, u"" MORVELTA_RESOURCES "/XHatch", false));
    HatchLibraryEntry iron{};
    ASSERT_TRUE(HatchLibraryList::FindPattern(&library, u"ISOIron", iron));
    EXPECT_GT(iron.pattern->FamilyCount(), 0);
    // Patterns lie on the third level, so the walk goes through two levels of entries and relies
    // on each of them having children.
    int patterns = 0;
    for (int i = 0; i < library.Count(); ++i)
        for (int j = 0; j < library.Entry(i)->children->Count(); ++j)
            patterns += library.Entry(i)->children->Entry(j)->children->Count();
    // A lower bound, so patterns can be added to the shipped files without touching the test.
    EXPECT_GE(patterns, 10);
}

} // namespace
