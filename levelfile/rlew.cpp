// RLEW encoder and decoder of plane blocks.
#include "levelfile/rlew.h"
#include <algorithm>

namespace {

inline uint16_t WordAt(const uint8_t *p, size_t i) { return uint16_t(p[2 * i] | p[2 * i + 1] << 8); }

inline uint8_t *PutWord(uint8_t *p, uint16_t w)
{
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    return p + 2;
}

}

/*
 * Runs of equal words become tokens; a single word stays literal. A run that ends the plane is
 * written as a token one short plus the last word as a literal, so the last word of a plane
 * always stands on its own in the stream.
 *
 * A word equal to the tag cannot be a literal (the decoder would take it for a token), so
 * every run of it, single words and the plane's end included, becomes a whole token
 * (tag, length, tag). Each run then costs at most 3 words and runs of the tag are never
 * adjacent, which bounds the output by 2 * PLANE_WORDS + 1 words (MAX_ENCODED_PLANE).
 */
int32_t EncodePlane(const uint16_t *plane, uint32_t tag32, uint8_t *out)
{
    if (!plane || !out)
        return -1;
    const uint16_t tag = uint16_t(tag32);
    uint8_t *p = out;
    int i = 0;
    while (i < PLANE_WORDS) {
        const uint16_t value = plane[i];
        int end = i + 1;
        while (end < PLANE_WORDS && plane[end] == value)
            end++;
        const int length = end - i;
        if (value == tag) {
            p = PutWord(PutWord(PutWord(p, tag), uint16_t(length)), tag);
        } else if (length == 1) {
            p = PutWord(p, value);
        } else if (end < PLANE_WORDS) {
            p = PutWord(PutWord(PutWord(p, tag), uint16_t(length)), value);
        } else {
            p = PutWord(PutWord(PutWord(PutWord(p, tag), uint16_t(length - 1)), value), value);
        }
        i = end;
    }
    return int32_t(p - out);
}

void BeginDecode(PLANEDECODE *d, uint16_t *plane, uint32_t tag)
{
    *d = PLANEDECODE{};
    d->plane = plane;
    d->tag = tag;
    d->failed = !plane;
}

/*
 * One pass over the input with bounds on both sides. The count of a token is signed; zero or
 * less writes nothing. A run that would overflow the plane fills it up to its end and then
 * fails, as the words written before the fault stay. A token cut by the end of a piece waits in
 * held for the next piece.
 */
bool DecodePiece(PLANEDECODE *d, const uint8_t *input, size_t len)
{
    if (d->failed || d->out >= PLANE_WORDS)
        return false;
    if (!input && len) {
        d->failed = true;
        return false;
    }
    const bool tagged = d->tag <= 0xFFFF;
    const uint16_t tag = uint16_t(d->tag);
    const size_t words = len / 2;
    size_t s = 0;
    while (d->out < PLANE_WORDS && s < words) {
        uint16_t token[3];
        if (d->heldWords > 0) {
            while (d->heldWords < 3 && s < words)
                d->held[d->heldWords++] = WordAt(input, s++);
            if (d->heldWords < 3)
                break;
            std::copy_n(d->held, 3, token);
            d->heldWords = 0;
        } else {
            const uint16_t w = WordAt(input, s);
            if (!tagged || w != tag) {
                d->plane[d->out++] = w;
                s++;
                continue;
            }
            if (words - s < 3) {
                while (s < words)
                    d->held[d->heldWords++] = WordAt(input, s++);
                break;
            }
            token[0] = w;
            token[1] = WordAt(input, s + 1);
            token[2] = WordAt(input, s + 2);
            s += 3;
        }
        const int count = int16_t(token[1]);
        if (count <= 0)
            continue;
        const int room = PLANE_WORDS - d->out;
        std::fill_n(d->plane + d->out, std::min(count, room), token[2]);
        if (count > room) {
            d->failed = true;
            return false;
        }
        d->out += count;
    }
    return d->out < PLANE_WORDS;
}

// A tag among the last two input words cannot be a whole token; it fails rather than reading
// past the input.
int16_t EndDecode(const PLANEDECODE *d)
{
    return d->failed || (d->heldWords > 0 && d->out < PLANE_WORDS) ? -1 : 0;
}

int16_t DecodePlane(const uint8_t *input, size_t len, uint16_t *plane, uint32_t tag)
{
    PLANEDECODE d;
    BeginDecode(&d, plane, tag);
    DecodePiece(&d, input, len);
    return EndDecode(&d);
}
