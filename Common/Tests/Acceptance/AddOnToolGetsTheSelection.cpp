// Measure > Fieldkit > Margina... with the pack installed by its ini in the executables folder and its
// tool a small script there: a line typed as X 2, Y 1 and a circle picked and given the diameter 3, which
// stays selected while the line is not. The script is started with one argument, the exchange file's path
// in the Backup folder, and the file it received, read by ezdxf, holds the circle of radius 1.5 (1e-9)
// and nothing else: only the selection is handed over.
#include "Acceptance/Driver/ConeScenario.h"

#include <QDir>
#include <QFile>

#include <fstream>

using namespace Acceptance;

TEST_F(ConeScenario, AddOnToolGetsTheSelection) {
    const std::string install = UseOwnInstallation({"Exe"});
    ASSERT_FALSE(install.empty());
    const std::string pack = install + "/Resources/Exe/Fieldkit";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(pack)));
    std::ofstream(pack + "/Fieldkit.ini") << "[plugin]\r\nInstalled=TRUE\r\n";
    // The tool keeps its arguments and a copy of the file it was given; args.txt comes last.
    const std::string tool = pack + "/Margina";
    std::ofstream(tool) << "#!/bin/sh\n"
                           "here=$(dirname \"$0\")\n"
                           "cp \"$1\" \"$here/received.dxf\"\n"
                           "printf '%s\\n%s\\n' \"$#\" \"$1\" > \"$here/args.tmp\"\n"
                           "mv \"$here/args.tmp\" \"$here/args.txt\"\n";
    QFile::setPermissions(QString::fromStdString(tool),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(DrawTypedLineAndCircle());
    ASSERT_TRUE(ChooseSubMenuItem("Measure", "Fieldkit", "Margina"));

    const std::string args = pack + "/args.txt";
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(QString::fromStdString(args)); }, seconds(30)))
        << "the tool was not started";
    const std::string received = ReadAll(args);
    const std::string exchangeEnd = "/Backup/Margina.dxf\n";
    ASSERT_EQ(received.substr(0, 2), "1\n") << "not one argument: " << received;
    ASSERT_GE(received.size(), exchangeEnd.size());
    EXPECT_EQ(received.substr(received.size() - exchangeEnd.size()), exchangeEnd) << received;

    int auditErrors = -1;
    std::vector<DxfEntity> entities;
    ASSERT_TRUE(ReadDxfEntities(pack + "/received.dxf", &auditErrors, &entities));
    ASSERT_EQ(entities.size(), 1u) << "only the selected circle is handed over";
    EXPECT_EQ(auditErrors, 0) << "ezdxf's audit mended the file";
    ASSERT_EQ(entities[0].type, "CIRCLE");
    ASSERT_EQ(entities[0].numbers.size(), 4u);
    EXPECT_NEAR(entities[0].numbers[3], 1.5, 1e-9) << "not the typed diameter's radius";
}
