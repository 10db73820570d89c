// The modelling kernel's life inside the program, the one report of a failed kernel call, and the
// Escape check through which the user stops a long kernel operation.
#pragma once

#include <cstdint>

class DELTA_STATE;
class DrawingEntity;
class String;
class outcome;
struct SysCursor;

extern int16_t gAcisStarted;      // 1 while the kernel runs
extern int16_t gAcisReportErrors; // 0 silences AcisReportError
extern int16_t gAcisReporting;    // 1 while an error box is up
extern int32_t gAcisReportsShown; // the reports shown so far in this run
extern int32_t gAcisInterruptCountdown;
extern DELTA_STATE* gAcisDeltaState;

// Starts the kernel once, with its components, the mesh manager and the interrupt checker; answers 1 when
// it runs, 0 when it could not be started (reported, and the program runs on without it).
int16_t AcisStartModeller();
// Stops the kernel when it runs; always 1.
int16_t AcisStopModeller();
// Called every turn of the main loop: deletes the delta state noted at start-up, once.
void DeleteKernelDeltaState();
// 1 switches error reports on, 0 off; answers the value.
int16_t AcisEnableErrorReports(int16_t on);

// The one report of a failed kernel call: a warning box with the kernel's message and, with an entity,
// its name (and for a solid the solid that owns the failing edge). Dropped while reports are off or
// another report is on screen. Call it only with an outcome that holds an error.
void AcisReportError(const outcome& result, DrawingEntity* entity);
// Appends ": <word> <owner>" when the failing edge belongs to another solid linked to this one.
void AcisAppendFailingEdgeName(DrawingEntity* solid, const outcome& result, String& text);

// Handed to the kernel, which calls it from inside long operations: every 75th call polls the keyboard
// for Escape and asks whether to stop; on Yes the interrupt words become 333, the running tool ends and
// the kernel operation fails with the kernel's interrupt error.
void AcisInterruptChecker(const char* unused);
// Where the checker takes waiting key presses from: the platform's key poll, unless a test hands its own
// (null: the platform again). Answers the source replaced.
using AcisKeySource = int32_t (*)();
AcisKeySource AcisSetKeySource(AcisKeySource source);

// Switches the Escape poll off for a stretch of kernel work that must not be interrupted half way. The
// poll comes back at Restore or when the guard goes out of scope; guards nest.
struct AcisInterruptGuard {
    AcisInterruptGuard() = default;
    ~AcisInterruptGuard() { Restore(); }
    AcisInterruptGuard(const AcisInterruptGuard&) = delete;
    AcisInterruptGuard& operator=(const AcisInterruptGuard&) = delete;

    void Suspend(uint8_t value);
    void Restore();

    int16_t active = 0;
    int16_t saved = 1;
};

// Shows the cursor of a handle (null: the standard arrow); answers the one shown before.
SysCursor* SetCursorHandle(SysCursor* handle);
// The cursor shown now.
SysCursor* GetCursorHandle();

// Puts the mouse cursor back as it was when the keeper was made, also when the scope ends by an exception.
class CursorKeeper {
public:
    explicit CursorKeeper(SysCursor* handle) : handle_(handle) {}
    virtual ~CursorKeeper();
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    SysCursor* handle_;
};
