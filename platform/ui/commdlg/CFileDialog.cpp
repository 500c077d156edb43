/*
 * Keeps a file dialog's settings and answer in m_ofn, whose pointers lead into buffers of the same
 * object, and runs a QFileDialog from them. The constructor fills m_ofn, the caller may change it
 * before DoModal, and RunFileDialog then translates it for Qt. SetResult writes the chosen path
 * and filter back, for a person's choice as for a hook's. The getters work from the path in
 * lpstrFile alone, so they follow whatever was stored there last.
 */
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CWnd.h"

#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

// Takes one pair per round. In "A|*.a||" the bars at 1 and 5 give "A" and "*.a"; the next round
// starts at 6, finds a bar right there and stops. A name without a bar after it is dropped.
std::vector<std::pair<CString, CString>> ParseFilters(LPCTSTR lpszFilter)
{
    std::vector<std::pair<CString, CString>> filters;
    CString text(lpszFilter);
    int start = 0;
    while (start < text.GetLength()) {
        int bar = text.Find('|', start);
        if (bar < 0 || bar == start)
            break; // "||" ends the list
        int end = text.Find('|', bar + 1);
        // The last pair counts even when the string ends without its closing bars.
        if (end < 0)
            end = text.GetLength();
        filters.emplace_back(text.Mid(start, bar - start), text.Mid(bar + 1, end - bar - 1));
        start = end + 1;
    }
    return filters;
}

// "Name|*.a;*.b" as Qt's "Name (*.a *.A *.b *.B)"; the name is shown without the pattern list
// (HideNameFilterDetails), so a name that already names its patterns does not show them twice.
QString QtFilter(const std::pair<CString, CString>& filter)
{
    QStringList patterns;
    for (const QString& p : QString::fromUtf8(filter.second.GetString()).split(';', Qt::SkipEmptyParts)) {
        QString pattern = p.trimmed();
        patterns << pattern;
        // "*.kl2" becomes "*.kl2 *.KL2"; "*.*" equals its upper-case form and is listed once.
        if (pattern.toUpper() != pattern)
            patterns << pattern.toUpper();
    }
    return QString::fromUtf8(filter.first.GetString()) + " (" + patterns.join(' ') + ")";
}

void CopyOut(char* buffer, size_t size, const QByteArray& text)
{
    if (!buffer || size == 0)
        return;
    // Leaves room for the terminator: a buffer of 4 takes "abc" from "abcdef".
    size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(buffer, text.constData(), n);
    buffer[n] = '\0';
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
    LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD)
    : CCommonDialog(pParentWnd)
    , m_bOpenFileDialog(bOpenFileDialog)
    , m_strDefExt(lpszDefExt)
    , m_filters(ParseFilters(lpszFilter))
{
    // Two filters give name, patterns, name, patterns, each with its own '\0', and the extra one
    // after the loop ends the list.
    for (const auto& [name, patterns] : m_filters) {
        m_filterBytes.append(name.Str()).push_back('\0');
        m_filterBytes.append(patterns.Str()).push_back('\0');
    }
    m_filterBytes.push_back('\0');
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // Taken only now that m_filterBytes is complete, since appending can move its bytes and leave
    // the pointer dangling.
    m_ofn.lpstrFilter = m_filters.empty() ? nullptr : m_filterBytes.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    if (lpszFileName)
        CopyOut(m_szFileName, sizeof(m_szFileName), QByteArray(lpszFileName));
}

void CFileDialog::SetResult(LPCTSTR lpszPathName, DWORD nFilterIndex)
{
    QByteArray path(lpszPathName ? lpszPathName : "");
    // Goes through m_ofn's pointers and sizes, not the member arrays, so that a caller who put in
    // a buffer of their own gets the path there.
    CopyOut(m_ofn.lpstrFile, m_ofn.nMaxFile, path);
    QFileInfo info(QString::fromUtf8(path));
    QByteArray name = info.fileName().toUtf8();
    CopyOut(m_ofn.lpstrFileTitle, m_ofn.nMaxFileTitle, name);
    // "/tmp/a.kl2" has 10 bytes and its name 5, so the name starts at 5; the dot at 1 within the
    // name puts the extension at 5 + 1 + 1 = 7.
    m_ofn.nFileOffset = WORD(std::max<qsizetype>(0, path.size() - name.size()));
    qsizetype dot = name.lastIndexOf('.');
    m_ofn.nFileExtension = WORD(dot < 0 ? 0 : m_ofn.nFileOffset + dot + 1);
    m_ofn.nFilterIndex = nFilterIndex;
}

INT_PTR CFileDialog::DoModal()
{
    return RunCommon([this](QWidget* parent) { return RunFileDialog(parent); });
}

bool CFileDialog::RunFileDialog(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(
        m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt's option is the negative of the flag, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(m_ofn.Flags & OFN_OVERWRITEPROMPT));
    if (m_ofn.lpstrTitle)
        dialog.setWindowTitle(QString::fromUtf8(m_ofn.lpstrTitle));
    if (m_ofn.lpstrDefExt)
        dialog.setDefaultSuffix(QString::fromUtf8(m_ofn.lpstrDefExt));
    QStringList filters;
    for (const auto& filter : m_filters)
        filters << QtFilter(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index of 0 is treated as 1. value() answers an empty string for an index past the
        // list, where at() would fail.
        dialog.selectNameFilter(filters.value(int(std::max<DWORD>(m_ofn.nFilterIndex, 1)) - 1));
    }
    if (m_ofn.lpstrInitialDir)
        dialog.setDirectory(QString::fromUtf8(m_ofn.lpstrInitialDir));
    if (m_ofn.lpstrFile && *m_ofn.lpstrFile)
        dialog.selectFile(QString::fromUtf8(m_ofn.lpstrFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // indexOf counts from 0 and answers -1 for an unknown filter: the second filter gives 2, an
    // unknown one falls back to 1.
    SetResult(dialog.selectedFiles().front().toUtf8().constData(),
        DWORD(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())) + 1));
    return true;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : ""); }

CString CFileDialog::GetFileName() const
{
    return CString(QFileInfo(QString::fromUtf8(GetPathName().GetString())).fileName().toUtf8().constData());
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    // The last dot counts: "a.tar.gz" has the extension "gz" and, in GetFileTitle, the title
    // "a.tar".
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    CString path = GetPathName();
    int slash = path.ReverseFind('/');
    return slash < 0 ? CString() : path.Left(slash);
}
