#pragma once
// What the program's start and every stage reset share: the player back at
// the start with two spare lives and a bomb, shots, enemies and items cleared,
// bullets marked free, and the game at the title with its clocks at 0.
void ResetPlayerAndPools();
// Puts the player and every pool back to the start of a stage, at the title.
void ResetStage();
// The reset, with the cursor on the title's first entry: how the stage
// select, the result screens and the ending go back to the title.
void ReturnToTitle();
