// The two ends of the link over which a second start hands its files to the running instance: the
// running instance's server callback and the starting instance's (inactive) client callback.
#pragma once

#include <cstdint>

// Transactions that the hand-over link reports to its callbacks.
enum HandOverTransaction : uint16_t {
    XTYP_CONNECT = 1,         // a second start asks to connect
    XTYP_CONNECT_CONFIRM = 2, // the connection stands
    XTYP_POKE = 3,            // one record arrives
    XTYP_DISCONNECT = 4,      // the second start has gone
};

// The answer that acknowledges a poke.
constexpr uint32_t DDE_FACK = 0x8000;

// The running instance's callback. Connections are accepted (1). A poke must carry exactly one
// 1,036-byte record whose two texts are terminated inside their fields, whose name holds no folder
// part, and which names an existing file; such a record is copied and posted to the frame as its
// private open-file message, and the poke is acknowledged. Anything else is dropped and answered 0.
uint32_t DdeServerCallback(uint16_t type, const uint8_t* data, uint32_t size);

// The starting instance's callback: it serves nothing and answers 0 to every transaction.
uint32_t DdeClientCallback(uint16_t type);
