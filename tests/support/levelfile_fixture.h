// Level files for tests, built byte by byte here (not by the code under test): plane
// patterns, plane blocks, whole files with any slots, and a scratch folder to work in.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;
using Plane = std::vector<uint16_t>;   // 16384 words

// One slot of a file to build. blocks are the stored plane blocks, written as they are.
struct FixtureSlot {
    int slot = 0;
    uint32_t used = 1;
    uint32_t tag = 17220;
    uint32_t flags = 0;
    std::string name = "Fixture Map";
    std::array<Bytes, 3> blocks;
};

// A plane with a repeatable mixture of runs and single words (seed 0 gives all zeros).
Plane FixturePlane(uint32_t seed);
// A plane whose words are all v.
Plane FilledPlane(uint16_t v);

// Encodes a plane into a block with a straightforward encoder of its own: every run of 4 or more
// and every word equal to the tag becomes a token, all else is literal.
Bytes FixtureBlock(const Plane &plane, uint32_t tag = 17220);
// Words as a little-endian block, unencoded.
Bytes WordsBlock(const std::vector<uint16_t> &words);

// The slot with the three planes encoded by FixtureBlock.
FixtureSlot FixtureMapSlot(int slot, const std::string &name, const Plane &bg, const Plane &fg, const Plane &info,
                           uint32_t flags = 0);

// A level file in the packed layout holding the given slots (any order); version and magic as
// given.
Bytes BuildLevelFile(const std::vector<FixtureSlot> &slots, uint32_t version = 257, const char *magic = "LVX");
// A file in the new-file layout.
Bytes BuildNewLevelFile(bool combat = false);

uint32_t Le32(const Bytes &b, size_t offset);
void PutLe32(Bytes &b, size_t offset, uint32_t v);
// Fields of map header m: 0 used, 4 map number, 8 tag, 12 flags, 16.. offsets, 28.. lengths,
// 40 name. HeaderOffset is the field's place in the file.
size_t HeaderOffset(int slot, size_t field = 0);
uint32_t HeaderField(const Bytes &file, int slot, size_t field);
void SetHeaderField(Bytes &file, int slot, size_t field, uint32_t v);
std::string HeaderName(const Bytes &file, int slot);

Bytes ReadFileBytes(const std::string &path);
void WriteFileBytes(const std::string &path, const Bytes &bytes);

// The planes of the editor, allocated on first use; copies in and out of them.
void EnsureEditorPlanes();
void SetEditorPlanes(const Plane &bg, const Plane &fg, const Plane &info);
Plane EditorPlane(int index);

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// With enter set, the process works in it (and returns to the previous folder at the end), so
// the save's temporary file lands there.
class ScratchDir {
public:
    explicit ScratchDir(bool enter = true, const std::string &base = "");
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string previous_;
};
