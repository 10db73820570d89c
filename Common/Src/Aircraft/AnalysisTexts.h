// The numbers of the analysis tools' own texts, appended to the string table (the other texts these tools
// show keep the numbers they have always had).
#pragma once

#include "Foundation/StringTable.h"

#include <cstdint>

constexpr uint32_t kAreaTooFewStationsText = StringNo(5990);
constexpr uint32_t kPerimeterTooManyStationsText = StringNo(5991);
constexpr uint32_t kPerimeterCaptionText = StringNo(5992);
constexpr uint32_t kExportNotOpenedText = StringNo(5993);
constexpr uint32_t kExportTooManyPointsText = StringNo(5994);
constexpr uint32_t kExportCaptionText = StringNo(5995);
