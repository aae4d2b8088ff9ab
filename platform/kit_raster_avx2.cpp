// The rasteriser's row kernels for processors with AVX2 (this file alone is
// built with -mavx2; the kit calls it only where the processor has AVX2).
#include "platform/kit_raster_kernels.h"

#define SORA_KERNELS_NAME "avx2"
#include "platform/kit_raster_kernels.inc"

const kit::raster::Kernels& kit::raster::Avx2Kernels() { return kKernels; }
