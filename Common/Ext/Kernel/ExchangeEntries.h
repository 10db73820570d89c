// The translators' module: its entries, in the order of the table that it hands the kernel when loaded.
// Only the kernel's loader and the module include it.
#pragma once

#include "Kernel/Translators.h"

// X(name) for every entry of the translators that the module defines.
#define MORVELTA_EXCHANGE_ENTRIES(X)                                                                         \
    X(xiges_read_set_copious_to_many)                                                                        \
    X(xiges_read_set_copious_to_straight_opt)                                                                \
    X(set_xiges_mask_inclusive_opt)                                                                          \
    X(api_xiges_Ig2Ac_ConvFreeCurves_Set)                                                                    \
    X(api_xiges_Ig2Ac_ConvFreeSurfs_Set)                                                                     \
    X(api_xiges_Ig2Ac_ConvFreePoints_Set)                                                                    \
    X(api_xiges_Ig2Ac_ConvTrimmedFaces_Set)                                                                  \
    X(api_xiges_Ig2Ac_ConvSolid_Set)                                                                         \
    X(api_xiges_Ig2Ac_HealBody_Set)                                                                          \
    X(api_xiges_Ig2Ac_ConvBlankedEnt_Set)                                                                    \
    X(api_xiges_Ig2Ac_ConvGroupEnt_Set)                                                                      \
    X(api_xiges_Ig2Ac_ConvSubfigEnt_Set)                                                                     \
    X(api_xiges_Ig2Ac_TransferAttrib_Set)                                                                    \
    X(api_xiges_Ig2Ac_ImportTopolAsTrim_Set)                                                                 \
    X(api_xiges_Ig2Ac_Flavor_Set)                                                                            \
    X(api_xiges_Ig2Ac_PlaneBound_Set)                                                                        \
    X(api_xiges_Ig2Ac_spline_resurface_option_Set)                                                           \
    X(api_xiges_set_conversion_unit_callback)                                                                \
    X(api_xiges_set_interopstatus_callback)                                                                  \
    X(api_xiges_read)                                                                                        \
    X(api_xiges_set_abort)                                                                                   \
    X(api_xiges_reset_opts)                                                                                  \
    X(api_xiges_Ac2Ig_ConvSolid_Set)                                                                         \
    X(api_xiges_Ac2Ig_Flavor_Set)                                                                            \
    X(api_xiges_Ac2Ig_WriteUnit_Set)                                                                         \
    X(api_xiges_Ac2Ig_ConvTrimmedCrvPref_Set)                                                                \
    X(api_xiges_Ac2Ig_ConvTrimmedFaces_Set)                                                                  \
    X(api_xiges_Ac2Ig_TransferAttrib_Set)                                                                    \
    X(api_xiges_Ac2Ig_WriteAsSplines_Set)                                                                    \
    X(api_xiges_Ac2Ig_WriteCurvesAsSplines_Set)                                                              \
    X(api_xiges_Ac2Ig_ConvFreeCurves_Set)                                                                    \
    X(api_xiges_Ac2Ig_ExportSheetType_Set)                                                                   \
    X(api_xiges_Ac2Ig_EOLcharLenForWrite_Set)                                                                \
    X(api_xiges_Ac2Ig_Date_Set)                                                                              \
    X(api_xiges_Ac2Ig_WritePlaneasSweep_Set)                                                                 \
    X(api_xiges_write)                                                                                       \
    X(api_xstep_set_option)                                                                                  \
    X(api_xstep_set_int_option)                                                                              \
    X(api_xstep_set_step_file_tolerance)                                                                     \
    X(api_xstep_set_header)                                                                                  \
    X(api_xstep_read)                                                                                        \
    X(api_xstep_write)                                                                                       \
    X(api_xstep_set_abort)

// The module's entries, as the module's own definitions of the declared functions.
struct ExchangeEntries {
// Inside the struct the entry's name becomes a member, so the leading :: is what makes decltype
// look at the global function and not at the member being declared. X(api_xiges_read) becomes a
// member api_xiges_read that points to a function taking (ENTITY_LIST&, std::FILE*, std::FILE*,
// int) and returning outcome. The types follow the declarations in Translators.h, so a changed
// signature changes the member with it, and a loader definition that passes the old arguments
// stops compiling or converts them. A name in the list must be declared before this point and must
// not be overloaded, since decltype could not choose between overloads.
#define MORVELTA_EXCHANGE_ENTRY(name) decltype(&::name) name;
    // One pointer is laid down for each X line, in list order, and callers compiled against this
    // struct reach an entry by its offset alone. With 8-byte pointers api_xiges_set_abort, the
    // 21st entry, lies at offset 160; a new line put above it moves it to 168. The kernel and the
    // module must therefore be built from the same list: many neighbours share the type
    // outcome(int), so a shifted table would call the wrong setter without any error. A new entry
    // also needs its forwarding definition in ExchangeLoader.cpp, as the list itself generates
    // none.
    MORVELTA_EXCHANGE_ENTRIES(MORVELTA_EXCHANGE_ENTRY)
#undef MORVELTA_EXCHANGE_ENTRY
};

// The read unit callback set by api_set_read_unit_callback (null: none); kept by the kernel.
read_unit_callback_fn ExchangeReadUnitCallback();

// The module's one unmangled symbol: its table.
extern "C" const ExchangeEntries* MorveltaExchangeEntries();
