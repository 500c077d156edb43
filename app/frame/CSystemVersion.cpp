#include "app/frame/CSystemVersion.h"

#include <cstdlib>
#include <sys/utsname.h>

// The kernel's name, release and version stand for the system, its version and its service pack; the
// build number is the release's patch level.
CSystemVersion::CSystemVersion()
{
    struct utsname name { };
    if (::uname(&name) != 0)
        return;
    m_strSystemName = name.sysname;
    m_strVersion = name.release;
    m_strServicePack = name.version;
    CString release(name.release);
    int dot = release.Find('.', release.Find('.') + 1);
    if (dot >= 0)
        m_nBuildNumber = std::atoi(release.Mid(dot + 1).GetString());
}

CString CSystemVersion::GetDescription() const
{
    CString text;
    text.Format("%s %s %s %s [%d]", m_strSystemName.GetString(), m_strSecond.GetString(), m_strVersion.GetString(),
        m_strServicePack.GetString(), m_nBuildNumber);
    return text;
}
