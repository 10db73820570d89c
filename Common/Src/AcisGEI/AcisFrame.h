// The frame that every kernel operation on drawing entities runs in: binding a result or reporting its
// failure once, the user's interrupt, resolutions and kernel options changed for one call, kernel-side
// arrays, and the units of saved kernel data.
#pragma once

#include "Kernel/Api.h"

#include <cstddef>
#include <cstdint>

class DrawingEntity;

// Ends an operation with one result: a failed outcome is reported once naming the entity (not when the
// user interrupted the call), the working body (if any) is deleted and 0 comes back, leaving the entity's
// body and ids as they were; otherwise the body is bound to the entity (AcisAttachBody with the numbering
// mode) and 1 comes back.
int16_t AcisBindOrReport(const outcome& result, DrawingEntity* entity, BODY* body, int16_t numbering = 0);

// The kernel's API block as an operation runs it: `body` makes the operation's kernel calls and assigns
// each call's outcome to `own`. A kernel error raised inside (by a call that is not an api_ function) undoes
// every change the block made and becomes the block's result, which comes back; `own` keeps what its last
// call gave it, so an operation whose outcome starts at error 1 takes a raised error as a failure. A user
// interrupt leaves the whole operation: it becomes `own` too, so that the operation ends without a report.
template <class Body>
outcome AcisApiBlock(outcome& own, Body&& body) {
    API_BEGIN
    body();
    API_END
    if (result.error_number() == KERN_INTERRUPTED)
        own = result;
    return result;
}

// True while the application state holds the interrupt mark the user's confirmed Escape left; an
// operation that sees it after a kernel call stops without a report.
bool AcisInterruptMarked();

// Loosens the kernel's resolutions for the scope: the absolute one always, the fit one when given a value
// above 0. Both come back as they were when the scope ends, whichever way it ends.
class AcisResolutionScope {
public:
    explicit AcisResolutionScope(double resabs, double resfit = 0.0);
    ~AcisResolutionScope();
    AcisResolutionScope(const AcisResolutionScope&) = delete;
    AcisResolutionScope& operator=(const AcisResolutionScope&) = delete;

private:
    double savedResabs_;
    double savedResfit_;
};

// The retry of a failed kernel call at a coarser absolute resolution: the same call once more, with the
// resolution restored before its outcome is looked at. The retry's outcome replaces the first one.
template <class Call>
outcome AcisRetryAtResolution(double resabs, Call&& call) {
    AcisResolutionScope scope(resabs);
    return call();
}

// Sets a kernel option for one call and sets it to `after` when the scope ends.
class AcisOptionScope {
public:
    AcisOptionScope(const char* name, int value, int after);
    ~AcisOptionScope();
    AcisOptionScope(const AcisOptionScope&) = delete;
    AcisOptionScope& operator=(const AcisOptionScope&) = delete;

private:
    const char* name_;
    int after_;
};

// The source tag of a module's kernel-side arrays: the kernel's memory tracking fills the index.
struct AcisSourceTag {
    const char* file;
    int allocIndex;
};
extern AcisSourceTag gAcisSolTag; // the solid operations
extern AcisSourceTag gAcisSrfTag; // the surface operations

// An array of kernel pointers taken from the kernel's allocator and given back when the holder goes,
// on every path out of the operation.
template <class T>
class AcisKernelArray {
public:
    AcisKernelArray(size_t count, AcisSourceTag& tag, int line)
        : data_(static_cast<T*>(acis_allocate(count * sizeof(T), 1, 8, tag.file, line, &tag.allocIndex))) {
        for (size_t i = 0; data_ && i < count; ++i)
            data_[i] = T();
    }
    ~AcisKernelArray() {
        if (data_)
            acis_discard(data_, 12, 0);
    }
    AcisKernelArray(const AcisKernelArray&) = delete;
    AcisKernelArray& operator=(const AcisKernelArray&) = delete;

    T* get() const { return data_; }
    T& operator[](size_t i) const { return data_[i]; }

private:
    T* data_;
};

// The origin of the kernel's space.
const SPAposition kOrigin(0, 0, 0);

// Deletes the body unless it is null or deleted already.
void DeleteBody(BODY* body);
// Deletes the body when there is one, and clears the pointer.
void DeleteAndClear(BODY*& body);
// The first face of the kernel entity; null for a null entity, one without faces or a failed query.
FACE* FirstFace(ENTITY* entity);
// The placement of the body that owns the kernel entity; the identity when no body owns it or the body is
// not placed.
SPAtransf PlacementOf(ENTITY* entity);

// The units (millimetres per model unit) recorded in the kernel data that was restored last; -1 when it
// recorded none.
double AcisGetFileUnits();
