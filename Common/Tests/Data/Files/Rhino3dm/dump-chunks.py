#!/usr/bin/env python3
"""Prints the chunk tree of a 3DM file, to study the layout another writer gives the fixtures:
   dump-chunks.py FILE [--bytes N]   (N: content bytes shown in hex for each leaf chunk, default 48)"""
import struct
import sys

SHORT = 0x80000000
CRC = 0x00008000
# Chunks whose content is itself a sequence of chunks.
CONTAINERS = {
    0x10000010, 0x10000011, 0x10000012, 0x10000013, 0x10000014, 0x10000015, 0x10000016, 0x10000017,
    0x10000018, 0x10000019, 0x10000020, 0x10000021, 0x10000022, 0x10000023, 0x10000024, 0x10000025,
    0x10000026, 0x10000027, 0x10000028, 0x20008070, 0x20008060, 0x00027FFA, 0x20008050,
}


def dump(data, begin, end, wide, depth, show):
    pos = begin
    size = 8 if wide else 4
    while pos + 4 + size <= end:
        code = struct.unpack_from("<I", data, pos)[0]
        length = struct.unpack_from("<Q" if wide else "<I", data, pos + 4)[0]
        head = f"{'  ' * depth}{pos:6d} {code:08X}"
        pos += 4 + size
        if code & SHORT:
            print(f"{head} value {length}")
            continue
        if pos + length > end:
            print(f"{head} length {length} runs past {end}")
            return
        if code in CONTAINERS:
            print(f"{head} length {length}")
            dump(data, pos, pos + length, wide, depth + 1, show)
        else:
            print(f"{head} length {length}: {data[pos:pos + min(length, show)].hex(' ')}")
        pos += length


def main():
    path = sys.argv[1]
    show = int(sys.argv[sys.argv.index("--bytes") + 1]) if "--bytes" in sys.argv else 48
    data = open(path, "rb").read()
    version = int(data[24:32].decode().strip())
    print(f"version {version}")
    dump(data, 32, len(data), version >= 5, 0, show)


main()
