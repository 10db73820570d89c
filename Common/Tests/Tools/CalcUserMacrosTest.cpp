// The calculator's sections of ini files: loading macros, constants and parameters, and saving the
// table back, with the user's folders kept inside a scratch folder of the test.
#include "Tools/Calculator.h"

#include "../Foundation/TextTestSupport.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Tools/CalcVariableTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Keeps the first evaluation's "UserMacros.ini" and every file of these tests out of the real
// user's folders.
class ScratchUserFolders : public ::testing::Environment {
public:
    void SetUp() override {
        root = fs::temp_directory_path() / ("calc-test-" + std::to_string(::getpid()));
        fs::create_directories(root);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("HOME", root.c_str(), 1);

        // The user's own file, read by the first evaluation of the run, which happens here before
        // any test: a parameter, and a macro whose text the ini reader itself evaluates.
        String path;
        ASSERT_NE(GetFolderFilePath(3, u"UserMacros.ini", &path), nullptr);
        const fs::path file = Narrow(path);
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            << "[Params]\r\nuserWidth=3in\r\n[Macros]\r\nuserRef=@CSTR0\r\n";
        firstOk = EvaluateExpression(u"1in", &firstValue, 4);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    static fs::path root;
    static bool firstOk;
    static double firstValue;
};

fs::path ScratchUserFolders::root;
bool ScratchUserFolders::firstOk = false;
double ScratchUserFolders::firstValue = 0;

const ::testing::Environment* const kScratch = ::testing::AddGlobalTestEnvironment(new ScratchUserFolders);

std::u16string WriteFile(const std::string& name, const std::string& content) {
    const fs::path path = ScratchUserFolders::root / name;
    std::ofstream(path, std::ios::binary) << content;
    return Widened(path.string());
}

double Eval(const char16_t* text) {
    double value = -999;
    EXPECT_TRUE(EvaluateExpression(text, &value, 1));
    return value;
}

} // namespace

TEST(CalcUserMacros, FirstEvaluationLoadsTheUsersFile) {
    // The caller's unit holds for the first evaluation even though loading evaluated texts too.
    EXPECT_TRUE(ScratchUserFolders::firstOk);
    EXPECT_DOUBLE_EQ(ScratchUserFolders::firstValue, 25.4);
    EXPECT_DOUBLE_EQ(Eval(u"userWidth"), 3);
}

TEST(CalcUserMacros, LoadsMacrosConstantsAndParameters) {
    const std::u16string file = WriteFile("load.ini", "[Consts]\r\n"
                                                      "ldGap=2in\r\n"
                                                      "pi=3\r\n"
                                                      "ldHalf=ldTwice/4\r\n"
                                                      "[Params]\r\n"
                                                      "ldWidth=5' 6\"\r\n"
                                                      "ldBad=2 2\r\n"
                                                      "ldLoop=ldSelf\r\n"
                                                      "[Macros]\r\n"
                                                      "ldTwice=ldWidth*2\r\n"
                                                      "ldSelf=ldSelf+1\r\n");
    ASSERT_TRUE(LoadCalculatorSections(file.c_str()));
    EXPECT_DOUBLE_EQ(Eval(u"ldGap"), 2);
    EXPECT_DOUBLE_EQ(Eval(u"pi"), 3.141592653589793); // a built-in constant keeps its value
    EXPECT_DOUBLE_EQ(Eval(u"ldWidth"), 66);
    EXPECT_DOUBLE_EQ(Eval(u"ldTwice"), 132); // macros are evaluated at each use
    double value;
    EXPECT_FALSE(EvaluateExpression(u"ldBad", &value, 1));  // a text that does not evaluate is skipped
    EXPECT_FALSE(EvaluateExpression(u"ldLoop", &value, 1)); // so is one whose macro never ends
    EXPECT_FALSE(EvaluateExpression(u"ldHalf", &value, 1)); // constants come before the parameters
    EXPECT_DOUBLE_EQ(Eval(u"@ldGap=3"), 3);                 // a loaded constant cannot be changed
    EXPECT_DOUBLE_EQ(Eval(u"ldGap"), 2);

    // A dialog's own sections, without constants.
    const std::u16string dialog =
        WriteFile("dialog.ini", "[DlgParams]\r\ndlgPad=4\r\n[DlgMacros]\r\ndlgTwicePad=dlgPad*2\r\n");
    ASSERT_TRUE(LoadCalculatorSections(dialog.c_str(), u"DlgParams", u"DlgMacros", u""));
    EXPECT_DOUBLE_EQ(Eval(u"dlgTwicePad"), 8);
    EXPECT_FALSE(LoadCalculatorSections(nullptr));
}

TEST(CalcUserMacros, GlobalTableSavesAndReadsBack) {
    double value;
    ASSERT_TRUE(EvaluateExpression(u"@svVar=2.5", &value, 1));
    ASSERT_TRUE(EvaluateExpression(u"@svConst=#7", &value, 1));
    ASSERT_TRUE(EvaluateExpression(u"@svMacro=@svVar*2", &value, 1));
    ASSERT_TRUE(EvaluateExpression(u"@$svTemp=1", &value, 1));
    const std::u16string file = WriteFile("save.ini", "[Other]\r\nkeep=1\r\n[Params]\r\nstale=9\r\n");
    ASSERT_TRUE(gCalcVariables.SaveSections(file.c_str()));

    String text;
    IniGetString(u"Params", u"svVar", u"", &text, file.c_str());
    EXPECT_DOUBLE_EQ(text.ToDouble(), 2.5);
    text.Clear();
    IniGetString(u"Consts", u"svConst", u"", &text, file.c_str());
    EXPECT_DOUBLE_EQ(text.ToDouble(), 7);
    text.Clear();
    IniGetString(u"Consts", u"pi", u"", &text, file.c_str());
    EXPECT_NEAR(text.ToDouble(), 3.141592653589793, 1e-15);
    text.Clear();
    IniGetString(u"Macros", u"svMacro", u"", &text, file.c_str());
    EXPECT_TRUE(text == u"svVar*2");
    int16_t missing = 0;
    text.Clear();
    IniGetString(u"Params", u"$svTemp", u"", &text, file.c_str(), &missing);
    EXPECT_EQ(missing, 1);
    text.Clear();
    IniGetString(u"Params", u"stale", u"", &text, file.c_str(), &missing);
    EXPECT_EQ(missing, 1);
    text.Clear();
    IniGetString(u"Other", u"keep", u"", &text, file.c_str());
    EXPECT_TRUE(text == u"1");

    // Loading the saved file into a fresh table gives the same values.
    CalcVariableTable fresh;
    ASSERT_TRUE(fresh.LoadUserMacros(file.c_str()));
    EXPECT_TRUE(fresh.GetValue(u"svConst", &value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(fresh.SetValue(u"svConst", 1, true));
}

TEST(CalcUserMacros, LocalTableRoundTrip) {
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
