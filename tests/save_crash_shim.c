// Preloaded into build/sora by disk_faults_test: the program is killed at
// one point of writing its save, as a power cut or a killed process would
// stop it. SORA_CRASH_AT names the point:
//   flush   save.sav.new exists, but its bytes have not been written yet
//   sync    save.sav.new is written whole and synced, not yet renamed
//   rename  just before save.sav.new is renamed over save.sav
// Without SORA_CRASH_AT every call passes straight through.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int CrashingAt(const char* point) {
    const char* chosen = getenv("SORA_CRASH_AT");
    return chosen != NULL && strcmp(chosen, point) == 0;
}

static int EndsWith(const char* text, const char* end) {
    size_t length = strlen(text), endLength = strlen(end);
    return length >= endLength && strcmp(text + length - endLength, end) == 0;
}

// Whether the descriptor is open on the new save file.
static int IsNewSave(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return 0;
    path[length] = '\0';
    return EndsWith(path, "/save.sav.new");
}

static void Die(void) {
    kill(getpid(), SIGKILL);
    _exit(99);  // never reached
}

static void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }

int fflush(FILE* stream) {
    if (stream != NULL && CrashingAt("flush") && IsNewSave(fileno(stream))) Die();
    int (*real)(FILE*) = (int (*)(FILE*))Next("fflush");
    return real(stream);
}

int fsync(int fd) {
    int (*real)(int) = (int (*)(int))Next("fsync");
    int result = real(fd);
    if (CrashingAt("sync") && IsNewSave(fd)) Die();
    return result;
}

static void BeforeRename(const char* to) {
    if (to != NULL && CrashingAt("rename") && (strcmp(to, "save.sav") == 0 || EndsWith(to, "/save.sav"))) {
        Die();
    }
}

int rename(const char* from, const char* to) {
    BeforeRename(to);
    int (*real)(const char*, const char*) = (int (*)(const char*, const char*))Next("rename");
    return real(from, to);
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    BeforeRename(to);
    int (*real)(int, const char*, int, const char*) =
        (int (*)(int, const char*, int, const char*))Next("renameat");
    return real(fromDirectory, from, toDirectory, to);
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags) {
    BeforeRename(to);
    int (*real)(int, const char*, int, const char*, unsigned) =
        (int (*)(int, const char*, int, const char*, unsigned))Next("renameat2");
    return real(fromDirectory, from, toDirectory, to, flags);
}
