// The file test manager: the walk over a small folder of DXF files written by ezdxf, with its exports
// read back and its "test.log"; names taken from a DXF source; regeneration failures; and the run's
// safety: the user's drawing saved first, originals deleted only after every step succeeded.
#include "Tools/FileTestManager.h"

#include "AcisGEI/AcisGei.h"
#include "Drafting/LinePatterns.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Platform/ScriptedAnswers.h"
#include "ToolsFixture.h"
#include "UserIo/DialogBase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tmtest {

// Binary mode hands every byte over as stored, so the mark at the start of the log reaches the
// comparisons. A file that cannot be opened gives an empty string, so a missing log shows up as a
// failed search and not as an exception.
std::string TmFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// getline drops the line end, and a closing line end adds no empty last line: "a\n\nb\n" gives
// "a", "" and "b". The exact line count expected of the log depends on this.
std::vector<std::string> TmLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The path class does the conversion from UTF-16 to narrow text. It rewrites no slashes or dots,
// so names such as "Bracket/Left*01" come through as they are.
std::string TmUtf8(const String& text) {
    return fs::path(std::u16string(text.Text(), size_t(text.Length()))).string();
}

// A curve whose regeneration always fails.
class BrokenCurve : public DrawingEntity {
public:
    BrokenCurve() { attributes.kind = 9; }
    // Zero is the failing result. It is the same on every call, so trying again cannot rescue the
    // entity.
    int16_t Regenerate() override { return 0; }
};

// Gives each test a fresh dir_ with a "tests" folder in it. Only "tests" is handed to the manager;
// helper scripts lie one level up in dir_, where the walk does not meet them.
class FileTestManagerTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs, possibly with dir_
        // still empty.
        ASSERT_EQ(AcisStartModeller(), 1);
        LoadLinePatternsFrom(nullptr);
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so whatever an earlier one left is removed before the folder is made
        // again.
        dir_ = fs::temp_directory_path() / ("filetest-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tests");
    }
    void TearDown() override {
        // Entities go first, while the line patterns and the modeller still exist; then those two
        // are taken down in the reverse order of SetUp.
        list.Clear(true);
        FreeLinePatterns();
        AcisStopModeller();
        // With an error code remove_all does not throw, so a folder that cannot be removed does
        // not fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    // A DXF of a line and a circle, saved by ezdxf.
    void WriteDxf(const fs::path& path) {
        const fs::path script = dir_ / "write.py";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the interpreter is started on it.
        std::ofstream(script) << "import sys, ezdxf\n"
                                 "doc = ezdxf.new('R2000')\n"
                                 "msp = doc.modelspace()\n"
                                 "msp.add_line((1, 2), (4, 6))\n"
                                 "msp.add_circle((10, 0), 2.5)\n"
                                 "doc.saveas(sys.argv[1])\n";
        const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + path.string() + "'";
        // A fatal assertion leaves just this helper, which must return void for it; the calling
        // test goes on. A python3 without ezdxf ends with a nonzero status and so fails here,
        // whereas a missing python3 skips the test beforehand.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // The closing slash is kept, as the log's BEG and END lines are expected to show the folder
    // with it.
    String Folder() const { return String(fs::path(dir_ / "tests/").u16string().c_str()); }
    std::string Log() const { return TmFileText(dir_ / "tests/test.log"); }
    fs::path dir_;
};

// Both exports take the source's base name and their own extension, so "part.dxf" leaves
// "part.igs" and "part.sat" beside it.
TEST_F(FileTestManagerTest, AFolderOfOneDxfIsImportedAndExportedWithItsLog) {
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no python3";
    WriteDxf(dir_ / "tests/part.dxf");
    TestManager manager;
    manager.importDxf = 1;
    manager.exportIges = 1;
    manager.exportSat = 1;
    manager.RunInFolder(Folder());

    std::string text = Log();
    // The log is UTF-8 with its mark.
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    // The assertion on the mark has to come first: on a text shorter than three bytes substr(3)
    // would throw.
    const std::vector<std::string> lines = TmLines(text.substr(3));
    const std::string folder = (dir_ / "tests/").string();
    // The first entry is a pattern, since the time changes from run to run. The others are
    // compared literally, because a folder name may hold characters that mean something in a
    // pattern.
    const std::vector<std::string> expected = {
        "log start: \"[A-Z][a-z]+day [0-9]{2} [A-Z][a-z]+ [0-9]{4} at [0-9]{2}:[0-9]{2}:[0-9]{2} [AP]M\"",
        "",
        "",
        "BEG folder: \"" + folder + "\"",
        "",
        "\tTesting file: \"part.dxf\"",
        "",
        "\tImporting DXF FILE: \"part.dxf\"",
        "Exporting IGES FILE: \"part.igs\"",
        "Exporting SAT FILE: \"part.sat\"",
        "",
        "END folder: \"" + folder + "\"",
    };
    // Fatal, because the loop below indexes expected by the number of lines read.
    ASSERT_EQ(lines.size(), expected.size()) << Log();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(expected[0]))) << lines[0];
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;

    // The IGES file reads back through the kernel's reader with both curves; the SAT file as kernel data.
    DynArray read;
    ASSERT_EQ(ReadIgesEntities(
                  DrawingFileName::FromPath(fs::path(dir_ / "tests/part.igs").u16string().c_str()), &read),
              1);
    // Two entities, for the line and the circle that WriteDxf put into the source.
    EXPECT_EQ(read.GetCount(), 2);
    // The entities read back are not put into the drawing's list, so TearDown would not free them;
    // the test deletes them itself.
    for (int i = 0; i < read.GetCount(); ++i)
        delete static_cast<DrawingEntity*>(read.At(i));
    EXPECT_GT(fs::file_size(dir_ / "tests/part.sat"), 0u);
    EXPECT_TRUE(fs::exists(dir_ / "tests/part.dxf")) << "originals stay without Delete Original Files";
}

// With every export working, part.dxf is deleted. With the IGES export failing it stays, although
// the SAT export after it still writes its file.
TEST_F(FileTestManagerTest, OriginalsGoOnlyWhenEveryStepSucceeded) {
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no python3";
    // A folder where the IGES file should go makes that export fail.
    const struct {
        bool igesFails;
        bool deleted;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        // Each case needs a clean folder: the first deletes part.dxf, its part.igs would stand
        // where the second wants a folder, and its part.sat would hide a walk that stopped early.
        fs::remove_all(dir_ / "tests");
        fs::create_directories(dir_ / "tests");
        WriteDxf(dir_ / "tests/part.dxf");
        // A file with no import step. Delete Original Files is on, yet the file has to survive.
        std::ofstream(dir_ / "tests/notes.txt") << "not a drawing\n";
        if (c.igesFails)
            fs::create_directories(dir_ / "tests/part.igs");
        // Answers for message boxes the run may show are queued beforehand, as nobody is there to
        // press a button. SYS_EndScriptedAnswers after the run keeps leftovers from reaching the
        // next case.
        for (int i = 0; i < 4; ++i)
            SYS_ScriptBoxAnswer(SysButtonOk);
        TestManager manager;
        manager.importDxf = 1;
        manager.exportIges = 1;
        manager.exportSat = 1;
        manager.deleteOriginals = 1;
        manager.RunInFolder(Folder());
        SYS_EndScriptedAnswers();
        EXPECT_EQ(!fs::exists(dir_ / "tests/part.dxf"), c.deleted) << c.igesFails << "\n" << Log();
        EXPECT_TRUE(fs::exists(dir_ / "tests/part.sat")) << "the walk goes on after a failed step";
        EXPECT_TRUE(fs::exists(dir_ / "tests/notes.txt")) << "a file skipped is not deleted";
        // Checked both ways: the message must be in the log when the export fails and absent when
        // it works.
        EXPECT_EQ(Log().find("Error writing out iges file") != std::string::npos, c.igesFails) << Log();
    }
}

// The name changes twice on its way: "Bracket/Left:01" in the source becomes "Bracket/Left*01" as
// the drawing's name, and "Bracket-Left*01" as the file's.
TEST_F(FileTestManagerTest, TheDxfSourcesDictionaryNamesItsDxfExport) {
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no python3";
    // ezdxf's own metadata dictionary comes first: its entry is renamed to one the scan passes over.
    const fs::path script = dir_ / "named.py";
    // The name expected is the key inside the added dictionary. PARTNAME just hangs that
    // dictionary in the root one and must not be taken for the name.
    std::ofstream(script)
        << "import sys, ezdxf, ezdxf.document\n"
           "ezdxf.document.CREATED_BY_EZDXF = 'GROUP_BY_EZDXF'\n"
           "doc = ezdxf.new('R2000')\n"
           "doc.modelspace().add_line((1, 2), (4, 6))\n"
           "d = doc.objects.add_dictionary(owner=doc.rootdict.dxf.handle, hard_owned=True)\n"
           "doc.rootdict['PARTNAME'] = d\n"
           "d['Bracket/Left:01'] = doc.objects.add_xrecord(owner=d.dxf.handle)\n"
           "doc.saveas(sys.argv[1])\n";
    const fs::path source = dir_ / "tests/part.dxf";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script.string() + "' '" + source.string() + "'").c_str()),
              0);
    // Checks the scan by itself first, so that a failure further down points to the import or
    // export.
    ASSERT_EQ(TmUtf8(DrawingNameFromDxf(source.u16string().c_str())), "Bracket/Left*01");

    TestManager manager;
    manager.importDxf = 1;
    manager.exportDxf = 1;
    manager.exportIges = 1;
    manager.RunInFolder(Folder());
    // The slash has become a dash; left in, it would make "Bracket" a folder in the path. The star
    // is an ordinary character in a file name here.
    EXPECT_TRUE(fs::exists(dir_ / "tests/Bracket-Left*01.dxf")) << Log();
    EXPECT_TRUE(fs::exists(dir_ / "tests/part.igs")) << "IGES keeps the source's name";
    EXPECT_NE(Log().find("Exporting DXF FILE: \"Bracket-Left*01.dxf\""), std::string::npos) << Log();
    // The entity keeps the name with its slash, as the cleaning applies to the file name. Testing
    // list.head first avoids following a null pointer when the import added nothing.
    EXPECT_TRUE(list.head && TmUtf8(list.head->entity->GetNameText()) == "Bracket/Left*01")
        << "the drawing's first entity carries the name";
}

// One byte of content is enough, since both imports answer with a "not available" line. b.prt lies
// in the inner folder alone, so its line proves that the walk went down.
TEST_F(FileTestManagerTest, SubFoldersAndTheStepsWithoutALibrary) {
    fs::create_directories(dir_ / "tests/inner");
    std::ofstream(dir_ / "tests/a.dwg") << "x";
    std::ofstream(dir_ / "tests/inner/b.prt") << "x";
    TestManager manager;
    manager.importDwg = 1;
    manager.importProE = 1;
    manager.includeSubFolders = 1;
    manager.RunInFolder(Folder());
    const std::string log = Log();
    EXPECT_NE(log.find("\tImporting DWG FILE: \"a.dwg\"\n*** DWG import not available"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Importing PROE FILE: \"b.prt\"\n*** Pro/E import not available"), std::string::npos)
        << log;
    EXPECT_NE(log.find("BEG folder: \"" + (dir_ / "tests/inner/").string() + "\""), std::string::npos) << log;
    // The log lies in the very folder being walked, so the walk has to pass over its own output.
    EXPECT_EQ(log.find("Testing file: \"test.log\""), std::string::npos) << "the log is not tested";
    EXPECT_TRUE(fs::exists(dir_ / "tests/a.dwg"));
}

TEST_F(FileTestManagerTest, NamesFromTheDxfSourceNameNoOtherFolder) {
    const fs::path dxf = dir_ / "named.dxf";
    // Three dictionaries in a row. The first has another subclass name and the second starts with
    // ACAD_GROUP; both are passed over. The third gives the name, with its colon turned into a
    // star.
    std::ofstream(dxf)
        << "  0\nSECTION\n  2\nOBJECTS\n"
           "  0\nDICTIONARY\n100\nAcDbDictionaryWithDefault\n280\n0\n281\n1\n  3\nNot this\n"
           "  0\nDICTIONARY\n100\nAcDbDictionary\n280\n     0\n281\n     1\n  3\nACAD_GROUP\n"
           "  0\nDICTIONARY\n100\nAcDbDictionary\n280\n     0\n281\n     1\n  3\nBracket/Left:01\n"
           "  0\nENDSEC\n  0\nEOF\n";
    EXPECT_EQ(TmUtf8(DrawingNameFromDxf(dxf.u16string().c_str())), "Bracket/Left*01");
    // A source that cannot be opened gives an empty name.
    EXPECT_TRUE(DrawingNameFromDxf(u"/no/such/file.dxf").IsEmpty());

    const std::string seventy = "Mounting bracket assembly with reinforcement plates in stainless steel";
    ASSERT_EQ(seventy.size(), 70u);
    std::string dotted = "ab.cdefghij", pairs;
    // Adds 25 short words: dotted grows to 11 + 25 * 3 = 86 characters and pairs to 50, so the
    // result expected of dotted has 52.
    for (int i = 0; i < 25; ++i)
        dotted += " xy", pairs += "xy";
    // Slashes become dashes, while backslashes, tabs, leading dots and double dots go. A name over
    // 60 characters has its long words cut to three letters and a dot: the 70 characters of
    // seventy come down to 56, so its blanks stay. In dotted the cut gives "ab..", still too long
    // with its blanks; without them the double dot goes too.
    const struct {
        std::string in, out;
    } cases[] = {
        {"Bracket/Left*01", "Bracket-Left*01"},
        {"../../etc/passwd", "--etc-passwd"},
        {"..\\..\\x", "x"},
        {".hidden", "hidden"},
        {"tab\there", "tabhere"},
        {seventy, "Mounting bracket assembly with rei. plates in sta. steel"},
        {std::string(70, 'a'), "aaa."},
        // A cut word and the blanks that go between the words bring dots together again.
        {dotted, "ab" + pairs},
    };
    for (const auto& c : cases) {
        const String name = TestOutputName(String(fs::path(c.in).u16string().c_str()));
        EXPECT_EQ(TmUtf8(name), c.out) << c.in;
        // Length and slash are checked for every row besides the exact text, so a row added later
        // is held to both rules.
        EXPECT_LE(name.Length(), 60);
        EXPECT_EQ(TmUtf8(name).find('/'), std::string::npos);
    }
}

// Calls RegenAll without Run, so the test itself opens the log beforehand and closes it before
// reading it back.
TEST_F(FileTestManagerTest, ACurveThatNeverRegeneratesIsLoggedAndErased) {
    auto* broken = new BrokenCurve();
    broken->SetName(String(u"Broken"));
    list.AddEntity(broken);
    LineStandIn* fine = Line(50);
    TestManager manager;
    ASSERT_TRUE(manager.OpenLog(Folder()));
    EXPECT_EQ(manager.RegenAll(), 1);
    manager.CloseLog();
    const std::string log = Log();
    EXPECT_NE(log.find("Regen Failed for: \"Broken\"\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Corrupt object deleted: \"Broken\"\n"), std::string::npos) << log;
    // Erasing marks the entity and leaves the object in memory, which is why broken can still be
    // read here.
    EXPECT_EQ(broken->attributes.erased, kErasedPurge);
    EXPECT_FALSE(fine->IsErased());
    // The sound entity was regenerated in the same pass: it is no longer dirty, and the failure
    // beside it did not stop the pass.
    EXPECT_EQ(fine->attributes.dirty, 0);
}

TEST_F(FileTestManagerTest, AModifiedDrawingIsSavedOrTheRunStops) {
    state.modified = 1;
    // Answers are queued before Run: OK for the dialog, then No for the question about saving.
    SYS_ScriptDialogAnswer(kIdOk);
    SYS_ScriptBoxAnswer(SysButtonNo);
    TestManager manager;
    // The result tells that the dialog ended with OK, not that files were walked: it is 1 here
    // although No stopped the run.
    EXPECT_EQ(manager.Run(), 1);
    EXPECT_EQ(TmUtf8(SYS_LastScriptedBox().caption), "Test Manager");
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo) << "the question whether to save first";
    EXPECT_EQ(state.modified, 1) << "nothing of the drawing was dropped";

    // Cancel in the dialog runs nothing.
    SYS_ScriptDialogAnswer(kIdCancel);
    TestManager cancelled;
    // The drawing still counts as modified, yet no box answer is queued: a cancelled dialog
    // returns 0 without asking.
    EXPECT_EQ(cancelled.Run(), 0);
}

TEST_F(FileTestManagerTest, TheRunWalksTheFolderChosenInTheFolderDialog) {
    std::ofstream(dir_ / "tests/notes.txt") << "not a drawing\n";
    SYS_ScriptDialogAnswer(kIdOk);
    // The folder is given without a closing slash, and the log must still land inside it.
    SYS_ScriptFileDialogAnswer(fs::path(dir_ / "tests").u16string().c_str(), 1);
    TestManager manager;
    EXPECT_EQ(manager.Run(), 1);
    EXPECT_NE(Log().find("\tTesting file: \"notes.txt\""), std::string::npos) << Log();
    EXPECT_TRUE(fs::exists(dir_ / "tests/notes.txt")) << "nothing checked, nothing done";

    // A cancelled folder dialog runs nothing.
    fs::remove(dir_ / "tests/test.log");
    SYS_ScriptDialogAnswer(kIdOk);
    SYS_ScriptFileDialogAnswer(nullptr, 1);
    TestManager cancelled;
    EXPECT_EQ(cancelled.Run(), 1);
    EXPECT_FALSE(fs::exists(dir_ / "tests/test.log"));
}

TEST_F(FileTestManagerTest, SelectAllAndClearAllSetEveryShownFlag) {
    // A press that does not end the dialog ends it with the button's id, which runs nothing.
    SYS_ScriptDialogAnswer(121);
    TestManager manager;
    EXPECT_EQ(manager.Run(), 0);
    for (int16_t flag : {manager.exportAi, manager.exportIges, manager.exportStep, manager.exportNative,
                         manager.exportDxf, manager.exportDxfWithoutSat, manager.exportDwg, manager.exportSat,
                         manager.renderWindow, manager.importProE, manager.importSat, manager.importDxf,
                         manager.importDwg, manager.importNative, manager.includeSubFolders, manager.regenAll,
                         manager.displayLists, manager.deleteOriginals, manager.makeTwoD})
        EXPECT_EQ(flag, 1);
    // This member is not among the flags the dialog shows, so the button must leave it alone.
    EXPECT_EQ(manager.sourceWasDxf, 0);
    SYS_ScriptDialogAnswer(122);
    // The same manager is used again with its flags at 1, so the zeros below can come from button
    // 122 alone.
    EXPECT_EQ(manager.Run(), 0);
    EXPECT_EQ(manager.exportAi + manager.importDxf + manager.makeTwoD + manager.includeSubFolders, 0);
}

} // namespace tmtest
