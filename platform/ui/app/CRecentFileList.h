#pragma once
// The recent-file list: the paths last opened or saved, newest first, kept in the profile (section
// "Recent File List", entries "File1" ...) and shown in the File menu in place of the item of the
// first recent-file command.
#include "platform/base/CString.h"

#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    // nStart is the command id of the first entry (ID_FILE_MRU_FILE1).
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return int(m_arrNames.size()); }
    // The entry (empty when unused).
    const CString& operator[](int nIndex) const { return m_arrNames[size_t(nIndex)]; }

    // Puts the path first (moving it up when it is there already) and drops the oldest entry when full.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Replaces the menu items of the entries, starting at the item pCmdUI stands for, by one item per
    // entry ("&1 path" ...); with no entries the item stays, disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

protected:
    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    std::vector<CString> m_arrNames;
    CString m_strOriginal; // the menu item's own text, shown while the list is empty
};
