// Speed of the random level generator: building a level in the process, for each MAZEY, and the
// whole RANDVARN.EXE run the editor waits for (start, data file, level, write, rename, exit).
// Goal: at most 50 ms a level, whole process; a data file of a million lines read (or refused) in
// at most a second.
#include "model/editstate.h"
#include "randvarn/generate.h"
#include "randvarn/qgn.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const QGNDATA &Data()
{
    static QGNDATA data;
    static bool read = false;
    char error[300];
    if (!read && ReadQGN(VARNBENCH_BINARY_DIR "/RANDVARN.QGN", &data, error, sizeof error) != 0) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
    read = true;
    return data;
}

void BM_GenerateLevel(benchmark::State &state)
{
    static uint16_t bg[PLANE_WORDS], fg[PLANE_WORDS], info[PLANE_WORDS];
    RANDPARAMS p;
    p.mazey = int16_t(state.range(0));
    p.stuff = p.actors = 2;
    char error[200];
    int16_t safe;
    for (auto _ : state) {
        p.seed = uint16_t((p.seed + 1) % 32768);
        if (GenerateLevel(&p, &Data(), bg, fg, info, &safe, nullptr, error, sizeof error) != 0) state.SkipWithError(error);
        benchmark::DoNotOptimize(bg[5000]);
    }
}
BENCHMARK(BM_GenerateLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WholeGeneratorRun(benchmark::State &state)
{
    char folder[] = "/tmp/varn-randbench-XXXXXX";
    if (!mkdtemp(folder)) return state.SkipWithError("no scratch folder");
    const std::string program = VARNBENCH_BINARY_DIR "/RANDVARN.EXE";
    const std::string name = std::string("NAME=") + folder + "/KLXRAND.LVX";
    int seed = 0;
    for (auto _ : state) {
        std::string seedWord = "SEED=" + std::to_string(++seed);
        const char *argv[] = {program.c_str(), "TYPE=GAME", "MAZEY=HIGH", "STUFF=HIGH", "ACTORS=MANY", name.c_str(),
                              "NUMLEVELS=1", seedWord.c_str(), nullptr};
        pid_t pid;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
            return state.SkipWithError("RANDVARN.EXE did not start");
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("RANDVARN.EXE failed");
        state.PauseTiming();
        unlink((std::string(folder) + "/KLXRAND.LVX").c_str());
        state.ResumeTiming();
    }
    rmdir(folder);
}
BENCHMARK(BM_WholeGeneratorRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shipped data file followed by a million lines: comments (read to the end), or table lines
// (refused at the table's bound).
void BM_MillionLineDataFile(benchmark::State &state)
{
    std::string text;
    if (FILE *f = std::fopen(VARNBENCH_BINARY_DIR "/RANDVARN.QGN", "rb")) {
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    const std::string line = state.range(0) ? "46 1000\n" : "# a comment of the data file\n";
    if (state.range(0)) text += "items HIGH 22\n";
    for (int k = 0; k < 1000000; k++) text += line;
    static QGNDATA data;
    char error[300];
    for (auto _ : state) benchmark::DoNotOptimize(ParseQGN(text, "RANDVARN.QGN", &data, error, sizeof error));
}
BENCHMARK(BM_MillionLineDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
