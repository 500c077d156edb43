#include "platform/ui/CPrintInfo.h"
#include "platform/gdi/GdiGuiApp.h"

#include <QPrinter>

namespace {

CString& PrintToFile()
{
    static CString path;
    return path;
}

} // namespace

CPrintInfo::CPrintInfo()
{
    GdiEnsureGuiApplication();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
}

CPrintInfo::~CPrintInfo() = default;

void CPrintInfo::SetPageRange(UINT nFromPage, UINT nToPage)
{
    m_nFromPage = nFromPage;
    m_nToPage = nToPage;
}

void CPrintInfo::SetPrintToFile(LPCTSTR lpszPath) { PrintToFile() = lpszPath ? lpszPath : ""; }

CString CPrintInfo::GetPrintToFile() { return PrintToFile(); }
