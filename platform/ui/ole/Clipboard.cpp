// The clipboard functions over QClipboard.
#include "platform/ui/ole/Clipboard.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/ole/ClipboardFormats.h"
#include "platform/ui/user/WindowHandle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <map>
#include <memory>

namespace {

struct ClipboardState {
    bool open = false;
    bool owned = false; // emptied by the one who opened it: SetClipboardData may fill it
    std::unique_ptr<QMimeData> pending; // what CloseClipboard hands to the system
    // Handles given to the clipboard or answered by it, freed when it is emptied.
    std::multimap<UINT, HANDLE> handles;
    // Whether the system clipboard offers a format, asked once after each change it signals: under X
    // every question about it is a round trip to the X server, and the command states ask at each
    // idle update.
    std::map<UINT, bool> offered;
    QPointer<QClipboard> watched; // whose change signal empties offered

    // The program's end empties the clipboard's own copies, as the system would.
    ~ClipboardState()
    {
        for (auto& [format, handle] : handles)
            FreeFormatData(format, handle);
    }
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

void FreeHandles()
{
    for (auto& [format, handle] : State().handles)
        FreeFormatData(format, handle);
    State().handles.clear();
}

QClipboard* SystemClipboard()
{
    GdiEnsureGuiApplication();
    return QGuiApplication::clipboard();
}

// The system clipboard's answer, from the answers kept since its last change.
bool SystemOffers(UINT format)
{
    ClipboardState& state = State();
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    if (state.watched != clipboard) {
        state.offered.clear();
        state.watched = clipboard;
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { State().offered.clear(); });
    }
    auto it = state.offered.find(format);
    if (it == state.offered.end()) {
        const QMimeData* contents = clipboard->mimeData();
        it = state.offered.emplace(format, contents && HasFormatData(*contents, format)).first;
    }
    return it->second;
}

const QMimeData* Contents()
{
    ClipboardState& state = State();
    if (state.pending)
        return state.pending.get();
    QClipboard* clipboard = SystemClipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

} // namespace

BOOL OpenClipboard(HWND)
{
    ClipboardState& state = State();
    if (state.open)
        return FALSE;
    state.open = true;
    state.owned = false;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    state.open = false;
    state.owned = false;
    if (state.pending)
        if (QClipboard* clipboard = SystemClipboard())
            clipboard->setMimeData(state.pending.release()); // the system owns it now
    state.pending.reset();
    state.offered.clear();
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    FreeHandles();
    state.pending = std::make_unique<QMimeData>();
    state.owned = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& state = State();
    if (!state.open || !state.owned || !data || !PutFormatData(*state.pending, format, data))
        return nullptr;
    state.handles.emplace(format, data);
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& state = State();
    const QMimeData* contents = state.open ? Contents() : nullptr;
    HANDLE data = contents ? GetFormatData(*contents, format) : nullptr;
    if (data)
        state.handles.emplace(format, data);
    return data;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    ClipboardState& state = State();
    if (state.pending)
        return HasFormatData(*state.pending, format);
    return SystemOffers(format);
}

int CountClipboardFormats()
{
    const QMimeData* contents = Contents();
    return contents ? int(FormatsOf(*contents).size()) : 0;
}
