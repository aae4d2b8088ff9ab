// Texture space for pictures. Small and middle-sized pictures (bullets,
// sprites, effect strips, icons, panels) share a few large atlas pages, so
// that the hundreds of sprites of a frame, whatever their mix of pictures,
// reach an accelerated renderer as a few long runs of one texture instead of
// one call each. Big pictures (backgrounds, portraits, full screens) keep a
// texture of their own.
//
// Each picture in a page has a one-texel border copied from its own edges,
// so a sample that rounding pushes just past an edge still reads the edge.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kit_internal.h"

namespace kit {
namespace {

constexpr int kPageSize = 2048;
constexpr int kMaxAtlasSide = 1024;
constexpr int kMaxAtlasArea = 512 * 512;
constexpr int kBorder = 1;

struct Page {
    SDL_Texture* texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // shelf packing, left to right, top down
};
std::vector<Page> gPages;

bool FitsAtlas(int width, int height) {
    return width <= kMaxAtlasSide && height <= kMaxAtlasSide && width * height <= kMaxAtlasArea;
}

// Finds room for a w x h cell (border included) on a page, adding a page
// when none has room.
bool Allocate(int w, int h, Page** page, int* x, int* y) {
    for (Page& p : gPages) {
        if (p.shelfX + w > kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h <= kPageSize && p.shelfX + w <= kPageSize) {
            *page = &p;
            *x = p.shelfX;
            *y = p.shelfY;
            p.shelfX += w;
            p.shelfHeight = std::max(p.shelfHeight, h);
            return true;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(gRenderer.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (texture == nullptr) return false;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    gPages.push_back(Page{texture});
    Page& p = gPages.back();
    *page = &p;
    *x = 0;
    *y = 0;
    p.shelfX = w;
    p.shelfHeight = h;
    return true;
}

// The picture with a copy of its edge texels around it.
std::vector<uint32_t> WithBorder(const SDL_Surface* picture) {
    int w = picture->w, h = picture->h, bw = w + 2 * kBorder;
    std::vector<uint32_t> cell(size_t(bw) * size_t(h + 2 * kBorder));
    auto row = [&](int y) {
        y = std::clamp(y, 0, h - 1);
        return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(picture->pixels) +
                                                 size_t(y) * size_t(picture->pitch));
    };
    for (int y = -kBorder; y < h + kBorder; ++y) {
        const uint32_t* source = row(y);
        uint32_t* out = cell.data() + size_t(y + kBorder) * size_t(bw);
        for (int x = 0; x < kBorder; ++x) {
            out[x] = source[0];
            out[bw - 1 - x] = source[w - 1];
        }
        std::memcpy(out + kBorder, source, size_t(w) * 4);
    }
    return cell;
}

bool PlaceOwn(const SDL_Surface* picture, TextureSpace* out) {
    SDL_Texture* texture = SDL_CreateTexture(gRenderer.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, picture->w, picture->h);
    if (texture == nullptr) return false;
    if (SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    *out = TextureSpace{texture, 0, 0, picture->w, picture->h, picture->w, picture->h, false};
    return true;
}

}  // namespace

bool PlacePicture(const SDL_Surface* picture, const TextureSpace* previous, TextureSpace* out) {
    if (gRenderer.renderer == nullptr || picture->w <= 0 || picture->h <= 0) return false;
    if (!FitsAtlas(picture->w, picture->h)) return PlaceOwn(picture, out);
    std::vector<uint32_t> cell = WithBorder(picture);
    int cw = picture->w + 2 * kBorder, ch = picture->h + 2 * kBorder;
    TextureSpace space;
    if (previous != nullptr && previous->shared && previous->width == picture->w &&
        previous->height == picture->h) {
        space = *previous;  // a reload of the same size reuses its cell
    } else {
        Page* page = nullptr;
        int x = 0, y = 0;
        if (!Allocate(cw, ch, &page, &x, &y)) return PlaceOwn(picture, out);
        space = TextureSpace{page->texture, x + kBorder, y + kBorder, picture->w, picture->h,
                             kPageSize, kPageSize, true};
    }
    FlushDrawQueue();  // queued draws may read the cell being overwritten
    SDL_Rect area{space.x - kBorder, space.y - kBorder, cw, ch};
    if (SDL_UpdateTexture(space.texture, &area, cell.data(), cw * 4) != 0) return false;
    *out = space;
    return true;
}

void ReleasePicture(const TextureSpace& space) {
    if (space.texture == nullptr || space.shared) return;
    ForgetTexture(space.texture);
    SDL_DestroyTexture(space.texture);
}

void ReleaseAtlas() {
    for (Page& page : gPages) {
        ForgetTexture(page.texture);
        SDL_DestroyTexture(page.texture);
    }
    gPages.clear();
}

}  // namespace kit
