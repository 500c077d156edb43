#include "platform/sys/CReplacingFile.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A symbolic link is followed, so that the link stays and its target gets the new contents.
CString ResolveTarget(const CString& path)
{
    QFileInfo info(QString::fromUtf8(path.GetString()));
    QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
    if (target.isEmpty())
        target = info.absoluteFilePath();
    return CString(target.toUtf8().constData());
}

// The new file gets the old file's permissions, or those of a newly created file.
void GivePermissions(int fd, const CString& target)
{
    struct stat old { };
    mode_t mode;
    if (::stat(target.GetString(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
}

} // namespace

CReplacingFile::CReplacingFile(const CString& target)
    : m_strTarget(ResolveTarget(target))
{
    QFileInfo info(QString::fromUtf8(m_strTarget.GetString()));
    if (info.isDir()) {
        m_nError = EISDIR;
        return;
    }
    std::string pattern = (info.absolutePath() + "/." + info.fileName() + ".XXXXXX").toStdString();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        m_nError = errno;
        return;
    }
    ::close(fd);
    m_strTemporary = CString(pattern);
}

CReplacingFile::~CReplacingFile()
{
    if (!m_strTemporary.IsEmpty())
        ::unlink(m_strTemporary.GetString());
}

BOOL CReplacingFile::Commit()
{
    if (m_strTemporary.IsEmpty())
        return FALSE;
    int fd = ::open(m_strTemporary.GetString(), O_RDONLY);
    if (fd < 0) {
        m_nError = errno;
        return FALSE;
    }
    GivePermissions(fd, m_strTarget);
    bool synced = ::fsync(fd) == 0;
    if (!synced)
        m_nError = errno;
    ::close(fd);
    if (!synced)
        return FALSE;
    if (::rename(m_strTemporary.GetString(), m_strTarget.GetString()) != 0) {
        m_nError = errno;
        return FALSE;
    }
    m_strTemporary.Empty();
    return TRUE;
}

BOOL CReplacingFile::Write(const CString& target, const std::function<BOOL(const CString& path)>& writer)
{
    CReplacingFile file(target);
    if (!file.IsValid())
        return FALSE;
    BOOL written = FALSE;
    try {
        written = writer(file.GetTemporaryPath());
    } catch (...) {
        written = FALSE;
    }
    return written && file.Commit();
}
