// The Airfoil Wizard: its pages, the preview and OK state, and the settings it keeps.
#include "Aircraft/AirfoilWizard.h"

#include "AircraftFixture.h"
#include "Foundation/IniFile.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ListBox.h"
#include "UserIo/TabControl.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Drives the wizard without a user and checks its getters, its OK button and the recorded drawing
// calls of its preview. Open sends the opening event, and the helpers then change a control and
// let the wizard react before a test looks at the result. Wizards share one section of a settings
// file, written when a wizard closes and read by the next one. SetUp and TearDown therefore both
// delete that section, so that no test sees the choices of another.
class AirfoilWizardTest : public AircraftFixture {
protected:
    void SetUp() override {
        AircraftFixture::SetUp();
        OpenFrame();
        // The names sort as a, b, c, so list index 0 is the good counted file, 1 the broken one
        // and 2 the contour of six points.
        WriteInstallFile("Airfoil/a-counted.dat",
                         "A\r\n3. 3.\r\n\r\n0 0\r\n0.5 0.05\r\n1 0\r\n0 0\r\n0.5 -0.05\r\n1 0\r\n");
        WriteInstallFile("Airfoil/b-broken.dat", "B\r\n3. 3.\r\n\r\n0 0\r\nhalf way\r\n1 0\r\n");
        WriteInstallFile("Airfoil/c-contour.dat",
                         "C\r\n1 0\r\n0.9 0.01\r\n0.8 0.02\r\n0 0\r\n0.8 -0.02\r\n1 0\r\n");
        ForgetSettings();
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // The wizards local to a test are destroyed by now, so whatever they saved on closing is
        // deleted too.
        ForgetSettings();
        AircraftFixture::TearDown();
    }
    static void ForgetSettings() {
        String file, section;
        {
            // The block destroys the probe before the section is deleted; settings written by a
            // closing wizard would otherwise come back after the deletion.
            AirfoilWizardDialog probe;
            file = probe.GetSettingsFile();
            section = probe.GetSectionName();
        }
        IniDeleteSection(section.Text(), file.Text());
    }
    // A wizard as it stands once open.
    static std::unique_ptr<AirfoilWizardDialog> Open() {
        auto wizard = std::make_unique<AirfoilWizardDialog>();
        // The opening event is sent by hand and no modal loop runs, so the test keeps control
        // while the wizard stands open.
        DialogEvent open(kEventDialogOpening);
        wizard->DispatchEvent(kDialogId, open);
        return wizard;
    }
    static void Type(AirfoilWizardDialog& wizard, int32_t id, const char16_t* text) {
        DialogControl* edit = wizard.FindControl(id);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // failure recorded.
        ASSERT_NE(edit, nullptr);
        // Type dispatches no event of its own. With the mark off, SetText itself makes the wizard
        // react as it does to typing; the mark is set again afterwards.
        edit->SetMarkProgramText(0);
        edit->SetText(text);
        edit->SetMarkProgramText(1);
    }
    static void ChooseTab(AirfoilWizardDialog& wizard, const std::string& title) {
        auto* tabs = static_cast<TabControl*>(wizard.FindControl(101));
        ASSERT_TRUE(tabs->SelectPageByName(W(title).Text()));
        // Selecting the page does not stand for the user's click by itself; the wizard is told of
        // the change through this event.
        TabEvent changed(kEventTabChanged, tabs);
        wizard.DispatchEvent(101, changed);
    }
    static void ChooseItem(AirfoilWizardDialog& wizard, int32_t id, int32_t index) {
        auto* list = static_cast<ValueControl*>(wizard.FindControl(id));
        // The index is a position in the list, not the code behind it: index 1 of the series list
        // gives series type 2.
        ASSERT_TRUE(list->NativeSelectIndex(index));
        vekEvent changed(kEventListSelChange, kGroupList);
        wizard.DispatchEvent(id, changed);
    }
    static bool OkEnabled(AirfoilWizardDialog& wizard) {
        return SYS_IsWindowEnabled(wizard.FindControl(kIdOk)->Window());
    }
    // What the preview draws: its recorded calls.
    static std::vector<std::string> Preview(AirfoilWizardDialog& wizard) {
        // A new context for each call, so the record holds this one painting and nothing from an
        // earlier state. The calls are copied out before the context is deleted.
        SysDC* dc = SYS_CreateMemoryContext(500, 300);
        {
            DrawingContextScope scope(dc);
            wizard.PaintPreview();
        }
        std::vector<std::string> calls = SYS_RecordedCalls(dc);
        SYS_DeleteMemoryContext(dc);
        return calls;
    }
    // Compares the beginning of each call, so "DrawLine" matches a line at any coordinates.
    static bool Draws(const std::vector<std::string>& calls, const std::string& start) {
        for (const std::string& call : calls)
            if (call.rfind(start, 0) == 0)
                return true;
        return false;
    }
    static std::string Shown(const std::vector<std::string>& calls) {
        // Skips the call's name and three fields after it: "DrawText 1 2 3 Hello there" gives
        // "Hello there". The pieces are joined with a space, so a message drawn in several parts
        // still compares equal to its whole text.
        std::string text;
        for (const std::string& call : calls)
            if (call.rfind("DrawText ", 0) == 0)
                text += (text.empty() ? "" : " ") +
                        call.substr(call.find(' ', call.find(' ', call.find(' ', 9) + 1) + 1) + 1);
        return text;
    }
};

TEST_F(AirfoilWizardTest, FirstUseShowsTheFirstFileAndTheDefaultEquation) {
    auto wizard = Open();
    EXPECT_EQ(wizard->GetPageCode(), kAirfoilFilePage);
    EXPECT_EQ(Utf8(wizard->inputType), TextOf(5376));
    EXPECT_EQ(Utf8(wizard->GetFileName()), "a-counted.dat");
    EXPECT_EQ(wizard->section.upper.count, 3);
    EXPECT_TRUE(OkEnabled(*wizard));
    const auto calls = Preview(*wizard);
    EXPECT_TRUE(Draws(calls, "DrawLine")) << "the first file previewed";
    EXPECT_FALSE(Draws(calls, "FillEllipse")) << "no point marks by default";

    // The equation settings have their defaults already, although the file page is the one
    // showing.
    EXPECT_EQ(wizard->GetSeriesType(), 1);
    EXPECT_EQ(Utf8(wizard->GetDesignation(0)), "2412");
    EXPECT_EQ(wizard->GetSpacing(), 2);
    EXPECT_EQ(wizard->GetPointCount(), 20);
    String shown;
    wizard->GetControlText(402, shown);
    EXPECT_EQ(Utf8(shown), "2412");
}

TEST_F(AirfoilWizardTest, DesignationsAndPointCountsDriveThePreviewAndOk) {
    auto wizard = Open();
    ChooseTab(*wizard, TextOf(5383));
    EXPECT_EQ(wizard->GetPageCode(), kAirfoilEquationPage);
    EXPECT_EQ(wizard->section.upper.count, 20);
    EXPECT_TRUE(OkEnabled(*wizard));

    // The steps run in order on one wizard and each keeps what the last one left. "4415" has to
    // follow "241", or the designation would still be wrong while the point counts are tried.
    // Counts of 2 and 100 are refused and 99 is accepted.
    const struct {
        int32_t field;
        const char16_t* typed;
        uint32_t error; // 0 for a usable section
    } steps[] = {
        {402, u"241", 99},   {402, u"4415", 0}, {404, u"2", 5390},
        {404, u"100", 5390}, {404, u"x", 5390}, {404, u"99", 0},
    };
    for (const auto& step : steps) {
        Type(*wizard, step.field, step.typed);
        EXPECT_EQ(OkEnabled(*wizard), step.error == 0) << Utf8(String(step.typed));
        const auto calls = Preview(*wizard);
        if (step.error) {
            EXPECT_FALSE(Draws(calls, "DrawLine")) << Utf8(String(step.typed));
            EXPECT_EQ(Shown(calls), TextOf(step.error)) << Utf8(String(step.typed));
        } else {
            EXPECT_TRUE(Draws(calls, "DrawLine")) << Utf8(String(step.typed));
        }
    }
    // The refused entries leave no trace: the last usable designation and count are the ones
    // reported.
    EXPECT_EQ(Utf8(wizard->GetDesignation(1)), "4415");
    EXPECT_EQ(wizard->GetPointCount(), 99);

    // Another series shows its own designation; the point marks follow the check box.
    ChooseItem(*wizard, 401, 1);
    EXPECT_EQ(wizard->GetSeriesType(), 2);
    String shown;
    wizard->GetControlText(402, shown);
    EXPECT_EQ(Utf8(shown), "23012");
    // SetCheck changes the box alone; the click event below is what the wizard acts on.
    static_cast<CheckBox*>(wizard->FindControl(102))->SetCheck(1);
    vekEvent click(kEventCheckClick, kGroupCheckBox);
    wizard->DispatchEvent(102, click);
    EXPECT_TRUE(Draws(Preview(*wizard), "FillEllipse"));
}

TEST_F(AirfoilWizardTest, LastTabFileAndDesignationsComeBack) {
    {
        // The end of this block closes the wizard, which saves its choices; the one opened after
        // it has to read them back.
        auto wizard = Open();
        ChooseItem(*wizard, 301, 2);
        EXPECT_EQ(Utf8(wizard->GetFileName()), "c-contour.dat");
        EXPECT_EQ(wizard->section.upper.count, 6);
        ChooseTab(*wizard, TextOf(5383));
        ChooseItem(*wizard, 401, 2); // modified 4-digit
        Type(*wizard, 402, u"001234");
        ChooseItem(*wizard, 403, 3); // dense at both ends
        Type(*wizard, 404, u"41");
    }
    auto wizard = Open();
    EXPECT_EQ(wizard->GetPageCode(), kAirfoilEquationPage);
    EXPECT_EQ(wizard->GetSeriesType(), 3);
    // 0 asks for the designation of the current series, here 3, and 1 for that of series 1, which
    // kept its default.
    EXPECT_EQ(Utf8(wizard->GetDesignation(0)), "001234");
    EXPECT_EQ(Utf8(wizard->GetDesignation(1)), "2412");
    EXPECT_EQ(wizard->GetSpacing(), 4);
    EXPECT_EQ(wizard->GetPointCount(), 41);
    // The section is generated anew on opening from the restored series, designation and count.
    EXPECT_EQ(wizard->section.upper.count, 41);
    // The file choice is kept as well, though the wizard was closed on the equation page.
    EXPECT_EQ(Utf8(wizard->GetFileName()), "c-contour.dat");
    ChooseTab(*wizard, TextOf(5376));
    EXPECT_EQ(wizard->section.upper.count, 6) << "the remembered file previewed";
    auto* list = static_cast<ListBox*>(wizard->FindControl(301));
    int32_t index = -1;
    ASSERT_TRUE(list->GetSelection(&index, nullptr));
    EXPECT_EQ(index, 2);
}

TEST_F(AirfoilWizardTest, DamagedFilePreviewsItsMessage) {
    auto wizard = Open();
    // Its fifth line is text where a point is due, so the whole file fails and the preview shows
    // the message in place of a section.
    ChooseItem(*wizard, 301, 1);
    EXPECT_EQ(wizard->section.upper.count, 0);
    EXPECT_FALSE(OkEnabled(*wizard));
    EXPECT_EQ(Shown(Preview(*wizard)), TextOf(5865));
}

TEST_F(AirfoilWizardTest, EmptyFolderLeavesTheEquationPageWorking) {
    // Removed before the wizard opens, so that it finds no files to list.
    std::filesystem::remove_all(InstallPath("Airfoil"));
    auto wizard = Open();
    EXPECT_EQ(wizard->GetPageCode(), kAirfoilFilePage);
    EXPECT_FALSE(OkEnabled(*wizard));
    EXPECT_EQ(Shown(Preview(*wizard)), TextOf(42));
    // The equation page needs no library file: changing to it brings back a section and the OK
    // button.
    ChooseTab(*wizard, TextOf(5383));
    EXPECT_TRUE(OkEnabled(*wizard));
    EXPECT_TRUE(Draws(Preview(*wizard), "DrawLine"));
}

TEST_F(AirfoilWizardTest, SeriesFiveSelectsTheFirstItemAndGeneratesNothing) {
    // Written while no wizard is open, which would write its own settings over them when it closes.
    String file, section;
    {
        AirfoilWizardDialog probe;
        file = probe.GetSettingsFile();
        section = probe.GetSectionName();
    }
    IniPutString(section.Text(), u"EquType", StringRef(5378).GetText(), file.Text());
    IniPutString(section.Text(), u"InputType", StringRef(5383).GetText(), file.Text());
    auto wizard = Open();
    // The stored series stays 5 while the list falls back on its first item, code 1, so the two
    // differ here. No section is generated, and OK stays off.
    EXPECT_EQ(wizard->GetSeriesType(), 5);
    int32_t code = 0;
    EXPECT_TRUE(static_cast<ValueControl*>(wizard->FindControl(401))->GetSelectedData(&code));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(wizard->section.upper.count, 0);
    EXPECT_FALSE(OkEnabled(*wizard));
}

TEST_F(AirfoilWizardTest, OkAndDoubleClickEndTheWizardWithTheChoice) {
    AirfoilWizardDialog wizard;
    // The answer is queued first, because RunModal does not return until the dialog has been
    // answered.
    SYS_ScriptDialogAnswer(kIdOk);
    EXPECT_EQ(wizard.RunModal(), 1);
    EXPECT_EQ(wizard.GetPageCode(), kAirfoilFilePage);
    EXPECT_EQ(Utf8(wizard.GetFileName()), "a-counted.dat");

    auto again = Open();
    // Checked before the event, so that the end seen below is the work of the double click.
    EXPECT_FALSE(again->IsEnded());
    vekEvent twice(kEventListDoubleClick, kGroupList);
    again->DispatchEvent(301, twice);
    EXPECT_TRUE(again->IsEnded()) << "a double click on a file ends the wizard";
}

} // namespace
