// The modeller's life, outcomes and the kernel's message table, the error guard of every api_ call,
// options, the interrupt checker and the file information of saved data.
#include "Kernel/Imprint.h"
#include "Kernel/KernelPrivate.h"
#include "Kernel/Translators.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Standard_Failure.hxx>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

// ---- Outcomes and messages ----

error_info::error_info(err_mess_type number, const char* detail) : number_(number) {
    // Without a detail text detail_ stays empty.
    if (detail) {
        // The text is copied with its terminator, because it often belongs to something that ends
        // before the error is read, such as a caught exception.
        size_t n = std::strlen(detail);
        detail_.reset(new char[n + 1]);
        std::memcpy(detail_.get(), detail, n + 1);
    }
}

error_info::~error_info() = default;

// A shared pointer made from a null pointer still allocates its count: every call that succeeds, most of
// them, would pay for one.
outcome::outcome(err_mess_type number, error_info* info)
    : number_(number), info_(info ? std::shared_ptr<error_info>(info) : nullptr) {}

const message_module spabase_errorbase_errmod(0);

// The table is built at the first call. The returned texts are literals, so callers may keep the
// pointer and must not free it; an unlisted number gets a general text instead of null.
const char* find_err_mess(err_mess_type number) {
    static const std::map<err_mess_type, const char*> table = {
        {KERN_OK, "no error"},
        {KERN_FAILED, "the operation produced nothing"},
        {KERN_INTERRUPTED, "operation interrupted by the user"},
        {KERN_NOT_STARTED, "the modeller is not running"},
        {KERN_NULL_ENTITY, "no entity was given"},
        {KERN_WRONG_TYPE, "the entity is of the wrong kind for this operation"},
        {KERN_ZERO_VECTOR, "a direction of zero length or coincident points were given"},
        {KERN_BAD_SIZE, "a size, radius or count is out of range"},
        {KERN_EMPTY_LIST, "an empty list was given"},
        {KERN_OCCT_FAILURE, "the geometry could not be computed"},
        {KERN_BOOLEAN_FAILED, "the boolean operation failed"},
        {KERN_FACET_FAILED, "the body could not be faceted"},
        {KERN_PROPS_FAILED, "the properties of the body could not be computed"},
        {KERN_SAVE_FAILED, "the kernel data could not be written"},
        {KERN_RESTORE_DAMAGED, "the kernel data is damaged or is not kernel data"},
        {KERN_RESTORE_NEWER, "the kernel data was written by a newer version"},
        {KERN_UNKNOWN_OPTION, "unknown kernel option"},
        {KERN_DEAD_ENTITY, "the entity was removed by an earlier operation"},
        {KERN_TRANSFORM_FAILED, "the transform cannot be applied"},
        {KERN_NO_GEOMETRY, "the entity has no geometry"},
        {KERN_NOT_AVAILABLE, "this operation is not available in this kernel"},
        {KERN_BAD_VERSION, "unknown kernel save version"},
        {KERN_SHEET_FAILED, "the sheet could not be made"},
        {KERN_STITCH_FAILED, "the bodies could not be stitched"},
        {KERN_FILE_ERROR, "the kernel data file could not be read or written"},
        {KERN_EMPTY_BODY, "the body is empty"},
        {KERN_COVER_FAILED, "the wire could not be covered with a face"},
        {KERN_SWEEP_FAILED, "the face could not be swept"},
        {KERN_WIRE_SELF_INTERSECTS, "the wire crosses itself"},
        {KERN_XLATE_NOT_READ, "the file could not be read: it is damaged, cut short or not of this format"},
        {KERN_XLATE_DAMAGED, "some entities of the file are damaged and were left out"},
        {KERN_XLATE_ABORTED, "the translation was stopped: nothing was read or written"},
        {KERN_XLATE_NOT_WRITTEN, "the file could not be written"},
        {KERN_XLATE_NOTHING, "nothing chosen can be written in this format"},
        {KERN_XLATE_NO_FILE, "the file could not be opened by the translator"},
    };
    auto it = table.find(number);
    return it == table.end() ? "unknown kernel error" : it->second;
}

namespace {

// Set by whichever thread raises an error (the restore's readers raise theirs on worker threads).
std::atomic<bool> gInterrupted{false};
// How many api_block_scope objects are alive. It is a plain int, unlike the flag above, so the
// scopes must not be opened on several threads at once.
int gBlockDepth = 0;
acis_interrupt_checker gChecker = nullptr;

} // namespace

// Takes ownership of info and does not return; the exception carries it up to Guarded, which turns
// it into an outcome.
void sys_error(err_mess_type number, error_info* info) {
    // Written for each error, so a later failure of another kind clears the mark of an
    // interruption.
    gInterrupted = number == KERN_INTERRUPTED;
    throw acis_exception{number, std::shared_ptr<error_info>(info)};
}

// Tells of the latest error since a Guarded call last began; starting another api_ call that goes
// through Guarded resets the answer.
bool acis_interrupted() {
    return gInterrupted;
}

void set_acis_interrupt_checker(acis_interrupt_checker checker) {
    gChecker = checker;
}

// Takes no result from the checker, so an interruption leaves here only as an exception raised
// inside it. Without a checker this does nothing.
void PollInterrupt() {
    if (gChecker)
        gChecker(nullptr);
}

// The destructor takes the count back even when an exception leaves the section, so the depth
// stays right after a failure.
api_block_scope::api_block_scope() {
    ++gBlockDepth;
}
api_block_scope::~api_block_scope() {
    --gBlockDepth;
}

// The calling scope counts itself: at depth 1 the method returns and the result stands, at depth 2
// it raises the interruption again for the section around it. Only the number is passed on, not
// the result's error_info.
void api_block_scope::pass_interrupt_on(const outcome& result) {
    // Only an enclosing section can catch it; the outermost one keeps the interruption as its result.
    if (result.error_number() == KERN_INTERRUPTED && gBlockDepth > 1)
        sys_error(KERN_INTERRUPTED);
}

// Ends by throwing, so code after a failed check needs no else. With an entity the error also
// names it, through standard_error_info.
void Fail(err_mess_type number, const char* detail, ENTITY* entity) {
    sys_error(number,
              entity ? new standard_error_info(number, detail, entity) : new error_info(number, detail));
}

void CheckEntity(const ENTITY* e) {
    // Null has to be ruled out first, since is_dead() is called on the entity itself.
    if (!e)
        Fail(KERN_NULL_ENTITY);
    if (e->is_dead())
        Fail(KERN_DEAD_ENTITY, nullptr, const_cast<ENTITY*>(e));
}

// The kind is asked only after CheckEntity has ruled out null and dead entities.
void CheckBody(const ENTITY* e) {
    CheckEntity(e);
    if (!is_BODY(e))
        Fail(KERN_WRONG_TYPE, "a body was expected", const_cast<ENTITY*>(e));
}

// Stops NaN and infinities before they reach the geometry; `what` becomes the detail of the error.
void CheckFinite(const SPAposition& p, const char* what) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z()))
        Fail(KERN_BAD_SIZE, what);
}

void CheckFinite(const SPAvector& v, const char* what) {
    // Adding the vector to the origin leaves its components as they are, so the check for
    // positions serves here too.
    CheckFinite(SPAposition() + v, what);
}

namespace {

// The engine prints progress and warnings to the console unless its printers are taken away.
void SilenceEngine() {
    static bool done = false;
    if (done)
        return;
    // Set before the printers are removed, so the work is tried once per process.
    done = true;
    const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
    // This is the messenger shared by the whole process: printers of this type that the host added
    // before go as well, while other types stay.
    messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
}

} // namespace

// Turns whatever the body throws, of the kinds caught below, into an outcome, so an api_ function
// can do its work in a lambda and use Fail freely. Results the lambda assigned before a throw are
// not undone, which is why bodies set their output last.
outcome Guarded(GuardedBody body) {
    // Cleared at the start, or an interruption of an earlier call would still be reported after
    // this one.
    gInterrupted = false;
    try {
        SilenceEngine();
        body();
        return outcome();
    } catch (const acis_exception& e) {
        // Shares the error_info already made, so detail and entity reach the caller unchanged.
        return outcome(e.number, e.info);
    } catch (const Standard_Failure& f) {
        // The engine's message is copied into a new error_info, as the exception ends with this
        // handler.
        return outcome(KERN_OCCT_FAILURE,
                       std::make_shared<error_info>(KERN_OCCT_FAILURE, f.GetMessageString()));
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler must stand before the general one.
        return outcome(KERN_OCCT_FAILURE, std::make_shared<error_info>(KERN_OCCT_FAILURE, "out of memory"));
    } catch (const std::exception& e) {
        return outcome(KERN_OCCT_FAILURE, std::make_shared<error_info>(KERN_OCCT_FAILURE, e.what()));
    }
}

// ---- Modeller life ----

logical initialize_base(base_configuration*) {
    return 1;
}
logical terminate_base() {
    return 1;
}

outcome api_start_modeller(int) {
    return Guarded([] { SilenceEngine(); });
}

outcome api_stop_modeller() {
    // Forgets the host's checker, so no later poll calls into a host that is shutting down.
    gChecker = nullptr;
    return outcome();
}

// Defines a pair of functions that do nothing and succeed: KERNEL_COMPONENT(warp) gives
// api_initialize_warp and api_terminate_warp.
#define KERNEL_COMPONENT(name)                                                                               \
    outcome api_initialize_##name() {                                                                        \
        return outcome();                                                                                    \
    }                                                                                                        \
    outcome api_terminate_##name() {                                                                         \
        return outcome();                                                                                    \
    }
KERNEL_COMPONENT(kernel)
KERNEL_COMPONENT(blending)
KERNEL_COMPONENT(local_ops)
KERNEL_COMPONENT(part_manager)
KERNEL_COMPONENT(skinning)
KERNEL_COMPONENT(warp)
KERNEL_COMPONENT(faceter)
KERNEL_COMPONENT(spline)
KERNEL_COMPONENT(intersectors)
KERNEL_COMPONENT(euler_ops)
KERNEL_COMPONENT(constructors)
KERNEL_COMPONENT(generic_attributes)
KERNEL_COMPONENT(booleans)
KERNEL_COMPONENT(xiges)
KERNEL_COMPONENT(xstep)
KERNEL_COMPONENT(proe)
KERNEL_COMPONENT(catia)
#undef KERNEL_COMPONENT
outcome api_initialize_deformable_modeling(void*, void*) {
    // Written out by hand because the macro makes functions without parameters.
    return outcome();
}
outcome api_terminate_deformable_modeling(void*, void*) {
    return outcome();
}

outcome api_logging(logical) {
    return outcome();
}

// An empty token: it records no changes of the model.
class DELTA_STATE {};

outcome api_note_state(DELTA_STATE*& ds, void*, logical) {
    // The caller owns the new state and gives it back through api_delete_ds; a pointer already in
    // ds is overwritten, not freed.
    ds = new DELTA_STATE;
    return outcome();
}

outcome api_delete_ds(DELTA_STATE* ds) {
    delete ds;
    return outcome();
}

// ---- Options ----

namespace {

// Holds every option name that can be set, with its starting value. Being a local static, it is
// ready even for a call made during static initialisation.
std::map<std::string, int>& Options() {
    static std::map<std::string, int> options = {
        {"align_corners", 0},  {"match_corners", 0},       {"new_splitting_algorithm", 0}, {"APPROX_EVAL", 1},
        {"bl_remote_ints", 0}, {"lop_repair_self_int", 0}, {"lop_check_invert", 0}};
    return options;
}

} // namespace

outcome api_set_int_option(const char* name, int value) {
    return Guarded([&] {
        if (!name)
            Fail(KERN_NULL_ENTITY, "no option name");
        // Uses find, since operator[] would quietly add a misspelt name as a new option.
        auto it = Options().find(name);
        if (it == Options().end())
            Fail(KERN_UNKNOWN_OPTION, name);
        // Any int is accepted; no range is checked here.
        it->second = value;
    });
}

// Unlike the setter, this does not fail: a null or unknown name reads as 0, the same as an option
// that is switched off.
int get_int_option(const char* name) {
    auto it = name ? Options().find(name) : Options().end();
    return it == Options().end() ? 0 : it->second;
}

// ---- Kernel-side arrays ----

void* acis_allocate(size_t size, int, int, const char*, int, int*) {
    // malloc may return null for size 0, so at least one byte is asked for and null is left to
    // mean that memory ran out. The memory is raw: no constructor runs.
    return std::malloc(size ? size : 1);
}

void acis_discard(void* memory, int, size_t) {
    // Takes only memory from acis_allocate, as free must be paired with malloc; null is allowed.
    std::free(memory);
}
