// The calculator's table saved to an ini file and read back into a fresh table.
#include "Tools/CalcVariableTable.h"

#include "Foundation/IniFile.h"
#include "Foundation/String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(CalcUserMacros, SavedTableReadsBack) {
    char pattern[] = "/tmp/morvelta-calc-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    String path;
    path.AssignNarrow((folder + "/UserMacros.ini").c_str());

    {
        CalcVariableTable table;
        ASSERT_TRUE(table.SetValue(u"width", 2.5, true));
        ASSERT_TRUE(table.DefineConstant(u"gap", 0.125));
        ASSERT_TRUE(table.SetMacro(u"twice", u"3*2", true));
        ASSERT_TRUE(table.SetValue(u"$temp", 9, true));
        ASSERT_TRUE(table.SaveSections(path.Text()));
    }
    String text;
    IniGetString(u"Params", u"width", u"", &text, path.Text());
    EXPECT_EQ(text, u"2.5000000000000000");
    EXPECT_EQ(IniGetString(u"Params", u"$temp", nullptr, &text, path.Text()), 0);

    CalcVariableTable table;
    ASSERT_TRUE(table.LoadUserMacros(path.Text()));
    double value = 0;
    ASSERT_TRUE(table.GetValue(u"width", &value));
    EXPECT_EQ(value, 2.5);
    ASSERT_TRUE(table.GetValue(u"gap", &value));
    EXPECT_EQ(value, 0.125);
    EXPECT_FALSE(table.SetValue(u"gap", 1, true)); // still a constant
    ASSERT_TRUE(table.GetValue(u"twice", &value));
    EXPECT_EQ(value, 6.0);
    EXPECT_FALSE(table.GetValue(u"$temp", &value));

    std::filesystem::remove_all(folder);
}

} // namespace
