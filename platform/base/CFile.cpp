/*
 * Wraps one POSIX descriptor, which the object owns from a successful open until Close, Abort or
 * the destructor. The shared state is m_hFile: hFileNull means closed, and then reads, writes,
 * seeks and length calls throw EBADF while Close, Abort and Flush do nothing. On an open file,
 * ThrowOsError turns errno into a CFileException carrying the path saved by Open; seek failures
 * skip that mapping and report badSeek.
 */
#include "platform/base/CFile.h"
#include "platform/sys/RegularFile.h"
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CFile::CFile(int hFile)
{
    // The copy shares its file offset with the caller's descriptor, so reading or seeking through
    // one moves the other.
    const int copy = ::fcntl(hFile, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        ThrowOsError(errno);
    m_hFile = copy;
}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // A file already open is closed first, so a failed Open leaves the object closed, not on the
    // old file.
    Abort();
    CString path = lpszFileName ? lpszFileName : "";
    std::error_code ec;
    // The absolute path serves error reports and GetFilePath. The open below uses the name as
    // given: lexical normalising drops ".." without looking at symbolic links and could lead to
    // another file.
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path.Str()), ec);
    if (!ec)
        path = absolute.lexically_normal().string();

    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (nOpenFlags & modeCreate)
        flags |= (nOpenFlags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);

    // A file opened only to be read is a document: a pipe or a device would block the reader or never
    // end, so only a regular file opens.
    const bool bReadOnly = (nOpenFlags & 3) == modeRead && !(nOpenFlags & modeCreate);
    int fd = -1;
    if (lpszFileName && *lpszFileName)
        fd = bReadOnly ? OpenRegularFile(lpszFileName, flags) : ::open(lpszFileName, flags, 0666);
    // Saved before fstat or close can overwrite errno. A null or empty name is never opened and
    // counts as ENOENT.
    int error = (lpszFileName && *lpszFileName) ? errno : ENOENT;
    if (fd >= 0) {
        // A folder opens on Linux but is not a file.
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = -1;
            error = EISDIR;
        }
    }
    if (fd < 0) {
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(error);
            pError->m_lOsError = error;
            pError->m_strFileName = path;
        }
        return FALSE;
    }
    m_hFile = fd;
    m_strFileName = path;
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    // The handle is cleared before close, so a throw here cannot make the destructor close the
    // same number again after it was reused. Linux has released the descriptor even when close
    // reports EINTR, hence no retry.
    int fd = m_hFile;
    m_hFile = hFileNull;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
}

void CFile::ThrowOsError(int error) const
{
    throw CFileException(CFileException::OsErrorToException(error), m_strFileName, error);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (m_hFile == hFileNull)
        ThrowOsError(EBADF);
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    // A pipe may deliver less than asked: for 100 bytes, 60 and then 40 take two turns. Only the
    // end of the file gives a short count.
    while (done < nCount) {
        ssize_t n = ::read(m_hFile, out + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_hFile == hFileNull)
        ThrowOsError(EBADF);
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::write(m_hFile, in + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        // Without this, a write that accepts nothing would repeat forever.
        if (n == 0)
            ThrowOsError(ENOSPC);
        done += UINT(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_hFile == hFileNull)
        ThrowOsError(EBADF);
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_hFile, off_t(lOff), whence);
    if (pos < 0)
        throw CFileException(CFileException::badSeek, m_strFileName, errno);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_hFile == hFileNull)
        ThrowOsError(EBADF);
    off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        throw CFileException(CFileException::badSeek, m_strFileName, errno);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const
{
    if (m_hFile == hFileNull)
        ThrowOsError(EBADF);
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
        ThrowOsError(errno);
    // A pipe or a device has no length to trust.
    if (!S_ISREG(st.st_mode))
        throw CFileException(CFileException::badSeek, m_strFileName, ESPIPE);
    return ULONGLONG(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    if (m_hFile == hFileNull)
        ThrowOsError(EBADF);
    if (::ftruncate(m_hFile, off_t(dwNewLen)) != 0)
        ThrowOsError(errno);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // EINVAL and EROFS mean the descriptor does not support syncing, which is not treated as a
    // failure.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowOsError(errno);
}

CString CFile::GetFileName() const
{
    // For "/tmp/a.txt" slash is 4 and Mid(5) gives "a.txt"; a name without a slash is returned
    // whole.
    int slash = m_strFileName.ReverseFind('/');
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}
