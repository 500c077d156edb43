#pragma once
// The program's settings in place of the registry: an INI file per program in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), named after the registry key and the application name,
// with the registry's sections and values. What CWinApp's profile functions read and write.
#include "platform/base/CString.h"
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class QSettings;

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
    // none or they were written, FALSE when the file cannot be written.
    BOOL Save();

    CString GetFileName() const;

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

    std::unique_ptr<QSettings> m_settings;
    std::vector<Change> m_changes;
};
