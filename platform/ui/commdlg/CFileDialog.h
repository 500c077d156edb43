#pragma once
// The file dialog for opening or saving a file, over QFileDialog. Filters are given in the class
// library's form, pairs of a name and its patterns separated by '|' and ending with "||":
// "Chart Files (*.kl2)|*.kl2|All Files (*.*)|*.*||". The patterns match names in either case, so
// "*.kl2" also offers "X.KL2". In a run nobody watches it follows CModalLoop: Cancel at once, or the
// hook, which chooses a file with SetResult and ends the dialog with EndDialog(IDOK).
#include "platform/base/CString.h"
#include "platform/ui/CMessageBoxSink.h" // the answers IDOK and IDCANCEL
#include "platform/ui/WinUser.h"
#include "platform/ui/dialogs/CCommonDialog.h"

#include <string>
#include <utility>
#include <vector>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

// The dialog's settings and answer, as the class library's file dialog keeps them.
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    LPCSTR lpstrFilter; // pairs of '\0'-terminated name and patterns, ending with a second '\0'
    DWORD nFilterIndex; // the filter chosen, from 1
    LPSTR lpstrFile; // in: the proposed name; out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle; // out: the chosen file's name, when given
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset; // where the file's name starts in lpstrFile
    WORD nFileExtension; // where its extension starts (after the dot), 0 without one
    LPCSTR lpstrDefExt; // added (without the dot) to a name typed without extension
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
        DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
        CWnd* pParentWnd = nullptr, DWORD dwSize = 0);
    ~CFileDialog() override = default;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    OPENFILENAME m_ofn {};

    // IDOK with the chosen path, or IDCANCEL.
    INT_PTR DoModal() override;

    BOOL IsOpenDialog() const { return m_bOpenFileDialog; }
    CString GetPathName() const;
    CString GetFileName() const;
    // The extension without the dot.
    CString GetFileExt() const;
    // The name without its extension.
    CString GetFileTitle() const;
    CString GetFolderPath() const;

    // Our own: the filters as pairs of name and patterns (what lpstrFilter holds), for a hook to read.
    const std::vector<std::pair<CString, CString>>& GetFilters() const { return m_filters; }
    // Our own: what a person's choice leaves in m_ofn (the path and the filter from 1); for hooks.
    void SetResult(LPCTSTR lpszPathName, DWORD nFilterIndex = 1);

private:
    bool RunFileDialog(QWidget* parent);

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    std::string m_filterBytes; // what lpstrFilter points to
    std::vector<std::pair<CString, CString>> m_filters;
    char m_szFileName[4096] {};
    char m_szFileTitle[1024] {};
};
