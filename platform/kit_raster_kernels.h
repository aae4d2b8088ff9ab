#pragma once
// The rasteriser's inner loops over one row of pixels, built twice: for SSE2
// (every x86-64 processor) and for AVX2, chosen when the kit starts. Both
// compute the same integers, so the pixels do not depend on the choice.
#include <cstdint>

namespace kit::raster {

struct Kernels {
    const char* name;
    // Normal blending of texels at an opacity (255: none).
    void (*blendRow)(uint32_t* destination, const uint32_t* source, int count, unsigned opacity);
    void (*addRow)(uint32_t* destination, const uint32_t* source, int count, unsigned opacity);
    // One colour (its alpha below 255, or any alpha for the additive mode).
    void (*blendColourRow)(uint32_t* destination, int count, uint32_t colour);
    void (*addColourRow)(uint32_t* destination, int count, uint32_t colour);
    // One colour through a coverage mask, times the colour's alpha.
    void (*blendMaskRow)(uint32_t* destination, const uint8_t* mask, int count, uint32_t colour);
    void (*addMaskRow)(uint32_t* destination, const uint8_t* mask, int count, uint32_t colour);
};

const Kernels& Sse2Kernels();
const Kernels& Avx2Kernels();

}  // namespace kit::raster
