// The loading of every picture and font slot at start-up; the table itself
// is assets/manifest.txt.
#include "shell/assets.h"

#include "platform/kit.h"

void DefineDefaultFont() { CreateDefaultFont(kDefaultFont.slot, kDefaultFont.height, kDefaultFont.colour); }

// A picture that fails to load leaves its slot empty; the game goes on.
void LoadTextures() {
    for (const TextureAsset& texture : kTextureAssets)
        CreateTexture(texture.id, 0, texture.name, texture.colourKey, 0);
    for (const TextureAsset& texture : kTextureAssets)
        if (texture.opacity != 255) SetTextureAlpha(texture.id, texture.opacity);
}

void DefineFonts() {
    LoadFontResource(0, kGameFontResource);
    for (const FontAsset& font : kFontAssets) {
        CreateFont(font.slot, kGameFace, font.height, font.colour, font.weight, 0);
        SetFontOutline(font.slot, font.outline);
    }
}

void LoadAssets() {
    DefineDefaultFont();
    LoadTextures();
    DefineFonts();
}
