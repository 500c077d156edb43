/*
 * Holds what the kinds of template share: reading fields of the template string, creating
 * documents and frames from their runtime classes, and rating a file against the template. The
 * documents themselves are stored by derived classes, and the code here reaches them only through
 * GetFirstDocPosition and GetNextDoc. LoadTemplate has to run before the string fields can be
 * used, as matching by extension depends on them.
 */
#include "platform/ui/app/CDocTemplate.h"
#include "platform/base/CRuntimeClass.h"
#include "platform/ui/CCreateContext.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/frames/CFrameWnd.h"

#include <QString>
#include <vector>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(
    UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource)
    , m_pDocClass(pDocClass)
    , m_pFrameClass(pFrameClass)
    , m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // A string that is already filled is kept, so repeated calls do not load it again.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// Skips iSubString separators, then takes the text up to the next one or to the end. In
// "A\nB\n\nD" field 1 starts at 2 and ends at 3, giving "B"; field 2 is empty but still returns
// TRUE; field 4 returns FALSE because no fourth separator is found.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, char chSep)
{
    rString.Empty();
    CString text(lpszFullString);
    int start = 0;
    for (int field = 0; field < iSubString; ++field) {
        start = text.Find(chSep, start);
        if (start < 0)
            return FALSE;
        ++start;
    }
    int end = text.Find(chSep, start);
    rString = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
    return TRUE;
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    return AfxExtractSubString(rString, m_strDocStrings, int(index));
}

// Sets only the back pointer; a derived class that lists its documents must extend both this and
// RemoveDocument.
void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    // An object of some other class fails the cast and is deleted here, so nothing leaks; a null
    // object passes through the same branch harmlessly.
    auto* document = dynamic_cast<CDocument*>(object);
    if (!document) {
        delete object;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context tells the frame, while it loads, which view class to create and which document
    // to attach it to.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        if (!frame->m_hWnd)
            delete frame; // a frame whose window never came cannot delete itself
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Checks open documents first, since that answer outranks the extension. Paths are compared
// exactly, so callers should pass the form AfxFullPath returns; the extension ignores case, so
// ".txt" matches "/a/B.TXT". A template without an extension still accepts the file as foreign.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* document = GetNextDoc(pos);
        if (document->GetPathName() == lpszPathName) {
            rpDocMatch = document;
            return yesAlreadyOpen;
        }
    }
    CString extension;
    if (GetDocString(extension, filterExt) && !extension.IsEmpty()) {
        QString suffix = QString::fromUtf8(extension.GetString());
        if (QString::fromUtf8(lpszPathName).endsWith(suffix, Qt::CaseInsensitive))
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

// Ends at the first document whose SaveModified returns FALSE, leaving the rest unasked.
BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // A document that closes leaves the list; one that is not auto-deleted stays in it.
    std::vector<CDocument*> documents;
    for (POSITION pos = GetFirstDocPosition(); pos;)
        documents.push_back(GetNextDoc(pos));
    for (CDocument* document : documents)
        document->OnCloseDocument();
}
