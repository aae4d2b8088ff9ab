#pragma once
// Losing the X display (the server gone, the connection cut) ends the process
// from inside Xlib's next call, in its I/O error handler. Whatever can still
// be done without the display runs there first.

// `beforeExit` runs when the display is lost; the process then ends with
// exit code 1.
void WhenTheDisplayIsLost(void (*beforeExit)());
