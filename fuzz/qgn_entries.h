// The work of the generator's fuzz target, shared with the regression test that replays its
// findings. The entry returns nullptr when every property held, else what went wrong.
#pragma once
#include "randvarn/generate.h"
#include "randvarn/qgn.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

/*
 * The input is a data file, written to path and read back by ReadQGN. A refused file has a
 * message; an accepted one builds a level (or refuses with a message) for the parameters the
 * input's hash picks, and building it again gives the same words.
 */
inline const char *FuzzQgn(const uint8_t *data, size_t size, const char *path)
{
    FILE *f = std::fopen(path, "wb");
    if (!f)
        return "cannot write the input file";
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written)
        return "cannot write the input file";

    char error[300];
    std::memset(error, 0x55, sizeof error);
    QGNDATA qgn;
    const int16_t read = ReadQGN(path, &qgn, error, sizeof error);
    if (read != 0 && read != -1)
        return "ReadQGN result";
    if (!std::memchr(error, 0, sizeof error) && read != 0)
        return "a refusal without a message";
    if (read != 0)
        return error[0] ? nullptr : "an empty refusal";

    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; i++)
        hash = (hash ^ data[i]) * 16777619u;
    RANDPARAMS params;
    params.type = int16_t(hash & 1);
    params.mazey = int16_t((hash >> 1) % 3);
    params.stuff = int16_t((hash >> 3) % 3);
    params.actors = int16_t((hash >> 5) % 3);
    params.seed = uint16_t((hash >> 8) % 32768);
    static std::vector<uint16_t> planes[2];
    for (auto &p : planes)
        p.assign(3 * 16384, 0);
    int16_t built[2], safe[2];
    for (int k = 0; k < 2; k++) {
        error[0] = 0;
        built[k] = GenerateLevel(&params, &qgn, planes[k].data(), planes[k].data() + 16384,
                                 planes[k].data() + 2 * 16384, &safe[k], nullptr, error, sizeof error);
        if (built[k] != 0 && built[k] != -1)
            return "GenerateLevel result";
        if (built[k] != 0 && !error[0])
            return "a level refused without a message";
    }
    if (built[0] != built[1] || (built[0] == 0 && (planes[0] != planes[1] || safe[0] != safe[1])))
        return "the same data and parameters built another level";
    return nullptr;
}
