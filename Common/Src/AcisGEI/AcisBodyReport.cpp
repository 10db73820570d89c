// The kernel's body check written as a report into a file the caller holds open.
#include "AcisGEI/AcisBodyReport.h"

#include "AcisGEI/AcisBody.h"

#include "Kernel/Api.h"

int16_t AcisCheckBodyReport(DrawingEntity* entity, int32_t* errors, std::FILE* file) {
    if (errors)
        *errors = 0;
    ENTITY* body = entity ? AcisGetEntity(entity) : nullptr;
    ENTITY* copy = nullptr;
    if (!body || !file || !api_copy_entity(body, copy).ok() || !copy)
        return 0;
    // A sound body writes nothing, so that the report can show its make-up instead; only a faulty one is
    // checked again with the file to list its faults.
    ENTITY_LIST problems;
    bool ran = api_check_entity(copy, &problems, nullptr).ok();
    if (ran && problems.count() > 0) {
        ENTITY_LIST listed;
        ran = api_check_entity(copy, &listed, file).ok();
    }
    api_del_entity(copy);
    if (!ran)
        return 0;
    if (errors)
        *errors = problems.count();
    return 1;
}
