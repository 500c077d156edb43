/*
 * Turns an error number into a sentence for the person by looking at the path again after the
 * failure. FileWriteError picks the text by number; where one number has several causes,
 * FirstPartAmiss, CheckReplaceable or NoRoomText examines the disk to tell them apart. The answer
 * therefore describes the disk as it is now, which may have changed since the write failed.
 */
#include "platform/sys/FileWriteError.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/PathResolution.h"
#include "platform/sys/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

CString FolderOf(const CString& path)
{
    // Made absolute first, so that a bare file name still has a folder: "/a/b.txt" gives "/a", and
    // "/b.txt", whose slash is at 0, gives "/".
    const CString normal = NormalPath(path);
    const int slash = normal.ReverseFind('/');
    return slash > 0 ? normal.Left(slash) : CString("/");
}

// The first part of the folder, from the top, that does not exist or exists but is no folder; empty
// when every part is a folder.
CString FirstPartAmiss(const CString& folder, bool& bExists)
{
    // The search starts at end + 1 to pass the leading slash: "/home/x" is tested as "/home", then
    // whole when Find answers -1, which also ends the loop. The root "/" is tested whole at once.
    int end = 0;
    do {
        end = folder.Find('/', end + 1);
        const CString part = end < 0 ? folder : folder.Left(end);
        struct stat st { };
        bExists = ::stat(part.GetString(), &st) == 0;
        if (!bExists || !S_ISDIR(st.st_mode))
            return part;
    } while (end >= 0);
    return CString();
}

// ENOSPC stands for two things: no space left, or (with space left) no entry left for another file.
CString NoRoomText(const CString& folder)
{
    struct statvfs disk { };
    // Some file systems have no fixed number of inodes and report 0 for f_files; a zero f_favail
    // then says nothing, so it counts only when f_files is above 0.
    if (::statvfs(folder.GetString(), &disk) == 0 && disk.f_files > 0 && disk.f_favail == 0 && disk.f_bavail > 0)
        return "No file can be added to the disk that holds " + folder
            + ": it has space left, but every entry for a file on it (inode) is taken.";
    return "The disk is full: no space is left on it.";
}

} // namespace

CString FileWriteError(int nError, const CString& path)
{
    const CString folder = FolderOf(path);
    switch (nError) {
    case ENOENT:
    case ENOTDIR: {
        bool bExists = false;
        const CString part = FirstPartAmiss(folder, bExists);
        // Every part is a folder by now, so the cause lies elsewhere and the system's own text is
        // used.
        if (part.IsEmpty())
            break;
        return bExists ? part + " is a file, not a folder." : "The folder " + part + " does not exist.";
    }
    case kNotARegularFile:
        return "It is not a file but a pipe, a device or a socket: only a file is replaced.";
    // This is ENOLINK under another name, for which strerror would give an unrelated text.
    case kForeignLinkInSharedFolder:
        return "On its way is a link that another user made in a folder every user may write to (such as /tmp), "
               "or a link in a folder that could not be looked at: such a link is not followed, and nothing is "
               "replaced.";
    case kTemporaryFileReplaced:
        return "While it was written, something else took the place of the hidden file beside it that it was "
               "written to: nothing was put in its place, and what is there was left as it is.";
    case kSwappedAtRenaming:
        return "In the instant it was put in place, something else took the place of the hidden file beside it "
               "that it was written to, and was put in its place instead: the file there is not the one written, "
               "and it was left as it is.";
    case EROFS:
        return "The file system that holds " + folder + " is read-only: nothing can be written there.";
    case EACCES:
    case EPERM:
        // Both numbers can come from the file or from its folder; the file is asked first, and the
        // folder is named only when the file is not the cause.
        if (CheckReplaceable(path.GetString()) == EACCES)
            return "The file is write-protected: it is not replaced.";
        return "The folder " + folder + " cannot be written to.";
    case EISDIR:
        return "A folder has that name.";
    case ENOSPC:
        return NoRoomText(folder);
    case EDQUOT:
        return "The disk quota of this user is used up: no more can be written to the disk that holds " + folder + ".";
    case EFBIG:
        return "The file would be larger than the system lets the program write.";
    case ENAMETOOLONG:
        // PATH_MAX, 4,096, counts the closing zero byte, which leaves 4,095.
        return "The path is longer than the system takes (4,095 bytes, and 255 for each name in it).";
    default:
        break;
    }
    return CString(std::strerror(nError)) + ".";
}
