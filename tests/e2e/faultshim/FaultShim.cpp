// A fault for one call of a program under test, preloaded into it (LD_PRELOAD) and into nothing
// else. Only the C library is used here, so that the program's own C++ run-time stays alone.
//
//     GANDELOR_FAULT=fsync:3:EIO      the third call of fsync fails with EIO, not made
//     GANDELOR_FAULT=lstat:2+:EIO     the second call of lstat and every later one fail
//     GANDELOR_FAULT=rename:2:KILL    the process is killed at the second call of rename, before it
//     GANDELOR_FAULT_COUNT=FILE       at exit, one line "name count" per function called
//
// The 64 forms count as their plain function (open64 as open).

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

enum Function {
    Open,
    OpenAt,
    Read,
    Pread,
    Write,
    Pwrite,
    Fsync,
    Fdatasync,
    Syncfs,
    Rename,
    RenameAt,
    Link,
    LinkAt,
    Unlink,
    UnlinkAt,
    Mkdir,
    Close,
    Stat,
    Lstat,
    Fstat,
    FstatAt,
    Statx,
    FunctionCount
};

constexpr const char* Names[FunctionCount] = {
    "open",   "openat", "read",     "pread", "write",   "pwrite", "fsync",    "fdatasync",
    "syncfs", "rename", "renameat", "link",  "linkat",  "unlink", "unlinkat", "mkdir",
    "close",  "stat",   "lstat",    "fstat", "fstatat", "statx"};

struct Errno {
    const char* Name;
    int Value;
};
constexpr Errno Errnos[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EACCES", EACCES},
                            {"EPERM", EPERM},   {"ENOENT", ENOENT}, {"EROFS", EROFS},
                            {"EDQUOT", EDQUOT}, {"EINTR", EINTR},   {"KILL", 0}};

struct Plan {
    int Function = -1;
    long Call = 0;
    bool AndLater = false;
    int Error = 0;  // 0: the process is killed
};

long calls[FunctionCount];

int FunctionNamed(const char* name, size_t length) {
    for (int function = 0; function < FunctionCount; ++function)
        if (strlen(Names[function]) == length && strncmp(Names[function], name, length) == 0)
            return function;
    return -1;
}

// "name:n:ERRNO" or "name:n+:ERRNO"; nothing planned for anything else.
Plan ReadPlan() {
    Plan plan;
    const char* text = getenv("GANDELOR_FAULT");
    if (text == nullptr) return plan;
    const char* first = strchr(text, ':');
    const char* second = first == nullptr ? nullptr : strchr(first + 1, ':');
    if (second == nullptr) return plan;
    for (const Errno& error : Errnos)
        if (strcmp(second + 1, error.Name) == 0) {
            plan.Function = FunctionNamed(text, static_cast<size_t>(first - text));
            char* end = nullptr;
            plan.Call = strtol(first + 1, &end, 10);
            plan.AndLater = *end == '+';
            plan.Error = error.Value;
        }
    return plan;
}

// Counts the call; true when it is the one to fail, with errno set.
bool Fails(Function function) {
    static const Plan plan = ReadPlan();
    const long call = ++calls[function];
    if (function != plan.Function || call < plan.Call || (call > plan.Call && !plan.AndLater))
        return false;
    if (plan.Error == 0) kill(getpid(), SIGKILL);
    errno = plan.Error;
    return true;
}

template <typename Pointer>
Pointer Next(const char* name) {
    return reinterpret_cast<Pointer>(dlsym(RTLD_NEXT, name));
}

// Whether open's third argument, the mode, is passed.
bool TakesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

__attribute__((destructor)) void WriteCounts() {
    const char* path = getenv("GANDELOR_FAULT_COUNT");
    if (path == nullptr) return;
    FILE* out = fopen(path, "w");
    if (out == nullptr) return;
    for (int function = 0; function < FunctionCount; ++function)
        if (calls[function] > 0) fprintf(out, "%s %ld\n", Names[function], calls[function]);
    fclose(out);
}

}  // namespace

// A function whose every argument passes on unchanged: `family` counts it.
#define FORWARD(name, family, result, parameters, arguments)        \
    extern "C" result name parameters {                             \
        static const auto real = Next<result(*) parameters>(#name); \
        if (Fails(family)) return -1;                               \
        return real arguments;                                      \
    }

// open and openat pass the mode only where the flags ask for one.
#define TAKE_MODE(flags, mode)       \
    if (TakesMode(flags)) {          \
        va_list rest;                \
        va_start(rest, flags);       \
        mode = va_arg(rest, mode_t); \
        va_end(rest);                \
    }
#define FORWARD_OPEN(name)                                                    \
    extern "C" int name(const char* path, int flags, ...) {                   \
        static const auto real = Next<int (*)(const char*, int, ...)>(#name); \
        mode_t mode = 0;                                                      \
        TAKE_MODE(flags, mode)                                                \
        if (Fails(Open)) return -1;                                           \
        return real(path, flags, mode);                                       \
    }
#define FORWARD_OPENAT(name)                                                       \
    extern "C" int name(int folder, const char* path, int flags, ...) {            \
        static const auto real = Next<int (*)(int, const char*, int, ...)>(#name); \
        mode_t mode = 0;                                                           \
        TAKE_MODE(flags, mode)                                                     \
        if (Fails(OpenAt)) return -1;                                              \
        return real(folder, path, flags, mode);                                    \
    }

FORWARD_OPEN(open)
FORWARD_OPEN(open64)
FORWARD_OPENAT(openat)
FORWARD_OPENAT(openat64)
FORWARD(read, Read, ssize_t, (int fd, void* buffer, size_t size), (fd, buffer, size))
FORWARD(pread, Pread, ssize_t, (int fd, void* buffer, size_t size, off_t at),
        (fd, buffer, size, at))
FORWARD(pread64, Pread, ssize_t, (int fd, void* buffer, size_t size, off_t at),
        (fd, buffer, size, at))
FORWARD(write, Write, ssize_t, (int fd, const void* buffer, size_t size), (fd, buffer, size))
FORWARD(pwrite, Pwrite, ssize_t, (int fd, const void* buffer, size_t size, off_t at),
        (fd, buffer, size, at))
FORWARD(pwrite64, Pwrite, ssize_t, (int fd, const void* buffer, size_t size, off_t at),
        (fd, buffer, size, at))
FORWARD(fsync, Fsync, int, (int fd), (fd))
FORWARD(fdatasync, Fdatasync, int, (int fd), (fd))
FORWARD(syncfs, Syncfs, int, (int fd), (fd))
FORWARD(rename, Rename, int, (const char* from, const char* to), (from, to))
FORWARD(renameat, RenameAt, int, (int fromFolder, const char* from, int toFolder, const char* to),
        (fromFolder, from, toFolder, to))
FORWARD(link, Link, int, (const char* from, const char* to), (from, to))
FORWARD(linkat, LinkAt, int,
        (int fromFolder, const char* from, int toFolder, const char* to, int flags),
        (fromFolder, from, toFolder, to, flags))
FORWARD(unlink, Unlink, int, (const char* path), (path))
FORWARD(unlinkat, UnlinkAt, int, (int folder, const char* path, int flags), (folder, path, flags))
FORWARD(mkdir, Mkdir, int, (const char* path, mode_t mode), (path, mode))
FORWARD(stat, Stat, int, (const char* path, struct stat* status), (path, status))
FORWARD(stat64, Stat, int, (const char* path, struct stat64* status), (path, status))
FORWARD(lstat, Lstat, int, (const char* path, struct stat* status), (path, status))
FORWARD(lstat64, Lstat, int, (const char* path, struct stat64* status), (path, status))
FORWARD(fstat, Fstat, int, (int fd, struct stat* status), (fd, status))
FORWARD(fstat64, Fstat, int, (int fd, struct stat64* status), (fd, status))
FORWARD(fstatat, FstatAt, int, (int folder, const char* path, struct stat* status, int flags),
        (folder, path, status, flags))
FORWARD(fstatat64, FstatAt, int, (int folder, const char* path, struct stat64* status, int flags),
        (folder, path, status, flags))
FORWARD(statx, Statx, int,
        (int folder, const char* path, int flags, unsigned int mask, struct statx* status),
        (folder, path, flags, mask, status))

// A failed close still closes on Linux: the descriptor is gone either way.
extern "C" int close(int fd) {
    static const auto real = Next<int (*)(int)>("close");
    const int closed = real(fd);
    if (Fails(Close)) return -1;
    return closed;
}
