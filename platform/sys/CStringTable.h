#pragma once
// The string table: each layer registers its strings (id → text) once at start-up, and
// CString::LoadString, AfxLoadString and AfxMessageBox(id) look them up.
#include "platform/base/CString.h"
#include <cstddef>

struct StringTableEntry {
    UINT id;
    const char* text;
};

class CStringTable {
public:
    // Adds the entries. An id that is already registered keeps its first text; FALSE when any entry
    // gave such an id a different text (two layers using one id is a fault to find early).
    static BOOL Register(const StringTableEntry* entries, size_t count);
    template <size_t N>
    static BOOL Register(const StringTableEntry (&entries)[N]) { return Register(entries, N); }

    // The text of the id, or null.
    static const char* Find(UINT id);
};

// Copies the text into the buffer (at most size - 1 bytes, terminated); returns the length copied,
// 0 when the id is unknown.
int AfxLoadString(UINT id, LPTSTR buffer, UINT size);

// A command's string holds its status-bar prompt and its tool tip: "prompt\ntip". The tool tip, or the
// prompt when there is none; empty when the id has no string.
CString AfxToolTipText(UINT id);
