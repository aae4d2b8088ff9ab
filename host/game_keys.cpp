/*
 * One table ties each key's bit to its script name and input code, and both functions walk it in
 * bit order.
 */
#include "host/game_keys.h"

#include "platform/kit.h"

const GameKeyName kGameKeys[kGameKeyCount] = {
    {"ESC", kKeyEsc}, {"L", kKeyL},       {"LSHIFT", kKeyLeftShift}, {"Z", kKeyZ},         {"X", kKeyX},
    {"UP", kKeyUp},   {"DOWN", kKeyDown}, {"LEFT", kKeyLeft},        {"RIGHT", kKeyRight},
};

std::string KeySetText(KeySet keys) {
    std::string text;
    for (int i = 0; i < kGameKeyCount; ++i) {
        if (!(keys & KeyBit(i))) continue;
        if (!text.empty()) text += '+';
        text += kGameKeys[i].name;
    }
    return text;
}

// Only sets entries, so `down` must be cleared first if released keys are to read false.
void KeySetToCodes(KeySet keys, bool* down) {
    for (int i = 0; i < kGameKeyCount; ++i) {
        if (keys & KeyBit(i)) down[kGameKeys[i].directInputCode] = true;
    }
}
