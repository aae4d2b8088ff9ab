// Pixel results of the kit's screen and texture draws on the software renderer.
// With SORA_KIT_TEST_WINDOW=1 in the environment (and a display, for example
// under xvfb-run) the same cases run through the window's renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"

namespace {

// Screen() checks that the read-back holds exactly kW x kH pixels, and the pixel helpers step from
// row to row by kW, so both constants must match the size of the kit's screen.
constexpr int kW = 1024;
constexpr int kH = 768;
// Drawn() takes a pixel of this colour as untouched, so no test picture may contain it.
// NumberedPicture cannot produce it at the sizes used here: red 0x10 first appears at column 112
// (112 * 7 % 256 = 16), and the widest picture has 64 columns.
constexpr uint32_t kBackground = 0xFF102030;
#if defined(__SANITIZE_ADDRESS__)
// Kept as a constant in both builds so that the memory test can choose with a plain if, and both
// branches are compiled either way.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// A picture whose every texel has its own colour, so a misplaced texel shows.
std::vector<uint32_t> NumberedPicture(int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // 7 and 5 are odd, so red differs for each column and green for each row up to 256 x
            // 256 texels. A colour therefore identifies its texel, which the seam test uses to
            // look up where a pixel came from. Texel (3, 2) gets red 21, green 10 and blue 5:
            // 0xFF150A05.
            pixels[size_t(y) * width + x] = 0xFF000000u | uint32_t(x * 7 % 256) << 16 |
                                            uint32_t(y * 5 % 256) << 8 | uint32_t((x + y) % 251);
        }
    }
    return pixels;
}

// Wraps a coordinate into 0..b-1 for positive b. In C++ % keeps the sign of the dividend, so -40 %
// 32 is -8; adding 32 gives 24, and the second % brings values that were not negative back into
// range.
int Mod(int a, int b) { return ((a % b) + b) % b; }

// Colours are packed as 0xAARRGGBB: shift 24 reads alpha, 16 red, 8 green and 0 blue.
int Channel(uint32_t c, int shift) { return int(c >> shift) & 255; }

// Reference arithmetic that the renderer's output is compared with. For 0x80C86432 over 0xFF284060
// the weight is 128/255, about 0.502, so red is 200 * 0.502 + 40 * 0.498 = 120 in normal mode and
// 100 + 40 = 140 in additive mode. The result is given opaque alpha, whatever the source's alpha.
uint32_t Blend(uint32_t source, uint32_t destination, bool additive) {
    double a = Channel(source, 24) / 255.0;
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        double s = Channel(source, shift), d = Channel(destination, shift);
        double v = additive ? s * a + d : s * a + d * (1 - a);
        // Only the additive sum can exceed 255. Without the clamp, the extra bit would spill into
        // the next channel.
        out |= uint32_t(std::lround(std::min(v, 255.0))) << shift;
    }
    return out;
}

// Gives each test a freshly started kit and a screen cleared to kBackground. The tests draw, read
// the screen back with Screen() and compare pixels with a picture they computed themselves.
class KitDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the presence of the variable counts; its value is not read, so even 0 selects the
        // window. The assertions here are fatal, and googletest skips the test body when SetUp
        // fails that way.
        if (std::getenv("SORA_KIT_TEST_WINDOW") != nullptr) {
            ASSERT_TRUE(KitTestingStartWindowed()) << "no display for the window's renderer";
        } else {
            ASSERT_TRUE(KitTestingStartHeadless());
        }
        ClearScreen(kBackground);
    }
    // Tests reuse slots and resource names for different pictures: RC_R is 32 x 16 in one test and
    // 32 x 32 in another. Both the kit and the registered resources are therefore reset after each
    // test.
    void TearDown() override {
        KitTestingStop();
        KitTestingClearResources();
    }

    // Registers the picture under `name` and loads it into slot `id`.
    void Load(int id, const char* name, const std::vector<uint32_t>& pixels, int width, int height,
              uint32_t key = 0, bool withAlpha = true) {
        // The picture goes through a real PNG, so each test that loads one also covers resource
        // lookup and decoding. The ASSERTs in this helper leave only the helper, not the test that
        // called it.
        std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), width, height, withAlpha);
        ASSERT_FALSE(png.empty());
        KitTestingAddResource(name, "IMAGE", png.data(), png.size());
        ASSERT_EQ(CreateTexture(id, 0, name, key, 0), kTextureOk);
    }

    std::vector<uint32_t> Screen() {
        std::vector<uint32_t> pixels = KitTestingReadPixels();
        // EXPECT is used because googletest's fatal assertions need a function that returns void.
        EXPECT_EQ(pixels.size(), size_t(kW) * kH);
        return pixels;
    }

    // There is no bounds check: x must lie in 0..kW-1 and y in 0..kH-1.
    static uint32_t At(const std::vector<uint32_t>& screen, int x, int y) {
        return screen[size_t(y) * kW + x];
    }

    // Bounding box of the pixels that differ from the background.
    struct Box {
        // The limits start inside out, so the first drawn pixel sets all four. right and bottom
        // are inclusive, making the width right - left + 1. If nothing was drawn, count stays 0
        // and the limits keep their starting values.
        int left = kW, top = kH, right = -1, bottom = -1;
        int count = 0;
    };
    static Box Drawn(const std::vector<uint32_t>& screen) {
        Box box;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                if (At(screen, x, y) == kBackground) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
        return box;
    }
};

// Blending is 8-bit arithmetic: within 3 units of 255 per channel.
::testing::AssertionResult NearColour(uint32_t actual, uint32_t expected) {
    // Shift 24 is left out on purpose: alpha is not compared, only the three colour channels.
    for (int shift : {0, 8, 16}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > 3) {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not within 3 of 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// ---- DrawTexture: texel placement, wrap-around, mirrors, negative sizes ----

struct PlacementCase {
    const char* name;
    // Bit 1 of flags mirrors left to right and bit 2 top to bottom, so 3 does both. Source
    // coordinates may lie outside the picture, and sizes may be zero or negative.
    int sourceX, sourceY, width, height, flags;
};
// Googletest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class KitTexturePlacement : public KitDraw, public ::testing::WithParamInterface<PlacementCase> {};

// Works out the expected colour of each pixel on the screen, not just those in the drawn
// rectangle, so a stray pixel anywhere fails the case too.
TEST_P(KitTexturePlacement, EveryTexelLandsOnItsPixel) {
    const PlacementCase& c = GetParam();
    constexpr int kSize = 32, kX = 300, kY = 200;
    std::vector<uint32_t> picture = NumberedPicture(kSize, kSize);
    Load(5, "RC_NUMBERED", picture, kSize, kSize);
    ASSERT_EQ(DrawTexture(5, kX, kY, c.sourceX, c.sourceY, c.width, c.height, c.flags), 0);

    // A negative size reaches back from the position and the source alike.
    int x0 = kX, sx = c.sourceX, w = c.width;
    // The size must be added before its sign is flipped. In negative_width, position 300, source
    // 40 and width -24 become x0 = 276, sx = 16 and w = 24.
    if (w < 0) x0 += w, sx += w, w = -w;
    int y0 = kY, sy = c.sourceY, h = c.height;
    if (h < 0) y0 += h, sy += h, h = -h;
    std::vector<uint32_t> screen = Screen();
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            uint32_t expected = kBackground;
            int i = x - x0, j = y - y0;
            // For zero_width no i satisfies this, so the whole screen must stay background
            // although the draw still has to return 0.
            if (i >= 0 && i < w && j >= 0 && j < h) {
                // The mirror flips positions within the drawn rectangle, and only then does the
                // source wrap. In mirrored_wrap (source 24, width 20) the leftmost pixel has u =
                // 19 and shows column Mod(43, 32) = 11, while the rightmost has u = 0 and shows
                // column 24.
                int u = (c.flags & 1) ? w - 1 - i : i;
                int v = (c.flags & 2) ? h - 1 - j : j;
                expected = picture[size_t(Mod(sy + v, kSize)) * kSize + Mod(sx + u, kSize)];
            }
            ASSERT_EQ(At(screen, x, y), expected) << c.name << " at " << x << "," << y;
        }
    }
}

// straddle_four_pieces crosses both picture edges, since 20 + 24 and 25 + 20 both pass 32.
// larger_than_picture touches four repeats across and three down. The case names become part of
// the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KitTexturePlacement,
    ::testing::Values(PlacementCase{"plain", 0, 0, 32, 32, 0},
                      PlacementCase{"part", 5, 9, 11, 7, 0},
                      PlacementCase{"wrapped_192", 192, 0, 32, 32, 0},
                      PlacementCase{"negative_source", -40, -8, 32, 32, 0},
                      PlacementCase{"straddle_four_pieces", 20, 25, 24, 20, 0},
                      PlacementCase{"larger_than_picture", 3, 0, 100, 70, 0},
                      PlacementCase{"mirror_left_right", 0, 0, 32, 32, 1},
                      PlacementCase{"mirror_top_bottom", 4, 0, 20, 32, 2},
                      PlacementCase{"half_turn", 0, 0, 32, 32, 3},
                      PlacementCase{"mirrored_wrap", 24, 0, 20, 16, 1},
                      PlacementCase{"negative_width", 40, 0, -24, 32, 0},
                      PlacementCase{"negative_height", 0, 10, 32, -30, 0},
                      PlacementCase{"zero_width", 0, 0, 0, 32, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KitDraw, FarOffAndHugeArgumentsDrawOnlyWhatIsVisible) {
    std::vector<uint32_t> picture = NumberedPicture(32, 32);
    Load(5, "RC_NUMBERED", picture, 32, 32);
    // Two thousand million texels wide, from far left of the screen to far right.
    ASSERT_EQ(DrawTexture(5, -1000000000, 100, 0, 0, 2000000000, 32, 0), 0);
    std::vector<uint32_t> screen = Screen();
    for (int x = 0; x < kW; ++x) {
        // The draw starts 1000000000 pixels left of the screen, so screen column x shows source
        // column x + 1000000000, and row 110 shows texel row 10. The sum stays below the int limit
        // of 2147483647.
        ASSERT_EQ(At(screen, x, 110), picture[size_t(10) * 32 + Mod(x + 1000000000, 32)]) << x;
    }
    ClearScreen(kBackground);
    // Nothing is asserted about what these calls draw; they have to return and leave the screen
    // readable. Several put position plus size outside the range of int: 2147483600 + 100 is
    // beyond 2147483647, and -2147483600 - 100 is below -2147483648. The last two pass an enormous
    // angle and a scale that is not a number.
    DrawTexture(5, 2147483000, 0, 0, 0, 32, 32, 0);
    DrawTextureScaled(5, -2147483000, 0, 0, 0, 32, 32, 1e9, 0);
    DrawBox(2147483600, 0, 100, 10, 0xFFFFFFFF);
    DrawBox(-2147483600, 0, -100, 10, 0xFFFFFFFF);
    DrawCircle(2147483600, 100, 2147483600, 0x10FFFFFF);
    DrawTextureRotated(5, 100, 100, 0, 0, 32, 32, 1e300, 0);
    DrawTextureScaled(5, 100, 100, 0, 0, 32, 32, std::nan(""), 0);
    EXPECT_EQ(Screen().size(), size_t(kW) * kH);
}

TEST_F(KitDraw, AbsurdScalesShowTheTexelUnderTheScreenWithinBoundedMemory) {
    // A white picture scaled until one texel covers the screen many times
    // over, mirrored and turned every way, and a turned source of a hundred
    // million texels: each must cover the screen's centre with white, with
    // no renderer building pictures of the drawn size on the way. (Unbounded,
    // the software renderer takes gigabytes here, then fails or crashes.)
    std::vector<uint32_t> white(32 * 32, 0xFFFFFFFFu);
    Load(5, "RC_WHITE", white, 32, 32);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &previous), 0);
    rlimit ceiling = previous;
    // Only the soft limit is lowered, to 3 GiB or to the current limit if that is smaller. The
    // hard limit stays as it was, which lets an unprivileged process raise the soft limit again at
    // the end.
    ceiling.rlim_cur = std::min<rlim_t>(previous.rlim_cur, rlim_t(3) << 30);
    // AddressSanitizer reserves terabytes of address space for itself, so
    // there the ceiling is its cap on any one allocation (ASAN_OPTIONS).
    if (!kAddressSanitizer) {
        ASSERT_EQ(setrlimit(RLIMIT_AS, &ceiling), 0);
    }
    struct Case {
        const char* name;
        double scale, degrees;
        int flags, size;
    };
    // The smallest magnification, 1e4, already makes one texel 10000 pixels wide, more than the
    // screen's 1024. The last case keeps scale 1 and instead asks for 10000 x 10000 texels, which
    // the 32-texel picture has to fill by repeating. Centred on (500, 400), it still covers all
    // the points probed below.
    for (const Case& c : {Case{"turned", 1e6, 20.0, 0, 32}, Case{"turned_1e12", 1e12, 20.0, 0, 32},
                          Case{"quarter_turn", 1e4, 90.0, 0, 32}, Case{"quarter_turn_1e300", 1e300, 270.0, 2, 32},
                          Case{"mirrored", 1e4, 0.0, 1, 32}, Case{"half_turn_1e300", 1e300, 180.0, 1, 32},
                          Case{"turned_mirrored", 3e4, 33.0, 3, 32}, Case{"huge_turned_source", 1.0, 20.0, 0, 10000}}) {
        ClearScreen(kBackground);
        ASSERT_EQ(DrawTextureRotatedScaled(5, 500, 400, 0, 0, c.size, c.size, c.scale, c.degrees, c.flags), 0);
        std::vector<uint32_t> screen = Screen();
        for (int y : {100, 400, 700}) {
            // The picture is white throughout, so whichever texel is sampled the result must be
            // exactly white. The nine points also take in places far from the draw's centre, where
            // a piece that was wrongly clipped away would show background.
            for (int x : {100, 500, 900}) EXPECT_EQ(At(screen, x, y), 0xFFFFFFFFu) << c.name << " at " << x << "," << y;
        }
    }
    // The limit applies to the whole process, so it is put back for the tests that run afterwards.
    if (!kAddressSanitizer) setrlimit(RLIMIT_AS, &previous);
}

TEST_F(KitDraw, CentredDrawPutsTheCentreOnThePoint) {
    std::vector<uint32_t> picture = NumberedPicture(32, 16);
    Load(9, "RC_C", picture, 32, 16);
    ASSERT_EQ(DrawTextureCentered(9, 500, 400, 0, 0, 32, 16, 0), 0);
    Box box = Drawn(Screen());
    // Half of 32 x 16 is 16 x 8, so the left edge is 500 - 16 = 484 and the top 400 - 8 = 392; the
    // inclusive right and bottom follow as 484 + 31 and 392 + 15. The picture is not square, so
    // swapped width and height would show.
    EXPECT_EQ(box.left, 484);
    EXPECT_EQ(box.right, 515);
    EXPECT_EQ(box.top, 392);
    EXPECT_EQ(box.bottom, 407);
}

// ---- Scaling and rotation ----

TEST_F(KitDraw, ScaledDrawsRepeatTexelsOverTheScaledFootprint) {
    std::vector<uint32_t> picture = NumberedPicture(32, 32);
    Load(7, "RC_S", picture, 32, 32);
    ASSERT_EQ(DrawTextureScaled(7, 100, 100, 0, 0, 32, 32, 2.0, 0), 0);
    std::vector<uint32_t> screen = Screen();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // At scale 2 each texel covers a 2 x 2 block, so halving the pixel offset with integer
            // division gives the texel. The count below then shows that nothing was drawn outside
            // the 64 x 64 footprint.
            ASSERT_EQ(At(screen, 100 + x, 100 + y), picture[size_t(y / 2) * 32 + x / 2]) << x << "," << y;
        }
    }
    Box box = Drawn(screen);
    EXPECT_EQ(box.count, 64 * 64);

    ClearScreen(kBackground);
    // At half scale the 32 texels cover 16 pixels, and centring must use that scaled size: 400 - 8
    // = 392 to 407, not 400 - 16.
    ASSERT_EQ(DrawTextureScaledCentered(7, 400, 300, 0, 0, 32, 32, 0.5, 0), 0);
    box = Drawn(Screen());
    EXPECT_EQ(box.left, 392);
    EXPECT_EQ(box.top, 292);
    EXPECT_EQ(box.right, 407);
    EXPECT_EQ(box.bottom, 307);
}

// What ideal nearest sampling shows at screen pixel (x, y) for a picture drawn
// centred on (cx, cy) and turned clockwise by `quarterTurns` quarter turns.
uint32_t IdealTurned(const std::vector<uint32_t>& picture, int width, int height, int cx, int cy,
                     int quarterTurns, int flags, int x, int y, uint32_t background) {
    // Works backwards from the screen: the pixel's centre relative to the picture's centre is
    // turned back and then looked up. For a 32 x 16 picture at (300, 300) and one turn, pixel
    // (307, 284) starts at (7.5, -15.5), becomes (-15.5, -7.5) and so u = v = 0.5. The top-left
    // texel thus ends up at the top right, which is clockwise with y pointing down.
    double lx = x + 0.5 - cx, ly = y + 0.5 - cy;
    for (int i = 0; i < quarterTurns; ++i) {  // undo one clockwise quarter turn
        double t = lx;
        lx = ly;
        ly = -t;
    }
    double u = lx + width / 2.0, v = ly + height / 2.0;
    // Tested before the conversion to int, because int() rounds towards zero and would turn -0.5
    // into column 0.
    if (u < 0 || u >= width || v < 0 || v >= height) return background;
    int tu = int(u), tv = int(v);
    // Mirroring comes after the turn has been undone, so the flags flip the picture along its own
    // axes, not along the screen's.
    if (flags & 1) tu = width - 1 - tu;
    if (flags & 2) tv = height - 1 - tv;
    return picture[size_t(tv) * width + tu];
}

TEST_F(KitDraw, QuarterTurnsPlaceEveryTexelExactly) {
    constexpr int kWidth = 32, kHeight = 16;
    std::vector<uint32_t> picture = NumberedPicture(kWidth, kHeight);
    Load(3, "RC_R", picture, kWidth, kHeight);
    for (int turns = 1; turns < 4; ++turns) {
        for (int flags = 0; flags < 4; ++flags) {
            ClearScreen(kBackground);
            // 1.570796 falls slightly short of a quarter turn, yet the texels must match exactly.
            // Angles this close must therefore draw as true quarter turns.
            ASSERT_EQ(DrawTextureRotated(3, 300, 300, 0, 0, kWidth, kHeight, turns * 1.570796, flags), 0);
            std::vector<uint32_t> screen = Screen();
            // The turned picture reaches at most 16 pixels from (300, 300), well inside this
            // window. The count below covers the rest of the screen.
            for (int y = 260; y < 340; ++y) {
                for (int x = 260; x < 340; ++x) {
                    ASSERT_EQ(At(screen, x, y), IdealTurned(picture, kWidth, kHeight, 300, 300, turns,
                                                            flags, x, y, kBackground))
                        << turns << " turns, flags " << flags << " at " << x << "," << y;
                }
            }
            EXPECT_EQ(Drawn(screen).count, kWidth * kHeight);
        }
    }
}

TEST_F(KitDraw, QuarterTurnInDegreesEqualsQuarterTurnInRadians) {
    std::vector<uint32_t> picture = NumberedPicture(32, 16);
    Load(3, "RC_R", picture, 32, 16);
    ASSERT_EQ(DrawTextureRotatedScaled(3, 300, 300, 0, 0, 32, 16, 1.0, 90.0, 0), 0);
    std::vector<uint32_t> degrees = Screen();
    ClearScreen(kBackground);
    ASSERT_EQ(DrawTextureRotated(3, 300, 300, 0, 0, 32, 16, 1.5707963, 0), 0);
    EXPECT_EQ(degrees, Screen());
    // Two blank screens would also compare equal; the count shows that all 512 texels were really
    // drawn.
    EXPECT_EQ(Drawn(degrees).count, 32 * 16);
}

TEST_F(KitDraw, HalfTurnEqualsBothMirrors) {
    std::vector<uint32_t> picture = NumberedPicture(32, 32);
    Load(3, "RC_R", picture, 32, 32);
    // 3.141592 is just short of half a turn but must give the same pixels as the mirrored draw,
    // which involves no angle.
    ASSERT_EQ(DrawTextureRotated(3, 300, 300, 0, 0, 32, 32, 3.141592, 0), 0);
    std::vector<uint32_t> turned = Screen();
    ClearScreen(kBackground);
    ASSERT_EQ(DrawTextureCentered(3, 300, 300, 0, 0, 32, 32, 3), 0);
    EXPECT_EQ(turned, Screen());
}

TEST_F(KitDraw, FreeAngleTurnsAboutTheCentreAndKeepsTheArea) {
    std::vector<uint32_t> white(64 * 64, 0xFFFFFFFFu);
    Load(4, "RC_W", white, 64, 64);
    ASSERT_EQ(DrawTextureRotatedScaled(4, 500, 400, 0, 0, 64, 64, 1.0, 45.0, 0), 0);
    Box box = Drawn(Screen());
    // A 64-pixel square at 45 degrees spans 64 x sqrt(2) = 90.5 pixels.
    EXPECT_NEAR(box.right - box.left + 1, 90.5, 2.0);
    EXPECT_NEAR(box.bottom - box.top + 1, 90.5, 2.0);
    // right is inclusive, so the outer edge is right + 1: a box from 455 to 544 has its centre at
    // (455 + 544 + 1) / 2 = 500.
    EXPECT_NEAR((box.left + box.right + 1) / 2.0, 500, 1.0);
    EXPECT_NEAR((box.top + box.bottom + 1) / 2.0, 400, 1.0);
    // Turning keeps the area, so about 4096 pixels should be covered. The 3 percent, about 123
    // pixels, allows for the stepped edges.
    EXPECT_NEAR(box.count, 64 * 64, 64 * 64 * 0.03);
}

// The centre of the pixels of one colour.
struct Centroid {
    double x = 0, y = 0;
    int count = 0;
};
// Averages the centres of the pixels that have exactly this colour; blended shades are not
// counted. The 0.5 puts each pixel's weight at its middle, which makes the result comparable with
// computed positions. If no pixel matches, the division is skipped and the count stays 0.
Centroid CentroidOf(const std::vector<uint32_t>& screen, uint32_t colour) {
    Centroid c;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (screen[size_t(y) * kW + x] != colour) continue;
            c.x += x + 0.5;
            c.y += y + 0.5;
            ++c.count;
        }
    }
    if (c.count > 0) c.x /= c.count, c.y /= c.count;
    return c;
}

TEST_F(KitDraw, FreeAnglesTurnClockwiseAboutTheCentreWithTheirMirrors) {
    // White 40 x 20 with a red 8 x 8 block in the top-right corner: where the
    // block lands shows the direction of the turn and the mirrors.
    constexpr int kWidth = 40, kHeight = 20;
    constexpr uint32_t kRed = 0xFFFF0000u;
    std::vector<uint32_t> picture(kWidth * kHeight, 0xFFFFFFFFu);
    for (int y = 0; y < 8; ++y) {
        for (int x = 32; x < 40; ++x) picture[size_t(y) * kWidth + x] = kRed;
    }
    Load(12, "RC_MARKED", picture, kWidth, kHeight);
    struct Case {
        int flags;
        double scale, degrees;
    };
    for (const Case& c : {Case{0, 1.0, 30.0}, Case{1, 1.0, 30.0}, Case{2, 1.0, 30.0}, Case{3, 1.0, 30.0},
                          Case{0, 2.0, 30.0}, Case{0, 1.0, -50.0}, Case{2, 1.5, 200.0}}) {
        ClearScreen(kBackground);
        // Unscaled cases go through the call that takes radians and the others through the one
        // that takes degrees, so both are held to the same direction of turn.
        if (c.scale == 1.0) {
            ASSERT_EQ(DrawTextureRotated(12, 500, 400, 0, 0, kWidth, kHeight, c.degrees * 3.141592 / 180, c.flags), 0);
        } else {
            ASSERT_EQ(DrawTextureRotatedScaled(12, 500, 400, 0, 0, kWidth, kHeight, c.scale, c.degrees, c.flags), 0);
        }
        // The block's centre, offset from the picture's centre, mirrored, scaled and turned.
        double dx = (c.flags & 1 ? -16.0 : 16.0) * c.scale, dy = (c.flags & 2 ? 6.0 : -6.0) * c.scale;
        double a = c.degrees * 3.141592653589793 / 180;
        double ex = 500 + dx * std::cos(a) - dy * std::sin(a), ey = 400 + dx * std::sin(a) + dy * std::cos(a);
        Centroid red = CentroidOf(Screen(), kRed);
        // The block's area grows with the square of the scale: 64 pixels at scale 1 and 256 at
        // scale 2. The 20 percent allows for pixels gained or lost along its edges.
        EXPECT_NEAR(red.count, 64 * c.scale * c.scale, 64 * c.scale * c.scale * 0.2) << c.flags << " " << c.degrees;
        EXPECT_NEAR(red.x, ex, 1.0) << "flags " << c.flags << ", scale " << c.scale << ", " << c.degrees << " degrees";
        EXPECT_NEAR(red.y, ey, 1.0) << "flags " << c.flags << ", scale " << c.scale << ", " << c.degrees << " degrees";
    }
}

TEST_F(KitDraw, TurnedSourcesWrapAroundThePictureWithoutSeams) {
    // Drawn from source x 140 (from the middle of the picture's fourth repeat
    // into the fifth), a turned draw shows what the picture rolled by 20
    // columns shows from source x 0.
    constexpr int kSize = 40, kCx = 400, kCy = 300;
    std::vector<uint32_t> picture = NumberedPicture(kSize, kSize), rolled(picture.size());
    for (int y = 0; y < kSize; ++y) {
        // Source x 140 is column 140 % 40 = 20, so column 0 of the rolled picture must hold column
        // 20 of the original. The wrapped draw also starts one full picture height above, at -40,
        // which must make no difference.
        for (int x = 0; x < kSize; ++x) rolled[size_t(y) * kSize + x] = picture[size_t(y) * kSize + (x + 20) % kSize];
    }
    Load(13, "RC_PLAIN", picture, kSize, kSize);
    Load(14, "RC_ROLLED", rolled, kSize, kSize);
    // The software renderer puts triangle corners on whole pixels and maps
    // texels per triangle: its pixels may show a texel or two beside the one
    // under their centre, and its outline moves by a pixel where a piece
    // ends. The accelerated renderers match exactly.
    bool exact = KitTestingRendererName() != "software";
    for (double angle : {0.4, 1.570796, 2.5}) {
        ClearScreen(kBackground);
        ASSERT_EQ(DrawTextureRotated(13, kCx, kCy, 20 + 3 * kSize, -kSize, kSize, kSize, angle, 0), 0);
        std::vector<uint32_t> wrapped = Screen();
        ClearScreen(kBackground);
        ASSERT_EQ(DrawTextureRotated(14, kCx, kCy, 0, 0, kSize, kSize, angle, 0), 0);
        std::vector<uint32_t> whole = Screen();
        if (exact) {
            EXPECT_EQ(wrapped, whole) << "angle " << angle;
            continue;
        }
        int strays = 0, holes = 0;
        // The border pixels are left out so that the 3 x 3 neighbourhood read below stays within
        // the screen.
        for (int y = 1; y < kH - 1; ++y) {
            for (int x = 1; x < kW - 1; ++x) {
                uint32_t shown = wrapped[size_t(y) * kW + x];
                if (shown == kBackground) {
                    // Inside the outline, away from its edge: a seam.
                    bool inner = true;
                    for (int j = -1; j <= 1; ++j) {
                        for (int i = -1; i <= 1; ++i) inner = inner && whole[size_t(y + j) * kW + x + i] != kBackground;
                    }
                    // A background pixel counts as a hole only if it and its eight neighbours are
                    // all covered in the unwrapped draw. One at the outline is accepted.
                    holes += inner;
                    continue;
                }
                // The texel under the pixel's centre, by the turn undone.
                double lx = x + 0.5 - kCx, ly = y + 0.5 - kCy;
                // Turns the pixel's offset back by the angle and adds half the picture's size,
                // giving the point in the rolled picture that lies under the pixel's centre.
                double u = lx * std::cos(angle) + ly * std::sin(angle) + kSize / 2.0;
                double v = -lx * std::sin(angle) + ly * std::cos(angle) + kSize / 2.0;
                // The colours are unique, so the position found gives the shown texel's column (at
                // % kSize) and row (at / kSize). A colour that is not in the picture, such as a
                // mix of two texels, counts as a stray. So does a texel from the opposite edge,
                // because distances are not wrapped.
                auto found = std::find(rolled.begin(), rolled.end(), shown);
                ptrdiff_t at = found - rolled.begin();
                bool near = found != rolled.end() && std::fabs(double(at % kSize) + 0.5 - u) <= 2.5 &&
                            std::fabs(double(at / kSize) + 0.5 - v) <= 2.5;
                strays += !near;
            }
        }
        EXPECT_EQ(strays, 0) << "angle " << angle;
        EXPECT_EQ(holes, 0) << "angle " << angle;
    }
}

// ---- Opacity and blending ----

TEST_F(KitDraw, TextureOpacityScalesEveryDraw) {
    std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
    Load(2, "RC_HALF", white, 16, 16);
    // White at opacity 128 over black gives 128, or 0x80, per channel. The second draw goes over
    // the first without a clear, and at opacity 255 it must hide it completely, hence the exact
    // comparison.
    ASSERT_EQ(SetTextureAlpha(2, 128), 0);
    ClearScreen(0xFF000000);
    DrawTexture(2, 10, 10, 0, 0, 16, 16, 0);
    EXPECT_TRUE(NearColour(Screen()[size_t(15) * kW + 15], 0xFF808080u));
    ASSERT_EQ(SetTextureAlpha(2, 255), 0);
    DrawTexture(2, 10, 10, 0, 0, 16, 16, 0);
    EXPECT_EQ(Screen()[size_t(15) * kW + 15], 0xFFFFFFFFu);
}

TEST_F(KitDraw, OpacityBelongsToItsOwnPictureOnly) {
    // Small pictures share texture pages: one picture's opacity must not leak
    // into the next draw of another, in any kind of draw.
    std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
    Load(2, "RC_HALF", white, 16, 16);
    Load(3, "RC_FULL", white, 16, 16);
    ASSERT_EQ(SetTextureAlpha(2, 64), 0);
    ClearScreen(0xFF000000);
    // The translucent picture has to be drawn before the others, since its opacity is what could
    // carry over. 64 over black gives 0x40; the three draws of picture 3 must come out pure white.
    DrawTexture(2, 10, 10, 0, 0, 16, 16, 0);
    DrawTextureRotated(3, 100, 100, 0, 0, 16, 16, 0.7, 0);
    DrawTextureRotated(3, 200, 100, 0, 0, 16, 16, 1.570796, 0);
    DrawTextureScaled(3, 300, 100, 0, 0, 16, 16, 1.5, 0);
    std::vector<uint32_t> screen = Screen();
    EXPECT_TRUE(NearColour(At(screen, 15, 15), 0xFF404040u));
    EXPECT_EQ(At(screen, 100, 100), 0xFFFFFFFFu);
    EXPECT_EQ(At(screen, 200, 100), 0xFFFFFFFFu);
    EXPECT_EQ(At(screen, 310, 110), 0xFFFFFFFFu);
}

TEST_F(KitDraw, BothRenderModesFollowTheirFormulas) {
    const uint32_t kDestination = 0xFF284060;
    // The sources range from nearly invisible (alpha 1) to opaque. The destination's channels all
    // differ, so a swapped channel would show.
    const uint32_t kSources[] = {0x80C86432, 0x40FFFFFF, 0xC0102030, 0xFF7F7F7F, 0x01FFFFFF};
    std::vector<uint32_t> one(1);
    for (int mode : {0, 1}) {
        for (uint32_t source : kSources) {
            ClearScreen(kDestination);
            SetRenderMode(mode);
            DrawBox(0, 0, 8, 8, source);
            one[0] = source;
            // Each pass registers a new one-texel picture under the same name and loads it into
            // the same slot again. The check therefore also needs the newer registration and load
            // to replace the earlier ones.
            Load(6, "RC_ONE", one, 1, 1);
            DrawTextureScaled(6, 10, 0, 0, 0, 1, 1, 8.0, 0);
            // The render mode stays set across draws, so it is returned to 0 before the next pass.
            SetRenderMode(0);
            std::vector<uint32_t> screen = Screen();
            uint32_t expected = Blend(source, kDestination, mode == 1);
            EXPECT_TRUE(NearColour(At(screen, 4, 4), expected)) << "box, mode " << mode << " " << std::hex << source;
            EXPECT_TRUE(NearColour(At(screen, 14, 4), expected)) << "texture, mode " << mode << " " << std::hex << source;
        }
    }
}

TEST_F(KitDraw, TransparentMarginsAndSolidPartsBlendLikeEveryOtherTexel) {
    // Empty margins, a translucent ring and a solid core, as most sprites and
    // layers are: drawn at every offset of a wrap, in both modes.
    constexpr int kSize = 64;
    std::vector<uint32_t> picture(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double d = std::hypot(x + 0.5 - 40, y + 0.5 - 24);
            // Alpha is 255 in the core, falls from 175 at distance 8 to about 55 near distance 20,
            // and is 0 beyond. Transparent texels keep their colour values, so a draw that ignored
            // their alpha would show.
            uint32_t alpha = d < 8 ? 255 : d < 20 ? uint32_t(255 - d * 10) : 0;
            picture[size_t(y) * kSize + x] = alpha << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80;
        }
    }
    Load(8, "RC_RING", picture, kSize, kSize);
    for (int mode : {0, 1}) {
        ClearScreen(kBackground);
        SetRenderMode(mode);
        // Source columns 30 to 125 span two repeats of the picture and rows 50 to 129 span three,
        // so the seams between repeats fall inside the area checked.
        DrawTexture(8, 100, 100, 30, 50, 96, 80, 0);
        SetRenderMode(0);
        std::vector<uint32_t> screen = Screen();
        for (int j = 0; j < 80; ++j) {
            for (int i = 0; i < 96; ++i) {
                uint32_t texel = picture[size_t(Mod(50 + j, kSize)) * kSize + Mod(30 + i, kSize)];
                uint32_t expected = Blend(texel, kBackground, mode == 1);
                uint32_t alpha = texel >> 24;
                // Exact equality is asked only where no arithmetic is involved: alpha 0 leaves the
                // background in both modes, and alpha 255 replaces it in normal mode. In additive
                // mode an opaque texel is still added to the background, so it is compared with
                // the tolerance.
                if (alpha == 0 || (alpha == 255 && mode == 0)) {
                    ASSERT_EQ(At(screen, 100 + i, 100 + j), alpha == 0 ? kBackground : texel)
                        << "mode " << mode << " at " << i << "," << j;
                } else {
                    ASSERT_TRUE(NearColour(At(screen, 100 + i, 100 + j), expected))
                        << "mode " << mode << " at " << i << "," << j;
                }
            }
        }
    }
}

TEST_F(KitDraw, ScaledDrawsSampleTheNearestTexel) {
    // Footprints snap to whole pixels; each pixel shows the texel under its
    // centre, margins and solid parts alike. A centre exactly on a texel
    // boundary may show either neighbour (renderers round differently).
    constexpr int kSize = 64;
    std::vector<uint32_t> picture = NumberedPicture(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (std::hypot(x + 0.5 - 32, y + 0.5 - 32) > 30) picture[size_t(y) * kSize + x] = 0;
        }
    }
    Load(8, "RC_DISC", picture, kSize, kSize);
    for (double scale : {1.5, 1.06, 0.75, 3.0}) {
        ClearScreen(kBackground);
        DrawTextureScaled(8, 100, 100, 0, 0, kSize, kSize, scale, 0);
        std::vector<uint32_t> screen = Screen();
        // Rounds to the nearest whole pixel, with exact halves going down. Scale 1.06 gives 67.84,
        // so 68 pixels; scale 0.75 gives 48.
        int size = int(std::ceil(kSize * scale - 0.5));
        // The texels a pixel centre may show on one axis.
        auto candidates = [&](int pixel, int* first, int* last) {
            // Uses the snapped size instead of the scale itself. At scale 0.75, pixel 1 has its
            // centre at 1.5 * 64 / 48 = 2.0, exactly between texels 1 and 2, so both are accepted.
            // The test for *first > 0 keeps the lower index inside the picture.
            double u = (pixel + 0.5) * kSize / size;
            *first = *last = int(u);
            if (u - std::floor(u) < 1e-6 && *first > 0) *first -= 1;
        };
        auto show = [&](uint32_t texel) { return texel == 0 ? kBackground : texel; };
        int wrong = 0;
        // Two extra rows and columns are checked past the footprint, where background is required,
        // so a draw that came out too large is noticed.
        for (int j = 0; j < size + 2; ++j) {
            for (int i = 0; i < size + 2; ++i) {
                uint32_t actual = At(screen, 100 + i, 100 + j);
                if (i >= size || j >= size) {
                    wrong += actual != kBackground;
                    continue;
                }
                int u0, u1, v0, v1;
                candidates(i, &u0, &u1);
                candidates(j, &v0, &v1);
                bool seen = false;
                for (int v = v0; v <= v1; ++v) {
                    for (int u = u0; u <= u1; ++u) seen = seen || actual == show(picture[size_t(v) * kSize + u]);
                }
                wrong += !seen;
            }
        }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
    }
}

// ---- Boxes and discs ----

TEST_F(KitDraw, BoxFillsItsRectangleWhicheverWayItsSizesPoint) {
    DrawBox(100, 50, 30, 20, 0xFFFF0000);
    Box box = Drawn(Screen());
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 50);
    EXPECT_EQ(box.right, 129);
    EXPECT_EQ(box.bottom, 69);
    EXPECT_EQ(box.count, 600);
    std::vector<uint32_t> positive = Screen();
    ClearScreen(kBackground);
    // The corner (130, 70) with sizes -30 and -20 describes the same rectangle as (100, 50) with
    // 30 and 20, so the two screens must be identical.
    DrawBox(130, 70, -30, -20, 0xFFFF0000);
    EXPECT_EQ(Screen(), positive);
    ClearScreen(kBackground);
    DrawBox(10, 10, 0, 50, 0xFFFF0000);
    EXPECT_EQ(Drawn(Screen()).count, 0);
}

TEST_F(KitDraw, DiscIsRoundAndCentred) {
    constexpr int kR = 20;
    DrawCircle(400, 300, kR, 0xFF00FF00);
    std::vector<uint32_t> screen = Screen();
    Box box = Drawn(screen);
    EXPECT_NEAR(box.count, 3.14159 * kR * kR, 0.04 * 3.14159 * kR * kR);
    EXPECT_NEAR((box.left + box.right + 1) / 2.0, 400, 1.0);
    EXPECT_NEAR((box.top + box.bottom + 1) / 2.0, 300, 1.0);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Measured from the pixel's centre. Pixels within 1.5 of the rim are not checked
            // individually, which leaves renderers free in how they step the edge; the area check
            // above limits them to 4 percent overall.
            double d = std::hypot(x + 0.5 - 400, y + 0.5 - 300);
            if (d < kR - 1.5) {
                ASSERT_EQ(At(screen, x, y), 0xFF00FF00u) << x << "," << y;
            }
            if (d > kR + 1.5) {
                ASSERT_EQ(At(screen, x, y), kBackground) << x << "," << y;
            }
        }
    }
}

TEST_F(KitDraw, AdditiveDiscAndBoxAdd) {
    ClearScreen(0xFF404040);
    SetRenderMode(1);
    DrawCircle(100, 100, 10, 0x80FFFFFF);
    DrawBox(200, 100, 10, 10, 0x80FFFFFF);
    SetRenderMode(0);
    std::vector<uint32_t> screen = Screen();
    // White at alpha 0x80 adds 128 to the background's 64, so each channel should be close to 192,
    // or 0xC0.
    EXPECT_TRUE(NearColour(At(screen, 100, 100), Blend(0x80FFFFFF, 0xFF404040, true)));
    EXPECT_TRUE(NearColour(At(screen, 205, 105), Blend(0x80FFFFFF, 0xFF404040, true)));
}

// ---- Colour keys ----

TEST_F(KitDraw, CornerKeyOfATransparentCornerKeepsOpaqueWhite) {
    // Corner: transparent white. Opaque white elsewhere must survive.
    std::vector<uint32_t> picture(8 * 8, 0xFFFFFFFFu);
    // Texel 0 is the corner from which kCornerKey takes its colour. Texel 9 is at (1, 1) and texel
    // 10 at (2, 1); at scale 4 they start at pixels (4, 4) and (8, 4), which is where the probes
    // below come from.
    picture[0] = 0x00FFFFFF;
    picture[9] = 0x00FFFFFF;
    picture[10] = 0xFF0000FF;
    Load(61, "RC_CORNER_CLEAR", picture, 8, 8, kCornerKey);
    DrawTextureScaled(61, 0, 0, 0, 0, 8, 8, 4.0, 0);
    std::vector<uint32_t> screen = Screen();
    EXPECT_EQ(At(screen, 1, 1), kBackground);    // texel 0: transparent
    EXPECT_EQ(At(screen, 5, 5), kBackground);    // texel 9: transparent
    EXPECT_EQ(At(screen, 9, 5), 0xFF0000FFu);    // texel 10: blue
    EXPECT_EQ(At(screen, 30, 30), 0xFFFFFFFFu);  // opaque white kept
}

TEST_F(KitDraw, CornerKeyOfAnOpaqueCornerRemovesThatColour) {
    std::vector<uint32_t> picture(8 * 8, 0xFFFFFFFFu);
    // Texels 27 and 28 are (3, 3) and (4, 3), so at scale 4 they are probed at (13, 13) and (17,
    // 13).
    picture[27] = 0xFFFF0000;
    picture[28] = 0xFEFFFFFF;  // not exactly the key: stays
    Load(62, "RC_CORNER_WHITE", picture, 8, 8, kCornerKey);
    DrawTextureScaled(62, 0, 0, 0, 0, 8, 8, 4.0, 0);
    std::vector<uint32_t> screen = Screen();
    EXPECT_EQ(At(screen, 1, 1), kBackground);
    EXPECT_EQ(At(screen, 30, 30), kBackground);
    EXPECT_EQ(At(screen, 3 * 4 + 1, 3 * 4 + 1), 0xFFFF0000u);
    // With alpha 254 the texel is blended, and its exact colour depends on the renderer's
    // rounding. It only has to differ from the background to show that the key left it alone.
    EXPECT_NE(At(screen, 4 * 4 + 1, 3 * 4 + 1), kBackground);
}

TEST_F(KitDraw, ExplicitKeyAndNoKey) {
    std::vector<uint32_t> picture(4 * 4, 0xFF00FF00u);
    picture[5] = 0xFFFF0000;
    // An RGB picture: the key is compared after it gains its opaque alpha.
    Load(70, "RC_KEYED", picture, 4, 4, 0xFF00FF00u, false);
    // Key 0 means no key, so the same green that is removed from slot 70 must stay visible here.
    Load(71, "RC_UNKEYED", picture, 4, 4, 0, false);
    DrawTextureScaled(70, 0, 0, 0, 0, 4, 4, 4.0, 0);
    DrawTextureScaled(71, 100, 0, 0, 0, 4, 4, 4.0, 0);
    std::vector<uint32_t> screen = Screen();
    EXPECT_EQ(At(screen, 1, 1), kBackground);
    EXPECT_EQ(At(screen, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(At(screen, 101, 1), 0xFF00FF00u);
}

// ---- Slots and result codes ----

TEST_F(KitDraw, EmptySlotsDrawNothingAndReportFailure) {
    std::vector<uint32_t> picture = NumberedPicture(4, 4);
    Load(10, "RC_SMALL", picture, 4, 4);
    // -1, 256 and 1000 lie outside the slot range, while 11 and 255 are valid slots with nothing
    // loaded. Slot 10 is filled so that drawing from a neighbouring slot by mistake would leave
    // pixels for the last check to find.
    for (int id : {-1, 11, 255, 256, 1000}) {
        EXPECT_NE(DrawTexture(id, 0, 0, 0, 0, 4, 4, 0), 0) << id;
        EXPECT_NE(DrawTextureCentered(id, 10, 10, 0, 0, 4, 4, 0), 0) << id;
        EXPECT_NE(DrawTextureScaled(id, 0, 0, 0, 0, 4, 4, 2.0, 0), 0) << id;
        EXPECT_NE(DrawTextureScaledCentered(id, 10, 10, 0, 0, 4, 4, 2.0, 0), 0) << id;
        EXPECT_NE(DrawTextureRotated(id, 10, 10, 0, 0, 4, 4, 0.3, 0), 0) << id;
        EXPECT_NE(DrawTextureRotatedScaled(id, 10, 10, 0, 0, 4, 4, 1.0, 30.0, 0), 0) << id;
        EXPECT_NE(SetTextureAlpha(id, 128), 0) << id;
    }
    EXPECT_EQ(Drawn(Screen()).count, 0);
}

TEST_F(KitDraw, CreateTextureResultCodes) {
    std::vector<uint32_t> picture = NumberedPicture(4, 4);
    std::vector<unsigned char> png = KitTestingEncodePng(picture.data(), 4, 4);
    KitTestingAddResource("RC_GOOD", "IMAGE", png.data(), png.size());
    const char garbage[] = "not a picture at all";
    KitTestingAddResource("RC_GARBAGE", "IMAGE", garbage, sizeof garbage);
    // These are valid PNG bytes registered under another type. The load below must still report a
    // missing resource, so the type has to match as well as the name.
    KitTestingAddResource("RC_FONT_ONLY", "FONTFILE", png.data(), png.size());

    // RC_GOOD is loadable, so the slot number is the only possible reason for these two failures.
    // 255 is the highest valid slot.
    EXPECT_EQ(CreateTexture(256, 0, "RC_GOOD", 0, 0), kTextureBadId);
    EXPECT_EQ(CreateTexture(-1, 0, "RC_GOOD", 0, 0), kTextureBadId);
    EXPECT_EQ(CreateTexture(20, 0, "RC_MISSING", 0, 0), kTextureNoSuchResource);
    EXPECT_EQ(CreateTexture(20, 0, "RC_FONT_ONLY", 0, 0), kTextureNoSuchResource);
    EXPECT_EQ(CreateTexture(20, 0, nullptr, 0, 0), kTextureNoSuchResource);
    EXPECT_EQ(CreateTexture(20, 0, "RC_GARBAGE", 0, 0), kTextureUnreadable);
    EXPECT_EQ(CreateTexture(20, 0, "RC_GOOD", 0, 0), kTextureOk);
    // Proves that the slot holds a working picture before the failing load; otherwise the last
    // check would pass on a slot that had never been filled.
    EXPECT_EQ(DrawTexture(20, 0, 0, 0, 0, 4, 4, 0), 0);
    // A failed load empties the slot it was aimed at.
    EXPECT_EQ(CreateTexture(20, 0, "RC_GARBAGE", 0, 0), kTextureUnreadable);
    EXPECT_NE(DrawTexture(20, 0, 0, 0, 0, 4, 4, 0), 0);
}

// The arguments are alpha, red, green and blue. 300 is 0x12C and keeps 0x2C, 256 becomes 0, and -1
// becomes 0xFF. Nothing is drawn, so the test does without the fixture and never starts the kit.
TEST(KitColour, MakeColorTakesTheLowEightBitsOfEachArgument) {
    EXPECT_EQ(MakeColor(300, 255, 255, 255), 0x2CFFFFFFu);
    EXPECT_EQ(MakeColor(255, 256, 1, 2), 0xFF000102u);
    EXPECT_EQ(MakeColor(-1, 0, 0, 0), 0xFF000000u);
}

}  // namespace
