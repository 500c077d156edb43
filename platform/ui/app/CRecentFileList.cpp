/*
 * Keeps a fixed number of file paths, newest first, and moves them between memory, the
 * application's profile and a menu. Used slots are packed at the front and the empty ones follow;
 * Add, Remove and ReadList preserve this, and UpdateMenu relies on it when it treats the number of
 * filled slots as the range to show.
 */
#include "platform/ui/app/CRecentFileList.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/app/CWinApp.h"

#include <algorithm>

namespace {

// Entry numbers start at 1: format "File%d" with index 0 gives "File1".
CString EntryName(const CString& format, int index)
{
    CString entry;
    entry.Format(format.GetString(), index + 1);
    return entry;
}

} // namespace

// The size is held to 0 through 16, and every slot starts empty.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart)
    , m_strSectionName(lpszSection)
    , m_strEntryFormat(lpszEntryFormat)
    , m_arrNames(size_t(std::clamp(nSize, 0, 16)))
{
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (m_arrNames.empty() || !lpszPathName || !*lpszPathName)
        return;
    CString path(lpszPathName);
    // Shifts the entries before the path's old place, or before the last slot if it is new, down
    // by one. From [a, b, c], adding c gives [c, a, b], while adding d gives [d, a, b] and drops
    // c. The size never changes.
    auto same = std::find(m_arrNames.begin(), m_arrNames.end(), path);
    auto last = same == m_arrNames.end() ? m_arrNames.end() - 1 : same;
    std::move_backward(m_arrNames.begin(), last, last + 1);
    m_arrNames.front() = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // An empty slot at the end restores the fixed size.
    m_arrNames.emplace_back();
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    size_t size = m_arrNames.size();
    m_arrNames.clear();
    for (size_t i = 0; i < size; ++i) {
        CString path = app->GetProfileString(m_strSectionName, EntryName(m_strEntryFormat, int(i)), "");
        if (!path.IsEmpty())
            m_arrNames.push_back(path); // entries stay packed, newest first
    }
    // Skipped blank entries leave the list short, so it is padded back to its size.
    m_arrNames.resize(size);
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Empty slots are written too, so that entries removed since the last save do not return.
    for (int i = 0; i < GetSize(); ++i)
        app->WriteProfileString(m_strSectionName, EntryName(m_strEntryFormat, i), m_arrNames[size_t(i)]);
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu)
        return;
    // Take out the entries shown last time, all but the first item, which marks the place.
    for (int i = 1; i < GetSize(); ++i)
        menu->DeleteMenu(m_nStart + UINT(i), MF_BYCOMMAND);
    // Remembers the placeholder's own text before a path first replaces it, so it can be put back
    // when the list is empty.
    if (m_strOriginal.IsEmpty())
        menu->GetMenuString(pCmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
    int shown = int(std::count_if(m_arrNames.begin(), m_arrNames.end(), [](const CString& s) { return !s.IsEmpty(); }));
    if (shown == 0) {
        menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, m_nStart, m_strOriginal);
        pCmdUI->m_nIndexMax = UINT(menu->GetMenuItemCount());
        pCmdUI->Enable(FALSE);
        return;
    }
    for (int i = 0; i < shown; ++i) {
        CString text;
        // The shortcut digit is the last digit of the position: the tenth entry gets "&0" and the
        // eleventh "&1" again.
        text.Format("&%d %s", (i + 1) % 10, m_arrNames[size_t(i)].GetString());
        if (i == 0)
            menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, m_nStart, text);
        else
            menu->InsertMenu(pCmdUI->m_nIndex + UINT(i), MF_BYPOSITION | MF_STRING, m_nStart + UINT(i), text);
    }
    // The menu loop goes on after the entries.
    pCmdUI->m_nIndex += UINT(shown - 1);
    // Counted afresh because entries were deleted and inserted. With the placeholder at 4 and
    // three paths shown, they occupy 4 to 6 and the index now stands at 6.
    pCmdUI->m_nIndexMax = UINT(menu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}
