#include "platform/sys/CReplacingFile.h"
#include "platform/sys/RegularFile.h"
#include "platform/sys/Utf8Cut.h"

#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTwinMark[] = ".kel-";
constexpr size_t kRandomLength = 6; // mkstemp's XXXXXX

// A symbolic link is followed, so that the link stays and its target gets the new contents.
CString ResolveTarget(const CString& path)
{
    QFileInfo info(QString::fromUtf8(path.GetString()));
    QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
    if (target.isEmpty())
        target = info.absoluteFilePath();
    return CString(target.toUtf8().constData());
}

// The hidden name of the target's temporary files up to the random part: ".<name>.kel-". A long name is
// cut so that the whole stays within the system's limit of a file name.
std::string TwinPrefix(const std::string& name)
{
    const size_t room = NAME_MAX - 1 - (sizeof kTwinMark - 1) - kRandomLength;
    return "." + name.substr(0, Utf8CutLength(name.data(), name.size(), room)) + kTwinMark;
}

bool IsTwinName(const std::string& entry, const std::string& prefix)
{
    if (entry.size() != prefix.size() + kRandomLength || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// Removes the temporary files of this target that a run killed while writing left behind: of this
// user's, those no live run holds locked.
void RemoveStaleTwins(const std::string& folder, const std::string& prefix)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTwinName(name, prefix))
            continue;
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st { };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// The new file gets the old file's permissions and owner, or the permissions of a newly created file.
void GivePermissions(int fd, const CString& target)
{
    struct stat old { };
    if (::stat(target.GetString(), &old) != 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    ::fchmod(fd, old.st_mode & 07777);
    // A superuser editing someone else's file leaves it theirs; anyone else cannot and need not.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
        (void)!::fchown(fd, old.st_uid, old.st_gid);
}

bool SameFile(int fd, const std::string& path)
{
    struct stat byDescriptor { }, byPath { };
    return ::fstat(fd, &byDescriptor) == 0 && ::lstat(path.c_str(), &byPath) == 0
        && byDescriptor.st_dev == byPath.st_dev && byDescriptor.st_ino == byPath.st_ino;
}

} // namespace

CReplacingFile::CReplacingFile(const CString& target)
    : m_strTarget(ResolveTarget(target))
{
    QFileInfo info(QString::fromUtf8(m_strTarget.GetString()));
    const std::string folder = info.absolutePath().toStdString();
    const std::string name = info.fileName().toStdString();
    // Said before the temporary file, whose name is cut to fit, could hide it.
    if (name.size() > NAME_MAX || size_t(m_strTarget.GetLength()) >= PATH_MAX) {
        m_nError = ENAMETOOLONG;
        return;
    }
    if ((m_nError = CheckReplaceable(m_strTarget.GetString())) != 0)
        return;
    const std::string prefix = TwinPrefix(name);
    RemoveStaleTwins(folder, prefix);
    // Locked before anyone can take it for a stale one; should a cleaner have removed it in the instant
    // between, another is made.
    for (int attempt = 0; attempt < 3 && m_strTemporary.IsEmpty(); ++attempt) {
        CInterruptCleanup::CHeld held;
        std::string pattern = folder + "/" + prefix + "XXXXXX";
        const int created = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (created < 0) {
            m_nError = errno;
            return;
        }
        // The lock is held through a descriptor that only reads: letting it go after the renaming is
        // no write to the target for whoever watches it.
        const int fd = ::open(pattern.c_str(), O_RDONLY | O_CLOEXEC);
        ::close(created);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && SameFile(fd, pattern)) {
            m_nLocked = fd;
            m_strTemporary = CString(pattern);
            m_cleanup.Register(pattern.c_str());
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    if (m_strTemporary.IsEmpty())
        m_nError = EAGAIN;
}

CReplacingFile::~CReplacingFile() { Discard(); }

void CReplacingFile::Discard()
{
    m_cleanup.Release();
    if (!m_strTemporary.IsEmpty())
        ::unlink(m_strTemporary.GetString());
    m_strTemporary.Empty();
    if (m_nLocked >= 0)
        ::close(m_nLocked);
    m_nLocked = -1;
}

BOOL CReplacingFile::Commit()
{
    if (m_strTemporary.IsEmpty())
        return FALSE;
    // Checked again: what has taken the target's place since is not replaced either.
    if ((m_nError = CheckReplaceable(m_strTarget.GetString())) != 0)
        return FALSE;
    // By its name: a writer may have put a new file in the temporary file's place.
    const int fd = ::open(m_strTemporary.GetString(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_nError = errno;
        return FALSE;
    }
    GivePermissions(fd, m_strTarget);
    const bool bSynced = ::fsync(fd) == 0;
    m_nError = bSynced ? 0 : errno;
    ::close(fd);
    if (!bSynced)
        return FALSE;
    // Given up before the renaming, with the signals held: an interruption never removes the new
    // target, nor leaves the temporary file behind.
    {
        CInterruptCleanup::CHeld held;
        m_cleanup.Release();
        if (::rename(m_strTemporary.GetString(), m_strTarget.GetString()) != 0) {
            m_nError = errno;
            m_cleanup.Register(m_strTemporary.GetString());
            return FALSE;
        }
    }
    m_strTemporary.Empty();
    Discard();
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
