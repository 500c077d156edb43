// Reading and writing a document's file, and reporting what went wrong.
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/FileWriteError.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMessageBoxSink.h"

#include <new>

namespace {

// Keeps the raw system error number in the exception beside the cause derived from it, because
// ReportSaveLoadException words a failed save from that number.
[[noreturn]] void ThrowFileError(int nError, LPCTSTR lpszPathName)
{
    AfxThrowFileException(CFileException::OsErrorToException(nError), nError, lpszPathName);
}

} // namespace

// The caller gets either an open file that it must delete or null; an object whose Open failed is
// deleted here.
CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    auto* file = new CFile;
    if (!file->Open(lpszFileName, nOpenFlags, pError)) {
        delete file;
        return nullptr;
    }
    return file;
}

// The CFile constructor reports failure by throwing, so the exception is caught and copied into
// pError to give the same null-plus-error result as GetFile.
CFile* CDocument::GetSaveFile(int hFile, CFileException* pError)
{
    try {
        return new CFile(hFile);
    } catch (CFileException& e) {
        *pError = e;
        return nullptr;
    }
}

// Deletes the file on both paths. Abort is for clean-up after an error, while a failing Close is
// passed on to the caller, since buffered data may not have reached the file. A null pFile is
// accepted, so handlers can call this before a file exists.
void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (!pFile)
        return;
    if (bAbort) {
        pFile->Abort();
    } else {
        try {
            pFile->Close();
        } catch (...) {
            delete pFile;
            throw;
        }
    }
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!file) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
        return FALSE;
    }
    // The old contents go only after the file has opened, so a wrong path leaves the current
    // document untouched.
    DeleteContents();
    SetModifiedFlag(TRUE); // a document stopped half way through is not its file
    try {
        {
            // The inner block ends the archive's life before the file it refers to is released.
            CArchive archive(file, CArchive::load | CArchive::bNoFlushOnDelete);
            archive.m_pDocument = this;
            try {
                // A file of zero length has no data to serialize and opens as the empty document
                // DeleteContents left.
                if (file->GetLength() != 0)
                    Serialize(archive);
                archive.Close();
            } catch (...) {
                archive.Abort();
                throw;
            }
        }
        ReleaseFile(file, FALSE);
    } catch (CException& e) {
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, 0);
        return FALSE;
    } catch (std::bad_alloc&) {
        // bad_alloc is not a CException, so it needs its own handler and is reported through a
        // CMemoryException.
        ReleaseFile(file, TRUE);
        DeleteContents();
        CMemoryException e;
        ReportSaveLoadException(lpszPathName, &e, FALSE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The new contents go to a file beside the old one, which they replace only once complete.
    CReplacingFile replacing(lpszPathName);
    // Declared outside the try so that the handlers can release it; it stays null until
    // GetSaveFile succeeds.
    CFile* file = nullptr;
    try {
        if (!replacing.IsValid())
            ThrowFileError(replacing.GetError(), lpszPathName);
        CFileException fe;
        file = GetSaveFile(replacing.GetDescriptor(), &fe);
        if (!file)
            throw fe;
        {
            CArchive archive(file, CArchive::store | CArchive::bNoFlushOnDelete);
            archive.m_pDocument = this;
            try {
                Serialize(archive);
                archive.Close();
            } catch (...) {
                archive.Abort();
                throw;
            }
        }
        // ReleaseFile deletes the object even when Close throws, so the pointer is cleared first
        // and the handlers then have nothing to release a second time.
        CFile* written = file;
        file = nullptr;
        ReleaseFile(written, FALSE);
        // Commit comes after the close, so that data still buffered in the file object is written
        // before the old file is replaced.
        if (!replacing.Commit())
            ThrowFileError(replacing.GetError(), lpszPathName);
    } catch (CException& e) {
        ReleaseFile(file, TRUE);
        ReportSaveLoadException(lpszPathName, &e, TRUE, 0);
        return FALSE;
    } catch (std::bad_alloc&) {
        ReleaseFile(file, TRUE);
        CMemoryException e;
        ReportSaveLoadException(lpszPathName, &e, TRUE, 0);
        return FALSE;
    }
    // Reached only after Commit succeeded; after a failed save the document still counts as
    // modified if it did before.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    if (dynamic_cast<CUserException*>(e))
        return; // the person has been told already
    // A null path is shown as an empty name.
    CString path = lpszPathName ? lpszPathName : "";
    CString text;
    // A string found for nIDPDefault replaces the whole sentence, without the path being formatted
    // in. An id of 0, or one that has no string, falls back to the built-in wording.
    if (const char* prompt = nIDPDefault ? CStringTable::Find(nIDPDefault) : nullptr)
        text = prompt;
    else
        text.Format(bSaving ? "Failed to save document %s." : "Failed to open document %s.", path.GetString());
    CString reason;
    if (auto* fe = dynamic_cast<CFileException*>(e); fe && bSaving && fe->m_lOsError != 0) {
        // Why the system refused, said of the document rather than of the temporary file beside it.
        reason = FileWriteError(fe->m_lOsError, path);
    } else if (fe) {
        // Named after the document, not after the temporary file the error may have happened on.
        reason = CFileException(fe->m_cause, path).GetErrorMessage();
    } else if (dynamic_cast<CArchiveException*>(e) && !bSaving) {
        // An archive error while loading means the contents did not parse, so it gets a plain
        // explanation; while saving, the exception's own message is used.
        reason = "The file is damaged or is not a document of this program.";
    } else if (e) {
        reason = e->GetErrorMessage();
    }
    // Without a reason, as when e is null, the box shows just the first sentence.
    if (!reason.IsEmpty())
        text += "\n" + reason;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
