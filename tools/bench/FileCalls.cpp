#include "FileCalls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace pellimor::bench {
namespace {

std::atomic<long long> calls{0};

// The C library's own function of that name, found once.
template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Reads the mode of an open call, which is passed only when the call creates a file.
mode_t ModeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int))
                                                                 : 0;
}

}  // namespace

long long FileCalls() {
    return calls.load();
}

}  // namespace pellimor::bench

using pellimor::bench::calls;
using pellimor::bench::ModeOf;
using pellimor::bench::Next;

// Each stands in for the C library's function of the same name and does the same.
extern "C" {

int open(const char* path, int flags, ...) {
    static auto* next = Next<int(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    ++calls;
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static auto* next = Next<int(const char*, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    ++calls;
    return next(path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
    static auto* next = Next<int(int, const char*, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    ++calls;
    return next(directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...) {
    static auto* next = Next<int(int, const char*, int, ...)>("openat64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    ++calls;
    return next(directory, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
    static auto* next = Next<FILE*(const char*, const char*)>("fopen");
    ++calls;
    return next(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    static auto* next = Next<FILE*(const char*, const char*)>("fopen64");
    ++calls;
    return next(path, mode);
}

int stat(const char* path, struct stat* buffer) noexcept {
    static auto* next = Next<int(const char*, struct stat*)>("stat");
    ++calls;
    return next(path, buffer);
}

int stat64(const char* path, struct stat64* buffer) noexcept {
    static auto* next = Next<int(const char*, struct stat64*)>("stat64");
    ++calls;
    return next(path, buffer);
}

int lstat(const char* path, struct stat* buffer) noexcept {
    static auto* next = Next<int(const char*, struct stat*)>("lstat");
    ++calls;
    return next(path, buffer);
}

int lstat64(const char* path, struct stat64* buffer) noexcept {
    static auto* next = Next<int(const char*, struct stat64*)>("lstat64");
    ++calls;
    return next(path, buffer);
}

int fstatat(int directory, const char* path, struct stat* buffer, int flags) noexcept {
    static auto* next = Next<int(int, const char*, struct stat*, int)>("fstatat");
    ++calls;
    return next(directory, path, buffer, flags);
}

int fstatat64(int directory, const char* path, struct stat64* buffer, int flags) noexcept {
    static auto* next = Next<int(int, const char*, struct stat64*, int)>("fstatat64");
    ++calls;
    return next(directory, path, buffer, flags);
}

int statx(int directory, const char* path, int flags, unsigned int mask, struct statx* buffer) noexcept {
    static auto* next = Next<int(int, const char*, int, unsigned int, struct statx*)>("statx");
    ++calls;
    return next(directory, path, flags, mask, buffer);
}

int access(const char* path, int mode) noexcept {
    static auto* next = Next<int(const char*, int)>("access");
    ++calls;
    return next(path, mode);
}

int faccessat(int directory, const char* path, int mode, int flags) noexcept {
    static auto* next = Next<int(int, const char*, int, int)>("faccessat");
    ++calls;
    return next(directory, path, mode, flags);
}

DIR* opendir(const char* path) {
    static auto* next = Next<DIR*(const char*)>("opendir");
    ++calls;
    return next(path);
}

}  // extern "C"
