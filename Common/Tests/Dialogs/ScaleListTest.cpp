// The drawing-scale list: built-in ratios, the user's scales of "templates.ini", and the closing entry.
#include "Dialogs/ScaleList.h"

#include "PrefsTestSupport.h"

#include <string>
#include <vector>

namespace {

// Checks the list of scales that LoadScaleList builds, with and without a templates file. A test
// first writes the file into the scratch install folder, then calls Load, which fills a fresh
// ScaleList and copies its entries into plain values. The order matters, because the file is read
// during the load. The last tests work on a ScaleList directly, to reach its limits on text
// length, duplicates and tiny values.
struct Scale {
    std::u16string text;
    double value;
};

class ScaleListTest : public PrefsTest {
protected:
    void WriteTemplates(const std::string& text) {
        std::filesystem::create_directories(Scratch() / "install" / "Templates");
        WriteText(Scratch() / "install" / "Templates" / "templates.ini", text);
    }

    // The entries belong to the local ScaleList, so text and value are copied out before it is
    // destroyed. Every load also checks that the returned count matches the list.
    std::vector<Scale> Load() {
        ScaleList scales;
        const int32_t count = LoadScaleList(nullptr, &scales);
        EXPECT_EQ(count, scales.GetCount());
        std::vector<Scale> out;
        for (int i = 0; i < scales.GetCount(); ++i)
            out.push_back({scales.EntryAt(i)->text, scales.EntryAt(i)->value});
        return out;
    }
};

TEST_F(ScaleListTest, WithoutTemplatesFileTheRatiosComeLargestFirstThenTheClosingEntry) {
    const std::vector<Scale> scales = Load();
    const std::vector<std::u16string> ratios = {u"5:1", u"4:1", u"3:1", u"2:1", u"1:1",
                                                u"1:2", u"1:3", u"1:4", u"1:5"};
    ASSERT_EQ(scales.size(), ratios.size() + 1);
    // Only the ratio and the opening " (" are compared, two units more than the ratio itself, so
    // the rounding of values such as 1:3 plays no part.
    for (size_t i = 0; i < ratios.size(); ++i)
        EXPECT_EQ(scales[i].text.substr(0, ratios[i].size() + 2), ratios[i] + u" (") << i;
    EXPECT_EQ(scales[0].text, u"5:1 (5.000)");
    EXPECT_EQ(scales[8].text, u"1:5 (0.200)");
    EXPECT_EQ(scales.back().text, u"Custom");
    EXPECT_EQ(scales.back().value, -1.0);
}

TEST_F(ScaleListTest, UserScaleTextsExpandEveryPlaceholder) {
    WriteTemplates("[UserScales]\nHalf %SVAL% is %LVAL% or %SVAL%=0.5\n");
    const std::vector<Scale> scales = Load();
    // One user scale and the closing entry make two: the built-in ratios stay out once the file
    // supplies scales and does not ask for them.
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_EQ(scales[0].text, u"Half 0.5 is 0.500 or 0.5");
    EXPECT_DOUBLE_EQ(scales[0].value, 0.5);
    EXPECT_EQ(scales[1].value, -1.0);
}

TEST_F(ScaleListTest, DuplicatesAndScalesOfZeroOrLessAreDropped) {
    struct Case {
        const char* file;
        std::vector<double> values; // the list before its closing entry
    };
    // In the first case B repeats A, C and D are not positive, and E sorts ahead of A, leaving {2,
    // 0.5}. Switching user scales off brings the built-in ratios back. With DoSort=FALSE the order
    // of the file is kept.
    const Case cases[] = {
        {"[UserScales]\nA=0.5\nB=0.5\nC=0\nD=-2\nE=2\n", {2, 0.5}},
        {"[OnLoad]\nLoadDefaultScales=TRUE\n[UserScales]\nHalf=0.5\n",
         {5, 4, 3, 2, 1, 0.5, 1.0 / 3, 0.25, 0.2}},
        {"[OnLoad]\nLoadUserScales=FALSE\n[UserScales]\nHalf=0.7\n",
         {5, 4, 3, 2, 1, 0.5, 1.0 / 3, 0.25, 0.2}},
        {"[OnLoad]\nSortAscending=TRUE\n[UserScales]\nA=3\nB=0.25\nC=1\n", {0.25, 1, 3}},
        {"[OnLoad]\nDoSort=FALSE\n[UserScales]\nA=3\nB=0.25\nC=1\n", {3, 0.25, 1}},
    };
    for (const Case& c : cases) {
        WriteTemplates(c.file);
        const std::vector<Scale> scales = Load();
        ASSERT_EQ(scales.size(), c.values.size() + 1) << c.file;
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(scales[i].value, c.values[i], 1e-12) << c.file << i;
        EXPECT_EQ(scales.back().value, -1.0) << c.file;
    }
    // The kept duplicate is the first one, the default 1:2 loses to the user's 0.5.
    WriteTemplates("[OnLoad]\nLoadDefaultScales=TRUE\n[UserScales]\nHalf=0.5\nOther half=0.5\n");
    const std::vector<Scale> scales = Load();
    // Index 5 follows the ratios 5:1 down to 1:1, the place that both user entries and the default
    // 1:2 compete for.
    EXPECT_EQ(scales[5].text, u"Half");
}

TEST_F(ScaleListTest, LongTextsAreCutTo127Units) {
    ScaleList scales;
    const std::u16string text(130, u'x');
    ASSERT_TRUE(scales.AddScale(text.c_str(), 2.0, true));
    EXPECT_EQ(std::u16string(scales.EntryAt(0)->text), text.substr(0, 127));
    // Values are compared with a tolerance: 2.0 + 1e-9 counts as a duplicate of 2.0, and 1e-9
    // below counts as zero. The ratio 3:0 adds nothing either, so the count stays 1.
    EXPECT_FALSE(scales.AddScale(u"again", 2.0 + 1e-9, true));
    EXPECT_FALSE(scales.AddScale(u"tiny", 1e-9, true));
    scales.AddRatio(3, 0);
    EXPECT_EQ(scales.GetCount(), 1);
}

TEST_F(ScaleListTest, AFilledListFillsTheControlWithoutRereadingTheFile) {
    ScaleList scales;
    scales.AddScale(u"Mine", 0.75, true);
    // The result of 1 shows that a list with entries is taken as it is: neither ratios nor a
    // closing entry are appended.
    EXPECT_EQ(LoadScaleList(nullptr, &scales), 1);
}

} // namespace
