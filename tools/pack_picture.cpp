// Build step: turns a committed PNG picture into the form the program
// embeds, its decoded pixels compressed with LZ4 (platform/kit_picture_pack.h
// describes the format). Decoding is done by SDL_image, as the kit would at
// run time, so the pixels are the same as the PNG's; the kit decompresses
// them about twenty times faster than it decodes a PNG.
//
//   sora_pack_picture IN.png OUT.pic
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <lz4hc.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit_picture_pack.h"
#include "platform/whole_file.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "sora_pack_picture: %s\n", message.c_str());
    return 1;
}

// The PNG's colour type says whether it has an alpha channel.
bool PngHasAlpha(const std::vector<unsigned char>& png) {
    return png.size() > 25 && (png[25] == 4 || png[25] == 6);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: sora_pack_picture IN.png OUT.pic");
    std::vector<unsigned char> png = kit::ReadWholeFile(argv[1]);
    if (png.empty()) return Fail(std::string("cannot read ") + argv[1]);
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
    SDL_Surface* argb = decoded != nullptr ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb == nullptr) return Fail(std::string(argv[1]) + " is not a picture: " + IMG_GetError());
    const int width = argb->w, height = argb->h;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + size_t(y) * size_t(width) * 4,
                    static_cast<const unsigned char*>(argb->pixels) + size_t(y) * size_t(argb->pitch), size_t(width) * 4);
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(decoded);

    std::vector<char> packed(size_t(LZ4_compressBound(int(pixels.size()))));
    int packedSize = LZ4_compress_HC(reinterpret_cast<const char*>(pixels.data()), packed.data(), int(pixels.size()),
                                     int(packed.size()), LZ4HC_CLEVEL_MAX);
    if (packedSize <= 0) return Fail(std::string("cannot compress ") + argv[1]);

    kit::PackedPictureHeader header{};
    std::memcpy(header.magic, kit::kPackedPictureMagic, sizeof header.magic);
    header.width = uint32_t(width);
    header.height = uint32_t(height);
    header.flags = PngHasAlpha(png) ? kit::kPackedPictureHasAlpha : 0;
    header.packedSize = uint32_t(packedSize);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return Fail(std::string("cannot write ") + argv[2]);
    bool written = std::fwrite(&header, sizeof header, 1, out) == 1 &&
                   std::fwrite(packed.data(), 1, size_t(packedSize), out) == size_t(packedSize);
    if (std::fclose(out) != 0 || !written) return Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
