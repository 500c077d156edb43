#pragma once
// A document: the data its views show, made and kept by a document template. It is created empty and
// filled by OnNewDocument or OnOpenDocument, written by OnSaveDocument through its Serialize, and
// closed (its frames destroyed, then deleted when m_bAutoDelete) by OnCloseDocument.
//
// Saving never puts the previous file at risk: the document is written to a new temporary file in
// the same folder, flushed to the disk, and only then renamed over the old file. A save that fails
// at any point (the file cannot be made, the disk is full, the archive raises) removes the temporary
// file, reports the error and leaves the old file as it was.
#include "platform/base/CString.h"
#include "platform/base/Collections.h"
#include "platform/ui/CCmdTarget.h"

class CArchive;
class CDocTemplate;
class CException;
class CFile;
class CFileException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
    DECLARE_MESSAGE_MAP()

public:
    CDocument() = default;
    // Leaves its template and detaches the views that still show it.
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Also retitles the frames that show the document.
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Keeps the absolute path, takes the file's name as the title and (when asked) adds the path to
    // the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // The view is not owned; AddView sets its document.
    void AddView(CView* pView);
    // Once the last view is gone, a document with m_bAutoDelete closes itself (and is deleted).
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const;
    // Calls OnUpdate of every view but the sender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    // ---- Life ----
    virtual void DeleteContents() { }
    // Empties the document and clears the modified flag.
    virtual BOOL OnNewDocument();
    // Empties the document and reads it from the file; FALSE (with the error reported) when the file
    // cannot be opened or read, and the document is emptied again.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the document to the file as described above; FALSE (reported) when that failed.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the frames that show the document, empties it, and deletes it when m_bAutoDelete.
    virtual void OnCloseDocument();
    // Asks the person (Yes, No, Cancel) whether to save a modified document and saves on Yes; FALSE
    // when the document must stay open (Cancel, or the save failed).
    virtual BOOL SaveModified();
    // Whether the frame may close: the last frame of a document asks SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd*) { }

    // Saves to the path, or asks for one (a save dialog) when it is null; with bReplace the document
    // takes the new path. FALSE when cancelled or failed.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Saves to the document's path, or asks for one when it has none.
    virtual BOOL DoFileSave();

    // The file OnOpenDocument reads (a CFile opened with the flags; the caller deletes it), or null with
    // pError filled. Override to read elsewhere.
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    // The file OnSaveDocument writes, over the descriptor of the hidden file beside the document (a CFile
    // over a copy of it; the caller deletes it), or null with pError filled. Override to write otherwise.
    virtual CFile* GetSaveFile(int hFile, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);
    // Shows the error of a failed load or save in a message box.
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    virtual void OnChangedViewList();
    // Retitles the frames of the views.
    void UpdateFrameCounts();

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CPtrList m_viewList;
};
