// Reading the command line into hand-over records: quoted and unquoted paths, paths with blanks, the
// limit of 20 files, and the end of the collection at the first path that names no file.
#include "Platform/SysEntry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// Turns the fixed character fields of the hand-over records into strings that can be compared. The
// fixture creates real files in a temporary folder, since the collector accepts a path only if it
// names a file, and passes whole command lines to SYS_CollectCommandLineFiles. Results arrive in
// the globals gCommandLineFiles and gCommandLineFileCount, which SYS_FreeCommandLineFiles must
// reset between collections. The last tests check SYS_SplitFullPath on its own.
std::u16string Text(const char16_t* field) {
    return std::u16string(field);
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(Root() + "/my folder");
    }
    void TearDown() override {
        SYS_FreeCommandLineFiles();
        // The current folder belongs to the whole process. It is put back before the temporary
        // directory, which may be the current one, is removed along with the fixture.
        QDir::setCurrent(previous);
    }
    QString Root() const { return dir.path(); }
    QString Make(const QString& relative) {
        QString path = Root() + "/" + relative;
        QFile file(path);
        // Opening for writing creates the empty file; QFile closes it when it goes out of scope.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    static std::u16string U16(const QString& s) { return s.toStdU16String(); }
    void Collect(const QString& line) { SYS_CollectCommandLineFiles(U16(line).c_str()); }
    std::u16string Full(int i) const {
        return Text(gCommandLineFiles[i].folder) + Text(gCommandLineFiles[i].name);
    }

    QTemporaryDir dir;
    QString previous = QDir::currentPath();
};

} // namespace

TEST_F(CommandLineTest, QuotedPathWithBlanksThenPlainPath) {
    QString a = Make("my folder/a drawing.vkd");
    QString b = Make("b.vkd");
    // The first entry is the program's own path and is not collected.
    Collect("\"/opt/Morvelta\" \"" + a + "\" " + b);
    ASSERT_EQ(gCommandLineFileCount, 2);
    EXPECT_EQ(Text(gCommandLineFiles[0].folder), U16(Root() + "/my folder/"));
    EXPECT_EQ(Text(gCommandLineFiles[0].name), u"a drawing.vkd");
    EXPECT_EQ(Full(1), U16(b));
}

TEST_F(CommandLineTest, UnquotedPathWithBlanksIsFoundByTryingEachBlank) {
    QString a = Make("my folder/a drawing.vkd");
    QString b = Make("b.vkd");
    // The path is extended blank by blank: "my" and "my folder/a" name no file, "my folder/a
    // drawing.vkd" does, and reading goes on after it.
    Collect("\"/opt/Morvelta\" " + a + " " + b);
    ASSERT_EQ(gCommandLineFileCount, 2);
    EXPECT_EQ(Full(0), U16(a));
    EXPECT_EQ(Full(1), U16(b));
}

TEST_F(CommandLineTest, CollectionEndsAtAPathThatNamesNoFile) {
    QString b = Make("b.vkd");
    // A missing file, a folder and a quote that is never closed. A valid path follows each, so a
    // count of 0 shows that collecting stops there instead of skipping ahead.
    const QString cases[] = {Root() + "/missing.vkd", Root() + "/my folder", "\"" + Root() + "/b.vkd"};
    for (const QString& first : cases) {
        Collect("\"/opt/Morvelta\" " + first + " " + b);
        EXPECT_EQ(gCommandLineFileCount, 0) << first.toStdString();
        SYS_FreeCommandLineFiles();
    }
}

TEST_F(CommandLineTest, RelativePathIsCompletedAgainstTheCurrentFolder) {
    QString b = Make("b.vkd");
    ASSERT_TRUE(QDir::setCurrent(Root()));
    Collect("\"/opt/Morvelta\" b.vkd");
    ASSERT_EQ(gCommandLineFileCount, 1);
    EXPECT_EQ(Full(0), U16(b));
}

TEST_F(CommandLineTest, AtMostTwentyFilesAreTaken) {
    QString line = "\"/opt/Morvelta\"";
    for (int i = 0; i < 25; ++i)
        line += " " + Make(QString("f%1.vkd").arg(i));
    Collect(line);
    ASSERT_EQ(gCommandLineFileCount, kCommandLineFileLimit);
    // f0 to f19 fill the 20 records in order; f20 to f24 are dropped.
    EXPECT_EQ(Text(gCommandLineFiles[19].name), u"f19.vkd");
}

TEST_F(CommandLineTest, NoFilesForAnEmptyLineOrTheProgramAlone) {
    SYS_CollectCommandLineFiles(nullptr);
    SYS_CollectCommandLineFiles(u"");
    Collect("\"/opt/Morvelta\"");
    EXPECT_EQ(gCommandLineFileCount, 0);
    // With nothing collected, no record array is left allocated.
    EXPECT_EQ(gCommandLineFiles, nullptr);
}

TEST(SplitFullPath, FolderEndsWithTheSeparatorAndTheBufferHoldsBoth) {
    char16_t path[261] = u"/usr/./share/../lib/x.vkd";
    char16_t folder[261];
    char16_t name[257];
    // The path buffer is both input and output: it is rewritten in its resolved form, and folder
    // and name together give that same text.
    ASSERT_TRUE(SYS_SplitFullPath(path, folder, name));
    EXPECT_EQ(Text(folder), u"/usr/lib/");
    EXPECT_EQ(Text(name), u"x.vkd");
    EXPECT_EQ(Text(path), u"/usr/lib/x.vkd");
}

TEST(SplitFullPath, APathTooLongForTheFieldsIsRefused) {
    // With the slash this is 271 characters, more than either field can hold.
    std::u16string longPath = u"/" + std::u16string(270, u'a');
    char16_t path[300];
    // The extra character copied is the terminating zero.
    std::copy(longPath.c_str(), longPath.c_str() + longPath.size() + 1, path);
    char16_t folder[261];
    char16_t name[257];
    EXPECT_FALSE(SYS_SplitFullPath(path, folder, name));
}
