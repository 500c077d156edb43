// A document's views, frames, title and closing.
#include "platform/ui/CDocument.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CView.h"
#include "platform/ui/app/CDocManager.h"
#include "platform/ui/app/CDocTemplate.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/frames/CFrameWnd.h"

#include <QFileInfo>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // The back pointers are cleared directly because RemoveView would reach OnChangedViewList,
    // which may close and delete the document a second time.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    // A null or empty path leaves the document without a path, and its title becomes empty too.
    // Otherwise the title is the last part of the full path: "/charts/a.txt" gives "a.txt".
    CString path = lpszPathName && *lpszPathName ? AfxFullPath(lpszPathName) : CString();
    m_strPathName = path;
    SetTitle(QFileInfo(QString::fromUtf8(path.GetString())).fileName().toUtf8().constData());
    if (bAddToMRU && !path.IsEmpty())
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
}

void CDocument::AddView(CView* pView)
{
    // A view is listed once at most, so UpdateAllViews calls it once.
    if (!pView || m_viewList.Find(pView))
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

// Losing the last view can delete the document here. AddView and RemoveView therefore call this
// last, and their callers must not count on the document afterwards.
void CDocument::OnChangedViewList()
{
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

CView* CDocument::GetNextView(POSITION& rPosition) const { return static_cast<CView*>(m_viewList.GetNext(rPosition)); }

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The position has already moved on when OnUpdate runs, so a view may remove itself from the
    // list there. A null sender leaves no view out.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::UpdateFrameCounts()
{
    // A frame that holds several views of the document is told once for each of them.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
        if (CFrameWnd* frame = GetNextView(pos)->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnNewDocument()
{
    // The title is not touched here: after this the document has no path but still its former
    // title.
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Destroying the frames removes the views; the document must outlive that.
    BOOL autoDelete = m_bAutoDelete;
    // With the flag still set, removing the last view would come back here through
    // OnChangedViewList and delete the document inside the loop.
    m_bAutoDelete = FALSE;
    // The head is fetched anew in each round, since destroying one frame may remove several views.
    while (!m_viewList.IsEmpty()) {
        CView* view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* frame = view->GetParentFrame();
        PreCloseFrame(frame);
        if (frame)
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        // The view may be deleted by now, so its pointer is only compared until the list shows
        // that it is still there. Without the removal the loop would meet the same view for ever.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view)
            RemoveView(view); // a view that survived its window no longer shows the document
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // Nothing may use the document after this, in this method or in its callers.
    if (m_bAutoDelete)
        delete this;
}

// TRUE lets the caller go on closing: nothing was modified, the save succeeded, or the answer was
// No. Cancel, a failed save and a file name prompt that was called off give FALSE.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // Asked in turn about each document (at exit, about every modified one): the document's window
    // comes forward, and the question names it as the window's title does, so that two documents of
    // one name are told apart by the one shown.
    CString name;
    POSITION pos = GetFirstViewPosition();
    CView* view = pos ? GetNextView(pos) : nullptr;
    if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr) {
        frame->ActivateFrame();
        frame->GetWindowText(name);
    }
    // Without a frame, or with an empty window title, the question names the path, then the
    // document's title.
    if (name.IsEmpty())
        name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name = "Untitled";
    CString prompt;
    prompt.Format("Save changes to %s?", name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    // Another frame still showing the document keeps it open: no question yet.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
        CFrameWnd* frame = GetNextView(pos)->GetParentFrame();
        if (frame && frame != pFrame)
            return TRUE;
    }
    return SaveModified();
}

// A document that has no path yet passes null, so that saving it asks for a name.
BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString()); }

// A path that is given is saved to without a prompt. Without one the user is asked, with the
// current path or else the title as the suggestion. With bReplace FALSE the document keeps its own
// path and title, so the file written is a copy.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty()) {
        path = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        CWinApp* app = AfxGetApp();
        if (!app || !app->DoPromptFileName(path, 0, 0, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(path))
        return FALSE;
    // The new path is taken over only after the save succeeded; a failed one leaves the document
    // under its old name.
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

void CDocument::OnFileClose()
{
    // OnCloseDocument may delete the document, so nothing follows it.
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }
