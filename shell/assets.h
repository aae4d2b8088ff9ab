#pragma once
// The pictures and fonts, loaded once at start-up into their slots. The
// table itself is assets/manifest.txt; the build writes the rows below and
// the named ids from it.
#include <cstdint>

#include "generated/asset_ids.h"

// One picture: the slot it loads into, its resource name, the pixel size and
// colour type its drawing code relies on, the colour key it is loaded with
// and its draw opacity from start-up.
struct TextureAsset {
    int id;
    const char* name;
    int width;
    int height;
    bool hasAlpha;
    uint32_t colourKey;
    int opacity;
};
extern const TextureAsset kTextureAssets[kTextureAssetCount];

// The game's own face, stored as the font resource kGameFontResource.
extern const char kGameFontResource[];
extern const char kGameFace[];

// One font slot; height is the cell height in pixels, weight 0 the face's
// own, outline the colour of a one-pixel outline round the text (0: none).
struct FontAsset {
    int slot;
    int height;
    uint32_t colour;
    int weight;
    uint32_t outline;
};
// The slot set in the kit's default face, before the textures.
extern const FontAsset kDefaultFont;
// The slots set in the game's own face, after the textures.
extern const FontAsset kFontAssets[kFontAssetCount];

// Font slot 0, before the textures.
void DefineDefaultFont();
// Every texture of the table, each at its opacity.
void LoadTextures();
// The game's own face and its font slots.
void DefineFonts();
// All three, in the order of the start-up: font slot 0, the textures, the
// game's fonts.
void LoadAssets();
