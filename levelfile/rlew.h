// RLEW, the run-length encoding of a plane's 16-bit words with a tag word that starts a run
// token (tag, count, value). Literal words stand for themselves.
#pragma once
#include "model/editstate.h"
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

// The same on the editor's planes: plane index 0 background, 1 foreground, 2 information.
// Both return -1 when the plane or the buffer is missing.
int32_t CompressMapData(int16_t planeIndex, uint32_t tag, uint8_t *out);
int16_t ExpandMapData(const uint8_t *input, size_t len, int16_t planeIndex, uint32_t tag);
