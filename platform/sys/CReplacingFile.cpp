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

// Whether the name in the folder holds the file open as the descriptor: that file itself, not a link
// to it nor anything put in its place.
bool HoldsFile(int folder, const std::string& name, int fd)
{
    struct stat byDescriptor { }, byName { };
    return ::fstat(fd, &byDescriptor) == 0 && ::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0
        && byDescriptor.st_dev == byName.st_dev && byDescriptor.st_ino == byName.st_ino;
}

// An exclusive lock through a descriptor open for writing: NFS, which locks byte ranges, grants one on
// no other.
int LockFile(int fd, int nOperation)
{
    int result;
    while ((result = ::flock(fd, nOperation)) != 0 && errno == EINTR) { }
    return result;
}

// Removes the temporary files of this target that a run killed while writing left behind. A folder
// that cannot be listed keeps them.
void RemoveStaleTwins(int folder, const std::string& prefix)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st { };
        if (!IsTwinName(name, prefix) || ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || !IsMarkedAsOurs(st))
            continue;
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::fstat(fd, &st) == 0 && IsMarkedAsOurs(st) && LockFile(fd, LOCK_EX | LOCK_NB) == 0
            && HoldsFile(folder, name, fd))
            ::unlinkat(folder, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Makes a new temporary file of the pattern in the folder, marked, open for reading and writing, its
// name in name; -1 with errno set when none could be made.
int CreateTwin(int folder, const std::string& prefix, std::string& name)
{
    for (int nTry = 0; nTry < 100; ++nTry) {
        unsigned char random[kRandomLength];
        if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            return -1;
        name = prefix;
        for (unsigned char c : random)
            name += kRandomLetters[c % (sizeof kRandomLetters - 1)];
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kTwinMode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The new file gets the old file's permissions and owner, or the permissions of a newly created file.
// The old file is the target's name itself, whose links were followed when it was named: a link put in
// its place since is replaced, and what it leads to lends nothing.
void GivePermissions(int fd, int folder, const std::string& target)
{
    struct stat old { };
    if (::fstatat(folder, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode)) {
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

// A reference to the file open as the descriptor that is open for neither reading nor writing, taken
// through the descriptor (the system's entry for it, which names the file itself, not a path); -1 where
// the system offers none.
int ReferenceWithoutWriting(int fd)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::open(self.c_str(), O_PATH | O_CLOEXEC);
}

} // namespace

CReplacingFile::CReplacingFile(const CString& target)
{
    if ((m_nError = FollowLinks(target, m_strTarget)) != 0)
        return;
    const std::string resolved = m_strTarget.Str();
    const size_t slash = resolved.rfind('/');
    const std::string folder = slash == 0 ? "/" : resolved.substr(0, slash);
    m_strTargetName = resolved.substr(slash + 1);
    // Said before the temporary file, whose name is cut to fit, could hide it.
    if (m_strTargetName.size() > NAME_MAX || resolved.size() >= PATH_MAX) {
        m_nError = ENAMETOOLONG;
        return;
    }
    if ((m_nError = CheckReplaceable(resolved.c_str())) != 0)
        return;
    if ((m_nFolder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) < 0) {
        m_nError = errno;
        return;
    }
    const std::string prefix = TwinPrefix(m_strTargetName);
    RemoveStaleTwins(m_nFolder, prefix);
    MakeTemporary(prefix);
}

void CReplacingFile::MakeTemporary(const std::string& prefix)
{
    // Locked before anyone can take it for a stale one; should a cleaner have removed it in the instant
    // between, another is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        CInterruptCleanup::CHeld held;
        std::string name;
        const int fd = CreateTwin(m_nFolder, prefix, name);
        if (fd < 0) {
            m_nError = errno;
            return;
        }
        if (LockFile(fd, LOCK_EX) != 0) {
            // Not left behind: no run could tell it from a stale one that a live run holds.
            m_nError = errno;
            if (HoldsFile(m_nFolder, name, fd))
                ::unlinkat(m_nFolder, name.c_str(), 0);
            ::close(fd);
            return;
        }
        if (!HoldsFile(m_nFolder, name, fd)) {
            ::close(fd);
            continue;
        }
        m_nFile = fd;
        m_strName = name;
        m_cleanup.Register(TemporaryPath().c_str());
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

std::string CReplacingFile::TemporaryPath() const
{
    const std::string target = m_strTarget.Str();
    return target.substr(0, target.rfind('/') + 1) + m_strName;
}

void CReplacingFile::Discard()
{
    {
        CInterruptCleanup::CHeld held;
        m_cleanup.Release();
        // Only the file written: whatever has taken its name is left as it is.
        if (!m_strName.empty() && HoldsFile(m_nFolder, m_strName, Held()))
            ::unlinkat(m_nFolder, m_strName.c_str(), 0);
        m_strName.clear();
    }
    for (int* fd : { &m_nFile, &m_nReference, &m_nFolder }) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

BOOL CReplacingFile::Prepare()
{
    if (m_strName.empty())
        return FALSE;
    // Checked again: what has taken the target's place since is not replaced either.
    if ((m_nError = CheckReplaceable(m_strTarget.GetString())) != 0)
        return FALSE;
    const bool bSynced = ::fsync(m_nFile) == 0;
    m_nError = bSynced ? 0 : errno;
    m_bPrepared = bSynced;
    return m_bPrepared;
}

void CReplacingFile::TakeTargetsPermissions()
{
    // The mark goes with the target's permissions at the last moment: a run killed while its files
    // were synced leaves them marked, for the next run to remove.
    GivePermissions(m_nFile, m_nFolder, m_strTargetName);
    struct stat st { };
    if (::fstat(m_nFile, &st) != 0 || (st.st_mode & S_ISVTX))
        return;
    // Without the mark it is no longer taken for a stale file, so the lock goes before the renaming:
    // letting a file open for writing go after it would be a write to the target for whoever watches it.
    // A reference open for nothing holds the file instead, so that no other file can get its inode
    // before the renaming; without one, the writing descriptor holds it until then.
    if ((m_nReference = ReferenceWithoutWriting(m_nFile)) >= 0) {
        ::close(m_nFile);
        m_nFile = -1;
    }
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
        // Only the file written is put in place: a link, a pipe or another file that has taken its name
        // is not renamed over the target, nor removed.
        if (!HoldsFile(m_nFolder, m_strName, Held())) {
            m_nError = kTemporaryFileReplaced;
            return FALSE;
        }
        if (::renameat(m_nFolder, m_strName.c_str(), m_nFolder, m_strTargetName.c_str()) != 0) {
            m_nError = errno;
            m_cleanup.Register(TemporaryPath().c_str());
            return FALSE;
        }
        // No renaming takes only the file a name held a moment ago: whoever may write to the folder can
        // swap the hidden name between the check and the renaming, and the target then got what they put
        // there. Seen only now, it is told; what is there is theirs and stays.
        if (!HoldsFile(m_nFolder, m_strTargetName, Held())) {
            m_nError = kSwappedAtRenaming;
            return FALSE;
        }
        m_strName.clear();
    }
    Discard();
    return TRUE;
}

BOOL CReplacingFile::Write(const CString& target, const std::function<BOOL(int fd)>& writer)
{
    CReplacingFile file(target);
    if (!file.IsValid())
        return FALSE;
    BOOL written = FALSE;
    try {
        written = writer(file.GetDescriptor());
    } catch (...) {
        written = FALSE;
    }
    return written && file.Commit();
}
