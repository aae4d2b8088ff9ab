/*
 * Turns words of text into numbers, switches, window sizes and scale modes. Each parser returns
 * false for text it does not accept, and the larger ones build on Lower, Trim and ParseUnsigned.
 */
#include "host/values.h"

#include <cctype>

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast matters: tolower is undefined for negative char values other than EOF.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The result points into the caller's text and is valid only as long as that is.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool ParseUnsigned(std::string_view word, uint64_t limit, uint64_t& value) {
    if (word.empty() || word.size() > 20) return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        uint64_t digit = uint64_t(c - '0');
        // Tests before multiplying, so value cannot overflow. With limit 100, "101" stops at its
        // last digit: 10 > (100 - 1) / 10 = 9.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

bool ParseInt(std::string_view text, int low, int high, int& value) {
    uint64_t number = 0;
    // Signs are refused as non-digits, so only ranges from 0 up can work. The caller's value is
    // left alone on failure.
    if (low < 0 || high < low || !ParseUnsigned(text, uint64_t(high), number) || number < uint64_t(low)) return false;
    value = int(number);
    return true;
}

bool ParseSwitch(std::string_view text, bool& on) {
    std::string word = Lower(text);
    if (word == "on" || word == "yes" || word == "true" || word == "1") {
        on = true;
        return true;
    }
    if (word == "off" || word == "no" || word == "false" || word == "0") {
        on = false;
        return true;
    }
    return false;
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    std::string lower = Lower(text);
    size_t x = lower.find('x');
    if (x == std::string::npos) return false;
    // A view into the local copy, so both halves are cut without copying. "1024 X 768" splits into
    // "1024 " and " 768", which Trim cleans.
    std::string_view sides(lower);
    int w = 0, h = 0;
    if (!ParseInt(Trim(sides.substr(0, x)), kMinWindowSide, kMaxWindowSide, w) ||
        !ParseInt(Trim(sides.substr(x + 1)), kMinWindowSide, kMaxWindowSide, h)) {
        return false;
    }
    // Written only once both sides are good, so a failure never changes just one.
    width = w;
    height = h;
    return true;
}

bool ParseScaleName(std::string_view text, ScaleMode& mode) { return ParseScaleMode(Lower(text), mode); }
