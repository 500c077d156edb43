#pragma once
// The template of a multiple-document program: any number of documents, each in a child frame of the
// main frame, with the template's menu and accelerators shown while one of its frames is active.
#include "platform/ui/app/CDocTemplate.h"
#include "platform/ui/res/AcceleratorTable.h"

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)

public:
    CMultiDocTemplate(
        UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    // Deletes the documents it still holds and its menu.
    ~CMultiDocTemplate() override;

    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

    void LoadTemplate() override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
    CDocument* GetNextDoc(POSITION& rPos) const override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // The document name and the next untitled number: "Kel1", "Kel2" ...
    void SetDefaultTitle(CDocument* pDocument) override;
    // A child frame waits hidden while its document is made or read; it shows before its views'
    // first update, which lays them out at the size they are shown at.
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE) override;

protected:
    // Destroys a frame whose document could not be made or read, and the document with it.
    void DiscardFrame(CFrameWnd* pFrame, CDocument* pDoc);

    CPtrList m_docList;
    UINT m_nUntitledCount = 0;
};
