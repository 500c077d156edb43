#include "platform/sys/CToolkitFiles.h"
#include "platform/sys/FileWriteError.h"
#include "platform/sys/PathResolution.h"
#include "platform/sys/RegularFile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <string>
#include <sys/stat.h>

namespace {

// The name QSettings gives the toolkit's own settings (organization "QtProject", no application).
constexpr char kDialogSettings[] = "QtProject.conf";

// A folder no one can make: descriptors have numbers.
constexpr char kNoFolder[] = "/proc/self/fd/none";

// Why the toolkit's settings file may not be handed to it; 0 when it may (nothing there counts as
// nothing to harm: the toolkit makes a file of its own).
int DialogSettingsError(const CString& path)
{
    CString resolved;
    if (const int error = FollowLinks(path, resolved); error != 0)
        return error;
    struct stat st { };
    if (::stat(resolved.GetString(), &st) != 0)
        return 0;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return kNotARegularFile;
    if (st.st_size > CToolkitFiles::maxFileSize)
        return EFBIG;
    return CheckReplaceable(resolved.GetString()) == EACCES ? EACCES : 0;
}

CString DialogSettingsReason(int error, const CString& path)
{
    switch (error) {
    case EFBIG:
        return "It is larger than 1 MB, and a settings file is never that large.";
    case EACCES:
        return "The file is write-protected: it is not replaced.";
    case kForeignLinkInSharedFolder:
        return FileWriteError(error, path);
    default:
        return ReadErrorText(error);
    }
}

// A lock is a regular file or nothing; anything else keeps the toolkit waiting for it.
CString LockReason(const CString& lock)
{
    struct stat st { };
    if (::stat(lock.GetString(), &st) != 0 || S_ISREG(st.st_mode))
        return CString();
    if (S_ISDIR(st.st_mode))
        return "Its lock " + lock + " is a folder, not a file.";
    return "Its lock " + lock + " is not a file but a pipe, a device or a socket.";
}

// The first file under the path that the font library would read and that is neither a regular file nor
// a folder: the path itself, or in a folder one of its settings files (names ending in ".conf"). Empty
// when there is none.
std::string UnreadableFontSettings(const std::string& path, bool bFolderToo = true)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return std::string();
    if (!S_ISDIR(st.st_mode) || !bFolderToo)
        return path;
    std::string unreadable;
    DIR* dir = ::opendir(path.c_str());
    while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        if (unreadable.empty() && name.size() > 5 && name.compare(name.size() - 5, 5, ".conf") == 0)
            unreadable = UnreadableFontSettings(path + "/" + name, false);
    }
    if (dir)
        ::closedir(dir);
    return unreadable;
}

} // namespace

CToolkitFiles::CToolkitFiles(const char* appName)
    : m_strAppName(appName)
{
    const CString configFolder(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toUtf8().constData());
    GuardDialogSettings(configFolder);
    GuardFontSettings(configFolder);
}

void CToolkitFiles::Tell(const CString& what, const CString& reason) const
{
    std::fprintf(stderr, "%s: %s %s\n", m_strAppName.GetString(), what.GetString(), reason.GetString());
}

void CToolkitFiles::GuardDialogSettings(const CString& configFolder)
{
    const CString file = configFolder + "/" + kDialogSettings;
    const int error = DialogSettingsError(file);
    CString reason = error != 0 ? DialogSettingsReason(error, file) : LockReason(file + ".lock");
    if (reason.IsEmpty())
        return;
    const CString what = "The file dialogs' settings file " + file
        + " cannot be used, so the file and colour dialogs start afresh and save nothing into it.";
    m_ownFolder = std::make_unique<CTempFolder>("kel-toolkit-");
    // Should none be made (a full disk), the toolkit is sent all the same to a folder that is not there and
    // that no one can make, so that it saves nothing.
    const CString folder = m_ownFolder->GetError() == 0 ? m_ownFolder->GetPath() : CString(kNoFolder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(folder.GetString()));
    Tell(what, reason);
}

void CToolkitFiles::GuardFontSettings(const CString& configFolder)
{
    const std::string home = QDir::homePath().toStdString();
    for (const std::string& path : { configFolder.Str() + "/fontconfig/fonts.conf",
             configFolder.Str() + "/fontconfig/conf.d", home + "/.fonts.conf", home + "/.fonts.conf.d" }) {
        const std::string unreadable = UnreadableFontSettings(path);
        if (unreadable.empty())
            continue;
        // All the user's font settings are left out: they may name one another.
        FcConfigEnableHome(FcFalse);
        Tell("The font settings file " + CString(unreadable)
                + " cannot be read, so the program uses the system's font settings alone.",
            ReadErrorText(kNotARegularFile));
        return;
    }
}
