#pragma once
// The temporary folder (TMPDIR) points at a fresh folder of the test's own while the object lives, so
// that a test can see what the code under test leaves behind there.
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

class PrivateTempFolder {
public:
    // Files only (Qt may make its runtime folder here).
    int FileCount() const;

private:
    TempFolder m_folder;
    ScopedEnv m_tmpdir { "TMPDIR", m_folder.Path().c_str() };
};
