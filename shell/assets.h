#pragma once
// The pictures and fonts, loaded once at start-up into their slots.
#include <cstdint>

// One picture: the slot it loads into, its resource name, the pixel size and
// colour type its drawing code relies on, and the colour key it is loaded with.
struct TextureAsset {
    int id;
    const char* name;
    int width;
    int height;
    bool hasAlpha;
    uint32_t colourKey;
};
constexpr int kTextureAssetCount = 141;
extern const TextureAsset kTextureAssets[kTextureAssetCount];

// Drawn at opacity 128 from start-up.
constexpr int kHalfTransparentCount = 6;
extern const int kHalfTransparentTextures[kHalfTransparentCount];

// The game's own face, stored as the font resource "RC_AZUKI".
extern const char kGameFace[];

// One font slot set in the game's own face; height is the cell height in pixels.
struct FontAsset {
    int slot;
    int height;
    uint32_t colour;
    int weight;
};
constexpr int kFontAssetCount = 9;
extern const FontAsset kFontAssets[kFontAssetCount];

// Font slot 0, before the textures.
void DefineDefaultFont();
// Every texture of the table, the half-transparent ones at alpha 128.
void LoadTextures();
// The game's own face and font slots 3 to 11.
void DefineFonts();
// All three, in the order of the start-up: font slot 0, the textures, the
// game's fonts.
void LoadAssets();
