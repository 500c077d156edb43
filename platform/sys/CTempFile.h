#pragma once
// Temporary files: the user's temporary folder and files with unique names that are removed after use.
#include "platform/base/CString.h"
#include "platform/sys/CInterruptCleanup.h"

// The user's temporary folder ($TMPDIR when it names a folder, else /tmp) with a trailing '/'.
// Copies at most size - 1 bytes; returns the full length, which is larger than size - 1 when the
// buffer is too small (nothing is copied then), as Windows does.
DWORD GetTempPath(DWORD size, LPTSTR buffer);
CString GetTempFolder();

// A new empty file with a unique name (mkstemp) in the temporary folder, ending in the suffix
// (".bmp" ...), created only for this user. The file is removed when the object goes, and when the
// program is interrupted by a signal it can catch.
class CTempFile {
public:
    explicit CTempFile(const char* suffix = "", const char* prefix = "kel-");
    ~CTempFile();
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    // FALSE when no file could be made; the path is empty then.
    BOOL IsValid() const { return !m_path.IsEmpty(); }
    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
    CInterruptCleanup m_cleanup;
};
