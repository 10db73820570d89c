// What the IGES and STEP targets share: a file of either kind as File > Import reads it, either refused,
// leaving the drawing and its layers as they were, or read into entities with finite points; and their
// seeds, a named box and then a model with a cylinder, a line and a point, as the program's export
// writes them.
#pragma once

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

class DrawingFileName;
struct FormatDescriptor;

namespace fuzz {

using ExchangeReader = int16_t (*)(const DrawingFileName& file, FormatDescriptor* format);
using ExchangeWriter = int16_t (*)(const DrawingFileName& file);

// One input read by `read` from the scratch file "in<extension>"; `kind` names the format in findings.
void ReadExchangeInput(const uint8_t* data, size_t size, const std::string& extension, ExchangeReader read,
                       const std::string& kind);
void WriteExchangeSeeds(Seeds& seeds, const std::string& extension, ExchangeWriter write);

} // namespace fuzz
