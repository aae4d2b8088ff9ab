// The keyboard: one frame counter per DirectInput scan code, refreshed from
// the codes the runner holds down each frame.
#include <climits>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_internal.h"
#include "platform/kit_testing.h"

namespace kit {
namespace {

int gKeyCounters[kKeyCodeCount];

}  // namespace

void ResetKeys() {
    for (int& counter : gKeyCounters) counter = 0;
}

}  // namespace kit

using namespace kit;

void KitRefreshKeys(const bool down[kKeyCodeCount]) {
    // A held key counts up (and stays at the top once there); a released key
    // shows -1 for one frame, then 0.
    for (int code = 0; code < kKeyCodeCount; ++code) {
        int& counter = gKeyCounters[code];
        if (down[code]) {
            if (counter < INT_MAX) counter = counter < 0 ? 1 : counter + 1;
        } else {
            counter = counter > 0 ? -1 : 0;
        }
    }
}

int GetKeyCount(int keyCode) {
    if (keyCode < 0 || keyCode >= kKeyCodeCount) return 0;
    return gKeyCounters[keyCode];
}

#ifdef SORA_KIT_TESTING  // the hooks of kit_testing.h, in the tests' build of the kit only
void KitTestingSetKeyCounter(int code, int value) {
    if (code >= 0 && code < kKeyCodeCount) gKeyCounters[code] = value;
}
#endif
