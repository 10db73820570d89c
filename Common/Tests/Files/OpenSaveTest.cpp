// Open, save and auto save: a drawing saved and opened again, the numbered auto-save files, the
// previous file kept safe when a write fails, read-only files and unknown formats.
#include "Files/OpenSave.h"

#include "../Foundation/TextTestSupport.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingDocument.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FilesFromOutside.h"
#include "Files/InsertDrawing.h"
#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFiles.h"
#include "Platform/SysFolders.h"
#include "Platform/WindowRecord.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An entity whose record cannot be written, as on a full disk.
class UnwritableEntity : public DrawingEntity {
public:
    // The same kind that Add gives its entities, so the list takes this one as an ordinary entity
    // and it differs in its writing alone.
    UnwritableEntity() { attributes.kind = 27; }
    // Puts nothing into the stream and returns a nonzero code, which the save has to take as a
    // failed write.
    int16_t Write(FILE*, int16_t, int) override { return 102; }
};

// Runs each test on a drawing made of the fixture's own members. SetUp points the program's
// globals at them and TearDown puts the former pointers back, so the code under test finds its
// drawing, layers, preferences and window where it does in the program. Boxes and file dialogs are
// answered from a script, and an answer has to be queued before the call that shows the box.
class OpenSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests of one process
        // share the name, so TearDown has to remove the folder or the next test would find old
        // files in it.
        folder = fs::temp_directory_path() / ("opensave-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Taken before the assignments below, which overwrite these globals. The values go in by
        // position, so their order has to match the members of `saved`.
        saved = {gDrawing, gLayers, gAppState, gPrefsManager, gWindowView, gWindows[0]};
        gDrawing = &list;
        gLayers = &layers;
        gAppState = &state;
        gPrefsManager = &prefs;
        gWindowView = &view;
        window.kind = kDrawingWindowKind;
        window.windowNumber = 0;
        gWindows[0] = &window;
        state.currentWindow = 0;
        // Moves base folder 4 below the scratch folder until TearDown passes nullptr.
        SYS_OverrideBaseFolder(4, U16(folder.string() + "/base/").c_str());
        // The backup number is kept outside the fixture and would go on from the previous test.
        // The tests that expect part.bk0 or a.b.bk0 first need it to start again.
        ResetBackupCounter();
    }
    void TearDown() override {
        // Drops answers that a test queued but did not use, so that they cannot answer a box of
        // the next test.
        SYS_EndScriptedAnswers();
        SYS_OverrideBaseFolder(4, nullptr);
        // Done while the globals still point at the fixture, so the entities go before the drawing
        // they belong to is switched away.
        list.Clear(true);
        gDrawing = saved.drawing;
        gLayers = saved.layers;
        gAppState = saved.state;
        gPrefsManager = saved.prefs;
        gWindowView = saved.view;
        gWindows[0] = saved.window;
        // Gives the owner full access back first, because remove_all throws when it cannot delete
        // the contents of a folder that is not writable.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    // Widens each byte to one unit without decoding, so it is right for ASCII text only. Test
    // names and the temporary folder's path have to keep to that.
    static std::u16string U16(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    std::u16string Path(const std::string& name) const { return U16((folder / name).string()); }
    // Reads in binary so that line ends compare exactly. A file that cannot be opened gives an
    // empty string and no error.
    std::string Bytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The list takes the new entity and the tests do not delete it. The returned pointer is for
    // use until the list is cleared.
    DrawingEntity* Add(const char16_t* name) {
        auto* entity = new DrawingEntity;
        entity->attributes.kind = 27;
        entity->attributes.subtype = 3;
        entity->SetName(String(name));
        list.AddEntity(entity);
        return entity;
    }
    // Counts the list's nodes, erased entities included. A test that looks at the drawing after an
    // undo needs to leave those out itself.
    int Count() const {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            ++n;
        return n;
    }
    // Makes the drawing's own file the named one, as after an open.
    void Titled(const std::string& name) {
        // FromPath marks its result as untitled even for a full path, so the mark has to be
        // cleared by hand to stand for a drawing that has its file.
        prefs.currentDrawing = DrawingFileName::FromPath(Path(name).c_str());
        prefs.currentDrawing.untitled = 0;
    }
    // Saves the drawing as it is under the name with Save As.
    void SaveAs(const std::string& name) {
        // Queued before the command, which asks for the name through the file dialog.
        SYS_ScriptFileDialogAnswer(Path(name).c_str(), 1);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // and its later checks may fail as well.
        ASSERT_TRUE(SaveDrawingCommand(1, kSaveAsMode));
    }

    fs::path folder;
    // The globals as they were before the test. SetUp fills this by position, so a new member
    // needs its value at the same place there.
    struct {
        EntityList* drawing;
        LayerTree* layers;
        AppState* state;
        PreferencesManager* prefs;
        ViewRecord* view;
        WindowRecord* window;
    } saved{};
    // These live as long as the test object. They are destroyed after TearDown, when the fixture's
    // globals no longer point at them.
    AppState state;
    EntityList list;
    LayerTree layers{true};
    PreferencesManager prefs;
    ViewRecord view;
    WindowRecord window;
};

TEST_F(OpenSaveTest, SavedDrawingOpensAgainWithItsEntitiesAndName) {
    Add(u"Alpha");
    Add(u"Beta");
    SaveAs("round.mvu");
    EXPECT_TRUE(fs::exists(folder / "round.mvu"));
    EXPECT_EQ(prefs.currentDrawing.untitled, 0);
    EXPECT_TRUE(prefs.currentDrawing.name.EqualsWide(u"round.mvu"));

    // Emptied so that the two entities counted below can have come from the file alone.
    list.Clear(true);
    DrawingFileName file = DrawingFileName::FromPath(Path("round.mvu").c_str());
    ASSERT_EQ(OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 1);
    ASSERT_EQ(Count(), 2);
    EXPECT_TRUE(list.head->entity->GetNameText().EqualsWide(u"Alpha"));
    EXPECT_TRUE(list.head->next->entity->GetNameText().EqualsWide(u"Beta"));
    // The open has to name the window's file too, not just the current drawing in the preferences.
    EXPECT_TRUE(window.file.name.EqualsWide(u"round.mvu"));
}

TEST_F(OpenSaveTest, ADrawingOpenedFromItsFileIsNoLongerUntitled) {
    Add(u"Alpha");
    SaveAs("opened.mvu");
    list.Clear(true);
    // SaveAs has already given the drawing this name. Without the reset the checks after the open
    // would hold even if the open set nothing.
    prefs.currentDrawing = DrawingFileName();
    DrawingFileName file = DrawingFileName::FromPath(Path("opened.mvu").c_str());
    // Makes sure of the starting point: the file record handed over says untitled, so the open
    // itself has to clear the mark.
    ASSERT_EQ(file.untitled, 1);
    ASSERT_EQ(OpenFileByType(file, 1, kOpenNewWindow, 0, 0), 1);
    EXPECT_EQ(prefs.currentDrawing.untitled, 0);
    EXPECT_TRUE(prefs.currentDrawing.name.EqualsWide(u"opened.mvu"));
    // So File > Save writes it again without asking for a name (no file dialog is scripted).
    Add(u"Beta");
    EXPECT_TRUE(SaveDrawingCommand(1, kSaveMode));
}

TEST_F(OpenSaveTest, SaveOverAnExistingFileLeavesNoMovedAsideCopy) {
    Add(u"One");
    SaveAs("over.mvu");
    Add(u"Two");
    ASSERT_TRUE(SaveDrawingCommand(1, kSaveMode));
    // A save over a file may move the old one aside under its name with an A added, here
    // over.mvuA. After a save that worked it must not remain.
    EXPECT_FALSE(fs::exists(folder / "over.mvuA"));
    list.Clear(true);
    DrawingFileName file = DrawingFileName::FromPath(Path("over.mvu").c_str());
    ASSERT_EQ(OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 1);
    // Two entities show that the second save replaced the contents: the first save had written One
    // alone.
    EXPECT_EQ(Count(), 2);
}

TEST_F(OpenSaveTest, SaveSelectionWritesTheSelectionAndWhatIsLinkedToIt) {
    DrawingEntity* maker = Add(u"Maker");
    DrawingEntity* follower = Add(u"Follower");
    Add(u"Other");
    // Links Maker to Follower, and the next line selects Follower alone. The save has to follow
    // the link from the selected entity to reach Maker.
    CreateLink(maker, follower, kLinkFeature, 0, kLinkPlain);
    follower->attributes.selected = 1;
    SYS_ScriptFileDialogAnswer(Path("selection.mvu").c_str(), 1);
    ASSERT_TRUE(SaveDrawingCommand(1, kSaveSelectionMode));
    EXPECT_EQ(maker->attributes.selected, 0);    // the selection is as it was
    EXPECT_EQ(prefs.currentDrawing.untitled, 1); // Save Selection does not rename the drawing

    list.Clear(true);
    DrawingFileName file = DrawingFileName::FromPath(Path("selection.mvu").c_str());
    ASSERT_EQ(OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 1);
    // Follower was selected and Maker came in through the link, which makes two. Other is neither
    // selected nor linked and stays out.
    EXPECT_EQ(Count(), 2);
}

TEST_F(OpenSaveTest, TextDrawingRoundTrips) {
    Add(u"Texted");
    DrawingFileName file = DrawingFileName::FromPath(Path("plain.mvt").c_str());
    // Goes straight to the format's writer, so no file dialog has to be scripted. Format 2 is the
    // text encoding here, and the same number has to be given to the open.
    ASSERT_TRUE(SaveFileByType(file, 2, kSaveAsMode));
    list.Clear(true);
    ASSERT_EQ(OpenFileByType(file, 2, kOpenStartDrawing, 0, 0), 1);
    ASSERT_EQ(Count(), 1);
    EXPECT_TRUE(list.head->entity->GetNameText().EqualsWide(u"Texted"));
}

TEST_F(OpenSaveTest, InsertAddsToTheDrawingAsOneUndoGroupAndAFailedOneLeavesNone) {
    Add(u"Inserted");
    SaveAs("insert.mvu");
    list.Clear(true);
    const String partsName(u"Parts");
    // A layer made after the file was saved, so the file does not hold it. If the insertion
    // replaced the layers, Own would lose its place.
    const uint16_t parts = layers.CreateLayer(&partsName, kRootLayer, false);
    DrawingEntity* own = Add(u"Own");
    own->attributes.layer = parts;
    // The fixture leaves gUndoList alone, so the test puts its own list there. It has to be taken
    // out again before this local goes out of scope.
    UndoList undo;
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;

    DrawingFileName file = DrawingFileName::FromPath(Path("insert.mvu").c_str());
    EXPECT_EQ(OpenFileByType(file, 1, kOpenIntoCurrent, 0, 0), 1);
    EXPECT_EQ(Count(), 2);
    // The insertion counts as one step, so a single undo can take it back.
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(own->attributes.layer, parts); // the drawing's layers are kept

    // Readable text followed by 40 bytes of 0xFF, so the file exists and can be read from but is
    // no usable drawing.
    std::ofstream(folder / "broken.mvu", std::ios::binary) << "TRAX-PRO" << std::string(40, '\xff');
    DrawingFileName broken = DrawingFileName::FromPath(Path("broken.mvu").c_str());
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(OpenFileByType(broken, 1, kOpenIntoCurrent, 0, 0), 0);
    EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
    // Both counts are those from before the broken file: no entity was added, and the failed
    // insertion left no undo group behind.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(undo.CountGroups(), 1);
    gUndoList = savedUndo;
}

TEST_F(OpenSaveTest, FileInsertAsksForTheDrawingOfferingTheLastOneAndRemembersWhatWentIn) {
    Add(u"Inserted");
    SaveAs("insert.mvu");
    list.Clear(true);
    Add(u"Own");
    UndoList undo;
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;
    // Counts what is not erased. An undone insertion may leave its entity in the list marked as
    // erased, and Count would still include it.
    auto shown = [&] {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            n += node->entity->IsErased() ? 0 : 1;
        return n;
    };
    prefs.lastInsertion = DrawingFileName::FromPath(Path("earlier.mvu").c_str());

    // A null path stands for a cancelled dialog.
    SYS_ScriptFileDialogAnswer(nullptr, 1);
    InsertDrawingFile(prefs.lastInsertion, prefs.lastInsertionOptions);
    EXPECT_TRUE(SYS_LastScriptedFileDialog().open);
    // The dialog offers the last inserted file without its extension: earlier.mvu is shown as
    // earlier.
    EXPECT_TRUE(SYS_LastScriptedFileDialog().name.EqualsWide(u"earlier"));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(undo.CountGroups(), 0);
    // A cancelled dialog must not change the remembered file, or the next insertion would offer
    // something that never went in.
    EXPECT_TRUE(prefs.lastInsertion.name.EqualsWide(u"earlier.mvu"));

    SYS_ScriptFileDialogAnswer(Path("insert.mvu").c_str(), 1);
    InsertDrawingFile(prefs.lastInsertion, prefs.lastInsertionOptions);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_TRUE(prefs.lastInsertion.name.EqualsWide(u"insert.mvu"));
    EXPECT_TRUE(prefs.lastInsertion.GetFullPathText().EqualsWide(Path("insert.mvu").c_str()));

    // Takes back the one group of the insertion. Two entities were shown, and Own alone is left.
    undo.Undo(1, 0);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(list.head->entity->GetNameText().EqualsWide(u"Own"));
    gUndoList = savedUndo;
}

// A file that is no drawing, or only part of one, is refused with its reason under its name, and the
// empty drawing it would have been read into keeps its layers, its name and its unchanged state.
TEST_F(OpenSaveTest, AFailedOpenSaysWhyAndLeavesTheDrawingAsItWas) {
    // The test compares messages with entries of the string table, so it needs the program's real
    // resources in place of the fixture's bare setup.
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    for (const char16_t* name : {u"One", u"Two", u"Three", u"Four"})
        Add(name);
    SaveAs("whole.mvu");
    // The damaged files below are cut from these bytes, so they start like a proper drawing and
    // fail for what is missing.
    const std::string whole = Bytes(folder / "whole.mvu");
    std::ofstream(folder / "notes.mvu", std::ios::binary) << "Shopping list\r\nmilk\r\n";
    std::ofstream(folder / "empty.mvu", std::ios::binary);
    std::ofstream(folder / "header.mvu", std::ios::binary) << whole.substr(0, 24);
    std::ofstream(folder / "half.mvu", std::ios::binary) << whole.substr(0, whole.size() / 2);
    list.Clear(true);
    prefs.currentDrawing = DrawingFileName();
    // The preferences and the window get the same recognisable name, so an open that renames the
    // drawing before it fails shows up below.
    prefs.currentDrawing.name = u"Untitled 1";
    window.file = prefs.currentDrawing;
    // A layer that the saved file does not hold. If a failed open replaced the layers it would be
    // gone from the names compared below.
    const String ownLayer(u"Mine");
    layers.CreateLayer(&ownLayer, kRootLayer, false);
    // Joins the names in id order with a semicolon after each, so one comparison catches a layer
    // that was added, removed, renamed or moved to another id.
    auto layerNames = [this] {
        std::string names;
        String name;
        for (size_t id = 0; id < layers.layerItems.size(); ++id)
            names += Narrow(layers.GetLayerName(static_cast<uint16_t>(id), name)) + ";";
        return names;
    };
    const std::string layersBefore = layerNames();

    struct Case {
        const char* name;
        uint32_t reason;
        bool named; // the text names the file
    };
    // Each damage has its expected reason. Text that is no drawing and an empty file are told
    // apart. The first 24 bytes and the first half give the same reason, but the file's name is
    // expected just for the former.
    for (Case c : {Case{"notes.mvu", 4800, true}, Case{"empty.mvu", 4799, true},
                   Case{"header.mvu", 3766, true}, Case{"half.mvu", 3766, false}}) {
        // Cleared in each round, so a mark left by one case cannot be taken for the doing of the
        // next.
        state.modified = 0;
        window.modified = 0;
        DrawingFileName file = DrawingFileName::FromPath(Path(c.name).c_str());
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 0) << c.name;
        const String shown = SYS_LastScriptedBox().text;
        EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(3765).GetString()) << c.name;
        // rfind with position 0 tests for a prefix: the message has to begin with the reason, and
        // more text may follow it.
        EXPECT_EQ(Narrow(shown).rfind(Narrow(StringRef(c.reason).GetString()), 0), 0u) << Narrow(shown);
        if (c.named) {
            EXPECT_GE(shown.FindText(Path(c.name).c_str()), 0) << Narrow(shown);
        }
        EXPECT_EQ(Count(), 0) << c.name;
        EXPECT_EQ(layerNames(), layersBefore) << c.name;
        EXPECT_EQ(state.modified, 0) << c.name;
        EXPECT_EQ(window.modified, 0) << c.name;
        EXPECT_TRUE(prefs.currentDrawing.name.EqualsWide(u"Untitled 1")) << c.name;
    }
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

TEST_F(OpenSaveTest, RevertReadsTheFileAgainAfterConfirmation) {
    Add(u"Saved");
    SaveAs("revert.mvu");
    Add(u"Unsaved");
    // A copy, so both calls get the same file whatever the revert does to prefs.currentDrawing.
    DrawingFileName file = prefs.currentDrawing;

    SYS_ScriptBoxAnswer(SysButtonNo);
    RevertDrawing(file);
    // After No the unsaved entity is still there: Saved and Unsaved make two.
    EXPECT_EQ(Count(), 2);

    SYS_ScriptBoxAnswer(SysButtonYes);
    RevertDrawing(file);
    ASSERT_EQ(Count(), 1);
    EXPECT_TRUE(list.head->entity->GetNameText().EqualsWide(u"Saved"));
}

TEST_F(OpenSaveTest, AutoSavesCycleThroughTheNumberedFiles) {
    // With three files the numbers run 0, 1, 2 and then start at 0 again.
    prefs.fileGroup->MaxTmpFiles = 3;
    // The files' sizes tell their contents apart only without a preview: that is a capture of the screen,
    // whose picture (and so its packed size) has nothing to do with the drawing.
    prefs.fileGroup->PreviewImage = 0;
    Titled("part.mvu");
    Add(u"First");
    // Fills bk0, bk1 and bk2 with the same single entity. The save after Second is added is the
    // fourth and wraps round to bk0.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SaveDrawingCommand(1, kAutoSaveMode)) << i;
    Add(u"Second");
    ASSERT_TRUE(SaveDrawingCommand(1, kAutoSaveMode));

    String backupFolder;
    ASSERT_TRUE(GetInstallFolder(11, backupFolder));
    const fs::path backups = Narrow(backupFolder);
    for (const char* name : {"part.bk0.mv2", "part.bk1.mv2", "part.bk2.mv2"})
        EXPECT_TRUE(fs::exists(backups / name)) << name;
    // The limit of three holds, so no fourth file appears. The overwritten bk0 must not leave a
    // moved-aside copy either.
    EXPECT_FALSE(fs::exists(backups / "part.bk3.mv2"));
    EXPECT_FALSE(fs::exists(backups / "part.bk0.mv2A"));
    // The fourth save went to part.bk0 again: it holds both entities, part.bk1 only the first.
    EXPECT_GT(fs::file_size(backups / "part.bk0.mv2"), fs::file_size(backups / "part.bk1.mv2"));
    // The drawing keeps its own name: an auto save is no Save As.
    EXPECT_TRUE(prefs.currentDrawing.name.EqualsWide(u"part.mvu"));
}

TEST_F(OpenSaveTest, BackupNamesKeepDrawingsApart) {
    DrawingFileName out;
    MakeBackupFileName(DrawingFileName::FromPath(u"/d/a.b.mvu"), out);
    // Just the last extension is replaced, so a.b.mvu keeps its inner dot. Cutting at the first
    // dot would give a.b.mvu and a.c.mvu the same base name.
    EXPECT_EQ(Narrow(out.name), "a.b.bk0.mv2");
    MakeBackupFileName(DrawingFileName::FromPath(u"/d/a.c.mvu"), out);
    // The number goes on to 1 although this is another drawing: one counter serves them all.
    EXPECT_EQ(Narrow(out.name), "a.c.bk1.mv2");
    String backups;
    GetInstallFolder(11, backups);
    // The backup goes to install folder 11 and not to /d, where the drawing is.
    EXPECT_EQ(Narrow(out.folder), Narrow(backups));

    // Two drawings of one name from two folders, open together.
    WindowRecord other;
    other.kind = kDrawingWindowKind;
    other.windowNumber = 1;
    other.file = DrawingFileName::FromPath(u"/x/part.mvu");
    other.file.untitled = 0;
    // Points at a local, so the slot has to be cleared again before the test ends.
    gWindows[1] = &other;
    DrawingFileName first, second;
    // Reset before each name, so both get the same number. A difference between the names can then
    // come from the drawings alone.
    ResetBackupCounter();
    MakeBackupFileName(DrawingFileName::FromPath(u"/y/part.mvu"), first);
    ResetBackupCounter();
    MakeBackupFileName(other.file, second);
    EXPECT_FALSE(first.name.Equals(second.name));

    // Two untitled drawings open together; each auto saves while its window is the current one.
    other.file = DrawingFileName();
    window.file = DrawingFileName();
    ResetBackupCounter();
    MakeBackupFileName(window.file, first);
    // Untitled drawings have no path to tell them apart, so the name depends on which window is
    // current.
    state.currentWindow = 1;
    ResetBackupCounter();
    MakeBackupFileName(other.file, second);
    state.currentWindow = 0;
    EXPECT_FALSE(first.name.Equals(second.name));
    // Alone, an untitled drawing keeps the plain name.
    gWindows[1] = nullptr;
    DrawingFileName alone;
    ResetBackupCounter();
    MakeBackupFileName(window.file, alone);
    // Find gives -1 when there is no hyphen. With no second drawing open, nothing needs to be
    // added to tell the name apart.
    EXPECT_EQ(alone.name.Find(u'-'), -1);
}

TEST_F(OpenSaveTest, FailedWritePutsThePreviousFileBack) {
    Add(u"Good");
    SaveAs("keep.mvu");
    const std::string before = Bytes(folder / "keep.mvu");

    // Comes after Good in the list, so the save fails when it reaches this entity and not on an
    // empty drawing.
    list.AddEntity(new UnwritableEntity);
    SYS_ScriptBoxAnswer(SysButtonOk); // the failure's warning
    SYS_ScriptBoxAnswer(SysButtonOk); // the last error's text
    EXPECT_FALSE(SaveDrawingCommand(1, kSaveMode));
    EXPECT_EQ(Bytes(folder / "keep.mvu"), before);
    EXPECT_FALSE(fs::exists(folder / "keep.mvuA"));
    EXPECT_EQ(state.errorCode, 0); // reported and cleared
}

// A value the reader would refuse stops the save, in both encodings, and the drawing's file stays as it
// was: the next open still finds it.
TEST_F(OpenSaveTest, ValueTheReaderRefusesStopsTheSaveAndKeepsThePreviousFile) {
    for (const int16_t format : {int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(format);
        list.Clear(true);
        Add(u"Good");
        const std::string name = format == 2 ? "keep.mvt" : "keep.mvu";
        DrawingFileName file = DrawingFileName::FromPath(Path(name).c_str());
        ASSERT_TRUE(SaveFileByType(file, format, kSaveAsMode));
        const std::string before = Bytes(folder / name);
        // A finite double, so it is refused for its size and not for being infinite or not a
        // number.
        const Vec3 far{1, 2, 1e300};
        Add(u"Far")->SetPoints(&far, 1);
        // Enough answers for the boxes the failed save may show. The rest have to be dropped
        // before the open below, or they would answer its questions.
        for (int i = 0; i < 3; ++i)
            SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(SaveFileByType(file, format, kSaveMode));
        SYS_EndScriptedAnswers();
        EXPECT_EQ(Bytes(folder / name), before);
        EXPECT_FALSE(fs::exists(folder / (name + "A")));
        list.Clear(true);
        ASSERT_EQ(OpenFileByType(file, format, kOpenStartDrawing, 0, 0), 1);
        // One entity: the file still holds Good from the first save, without Far.
        EXPECT_EQ(Count(), 1);
    }
}

// An entity that looks at the drawing's file while its record is written, as a save killed at that moment
// would leave it.
class WatchingEntity : public DrawingEntity {
public:
    explicit WatchingEntity(std::function<void()> watch) : watch_(std::move(watch)) { attributes.kind = 27; }
    // Calls the watcher before its own record is written, then writes as a plain entity and hands
    // on that result. The save therefore succeeds and the record can be read back.
    int16_t Write(FILE* stream, int16_t type, int version) override {
        watch_();
        return DrawingEntity::Write(stream, type, version);
    }

private:
    std::function<void()> watch_;
};

// While a save writes, the drawing's name holds the whole previous file, in both encodings: a save
// stopped at that moment loses nothing. Afterwards the name holds the new drawing and nothing is left
// beside it.
TEST_F(OpenSaveTest, WhileASaveWritesTheNameHoldsThePreviousFileWhole) {
    for (const int16_t format : {int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(format);
        list.Clear(true);
        Add(u"Old");
        const std::string name = format == 2 ? "whole.mvt" : "whole.mvu";
        DrawingFileName file = DrawingFileName::FromPath(Path(name).c_str());
        ASSERT_TRUE(SaveFileByType(file, format, kSaveAsMode));
        const std::string before = Bytes(folder / name);
        int watched = 0;
        // The watcher refers to locals of this round, so its entity has to leave the list before
        // the round ends. The clear further down sees to that.
        list.AddEntity(new WatchingEntity([&] {
            ++watched;
            EXPECT_EQ(Bytes(folder / name), before);
        }));
        ASSERT_TRUE(SaveFileByType(file, format, kSaveMode));
        // Shows that the check inside the watcher did run, and once only. Without this the test
        // would pass if the entity were never written.
        EXPECT_EQ(watched, 1);
        EXPECT_NE(Bytes(folder / name), before);
        // The file written before the rename carries a dot in front and .saving behind:
        // .whole.mvu.saving for whole.mvu. The rename has to leave nothing under that name.
        EXPECT_FALSE(fs::exists(folder / ("." + name + ".saving")));
        EXPECT_FALSE(fs::exists(folder / (name + "A")));
        list.Clear(true);
        ASSERT_EQ(OpenFileByType(file, format, kOpenStartDrawing, 0, 0), 1);
        EXPECT_EQ(Count(), 2);
        fs::remove(folder / name);
    }
}

// A save that fails says why after its own words, in both encodings, and keeps the previous file: a full
// disk (the file written before the rename is the system's full device) and a folder that is missing.
TEST_F(OpenSaveTest, AFailedSaveSaysWhy) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    struct Case {
        int16_t format;
        const char* name;
        bool full; // else the folder is missing
        uint32_t reason;
    };
    for (Case c : {Case{1, "full.mvu", true, 794}, Case{2, "full.mvt", true, 794},
                   Case{1, "gone/x.mvu", false, 5943}, Case{2, "gone/x.mvt", false, 5943}}) {
        SCOPED_TRACE(c.name);
        list.Clear(true);
        Add(u"Kept");
        DrawingFileName file = DrawingFileName::FromPath(Path(c.name).c_str());
        std::string before;
        if (c.full) {
            ASSERT_TRUE(SaveFileByType(file, c.format, kSaveAsMode));
            before = Bytes(folder / c.name);
            // Made after the first save, which has to succeed. Opening the temporary name now
            // leads to /dev/full, where writes fail for lack of space as on a full disk.
            fs::create_symlink("/dev/full", folder / ("." + std::string(c.name) + ".saving"));
        }
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(SaveFileByType(file, c.format, kSaveMode));
        const std::string shown = Narrow(SYS_LastScriptedBox().text);
        // The text format has fixed words for its failure, while the native one takes them from
        // the string table.
        const std::string first =
            c.format == 2 ? "Could Not Save ASCII File" : Narrow(StringRef(3758).GetString());
        // An exact comparison: the failure's words, a dash and the reason, together in one box.
        EXPECT_EQ(shown, first + " - " + Narrow(StringRef(c.reason).GetString()));
        EXPECT_EQ(state.errorCode, 0);
        if (c.full) {
            EXPECT_EQ(Bytes(folder / c.name), before);
            fs::remove(folder / c.name);
        }
        // The case name may hold a folder, so the dot has to go before the last part: gone/x.mvu
        // gives gone/.x.mvu.saving. The check follows links, so a link to /dev/full left behind
        // would be found too.
        const fs::path written(folder / c.name);
        EXPECT_FALSE(fs::exists(written.parent_path() / ("." + written.filename().string() + ".saving")));
    }
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

// A drawing that cannot be read, or is gone, with the copy of its previous version that a save moved
// aside beside it: the open says so and offers the copy. Yes opens the copy under the drawing's own name,
// modified; No opens nothing.
TEST_F(OpenSaveTest, ADamagedDrawingOffersTheCopyBesideIt) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    for (const char16_t* name : {u"One", u"Two", u"Three"})
        Add(name);
    SaveAs("hurt.mvu");
    const std::string whole = Bytes(folder / "hurt.mvu");
    // Placed by hand with the whole drawing in it, as a save that moved the file aside would leave
    // it.
    std::ofstream(folder / "hurt.mvuA", std::ios::binary) << whole;
    struct Case {
        const char* what;
        bool missing;
        SysBoxButton answer;
    };
    // The missing case removes the drawing, while the half cases write it anew.
    for (Case c : {Case{"half, No", false, SysButtonNo}, Case{"half, Yes", false, SysButtonYes},
                   Case{"missing, Yes", true, SysButtonYes}}) {
        SCOPED_TRACE(c.what);
        if (c.missing)
            fs::remove(folder / "hurt.mvu");
        else
            std::ofstream(folder / "hurt.mvu", std::ios::binary) << whole.substr(0, whole.size() / 2);
        list.Clear(true);
        prefs.currentDrawing = DrawingFileName();
        state.modified = 0;
        DrawingFileName file = DrawingFileName::FromPath(Path("hurt.mvu").c_str());
        // The order matters: the first answer closes the message on the failed open, the second
        // answers the offer of the copy.
        SYS_ScriptBoxAnswer(SysButtonOk); // why the drawing does not open
        SYS_ScriptBoxAnswer(c.answer);
        const int16_t opened = OpenFileByType(file, 1, kOpenStartDrawing, 0, 0);
        // The last box shown is the offer, so its text has to name the copy.
        const String asked = SYS_LastScriptedBox().text;
        EXPECT_GE(asked.FindText(Path("hurt.mvuA").c_str()), 0) << Narrow(asked);
        EXPECT_GE(asked.FindText(StringRef(5945).GetString().Text()), 0) << Narrow(asked);
        if (c.answer == SysButtonNo) {
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(Count(), 0);
            continue;
        }
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(Count(), 3);
        EXPECT_TRUE(prefs.currentDrawing.name.EqualsWide(u"hurt.mvu"));
        // What is open came from the copy and is not what the drawing's own file holds, so it
        // counts as unsaved.
        EXPECT_EQ(state.modified, 1);
        // Opening the copy leaves it on disk with the same bytes, so it is still there until the
        // drawing has been saved.
        EXPECT_EQ(Bytes(folder / "hurt.mvuA"), whole);
    }
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

TEST_F(OpenSaveTest, OlderMovedAsideCopyIsReplacedOnlyWhenAllowed) {
    // Plain words will do as contents, since the function moves the file and is not asked to read
    // a drawing.
    std::ofstream(folder / "a.mvu") << "new";
    std::ofstream(folder / "a.mvuA") << "older";
    DrawingFileName file = DrawingFileName::FromPath(Path("a.mvu").c_str());
    String aside;

    SYS_ScriptBoxAnswer(SysButtonNo);
    // No protects the older copy but does not stop the move: the call still succeeds and takes the
    // next letter, a.mvuB.
    ASSERT_TRUE(MoveAsideExistingFile(file, file.GetFullPathText(), aside));
    EXPECT_EQ(Bytes(folder / "a.mvuA"), "older");
    EXPECT_EQ(Bytes(folder / "a.mvuB"), "new");

    // The first move took a.mvu away, so it has to be made again for the second.
    std::ofstream(folder / "a.mvu") << "newer";
    SYS_ScriptBoxAnswer(SysButtonYes);
    ASSERT_TRUE(MoveAsideExistingFile(file, file.GetFullPathText(), aside));
    // Yes lets the older copy be replaced, so a.mvuA now holds the file just moved.
    EXPECT_EQ(Bytes(folder / "a.mvuA"), "newer");
    EXPECT_FALSE(fs::exists(folder / "a.mvu"));
}

TEST_F(OpenSaveTest, ReadOnlyFileAsksBeforeWritingAndNoChangesNothing) {
    Add(u"Kept");
    SaveAs("ro.mvu");
    const std::string before = Bytes(folder / "ro.mvu");
    ASSERT_TRUE(SYS_SetFileReadOnly(Path("ro.mvu").c_str(), true));
    Add(u"Added");

    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_FALSE(SaveDrawingCommand(1, kSaveMode));
    EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
    EXPECT_EQ(Bytes(folder / "ro.mvu"), before);
    // Set by SYS_FileExists below. After No the file has to be still read-only, as well as
    // unchanged in its bytes.
    bool readOnly = false;
    EXPECT_TRUE(SYS_FileExists(Path("ro.mvu").c_str(), &readOnly));
    EXPECT_TRUE(readOnly);

    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_TRUE(SaveDrawingCommand(1, kSaveMode));
    // Yes writes in spite of the mark, and Added makes the bytes differ.
    EXPECT_NE(Bytes(folder / "ro.mvu"), before);
}

TEST_F(OpenSaveTest, OpeningAReadOnlyFileAsksAndNoLeavesTheDrawing) {
    Add(u"Saved");
    SaveAs("open-ro.mvu");
    ASSERT_TRUE(SYS_SetFileReadOnly(Path("open-ro.mvu").c_str(), true));
    list.Clear(true);

    DrawingFileName file = DrawingFileName::FromPath(Path("open-ro.mvu").c_str());
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_EQ(OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 0);
    EXPECT_EQ(Count(), 0);

    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 1);
    EXPECT_EQ(Count(), 1);
    // Yes opens the drawing but does not clear its mark: the file record still says read-only.
    EXPECT_EQ(file.readOnly, 1);
}

TEST_F(OpenSaveTest, ClosingAModifiedDrawingAsksAndCancelKeepsIt) {
    // The drawing's objects as a drawing window holds them: the close deletes them.
    UndoList* savedUndo = gUndoList;
    EntityList* savedNamedViews = gNamedViews;
    CoordSystem* savedCoordSystem = gCurrentCoordSystem;
    // Made with new because CloseDrawing deletes the drawing's objects. The fixture's members are
    // not on the heap and must not be handed to it.
    auto* owned = new EntityList;
    gDrawing = owned;
    gLayers = new LayerTree(true);
    gUndoList = new UndoList;
    gNamedViews = nullptr;
    gCurrentCoordSystem = nullptr;
    auto* unsaved = new DrawingEntity;
    unsaved->attributes.kind = 27;
    owned->AddEntity(unsaved);
    // The close asks because of this mark.
    state.modified = 1;

    SYS_ScriptBoxAnswer(SysButtonCancel);
    EXPECT_FALSE(CloseDrawing());
    // Cancel must leave the very same object in place, not a new or emptied one.
    EXPECT_EQ(gDrawing, owned);
    EXPECT_EQ(state.modified, 1);

    SYS_ScriptBoxAnswer(SysButtonNo); // closed without saving
    EXPECT_TRUE(CloseDrawing());
    EXPECT_EQ(gDrawing, nullptr);
    EXPECT_EQ(gLayers, nullptr);
    EXPECT_EQ(gUndoList, nullptr);
    EXPECT_EQ(state.modified, 0);
    // The close has set these globals to null. The fixture's teardown does not cover the undo
    // list, the named views and the coordinate system, so they are put back here.
    gDrawing = &list;
    gLayers = &layers;
    gUndoList = savedUndo;
    gNamedViews = savedNamedViews;
    gCurrentCoordSystem = savedCoordSystem;
}

TEST_F(OpenSaveTest, MissingNativeFileIsReportedAndTheDrawingKept) {
    Add(u"Open");
    DrawingFileName file = DrawingFileName::FromPath(Path("missing.mvu").c_str());
    // A single answer is enough: no moved-aside copy lies beside the missing file, so none is
    // offered.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(OpenFileByType(file, 1, kOpenIntoCurrent, 0, 0), 0);
    EXPECT_EQ(Count(), 1);
}

TEST_F(OpenSaveTest, UnknownFormatsAndMissingTranslatorsFail) {
    std::ofstream(folder / "thing.xyz") << "data";
    DrawingFileName file = DrawingFileName::FromPath(Path("thing.xyz").c_str());
    struct Case {
        int16_t id;
        bool open;
    };
    for (Case c :
         {Case{11, true}, Case{99, true}, Case{6, true}, Case{11, false}, Case{99, false}, Case{8, false}}) {
        SYS_ScriptBoxAnswer(SysButtonOk);
        // The open returns a number and the save a bool, so the open's result is turned into a
        // bool for one common check.
        const bool done = c.open ? OpenFileByType(file, c.id, kOpenIntoCurrent, 0, 0) != 0
                                 : SaveFileByType(file, c.id, kExportAllMode);
        EXPECT_FALSE(done) << c.id << (c.open ? " open" : " save");
        EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
    }
    // The saves were aimed at a file that exists. Their failure must not have emptied or replaced
    // it.
    EXPECT_EQ(Bytes(folder / "thing.xyz"), "data");
}

TEST_F(OpenSaveTest, ExportScopeSelectsWhatIsExportedAndRestoresTheSelection) {
    DrawingEntity* a = Add(u"A");
    DrawingEntity* b = Add(u"B");
    a->attributes.selected = 1;
    // True starts the export and selects everything. The matching call with false brings back the
    // selection from before, so the two belong together.
    ExportScope(kExportAllMode, true);
    EXPECT_EQ(b->attributes.selected, 1);
    ExportScope(kExportAllMode, false);
    EXPECT_EQ(a->attributes.selected, 1);
    EXPECT_EQ(b->attributes.selected, 0);
}

TEST_F(OpenSaveTest, FilesFromOutsideOpenByTheirFormatAndMissingOnesAreIgnored) {
    Add(u"Dropped");
    SaveAs("drop.mv2");
    list.Clear(true);
    Add(u"Open");

    OpenFileFromPath(Path("nothing-here.mv2").c_str(), 1, 0); // no box: a scripted one would be needed
    EXPECT_EQ(Count(), 1);

    OpenFileFromPath(Path("drop.mv2").c_str(), 1, 0);
    ASSERT_EQ(Count(), 2);
    // The file went into the open drawing, so its entity follows Open in the list.
    EXPECT_TRUE(list.head->next->entity->GetNameText().EqualsWide(u"Dropped"));

    std::ofstream(folder / "part.dwg") << "not read";
    SYS_ScriptBoxAnswer(SysButtonOk);
    DrawingFileName dwg = DrawingFileName::FromPath(Path("part.dwg").c_str());
    // The format is recognised by the extension but cannot be opened, so the call returns 0 after
    // a box and the drawing keeps its two entities.
    EXPECT_EQ(OpenFileFromOutside(dwg, 1, 0), 0);
    EXPECT_EQ(Count(), 2);
}

// A drawing named on the command line or dropped on the frame opens as File > Open opens it: its
// entities stay on their layers.
TEST_F(OpenSaveTest, DrawingsFromOutsideKeepTheirLayers) {
    const String parts(u"Parts");
    Add(u"On parts")->attributes.layer = layers.CreateLayer(&parts, kRootLayer, false);
    SaveAs("layered.mvu");
    // Both ways open the same file, so a difference between them shows in the trace.
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "from outside" : "File > Open");
        list.Clear(true);
        DrawingFileName file = DrawingFileName::FromPath(Path("layered.mvu").c_str());
        ASSERT_EQ(
            outside ? OpenFileFromOutside(file, 0, 0) : OpenFileByType(file, 1, kOpenStartDrawing, 0, 0), 1);
        ASSERT_EQ(Count(), 1);
        String name;
        // Compared by name and not by id, since a layer's id may differ after the file has been
        // read.
        EXPECT_TRUE(layers.GetLayerName(list.head->entity->attributes.layer, name).EqualsWide(u"Parts"));
    }
}

} // namespace
