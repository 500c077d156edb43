/*
 * Keeps the variable's former value in an optional, so that the destructor can tell an empty value
 * from none.
 */
#include "tests/support/ConfigFolderGuard.h"

#include <cstdlib>

ConfigFolderGuard::ConfigFolderGuard(const std::string& folder)
{
    if (const char* old = std::getenv("XDG_CONFIG_HOME"))
        m_old = old;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

ConfigFolderGuard::~ConfigFolderGuard()
{
    if (m_old)
        setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
