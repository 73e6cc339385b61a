// The plane encoding: encoder output for each rule, decoder rules, and the round trip.
#include "levelfile/rlew.h"
#include "model/editstate.h"
#include "../support/levelfile_fixture.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The word that opens a run: tag, count, value. SaveMapData writes the same number into the header
// of each map it saves.
constexpr uint16_t TAG = 17220;

// Runs the encoder and joins its output bytes into words, low byte first, so the tests can compare
// whole tokens. The encoder returns a length in bytes, which has to be even because it emits only
// 16-bit words.
std::vector<uint16_t> Encode(const Plane &plane, uint32_t tag = TAG)
{
    std::vector<uint8_t> out(MAX_ENCODED_PLANE);
    const int32_t n = EncodePlane(plane.data(), tag, out.data());
    EXPECT_GE(n, 0);
    EXPECT_EQ(n % 2, 0);
    std::vector<uint16_t> words;
    for (int32_t i = 0; i < n; i += 2)
        words.push_back(uint16_t(out[i] | out[i + 1] << 8));
    return words;
}

// Input placed right before an inaccessible page, so a read past its end faults at once.
class GuardedInput {
public:
    explicit GuardedInput(const Bytes &bytes)
    {
        page_ = size_t(sysconf(_SC_PAGESIZE));
        // Room for the data rounded up to pages, plus the guard page. With 4096-byte pages, 6
        // bytes need (0 + 2) * 4096 = 8192: one usable page and one that faults.
        span_ = (bytes.size() / page_ + 2) * page_;
        base_ = static_cast<uint8_t *>(mmap(nullptr, span_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(base_ + span_ - page_, page_, PROT_NONE);
        // The data ends exactly where the guard page begins, so even one byte too many faults. For
        // empty input the pointer is the guard page itself, and any read at all is caught.
        data_ = base_ + span_ - page_ - bytes.size();
        std::copy(bytes.begin(), bytes.end(), data_);
    }
    ~GuardedInput() { munmap(base_, span_); }
    const uint8_t *data() const { return data_; }

private:
    size_t page_, span_;
    uint8_t *base_, *data_;
};

// With two different values no neighbours are equal, so the encoder finds no run to shorten.
Plane Alternating(uint16_t a, uint16_t b)
{
    Plane p(16384);
    for (size_t i = 0; i < p.size(); i++)
        p[i] = i % 2 ? b : a;
    return p;
}

}

TEST(RlewEncode, KnownPlanes)
{
    Plane zeroThenFive = FilledPlane(0);
    zeroThenFive.back() = 5;
    // The last word of the plane is written by itself even when it continues the run, so 16384
    // zeros become a run of 16383 and a literal.
    EXPECT_EQ(Encode(FilledPlane(0)), (std::vector<uint16_t>{TAG, 16383, 0, 0}));
    EXPECT_EQ(Encode(zeroThenFive), (std::vector<uint16_t>{TAG, 16383, 0, 5}));

    const auto alternating = Encode(Alternating(1, 2));
    EXPECT_EQ(alternating.size(), 16384u);
    EXPECT_EQ(alternating[0], 1);
    EXPECT_EQ(alternating.back(), 2);

    Plane pairs(16384);
    for (size_t i = 0; i < pairs.size(); i++)
        pairs[i] = (i / 2) % 2 ? 2 : 1;
    const auto paired = Encode(pairs);
    // The first 8191 pairs take three words each, 24573 in all. The last pair is split into a run
    // of one and a literal, which adds four: 24577.
    ASSERT_EQ(paired.size(), 24577u);
    EXPECT_EQ(std::vector<uint16_t>(paired.begin(), paired.begin() + 6), (std::vector<uint16_t>{TAG, 2, 1, TAG, 2, 2}));
    EXPECT_EQ(std::vector<uint16_t>(paired.end() - 4, paired.end()), (std::vector<uint16_t>{TAG, 1, 2, 2}));
}

TEST(RlewEncode, RunsInTheMiddleAndTheLastWord)
{
    Plane p = Alternating(1, 2);
    p[100] = p[101] = 7;   // two equal words become a token of two
    p[16383] = 9;          // the last word differs from the one before
    const auto w = Encode(p);
    // Words 0 to 99 are literals, so the token for the two sevens starts at output index 100. It
    // takes three words for two, which makes the total one longer than the plane.
    EXPECT_EQ(std::vector<uint16_t>(w.begin() + 99, w.begin() + 103), (std::vector<uint16_t>{2, TAG, 2, 7}));
    EXPECT_EQ(w.back(), 9);
    EXPECT_EQ(w.size(), 16384u - 2 + 3);
}

// Words equal to the tag cannot be literals; wherever they stand they must come back.
TEST(RlewEncode, TagWordsDecodeToThemselves)
{
    struct Case {
        const char *what;
        Plane plane;
    };
    Plane single = FilledPlane(3);
    single[500] = TAG;
    Plane run = FilledPlane(3);
    std::fill(run.begin() + 10, run.begin() + 20, TAG);
    Plane atEnd = FilledPlane(3);
    atEnd[16382] = atEnd[16383] = TAG;
    Plane lastOnly = FilledPlane(3);
    lastOnly[16383] = TAG;
    const Case cases[] = {
        {"single tag word", single},   {"run of tag words", run},        {"tag run ends the plane", atEnd},
        {"last word is the tag", lastOnly}, {"all tag", FilledPlane(TAG)}, {"tag alternating", Alternating(TAG, 1)},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> out(MAX_ENCODED_PLANE);
        const int32_t n = EncodePlane(c.plane.data(), TAG, out.data());
        ASSERT_GT(n, 0) << c.what;
        // The length is in bytes. Alternating(TAG, 1) needs a three-word token and a literal for
        // every two words, 32768 words or 65536 bytes, and must still fit the buffer.
        ASSERT_LE(n, MAX_ENCODED_PLANE) << c.what;
        // The plane starts with a value that none of the cases contain, so a word the decoder
        // skipped cannot match by accident.
        Plane back(16384, 0xFFFF);
        EXPECT_EQ(DecodePlane(out.data(), size_t(n), back.data(), TAG), 0) << c.what;
        EXPECT_EQ(back, c.plane) << c.what;
    }
    // The worst case of the bound: a lone tag word between single other words.
    EXPECT_EQ(Encode(Alternating(TAG, 1)).size(), 8192u * 4);
}

TEST(RlewEncode, RoundTripsManyPlanes)
{
    // The buffer is shared by all seeds and keeps bytes of earlier, perhaps longer planes, so the
    // decoder has to stop at the length it is given.
    std::vector<uint8_t> out(MAX_ENCODED_PLANE);
    for (uint32_t seed = 1; seed < 60; seed++) {
        Plane p = FixturePlane(seed);
        for (size_t i = seed; i < p.size(); i += 97 + seed)
            p[i] = TAG;   // scatter tag words through the runs
        const int32_t n = EncodePlane(p.data(), TAG, out.data());
        ASSERT_GT(n, 0);
        Plane back(16384, 0);
        ASSERT_EQ(DecodePlane(out.data(), size_t(n), back.data(), TAG), 0);
        ASSERT_EQ(back, p) << "seed " << seed;
    }
}

TEST(RlewEncode, UsesOnlyTheLowWordOfTheTag)
{
    // The encoder writes 99 as the tag, but the decoder treats a tag of 65536 or more as matching
    // nothing. Data encoded this way therefore comes back only if it is decoded with 99.
    EXPECT_EQ(Encode(FilledPlane(0), 0x10000 | 99), (std::vector<uint16_t>{99, 16383, 0, 0}));
}

TEST(RlewDecode, Rules)
{
    struct Case {
        const char *what;
        std::vector<uint16_t> input;
        uint32_t tag;
        int16_t result;
        std::vector<uint16_t> head;   // expected first words of the plane (the rest stays 0xEEEE)
        // Repeats the length of head as a check on the table itself; it is not compared with
        // anything the decoder returns.
        size_t written;               // words written
    };
    const Case cases[] = {
        {"literals", {4, 5, 6}, TAG, 0, {4, 5, 6}, 3},
        {"token", {TAG, 3, 8, 1}, TAG, 0, {8, 8, 8, 1}, 4},
        {"count zero writes nothing", {TAG, 0, 8, 1}, TAG, 0, {1}, 1},
        {"negative count writes nothing", {TAG, 0xFFFF, 8, 1}, TAG, 0, {1}, 1},
        {"token of the tag itself", {TAG, 2, TAG}, TAG, 0, {TAG, TAG}, 2},
        {"tag of 65536 or more takes every word literally", {TAG, 3, 8}, 0x10000 | TAG, 0, {TAG, 3, 8}, 3},
        {"tag cut off as the last word", {1, TAG}, TAG, -1, {1}, 1},
        {"tag cut off before the last word", {1, TAG, 5}, TAG, -1, {1}, 1},
        {"empty input", {}, TAG, 0, {}, 0},
    };
    for (const Case &c : cases) {
        Plane plane(16384, 0xEEEE);
        const Bytes bytes = WordsBlock(c.input);
        // The guarded copy matters most for the cut-off tokens: reading the absent count or value
        // would fault instead of picking up stray memory.
        GuardedInput in(bytes);
        EXPECT_EQ(DecodePlane(in.data(), bytes.size(), plane.data(), c.tag), c.result) << c.what;
        Plane expected(16384, 0xEEEE);
        std::copy(c.head.begin(), c.head.end(), expected.begin());
        EXPECT_EQ(plane, expected) << c.what;
        EXPECT_EQ(c.head.size(), c.written) << c.what;
    }
}

TEST(RlewDecode, RunPastThePlaneFailsKeepingWhatWasWritten)
{
    Plane plane(16384, 0xEEEE);
    // The first run fills words 0 to 16379 and leaves room for four. The run of ten writes those
    // four and then fails, so the final 3 is not reached.
    const Bytes bytes = WordsBlock({TAG, 16380, 1, TAG, 10, 2, 3});
    EXPECT_EQ(DecodePlane(bytes.data(), bytes.size(), plane.data(), TAG), -1);
    EXPECT_EQ(plane[16379], 1);
    EXPECT_EQ(plane[16380], 2);
    EXPECT_EQ(plane[16383], 2);

    // Exactly filling the plane is fine, and words after a full plane are not read.
    const Bytes full = WordsBlock({TAG, 16384, 4, TAG, 5, 5});
    // The second token would overflow the plane if it were read, so a result of 0 shows that
    // decoding stopped once the plane was full.
    EXPECT_EQ(DecodePlane(full.data(), full.size(), plane.data(), TAG), 0);
    EXPECT_EQ(plane, FilledPlane(4));
}

TEST(RlewDecode, OddLengthIgnoresTheLastByte)
{
    Plane plane(16384, 0xEEEE);
    Bytes bytes = WordsBlock({7, 8});
    bytes.push_back(0x55);
    // The input is 5 bytes. A decoder that fetched a third word would read byte 5, which lies in
    // the guard page.
    GuardedInput in(bytes);
    EXPECT_EQ(DecodePlane(in.data(), bytes.size(), plane.data(), TAG), 0);
    EXPECT_EQ(plane[1], 8);
    EXPECT_EQ(plane[2], 0xEEEE);
}

// The loader decodes a block piece by piece; wherever the pieces are cut (inside a run token
// too), the plane and the result are those of decoding the block whole.
TEST(RlewDecode, PiecesDecodeAsTheWhole)
{
    std::vector<Bytes> blocks = {
        WordsBlock({4, 5, 6}),
        WordsBlock({TAG, 3, 8, 1, TAG, 0, 9, 2, TAG, 0xFFFF, 1, TAG, 2, TAG}),
        WordsBlock({1, TAG}),
        WordsBlock({1, TAG, 5}),
        WordsBlock({TAG, 16380, 1, TAG, 10, 2, 3}),
        WordsBlock({TAG, 16384, 4, TAG, 5}),
        FixtureBlock(FixturePlane(7)),
        FixtureBlock(FixturePlane(8), 5),
    };
    Bytes odd = WordsBlock({TAG, 2, 7, 8});
    odd.push_back(0x55);
    blocks.push_back(odd);
    for (size_t b = 0; b < blocks.size(); b++) {
        const Bytes &block = blocks[b];
        // Block 7 is the one encoded with tag 5. The choice goes by position, so a block inserted
        // before it in the list needs this index changed too.
        const uint32_t tag = b == 7 ? 5 : TAG;
        Plane whole(16384, 0xEEEE);
        // The expected result comes from DecodePlane, so this test proves agreement between the
        // two ways of decoding; the tests above fix what the right answer is.
        const int16_t expected = DecodePlane(block.data(), block.size(), whole.data(), tag);
        // The sizes are all even, so a cut falls between words and not inside one. Pieces of 2
        // bytes split each token into three, which forces the decoder to remember the tag and the
        // count from call to call.
        for (size_t pieceSize : {size_t(2), size_t(4), size_t(6), size_t(10), size_t(4096)}) {
            Plane plane(16384, 0xEEEE);
            // Holds the position and any half-read token between pieces, so one BeginDecode, the
            // pieces in order and one EndDecode must all use the same object.
            PLANEDECODE decode;
            BeginDecode(&decode, plane.data(), tag);
            for (size_t at = 0; at < block.size(); at += pieceSize) {
                const size_t n = std::min(pieceSize, block.size() - at);
                if (!DecodePiece(&decode, block.data() + at, n)) break;
            }
            // The verdict is taken after the last piece because DecodePiece cannot know that no
            // more input follows. In a block such as {1, TAG} the cut-off token becomes an error
            // only here.
            EXPECT_EQ(EndDecode(&decode), expected) << "block " << b << " in pieces of " << pieceSize;
            EXPECT_TRUE(plane == whole) << "block " << b << " in pieces of " << pieceSize;
        }
    }
}
