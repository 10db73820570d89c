// Dialog description files: a dialog writes its description switched off, asks before replacing it,
// and applies a switched-on file when it opens: client size, texts and rectangles that may be
// expressions of the client width; entries that cannot be read are reported and skipped.
#include "UserIo/DialogDescription.h"
#include "../../Foundation/TextTestSupport.h"
#include "Foundation/IniStore.h"
#include "Foundation/String.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// Writes, reads and applies dialog description files for a small dialog with four controls. The
// fixture points the base folder at a temporary directory, so a test can put a description where
// the dialog looks for it, or read back what the dialog wrote. Writing goes from the dialog to the
// file, one section per control; reading happens when the dialog opens or when a test runs the
// reader itself. Message boxes and menus are answered by scripted replies, which have to be set
// before the call that shows them. The last test covers the table that maps control ids to names.
constexpr int32_t kEditId = 101;

// A label, an edit box and OK and Cancel, in a modeless dialog whose section is "DescTest".
class SampleDialog : public DialogBase {
public:
    // The base constructor runs first, so mWindow exists when the controls are created on it. The
    // order of the Add calls fixes the section numbers: the label becomes c1, the edit box c2, OK
    // c3 and Cancel c4.
    SampleDialog()
        : DialogBase(nullptr, u"Sample", IntRect{100, 100, 420, 260}, kDialogNoOwner, 0, u"DescTest") {
        Add(kKindLabel, -1, SYS_CreateStatic(mWindow, -1, IntRect{10, 10, 80, 30}, u"Width", 0));
        Add(kKindEdit, kEditId, SYS_CreateEdit(mWindow, kEditId, IntRect{90, 10, 200, 34}, u"12.5", 0));
        Add(kKindPushButton, kIdOk,
            SYS_CreatePushButton(mWindow, kIdOk, IntRect{10, 100, 100, 130}, u"OK", 0, nullptr));
        Add(kKindPushButton, kIdCancel,
            SYS_CreatePushButton(mWindow, kIdCancel, IntRect{110, 100, 200, 130}, u"Cancel", 0, nullptr));
    }
    // The id must belong to a control of this dialog, as the result of FindControl is used
    // unchecked.
    IntRect RectOf(int32_t id) {
        IntRect rect;
        FindControl(id)->GetRect(&rect, 1);
        return rect;
    }
    String TextOf(int32_t id) {
        String text;
        FindControl(id)->GetText(text);
        return text;
    }

private:
    // A separate void function, because ASSERT cannot be used directly in a constructor. A failure
    // ends this call, and the constructor carries on with the next control.
    void Add(int16_t kind, int32_t id, SysWindow* window) {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(AddControl(new DialogControl(this, kind, id, 0, window)));
    }
};

class DialogDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Dialogs")));
        SYS_OverrideBaseFolder(0, (root.path() + QStringLiteral("/")).toStdU16String().c_str());
        // The file name is the dialog's section name, DescTest, followed by _Dump.ini.
        path = (root.path() + QStringLiteral("/Dialogs/DescTest_Dump.ini")).toStdU16String();
    }
    void TearDown() override {
        // Drops replies that a test left unused, so that they cannot answer a box in the next one.
        SYS_EndScriptedAnswers();
        SYS_OverrideBaseFolder(0, nullptr);
        QApplication::processEvents();
    }
    // The file is closed when the QFile goes out of scope, so the text is on disk before a dialog
    // reads it.
    void WriteFile(const char* text) {
        QFile file(QString::fromStdU16String(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    std::string Value(const char16_t* section, const char16_t* key) {
        IniStore store(path.c_str(), 0);
        // The default text makes an absent key distinguishable from an empty value.
        return Narrow(store.GetValue(section, key, u"<missing>"));
    }

    QTemporaryDir root;
    std::u16string path;
};

TEST_F(DialogDescriptionTest, AWrittenDescriptionListsEveryControlAndIsSwitchedOff) {
    SampleDialog dialog;
    String name;
    ASSERT_TRUE(DescriptionFileName(dialog, name));
    EXPECT_EQ(Narrow(name), Narrow(String(path.c_str())));
    ASSERT_EQ(dialog.WriteDescription(), 1);

    EXPECT_EQ(Value(u"Dialog", u"UName"), "DescTest");
    EXPECT_EQ(Value(u"Dialog", u"IgnoreThisDlg"), "TRUE");
    // The client size follows from the constructor's rectangle: 420-100=320 and 260-100=160.
    EXPECT_EQ(Value(u"Dialog", u"ClientWdHt"), "320,160");
    EXPECT_EQ(Value(u"Dialog", u"ApplyText"), "FALSE");
    EXPECT_EQ(Value(u"Dialog", u"Text"), "Sample");
    // An id with a known name is written as that name, so -1 becomes DONTCARE; 101 has none and
    // stays a decimal number.
    const struct {
        const char16_t* section;
        const char* id;
        const char* type;
        const char* text;
        const char* rect;
    } expected[] = {
        {u"c1", "DONTCARE", "TEXT", "Width", "10,10,80,30"},
        {u"c2", "101", "EDIT", "<missing>", "90,10,200,34"}, // an edit box's text is never written
        {u"c3", "OK", "PUSHBTN", "OK", "10,100,100,130"},
        {u"c4", "CANCEL", "PUSHBTN", "Cancel", "110,100,200,130"},
    };
    for (const auto& row : expected) {
        EXPECT_EQ(Value(row.section, u"Id"), row.id) << Narrow(String(row.section));
        EXPECT_EQ(Value(row.section, u"Type"), row.type) << Narrow(String(row.section));
        EXPECT_EQ(Value(row.section, u"Text"), row.text) << Narrow(String(row.section));
        EXPECT_EQ(Value(row.section, u"Rect"), row.rect) << Narrow(String(row.section));
    }

    // Opening the dialog again changes nothing: the fresh file is switched off.
    EXPECT_EQ(dialog.ReadDescription(), 0);
}

TEST_F(DialogDescriptionTest, WritingAgainAsksAndNoKeepsTheOldFile) {
    SampleDialog dialog;
    ASSERT_EQ(dialog.WriteDescription(), 1);
    // The new caption shows which write reached the file: it must still say Sample after No and
    // Renamed after Yes. The first write needed no reply because there was no file yet.
    dialog.SetText(u"Renamed");
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_EQ(dialog.WriteDescription(), 0);
    EXPECT_EQ(Value(u"Dialog", u"Text"), "Sample");
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(dialog.WriteDescription(), 1);
    EXPECT_EQ(Value(u"Dialog", u"Text"), "Renamed");
}

TEST_F(DialogDescriptionTest, OpeningAppliesSizeTextsAndRectanglesOfTheClientWidth) {
    WriteFile("[Dialog]\r\nIgnoreThisDlg=FALSE\r\nClientWdHt=400,200\r\nApplyText=TRUE\r\nText=Resized\r\n"
              "[DlgParams]\r\nbtnWd=80\r\n"
              "[c1]\r\nId=DONTCARE\r\nApplyText=TRUE\r\nText=Length\r\n"
              "[c2]\r\nId=101\r\nApplyText=TRUE\r\nText=99\r\nRect=90,10,$cliWd-20,34\r\n"
              "[c3]\r\nId=OK\r\nApplyText=TRUE\r\nText=Done\r\nRect=$cliWd-btnWd-10,150,$cliWd-10,180\r\n"
              "[c4]\r\nId=99\r\nRect=10,150,90,180\r\n");
    SampleDialog dialog;
    ASSERT_EQ(dialog.RunModal(), 1); // a modeless dialog opens and stays open
    IntRect client;
    ASSERT_TRUE(SYS_GetClientRect(dialog.Window(), &client));
    EXPECT_EQ(client.right - client.left, 400);
    EXPECT_EQ(client.bottom - client.top, 200);
    String caption;
    dialog.GetText(caption);
    EXPECT_EQ(Narrow(caption), "Resized");

    // With $cliWd=400 and btnWd=80 the left edge is 400-80-10=310 and the right edge 400-10=390.
    EXPECT_EQ(dialog.RectOf(kIdOk).left, 310);
    EXPECT_EQ(dialog.RectOf(kIdOk).right, 390);
    EXPECT_EQ(dialog.RectOf(kIdOk).top, 150);
    EXPECT_EQ(Narrow(dialog.TextOf(kIdOk)), "Done");
    // $cliWd-20 gives 380. The rectangle of an edit box is applied even though its text is not.
    EXPECT_EQ(dialog.RectOf(kEditId).right, 380);
    EXPECT_EQ(Narrow(dialog.TextOf(kEditId)), "12.5") << "an edit box's text is never applied";
    EXPECT_EQ(dialog.RectOf(kIdCancel).left, 10) << "a decimal id selects the control as its name does";
    EXPECT_EQ(Narrow(dialog.TextOf(-1)), "Length") << "DONTCARE names the label of id -1";
    dialog.Close();
}

TEST_F(DialogDescriptionTest, EntriesThatCannotBeReadAreReportedAndSkipped) {
    // Three entries are unreadable in different ways: a width that is no number, an id that names
    // no control, and a broken expression. Section c3 is valid and shows that reading goes on
    // after them.
    WriteFile("[Dialog]\r\nIgnoreThisDlg=FALSE\r\nClientWdHt=wide,200\r\n"
              "[c1]\r\nId=NOSUCH\r\nRect=0,0,50,50\r\n"
              "[c2]\r\nId=101\r\nRect=90,abc(,200,34\r\n"
              "[c3]\r\nId=OK\r\nRect=20,110,110,140\r\n");
    SampleDialog dialog;
    // The reader is run by hand over the controls instead of by opening the dialog, so that its
    // error list can be examined.
    DescriptionReader reader(dialog);
    dialog.ForEachControl(reader, &dialog);
    // Errors do not prevent the description from counting as applied.
    EXPECT_TRUE(reader.Applied());
    ASSERT_EQ(reader.Errors().size(), 3u);
    const char* expected[] = {"[Dialog] ClientWdHt=wide,200", "[c1] Id=NOSUCH", "[c2] Rect=90,abc(,200,34"};
    // The errors come in the order of the sections, and each gives the section, the entry as
    // written and the file name.
    for (size_t i = 0; i < 3; ++i) {
        const std::string error = Narrow(reader.Errors()[i]);
        EXPECT_NE(error.find(expected[i]), std::string::npos) << error;
        EXPECT_NE(error.find("DescTest_Dump.ini"), std::string::npos) << error;
    }
    // What could be read still applies; the rest stays as it was.
    EXPECT_EQ(dialog.RectOf(kIdOk).left, 20);
    EXPECT_EQ(dialog.RectOf(kEditId).left, 90);
    EXPECT_EQ(dialog.RectOf(kEditId).right, 200);
    IntRect client;
    ASSERT_TRUE(SYS_GetClientRect(dialog.Window(), &client));
    // The width stays at the constructor's 320, as "wide" could not be read.
    EXPECT_EQ(client.right - client.left, 320);
}

TEST_F(DialogDescriptionTest, TheClientMenuWritesTheDescriptionOnlyWhenSwitchedOn) {
    SampleDialog dialog;
    const std::u16string settings = (root.path() + QStringLiteral("/Dialogs.ini")).toStdU16String();
    dialog.SetSettingsFile(settings.c_str());
    // Sends a secondary press to the dialog itself, with no control as its source, and returns
    // handled, which tells whether the dialog took the click for its menu.
    auto rightClick = [&dialog] {
        const int32_t position[2] = {50, 60};
        vekEvent click(kEventMouseButton, kGroupInput, nullptr, position);
        click.state = kStateSecondaryPress;
        dialog.DispatchEvent(kDialogId, click);
        return click.handled;
    };
    // The setting is absent at this point, so the click passes unhandled, no menu needs an answer
    // and no file appears.
    EXPECT_EQ(rightClick(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdU16String(path)));

    // The temporary store is destroyed at the end of this statement, before the click that depends
    // on the setting.
    IniStore(settings.c_str(), 0).PutString(u"Localization", u"DialogDumpIsOn", u"TRUE");
    SYS_ScriptMenuAnswer(60 * 256 + 3);
    EXPECT_EQ(rightClick(), 1);
    EXPECT_EQ(Value(u"c3", u"Id"), "OK");
    // The dialog must be usable again once the menu and the writing are done.
    EXPECT_TRUE(SYS_IsWindowEnabled(dialog.Window()));
}

TEST(NameTableTest, RefusesRepeatsAndFindsBothWays) {
    NameTable table;
    BuildControlIdNames(table);
    // Values and names must both be unique, otherwise a lookup in one direction would be
    // ambiguous. A pair is refused even if just one half repeats: 98 is taken by OK, and OK is
    // taken by 98.
    EXPECT_FALSE(table.Add(98, u"OKAY")) << "value already present";
    EXPECT_FALSE(table.Add(5, u"OK")) << "name already present";
    int32_t id = 0;
    EXPECT_TRUE(table.ValueOf(u"OK", &id));
    EXPECT_EQ(id, 98);
    EXPECT_FALSE(table.ValueOf(u"ok", &id)) << "names compare exactly";
    EXPECT_EQ(Narrow(String(table.NameOf(-1))), "DONTCARE");
    // The refused pair left nothing behind: 5 still has no name, and a value without a name gives
    // null.
    EXPECT_EQ(table.NameOf(5), nullptr);
}

} // namespace
