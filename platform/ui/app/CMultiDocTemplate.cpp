/*
 * Opens each document in a frame of its own and keeps all of them in m_docList. Opening runs in a
 * fixed order: create the document, create its frame and view, fill the document with new or file
 * content, then show and update the frame. A failure along the way undoes the earlier steps and
 * returns null. Documents join and leave the list through AddDocument and RemoveDocument, and any
 * still listed are deleted with the template.
 */
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/app/CWaitCursor.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/res/MenuResource.h"

#include <vector>

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(
    UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // The list is copied first because each delete takes an entry out of m_docList, which would
    // invalidate a position held during the walk.
    std::vector<CDocument*> documents;
    for (POSITION pos = GetFirstDocPosition(); pos;)
        documents.push_back(GetNextDoc(pos));
    for (CDocument* document : documents)
        delete document; // leaves the list itself
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // The handle check keeps a second call from loading another menu and losing the first, which
    // the destructor could then no longer destroy.
    if (!m_hMenuShared)
        m_hMenuShared = ::LoadMenu(nullptr, MAKEINTRESOURCE(m_nIDResource));
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(m_nIDResource));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // A document that is not in the list is let through quietly.
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Untitled";
    CString title;
    title.Format("%s%u", name.GetString(), m_nUntitledCount + 1);
    pDocument->SetTitle(title);
}

void CMultiDocTemplate::DiscardFrame(CFrameWnd* pFrame, CDocument* pDoc)
{
    pFrame->DestroyWindow(); // the document closes with its last view
    // pDoc may already be deleted at this point, so it is only compared as a pointer; being still
    // in the list shows that it is alive and has to be deleted here.
    if (m_docList.Find(pDoc))
        delete pDoc; // a frame without a view left it behind
}

void CMultiDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (auto* child = dynamic_cast<CMDIChildWnd*>(pFrame))
        child->ShowWhenReady();
    CDocTemplate::InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // The frame's failure must not delete the document behind our back.
    BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    // Restored before anything else can fail, because DiscardFrame relies on the document deleting
    // itself when its last view goes.
    document->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        delete document;
        return nullptr;
    }
    if (!lpszPathName) {
        // The title is set before OnNewDocument runs, so the document can replace it there.
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            DiscardFrame(frame, document);
            return nullptr;
        }
        // Counted only on success, so a failed attempt does not use up its number: with a count of
        // 1, "Kel2" is offered again. Closing documents does not lower the count.
        ++m_nUntitledCount;
    } else {
        CWaitCursor wait;
        if (!document->OnOpenDocument(lpszPathName)) {
            DiscardFrame(frame, document);
            return nullptr;
        }
        // Recorded only after a successful read; from then on MatchDocType finds the document by
        // this path.
        document->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(frame, document, bMakeVisible);
    return document;
}
