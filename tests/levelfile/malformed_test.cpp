// Damaged level files: each gives its message and result, never a crash or a read outside the
// file, and a save into one leaves it as it was.
#include "levelfile_test_util.h"

#include <functional>

namespace {

// Builds one sound level file in memory, damages it in a different way for each entry of a table,
// and checks how listing, loading and saving respond. The table pairs a recipe for the bytes with
// the expected results and load message. One test reads each damaged file and demands that its
// bytes stay the same; the other saves a map into the empty slot 1 and accepts either a refusal
// that changes nothing or a properly packed file. Expected message boxes get their answer queued
// before the call that shows them.
constexpr const char *SHORT_READ = "Could not read specified number of bytes from map!";
constexpr const char *BAD_BLOCK = "Error decompressing map!";
constexpr const char *BAD_VERSION = "Incorrect Map Version!";

// Slot 0 holds a map whose first block is a fixture plane; slot 1 is empty.
Bytes GoodFile()
{
    return BuildLevelFile({FixtureMapSlot(0, "Good", FixturePlane(1), FixturePlane(2), FixturePlane(3))});
}

// n must not exceed the size of the good file. The directory ends at byte 6408, so 8 keeps the
// file header alone, 3000 stops within the directory and 6500 leaves 92 bytes of block data.
Bytes Prefix(size_t n)
{
    const Bytes f = GoodFile();
    return Bytes(f.begin(), f.begin() + n);
}

// Appends the block and points slot 0's offset and length fields for that plane at it; plane 1,
// for example, uses fields 20 and 32. The offset is taken before the insert, while the file size
// is still the place where the block will start. The old block's bytes stay behind unreferenced.
void SetBlock(Bytes &file, int plane, const Bytes &block)
{
    SetHeaderField(file, 0, 16 + 4 * plane, uint32_t(file.size()));
    SetHeaderField(file, 0, 28 + 4 * plane, uint32_t(block.size()));
    file.insert(file.end(), block.begin(), block.end());
}

struct Case {
    const char *what;
    // A recipe instead of stored bytes, so both tests start from a fresh copy.
    std::function<Bytes()> make;
    // Any value but 0 also means that GetMapList shows BAD_VERSION.
    int16_t listResult;
    int16_t loadResult;            // of slot 0
    const char *loadMessage;       // nullptr: none
};

// Listing needs the version and the whole directory, so damage to the blocks alone leaves
// listResult 0. In the wrapping case 0xFFFFFF00 + 0x200 is 0x100 in 32 bits, which looks like a
// place inside the file; the sum must not be trusted at that width. A run is the tag 17220, a
// count and a value: 16000 words fit the plane, 1000 more do not. Odd, empty or misplaced blocks
// can still load with 0, as long as they lie inside the file and decode without overrunning.
const Case CASES[] = {
    {"zero-length file", [] { return Bytes(); }, -1, -1, SHORT_READ},
    {"only the file header", [] { return Prefix(8); }, -1, -1, SHORT_READ},
    {"cut inside header 0", [] { return Prefix(40); }, -1, -1, SHORT_READ},
    {"cut inside the directory", [] { return Prefix(3000); }, -1, -1, SHORT_READ},
    {"cut inside the first block", [] { return Prefix(6500); }, 0, -1, SHORT_READ},
    {"cut inside the last block", [] { Bytes f = GoodFile(); f.pop_back(); return f; }, 0, -1, SHORT_READ},
    {"version 0 (loading does not look at it)",
     [] { Bytes f = GoodFile(); PutLe32(f, 4, 0); return f; }, -1, 0, nullptr},
    {"offset past the end", [] { Bytes f = GoodFile(); SetHeaderField(f, 0, 16, 0xFFFFFFF0u); return f; }, 0, -1, SHORT_READ},
    {"length past the end", [] { Bytes f = GoodFile(); SetHeaderField(f, 0, 32, 0xFFFFFFFFu); return f; }, 0, -1, SHORT_READ},
    {"offset plus length wraps 32 bits",
     [] { Bytes f = GoodFile(); SetHeaderField(f, 0, 16, 0xFFFFFF00u); SetHeaderField(f, 0, 28, 0x200); return f; }, 0, -1, SHORT_READ},
    {"run past the plane", [] { Bytes f = GoodFile(); SetBlock(f, 1, WordsBlock({17220, 16000, 1, 17220, 1000, 2})); return f; },
     0, -1, BAD_BLOCK},
    {"negative count then a run past the plane",
     [] { Bytes f = GoodFile(); SetBlock(f, 2, WordsBlock({17220, 0x8000, 1, 17220, 0x7FFF, 2})); return f; }, 0, -1, BAD_BLOCK},
    {"token cut off at the end of a block", [] { Bytes f = GoodFile(); SetBlock(f, 0, WordsBlock({1, 2, 17220, 5})); return f; },
     0, -1, BAD_BLOCK},
    {"block of odd length", [] { Bytes f = GoodFile(); SetBlock(f, 0, Bytes{1, 0, 2}); return f; }, 0, 0, nullptr},
    {"empty blocks", [] { Bytes f = GoodFile(); for (int p = 0; p < 3; p++) SetBlock(f, p, {}); return f; }, 0, 0, nullptr},
    {"name without a NUL", [] { Bytes f = GoodFile(); std::fill(f.begin() + 48, f.begin() + 72, 'N'); return f; }, 0, 0, nullptr},
    {"block inside the directory",
     [] { Bytes f = GoodFile(); SetHeaderField(f, 0, 16, uint32_t(HeaderOffset(1))); SetHeaderField(f, 0, 28, 64); return f; }, 0, 0, nullptr},
    {"block over the file header, reading its tag word as a token",
     [] { Bytes f = GoodFile(); SetHeaderField(f, 0, 16, 0); SetHeaderField(f, 0, 28, 20); return f; }, 0, -1, BAD_BLOCK},
};

}

using MalformedFile = LevelFileTest;

TEST_F(MalformedFile, EachGivesItsMessage)
{
    for (const Case &c : CASES) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = c.make();
        const std::string path = Path("bad.lvx");
        WriteFileBytes(path, bytes);

        // The box is shown inside the call, so its answer must be waiting beforehand, and only in
        // the cases that show one.
        if (c.listResult != 0)
            TestQueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(GetMapList(path.c_str(), nullptr), c.listResult);
        EXPECT_EQ(TakeMessages(), c.listResult ? std::vector<std::string>{BAD_VERSION} : std::vector<std::string>{});

        if (c.loadMessage)
            TestQueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(LoadMapData(path.c_str(), 0), c.loadResult);
        EXPECT_EQ(TakeMessages(), c.loadMessage ? std::vector<std::string>{c.loadMessage} : std::vector<std::string>{});

        // Slot 1 is empty wherever its header is there at all.
        if (bytes.size() >= HeaderOffset(2)) {
            EXPECT_EQ(LoadMapData(path.c_str(), 1), 0);
            EXPECT_EQ(MapExists(path.c_str(), 1), 0);
        }
        EXPECT_EQ(ReadFileBytes(path), bytes) << "reading changed the file";
    }
}

// A save into a damaged file must not make it worse: where an old block cannot be copied the
// file stays as it was; where it can, the result is a sound packed file.
TEST_F(MalformedFile, SavingIntoOneFailsOrRepairs)
{
    for (const Case &c : CASES) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = c.make();
        const std::string path = Path("bad.lvx");
        WriteFileBytes(path, bytes);
        // The map goes into slot 1, so the save has to carry over slot 0 with its damaged blocks.
        SetEditorPlanes(FixturePlane(5), FixturePlane(6), FixturePlane(7));
        const int16_t result = SaveMapData(path.c_str(), 1);
        // A failed save is told by its result alone; a message box here would be an error.
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
        // A refusal must be exactly -1 with the old bytes intact, and there is then nothing more
        // to check for this case.
        if (result != 0) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(ReadFileBytes(path), bytes);
            continue;
        }
        // Blocks that were appended, overlapping or inside the directory must now lie back to back
        // from byte 6408.
        ExpectPackedLayout(ReadFileBytes(path));
        ASSERT_EQ(LoadMapData(path.c_str(), 1), 0);
        EXPECT_EQ(EditorPlane(2), FixturePlane(7));
    }
}
