// What the CGM tests read back: the elements of a binary CGM, and its 16-bit words.
#pragma once

#include <cstdint>
#include <vector>

struct CgmElementRead {
    int elementClass, id;
    std::vector<uint8_t> parameters;
};

// The elements of the bytes, skipping the zero words that pad to 4 octets.
inline std::vector<CgmElementRead> CgmElements(const std::vector<uint8_t>& bytes) {
    std::vector<CgmElementRead> out;
    size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const int header = bytes[at] << 8 | bytes[at + 1];
        at += 2;
        if (header == 0)
            continue;
        size_t n = size_t(header & 31);
        if (n == 31) {
            n = size_t(bytes[at] << 8 | bytes[at + 1]) & 0x7FFF;
            at += 2;
        }
        out.push_back({header >> 12, (header >> 5) & 127,
                       std::vector<uint8_t>(bytes.begin() + long(at), bytes.begin() + long(at + n))});
        at += n + (n & 1);
    }
    return out;
}

inline int CgmWordAt(const std::vector<uint8_t>& p, size_t i) {
    return int16_t(uint16_t(p[i] << 8 | p[i + 1]));
}
