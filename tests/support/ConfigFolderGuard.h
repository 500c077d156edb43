#pragma once
#include <optional>
#include <string>

// Points the user's configuration folder (XDG_CONFIG_HOME) elsewhere for the object's life, so that
// a test reads and writes settings that nothing before it in the process left behind.
class ConfigFolderGuard {
public:
    explicit ConfigFolderGuard(const std::string& folder);
    ~ConfigFolderGuard();
    ConfigFolderGuard(const ConfigFolderGuard&) = delete;
    ConfigFolderGuard& operator=(const ConfigFolderGuard&) = delete;

private:
    std::optional<std::string> m_old;
};
