#pragma once
// The runner: parses the command line, opens the window (or the headless
// target), runs the frame loop around the game's callbacks and serves the
// scripted keys, recordings, screenshots and state dumps.

// Returns the process exit code.
int RunSora(int argc, char** argv);
