#pragma once
// The runner: parses the command line, opens the window (or the headless
// target), runs the frame loop around the game's callbacks and serves the
// scripted keys, recordings, screenshots and state dumps.

// Out of memory, or another failure of the system that stops the program.
constexpr int kExitCannotGoOn = 4;

// Returns the process exit code.
int RunSora(int argc, char** argv);
