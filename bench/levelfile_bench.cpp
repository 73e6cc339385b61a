// Speed of the level file engine: saving into a full 100-map file against copying that file,
// loading one map, encoding and decoding one plane.
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "shell/maplist_dlg.h"
#include "levelfile/rlew.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// A busy map: walls round rooms, floors with scattered objects, information words here and
// there. Far less regular than a hand-made map, so it encodes larger than most.
void FillBusyMap(uint32_t seed)
{
    uint32_t x = seed * 2654435761u + 1;
    auto next = [&x] { return x = x * 1103515245u + 12345, x >> 16; };
    for (int n = 0; n < PLANE_WORDS; n++) {
        const int col = n % 128, row = n / 128;
        const bool wall = col % 16 == 0 || row % 16 == 0 || col == 127 || row == 127;
        hBGPlane[n] = uint16_t(wall ? 1 + (row / 16 + col / 16) % 8 : 100 + (row / 32) % 3);
        hFGPlane[n] = uint16_t(!wall && next() % 9 == 0 ? 18 + next() % 400 : 0);
        hInfoPlane[n] = uint16_t(hFGPlane[n] && next() % 2 ? 0xB000 | next() % 256 : 0);
    }
}

// Saves write their temporary file into the current directory; they run in the scratch folder
// (on the file's own file system) and give the other benchmarks their directory back.
struct InFolder {
    std::filesystem::path previous = std::filesystem::current_path();
    explicit InFolder(const std::string &dir) { std::filesystem::current_path(dir); }
    ~InFolder() { std::filesystem::current_path(previous); }
};

struct Scratch {
    std::string dir, file;
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnbench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        file = dir + "/FULL.LVX";
        InFolder here(dir);
        AllocateMap();
        std::strcpy(Map_Name, "Bench Map");
        CreateMapFile(file.c_str());
        for (int16_t slot = 0; slot < 100; slot++) {
            FillBusyMap(uint32_t(slot) + 1);
            SaveMapData(file.c_str(), slot);
        }
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
};

Scratch &Full()
{
    static Scratch s;
    return s;
}

void RunCp(const std::string &from, const std::string &to)
{
    const char *argv[] = {"cp", from.c_str(), to.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
        std::abort();
    int status;
    waitpid(pid, &status, 0);
}

void BM_SaveIntoFullFile(benchmark::State &state)
{
    Scratch &s = Full();
    InFolder here(s.dir);
    FillBusyMap(777);
    const auto size = std::filesystem::file_size(s.file);
    for (auto _ : state)
        if (SaveMapData(s.file.c_str(), 50) != 0)
            state.SkipWithError("save failed");
    state.SetBytesProcessed(int64_t(state.iterations() * size));
    state.counters["file_bytes"] = double(size);
}
BENCHMARK(BM_SaveIntoFullFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// What `cp` costs for the same file, process start included.
void BM_CopyFullFileWithCp(benchmark::State &state)
{
    Scratch &s = Full();
    const std::string to = s.dir + "/COPY.LVX";
    for (auto _ : state)
        RunCp(s.file, to);
    state.SetBytesProcessed(int64_t(state.iterations() * std::filesystem::file_size(s.file)));
}
BENCHMARK(BM_CopyFullFileWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();

// `cp` and then the sync the save does to make its new content durable before the rename.
void BM_CopyFullFileWithCpAndSync(benchmark::State &state)
{
    Scratch &s = Full();
    const std::string to = s.dir + "/COPY.LVX";
    for (auto _ : state) {
        RunCp(s.file, to);
        int fd = open(to.c_str(), O_RDONLY);
        fsync(fd);
        close(fd);
    }
}
BENCHMARK(BM_CopyFullFileWithCpAndSync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadOneMap(benchmark::State &state)
{
    Scratch &s = Full();
    for (auto _ : state)
        if (LoadMapData(s.file.c_str(), 42) != 0)
            state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadOneMap)->Unit(benchmark::kMicrosecond);

void BM_EncodePlane(benchmark::State &state)
{
    AllocateMap();
    FillBusyMap(5);
    std::vector<uint8_t> out(MAX_ENCODED_PLANE);
    const uint16_t *plane = state.range(0) == 0 ? hBGPlane : hFGPlane;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodePlane(plane, 17220, out.data()));
}
BENCHMARK(BM_EncodePlane)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DecodePlane(benchmark::State &state)
{
    AllocateMap();
    FillBusyMap(5);
    std::vector<uint8_t> out(MAX_ENCODED_PLANE);
    const int32_t n = EncodePlane(state.range(0) == 0 ? hBGPlane : hFGPlane, 17220, out.data());
    std::vector<uint16_t> plane(PLANE_WORDS);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePlane(out.data(), size_t(n), plane.data(), 17220));
    state.counters["block_bytes"] = n;
}
BENCHMARK(BM_DecodePlane)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The largest stream there is: single words, a tag word at every other place.
void BM_DecodeWorstPlane(benchmark::State &state)
{
    std::vector<uint16_t> plane(PLANE_WORDS);
    for (int i = 0; i < PLANE_WORDS; i++)
        plane[i] = i % 2 ? uint16_t(i) : 17220;
    std::vector<uint8_t> out(MAX_ENCODED_PLANE);
    const int32_t n = EncodePlane(plane.data(), 17220, out.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePlane(out.data(), size_t(n), plane.data(), 17220));
    state.counters["block_bytes"] = n;
}
BENCHMARK(BM_DecodeWorstPlane)->Unit(benchmark::kMicrosecond);

}
