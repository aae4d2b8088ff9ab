// The five conversations, in the order they are met. Each page is one text of
// one to three lines, at most 21 full-width characters a line so that it fits
// the 540-pixel line of the dialogue box in the 24-pixel face. The texts are
// drawn as they stand: they must hold no '%'.
//
// The story so far, for the ending to close: the sky has turned a flat,
// milky white and the wind has died. ソラ climbs to find out why; ウメ takes
// her for the culprit, the mist sisters tell her someone above is gathering
// all the wind, ニジ has lost her colours with the sky's blue, and ハヤテ,
// who has hoarded every breeze, finally shows the vast cloud she meant to
// blow away alone. ソラ offers to blow it away together; the last fight is
// ハヤテ testing how strong ソラ's wind is.
#include "enemies/dialogue_script.h"

#include "generated/asset_ids.h"

namespace {

constexpr int H = kHeroineSpeaks;
constexpr int B = kBossSpeaks;

// A page's faces, where they are not the usual ones: {heroine, boss}.
constexpr PageFaces Surprised = {RC_HERO_STAND1_SURPRISED, 0};
constexpr PageFaces Worried = {RC_HERO_STAND1_WORRIED, 0};
constexpr PageFaces Resolute = {RC_HERO_STAND1_RESOLUTE, 0};

// Stage 1, the shrine of white plum blossoms: ウメ, the drowsy shrine maiden.
constexpr ConversationPage kShrinePages[] = {
    {H, kAlone, "ふう、やっと神社に着いたよ。\nここまで来ても、空は真っ白だね。"},
    {H, kAlone, "梅はこんなにきれいに咲いてるのに、\nお日さまがどこにも見えないや。", Worried},
    {B, kSpeaking, "あら……こんな朝早くに、\nどちらさまでございますか？", Surprised},
    {H, kSpeaking, "わたしはソラ、空の妖精だよ。\n空が白くなったわけを探してるの。"},
    {B, kSpeaking, "空の妖精さん、ですか……。\nもう幾日もお日さまを拝めておりませんね。"},
    {B, kSpeaking,
     "空のことなら、空の妖精さんが\nいちばんご存じのはずですね。\n……さては、あなたの仕業でございますね？",
     {RC_HERO_STAND1_SURPRISED, RC_STAND_B1_DOUBT}},
    {H, kSpeaking, "ええっ、ちがうよ！\nわたしだって困ってるんだから！", {RC_HERO_STAND1_SURPRISED, RC_STAND_B1_DOUBT}},
    {B, kSpeaking, "ふわぁ……お話は、お祓いのあとで\nゆっくり伺いましょうね。", {RC_HERO_STAND1_SURPRISED, RC_STAND_B1_YAWN}},
    {H, kSpeaking, "もう、話を聞いてってば！\nしかたない、ちょっとだけ相手になるよ！", Resolute},
};

// Stage 2, the gate in the mist: カスミ speaks for the three sisters.
constexpr ConversationPage kMistGatePages[] = {
    {H, kAlone, "ウメさん、最後にはわかってくれたよ。\n山のほうから風が来なくなったって。"},
    {H, kAlone, "門番さんはなんとか追い払ったけど、\nこの霧、なんだか重たいな……。", Worried},
    {H, kAlone, "あれ？　霧の向こうに誰かいる。\nひとり……ううん、三人？", Surprised},
    {B, kSpeaking,
     "ここは霧の門。\nわたしたちは、この門を守る霧の姉妹です。\nこれより先へは、どなたも通せません。", Surprised},
    {H, kSpeaking, "空が白くなったわけを知りたいだけなの。\nこの上に、何があるの？", Worried},
    {B, kSpeaking,
     "上では何者かが、この地の風を\nすべて集めているのです。\n通りたくば、わたしたちを越えてゆきなさい。",
     {RC_HERO_STAND1_RESOLUTE, RC_STAND_B2_STERN}},
};

// Stage 3, the rainbow waterfall: ニジ, proud and a little theatrical.
constexpr ConversationPage kWaterfallPages[] = {
    {B, kAlone, "まあ、こんなところまでお客様ですの？\nあいにく、今は少々取り込み中ですわ。"},
    {H, kSpeaking, "ここが七色の滝……？\nでも、ちっとも七色じゃないね。", Surprised},
    {B, kSpeaking, "おっしゃらないで！\n空の青が消えてから、わたくしの虹も\n色を失ってしまったのですわ。",
     {RC_HERO_STAND1_SURPRISED, RC_STAND_B3_TEARS}},
    {H, kSpeaking, "やっぱり空のせいなんだ。\n霧の姉妹は、上で誰かが風を\n集めてるって言ってたよ。",
     {RC_HERO_STAND1_WORRIED, RC_STAND_B3_TEARS}},
    {B, kSpeaking, "風を……？　道理で、滝のしぶきが\n空まで届かないわけですわ。", Worried},
    {H, kSpeaking, "だから、わたしが確かめに行くの。\nそこを通してくれる？", Resolute},
    {B, kSpeaking, "お待ちなさい。色を失ったとはいえ、\nわたくしはこの七色の滝の主ですわ。"},
    {H, kSpeaking, "え、もしかして……\nまた戦う流れ？", Surprised},
    {B, kSpeaking, "ええ、もちろんですわ。\n残った輝きのすべてで、\nあなたの力を試してさしあげます！",
     {RC_HERO_STAND1_SURPRISED, RC_STAND_B3_GRAND}},
    {B, kSpeaking, "さあ、とくとご覧あそばせ。\n色なき虹の舞を！", {RC_HERO_STAND1_RESOLUTE, RC_STAND_B3_GRAND}},
};

// Stage 4, the wind-swept peak: ハヤテ, the wind spirit hoarding the wind.
constexpr ConversationPage kPeakPages[] = {
    {H, kSpeaking, "すごい風……！\nこの峰に、風がぜんぶ吹き込んでるみたい。", Surprised},
    {B, kSpeaking, "おう、よくここまで登ってきたな！\nこの大風の峰は、あたしの庭さ。",
     {RC_HERO_STAND1_SURPRISED, RC_STAND_B4_LAUGH}},
    {H, kSpeaking, "あなたが風を集めてるんだね。\n風が吹かないから、空が白いままなんだよ！", Resolute},
    {B, kSpeaking, "集めてるのは本当さ。\nだけど、返すわけにはいかないんだぜ。\nまだ全然足りないからな。",
     {RC_HERO_STAND1_RESOLUTE, RC_STAND_B4_SERIOUS}},
    {H, kSpeaking, "足りないって、何に？\nみんな困ってるんだよ！", {RC_HERO_STAND1_WORRIED, RC_STAND_B4_SERIOUS}},
    {B, kSpeaking, "ちっちゃな妖精には関係ない話さ。\nどうしても知りたきゃ、\nあたしを吹き飛ばしてからにしな！", Worried},
    {H, kSpeaking, "望むところだよ！\n風ごと、返してもらうからね！", Resolute},
};

// Stage 5, the open sky above the peak: ハヤテ shows the cloud.
constexpr ConversationPage kOpenSkyPages[] = {
    {B, kSpeaking,
     "見な、あれが空を白くしてる雲さ。\nあたしは風を集めて、あいつを\nひとりで吹き飛ばすつもりだったんだぜ。",
     {RC_HERO_STAND1_SURPRISED, RC_STAND_B4_SERIOUS}},
    {H, kSpeakingBehind, "そうだったんだ……。\nだったら、ひとりじゃなくて\nわたしと一緒に吹き飛ばそうよ！",
     {0, RC_STAND_B4_SERIOUS}},
    {B, kSpeaking, "言うじゃないか！　なら、\nあんたの風がどれほどのもんか、\nあたしに全力で見せてみな！",
     {RC_HERO_STAND1_RESOLUTE, RC_STAND_B4_LAUGH}},
};

template <int N>
constexpr int Count(const ConversationPage (&)[N]) {
    return N;
}

constexpr Conversation kConversations[] = {
    {RC_STAND_B1, 2, false, kShrinePages, Count(kShrinePages)},
    {RC_STAND_B2, 4, true, kMistGatePages, Count(kMistGatePages)},
    {RC_STAND_B3, 6, true, kWaterfallPages, Count(kWaterfallPages)},
    {RC_STAND_B4, 8, true, kPeakPages, Count(kPeakPages)},
    {RC_STAND_B4, 10, true, kOpenSkyPages, Count(kOpenSkyPages)},  // ハヤテ again
};

}  // namespace

const Conversation& FindConversation(int dialogue) {
    if (dialogue < 1 || dialogue > 5) dialogue = 1;
    return kConversations[dialogue - 1];
}
