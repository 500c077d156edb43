/*
 * Writes and reads a chart as the model's archive, a marker and a text block of build facts, which
 * members hold in between. Saving builds the block from those members and the model's bounds;
 * saving and loading both end by parsing the block, so the members then say what the file says.
 * Fields are found by position, so BuildPropertiesBlock and ParsePropertiesBlock must keep the
 * same order. New or cleared documents fall back to placeholder names.
 */
#include "app/document/CKelDoc.h"
#include "app/frame/CExecImageVersion.h"
#include "app/frame/CKelApp.h"
#include "charts/build/CChartTooFar.h"
#include "diagram/base/ClampToInt.h"
#include "genealogy/TextFields.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CMessageBoxSink.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CKelDoc, CDocument)

namespace {

const char kUnknownDatabase[] = "Unknown Database";
const char kUnknownSystem[] = "Unknown System";
const char kNewChartTitle[] = "New_KEL_Chart";

// Logical units (screen pixels) to inches through whole points, as the screen measures them.
double LogicalToInches(int nLogical)
{
    CDC screen;
    int dpi = screen.CreateCompatibleDC(nullptr) ? screen.GetDeviceCaps(LOGPIXELSY) : 96;
    if (dpi <= 0)
        dpi = 96;
    // Adding half the dpi rounds to the nearest point: 50 pixels at 96 dpi give (3600 + 48) / 96 =
    // 38 points, or 0.527778 inches. The product is 64-bit because the size may be as large as an
    // int allows.
    long long points = (static_cast<long long>(nLogical) * 72 + dpi / 2) / dpi;
    return double(points) * (1.0 / 72.0);
}

// The value of one Name=value field: the text after the first "=" up to a second one.
CString FieldValue(const CString& block, int n) { return GetDelimitedField(GetDelimitedField(block, n, '|'), 1, '='); }

} // namespace

CKelDoc::CKelDoc()
{
    // A file reaching farther than any chart the program builds is damaged, and is refused.
    m_model.SetLargestLoadedCoordinate(CChartTooFar::kLargestCoordinate);
    ResetBuildFacts();
}

void CKelDoc::ResetBuildFacts()
{
    m_strDatabaseName = kUnknownDatabase;
    m_nVideoDpi = 0;
    m_strSystemInfo = kUnknownSystem;
    m_strBuildDate.Empty();
    m_strBuildVersion.Empty();
    m_dWidthInches = 0.0;
    m_dHeightInches = 0.0;
}

void CKelDoc::Serialize(CArchive& ar)
{
    m_model.Serialize(ar);
    if (ar.IsStoring()) {
        ar << kMarker;
        BuildPropertiesBlock();
        ar << m_strPropertiesBlock;
    } else {
        m_nVideoDpi = 0;
        DWORD marker;
        // Read outside the try: a file that ends before its marker fails to load, while a damaged
        // block after it costs only the build facts.
        ar >> marker;
        // A file that ends after the marker (or holds a damaged block) still loads its chart.
        try {
            ar >> m_strPropertiesBlock;
        } catch (CArchiveException&) {
            m_strPropertiesBlock.Empty();
        }
    }
    // Also runs after storing, so the sizes, build date and version shown are at once those of
    // this save. An empty block leaves the names empty and the numbers 0, not the "Unknown" texts.
    ParsePropertiesBlock(m_strPropertiesBlock);
}

void CKelDoc::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    if (bSaving || !dynamic_cast<CArchiveException*>(e) || GetLoadProblem().IsEmpty()) {
        CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
        return;
    }
    CString text;
    text.Format("Failed to open document %s.\n", lpszPathName ? lpszPathName : "");
    AfxMessageBox(text + GetLoadProblem(), MB_OK | MB_ICONEXCLAMATION);
}

void CKelDoc::BuildPropertiesBlock()
{
    CRect bounds = m_model.GetBounds();
    // This heading is field 0, which makes the database name field 1 for ParsePropertiesBlock. A
    // new field belongs at the end, or the later ones shift.
    CString block = "[START KEL PROPERTIES]|";
    block.AppendFormat("BuildDatabaseName=%s|", m_strDatabaseName.GetString());
    // A loaded canvas may span more than the int range.
    block.AppendFormat("SaveChartWidthInches=%f|", LogicalToInches(ClampToInt(LONGLONG(bounds.right) - bounds.left)));
    block.AppendFormat("SaveChartHeightInches=%f|", LogicalToInches(ClampToInt(LONGLONG(bounds.bottom) - bounds.top)));
    block.AppendFormat("BuildVideoDPI=%d|", m_nVideoDpi);
    block.AppendFormat("BuildSystemInfo=%s|", m_strSystemInfo.GetString());
    block.AppendFormat("SaveKELBuildDate=%s %s|", CKelApp::GetBuildDate(), CKelApp::GetBuildTime());
    block.AppendFormat("SaveKELBuildVersion=%s|", CExecImageVersion().GetFileVersion().GetString());
    m_strPropertiesBlock = block;
}

void CKelDoc::ParsePropertiesBlock(const CString& block)
{
    m_strPropertiesBlock = block;
    m_strDatabaseName = FieldValue(block, 1);
    m_dWidthInches = std::strtod(FieldValue(block, 2).GetString(), nullptr);
    m_dHeightInches = std::strtod(FieldValue(block, 3).GetString(), nullptr);
    m_nVideoDpi = std::atoi(FieldValue(block, 4).GetString());
    m_strSystemInfo = FieldValue(block, 5);
    // Build date and time share this one field, separated by a space.
    m_strBuildDate = FieldValue(block, 6);
    m_strBuildVersion = FieldValue(block, 7);
}

BOOL CKelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    CString folder = pApp ? pApp->GetProfileString("DocPath", "MyDefaultDocPath", "") : CString();
    if (!folder.IsEmpty())
        SetPathName(folder + kNewChartTitle, FALSE);
    // Comes after SetPathName, which sets a title of its own from the path.
    SetTitle(kNewChartTitle);
    // DeleteContents resets only the names and the dpi; this also clears the date, version and
    // sizes of an earlier chart.
    ResetBuildFacts();
    return TRUE;
}

void CKelDoc::DeleteContents()
{
    // An exception from the model must not get out of here: it is dropped, and the build facts
    // below are reset all the same.
    try {
        m_model.ResetModel();
        CDocument::DeleteContents();
    } catch (CException&) {
    }
    m_strDatabaseName = kUnknownDatabase;
    m_nVideoDpi = 0;
    m_strSystemInfo = kUnknownSystem;
}

// Document and model each keep a change flag, and either one is enough. Clearing the document's
// flag alone does not make this FALSE while the model still reports a change.
BOOL CKelDoc::IsModified() { return CDocument::IsModified() || m_model.IsModified(); }

void CKelDoc::SetModifiedFlag(BOOL bModified) { CDocument::SetModifiedFlag(bModified); }

// Refusing here keeps a chart window, and the view the run is working in, open until the command
// file ends.
BOOL CKelDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    CKelApp* pApp = KelApp();
    if (pApp && pApp->IsRunningCommandFile())
        return FALSE;
    return CDocument::CanCloseFrame(pFrame);
}
