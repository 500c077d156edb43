#pragma once
// A file written beside its target under a temporary name and renamed over the target only once every
// byte is on the disk, so that a write that fails (full disk, a read-only folder, an error half way)
// leaves the old file as it was. A symbolic link is followed: the link stays and its target gets the new
// contents, with the old file's permissions and, where the system allows, its owner. A link another user
// made in a folder every user may write to is not followed (PathResolution.h). Only a regular file that
// is not write-protected is replaced: a pipe, a device or a protected file is refused.
//
// The temporary file is hidden (".<name>.kel-XXXXXX" beside the target) and held locked while it
// lives; it is removed when the object goes unplaced and when the program is interrupted by a signal it
// can catch. One that a killed run left behind is removed when the same target is written again: one
// that bears the program's mark, is not held by a live run, and is the user's.
//
// Once made, the temporary file is used only through the descriptor it was made with (written, synced
// and given its permissions), and it is made, looked at, renamed and removed by its name in a descriptor
// of the folder: whoever may write to the folder cannot make the run write, sync or change another file
// by putting it, or a link to it, in the temporary file's place. Such a swap is found just before the
// renaming, which is then refused, or, made in the instant between, just after it: the target's name is
// then checked to hold the file written, and the output is refused when it does not.
#include "platform/base/CString.h"
#include "platform/sys/CInterruptCleanup.h"

#include <cerrno>
#include <functional>
#include <string>

// The error number of a temporary file whose name no longer holds the file written (something else took
// its place while it was written): nothing is renamed, and whatever is there is left as it is.
constexpr int kTemporaryFileReplaced = EIDRM;
// The error number of a renaming after which the target's name does not hold the file written: something
// else took the temporary file's name in the instant before it was renamed, and went in the target's
// place. It is left there as it is.
constexpr int kSwappedAtRenaming = ENOTRECOVERABLE;

class CReplacingFile {
public:
    explicit CReplacingFile(const CString& target);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // FALSE when the target may not be replaced (a folder, a pipe or a device, a write-protected file, a
    // link that is not followed) or no temporary file could be made beside it (a missing or read-only
    // folder, a disk without room, a file system that would not lock it).
    BOOL IsValid() const { return !m_strName.empty(); }
    // The temporary file, open for reading and writing, to write the new contents through; -1 when not
    // valid. It stays this object's: a writer that closes what it writes through takes a copy (dup).
    int GetDescriptor() const { return m_nFile; }
    // Prepare, then Place.
    BOOL Commit() { return Prepare() && Place(); }
    // Checks the target again and flushes the temporary file to the disk: all that can fail short of the
    // renaming. FALSE when something did (the target is untouched).
    BOOL Prepare();
    // Gives the prepared file the target's permissions and renames it over the target. FALSE when that
    // failed (the target is then untouched), or when the target's name turns out after the renaming not to
    // hold the file written (kSwappedAtRenaming).
    BOOL Place();
    // The system's error number of the last failure (making the temporary file or committing it); 0 when
    // none failed. A refused target gives EISDIR, kNotARegularFile (RegularFile.h), EACCES, EROFS or
    // kForeignLinkInSharedFolder (PathResolution.h); a temporary file replaced since gives
    // kTemporaryFileReplaced, or kSwappedAtRenaming when that was found only after the renaming.
    int GetError() const { return m_nError; }

    // Writes the target through a temporary file: the writer fills the file open as the descriptor it is
    // given (which stays open) and answers whether it succeeded; an exception from it counts as a
    // failure. FALSE on any failure.
    static BOOL Write(const CString& target, const std::function<BOOL(int fd)>& writer);

    // The name the temporary file of a target gets, its six random letters as "XXXXXX", beside the target
    // as named (no link followed): what the system is handed as the longest path of a write.
    static CString TemporaryPattern(const CString& target);

private:
    void MakeTemporary(const std::string& prefix);
    // The temporary file's path, for the removal on an interruption, which has no descriptor to go by.
    std::string TemporaryPath() const;
    void TakeTargetsPermissions();
    // The descriptor that holds the temporary file at the moment: the writing one, or the reference
    // kept once that is let go.
    int Held() const { return m_nFile >= 0 ? m_nFile : m_nReference; }
    void Discard();

    CString m_strTarget; // with every link followed
    std::string m_strTargetName; // its last name, in m_nFolder
    std::string m_strName; // the temporary file's name in m_nFolder; empty once renamed or discarded
    int m_nFolder = -1; // the target's folder
    // The temporary file, open for reading and writing and locked while it may be taken for a stale one.
    int m_nFile = -1;
    // The temporary file once m_nFile is let go before the renaming: open for no reading or writing, it
    // keeps the file's inode from being given to another file.
    int m_nReference = -1;
    BOOL m_bPrepared = FALSE;
    int m_nError = 0;
    CInterruptCleanup m_cleanup;
};
