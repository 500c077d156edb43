/*
 * Holds the settings in two layers: m_values, the file's contents as last read or written, and
 * m_changes, the edits since, in the order they were made. A lookup goes through the edits first,
 * and a write appends one when it would change the value. A save takes the lock, reads the file
 * afresh, replays the edits on that text and puts the result in place, after which they are part
 * of m_values. Once m_strProblem is set, a save of pending edits fails without touching the file,
 * while the edits still read back from memory.
 */
#include "platform/sys/CSettingsStore.h"
#include "platform/sys/CLockFile.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/CTempFile.h"
#include "platform/sys/CTempFolder.h"
#include "platform/sys/FileWriteError.h"
#include "platform/sys/RegularFile.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Named as QSettings names its keys, without empty parts, so that a key is found as the file gives it.
QString Key(const char* section, const char* entry = nullptr)
{
    const QString key = QString::fromUtf8(section ? section : "") + '/' + QString::fromUtf8(entry ? entry : "");
    // Section "A//B" with entry "c" gives "A/B/c"; a null section with "c" gives plain "c".
    return key.split('/', Qt::SkipEmptyParts).join('/');
}

CString FolderOf(const CString& path)
{
    return CString(QFileInfo(QString::fromUtf8(path.GetString())).absolutePath().toUtf8().constData());
}

// Why the file could not be read or written, from the system's error number.
CString Reason(int error, const CString& file, bool bWriting)
{
    if (error == EFBIG)
        return "It is larger than 1 MB, and a settings file is never that large.";
    return bWriting ? FileWriteError(error, file) : ReadErrorText(error);
}

CString LockReason(const CLockFile& lock)
{
    switch (lock.GetError()) {
    case EWOULDBLOCK:
        return "Another run of the program held its lock " + lock.GetPath() + " all the time it waited.";
    case EISDIR:
        return "Its lock " + lock.GetPath() + " is a folder, not a file.";
    case ELOOP:
        return "Its lock " + lock.GetPath() + " is a link, not a file.";
    case kNotARegularFile:
        return "Its lock " + lock.GetPath() + " is not a file but a pipe, a device or a socket.";
    case EACCES:
    case EPERM:
        // The same error number can come from the lock file or from its folder, so whether the
        // lock exists decides which one the message blames.
        if (QFileInfo::exists(QString::fromUtf8(lock.GetPath().GetString())))
            return "Its lock " + lock.GetPath() + " may not be written.";
        return "The folder " + FolderOf(lock.GetPath()) + " cannot be written to.";
    default:
        // A read-only file system, a disk without room for the lock ...
        return FileWriteError(lock.GetError(), lock.GetPath());
    }
}

CString CopyReason(int error)
{
    const CString why = error == kTempFolderTaken
        ? "something else took the place of the folder made there for it, and was left as it is"
        : std::strerror(error);
    return "No copy of it could be made in the temporary folder " + GetTempFolder() + ": " + why + ".";
}

// A value as GetString answers it.
QByteArray AsText(const QVariant& value) { return value.toString().toUtf8(); }

constexpr char kNotRead[] = "cannot be read, so the program goes on with its default settings and saves none";
// The file was read: its values are edited on a copy, and that is what failed.
constexpr char kNotCopied[]
    = "was read but cannot be used, so the program goes on with its default settings and saves none";

} // namespace

CSettingsStore::CSettingsStore(const char* registryKey, const char* appName, const char* folder)
    : m_strAppName(appName)
{
    QString base = (folder && *folder) ? QString::fromUtf8(folder)
                                       : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString file = base + '/' + QString::fromUtf8(registryKey ? registryKey : "") + '/'
        + QString::fromUtf8(appName ? appName : "") + ".ini";
    m_strFile = CString(file.toUtf8().constData());
    Read();
}

CSettingsStore::~CSettingsStore() { Save(); }

void CSettingsStore::Read()
{
    std::string bytes;
    const int error = ReadRegularFile(m_strFile.GetString(), maxFileSize, bytes);
    // No problem is recorded for a missing file, so a later save may create it. Any other error
    // goes to GiveUp, which also bars saving over contents that were not read.
    if (error == ENOENT)
        return; // a first start
    if (error != 0)
        return GiveUp(kNotRead, Reason(error, m_strFile, false));
    if (const int copyError = EditSettingsIni(bytes, nullptr, m_values); copyError != 0)
        GiveUp(kNotCopied, CopyReason(copyError));
}

void CSettingsStore::GiveUp(const char* what, const CString& reason)
{
    // The first problem stands; later ones are neither stored nor printed.
    if (!m_strProblem.IsEmpty())
        return;
    m_strProblem = "The settings file " + m_strFile + " " + what + ". " + reason;
    std::fprintf(stderr, "%s: %s\n", m_strAppName.GetString(), m_strProblem.GetString());
}

QVariant CSettingsStore::Value(const QString& key) const
{
    // Newest first, so the last edit of a key wins. After Zoom in View is set to 5, View is
    // removed and Zoom is set to 7, the answer is 7; without that last write the removal answers
    // with an invalid value, which hides the file's own. The added slash keeps a removal of "View"
    // from matching "Viewer/Zoom".
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
        if (it->bSection ? key.startsWith(it->key + '/') : key == it->key)
            return it->value.value_or(QVariant());
    }
    return m_values.value(key);
}

void CSettingsStore::Set(const QString& key, const QVariant& value) { m_changes.push_back({ key, value }); }

UINT CSettingsStore::GetInt(const char* section, const char* entry, int defaultValue) const
{
    QVariant value = Value(Key(section, entry));
    bool ok = false;
    int number = value.toInt(&ok);
    // A missing value or text that is no number gives the default. The result is unsigned, so a
    // stored -1 comes back as 4294967295.
    return UINT(ok ? number : defaultValue);
}

CString CSettingsStore::GetString(const char* section, const char* entry, const char* defaultValue) const
{
    QVariant value = Value(Key(section, entry));
    if (!value.isValid())
        return CString(defaultValue);
    return CString(AsText(value).toStdString());
}

BOOL CSettingsStore::GetBinary(const char* section, const char* entry, std::vector<BYTE>& bytes) const
{
    bytes.clear();
    QVariant value = Value(Key(section, entry));
    if (!value.isValid())
        return FALSE;
    QByteArray data = value.toByteArray();
    bytes.assign(data.begin(), data.end());
    return TRUE;
}

BOOL CSettingsStore::WriteInt(const char* section, const char* entry, int value)
{
    const QString key = Key(section, entry);
    const QVariant old = Value(key);
    // Compared as text, so that a "5" held as a string equals the number 5 and queues no edit.
    if (!old.isValid() || old.toString() != QString::number(value))
        Set(key, value);
    return TRUE;
}

BOOL CSettingsStore::WriteString(const char* section, const char* entry, const char* value)
{
    // As with the registry: no entry removes the section, no value removes the entry.
    if (!entry) {
        // Queued even when the section holds nothing. Entries written afterwards follow it in
        // m_changes and so survive the removal.
        m_changes.push_back({ Key(section), std::nullopt, true });
        return TRUE;
    }
    const QString key = Key(section, entry);
    const QVariant old = Value(key);
    if (!value) {
        if (old.isValid())
            m_changes.push_back({ key, std::nullopt });
        return TRUE;
    }
    // What GetString answers written back is no change: a value the file holds in a form that the answer
    // cannot carry (a lone UTF-16 surrogate, a list, a character 0, where the text written ends) keeps it.
    if (!old.isValid() || QByteArray(AsText(old).constData()) != QByteArray(value))
        Set(key, QString::fromUtf8(value));
    return TRUE;
}

BOOL CSettingsStore::WriteBinary(const char* section, const char* entry, const BYTE* data, UINT size)
{
    const QString key = Key(section, entry);
    // Null data gives an empty array whatever the size says.
    const QByteArray bytes(reinterpret_cast<const char*>(data), data ? qsizetype(size) : 0);
    const QVariant old = Value(key);
    // The type counts too: a string with the same bytes is replaced by a binary value.
    if (!old.isValid() || old.typeId() != QMetaType::QByteArray || old.toByteArray() != bytes)
        Set(key, bytes);
    return TRUE;
}

BOOL CSettingsStore::Save()
{
    if (m_changes.empty())
        return TRUE;
    // The edits stay queued, so this run goes on reading the values it wrote.
    if (!m_strProblem.IsEmpty())
        return FALSE;
    const CString reason = Write();
    if (reason.IsEmpty()) {
        m_changes.clear();
        return TRUE;
    }
    GiveUp("could not be written, so the settings of this run are not saved", reason);
    return FALSE;
}

CString CSettingsStore::Write()
{
    if (const CString folder = FolderOf(m_strFile); !QDir().mkpath(folder.GetString()))
        return "The folder " + folder + " does not exist and could not be made.";
    // Held until the function returns, so that reading, editing and replacing are one step to
    // other runs that take the lock. Let go any earlier, a save by another run could slip in after
    // the reading and be overwritten.
    CLockFile lock(m_strFile, lockWaitMilliseconds);
    if (!lock.IsLocked())
        return LockReason(lock);
    // Read again under the lock: what another run saved since this one started is kept.
    std::string bytes;
    if (const int error = ReadRegularFile(m_strFile.GetString(), maxFileSize, bytes); error != 0 && error != ENOENT)
        return Reason(error, m_strFile, false);
    const std::string before = bytes;
    SettingsValues values;
    const int copyError = EditSettingsIni(
        bytes,
        [this](QSettings& settings) {
            // Replayed in the order made, since a value set after its section was removed must
            // remain. If another run saved b=2 and this one changed a to 1, the file gets both;
            // for a key both changed, this run's value wins.
            for (const Change& change : m_changes) {
                if (change.value)
                    settings.setValue(change.key, *change.value);
                else
                    settings.remove(change.key);
            }
        },
        values);
    if (copyError != 0)
        return CopyReason(copyError);
    // Edits that leave the text as it was, as when another run saved the same values, do not
    // replace the file.
    if (bytes != before) {
        if (const int error = Replace(bytes); error != 0)
            return Reason(error, m_strFile, true);
    }
    // Reached only when the file holds these values, so Save can clear the edits without changing
    // what a lookup answers, and what other runs saved becomes visible here.
    m_values = values;
    return CString();
}

int CSettingsStore::Replace(const std::string& bytes) const
{
    CReplacingFile file(m_strFile);
    // An invalid file brings its reason from the constructor. Otherwise the result of writing
    // takes over, and Commit runs only after every byte was written, so a partial text does not
    // reach the target.
    int error = file.GetError();
    if (file.IsValid()) {
        error = WriteAll(file.GetDescriptor(), bytes);
        if (error == 0 && !file.Commit())
            error = file.GetError();
    }
    return error;
}
