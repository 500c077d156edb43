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
#include "platform/base/CString.h"
#include "platform/sys/CInterruptCleanup.h"

#include <functional>

class CReplacingFile {
public:
    explicit CReplacingFile(const CString& target);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // FALSE when the target may not be replaced (a folder, a pipe or a device, a write-protected file, a
    // link that is not followed) or no temporary file could be made beside it (a missing or read-only
    // folder, a disk without room, a file system that would not lock it).
    BOOL IsValid() const { return !m_strTemporary.IsEmpty(); }
    // The temporary file to write; empty when not valid.
    const CString& GetTemporaryPath() const { return m_strTemporary; }
    // Prepare, then Place.
    BOOL Commit() { return Prepare() && Place(); }
    // Checks the target again and flushes the temporary file to the disk: all that can fail short of the
    // renaming. FALSE when something did (the target is untouched).
    BOOL Prepare();
    // Gives the prepared file the target's permissions and renames it over the target. FALSE when that
    // failed (the target is then untouched).
    BOOL Place();
    // The system's error number of the last failure (making the temporary file or committing it); 0 when
    // none failed. A refused target gives EISDIR, kNotARegularFile (RegularFile.h), EACCES, EROFS or
    // kForeignLinkInSharedFolder (PathResolution.h).
    int GetError() const { return m_nError; }

    // Writes the target through a temporary file: the writer fills the path it is given and answers
    // whether it succeeded; an exception from it counts as a failure. FALSE on any failure.
    static BOOL Write(const CString& target, const std::function<BOOL(const CString& path)>& writer);

    // The name the temporary file of a target gets, its six random letters as "XXXXXX", beside the target
    // as named (no link followed): what the system is handed as the longest path of a write.
    static CString TemporaryPattern(const CString& target);

private:
    void MakeTemporary(const std::string& folder, const std::string& prefix);
    void TakeTargetsPermissions();
    void Unlock();
    void Discard();

    CString m_strTarget;
    CString m_strTemporary;
    int m_nLocked = -1; // the temporary file, open and locked while it may be taken for a stale one
    BOOL m_bPrepared = FALSE;
    int m_nError = 0;
    CInterruptCleanup m_cleanup;
};
