#pragma once
// A folder of the run's own in the user's temporary folder, for files that code not the program's opens by
// name (QSettings). Whoever may write to the temporary folder (a shared scratch folder without the sticky
// bit) can rename the new folder away the moment it appears and put a link, or a folder of their own, in
// its place. So the folder is opened at once and refused unless it is still the run's own: a folder of
// this user, which no other user may enter, and empty. From then on it is reached only through that
// descriptor: its path goes through the descriptor (/proc/self/fd/N), which no name put in the temporary
// folder changes, and it is removed through it too, with whatever is in it; its name in the temporary
// folder is removed only while that name still holds it.
#include "platform/base/CString.h"
#include "platform/sys/CInterruptCleanup.h"

#include <cerrno>
#include <string>

// The error number of a folder whose place something else took before it was opened.
constexpr int kTempFolderTaken = EIDRM;

class CTempFolder {
public:
    // Makes the folder, its name the prefix followed by six random characters (as mkdtemp's XXXXXX).
    // An interrupting signal removes it, as the object's end does.
    explicit CTempFolder(const char* prefix);
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // 0; else why no folder could be made: the system's error number, or kTempFolderTaken.
    int GetError() const { return m_nError; }
    // The folder's path through its descriptor, with no '/' at the end; empty when none was made.
    const CString& GetPath() const { return m_strPath; }
    // The folder's descriptor; -1 when none was made.
    int GetDescriptor() const { return m_folder; }
    // Its name in the temporary folder, unique among the folders there.
    const std::string& GetName() const { return m_name; }

private:
    int m_nError = 0;
    int m_parent = -1; // the temporary folder
    int m_folder = -1;
    std::string m_name; // in the temporary folder
    CString m_strPath;
    CInterruptCleanup m_cleanup;
};
