/*
 * Keeps one table of texts by id for the whole program. Register fills it and the loading
 * functions look texts up through Find. Entries are not changed or removed once added, so a
 * pointer from Find stays good while the table lives.
 */
#include "platform/sys/CStringTable.h"
#include "platform/sys/Utf8Cut.h"
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<UINT, std::string>& Table()
{
    // Made at the first call, so registering from another file's static initialiser works.
    static std::map<UINT, std::string> table;
    return table;
}

} // namespace

BOOL CStringTable::Register(const StringTableEntry* entries, size_t count)
{
    BOOL consistent = TRUE;
    for (size_t i = 0; i < count; ++i) {
        const char* text = entries[i].text ? entries[i].text : "";
        auto [it, added] = Table().emplace(entries[i].id, text);
        if (!added && it->second != text)
            consistent = FALSE;
    }
    return consistent;
}

const char* CStringTable::Find(UINT id)
{
    auto it = Table().find(id);
    return it == Table().end() ? nullptr : it->second.c_str();
}

int AfxLoadString(UINT id, LPTSTR buffer, UINT size)
{
    if (!buffer || size == 0)
        return 0;
    const char* text = CStringTable::Find(id);
    // One byte is kept back for the terminator.
    size_t length = text ? Utf8CutLength(text, std::strlen(text), size - 1) : 0;
    if (length)
        std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return int(length);
}

BOOL CString::LoadString(UINT id)
{
    const char* text = CStringTable::Find(id);
    if (!text)
        return FALSE;
    *this = text;
    return TRUE;
}

CString AfxToolTipText(UINT id)
{
    CString text;
    text.LoadString(id);
    const int newline = text.Find('\n');
    // "Open a file\nOpen" gives "Open".
    return newline < 0 ? text : text.Mid(newline + 1);
}
