// The table of every picture and font slot, and their loading at start-up.
#include "shell/assets.h"

#include "platform/kit.h"

const TextureAsset kTextureAssets[kTextureAssetCount] = {
    {1, "RC_HERO_STAND1", 525, 700, true, kCornerKey},
    {2, "RC_HERO_STAND1_S", 525, 700, true, kCornerKey},
    {3, "RC_JIKIDAN", 32, 32, true, kCornerKey},
    {7, "RC_B1", 128, 128, true, kCornerKey},
    {10, "RC_B2", 128, 128, true, kCornerKey},
    {11, "RC_B2_MID", 128, 128, true, kCornerKey},
    {12, "RC_B3_1", 128, 128, true, kCornerKey},
    {13, "RC_B3_2", 128, 128, true, kCornerKey},
    {14, "RC_B3_3", 128, 128, true, kCornerKey},
    {15, "RC_B4", 128, 128, true, kCornerKey},
    {18, "RC_FAILY_R", 96, 96, true, kCornerKey},
    {21, "RC_FAILY_R1", 96, 96, true, kCornerKey},
    {22, "RC_FAILY_R2", 96, 96, true, kCornerKey},
    {23, "RC_FAILY_R3", 96, 96, true, kCornerKey},
    {24, "RC_FAILY_B1", 96, 96, true, kCornerKey},
    {25, "RC_FAILY_B2", 96, 96, true, kCornerKey},
    {26, "RC_FAILY_B3", 96, 96, true, kCornerKey},
    {27, "RC_FAILY_G1", 96, 96, true, kCornerKey},
    {28, "RC_FAILY_G2", 96, 96, true, kCornerKey},
    {29, "RC_FAILY_G3", 96, 96, true, kCornerKey},
    {30, "RC_FAILY_H1", 96, 96, true, kCornerKey},
    {31, "RC_FAILY_H2", 96, 96, true, kCornerKey},
    {32, "RC_FAILY_H3", 96, 96, true, kCornerKey},
    {33, "RC_FAILY_P1", 96, 96, true, kCornerKey},
    {34, "RC_FAILY_P2", 96, 96, true, kCornerKey},
    {35, "RC_FAILY_P3", 96, 96, true, kCornerKey},
    {36, "RC_MFAILY_R1", 64, 64, true, kCornerKey},
    {37, "RC_MFAILY_R2", 64, 64, true, kCornerKey},
    {38, "RC_MFAILY_R3", 64, 64, true, kCornerKey},
    {39, "RC_MFAILY_B1", 64, 64, true, kCornerKey},
    {40, "RC_MFAILY_B2", 64, 64, true, kCornerKey},
    {41, "RC_MFAILY_B3", 64, 64, true, kCornerKey},
    {42, "RC_MFAILY_G1", 64, 64, true, kCornerKey},
    {43, "RC_MFAILY_G2", 64, 64, true, kCornerKey},
    {44, "RC_MFAILY_G3", 64, 64, true, kCornerKey},
    {45, "RC_MFAILY_H1", 64, 64, true, kCornerKey},
    {46, "RC_MFAILY_H2", 64, 64, true, kCornerKey},
    {47, "RC_MFAILY_H3", 64, 64, true, kCornerKey},
    {48, "RC_B1_1", 128, 128, true, kCornerKey},
    {49, "RC_B1_2", 128, 128, true, kCornerKey},
    {50, "RC_B1_3", 128, 128, true, kCornerKey},
    {60, "RC_TAMA_BLACK", 32, 32, true, kCornerKey},
    {61, "RC_TAMA_RED", 32, 32, true, kCornerKey},
    {62, "RC_TAMA_GREEN", 32, 32, true, kCornerKey},
    {63, "RC_TAMA_BLUE", 32, 32, true, kCornerKey},
    {64, "RC_TAMA_BRED", 64, 64, true, kCornerKey},
    {65, "RC_RICEBULLET_RED", 32, 32, true, kCornerKey},
    {69, "RC_KUSABI_BLACK", 32, 32, true, kCornerKey},
    {70, "RC_KUSABI_BLUE", 32, 32, true, kCornerKey},
    {71, "RC_KUSABI_CYAN", 32, 32, true, kCornerKey},
    {72, "RC_KUSABI_GREEN", 32, 32, true, kCornerKey},
    {73, "RC_KUSABI_ORANGE", 32, 32, true, kCornerKey},
    {74, "RC_KUSABI_PINK", 32, 32, true, kCornerKey},
    {75, "RC_KUSABI_PURPLE", 32, 32, true, kCornerKey},
    {76, "RC_KUSABI_RED", 32, 32, true, kCornerKey},
    {77, "RC_KUSABI_SKY", 32, 32, true, kCornerKey},
    {78, "RC_OFUDA_RED", 32, 32, true, kCornerKey},
    {79, "RC_OFUDA_WHITE", 32, 32, true, kCornerKey},
    {80, "RC_GLOWBULLET_W", 32, 32, true, kCornerKey},
    {81, "RC_GLOWBULLET_R", 32, 32, true, kCornerKey},
    {82, "RC_GLOWBULLET_G", 32, 32, true, kCornerKey},
    {83, "RC_GLOWBULLET_B", 32, 32, true, kCornerKey},
    {84, "RC_GLOWBULLET_Y", 32, 32, true, kCornerKey},
    {100, "RC_BFLOST_B", 64, 64, true, kCornerKey},
    {101, "RC_MFLOST_B", 32, 32, true, kCornerKey},
    {102, "RC_LEAFBULLET_R", 64, 64, true, kCornerKey},
    {103, "RC_LEAFBULLET_G", 64, 64, true, kCornerKey},
    {104, "RC_LEAF_0", 128, 128, true, kCornerKey},
    {105, "RC_LEAF_1", 128, 128, true, kCornerKey},
    {106, "RC_LEAF_2", 128, 128, true, kCornerKey},
    {107, "RC_LEAF_3", 128, 128, true, kCornerKey},
    {132, "RC_EFFECT_NW", 1024, 128, true, kCornerKey},
    {134, "RC_EFFECT_HIDAN", 1024, 128, true, kCornerKey},
    {135, "RC_EFFECT_HIT", 32, 32, true, kCornerKey},
    {136, "RC_EFFECT_FLOST1", 128, 128, true, kCornerKey},
    {137, "RC_EFFECT_FLOST2", 128, 128, true, kCornerKey},
    {138, "RC_EFFECT_FLOST3", 128, 128, true, kCornerKey},
    {139, "RC_EFFECT_ICEBREAK", 1024, 128, true, kCornerKey},
    {161, "RC_ITEM_1UP", 128, 128, true, kCornerKey},
    {162, "RC_ITEM_MINI1UP", 64, 64, true, kCornerKey},
    {163, "RC_LIFEGAUGE_BK", 600, 64, true, kCornerKey},
    {164, "RC_LIFEGAUGE_0", 600, 64, true, kCornerKey},
    {165, "RC_LIFEGAUGE_1", 600, 64, true, kCornerKey},
    {166, "RC_LIFEGAUGE_2", 600, 64, true, kCornerKey},
    {167, "RC_LIFEGAUGE_3", 600, 64, true, kCornerKey},
    {168, "RC_PLAYERLIFE", 32, 32, true, kCornerKey},
    {169, "RC_PLAYERBOMB", 32, 32, true, kCornerKey},
    {170, "RC_WCOVER_L", 192, 1024, true, kCornerKey},
    {171, "RC_WCOVER_R", 192, 1024, true, kCornerKey},
    {172, "RC_STARTUP_0", 384, 96, true, kCornerKey},
    {173, "RC_STARTUP_1", 384, 96, true, kCornerKey},
    {174, "RC_STARTUP_2", 384, 96, true, kCornerKey},
    {175, "RC_UI_CHG", 64, 32, true, kCornerKey},
    {176, "RC_UI_BOMB", 64, 32, true, kCornerKey},
    {177, "RC_UI_LIFE", 64, 32, true, kCornerKey},
    {178, "RC_UI_EXTEND", 64, 32, true, kCornerKey},
    {180, "RC_CLEAR_E", 128, 128, true, kCornerKey},
    {181, "RC_CLEAR_N", 128, 128, true, kCornerKey},
    {182, "RC_CLEAR_H", 128, 128, true, kCornerKey},
    {183, "RC_CLEAR_L", 128, 128, true, kCornerKey},
    {184, "RC_END_1", 1024, 768, false, 0},
    {185, "RC_END_2", 1024, 768, false, 0},
    {186, "RC_END_3", 1024, 768, false, 0},
    {187, "RC_END_4", 1024, 768, false, 0},
    {188, "RC_TITLE_ROGO", 1024, 512, true, kCornerKey},
    {191, "RC_HERO1", 96, 96, true, kCornerKey},
    {192, "RC_HERO2", 96, 96, true, kCornerKey},
    {193, "RC_HERO3", 96, 96, true, kCornerKey},
    {194, "RC_IMAGE_TITLE", 1024, 768, false, 0},
    {195, "RC_IMAGE_ST1", 1024, 768, false, 0},
    {196, "RC_IMAGE_ST2", 1024, 768, false, 0},
    {197, "RC_IMAGE_ST3", 1024, 768, true, 0},
    {198, "RC_IMAGE_ST4", 1024, 768, true, 0},
    {199, "RC_IMAGE_ST5", 1024, 768, true, 0},
    {200, "RC_STAND_B1", 525, 700, true, kCornerKey},
    {201, "RC_STAND_B1_S", 525, 700, true, kCornerKey},
    {202, "RC_STAND_B2", 525, 700, true, kCornerKey},
    {203, "RC_STAND_B2_S", 525, 700, true, kCornerKey},
    {204, "RC_STAND_B3", 525, 700, true, kCornerKey},
    {205, "RC_STAND_B3_S", 525, 700, true, kCornerKey},
    {206, "RC_STAND_B4", 525, 700, true, kCornerKey},
    {207, "RC_STAND_B4_S", 525, 700, true, kCornerKey},
    {208, "RC_BG_1_0", 640, 1536, false, 0},
    {209, "RC_BG_1_1", 640, 1536, true, 0},
    {210, "RC_BG_2_0", 640, 1536, true, 0},
    {211, "RC_BG_2_1", 640, 1536, true, 0},
    {212, "RC_BG_2_2", 640, 1536, true, 0},
    {213, "RC_BG_2_3", 640, 1536, true, 0},
    {214, "RC_BG_2_4", 640, 1536, true, 0},
    {215, "RC_BG_3_0", 640, 1536, false, 0},
    {216, "RC_BG_3_1", 640, 1536, true, 0},
    {217, "RC_BG_3_2", 640, 1536, true, 0},
    {218, "RC_BG_4_0", 640, 1536, false, 0},
    {219, "RC_BG_4_1", 640, 1536, true, 0},
    {220, "RC_BG_4_2", 640, 1536, true, 0},
    {221, "RC_BG_4_3", 640, 1536, true, 0},
    {222, "RC_BG_4_4", 640, 1536, true, 0},
    {223, "RC_BG_4_5", 640, 1536, true, 0},
    {224, "RC_BG_5", 640, 1536, false, 0},
    {225, "RC_BG_CLEAR", 1024, 768, false, 0},
    {226, "RC_BG_OVER", 1024, 768, false, 0},
};

// The dialogue shades (the one not speaking shows half through) and the nova,
// whose first bursts are half-transparent until an effect of its kind ends.
const int kHalfTransparentTextures[kHalfTransparentCount] = {2, 132, 201, 203, 205, 207};

const char kGameFace[] = "あずきフォント";

const FontAsset kFontAssets[kFontAssetCount] = {
    {3, 24, 0xFFFFFFFF, 500},   // text boxes, the extend counter
    {4, 48, 0xFFEEEEEE, 500},   // menus and headings, the extend notice
    {5, 48, 0xFF666666, 500},   // stages not open yet
    {6, 18, 0xFFFFFFFF, 500},   // small numbers over effects
    {7, 26, 0xFFFFCCFF, 500},   // numbers over effects
    {8, 32, 0xFFFFAAFF, 500},   // numbers near an extend
    {9, 32, 0xFFFFFFFF, 50},    // the counter-bomb notice
    {10, 72, 0xFF000040, 50},   // result screen headings
    {11, 48, 0xFF000040, 50},   // result screen counters and prompt
};

void DefineDefaultFont() { CreateDefaultFont(0, 16, 0xFFFFFFFF); }

// A picture that fails to load leaves its slot empty; the game goes on.
void LoadTextures() {
    for (const TextureAsset& texture : kTextureAssets)
        CreateTexture(texture.id, 0, texture.name, texture.colourKey, 0);
    for (int id : kHalfTransparentTextures) SetTextureAlpha(id, 128);
}

void DefineFonts() {
    LoadFontResource(0, "RC_AZUKI");
    for (const FontAsset& font : kFontAssets)
        CreateFont(font.slot, kGameFace, font.height, font.colour, font.weight, 0);
}

void LoadAssets() {
    DefineDefaultFont();
    LoadTextures();
    DefineFonts();
}
