#pragma once
// Which of the game's big pictures (backgrounds, screens, portraits, effect
// strips) are drawn now or may be drawn soon, read from the game's state
// after each frame: the kit keeps those decoded and decodes them before they
// are first drawn, and lets the others go once idle (KitWantPictures). A
// scene needs only its own pictures; the next scene's are prepared while
// the one before it runs: the stage select's on the title, a stage's during
// the stage select's launch flash, the boss scene's during the road, the
// result screens' during the fades that lead to them. The small pictures
// (sprites, bullets, icons) are wanted everywhere.
#include <bitset>

struct GameState;

class PicturePlan {
public:
    // Tells the kit whenever the pictures wanted change.
    void Follow(const GameState& game);

    // The texture ids wanted in that state.
    static std::bitset<256> WantedIn(const GameState& game);

private:
    std::bitset<256> told_;
    bool toldOnce_ = false;
};
