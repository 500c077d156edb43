/*
 * Picks the temporary folder and makes uniquely named files in it. The path is kept and registered
 * for cleanup only once the file exists, so a failed making leaves nothing to remove.
 */
#include "platform/sys/CTempFile.h"
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

CString GetTempFolder()
{
    CString folder = "/tmp";
    const char* env = std::getenv("TMPDIR");
    struct stat st;
    if (env && env[0] == '/' && ::stat(env, &st) == 0 && S_ISDIR(st.st_mode))
        folder = env;
    // "/var/tmp//" ends as "/var/tmp/", and "/" stays "/".
    folder.TrimRight('/');
    return folder + "/";
}

DWORD GetTempPath(DWORD size, LPTSTR buffer)
{
    CString folder = GetTempFolder();
    DWORD length = DWORD(folder.GetLength());
    // For "/tmp/", a size of 5 returns 6 and copies nothing; a size of 6 copies and returns 5.
    if (!buffer || size <= length)
        return length + 1;
    std::memcpy(buffer, folder.GetString(), size_t(length) + 1);
    return length;
}

CTempFile::CTempFile(const char* suffix, const char* prefix)
{
    std::string name = GetTempFolder().Str() + (prefix ? prefix : "") + "XXXXXX";
    int suffixLength = suffix ? int(std::strlen(suffix)) : 0;
    name += suffix ? suffix : "";
    CInterruptCleanup::CHeld held;
    int fd = ::mkstemps(name.data(), suffixLength);
    if (fd >= 0) {
        ::close(fd);
        m_path = name;
        m_cleanup.Register(name.c_str());
    }
}

CTempFile::~CTempFile()
{
    // As one step: an interruption in between would leave the file behind.
    CInterruptCleanup::CHeld held;
    m_cleanup.Release();
    if (!m_path.IsEmpty())
        ::unlink(m_path.GetString());
}
