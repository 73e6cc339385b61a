#!/usr/bin/env python3
"""Hostile and ordinary level files for bench/attacks.sh, written byte by byte.

usage: mkmap.py KIND PATH
  big SEED     100 maps of varied words (planes stored literally, tag 65536)
  gowalls      8000 go-walls among path markers on walls
  circles      16 go-walls circling through walls
  sparse       slot 0 claims a 1 GB background block (a sparse file)
  names        map names holding a newline, a tab and an escape sequence
"""
import struct
import sys

SLOTS, WORDS = 100, 16384


def level(maps, tail_gap=0):
    """maps: {slot: (name, [bg, fg, info] as lists of words, tag)}"""
    head = bytearray(b"LVX\0" + struct.pack("<I", 257))
    blocks = bytearray()
    headers = []
    at = 8 + 64 * SLOTS
    for m in range(SLOTS):
        if m not in maps:
            headers.append(struct.pack("<IIII3I3I", 0, m, 0, 0, 0, 0, 0, 0, 0, 0) + b"\0" * 24)
            continue
        name, planes, tag = maps[m]
        offs, lens = [], []
        for p in planes:
            data = struct.pack("<%dH" % len(p), *p)
            offs.append(at)
            lens.append(len(data))
            blocks += data
            at += len(data)
        headers.append(struct.pack("<IIII3I3I", 1, m, tag, 0, *offs, *lens) + name.encode("latin-1")[:23].ljust(24, b"\0"))
    return bytes(head + b"".join(headers) + blocks)


def settings(bg, fg):
    bg[0:4] = [180, 198, 219, 259]
    fg[0], fg[2] = 93, 104


def main():
    kind, path = sys.argv[1], sys.argv[-1]
    literal = 65536
    if kind == "big":
        seed = int(sys.argv[2])
        maps = {}
        for m in range(SLOTS):
            planes = [[(seed * 7919 + m * 131 + p * 17 + i * (p + 3)) % 400 for i in range(WORDS)] for p in range(3)]
            maps[m] = ("Map %d of %d" % (m, seed), planes, literal)
        data = level(maps)
    elif kind in ("gowalls", "circles"):
        bg, fg, info = [1] * WORDS, [0] * WORDS, [0] * WORDS
        settings(bg, fg)
        if kind == "gowalls":
            walls = [256, 257, 258, 259, 300, 318, 336, 354]
            s = 12345
            for n in range(5, WORDS):
                s = (s * 1103515245 + 12345) % (1 << 31)
                if n % 2 == 0 and n // 2 < 8000:
                    fg[n] = walls[(s >> 16) % 8]
                elif (s >> 16) % 5 == 0:
                    fg[n] = 72 + (s >> 20) % 8
        else:
            for x in range(21, 37):
                fg[10 * 128 + x] = 354
                fg[20 * 128 + x] = 72
            fg[20 * 128 + 20], fg[20 * 128 + 120] = 72, 78
            fg[120 * 128 + 120], fg[120 * 128 + 20] = 76, 74
        data = level({0: ("Hostile", [bg, fg, info], literal)})
    elif kind == "sparse":
        bg, fg, info = [108] * WORDS, [0] * WORDS, [0] * WORDS
        settings(bg, fg)
        data = bytearray(level({0: ("Sparse", [bg, fg, info], literal)}))
        at = len(data)
        data += struct.pack("<%dH" % WORDS, *bg)
        struct.pack_into("<I", data, 8 + 16, at)
        struct.pack_into("<I", data, 8 + 28, 1 << 30)
        with open(path, "wb") as f:
            f.write(data)
            f.truncate(at + (1 << 30))
        return
    elif kind == "names":
        z = [0] * WORDS
        names = ["Two\nLines", "Tab\there", "\x1b[2JClear", "Plain"]
        data = level({m: (n, [z, z, z], literal) for m, n in enumerate(names)})
    else:
        sys.exit(__doc__)
    with open(path, "wb") as f:
        f.write(data)


main()
