/*
 * Opens, checks, reads and writes files by descriptor, and reports failures as errno numbers,
 * which ReadErrorText turns into sentences. ReadRegularFile opens through OpenRegularFile and so
 * refuses folders, pipes and devices as it does. OpenRegularFile tests the type on the open
 * descriptor, so the file tested is the file used; CheckReplaceable opens nothing and goes by the
 * path.
 */
#include "platform/sys/RegularFile.h"
#include "platform/sys/CRunInputs.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const char* path, int flags)
{
    // O_NONBLOCK keeps the opening of a pipe without a writer from waiting. It is cleared below
    // once the file is known to be regular.
    const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st { };
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0) {
        CRunInputs::Note(st, path);
        return fd;
    }
    ::close(fd);
    // Set after the close, which may change errno itself.
    errno = error;
    return -1;
}

int CheckReplaceable(const char* path)
{
    struct stat st { };
    if (::stat(path, &st) != 0)
        return 0;
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile;
    // A file on a read-only file system is not write-protected: nothing there can be written.
    const bool bWritable = ::access(path, W_OK) == 0;
    if (!bWritable && errno == EROFS)
        return EROFS;
    // A file without any write permission is write-protected, also for a user whom the system would let
    // replace it.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !bWritable)
        return EACCES;
    return 0;
}

int ReadRegularFile(const char* path, size_t maxSize, std::string& bytes)
{
    bytes.clear();
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return errno;
    struct stat st { };
    int error = ::fstat(fd, &st) != 0 ? errno : (uint64_t(st.st_size) > maxSize ? EFBIG : 0);
    char chunk[65536];
    // Up to one chunk beyond maxSize may be appended before the check ends the loop. Any error
    // clears the bytes, so the caller gets the whole file or nothing.
    while (error == 0) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        bytes.append(chunk, size_t(n));
        if (bytes.size() > maxSize)
            error = EFBIG;
    }
    ::close(fd);
    if (error != 0)
        bytes.clear();
    return error;
}

int WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes no bytes and reports no error would be repeated for ever, so it
        // counts as EIO.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += size_t(n);
    }
    return 0;
}

FILE* OpenStream(int fd, const char* mode)
{
    // Closing the stream closes only this copy, but both descriptors share one file position: what
    // the stream writes moves the original's position too.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return nullptr;
    FILE* stream = ::fdopen(copy, mode);
    if (!stream) {
        const int error = errno;
        ::close(copy);
        // The caller reads errno for why fdopen failed, so the close must not replace it.
        errno = error;
    }
    return stream;
}

CString ReadErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return "It does not exist.";
    case ENOTDIR:
        return "A part of its path is a file, not a folder.";
    case EISDIR:
        return "It is a folder.";
    case kNotARegularFile:
        return "It is not a file but a pipe, a device or a socket.";
    case EACCES:
    case EPERM:
        return "It may not be read.";
    default:
        return CString(std::strerror(error)) + ".";
    }
}
