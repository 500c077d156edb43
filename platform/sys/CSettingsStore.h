#pragma once
// The program's settings in place of the registry: an INI file per program in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), named after the registry key and the application name,
// with the registry's sections and values. What CWinApp's profile functions read and write.
#include "platform/base/CString.h"
#include <memory>
#include <vector>

class QSettings;

class CSettingsStore {
public:
    // The file is <folder>/<registryKey>/<appName>.ini; an empty folder means the user's configuration
    // folder, looked up when the store is made.
    CSettingsStore(const char* registryKey, const char* appName, const char* folder = nullptr);
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    UINT GetInt(const char* section, const char* entry, int defaultValue) const;
    CString GetString(const char* section, const char* entry, const char* defaultValue = nullptr) const;
    // FALSE, with the bytes emptied, when the entry is missing.
    BOOL GetBinary(const char* section, const char* entry, std::vector<BYTE>& bytes) const;

    // Each write reaches the file before it returns; FALSE when the file cannot be written.
    BOOL WriteInt(const char* section, const char* entry, int value);
    BOOL WriteString(const char* section, const char* entry, const char* value);
    BOOL WriteBinary(const char* section, const char* entry, const BYTE* data, UINT size);

    CString GetFileName() const;

private:
    BOOL Flush();

    std::unique_ptr<QSettings> m_settings;
};
