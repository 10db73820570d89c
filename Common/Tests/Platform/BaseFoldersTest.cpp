// Base folders: the installation root rule, the standard folders and the private temporary folder.
#include "Platform/BaseFolders.h"

#include "Files/SystemFolders.h"

#include "Platform/QtText.h"
#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks how the program picks its folders: the root derived from the program folder, the numbered
// standard folders, and the private temporary folder. The lookups run against a throwaway home,
// set up by pointing environment variables at a temporary directory and clearing the overrides
// first. The fixture tests plant something under the fixed temporary name and then expect a
// different folder with a suffixed name. Environment variables, overrides and Qt's application
// names are process-wide, so a test that changes them puts them back.
int ModeOf(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // Keeps only the pointer to the name, so the name must outlive the guard; the tests pass
    // literals. Whether the variable existed is remembered separately, because an unset variable
    // and an empty one are restored differently.
    EnvGuard(const char* name, const QString& value) : name_(name), had_(std::getenv(name) != nullptr) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (had_)
            old_ = std::getenv(name);
        ::setenv(name, QFile::encodeName(value).constData(), 1);
    }
    ~EnvGuard() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    std::string old_;
};

// Only the last path part counts, and its case matters: "/opt/draw/exe/" loses "exe" despite the
// trailing slash, while "EXE" stays, and so does an "exe" further up, as in "/opt/exe/bin".
TEST(BaseFolders, InstallRootDropsOnlyALastExactExeFolder) {
    struct Case {
        const char* programFolder;
        const char* root;
    } cases[] = {
        {"/opt/draw/exe", "/opt/draw/Resources/"},   {"/opt/draw/exe/", "/opt/draw/Resources/"},
        {"/opt/draw", "/opt/draw/Resources/"},       {"/opt/draw/EXE", "/opt/draw/EXE/Resources/"},
        {"/opt/exe/bin", "/opt/exe/bin/Resources/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstallRootOfProgramFolder(QString::fromUtf8(c.programFolder)), QString::fromUtf8(c.root))
            << c.programFolder;
}

TEST(BaseFolders, StandardFoldersAreTheUsersOwnAndCreated) {
    // Declared before the guards, so it is destroyed after them: the variables have their old
    // values back before the directory they pointed into is removed.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EnvGuard homeGuard("HOME", home.path());
    EnvGuard dataGuard("XDG_DATA_HOME", home.path() + "/data");
    EnvGuard configGuard("XDG_CONFIG_HOME", home.path() + "/config");
    EnvGuard tempGuard("TMPDIR", home.path() + "/tmp");
    QDir().mkpath(home.path() + "/tmp");
    // An override would hide the environment set above, so all six are cleared first.
    for (int i = 0; i < 6; ++i)
        SYS_OverrideBaseFolder(i, nullptr);

    EXPECT_EQ(ToQString(SYS_GetBaseFolder(1)), home.path() + "/data/");
    EXPECT_EQ(ToQString(SYS_GetBaseFolder(2)), home.path() + "/config/");
    EXPECT_EQ(ToQString(SYS_GetBaseFolder(3)), home.path() + "/config/");
    // The expected path is asked of Qt rather than spelled out, since the documents folder depends
    // on the user's own settings.
    EXPECT_EQ(ToQString(SYS_GetBaseFolder(4)),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/");
    // Nothing in the test makes these folders, so their existence shows that the lookup creates
    // them.
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(QDir(ToQString(SYS_GetBaseFolder(i))).exists()) << i;
    QString temp = ToQString(SYS_GetBaseFolder(5));
    // The folder name carries the effective user id, so user 1000 gets "morvelta-1000" and two
    // users sharing a temporary directory do not collide.
    EXPECT_EQ(temp, home.path() + QStringLiteral("/tmp/morvelta-%1/").arg(::geteuid()));
    EXPECT_EQ(ModeOf(temp), 0700);
    // Removed while the program runs, it is made again private.
    QDir(temp).removeRecursively();
    EXPECT_EQ(ToQString(SYS_GetBaseFolder(5)), temp);
    EXPECT_EQ(ModeOf(temp), 0700);
    // Only the ending is compared, because the rest depends on where the test program itself lies.
    EXPECT_TRUE(ToQString(SYS_GetBaseFolder(0)).endsWith("/Resources/"));
    EXPECT_TRUE(SYS_GetBaseFolder(6).IsEmpty());

    // The user's settings folder is Qt's application-data folder of the maker and the product.
    QCoreApplication::setOrganizationName(QStringLiteral("Vek"));
    // Qt builds its application-data path from both names, so they have to be set before the
    // lookup and before the expected value is computed. They are cleared again below for the tests
    // that follow.
    QCoreApplication::setApplicationName(QStringLiteral("Morvelta"));
    String settings;
    GetInstallFolder(3, settings);
    EXPECT_EQ(ToQString(settings), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/");
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString());
    EXPECT_TRUE(SYS_GetBaseFolder(-1).IsEmpty());

    for (int i = 0; i < 6; ++i)
        SYS_OverrideBaseFolder(i, nullptr);
}

TEST(BaseFolders, OverrideAddsTheTrailingSlash) {
    SYS_OverrideBaseFolder(4, u"/scratch/docs");
    EXPECT_EQ(ToQString(SYS_GetBaseFolder(4)), QStringLiteral("/scratch/docs/"));
    SYS_OverrideBaseFolder(4, nullptr);
}

// Gives each test its own empty parent folder, so that whatever is planted under the fixed name
// cannot meet a real temporary folder or another test's.
class PrivateTempFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }
    QString FixedName() const { return temp.path() + QStringLiteral("/morvelta-%1").arg(::geteuid()); }
    // The folder made must be a fresh private one, not the planted one.
    void ExpectFreshPrivateFolder(const QString& made) {
        // This assertion leaves only the helper, which is enough to keep the checks below off an
        // empty path.
        ASSERT_FALSE(made.isEmpty());
        EXPECT_NE(made, FixedName() + "/");
        EXPECT_TRUE(made.startsWith(FixedName() + "-"));
        QString why;
        // The trailing slash is cut off so that the check sees the folder's own path; with the
        // slash, the system would follow a link in the last place.
        EXPECT_TRUE(IsPrivateFolder(made.chopped(1), &why)) << why.toStdString();
    }
    QTemporaryDir temp;
};

TEST_F(PrivateTempFolder, IsMadeWithMode0700) {
    QString made = MakePrivateTempFolder(temp.path());
    EXPECT_EQ(made, FixedName() + "/");
    EXPECT_EQ(ModeOf(made), 0700);
    // A second start finds it and keeps it.
    EXPECT_EQ(MakePrivateTempFolder(temp.path()), made);
}

TEST_F(PrivateTempFolder, OneOpenToOthersIsRefused) {
    ASSERT_EQ(::mkdir(QFile::encodeName(FixedName()).constData(), 0700), 0);
    // The mode given to mkdir is reduced by the umask, so the wide-open mode needs a separate
    // chmod.
    ASSERT_EQ(::chmod(QFile::encodeName(FixedName()).constData(), 0777), 0);
    ExpectFreshPrivateFolder(MakePrivateTempFolder(temp.path()));
}

TEST_F(PrivateTempFolder, APlantedLinkIsRefused) {
    // The link's target is a private folder of the same user, so the link itself is the only
    // ground for refusal.
    QDir().mkpath(temp.path() + "/elsewhere");
    ::chmod(QFile::encodeName(temp.path() + "/elsewhere").constData(), 0700);
    ASSERT_TRUE(QFile::link(temp.path() + "/elsewhere", FixedName()));
    ExpectFreshPrivateFolder(MakePrivateTempFolder(temp.path()));
}

TEST_F(PrivateTempFolder, APlantedFileIsRefused) {
    QFile planted(FixedName());
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    ExpectFreshPrivateFolder(MakePrivateTempFolder(temp.path()));
}

TEST_F(PrivateTempFolder, OneOwnedBySomeoneElseIsRefused) {
    // Changing a folder's owner needs root, so other users skip the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only an administrator can give a folder away";
    ASSERT_EQ(::mkdir(QFile::encodeName(FixedName()).constData(), 0700), 0);
    // The mode stays 0700, which leaves the foreign owner as the only difference from an
    // acceptable folder.
    ASSERT_EQ(::chown(QFile::encodeName(FixedName()).constData(), 65534, 65534), 0);
    ExpectFreshPrivateFolder(MakePrivateTempFolder(temp.path()));
}

} // namespace
