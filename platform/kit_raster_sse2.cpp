// The rasteriser's row kernels for every x86-64 processor (SSE2).
#include "platform/kit_raster_kernels.h"

#define SORA_KERNELS_NAME "sse2"
#include "platform/kit_raster_kernels.inc"

const kit::raster::Kernels& kit::raster::Sse2Kernels() { return kKernels; }
