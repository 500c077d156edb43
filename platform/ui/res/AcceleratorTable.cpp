/*
 * Stores accelerator tables by id and matches key messages against them. A handle points at the
 * stored table itself, which is neither replaced nor removed, so it stays valid.
 * TranslateAccelerator walks the entries in order and the first match wins.
 */
#include "platform/ui/res/AcceleratorTable.h"

#include <map>
#include <memory>
#include <vector>

struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

std::map<UINT, std::unique_ptr<HACCEL__>>& Tables()
{
    static std::map<UINT, std::unique_ptr<HACCEL__>> tables;
    return tables;
}

BYTE ModifiersDown()
{
    // GetKeyState sets the top bit of its short while a key is down, which makes the value
    // negative.
    BYTE down = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        down |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        down |= FCONTROL;
    if (GetKeyState(VK_MENU) < 0)
        down |= FALT;
    return down;
}

bool Matches(const ACCEL& entry, const MSG& msg)
{
    bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    // The modifiers must be equal, not merely included: Ctrl+Shift+S does not trigger an entry for
    // Ctrl+S. The mask leaves FNOINVERT out of the comparison.
    if (entry.fVirt & FVIRTKEY)
        return keyMessage && entry.key == msg.wParam && (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == ModifiersDown();
    // A character entry with FALT matches only characters typed with Alt.
    return charMessage && entry.key == msg.wParam && bool(entry.fVirt & FALT) == (msg.message == WM_SYSCHAR);
}

} // namespace

void AfxRegisterAccelerators(UINT nID, const ACCEL* entries, size_t count)
{
    auto table = std::make_unique<HACCEL__>();
    if (entries)
        table->entries.assign(entries, entries + count);
    Tables().emplace(nID, std::move(table));
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR lpTableName)
{
    if (!IS_INTRESOURCE(lpTableName))
        return nullptr;
    auto it = Tables().find(UINT(UINT_PTR(lpTableName)));
    return it == Tables().end() ? nullptr : it->second.get();
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (!hAccTable || !lpMsg || !IsWindow(hWnd))
        return 0;
    for (const ACCEL& entry : hAccTable->entries) {
        if (Matches(entry, *lpMsg)) {
            // The command is sent, not posted, so it has been carried out by the time the key is
            // reported as taken.
            SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
