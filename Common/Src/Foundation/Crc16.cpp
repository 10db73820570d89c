// CRC-16/MCRF4XX: reflected CCITT polynomial 0x8408, register from 0xFFFF, no final inversion.
#include "Foundation/Crc16.h"

#include <array>

namespace {

constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t r = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1) ? static_cast<uint16_t>((r >> 1) ^ 0x8408) : static_cast<uint16_t>(r >> 1);
        table[i] = r;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

void MixText(uint16_t* reg, const char* text) {
    for (const char* p = text; *p; ++p)
        *reg = Crc16Step(*reg, static_cast<uint8_t>(*p));
}

} // namespace

uint16_t Crc16Step(uint16_t reg, uint8_t byte) {
    return static_cast<uint16_t>(kTable[(reg ^ byte) & 0xFF] ^ (reg >> 8));
}

void Crc16Start(uint16_t* reg, const char* text) {
    *reg = 0xFFFF;
    if (text)
        MixText(reg, text);
}

uint16_t Crc16AddText(uint16_t* reg, const char* text, int repeat) {
    if (text) {
        for (int i = 0; i < (repeat < 1 ? 1 : repeat); ++i)
            MixText(reg, text);
    }
    return *reg;
}

void Crc16AddTextList(uint16_t* reg, const char* const* list) {
    if (!list)
        return;
    for (; *list; ++list)
        MixText(reg, *list);
}
