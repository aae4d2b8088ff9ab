#include "shell/results.h"

#include <algorithm>

#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game.h"
#include "shell/reset.h"
#include "shell/save.h"

// Page by page: ハヤテ owns up after the last fight; the two loose the wind
// together; the falls, the gate and the shrine under the sun again (ニジ,
// カスミ, ウメ); the sky turning blue over the peak; then ソラ's way home.
const char* const kEndingTexts[kEndingTextCount] = {
    "「……へへっ、まいった、まいった！\n"
    "　ソラ、あんたの風は本物だぜ」",

    "「それじゃあ、今度こそ一緒に\n"
    "　あの雲を吹き飛ばそう！」\n"
    "「おうよ！　いくぜ、ソラ！　せーのっ！」",

    "「まあ！　わたくしの虹に、七色が戻りましたわ！」\n"
    "「霧が晴れました。わたしたちの門にも、日が差しています」\n"
    "「ふわぁ……お日さまが、まぶしゅうございますね」",

    "「見な、ソラ。空が水色に戻っていくぜ」\n"
    "「うん！　これが、わたしの生まれた空だよ」",

    "ふたりの起こした大風に、重たい雲はちぎれて流れ、\n"
    "空はふたたび、澄んだ水色を取り戻しました。\n"
    "\n",

    "ソラはよみがえった風に乗って、\n"
    "白い梅の咲くふるさとの谷へ帰っていきました。\n"
    "\n"
    "谷の上の空は、どこまでも高く澄みわたり、\n"
    "やさしい水色に輝いていました。\n",
};

namespace {

// The labels start at the left margin and the numbers line up in one
// column clear of the longest label, "エクステンド:".
constexpr int kCounterLabelX = 64;
constexpr int kCounterNumberX = 330;

void WhiteVeil(int alpha) {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, MakeColor(std::max(alpha, 0), 255, 255, 255));
}

// A clear without a miss earns the best stamp whatever the lives left.
int ClearStamp() {
    if (PlayerState.Deaths == 0) return RC_CLEAR_L;
    if (PlayerState.Lives <= 1) return RC_CLEAR_E;
    if (PlayerState.Lives == 2) return RC_CLEAR_N;
    return RC_CLEAR_H;
}

// The result lines appear one by one as the clock passes their moments.
void DrawClearCounters(int t) {
    struct Line {
        int labelAfter;
        int y;
        const char* label;
        const int* value;
    };
    const Line lines[] = {
        {60, 150, "エクステンド:", &PlayerState.Extends},
        {120, 210, "ミス:", &PlayerState.Deaths},
        {180, 270, "のこり残機:", &PlayerState.Lives},
    };
    for (const Line& line : lines) {
        if (t > line.labelAfter) DrawText(kResultFont, kCounterLabelX, line.y, "%s", line.label);
        if (t > line.labelAfter + 30) DrawText(kResultFont, kCounterNumberX, line.y, "%d", *line.value);
    }
}

// The ending's pages: the picture under each text, and the Z count that
// restarts the fade (0: none). Every page tests its key before drawing; only
// the veil drawn after the page reads the clock, so that order shows nowhere.
struct EndingPage {
    int picture;
    int restartOnZ;
};
constexpr EndingPage kEndingPages[kEndingTextCount] = {
    {RC_END_1, 0}, {RC_END_1, 1}, {RC_END_3, 2}, {RC_END_2, 1}, {RC_END_4, 0}, {RC_END_4, 2},
};
constexpr int kWhitePage = 6;

void RunEndingPage(int page) {
    if (page >= kWhitePage) {
        // Every page past the last one is the white page, so a press there
        // can never leave the ending stuck.
        DrawBox(0, 0, kScreenWidth, kScreenHeight, 0xFFFFFFFFu);
        if (StageClock > 30) {
            // The final clear reaches the disk here, as every other clear
            // does on leaving its stage clear screen.
            WriteSave();
            ReturnToTitle();
        }
        return;
    }
    const EndingPage& shown = kEndingPages[page];
    if (shown.restartOnZ && GetKeyCount(kKeyZ) == shown.restartOnZ) StageClock = 0;
    DrawTexture(shown.picture, 0, 0, 0, 0, kScreenWidth, kScreenHeight, 0);
    NarrationBox(kEndingTexts[page]);
}

}  // namespace

void NarrationBox(const char* text) {
    DrawBox(100, 428, 824, 200, MakeColor(144, 0, 0, 0));
    DrawText(kTextFont, 120, 438, "%s", text);
}

void StageClearScreen() {
    int c = StageClock;
    StageClock += 1;
    DrawTexture(RC_BG_CLEAR, 0, 0, 0, 0, kScreenWidth, kScreenHeight, 0);
    if (c < 16) WhiteVeil(255 - 16 * c);
    int stamp = ClearStamp();
    DrawText(kHeadingFont, 48, 48, "ステージクリア！");
    int t = StageClock;
    DrawClearCounters(t);
    if (t > 300) DrawTextureScaled(stamp, 140, 440, 0, 0, 128, 128, 2.0, 0);

    // Each press brings the next line forward; the press that finds the
    // clock past 270 leaves. The clock thus runs two steps a frame.
    if (Pressed(kKeyZ)) {
        StageClock = (StageClock / 30 + 1) * 30;
        if (StageClock > 270) {
            WriteSave();
            ReturnToTitle();
        }
    }
    StageClock += 1;
}

void GameOverScreen() {
    DrawTexture(RC_BG_OVER, 0, 0, 0, 0, kScreenWidth, kScreenHeight, 0);
    DrawText(kHeadingFont, 64, 64, "ゲームオーバー");
    if (StageClock > 30) DrawText(kResultFont, 60, 600, "zキーでタイトルへ");
    if (Pressed(kKeyZ)) ReturnToTitle();
    StageClock += 1;
}

void EndingScreen() {
    RunEndingPage(DialoguePage);
    WhiteVeil(255 - 8 * StageClock);
    if (Pressed(kKeyZ)) {
        DialoguePage += 1;
        // The white page holds until the clock passes 30, counted from its
        // first frame: a long last page would otherwise cut to the title at
        // once. Presses on the white page itself do not restart it.
        if (DialoguePage == kWhitePage) StageClock = 0;
    }
    StageClock += 1;
}
