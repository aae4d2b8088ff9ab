// Built into every program of the sanitizer build (SORA_SANITIZE): the
// sanitizers' settings, so the game, its tests and tools behave alike without
// any environment. Options given in ASAN_OPTIONS and the like still win.

extern "C" {

// Any finding ends the program with a report. A single allocation over 3 GB
// is a finding too: nothing in the game comes near it, and it stands in for
// the address-space ceilings that AddressSanitizer's own reservations rule out.
const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1:strict_init_order=1:"
           "max_allocation_size_mb=3072";
}

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// A run with no finding prints nothing, not even the suppressions it used.
const char* __lsan_default_options() { return "print_suppressions=0"; }

// Leaks in libraries the game uses, not in its own code: fontconfig keeps
// part of its parsed configuration for the life of the process.
const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

}  // extern "C"
