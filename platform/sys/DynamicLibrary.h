#pragma once
// LoadLibrary, GetProcAddress and FreeLibrary over dlopen, with one safe rule: a Windows-style name
// "Name.dll" means libName.so, opened only from the program's own folder, or, for the database
// library KdFuncn.dll, from the absolute path in the environment variable KEL_KDFUNCN. Never from the
// current folder or a search path, so no library planted there can run. The system's rich-edit
// library "Riched20.dll" is built in (its window class "RichEdit20A" is the platform's own), so
// loading it answers the program itself.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
// A generic function pointer; the caller casts it to the entry point's real type (a cast from
// void (*)() is the one compilers accept without a warning).
typedef void (*FARPROC)();

// Null when the name is not a plain "Name.dll" or no such library is where the rule allows.
HMODULE LoadLibrary(LPCTSTR fileName);
// The file LoadLibrary opens for a Windows-style name ("KdFuncn.dll" is "libKdFuncn.so"), to name it in
// messages; the name as given when it is no such name.
CString LibraryFileName(LPCTSTR fileName);
// Why the last LoadLibrary answered null, as the system's loader told it; empty when no library of the
// name was where the rule allows, or the name was refused.
CString LibraryLoadError();
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
