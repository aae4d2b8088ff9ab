#pragma once
// Plain test pictures, made in memory, so that screen tests can tell each
// picture's pixels apart from everything else on the screen.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"

// A picture of one colour, registered as the resource `name` and loaded
// into texture slot `id`.
inline void LoadSolid(int id, const char* name, int width, int height, uint32_t colour) {
    std::vector<uint32_t> pixels(size_t(width) * height, colour);
    std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), width, height);
    KitTestingAddResource(name, "IMAGE", png.data(), png.size());
    ASSERT_EQ(CreateTexture(id, 0, name, 0, 0), kTextureOk);
}
