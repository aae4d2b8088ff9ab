#pragma once
// The words of the five dialogues between the road and the boss scenes:
// who speaks on each page, how the two portraits stand, and what is said.

enum DialogueSpeaker : int {
    kHeroineSpeaks = 0,
    kBossSpeaks = 1,
};

// How the portraits stand on a page.
enum PageForm : int {
    kAlone = 0,           // only the speaker, unshaded
    kSpeaking = 1,        // the shaded listener behind, the speaker in front
    kSpeakingBehind = 2,  // the speaker behind, the shaded listener in front
};

// The faces the two portraits wear on a page: 0 is the character's usual
// portrait, any other value the texture of another of her expressions (the
// usual portrait's shade fits them all). Only the pictures depend on it.
struct PageFaces {
    int heroine = 0;
    int boss = 0;
};

struct ConversationPage {
    int speaker;
    int form;
    const char* text;  // one to three lines, shown as it stands
    PageFaces faces = {};
};

struct Conversation {
    int bossPortrait;  // its shade picture is the next texture id
    int bossScene;     // the scene the hand-over starts
    // Dialogues 2 to 5 sweep the bullets on every frame they run; the first
    // lets them fly on and clears them only at the hand-over.
    bool clearsBulletsEveryFrame;
    const ConversationPage* pages;
    int pageCount;
};

// Dialogue 1..5; any other number gives dialogue 1.
const Conversation& FindConversation(int dialogue);
