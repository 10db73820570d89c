// File dialogs: the formats' filters, the proposed name, and the folder and filter entry remembered
// per format and direction.
#include "Platform/SysFileDialog.h"

#include "../Foundation/StringTestSupport.h"
#include "../Foundation/TextTestSupport.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatNames.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/PreviewPane.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The all-files entry that follows every format's filters.
const std::u16string kAllFiles = u"All Files (*.*)|*.*|";

// Runs the open and save dialogs on scripted answers and compares what they would have shown:
// title, filters, proposed name, folder and filter entry. Each test queues a file answer, and a
// message box answer where a question may come up, before the call, then reads the recorded
// dialog. The fixture redirects the application data and documents folders into a scratch
// directory, so what is remembered in FilePaths.ini lasts for one test only. The tests without the
// fixture check the filter table, the error texts and the preview layout directly.
class SysFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; leftovers under the
        // same name are removed next.
        scratch = fs::temp_directory_path() / ("morvelta-dialog-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "work");
        // The shipped numbered texts give the titles and the all-files entry.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        // Depends on the override of base folder 0 above, where the numbered texts are found.
        ASSERT_TRUE(LoadStringTable());
        SYS_OverrideBaseFolder(1, (S() + u"appdata").c_str());
        SYS_OverrideBaseFolder(4, (S() + u"docs").c_str());
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        ASSERT_TRUE(CreateFolderOfKind(-3, nullptr));
    }
    void TearDown() override {
        // Drops answers that a failed test left queued, so the next test can't pick them up.
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        SYS_OverrideBaseFolder(4, nullptr);
        fs::remove_all(scratch);
    }
    std::u16string S() const { return scratch.u16string() + u"/"; }
    std::u16string Documents() const { return S() + u"docs/Vek/Morvelta/"; }
    // The file in which the dialogs remember folders and filter entries. It doesn't exist until a
    // choice has been confirmed.
    std::u16string FilePaths() const { return S() + u"appdata/Vek/Morvelta/FilePaths.ini"; }
    fs::path scratch;
};

TEST_F(SysFileDialogTest, SaveAsOffersTheFormatsFiltersAndProposesTheName) {
    DrawingFileName file;
    file.name = u"part.mvu";
    // A null path stands for the user's cancel; the dialog is still recorded.
    SYS_ScriptFileDialogAnswer(nullptr, 0);
    EXPECT_FALSE(SYS_SaveFileDialog(68, file));
    const SysShownFileDialog& shown = SYS_LastScriptedFileDialog();
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(Str(shown.title), u"Save As");
    EXPECT_EQ(Str(shown.filter), u"DWG/DXF Files (*.dwg,*.dxf)|*.dwg;*.dxf|DWG Files only (*.dwg)|*.dwg|"
                                 u"DXF Files only (*.dxf)|*.dxf|" +
                                     kAllFiles);
    EXPECT_EQ(Str(shown.defaultExtension), u"dwg");
    // The native extension is cut off, so that the format's own can take its place.
    EXPECT_EQ(Str(shown.name), u"part");
    EXPECT_EQ(Str(shown.folder), Documents());
    EXPECT_EQ(shown.filterIndex, 1);
    // Cancel leaves the reference as it was and remembers nothing.
    EXPECT_EQ(Str(file.name), u"part.mvu");
    EXPECT_FALSE(fs::exists(fs::path(FilePaths())));
}

TEST_F(SysFileDialogTest, NativeDrawingsProposeTheNameWithoutExtension) {
    DrawingFileName file;
    file.name = u"part.mvu";
    SYS_ScriptFileDialogAnswer(nullptr, 0);
    SYS_SaveFileDialog(1, file);
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().name), u"part");
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().defaultExtension), u"mvu");
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().filter), u"Morvelta Files (*.mvu)|*.mvu|" + kAllFiles);
}

TEST_F(SysFileDialogTest, ChosenFolderAndFilterAreRememberedPerFormatAndDirection) {
    DrawingFileName file;
    std::u16string chosen = S() + u"work/x.dxf";
    // The second filter entry is picked to differ from the default of 1, so that remembering it
    // can be seen.
    SYS_ScriptFileDialogAnswer(chosen.c_str(), 2);
    ASSERT_TRUE(SYS_SaveFileDialog(3, file));
    EXPECT_EQ(Str(file.name), u"x.dxf");
    EXPECT_EQ(Str(file.folder), S() + u"work/");
    EXPECT_EQ(file.fileInfo1, 1);
    EXPECT_EQ(file.fileInfo2, 1);

    String value;
    // The section is named after the format's extension, and the Write keys belong to saving
    // alone.
    IniGetString(GetFileTypeExtension(3), u"WritePath", u"", &value, FilePaths().c_str(), nullptr);
    EXPECT_EQ(Str(value), S() + u"work/");
    EXPECT_EQ(
        IniGetShort(GetFileTypeExtension(3), u"WriteFilterNdx", 0, nullptr, FilePaths().c_str(), nullptr), 2);

    SYS_ScriptFileDialogAnswer(nullptr, 0);
    SYS_SaveFileDialog(3, file);
    // Folder and filter come from the file written by the first save, since this dialog itself is
    // cancelled.
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().folder), S() + u"work/");
    EXPECT_EQ(SYS_LastScriptedFileDialog().filterIndex, 2);

    // Opening keeps its own folder and filter; another format too.
    SYS_ScriptFileDialogAnswer(nullptr, 0);
    SYS_OpenFileDialog(file, 3);
    EXPECT_TRUE(SYS_LastScriptedFileDialog().open);
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().title), u"Open");
    // No folder or filter has been stored for opening format 3, so the defaults apply: the
    // documents folder and entry 1.
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().folder), Documents());
    EXPECT_EQ(SYS_LastScriptedFileDialog().filterIndex, 1);
    SYS_ScriptFileDialogAnswer(nullptr, 0);
    SYS_SaveFileDialog(4, file);
    // Format 4 has its own section, so the folder stored for format 3 doesn't show up here.
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().folder), Documents());
}

TEST_F(SysFileDialogTest, ARemovedFolderGivesWayToTheDocumentsFolder) {
    DrawingFileName file;
    std::u16string chosen = S() + u"work/x.igs";
    SYS_ScriptFileDialogAnswer(chosen.c_str(), 1);
    ASSERT_TRUE(SYS_OpenFileDialog(file, 6));
    // The folder is still remembered but no longer exists, and the next dialog must not start
    // there.
    fs::remove_all(scratch / "work");
    SYS_ScriptFileDialogAnswer(nullptr, 0);
    SYS_OpenFileDialog(file, 6);
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().folder), Documents());
}

// What is saved is named as what it is: a name without one of the format's extensions gets the format's
// own, and a name with another format's extension is asked about (Yes keeps it, No takes the format's
// extension, Cancel saves nothing).
TEST_F(SysFileDialogTest, SavedNamesEndInTheFormatsExtensionUnlessTheUserKeepsAnother) {
    struct Case {
        int32_t format;
        const char16_t* typed;
        SysBoxButton answer;   // Ok: no question expected
        const char16_t* saved; // null: nothing is saved
    };
    // For format 19, "shot.BMP" passes because case is ignored. "shot.v2" becomes "shot.v2.bmp",
    // as v2 is no known extension and counts as part of the name. "shot.stl" carries another
    // format's extension and raises the question. Formats 68 and 1 list more than one extension,
    // so dxf and mv2 pass unasked.
    const Case cases[] = {
        {19, u"shot", SysButtonOk, u"shot.bmp"},       {19, u"shot.BMP", SysButtonOk, u"shot.BMP"},
        {19, u"shot.v2", SysButtonOk, u"shot.v2.bmp"}, {19, u"shot.stl", SysButtonYes, u"shot.stl"},
        {19, u"shot.stl", SysButtonNo, u"shot.bmp"},   {19, u"shot.stl", SysButtonCancel, nullptr},
        {68, u"plan.dxf", SysButtonOk, u"plan.dxf"},   {1, u"old.mv2", SysButtonOk, u"old.mv2"},
        {5, u"mesh.jpg", SysButtonNo, u"mesh.stl"},
    };
    for (const Case& c : cases) {
        DrawingFileName file;
        // A name that no case produces, so an unsaved reference can be told from a changed one.
        file.name = u"proposed.x";
        SYS_ScriptFileDialogAnswer((S() + u"work/" + c.typed).c_str(), 1);
        SYS_ScriptBoxAnswer(c.answer); // a question takes it; without one it is left for the check below
        EXPECT_EQ(SYS_SaveFileDialog(c.format, file), c.saved != nullptr) << Narrow(String(c.typed));
        EXPECT_EQ(Str(file.name), c.saved ? c.saved : u"proposed.x") << Narrow(String(c.typed));
        if (c.answer != SysButtonOk) {
            EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNoCancel);
            EXPECT_GE(SYS_LastScriptedBox().text.FindText(c.typed), 0) << Narrow(SYS_LastScriptedBox().text);
        }
        // Clears a box answer that no question took, before the next case queues its own.
        SYS_EndScriptedAnswers();
    }
}

// The name the extension made was not the one the dialog asked about before replacing it.
TEST_F(SysFileDialogTest, AFileThatTheCompletedNameWouldReplaceIsAskedAbout) {
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the dialog runs.
    std::ofstream(scratch / "work" / "shot.bmp") << "older picture";
    DrawingFileName file;
    file.name = u"proposed.x";
    // The user types "shot", which names no existing file; only the completed "shot.bmp" collides
    // with the old picture.
    SYS_ScriptFileDialogAnswer((S() + u"work/shot").c_str(), 1);
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_FALSE(SYS_SaveFileDialog(19, file));
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo);
    EXPECT_GE(SYS_LastScriptedBox().text.FindText(u"shot.bmp"), 0);
    // No refuses the whole save, so the reference keeps its earlier name.
    EXPECT_EQ(Str(file.name), u"proposed.x");

    // Both answers are queued again for the second call, which differs only in the Yes.
    SYS_ScriptFileDialogAnswer((S() + u"work/shot").c_str(), 1);
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_TRUE(SYS_SaveFileDialog(19, file));
    EXPECT_EQ(Str(file.name), u"shot.bmp");
}

TEST_F(SysFileDialogTest, OpenStartsWithAnEmptyReference) {
    DrawingFileName file;
    file.name = u"old.mvu";
    file.folder = u"/old/";
    SYS_ScriptFileDialogAnswer(nullptr, 0);
    EXPECT_FALSE(SYS_OpenFileDialog(file, 1));
    // Unlike saving, opening doesn't propose the name the reference held before.
    EXPECT_TRUE(SYS_LastScriptedFileDialog().name.IsEmpty());
    EXPECT_EQ(Str(SYS_LastScriptedFileDialog().filter),
              u"Morvelta Modeling Files (*.mvu,*.mv3,*.mv2)|*.mvu;*.mv3;*.mv2|" + kAllFiles);
}

// SYS_GetFileFilter returns the format's own entries; the all-files entry seen in the dialogs is
// not part of them. Format 62 depends on the direction, with two entries for opening and one for
// saving. The unknown format 99 gives an empty filter but still the extension mvu.
TEST(SysFileFilters, TableByFormat) {
    struct Case {
        int32_t id;
        bool open;
        std::u16string filter;
        std::u16string extension;
    } cases[] = {
        {1, true, u"Morvelta Modeling Files (*.mvu,*.mv3,*.mv2)|*.mvu;*.mv3;*.mv2|", u"mvu"},
        {3, false, u"DXF Files (*.dxf)|*.dxf;|", u"dxf"},
        {19, false,
         u"Windows Bitmap Files (*.bmp)|*.bmp|All Graphic Files (*.eps,*.bmp,*.tga,*.tif,*.jpg,*.lwi)|"
         u"*.eps;*.bmp;*.tga;*.tif;*.jpg;*.lwi|",
         u"bmp"},
        {37, true,
         u"ProE Part/Assembly Files (*.prt*,*.asm*)|*.prt*;*.asm*|ProE Part Files Only(*.prt*)|*.prt*|"
         u"ProE Assembly Files Only(*.asm*)|*.asm*|",
         u"prt*"},
        {62, true,
         u"Trax Pro (*.co)|*.co|3D Modeling Files (*.co,*.xe,*.ar,*.ne,*.vs)|*.co;*.xe;*.ar;*.ne;*.vs|",
         u"co"},
        {62, false, u"Trax Pro (*.co)|*.co|", u"co"},
        {69, false, u"HTML Files (*.html)|*.html|", u"html"},
        {99, false, u"", u"mvu"},
    };
    for (const Case& c : cases) {
        const char16_t* extension = nullptr;
        EXPECT_EQ(Str(SYS_GetFileFilter(c.id, c.open, &extension)), c.filter) << c.id;
        // Stops here on null, since building a string from a null pointer is undefined.
        ASSERT_NE(extension, nullptr);
        EXPECT_EQ(std::u16string(extension), c.extension) << c.id;
    }
}

// Each code must select its own text. Codes without one, such as 12 and 12292, fall back to
// "Unknown error.", and 0xFFFF gives just a star.
TEST(SysFileDialogErrors, CodesSelectTheirTexts) {
    struct Case {
        uint32_t code;
        std::u16string text;
    } cases[] = {
        {0xFFFF, u"*"},
        {1, u"Invalid structure size passed to CD"},
        {5, u"Failure loading specified string"},
        {12, u"Unknown error."},
        {4097, u"Failure setting up resources for CD"},
        {4107, u"Printer not found"},
        {8193, u"No fonts exist"},
        {12291, u"Buffer passed to CD too small to accomodate string"},
        {12292, u"Unknown error."},
    };
    for (const Case& c : cases) {
        // Queued before the call so that the box is answered and recorded instead of waiting for a
        // user.
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_CommonDialogErrorBox(c.code, 101);
        EXPECT_EQ(Str(SYS_LastScriptedBox().text), c.text) << c.code;
    }
    // A plain cancel shows nothing: the box queued below stays unused and shows the next text.
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_CommonDialogErrorBox(0, 101);
    SYS_CommonDialogErrorBox(2, 101);
    EXPECT_EQ(Str(SYS_LastScriptedBox().text),
              u"Failure initializing CD.  Possibly\n\r do to insufficient memory.");
    SYS_EndScriptedAnswers();
}

TEST(DrawingPreview, PlacesThePictureAndNamesOldFiles) {
    QRect area(10, 20, 200, 100);
    // A picture that fits is centred at its own size: x = 10 + (200 - 50) / 2 = 85 and y = 20 +
    // (100 - 40) / 2 = 50.
    EXPECT_EQ(PreviewTarget(area, QSize(50, 40)), QRect(85, 50, 50, 40));
    // Too large in one direction is enough to make the picture take the whole area, here 300
    // against a width of 200.
    EXPECT_EQ(PreviewTarget(area, QSize(300, 40)), area);
    EXPECT_EQ(PreviewTarget(area, QSize(200, 100)), area);
    // 5.51 still counts as an old version, while 6.0 below gets a different text.
    EXPECT_EQ(PreviewMissingText(5.51f), QStringLiteral("*** UNSUPPORTED 2.0 VERSION ***"));
    EXPECT_EQ(PreviewMissingText(5.5f), QStringLiteral("*** UNSUPPORTED 2.0 VERSION ***"));
    EXPECT_NE(PreviewMissingText(6.0f), QStringLiteral("*** UNSUPPORTED 2.0 VERSION ***"));
}

} // namespace
