#include "platform/sys/SettingsIni.h"
#include "platform/sys/CInterruptCleanup.h"
#include "platform/sys/CTempFolder.h"
#include "platform/sys/RegularFile.h"

#include <QSettings>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

int WriteNewFile(int folder, const char* name, const std::string& bytes)
{
    const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

int EditSettingsIni(std::string& bytes, const std::function<void(QSettings&)>& edit, SettingsValues& values)
{
    // Signals held while the folder lives, so that an interrupted run does not leave it behind; nothing
    // in it is waited on.
    CInterruptCleanup::CHeld held;
    const CTempFolder folder("kel-settings-");
    if (folder.GetError() != 0)
        return folder.GetError();
    // Named as the folder, so that no two copies have the same path: QSettings keeps what it read of a
    // path and does not read it again while its size and time stay the same.
    const std::string name = folder.GetName() + ".ini";
    const std::string copy = folder.GetPath().Str() + "/" + name;
    int error = WriteNewFile(folder.GetDescriptor(), name.c_str(), bytes);
    if (error == 0) {
        QSettings settings(QString::fromStdString(copy), QSettings::IniFormat);
        if (edit)
            edit(settings);
        settings.sync();
        if (settings.status() == QSettings::AccessError)
            error = EIO;
        values.clear();
        // A damaged file may give an empty key, which QSettings would warn of rather than look up.
        for (const QString& key : settings.allKeys())
            if (!key.isEmpty())
                values.insert(key, settings.value(key));
    }
    if (error == 0 && edit)
        error = ReadRegularFile(copy.c_str(), std::numeric_limits<size_t>::max(), bytes);
    return error;
}
