// SPDX-License-Identifier: GPL-2.0-or-later
/* Preloaded into sorakin-cli by the crash tests: counts the calls that change
 * a file or folder and ends the process just before the k-th one, as a kill -9
 * or a power cut would, without cleanup, flush or exit handlers.
 *
 *   SORAKIN_CRASH_AT=k             stop before the k-th change (exit status 77);
 *                                  absent or 0: count only
 *   SORAKIN_CRASH_COUNT_FILE=path  at a normal exit, write the number of changes
 *                                  counted to path
 *   SORAKIN_FAIL_AT=k              instead of stopping, make the k-th change fail:
 *                                  the call is not made and returns its error
 *                                  (-1, NULL, 0 or EOF) with errno set to
 *   SORAKIN_FAIL_ERRNO=n           n (ENOSPC when absent); the program goes on
 *
 * Writes to standard input, output and error, and to anything that is not a
 * regular file or folder (pipes, sockets, terminals), are not changes. Opens
 * count only when they create a file or empty one. A stream write counts when
 * it is made (fwrite) and when buffered bytes go out (fflush, fclose); what
 * glibc writes from inside itself (printf to a file, the flush at exit) is not
 * seen. Calls are forwarded to the next definition (libc, or the sanitizer's
 * interceptor before it); the shim itself reaches the real functions only
 * through those pointers, so it never counts its own work. */

#undef _FORTIFY_SOURCE
#define _GNU_SOURCE

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

/* With optimisation glibc turns this one into a macro; the shim defines it. */
#undef fwrite_unlocked

#define CRASH_EXIT_STATUS 77

/* Fortified and 64-bit names that the headers do not always declare. */
int __open_2(const char* path, int flags);
int __open64_2(const char* path, int flags);
int __openat_2(int dirfd, const char* path, int flags);
int __openat64_2(int dirfd, const char* path, int flags);

static int g_settingsRead;
static long g_crashAt; /* 0: count only */
static long g_counted; /* changes seen so far */
static long g_failAt;  /* 0: no change fails */
static int g_failErrno = ENOSPC;
static char g_countFile[PATH_MAX];

static void ReadSettings(void);

/* ---- the real functions ------------------------------------------------- */

static void* NextSymbol(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (symbol == NULL) {
        /* Only reached when the caller used a name that libc lacks; there is
         * nothing to forward to. */
        abort();
    }
    return symbol;
}

/* REAL(name) is the next definition of name, looked up once. Two threads that
 * look it up at the same time store the same pointer. */
#define REAL(name)                                                                                                     \
    ({                                                                                                                 \
        static __typeof__(&name) real_;                                                                                \
        __typeof__(&name) fn_ = __atomic_load_n(&real_, __ATOMIC_RELAXED);                                             \
        if (fn_ == NULL) {                                                                                             \
            fn_ = (__typeof__(&name))NextSymbol(#name);                                                                \
            __atomic_store_n(&real_, fn_, __ATOMIC_RELAXED);                                                           \
        }                                                                                                              \
        fn_;                                                                                                           \
    })

/* ---- stopping ------------------------------------------------------------ */

static size_t Append(char* buffer, size_t used, size_t size, const char* text) {
    while (*text != '\0' && used + 1 < size) {
        buffer[used++] = *text++;
    }
    buffer[used] = '\0';
    return used;
}

static size_t AppendNumber(char* buffer, size_t used, size_t size, long value) {
    char digits[24];
    size_t n = 0;
    unsigned long rest = value < 0 ? (unsigned long)-value : (unsigned long)value;
    do {
        digits[n++] = (char)('0' + rest % 10);
        rest /= 10;
    } while (rest != 0 && n < sizeof digits);
    if (value < 0 && used + 1 < size) {
        buffer[used++] = '-';
    }
    while (n > 0 && used + 1 < size) {
        buffer[used++] = digits[--n];
    }
    buffer[used] = '\0';
    return used;
}

/* What a message names: the path, or the file an fd refers to. */
static size_t AppendTarget(char* buffer, size_t used, size_t size, const char* path, int fd) {
    used = Append(buffer, used, size, " ");
    if (path != NULL) {
        return Append(buffer, used, size, path);
    }
    char link[64];
    size_t linkUsed = Append(link, 0, sizeof link, "/proc/self/fd/");
    AppendNumber(link, linkUsed, sizeof link, fd);
    char target[PATH_MAX];
    ssize_t length = readlink(link, target, sizeof target - 1);
    if (length < 0) {
        used = Append(buffer, used, size, "fd ");
        return AppendNumber(buffer, used, size, fd);
    }
    target[length] = '\0';
    return Append(buffer, used, size, target);
}

/* One line on standard error: what the shim did at which change ("stopped
 * before change 12" or "failed change 12 with errno 28"), the call and its file. */
static void Say(const char* what, long point, int error, const char* call, const char* path, int fd) {
    char line[PATH_MAX + 160];
    size_t used = Append(line, 0, sizeof line, "sorakin-crash-shim: ");
    used = Append(line, used, sizeof line, what);
    used = AppendNumber(line, used, sizeof line, point);
    if (error != 0) {
        used = Append(line, used, sizeof line, " with errno ");
        used = AppendNumber(line, used, sizeof line, error);
    }
    used = Append(line, used, sizeof line, ": ");
    used = Append(line, used, sizeof line, call);
    used = AppendTarget(line, used, sizeof line, path, fd);
    used = Append(line, used, sizeof line, "\n");
    REAL(syscall)(SYS_write, 2L, line, (long)used);
}

/* Ends the whole process at once: no exit handlers, no sanitizer exit checks,
 * no stdio flush. The one line on standard error says where it stopped. */
static void Stop(long point, const char* call, const char* path, int fd) {
    Say("stopped before change ", point, 0, call, path, fd);
    REAL(syscall)(SYS_exit_group, (long)CRASH_EXIT_STATUS);
    for (;;) {
    }
}

/* One change is about to happen: count it, stop when it is the chosen one.
 * Returns 1 (errno set) when the call must fail instead of being made. */
static int Change(const char* call, const char* path, int fd) {
    if (!__atomic_load_n(&g_settingsRead, __ATOMIC_ACQUIRE)) {
        /* A library's constructor may change a file before the shim's runs. */
        ReadSettings();
    }
    long point = __atomic_add_fetch(&g_counted, 1, __ATOMIC_SEQ_CST);
    if (g_crashAt > 0 && point == g_crashAt) {
        Stop(point, call, path, fd);
    }
    if (g_failAt > 0 && point == g_failAt) {
        Say("failed change ", point, g_failErrno, call, path, fd);
        errno = g_failErrno;
        return 1;
    }
    return 0;
}

/* ---- what counts as a change --------------------------------------------- */

static int IsFileOrFolderFd(int fd) {
    if (fd <= 2) {
        return 0; /* messages, and the input the program reads */
    }
    int savedErrno = errno;
    struct stat status;
    int result = fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
    errno = savedErrno;
    return result;
}

static int ChangeOnFd(const char* call, int fd) {
    return IsFileOrFolderFd(fd) && Change(call, NULL, fd);
}

/* An open creates a file when O_CREAT meets no file, and empties one when
 * O_TRUNC meets a regular file opened for writing. */
static int ChangeOnOpen(const char* call, int dirfd, const char* path, int flags) {
    if ((flags & (O_CREAT | O_TRUNC)) == 0 || path == NULL) {
        return 0;
    }
    int savedErrno = errno;
    struct stat status;
    int exists = fstatat(dirfd, path, &status, 0) == 0;
    errno = savedErrno;
    int creates = (flags & O_CREAT) != 0 && !exists;
    int empties = (flags & O_TRUNC) != 0 && exists && S_ISREG(status.st_mode) && (flags & O_ACCMODE) != O_RDONLY &&
                  status.st_size > 0;
    return (creates || empties) && Change(call, path, -1);
}

/* The open flags of an fopen mode: "w" creates and empties, "a" creates. */
static int FlagsOfMode(const char* mode) {
    if (mode == NULL) {
        return 0;
    }
    if (mode[0] == 'w') {
        return O_WRONLY | O_CREAT | O_TRUNC;
    }
    if (mode[0] == 'a') {
        return O_WRONLY | O_CREAT | O_APPEND;
    }
    return 0;
}

/* A stream write is a change when the stream is on a file; so is a flush or
 * close that still has bytes to put there. */
static int ChangeOnStream(const char* call, FILE* stream, int onlyWithPending) {
    if (stream == NULL) {
        return 0;
    }
    int savedErrno = errno;
    int fd = fileno(stream);
    int pending = !onlyWithPending || __fpending(stream) > 0;
    errno = savedErrno;
    return fd >= 0 && pending && ChangeOnFd(call, fd);
}

/* Reads the same environment every time, so two threads that both read it
 * store the same values. */
static void ReadSettings(void) {
    const char* at = getenv("SORAKIN_CRASH_AT");
    g_crashAt = at != NULL ? strtol(at, NULL, 10) : 0;
    const char* failAt = getenv("SORAKIN_FAIL_AT");
    g_failAt = failAt != NULL ? strtol(failAt, NULL, 10) : 0;
    const char* failErrno = getenv("SORAKIN_FAIL_ERRNO");
    g_failErrno = failErrno != NULL && strtol(failErrno, NULL, 10) > 0 ? (int)strtol(failErrno, NULL, 10) : ENOSPC;
    const char* countFile = getenv("SORAKIN_CRASH_COUNT_FILE");
    if (countFile != NULL && strlen(countFile) < sizeof g_countFile) {
        memcpy(g_countFile, countFile, strlen(countFile) + 1);
    }
    __atomic_store_n(&g_settingsRead, 1, __ATOMIC_RELEASE);
}

static void __attribute__((constructor)) ReadSettingsAtLoad(void) {
    ReadSettings();
}

static void __attribute__((destructor)) WriteCount(void) {
    if (g_countFile[0] == '\0') {
        return;
    }
    char text[32];
    size_t used = AppendNumber(text, 0, sizeof text, __atomic_load_n(&g_counted, __ATOMIC_SEQ_CST));
    used = Append(text, used, sizeof text, "\n");
    int fd = REAL(open)(g_countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        if (REAL(write)(fd, text, used) != (ssize_t)used) {
            /* The test sees a short or empty count and says so. */
        }
        close(fd);
    }
}

/* ---- opens --------------------------------------------------------------- */

static mode_t ModeArgument(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(arguments, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    if (ChangeOnOpen("open", AT_FDCWD, path, flags)) {
        return -1;
    }
    return REAL(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    if (ChangeOnOpen("open64", AT_FDCWD, path, flags)) {
        return -1;
    }
    return REAL(open64)(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    if (ChangeOnOpen("openat", dirfd, path, flags)) {
        return -1;
    }
    return REAL(openat)(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    if (ChangeOnOpen("openat64", dirfd, path, flags)) {
        return -1;
    }
    return REAL(openat64)(dirfd, path, flags, mode);
}

int __open_2(const char* path, int flags) {
    if (ChangeOnOpen("open", AT_FDCWD, path, flags)) {
        return -1;
    }
    return REAL(__open_2)(path, flags);
}

int __open64_2(const char* path, int flags) {
    if (ChangeOnOpen("open64", AT_FDCWD, path, flags)) {
        return -1;
    }
    return REAL(__open64_2)(path, flags);
}

int __openat_2(int dirfd, const char* path, int flags) {
    if (ChangeOnOpen("openat", dirfd, path, flags)) {
        return -1;
    }
    return REAL(__openat_2)(dirfd, path, flags);
}

int __openat64_2(int dirfd, const char* path, int flags) {
    if (ChangeOnOpen("openat64", dirfd, path, flags)) {
        return -1;
    }
    return REAL(__openat64_2)(dirfd, path, flags);
}

int creat(const char* path, mode_t mode) {
    if (ChangeOnOpen("creat", AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC)) {
        return -1;
    }
    return REAL(creat)(path, mode);
}

int creat64(const char* path, mode_t mode) {
    if (ChangeOnOpen("creat64", AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC)) {
        return -1;
    }
    return REAL(creat64)(path, mode);
}

FILE* fopen(const char* path, const char* mode) {
    if (ChangeOnOpen("fopen", AT_FDCWD, path, FlagsOfMode(mode))) {
        return NULL;
    }
    return REAL(fopen)(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    if (ChangeOnOpen("fopen64", AT_FDCWD, path, FlagsOfMode(mode))) {
        return NULL;
    }
    return REAL(fopen64)(path, mode);
}

FILE* freopen(const char* path, const char* mode, FILE* stream) {
    if (ChangeOnOpen("freopen", AT_FDCWD, path, FlagsOfMode(mode))) {
        return NULL;
    }
    return REAL(freopen)(path, mode, stream);
}

FILE* freopen64(const char* path, const char* mode, FILE* stream) {
    if (ChangeOnOpen("freopen64", AT_FDCWD, path, FlagsOfMode(mode))) {
        return NULL;
    }
    return REAL(freopen64)(path, mode, stream);
}

/* ---- writes through a descriptor ------------------------------------------ */

ssize_t write(int fd, const void* bytes, size_t count) {
    if (ChangeOnFd("write", fd)) {
        return -1;
    }
    return REAL(write)(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    if (ChangeOnFd("pwrite", fd)) {
        return -1;
    }
    return REAL(pwrite)(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset) {
    if (ChangeOnFd("pwrite64", fd)) {
        return -1;
    }
    return REAL(pwrite64)(fd, bytes, count, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    if (ChangeOnFd("writev", fd)) {
        return -1;
    }
    return REAL(writev)(fd, parts, count);
}

ssize_t pwritev(int fd, const struct iovec* parts, int count, off_t offset) {
    if (ChangeOnFd("pwritev", fd)) {
        return -1;
    }
    return REAL(pwritev)(fd, parts, count, offset);
}

ssize_t pwritev64(int fd, const struct iovec* parts, int count, off64_t offset) {
    if (ChangeOnFd("pwritev64", fd)) {
        return -1;
    }
    return REAL(pwritev64)(fd, parts, count, offset);
}

ssize_t pwritev2(int fd, const struct iovec* parts, int count, off_t offset, int flags) {
    if (ChangeOnFd("pwritev2", fd)) {
        return -1;
    }
    return REAL(pwritev2)(fd, parts, count, offset, flags);
}

ssize_t pwritev64v2(int fd, const struct iovec* parts, int count, off64_t offset, int flags) {
    if (ChangeOnFd("pwritev64v2", fd)) {
        return -1;
    }
    return REAL(pwritev64v2)(fd, parts, count, offset, flags);
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count, unsigned int flags) {
    if (ChangeOnFd("copy_file_range", out)) {
        return -1;
    }
    return REAL(copy_file_range)(in, inOffset, out, outOffset, count, flags);
}

ssize_t sendfile(int out, int in, off_t* offset, size_t count) {
    if (ChangeOnFd("sendfile", out)) {
        return -1;
    }
    return REAL(sendfile)(out, in, offset, count);
}

ssize_t sendfile64(int out, int in, off64_t* offset, size_t count) {
    if (ChangeOnFd("sendfile64", out)) {
        return -1;
    }
    return REAL(sendfile64)(out, in, offset, count);
}

/* ---- writes through a stream --------------------------------------------- */

size_t fwrite(const void* bytes, size_t size, size_t count, FILE* stream) {
    if (ChangeOnStream("fwrite", stream, 0)) {
        return 0;
    }
    return REAL(fwrite)(bytes, size, count, stream);
}

size_t fwrite_unlocked(const void* bytes, size_t size, size_t count, FILE* stream) {
    if (ChangeOnStream("fwrite_unlocked", stream, 0)) {
        return 0;
    }
    return REAL(fwrite_unlocked)(bytes, size, count, stream);
}

int fputs(const char* text, FILE* stream) {
    if (ChangeOnStream("fputs", stream, 0)) {
        return EOF;
    }
    return REAL(fputs)(text, stream);
}

int fputc(int c, FILE* stream) {
    if (ChangeOnStream("fputc", stream, 0)) {
        return EOF;
    }
    return REAL(fputc)(c, stream);
}

int putc(int c, FILE* stream) {
    if (ChangeOnStream("putc", stream, 0)) {
        return EOF;
    }
    return REAL(putc)(c, stream);
}

int fflush(FILE* stream) {
    if (ChangeOnStream("fflush", stream, 1)) {
        return EOF;
    }
    return REAL(fflush)(stream);
}

int fclose(FILE* stream) {
    if (ChangeOnStream("fclose", stream, 1)) {
        return EOF;
    }
    return REAL(fclose)(stream);
}

/* ---- size, space and durability ------------------------------------------ */

int ftruncate(int fd, off_t length) {
    if (ChangeOnFd("ftruncate", fd)) {
        return -1;
    }
    return REAL(ftruncate)(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    if (ChangeOnFd("ftruncate64", fd)) {
        return -1;
    }
    return REAL(ftruncate64)(fd, length);
}

int truncate(const char* path, off_t length) {
    if (Change("truncate", path, -1)) {
        return -1;
    }
    return REAL(truncate)(path, length);
}

int truncate64(const char* path, off64_t length) {
    if (Change("truncate64", path, -1)) {
        return -1;
    }
    return REAL(truncate64)(path, length);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
    if (ChangeOnFd("fallocate", fd)) {
        return -1;
    }
    return REAL(fallocate)(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off64_t offset, off64_t length) {
    if (ChangeOnFd("fallocate64", fd)) {
        return -1;
    }
    return REAL(fallocate64)(fd, mode, offset, length);
}

int posix_fallocate(int fd, off_t offset, off_t length) {
    if (ChangeOnFd("posix_fallocate", fd)) {
        return -1;
    }
    return REAL(posix_fallocate)(fd, offset, length);
}

int posix_fallocate64(int fd, off64_t offset, off64_t length) {
    if (ChangeOnFd("posix_fallocate64", fd)) {
        return -1;
    }
    return REAL(posix_fallocate64)(fd, offset, length);
}

int fsync(int fd) {
    if (ChangeOnFd("fsync", fd)) {
        return -1;
    }
    return REAL(fsync)(fd);
}

int fdatasync(int fd) {
    if (ChangeOnFd("fdatasync", fd)) {
        return -1;
    }
    return REAL(fdatasync)(fd);
}

int syncfs(int fd) {
    if (ChangeOnFd("syncfs", fd)) {
        return -1;
    }
    return REAL(syncfs)(fd);
}

int sync_file_range(int fd, off64_t offset, off64_t count, unsigned int flags) {
    if (ChangeOnFd("sync_file_range", fd)) {
        return -1;
    }
    return REAL(sync_file_range)(fd, offset, count, flags);
}

/* ---- names ------------------------------------------------------------------ */

int rename(const char* from, const char* to) {
    if (Change("rename", from, -1)) {
        return -1;
    }
    return REAL(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (Change("renameat", from, -1)) {
        return -1;
    }
    return REAL(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    if (Change("renameat2", from, -1)) {
        return -1;
    }
    return REAL(renameat2)(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
    if (Change("link", to, -1)) {
        return -1;
    }
    return REAL(link)(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    if (Change("linkat", to, -1)) {
        return -1;
    }
    return REAL(linkat)(fromDir, from, toDir, to, flags);
}

int symlink(const char* target, const char* path) {
    if (Change("symlink", path, -1)) {
        return -1;
    }
    return REAL(symlink)(target, path);
}

int symlinkat(const char* target, int dirfd, const char* path) {
    if (Change("symlinkat", path, -1)) {
        return -1;
    }
    return REAL(symlinkat)(target, dirfd, path);
}

int unlink(const char* path) {
    if (Change("unlink", path, -1)) {
        return -1;
    }
    return REAL(unlink)(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    if (Change("unlinkat", path, -1)) {
        return -1;
    }
    return REAL(unlinkat)(dirfd, path, flags);
}

int remove(const char* path) {
    if (Change("remove", path, -1)) {
        return -1;
    }
    return REAL(remove)(path);
}

int rmdir(const char* path) {
    if (Change("rmdir", path, -1)) {
        return -1;
    }
    return REAL(rmdir)(path);
}

int mkdir(const char* path, mode_t mode) {
    if (Change("mkdir", path, -1)) {
        return -1;
    }
    return REAL(mkdir)(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
    if (Change("mkdirat", path, -1)) {
        return -1;
    }
    return REAL(mkdirat)(dirfd, path, mode);
}

/* ---- attributes --------------------------------------------------------------- */

int chmod(const char* path, mode_t mode) {
    if (Change("chmod", path, -1)) {
        return -1;
    }
    return REAL(chmod)(path, mode);
}

int fchmod(int fd, mode_t mode) {
    if (ChangeOnFd("fchmod", fd)) {
        return -1;
    }
    return REAL(fchmod)(fd, mode);
}

int fchmodat(int dirfd, const char* path, mode_t mode, int flags) {
    if (Change("fchmodat", path, -1)) {
        return -1;
    }
    return REAL(fchmodat)(dirfd, path, mode, flags);
}

int chown(const char* path, uid_t owner, gid_t group) {
    if (Change("chown", path, -1)) {
        return -1;
    }
    return REAL(chown)(path, owner, group);
}

int lchown(const char* path, uid_t owner, gid_t group) {
    if (Change("lchown", path, -1)) {
        return -1;
    }
    return REAL(lchown)(path, owner, group);
}

int fchown(int fd, uid_t owner, gid_t group) {
    if (ChangeOnFd("fchown", fd)) {
        return -1;
    }
    return REAL(fchown)(fd, owner, group);
}

int fchownat(int dirfd, const char* path, uid_t owner, gid_t group, int flags) {
    if (Change("fchownat", path, -1)) {
        return -1;
    }
    return REAL(fchownat)(dirfd, path, owner, group, flags);
}

int futimens(int fd, const struct timespec times[2]) {
    if (ChangeOnFd("futimens", fd)) {
        return -1;
    }
    return REAL(futimens)(fd, times);
}

int utimensat(int dirfd, const char* path, const struct timespec times[2], int flags) {
    /* A null path sets the times of dirfd itself; the headers declare it
     * never null, so the compiler must not see the test through. */
    const char* given = path;
    __asm__("" : "+r"(given));
    if (given == NULL ? ChangeOnFd("utimensat", dirfd) : Change("utimensat", path, -1)) {
        return -1;
    }
    return REAL(utimensat)(dirfd, path, times, flags);
}

int setxattr(const char* path, const char* name, const void* value, size_t size, int flags) {
    if (Change("setxattr", path, -1)) {
        return -1;
    }
    return REAL(setxattr)(path, name, value, size, flags);
}

int lsetxattr(const char* path, const char* name, const void* value, size_t size, int flags) {
    if (Change("lsetxattr", path, -1)) {
        return -1;
    }
    return REAL(lsetxattr)(path, name, value, size, flags);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    if (ChangeOnFd("fsetxattr", fd)) {
        return -1;
    }
    return REAL(fsetxattr)(fd, name, value, size, flags);
}

int removexattr(const char* path, const char* name) {
    if (Change("removexattr", path, -1)) {
        return -1;
    }
    return REAL(removexattr)(path, name);
}

int lremovexattr(const char* path, const char* name) {
    if (Change("lremovexattr", path, -1)) {
        return -1;
    }
    return REAL(lremovexattr)(path, name);
}

int fremovexattr(int fd, const char* name) {
    if (ChangeOnFd("fremovexattr", fd)) {
        return -1;
    }
    return REAL(fremovexattr)(fd, name);
}

/* ---- direct system calls --------------------------------------------------- */

/* Counts a syscall() whose number changes a file; the arguments are read as
 * the kernel reads them, six machine words. */
static int ChangeOnSyscall(long number, const long* a) {
    const char* path0 = (const char*)a[0];
    const char* path1 = (const char*)a[1];
    switch (number) {
#ifdef SYS_write
    case SYS_write:
#endif
#ifdef SYS_pwrite64
    case SYS_pwrite64:
#endif
#ifdef SYS_writev
    case SYS_writev:
#endif
#ifdef SYS_pwritev
    case SYS_pwritev:
#endif
#ifdef SYS_pwritev2
    case SYS_pwritev2:
#endif
#ifdef SYS_ftruncate
    case SYS_ftruncate:
#endif
#ifdef SYS_fallocate
    case SYS_fallocate:
#endif
#ifdef SYS_fsync
    case SYS_fsync:
#endif
#ifdef SYS_fdatasync
    case SYS_fdatasync:
#endif
#ifdef SYS_syncfs
    case SYS_syncfs:
#endif
#ifdef SYS_sync_file_range
    case SYS_sync_file_range:
#endif
#ifdef SYS_fchmod
    case SYS_fchmod:
#endif
#ifdef SYS_fchown
    case SYS_fchown:
#endif
#ifdef SYS_fsetxattr
    case SYS_fsetxattr:
#endif
#ifdef SYS_fremovexattr
    case SYS_fremovexattr:
#endif
        return ChangeOnFd("syscall", (int)a[0]);
#ifdef SYS_copy_file_range
    case SYS_copy_file_range:
        return ChangeOnFd("syscall copy_file_range", (int)a[2]);
#endif
#ifdef SYS_sendfile
    case SYS_sendfile:
        return ChangeOnFd("syscall sendfile", (int)a[0]);
#endif
#ifdef SYS_truncate
    case SYS_truncate:
#endif
#ifdef SYS_rename
    case SYS_rename:
#endif
#ifdef SYS_link
    case SYS_link:
#endif
#ifdef SYS_unlink
    case SYS_unlink:
#endif
#ifdef SYS_rmdir
    case SYS_rmdir:
#endif
#ifdef SYS_mkdir
    case SYS_mkdir:
#endif
#ifdef SYS_chmod
    case SYS_chmod:
#endif
#ifdef SYS_chown
    case SYS_chown:
#endif
#ifdef SYS_lchown
    case SYS_lchown:
#endif
#ifdef SYS_setxattr
    case SYS_setxattr:
#endif
#ifdef SYS_lsetxattr
    case SYS_lsetxattr:
#endif
#ifdef SYS_removexattr
    case SYS_removexattr:
#endif
#ifdef SYS_lremovexattr
    case SYS_lremovexattr:
#endif
        return Change("syscall", path0, -1);
#ifdef SYS_renameat
    case SYS_renameat:
#endif
#ifdef SYS_renameat2
    case SYS_renameat2:
#endif
#ifdef SYS_linkat
    case SYS_linkat:
#endif
#ifdef SYS_unlinkat
    case SYS_unlinkat:
#endif
#ifdef SYS_mkdirat
    case SYS_mkdirat:
#endif
#ifdef SYS_fchmodat
    case SYS_fchmodat:
#endif
#ifdef SYS_fchownat
    case SYS_fchownat:
#endif
#ifdef SYS_utimensat
    case SYS_utimensat:
#endif
        return Change("syscall", path1, -1);
#ifdef SYS_symlink
    case SYS_symlink:
        return Change("syscall symlink", path1, -1);
#endif
#ifdef SYS_symlinkat
    case SYS_symlinkat:
        return Change("syscall symlinkat", (const char*)a[2], -1);
#endif
#ifdef SYS_open
    case SYS_open:
        return ChangeOnOpen("syscall open", AT_FDCWD, path0, (int)a[1]);
#endif
#ifdef SYS_creat
    case SYS_creat:
        return ChangeOnOpen("syscall creat", AT_FDCWD, path0, O_WRONLY | O_CREAT | O_TRUNC);
#endif
#ifdef SYS_openat
    case SYS_openat:
        return ChangeOnOpen("syscall openat", (int)a[0], path1, (int)a[2]);
#endif
#ifdef SYS_openat2
    case SYS_openat2:
        /* struct open_how starts with the 64-bit flags. */
        if (a[2] != 0) {
            return ChangeOnOpen("syscall openat2", (int)a[0], path1, (int)*(const unsigned long long*)a[2]);
        }
        return 0;
#endif
    default:
        return 0;
    }
}

long syscall(long number, ...) {
    long a[6];
    va_list arguments;
    va_start(arguments, number);
    for (int i = 0; i < 6; ++i) {
        a[i] = va_arg(arguments, long);
    }
    va_end(arguments);
    if (ChangeOnSyscall(number, a)) {
        return -1;
    }
    return REAL(syscall)(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
