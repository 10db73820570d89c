// The numbers of the texts that the VP and text translators show, in the program's strings file.
#pragma once

#include "Foundation/StringTable.h"

#include <cstdint>

constexpr uint32_t kVpImporting = StringNo(5998);
constexpr uint32_t kVpWriting = StringNo(5999);
constexpr uint32_t kVpWritten = StringNo(6000);
constexpr uint32_t kVpDamaged = StringNo(6001);
constexpr uint32_t kVpVertexOutside = StringNo(6002);
constexpr uint32_t kVpZipNotWritten = StringNo(6003);

constexpr uint32_t kTextNotImportable = StringNo(4391);
constexpr uint32_t kTextImportCaption = StringNo(4392);
constexpr uint32_t kTextWriting = StringNo(4394);
