#include "platform/sys/SettingsIni.h"
#include "platform/sys/CInterruptCleanup.h"
#include "platform/sys/CTempFolder.h"
#include "platform/sys/RegularFile.h"

#include <QSettings>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <vector>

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

// The bytes as a settings file named so in the folder, read by QSettings (and, with the edit, changed by
// it and written again): their values by key, and the bytes as QSettings wrote them. Each file has a name
// of its own: QSettings keeps what it read of a path and does not read it again while its size and time
// stay the same.
int ThroughQSettings(const CTempFolder& folder, const std::string& name, std::string& bytes,
    const std::function<void(QSettings&)>& edit, SettingsValues& values)
{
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

bool IsHexDigit(char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A string as QSettings reads it back from a value of the file, quoted: its escapes, and a \x escape
// for a control character and for a UTF-16 surrogate without its other half, which QSettings itself
// writes as '?'. A digit right after such an escape is escaped too, as it would lengthen it.
QByteArray QuotedIniString(const QString& text)
{
    QByteArray quoted = "\"";
    // QSettings reads a string that starts with '@' as a value of another kind unless the '@' is doubled.
    if (text.startsWith('@'))
        quoted += '@';
    bool bAfterEscape = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool bPair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (c.unicode() < 0x20 || (c.isSurrogate() && !bPair) || (bAfterEscape && IsHexDigit(c.unicode()))) {
            quoted += "\\x" + QByteArray::number(c.unicode(), 16);
            bAfterEscape = true;
            continue;
        }
        bAfterEscape = false;
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += QStringView(text).sliced(i, bPair ? 2 : 1).toUtf8();
        i += bPair;
    }
    return quoted + '"';
}

// The text of a value in the file that QSettings reads back as it; empty for a kind it writes as it is.
QByteArray IniText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return QuotedIniString(value.toString());
    const QStringList list = value.typeId() == QMetaType::QStringList ? value.toStringList() : QStringList();
    // A list of one is a plain string in the file.
    if (list.size() < 2)
        return {};
    QByteArray text;
    for (const QString& item : list)
        text += (text.isEmpty() ? "" : ", ") + QuotedIniString(item);
    return text;
}

// Values that the edit left as they were but that QSettings wrote otherwise (a lone surrogate becomes '?')
// are written as they were read: QSettings writes a mark in their place, which their own text replaces.
int KeepUntouchedValues(const CTempFolder& folder, std::string& bytes, const SettingsValues& expected)
{
    std::string reread = bytes;
    SettingsValues written;
    if (const int error = ThroughQSettings(folder, folder.GetName() + "-written.ini", reread, nullptr, written))
        return error;
    std::vector<std::pair<QString, QByteArray>> lost;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const auto found = written.constFind(it.key());
        if (found != written.constEnd() && *found != it.value())
            if (QByteArray text = IniText(it.value()); !text.isEmpty())
                lost.emplace_back(it.key(), text);
    }
    if (lost.empty())
        return 0;
    // Marks of plain letters and digits, which QSettings writes as they are, found nowhere in the file:
    // more x's after "kelkept" than anywhere in it.
    size_t nLongest = 0;
    for (size_t at = bytes.find("kelkept"); at != std::string::npos; at = bytes.find("kelkept", at + 1)) {
        const size_t end = bytes.find_first_not_of('x', at + 7);
        nLongest = std::max(nLongest, (end == std::string::npos ? bytes.size() : end) - at - 7);
    }
    const std::string prefix = "kelkept" + std::string(nLongest + 1, 'x');
    auto mark = [&prefix](size_t i) { return prefix + "n" + std::to_string(i) + "e"; };
    SettingsValues ignored;
    const int error = ThroughQSettings(
        folder, folder.GetName() + "-kept.ini", bytes,
        [&](QSettings& settings) {
            for (size_t i = 0; i < lost.size(); ++i)
                settings.setValue(lost[i].first, QString::fromStdString(mark(i)));
        },
        ignored);
    if (error != 0)
        return error;
    for (size_t i = 0; i < lost.size(); ++i) {
        const std::string m = mark(i);
        if (const size_t at = bytes.find(m); at != std::string::npos)
            bytes.replace(at, m.size(), lost[i].second.toStdString());
    }
    return 0;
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
    // Named as the folder, so that no two copies have the same path.
    int error = ThroughQSettings(folder, folder.GetName() + ".ini", bytes, edit, values);
    if (error == 0 && edit)
        error = KeepUntouchedValues(folder, bytes, values);
    return error;
}
