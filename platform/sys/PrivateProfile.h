#pragma once
// The Windows private-profile functions over CProfileFile. Every call reads the file afresh; a write
// that changes nothing leaves the file untouched.
#include "platform/base/WinTypes.h"

class CProfileFile;

// Copies the value (or the default, its trailing blanks removed) into the buffer: at most size - 1
// bytes, never cutting a UTF-8 sequence, always terminated. Returns the number of bytes copied.
// A missing file, section or key gives the default.
DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
    LPCTSTR path);
// Our own: the same over a file read once, for a reader that asks for many keys of one file.
DWORD GetProfileFileString(
    const CProfileFile& file, LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size);
// The leading decimal number of the value; the default when the key is missing or its value empty.
UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR path);
// Sets the key, creating the file and the section when needed. A null key removes the whole section,
// a null value removes the key. FALSE when the file cannot be read or written, or when a name or the
// value holds a line break (it would add lines of its own to the file).
BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR path);
