#pragma once
// Sets (or, for a null value, clears) an environment variable for the object's life, then gives it
// back as it was, so that a test leaves nothing behind for the tests after it in the process.
#include <optional>
#include <string>

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};
