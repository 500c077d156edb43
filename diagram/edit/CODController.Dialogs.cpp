// The diagram's dialogs on the menus: the components list, the measurements sheet, page setup, and the
// export of the view as a picture.
#include "diagram/edit/CODController.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/edit/dialogs/CODComponentDlg.h"
#include "diagram/edit/dialogs/CODMeasurePropSheet.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/base/CFile.h"
#include "platform/gdi/Printers.h"
#include "platform/image/SECDib.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/CStringTable.h"
#include "platform/sys/RegularFile.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/commdlg/CPageSetupDialog.h"

#include <cstdio>

namespace {

// Runs the modal dialogs that show or change the model and the viewport, and writes the view to a
// picture file. Measurements and page setup load the current settings into a dialog and keep the
// edits only on OK. Export asks for a path through PromptSaveFileName, picks the format from the
// extension or the chosen filter, and draws inside a CReplacingFile callback. A failed export ends
// in a message with the path, a cancelled one ends silently.
constexpr UINT kMeasurementsCaption = 22128;
constexpr UINT kExportTitle = 22142;
constexpr UINT kExportFilter = 22143;
// Compared with the file dialog's filter index, which counts from 1, so this is the second entry
// of the filter.
constexpr int kMetafileFilter = 2;

} // namespace

void CODController::OnComponents(int)
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    CODComponentDlg dialog(m_pViewport->GetWindow());
    dialog.SetModel(pModel);
    dialog.SetViewport(m_pViewport);
    dialog.SetComponents(pModel->GetChildren());
    dialog.DoModal();
}

void CODController::OnMeasurements(int)
{
    CODModel* pModel = GetODModel();
    CODRuler* pRuler = m_pViewport ? m_pViewport->GetRuler() : nullptr;
    if (!pModel || !pRuler)
        return;
    CODMeasurePropSheet sheet(kMeasurementsCaption, m_pViewport->GetWindow());
    sheet.SetUnits(pRuler->GetUnits());
    sheet.SetMapMode(m_pViewport->GetMapMode());
    sheet.SetPhysicalExtents(m_pViewport->GetViewportExtent());
    sheet.SetLogicalExtents(m_pViewport->GetLogExtent());
    // The sheet holds a flag where the viewport holds a sign: -1 means y points up, and the flag
    // is turned back into -1 or 1 after OK.
    sheet.SetPositiveYUp(m_pViewport->GetYAxisDirection() < 0);
    CODMeasure drawing, real;
    pRuler->GetDrawingScale(drawing, real);
    sheet.SetDrawingScale(drawing, real);
    sheet.SetCanvasSize(pModel->GetSize());
    if (sheet.DoModal() != IDOK)
        return;
    // Nothing has been written to the ruler, viewport or model before this point, so Cancel needs
    // no undoing.
    pRuler->SetUnits(sheet.GetUnits());
    m_pViewport->SetMapMode(sheet.GetMapMode());
    m_pViewport->SetViewportExtent(sheet.GetPhysicalExtents());
    m_pViewport->SetLogExtent(sheet.GetLogicalExtents());
    sheet.GetDrawingScale(drawing, real);
    pRuler->SetDrawingScale(drawing, real);
    m_pViewport->SetYAxisDirection(sheet.GetPositiveYUp() ? -1 : 1);
    m_pViewport->RescaleProperties();
    pModel->SetCanvasSize(sheet.GetCanvasSize());
    m_pViewport->Invalidate(TRUE, FALSE);
}

void CODController::OnPageSetup(int)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !m_pViewport->GetRuler())
        return;
    // The dialog shows the margins in the ruler's unit; Cancel puts the settings back as they were.
    const CODPageSettings before = pModel->GetPageSettings();
    // This converts the model's own settings in place, so the copy has to be taken first.
    pModel->ConvertPageUnits(m_pViewport->GetRuler()->GetUnits());
    CPageSetupDialog dialog(PSD_MARGINS, m_pViewport->GetWindow());
    pModel->GetPageSetup(dialog.m_psd);
    if (dialog.DoModal() == IDOK) {
        pModel->SetPageSetup(dialog.m_psd);
        pModel->GetPageSettings().SelectPrinter(AfxGetAppPrinter());
    } else {
        pModel->GetPageSettings() = before;
    }
    // Freed after both OK and Cancel, and read from m_psd only now because the dialog may have
    // replaced the handles it was given.
    GlobalFree(dialog.m_psd.hDevMode);
    GlobalFree(dialog.m_psd.hDevNames);
}

// Both output parameters are written only on OK; after Cancel the caller's values stand.
BOOL CODController::PromptSaveFileName(CString& strPath, int& nFilterIndex, UINT nTitleId, UINT nFilterId)
{
    CString strTitle, strFilter;
    strTitle.LoadString(nTitleId);
    strFilter.LoadString(nFilterId);
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, strFilter, m_pViewport->GetWindow());
    // The structure keeps just the pointer, so strTitle must live until DoModal returns.
    dialog.m_ofn.lpstrTitle = strTitle;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strPath = dialog.GetPathName();
    nFilterIndex = int(dialog.m_ofn.nFilterIndex);
    return TRUE;
}

void CODController::OnExport(int)
{
    CString strPath;
    int nFilter = 1;
    if (!PromptSaveFileName(strPath, nFilter, kExportTitle, kExportFilter))
        return;
    // A picture extension the export writes says what is written; any other name (none, or "family.v2")
    // is written as the filter chosen, and a name without an extension gets the filter's.
    CString strExt;
    const int nDot = strPath.ReverseFind('.');
    // A dot counts only after the last slash. In "/a.b/plan" the dot is at 2 and the slash at 4,
    // so the name has no extension and gets one. With neither, both are -1 and the same branch is
    // taken.
    if (nDot > strPath.ReverseFind('/'))
        strExt = strPath.Mid(nDot + 1);
    else
        strPath += nFilter == kMetafileFilter ? ".emf" : ".bmp";
    strExt.MakeLower();
    // With the metafile filter, "plan.bmp" is still written as a bitmap, while "family.v2" becomes
    // a metafile under that very name.
    const BOOL bMetafile = strExt == "emf" || (strExt != "bmp" && strExt != "dib" && nFilter == kMetafileFilter);
    if (bMetafile ? ExportMetafile(strPath) : ExportBitmap(strPath))
        return;
    CString strMessage;
    strMessage.Format("Could not save file\n%s", strPath.GetString());
    AfxMessageBox(strMessage, MB_OK);
}

BOOL CODController::ExportBitmap(LPCTSTR lpszPath)
{
    SECDib dib;
    if (!m_pViewport->DrawToDib(&dib, nullptr))
        return FALSE;
    return CReplacingFile::Write(lpszPath, [&dib](int fd) {
        FILE* file = OpenStream(fd, "wb");
        if (!file)
            return FALSE;
        const BOOL bSaved = dib.SaveImage(file);
        // fclose stands first so that the stream is closed even when saving failed. Its result
        // counts too, because buffered data may fail to reach the disk only then.
        return BOOL(std::fclose(file) == 0 && bSaved);
    });
}

BOOL CODController::ExportMetafile(LPCTSTR lpszPath)
{
    return CReplacingFile::Write(lpszPath, [this](int fd) {
        CFile file(fd);
        const BOOL bDrawn = m_pViewport->DrawToMetafile(&file, nullptr);
        file.Close();
        return bDrawn;
    });
}
