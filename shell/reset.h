#pragma once
// Puts the player and every pool back to the start of a stage, at the title.
void ResetStage();
