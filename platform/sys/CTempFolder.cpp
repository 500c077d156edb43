#include "platform/sys/CTempFolder.h"
#include "platform/sys/CTempFile.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the folder open as fd is one this run may take for its own: a folder of this user, which no
// other user may enter or change, with nothing in it.
bool IsOwnEmptyFolder(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return false;
    DIR* dir = ::fdopendir(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    bool bEmpty = dir != nullptr;
    while (const dirent* entry = bEmpty ? ::readdir(dir) : nullptr)
        bEmpty = entry->d_name[0] == '.' && (!entry->d_name[1] || (entry->d_name[1] == '.' && !entry->d_name[2]));
    if (dir)
        ::closedir(dir);
    return bEmpty;
}

// Removes everything in the folder open as fd, folders in it too, through descriptors only.
void Empty(int fd)
{
    std::vector<std::string> names;
    if (DIR* dir = ::fdopendir(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string name = entry->d_name; name != "." && name != "..")
                names.push_back(std::move(name));
        ::closedir(dir);
    }
    for (const std::string& name : names) {
        if (::unlinkat(fd, name.c_str(), 0) == 0 || errno != EISDIR)
            continue;
        const int inner = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0)
            continue;
        Empty(inner);
        ::close(inner);
        ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    }
}

// Empties the folder, then removes its name from the temporary folder when that name still holds it: a
// name that now holds something else is left as it is.
void RemoveFolder(int parent, const std::string& name, int folder)
{
    Empty(folder);
    struct stat own { };
    struct stat named { };
    if (::fstat(folder, &own) == 0 && ::fstatat(parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && SameFile(own, named))
        ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

} // namespace

CTempFolder::CTempFolder(const char* prefix)
{
    const std::string temporary = GetTempFolder().Str();
    std::string path = temporary + (prefix ? prefix : "") + "XXXXXX";
    CInterruptCleanup::CHeld held;
    m_parent = ::open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parent < 0 || !::mkdtemp(path.data())) {
        m_nError = errno;
        return;
    }
    m_name = path.substr(temporary.size());
    // A link in its place is not followed; whatever else is there is opened only to be told from the
    // folder made.
    m_folder = ::openat(m_parent, m_name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_folder < 0 || !IsOwnEmptyFolder(m_folder)) {
        m_nError = kTempFolderTaken;
        if (m_folder >= 0)
            ::close(m_folder);
        m_folder = -1;
        return;
    }
    m_strPath = CString("/proc/self/fd/" + std::to_string(m_folder));
    m_cleanup.Register([parent = m_parent, name = m_name, folder = m_folder] { RemoveFolder(parent, name, folder); });
}

CTempFolder::~CTempFolder()
{
    CInterruptCleanup::CHeld held;
    m_cleanup.Release();
    if (m_folder >= 0) {
        RemoveFolder(m_parent, m_name, m_folder);
        ::close(m_folder);
    }
    if (m_parent >= 0)
        ::close(m_parent);
}
