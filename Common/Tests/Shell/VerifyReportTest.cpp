// The part verification report on sound and faulty solids: the title's count of failures, which line is
// selected, where Repair is offered, Next through the sections, repairing several at once, and the command
// that does nothing without a selection.
#include "Shell/VerifyReport.h"

#include "../Foundation/TextTestSupport.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSrf.h"
#include "ContextMenuFixture.h"
#include "Files/SystemFolders.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Shell/VerifyPartCommand.h"
#include "Solids/SolidEntity.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tests share one path: build solids in the fixture's drawing, select them, then let
// VerifyPartCommand open the report while a scripted callback inspects it. Checks on the report
// itself sit inside that callback, since the dialog has ended by the time the command returns. The
// modeller runs from SetUp to TearDown because the solids are built through it, and the report's
// folder is redirected to a temporary one.
class VerifyReportTest : public ContextMenuFixture {
protected:
    void SetUp() override {
        ContextMenuFixture::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        temp = fs::temp_directory_path() / ("verify-report-" + std::to_string(::getpid()));
        fs::create_directories(temp);
        // The report goes to VerifyPart.log in folder 5, so pointing that folder here lets a test
        // prepare the file's place in advance.
        SYS_OverrideBaseFolder(5, (temp.u16string() + u"/").c_str());
        ASSERT_EQ(AcisStartModeller(), 1);
    }
    void TearDown() override {
        // The solids carry modeller bodies, so the list is emptied while the modeller still runs.
        list.Clear(true);
        AcisStopModeller();
        // The override ends before the folder it names is removed.
        SYS_OverrideBaseFolder(5, nullptr);
        fs::remove_all(temp);
        ContextMenuFixture::TearDown();
    }
    // A cone solid, sound.
    SolidEntity* AddSound(double x) {
        auto* cone = new SolidEntity;
        cone->attributes.subtype = 160;
        const Vec3 base{x, 0, 0};
        cone->SetPoints(&base, 1);
        cone->paramValues[0] = 2;
        cone->paramValues[1] = 1;
        cone->paramValues[2] = 0.5;
        cone->paramValues[3] = 3;
        cone->xAxis = Vec3{1, 0, 0};
        cone->yAxis = Vec3{0, 0, 1};
        // Regenerate builds the body from the parameters set above, so it comes after all of them;
        // a result of zero or less means no body was made.
        EXPECT_GT(cone->Regenerate(), 0);
        list.AddEntity(cone);
        return cone;
    }
    // A plain solid whose body is a covered bow tie: its face crosses itself.
    SolidEntity* AddFaulty(double x) {
        // With x = 0 the outline runs (0,0), (2,2), (2,0), (0,2) and back to the start. The first
        // and third edges are the two diagonals of the square and cross at (1,1), which is the
        // fault the verification has to find.
        const Vec3 bow[] = {{x, 0, 0}, {x + 2, 2, 0}, {x + 2, 0, 0}, {x, 2, 0}};
        BODY* sheet = nullptr;
        EXPECT_EQ(AcisMakeWireFromPoints(bow, 4, 1, &sheet), 1);
        FACE* face = nullptr;
        // Covering the wire puts a face on the sheet body itself, so it is the sheet that gets
        // attached below and the face pointer is not used further.
        EXPECT_EQ(AcisCoverWires(sheet, Vec3{0, 0, 1}, &face), 1);
        auto* solid = new SolidEntity;
        solid->attributes.subtype = 16;
        // The body is attached as it is, without Regenerate, because this solid has no parameters
        // from which the crossing face could be built.
        AcisAttachBody(solid, reinterpret_cast<ENTITY*>(sheet), 1);
        list.AddEntity(solid);
        return solid;
    }
    void Select(std::initializer_list<DrawingEntity*> entities) {
        bool first = true;
        for (DrawingEntity* entity : entities) {
            // The second argument is true for the first entity only, so that the later ones join
            // the selection instead of starting a new one.
            selection.SelectEntity(entity, first, 1, false);
            first = false;
        }
    }
    // Runs the report as the Measure menu does; `look` sees the open report, then it is closed.
    void RunReport(std::function<void(VerifyReportWindow&)> look) {
        // A failed ASSERT inside the callback leaves only the callback. The flag then stays false,
        // and the check after the command reports that the look was not completed.
        bool seen = false;
        // The answer is queued before the command runs, because the dialog opens and closes inside
        // that call. Control 106 ends the report after the callback has returned.
        SYS_ScriptDialogAnswer(106, [&](SysWindow* window) {
            DialogBase* dialog = nullptr;
            ASSERT_TRUE(SYS_GetDialogObject(window, &dialog));
            look(*static_cast<VerifyReportWindow*>(dialog));
            seen = true;
        });
        VerifyPartCommand();
        EXPECT_TRUE(seen);
    }
    // An id without a control reads as disabled, so a true result proves both that the button
    // exists and that it can be pressed.
    static bool Enabled(VerifyReportWindow& report, int32_t id) {
        DialogControl* control = report.FindControl(id);
        return control && SYS_IsWindowEnabled(control->Window());
    }
    static std::string Title(VerifyReportWindow& report) {
        String title;
        report.GetText(title);
        return Narrow(title);
    }

    fs::path temp;
};

TEST_F(VerifyReportTest, OneFailedSolidOfTwoIsCountedSelectedAndOfferedForRepair) {
    SolidEntity* sound = AddSound(0);
    SolidEntity* faulty = AddFaulty(10);
    Select({sound, faulty});
    ASSERT_EQ(selection.recordCount, 2);
    RunReport([&](VerifyReportWindow& report) {
        EXPECT_EQ(report.EntityCount(), 2);
        EXPECT_EQ(report.ReportedCount(), 2);
        // The count stands between the dash and the text: one failed solid of two gives " - 1 "
        // followed by string 4679.
        EXPECT_NE(Title(report).find(" - 1 " + Narrow(StringRef(4679).GetString())), std::string::npos)
            << Title(report);
        const int32_t line = report.SelectedLine();
        ASSERT_GE(line, 0);
        // A line carries the id of its entity, negated when that entity failed. A solid with id 7
        // would have 7 on its lines when sound and -7 when faulty.
        EXPECT_EQ(report.GetLineData(line), -faulty->attributes.entityId);
        EXPECT_NE(Narrow(report.LineText(line)).find(Narrow(StringRef(3685).GetString())), std::string::npos);
        EXPECT_TRUE(Enabled(report, 104));
        EXPECT_TRUE(Enabled(report, 105));
        EXPECT_TRUE(Enabled(report, 106));
        // Selecting the line selected the failed solid alone.
        EXPECT_EQ(selection.recordCount, 1);
        // The record must be the faulty solid, not merely some single entity, since Repair acts on
        // what the line stands for.
        EXPECT_EQ(selection.Record(0).entity, faulty);

        // The sound solid's lines offer no repair; it lists its make-up.
        report.Next();
        // The faulty solid was selected second, so Next wraps round to the sound one. Its line
        // data is the plain positive id, and button 104 goes off with the move.
        const int32_t soundLine = report.SelectedLine();
        EXPECT_EQ(report.GetLineData(soundLine), sound->attributes.entityId);
        EXPECT_FALSE(Enabled(report, 104));
        // The make-up may stand on any line, so the whole report is searched and one hit is
        // enough.
        bool faces = false;
        for (int32_t i = 0; i < report.LineCount(); ++i)
            faces = faces ||
                    Narrow(report.LineText(i)).find(Narrow(StringRef(5226).GetString())) != std::string::npos;
        EXPECT_TRUE(faces);
    });
    // The failure stays marked on the entity after the report has closed, and only on the solid
    // that failed.
    EXPECT_TRUE(faulty->attributes.TestStateBits(kStateVerifyFailed, false));
    EXPECT_FALSE(sound->attributes.TestStateBits(kStateVerifyFailed, false));
    // Closing selects every checked entity again.
    EXPECT_EQ(selection.recordCount, 2);
}

TEST_F(VerifyReportTest, NextAfterTheLastSectionReturnsToTheFirstNameLine) {
    SolidEntity* a = AddSound(0);
    SolidEntity* b = AddSound(5);
    SolidEntity* c = AddSound(10);
    Select({a, b, c});
    RunReport([&](VerifyReportWindow& report) {
        // Nothing failed: line 1, the first name line, is selected.
        EXPECT_EQ(report.SelectedLine(), 1);
        // The ids are collected in the order Next reaches them, so a skipped or repeated section
        // shows up as a wrong sequence.
        std::vector<int32_t> visited;
        for (int i = 0; i < 3; ++i) {
            report.Next();
            visited.push_back(report.GetLineData(report.SelectedLine()));
            EXPECT_NE(Narrow(report.LineText(report.SelectedLine())).find("     "), std::string::npos);
        }
        // The selection starts on a, so three steps give b, c and then a again: the third step
        // wraps from the last section to the first.
        EXPECT_EQ(visited, (std::vector<int32_t>{b->attributes.entityId, c->attributes.entityId,
                                                 a->attributes.entityId}));
        EXPECT_EQ(report.SelectedLine(), 1);
    });
}

TEST_F(VerifyReportTest, YesRepairsEveryFailedBodyAndSaysHowMany) {
    SolidEntity* first = AddFaulty(0);
    SolidEntity* second = AddFaulty(10);
    SolidEntity* third = AddFaulty(20);
    Select({first, second, third});
    RunReport([&](VerifyReportWindow& report) {
        EXPECT_NE(Title(report).find(" - 3 "), std::string::npos) << Title(report);
        // Two boxes follow one another: the question whether to repair all, answered Yes, and then
        // the message with the number repaired. The answers are queued in that order before Repair
        // is called.
        SYS_ScriptBoxAnswer(SysButtonYes);
        SYS_ScriptBoxAnswer(SysButtonOk);
        report.Repair();
        String expected;
        // The last box must read "3 " followed by string 4681, which shows that all three bodies
        // were counted and not just the selected one.
        expected.Format(u"%d %s", 3, StringRef(4681).GetString());
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Narrow(expected));
    });
}

TEST_F(VerifyReportTest, NoRepairsOnlyTheSelectedBody) {
    SolidEntity* first = AddFaulty(0);
    SolidEntity* second = AddFaulty(10);
    Select({first, second});
    RunReport([&](VerifyReportWindow& report) {
        // The same two boxes appear, but No limits the repair to the body of the selected line, so
        // the message counts 1 although two solids failed.
        SYS_ScriptBoxAnswer(SysButtonNo);
        SYS_ScriptBoxAnswer(SysButtonOk);
        report.Repair();
        String expected;
        expected.Format(u"%d %s", 1, StringRef(4681).GetString());
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Narrow(expected));
    });
}

TEST_F(VerifyReportTest, NothingSelectedOpensNothing) {
    // The drawing does hold a solid, so it is the empty selection and not an empty drawing that
    // keeps the report closed.
    AddSound(0);
    // An unscripted dialog would fail the test.
    VerifyPartCommand();
}

TEST_F(VerifyReportTest, ALinkPlantedAsTheReportIsNotFollowed) {
    const fs::path victim = temp / "victim";
    { std::ofstream(victim) << "keep"; }
    // The link takes the report's file name before the command runs, so writing through it would
    // replace the text in the victim file.
    fs::create_symlink(victim, temp / "VerifyPart.log");
    SolidEntity* sound = AddSound(0);
    Select({sound});
    // The report still opens, since RunReport expects its callback to run, but it has no entity to
    // show because its file was not written.
    RunReport([&](VerifyReportWindow& report) { EXPECT_EQ(report.ReportedCount(), 0); });
    std::ifstream in(victim);
    std::string content;
    std::getline(in, content);
    // The word written at the start is still there, so nothing was written through the link.
    EXPECT_EQ(content, "keep");
}

} // namespace
