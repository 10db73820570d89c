// The loading of the translators' module at the first call of a translator: the kernel's own
// definitions of the translators' entries hand each call on to the module's. Loading it at the program's
// start would load and link the engine's exchange toolkits and the image libraries below them with it.
#include "Kernel/ExchangeEntries.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

// Atomic because the two abort functions read it without passing through the call_once in
// Exchange(), possibly on another thread while the module is loading. It changes at most once,
// from null to the module's table, and is never set back.
std::atomic<const ExchangeEntries*> gExchangeEntries{nullptr};
// Written only inside the call_once of Exchange() and read by NotLoaded() only after Exchange()
// has returned, so it needs no lock of its own. A new reader must go through Exchange() first as
// well.
std::string gExchangeLoadError;

// The module beside this library.
std::string ExchangeModulePath() {
    // dladdr tells which loaded file holds an address; the address of this very function gives the
    // file that this code was linked into, wherever it is installed. Without that, only the bare
    // module name is left, which dlopen looks for along the system's library search path.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ExchangeModulePath), &info) || !info.dli_fname)
        return MORVELTA_EXCHANGE_MODULE;
    const std::string self = info.dli_fname;
    const size_t slash = self.find_last_of('/');
    // The slash is kept, so "/opt/app/lib/libk.so" has its last slash at 12 and gives substr(0,
    // 13), "/opt/app/lib/", before the module's name. A file name without a slash gives the bare
    // module name. The brackets matter: + binds tighter than ?:, so without them the name would be
    // added to the second branch only.
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) +
           MORVELTA_EXCHANGE_MODULE;
}

// The module's table, loaded at the first call; null when the module cannot be loaded.
const ExchangeEntries* Exchange() {
    static std::once_flag loaded;
    // Callers that arrive during the load wait here until it is over. A failed load ends the
    // lambda normally and so counts as done: it is not tried again, and each later call gets the
    // same null and the same message. Nothing that runs during the load may call an entry that
    // goes through Exchange(), as it would wait for itself.
    std::call_once(loaded, [] {
        // RTLD_NOW resolves the module's functions at once, so a missing one fails here with a
        // message and not in the middle of a translation. RTLD_LOCAL keeps the module's symbols
        // from serving libraries loaded later. The handle is never closed, which keeps the table
        // and its function pointers valid until the program ends.
        void* module = dlopen(ExchangeModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        // The test of the module comes before dlsym because a null handle means the default search
        // scope with glibc, and the lookup would replace dlopen's message. The symbol is found by
        // its text, which the compiler does not check against the header: a renamed or retyped
        // table function must be changed here too.
        auto* entries =
            module ? reinterpret_cast<const ExchangeEntries* (*)()>(dlsym(module, "MorveltaExchangeEntries"))
                   : nullptr;
        // The pointer is published only once the table has been handed over, so an abort on
        // another thread sees either null or the whole table. On failure dlerror gives the message
        // of whichever step failed, dlopen or dlsym; it is copied at once because a later dl call
        // may overwrite it.
        if (entries)
            gExchangeEntries = entries();
        else if (const char* why = dlerror())
            gExchangeLoadError = why;
    });
    return gExchangeEntries;
}

// The outcome of a forwarded call when there is no module: the call's arguments have not been
// touched, and the loader's message goes along as the error's text. That string no longer changes
// once loading has been tried, so its c_str() stays valid.
outcome NotLoaded() {
    return outcome(KERN_NOT_AVAILABLE, new error_info(KERN_NOT_AVAILABLE, gExchangeLoadError.c_str()));
}

} // namespace

// A stop asked for before any translation ran has nothing to stop.
outcome api_xiges_set_abort() {
    // Read directly and not through Exchange(), which would load the module, or wait for a load
    // under way, merely to stop nothing. The local copy makes the test and the call use the same
    // pointer.
    const ExchangeEntries* entries = gExchangeEntries;
    return entries ? entries->api_xiges_set_abort() : outcome();
}

outcome api_xstep_set_abort() {
    const ExchangeEntries* entries = gExchangeEntries;
    return entries ? entries->api_xstep_set_abort() : outcome();
}

// The pattern of the definitions below: the first call of any of them loads the module, even if it
// only sets an option, and the module's own outcome is returned unchanged. An option set while the
// module cannot be loaded is not kept.
outcome xiges_read_set_copious_to_many(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->xiges_read_set_copious_to_many(on) : NotLoaded();
}

outcome xiges_read_set_copious_to_straight_opt(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->xiges_read_set_copious_to_straight_opt(on) : NotLoaded();
}

outcome set_xiges_mask_inclusive_opt(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->set_xiges_mask_inclusive_opt(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ConvFreeCurves_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ConvFreeCurves_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ConvFreeSurfs_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ConvFreeSurfs_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ConvFreePoints_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ConvFreePoints_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ConvTrimmedFaces_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ConvTrimmedFaces_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ConvSolid_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ConvSolid_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_HealBody_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_HealBody_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ConvBlankedEnt_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ConvBlankedEnt_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ConvGroupEnt_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ConvGroupEnt_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ConvSubfigEnt_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ConvSubfigEnt_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_TransferAttrib_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_TransferAttrib_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_ImportTopolAsTrim_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_ImportTopolAsTrim_Set(on) : NotLoaded();
}

outcome api_xiges_Ig2Ac_Flavor_Set(int flavor) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_Flavor_Set(flavor) : NotLoaded();
}

outcome api_xiges_Ig2Ac_PlaneBound_Set(double bound) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_PlaneBound_Set(bound) : NotLoaded();
}

outcome api_xiges_Ig2Ac_spline_resurface_option_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ig2Ac_spline_resurface_option_Set(on) : NotLoaded();
}

// Handed straight to the module, unlike the callback of api_set_read_unit_callback, which the
// kernel keeps itself; this call therefore loads the module and can fail with KERN_NOT_AVAILABLE.
outcome api_xiges_set_conversion_unit_callback(xiges_unit_callback_fn callback) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_set_conversion_unit_callback(callback) : NotLoaded();
}

outcome api_xiges_set_interopstatus_callback(xiges_interop_status_fn callback) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_set_interopstatus_callback(callback) : NotLoaded();
}

// Without the module the list stays as it was and neither stream is read or written.
outcome api_xiges_read(ENTITY_LIST& list, std::FILE* file, std::FILE* log, int report) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_read(list, file, log, report) : NotLoaded();
}

// Loads the module even when no option was ever set, and so fails where the abort calls, which
// leave it unloaded, would succeed.
outcome api_xiges_reset_opts() {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_reset_opts() : NotLoaded();
}

outcome api_xiges_Ac2Ig_ConvSolid_Set(int on, int output_type) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_ConvSolid_Set(on, output_type) : NotLoaded();
}

outcome api_xiges_Ac2Ig_Flavor_Set(int flavor) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_Flavor_Set(flavor) : NotLoaded();
}

outcome api_xiges_Ac2Ig_WriteUnit_Set(const char* unit) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_WriteUnit_Set(unit) : NotLoaded();
}

outcome api_xiges_Ac2Ig_ConvTrimmedCrvPref_Set(int preference) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_ConvTrimmedCrvPref_Set(preference) : NotLoaded();
}

outcome api_xiges_Ac2Ig_ConvTrimmedFaces_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_ConvTrimmedFaces_Set(on) : NotLoaded();
}

outcome api_xiges_Ac2Ig_TransferAttrib_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_TransferAttrib_Set(on) : NotLoaded();
}

outcome api_xiges_Ac2Ig_WriteAsSplines_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_WriteAsSplines_Set(on) : NotLoaded();
}

outcome api_xiges_Ac2Ig_WriteCurvesAsSplines_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_WriteCurvesAsSplines_Set(on) : NotLoaded();
}

outcome api_xiges_Ac2Ig_ConvFreeCurves_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_ConvFreeCurves_Set(on) : NotLoaded();
}

outcome api_xiges_Ac2Ig_ExportSheetType_Set(int type) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_ExportSheetType_Set(type) : NotLoaded();
}

outcome api_xiges_Ac2Ig_EOLcharLenForWrite_Set(int length) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_EOLcharLenForWrite_Set(length) : NotLoaded();
}

outcome api_xiges_Ac2Ig_Date_Set(int form) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_Date_Set(form) : NotLoaded();
}

outcome api_xiges_Ac2Ig_WritePlaneasSweep_Set(int on) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_Ac2Ig_WritePlaneasSweep_Set(on) : NotLoaded();
}

outcome api_xiges_write(const ENTITY_LIST& list, std::FILE* file, std::FILE* log) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xiges_write(list, file, log) : NotLoaded();
}

outcome api_xstep_set_option(const char* name, int value) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xstep_set_option(name, value) : NotLoaded();
}

outcome api_xstep_set_int_option(const char* name, int value) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xstep_set_int_option(name, value) : NotLoaded();
}

outcome api_xstep_set_step_file_tolerance(double tolerance) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xstep_set_step_file_tolerance(tolerance) : NotLoaded();
}

outcome api_xstep_set_header(const St_HeaderProxy& header) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xstep_set_header(header) : NotLoaded();
}

outcome api_xstep_read(ENTITY_LIST& list, std::FILE* file, std::FILE* log, int report) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xstep_read(list, file, log, report) : NotLoaded();
}

outcome api_xstep_write(const ENTITY_LIST& list, std::FILE* file, std::FILE* log) {
    const ExchangeEntries* entries = Exchange();
    return entries ? entries->api_xstep_write(list, file, log) : NotLoaded();
}
