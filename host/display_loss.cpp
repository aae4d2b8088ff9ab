#include "host/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {

void (*gBeforeExit)() = nullptr;

// Xlib would end the process once this returns; it ends here instead,
// without the exit handlers, which would talk to the display again.
int OnDisplayLost(Display*) {
    if (gBeforeExit) gBeforeExit();
    _exit(1);
}

}  // namespace

void WhenTheDisplayIsLost(void (*beforeExit)()) {
    gBeforeExit = beforeExit;
    XSetIOErrorHandler(OnDisplayLost);
}
