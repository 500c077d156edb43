/*
 * Answers string and integer queries and makes single edits through a CProfileFile that lives for
 * one call. The string query loads the file and leaves lookup, default and copying to
 * GetProfileFileString, which also serves a caller that holds a file already. The integer query
 * goes through ReadValue and parses the text itself. An edit changes the loaded object in memory
 * and saves it only when something changed.
 */
#include "platform/sys/PrivateProfile.h"
#include "platform/sys/CProfileFile.h"
#include "platform/sys/Utf8Cut.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

// A null argument, a failed load and a missing key all give false, so the caller needs one test
// for them.
bool ReadValue(LPCTSTR section, LPCTSTR key, LPCTSTR path, std::string& value)
{
    if (!section || !key || !path)
        return false;
    CProfileFile file(path);
    return file.Load() && file.Lookup(section, key, value);
}

} // namespace

DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
    LPCTSTR path)
{
    CProfileFile file(path ? path : "");
    if (path)
        file.Load();
    return GetProfileFileString(file, section, key, defaultValue, buffer, size);
}

DWORD GetProfileFileString(
    const CProfileFile& file, LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    std::string value;
    if (!section || !key || !file.Lookup(section, key, value)) {
        value = defaultValue ? defaultValue : "";
        // Only the default is trimmed, and of spaces only: a tab at its end stays, and a found
        // value is kept as Lookup gave it.
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
    }
    // The caller sees a C string: a NUL byte in the file ends the value.
    value.resize(std::strlen(value.c_str()));
    // One byte is kept for the terminator: size 4 and "abcdef" give a limit of 3 and copy "abc".
    // The size is at least 1 here, so the subtraction cannot wrap.
    size_t length = Utf8CutLength(value.data(), value.size(), size - 1);
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return DWORD(length);
}

UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR path)
{
    std::string value;
    if (!ReadValue(section, key, path, value) || value.empty())
        return UINT(defaultValue);
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        ++i;
    // Text without leading digits, such as "abc", gives 0 and not the default.
    long long number = 0;
    // Capping at 2^32 after each digit keeps the multiplication from overflowing however long the
    // text is, and still leaves the number above UINT_MAX.
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = std::min<long long>(number * 10 + (value[i] - '0'), 1LL << 32);
    if (negative)
        number = -number;
    // "-5" comes back as 4294967291, and "5000000000" as UINT_MAX.
    return UINT(std::max<long long>(INT_MIN, std::min<long long>(number, UINT_MAX)));
}

BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR path)
{
    if (!section || !path)
        return FALSE;
    CProfileFile file(path);
    // A file that cannot be read is not replaced by one that holds only this key.
    if (!file.Load())
        return FALSE;
    CProfileFile::EditResult result = key ? file.SetValue(section, key, value) : file.RemoveSection(section);
    if (result == CProfileFile::EditResult::invalid)
        return FALSE;
    if (result == CProfileFile::EditResult::unchanged)
        return TRUE;
    return file.Save() == 0;
}
