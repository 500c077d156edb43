#include "app/controller/CKelController.h"
#include "app/document/CKelDoc.h"
#include "app/view/CKelView.h"
#include "app/view/CKelViewport.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "resources/KelResource.h"

IMPLEMENT_DYNAMIC(CKelController, CODController)

BEGIN_MESSAGE_MAP(CKelController, CODController)
ON_COMMAND(ID_FILE_EXPORT, OnExport)
END_MESSAGE_MAP()

CKelController::CKelController(CKelViewport* pViewport)
    : m_pViewport(pViewport)
{
}

CKelDoc* CKelController::GetDocument() const
{
    auto* pView = m_pViewport ? dynamic_cast<CKelView*>(m_pViewport->GetWindow()) : nullptr;
    return pView ? pView->GetDocument() : nullptr;
}

BOOL CKelController::LoadChartFile(const CString& path)
{
    CKelDoc* pDoc = GetDocument();
    if (!pDoc)
        return FALSE;
    // Emptied first: whatever the document held must not mix with the file's chart.
    pDoc->DeleteContents();
    try {
        CFile file(path.GetString(), CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_pDocument = pDoc;
        pDoc->GetModel().SetName(path);
        pDoc->Serialize(ar);
        ar.Close();
        file.Close();
    } catch (CException&) {
        pDoc->DeleteContents();
        return FALSE;
    }
    pDoc->GetModel().SetModified(FALSE);
    pDoc->SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CKelController::SaveChartFile(const CString& path)
{
    CKelDoc* pDoc = GetDocument();
    if (!pDoc)
        return Fail("The chart has no document.");
    pDoc->GetModel().SetName(path);
    BOOL bSaved = WriteReplacing(path, [pDoc](const CString& temporary) {
        CFile file(temporary.GetString(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_pDocument = pDoc;
        pDoc->Serialize(ar);
        ar.Close();
        file.Close();
        return TRUE;
    });
    if (bSaved) {
        pDoc->GetModel().SetModified(FALSE);
        pDoc->SetModifiedFlag(FALSE);
    }
    return bSaved;
}
