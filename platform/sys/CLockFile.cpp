#include "platform/sys/CLockFile.h"
#include "platform/sys/RegularFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool SameFile(int fd, const char* path)
{
    struct stat byDescriptor { }, byPath { };
    return ::fstat(fd, &byDescriptor) == 0 && ::lstat(path, &byPath) == 0 && byDescriptor.st_dev == byPath.st_dev
        && byDescriptor.st_ino == byPath.st_ino;
}

} // namespace

CLockFile::CLockFile(const CString& path, int nWaitMilliseconds)
    : m_strPath(path + ".lock")
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(nWaitMilliseconds);
    while (!TryOnce() && m_nError == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

CLockFile::~CLockFile()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no run can lock the file just before it goes.
    m_cleanup.Release();
    ::unlink(m_strPath.GetString());
    ::close(m_fd);
}

bool CLockFile::TryOnce()
{
    const char* path = m_strPath.GetString();
    // Looked at before it is opened: opening a device may do what the device does when opened.
    struct stat st { };
    if (::lstat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        m_nError = S_ISDIR(st.st_mode) ? EISDIR : S_ISLNK(st.st_mode) ? ELOOP : kNotARegularFile;
        return false;
    }
    CInterruptCleanup::CHeld held;
    const int fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_nError = errno;
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_nError = kNotARegularFile;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_nError = errno;
    } else if (!SameFile(fd, path)) {
        // The run that held it removed it meanwhile: the lock is on a file no longer there.
        m_nError = EWOULDBLOCK;
    } else {
        m_fd = fd;
        m_nError = 0;
        m_cleanup.Register(path);
        return true;
    }
    ::close(fd);
    return false;
}
