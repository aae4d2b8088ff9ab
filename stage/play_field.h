#pragma once
// The play field: the strip of the screen between the two side panels, where
// the player flies and the enemies and bullets live.
#include "platform/kit.h"

constexpr int kPlayFieldLeft = 192;
constexpr int kPlayFieldRight = 832;
constexpr int kPlayFieldWidth = kPlayFieldRight - kPlayFieldLeft;

// The side panels cover the rest of the screen, one on each side.
constexpr int kSidePanelWidth = kPlayFieldLeft;
static_assert(kScreenWidth - kPlayFieldRight == kSidePanelWidth);
