#pragma once
// Accelerator tables: key combinations that stand for commands. The program registers its tables by
// resource id; LoadAccelerators finds them and TranslateAccelerator turns a matching key message
// into WM_COMMAND (the high word of wParam 1, lParam 0), as the message loop does before dispatching.
#include "platform/ui/WinUser.h"

#include <cstddef>

#define FVIRTKEY 0x01 // key is a virtual key; otherwise it is the character code (WM_CHAR)
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
typedef ACCEL* LPACCEL;

struct HACCEL__;
typedef HACCEL__* HACCEL;

// Registers the table under the id; the entries are copied. An id registered before keeps its table.
void AfxRegisterAccelerators(UINT nID, const ACCEL* entries, size_t count);
template <size_t N> void AfxRegisterAccelerators(UINT nID, const ACCEL (&entries)[N])
{
    AfxRegisterAccelerators(nID, entries, N);
}

// The registered table of that id (MAKEINTRESOURCE), or null. Tables live as long as the program.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
// A virtual-key entry matches WM_KEYDOWN / WM_SYSKEYDOWN of its key when Shift, Control and Alt are
// down exactly as its flags say; a character entry matches WM_CHAR / WM_SYSCHAR of its character.
// On a match the command goes to hWnd and the answer is TRUE (the key message is not dispatched).
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
