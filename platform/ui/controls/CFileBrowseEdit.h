#pragma once
// An edit control for a file name with a browse button ("...") at its right end: the button asks for
// a file in a file dialog (filtered by a filter of the form "Frames (*.emf)|*.emf||") and puts the
// chosen path into the edit, which tells its parent as any typing does (EN_CHANGE). The button is
// enabled and disabled with the edit. Unattended runs never open the file dialog.
#include "platform/ui/CEdit.h"

#include <memory>

class CButton;

class CFileBrowseEdit : public CEdit {
    DECLARE_DYNAMIC(CFileBrowseEdit)

public:
    CFileBrowseEdit();
    ~CFileBrowseEdit() override;

    // Attaches to the edit nID of pParent and gives the right end of its room to the browse button.
    BOOL Initialize(UINT nID, CWnd* pParent);
    void SetFileFilter(LPCTSTR lpszFilter) { m_filter = lpszFilter ? lpszFilter : ""; }
    void SetDefaultExtension(LPCTSTR lpszExtension) { m_extension = lpszExtension ? lpszExtension : ""; }
    void SetInitialFileName(LPCTSTR lpszFileName) { m_initialName = lpszFileName ? lpszFileName : ""; }
    CWnd* GetBrowseButton() const;

    // What the browse button does.
    void Browse();

protected:
    // Asks for a file to open; TRUE with its path.
    virtual BOOL PromptFileName(CString& path);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class CBrowseButton;
    std::unique_ptr<CBrowseButton> m_button;
    CString m_filter;
    CString m_extension;
    CString m_initialName;
};
