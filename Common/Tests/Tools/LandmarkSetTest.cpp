// The landmark set: the definitions file's groups and codes, and the built-in seating landmarks when the
// file defines none.
#include "Tools/LandmarkSet.h"

#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace lmtest {

// Points the base folder at an empty install folder, so the results do not depend on what the
// machine has installed.
class LandmarkSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("landmarks-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "install");
        // No definitions file is shipped: the default path finds none.
        SYS_OverrideBaseFolder(0, (dir_ / "install/").u16string().c_str());
    }
    void TearDown() override {
        // The override outlives the fixture unless it is taken back, and would then point later
        // tests at a removed folder.
        SYS_OverrideBaseFolder(0, nullptr);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // Each call overwrites the same file, so a set must have loaded one text before the next is
    // written.
    std::u16string Write(const std::string& text) {
        const fs::path path = dir_ / "Landmarks.ini";
        std::ofstream(path) << text;
        return path.u16string();
    }
    // Asked with 0, GetGroup does not create an unknown group but returns null, which counts as
    // not being a member.
    static bool InGroup(LandmarkSet& set, const char16_t* group, const Landmark* landmark) {
        DynArray* members = set.GetGroup(group, 0);
        int index = 0;
        return members && members->Find(landmark, &index);
    }
    fs::path dir_;
};

TEST_F(LandmarkSetTest, WithoutDefinitionsTheBuiltInListIsUsed) {
    const std::string files[] = {"", "[Other]\nx=1\n", "[Landmarks]\nSeat=|;;,/\n"};
    // Four ways to define nothing: no path, an empty file, a file without the section, and a group
    // made up of separators alone.
    for (int i = -1; i < 3; ++i) {
        const std::u16string path = i < 0 ? std::u16string() : Write(files[i]);
        LandmarkSet set(i < 0 ? nullptr : path.c_str());
        SCOPED_TRACE(i);
        ASSERT_EQ(set.GetCount(), 53);
        // Loading again with 0 replaces the contents: the count stays at 53 and does not double.
        EXPECT_EQ(set.LoadLandmarks(i < 0 ? nullptr : path.c_str(), 0), 1);
        ASSERT_EQ(set.GetCount(), 53);
        EXPECT_EQ(set.GetGroupCount(), 4);
        for (const char16_t* code : {u"LLI", u"RLI"}) {
            Landmark* landmark = set.FindByCode(code);
            ASSERT_TRUE(landmark);
            EXPECT_TRUE(InGroup(set, u"Seat", landmark) && InGroup(set, u"Back", landmark));
        }
        // The groups add up to 10 + 15 + 15 + 15 = 55, two more than the 53 landmarks, because LLI
        // and RLI belong to both Seat and Back.
        EXPECT_EQ(set.GetGroup(u"Seat", 0)->GetCount(), 10);
        EXPECT_EQ(set.GetGroup(u"Back", 0)->GetCount(), 15);
        EXPECT_EQ(set.GetGroup(u"Soft", 0)->GetCount(), 15);
        EXPECT_EQ(set.GetGroup(u"Recess", 0)->GetCount(), 15);
        // In the order of the table, the numbered points ascending; the description is the name.
        EXPECT_TRUE(set.GetAt(0)->code.EqualsWide(u"CS"));
        EXPECT_TRUE(set.GetAt(0)->description.EqualsWide(u"Seat Center"));
        // Seat and Back hold 10 + 15 - 2 = 23 different landmarks at indexes 0 to 22, so SS1
        // starts the next group at 23. Two groups of 15 follow, which makes 52 the last index.
        EXPECT_TRUE(set.GetAt(23)->code.EqualsWide(u"SS1"));
        EXPECT_TRUE(set.GetAt(52)->name.EqualsWide(u"Recess Point 15"));
        EXPECT_EQ(set.GetAt(52)->required, 0);
        EXPECT_EQ(set.GetAt(10)->required, 1);
        EXPECT_EQ(set.GetAt(53), nullptr);
    }
}

TEST_F(LandmarkSetTest, TheFileDefinesGroupsCodesAndTheirFields) {
    // Codes are split at bars, semicolons, commas and dots, but not at blanks. The double
    // semicolon adds no empty code, so Front has three; Rear reads as LB, "H P" and AP.
    const std::u16string path = Write("[Landmarks]\n"
                                      "Front=CS|AP;;LB\n"
                                      "Rear=LB,H P.AP\n"
                                      "[CS]\nname=Centre\ndesc=Middle of the seat\nrequired=0\n"
                                      "[LB]\nname=Low\n"
                                      "[AP]\nrequired=TRUE\n"
                                      "[H P]\nname=Centre\n");
    LandmarkSet set(path.c_str());
    // "H P" keeps its blank, and its name belongs to CS already: it is not added.
    ASSERT_EQ(set.GetCount(), 3);
    EXPECT_EQ(set.FindByCode(u"H P"), nullptr);
    Landmark* cs = set.FindByCode(u"CS");
    ASSERT_TRUE(cs);
    EXPECT_TRUE(cs->name.EqualsWide(u"Centre"));
    EXPECT_TRUE(cs->description.EqualsWide(u"Middle of the seat"));
    EXPECT_EQ(cs->required, 0);
    Landmark* ap = set.FindByCode(u"AP");
    ASSERT_TRUE(ap);
    EXPECT_TRUE(ap->name.EqualsWide(u"AP")) << "the name defaults to the code";
    EXPECT_TRUE(ap->description.EqualsWide(u"<no description>"));
    // TRUE is accepted as well as a number. A code without this key also counts as required, as X1
    // shows in the next test.
    EXPECT_EQ(ap->required, 1);
    // LB and AP, listed in both groups, are one landmark each in both.
    Landmark* lb = set.FindByCode(u"LB");
    ASSERT_TRUE(lb);
    EXPECT_TRUE(InGroup(set, u"Front", lb) && InGroup(set, u"Rear", lb));
    EXPECT_TRUE(InGroup(set, u"Front", ap) && InGroup(set, u"Rear", ap));
    EXPECT_EQ(set.GetGroup(u"Front", 0)->GetCount(), 3);
    EXPECT_EQ(set.FindByCode(u"cs"), nullptr) << "codes compare with their case";
    EXPECT_EQ(set.FindByCode(u"LLI"), nullptr) << "no built-in is added beside the file's";
    Landmark* found = nullptr;
    EXPECT_EQ(set.FindByName(u"Low", &found), 1);
    EXPECT_EQ(found, lb);
}

TEST_F(LandmarkSetTest, AddingKeepsTheFirstDefinitionAndRefusesMissingParts) {
    LandmarkSet set(Write("[Landmarks]\nA=X1\n").c_str());
    ASSERT_EQ(set.GetCount(), 1);
    // The result 1 reports the new membership although the count stays at 1. The name and the
    // required value passed along are ignored for a code already known.
    EXPECT_EQ(set.AddLandmark(u"X1", u"B", u"Other", u"d", 0), 1) << "a new group membership";
    EXPECT_TRUE(set.FindByCode(u"X1")->name.EqualsWide(u"X1"));
    EXPECT_EQ(set.FindByCode(u"X1")->required, 1);
    EXPECT_EQ(set.AddLandmark(u"X1", u"B", u"Other", u"d", 0), 0) << "already in the group";
    EXPECT_EQ(set.AddLandmark(u"X2", u"A", u"X1", u"d", 0), 0) << "the name is taken";
    EXPECT_EQ(set.AddLandmark(nullptr, u"A", u"N", u"d", 0), 0);
    EXPECT_EQ(set.AddLandmark(u"X3", u"", u"N", u"d", 0), 0);
    EXPECT_EQ(set.AddLandmark(u"X3", u"A", nullptr, u"d", 0), 0);
    EXPECT_EQ(set.GetCount(), 1);
    // An empty name gives no group even when creation is asked for with 1.
    EXPECT_EQ(set.GetGroup(u"", 1), nullptr);
    EXPECT_EQ(set.GetGroup(u"New", 0), nullptr);
    // A second file merges: known codes only gain groups, and no built-in list is added.
    EXPECT_EQ(set.LoadLandmarks(Write("[Landmarks]\nC=X1|X9\n[X1]\nname=Renamed\n").c_str(), 1), 1);
    // X1 gains group C and keeps its name in spite of the new section; X9 is new, which makes two.
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_TRUE(set.FindByCode(u"X1")->name.EqualsWide(u"X1"));
    set.Clear();
    // Clear leaves the set truly empty; the built-in list comes from loading, not from being
    // empty.
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_EQ(set.GetGroupCount(), 0);
}

} // namespace lmtest
