#include "host/picture_plan.h"

#include <vector>

#include "enemies/dialogue_script.h"
#include "generated/asset_ids.h"
#include "platform/kit_backend.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

using PictureSet = std::bitset<256>;

void Add(PictureSet& wanted, std::initializer_list<int> ids) {
    for (int id : ids) wanted.set(size_t(id));
}

void AddTitle(PictureSet& w) { Add(w, {RC_IMAGE_TITLE, RC_TITLE_ROGO}); }

// Every stage's preview while the cursor may move; once a launch has begun,
// only the one it shows.
void AddStageSelect(PictureSet& w, int shownPreview = -1) {
    static constexpr int kPreviews[5] = {RC_IMAGE_ST1, RC_IMAGE_ST2, RC_IMAGE_ST3, RC_IMAGE_ST4, RC_IMAGE_ST5};
    w.set(RC_BG_SELECT);
    for (int i = 0; i < 5; ++i) {
        if (shownPreview < 0 || i == shownPreview) w.set(size_t(kPreviews[i]));
    }
}

// The stage's background layers, the side covers and effect strips, and
// with its dialogue the portraits (every face a page of it wears).
void AddStage(PictureSet& w, int stage, bool dialogue) {
    static const std::vector<int> kLayers[5] = {
        {RC_BG_1_0, RC_BG_1_1},
        {RC_BG_2_0, RC_BG_2_1, RC_BG_2_2, RC_BG_2_3, RC_BG_2_4},
        {RC_BG_3_0, RC_BG_3_1, RC_BG_3_2},
        {RC_BG_4_0, RC_BG_4_1, RC_BG_4_2, RC_BG_4_3, RC_BG_4_4, RC_BG_4_5},
        {RC_BG_5},
    };
    if (stage < 1 || stage > 5) return;
    for (int layer : kLayers[stage - 1]) w.set(size_t(layer));
    Add(w, {RC_WCOVER_L, RC_WCOVER_R, RC_EFFECT_NW, RC_EFFECT_HIDAN, RC_EFFECT_ICEBREAK});
    if (!dialogue) return;
    const Conversation& talk = FindConversation(stage);
    Add(w, {RC_HERO_STAND1, RC_HERO_STAND1_S, talk.bossPortrait, talk.bossPortrait + 1});
    for (int page = 0; page < talk.pageCount; ++page) {
        const PageFaces& faces = talk.pages[page].faces;
        if (faces.heroine != 0) w.set(size_t(faces.heroine));
        if (faces.boss != 0) w.set(size_t(faces.boss));
    }
}

void AddEnding(PictureSet& w) { Add(w, {RC_END_1, RC_END_2, RC_END_3, RC_END_4}); }

// The small pictures (sprites, bullets, icons, gauges: all of them a few
// megabytes) are wanted everywhere: any scene may draw most of them.
constexpr int kSmallPicturePixels = 64 * 1024;

void AddSmallPictures(PictureSet& w) {
    for (const TextureAsset& asset : kTextureAssets) {
        if (asset.width * asset.height < kSmallPicturePixels && asset.id >= 0 && asset.id < 256) w.set(size_t(asset.id));
    }
}

constexpr int kTitle = 0, kStageSelect = 11, kGameOver = 12, kStageClear = 13, kEnding = 14;
constexpr int kDialoguePrefetchClock = 60;

}  // namespace

PictureSet PicturePlan::WantedIn(const GameState& game) {
    PictureSet w;
    AddSmallPictures(w);
    const int scene = game.SceneId;
    if (scene == kTitle) {
        AddTitle(w);
        AddStageSelect(w);
    } else if (scene == kStageSelect) {
        // The launch flash runs 58 frames before the chosen stage, or the
        // title, comes.
        const bool launching = game.LaunchFade > 0;
        AddStageSelect(w, launching ? game.MenuCursor : -1);
        if (launching && game.MenuCursor >= 0 && game.MenuCursor < 5) AddStage(w, game.MenuCursor + 1, false);
        if (launching && game.MenuCursor == 5) AddTitle(w);
    } else if (scene >= 1 && scene <= 10) {
        const int stage = (scene + 1) / 2;
        // The road scene ends in its dialogue; its portraits come once the
        // stage has started (its first second has its own pictures to decode).
        const bool roadScene = scene % 2 == 1;
        AddStage(w, stage, roadScene && game.StageClock >= kDialoguePrefetchClock);
        if (game.PauseFlag != 0) AddStageSelect(w);  // the pause menu leads there
        if (game.GameOverClock > 0) w.set(RC_BG_OVER);
        if (!roadScene && game.EndClock > 0) {
            if (scene == 10) {
                AddEnding(w);
            } else {
                w.set(RC_BG_CLEAR);
            }
        }
    } else if (scene == kGameOver) {
        w.set(RC_BG_OVER);
        AddTitle(w);
    } else if (scene == kStageClear) {
        w.set(RC_BG_CLEAR);
        AddTitle(w);
    } else if (scene == kEnding) {
        AddEnding(w);
        AddTitle(w);
    }
    return w;
}

void PicturePlan::Follow(const GameState& game) {
    const PictureSet wanted = WantedIn(game);
    if (toldOnce_ && wanted == told_) return;
    std::vector<const char*> names;
    for (const TextureAsset& asset : kTextureAssets) {
        if (asset.id >= 0 && asset.id < 256 && wanted.test(size_t(asset.id))) names.push_back(asset.name);
    }
    KitWantPictures(names.data(), int(names.size()));
    told_ = wanted;
    toldOnce_ = true;
}
