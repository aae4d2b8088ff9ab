#include <cstdio>
#include <exception>
#include <new>

#include "host/runner.h"

// Nothing escapes: a program that runs out of memory before its game has
// started, or meets a failure of the system it cannot go on without, ends
// with one line that says so.
int main(int argc, char** argv) {
    try {
        return RunSora(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("sora: out of memory\n", stderr);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sora: cannot go on: %s\n", failure.what());
    } catch (...) {
        std::fputs("sora: cannot go on\n", stderr);
    }
    return kExitCannotGoOn;
}
