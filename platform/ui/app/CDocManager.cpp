/*
 * Keeps the list of document templates and carries out file commands by walking it. Opening a file
 * turns its name into an absolute path, asks each template how well it matches, and then either
 * brings forward the document already open or hands the path to the best template. The file dialog
 * builds its filter from the same templates' strings, so a template has to be added before it can
 * take part in any of this. The list owns its templates and deletes them at the end.
 */
#include "platform/ui/app/CDocManager.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CView.h"
#include "platform/ui/app/CDocTemplate.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/frames/CFrameWnd.h"

#include <QDir>
#include <QFileInfo>

// Works on the text of the path: from "/home/a/../b.txt" comes "/home/b.txt", and a null or empty
// name gives an empty string. Symbolic links are not resolved, so two links to one file remain two
// different paths.
CString AfxFullPath(LPCTSTR lpszFileIn)
{
    QString path = QString::fromUtf8(lpszFileIn ? lpszFileIn : "");
    if (path.isEmpty())
        return CString();
    return CString(QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toUtf8().constData());
}

CDocManager::~CDocManager()
{
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A template already listed is ignored, because a second entry would make the destructor
    // delete it twice.
    if (!pTemplate || m_templateList.Find(pTemplate))
        return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetOpenDocumentCount() const
{
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        // The loop header advances doc through GetNextDoc, whose returned document is not needed
        // for counting.
        for (POSITION doc = docTemplate->GetFirstDocPosition(); doc; docTemplate->GetNextDoc(doc))
            ++count;
    }
    return count;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty()) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString fileName;
    if (!DoPromptFileName(fileName, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    if (CWinApp* app = AfxGetApp())
        app->OpenDocumentFile(fileName);
    else
        OpenDocumentFile(fileName);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    CString path = AfxFullPath(lpszFileName);
    CDocTemplate* best = nullptr;
    CDocument* open = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CDocument* match = nullptr;
        CDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, match);
        // The strict comparison lets the template added first win a tie. Since yesAlreadyOpen is
        // the highest value, a template that has the file open beats an earlier one that only
        // matches its extension.
        if (confidence > bestMatch) {
            bestMatch = confidence;
            best = docTemplate;
            open = match;
        }
    }
    if (open) {
        // A document without a view, or whose view has no parent frame, is still returned, just
        // without activating anything.
        POSITION pos = open->GetFirstViewPosition();
        if (CView* view = pos ? open->GetNextView(pos) : nullptr)
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->ActivateFrame();
        return open;
    }
    return best ? best->OpenDocumentFile(path) : nullptr;
}

BOOL CDocManager::SaveAllModified()
{
    // Stops at the first template that reports FALSE; the templates after it are not asked, while
    // documents already saved stay saved.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

BOOL CDocManager::DoPromptFileName(
    CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    CString filter;
    CString defaultExt;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        if (pTemplate && docTemplate != pTemplate)
            continue;
        CString name, extension;
        // A template lacking a filter name or an extension adds nothing to the dialog, and so
        // cannot supply the default extension either.
        if (!docTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty()
            || !docTemplate->GetDocString(extension, CDocTemplate::filterExt) || extension.IsEmpty())
            continue;
        // The first usable template decides the default extension, stored without its dot: ".txt"
        // becomes "txt". It is passed on only when saving.
        if (defaultExt.IsEmpty())
            defaultExt = extension.Mid(extension[0] == '.' ? 1 : 0);
        // Each template adds a pair of label and pattern: name "Text" with extension ".txt" gives
        // "Text|*.txt|".
        filter += name + "|*" + extension + "|";
    }
    filter += "All Files (*.*)|*||";
    CString title;
    if (!nIDSTitle || !title.LoadString(nIDSTitle))
        title = bOpenFileDialog ? "Open" : "Save As";
    CWinApp* app = AfxGetApp();
    CFileDialog dialog(bOpenFileDialog, bOpenFileDialog ? nullptr : defaultExt.GetString(), fileName,
        lFlags | (bOpenFileDialog ? 0 : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), filter,
        app ? app->GetMainWnd() : nullptr);
    // Only a pointer to the text is stored, so title must stay alive and unchanged until DoModal
    // returns.
    dialog.m_ofn.lpstrTitle = title;
    // On cancel fileName keeps the value the caller passed in.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}
