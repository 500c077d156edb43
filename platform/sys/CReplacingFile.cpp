#include "platform/sys/CReplacingFile.h"
#include "platform/sys/PathResolution.h"
#include "platform/sys/RegularFile.h"
#include "platform/sys/Utf8Cut.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTwinMark[] = ".kel-";
constexpr size_t kRandomLength = 6; // as mkstemp's XXXXXX
constexpr char kRandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The program's mark on its temporary files: the sticky bit, which means nothing on a regular file here
// and which no program gives one. With the name, the owner and no live run holding it, it tells a file a
// killed run left from one a person named alike (".chart.BMP.kel-backup"). Unlike an extended
// attribute, every file system that keeps permissions keeps it (NFS and tmpfs among them), and writing
// does not clear it. Where permissions are not kept, no file is taken for a stale one: a file left
// behind is better than a person's file removed. The file gets its final permissions before it is
// renamed, which takes the mark off.
constexpr mode_t kTwinMode = S_ISVTX | S_IRUSR | S_IWUSR;

bool IsMarkedAsOurs(const struct stat& st)
{
    return S_ISREG(st.st_mode) && (st.st_mode & S_ISVTX) && st.st_uid == ::geteuid() && st.st_nlink == 1;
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
        if (std::string_view(kRandomLetters).find(entry[i]) == std::string_view::npos)
            return false;
    return true;
}

bool SameFile(int fd, const std::string& path)
{
    struct stat byDescriptor { }, byPath { };
    return ::fstat(fd, &byDescriptor) == 0 && ::lstat(path.c_str(), &byPath) == 0
        && byDescriptor.st_dev == byPath.st_dev && byDescriptor.st_ino == byPath.st_ino;
}

// An exclusive lock through a descriptor open for writing: NFS, which locks byte ranges, grants one on
// no other.
int LockFile(int fd, int nOperation)
{
    int result;
    while ((result = ::flock(fd, nOperation)) != 0 && errno == EINTR) { }
    return result;
}

// Removes the temporary files of this target that a run killed while writing left behind.
void RemoveStaleTwins(const std::string& folder, const std::string& prefix)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string path = folder + "/" + name;
        struct stat st { };
        if (!IsTwinName(name, prefix) || ::lstat(path.c_str(), &st) != 0 || !IsMarkedAsOurs(st))
            continue;
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::fstat(fd, &st) == 0 && IsMarkedAsOurs(st) && LockFile(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// Makes a new temporary file of the pattern, marked, open for reading and writing; -1 with errno set
// when none could be made.
int CreateTwin(const std::string& prefixPath, std::string& path)
{
    for (int nTry = 0; nTry < 100; ++nTry) {
        unsigned char random[kRandomLength];
        if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            return -1;
        path = prefixPath;
        for (unsigned char c : random)
            path += kRandomLetters[c % (sizeof kRandomLetters - 1)];
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kTwinMode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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

} // namespace

CReplacingFile::CReplacingFile(const CString& target)
{
    if ((m_nError = FollowLinks(target, m_strTarget)) != 0)
        return;
    const std::string resolved = m_strTarget.Str();
    const size_t slash = resolved.rfind('/');
    const std::string folder = slash == 0 ? "/" : resolved.substr(0, slash);
    const std::string name = resolved.substr(slash + 1);
    // Said before the temporary file, whose name is cut to fit, could hide it.
    if (name.size() > NAME_MAX || resolved.size() >= PATH_MAX) {
        m_nError = ENAMETOOLONG;
        return;
    }
    if ((m_nError = CheckReplaceable(resolved.c_str())) != 0)
        return;
    const std::string prefix = TwinPrefix(name);
    RemoveStaleTwins(folder, prefix);
    MakeTemporary(folder == "/" ? "" : folder, prefix);
}

void CReplacingFile::MakeTemporary(const std::string& folder, const std::string& prefix)
{
    // Locked before anyone can take it for a stale one; should a cleaner have removed it in the instant
    // between, another is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        CInterruptCleanup::CHeld held;
        std::string path;
        const int fd = CreateTwin(folder + "/" + prefix, path);
        if (fd < 0) {
            m_nError = errno;
            return;
        }
        if (LockFile(fd, LOCK_EX) != 0) {
            // Not left behind: no run could tell it from a stale one that a live run holds.
            m_nError = errno;
            if (SameFile(fd, path))
                ::unlink(path.c_str());
            ::close(fd);
            return;
        }
        if (!SameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        m_nLocked = fd;
        m_strTemporary = CString(path);
        m_cleanup.Register(path.c_str());
        return;
    }
    m_nError = EAGAIN;
}

CString CReplacingFile::TemporaryPattern(const CString& target)
{
    const std::string path = target.Str();
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return CString(folder + TwinPrefix(path.substr(folder.size())) + std::string(kRandomLength, 'X'));
}

CReplacingFile::~CReplacingFile() { Discard(); }

void CReplacingFile::Unlock()
{
    if (m_nLocked >= 0)
        ::close(m_nLocked);
    m_nLocked = -1;
}

void CReplacingFile::Discard()
{
    {
        CInterruptCleanup::CHeld held;
        m_cleanup.Release();
        if (!m_strTemporary.IsEmpty())
            ::unlink(m_strTemporary.GetString());
        m_strTemporary.Empty();
    }
    Unlock();
}

BOOL CReplacingFile::Prepare()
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
    const bool bSynced = ::fsync(fd) == 0;
    m_nError = bSynced ? 0 : errno;
    ::close(fd);
    m_bPrepared = bSynced;
    return m_bPrepared;
}

void CReplacingFile::TakeTargetsPermissions()
{
    // The mark goes with the target's permissions at the last moment: a run killed while its files
    // were synced leaves them marked, for the next run to remove.
    const int fd = ::open(m_strTemporary.GetString(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    GivePermissions(fd, m_strTarget);
    struct stat st { };
    // Without the mark it is no longer taken for a stale file, so the lock goes before the renaming:
    // letting a file open for writing go after it would be a write to the target for whoever watches it.
    if (::fstat(fd, &st) == 0 && !(st.st_mode & S_ISVTX))
        Unlock();
    ::close(fd);
}

BOOL CReplacingFile::Place()
{
    if (!m_bPrepared)
        return FALSE;
    // Given up and renamed as one step: an interruption never removes the new target, nor leaves the
    // temporary file behind.
    {
        CInterruptCleanup::CHeld held;
        TakeTargetsPermissions();
        m_cleanup.Release();
        if (::rename(m_strTemporary.GetString(), m_strTarget.GetString()) != 0) {
            m_nError = errno;
            m_cleanup.Register(m_strTemporary.GetString());
            return FALSE;
        }
        m_strTemporary.Empty();
    }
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
