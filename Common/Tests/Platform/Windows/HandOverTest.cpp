// The single instance and the hand-over of a second start: the program starts its frame, a second start
// hands its files to the first (checked record by record) or raises the frame, and exits with 0.
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/InstanceHandOver.h"
#include "Foundation/String.h"
#include "Platform/QtFrame.h"
#include "Platform/QtHandOver.h"
#include "Platform/QtPump.h"
#include "Platform/SysEntry.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Collects the open-file messages that reach the frame, in the order they arrive.
class OpenFileSpy : public QObject {
public:
    std::vector<std::u16string> paths;
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == FrameWindow() && event->type() == SysMessageEvent::EventType()) {
            auto* posted = static_cast<SysMessageEvent*>(event);
            if (posted->message.message == WM_OPENHANDEDFILE) {
                auto* record = reinterpret_cast<FileHandOverRecord*>(posted->message.wParam);
                auto* name = reinterpret_cast<const char16_t*>(posted->message.lParam);
                EXPECT_EQ(name, record->name);
                paths.push_back(std::u16string(record->folder) + std::u16string(record->name));
            }
        }
        return false;
    }
};

// Each test runs with a runtime folder of its own, so that its lock and service meet nobody else's.
class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid() && files.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        // Whole starts run here and beside: the tip of the day, a modal dialog at their end, stays off.
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        IniPutBool(u"Tip of the Day", u"TipsAtStatup", false, GetSystemFilePath(3, 1)->Text());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        // Installed after the window procedures' filter, it sees the frame's messages before they are
        // handled.
        qApp->installEventFilter(&spy);
    }
    void TearDown() override {
        qApp->removeEventFilter(&spy);
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        SYS_ReleaseInstanceLock();
        Drain();
    }
    static void Drain() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Handles events until the condition holds or 10 s have passed.
    template <typename Condition>
    static bool WaitFor(Condition done) {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    QString Make(const QString& name) {
        QString path = files.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    static FileHandOverRecord RecordOf(const QString& path) {
        FileHandOverRecord record{};
        std::u16string text = path.toStdU16String();
        std::vector<char16_t> buffer(text.begin(), text.end());
        buffer.resize(300, 0);
        EXPECT_TRUE(SYS_SplitFullPath(buffer.data(), record.folder, record.name));
        return record;
    }

    QTemporaryDir runtime;
    QTemporaryDir files;
    OpenFileSpy spy;
};

// Runs a second start of the program with the arguments; its exit code, or -1 when it did not end
// within 20 s.
int RunSecondStart(const QStringList& arguments) {
    QProcess second;
    second.start(QStringLiteral(MORVELTA_PROGRAM), arguments);
    QDeadlineTimer deadline(20000);
    // The first instance answers in this process's event loop while the second waits for it.
    while (second.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        second.waitForFinished(10);
    }
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished();
        return -1;
    }
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

} // namespace

TEST_F(HandOverTest, ServerCallbackAcceptsEveryConnection) {
    EXPECT_EQ(DdeServerCallback(XTYP_CONNECT, nullptr, 0), 1u);
    EXPECT_EQ(DdeServerCallback(XTYP_CONNECT_CONFIRM, nullptr, 0), 1u);
    EXPECT_EQ(DdeClientCallback(XTYP_POKE), 0u);
}

TEST_F(HandOverTest, TwoPokesArriveAsTwoMessagesInTheSameOrder) {
    FileHandOverRecord a = RecordOf(Make("a.vkd"));
    FileHandOverRecord b = RecordOf(Make("b.vkd"));
    EXPECT_EQ(DdeServerCallback(XTYP_POKE, reinterpret_cast<uint8_t*>(&a), sizeof a), DDE_FACK);
    EXPECT_EQ(DdeServerCallback(XTYP_POKE, reinterpret_cast<uint8_t*>(&b), sizeof b), DDE_FACK);
    Drain();
    ASSERT_EQ(spy.paths.size(), 2u);
    EXPECT_EQ(spy.paths[0], (files.path() + "/a.vkd").toStdU16String());
    EXPECT_EQ(spy.paths[1], (files.path() + "/b.vkd").toStdU16String());
}

TEST_F(HandOverTest, UnsoundRecordsAreDroppedUnanswered) {
    FileHandOverRecord good = RecordOf(Make("a.vkd"));
    struct Case {
        const char* what;
        FileHandOverRecord record;
        uint32_t size;
    };
    std::vector<Case> cases;
    cases.push_back({"short poke", good, sizeof good - 2});
    FileHandOverRecord missing = RecordOf(files.path() + "/missing.vkd");
    cases.push_back({"missing file", missing, sizeof missing});
    FileHandOverRecord folder = RecordOf(files.path());
    cases.push_back({"folder", folder, sizeof folder});
    FileHandOverRecord unterminated = good;
    std::fill(std::begin(unterminated.name), std::end(unterminated.name), u'x');
    cases.push_back({"name without terminator", unterminated, sizeof unterminated});
    FileHandOverRecord noFolderEnd = good;
    std::fill(std::begin(noFolderEnd.folder), std::end(noFolderEnd.folder), u'y');
    cases.push_back({"folder without terminator", noFolderEnd, sizeof noFolderEnd});
    FileHandOverRecord climbing = good;
    std::u16string up = u"../" + std::u16string(files.path().section('/', -1).toStdU16String()) + u"/a.vkd";
    std::copy(up.c_str(), up.c_str() + up.size() + 1, climbing.name);
    cases.push_back({"name with a folder part", climbing, sizeof climbing});
    for (Case& c : cases)
        EXPECT_EQ(DdeServerCallback(XTYP_POKE, reinterpret_cast<uint8_t*>(&c.record), c.size), 0u) << c.what;
    Drain();
    EXPECT_TRUE(spy.paths.empty());
}

TEST_F(HandOverTest, RecordsCrossTheLocalServerFromLastToFirst) {
    ASSERT_FALSE(SYS_IsOtherInstanceRunning());
    HandOverServer server;
    ASSERT_TRUE(server.Listen());
    FileHandOverRecord records[] = {RecordOf(Make("a.vkd")), RecordOf(Make("b.vkd"))};
    bool handed = false;
    std::thread second([&] { handed = HandOverToRunningInstance(records, 2); });
    EXPECT_TRUE(WaitFor([&] { return spy.paths.size() == 2; }));
    second.join();
    EXPECT_TRUE(handed);
    ASSERT_EQ(spy.paths.size(), 2u);
    EXPECT_EQ(spy.paths[0], (files.path() + "/b.vkd").toStdU16String());
    EXPECT_EQ(spy.paths[1], (files.path() + "/a.vkd").toStdU16String());
}

TEST_F(HandOverTest, ASecondStartWithTwoFilesHandsBothToTheFirst) {
    ASSERT_FALSE(SYS_IsOtherInstanceRunning());
    HandOverServer server;
    ASSERT_TRUE(server.Listen());
    QString a = Make("first drawing.vkd");
    QString b = Make("b.vkd");
    EXPECT_EQ(RunSecondStart({a, b}), 0);
    EXPECT_TRUE(WaitFor([&] { return spy.paths.size() == 2; }));
    ASSERT_EQ(spy.paths.size(), 2u);
    EXPECT_EQ(spy.paths[0], b.toStdU16String());
    EXPECT_EQ(spy.paths[1], a.toStdU16String());
}

TEST_F(HandOverTest, ASecondStartWithoutFilesRaisesTheFrame) {
    ASSERT_FALSE(SYS_IsOtherInstanceRunning());
    HandOverServer server;
    ASSERT_TRUE(server.Listen());
    FrameWindow()->showMinimized();
    Drain();
    ASSERT_TRUE(FrameWindow()->isMinimized());
    EXPECT_EQ(RunSecondStart({}), 0);
    EXPECT_TRUE(WaitFor([] { return !FrameWindow()->isMinimized(); }));
    EXPECT_TRUE(spy.paths.empty());
}

// Another user who finds the socket open hands nothing over: the server asks who is at the other end.
TEST_F(HandOverTest, AnotherUsersConnectionHandsNothingOver) {
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    // A runtime folder that every user can reach, so that only the server's own check stands between.
    QTemporaryDir open(QStringLiteral("/tmp/morvelta-handover-XXXXXX"));
    ASSERT_TRUE(open.isValid());
    qputenv("XDG_RUNTIME_DIR", open.path().toUtf8());
    QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_FALSE(SYS_IsOtherInstanceRunning());
    HandOverServer server;
    ASSERT_TRUE(server.Listen());
    const QByteArray socketPath = QFile::encodeName(HandOverServiceName());
    ASSERT_EQ(chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(socketPath.constData(), 0777), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const FileHandOverRecord record = RecordOf(Make("a.vkd"));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls that are safe after a fork.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0 || connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            _exit(3);
        const bool written = write(socket, &record, sizeof record) == ssize_t(sizeof record);
        _exit(written ? 0 : 4);
    }
    int status = -1;
    QDeadlineTimer deadline(10000);
    while (waitpid(child, &status, WNOHANG) == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user could not even send";
    QDeadlineTimer settle(500);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(spy.paths.empty());
    SYS_ReleaseInstanceLock();
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
}

TEST_F(HandOverTest, ASecondStartWithoutARunningFrameEndsWithZero) {
    QLockFile held(InstanceLockPath());
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_TRUE(SYS_IsOtherInstanceRunning());
    EXPECT_EQ(RunSecondStart({}), 0);
}

TEST_F(HandOverTest, TheProgramOpensItsFrameAndClosesCleanly) {
    // The test's own frame stands aside: the entry makes the program's, over the shipped files.
    SYS_DestroyFrameWindow();
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    bool sawFrame = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QMainWindow* frame = FrameWindow()) {
            sawFrame = frame->isVisible() && frame->objectName() == "VEK-TRAX Frame";
            frame->close();
        }
    });
    closer.start(50);
    EXPECT_EQ(WinMain(u"\"/opt/Morvelta\""), 0);
    SYS_OverrideBaseFolder(0, nullptr);
    EXPECT_TRUE(sawFrame);
    EXPECT_FALSE(SYS_FrameExists());
    // The lock went with the program: the next start is a first instance again.
    EXPECT_FALSE(SYS_IsOtherInstanceRunning());
}

TEST_F(HandOverTest, TheProgramStartsUnderXAndServesASecondStart) {
    QProcess first;
    first.start(QStringLiteral(MORVELTA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    // The first instance holds the lock at once and offers the service soon after.
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(HandOverServiceName()) && !deadline.hasExpired() &&
           first.state() == QProcess::Running)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(HandOverServiceName()));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(RunSecondStart({}), 0);
    EXPECT_EQ(RunSecondStart({Make("a.vkd")}), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(5000)) {
        first.kill();
        first.waitForFinished();
    }
}
