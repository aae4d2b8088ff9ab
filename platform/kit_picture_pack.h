#pragma once
// The embedded form of a picture, made at build time from its PNG by
// tools/pack_picture.cpp: a header, then the 0xAARRGGBB pixels, row by row
// and little-endian, compressed as one LZ4 block. Decompressing runs at
// memory speed, about twenty times faster than decoding the PNG.
#include <cstdint>

namespace kit {

constexpr char kPackedPictureMagic[8] = {'S', 'O', 'R', 'A', 'P', 'I', 'C', '1'};
constexpr uint32_t kPackedPictureHasAlpha = 1;  // the PNG had an alpha channel

struct PackedPictureHeader {
    char magic[8];
    uint32_t width;
    uint32_t height;
    uint32_t flags;
    uint32_t packedSize;  // bytes of LZ4 block after the header
};
static_assert(sizeof(PackedPictureHeader) == 24, "the header is 24 bytes");

}  // namespace kit
