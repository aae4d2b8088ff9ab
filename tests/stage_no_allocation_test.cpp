// The game allocates nothing while a frame runs: every heap allocation of
// this program goes through the counting operator new of
// tests/allocation_counter.h.
#include <gtest/gtest.h>

#include <string>

#include "shell/game.h"
#include "shell/game_state.h"
#include "stage/stage_frame.h"
#include "stage_support.h"
#include "tests/allocation_counter.h"

namespace {

// Keys of a busy stretch of play: shooting, slow movement with the marker,
// a burst, a bomb, the L key, a pause that is opened and resumed.
void KeysOfFrame(int frame) {
    const int phase = frame % 120;
    if (phase == 10) {
        Keys({kKeyX});
    } else if (phase == 20) {
        Keys({kKeyL});
    } else if (phase == 30) {
        Keys({kKeyEsc});
    } else if (phase == 35) {
        Keys({kKeyZ});  // resumes
    } else if (phase < 60) {
        Keys({kKeyZ, kKeyLeftShift, kKeyLeft});
    } else {
        Keys({kKeyRight, kKeyUp});
    }
}

TEST(NoAllocation, TheCounterSeesAllocations) {
    const long before = gAllocations;
    std::string text(100, 'x');
    EXPECT_GT(gAllocations - before, 0) << text;
}

TEST(NoAllocation, StageFramesWithFullPoolsAllocateNothing) {
    StartStage(7);
    FillPoolsForHeavyFrame(300);
    const long before = gAllocations;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame % 100 == 0) FillPoolsForHeavyFrame(300);
        KeysOfFrame(frame);
        StageFrame();
    }
    EXPECT_EQ(gAllocations - before, 0);
    ReleaseAllKeys();
}

TEST(NoAllocation, EveryStageSceneRunsWithoutAllocating) {
    for (int scene = 1; scene <= 10; ++scene) {
        SCOPED_TRACE(scene);
        StartStage(scene);
        FillPoolsForHeavyFrame();
        const long before = gAllocations;
        for (int frame = 0; frame < 300 && SceneId == scene; ++frame) {
            KeysOfFrame(frame);
            GameFrame();
        }
        EXPECT_EQ(gAllocations - before, 0);
    }
    ReleaseAllKeys();
}

}  // namespace
