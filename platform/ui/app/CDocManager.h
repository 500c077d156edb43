#pragma once
// The application's document templates and what works across them: File New and File Open, opening a
// file with the template that suits it best, saving and closing every document.
#include "platform/base/CString.h"
#include "platform/base/Collections.h"

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager() = default;
    // Deletes the templates (and with them the documents they still hold).
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes ownership and loads the template's strings, menu and accelerators.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount() const;

    // A new untitled document of the first template.
    virtual void OnFileNew();
    // Asks for a file (a file dialog over every template's filter) and opens it.
    virtual void OnFileOpen();
    // The document open on that path (its frame is activated), else a new document read from it by
    // the template that matches the file best; null when it cannot be opened.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    // The file dialog for a document: the template's filter first (or every template's when null),
    // then "All Files (*.*)"; saving adds the template's extension to a name without one. FALSE when
    // cancelled.
    virtual BOOL DoPromptFileName(
        CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate);

private:
    CPtrList m_templateList;
};

// The absolute, normalised form of a path (relative paths are taken from the current folder).
CString AfxFullPath(LPCTSTR lpszFileIn);
