// The picture exports, the output step of a command-file run and the Export command.
#include "app/controller/CKelController.h"
#include "app/controller/JPegParam.h"
#include "app/document/CKelDoc.h"
#include "app/frame/CKelApp.h"
#include "platform/sys/CReplacingFile.h"
#include "app/view/CKelViewport.h"
#include "charts/progress/CWaitImage.h"
#include "genealogy/CCommandParser.h"
#include "platform/base/CFile.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECGif.h"
#include "platform/image/SECJpeg.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/commdlg/CFileDialog.h"

namespace {

constexpr int kDefaultJpegQuality = 95;

BOOL RunsCommandFile()
{
    CKelApp* pApp = KelApp();
    return pApp && pApp->IsRunningCommandFile();
}

// Renders the chart into the picture and writes it through a temporary file beside the path. A chart
// larger than the format can hold is refused before it is rendered: a tall chart takes gigabytes.
BOOL RenderAndSave(CKelViewport* pViewport, SECImage& picture, const CString& path)
{
    if (!pViewport)
        return FALSE;
    CRect canvas = pViewport->GetDibRect();
    if (!picture.CanSave(DWORD(canvas.Width()), DWORD(canvas.Height())) || pViewport->DrawToDib(&picture) != 1)
        return FALSE;
    return CReplacingFile::Write(path, [&picture](const CString& temporary) { return picture.SaveImage(temporary); });
}

} // namespace

BOOL CKelController::ExportFile(const CString& path, const CString& type, int nQuality, int nSmoothing)
{
    if (type == "BMP")
        return SaveBitmapFile(path);
    if (type == "GIF")
        return SaveGifFile(path);
    if (type == "JPG")
        return SaveJpegFile(path, nQuality, nSmoothing);
    if (type == "EMF")
        return SaveMetafile(path);
    if (type == "KLD")
        return SaveChartFile(path);
    return FALSE;
}

BOOL CKelController::SaveBitmapFile(const CString& path)
{
    SECDib picture;
    return RenderAndSave(m_pViewport, picture, path);
}

BOOL CKelController::SaveGifFile(const CString& path)
{
    SECGif picture;
    return RenderAndSave(m_pViewport, picture, path);
}

BOOL CKelController::SaveJpegFile(const CString& path, int nQuality, int nSmoothing)
{
    if (!m_pViewport)
        return FALSE;
    SECJpeg picture;
    BOOL bCreateMap = FALSE;
    if (!RunsCommandFile()) {
        JPegParam settings(m_pViewport->GetWindow());
        settings.m_nQuality = kDefaultJpegQuality;
        settings.DoModal();
        nQuality = settings.m_nQuality;
        nSmoothing = settings.m_nSmoothing;
        bCreateMap = settings.m_bCreateMap && path.GetLength() > 4;
    }
    picture.SetQuality(nQuality);
    picture.SetSmoothing(nSmoothing);
    if (!RenderAndSave(m_pViewport, picture, path))
        return FALSE;
    // After the picture: a page never names a picture that was not written.
    if (bCreateMap)
        WriteImageMap(path.Left(path.GetLength() - 4), path.Right(4));
    return TRUE;
}

BOOL CKelController::SaveMetafile(const CString& path)
{
    if (!m_pViewport)
        return FALSE;
    CKelViewport* pViewport = m_pViewport;
    return CReplacingFile::Write(path, [pViewport](const CString& temporary) {
        CFile file(temporary.GetString(), CFile::modeCreate | CFile::modeWrite);
        BOOL bDrawn = pViewport->DrawToMetafile(&file, "Tavelin\0Chart\0"); // the program, then the picture
        file.Close();
        return bDrawn;
    });
}

BOOL CKelController::WriteOutputFiles(const CCommandParser& parser)
{
    CString base = parser.ReadString("CHART", "OUTPUT");
    BOOL bAllWritten = TRUE;
    auto output = [&](const char* extension, const char* type, int nQuality, int nSmoothing) {
        if (ExportFile(base + extension, type, nQuality, nSmoothing))
            return;
        bAllWritten = FALSE;
        CString message;
        message.Format("Unable to create the output file %s%s\n", base.GetString(), extension);
        AfxMessageBox(message, MB_OK);
    };
    if (parser.ReadBool("CHART", "OutPutBmp"))
        output(".BMP", "BMP", kDefaultJpegQuality, 0);
    if (parser.ReadBool("CHART", "OutPutJpg")) {
        int nQuality = parser.ReadInt("CHART", "OutPutJpgQuality");
        // A missing or unusable quality takes the interactive default rather than the worst picture.
        if (nQuality < 1 || nQuality > 100)
            nQuality = kDefaultJpegQuality;
        output(".JPG", "JPG", nQuality, parser.ReadInt("CHART", "OutPutJpgSmoothing"));
    }
    if (parser.ReadBool("CHART", "OutPutNative"))
        output(".KL2", "KLD", kDefaultJpegQuality, 0);
    return bAllWritten;
}

void CKelController::OnExport()
{
    CKelDoc* pDoc = GetDocument();
    CString name = pDoc && !pDoc->GetTitle().IsEmpty() ? pDoc->GetTitle() : CString("Picture");
    CFileDialog dialog(FALSE, "jpg", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
        "JPeg Images (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|Enhanced MetaFile (*.emf)|*.emf|All Files (*.*)|*.*||",
        m_pViewport ? m_pViewport->GetWindow() : nullptr);
    dialog.m_ofn.lpstrTitle = "Save As";
    if (dialog.DoModal() != IDOK)
        return;
    CWaitImage wait(m_pViewport ? m_pViewport->GetWindow() : nullptr);
    CString path = dialog.GetPathName();
    CString extension = dialog.GetFileExt();
    extension.MakeUpper();
    BOOL bSaved;
    if (extension == "JPG" || extension == "JPEG")
        bSaved = SaveJpegFile(path, kDefaultJpegQuality, 0);
    else if (extension == "BMP" || extension == "GIF" || extension == "EMF")
        bSaved = ExportFile(path, extension, kDefaultJpegQuality, 0);
    else
        bSaved = FALSE; // a type nobody writes is said, not passed over in silence
    if (!bSaved) {
        CString message;
        message.Format("Could not save file\n%s", path.GetString());
        AfxMessageBox(message, MB_OK);
    }
}
