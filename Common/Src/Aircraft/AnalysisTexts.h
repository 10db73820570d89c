// The numbers of the analysis tools' own texts, appended to the string table (the other texts these tools
// show keep the numbers they have always had).
#pragma once

#include "Foundation/StringTable.h"

#include <cstdint>

constexpr uint32_t kAreaTooFewStationsText = StringNo(5983);
constexpr uint32_t kPerimeterTooManyStationsText = StringNo(5984);
constexpr uint32_t kPerimeterCaptionText = StringNo(5985);
constexpr uint32_t kExportNotOpenedText = StringNo(5986);
constexpr uint32_t kExportTooManyPointsText = StringNo(5987);
constexpr uint32_t kExportCaptionText = StringNo(5988);
