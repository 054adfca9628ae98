// Stops a program at a chosen file-system call, as a power cut or a killed
// program would leave its files, when preloaded into it (LD_PRELOAD). One of
//
//   KILL_AFTER=AT   SIGKILL the moment that call returns: nothing after it
//                   runs, no destructor, no buffered write
//   STOP_AFTER=AT   SIGSTOP the moment that call returns (SIGCONT goes on)
//   FAIL_FROM=AT    that call and every later one of its kind fail with EIO
//                   without doing anything, as on a share that went away
//   FAIL_AT=AT      only that call fails so
//
// where AT is KIND:N[:TEXT]:
//   KIND  rename | create (an open that may create) | remove (unlink, rmdir)
//   N     the Nth call of that kind, counting from 1 (the Nth successful one
//         for KILL_AFTER and STOP_AFTER)
//   TEXT  only calls on a path containing it count (letter case ignored;
//         for a rename, either name)
//
// With SKIP_SYNC set, fsync and fdatasync return at once: a killed process
// leaves the system's cache to be written anyway, so they change nothing a
// kill leaves behind, and they are most of what a restore waits for.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum Kind { NONE, RENAME, CREATE, REMOVE };
enum Action { KILL, STOP, FAIL_FROM, FAIL_AT };

static enum Kind wanted = NONE;
static enum Action action = KILL;
static long target = 0;
static long seen = 0;
static char text[256];

static void configure(void) {
    static int done = 0;
    if (done) return;
    done = 1;
    static const struct {
        const char* variable;
        enum Action action;
    } actions[] = {{"KILL_AFTER", KILL}, {"STOP_AFTER", STOP}, {"FAIL_FROM", FAIL_FROM},
                   {"FAIL_AT", FAIL_AT}};
    const char* setting = NULL;
    for (size_t i = 0; i < sizeof actions / sizeof actions[0] && !setting; ++i)
        if ((setting = getenv(actions[i].variable))) action = actions[i].action;
    if (!setting) return;
    char kind[16] = {0};
    if (sscanf(setting, "%15[^:]:%ld:%255[^\n]", kind, &target, text) < 2) return;
    if (strcmp(kind, "rename") == 0) wanted = RENAME;
    if (strcmp(kind, "create") == 0) wanted = CREATE;
    if (strcmp(kind, "remove") == 0) wanted = REMOVE;
}

static int matches(const char* path) { return path && strcasestr(path, text); }

static int counts(enum Kind kind, const char* path, const char* other) {
    return kind == wanted && (!text[0] || matches(path) || matches(other));
}

// Whether the call is to fail without being made.
static int fails(enum Kind kind, const char* path, const char* other) {
    configure();
    if (action != FAIL_FROM && action != FAIL_AT) return 0;
    if (!counts(kind, path, other)) return 0;
    ++seen;
    if (seen < target || (action == FAIL_AT && seen > target)) return 0;
    errno = EIO;
    return 1;
}

// Says on standard error where the process stops, then stops it.
static void after(enum Kind kind, int ok, const char* path, const char* other) {
    configure();
    if (action == FAIL_FROM || action == FAIL_AT) return;
    if (!ok || !counts(kind, path, other) || ++seen != target) return;
    static const char* const names[] = {"", "rename", "create", "remove"};
    dprintf(2, "kill_shim: %s %s%s%s\n", names[kind], other ? other : "", other ? " -> " : "",
            path ? path : "");
    kill(getpid(), action == STOP ? SIGSTOP : SIGKILL);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int rename(const char* from, const char* to) {
    if (fails(RENAME, to, from)) return -1;
    const int r = NEXT(rename)(from, to);
    after(RENAME, r == 0, to, from);
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (fails(RENAME, to, from)) return -1;
    const int r = NEXT(renameat)(fromDir, from, toDir, to);
    after(RENAME, r == 0, to, from);
    return r;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    if (fails(RENAME, to, from)) return -1;
    const int r = NEXT(renameat2)(fromDir, from, toDir, to, flags);
    after(RENAME, r == 0, to, from);
    return r;
}

static mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if ((flags & O_CREAT) && fails(CREATE, path, NULL)) return -1;
    const int fd = NEXT(open)(path, flags, mode);
    if (flags & O_CREAT) after(CREATE, fd >= 0, path, NULL);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if ((flags & O_CREAT) && fails(CREATE, path, NULL)) return -1;
    const int fd = NEXT(open64)(path, flags, mode);
    if (flags & O_CREAT) after(CREATE, fd >= 0, path, NULL);
    return fd;
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if ((flags & O_CREAT) && fails(CREATE, path, NULL)) return -1;
    const int fd = NEXT(openat)(dir, path, flags, mode);
    if (flags & O_CREAT) after(CREATE, fd >= 0, path, NULL);
    return fd;
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if ((flags & O_CREAT) && fails(CREATE, path, NULL)) return -1;
    const int fd = NEXT(openat64)(dir, path, flags, mode);
    if (flags & O_CREAT) after(CREATE, fd >= 0, path, NULL);
    return fd;
}

static int skipSync(void) { return getenv("SKIP_SYNC") != NULL; }

int fsync(int fd) { return skipSync() ? 0 : NEXT(fsync)(fd); }

int fdatasync(int fd) { return skipSync() ? 0 : NEXT(fdatasync)(fd); }

int unlink(const char* path) {
    if (fails(REMOVE, path, NULL)) return -1;
    const int r = NEXT(unlink)(path);
    after(REMOVE, r == 0, path, NULL);
    return r;
}

int unlinkat(int dir, const char* path, int flags) {
    if (fails(REMOVE, path, NULL)) return -1;
    const int r = NEXT(unlinkat)(dir, path, flags);
    after(REMOVE, r == 0, path, NULL);
    return r;
}

int rmdir(const char* path) {
    if (fails(REMOVE, path, NULL)) return -1;
    const int r = NEXT(rmdir)(path);
    after(REMOVE, r == 0, path, NULL);
    return r;
}

int remove(const char* path) {
    if (fails(REMOVE, path, NULL)) return -1;
    const int r = NEXT(remove)(path);
    after(REMOVE, r == 0, path, NULL);
    return r;
}
