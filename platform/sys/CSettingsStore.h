#pragma once
// The program's settings in place of the registry: an INI file per program in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), named after the registry key and the application name,
// with the registry's sections and values. What CWinApp's profile functions read and write.
//
// The file is read and written as the program's other files are. It is read once, when the store is
// made, and only when it is a regular file (a link to one is followed) of at most maxFileSize bytes,
// opened without waiting on a pipe. It is written by a save, under a lock that other runs take too, and
// only over a regular file that is not write-protected, or where there is none: through a temporary
// file renamed over it, so that a link stays a link and the file it names gets the settings. A file
// that cannot be read or written is named once on standard error with the reason; the program goes on
// with the default settings, and a file it could not read it never writes.
#include "platform/base/CString.h"
#include "platform/sys/SettingsIni.h"
#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

class CSettingsStore {
public:
    // The file is <folder>/<registryKey>/<appName>.ini; an empty folder means the user's configuration
    // folder, looked up when the store is made.
    CSettingsStore(const char* registryKey, const char* appName, const char* folder = nullptr);
    // Saves what is still unsaved.
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    UINT GetInt(const char* section, const char* entry, int defaultValue) const;
    CString GetString(const char* section, const char* entry, const char* defaultValue = nullptr) const;
    // FALSE, with the bytes emptied, when the entry is missing.
    BOOL GetBinary(const char* section, const char* entry, std::vector<BYTE>& bytes) const;

    // A write is read back at once but reaches the file only with Save, together with the others: a
    // program writes all its settings as it ends, and the file is written once, not once a value. A
    // value written as it stands already changes nothing. TRUE.
    BOOL WriteInt(const char* section, const char* entry, int value);
    BOOL WriteString(const char* section, const char* entry, const char* value);
    BOOL WriteBinary(const char* section, const char* entry, const BYTE* data, UINT size);

    // Writes the changes since the last save to the file, when there are any: TRUE when there were
    // none or they were written, FALSE when the file cannot be written. Changes made since another
    // run wrote the file are kept; a save that failed is not tried again.
    BOOL Save();

    CString GetFileName() const { return m_strFile; }

    // A settings file is never larger: a larger one is neither read nor replaced.
    static constexpr size_t maxFileSize = 1024 * 1024;
    // How long a save waits for another run's save to end.
    static constexpr int lockWaitMilliseconds = 2000;

private:
    // A value set, an entry removed (no value), or a whole section removed (no entry).
    struct Change {
        QString key;
        std::optional<QVariant> value;
        bool bSection = false;
    };
    // The value as the file will hold it: the latest change of the key first, else the file's.
    QVariant Value(const QString& key) const;
    void Set(const QString& key, const QVariant& value);
    void Read();
    // Writes the changes; the reason when that failed, else empty.
    CString Write();
    // Puts a file of the bytes in the file's place: 0, or the system's error number.
    int Replace(const std::string& bytes) const;
    // Says why the file is left alone, once; from then on it is neither read nor written.
    void GiveUp(const char* what, const CString& reason);

    CString m_strFile;
    CString m_strAppName;
    SettingsValues m_values; // what the file held when it was last read or written
    std::vector<Change> m_changes;
    CString m_strProblem; // why the file was not read or not written, as it was said
};
