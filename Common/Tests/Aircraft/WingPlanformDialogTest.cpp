// The wing planform dialog around its record and the settings file it keeps.
#include "Aircraft/WingPlanformDialog.h"

#include "Aircraft/WingPlanform.h"
#include "AircraftFixture.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Platform/ScriptedAnswers.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Each test drives the real dialog through a scripted answer. Settings on disk outlive a dialog,
// so the file is removed before and after each test, and a test that needs stored values writes
// them itself or runs the dialog twice.
class WingPlanformDialogTest : public AircraftFixture {
protected:
    void SetUp() override {
        AircraftFixture::SetUp();
        OpenFrame();
        GetFolderFilePath(3, u"Sailvane.ini", &settings);
        // The folder may not exist yet. An existing one is left as it is.
        std::filesystem::create_directories(std::filesystem::path(Utf8(settings)).parent_path());
        std::filesystem::remove(Utf8(settings));
    }
    void TearDown() override {
        // Ends the script first, so that an answer left over from a failed test does not reach the
        // next one.
        SYS_EndScriptedAnswers();
        std::filesystem::remove(Utf8(settings));
        AircraftFixture::TearDown();
    }
    // Runs LoadOrSave on a new record of the drawing unit; `act` works the open dialog, then `button`
    // is pressed.
    int16_t Run(WingPlanform& record, int32_t button, const std::function<void(WingPlanformDialog&)>& act) {
        // The script must be set before LoadOrSave, which opens the dialog and runs the callback.
        // The callback is handed a plain window, so the planform dialog is picked out of the open
        // dialogs by its type. If none is open, `act` is not called.
        SYS_ScriptDialogAnswer(button, [&](SysWindow*) {
            for (DialogBase* dialog : gDialogs)
                if (auto* planform = dynamic_cast<WingPlanformDialog*>(dialog))
                    act(*planform);
        });
        // The tests expect 1 after OK and 0 after Cancel.
        return WingPlanform::LoadOrSave(record, 1);
    }
    // Rows 0 to 3 are the controls 106 to 109. What a row holds depends on the method: row 1 is
    // the tip chord for span and chords, but the area for the area methods.
    static double Field(WingPlanformDialog& dialog, int32_t row) {
        double value = 0;
        EXPECT_TRUE(dialog.GetControlDouble(106 + row, &value));
        return value;
    }
    static std::string Label(WingPlanformDialog& dialog, int32_t id) {
        String text;
        dialog.GetControlText(id, text);
        return Utf8(text);
    }
    static void ChooseMethod(WingPlanformDialog& dialog, int32_t method) {
        auto* combo = static_cast<ComboBox*>(dialog.FindControl(101));
        // Selecting the entry and telling the dialog are two steps. The event sent below is what
        // makes it take in the typed values and relabel its rows.
        ASSERT_TRUE(combo->SelectByData(method));
        vekEvent changed(kEventListSelChange, kGroupList);
        dialog.DispatchEvent(101, changed);
    }
    bool SettingsExist() const { return std::filesystem::exists(Utf8(settings)); }

    String settings;
};

TEST_F(WingPlanformDialogTest, FirstUseShowsTheMetricDefaultInMetres) {
    // The drawing is in millimetres, yet the dialog is expected to work in metres.
    SetUnit(kUnitMillimetre);
    WingPlanform record;
    // Set inside the callback, as its checks would pass unnoticed if the dialog did not open.
    bool seen = false;
    EXPECT_EQ(Run(record, kIdOk,
                  [&](WingPlanformDialog& dialog) {
                      seen = true;
                      // The four rows are span 15, tip chord 1, root chord 4 and the quarter-chord
                      // sweep of 15 degrees.
                      EXPECT_NEAR(Field(dialog, 0), 15, 1e-9);
                      EXPECT_NEAR(Field(dialog, 1), 1, 1e-9);
                      EXPECT_NEAR(Field(dialog, 2), 4, 1e-9);
                      EXPECT_NEAR(Field(dialog, 3), 15, 1e-9);
                      EXPECT_EQ(Label(dialog, 102), TextOf(117));
                      EXPECT_EQ(Label(dialog, 105), TextOf(120));
                      String metre;
                      GetUnitName(kUnitMetre, 2, metre, true);
                      EXPECT_EQ(Label(dialog, 110), Utf8(metre));
                      EXPECT_EQ(Label(dialog, 113), "\u00B0");
                      ChooseMethod(dialog, kPlanformAreaTaper);
                      EXPECT_EQ(Label(dialog, 111), Utf8(metre) + "^2");
                      // The area follows from the values above: 15 * (1 + 4) / 2 = 37.5 square
                      // metres.
                      EXPECT_NEAR(Field(dialog, 1), 37.5, 1e-6);
                  }),
              1);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(SettingsExist());
}

TEST_F(WingPlanformDialogTest, OkRemembersAndCancelWritesNothing) {
    SetUnit(kUnitInch);
    WingPlanform first;
    ASSERT_EQ(Run(first, kIdOk,
                  [](WingPlanformDialog& dialog) {
                      dialog.SetControlText(106, u"50"); // feet
                      // The check mark and its click event are separate, as with the method list.
                      static_cast<CheckBox*>(dialog.FindControl(114))->SetCheck(1);
                      vekEvent click(kEventCheckClick, kGroupCheckBox);
                      dialog.DispatchEvent(114, click);
                  }),
              1);
    // The record is in inches: 50 feet * 12 = 600.
    EXPECT_DOUBLE_EQ(first.Span, 600);
    EXPECT_EQ(first.IsVertTail, 1);

    WingPlanform again;
    double shownSpan = 0;
    EXPECT_EQ(Run(again, kIdCancel,
                  [&](WingPlanformDialog& dialog) {
                      // Read before anything is typed, so it shows what the first run stored: 600
                      // inches, shown as 50 feet.
                      shownSpan = Field(dialog, 0);
                      // The span has to be typed before the method changes, because that change is
                      // what takes it into the record.
                      dialog.SetControlText(106, u"70");
                      ChooseMethod(dialog, kPlanformAreaTaperSweepLE);
                  }),
              0);
    EXPECT_NEAR(shownSpan, 50, 1e-9);
    // A method change before Cancel has already taken the typed values into the record, not the file.
    EXPECT_EQ(again.CreateMethod, kPlanformAreaTaperSweepLE);
    // 70 feet * 12 = 840 inches, in the record even though the dialog was cancelled.
    EXPECT_DOUBLE_EQ(again.Span, 840);
    EXPECT_EQ(ParsePlanformMethod(u"SPAN_TC_RC_SQC"), kPlanformSpanChords);
    String method;
    IniGetString(u"WingPlanform", u"CreateMethod", u"", &method, settings.Text());
    EXPECT_EQ(Utf8(method), "SPAN_TC_RC_SQC");
    // The file still has the 600 of the first run and not the 840.
    EXPECT_NEAR(IniGetReal(u"WingPlanform", u"Span", 0, settings.Text()), 600, 1e-9);
}

TEST_F(WingPlanformDialogTest, ChangingMethodShowsStoredValuesNotRecalculated) {
    SetUnit(kUnitMetre);
    WingPlanform record;
    // Copied before the run because the dialog writes into the record even when it is cancelled.
    const WingPlanform before = record;
    EXPECT_EQ(Run(record, kIdCancel,
                  [&](WingPlanformDialog& dialog) {
                      dialog.SetControlText(106, u"30");
                      dialog.SetControlText(107, u"2");
                      ChooseMethod(dialog, kPlanformAreaTaperSweepLE);
                      EXPECT_EQ(Label(dialog, 102), TextOf(121));
                      EXPECT_EQ(Label(dialog, 105), TextOf(124));
                      EXPECT_NEAR(Field(dialog, 0), before.AspectRatio, 1e-9);
                      // The typed span 30 and tip chord 2 with root chord 4 would give an area of
                      // 90. The stored 37.5 appears because changing the method does not
                      // calculate.
                      EXPECT_NEAR(Field(dialog, 1), 37.5, 1e-6);
                      EXPECT_NEAR(Field(dialog, 2), before.TaperRatio, 1e-9);
                      EXPECT_NEAR(Field(dialog, 3), before.SweepLE, 1e-4);
                  }),
              0);
    EXPECT_DOUBLE_EQ(record.Span, 30 * kMetre);
    EXPECT_DOUBLE_EQ(record.TipChord, 2 * kMetre);
    EXPECT_DOUBLE_EQ(record.AspectRatio, before.AspectRatio);
}

TEST_F(WingPlanformDialogTest, StoredLowerCaseMethodOpensWithStoredValues) {
    SetUnit(kUnitMetre);
    // Two keys are written. The area is missing from the file, so the record's default has to
    // show.
    IniPutString(u"WingPlanform", u"CreateMethod", u"ar_s_rc_sqc", settings.Text());
    IniPutString(u"WingPlanform", u"AspectRatio", u"8", settings.Text());
    WingPlanform record;
    Run(record, kIdCancel, [&](WingPlanformDialog& dialog) {
        EXPECT_EQ(Label(dialog, 104), TextOf(119));
        EXPECT_NEAR(Field(dialog, 0), 8, 1e-9);
        // With the default span of 15 an aspect ratio of 8 would mean 225 / 8 = 28.125 square
        // metres.
        EXPECT_NEAR(Field(dialog, 1), 37.5, 1e-6) << "the stored area, not one from A = 8";
    });
    EXPECT_EQ(record.CreateMethod, kPlanformAreaRootChord);
}

TEST_F(WingPlanformDialogTest, FailedCalculationKeepsTheDialogOpenAndSavesNothing) {
    SetUnit(kUnitMetre);
    WingPlanform record;
    bool stayedOpen = false;
    Run(record, kIdCancel, [&](WingPlanformDialog& dialog) {
        dialog.SetControlText(108, u"0"); // root chord
        // The message box opens while the click below is being handled, so its answer must already
        // be waiting.
        SYS_ScriptBoxAnswer(SysButtonOk);
        vekEvent click(kEventButtonClick, kGroupButton);
        dialog.DispatchEvent(kIdOk, click);
        // Noted inside the callback, since the Cancel that Run presses afterwards closes the
        // dialog in any case.
        stayedOpen = !dialog.IsEnded();
        EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(StringNo(5392)).GetString());
    });
    EXPECT_TRUE(stayedOpen);
    // Neither the refused OK nor the Cancel that followed may create the file.
    EXPECT_FALSE(SettingsExist());
}

} // namespace
