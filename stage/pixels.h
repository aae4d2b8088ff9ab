#pragma once
// Positions are doubles; the contact tests compare them truncated toward zero
// (not floored: -20.5 becomes -20) and the kit draws them at whole pixels.
#include <cmath>

// A bound of a contact box, truncated toward zero. Kept as a double so that a
// position far outside the screen still compares correctly. Same result as
// std::trunc, without a library call in the hot contact scans; doubles of
// 2^52 and beyond are whole already.
inline double Truncated(double v) {
    if (std::fabs(v) < 4503599627370496.0) return static_cast<double>(static_cast<long long>(v));
    return v;
}

// The whole pixel a position is placed or drawn at, truncated toward zero.
// Values beyond the int range (never met in play) saturate instead of being
// an undefined conversion.
inline int ToPixel(double v) {
    if (v >= 2147483647.0) return 2147483647;
    if (v > -2147483648.0) return static_cast<int>(v);
    return -2147483647 - 1;  // also NaN
}

// Axis-aligned boxes around two centres touch when every truncated bound
// reaches the other box; touching bounds count.
inline bool BoxesTouch(double ax, double ay, double aHalf, double bx, double by,
                       double bHalf) {
    return Truncated(ax + aHalf) >= Truncated(bx - bHalf) &&
           Truncated(ax - aHalf) <= Truncated(bx + bHalf) &&
           Truncated(ay + aHalf) >= Truncated(by - bHalf) &&
           Truncated(ay - aHalf) <= Truncated(by + bHalf);
}
