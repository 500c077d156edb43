#pragma once
// A lock that runs of the program take around a read, change and write of a file they share: the file
// "<path>.lock" beside it, held with flock while the object lives and removed when it is given back.
// flock is let go by the system when a run ends in any way, so a killed run leaves no lock that holds.
// The lock is taken through a descriptor open for writing, as file systems that carry flock out as a
// byte-range lock require. Nothing waits on it for long: a lock another run holds is waited for the
// time given only, and one that cannot be taken at all (a folder, a link, a pipe or a device in its
// place, a folder that cannot be written) is given up at once.
#include "platform/base/CString.h"
#include "platform/sys/CInterruptCleanup.h"

class CLockFile {
public:
    CLockFile(const CString& path, int nWaitMilliseconds);
    ~CLockFile();
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    BOOL IsLocked() const { return m_fd >= 0; }
    // Why the lock was not taken: EWOULDBLOCK when another run held it all the time, EISDIR for a
    // folder, kNotARegularFile (RegularFile.h) for a pipe, a device or a socket, ELOOP for a link, or
    // the system's error number of opening it. 0 when locked.
    int GetError() const { return m_nError; }
    const CString& GetPath() const { return m_strPath; }

private:
    // One try: true when locked; false with the error number set.
    bool TryOnce();

    CString m_strPath;
    int m_fd = -1;
    int m_nError = 0;
    CInterruptCleanup m_cleanup; // the lock file, removed when a signal ends the run holding it
};
