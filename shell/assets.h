#pragma once
// The pictures and fonts, loaded once at start-up into their slots.

// Font slot 0, before the textures.
void DefineDefaultFont();
// Every texture of the table, the half-transparent ones at alpha 128.
void LoadTextures();
// The game's own face and font slots 3 to 11.
void DefineFonts();
