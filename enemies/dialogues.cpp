#include "enemies/dialogues.h"

#include "bosses/boss_control.h"
#include "enemies/dialogue_script.h"
#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game.h"
#include "shell/game_state.h"

namespace {

constexpr int kHeroinePortrait = RC_HERO_STAND1;
constexpr int kHeroineShade = RC_HERO_STAND1_S;
constexpr int kHeroineX = 92;
constexpr int kBossX = 427;
// The first page shows this many frames after the road scene ended.
constexpr int kWaitFrames = 60;

void ClearAllBullets() {
    for (Bullet& bullet : BulletPool) bullet = Bullet{};
}

void DrawPortrait(int texture, int x) { DrawTexture(texture, x, 68, 0, 0, 525, 700, 0); }

struct Figure {
    int portrait;  // the usual one or another expression
    int shade;     // the usual portrait's, which fits every expression
    int x;
};

// A listener is drawn with its half-transparent shade right over it.
void DrawListener(const Figure& listener) {
    DrawPortrait(listener.portrait, listener.x);
    DrawPortrait(listener.shade, listener.x);
}

int FaceOr(int face, int usual) { return face != 0 ? face : usual; }

void DrawPage(const Conversation& conversation, const ConversationPage& page) {
    const Figure heroine = {FaceOr(page.faces.heroine, kHeroinePortrait), kHeroineShade, kHeroineX};
    const Figure boss = {FaceOr(page.faces.boss, conversation.bossPortrait), conversation.bossPortrait + 1,
                         kBossX};
    const Figure& speaker = page.speaker == kHeroineSpeaks ? heroine : boss;
    const Figure& listener = page.speaker == kHeroineSpeaks ? boss : heroine;
    // The portraits overlap between x = 427 and 617: the order puts one in front.
    switch (page.form) {
        case kAlone:
            DrawPortrait(speaker.portrait, speaker.x);
            break;
        case kSpeakingBehind:
            DrawPortrait(speaker.portrait, speaker.x);
            DrawListener(listener);
            break;
        default:
            DrawListener(listener);
            DrawPortrait(speaker.portrait, speaker.x);
            break;
    }
    DrawDialogueText(page.text);
}

// Everything but the player, the items and the effects is left behind.
void HandOver(const Conversation& conversation) {
    StageClock = 0;
    EndClock = 0;
    for (int slot = 0; slot < kBossPoolSize; ++slot) ClearBoss(slot);
    if (!conversation.clearsBulletsEveryFrame) ClearAllBullets();
    SceneId = conversation.bossScene;
}

void RunDialogue(int number) {
    const Conversation& conversation = FindConversation(number);
    if (conversation.clearsBulletsEveryFrame) ClearAllBullets();
    if (StageClock <= EndClock + kWaitFrames) return;
    if (Pressed(kKeyZ)) DialoguePage += 1;  // one page per press
    if (DialoguePage >= 0 && DialoguePage < conversation.pageCount) {
        DrawPage(conversation, conversation.pages[DialoguePage]);
    } else if (DialoguePage == conversation.pageCount && GameOverClock == 0) {
        // A run whose last life is lost ends on the game over screen: the
        // boss scene would restart the clock under the running game-over
        // fade and let a player without lives play on.
        HandOver(conversation);  // nothing is drawn on this frame
    }
}

}  // namespace

void DrawDialogueText(const char* text) {
    DrawBox(232, 428, 560, 200, MakeColor(192, 0, 0, 0));
    // Shown as it stands, never read as a format.
    DrawText(kTextFont, 242, 438, "%s", text ? text : "");
}

void RunDialogue1() { RunDialogue(1); }
void RunDialogue2() { RunDialogue(2); }
void RunDialogue3() { RunDialogue(3); }
void RunDialogue4() { RunDialogue(4); }
void RunDialogue5() { RunDialogue(5); }
