// RLEW, the run-length encoding of a plane's 16-bit words with a tag word that starts a run
// token (tag, count, value). Literal words stand for themselves.
#pragma once
#include "levelfile/format.h"
#include <cstddef>
#include <cstdint>

// Largest encoded plane in bytes. Without tag words in the plane the bound is 49154; a word
// equal to the tag costs a three-word token, so the general bound is 2 * PLANE_WORDS + 1 words.
constexpr int MAX_ENCODED_PLANE = 2 * (2 * PLANE_WORDS + 1);   // 65538

// Encodes a plane of 16384 words into out (room for MAX_ENCODED_PLANE bytes) with the low 16
// bits of tag. Returns the number of bytes written (always even). Every encoded stream
// decodes back to the same plane with the same tag.
int32_t EncodePlane(const uint16_t *plane, uint32_t tag, uint8_t *out);

// Decodes len bytes of input into plane (16384 words). Words past the last one produced keep
// their values. Returns 0, or -1 when a run would pass the end of the plane or a run token is
// cut off by the end of the input. Never reads outside input[0..len) nor writes outside the
// plane; an odd last byte is ignored.
int16_t DecodePlane(const uint8_t *input, size_t len, uint16_t *plane, uint32_t tag);

// The same decoding fed piece by piece, so a block of any length is decoded in bounded memory.
// Every piece but the last has an even length. DecodePiece returns false once no more input can
// change the plane (it is full, or decoding failed); EndDecode gives DecodePlane's result.
struct PLANEDECODE {
    uint16_t *plane;
    uint32_t tag;
    int out;             // words written so far
    uint16_t held[3];    // a run token cut by the end of a piece
    int heldWords;
    bool failed;
};
void BeginDecode(PLANEDECODE *decode, uint16_t *plane, uint32_t tag);
bool DecodePiece(PLANEDECODE *decode, const uint8_t *input, size_t len);
int16_t EndDecode(const PLANEDECODE *decode);
