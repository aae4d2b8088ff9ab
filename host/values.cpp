#include "host/values.h"

bool ParseUnsigned(std::string_view word, uint64_t limit, uint64_t& value) {
    if (word.empty() || word.size() > 20) return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        uint64_t digit = uint64_t(c - '0');
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}
