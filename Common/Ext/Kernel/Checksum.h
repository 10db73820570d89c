// The checksum of saved kernel data.
#pragma once

#include <cstdint>
#include <string_view>

// The standard CRC-32 (the one zlib and gzip compute) of the bytes.
uint32_t Crc32(std::string_view bytes);
