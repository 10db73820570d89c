// The file test manager: its dialog, the folder walk, the steps and the log.
#include "Tools/FileTestManager.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisSatFile.h"
#include "Files/CadFormats.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/FolderFileList.h"
#include "Files/MeshTranslators.h"
#include "Files/OpenSave.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFiles.h"
#include "Platform/SysFolderList.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/MessageBox.h"
#include "Shell/ModelToSheet.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/FacetSettings.h"
#include "Views/NamedViews.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <clocale>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs a batch test over a folder the user picks: it opens each file by its extension, applies the
// checked steps, writes the exports beside the source and logs what happened. The dialog sets the
// flags of TestManager through tables that tie a check box to a member. RunFolder walks the files,
// OpenTestFile loads one into the shared gDrawing, and RunSteps then works on that drawing.
// Opening also sets mCurrent, sourceWasDxf and mDxfName, from which OutputFile names the exports,
// so it must come first. Imports and steps return 1 or 0, which decides whether a source may be
// deleted.
constexpr uint32_t kTestAskSaveText = StringNo(5983);
constexpr uint32_t kTestChooseFolderText = StringNo(5984);
constexpr const char16_t* kTestLogName = u"test.log";
// Counted in UTF-16 units and without the extension, which OutputFile adds afterwards.
constexpr size_t kTestLongestName = 60;

// Lets std::filesystem::path do the conversion: it is built from UTF-16 and read back as UTF-8.
// The result fits std::string under C++17; from C++20 on, u8string returns another type.
std::string TestLogUtf8(const String& text) {
    const std::u16string wide(text.Text(), static_cast<size_t>(text.Length()));
    return std::filesystem::path(wide).u8string();
}

// The extension after the last "." of the name (lower case), empty without one.
String TestExtensionOf(const String& name) {
    const int dot = name.ReverseFind(u'.');
    if (dot < 0)
        return String();
    String extension = name.MidFrom(dot + 1);
    extension.SetCase(0);
    return extension;
}

// Takes out every ".." and the leading dots, so that a name can climb to no other folder nor hide.
void TestDropDots(std::u16string& name) {
    // Each search starts at the front again, because an erase can bring two dots together. "a...b"
    // loses one pair and becomes "a.b".
    for (size_t at; (at = name.find(u"..")) != std::u16string::npos;)
        name.erase(at, 2);
    while (!name.empty() && name.front() == u'.')
        name.erase(0, 1);
}

// --- The dialog ---

struct TestFlagBox {
    // Both the control's id and the key that Find searches by, so it must be unique across the
    // four tables and differ from the ids of the groups and buttons.
    int32_t id;
    const char16_t* text;
    // A pointer to member, so that one loop can read or set any flag of whichever manager the
    // dialog was given.
    int16_t TestManager::*flag;
};

// The position in the table sets the row in the dialog; the ids need not rise with it.
const TestFlagBox kTestExportBoxes[] = {
    {103, u"Morvelta", &TestManager::exportNative},
    {104, u"DXF", &TestManager::exportDxf},
    {105, u"DXF W/O SAT", &TestManager::exportDxfWithoutSat},
    {106, u"DWG", &TestManager::exportDwg},
    {107, u"SAT", &TestManager::exportSat},
    {101, u"IGES", &TestManager::exportIges},
    {102, u"STEP", &TestManager::exportStep},
    {108, u"AI", &TestManager::exportAi},
    {109, u"Render Window", &TestManager::renderWindow},
};
const TestFlagBox kTestImportBoxes[] = {
    {111, u"ProE", &TestManager::importProE}, {115, u"Morvelta", &TestManager::importNative},
    {112, u"SAT", &TestManager::importSat},   {113, u"DXF", &TestManager::importDxf},
    {114, u"DWG", &TestManager::importDwg},
};
const TestFlagBox kTestMiscBoxes[] = {
    {118, u"Regen All", &TestManager::regenAll},
    {117, u"Make 2D", &TestManager::makeTwoD},
    {119, u"Display Lists", &TestManager::displayLists},
    {120, u"Delete Original Files", &TestManager::deleteOriginals},
};
// Kept out of the tables because it has its own place in the dialog. SetAllFlags and the
// constructor therefore handle it by itself.
const TestFlagBox kTestSubFolderBox = {116, u"Include SubFolders", &TestManager::includeSubFolders};

// These share the id space of the check boxes, which use 101 to 109 and 111 to 120.
enum : int32_t { kTestSelectAll = 121, kTestClearAll = 122 };

// Edits the flags of the manager it is given. The manager is held by reference and must outlive
// the dialog.
class TestManagerDialog : public DialogBase {
public:
    explicit TestManagerDialog(TestManager& manager)
        : DialogBase(nullptr, u"Test Manager", IntRect{0, 0, 598, 196}, kModal, 0, u"Test Manager"),
          mManager(manager) {
        // Without a window there is nothing to put controls on, so the layout is skipped.
        if (!Window())
            return;
        Group(1, IntRect{4, 3, 170, 192}, u"Export Options");
        Column(kTestExportBoxes, std::size(kTestExportBoxes), 11);
        Group(2, IntRect{174, 3, 340, 192}, u"Import Options");
        Column(kTestImportBoxes, std::size(kTestImportBoxes), 181);
        Group(3, IntRect{344, 3, 510, 192}, u"Misc Options");
        Column(kTestMiscBoxes, std::size(kTestMiscBoxes), 351);
        // Top 115 is row 5 of the column grid (20 + 19 * 5). The four boxes above fill rows 0 to
        // 3, which leaves row 4 empty as a gap.
        Box(kTestSubFolderBox, IntRect{351, 115, 503, 131});
        AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                                  IntRect{524, 9, 594, 29}));
        AddControl(new PushButton(this, kIdCancel, 0, NumberedText(StringNo(129)).Text(),
                                  IntRect{524, 34, 594, 54}));
        AddControl(new PushButton(this, kTestSelectAll, 0, u"Select All", IntRect{524, 74, 594, 94}));
        AddControl(new PushButton(this, kTestClearAll, 0, u"Clear All", IntRect{524, 99, 594, 119}));
        // The saved place when there is one, else the middle of the screen.
        FinishLayout(0x10000000, nullptr);
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        if (id == kDialogId && event.reason == kEventDialogOpening) {
            // The boxes are created without a state, so they are set from the flags as the dialog
            // opens.
            ShowFlags();
            event.handled = 1;
            return;
        }
        if (event.reason == kEventCheckClick) {
            if (const TestFlagBox* box = Find(id)) {
                auto* check = static_cast<CheckBox*>(FindControl(id));
                // A click is written to the manager at once, not held back until OK.
                mManager.*(box->flag) = check && check->IsChecked() ? 1 : 0;
            }
            return;
        }
        if (event.reason != kEventButtonClick)
            return;
        if (id == kIdOk || id == kIdCancel) {
            // OK reads all boxes once more; Cancel closes with result 0, on which Run stops.
            if (id == kIdOk)
                TakeFlags();
            EndModal(id == kIdOk ? 1 : 0);
            event.handled = 1;
        } else if (id == kTestSelectAll || id == kTestClearAll) {
            // Select All covers every table, so it also turns on the deletion of the original
            // files. ShowFlags must follow, as the manager's flags change here and not the boxes.
            mManager.SetAllFlags(id == kTestSelectAll ? 1 : 0);
            ShowFlags();
            event.handled = 1;
        }
    }

private:
    void Group(int32_t id, const IntRect& rect, const char16_t* text) {
        AddControl(new DialogControl(this, kKindGroupBox, id, kStyleContainer,
                                     SYS_CreateGroupBox(Window(), id, rect, text, 0)));
    }
    // Keeps the address of the table entry, not a copy, so the entry must outlive the dialog. The
    // tables at namespace scope do; a temporary would not.
    void Box(const TestFlagBox& box, const IntRect& rect) {
        AddControl(new CheckBox(this, box.id, 0, box.text, rect));
        mBoxes.push_back(&box);
    }
    void Column(const TestFlagBox* boxes, size_t count, int32_t left) {
        for (size_t i = 0; i < count; ++i) {
            // Rows are 19 apart and boxes 16 high. The ninth export box starts at 20 + 19 * 8 =
            // 172 and ends at 188, just inside the group's lower edge at 192; a tenth would not
            // fit.
            const int32_t top = 20 + 19 * static_cast<int32_t>(i);
            Box(boxes[i], IntRect{left, top, left + 152, top + 16});
        }
    }
    // Null means that the id belongs to no flag box.
    const TestFlagBox* Find(int32_t id) const {
        for (const TestFlagBox* box : mBoxes)
            if (box->id == id)
                return box;
        return nullptr;
    }
    void TakeFlags() {
        for (const TestFlagBox* box : mBoxes)
            if (auto* check = static_cast<CheckBox*>(FindControl(box->id)))
                mManager.*(box->flag) = check->IsChecked() ? 1 : 0;
    }
    void ShowFlags() {
        for (const TestFlagBox* box : mBoxes)
            if (auto* check = static_cast<CheckBox*>(FindControl(box->id)))
                check->SetCheck(mManager.*(box->flag));
    }

    TestManager& mManager;
    std::vector<const TestFlagBox*> mBoxes;
};

} // namespace

// --- Names from a DXF source ---

String DrawingNameFromDxf(const char16_t* path) {
    // Looks for the first dictionary whose first entry has a name of its own, by scanning the DXF
    // text line by line without a full parse. Gives an empty string when the file cannot be opened
    // or holds no such name. A null path is taken as an empty one.
    std::ifstream in(std::filesystem::path(std::u16string(path ? path : u"")));
    if (!in)
        return String();
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // A file with CR LF line ends may leave the CR on each line, and it would otherwise end up
        // in the name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    auto has = [](const std::string& line, const char* text) { return line.find(text) != std::string::npos; };
    for (size_t i = 0; i < lines.size(); ++i) {
        // The search is for a substring, so the longer class names that begin with the same text
        // match too and have to be ruled out one by one.
        if (!has(lines[i], "AcDbDictionary") || has(lines[i], "AcDbDictionaryVar") ||
            has(lines[i], "ACDBDICTIONARYWDFLT") || has(lines[i], "AcDbDictionaryWithDefault"))
            continue;
        // The dictionary's cloning flags (280, 281) lie between its marker and its first entry's name.
        if (i + 6 >= lines.size() || !has(lines[i + 1], "280") || !has(lines[i + 3], "281"))
            continue;
        const std::string& candidate = lines[i + 6];
        // These entries are common to many drawings and say nothing about this one. The test is
        // again for a substring, so a name such as "Model 7" is passed over as well.
        if (has(candidate, "ACAD_GROUP") || has(candidate, "Standard") || has(candidate, "Model") ||
            has(candidate, "GROUP"))
            continue;
        String name;
        try {
            name.FromUtf8(candidate.c_str(), static_cast<int>(candidate.size()));
        } catch (...) {
            continue; // not UTF-8: not a name a file can take
        }
        name.ReplaceAll(u":", u"*");
        return name;
    }
    return String();
}

// Makes a file name of at most 60 units from a drawing's name. It first drops or replaces
// characters, then shortens in steps that lose more and more: long words, filler words, blanks,
// full stops and at last the tail. Each step runs only while the name is still too long.
String TestOutputName(const String& source) {
    std::u16string name;
    for (int i = 0; i < source.Length(); ++i) {
        const char16_t c = source[i];
        // Control characters and backslashes are dropped while a slash becomes a dash, so "A/B"
        // gives "A-B" and no path separator is left.
        if (c < 0x20 || c == 0x7f || c == u'\\')
            continue;
        name += c == u'/' ? u'-' : c;
    }
    TestDropDots(name);
    // A name of exactly 60 does not return here, but passes through the steps below unshortened,
    // as they all ask for more than 60.
    if (name.size() < kTestLongestName)
        return String(name.c_str());

    // Each round shortens one distinct word, the longest, so at most five words are cut.
    for (int round = 0; round < 5 && name.size() > kTestLongestName; ++round) {
        std::vector<std::u16string> words;
        // Splits at blanks and looks at the first 20 words only. The step past the end makes start
        // greater than the size, which ends the loop after the last word.
        for (size_t start = 0; start <= name.size() && words.size() < 20;) {
            size_t end = name.find(u' ', start);
            if (end == std::u16string::npos)
                end = name.size();
            if (end > start)
                words.push_back(name.substr(start, end - start));
            start = end + 1;
        }
        std::u16string longest;
        // The strict comparison keeps the first of several words of equal length.
        for (const std::u16string& word : words)
            if (word.size() > longest.size())
                longest = word;
        // A cut word is four units long, so cutting a word of four or fewer would gain nothing.
        // This also keeps words that are already cut from being taken again.
        if (longest.size() <= 4)
            break;
        // "Assembly" becomes "Ass.", which saves four units each time the word occurs.
        const std::u16string cut = longest.substr(0, 3) + u".";
        // Replaces every occurrence, also inside a longer word, and goes on behind the inserted
        // text.
        for (size_t at = 0; (at = name.find(longest, at)) != std::u16string::npos; at += cut.size())
            name.replace(at, longest.size(), cut);
    }
    const char16_t* const fillers[] = {u" with ", u" in ", u" of ", u" to ", u" a "};
    for (const char16_t* filler : fillers) {
        if (name.size() <= kTestLongestName)
            break;
        const std::u16string find(filler);
        // The blanks on both sides are part of the match, and one is put back to keep the words
        // apart: "Box with lid" becomes "Box lid". Searching from the front again also finds a
        // filler that the new blank completes.
        for (size_t at; (at = name.find(find)) != std::u16string::npos;)
            name.replace(at, find.size(), u" ");
    }
    // Blanks go first; full stops go only if that was not enough.
    for (const char16_t drop : {u' ', u'.'}) {
        if (name.size() <= kTestLongestName)
            break;
        std::u16string kept;
        for (char16_t c : name)
            if (c != drop)
                kept += c;
        name = kept;
    }
    if (name.size() > kTestLongestName)
        name.resize(kTestLongestName);
    // The cut words end in "." and the blanks between them go: dots may meet again.
    TestDropDots(name);
    return String(name.c_str());
}

// --- The run ---

TestManager::TestManager() = default;

// Closes the log if it is still open and frees the last progress dialog, which the steps close but
// leave allocated.
TestManager::~TestManager() {
    CloseLog();
    delete mProgress;
}

// Sets every flag that has a check box to the same value, and forgets that the last source was a
// DXF file.
void TestManager::SetAllFlags(int16_t on) {
    for (const TestFlagBox* table : {kTestExportBoxes, kTestImportBoxes, kTestMiscBoxes}) {
        // In this list the arrays have become plain pointers and lost their lengths, so the count
        // is found by comparing addresses. A table added to the list needs its own branch here.
        const size_t count = table == kTestExportBoxes   ? std::size(kTestExportBoxes)
                             : table == kTestImportBoxes ? std::size(kTestImportBoxes)
                                                         : std::size(kTestMiscBoxes);
        for (size_t i = 0; i < count; ++i)
            this->*(table[i].flag) = on;
    }
    this->*(kTestSubFolderBox.flag) = on;
    sourceWasDxf = 0;
}

// Returns 0 only when the dialog was not confirmed. Every later way out gives 1, also when the
// user declines to save or picks no folder.
int16_t TestManager::Run() {
    {
        // The inner block destroys the dialog before any message box or folder dialog comes up.
        TestManagerDialog dialog(*this);
        if (dialog.RunModal() != 1)
            return 0;
    }
    // The run replaces the open drawing file by file: the user's changes are saved first or kept.
    if (gAppState && gAppState->modified) {
        if (ShowMessageBox(2, NumberedText(kTestAskSaveText), String(u"Test Manager")) != 1)
            return 1;
        if (!SaveDrawingCommand(1, 1))
            return 1;
    }
    String folder;
    if (!SYS_FolderDialog(NumberedText(kTestChooseFolderText).Text(), folder))
        return 1;
    RunInFolder(folder);
    return 1;
}

// A log that cannot be opened brings a warning but does not stop the run; the log methods do
// nothing without a stream.
void TestManager::RunInFolder(const String& folder) {
    if (!OpenLog(folder))
        ShowMessageBox(1, String(u"could not open log file"), String(u"WARNING"));
    else
        LogStart();
    // The checked import types, kept for the walk; every file is listed all the same.
    String patterns;
    const std::pair<int16_t, const char16_t*> types[] = {{importProE, u".prt"},
                                                         {importDxf, u".dxf"},
                                                         {importDwg, u".dwg"},
                                                         {importSat, u".sat"},
                                                         {importNative, u".mvu"}};
    for (const auto& type : types) {
        if (!type.first)
            continue;
        if (!patterns.IsEmpty())
            patterns += u"|";
        patterns += type.second;
    }
    RunFolder(folder, patterns, includeSubFolders);
    CloseLog();
}

// Tests the files of one folder and then calls itself for each subfolder. The END line is written
// before the subfolders start, so the log shows folders one after another and not nested.
void TestManager::RunFolder(const String& folderIn, const String& patterns, int16_t subFolders) {
    (void)patterns;
    String folder(folderIn);
    // The separator is needed because the log's path and the subfolder paths are made by plain
    // joining.
    if (folder.LastChar() != kPathSeparator)
        folder += kPathSeparator;
    FolderFileList files(folder.Text(), u"", true);
    files.Sort();
    LogPair(u"\n\nBEG folder: ", folder);
    String logPath(folder);
    logPath += kTestLogName;
    for (int i = 0; i < files.GetCount(); ++i) {
        String path;
        // Skips the log being written and any test.log in this folder, which an earlier run may
        // have left there.
        if (!files.GetFullPath(i, path) || path.Equals(logPath) || path.Equals(mLogName))
            continue;
        // The drawing of the last file is the run's own: it is dropped unasked.
        SetDocumentModified(0);
        Log(nullptr);
        String name;
        files.GetName(i, name);
        LogPair(u"\tTesting file: ", name);
        // The order of the tests matters: the steps run only on a file that opened, and the file
        // is deleted only after both succeeded. RunSteps starts from success, so with no export
        // checked, opening alone is enough.
        if (OpenTestFile(path) && RunSteps() && deleteOriginals)
            SYS_DeleteFile(path.Text());
    }
    LogPair(u"\nEND folder: ", folder);
    if (!subFolders)
        return;
    std::vector<String> names;
    SYS_ListSubfolders(folder.Text(), names);
    const String here = SYS_CanonicalPath(folder.Text());
    for (const String& sub : names) {
        String path(folder);
        path += sub;
        // A link back up the tree would walk for ever.
        const String real = SYS_CanonicalPath(path.Text());
        // A subfolder is entered only if its real path starts with this folder's real path and is
        // not the same. From /t/a, a link to /t or to /t/a itself is passed over, and so is a link
        // to a folder elsewhere.
        if (real.IsEmpty() || real.FindText(here.Text()) != 0 || real.Equals(here))
            continue;
        RunFolder(path, patterns, subFolders);
    }
}

int16_t TestManager::OpenTestFile(const String& path) {
    // Cleared for each file, so that a DXF name from the previous one cannot name this one's
    // exports.
    sourceWasDxf = 0;
    // Must be set before OpenByType, since the import methods take their path from here and not
    // from an argument.
    mCurrent = path;
    mDxfName.Clear();
    const DrawingFileName file = DrawingFileName::FromPath(path.Text());
    ShowPrompt(5, 0, file.name);
    if (gAppState && gAppState->currentWindow >= 0)
        SYS_SetWindowTitle(gAppState->currentWindow, file.name);
    const int16_t opened = OpenByType(file);
    // Clicks that waited during the open are taken now, so that the program stays with the user.
    SYS_DrainEvents();
    return opened;
}

// Chooses the reader by extension. A known type whose box is not checked gives 0, which keeps
// RunFolder from running the steps or deleting the file. Every other name, also one without an
// extension, is tried as a native drawing.
int16_t TestManager::OpenByType(const DrawingFileName& file) {
    const String extension = TestExtensionOf(file.name);
    if (extension.EqualsWide(u"dxf"))
        return importDxf ? ImportDxf() : 0;
    if (extension.EqualsWide(u"sat"))
        return importSat ? ImportSat() : 0;
    if (extension.EqualsWide(u"dwg"))
        return importDwg ? ImportDwg() : 0;
    if (extension.EqualsWide(u"prt") || extension.EqualsWide(u"asm"))
        return importProE ? ImportProE() : 0;
    if (!importNative)
        return 0;
    ClearDrawing();
    DrawingFileName native = file;
    return OpenFileByType(native, NativeFormatIdOfFileName(native), 102, 0, 0) ? 1 : 0;
}

// First the steps that change the drawing, then the exports, which write it as it then stands.
// Only exports affect the result.
int16_t TestManager::RunSteps() {
    if (displayLists)
        DisplayLists();
    if (regenAll)
        RegenAll();
    if (makeTwoD)
        MakeTwoD();
    // Every step counts: a file is deleted only when all that ran succeeded.
    int16_t result = 1;
    // A failed export sets the result to 0 but does not stop the ones after it: if IGES fails and
    // STEP succeeds, both have run and the result is 0.
    auto step = [&](int16_t flag, auto run) {
        if (!flag)
            return;
        if (run())
            SYS_DrainEvents();
        else
            result = 0;
    };
    step(exportIges, [this] { return ExportIges(); });
    step(exportStep, [this] { return ExportStep(); });
    step(exportSat, [this] { return ExportSat(); });
    step(exportDxf, [this] { return ExportDxf(true); });
    // Must come after the exports that need solid bodies, since it replaces solids and surfaces by
    // meshes in the drawing itself. The exports below work on what it leaves.
    step(exportDxfWithoutSat, [this] { return ExportDxf(false); });
    step(exportDwg, [this] { return ExportDwg(); });
    step(exportAi, [this] { return ExportAi(); });
    step(exportNative, [this] { return ExportNative(); });
    return result;
}

// --- Imports ---

int16_t TestManager::ImportInto(const char16_t* label, const char16_t* error, int kind) {
    Log(nullptr);
    const DrawingFileName file = DrawingFileName::FromPath(mCurrent.Text());
    LogPair(label, file.name);
    ClearDrawing();
    int16_t read = 0;
    if (kind == 3)
        read = ImportDwgDxfFile(file, nullptr);
    else
        read = AcisImportSatFile(file, nullptr, 1, nullptr, 0);
    if (!read) {
        Log(error);
        return 0;
    }
    SetDocumentModified(0);
    TestView();
    return 1;
}

int16_t TestManager::ImportDxf() {
    if (!ImportInto(u"\tImporting DXF FILE: ", u"*** Error reading DXF file", 3))
        return 0;
    // Set only after a successful read, as OutputFile relies on it when it chooses a name.
    sourceWasDxf = 1;
    const String name = DrawingNameFromDxf(mCurrent.Text());
    if (!name.IsEmpty()) {
        // The name found in the file goes to the first entity of the list unchanged; only the copy
        // for file names is shortened. Without a name, mDxfName stays empty and the exports use
        // the source file's name.
        if (gDrawing && gDrawing->head)
            gDrawing->head->entity->SetName(name);
        mDxfName = TestOutputName(name);
    }
    return 1;
}

int16_t TestManager::ImportSat() {
    return ImportInto(u"\tImporting SAT FILE: ", u"*** Error reading SAT file", 4);
}

// Logs the file and returns 0, so no step runs on it and it is not deleted.
int16_t TestManager::ImportDwg() {
    Log(nullptr);
    LogPair(u"\tImporting DWG FILE: ", DrawingFileName::FromPath(mCurrent.Text()).name);
    Log(u"*** DWG import not available");
    return 0;
}

int16_t TestManager::ImportProE() {
    Log(nullptr);
    LogPair(u"Importing PROE FILE: ", DrawingFileName::FromPath(mCurrent.Text()).name);
    Log(u"*** Pro/E import not available");
    return 0;
}

// Clears the selection of every entity, erased ones included, then picks a view and fits it to the
// drawing. An entity that is not erased and is a mesh, solid or surface makes the drawing
// three-dimensional.
void TestManager::TestView() {
    if (!gDrawing)
        return;
    bool threeD = false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        node->entity->attributes.selected = 0;
        const int kind = node->entity->Kind();
        if (!node->entity->IsErased() && (kind == kMeshKind || kind == kSolidKind || kind == kSurfaceKind))
            threeD = true;
    }
    // The condition covers both parts of the "or": view 9 is used only for a three-dimensional
    // drawing without makeTwoD, and view 5 in all other cases.
    SelectStandardView(!threeD || makeTwoD ? 5 : 9);
    if (gCurrentView)
        gCurrentView->ZoomToExtents(false, true);
}

// --- Steps ---

int16_t TestManager::DisplayLists() {
    if (!gDrawing)
        return 1;
    int32_t total = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        total += node->entity->IsErased() ? 0 : 1;
    // The previous step's dialog is closed but still allocated, so it is freed before the pointer
    // is overwritten.
    delete mProgress;
    mProgress = new ProgressDialog(1, 0, 0);
    mProgress->RunModal();
    int32_t position = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next, ++position) {
        DrawingEntity* entity = node->entity;
        if (entity->IsErased() || !entity->IsPickable(false))
            continue;
        String label;
        label.Format(u"Calculating Display list id %ld", entity->attributes.entityId);
        mProgress->SetLabel2(label.Text(), 1);
        mProgress->SetFraction(total ? double(position) / total : 1.0);
        entity->RegenGeometry(1, 0, 0);
        entity->UpdateExtents(17);
    }
    mProgress->Close();
    return 1;
}

// Second try for an entity that did not regenerate: its links are detached and it is built again.
// If that fails too, its body is deleted and it is marked for purging. It is not taken out of the
// list here, so the caller's walk can go on to the next node.
bool TestManager::RegenFailed(DrawingEntity* entity) {
    LogPair(u"Regen Failed for: ", entity->GetNameText());
    entity->DetachLinks(false, false);
    if (!entity->Regenerate()) {
        LogPair(u"Corrupt object deleted: ", entity->GetNameText());
        AcisDeleteBody(entity);
        entity->attributes.erased = kErasedPurge;
        return false;
    }
    if (entity->links)
        LogPair(u"Links removed and regen repaired for: ", entity->GetNameText());
    return true;
}

// Marks every entity as dirty, then rebuilds curves, surfaces and solids in three passes and
// whatever is still dirty in a last one. The dirty flag is what carries the remaining work from
// pass to pass.
int16_t TestManager::RegenAll() {
    if (!gDrawing)
        return 1;
    int32_t curves = 0, surfaces = 0, solids = 0, all = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (entity->IsErased())
            continue;
        const int16_t family = FamilyOfKind(entity->Kind());
        // Each comparison adds 0 or 1, so one line counts the families. The totals feed the
        // progress display.
        curves += family == 1, surfaces += family == kSurfaceKind, solids += family == kSolidKind, ++all;
        entity->attributes.dirty = 1;
    }
    delete mProgress;
    mProgress = new ProgressDialog(1, 0, 0);
    mProgress->RunModal();
    mProgress->SetFraction(0.2);
    Log(u"Regening curves");

    struct Pass {
        int16_t family;
        int32_t count;
        const char16_t* prompt;
        const char16_t* label;
        const char16_t* failed;
        double bar;
    };
    const Pass passes[] = {
        {1, curves, u"regening curves", u"Regening curve id %ld, %ld of %ld", u"could not regen curve", 0.2},
        {kSurfaceKind, surfaces, u"regening surfaces", u"Regening surface id %ld, %ld of %ld",
         u"could not regen surface", 0.4},
        {kSolidKind, solids, u"regening solids", u"Regening solid id %ld, %ld of %ld",
         u"could not regen solid", 0.5},
    };
    // The order of the passes array is the order of rebuilding.
    for (const Pass& pass : passes) {
        mProgress->SetFraction(pass.bar);
        ShowPrompt(1, 0, String(pass.prompt));
        int32_t done = 0;
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            if (entity->IsErased() || FamilyOfKind(entity->Kind()) != pass.family)
                continue;
            if (pass.family == kSolidKind && entity->attributes.subtype == 53)
                AcisDeleteBody(entity); // rebuilt from its definition below
            // The flag may have been cleared since the start; such an entity is not rebuilt a
            // second time.
            if (!entity->attributes.dirty)
                continue;
            String label;
            label.Format(pass.label, entity->attributes.entityId, done, pass.count);
            mProgress->SetLabel2(label.Text(), 1);
            // done is raised only after the rebuild, hence the + 1: with four curves the bar goes
            // from 0.25 to 1.0. The cast comes first, as a division of integers would give 0.
            mProgress->SetFraction2(pass.count ? double(done + 1) / pass.count : 1.0);
            if (!entity->Regenerate()) {
                ShowPrompt(1, 0, String(pass.failed));
                RegenFailed(entity);
            }
            // Cleared after a failure as well, so the last pass does not try the same entity
            // again.
            entity->attributes.dirty = 0;
            ++done;
        }
    }
    mProgress->SetFraction(0.6);
    ShowPrompt(1, 0, String(u"regening everything else"));
    int32_t position = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        ++position;
        if (entity->IsErased() || !entity->attributes.dirty)
            continue;
        String label;
        label.Format(u"Regening other id %ld, %ld of %ld", entity->attributes.entityId, position, all);
        mProgress->SetLabel2(label.Text(), 1);
        if (!entity->Regenerate())
            ShowPrompt(1, 0, String(u"could not regen part"));
    }
    // The last pass leaves the flags set, so they are cleared here for the whole list, erased
    // entities included.
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        node->entity->attributes.dirty = 0;
    ShowPrompt(1, 0, String(u"regening complete"));
    mProgress->Close();
    return 1;
}

int16_t TestManager::MakeTwoD() {
    RunModelToSheetTest();
    if (gCurrentView)
        gCurrentView->ViewCommand(1);
    return 1;
}

// --- Exports ---

bool TestManager::OutputFile(const char16_t* extension, bool fromDxfName, DrawingFileName* out) {
    DrawingFileName file = DrawingFileName::FromPath(mCurrent.Text());
    String name;
    if (fromDxfName && sourceWasDxf && mDxfName.Length() > 1) {
        name = mDxfName;
    } else {
        name = file.name;
        const int dot = name.ReverseFind(u'.');
        if (dot >= 0)
            name.Truncate(dot);
    }
    if (extension) {
        name += u".";
        name += extension;
    }
    *out = DrawingFileName::FromNameAndFolder(name.Text(), file.folder.Text());
    return true;
}

// Takes its name from the source file even for a DXF source, as the STEP and SAT exports do.
int16_t TestManager::ExportIges() {
    DrawingFileName file;
    OutputFile(u"igs", false, &file);
    LogPair(u"Exporting IGES FILE: ", file.name);
    if (!ExportIgesFile(file, 2, nullptr)) {
        Log(u"Error writing out iges file");
        return 0;
    }
    return 1;
}

int16_t TestManager::ExportStep() {
    DrawingFileName file;
    OutputFile(u"stp", false, &file);
    LogPair(u"Exporting STEP FILE: ", file.name);
    if (!ExportStepFile(file, 2)) {
        Log(u"Error writing out step file");
        return 0;
    }
    return 1;
}

int16_t TestManager::ExportSat() {
    DrawingFileName file;
    OutputFile(u"sat", false, &file);
    LogPair(u"Exporting SAT FILE: ", file.name);
    std::FILE* stream = OpenDrawingFile(17, kFileModeWrite, file.GetFullPathText().Text(), nullptr);
    if (!stream) {
        Log(u"Error writing out SAT file");
        return 0;
    }
    int32_t count = 0;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next)
        ++count;
    const int16_t written = AcisExportSatFile(stream, 1, 1, 4, 16, 0, 2 * count, 0, 1, 1);
    // The stream is buffered, so a write error such as a full disk may show only on the flush.
    // Both checks must come before the close, because the stream cannot be asked afterwards.
    const bool lost = std::fflush(stream) != 0 || std::ferror(stream) != 0;
    CloseDrawingFile(stream, 17);
    if (!written || lost) {
        Log(u"Error writing out SAT file");
        return 0;
    }
    return 1;
}

// Puts a faceted mesh in the place of each solid and surface, with the same properties and layer.
// The change stays in the drawing after the export.
void TestManager::ReplaceBodiesByMeshes() {
    if (!gDrawing)
        return;
    // Collected first, because AddEntity changes the list that would otherwise be walked at the
    // same time.
    std::vector<DrawingEntity*> bodies;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        const int kind = node->entity->Kind();
        if (!node->entity->IsErased() && (kind == kSolidKind || kind == kSurfaceKind))
            bodies.push_back(node->entity);
    }
    for (DrawingEntity* entity : bodies) {
        FacetSettings settings;
        int16_t overrideFlag = 0;
        GetFacetSettings(entity, settings, &overrideFlag);
        const double parameters[5] = {settings.gridAspectRatio, settings.surfaceTolerance,
                                      settings.normalTolerance, settings.maxEdgeLength, settings.triangulate};
        MeshEntity* mesh = nullptr;
        // A body that yields no mesh is left as it is, so nothing disappears from the drawing.
        if (!FacetEntityWithParameters(entity, parameters) || !MakeMeshFromFacets(entity, &mesh) || !mesh)
            continue;
        CopyEntityProperties(entity, mesh);
        mesh->SetLayer(entity->GetLayer());
        gDrawing->AddEntity(mesh);
        // Marked as erased only now that the mesh is in the drawing and has taken its properties.
        entity->attributes.erased = kErasedUndoable;
    }
}

// Both forms write with the same options; they differ only in whether the bodies are first
// replaced by meshes.
int16_t TestManager::ExportDxf(bool withSat) {
    if (!withSat)
        ReplaceBodiesByMeshes();
    DrawingFileName file;
    OutputFile(u"dxf", true, &file);
    LogPair(u"Exporting DXF FILE: ", file.name);
    DwgDxfFormat options(nullptr);
    options.exportKind = 1;
    options.exportVersion = 23;
    if (!DXF_Write(file, 0, 2, 1, &options)) {
        Log(u"Error writing out dxf file");
        return 0;
    }
    return 1;
}

int16_t TestManager::ExportDwg() {
    DrawingFileName file;
    OutputFile(u"dwg", true, &file);
    LogPair(u"Exporting DWG FILE: ", file.name);
    // No DWG writer is built: the step says so instead of asking the user at every file.
    Log(u"*** DWG export not available");
    return 0;
}

int16_t TestManager::ExportAi() {
    if (gCurrentView)
        gCurrentView->Zoom(3, 1.0);
    // White lines would vanish on the white page: they are drawn black for the export only.
    std::vector<std::pair<DrawingEntity*, RgbColor>> whites;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        const int kind = entity->Kind();
        // Meshes, solids and surfaces keep their colour; only the other kinds are looked at.
        if (kind == kMeshKind || kind == kSolidKind || kind == kSurfaceKind)
            continue;
        RgbColor colour;
        entity->GetColor(colour);
        // Exact white only: a colour of 254, 255, 255 is left alone.
        if (colour.red == 255 && colour.green == 255 && colour.blue == 255) {
            whites.push_back({entity, colour});
            entity->SetColorRgb(0, 0, 0);
        }
    }
    DrawingFileName file;
    OutputFile(nullptr, true, &file);
    // The opposite of the test in OutputFile for using the DXF name; the two must change together.
    if (!sourceWasDxf || mDxfName.Length() <= 1)
        OutputFile(u"ai", false, &file);
    LogPair(u"Exporting AI FILE: ", file.name);
    const int16_t written = ExportIllustratorFile(file, 2);
    // Comes before the result is looked at, so the colours return after a failed export too. A
    // return added above this loop would leave the lines black.
    for (auto& white : whites)
        white.first->SetColor(white.second);
    if (!written) {
        Log(u"Error writing out ai file");
        return 0;
    }
    // After a make-2D run the sheet is what shows: every layer but the first sheet view's.
    if (makeTwoD && gLayers && gLayers->GetWorkLayer() != kNoLayer) {
        const uint16_t sheet = gLayers->FindLayerByName(String(u"Sheet View 1"), 255, true, kRootLayer);
        if (sheet != kNoLayer) {
            gLayers->SetAllLayersVisible(true, 255, true, kRootLayer);
            gLayers->SetLayerVisible(sheet, false);
        }
    }
    TestView();
    return 1;
}

int16_t TestManager::ExportNative() {
    DrawingFileName file;
    OutputFile(nullptr, true, &file);
    if (!sourceWasDxf || mDxfName.Length() <= 1)
        OutputFile(u"mv2", false, &file);
    LogPair(u"\tWriting MVU FILE: ", file.name);
    if (makeTwoD)
        TestView();
    if (!SaveFileByType(file, NativeFormatIdOfFileName(file), 2)) {
        Log(u"*** Error writing DXF --> MVU file");
        return 0;
    }
    return 1;
}

// --- The log ---

bool TestManager::OpenLog(const String& folder) {
    // Lets go of a stream that is still open before mLog is overwritten.
    CloseLog();
    // The path is built only while it is empty, so it keeps the folder of the first call.
    // RunFolder compares each file with it to leave the log out of the test.
    if (mLogName.IsEmpty()) {
        mLogName = folder;
        if (mLogName.LastChar() != kPathSeparator)
            mLogName += kPathSeparator;
        mLogName += kTestLogName;
    }
    mLog = OpenDrawingFile(kLogFileType, kFileModeWrite, mLogName.Text(), nullptr);
    return mLog != nullptr;
}

// May be called again at any time: the pointer is cleared, and a second call finds nothing to
// close. RunInFolder and the destructor both rely on this.
void TestManager::CloseLog() {
    if (mLog)
        CloseDrawingFile(mLog, kLogFileType);
    mLog = nullptr;
}

void TestManager::Log(const char16_t* text, bool newLine) {
    if (!mLog)
        return;
    if (text && *text)
        std::fputs(TestLogUtf8(String(text)).c_str(), mLog);
    // Null or empty text gives exactly one line break, even when newLine is false, so Log(nullptr)
    // writes a blank line between entries.
    if (newLine || !text || !*text)
        std::fputs("\n", mLog);
    // Flushed after each call, so that the log still names the last file if opening it brings the
    // program down.
    std::fflush(mLog);
}

// Puts the text in quotes so that blanks at its ends can be seen: the label "Testing file: " with
// a.dxf gives Testing file: "a.dxf". A tail follows after one blank.
void TestManager::LogPair(const char16_t* label, const String& text, const char16_t* tail) {
    if (!mLog)
        return;
    String line(label ? label : u"");
    line += u"\"";
    line += text;
    line += u"\"";
    if (tail) {
        line += u" ";
        line += tail;
    }
    Log(line.Text());
}

void TestManager::LogTimestamp(const char16_t* label, const char16_t* tail) {
    // The C locale's names, whatever the user's language.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128] = {};
    const char* saved = std::setlocale(LC_TIME, nullptr);
    // Copied at once, since the next setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string keep = saved ? saved : "C";
    // The locale belongs to the whole process, so the old one must be put back right after
    // strftime.
    std::setlocale(LC_TIME, "C");
    std::strftime(text, sizeof text, "%A %d %B %Y at %I:%M:%S %p", &local);
    std::setlocale(LC_TIME, keep.c_str());
    String stamp;
    stamp.FromUtf8(text);
    LogPair(label ? label : u"Timestamp: ", stamp, tail);
}

void TestManager::LogStart() {
    LogTimestamp(u"log start: ");
}

// Uses a new manager for each call, so no flags or log name carry over from one run to the next.
void RunTestManager() {
    TestManager manager;
    manager.Run();
}
