// Placeholder runner: runs frames without a window until the real one exists.
#include "platform/runner.h"

#include "platform/kit.h"

int RunSora(int, char**) {
    GameInit();
    for (int frame = 0; frame < 60; ++frame) {
        if (GameFrame()) break;
    }
    GameExit();
    return 0;
}
