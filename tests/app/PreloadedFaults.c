// Put in front of the program (LD_PRELOAD) by the tests that run it, for what the test machine lacks: file
// systems that behave otherwise, and a host that set a signal handler before the program started. Each is
// asked for by an environment variable:
//   KEL_FAULT_NFS_LOCKS=1  flock as NFS carries it out, as a lock of byte ranges: an exclusive lock
//                          through a descriptor not open for writing is refused with EBADF.
//   KEL_FAULT_NO_LOCKS=1   no lock is ever granted (ENOLCK), as where the lock service is down.
//   KEL_FAULT_SYNC=text    fsync of a file whose path holds the text fails with ENOSPC, as a full disk
//                          answers when the data is written out at last.
//   KEL_FAULT_SYNC_QUOTA=1 that fsync fails with EDQUOT instead, as NFS answers for a user whose quota
//                          is used up.
//   KEL_HOLD_SYNC=text     fsync of a file whose path holds the text waits while the file KEL_HOLD_GATE
//                          names is there (two minutes at most), as a slow disk keeps a run: a test
//                          interrupts the run there, however busy the machine is. When KEL_HOLD_SEEN names
//                          a file, it is made as the wait begins, so that a test knows the run is there.
//   KEL_HOLD_RENAME=text   a renaming (rename, renameat, renameat2) of a path that holds the text waits
//                          there as an fsync does for KEL_HOLD_SYNC (KEL_HOLD_GATE, KEL_HOLD_SEEN), between
//                          the run's last look at the name and its renaming, however busy the machine is.
//   KEL_FAULT_STAT=path    stat of exactly that path fails with EACCES, as for a folder that cannot be
//                          looked at.
//   KEL_LOG_OPENS=file     every open of a path whose last name holds ".kel-" (an output's hidden file) is
//                          added to the file as a line: "open <flags in hex> <path>", or for a stream
//                          "fopen <mode> <path>".
//   KEL_HOST_HANDLER=n     signal n has a handler, as a profiler sets one: it says "handled by the host"
//                          on standard error and ends the program with code 42.
//   KEL_HOLD_FOLDER=text   mkdtemp of a name that holds the text makes the folder, then waits as
//                          KEL_HOLD_SYNC does: a test puts something in the new folder's place.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int flock(int fd, int operation)
{
    static int (*next)(int, int);
    if (!next)
        next = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
    if (getenv("KEL_FAULT_NO_LOCKS")) {
        errno = ENOLCK;
        return -1;
    }
    if (getenv("KEL_FAULT_NFS_LOCKS") && (operation & LOCK_EX) && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return next(fd, operation);
}

// Whether the path of the file open as fd holds the text of the variable.
static int PathHolds(int fd, const char* variable)
{
    const char* text = getenv(variable);
    if (!text || !*text)
        return 0;
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    return strstr(path, text) != NULL;
}

// Waits while the file KEL_HOLD_GATE names is there (two minutes at most), having made the file
// KEL_HOLD_SEEN names.
static void HoldAtGate(void)
{
    const char* gate = getenv("KEL_HOLD_GATE");
    if (!gate || !*gate)
        return;
    const char* seen = getenv("KEL_HOLD_SEEN");
    if (seen && *seen)
        close(open(seen, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    for (int n = 0; n < 12000 && access(gate, F_OK) == 0; ++n)
        usleep(10000);
}

int fsync(int fd)
{
    static int (*next)(int);
    if (!next)
        next = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (PathHolds(fd, "KEL_HOLD_SYNC"))
        HoldAtGate();
    if (PathHolds(fd, "KEL_FAULT_SYNC")) {
        errno = getenv("KEL_FAULT_SYNC_QUOTA") ? EDQUOT : ENOSPC;
        return -1;
    }
    return next(fd);
}

static void HoldRenaming(const char* path)
{
    const char* text = getenv("KEL_HOLD_RENAME");
    if (text && *text && path && strstr(path, text))
        HoldAtGate();
}

int rename(const char* from, const char* to)
{
    static int (*next)(const char*, const char*);
    if (!next)
        next = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    HoldRenaming(from);
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static int (*next)(int, const char*, int, const char*);
    if (!next)
        next = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    HoldRenaming(from);
    return next(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    static int (*next)(int, const char*, int, const char*, unsigned int);
    if (!next)
        next = (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    HoldRenaming(from);
    return next(fromFolder, from, toFolder, to, flags);
}

static int StatFails(const char* path)
{
    const char* failing = getenv("KEL_FAULT_STAT");
    if (!failing || !*failing || !path || strcmp(path, failing) != 0)
        return 0;
    errno = EACCES;
    return 1;
}

int stat(const char* path, struct stat* st)
{
    static int (*next)(const char*, struct stat*);
    if (!next)
        next = (int (*)(const char*, struct stat*))dlsym(RTLD_NEXT, "stat");
    return StatFails(path) ? -1 : next(path, st);
}

int stat64(const char* path, struct stat64* st)
{
    static int (*next)(const char*, struct stat64*);
    if (!next)
        next = (int (*)(const char*, struct stat64*))dlsym(RTLD_NEXT, "stat64");
    return StatFails(path) ? -1 : next(path, st);
}

// Adds the line to the log of opens when the path is that of a hidden file.
static void LogOpen(const char* path, const char* how)
{
    const char* log = getenv("KEL_LOG_OPENS");
    if (!log || !*log || !path)
        return;
    const char* name = strrchr(path, '/');
    if (!strstr(name ? name + 1 : path, ".kel-"))
        return;
    static int (*next)(const char*, int, ...);
    if (!next)
        next = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    char line[4200];
    const int length = snprintf(line, sizeof line, "%s %s\n", how, path);
    const int fd = next(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    (void)!write(fd, line, length < (int)sizeof line ? (size_t)length : sizeof line - 1);
    close(fd);
}

static void LogFlags(const char* path, int flags)
{
    char how[32];
    snprintf(how, sizeof how, "open %x", (unsigned)flags);
    LogOpen(path, how);
}

static mode_t ModeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(arguments, int) : 0;
}

#define KEL_LOGGED_OPEN(function)                                                                                      \
    int function(const char* path, int flags, ...)                                                                     \
    {                                                                                                                  \
        static int (*next)(const char*, int, ...);                                                                     \
        if (!next)                                                                                                     \
            next = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #function);                                        \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = ModeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        LogFlags(path, flags);                                                                                         \
        return next(path, flags, mode);                                                                                \
    }
KEL_LOGGED_OPEN(open)
KEL_LOGGED_OPEN(open64)

#define KEL_LOGGED_OPENAT(function)                                                                                    \
    int function(int folder, const char* path, int flags, ...)                                                         \
    {                                                                                                                  \
        static int (*next)(int, const char*, int, ...);                                                                \
        if (!next)                                                                                                     \
            next = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, #function);                                   \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = ModeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        LogFlags(path, flags);                                                                                         \
        return next(folder, path, flags, mode);                                                                        \
    }
KEL_LOGGED_OPENAT(openat)
KEL_LOGGED_OPENAT(openat64)

#define KEL_LOGGED_FOPEN(function)                                                                                     \
    FILE* function(const char* path, const char* mode)                                                                 \
    {                                                                                                                  \
        static FILE* (*next)(const char*, const char*);                                                                \
        if (!next)                                                                                                     \
            next = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, #function);                                 \
        char how[32];                                                                                                  \
        snprintf(how, sizeof how, "fopen %s", mode ? mode : "");                                                       \
        LogOpen(path, how);                                                                                            \
        return next(path, mode);                                                                                       \
    }
KEL_LOGGED_FOPEN(fopen)
KEL_LOGGED_FOPEN(fopen64)

static void HostHandler(int signal)
{
    (void)signal;
    static const char said[] = "handled by the host\n";
    (void)!write(STDERR_FILENO, said, sizeof said - 1);
    _exit(42);
}

__attribute__((constructor)) static void SetHostHandler(void)
{
    const char* number = getenv("KEL_HOST_HANDLER");
    if (number && *number)
        signal(atoi(number), HostHandler);
}

char* mkdtemp(char* pattern)
{
    static char* (*next)(char*);
    if (!next)
        next = (char* (*)(char*))dlsym(RTLD_NEXT, "mkdtemp");
    char* made = next(pattern);
    const char* text = getenv("KEL_HOLD_FOLDER");
    if (made && text && *text && strstr(made, text))
        HoldAtGate();
    return made;
}
