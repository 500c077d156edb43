#include "platform/sys/PathResolution.h"

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

// The path from the root; false when it is relative and the current folder is gone.
bool MakeAbsolute(std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return true;
    std::vector<char> buffer(PATH_MAX);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return false;
        buffer.resize(buffer.size() * 2);
    }
    path = std::string(buffer.data()) + "/" + path;
    return true;
}

// The parts of the path, last first, so that the next to take is at the back.
void PushParts(const std::string& path, std::vector<std::string>& parts)
{
    std::vector<std::string> inOrder;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            inOrder.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    parts.insert(parts.end(), inOrder.rbegin(), inOrder.rend());
}

// Drops the last part of a path without links ("" is the root, whose ".." is itself).
void ClimbOne(std::string& folder)
{
    const size_t slash = folder.rfind('/');
    folder.erase(slash == std::string::npos ? 0 : slash);
}

// The rule the system applies to links in a shared folder: followed only when the person following it
// or the folder's owner made it. A link in a folder that cannot be looked at is not followed: whether
// the folder is shared cannot be told.
bool MayFollow(const std::string& folder, const struct stat& link)
{
    struct stat st { };
    if (::stat(folder.empty() ? "/" : folder.c_str(), &st) != 0)
        return false;
    const bool bShared = (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH);
    return !bShared || link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

} // namespace

CString NormalPath(const CString& path)
{
    std::string absolute = path.Str();
    if (!MakeAbsolute(absolute))
        return path;
    std::vector<std::string> parts;
    PushParts(absolute, parts);
    std::string normal;
    for (; !parts.empty(); parts.pop_back()) {
        const std::string& part = parts.back();
        if (part == "..")
            ClimbOne(normal);
        else if (part != ".")
            normal += "/" + part;
    }
    return CString(normal.empty() ? "/" : normal);
}

int FollowLinks(const CString& path, CString& resolved)
{
    std::string absolute = path.Str();
    if (!MakeAbsolute(absolute))
        return errno;
    std::vector<std::string> parts;
    PushParts(absolute, parts);
    std::string done; // followed so far: no links in it
    int nLinks = 0;
    while (!parts.empty()) {
        const std::string part = parts.back();
        parts.pop_back();
        if (part == ".")
            continue;
        if (part == "..") {
            ClimbOne(done);
            continue;
        }
        const std::string next = done + "/" + part;
        struct stat st { };
        if (::lstat(next.c_str(), &st) != 0) {
            // What follows is taken as it stands: the system says what is wrong with it when it is used.
            for (done = next; !parts.empty(); parts.pop_back())
                done += "/" + parts.back();
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        if (++nLinks > kMostLinks)
            return ELOOP;
        if (!MayFollow(done, st))
            return kForeignLinkInSharedFolder;
        std::vector<char> target(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(next.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        if (size_t(length) >= target.size())
            return ENAMETOOLONG; // it grew since it was looked at
        const std::string to(target.data(), size_t(length));
        if (!to.empty() && to[0] == '/')
            done.clear();
        PushParts(to, parts);
    }
    resolved = CString(done.empty() ? "/" : done);
    return 0;
}
