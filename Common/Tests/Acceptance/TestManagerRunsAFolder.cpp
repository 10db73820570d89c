// Measure > File Test Manager..., shown because FileTest.ini in the shared settings folder says so: in its
// dialog IGES and STEP are checked for export and DXF for import, OK, and the test folder typed into the
// folder dialog. The folder holds part.dxf (a line from (1, 2) to (4, 6) and a circle of radius 2.5 about
// (10, 0), written by ezdxf). Beside it then lie part.igs, whose line entity holds those end points, and
// part.stp, whose circle has radius 2.5 inches (63.5 in its millimetres, 1e-6); and test.log (UTF-8 with
// its mark) holds the start, BEG, testing, import, the two export lines and END, in that order.
#include "Acceptance/Driver/Scenario.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

using namespace Acceptance;

namespace {

// The parameters of every IGES entity of the type: the P section's records joined, split at commas.
std::vector<std::vector<double>> IgesParameters(const std::string& text, int type) {
    std::string data;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 73 && line[72] == 'P')
            data += line.substr(0, 64);
    std::vector<std::vector<double>> found;
    std::istringstream records(data);
    for (std::string record; std::getline(records, record, ';');) {
        std::istringstream fields(record);
        std::vector<double> numbers;
        std::string field;
        if (!std::getline(fields, field, ',') || std::atoi(field.c_str()) != type)
            continue;
        while (std::getline(fields, field, ','))
            numbers.push_back(std::strtod(field.c_str(), nullptr));
        found.push_back(numbers);
    }
    return found;
}

} // namespace

TEST_F(Scenario, TestManagerRunsAFolder) {
    const std::string settings = Folder() + "/home/.config/Vek/Morvelta";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(settings)));
    std::ofstream(settings + "/FileTest.ini") << "[Menu]\r\nShow=1\r\n";
    const std::string tests = FilesFolder() + "/tests";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(tests)));
    {
        std::ofstream(Folder() + "/write.py") << "import sys, ezdxf\n"
                                                 "doc = ezdxf.new('R2000')\n"
                                                 "doc.header['$INSUNITS'] = 1\n"
                                                 "msp = doc.modelspace()\n"
                                                 "msp.add_line((1, 2), (4, 6))\n"
                                                 "msp.add_circle((10, 0), 2.5)\n"
                                                 "doc.saveas(sys.argv[1])\n";
        const std::string command = "/usr/bin/python3 '" + Folder() + "/write.py' '" + tests + "/part.dxf'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    ASSERT_TRUE(StartAndWait());
    TopWindow dialog;
    ASSERT_TRUE(OpenWindowFromMenu("Measure", "File Test Manager", "Test Manager", &dialog));
    const QRect f = dialog.frame;
    // The three option groups are the dialog's first three columns of 598.
    const QRect exports(f.left(), f.top(), f.width() * 170 / 598, f.height());
    const QRect imports(f.left() + f.width() * 174 / 598, f.top(), f.width() * 166 / 598, f.height());
    ASSERT_TRUE(ClickText("the IGES box", exports, "IGES"));
    ASSERT_TRUE(ClickText("the STEP box", exports, "STEP"));
    ASSERT_TRUE(ClickText("the DXF import box", imports, "DXF"));
    const std::set<unsigned long> before = WindowIds();
    // OK is the default button.
    desktop.Key("Return");

    TopWindow folders;
    ASSERT_TRUE(WaitForNewWindow(before, &folders, seconds(20))) << "no folder dialog";
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10)));
    Keep("folder dialog", desktop.Grab());
    // Typed once the folder dialog holds the keyboard: until then keys go to the window under it.
    ASSERT_TRUE(WaitUntil([&] { return desktop.FocusWindow() == folders.id; }, seconds(10)));
    EnterPathInFileDialog(tests);

    const std::string log = tests + "/test.log";
    ASSERT_TRUE(WaitUntil([&] { return ReadAll(log).find("END folder") != std::string::npos; }, seconds(90)))
        << "the run did not end; the log reads:\n"
        << ReadAll(log);
    std::vector<std::string> lines;
    {
        std::string text = ReadAll(log);
        ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
        std::istringstream in(text.substr(3));
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
    }
    const std::vector<std::string> expected = {"log start: ",
                                               "BEG folder: \"" + tests + "/\"",
                                               "\tTesting file: \"part.dxf\"",
                                               "\tImporting DXF FILE: \"part.dxf\"",
                                               "Exporting IGES FILE: \"part.igs\"",
                                               "Exporting STEP FILE: \"part.stp\"",
                                               "END folder: \"" + tests + "/\""};
    ASSERT_EQ(lines.size(), expected.size()) << ReadAll(log);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]) << i;
    EXPECT_TRUE(std::regex_search(lines[0], std::regex("day [0-9]{2} [A-Z][a-z]+ 20[0-9]{2} at ")));

    const std::string iges = ReadAll(tests + "/part.igs");
    const auto igesLines = IgesParameters(iges, 110);
    ASSERT_EQ(igesLines.size(), 1u) << iges;
    ASSERT_GE(igesLines[0].size(), 6u);
    const double ends[6] = {1, 2, 0, 4, 6, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(igesLines[0][size_t(k)], ends[k], 1e-6) << "line number " << k;

    const std::string step = ReadAll(tests + "/part.stp");
    std::smatch circle;
    ASSERT_TRUE(std::regex_search(step, circle, std::regex(R"(CIRCLE\('[^']*',#[0-9]+,([0-9.Ee+-]+)\))")))
        << step.substr(0, 2000);
    ASSERT_NE(step.find("SI_UNIT(.MILLI.,.METRE.)"), std::string::npos) << "the STEP file's unit";
    EXPECT_NEAR(std::strtod(circle[1].str().c_str(), nullptr), 2.5 * 25.4, 1e-6);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(tests + "/part.dxf")));
}
