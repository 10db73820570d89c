// The operation frame shared by the kernel operations.
#include "AcisGEI/AcisFrame.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Model/AppState.h"

AcisSourceTag gAcisSolTag{"Common/Src/AcisGEI/acissol", 0};
AcisSourceTag gAcisSrfTag{"Common/Src/AcisGEI/acissrf", 0};

int16_t AcisBindOrReport(const outcome& result, DrawingEntity* entity, BODY* body, int16_t numbering) {
    if (!result.ok() || !body) {
        // A run that made nothing counts as a failure even when its last call said otherwise. A call the
        // user stopped with Escape ends the operation without an error box: the user asked for it.
        if (result.error_number() != KERN_INTERRUPTED)
            AcisReportError(result.ok() ? outcome(KERN_FAILED) : result, entity);
        // A working body is never bound after a failure; the kernel would keep it to the end otherwise.
        if (body)
            api_del_entity(body);
        return 0;
    }
    return AcisAttachBody(entity, body, numbering);
}

bool AcisInterruptMarked() {
    return gAppState && gAppState->errorCode == kErrorInterrupted;
}

AcisResolutionScope::AcisResolutionScope(double resabs, double resfit)
    : savedResabs_(SPAresabs), savedResfit_(SPAresfit) {
    SPAresabs = resabs;
    if (resfit > 0.0)
        SPAresfit = resfit;
}

AcisResolutionScope::~AcisResolutionScope() {
    SPAresabs = savedResabs_;
    SPAresfit = savedResfit_;
}

AcisOptionScope::AcisOptionScope(const char* name, int value, int after) : name_(name), after_(after) {
    api_set_int_option(name_, value);
}

AcisOptionScope::~AcisOptionScope() {
    api_set_int_option(name_, after_);
}

double AcisGetFileUnits() {
    return get_file_info().units();
}

void DeleteBody(BODY* body) {
    if (body && !body->is_dead())
        api_del_entity(body);
}

void DeleteAndClear(BODY*& body) {
    if (body)
        api_del_entity(body);
    body = nullptr;
}

FACE* FirstFace(ENTITY* entity) {
    ENTITY_LIST faces;
    if (!entity || !api_get_faces(entity, faces).ok() || faces.count() == 0)
        return nullptr;
    return static_cast<FACE*>(faces[0]);
}

SPAtransf PlacementOf(ENTITY* entity) {
    ENTITY* owner = nullptr;
    if (api_get_owner(entity, owner).ok() && is_BODY(owner))
        if (TRANSFORM* transform = static_cast<BODY*>(owner)->transform())
            return transform->transform();
    return SPAtransf();
}
