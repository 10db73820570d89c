// The callbacks that the program hands the translators: kept by the kernel, so that they are set before
// the translators' module is loaded and hold whether it is loaded or not.
#include "Kernel/ExchangeEntries.h"

SPAXProgressReportFn SPAXProgressReport_fct = nullptr;

namespace {

read_unit_callback_fn gReadUnitCallback = nullptr;

} // namespace

outcome api_set_read_unit_callback(read_unit_callback_fn callback) {
    gReadUnitCallback = callback;
    return outcome();
}

read_unit_callback_fn ExchangeReadUnitCallback() {
    return gReadUnitCallback;
}
