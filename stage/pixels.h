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

// A contact box around a centre, its bounds truncated toward zero.
struct ContactBox {
    double left;
    double right;
    double top;
    double bottom;
};

inline ContactBox BoxAround(double x, double y, double halfWidth) {
    return {Truncated(x - halfWidth), Truncated(x + halfWidth), Truncated(y - halfWidth),
            Truncated(y + halfWidth)};
}

// Touching bounds count as contact. The four comparisons are combined
// without branches: the scans test thousands of pairs that mostly miss.
inline bool Touch(const ContactBox& a, const ContactBox& b) {
    return (a.right >= b.left) & (a.left <= b.right) & (a.bottom >= b.top) & (a.top <= b.bottom);
}
