#pragma once
// A file written beside its target under a temporary name and renamed over the target only once every
// byte is on the disk, so that a write that fails (full disk, a read-only folder, an error half way)
// leaves the old file as it was. A symbolic link is followed: the link stays and its target gets the new
// contents, with the old file's permissions and, where the system allows, its owner. Only a regular file
// that is not write-protected is replaced: a pipe, a device or a protected file is refused.
//
// The temporary file is hidden (".<name>.kel-XXXXXX" beside the target) and held locked while it
// lives; it is removed when the object goes uncommitted and when the program is interrupted by a signal
// it can catch. One that a killed run left behind (no longer locked) is removed when the same target is
// written again.
#include "platform/base/CString.h"
#include "platform/sys/CInterruptCleanup.h"

#include <functional>

class CReplacingFile {
public:
    explicit CReplacingFile(const CString& target);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // FALSE when the target may not be replaced (a folder, a pipe or a device, a write-protected file) or
    // no temporary file could be made beside it (a missing or read-only folder).
    BOOL IsValid() const { return !m_strTemporary.IsEmpty(); }
    // The temporary file to write; empty when not valid.
    const CString& GetTemporaryPath() const { return m_strTemporary; }
    // Flushes the temporary file to the disk and renames it over the target; FALSE when that failed
    // (the target is then untouched).
    BOOL Commit();
    // The system's error number of the last failure (making the temporary file or committing it); 0 when
    // none failed. A refused target gives EISDIR, kNotARegularFile (RegularFile.h) or EACCES.
    int GetError() const { return m_nError; }

    // Writes the target through a temporary file: the writer fills the path it is given and answers
    // whether it succeeded; an exception from it counts as a failure. FALSE on any failure.
    static BOOL Write(const CString& target, const std::function<BOOL(const CString& path)>& writer);

private:
    void Discard();

    CString m_strTarget;
    CString m_strTemporary;
    int m_nLocked = -1; // the temporary file, open and locked while it is in use
    int m_nError = 0;
    CInterruptCleanup m_cleanup;
};
