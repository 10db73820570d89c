// The kernel's start and stop, the error report and the interrupt checker.
#include "AcisGEI/AcisGei.h"

#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Platform/SysCursors.h"
#include "Platform/SysEvents.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Solids/LinkedSolids.h"
#include "UserIo/DialogBase.h"

#include "Kernel/Api.h"

int16_t gAcisStarted = 0;
int16_t gAcisReportErrors = 1;
int16_t gAcisReporting = 0;
int32_t gAcisReportsShown = 0;
int32_t gAcisInterruptCountdown = 75;
DELTA_STATE* gAcisDeltaState = nullptr;

namespace {

constexpr int kPollEvery = 75;
constexpr int kEscapeKey = 27;

AcisKeySource gKeySource = nullptr;

int32_t PeekKey() {
    return gKeySource ? gKeySource() : SYS_PeekKey();
}

} // namespace

AcisKeySource AcisSetKeySource(AcisKeySource source) {
    AcisKeySource before = gKeySource;
    gKeySource = source;
    return before;
}

int16_t AcisStartModeller() {
    if (gAcisStarted)
        return gAcisStarted;
    base_configuration config;
    initialize_base(&config);
    outcome started = api_start_modeller(0);
    if (!started.ok()) {
        AcisReportError(started, nullptr);
        return 0;
    }
    // The components' outcomes are not looked at: a missing component shows when it is used.
    api_initialize_kernel();
    api_initialize_blending();
    api_initialize_local_ops();
    api_initialize_part_manager();
    api_initialize_skinning();
    api_initialize_warp();
    api_initialize_faceter();
    api_initialize_spline();
    api_initialize_intersectors();
    api_initialize_euler_ops();
    api_initialize_constructors();
    api_initialize_generic_attributes();
    api_initialize_booleans();
    api_initialize_xiges();
    api_initialize_xstep();
    api_initialize_deformable_modeling(nullptr, nullptr);
    api_initialize_proe();
    api_initialize_catia();
    AcisCreateMeshManager(1);
    gAcisStarted = 1;
    set_acis_interrupt_checker(AcisInterruptChecker);
    api_logging(0);
    api_note_state(gAcisDeltaState, nullptr, 0);
    api_set_int_option("align_corners", 1);
    api_set_int_option("match_corners", 1);
    api_set_int_option("new_splitting_algorithm", 1);
    // Saved kernel data is in millimetres; the drawing unit is the inch.
    AcisSetFileUnits(25.4);
    return gAcisStarted;
}

int16_t AcisStopModeller() {
    if (!gAcisStarted)
        return 1;
    api_terminate_booleans();
    api_terminate_generic_attributes();
    api_terminate_constructors();
    api_terminate_euler_ops();
    api_terminate_intersectors();
    api_terminate_spline();
    api_terminate_blending();
    api_terminate_local_ops();
    api_terminate_part_manager();
    api_terminate_skinning();
    api_terminate_warp();
    api_terminate_faceter();
    api_terminate_kernel();
    api_terminate_xstep();
    api_terminate_xiges();
    api_terminate_catia();
    api_terminate_proe();
    api_terminate_deformable_modeling(nullptr, nullptr);
    AcisCreateMeshManager(0);
    // A state the main loop has not deleted yet ends with the modeller, so that a later start cannot
    // lose it.
    DeleteKernelDeltaState();
    api_stop_modeller();
    terminate_base();
    AcisFreeCurveCaches();
    gAcisStarted = 0;
    return 1;
}

void DeleteKernelDeltaState() {
    // The main loop calls this every turn: the pointer is cleared so the state is deleted only once.
    DELTA_STATE* state = gAcisDeltaState;
    gAcisDeltaState = nullptr;
    if (state)
        api_delete_ds(state);
}

int16_t AcisEnableErrorReports(int16_t on) {
    gAcisReportErrors = on;
    return on;
}

void AcisAppendFailingEdgeName(DrawingEntity* solid, const outcome& result, String& text) {
    error_info* info = result.get_error_info();
    if (!info || info->type() != standard_error_info::id())
        return;
    ENTITY* failing = static_cast<standard_error_info*>(info)->entity();
    if (!failing)
        return;
    ENTITY_LIST edges;
    api_get_edges(failing, edges);
    if (edges.count() < 1)
        return;
    int32_t id = AcisGetId(edges[0]);
    if (id == -1)
        return;
    DrawingEntity* owner = nullptr;
    if (!HasLinkedSolid(solid, id, &owner, 2, 1) || !owner || owner == solid)
        return;
    String ownerName(owner->GetNameText());
    text.AppendFormat(u": %s %s", StringRef(5000).GetString(), ownerName);
}

void AcisReportError(const outcome& result, DrawingEntity* entity) {
    if (!gAcisReportErrors || gAcisReporting)
        return;
    String text;
    text.AssignNarrow(find_err_mess(result.error_number()));
    uint8_t ownerState = 0;
    if (entity) {
        text.AppendFormat(u":%s", entity->GetNameText());
        if (entity->Kind() == kSolidKind)
            AcisAppendFailingEdgeName(entity, result, text);
        // While the box is up the entity is passed over by picks and by the drawing's walks.
        ownerState = entity->attributes.ownerState;
        entity->attributes.ownerState = 1;
    }
    gAcisReporting = 1;
    ++gAcisReportsShown;
    // Repaints behind the modal box must not start kernel work of their own.
    if (gAppState)
        gAppState->RegenerationSwitch() = 0;
    ShowMessageBox(3, text, StringRef(1).GetString());
    if (gAppState)
        gAppState->RegenerationSwitch() = 1;
    gAcisReporting = 0;
    if (entity)
        entity->attributes.ownerState = ownerState;
    if (gAppState)
        SYS_SetCursorById(gAppState->toolCursorId);
}

void AcisInterruptChecker(const char*) {
    if (gAppState)
        gAppState->errorCode = 0;
    if (--gAcisInterruptCountdown > 0)
        return;
    gAcisInterruptCountdown = kPollEvery;
    // The poll takes one waiting key-down out of the queue, whichever key it is.
    if (gAppState && gAppState->escapeAllowed && PeekKey() == kEscapeKey) {
        // A pending command would end the question box at once.
        uint8_t command = gCommandState;
        gCommandState = 0;
        uint8_t regenerate = gAppState->RegenerationSwitch();
        gAppState->RegenerationSwitch() = 0;
        if (ShowMessageBox(2, StringRef(14).GetString(), StringRef(15).GetString()) == 1) {
            gAppState->errorCode = kErrorInterrupted;
            gAppState->interruptCode = kErrorInterrupted;
            gCommandState = 1;
            gAppState->RegenerationSwitch() = regenerate;
            sys_error(spabase_errorbase_errmod.message_code(12));
        }
        gCommandState = command;
        gAppState->RegenerationSwitch() = regenerate;
    }
    SpinWaitCursor();
}

void AcisInterruptGuard::Suspend(uint8_t value) {
    active = 0;
    saved = 1;
    if (!gAppState)
        return;
    saved = gAppState->escapeAllowed;
    gAppState->escapeAllowed = value;
    active = 1;
}

void AcisInterruptGuard::Restore() {
    if (active && gAppState)
        gAppState->escapeAllowed = static_cast<uint8_t>(saved);
    active = 0;
}

SysCursor* SetCursorHandle(SysCursor* handle) {
    return SYS_SetCursor(handle);
}

SysCursor* GetCursorHandle() {
    return SYS_GetCursor();
}

CursorKeeper::~CursorKeeper() {
    SetCursorHandle(handle_);
}
