#pragma once
// The pulsing highlight of the title, the stage select and the pause menu.
//
// The pulse runs from opaque white to clear and back every 60 frames. Shown
// as it runs, the white box hides the light label at its peak and vanishes
// at its trough, so the box is shown at most three quarters opaque and never
// fainter than a floor, and the selected label is drawn once more over
// everything in the dark selected-entry font, ringed in white: it reads on
// the box at every phase. Only what reaches the screen differs; the clocks
// run as before.

// The box's floor: a quarter over the title's sky and the stage select's
// backdrop, both mid blues; nearly half over the paused play field, which
// may be dark, so that the dark label keeps 3 to 1 on its box even over
// black.
constexpr int kFaintestOverBackdrop = 64;
constexpr int kFaintestOverPlayField = 112;

// The pulse's opacity, 255 down to 0 and back, at a blink clock.
int HighlightPulse(int clock);
// The white box of a menu entry, its opacity following the pulse between
// the floor and three quarters.
void DrawHighlightBox(int x, int y, int width, int height, int pulse, int faintest);
// The selected entry's label, over its box.
void DrawSelectedLabel(int x, int y, const char* label);
