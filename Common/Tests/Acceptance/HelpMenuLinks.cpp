// The Help menu's links in an installation whose help.ini points the User Guide at a web address and whose
// web.ini names a browser: Help > User Guide hands the browser the address (not the PDF), Home Page, which
// help.ini does not name, falls back to the maker's page, and Technical Support, whose help.ini entry names a
// program outside the help folder, is refused and falls back to the support page.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <fstream>
#include <sstream>

using namespace Acceptance;

TEST_F(Scenario, HelpMenuLinks) {
    const std::string install = UseOwnInstallation({"Help", "Web"});
    ASSERT_FALSE(install.empty());
    const std::string opened = Folder() + "/opened.txt";
    const std::string browser = install + "/browser.sh";
    // The "browser" writes down what it was given; so does the program help.ini must not reach.
    std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> '" << opened << "'\n";
    std::ofstream(install + "/outside.sh") << "#!/bin/sh\necho \"outside $1\" >> '" << opened << "'\n";
    for (const std::string& script : {browser, install + "/outside.sh"})
        QFile::setPermissions(QString::fromStdString(script), QFile::ReadOwner | QFile::ExeOwner);
    std::ofstream(install + "/Resources/Web/web.ini", std::ios::binary)
        << "[settings]\r\nbrowser=" << browser << "\r\n";
    std::ofstream(install + "/Resources/Help/help.ini", std::ios::binary)
        << "[UserGuide]\r\nType=WWW\r\nwww=http://guide.example.com/manual\r\n"
        << "[TechSupport]\r\nType=exe\r\nexe=../../outside.sh\r\ncmdline=ran\r\n";
    std::ofstream(install + "/Resources/Help/User Guide.pdf") << "%PDF-1.4\n";
    ASSERT_TRUE(StartAndWait());

    std::string text;
    const auto opens = [&](const std::string& line) {
        return WaitUntil(
            [&] {
                text = ReadAll(opened);
                return text.find(line) != std::string::npos;
            },
            seconds(10));
    };
    ASSERT_TRUE(ChooseMenuItem("Help", "User Guide"));
    EXPECT_TRUE(opens("http://guide.example.com/manual\n")) << text;
    EXPECT_EQ(text.find("User Guide.pdf"), std::string::npos) << text;

    ASSERT_TRUE(ChooseMenuItem("Help", "Home Page"));
    EXPECT_TRUE(opens("https://www.morvelta.example/\n")) << text;

    ASSERT_TRUE(ChooseMenuItem("Help", "Technical Support"));
    EXPECT_TRUE(opens("https://www.morvelta.example/support\n")) << text;
    EXPECT_EQ(text.find("outside"), std::string::npos) << text;
    EXPECT_TRUE(Running(Program()));
}
