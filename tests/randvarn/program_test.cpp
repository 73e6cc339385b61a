// RANDVARN.EXE run as the editor runs it: the words of its command line, the file it writes (and
// nothing else), its exit status and its messages.
#include "levelfile/format.h"
#include "tests/support/levelfile_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct ProgramRun {
    int status;
    std::string err;
};

std::string Quote(const std::string &arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the generator with the words as separate arguments, as the editor's program start passes
// them (its parameter string split at every blank).
ProgramRun Generator(const std::vector<std::string> &words, const std::string &program = VARN_BINARY_DIR "/RANDVARN.EXE")
{
    std::string command = program.rfind("timeout ", 0) == 0 ? program : Quote(program);
    for (const std::string &w : words) command += " " + Quote(w);
    command += " 2>randvarn.err";
    int raw = std::system(command.c_str());
    Bytes err = ReadFileBytes("randvarn.err");
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end())};
}

// The words of a parameter string, split at every blank.
std::vector<std::string> Split(const std::string &text)
{
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t blank; (blank = text.find(' ', start)) != std::string::npos; start = blank + 1)
        words.push_back(text.substr(start, blank - start));
    words.push_back(text.substr(start));
    return words;
}

std::vector<std::string> Entries(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *d = opendir(folder.c_str());
    for (dirent *e; d && (e = readdir(d));)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    if (d) closedir(d);
    return names;
}

class GeneratorProgram : public testing::Test {
protected:
    ScratchDir dir;
    std::string out = dir.file("out dir");   // a folder with a blank in its name
    void SetUp() override { ASSERT_EQ(std::system(("mkdir " + Quote(out)).c_str()), 0); }
    std::string Line(const std::string &type, const std::string &actors, const std::string &path, int seed)
    {
        return "TYPE=" + type + " MAZEY=MED STUFF=HIGH " + actors + "NAME=" + path + " NUMLEVELS=1 SEED=" +
               std::to_string(seed);
    }
};

TEST_F(GeneratorProgram, WritesOneMapInSlotZeroOfTheNamedFileThroughAPathWithBlanks)
{
    std::string path = out + "/KLXRAND.LVX";
    ProgramRun r = Generator(Split(Line("GAME", "ACTORS=NORMAL ", path, 31798)));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Bytes file = ReadFileBytes(path);
    ASSERT_GT(file.size(), DIRECTORY_END);
    EXPECT_EQ(Le32(file, 4), MAP_VERSION);
    EXPECT_EQ(HeaderField(file, 0, 0), 1u) << "slot 0 holds the map";
    for (int slot = 1; slot < MAP_SLOTS; slot++) EXPECT_EQ(HeaderField(file, slot, 0), 0u) << slot;
    EXPECT_EQ(Entries(out), std::vector<std::string>{"KLXRAND.LVX"}) << "no temporary file is left";

    // The same words again give the same bytes; a combat level has the safe mode flag.
    ASSERT_EQ(Generator(Split(Line("GAME", "ACTORS=NORMAL ", out + "/again.LVX", 31798))).status, 0);
    EXPECT_EQ(ReadFileBytes(out + "/again.LVX"), file);
    ASSERT_EQ(Generator(Split(Line("COMM", "", out + "/comm.LVX", 31798))).status, 0);
    EXPECT_EQ(HeaderField(ReadFileBytes(out + "/comm.LVX"), 0, 12), 1u);
}

TEST_F(GeneratorProgram, ABadWordIsNamedAndNoFileIsWritten)
{
    std::string path = out + "/KLXRAND.LVX";
    struct Case {
        std::string line;
        const char *message;
    };
    const Case cases[] = {
        {"TYPE=SOLO MAZEY=MED STUFF=MED NAME=" + path + " NUMLEVELS=1 SEED=1", "unknown word \"TYPE=SOLO\""},
        {"MAZEY=MED TYPE=GAME STUFF=MED NAME=" + path + " NUMLEVELS=1 SEED=1", "expected TYPE=..."},
        {"TYPE=GAME MAZEY=MED STUFF=MED ACTORS=LOTS NAME=" + path + " NUMLEVELS=1 SEED=1", "\"ACTORS=LOTS\""},
        {"TYPE=COMM MAZEY=MED STUFF=MED ACTORS=FEW NAME=" + path + " NUMLEVELS=1 SEED=1", "game levels only"},
        {"TYPE=GAME MAZEY=MED STUFF=MED NAME=" + path + " NUMLEVELS=2 SEED=1", "only NUMLEVELS=1"},
        {"TYPE=GAME MAZEY=MED STUFF=MED NAME=" + path + " NUMLEVELS=1 SEED=40000", "bad seed"},
        {"TYPE=GAME MAZEY=MED STUFF=MED NAME=" + path + " NUMLEVELS=1", "expected SEED="},
        {"TYPE=GAME MAZEY=MED STUFF=MED NAME=" + path + " NUMLEVELS=1 SEED=1 EXTRA", "unexpected word \"EXTRA\""},
        {"TYPE=GAME MAZEY=MED STUFF=MED NAME= NUMLEVELS=1 SEED=1", "NAME= names no file"},
    };
    for (const Case &c : cases) {
        ProgramRun r = Generator(Split(c.line));
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.line << "\n" << r.err;
        EXPECT_TRUE(Entries(out).empty()) << c.line;
    }
}

TEST_F(GeneratorProgram, AFolderThatCannotBeWrittenOrAMissingDataFileFails)
{
    ProgramRun r = Generator(Split(Line("GAME", "", dir.file("missing/KLXRAND.LVX"), 1)));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing/KLXRAND.LVX: No such file or directory"), std::string::npos) << r.err;

    // The program alone, without RANDVARN.QGN beside it.
    std::string lone = dir.file("lone");
    ASSERT_EQ(std::system(("mkdir " + Quote(lone) + " && cp " + Quote(VARN_BINARY_DIR "/RANDVARN.EXE") + " " +
                           Quote(lone)).c_str()),
              0);
    r = Generator(Split(Line("GAME", "", out + "/KLXRAND.LVX", 1)), lone + "/RANDVARN.EXE");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("RANDVARN.QGN: cannot be read"), std::string::npos) << r.err;
    EXPECT_TRUE(Entries(out).empty());

    // A data file with a bad line names it.
    ASSERT_EQ(std::system(("printf 'layout LOW grid 99\\n' >" + Quote(lone + "/RANDVARN.QGN")).c_str()), 0);
    r = Generator(Split(Line("GAME", "", out + "/KLXRAND.LVX", 1)), lone + "/RANDVARN.EXE");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("RANDVARN.QGN line 1: 99 is outside 2 to 7"), std::string::npos) << r.err;
    EXPECT_TRUE(Entries(out).empty());
}

// The generator beside a data file of the test's own: the shipped one with text appended, or
// (fifo) a FIFO nobody writes to. timeout ends a run that would never end.
ProgramRun WithDataFile(const ScratchDir &dir, const std::string &appended, bool fifo, const std::vector<std::string> &words)
{
    const std::string lone = dir.file("lone"), data = lone + "/RANDVARN.QGN";
    std::system(("rm -rf " + Quote(lone) + " && mkdir " + Quote(lone) + " && cp " + Quote(VARN_BINARY_DIR "/RANDVARN.EXE") +
                 " " + Quote(lone)).c_str());
    if (fifo) {
        std::system(("mkfifo " + Quote(data)).c_str());
    } else {
        Bytes shipped = ReadFileBytes(VARN_SOURCE_DIR "/randvarn/RANDVARN.QGN");
        std::string text(shipped.begin(), shipped.end());
        text += appended;
        WriteFileBytes(data, Bytes(text.begin(), text.end()));
    }
    return Generator(words, "timeout 60 " + lone + "/RANDVARN.EXE");
}

TEST_F(GeneratorProgram, DataFilesBeyondTheirBoundsAreRefusedWithAMessage)
{
    // A table for the level's STUFF=HIGH in place of the shipped one, of weights that add up to
    // exactly 2^32: the total wrapped to 0 and was divided by.
    std::string weights = "items HIGH 22\n";
    for (long k = 0; k < 4294967; k++) weights += k % 100 == 99 ? "46 1000\n" : "46 1000 ";
    weights += "\n46 296\n";
    std::string walls;
    for (int k = 0; k < 1001; k++) walls += " 1";
    const struct {
        const char *what;
        std::string appended;
        bool fifo;
        const char *message;
    } cases[] = {
        {"weights adding up to 2^32", weights, false, "a table holds more than 1000 values"},
        {"a FIFO", "", true, "RANDVARN.QGN: cannot be read (not a regular file)"},
        {"a theme with too many walls", "theme big\nwalls" + walls + "\n", false, "lists more than 1000 tiles"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun r = WithDataFile(dir, c.appended, c.fifo, Split(Line("GAME", "", out + "/KLXRAND.LVX", 1)));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(Entries(out).empty());
    }
}

} // namespace
