// The part verification report and the command that opens it.
#include "Shell/VerifyReport.h"

#include "AcisGEI/AcisBodyReport.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisLocalOps.h"
#include "AcisGEI/AcisReports.h"
#include "Files/SystemFolders.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysCursors.h"
#include "Shell/VerifyPartCommand.h"
#include "Solids/SolidServices.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kReportSaveId = 103;
constexpr int32_t kRepairId = 104;
constexpr int32_t kReportNextId = 105;
constexpr int32_t kCloseId = 106;

constexpr int16_t kPrivateTemporaryFolder = -6;
constexpr char16_t kReportFile[] = u"VerifyPart.log";
constexpr char16_t kRule[] = u"---------------------------------";

// Collect and Report call this first, because their loops stop as soon as Interrupted is true; a
// code left from an earlier command would otherwise end them before the first entity.
void ResetInterruption() {
    if (gAppState) {
        gAppState->errorCode = 0;
        gAppState->interruptCode = 0;
    }
}

// An interruption may be recorded in either field, so both are tested; without an application
// state nothing counts as interrupted.
bool Interrupted() {
    return gAppState &&
           (gAppState->interruptCode == kErrorInterrupted || gAppState->errorCode == kErrorInterrupted);
}

// Reads the bit that ReportEntity last wrote or RepairEntity cleared; no check is run here.
bool Failed(DrawingEntity* entity) {
    return entity->attributes.TestStateBits(kStateVerifyFailed, false);
}

} // namespace

VerifyReportWindow::VerifyReportWindow(ControlFlags flags) : MessageLogWindow(flags) {
    mTitle = NumberedText(3212);
    SetText(mTitle.Text());
    const struct {
        int32_t id;
        uint32_t text;
    } buttons[] = {{kReportSaveId, 3582}, {kRepairId, 3213}, {kReportNextId, 3214}, {kCloseId, 128}};
    for (const auto& button : buttons)
        SetControlText(button.id, NumberedText(button.text).Text());
    ShowControl(kRepairId, true);
    EnableControl(kCloseId, true);
}

VerifyReportWindow::~VerifyReportWindow() = default;

// Fills the list from the selection records, leaving out erased entities and those already listed,
// so that each entity gets one section even if several records name it. The list holds untyped
// pointers, hence the casts wherever it is read.
void VerifyReportWindow::Collect() {
    mEntities.RemoveAll();
    ResetInterruption();
    if (!gSelection)
        return;
    for (int32_t i = 0; i < gSelection->recordCount && !Interrupted(); ++i) {
        DrawingEntity* entity = gSelection->Record(i).entity;
        if (entity && !entity->IsErased() && !mEntities.Find(entity, nullptr))
            mEntities.Append(entity);
    }
}

int32_t VerifyReportWindow::AddReportLine(const char16_t* text, int32_t data) {
    const int32_t number = AddEntry(kLogNone, text, nullptr, -1);
    if (number > 0)
        SetLineData(number - 1, data);
    return number - 1;
}

int32_t VerifyReportWindow::ReportEntity(DrawingEntity* entity) {
    if (!entity)
        return -1;
    // Three sorts of entity are accepted: kinds 4 and 15, which go through the body check, and
    // family 1, which goes through the edge check. Everything else returns before the file is
    // opened.
    const int kind = entity->Kind();
    const bool curve = entity->GetFamily() == 1;
    if (kind != 4 && kind != 15 && !curve)
        return -1;
    String path;
    if (!GetFolderFilePath(kPrivateTemporaryFolder, kReportFile, &path))
        return -1;
    // The report's name is fixed: a link planted in its place is not followed.
    std::FILE* file = OpenFileNoFollow(path.Text(), true);
    if (!file)
        return -1;
    // Counted only once the file is open, so the number matches the sections written and not the
    // entities collected; UpdateButtons relies on it for Next.
    ++mReported;

    bool passed = false;
    String edgeText;
    if (curve) {
        passed = AcisCheckEdgeReport(entity, &edgeText) != 0;
    } else {
        // A body passes only if the check returns non-zero and also counts no errors. Its findings
        // go into the file and are read back further down.
        int32_t errors = 0;
        passed = AcisCheckBodyReport(entity, &errors, file) != 0 && errors == 0;
    }
    if (passed)
        entity->attributes.ClearStateBits(kStateVerifyFailed);
    else
        entity->attributes.SetStateBits(kStateVerifyFailed);
    const int32_t id = entity->attributes.entityId;
    // The sign carries the verdict and the magnitude the entity: id 42 is stored as 42 when it
    // passed and as -42 when it failed. Every line of the section gets the same value, which
    // LineEntity, Next and UpdateButtons depend on.
    const int32_t data = passed ? id : -id;

    if (LineCount() > 0)
        AddReportLine(u"   ", data);
    AddReportLine(kRule, data);
    // A solid is listed under the name of its result solid when there is one, otherwise under its
    // own.
    DrawingEntity* named = kind == 4 ? GetResultSolid(entity, false) : nullptr;
    String name, line;
    (named ? named : entity)->GetName(name);
    line.Format(u"     %s%s", name, passed ? String() : NumberedText(3685));
    const int32_t nameLine = AddReportLine(line.Text(), data);
    AddReportLine(kRule, data);

    if (!curve) {
        // The check's own lines, read back as it wrote them.
        std::fflush(file);
        // The stream was just written, so it must be flushed and repositioned before reading; the
        // rewind also makes reading start at the first finding.
        std::rewind(file);
        bool any = false;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, file)) {
            String read;
            // Stops at the line end, which the list does not need. The cast to unsigned char keeps
            // bytes above 127 from being sign-extended: 0xE9 becomes U+00E9 and not U+FFE9.
            for (const char* c = buffer; *c && *c != '\r' && *c != '\n'; ++c) {
                if (*c == '\t')
                    read.Append(u"    ");
                else
                    read.AppendChar(char16_t(static_cast<unsigned char>(*c)));
            }
            AddReportLine(read.Text(), data);
            any = true;
        }
        if (!any) {
            // Without findings the body's make-up is listed, kinds it lacks left out.
            const struct {
                // The topology kind passed to AcisCountTopology and the string number of its
                // label; the order of the pairs is the order of the lines.
                int16_t kind;
                uint32_t label;
            } counts[] = {{1, 5224}, {2, 5225}, {4, 5226},  {3, 5227}, {7, 5228}, {6, 5229},
                          {8, 5230}, {5, 5231}, {10, 5232}, {9, 5233}, {11, 5234}};
            for (const auto& count : counts) {
                const int32_t n = AcisCountTopology(entity, count.kind);
                if (n == 0)
                    continue;
                line.Format(u"%3ld  %s", n, NumberedText(count.label));
                AddReportLine(line.Text(), data);
            }
        }
    } else if (passed && !edgeText.IsEmpty()) {
        String part;
        // Runs one step past the text and supplies a line end there, so that the last piece is
        // written too: "ab\ncd" gives "ab" at index 2 and "cd" at index 5. Empty pieces are
        // dropped, so a CR LF pair adds no blank line.
        for (int i = 0; i <= edgeText.Length(); ++i) {
            const char16_t c = i < edgeText.Length() ? edgeText[i] : u'\n';
            if (c == u'\n' || c == u'\r') {
                if (!part.IsEmpty())
                    AddReportLine(part.Text(), data);
                part.Clear();
            } else {
                part.AppendChar(c);
            }
        }
    }

    // These further checks add lines only; the failed bit and the sign of the data are already
    // settled. An interruption skips them but still reaches the closing of the file.
    if (kind == 4 && !Interrupted()) {
        if (!AcisCheckClosedBody(entity, nullptr))
            AddReportLine(NumberedText(3684).Text(), data);
        double largest = 0;
        int32_t tolerant = 0;
        if (AcisCheckTolerantEdges(entity, &largest, &tolerant) && tolerant > 0) {
            line.Format(u"%s %lf", NumberedText(5505), largest);
            AddReportLine(line.Text(), data);
        }
    }
    if (entity->GetFamily() == 15 && !Interrupted()) {
        String faceText;
        if (AcisCheckFaceReport(entity, &faceText) && !faceText.IsEmpty()) {
            // Trailing line ends are cut one at a time, since the text is added as a single entry.
            while (!faceText.IsEmpty() && (faceText[faceText.Length() - 1] == u'\n'))
                faceText = String(faceText.Text(), faceText.Length() - 1, 0, 0);
            AddReportLine(faceText.Text(), data);
        }
    }
    std::fclose(file);
    return nameLine;
}

int32_t VerifyReportWindow::Report(DrawingEntity* keep) {
    ClearAll();
    mReported = 0;
    ResetInterruption();
    // Redrawing is off while the lines are added and must be switched on again below, on the one
    // path that leaves the loop.
    if (List())
        List()->SetRedraw(false);
    int32_t keepLine = -1, firstFailed = -1, failed = 0;
    for (int i = 0; i < mEntities.GetCount() && !Interrupted(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(mEntities.At(i));
        const int32_t nameLine = ReportEntity(entity);
        if (nameLine < 0)
            continue;
        if (entity == keep)
            keepLine = nameLine;
        if (Failed(entity)) {
            ++failed;
            if (firstFailed < 0)
                firstFailed = nameLine;
        }
    }
    SYS_SetCursor(nullptr);
    mTitle.Format(u"%s - %d %s", NumberedText(3212), failed, NumberedText(4679));
    SetText(mTitle.Text());
    if (List()) {
        List()->SetRedraw(true);
        List()->Redraw(true);
    }
    const int32_t line = keepLine >= 0 ? keepLine : firstFailed >= 0 ? firstFailed : 1;
    if (List())
        List()->SetTopIndex(line > 0 ? line - 1 : 0);
    SelectLine(line < LineCount() ? line : -1);
    EnableControl(kCloseId, true);
    return firstFailed;
}

// Drops the sign of the verdict and searches the drawing by id instead of keeping a pointer, so a
// line whose entity has gone gives null. Data 0 belongs to no entity.
DrawingEntity* VerifyReportWindow::LineEntity(int32_t line) const {
    const int32_t id = std::abs(GetLineData(line));
    if (id == 0 || !gDrawing)
        return nullptr;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity->attributes.entityId == id && node->entity->IsPickable(false))
            return node->entity;
    return nullptr;
}

void VerifyReportWindow::OnSelectionChanged() {
    MessageLogWindow::OnSelectionChanged();
    if (mSelected < 0)
        return;
    const int32_t id = std::abs(GetLineData(mSelected));
    // Moving between lines of one section keeps the same id, so the entity is not selected again.
    // The id is remembered only when the entity was found.
    if (id != 0 && id != mLastSelectedId) {
        if (DrawingEntity* entity = LineEntity(mSelected)) {
            if (gSelection)
                gSelection->SelectEntity(entity, true, 1, true);
            mLastSelectedId = id;
        }
    }
}

void VerifyReportWindow::UpdateButtons() {
    EnableControl(kReportSaveId, LineCount() > 0);
    // Negative data marks a failed entity's line, so Repair is offered only there.
    EnableControl(kRepairId, mSelected >= 0 && GetLineData(mSelected) < 0);
    EnableControl(kReportNextId, mReported > 1);
    EnableControl(kCloseId, true);
}

void VerifyReportWindow::Next() {
    const int32_t from = mSelected >= 0 ? mSelected : 0;
    const int32_t data = GetLineData(from);
    for (int32_t i = from + 1; i < LineCount(); ++i) {
        if (GetLineData(i) != data) {
            if (List())
                List()->SetTopIndex(i);
            SelectLine(i + 2 < LineCount() ? i + 2 : i);
            return;
        }
    }
    if (List())
        List()->SetTopIndex(0);
    SelectLine(LineCount() > 1 ? 1 : 0);
}

int16_t VerifyReportWindow::RepairEntity(DrawingEntity* entity) {
    if (!entity || !AcisSimplifyBody(entity))
        return 0;
    // Done only after the simplification succeeded; on failure the entity and its failed bit stay
    // as they were.
    entity->RegenGeometry(1, 0, 0);
    entity->attributes.ClearStateBits(kStateVerifyFailed);
    return 1;
}

void VerifyReportWindow::Repair() {
    DrawingEntity* selected = mSelected >= 0 ? LineEntity(mSelected) : nullptr;
    if (!selected)
        return;
    int32_t failed = 0;
    for (int i = 0; i < mEntities.GetCount(); ++i)
        if (Failed(static_cast<DrawingEntity*>(mEntities.At(i))))
            ++failed;
    bool all = false;
    // The question is asked only when at least two entities failed; any answer but Yes repairs
    // just the selected one.
    if (failed >= 2) {
        String question;
        question.Format(u"%d %s\r%s", failed, NumberedText(4679), NumberedText(4680));
        all = MessageBox(4, question.Text(), NumberedText(3213).Text()) == kIdYes;
    }
    int32_t attempted = 0, repaired = 0;
    if (all) {
        for (int i = 0; i < mEntities.GetCount(); ++i) {
            auto* entity = static_cast<DrawingEntity*>(mEntities.At(i));
            if ((entity->Kind() == 4 || entity->Kind() == 15) && Failed(entity)) {
                ++attempted;
                repaired += RepairEntity(entity) ? 1 : 0;
            }
        }
    } else {
        attempted = 1;
        repaired = RepairEntity(selected) ? 1 : 0;
    }
    // Runs the checks again on the whole list, which sets the failed bits anew after RepairEntity
    // cleared them, and rebuilds the lines; the selected entity is looked up beforehand because
    // its old line is lost here.
    Report(selected);
    String result;
    // Three outcomes: all attempted repairs worked, some did, as in "2 / 3", or none did.
    if (repaired > 0 && repaired == attempted)
        result.Format(u"%d %s", repaired, NumberedText(4681));
    else if (repaired > 0)
        result.Format(u"%d / %d %s", repaired, attempted, NumberedText(4681));
    else
        result = NumberedText(4682);
    MessageBox(1, result.Text(), NumberedText(3213).Text());
    if (repaired > 0)
        SetDocumentModified(1);
}

// Clicking report lines changes the selection, so closing the window selects the collected
// entities again. The updates are bracketed by the batch calls 1 and 2, which must stay paired.
void VerifyReportWindow::SelectCollected() {
    BatchSelectionUpdate(1);
    for (int i = 0; i < mEntities.GetCount() && gSelection && !Interrupted(); ++i)
        gSelection->SelectEntity(static_cast<DrawingEntity*>(mEntities.At(i)), i == 0, 1, true);
    BatchSelectionUpdate(2);
}

void VerifyReportWindow::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId) {
        switch (event.reason) {
        case kEventDialogOpening:
            // Collect must come before Report, which walks the list it fills.
            UpdateButtons();
            Collect();
            Report(nullptr);
            break;
        case kEventDialogClosed:
            SelectCollected();
            break;
        case kEventCloseRequest:
            EndModal(1);
            event.handled = 1;
            break;
        case kEventSizeChanged:
            MessageLogWindow::OnEvent(id, event);
            break;
        default:
            break;
        }
        return;
    }
    if (id == List()->Id() && event.reason == kEventListSelChange) {
        OnSelectionChanged();
        event.handled = 1;
        return;
    }
    // Clicks on the four buttons are marked handled at the end; an unknown id returns before that
    // and leaves the event unhandled.
    if (event.reason != kEventButtonClick)
        return;
    switch (id) {
    case kReportSaveId:
        Save();
        break;
    case kRepairId:
        Repair();
        break;
    case kReportNextId:
        Next();
        break;
    case kCloseId:
        EndModal(1);
        break;
    default:
        return;
    }
    event.handled = 1;
}

void VerifyPartCommand() {
    if (!gSelection || gSelection->recordCount == 0)
        return;
    // The window lives on the stack for the length of the modal run; the selection is read when
    // its opening event arrives, not here.
    VerifyReportWindow report(0x1 | kDialogSizable | kDialogSystemMenu);
    report.RunModal();
}
