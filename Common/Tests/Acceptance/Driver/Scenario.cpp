// Setting up and tearing down a scenario, and the failure report it leaves behind.
#include "Acceptance/Driver/Scenario.h"

#include "Acceptance/Driver/Processes.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Acceptance {

double WaitScale() {
    static const double scale = [] {
        if (const char* set = std::getenv("MORVELTA_WAIT_SCALE")) {
            const double value = std::atof(set);
            if (value >= 1)
                return value;
        }
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        const int count = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
        return count > 0 && count <= 2 ? 2.0 : 1.0;
    }();
    return scale;
}

namespace {

constexpr size_t kKeptScreens = 12;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

void Scenario::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::string(MORVELTA_ACCEPTANCE_DIR) + "/" + test->name();
    QDir(Q(folder)).removeRecursively();
    for (const char* sub : {"/home/tmp", "/home/.config", "/home/.local/share", "/home/.cache", "/files"})
        ASSERT_TRUE(QDir().mkpath(Q(folder + sub))) << folder + sub;
    // The tip of the day greets a first start with a modal dialog: these users switched it off. The
    // scenarios of the tip itself switch it on again.
    ASSERT_TRUE(QDir().mkpath(Q(UserSettingsFolder())));
    std::ofstream(UserSettingsFolder() + "/MvDialogs.ini", std::ios::binary)
        << "[Tip of the Day]\r\nTipsAtStatup=FALSE\r\n";
    // The program's lock and hand-over socket live in the runtime folder: a short private path, so that
    // the socket's name fits whatever folder the build tree is in.
    char runtimeTemplate[] = "/tmp/morvelta-acceptance-XXXXXX";
    ASSERT_NE(mkdtemp(runtimeTemplate), nullptr);
    runtime = runtimeTemplate;
    chmod(runtime.c_str(), 0700);
    std::string error;
    ASSERT_TRUE(desktop.Start(folder + "/xvfb.log", error)) << error;
}

void Scenario::TearDown() {
    if (HasFailure()) {
        const std::string shotsFolder = folder + "/screenshots";
        QDir().mkpath(Q(shotsFolder));
        Keep("at the end", desktop.Grab());
        int index = 0;
        for (const auto& [label, screen] : kept) {
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%02d-", index++);
            std::string name = prefix + label;
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
                    c = '_';
            screen.save(Q(shotsFolder + "/" + name + ".png"));
        }
        std::ofstream report(shotsFolder + "/report.txt");
        report << "Windows on the screen at the end:\n";
        for (const TopWindow& window : desktop.Windows())
            report << "  \"" << window.title << "\" at " << window.frame.x() << "," << window.frame.y() << " "
                   << window.frame.width() << "x" << window.frame.height() << "\n";
        for (const std::string& note : notes)
            report << note << "\n";
        // The notes in the test's own output too: a second run of a failed scenario empties its folder.
        constexpr size_t kNoteShown = 1500;
        for (const std::string& note : notes)
            std::cerr << "note: " << note.substr(0, kNoteShown)
                      << (note.size() > kNoteShown ? " ...\n" : "\n");
        std::cerr << "Screens of this failure are kept in " << shotsFolder << " (the program's output in "
                  << folder << "/program.log)\n";
    }
    for (int pid : programs)
        if (Running(pid))
            EndProcess(pid, milliseconds(3000));
    desktop.Stop();
    // A sanitizer's report in the program's output fails the scenario even when the screen looked right.
    std::ifstream log(folder + "/program.log");
    std::stringstream text;
    text << log.rdbuf();
    for (const char* sign : {"ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"})
        EXPECT_EQ(text.str().find(sign), std::string::npos)
            << "the program reported \"" << sign << "\"; see " << folder << "/program.log";
    if (!runtime.empty())
        QDir(Q(runtime)).removeRecursively();
}

int Scenario::StartProgram(const std::vector<std::string>& arguments) {
    const std::string home = folder + "/home";
    std::vector<std::string> command{program.empty() ? std::string(MORVELTA_PROGRAM) : program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{
        "DISPLAY=" + desktop.DisplayName(), "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
        "XDG_DATA_HOME=" + home + "/.local/share", "XDG_CACHE_HOME=" + home + "/.cache",
        "TMPDIR=" + home + "/tmp", "XDG_RUNTIME_DIR=" + runtime, "QT_QPA_PLATFORM=xcb",
        // The program answers its own boxes with the user.
        "MORVELTA_SCRIPTED_ANSWERS", "WAYLAND_DISPLAY", "XAUTHORITY"};
    const std::string log = folder + "/program.log";
    std::ofstream(log, std::ios::app) << "---- start " << programs.size() + 1 << "\n";
    // Started from the files folder, as from a shell there.
    const std::string here = QDir::currentPath().toStdString();
    QDir::setCurrent(Q(FilesFolder()));
    const int pid = StartProcess(command, environment, log);
    QDir::setCurrent(Q(here));
    if (pid > 0)
        programs.push_back(pid);
    return pid;
}

std::string Scenario::UseOwnInstallation(const std::vector<std::string>& ownFolders) {
    const std::string install = folder + "/install";
    const QString resources = Q(install + "/Resources");
    if (!QDir().mkpath(resources))
        return "";
    // A hard link: the program finds its installation next to its own file, links resolved.
    if (::link(MORVELTA_PROGRAM, (install + "/Morvelta").c_str()) != 0 &&
        !QFile::copy(MORVELTA_PROGRAM, Q(install + "/Morvelta")))
        return "";
    QFile::setPermissions(Q(install + "/Morvelta"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDir shipped(MORVELTA_RESOURCES);
    for (const QString& entry : shipped.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const bool own =
            std::find(ownFolders.begin(), ownFolders.end(), entry.toStdString()) != ownFolders.end();
        if (own ? !QDir().mkpath(resources + "/" + entry)
                : !QFile::link(shipped.filePath(entry), resources + "/" + entry))
            return "";
    }
    for (const std::string& own : ownFolders)
        QDir().mkpath(resources + "/" + Q(own));
    program = install + "/Morvelta";
    return install;
}

bool Scenario::Running(int pid) {
    if (exitCodes.count(pid))
        return false;
    int code = -1;
    if (ProcessRunning(pid, &code))
        return true;
    exitCodes[pid] = code;
    return false;
}

bool Scenario::WaitForExit(int pid, milliseconds timeout, int* exitCode) {
    const bool ended = WaitUntil([&] { return !Running(pid); }, timeout);
    if (ended && exitCode)
        *exitCode = exitCodes[pid];
    return ended;
}

QImage Scenario::Look(const std::string& label) {
    QImage screen = desktop.Grab();
    Keep(label, screen);
    return screen;
}

void Scenario::Keep(const std::string& label, const QImage& screen) {
    if (screen.isNull())
        return;
    kept.emplace_back(label, screen);
    // The first screens show how the scenario began; the last ones how it failed.
    if (kept.size() > kKeptScreens)
        kept.erase(kept.begin() + 2);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Scenario::WaitForWindowText(const TopWindow& window, const std::string& words,
                                 std::vector<TextLine>* read, milliseconds timeout) {
    return WaitUntil(
        [&] {
            *read = ReadWindowText(window);
            return FindText(*read, words);
        },
        timeout);
}

} // namespace Acceptance
