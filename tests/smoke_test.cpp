/*
 * Seeds the generator with 0 and pins its first three draws in order.
 */
#include <gtest/gtest.h>

#include "shell/game.h"

TEST(Random, FollowsTheLinearCongruentialSequence) {
    SeedRandom(0);
    // state = state * 214013 + 2531011, result = (state >> 16) & 32767
    EXPECT_EQ(Random(), 38);
    EXPECT_EQ(Random(), 7719);
    EXPECT_EQ(Random(), 21238);
}
