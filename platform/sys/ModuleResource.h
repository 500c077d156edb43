#pragma once
// The program's resources (bitmaps, icons, metafiles, symbols): FindResource, LoadResource,
// LockResource and SizeofResource over a table that each layer fills at start-up, as the resource
// compiler would have filled the program's image. Only the program's own module has resources; a
// library loaded with LoadLibrary has none.
#include "platform/base/GlobalMemory.h"
#include "platform/sys/DynamicLibrary.h"
#include <cstdint>

struct ResourceData;
typedef const ResourceData* HRSRC;

// An integer resource name or type, as a pointer whose high bits are 0 (spelt as the window layer
// spells them, so that both headers may be included).
#define MAKEINTRESOURCE(i) ((LPSTR)(UINT_PTR)(WORD)(i))
#define IS_INTRESOURCE(p) ((((UINT_PTR)(p)) >> 16) == 0)

#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// The module whose resources the program uses: the program itself.
HINSTANCE AfxGetResourceHandle();

// Null when the module has no resource of that name and type (a null module is the program).
HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's bytes (SizeofResource of them); they live as long as the program.
LPVOID LockResource(HGLOBAL resource);

// Our own: adds a resource of the program (the bytes are copied). A name and type already registered
// keep their first bytes, so no handle or locked pointer handed out can dangle.
void AfxRegisterResource(LPCTSTR type, LPCTSTR name, const void* data, DWORD size);
