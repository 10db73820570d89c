// The pick with which each analysis tool of the pack starts a turn.
#pragma once

#include <cstdint>
#include <initializer_list>

// Asks with the numbered prompt for entities of the kinds (1 stands for every curve kind) less
// `withoutKind` (0 none), `picks` of them when above 0. True when at least one (or `picks`) was picked;
// without a selection set it waits for the next command instead.
bool PickForAnalysis(uint32_t prompt, std::initializer_list<int> kinds, int withoutKind, int16_t picks);
