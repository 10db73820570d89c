// The part verification report: the message-log window listing, entity by entity, what the kernel's
// checks found in the selected solids, surfaces and curves, with repair of failed bodies.
#pragma once

#include "Foundation/DynArray.h"
#include "Shell/MessageLog.h"

#include <cstdint>

class DrawingEntity;

// The state bit of an entity that failed its last verification.
constexpr uint32_t kStateVerifyFailed = 0x2;

class VerifyReportWindow : public MessageLogWindow {
public:
    // The log window with the report's title and buttons (Save, Repair, Next, Close).
    explicit VerifyReportWindow(ControlFlags flags);
    ~VerifyReportWindow() override;

    void OnEvent(int32_t id, vekEvent& event) override;

    // Copies the current selection into the entities to check, stopping when the user interrupts.
    void Collect();
    // Rebuilds the whole report, selecting the kept entity's name line, else the first failed one's, else
    // line 1; the first failed entity's name line, or -1.
    int32_t Report(DrawingEntity* keep);
    // Appends one entity's section; its name line, or -1 for an entity of another kind or when the report
    // file cannot be opened.
    int32_t ReportEntity(DrawingEntity* entity);
    // Simplifies one body and regenerates the entity; non-zero on success, which clears its failed bit.
    int16_t RepairEntity(DrawingEntity* entity);
    // The Next button: the next entity's name line, after the last section the first one.
    void Next();
    // The Repair button: the selected line's entity, or every failed one when the user says so.
    void Repair();

    int32_t ReportedCount() const { return mReported; }
    int32_t EntityCount() const { return mEntities.GetCount(); }

protected:
    void UpdateButtons() override;
    void OnSelectionChanged() override;

private:
    // The entity of a report line, when it is still in the drawing and pickable.
    DrawingEntity* LineEntity(int32_t line) const;
    int32_t AddReportLine(const char16_t* text, int32_t data);
    void SelectCollected();

    DynArray mEntities;
    int32_t mLastSelectedId = -1;
    int32_t mReported = 0;
};
