// Level file builders for tests (see levelfile_fixture.h).
#include "levelfile_fixture.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

// Each run takes two steps of a generator that wraps at 32 bits: one gives a length of 1 to 7, the
// next a word of 0 to 299. Neighbouring runs may draw the same word and so join into a longer one.
Plane FixturePlane(uint32_t seed)
{
    Plane p(16384, 0);
    if (seed == 0)
        return p;
    uint32_t x = seed * 2654435761u + 12345;
    size_t i = 0;
    while (i < p.size()) {
        x = x * 1103515245u + 12345;
        const size_t run = 1 + (x >> 16) % 7;
        x = x * 1103515245u + 12345;
        const uint16_t v = uint16_t((x >> 16) % 300);
        // The last run is cut off at the plane's end.
        for (size_t k = 0; k < run && i < p.size(); k++)
            p[i++] = v;
    }
    return p;
}

Plane FilledPlane(uint16_t v) { return Plane(16384, v); }

// Low byte first: 0x1234 is stored as 34 12.
static void PutWord(Bytes &b, uint16_t w)
{
    b.push_back(uint8_t(w));
    b.push_back(uint8_t(w >> 8));
}

// A token is three words: tag, run length, value. A plane of 16384 equal words becomes one token
// of 6 bytes, and that length still fits a word.
Bytes FixtureBlock(const Plane &plane, uint32_t tag)
{
    Bytes b;
    size_t i = 0;
    while (i < plane.size()) {
        size_t end = i;
        while (end < plane.size() && plane[end] == plane[i])
            end++;
        const size_t run = end - i;
        // A word equal to the tag needs a token even when it stands alone, or a reader would take
        // it for the start of one. Otherwise three equal words stay literal and four become a
        // token.
        if (run >= 4 || plane[i] == uint16_t(tag)) {
            PutWord(b, uint16_t(tag));
            PutWord(b, uint16_t(run));
            PutWord(b, plane[i]);
        } else {
            for (size_t k = 0; k < run; k++)
                PutWord(b, plane[i]);
        }
        i = end;
    }
    return b;
}

Bytes WordsBlock(const std::vector<uint16_t> &words)
{
    Bytes b;
    for (uint16_t w : words)
        PutWord(b, w);
    return b;
}

FixtureSlot FixtureMapSlot(int slot, const std::string &name, const Plane &bg, const Plane &fg, const Plane &info,
                           uint32_t flags)
{
    FixtureSlot s;
    s.slot = slot;
    s.name = name;
    s.flags = flags;
    // Encoded with the slot's default tag; changing s.tag afterwards does not encode the blocks
    // again.
    s.blocks = {FixtureBlock(bg, s.tag), FixtureBlock(fg, s.tag), FixtureBlock(info, s.tag)};
    return s;
}

// The bytes are widened before shifting, so a high top byte cannot overflow an int. at() throws if
// the four bytes are not all there.
uint32_t Le32(const Bytes &b, size_t offset)
{
    return uint32_t(b.at(offset)) | uint32_t(b.at(offset + 1)) << 8 | uint32_t(b.at(offset + 2)) << 16 |
           uint32_t(b.at(offset + 3)) << 24;
}

void PutLe32(Bytes &b, size_t offset, uint32_t v)
{
    for (int k = 0; k < 4; k++)
        b.at(offset + k) = uint8_t(v >> (8 * k));
}

// An 8-byte file head, then 64 bytes per slot: the name of slot 2 is at 8 + 128 + 40 = 176.
size_t HeaderOffset(int slot, size_t field) { return 8 + 64 * size_t(slot) + field; }

uint32_t HeaderField(const Bytes &file, int slot, size_t field) { return Le32(file, HeaderOffset(slot, field)); }

void SetHeaderField(Bytes &file, int slot, size_t field, uint32_t v) { PutLe32(file, HeaderOffset(slot, field), v); }

std::string HeaderName(const Bytes &file, int slot)
{
    // The name ends at the first zero or after 23 bytes.
    const size_t at = HeaderOffset(slot, 40);
    std::string name;
    for (size_t k = 0; k < 23 && file.at(at + k); k++)
        name += char(file.at(at + k));
    return name;
}

Bytes BuildLevelFile(const std::vector<FixtureSlot> &slots, uint32_t version, const char *magic)
{
    // 6408 is the head plus 100 headers of 64 bytes; the blocks are appended behind it.
    Bytes file(6408, 0);
    // Copies the closing zero too if it fits, so "LVX" fills all four bytes; a longer magic is cut
    // to four.
    std::memcpy(file.data(), magic, std::min<size_t>(4, std::strlen(magic) + 1));
    PutLe32(file, 4, version);
    // Sorts the slots by number, so blocks are laid out in that order whatever order the caller
    // used. A number outside 0 to 99 throws, and of two equal ones the later wins.
    std::vector<const FixtureSlot *> bySlot(100, nullptr);
    for (const FixtureSlot &s : slots)
        bySlot.at(s.slot) = &s;
    for (int m = 0; m < 100; m++) {
        const size_t h = HeaderOffset(m);
        PutLe32(file, h + 4, uint32_t(m));
        const FixtureSlot *s = bySlot[m];
        if (!s)
            continue;
        PutLe32(file, h, s->used);
        PutLe32(file, h + 8, s->tag);
        PutLe32(file, h + 12, s->flags);
        for (int p = 0; p < 3; p++) {
            // The offset is the file's size before the block is appended, so the first block lands
            // at 6408.
            PutLe32(file, h + 16 + 4 * p, uint32_t(file.size()));
            PutLe32(file, h + 28 + 4 * p, uint32_t(s->blocks[p].size()));
            file.insert(file.end(), s->blocks[p].begin(), s->blocks[p].end());
        }
        // The data pointer is fetched only now, as the inserts may have moved the buffer. At most
        // 23 bytes are copied, which leaves the last header byte zero.
        std::strncpy(reinterpret_cast<char *>(file.data() + h + 40), s->name.c_str(), 23);
    }
    return file;
}

Bytes BuildNewLevelFile(bool combat)
{
    Bytes file(10008, 0);
    std::memcpy(file.data(), combat ? "CBX" : "LVX", 4);
    PutLe32(file, 4, 257);
    for (int m = 0; m < 100; m++) {
        const size_t h = HeaderOffset(m);
        PutLe32(file, h + 8, 9999);
        for (int p = 0; p < 3; p++) {
            // Each plane has a fixed 12-byte place: slot 1, plane 2 is at 6408 + 36 + 24 = 6468.
            // The last one ends at 10008, the file's size.
            const uint32_t block = 6408 + 36 * uint32_t(m) + 12 * uint32_t(p);
            PutLe32(file, h + 16 + 4 * p, block);
            PutLe32(file, h + 28 + 4 * p, 12);
            // These are 32-bit values, unlike the words of FixtureBlock: 9999, 16384 and a third
            // that stays zero.
            PutLe32(file, block, 9999);
            PutLe32(file, block + 4, 16384);
        }
        const std::string name = "Empty Map #" + std::to_string(m);
        std::memcpy(file.data() + h + 40, name.data(), name.size());
    }
    return file;
}

Bytes ReadFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void EnsureEditorPlanes()
{
    if (!PlanesReady())
        AllocateMap();
}

// The lengths are not checked: a plane longer than 16384 words would be written past the editor's
// buffer.
void SetEditorPlanes(const Plane &bg, const Plane &fg, const Plane &info)
{
    EnsureEditorPlanes();
    std::copy(bg.begin(), bg.end(), hBGPlane);
    std::copy(fg.begin(), fg.end(), hFGPlane);
    std::copy(info.begin(), info.end(), hInfoPlane);
}

Plane EditorPlane(int index)
{
    EnsureEditorPlanes();
    // 0 is background, 1 foreground, and any other index gives the information plane.
    const uint16_t *p = index == 0 ? hBGPlane : index == 1 ? hFGPlane : hInfoPlane;
    return Plane(p, p + 16384);
}

ScratchDir::ScratchDir(bool enter, const std::string &base)
{
    std::string pattern = (base.empty() ? std::filesystem::temp_directory_path().string() : base) + "/varn-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with a closing
    // zero.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot make a scratch folder under " + pattern);
    path_ = buf.data();
    if (enter) {
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    // Leaves the folder before removing it. An empty previous_ means it was never entered. The
    // error_code forms keep a failed cleanup from throwing out of the destructor.
    if (!previous_.empty())
        std::filesystem::current_path(previous_, ec);
    // A test may have taken away the folder's write permission, which would stop remove_all from
    // emptying it.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}
