#include "analysis/occupied.h"
#include "model/editstate.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr int BLOCK = 64;   // cells a mask

/* Bit k set when cell n + k holds anything (n a multiple of 64). Plain arithmetic on four cells a
   word, with no test a cell: a scan's cost lies in the cells that hold values, not in the empty. */
uint64_t OccupiedMask(int n)
{
    uint64_t b[16], f[16], i[16];
    std::memcpy(b, hBGPlane + n, sizeof b);
    std::memcpy(f, hFGPlane + n, sizeof f);
    std::memcpy(i, hInfoPlane + n, sizeof i);
    uint64_t mask = 0;
#pragma GCC unroll 16
    for (int w = 0; w < 16; w++) {
        const uint64_t v = b[w] | f[w] | i[w];
        // Bit 15 of each 16-bit lane set when the lane is not 0 ...
        const uint64_t high = (((v & 0x7FFF7FFF7FFF7FFFull) + 0x7FFF7FFF7FFF7FFFull) | v) & 0x8000800080008000ull;
        // ... and the four lane bits gathered into bits 48 to 51 by one multiplication.
        const uint64_t four = ((high >> 15) * ((1ull << 48) | (1ull << 33) | (1ull << 18) | (1ull << 3))) >> 48;
        mask |= (four & 0xF) << (4 * w);
    }
    return mask;
}

}

int OccupiedCells(int first, int end, int *cells)
{
    static_assert(PLANE_WORDS % BLOCK == 0);
    int count = 0;
    for (int n = first / BLOCK * BLOCK; n < end; n += BLOCK) {
        uint64_t mask = OccupiedMask(n);
        if (n < first) mask &= ~0ull << (first - n);
        if (end - n < BLOCK) mask &= ~(~0ull << (end - n));
        for (; mask; mask &= mask - 1)
            cells[count++] = n + std::countr_zero(mask);
    }
    return count;
}
